// Help pages opened in the browser (a recording opener stands in for the desktop's browser),
// the missing-help message, the About box's build label, keys and link, Contact Us, and the
// pictures of the menu entries.
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "WaitBounds.h"

#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/common/modDesktop.h"
#include "lwdesigner/mainwindow/frmMain.h"
#include "lwdesigner/shell/frmAbout.h"
#include "lwdesigner/shell/modHelp.h"
#include "lwdesigner/shell/modSetMenuIcons.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/modIcons.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
// No browser is started in most of these tests: the opener is replaced by one that records each
// address. Opener, message service, dialog runner and help folder are global, so TearDown() sets
// all four back for the next test.
class HelpAndAbout : public ::testing::Test {
protected:
    void SetUp() override {
        modFilePaths::prepareDataFolder();
        // The icon theme is installed before a test makes its main window, whose menu entries are
        // given pictures from it.
        modIcons::installIconTheme();
        // An empty path selects the program's own help pages, undoing the folder another test may
        // have set.
        modHelp::setHelpFile(QString());
        modMisc::setCommandLineArguments({});
        // Returning true tells the program that the page was shown, so no message follows. The
        // lambda holds the fixture's address and must be removed before the fixture is destroyed.
        modDesktop::setUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
    }
    void TearDown() override {
        modDesktop::setUrlOpener(nullptr);
        ui::setMessageService(nullptr);
        common::setDialogRunner(nullptr);
        modHelp::setHelpFile(QString());
    }
    // Gives the file name of the last address only, or an empty string if nothing was opened, so
    // the tests do not depend on where the help folder lies.
    QString openedPage() const {
        return opened.isEmpty() ? QString() : QFileInfo(opened.last().toLocalFile()).fileName();
    }
    QList<QUrl> opened;
    std::shared_ptr<ui::ScriptedMessageService> messages;
};

TEST_F(HelpAndAbout, HelpCommandsOpenTheirPageOrTheContents) {
    struct Case {
        const char *entry;
        const char *page;
    };
    const Case kCases[] = {
        {"HelpContents", "index.html"},  {"HelpIndex", "keywords.html"},
        {"HelpSearch", "keywords.html"}, {"HelpWhatsNew", "100.html"},
        {"HelpExamples", "101.html"},    {"HelpShortcutKeys", "102.html"},
    };
    frmMain window;
    for (const Case &c : kCases) {
        // Cleared for each entry, so the size check proves that one click opens exactly one page.
        opened.clear();
        window.menuEntry(c.entry)->trigger();
        ASSERT_EQ(opened.size(), 1) << c.entry;
        EXPECT_EQ(openedPage(), QString::fromLatin1(c.page)) << c.entry;
        // The address alone would not show that the page is really there, so the file is looked up
        // as well.
        EXPECT_TRUE(QFile::exists(opened.last().toLocalFile()));
    }
    // A topic without a page of its own, and topic 0, open the contents.
    for (int topic : {0, 4711}) {
        opened.clear();
        modHelp::showContextHelp(topic);
        EXPECT_EQ(openedPage(), "index.html") << topic;
    }
    EXPECT_TRUE(messages->shown().empty());
    // Contact Us writes a mail.
    opened.clear();
    // Contact Us goes through the same opener as the help pages, so the recorder catches it too.
    // Only the scheme is compared.
    window.menuEntry("HelpContactUs")->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.last().scheme(), "mailto");
}

TEST_F(HelpAndAbout, WithoutTheHelpPagesEveryCommandSaysSoAndOpensNothing) {
    // The folder exists but holds no pages, so it is the missing page and not a missing folder
    // that has to be noticed.
    QDir empty(lwtest::homeDir() + "/no-help");
    empty.mkpath(".");
    modHelp::setHelpFile(empty.path());
    // The list works because the three commands have the same signature. Each round clears the
    // messages, so each command has to report the problem itself.
    for (auto command : {&modHelp::showHelpContents, &modHelp::showHelpIndex, &modHelp::F1Search}) {
        messages->clear();
        command();
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text, "Unable to locate the help file.");
        EXPECT_EQ(messages->shown()[0].title, "Help file not found!");
    }
    modHelp::showContextHelp(frmAbout::kHelpContext);
    // The last round of the loop left one message that was not cleared, and the context help adds
    // the second.
    EXPECT_EQ(messages->shown().size(), 2u);
    EXPECT_TRUE(opened.isEmpty());
}

