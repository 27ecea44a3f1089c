/*
 * Exercises the helpers of modFileOperations, from pure path texts through copying, deleting,
 * reading and writing to the clean-up of left-over files and the current directory. Tests on the
 * fixture work in a temporary folder of their own, which goes with its content when the test ends.
 * The clean-up tests use the folders that modFilePaths names. The tests of TMPDIR and of the
 * current directory change state of the whole process, so they save it first and put it back.
 */
#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace modFileOperations;

namespace {
// Gives each test an empty folder. A file that can't be opened reads as "<missing>", so it can't
// pass for an empty one in a comparison.
class FileTree : public ::testing::Test {
protected:
    QString path(const QString &relative) const { return dir.filePath(relative); }
    void put(const QString &relative, const QByteArray &bytes = "x") const {
        // Creates the parent folders too, so a test can put "folder/file.txt" into an empty tree.
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray content(const QString &relative) const {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};
} // namespace

TEST(PathTexts, SplitPathsIntoFolderNameAndExtension) {
    struct Case {
        const char *path, *folder, *name, *extension, *withoutExtension;
    };
    // Folder and name are split after the last slash and keep their blanks, while the extension is
    // trimmed and put in lower case: "Photo.JPG " stays whole as a name but gives "jpg" and,
    // without its extension, "Photo". A dot that is the first or last character of the name starts
    // no extension, so ".bashrc" and "b." have none and stay uncut.
    const Case cases[] = {
        {"/labels/a.lbw", "/labels/", "a.lbw", "lbw", "/labels/a"},
        {"a.lbw", "", "a.lbw", "lbw", "a"},
        {"Photo.JPG ", "", "Photo.JPG ", "jpg", "Photo"},
        // Only the last component has an extension: dotted folders are not cut.
        {"/home/u/.config/x", "/home/u/.config/", "x", "", "/home/u/.config/x"},
        {"/data/my.folder/file", "/data/my.folder/", "file", "", "/data/my.folder/file"},
        {"/data/my.folder/file.Txt", "/data/my.folder/", "file.Txt", "txt", "/data/my.folder/file"},
        {"/home/u/.bashrc", "/home/u/", ".bashrc", "", "/home/u/.bashrc"}, // a hidden name
        {"/a/b.", "/a/", "b.", "", "/a/b."},
        {"  ", "", "  ", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(getFolderPath(c.path), c.folder) << c.path;
        EXPECT_EQ(getFileName(c.path), c.name) << c.path;
        EXPECT_EQ(getFileExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(removeFileExtension(c.path), c.withoutExtension) << c.path;
    }
    // The blanks go first and then only the part from the last dot on, so "a.b.c" keeps its first
    // dot.
    EXPECT_EQ(getNameWithoutExtension(" a.b.c "), "a.b");
    EXPECT_EQ(getNameWithoutExtension(".profile"), ".profile");
    EXPECT_EQ(getNameWithoutExtension("plain"), "plain");
    // At most one slash is taken off, and only as the very last character; the blank behind "/a/ "
    // protects it.
    EXPECT_EQ(removeTrailingBackslash("/a//"), "/a/");
    EXPECT_EQ(removeTrailingBackslash("/a/ "), "/a/ ");
}

TEST(PathTexts, CleansAndChecksFileNames) {
    EXPECT_EQ(makeValidFileName(" a<b>c ", "_"), "a_b_c");
    EXPECT_EQ(makeValidFileName("a:*?\"/\\|b", ""), "ab");
    EXPECT_EQ(makeValidFileName("   ", "_"), "");
    // A name that is too long is cut and not refused: 300 letters come back as 231.
    EXPECT_EQ(makeValidFileName(QString(300, u'n'), "_"), QString(231, u'n'));

    // With true the text is a path and only its last component is checked, so the slashes are
    // allowed and "?" is not. A last component of blanks fails as well.
    EXPECT_FALSE(isValidFileName("/x/a?b", true));
    EXPECT_TRUE(isValidFileName("/x/ab", true));
    EXPECT_FALSE(isValidFileName("/x/ab", false)); // the path's own "/" counts
    EXPECT_FALSE(isValidFileName("/x/ ", true));

    // Positions count from 1 and the search begins at the given one: from 3, the "b" at 2 is
    // passed over and the one at 4 is found. 0 means not found.
    EXPECT_EQ(findText(1, "b", "abcb"), 2);
    EXPECT_EQ(findText(3, "b", "abcb"), 4);
    EXPECT_EQ(findText(1, " ", "a b"), 0); // a blank sought text finds nothing
    EXPECT_EQ(findText(1, "z", "abc"), 0);
    EXPECT_EQ(escapeAmpersands("R&D"), "R&&D");
    EXPECT_EQ(unescapeAmpersands("R&&D"), "R&D");
}

TEST_F(FileTree, TellsFilesFromFolders) {
    put("folder/file.txt");
    const QString folder = path("folder"), file = path("folder/file.txt");
    EXPECT_TRUE(doesFileExist(file));
    EXPECT_TRUE(doesFileExist(" " + file + " "));
    EXPECT_FALSE(doesFileExist(folder));
    EXPECT_TRUE(doesFolderExist(folder + "/"));
    EXPECT_FALSE(doesFolderExist(file));
    EXPECT_TRUE(doesFolderExist("/"));
    EXPECT_FALSE(doesFolderExist(""));
    EXPECT_TRUE(doesParentFolderExist(file));
    EXPECT_FALSE(doesParentFolderExist(path("nowhere/x")));

    EXPECT_EQ(getFileAttributes(folder), attrDirectory);
    EXPECT_EQ(getFileAttributes(file), attrNormal);
    // A missing file answers like an ordinary one, so the attributes can't tell whether a file
    // exists.
    EXPECT_EQ(getFileAttributes(path("missing")), attrNormal);
    EXPECT_TRUE(setFileAttributes(file, attrReadOnly));
    EXPECT_TRUE(isReadOnly(file));
    EXPECT_TRUE(isExistingFileReadOnly(file));
    EXPECT_FALSE(isExistingFileReadOnly(path("missing")));

    EXPECT_TRUE(isShortFileName(file));
    // Nine characters before the dot are too many for a short name; the four of "file.txt" pass.
    put("folder/ninechars.dbf");
    EXPECT_FALSE(isShortFileName(path("folder/ninechars.dbf")));

    EXPECT_TRUE(isRootLevelPath("/data"));
    // A bare name without a slash counts as root level, just like a name directly below "/".
    EXPECT_TRUE(isRootLevelPath("name"));
    EXPECT_FALSE(isRootLevelPath("/data/sub"));
}

TEST_F(FileTree, CopiesAndDeletesFiles) {
    put("a.txt", "new content");
    put("b.txt", "old, longer content");
    EXPECT_TRUE(copyFileAPI(path("a.txt"), path("b.txt")));
    EXPECT_EQ(content("b.txt"), "new content");
    EXPECT_FALSE(copyFileAPI(path("missing"), path("c.txt")));
    // The copy doesn't create a missing target folder; it fails.
    EXPECT_FALSE(copyFileAPI(path("a.txt"), path("nowhere/c.txt")));

    ASSERT_TRUE(setFileAttributes(path("b.txt"), attrReadOnly));
    // The read-only attribute doesn't stop the deletion. The second call finds no file and answers
    // false.
    EXPECT_TRUE(deleteFile(path("b.txt")));
    EXPECT_FALSE(QFile::exists(path("b.txt")));
    EXPECT_FALSE(deleteFile(path("b.txt")));
    EXPECT_FALSE(deleteFile(dir.path())); // a folder is no file
    EXPECT_TRUE(QDir(dir.path()).exists());
}

TEST_F(FileTree, WritesExactlyTheBytesGiven) {
    // The earlier content is longer than the new one, so a write that didn't cut the file would
    // leave a tail behind "short".
    put("f.bin", "a longer earlier content");
    EXPECT_TRUE(writeBytesToFile(path("f.bin"), "short"));
    EXPECT_EQ(content("f.bin"), "short");
    EXPECT_EQ(readBytesFromFile(path("f.bin")), "short");

    // Writing no bytes still has to create the file.
    EXPECT_TRUE(writeBytesToFile(path("empty.bin"), QByteArray()));
    EXPECT_TRUE(QFile::exists(path("empty.bin")));
    EXPECT_TRUE(readBytesFromFile(path("empty.bin")).isEmpty());

    EXPECT_FALSE(writeBytesToFile(path("nowhere/f.bin"), "x"));
    // A missing file reads as an empty array, exactly like an empty file; whoever must tell them
    // apart has to check for existence separately.
    EXPECT_TRUE(readBytesFromFile(path("missing")).isEmpty());

    // These are Windows-1252 bytes. The second one matters most: there 0x80 is the euro sign,
    // while in Latin-1 it is a control character, so decoding as Latin-1 would fail here.
    put("t.txt", "Caf\xe9 \x80");
    EXPECT_EQ(readFileAsString(path("t.txt")), QString::fromUtf8("Café €"));
}

TEST_F(FileTree, MakesUniqueTemporaryNamesAndFolders) {
    // Only the first three characters of the prefix are used, so "lbwxyz" gives a name starting
    // with "lbw". The call also creates the file, empty, which reserves the name and makes the
    // next call choose another.
    const QString first = getTempFileName(dir.path(), "lbwxyz");
    const QString second = getTempFileName(dir.path(), "lbw");
    EXPECT_NE(first, second);
    for (const QString &name : {first, second}) {
        const QFileInfo info(name);
        EXPECT_TRUE(info.isFile()) << name.toStdString();
        EXPECT_EQ(info.size(), 0);
        EXPECT_TRUE(info.fileName().startsWith("lbw"));
        EXPECT_FALSE(info.fileName().startsWith("lbwx"));
        EXPECT_TRUE(info.fileName().endsWith(".tmp"));
        EXPECT_EQ(info.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        // A temporary folder can be shared between users, so group and others must not be able to
        // read the file.
        EXPECT_FALSE(info.permissions() & (QFile::ReadOther | QFile::ReadGroup));
    }
    EXPECT_EQ(getTempFileName(path("nowhere"), "lbw"), "");

    EXPECT_TRUE(createFolder(" " + path("sub") + " "));
    EXPECT_FALSE(createFolder(path("sub"))); // exists already
    EXPECT_FALSE(createFolder(path("a/b"))); // one level only
    EXPECT_FALSE(createFolder("  "));
    // The closing slash is dropped from an existing folder, except for "/", which would be left
    // empty. A missing or blank folder is replaced by the application folder.
    EXPECT_EQ(getExistingFolder(path("sub") + "/"), path("sub"));
    EXPECT_EQ(getExistingFolder(path("gone")), modFilePaths::getApplicationFolder());
    EXPECT_EQ(getExistingFolder(""), modFilePaths::getApplicationFolder());
    EXPECT_EQ(getExistingFolder("/"), "/");
    EXPECT_EQ(getExistingFolder(" / "), "/");
}

TEST_F(FileTree, TheSystemTemporaryFolderComesFromTmpdir) {
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", (dir.path() + "/").toLocal8Bit());
    EXPECT_EQ(getSystemTempFolder(), dir.path());
    // A TMPDIR that names a missing folder gives an empty text; the fallback to /tmp applies only
    // when the variable is unset.
    qputenv("TMPDIR", path("missing").toLocal8Bit());
    EXPECT_EQ(getSystemTempFolder(), "");
    qunsetenv("TMPDIR");
    EXPECT_EQ(getSystemTempFolder(), "/tmp");
    qputenv("TMPDIR", saved);
}

TEST(TempFolder, CleanUpRemovesOnlyLeftOverDocumentsAndScratchFiles) {
    ASSERT_TRUE(QDir().mkpath(modFilePaths::getTempFolder()));
    const QDir temp(modFilePaths::getTempFolder());
    // The first three have to go: two names starting with "$$", with and without an extension, and
    // a numbered untitled document. The others each miss in one point: "lbw12.tmp" has no "$$",
    // "untitled1.txt" has another extension and "keep.lbw" another name.
    const QStringList names = {"$$1.tmp",   "$$noext",       "untitled1.lbw",
                               "lbw12.tmp", "untitled1.txt", "keep.lbw"};
    for (const QString &name : names) {
        QFile f(temp.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    deleteTemporaryFiles();
    // Compares the whole listing, so a further file surviving in this folder would fail the test
    // too.
    EXPECT_EQ(temp.entryList(QDir::Files, QDir::Name),
              QStringList({"keep.lbw", "lbw12.tmp", "untitled1.txt"}));
}

// The new files of saves killed half way are removed at the start, in the folders of the recent
// documents and of the settings; other files of those folders stay. They stayed for ever.
TEST(TempFolder, CleanUpRemovesTheNewFilesOfStoppedSavesBesideRecentDocuments) {
    QTemporaryDir documents;
    const QString settings = modFilePaths::getUserDataFolder();
    ASSERT_TRUE(QDir().mkpath(settings));
    const QString recent = modFilePaths::getResolutionFilePath();
    QFile old(recent);
    // The list of recent documents is kept here and written back at the end, because the test
    // replaces it; if it was missing or empty, the test's own file is removed instead.
    const QByteArray savedRecent = old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
    old.close();
    const auto put = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The clean-up learns from this list which document folders to visit, so it must be written
    // before the call.
    put(recent, (documents.path() + "/labels.lbw\r\n").toUtf8());
    const QStringList stopped = {".lb3F2A.tmp", ".lb3F2A.tmp.Xy12Zq"};
    // The last two are near misses: "lb3F2A.tmp" lacks the leading dot, and ".lb3F2A.tmp.old" ends
    // in three characters where the stopped save above has six.
    const QStringList kept = {"labels.lbw", "lb3F2A.tmp", ".lb3F2A.tmp.old"};
    for (const QString &name : stopped + kept) put(documents.filePath(name), "x");
    put(settings + "/.lb77.tmp", "x");
    deleteTemporaryFiles();
    QStringList expected = kept;
    expected.sort();
    // Without QDir::Hidden the names with a leading dot would be left out, and a stopped save that
    // was not removed would go unnoticed.
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    EXPECT_FALSE(QFile::exists(settings + "/.lb77.tmp"));
    if (savedRecent.isEmpty())
        QFile::remove(recent);
    else
        put(recent, savedRecent);
}

TEST(CurrentDirectory, ADeletedCurrentFolderFallsBackToTheApplicationFolder) {
    const QString saved = getCurrentDirectory();
    {
        // Its end deletes the folder while it is still the current directory, which is the state
        // ensureCurrentDirectory has to repair.
        QTemporaryDir gone;
        setCurrentDirectory(gone.path());
        // Compares canonical paths, because the temporary folder may be reached through a symbolic
        // link while the system reports the resolved path.
        EXPECT_EQ(QFileInfo(getCurrentDirectory()).canonicalFilePath(),
                  QFileInfo(gone.path()).canonicalFilePath());
    }
    ensureCurrentDirectory();
    EXPECT_EQ(getCurrentDirectory(), modFilePaths::getApplicationFolder());
    setCurrentDirectory(saved);
}
