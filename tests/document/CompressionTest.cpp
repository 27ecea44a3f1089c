// Packing bytes and pictures with zlib, and pictures inside the tagged text.
#include "DocumentTestSupport.h"
#include "TestSupport.h"
#include "document/clsPictureData.h"
#include "document/modCompression.h"
#include "foundation/modStringHandler.h"
#include "graphics/modPictureBox.h"
#include "graphics/modPictureFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace doctest;

namespace {
// The generator is seeded, so the same seed gives the same bytes in each run and a failing size or
// round trip can be repeated.
QByteArray randomBytes(qsizetype n, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(n, '\0');
    for (char &c : bytes) c = char(random.bounded(256));
    return bytes;
}

// An opaque picture of random colours (it does not pack: zlib stores it as it is).
QImage noise(int width, int height, quint32 seed) {
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | random.bounded(1u << 24));
    return image;
}

// The sizes are compared first because the loop reads both pictures at the positions of the first.
// The mask drops the alpha byte, so a picture that comes back in another format still counts as
// the same when its colours agree.
bool samePixels(const QImage &a, const QImage &b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) return false;
    return true;
}

// The system temporary folder points at a fresh folder for the test's length.
class TemporaryFolder {
public:
    // m_dir is declared first and so exists before the body runs: it is made in the usual
    // temporary folder, the old setting is saved, and only then does TMPDIR point to the new
    // folder.
    TemporaryFolder() : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_dir.path().toLocal8Bit()); }
    // The body runs before the members are destroyed, so the old setting is back before the fresh
    // folder is removed.
    ~TemporaryFolder() { qputenv("TMPDIR", m_old); }
    int files() const { return int(QDir(m_dir.path()).entryList(QDir::Files).size()); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// The packed bytes of a "PictureData" record, its two escapes turned back.
QByteArray packedBytesOf(const QString &record) {
    // The escapes are undone in the text, before it becomes bytes. Left in place, a "<" would
    // count as the four bytes of "&LT;" and the stream would no longer unpack.
    QString data = modStringHandler::readTaggedVariant(record, u"PicCompressedData").toString();
    return modStringHandler::stringToBytes(data.replace("&LT;", "<").replace("&GT;", ">"));
}

// The most memory this process has held so far, in kilobytes.
long peakKilobytes() {
    // ru_maxrss is a high-water mark that does not fall when memory is released. Two readings
    // therefore show only growth beyond the earlier peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString readFixture(const QString &name) {
    QFile file(lwtest::fixturePath(QStringLiteral("document/fixtures/") + name));
    // An ASSERT cannot stand in a function that returns a value, so a failed open is reported with
    // the file's name and the function goes on.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return modStringHandler::bytesToString(file.readAll());
}
} // namespace

TEST(Compression, AnEmptySourceIsRefusedAndTheOutputLeftAlone) {
    // The output starts with text so that clearing it would show as well as writing to it.
    QByteArray out("kept");
    int32_t length = 10;
    EXPECT_FALSE(modCompression::compressBytes(out, QByteArray()));
    EXPECT_FALSE(modCompression::uncompressBytes(out, length, QByteArray()));
    EXPECT_EQ(out, "kept");
}

TEST(Compression, BytesThatDoNotPackFitTheWorstCaseBufferAndComeBack) {
    const QByteArray source = randomBytes(1000, 7);
    QByteArray packed;
    ASSERT_TRUE(modCompression::compressBytes(packed, source));
    EXPECT_GT(packed.size(), 1000); // stored, as zlib does with what does not pack
    EXPECT_LE(packed.size(), 1023); // 1000 x 1.01 + 13
    QByteArray unpacked;
    int32_t length = 1000;
    ASSERT_TRUE(modCompression::uncompressBytes(unpacked, length, packed));
    EXPECT_EQ(unpacked, source);
    // The stream is unpacked through the helper too, so the round trip does not rest on
    // compressBytes and uncompressBytes agreeing with each other alone.
    EXPECT_EQ(pythonUnpacks(packed), source);
}

