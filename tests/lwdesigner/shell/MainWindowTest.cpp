// The main window's load, first activation, window commands and unload: the document named on
// the command line, Welcome before Tip of the Day only once, Toolbars, Cascade and Tile, and an
// exit that a document window refuses.
#include "MainWindowControls.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocWindowSetup.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDocumentOpener.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/mainwindow/modRefreshUIControls.h"
#include "lwdesigner/shell/DesignerSteps.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "startup/modStartup.h"

#include "lwdesigner/controls/ucColorCells.h"
#include <QApplication>
#include <QCloseEvent>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {
// Drives a real frmMain with a scripted dialog runner and message service in place, so a test
// reads which dialogs were asked for from a list. SetUp puts the shared state in place
// (preferences, command line, document windows, services) before a window exists, because
// constructing frmMain already opens the document named on the command line. The tests then act
// through menu entries, modDocumentOpener, start-up steps or direct calls, and check the document
// area, the runner or recorded calls. TearDown takes the shared state back, so a test must not
// rely on what an earlier one set.
class MainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { modStartup::prepareProcess({}); }
    void SetUp() override {
        modMisc::createPreferences();
        modMisc::setCommandLineArguments({});
        // The document windows the main window opens its command line's document in.
        modDocWindowSetup::install();
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        // The fixture keeps its own share of the runner, so a test can still read shownDialogs()
        // after the window has used it.
        runner = std::make_shared<common::ScriptedDialogRunner>();
        common::setDialogRunner(runner);
        sample = modFilePaths::getSamplesFolder() + "/Address Labels.lbw";
        // A failed assertion here skips the test body, but TearDown still runs, so the services
        // set above are taken back either way.
        ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
    }
    void TearDown() override {
        // Windows that are locals of a test body are destroyed before this runs, so they do not
        // outlive the preferences and services released here.
        modDocWindowSetup::uninstall();
        modShellRoutines::routines() = {};
        common::setDialogRunner(nullptr);
        ui::setMessageService(nullptr);
        modMisc::releasePreferences();
        modMisc::setCommandLineArguments({});
    }
    std::shared_ptr<ui::ScriptedMessageService> messages;
    std::shared_ptr<common::ScriptedDialogRunner> runner;
    QString sample;
};

TEST_F(MainWindow, TheNamedDocumentDecidesOpeningAndTheWelcomeDialog) {
    // The copy gives a document whose name differs from the usual form in the extension's case
    // alone. An older copy is removed first, since QFile::copy does not overwrite.
    const QString upper = lwtest::homeDir() + "/Sheet.LBW";
    QFile::remove(upper);
    ASSERT_TRUE(QFile::copy(sample, upper));
    struct Case {
        const char *name;
        QString argument;
        // Document windows expected right after construction, before the first activation.
        int windows;
        bool welcome;
    };
    // The last two rows show that the name decides and not the outcome: Sheet.txt counts like no
    // argument, while missing.lbw suppresses Welcome although it opens 0 windows.
    const Case kCases[] = {
        {"no argument", "", 0, true},
        {"a document whose extension is in capitals", upper, 1, false},
        {"another extension", lwtest::homeDir() + "/Sheet.txt", 0, true},
        {"a document that cannot be opened still shows no Welcome",
         lwtest::homeDir() + "/missing.lbw", 0, false},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        // The runner collects dialogs over the whole loop, so each case compares just what it
        // added. After the first case the list holds two names, and the second case then looks at
        // mid(2), which should be frmTooltip alone.
        const qsizetype shownBefore = runner->shownDialogs().size();
        // An empty argument becomes an empty list, not a list holding one empty string, which
        // would be a different command line.
        modMisc::setCommandLineArguments(c.argument.isEmpty() ? QStringList{}
                                                              : QStringList{c.argument});
        // Made inside the loop and after the arguments are set: the window reads them while it is
        // constructed, and it is gone before the next case starts.
        frmMain window;
        EXPECT_EQ(window.documentArea()->subWindowList().size(), c.windows);
        window.MDIForm_Activate();
        window.MDIForm_Activate(); // later activations do nothing
        const QStringList expected =
            c.welcome ? QStringList{"frmWelcome", "frmTooltip"} : QStringList{"frmTooltip"};
        EXPECT_EQ(runner->shownDialogs().mid(shownBefore), expected);
    }
    // The opened document's window carries the document's caption.
    modMisc::setCommandLineArguments({sample});
    frmMain window;
    ASSERT_EQ(window.documentArea()->subWindowList().size(), 1);
    EXPECT_EQ(window.documentArea()->subWindowList().first()->windowTitle(), "Address Labels.lbw");
}

