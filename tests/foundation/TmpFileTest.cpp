/*
 * Checks the life of a temporary file on a real disk: made empty by the constructor, moved by an
 * extension change or a rename, and gone once its object is. The fixture redirects TMPDIR before
 * the object is built, so the files land in a folder that QTemporaryDir deletes; the last test
 * points it at a missing folder to force the fallback. Contents are checked by path through plain
 * QFile, so the tests see what is on disk.
 */
#include "foundation/clsTmpFile.h"
#include "foundation/modFilePaths.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Points TMPDIR at a folder of the test for the test's length.
class TmpFile : public ::testing::Test {
protected:
    void SetUp() override {
        saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", dir.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("TMPDIR", saved); }
    static QByteArray content(const QString &path) {
        QFile f(path);
        // The marker keeps a missing file apart from an empty one, which would read as no bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void put(const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
    QByteArray saved;
};
} // namespace

TEST_F(TmpFile, OwnsAnEmptyFileForItsLifetime) {
    QString name;
    {
        clsTmpFile tmp;
        name = tmp.getFileName();
        const QFileInfo info(name);
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        EXPECT_TRUE(info.fileName().startsWith("lbw"));
        EXPECT_TRUE(info.fileName().endsWith(".tmp"));
    }
    EXPECT_FALSE(QFile::exists(name));

    clsTmpFile tmp;
    EXPECT_TRUE(tmp.deleteFile());
    EXPECT_FALSE(tmp.deleteFile());
    EXPECT_FALSE(tmp.getFileName().isEmpty()); // the path stays
}

TEST_F(TmpFile, ChangingTheExtensionMovesTheContentAndReplacesATarget) {
    clsTmpFile tmp;
    const QString old = tmp.getFileName();
    put(old, "picture");
    // Cuts the three letters of tmp and keeps the dot: lbw1.tmp gives lbw1.bmp.
    const QString bmp = old.left(old.size() - 3) + "bmp";
    put(bmp, "an older file of that name");
    tmp.changeExtension("bmp");
    EXPECT_EQ(tmp.getFileName(), bmp);
    EXPECT_EQ(content(bmp), "picture");
    EXPECT_FALSE(QFile::exists(old));

    // A bare name is taken to mean the file's own folder, not the working directory.
    tmp.renameFile("renamed.dat");
    EXPECT_EQ(tmp.getFileName(), dir.path() + "/renamed.dat");
    EXPECT_EQ(content(tmp.getFileName()), "picture");
    EXPECT_FALSE(QFile::exists(bmp));
}

TEST_F(TmpFile, AFailedMoveKeepsTheFileAndItsPath) {
    clsTmpFile tmp;
    const QString old = tmp.getFileName();
    put(old, "keep me");
    // The target's folder does not exist, so the move cannot succeed; the object has to go on
    // naming the old path or it would lose its file.
    tmp.renameFile("no such folder/x.tmp");
    EXPECT_EQ(tmp.getFileName(), old);
    EXPECT_EQ(content(old), "keep me");
}

TEST_F(TmpFile, WithoutASystemTemporaryFolderTheDataTempFolderIsMade) {
    qputenv("TMPDIR", dir.filePath("missing").toLocal8Bit());
    ASSERT_TRUE(QDir().mkpath(modFilePaths::getDataFolder())); // as start-up leaves it
    // Removed first, so that finding the file there proves the folder was made along with it.
    QDir(modFilePaths::getTempFolder()).removeRecursively();
    clsTmpFile tmp;
    EXPECT_EQ(QFileInfo(tmp.getFileName()).absolutePath(), modFilePaths::getTempFolder());
    EXPECT_TRUE(QFileInfo(tmp.getFileName()).isFile());
}
