// Every help topic the designer opens by its id has its page in the shipped help, listed in the
// keyword index: the topics of the main window's entries (F1 on a highlighted entry), the Help
// menu's fixed topics and the topics of the shell's dialogs.
#include "DesignerAppFixture.h"

#include "lwdesigner/shell/frmAbout.h"
#include "lwdesigner/shell/frmOptions.h"
#include "lwdesigner/shell/modHelp.h"

#include <QFile>
#include <QFileInfo>
#include <set>

namespace {
using HelpTopics = apptest::DesignerApp;

TEST_F(HelpTopics, EveryTopicIdHasItsPageInTheIndex) {
    std::set<int> topics = {100, 101, 102, frmOptions::kHelpContextID, frmAbout::kHelpContext};
    for (QAction *action : main->findChildren<QAction *>())
        if (const int topic = action->property("helpTopic").toInt()) topics.insert(topic);
    ASSERT_GT(topics.size(), 15u);
    QFile index(modHelp::getHelpFolder() + "/keywords.html");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly)) << index.fileName().toStdString();
    const QString keywords = QString::fromUtf8(index.readAll());
    QStringList withoutPage, unlisted;
    for (const int topic : topics) {
        const QString page = QString::number(topic) + ".html";
        if (!QFileInfo(modHelp::getHelpFolder() + '/' + page).isFile())
            withoutPage.append(page);
        else if (!keywords.contains("href=\"" + page))
            unlisted.append(page);
    }
    EXPECT_EQ(withoutPage, QStringList());
    EXPECT_EQ(unlisted, QStringList());
}
} // namespace