// Puts the same five names in the temp folder and in the current folder. From the first, the two
// "$$" files and untitled1.lbw must go; keep.lbw and untitled.txt stay, so neither the extension
// nor the word "untitled" is enough by itself. The second must keep its 5 files.
TEST_F(MainWindow, LoadingDeletesTheLeftOverTemporaryFilesOfTheDataTempFolderOnly) {
    const QString temp = modFilePaths::getTempFolder();
    QDir().mkpath(temp);
    const QString working = lwtest::homeDir() + "/working";
    QDir().mkpath(working);
    QDir::setCurrent(working); // the working folder is no longer where they live
    for (const char *name : {"$$A1.tmp", "$$B2", "untitled1.lbw", "keep.lbw", "untitled.txt"}) {
        // The unnamed QFile creates an empty file and closes it at the end of the statement, so no
        // handle is open when the window deletes files.
        QFile(temp + "/" + QString::fromLatin1(name)).open(QIODevice::WriteOnly);
        QFile(working + "/" + QString::fromLatin1(name)).open(QIODevice::WriteOnly);
    }
    frmMain window;
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList({"keep.lbw", "untitled.txt"}));
    EXPECT_EQ(QDir(working).entryList(QDir::Files).size(), 5);
    // The current folder belongs to the whole process, so it is moved back for the tests that
    // follow.
    QDir::setCurrent(lwtest::homeDir());
}

TEST_F(MainWindow, NeitherDialogWithTheirPreferencesOff) {
    // Set before the window is made, on preferences that SetUp created and TearDown releases, so
    // the change ends with this test.
    modMisc::getPreferences()->setWelcomeWindowVisibililty(false);
    modMisc::getPreferences()->setTipsWindowVisibililty(false);
    frmMain window;
    window.MDIForm_Activate();
    EXPECT_TRUE(runner->shownDialogs().isEmpty());
}

// Compares the returned window pointers: the same pointer means that the open document was found
// again, another pointer that a new window was made. It needs a file system that tells a.lbw from
// A.lbw, because otherwise the last copy would meet an existing file and fail its assertion.
TEST_F(MainWindow, ADocumentAlreadyOpenIsFoundByItsCanonicalPath) {
    const QString folder = lwtest::homeDir() + "/same";
    QDir().mkpath(folder);
    const QString file = folder + "/a.lbw";
    // Leftovers of an earlier run go first, because both copy and link fail when their target
    // exists.
    QFile::remove(file);
    QFile::remove(folder + "/link.lbw");
    QFile::remove(folder + "/A.lbw");
    ASSERT_TRUE(QFile::copy(sample, file));
    ASSERT_TRUE(QFile::link(file, folder + "/link.lbw"));
    ASSERT_TRUE(QFile::copy(sample, folder + "/A.lbw"));
    frmMain window;
    frmOUDoc *first = modDocumentOpener::openFile(file);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(modDocumentOpener::openFile(folder + "/../same/./a.lbw"), first);
    EXPECT_EQ(modDocumentOpener::openFile(folder + "/link.lbw"), first);
    EXPECT_NE(modDocumentOpener::openFile(folder + "/A.lbw"), first);
    // Four calls to openFile, but two windows: a.lbw reached by three paths, and A.lbw.
    EXPECT_EQ(window.documentArea()->subWindowList().size(), 2);
}

TEST_F(MainWindow, ToolbarsHideTheTopBandsAndTheToolboxButNotThePalette) {
    frmMain window;
    // isVisible() is false for a part of a window that is not shown, so without this the hidden
    // bars would prove nothing and the visible ones would fail.
    window.show();
    QAction *entry = window.menuEntry("ViewToolBars");
    ASSERT_TRUE(entry->isChecked());
    entry->trigger();
    EXPECT_FALSE(entry->isChecked());
    for (QToolBar *bar : {lwtest::windowPart<QToolBar>(window, "tlbMenuOptions"),
                          lwtest::windowPart<QToolBar>(window, "tlbProperties"),
                          static_cast<QToolBar *>(window.propertyBand()),
                          lwtest::windowPart<QToolBar>(window, "picObjectAdd")})
        EXPECT_FALSE(bar->isVisible()) << bar->objectName().toStdString();
    EXPECT_TRUE(lwtest::windowPart<QToolBar>(window, "CoolBar1")->isVisible());
    entry->trigger();
    EXPECT_TRUE(entry->isChecked());
    EXPECT_TRUE(lwtest::windowPart<QToolBar>(window, "tlbMenuOptions")->isVisible());
    EXPECT_TRUE(lwtest::windowPart<QToolBar>(window, "picObjectAdd")->isVisible());
}