TEST(Compression, TheExpectedLengthBoundsTheResult) {
    const QByteArray source(5000, 'x');
    QByteArray packed;
    ASSERT_TRUE(modCompression::compressBytes(packed, source));
    EXPECT_EQ(pythonUnpacks(packed), source);
    // "given" is the length passed in, "ok" the expected answer, and "real" the length the call
    // leaves behind.
    struct Case {
        int32_t given;
        bool ok;
        int32_t real;
    };
    // The length is an upper limit going in and the true length coming out. 4999 is one byte too
    // few, so the call fails and the length stays 4999; 9000 is more than enough, so the call
    // succeeds and the length becomes 5000.
    for (const Case &c : {Case{4999, false, 4999}, Case{5000, true, 5000}, Case{9000, true, 5000},
                          Case{INT32_MAX, true, 5000}, Case{-1, false, -1}}) {
        QByteArray unpacked("kept");
        int32_t length = c.given;
        EXPECT_EQ(modCompression::uncompressBytes(unpacked, length, packed), c.ok) << c.given;
        EXPECT_EQ(length, c.real) << c.given;
        // After a failure the output must still be "kept", which is 4 bytes long.
        EXPECT_EQ(unpacked.size(), c.ok ? 5000 : 4);
    }
}

TEST(Compression, DamagedAndCutStreamsFail) {
    const QByteArray source = QByteArray("label ").repeated(200);
    QByteArray packed;
    ASSERT_TRUE(modCompression::compressBytes(packed, source));
    QByteArray damaged = packed;
    // An exclusive or with a value other than zero changes the byte whatever it was, so the stream
    // is sure to differ.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5A);
    QByteArray out;
    int32_t length = 1200;
    EXPECT_FALSE(modCompression::uncompressBytes(out, length, damaged));
    // The length is set again because the call takes it by reference. 1200 is the true length, 200
    // times the 6 characters of "label ", so only the stream can be the reason for a failure.
    length = 1200;
    // A zlib stream ends in a four-byte checksum. Cutting three bytes reaches only into that, so
    // the stream must be refused even though its data is still there.
    EXPECT_FALSE(modCompression::uncompressBytes(out, length, packed.left(packed.size() - 3)));
}

TEST(Compression, ADamagedStoredSizeAsksForNoMemory) {
    // A few packed bytes whose stored size claims 2 GB, as a damaged file may: the output grows
    // with what the stream holds, not with the claim.
    const QByteArray source(1000, 'a');
    QByteArray packed;
    ASSERT_TRUE(modCompression::compressBytes(packed, source));
    const long before = peakKilobytes();
    // The smallest claim is 1 GB, sixteen times the 64 MB of growth allowed at the end of the
    // test, so filling a buffer of the claimed size would show in the peak.
    for (const int32_t claimed : {INT32_MAX, 2000000000, 1 << 30}) {
        QByteArray unpacked;
        int32_t length = claimed;
        ASSERT_TRUE(modCompression::uncompressBytes(unpacked, length, packed)) << claimed;
        EXPECT_EQ(unpacked, source);
    }
    clsPictureData written;
    written.setOriginalPicture(QImage(300, 200, QImage::Format_RGB32));
    QString record = written.writeObject();
    const int stored = modStringHandler::readTaggedValue(record, u"PicOriginalSize").toInt();
    // The "<" after the number makes the whole number match, not just its first digits.
    record.replace(QStringLiteral("<PicOriginalSize>%1<").arg(stored),
                   QStringLiteral("<PicOriginalSize>%1<").arg(INT32_MAX));
    clsPictureData read;
    read.readObject(record);
    EXPECT_EQ(read.getOriginalPicture().size(), QSize(300, 200));
    EXPECT_LT(peakKilobytes() - before, 64 * 1024);
}

TEST(Compression, EveryOtherPackingUnpacksAlike) {
    // Half of the source is random and half is one repeated letter, so one stream has to carry
    // both data that does not pack and data that packs very well.
    const QByteArray source = randomBytes(3000, 11) + QByteArray(3000, 'a');
    using modCompression::Packing;
    const Packing packings[] = {Packing(0), Packing(9, 1), Packing(6, 0, 2), Packing(6, 0, 8, 9),
                                Packing(6, 0, 8, 15, {10, 2000, 4000})};
    for (const auto &packing : packings) {
        QByteArray packed;
        ASSERT_TRUE(modCompression::compressBytesWith(packed, source, packing));
        EXPECT_EQ(pythonUnpacks(packed), source) << packing.level;
    }
}