// Without a web browser to start (none named, none on the PATH), F1 and the Help commands say so
// and name the page, instead of doing nothing visible.
TEST_F(HelpAndAbout, WithoutABrowserHelpSaysSoAndNamesThePage) {
    modDesktop::setUrlOpener(nullptr); // the desktop's own opener
    // An unset variable comes back as a null array, which differs from an empty one. That is how
    // the end of the test knows which variables to set again and which to leave unset.
    const QByteArray path = qgetenv("PATH"), browser = qgetenv("BROWSER"),
                     defaultBrowser = qgetenv("DEFAULT_BROWSER");
    QDir nothing(lwtest::homeDir() + "/no-programs");
    nothing.mkpath(".");
    // The search path holds just an empty folder, so no opener or browser can be found by name.
    // All three variables are changed before anything is asked for.
    qputenv("PATH", QFile::encodeName(nothing.path()));
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    frmMain window;
    struct Case {
        const char *name;
        std::function<void()> ask;
        const char *page;
    };
    const Case cases[] = {
        {"Help Contents", [&] { window.menuEntry("HelpContents")->trigger(); }, "index.html"},
        {"F1 in the Options dialog", [] { modHelp::showContextHelp(17); }, "17.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        c.ask();
        ASSERT_EQ(messages->shown().size(), 1u);
        const QString page = modHelp::getHelpFile() + "/" + c.page;
        EXPECT_EQ(messages->shown()[0].text,
                  "No web browser could be started to show the help page:\r\n" + page +
                      "\r\n\r\nOpen this file in a web browser.");
        EXPECT_EQ(messages->shown()[0].title, "Help");
        // The message tells the user to open this file by hand, so the file it names has to exist.
        EXPECT_TRUE(QFile::exists(page));
    }
    qputenv("PATH", path);
    if (!browser.isNull()) qputenv("BROWSER", browser);
    if (!defaultBrowser.isNull()) qputenv("DEFAULT_BROWSER", defaultBrowser);
}

// The desktop's opener "xdg-open" is there but cannot show the page (no browser configured): its
// exit status says so, and F1 and the Help commands then name the page as when no browser could
// be started. An opener that shows the page leaves nothing to say. A stand-in opener on the PATH
// records the page it was given and ends with the case's status.
TEST_F(HelpAndAbout, WhenTheDesktopsOpenerCannotShowThePageHelpSaysSoAndNamesThePage) {
    modDesktop::setUrlOpener(nullptr);
    // The destructor puts the search path back even when a failed assertion leaves the test early.
    // The object has to be made before the path is changed below, since it takes the old value
    // when it is created.
    struct RestoredPath {
        QByteArray value = qgetenv("PATH");
        ~RestoredPath() { qputenv("PATH", value); }
    } restored;
    const QString bin = lwtest::homeDir() + "/opener-bin", log = lwtest::homeDir() + "/opened.txt";
    QDir().mkpath(bin);
    qputenv("PATH", QFile::encodeName(bin) + ":/usr/bin:/bin");
    // The pages in a folder whose name is not plain ASCII: the opener gets the file's path.
    const QString help = lwtest::homeDir() + "/Aide à l'écran";
    QDir().mkpath(help);
    for (const char *page : {"index.html", "17.html"})
        ASSERT_TRUE(QFile::copy(modHelp::getHelpFolder() + "/" + page, help + "/" + page));
    modHelp::setHelpFile(help);
    frmMain window;
    struct Case {
        const char *name;
        int status;
        std::function<void()> ask;
        const char *page;
    };
    const Case cases[] = {
        {"Help Contents, no browser", 3, [&] { window.menuEntry("HelpContents")->trigger(); },
         "index.html"},
        {"F1 in the Options dialog, no browser", 4, [] { modHelp::showContextHelp(17); },
         "17.html"},
        {"Help Contents, shown", 0, [&] { window.menuEntry("HelpContents")->trigger(); },
         "index.html"},
        {"F1 in the Options dialog, shown", 0, [] { modHelp::showContextHelp(17); }, "17.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile opener(bin + "/xdg-open");
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The script appends its first argument to the log, so being started twice would leave two
        // lines and fail the count below. Its exit status is the case's: 0 for a page shown, 3 or
        // 4 for one that was not.
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(log) + "'\nexit " +
                     QByteArray::number(c.status) + "\n");
        // The script must be closed before it is started, because Linux refuses to run a file that
        // is still open for writing.
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
        QFile::remove(log);
        messages->clear();
        c.ask();
        // The opener runs as a process of its own and its status is known only when it ends.
        // Checking the messages earlier could find none merely because it was still running.
        ASSERT_TRUE(lwtest::waitUntil([] { return modDesktop::runningOpeners() == 0; },
                                      lwtest::kStateWaitMs));
        const QString page = modHelp::getHelpFile() + "/" + c.page;
        // The opener was given the page, as its path or as its address.
        QFile given(log);
        ASSERT_TRUE(given.open(QIODevice::ReadOnly));
        const QStringList arguments =
            QString::fromUtf8(given.readAll()).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(arguments.size(), 1);
        // Accepts a plain path as well as a file address and reduces both to the local path. The
        // comparison also shows that the accented folder name arrived intact.
        EXPECT_EQ(QUrl::fromUserInput(arguments[0]).toLocalFile(), page);
        if (c.status == 0) {
            EXPECT_TRUE(messages->shown().empty());
            continue;
        }
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text,
                  "No web browser could be started to show the help page:\r\n" + page +
                      "\r\n\r\nOpen this file in a web browser.");
        EXPECT_EQ(messages->shown()[0].title, "Help");
    }
}