TEST_F(MainWindow, CascadeAndTileArrangeOnlyWithDocumentWindowsThenRefresh) {
    const QString copy = lwtest::homeDir() + "/Copy.lbw";
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(sample, copy));
    // The first activation shows neither Welcome nor Tip of the Day, which would take it.
    modMisc::getPreferences()->setWelcomeWindowVisibililty(false);
    modMisc::getPreferences()->setTipsWindowVisibililty(false);
    frmMain window;
    window.resize(800, 600);
    window.show();
    // Active, as the user's is: the area deactivates its windows while the main window is not.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(lwtest::waitUntil([&window] { return window.isActiveWindow(); }));
    // The refresh an arrangement asks for runs in the next turn of the event loop.
    const auto settle = [&window] {
        // Waiting for the pending flag to clear keeps a test from reading the refresh count before
        // the refresh has run.
        EXPECT_TRUE(lwtest::waitUntil([&window] { return !window.isRefreshPending(); }));
    };
    // Each arrangement refreshes the main window once for each document window: for the active
    // one, as the command asks, and for each window whose view followed its new size.
    const auto arrange = [&window, &settle](const char *entry) {
        // Starts the count at zero, so refreshes from opening or activating documents are left
        // out; with the two documents open, one arrangement gives 2.
        modRefreshUIControls::resetRefreshStatistics();
        window.menuEntry(QString::fromLatin1(entry))->trigger();
        settle();
        EXPECT_EQ(modRefreshUIControls::refreshCount(), 2) << entry;
    };
    // Without a document window the entries are disabled and the command arranges nothing.
    EXPECT_FALSE(window.menuEntry("WindowTVertical")->isEnabled());
    modRefreshUIControls::resetRefreshStatistics();
    // Runs the handler by name because triggering a disabled action does nothing, which would
    // leave the handler's own check for document windows untested.
    modCommands::runHandler("WindowTVertical_Click");
    settle();
    EXPECT_EQ(modRefreshUIControls::refreshCount(), 0);
    // A document window becoming active enables them.
    for (const QString &path : {sample, copy})
        ASSERT_NE(modDocumentOpener::openFile(path), nullptr);
    window.documentArea()->setActiveSubWindow(window.documentArea()->subWindowList().first());
    ASSERT_TRUE(window.menuEntry("WindowTVertical")->isEnabled());
    // Lets the refresh that activation asked for finish first; if it were still pending, it could
    // be counted with the first arrangement.
    settle();
    // The list is in creation order by default and is taken once, so windows[0] stays the sample
    // and windows[1] the copy, whichever is active.
    const auto windows = window.documentArea()->subWindowList();
    arrange("WindowTVertical");
    // Side by side: equal tops, and the first window ends left of where the second begins.
    EXPECT_EQ(windows[0]->geometry().top(), windows[1]->geometry().top());
    EXPECT_LT(windows[0]->geometry().right(), windows[1]->geometry().left());
    arrange("WindowTHorizontal");
    EXPECT_EQ(windows[0]->geometry().left(), windows[1]->geometry().left());
    EXPECT_LT(windows[0]->geometry().bottom(), windows[1]->geometry().top());
    arrange("WindowCascade");
    // Both corners are shifted by the same amount, which means that the second window is offset
    // from the first and has the same size.
    EXPECT_EQ(windows[1]->geometry().topLeft() - windows[0]->geometry().topLeft(),
              windows[1]->geometry().bottomRight() - windows[0]->geometry().bottomRight());
}

