// The two password dialogs driven as a user drives them: typing, clicking, the messages they
// answer with (from a scripted message service) and what they hand back.
#include "document/widgets/frmPassword.h"
#include "document/widgets/frmVerifyPassword.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class PasswordDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        modL10::installServices(); // messages filled in English
        // Installed before a dialog runs, so that messages are recorded here for the test to read.
        // The fixture keeps its own pointer to the same service.
        ui::setMessageService(messages);
    }
    // Takes the service out again so that messages from later tests do not end up in this one.
    void TearDown() override { ui::setMessageService(nullptr); }
    // The titles of the messages shown so far.
    QStringList titles() const {
        QStringList t;
        for (const auto &m : messages->shown()) t << m.title;
        return t;
    }
    // Sends real key events, so the dialog reacts as it does to a user. Clearing first matters
    // where setPassword has filled the box, and an empty text just leaves the box empty.
    static void typeInto(QLineEdit *box, const QString &text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};
} // namespace

TEST_F(PasswordDialogs, LongPathsAreShortenedAndAmpersandsShow) {
    // 11 characters of folder, 35 of name and 4 of extension make exactly 50, the longest path
    // shown whole.
    const QString fifty = "/home/user/" + QString(35, 'x') + ".lbw";
    ASSERT_EQ(fifty.size(), 50);
    // One character more, 51, is shortened to three dots and the last 47 characters, which is 50
    // again.
    const QString fiftyOne = "/" + fifty;
    struct Case {
        QString path, shown;
    };
    // A label takes a single ampersand as the mark of a shortcut key, so it has to be doubled to
    // appear as one.
    const Case cases[] = {
        {fifty, fifty},
        {fiftyOne, "..." + fiftyOne.right(47)},
        {"/labels/Tom & Jerry.lbw", "/labels/Tom && Jerry.lbw"},
        {"", ""},
    };
    for (const auto &c : cases) {
        frmVerifyPassword dialog;
        dialog.setFilePath(c.path);
        EXPECT_EQ(dialog.lblFilePath->text(), c.shown) << c.path.toStdString();
    }
    // The shortened text is at most 50 characters before the ampersands are doubled.
    EXPECT_EQ(frmVerifyPassword::shownPath(fiftyOne).size(), 50);
}

TEST_F(PasswordDialogs, VerifyAcceptsOnlyTheExactPasswordAndLetsTheUserRetry) {
    frmVerifyPassword dialog;
    dialog.setFilePath("/labels/Stock.lbw");
    dialog.setFilePassword("Secret");
    dialog.show();
    EXPECT_FALSE(dialog.cmdOk->isEnabled()); // nothing typed yet
    // Any text enables OK, not only the right password, which is compared when OK is clicked.
    typeInto(dialog.txtPassword, "s");
    EXPECT_TRUE(dialog.cmdOk->isEnabled());
    dialog.txtPassword->clear();
    EXPECT_FALSE(dialog.cmdOk->isEnabled());

    // Wrong letter case, a wrong word: each time the message names the file, the dialog stays.
    for (const QString wrong : {"secret", "SECRET", "Secret "}) {
        typeInto(dialog.txtPassword, wrong);
        QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.getExitStatus());
        EXPECT_EQ(dialog.txtPassword->selectedText(), wrong); // ready to be typed over
    }
    // One message for each wrong try. The count is checked again after the right password, which
    // must not add another.
    ASSERT_EQ(messages->shown().size(), 3u);
    EXPECT_EQ(messages->shown()[0].title, "Incorrect Password");
    EXPECT_TRUE(messages->shown()[0].text.endsWith("(/labels/Stock.lbw)"));

    typeInto(dialog.txtPassword, "Secret");
    QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
    EXPECT_TRUE(dialog.getExitStatus());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages->shown().size(), 3u);
}

