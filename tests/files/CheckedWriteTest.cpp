#include "platform/files/CheckedWrite.h"
#include "document/modUnicodeFile.h"
#include "foundation/modFileOperations.h"
#include "graphics/clsDIBSection.h"
#include "images/Helpers.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/ini/PrivateProfile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList namesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
} // namespace

// Every writer of the programs' files, on a disk that takes no more than a few bytes: the write
// fails, the file keeps its bytes, no new file is left beside it, and where the writer tells why
// the failure is named. Settings, documents, pictures, data links and logs each went through a
// writer of its own, some of which truncated the file before the disk refused the bytes.
TEST(CheckedWrite, EveryWriterKeepsTheFileOnAFullDiskAndNamesTheFailure) {
    const QByteArray original = "the user's own bytes\r\n";
    // Letters that do not pack: a document is written compressed.
    QString large;
    for (uint32_t n = 1; large.size() < 3000; n = n * 1103515245u + 12345u)
        large += QChar(u'a' + (n >> 16) % 26);
    clsDIBSection picture;
    ASSERT_TRUE(picture.create(64, 64, 3));
    struct Case {
        const char *name;
        std::function<bool(const QString &path, QString &why)> write;
        const char *why; // "" when the writer tells no reason
    };
    const Case cases[] = {
        {"settings.ini",
         [&](const QString &path, QString &) {
             return ini::writePrivateProfileString("General", "Key", large, path);
         },
         ""},
        {"document.lbw",
         [&](const QString &path, QString &) {
             return modFileOperations::writeUnicodeFile(path, large);
         },
         ""},
        {"picture.bmp",
         [&](const QString &path, QString &) {
             return modFileOperations::writeBytesToFile(path, large.toLatin1());
         },
         ""},
        {"picture.jpg",
         [&](const QString &path, QString &) {
             return Helpers::saveDIBSectionAsJPEG(picture, path, 100, 300);
         },
         ""},
        {"source.udl",
         [&](const QString &path, QString &why) {
             return ado::writeDataLinkFile(path, large, why);
         },
         "Could not write the data link file '%1'."},
        {"checked.txt",
         [&](const QString &path, QString &why) {
             files::CheckedWrite out(path);
             const bool ok = out.open() && out.write(large.toLatin1()) && out.commit();
             why = out.failure();
             return ok;
         },
         "File too large"},
        {"run.log",
         [&](const QString &path, QString &why) {
             return files::appendToFile(path, large.toLatin1(), why);
         },
         "File too large"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        put(path, original);
        QString why;
        bool written = true;
        {
            const lwtest::FileSizeLimit full(256);
            written = c.write(path, why);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(bytesOf(path), original);
        EXPECT_EQ(namesIn(dir.path()), QStringList{QString::fromLatin1(c.name)});
        const QString expected = QString::fromLatin1(c.why);
        EXPECT_EQ(why, expected.contains("%1") ? expected.arg(path) : expected);
        // With room, the same writer writes the file.
        EXPECT_TRUE(c.write(path, why)) << why.toStdString();
        EXPECT_GT(bytesOf(path).size(), 256);
    }
}

// A write killed half way (kill -9 during a save) leaves its new file beside the target; the
// next write in that folder removes it, and the files the program did not make (names like its
// own but not its own) or that a running write holds are left alone. They stayed for ever.
TEST(CheckedWrite, TheNewFilesOfWritesStoppedHalfWayAreRemovedByTheNextWrite) {
    QTemporaryDir dir;
    const QString target = dir.filePath("labels.lbw");
    put(target, "old document");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        files::CheckedWrite out(target);
        if (out.open() && out.write(QByteArray(100000, 'x'))) ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QStringList left = namesIn(dir.path());
    left.removeOne("labels.lbw");
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(files::isWriteInProgressName(left.front())) << left.front().toStdString();
    // Names of the older writers' new files, and names that are not the program's.
    const QStringList stopped = {".lb1A2B.tmp", ".lbF.tmp.Ab12Cd"};
    const QStringList others = {".lb1A2B.tmp.bak", "lb1A2B.tmp", ".lbXYZW.tmp", "notes.tmp",
                                ".lb12345.tmp"};
    for (const QString &name : stopped + others) put(dir.filePath(name), "x");
    // A write still running in another program holds its file.
    const QString running = dir.filePath(".lbBEEF.tmp");
    put(running, "being written");
    QFile held(running);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(modFileOperations::writeUnicodeFile(target, QStringLiteral("new document")));
    QStringList expected = others + QStringList{"labels.lbw", ".lbBEEF.tmp"};
    expected.sort();
    EXPECT_EQ(namesIn(dir.path()), expected);
    EXPECT_EQ(modFileOperations::readUnicodeFile(target), QStringLiteral("new document"));
}