TEST(Compression, APictureComesBackWithItsPixelsAndLeavesNoTemporaryFile) {
    // This must come before the first picture call, so that a temporary file made on the way lands
    // in the folder that is counted at the end.
    TemporaryFolder folder;
    const QImage picture = noise(37, 21, 3);
    QByteArray packed;
    int32_t fileLength = 0;
    // A row of 37 pixels takes 111 bytes and is padded to 112, so the length to expect is 54 + 21
    // x 112 = 2406.
    ASSERT_TRUE(modCompression::compressPicture(packed, picture, fileLength));
    // A 24-bit bitmap file: 54 header bytes and rows padded to four bytes.
    EXPECT_EQ(fileLength, 54 + 21 * 112);
    EXPECT_EQ(pythonUnpacks(packed).left(2), "BM");
    QImage back;
    ASSERT_TRUE(modCompression::uncompressPicture(back, fileLength, packed));
    EXPECT_TRUE(samePixels(back, picture));
    // A failed unpack leaves a null picture, unlike uncompressBytes, which keeps the earlier
    // output when it fails.
    EXPECT_FALSE(modCompression::uncompressPicture(back, fileLength, packed.left(10)));
    EXPECT_TRUE(back.isNull());
    EXPECT_FALSE(modCompression::compressPicture(packed, QImage(), fileLength));
    EXPECT_EQ(fileLength, 0);
    // Counted last, so the calls that fail are covered as well as those that succeed.
    EXPECT_EQ(folder.files(), 0);
}

TEST(PictureData, NoPictureWritesNothingAndAnEmptyTextReadsNone) {
    clsPictureData record;
    EXPECT_EQ(record.writeObject(), "");
    record.setOriginalPicture(noise(2, 2, 1));
    // Empty text means "no picture" and clears the one held, whereas a record whose size disagrees
    // leaves the held picture in place.
    record.readObject("");
    EXPECT_TRUE(record.getOriginalPicture().isNull());
}

TEST(PictureData, AWrittenPictureIsReadBackWithItsPixels) {
    const QImage picture = noise(16, 9, 5);
    clsPictureData record;
    record.setOriginalPicture(picture);
    const QString text = record.writeObject();
    // 486 is the length of the bitmap file: 54 header bytes and 9 rows of 16 x 3 = 48 bytes, which
    // need no padding.
    ASSERT_TRUE(text.startsWith("<PictureData><PicOriginalSize>486</PicOriginalSize>\r\n"
                                "<PicCompressedSize>"));
    EXPECT_TRUE(text.endsWith("</PicCompressedData>\r\n</PictureData>\r\n"));
    clsPictureData read;
    ASSERT_TRUE(read.readObject(text));
    EXPECT_TRUE(samePixels(read.getOriginalPicture(), picture));
    // Writing what was read gives the same text, so saving again does not change the record.
    EXPECT_EQ(read.writeObject(), text);
}

TEST(PictureData, PackedBytesSpellingLessAndGreaterThanSurvive) {
    // Pictures that do not pack are stored as they are: their bytes include "<" and ">".
    const QImage picture = noise(40, 40, 9);
    // The picture has 40 x 40 x 3 = 4800 random bytes, so a given value turns up about 19 times on
    // average. The fixed seed keeps "<" and ">" present in each run.
    clsPictureData record;
    record.setOriginalPicture(picture);
    const QString text = record.writeObject();
    EXPECT_TRUE(text.contains("&LT;"));
    EXPECT_TRUE(text.contains("&GT;"));
    clsPictureData read;
    read.readObject(text);
    EXPECT_TRUE(samePixels(read.getOriginalPicture(), picture));
}

TEST(PictureData, PackedBytesNeverSpellAnEscape) {
    // Pixels whose bytes spell "&LT;", "&GT;" and "&#x" in a picture that does not pack: stored
    // as they are, they would read back as other characters.
    QImage picture = noise(32, 32, 13);
    const QByteArray spelt = "&LT;..&GT;..&#x41;";
    // A bitmap stores a pixel as blue, green, red, so the first of three characters goes into blue
    // and the third into red. The 18 characters fill six neighbouring pixels of one row and stand
    // in the file as one unbroken run.
    for (int i = 0; i + 2 < spelt.size(); i += 3)
        picture.setPixel(5 + i / 3, 7,
                         qRgb(uchar(spelt[i + 2]), uchar(spelt[i + 1]), uchar(spelt[i])));
    QByteArray defaultPacking;
    int32_t length = 0;
    ASSERT_TRUE(modCompression::compressPicture(defaultPacking, picture, length));
    // If the default packing did not spell an escape, the rest of the test would pass without
    // proving anything.
    ASSERT_TRUE(clsPictureData::spellsAnEscape(defaultPacking)); // the case at hand

    clsPictureData record;
    record.setOriginalPicture(picture);
    const QString text = record.writeObject();
    const QByteArray packed = packedBytesOf(text);
    EXPECT_FALSE(clsPictureData::spellsAnEscape(packed));
    // The record holds another packing than the default one, yet it must unpack to a bitmap file
    // of the same length.
    EXPECT_EQ(pythonUnpacks(packed).size(), length);
    clsPictureData read;
    read.readObject(text);
    EXPECT_TRUE(samePixels(read.getOriginalPicture(), picture));
}

