#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "platform/ui/HelpService.h"
#include "text/widgets/frmSelectLanguage.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
class SelectLanguage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(modMisc::createPreferences()); }
    void TearDown() override { modMisc::releasePreferences(); }
    clsPreferences &preferences() { return *modMisc::getPreferences(); }
};
} // namespace

TEST_F(SelectLanguage, OpensOnThePreferredLanguageOrEnglish) {
    const std::pair<int, const char *> cases[] = {
        {2, "Spanish"}, {0, "English"}, {1, "English"}, {3, "English"}};
    for (const auto &[preferred, shown] : cases) {
        preferences().setL10Language(preferred);
        frmSelectLanguage dialog;
        ASSERT_EQ(dialog.cboLanguage->count(), 2);
        EXPECT_EQ(dialog.cboLanguage->currentText(), shown) << preferred;
        EXPECT_EQ(dialog.readLanguage(), preferred == 2 ? 2 : 0) << preferred;
        EXPECT_FALSE(dialog.getExitStatus());
    }
}

TEST_F(SelectLanguage, NextStoresTheStartupChoiceAndReturnsTheLanguage) {
    preferences().setShowLanguageOption(true);
    frmSelectLanguage dialog;
    dialog.cboLanguage->setCurrentIndex(1);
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
