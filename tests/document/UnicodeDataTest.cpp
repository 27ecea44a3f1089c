// The compressed text container of documents and template files, and the file operations over it.
#include "DocumentTestSupport.h"
#include "document/clsUnicodeData.h"
#include "document/modUnicodeFile.h"
#include "foundation/modStringHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace doctest;

namespace {
// A file that cannot be opened gives empty bytes, so a missing file and an empty one look the same
// to the caller.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when it goes out of scope, so the bytes have reached it before the caller
// goes on. A failed ASSERT leaves only this helper, not the calling test.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Files of this process cannot grow beyond the limit while it lives (a disk that is full).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Must come before the limit is lowered. By default SIGXFSZ ends the process, while with
        // the signal ignored the write that goes too far simply fails.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again,
        // so the destructor could not undo that.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the old handler returns, so there is no moment in which the
        // low limit meets the default signal action.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// Builds the four tag bytes and the length with its lowest byte first: header(3) ends in 03 00 00
// 00. The cast to unsigned gives negative lengths a defined pattern, so header(-1) ends in four
// bytes FF.
QByteArray header(int32_t length) {
    QByteArray out("\x04\x20\x16\x06", 4);
    for (int i = 0; i < 4; ++i) out.append(char((uint32_t(length) >> (8 * i)) & 0xFF));
    return out;
}
} // namespace

TEST(UnicodeData, AbcIsTheTagItsLengthAndAStreamPythonUnpacks) {
    QTemporaryDir dir;
    const QString path = dir.filePath("abc.lbw");
    clsUnicodeData data;
    data.setOriginalData("abc");
    ASSERT_TRUE(data.writeToFile(path));
    const QByteArray bytes = fileBytes(path);
    // The size 8 is passed explicitly because the zero bytes would otherwise end the literal
    // early.
    EXPECT_EQ(bytes.left(8), QByteArray("\x04\x20\x16\x06\x03\x00\x00\x00", 8));
    // The stream starts after 4 tag bytes and 4 length bytes. Unpacking it outside the class shows
    // that writer and reader do not merely agree with each other.
    EXPECT_EQ(pythonUnpacks(bytes.mid(8)), "abc");

    clsUnicodeData read;
    ASSERT_TRUE(read.readFromFile(path));
    EXPECT_EQ(read.getOriginalData(), "abc");
}

TEST(UnicodeData, EveryCodePageCharacterSurvivesAndTheLengthCountsBytes) {
    QString text;
    // Converts one byte at a time, so the text holds a character for each of the 256 byte values,
    // zero included.
    for (int byte = 0; byte < 256; ++byte)
        text += modStringHandler::bytesToString(QByteArray(1, char(byte)));
    text += QStringLiteral("\r\n<LBW>\u20AC\u00E9");
    clsUnicodeData data;
    data.setOriginalData(text);
    const QByteArray bytes = data.toFileBytes();
    // Each character is stored as one byte, the euro sign too: 256 + 9 = 265, where UTF-8 would
    // count more.
    EXPECT_EQ(bytes.mid(4, 4), header(int32_t(text.size())).mid(4, 4));
    clsUnicodeData read;
    ASSERT_TRUE(read.fromFileBytes(bytes));
    EXPECT_EQ(read.getOriginalData(), text);
}

TEST(UnicodeData, ReadingTellsPlainTextFromTaggedAndRefusesWhatDoesNotUnpack) {
    clsUnicodeData abc;
    abc.setOriginalData("abc");
    const QByteArray good = abc.toFileBytes();
    QByteArray damaged = good;
    // Changes a byte in the last four of the stream, which in the zlib format hold the checksum,
    // so the damage shows up at the end of unpacking.
    damaged[damaged.size() - 3] = char(damaged[damaged.size() - 3] ^ 0x55);
    QByteArray shortLength = good;
    // Byte 4 is the lowest byte of the length, which is 3 for "abc". The copies claim 2 and 100
    // while their streams stay intact.
    shortLength[4] = 2;
    QByteArray longLength = good;
    longLength[4] = 100;
    struct Case {
        const char *name;
        QByteArray bytes;
        bool readable;
        QString text;
    };
    const Case cases[] = {
        {"plain text without the tag", "<LBW><HEAD></HEAD></LBW>\r\n", true,
         "<LBW><HEAD></HEAD></LBW>\r\n"},
        {"plain text shorter than a tag", "ab", true, "ab"},
        {"plain code page bytes", "caf\xE9 \x80", true, QStringLiteral("caf\u00E9 \u20AC")},
        {"an empty file", "", true, ""},
        {"the tag and length 0 without a stream", header(0), true, ""},
        {"the tag alone", header(0).left(4), true, ""},
        {"a stated length larger than the text", longLength, true, "abc"},
        {"a damaged stream", damaged, false, "kept"},
        {"a stated length smaller than the text", shortLength, false, "kept"},
        {"a stated length without its stream", header(3), false, "kept"},
        {"a negative stated length", header(-1) + good.mid(8), false, "kept"},
        {"a stream that is no zlib stream", header(5) + QByteArray("hello"), false, "kept"},
    };
    for (const Case &c : cases) {
        clsUnicodeData data;
        // Text set beforehand makes both outcomes visible: a refused input must leave "kept"
        // alone, while a readable but empty one must replace it with nothing.
        data.setOriginalData("kept");
        EXPECT_EQ(data.fromFileBytes(c.bytes), c.readable) << c.name;
        EXPECT_EQ(data.getOriginalData(), c.text) << c.name;
    }
}

