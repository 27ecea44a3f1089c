/*
 * Checks how folder paths are corrected, how the language folder is chosen and how the template
 * databases are opened and created. The fixture replaces message boxes with a scripted service, so
 * a test queues an answer before the call and then reads which boxes were shown. The language and
 * database tests work in the program's own folders rather than the temporary one, so they first
 * create or remove what their starting state depends on. Preferences, databases and their
 * callbacks are shared by the whole process and are released after each test.
 */
#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "platform/ui/ScriptedMessageService.h"
#include "startup/modFolderCheck.h"
#include "startup/modLanguageFolder.h"
#include "startup/modTemplateDBs.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ui;

namespace {
class FolderServices : public ::testing::Test {
protected:
    void SetUp() override { setMessageService(scripted); }
    void TearDown() override {
        setMessageService(nullptr);
        modMisc::releasePreferences();
        modMisc::releaseTemplateDBs();
        // The callbacks capture locals of the test body by reference, and those are gone by now,
        // so they must not stay installed for a later test.
        modMisc::setTemplateDBServices({});
    }
    QString resetSentence() const {
        return "The path is reset to " + modFilePaths::getApplicationFolder() + ".";
    }
    std::shared_ptr<ScriptedMessageService> scripted = std::make_shared<ScriptedMessageService>();
    QTemporaryDir dir;
};
} // namespace

TEST_F(FolderServices, ABlankPathIsResetOrRefused) {
    QString path = "   ";
    // Three blanks count as no path. With the last argument true the path becomes the application
    // folder and the call succeeds; with false, as below, the box lacks the reset sentence and the
    // call fails.
    EXPECT_TRUE(modFileOperations::rectifyDirectoryPath(path, true, true));
    EXPECT_EQ(path, modFilePaths::getApplicationFolder());
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].text,
              "No destination directory has been specified.\r\n\r\n" + resetSentence());
    EXPECT_EQ(scripted->shown()[0].title, "Directory path");
    EXPECT_EQ(scripted->shown()[0].style, MB_OK + MB_ICONINFORMATION);

    scripted->clear();
    path = "";
    EXPECT_FALSE(modFileOperations::rectifyDirectoryPath(path, true, false));
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].text, "No destination directory has been specified.");
    EXPECT_EQ(scripted->shown()[0].title, "Directory path");
}

TEST_F(FolderServices, ExistingFoldersPassAndMissingOnesMayBeCreated) {
    QString path = "  " + dir.path() + "/  ";
    EXPECT_TRUE(modFileOperations::rectifyDirectoryPath(path, false, false));
    EXPECT_EQ(path,
              dir.path() + "/"); // the slash before the blanks stays, as the blanks come off after
    // Here the slash is the last character, so it is removed along with the leading blank.
    path = " " + dir.path() + "/";
    EXPECT_TRUE(modFileOperations::rectifyDirectoryPath(path, false, false));
    EXPECT_EQ(path, dir.path());
    // The root keeps its slash, with or without blanks around it, since removing it would leave an
    // empty path.
    for (const char *root : {"/", " / "}) {
        path = root;
        EXPECT_TRUE(modFileOperations::rectifyDirectoryPath(path, false, false)) << root;
        EXPECT_EQ(path, "/");
    }
    EXPECT_TRUE(scripted->shown().empty());

    const QString missing = dir.path() + "/new";
    path = missing + " ";
    // With the second argument true a missing folder leads to a question. No makes the call fail,
    // yet the path still comes back without its trailing blank.
    scripted->queueAnswer(IDNO);
    EXPECT_FALSE(modFileOperations::rectifyDirectoryPath(path, true, false));
    EXPECT_EQ(path, missing);
    ASSERT_EQ(scripted->shown().size(), 1u); // the question only
    EXPECT_EQ(scripted->shown()[0].title, "Invalid directory path");

    scripted->clear();
    // The path still holds the trimmed name from the call before, and Yes now creates that folder.
    scripted->queueAnswer(IDYES);
    EXPECT_TRUE(modFileOperations::rectifyDirectoryPath(path, true, false));
    EXPECT_TRUE(QFileInfo(missing).isDir());

    scripted->clear();
    path = dir.path() + "/a/b"; // one level only: cannot be made
    scripted->queueAnswer(IDYES);
    EXPECT_FALSE(modFileOperations::rectifyDirectoryPath(path, true, false));
    // The first box is the question, the second reports that the folder could not be made after
    // Yes.
    ASSERT_EQ(scripted->shown().size(), 2u);
    EXPECT_EQ(scripted->shown()[1].text, "The directory path contains invalid characters.");

    scripted->clear();
    path = dir.path() + "/absent";
    // With the second argument false nothing is asked, so no answer is queued and the only box
    // states the failure.
    EXPECT_FALSE(modFileOperations::rectifyDirectoryPath(path, false, false));
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_EQ(scripted->shown()[0].text, "The specified directory does not exist.");
    EXPECT_EQ(scripted->shown()[0].title, "Invalid directory path");
}