TEST_F(HelpAndAbout, AboutBoxShowsBuild13ClosesWithEscAndOpensItsHelpAndSite) {
    // The scripted runner stands in for the modal loop, which would otherwise wait for a user. It
    // hands the dialog to the answer below.
    auto runner = std::make_shared<common::ScriptedDialogRunner>();
    bool stayedOpen = false;
    QString build;
    runner->addAnswer([&](QDialog &dialog) {
        // The cast relies on the About box being the dialog shown, which the list of shown dialogs
        // confirms afterwards.
        auto &box = static_cast<frmAbout &>(dialog);
        build = box.ui.lblBuild->text();
        EXPECT_EQ(box.windowTitle(), "Labelwright 2.0");
        QTest::keyClick(&box, Qt::Key_F1);
        QTest::mouseClick(box.ui.lblWWW, Qt::LeftButton);
        // Read before Escape is sent: neither the help key nor the click on the link may close the
        // box. The flag starts as false, so the check also fails if the answer never ran.
        stayedOpen = box.isVisible();
        EXPECT_EQ(box.ui.lblWWW->cursor().shape(), Qt::BitmapCursor);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    common::setDialogRunner(runner);
    frmMain window;
    window.menuEntry("HelpAbout")->trigger();
    EXPECT_EQ(runner->shownDialogs(), QStringList{"frmAbout"});
    EXPECT_EQ(build, "[build 13]");
    EXPECT_TRUE(stayedOpen);
    // F1 was pressed before the link was clicked, so the help page comes first and the site
    // second.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(QFileInfo(opened.at(0).toLocalFile()).fileName(), "1020.html");
    EXPECT_EQ(opened.at(1), QUrl("https://labelwright.org"));
}

TEST_F(HelpAndAbout, MenuPicturesSitBesideTheMostUsedEntriesOnly) {
    frmMain window;
    struct Case {
        const char *entry;
        int index;
        bool picture;
    };
    // An index of -1 is used for entries that stand alone, while a real index picks one of several
    // entries sharing a name. Among those the picture may differ: "ObjectsText" has one at 0 but
    // none at 2.
    const Case kCases[] = {
        {"FileOpen", -1, true},
        {"FileSave", -1, true},
        {"mnuDBRecordSelection", -1, true},
        {"mnuPrint", -1, true},
        {"FileNew", -1, false},
        {"FileClose", -1, false},
        {"mnuPageSetup", -1, false},
        {"mnuPagePreview", -1, false},
        {"EditUndo", -1, true},
        {"EditDelete", -1, true},
        {"EditProperties", -1, false},
        {"EditSelectAll", -1, false},
        {"EditBF", -1, true},
        {"EditMoveOneDown", -1, true},
        {"ObjectsAlignObjLeft", -1, true},
        {"ObjectsAlignDocBottom", -1, true},
        {"EditStretchBoth", -1, true},
        {"mnuSizeWidth", -1, false},
        {"mnuSymmetricWidth", -1, false},
        {"mnuSpacingVertical", -1, false},
        {"mnuGroup", -1, true},
        {"EditLockObjects", -1, true},
        {"ObjectsLine", -1, true},
        {"ObjectsBarcode2d", -1, true},
        {"ObjectsText", 0, true},
        {"ObjectsText", 2, false},
        {"ObjectsImage", 0, true},
        {"ObjectsImage", 1, false},
        {"mnuZoomIn", -1, false},
        {"HelpAbout", -1, false},
        {"popupMenuItem", 0, false}, // the context menu gets its pictures when prepared
    };
    for (const Case &c : kCases)
        EXPECT_EQ(!window.menuEntry(c.entry, c.index)->icon().isNull(), c.picture)
            << c.entry << " " << c.index;
    // Pictures given for one selection stay when the menu is prepared for another.
    modSetMenuIcons::setObjectPopupMenuIcons(window.popupMenu());
    // Both preparations work on the same menu, one after the other, so the checks that follow see
    // the pictures of the two together.
    modSetMenuIcons::setObjectsPopupMenuIcons(window.popupMenu());
    EXPECT_FALSE(window.menuEntry("popupMenuItem", 20)->icon().isNull());
    EXPECT_FALSE(window.menuEntry("popupMenuItem", 21)->icon().isNull());
    EXPECT_FALSE(window.menuEntry("alignSubMenu", 12)->icon().isNull());
    // Checked as still empty here, so that the same entry having a picture after the next call
    // shows that the layers' preparation gave it.
    EXPECT_TRUE(window.menuEntry("insertSubMenu", 0)->icon().isNull());
    modSetMenuIcons::setLayersPopupMenuIcons(window.popupMenu());
    EXPECT_FALSE(window.menuEntry("insertSubMenu", 0)->icon().isNull());
    EXPECT_FALSE(window.menuEntry("textSubMenu", 0)->icon().isNull());
    EXPECT_TRUE(messages->shown().empty());
}
} // namespace