TEST(UnicodeData, AHugeStatedLengthAsksForNoMemoryOfItsOwn) {
    // A stream of 1 MiB of zeros that claims 400 MiB unpacks to what it holds; one that claims
    // more than a document may unpack to (2 GiB) is refused before anything is unpacked.
    clsUnicodeData zeros;
    zeros.setOriginalData(QString(1 << 20, u'0'));
    QByteArray bytes = zeros.toFileBytes();
    // Only bytes 4 to 7, the length, are exchanged. The stream behind them still unpacks to 1 MiB.
    bytes.replace(4, 4, header(400 << 20).mid(4, 4));
    clsUnicodeData read;
    ASSERT_TRUE(read.fromFileBytes(bytes));
    EXPECT_EQ(read.getOriginalData().size(), 1 << 20);
    // The largest value the field can state, since anything higher would read as negative.
    bytes.replace(4, 4, header(INT32_MAX).mid(4, 4));
    EXPECT_FALSE(read.fromFileBytes(bytes));
}

TEST(UnicodeData, AFailedWriteAnswersFalseAndLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("label.lbw");
    writeBytes(path, "the user's document");
    clsUnicodeData data;
    data.setOriginalData("new content, longer than the disk allows");

    // A folder that cannot be written to: no temporary file can be made beside the target.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool writable = QFileInfo(dir.path()).isWritable(); // root writes anyway
    if (!writable) {
        EXPECT_FALSE(data.writeToFile(path));
        EXPECT_EQ(fileBytes(path), "the user's document");
    }
    // Write permission has to return before the later writes, and so that the temporary folder can
    // be removed at the end.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(data.writeToFile(dir.filePath("missing/folder/label.lbw")));
    EXPECT_FALSE(data.writeToFile(QString()));
    // A disk that fills up in the middle of the write.
    {
        // Of the 16 bytes, 8 go to the tag and the length, and the packed text does not fit in the
        // other 8. The block ends the limit before the good write below.
        FileSizeLimit limit(16);
        EXPECT_FALSE(data.writeToFile(path));
    }
    EXPECT_EQ(fileBytes(path), "the user's document");
    // Nothing is left behind, and a good write replaces the file whole.
    ASSERT_TRUE(data.writeToFile(path));
    // The list would also show temporary files left over from the failed writes above.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"label.lbw"});
    clsUnicodeData read;
    ASSERT_TRUE(read.readFromFile(path));
    EXPECT_EQ(read.getOriginalData(), "new content, longer than the disk allows");
}

TEST(UnicodeData, FileOperationsReadAndWriteThroughTheContainer) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.lbw");
    ASSERT_TRUE(modFileOperations::writeUnicodeFile(path, "<LBW>text</LBW>"));
    EXPECT_EQ(modFileOperations::readUnicodeFile(path), "<LBW>text</LBW>");
    // Blanks around the path are ignored, and a path of nothing but blanks gives an empty text.
    EXPECT_EQ(modFileOperations::readTextFile("  " + path + " "), "<LBW>text</LBW>");
    EXPECT_EQ(modFileOperations::readTextFile("   "), "");
    // Failure is answered with an empty text, so a caller cannot tell a missing file from an empty
    // document.
    EXPECT_EQ(modFileOperations::readUnicodeFile(dir.filePath("missing.lbw")), "");
    // A folder is no document, and an unreadable one yields no text.
    EXPECT_EQ(modFileOperations::readUnicodeFile(dir.path()), "");
    writeBytes(path, header(10) + QByteArray("garbage!"));
    EXPECT_EQ(modFileOperations::readUnicodeFile(path), "");
}

TEST(UnicodeData, OnlyRegularFilesAreReadAndNeverWaitedOn) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.lbw");
    // Nobody ever opens the pipe for writing. If the reader waited on it, this test would hang
    // instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.lbw");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString good = dir.filePath("good.lbw");
    clsUnicodeData abc;
    abc.setOriginalData("abc");
    ASSERT_TRUE(abc.writeToFile(good));
    const QString link = dir.filePath("link.lbw");
    // The kind of file must be judged by the target of the link, or linked documents could not be
    // opened.
    ASSERT_TRUE(QFile::link(good, link));
    struct Case {
        const char *name;
        QString path;
        bool readable;
    };
    // A pipe with no writer would block an ordinary open for ever; a device would never end.
    const Case cases[] = {{"a pipe", fifo, false},
                          {"a character device", "/dev/zero", false},
                          {"a folder", folder, false},
                          {"a link to a document", link, true}};
    for (const Case &c : cases) {
        clsUnicodeData data;
        EXPECT_EQ(data.readFromFile(c.path), c.readable) << c.name;
        // The object starts without text, and a refused path must leave it that way.
        EXPECT_EQ(data.getOriginalData(), c.readable ? "abc" : "") << c.name;
    }
}