// The real start-up steps make the main window with the maker they were given, keep it as the
// program's main window and show it; without a maker they make none.
TEST_F(MainWindow, TheRealStepsMakeTheWindowOfTheirOwnMaker) {
    DesignerSteps none;
    // Stays 0 if nothing is thrown, so a missing exception fails the check below just as a wrong
    // number does.
    int failure = 0;
    try {
        none.createMainWindow();
    } catch (const modMain::StepFailure &stop) {
        failure = stop.errorNumber;
    }
    EXPECT_EQ(failure, 91);

    // Filled in by the maker, which captures it by reference, and set to null by Qt if the window
    // is destroyed, so the checks below do not read a deleted window.
    QPointer<frmMain> made;
    DesignerSteps steps([&]() -> MainWindowServices * {
        made = new frmMain;
        return made;
    });
    steps.createMainWindow();
    ASSERT_TRUE(made);
    EXPECT_EQ(modMain::getMainForm(), made.data());
    EXPECT_FALSE(made->isVisible());
    steps.showMainWindow();
    EXPECT_TRUE(made->isVisible());
    // Cleared before the delete, so that modMain does not keep a pointer to a destroyed window.
    modMain::setMainForm(nullptr);
    delete made.data();
}

TEST_F(MainWindow, ExitThatADocumentWindowRefusesKeepsTheProgramRunning) {
    // Records the unload steps in call order instead of carrying them out, so the test can check
    // both that they ran and their sequence.
    struct Steps : DesignerSteps {
        QStringList calls;
        void unloadOtherWindows(const QString &name) override { calls.append("unload " + name); }
        void writePreferences() override { calls.append("write"); }
        void closeL10Database() override { calls.append("close store"); }
    };
    auto steps = std::make_shared<Steps>();
    modMain::setApplicationSteps(steps);
    // Ignoring the close event makes its document window refuse to close. The flag lets the same
    // window refuse the first exit and accept the second.
    struct Refusing : QWidget {
        bool refuse = true;
        void closeEvent(QCloseEvent *event) override { refuse ? event->ignore() : event->accept(); }
    };
    {
        // The inner block destroys the window while the recording steps are still installed; they
        // are taken out after it.
        frmMain window;
        window.show();
        auto *document = new Refusing;
        window.documentArea()->addSubWindow(document)->show();
        window.menuEntry("FileExit")->trigger();
        EXPECT_TRUE(window.isVisible());
        // A refused exit must stop before the first step: nothing unloaded or written, and the
        // clipboard still there.
        EXPECT_TRUE(steps->calls.isEmpty());
        EXPECT_NE(window.clipboard(), nullptr);
        document->refuse = false;
        window.menuEntry("FileExit")->trigger();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.clipboard(), nullptr);
        EXPECT_EQ(steps->calls, QStringList({"unload frmMain", "write", "close store"}));
    }
    modMain::setApplicationSteps(nullptr);
}
} // namespace

TEST_F(MainWindow, ThePaletteAndTheSwatchesShowTheirColours) {
    frmMain main;
    main.show();
    // The low byte is red and the third byte blue, the reverse of the 0xRRGGBB order that Qt uses
    // for QRgb.
    main.setFGColor(0x0000FF); // red
    main.setBGColor(0xFF0000); // blue
    // Renders the widget into an image and reads one pixel, so the check is on what is painted and
    // not on a stored value.
    auto centre = [](QWidget *w, QPoint at) { return w->grab().toImage().pixelColor(at); };
    // Cells 15 pixels apart, 17 wide: cell 0 black, 5 red, 15 green, 24 blue, 38 white.
    const std::pair<int, QColor> cells[] = {
        {0, Qt::black}, {5, Qt::red}, {15, Qt::green}, {24, Qt::blue}, {38, Qt::white}};
    // The middle of a cell is 8 pixels in from its left edge: cell 5 is read at x = 5 * 15 + 8 =
    // 83 and cell 38 at 578.
    for (const auto &[cell, colour] : cells)
        EXPECT_EQ(
            centre(lwtest::windowPart<QWidget>(main, "ucColorCells1"), QPoint(cell * 15 + 8, 8)),
            colour)
            << cell;
    EXPECT_EQ(centre(lwtest::windowPart<QLabel>(main, "lblForegroundColor"), QPoint(9, 9)),
              QColor(Qt::red));
    EXPECT_EQ(centre(lwtest::windowPart<QLabel>(main, "lblBackgroundColor"), QPoint(9, 9)),
              QColor(Qt::blue));
}