TEST_F(PasswordDialogs, VerifyCancelGivesFalse) {
    frmVerifyPassword dialog;
    dialog.setFilePassword("x");
    dialog.show();
    // The right password is typed on purpose, so that the false result can only come from Cancel.
    typeInto(dialog.txtPassword, "x");
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.getExitStatus());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(PasswordDialogs, SetPasswordShowsTheCurrentOne) {
    frmPassword dialog;
    // Without a password the box is unchecked, and the fields that depend on it are disabled.
    EXPECT_FALSE(dialog.chkUsePassword->isChecked());
    EXPECT_FALSE(dialog.txtPassword1->isEnabled());
    EXPECT_FALSE(dialog.lblPassword2->isEnabled());
    // Checks the box and fills both fields alike, so a later OK without changes passes the
    // comparison.
    dialog.setPassword("abc");
    EXPECT_TRUE(dialog.chkUsePassword->isChecked());
    EXPECT_TRUE(dialog.txtPassword2->isEnabled());
    EXPECT_EQ(dialog.txtPassword1->text(), "abc");
    EXPECT_EQ(dialog.txtPassword2->text(), "abc");
    dialog.show();
    QTest::mouseClick(dialog.cmdOk, Qt::LeftButton); // OK without changes keeps it
    EXPECT_TRUE(dialog.getExitStatus());
    EXPECT_EQ(dialog.getPassword(), "abc");
    // An empty password switches the option off again and empties the field, even after the dialog
    // has been accepted.
    dialog.setPassword("");
    EXPECT_FALSE(dialog.chkUsePassword->isChecked());
    EXPECT_TRUE(dialog.txtPassword1->text().isEmpty());
}

TEST_F(PasswordDialogs, SetPasswordChecksBothBoxesBeforeAccepting) {
    struct Case {
        const char *first, *second;
        const char *message; // title of the message, or nullptr when OK is accepted
        const char *focus;   // the box that gets the focus after the message
    };
    // The first field is checked before the second: with both empty the user is asked for a
    // password and sent to txtPassword1. An empty second field gets its own message rather than
    // the one for a mismatch.
    const Case cases[] = {
        {"Pass", "Pass", nullptr, nullptr},
        {"Pass", "pass", "Password Mismatch", "txtPassword2"},
        {"", "Pass", "Specify A Password", "txtPassword1"},
        {"", "", "Specify A Password", "txtPassword1"},
        {"Pass", "", "Re-Type Password", "txtPassword2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        // The message service outlives the loop, so messages from the case before must not be
        // counted in this one.
        messages->clear();
        frmPassword dialog;
        dialog.show();
        // Keyboard focus belongs to the active window, and the cases below check which field
        // receives it.
        QApplication::setActiveWindow(&dialog);
        // A new dialog has its fields disabled, and they take no typing until the box is checked.
        QTest::mouseClick(dialog.chkUsePassword, Qt::LeftButton);
        ASSERT_TRUE(dialog.txtPassword1->isEnabled());
        typeInto(dialog.txtPassword1, c.first);
        typeInto(dialog.txtPassword2, c.second);
        QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
        if (!c.message) {
            EXPECT_TRUE(messages->shown().empty());
            EXPECT_TRUE(dialog.getExitStatus());
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.getPassword(), c.first);
            // The accepted case has no message and no focus to check.
            continue;
        }
        // Comparing the whole list also shows that only one message appears, even when both fields
        // are wrong.
        EXPECT_EQ(titles(), QStringList{c.message});
        EXPECT_FALSE(dialog.getExitStatus());
        EXPECT_TRUE(dialog.isVisible());
        // Stops here if nothing has the focus, because the next line uses the pointer.
        ASSERT_NE(dialog.focusWidget(), nullptr);
        EXPECT_EQ(dialog.focusWidget()->objectName(), c.focus);
    }
}

TEST_F(PasswordDialogs, UncheckingTheBoxRemovesThePasswordWhateverTheBoxesHold) {
    frmPassword dialog;
    dialog.setPassword("old");
    dialog.show();
    // The fields now hold "old" and "different", which would be a mismatch while the box is
    // checked. Unchecked, they are not compared, and the password handed back is empty.
    typeInto(dialog.txtPassword2, "different");
    QTest::mouseClick(dialog.chkUsePassword, Qt::LeftButton);
    EXPECT_FALSE(dialog.txtPassword1->isEnabled());
    QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(dialog.getExitStatus());
    EXPECT_EQ(dialog.getPassword(), "");
}

TEST_F(PasswordDialogs, SetPasswordCancelAndHelp) {
    int helpAsked = 0;
    // The handler writes to a local variable by reference, so it has to be removed before the test
    // ends, as the last line does.
    ui::setContextHelp([&](int context) { helpAsked = context; });
    frmPassword dialog;
    dialog.setPassword("keep");
    dialog.show();
    QTest::mouseClick(dialog.cmdHelp, Qt::LeftButton);
    // The context number this dialog passes on. Asking for help neither closes the dialog nor sets
    // a result.
    EXPECT_EQ(helpAsked, 28);
    EXPECT_TRUE(dialog.isVisible());
    // Only the first field is changed, so the two differ. Cancel closes the dialog all the same.
    typeInto(dialog.txtPassword1, "changed");
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.getExitStatus());
    EXPECT_FALSE(dialog.isVisible());
    ui::setContextHelp(nullptr);
}
