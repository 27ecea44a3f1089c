// The Options dialog driven as a user drives it: OK writes every preference it shows into the
// preferences and "lbw.ini", Cancel and the close box write nothing, the stored values are
// shown within their ranges, the access keys reach every control, and the designer acts on the
// new values (undo levels kept, Welcome and Tip of the Day at the next start).
#include "TestSupport.h"

#include "document/clsEditHistory.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/common/modDesktop.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/shell/frmOptions.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modDialogsOptions.h"
#include "lwdesigner/shell/modHelp.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "startup/modStartup.h"
#include "text/widgets/ucSpinText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {
// Gives an empty array when the file cannot be opened, so a missing file and an empty one compare
// equal. A test that compares the result before and after must first be sure that there is
// content.
QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reaches through the composite control to the line edit inside it, which is what takes the keys
// and holds the text. The name must be that of a ucSpinText in the dialog, because the first
// lookup is dereferenced unchecked.
QLineEdit *spinBox(frmOptions &dialog, const char *name) {
    return dialog.findChild<ucSpinText *>(name)->findChild<QLineEdit *>("txtSpin");
}

// The user changes every control: each check box toggled, both numbers typed, the other
// language chosen.
void changeEverything(frmOptions &dialog) {
    // The click lands 4 pixels from the left edge at half height, on the box's indicator. The
    // middle of a wide check box can lie beyond its label, where a click toggles nothing.
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    // Both numbers differ from the defaults 10 and 1000 and lie inside the ranges of their
    // controls, so they are stored as typed.
    for (const auto &[name, text] :
         {std::pair{"jstUndoRedoLevel", "7"}, std::pair{"jstRecordsPerPage", "2500"}}) {
        QLineEdit *box = spinBox(dialog, name);
        // Typing replaces the selected text. Without the selection, the 7 would be added to the
        // number already there.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Index 1 is French, stored as language code 1; the default is 0.
    dialog.ui.cboLanguage->setCurrentIndex(1);
}

// The nine preferences the dialog shows, read from a preferences object.
struct Shown {
    // The order of the fields matters: shownOf and the expected values fill them by position, and
    // two swapped flags would still compile.
    bool tips, welcome, language, wysiwyg, bitmap, spool;
    int undo, records, languageCode;
    bool operator==(const Shown &) const = default;
};
// Copies the values out, so a snapshot taken before the dialog opens stays as it was when the
// preferences change later.
Shown shownOf(const clsPreferences &p) {
    return {p.isTipsWindowVisible(), p.isWelcomeWindowVisible(), p.getShowLanguageOption(),
            p.getUseWYSIWYG(),       p.getPrintAsGraphics(),     p.getSpoolEachPage(),
            p.getUndoRedoLevel(),    p.getRecordsPerPage(),      p.getL10Language()};
}
// Reads the file into a fresh object instead of the shared preferences, so a match proves that the
// values reached the disk and not just memory.
Shown storedInIni() {
    clsPreferences read;
    read.readPreferences();
    return shownOf(read);
}

class OptionsDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { modStartup::prepareProcess({}); }
    void SetUp() override {
        // A file left behind by another test must not lend its values to this one.
        QFile::remove(modFilePaths::getPreferencesFilePath());
        modMisc::createPreferences();
        modMisc::setCommandLineArguments({});
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        runner = std::make_shared<common::ScriptedDialogRunner>();
        common::setDialogRunner(runner);
    }
    // The routines, handlers, services and preferences belong to the whole process, so whatever a
    // test left in them is dropped here before the next one starts.
    void TearDown() override {
        modShellRoutines::routines() = {};
        modCommands::clearHandlers();
        common::setDialogRunner(nullptr);
        ui::setMessageService(nullptr);
        modMisc::releasePreferences();
        QFile::remove(modFilePaths::getPreferencesFilePath());
    }
    std::shared_ptr<ui::ScriptedMessageService> messages;
    std::shared_ptr<common::ScriptedDialogRunner> runner;
};

TEST_F(OptionsDialog, OkWritesEveryShownPreferenceIntoLbwIni) {
    const auto preferences = modMisc::getPreferences();
    const Shown before = shownOf(*preferences);
    // Pins the starting values, because changeEverything toggles the check boxes: the result
    // expected below is right only if each flag starts as listed here.
    EXPECT_EQ(before, (Shown{true, true, true, true, false, true, 10, 1000, 0}));
    runner->addAnswer([](QDialog &d) {
        auto &dialog = static_cast<frmOptions &>(d);
        changeEverything(dialog);
        QTest::mouseClick(dialog.ui.cmdOk, Qt::LeftButton);
    });
    modDialogs::showOptionsDialog(nullptr);
    ASSERT_EQ(runner->shownDialogs(), QStringList({"frmOptions"}));
    // Each flag is the opposite of its starting value, so a preference that OK failed to write
    // would show up in the comparison.
    const Shown after{false, false, false, false, true, false, 7, 2500, 1};
    EXPECT_EQ(shownOf(*preferences), after);
    EXPECT_EQ(storedInIni(), after);
    // Another language takes effect at the next start, and the user is told so once.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text,
              "Language change will take effect only after you restart the application.");
}