TEST(PictureData, IconsAndMetafilesAreStoredAsTheFilesTheyWereReadFrom) {
    QTemporaryDir dir;
    QImage drawn(16, 16, QImage::Format_ARGB32);
    drawn.fill(qRgba(0, 0, 255, 255));
    for (int i = 0; i < 16; ++i) drawn.setPixel(i, i, qRgba(255, 0, 0, 255));
    const QString icon = dir.filePath(QStringLiteral("mark.ico"));
    ASSERT_TRUE(drawn.save(icon, "ICO"));
    for (const QString &path : {icon, lwtest::fixturePath("graphics/fixtures/two-shapes.wmf")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        // The loaded picture carries the bytes of its file with it, and writeObject stores those.
        // The sizes and bytes below are therefore compared with the file and not with a bitmap
        // made from the pixels.
        const QImage picture = modPictureBox::loadPictureFromPath(path);
        ASSERT_FALSE(picture.isNull()) << path.toStdString();

        clsPictureData record;
        record.setOriginalPicture(picture);
        const QString text = record.writeObject();
        EXPECT_EQ(modStringHandler::readTaggedValue(text, u"PicOriginalSize").toInt(),
                  bytes.size());
        EXPECT_EQ(pythonUnpacks(packedBytesOf(text)), bytes) << path.toStdString();

        // Read back, it is that file again, and so it is stored the next time too.
        clsPictureData read;
        read.readObject(text);
        const QImage back = read.getOriginalPicture();
        EXPECT_EQ(back.size(), picture.size()) << path.toStdString();
        EXPECT_EQ(modPictureFiles::getPictureFileImage(back), bytes) << path.toStdString();
    }
}

TEST(PictureData, ADisagreeingSizeKeepsThePictureHeldBefore) {
    clsPictureData source;
    source.setOriginalPicture(noise(8, 8, 2));
    QString text = source.writeObject();
    const int size = modStringHandler::readTaggedValue(text, u"PicCompressedSize").toInt();
    // The data stays whole and only the stated size is one too high, so the disagreement alone
    // must make the reader give the record up.
    text.replace(QStringLiteral("<PicCompressedSize>%1<").arg(size),
                 QStringLiteral("<PicCompressedSize>%1<").arg(size + 1));
    const QImage earlier = noise(3, 3, 4);
    clsPictureData read;
    read.setOriginalPicture(earlier);
    read.readObject(text);
    EXPECT_EQ(read.getOriginalPicture(), earlier);
}

TEST(PictureData, TheOlderPoundTaggedRecordIsRead) {
    clsPictureData read;
    ASSERT_TRUE(read.readObject(readFixture("older-picture.txt")));
    const QImage picture = read.getOriginalPicture();
    ASSERT_EQ(picture.size(), QSize(3, 2));
    EXPECT_EQ(rgbAt(picture, 0, 0), 0xFF0000u);
    EXPECT_EQ(rgbAt(picture, 2, 0), 0x0000FFu);
    EXPECT_EQ(rgbAt(picture, 1, 1), 0x000000u);
    EXPECT_EQ(rgbAt(picture, 2, 1), 0x808080u);
}

TEST(PictureData, TaggedTextCarriesPicturesThroughThePictureData) {
    const QImage picture = noise(5, 4, 8);
    const QString element = modStringHandler::writeTaggedPicture(u"Picture", QVariant(picture));
    EXPECT_TRUE(element.startsWith("<Picture><PictureData><PicOriginalSize>"));
    const QVariant back = modStringHandler::readTaggedPicture(element, u"Picture");
    ASSERT_TRUE(back.isValid());
    EXPECT_TRUE(samePixels(back.value<QImage>(), picture));
}

TEST(PictureData, APictureTooLargeToBeReadBackIsNoPicture) {
    // A file image the loader takes as a picture of 6168 x 6168 pixels (found by the picture
    // fuzz target): written as a bitmap it is beyond what the image reader accepts, and would be
    // lost at the next save.
    const QByteArray image = QByteArray::fromHex("000002181818181818181818181818181818180000000100"
                                                 "180000000000100000001e0000");
    QByteArray packed;
    ASSERT_TRUE(modCompression::compressBytes(packed, image));
    // The picture starts as one real pixel, so a null picture afterwards shows that the call
    // cleared it. The call still answers true: the bytes unpacked, and only the picture they
    // describe is turned down.
    QImage picture(1, 1, QImage::Format_RGB32);
    ASSERT_TRUE(modCompression::uncompressPicture(picture, int32_t(image.size()), packed));
    EXPECT_TRUE(picture.isNull());
}