TEST_F(FolderServices, TheLanguageFolderFollowsThePreferenceAndFallsBackToEnglish) {
    const QString languages = modFilePaths::getLanguagesFolder();
    ASSERT_TRUE(QDir().mkpath(languages + "/English"));
    // Language 1 must have no folder for the fallback to show, whatever an earlier run left
    // behind.
    QDir(languages + "/French").removeRecursively();
    ASSERT_TRUE(modMisc::createPreferences());
    const auto preferences = modMisc::getPreferences();

    preferences->setL10Language(1); // French, not installed
    EXPECT_EQ(modFilePaths::getHelpFilePath(), languages + "/English/LabelwrightHelp.chm");
    preferences->setL10Language(7);
    EXPECT_EQ(modFilePaths::getLanguageFolder(), languages + "/English");

    // Once its folder exists the preferred language is used without recreating the preferences, so
    // the folder is looked for at the time of the call.
    ASSERT_TRUE(QDir().mkpath(languages + "/Spanish"));
    preferences->setL10Language(2);
    EXPECT_EQ(modFilePaths::getTipOfTheDayFilePath(), languages + "/Spanish/tipoftheday.txt");
    // Removed again so that other tests do not find a Spanish folder.
    QDir(languages + "/Spanish").removeRecursively();
}

TEST_F(FolderServices, TemplateDatabasesAreOpenedAndTheCustomOneMadeOnce) {
    const QString standard = modFilePaths::getStandardTemplateDBPath();
    const QString custom = modFilePaths::getCustomTemplateDBPath();
    ASSERT_TRUE(QDir().mkpath(modFilePaths::getProgramDataFolder()));
    // Without the custom file, the first opening has to make it from the standard one.
    QFile::remove(custom);
    {
        // The inner block closes the file, so its contents are on disk before openTemplateDB()
        // copies it.
        QFile f(standard);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("standard");
    }
    QStringList opened;
    int conversions = 0;
    modMisc::setTemplateDBServices({[&](const QString &path) {
                                        opened << path;
                                        // The database class is the template library's; a token
                                        // stands in for it here.
                                        static int token = 0;
                                        // A shared_ptr built on an empty owner holds a non-null
                                        // address but owns nothing. It therefore tests as true, as
                                        // an opened database would, and never deletes the token,
                                        // which is static so that the address stays valid. The
                                        // token is not a real clsTemplateDB, so neither callback
                                        // may use its members.
                                        return std::shared_ptr<clsTemplateDB>(
                                            std::shared_ptr<void>(),
                                            reinterpret_cast<clsTemplateDB *>(&token));
                                    },
                                    [&](clsTemplateDB &) { ++conversions; }});

    modMisc::openTemplateDB();
    EXPECT_EQ(opened, QStringList({standard, custom}));
    // Two databases are opened but only one conversion runs, and it belongs to making the custom
    // copy, as the second opening shows.
    EXPECT_EQ(conversions, 1);
    EXPECT_TRUE(QFile::exists(custom));
    EXPECT_TRUE(modMisc::getStandardTemplateDB());
    EXPECT_TRUE(modMisc::getCustomTemplateDB());

    modMisc::releaseTemplateDBs();
    // Only the list of paths is cleared; the conversion count carries on, so a value still at 1
    // below means that none was added.
    opened.clear();
    modMisc::openTemplateDB(); // present now: no copy, no conversion
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(conversions, 1);

    modMisc::releaseTemplateDBs();
    QFile::remove(custom);
    QFile::remove(standard); // nothing to copy from
    modMisc::openTemplateDB();
    EXPECT_FALSE(modMisc::getStandardTemplateDB());
    EXPECT_FALSE(modMisc::getCustomTemplateDB());
    // The script was not cleared in this test, so a single box also proves that the two earlier
    // openings showed none.
    ASSERT_EQ(scripted->shown().size(), 1u);
    EXPECT_TRUE(scripted->shown()[0].text.startsWith(
        "A problem occurred while initializing the label template database."));
}
