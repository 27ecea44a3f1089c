#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "text/modL10.h"
#include "text/widgets/frmSelectLanguage.h"

#include "TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class SelectLanguage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(modMisc::createPreferences()); }
    void TearDown() override { modMisc::releasePreferences(); }
    clsPreferences &preferences() { return *modMisc::getPreferences(); }
};

// The control of that role and name, found by walking down from the window as a screen reader
// walks; nullptr when the walk does not reach one.
QAccessibleInterface *findControl(QAccessibleInterface *node, QAccessible::Role role,
                                  const QString &name) {
    if (!node) return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name) return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface *found = findControl(node->child(i), role, name)) return found;
    return nullptr;
}
} // namespace

// The page shown as at start-up, its list found as a screen reader finds it and worked with the
// keyboard: every language in its own name, the stored one preselected, and Next with no
// other choice gives that language back, so a French or Dutch user keeps theirs.
TEST_F(SelectLanguage, ListsEveryLanguageInItsOwnNameAndKeepsTheStoredOne) {
    modAccessibility::install(); // as the designer does at its start
    const QStringList names = {"English", "Français", "Español", "Nederlands"};
    const std::pair<int, const char *> cases[] = {
        {0, "English"}, {1, "Français"}, {2, "Español"}, {3, "Nederlands"}, {7, "English"}};
    for (const auto &[stored, shown] : cases) {
        SCOPED_TRACE(stored);
        preferences().setL10Language(stored);
        frmSelectLanguage dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
        QAccessibleInterface *list = findControl(QAccessible::queryAccessibleInterface(&dialog),
                                                 QAccessible::ComboBox, "Language");
        ASSERT_NE(list, nullptr) << "no combo box \"Language\"";
        auto *box = qobject_cast<QComboBox *>(list->object());
        ASSERT_NE(box, nullptr);
        QStringList listed;
        for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
        EXPECT_EQ(listed, names);
        EXPECT_EQ(list->text(QAccessible::Value), QString::fromUtf8(shown));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return); // Next, the default button
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.getExitStatus());
        EXPECT_EQ(dialog.readLanguage(), stored == 7 ? 0 : stored);
    }
    // Another language chosen with the arrow keys is the one given back.
    preferences().setL10Language(0);
    frmSelectLanguage dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
    dialog.cboLanguage->setFocus();
    QTest::keyClick(dialog.cboLanguage, Qt::Key_Down);
    QTest::keyClick(dialog.cboLanguage, Qt::Key_Down);
    QTest::keyClick(dialog.cboLanguage, Qt::Key_Down);
    EXPECT_EQ(dialog.cboLanguage->currentText(), "Nederlands");
    QTest::keyClick(dialog.cboLanguage, Qt::Key_Return);
    EXPECT_TRUE(dialog.getExitStatus());
    EXPECT_EQ(dialog.readLanguage(), modL10::Dutch);
    modAccessibility::uninstall();
}

TEST_F(SelectLanguage, NextStoresTheStartupChoiceAndReturnsTheLanguage) {
    preferences().setShowLanguageOption(true);
    frmSelectLanguage dialog;
    dialog.cboLanguage->setCurrentIndex(dialog.cboLanguage->findText("Español"));
    dialog.chkShowAtStartup->setChecked(false);
    dialog.cmdOk->click();
    EXPECT_TRUE(dialog.getExitStatus());
    EXPECT_EQ(dialog.readLanguage(), 2);
    EXPECT_FALSE(preferences().getShowLanguageOption());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SelectLanguage, EscapeLeavesThePreferenceAndGivesFalse) {
    preferences().setShowLanguageOption(true);
    frmSelectLanguage dialog;
    dialog.show();
    dialog.chkShowAtStartup->setChecked(false);
    dialog.cmdOk->click();
    dialog.show();
    preferences().setShowLanguageOption(true);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &escape);
    EXPECT_FALSE(dialog.getExitStatus());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(preferences().getShowLanguageOption());
}

TEST_F(SelectLanguage, TheCloseBoxKeepsTheExitStatus) {
    frmSelectLanguage dialog;
    dialog.show();
    dialog.cmdOk->click();
    ASSERT_TRUE(dialog.getExitStatus());
    dialog.show();
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.getExitStatus()) << "the close box is no Escape";
}

TEST_F(SelectLanguage, HelpOpensTheDialogsTopic) {
    int topic = 0;
    ui::setContextHelp([&](int context) { topic = context; });
    frmSelectLanguage dialog;
    dialog.cmdHelp->click();
    EXPECT_EQ(topic, frmSelectLanguage::kHelpContext);
    ui::setContextHelp(nullptr);
}