// Run by private-mounts.sh, in a mount namespace of its own: the settings folder a file system
// mounted read-only once "lbw.ini" was written into it.
TEST_F(OptionsDialog, ASettingsFolderThatCannotBeWrittenIsNamedOnceAndItsFileKept) {
    // The mounts below would otherwise cover the settings folder for other processes too, and they
    // need rights that an ordinary run lacks. Such a run skips the test instead of failing it.
    if (qEnvironmentVariable("LW_PRIVATE_MOUNTS") != "1")
        GTEST_SKIP() << "needs a mount namespace of its own (private-mounts.sh)";
    const QString path = modFilePaths::getPreferencesFilePath();
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // The new file system hides whatever the folder held, so the preferences have to be written
    // after this mount and before it turns read-only.
    ASSERT_EQ(::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=64k"), 0);
    ASSERT_TRUE(modMisc::getPreferences()->writeObject());
    // A remount changes the flags and keeps the content: "lbw.ini" can still be read but no longer
    // written.
    ASSERT_EQ(::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const QByteArray before = bytesOf(path);
    // bytesOf also returns nothing for an unreadable file, and two empty results would make the
    // last comparison pass without proving anything.
    ASSERT_FALSE(before.isEmpty());
    runner->addAnswer([](QDialog &d) {
        auto &dialog = static_cast<frmOptions &>(d);
        // One toggled box makes the dialog differ from the file, so a write that did get through
        // would change its bytes.
        QTest::mouseClick(dialog.ui.chkShowWelcome, Qt::LeftButton, {},
                          QPoint(4, dialog.ui.chkShowWelcome->height() / 2));
        QTest::mouseClick(dialog.ui.cmdOk, Qt::LeftButton);
    });
    modDialogs::showOptionsDialog(nullptr);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, "Error Saving File");
    EXPECT_TRUE(messages->shown()[0].text.startsWith("Cannot save " + path + ": Access is denied."))
        << messages->shown()[0].text.toStdString();
    // Exit writes them again and fails again: the user was told already.
    modMain::applicationSteps().writePreferences();
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(bytesOf(path), before);
    // The detaching unmount succeeds even while something still uses the folder. Afterwards the
    // hidden folder is visible again, and TearDown works on that one.
    EXPECT_EQ(::umount2(folder.constData(), MNT_DETACH), 0);
}

TEST_F(OptionsDialog, CancelAndTheCloseBoxWriteNothing) {
    const auto preferences = modMisc::getPreferences();
    // SetUp removed the file, so it is written once here to have bytes to compare with.
    preferences->writeObject();
    const QByteArray ini = bytesOf(modFilePaths::getPreferencesFilePath());
    const Shown before = shownOf(*preferences);
    const std::function<void(frmOptions &)> endings[] = {
        [](frmOptions &dialog) { QTest::mouseClick(dialog.ui.cmdCancel, Qt::LeftButton); },
        [](frmOptions &dialog) { dialog.close(); },
        [](frmOptions &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
    };
    for (const auto &end : endings) {
        // Capturing the loop variable by reference is fine because the answer runs inside
        // showOptionsDialog, within the same round.
        runner->addAnswer([&end](QDialog &d) {
            auto &dialog = static_cast<frmOptions &>(d);
            changeEverything(dialog);
            end(dialog);
        });
        modDialogs::showOptionsDialog(nullptr);
        EXPECT_EQ(shownOf(*preferences), before);
        EXPECT_EQ(bytesOf(modFilePaths::getPreferencesFilePath()), ini);
    }
    // The language was changed in each round too, but a change that is dropped must not bring up
    // the restart message.
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(OptionsDialog, StoredValuesAreShownWithinTheirRanges) {
    QFile ini(modFilePaths::getPreferencesFilePath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The undo level lies above its range and the list size below its own, so one value is brought
    // down to 25 and the other up to 100. The language code is valid and must come through
    // unchanged.
    ini.write("[General]\r\nUndoRedoLevel=40\r\nLocal Language=1\r\n[Database]\r\n"
              "Records Per Page=50\r\n");
    ini.close();
    // The preferences object was created before this file existed, so it has to read it
    // explicitly.
    modMisc::getPreferences()->readPreferences();
    runner->addAnswer([](QDialog &d) {
        auto &dialog = static_cast<frmOptions &>(d);
        QLineEdit *undo = spinBox(dialog, "jstUndoRedoLevel");
        QLineEdit *records = spinBox(dialog, "jstRecordsPerPage");
        EXPECT_EQ(undo->text(), "25");
        EXPECT_EQ(records->text(), "100");
        // The four languages, each in its own name; the stored one, French, is shown.
        QStringList languages;
        for (int i = 0; i < dialog.ui.cboLanguage->count(); ++i)
            languages << dialog.ui.cboLanguage->itemText(i);
        EXPECT_EQ(languages, QStringList({"English", "Français", "Español", "Nederlands"}));
        EXPECT_EQ(dialog.ui.cboLanguage->currentText(), "Français");
        // The undo levels spin over their ends, the list size does not.
        QTest::keyClick(undo, Qt::Key_Up);
        // The box stood at 25, its upper end, so one step up wraps round to the lower end, 2. That
        // is also the number OK stores.
        EXPECT_EQ(undo->text(), "2");
        records->selectAll();
        QTest::keyClicks(records, "10000");
        QTest::keyClick(records, Qt::Key_Up);
        // 10000 is the upper end of the list size, and a step up stays there.
        EXPECT_EQ(records->text(), "10000");
        QTest::mouseClick(dialog.ui.cmdOk, Qt::LeftButton);
    });
    modDialogs::showOptionsDialog(nullptr);
    const Shown stored = storedInIni();
    EXPECT_EQ(stored.undo, 2);
    EXPECT_EQ(stored.records, 10000);
    EXPECT_EQ(stored.languageCode, 1); // kept, not turned into English
    EXPECT_TRUE(messages->shown().empty()) << "no restart asked for: the language did not change";
}

TEST_F(OptionsDialog, EveryAccessKeyReachesItsControl) {
    struct Case {
        Qt::Key key;
        const char *control;
    };
    const Case kCases[] = {
        {Qt::Key_T, "chkShowToolTips"},  {Qt::Key_W, "chkShowWelcome"},
        {Qt::Key_H, "chkShowLanguage"},  {Qt::Key_U, "jstUndoRedoLevel"},
        {Qt::Key_Y, "chkUseWYSIWYG"},    {Qt::Key_B, "chkPrintAsGraphics"},
        {Qt::Key_S, "chkSpoolEachPage"}, {Qt::Key_M, "jstRecordsPerPage"},
        {Qt::Key_L, "cboLanguage"},
    };
    frmOptions dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Activation arrives from the window system some time after show, and without an active window
    // there is no focus widget to check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
    for (const Case &c : kCases) {
        // Help is not among the cases, so a key that does nothing leaves the focus there and
        // fails, instead of passing on the focus left by the case before.
        dialog.ui.cmdHelp->setFocus();
        QTest::keyClick(&dialog, c.key, Qt::AltModifier);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << c.control;
        const QWidget *control = dialog.findChild<QWidget *>(c.control);
        // A composite control hands the focus to a child: for jstUndoRedoLevel it can be the line
        // edit inside, so a descendant counts as well.
        EXPECT_TRUE(focus == control || control->isAncestorOf(focus))
            << c.control << " got " << focus->objectName().toStdString();
    }
}

TEST_F(OptionsDialog, HelpOpensTheDialogsOwnPage) {
    modFilePaths::prepareDataFolder();
    modHelp::setHelpFile(QString());
    QList<QUrl> opened;
    // Catches the address instead of starting a browser, and answers true as if the page had been
    // opened.
    modDesktop::setUrlOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    frmOptions dialog;
    QTest::mouseClick(dialog.ui.cmdHelp, Qt::LeftButton);
    // The opener refers to a local list, so it is taken out before the assertion below can leave
    // the function.
    modDesktop::setUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).fileName(), "17.html");
    EXPECT_TRUE(QFile::exists(opened[0].toLocalFile()));
}

TEST_F(OptionsDialog, TheDesignerActsOnTheNewValues) {
    frmMain window;
    modMain::setMainForm(&window);
    // View > Options... opens the dialog, also without a document.
    runner->addAnswer([](QDialog &d) {
        auto &dialog = static_cast<frmOptions &>(d);
        dialog.ui.chkShowToolTips->setChecked(false);
        dialog.ui.chkShowWelcome->setChecked(false);
        QLineEdit *undo = spinBox(dialog, "jstUndoRedoLevel");
        undo->selectAll();
        QTest::keyClicks(undo, "3");
        QTest::mouseClick(dialog.ui.cmdOk, Qt::LeftButton);
    });
    window.menuEntry("mnuOptions")->trigger();
    ASSERT_EQ(runner->shownDialogs(), QStringList({"frmOptions"}));

    // A document's history keeps as many changes as the undo levels now say.
    clsEditHistory history;
    // Five changes are pushed against a limit of 3, so two of them must have been dropped.
    for (int i = 0; i < 5; ++i) history.pushOperation(std::make_shared<clsEditOperation>());
    EXPECT_EQ(history.getBackwardHistoryCount(), 3);

    // The next start shows neither Welcome nor Tip of the Day, and both once switched on again.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        modMisc::getPreferences()->setWelcomeWindowVisibililty(on);
        modMisc::getPreferences()->setTipsWindowVisibililty(on);
        // The runner's list keeps growing and already holds "frmOptions". Remembering its length
        // lets the check below look at the dialogs of this start alone.
        const qsizetype shownBefore = runner->shownDialogs().size();
        frmMain next;
        next.MDIForm_Activate();
        // The order counts too: Welcome comes before Tip of the Day.
        const QStringList expected = on ? QStringList{"frmWelcome", "frmTooltip"} : QStringList{};
        EXPECT_EQ(runner->shownDialogs().mid(shownBefore), expected);
    }
    // The window is a local object, so the main form is cleared before it is destroyed.
    modMain::setMainForm(nullptr);
}
} // namespace
