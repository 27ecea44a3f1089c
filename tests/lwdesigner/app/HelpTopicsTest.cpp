// Every help topic the designer opens by its id has its page in the shipped help, listed in the
// keyword index: the topics of the main window's entries (F1 on a highlighted entry), the Help
// menu's fixed topics and the topics of the shell's dialogs. F1 in a dialog opens the page its
// Help button opens.
#include "DesignerAppFixture.h"

#include "lwdesigner/shell/frmAbout.h"
#include "lwdesigner/shell/frmOptions.h"
#include "lwdesigner/shell/modHelp.h"
#include "platform/ui/HelpService.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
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

// Every link of every shipped page leads to a page that is there, and no title names the help twice
// ("Labelwright Help - Labelwright Help").
TEST_F(HelpTopics, EveryLinkLeadsToAPageAndEveryTitleNamesItsPageOnce) {
    const QDir folder(modHelp::getHelpFolder());
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GT(pages.size(), 50);
    const QRegularExpression link(QStringLiteral(R"(href="([^"#:]+\.html)(#[^"]*)?")"));
    const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    QStringList broken, doubled;
    for (const QString &page : pages) {
        QFile file(folder.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (!folder.exists(target)) broken.append(page + " -> " + target);
        }
        const QString name = title.match(text).captured(1);
        if (name.isEmpty() || name.count(QStringLiteral("Labelwright Help")) > 1)
            doubled.append(page + ": " + name);
    }
    EXPECT_EQ(broken, QStringList());
    EXPECT_EQ(doubled, QStringList());
}

TEST_F(HelpTopics, F1InADialogOpensThePageItsHelpButtonOpens) {
    ui::setContextHelp(&modHelp::showContextHelp); // as the program sets it up
    frmOUDoc *window = openWindow(doctest::makeSampleLabel());
    ASSERT_NE(window, nullptr);
    // Dialogs of the shell, the document window, the page set-up, the data source and printing.
    const char *const kEntries[] = {"mnuOptions",      "mnuGridProperties", "mnuPageSetup",
                                    "mnuPrintOptions", "mnuDBSettings",     "mnuPrint"};
    for (const char *entry : kEntries) {
        SCOPED_TRACE(entry);
        QString byKey, byButton;
        QString dialogName;
        runner->addAnswer([&](QDialog &dialog) {
            dialogName = dialog.objectName();
            QApplication::setActiveWindow(&dialog);
            QWidget *focus = QApplication::focusWidget();
            opened.clear();
            QTest::keyClick(focus && focus->window() == &dialog ? focus : &dialog, Qt::Key_F1);
            byKey = opened.join(QLatin1Char(' '));
            opened.clear();
            auto *help = dialog.findChild<QAbstractButton *>(QStringLiteral("cmdHelp"));
            ASSERT_NE(help, nullptr);
            QTest::mouseClick(help, Qt::LeftButton);
            byButton = opened.join(QLatin1Char(' '));
            dialog.reject();
        });
        QApplication::setActiveWindow(main.get());
        main->documentArea()->setActiveSubWindow(window->subWindow());
        QAction *action = main->menuEntry(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QApplication::processEvents();
        ASSERT_FALSE(dialogName.isEmpty()) << "no dialog shown";
        EXPECT_FALSE(byButton.isEmpty()) << dialogName.toStdString();
        EXPECT_EQ(byKey, byButton) << dialogName.toStdString();
    }
    ui::setContextHelp(nullptr);
}
} // namespace
