// Which loader reads a picture file and what comes out: fixtures of every format the picture
// library reads here, the platform's own formats, and files whose names lie.
#include "GreyTiff.h"
#include "PictureFixtures.h"
#include "TestSupport.h"
#include "graphics/modPictureBox.h"
#include "images/modFI.h"
#include "platform/ui/ScriptedMessageService.h"

#include <FreeImage.h>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

using namespace imgtest;

namespace {
class PictureLoading : public ::testing::Test {
protected:
    void SetUp() override {
        ui::setMessageService(messages);
        modFI::install();
    }
    void TearDown() override {
        EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].text.toStdString();
        ui::setMessageService(nullptr);
    }
    QString write(const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The picture shows the four quadrants of the kind within the tolerance.
    static ::testing::AssertionResult showsQuadrants(const QImage &picture, Kind kind,
                                                     int tolerance) {
        if (picture.size() != QSize(32, 32))
            return ::testing::AssertionFailure()
                   << "size " << picture.width() << " x " << picture.height();
        for (const auto &[x, y] : {std::pair{8, 8}, {24, 8}, {8, 24}, {24, 24}}) {
            const QRgb want = expectedAt(kind, x, y), got = picture.pixel(x, y);
            if (std::abs(qRed(want) - qRed(got)) > tolerance ||
                std::abs(qGreen(want) - qGreen(got)) > tolerance ||
                std::abs(qBlue(want) - qBlue(got)) > tolerance)
                return ::testing::AssertionFailure()
                       << "at " << x << "," << y << " got " << std::hex << got << " for " << want;
        }
        return ::testing::AssertionSuccess();
    }
    QTemporaryDir dir;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};

QByteArray pngOf(const QImage &image, const char *format = "PNG") {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}
} // namespace

TEST_F(PictureLoading, EveryFormatGoesItsWayAndShowsItsPixels) {
    struct Format {
        const char *file;
        std::function<QByteArray()> make;
        Kind kind;
        bool native;
        int32_t code; // as getImageFileType answers: by the extension, else by the content
        int tolerance;
    };
    const auto library = [](int format, Kind kind = Kind::Colour, int flags = 0) {
        return [=] { return libraryFile(format, kind, flags); };
    };
    const Format formats[] = {
        // The platform's loader.
        {"bitmap.bmp", library(FIF_BMP), Kind::Colour, true, FIF_BMP, 0},
        {"picture.gif", library(FIF_GIF), Kind::Colour, true, FIF_GIF, 0},
        {"icon.ico", library(FIF_ICO), Kind::Colour, true, FIF_ICO, 0},
        {"pointer.cur", cursorFile, Kind::Colour, true, FIF_UNKNOWN, 0},
        // The picture library, by the extension table.
        {"photo.jpg", library(FIF_JPEG), Kind::Colour, false, FIF_JPEG, 40},
        {"photo.jng", library(FIF_JNG), Kind::Colour, false, FIF_JNG, 40},
        {"picture.png", library(FIF_PNG), Kind::Colour, false, FIF_PNG, 0},
        {"picture.tif", library(FIF_TIFF), Kind::Colour, false, FIF_TIFF, 0},
        {"picture.tiff", library(FIF_TIFF), Kind::Colour, false, FIF_TIFF, 0},
        {"picture.tga", library(FIF_TARGA), Kind::Colour, false, FIF_TARGA, 0},
        {"picture.psd", psdFile, Kind::Colour, false, FIF_PSD, 0},
        {"picture.xpm", library(FIF_XPM), Kind::Colour, false, FIF_XPM, 0},
        {"mono.pbm", [] { return pbmFile(false); }, Kind::Mono, false, FIF_PBMRAW, 0},
        {"mono-text.pbm", [] { return pbmFile(true); }, Kind::Mono, false, FIF_PBMRAW, 0},
        {"grey.pgm", library(FIF_PGMRAW, Kind::Grey), Kind::Grey, false, FIF_PGMRAW, 0},
        {"grey-text.pgm", library(FIF_PGM, Kind::Grey, PNM_SAVE_ASCII), Kind::Grey, false,
         FIF_PGMRAW, 0},
        {"colour.ppm", library(FIF_PPMRAW), Kind::Colour, false, FIF_PPMRAW, 0},
        {"colour-text.ppm", library(FIF_PPM, Kind::Colour, PNM_SAVE_ASCII), Kind::Colour, false,
         FIF_PPMRAW, 0},
        // No content test knows these: the platform's loader is asked first, then the library
        // by the extension.
        {"mono.wbmp", library(FIF_WBMP, Kind::Mono), Kind::Mono, true, FIF_WBMP, 0},
        {"grey.cut", cutFile, Kind::Grey, true, FIF_CUT, 0},
        {"picture.pcx", pcxFile, Kind::Colour, false, FIF_PCX, 0},
        {"picture.ras", rasFile, Kind::Colour, false, FIF_RAS, 0},
        {"mono.xbm", xbmFile, Kind::Mono, false, FIF_XBM, 0},
        {"picture.dds", ddsFile, Kind::Colour, false, FIF_DDS, 0},
        {"picture.iff", iffFile, Kind::Colour, false, FIF_IFF, 0},
        {"picture.lbm", iffFile, Kind::Colour, false, FIF_LBM, 0},
        {"picture.mng", mngFile, Kind::Colour, false, FIF_MNG, 0},
        // The picture library, by the content.
        {"photo.jpeg", library(FIF_JPEG), Kind::Colour, false, FIF_JPEG, 40},
        {"picture.hdr", library(FIF_HDR), Kind::Colour, false, FIF_HDR, 3},
        {"picture.exr", library(FIF_EXR), Kind::Colour, false, FIF_EXR, 2},
        {"picture.pfm", library(FIF_PFM), Kind::Colour, false, FIF_PFM, 1},
        {"picture.j2k", library(FIF_J2K, Kind::Colour, 1), Kind::Colour, false, FIF_J2K, 0},
        {"picture.jp2", library(FIF_JP2, Kind::Colour, 1), Kind::Colour, false, FIF_JP2, 0},
        {"picture.webp", library(FIF_WEBP, Kind::Colour, WEBP_LOSSLESS), Kind::Colour, false,
         FIF_WEBP, 0},
        {"picture.sgi", sgiFile, Kind::Colour, false, FIF_SGI, 0},
        {"picture.pct", pictFile, Kind::Colour, false, FIF_PICT, 0},
    };
    for (const Format &f : formats) {
        const QByteArray bytes = f.make();
        ASSERT_FALSE(bytes.isEmpty()) << f.file;
        const QString path = write(f.file, bytes);
        EXPECT_EQ(modFI::isNativePictureFormat(path), f.native) << f.file;
        EXPECT_EQ(modFI::getImageFileType(path), f.code) << f.file;
        const QImage picture = modPictureBox::loadPictureFromPath(path);
        EXPECT_TRUE(showsQuadrants(picture, f.kind, f.tolerance)) << f.file;
        // Thirty-two screen pixels are 333.33 mils.
        EXPECT_EQ(modPictureBox::getPictureWidthInMils(picture), 333) << f.file;
        EXPECT_EQ(modPictureBox::getPictureHeightInMils(picture), 333) << f.file;
    }
}

TEST_F(PictureLoading, PicturesOfFixedSizeFormats) {
    // A Koala picture is 320 x 200: the left half in the first colour, the right half in the
    // background colour of the Commodore palette.
    const QImage koala = modPictureBox::loadPictureFromPath(write("c64.koa", koalaFile()));
    ASSERT_EQ(koala.size(), QSize(320, 200));
    EXPECT_EQ(modPictureBox::getPictureWidthInMils(koala), 3333);
    EXPECT_EQ(modPictureBox::getPictureHeightInMils(koala), 2083);
    EXPECT_EQ(koala.pixel(10, 100), qRgb(170, 17, 17));
    EXPECT_EQ(koala.pixel(300, 100), qRgb(0, 0, 204));

    // A PhotoCD file's base picture is 768 x 512, here lighter grey above than below.
    const QString photoCd = write("scan.pcd", photoCdFile());
    EXPECT_EQ(modFI::getImageFileType(photoCd), FIF_PCD);
    const QImage scan = modPictureBox::loadPictureFromPath(photoCd);
    ASSERT_EQ(scan.size(), QSize(768, 512));
    EXPECT_EQ(modPictureBox::getPictureWidthInMils(scan), 8000);
    EXPECT_EQ(scan.pixel(100, 50), qRgb(180, 180, 180));
    EXPECT_EQ(scan.pixel(100, 450), qRgb(90, 90, 90));

    // The metafile reader: one inch by half an inch, a rectangle left, an ellipse right.
    const QString metafile = lwtest::fixturePath("graphics/fixtures/two-shapes.wmf");
    EXPECT_TRUE(modFI::isNativePictureFormat(metafile));
    const QImage shapes = modPictureBox::loadPictureFromPath(metafile);
    ASSERT_EQ(shapes.size(), QSize(96, 48));
    EXPECT_EQ(modPictureBox::getPictureWidthInMils(shapes), 1000);
    EXPECT_EQ(shapes.pixel(20, 24), qRgb(255, 0, 0));
    EXPECT_EQ(shapes.pixel(72, 24), qRgb(0, 0, 255));
    // Under a temporary name it is known by its content.
    QFile original(metafile);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(modPictureBox::loadPictureFromPath(write("lbw1234.tmp", original.readAll())).size(),
              QSize(96, 48));

    // A PNG of 100 x 50 pixels is a picture of 100 x 50 screen pixels, 1042 x 521 mils.
    QImage wide(100, 50, QImage::Format_RGB32);
    wide.fill(qRgb(1, 2, 3));
    const QImage loaded = modPictureBox::loadPictureFromPath(write("wide.png", pngOf(wide)));
    EXPECT_EQ(loaded.size(), QSize(100, 50));
    EXPECT_EQ(modPictureBox::getPictureWidthInMils(loaded), 1042);
    EXPECT_EQ(modPictureBox::getPictureHeightInMils(loaded), 521);
}

TEST_F(PictureLoading, NamesThatLieAndFilesThatFail) {
    const QByteArray png = libraryFile(FIF_PNG, Kind::Colour);
    const QByteArray jpeg = libraryFile(FIF_JPEG, Kind::Colour);
    const QByteArray bmp = libraryFile(FIF_BMP, Kind::Colour);
    const QByteArray tiff = libraryFile(FIF_TIFF, Kind::Colour);
    struct Case {
        const char *file;
        QByteArray bytes;
        bool native;
        int32_t code;
        bool picture;
    };
    const Case cases[] = {
        {"Photo.JPG", jpeg, false, FIF_JPEG, true}, // the extension in lower case
        {"scan.jpeg", jpeg, false, FIF_JPEG, true}, // not in the table: by the content
        {"logo.gif", png, true, FIF_GIF, true},     // the extension lies: read by content
        {"photo.png", jpeg, false, FIF_PNG, true},  // the library's extension lies too
        {"picture.tif", bmp, true, FIF_TIFF, true}, // a bitmap is the platform's by content
        {"bitmap", bmp, true, FIF_BMP, true},       // no extension: by the content
        {"tiff", tiff, false, FIF_TIFF, true},
        {"notes.xyz", "plain text, no picture", true, FIF_UNKNOWN, false},
        {"broken.png", png.left(40), false, FIF_PNG, false}, // no bitmap: nothing used
        {"empty.jpg", QByteArray(), true, FIF_JPEG, false},  // an unknown content
    };
    for (const Case &c : cases) {
        const QString path = write(c.file, c.bytes);
        EXPECT_EQ(modFI::isNativePictureFormat(path), c.native) << c.file;
        EXPECT_EQ(modFI::getImageFileType(path), c.code) << c.file;
        const QImage picture = modPictureBox::loadPictureFromPath(path);
        if (c.picture)
            EXPECT_TRUE(showsQuadrants(picture, Kind::Colour, 40)) << c.file;
        else
            EXPECT_FALSE(modPictureBox::isValidPicture(picture)) << c.file;
    }
    EXPECT_TRUE(modFI::fiLoadPicture(dir.filePath("broken.png")).isNull());
    EXPECT_TRUE(modPictureBox::loadPictureFromPath(dir.filePath("missing.png")).isNull());
    EXPECT_TRUE(modFI::isNativePictureFormat(dir.filePath("missing.png")));
}

TEST(PictureFormats, TheExtensionTableIsExactAndLowerCase) {
    struct Case {
        const char *extension;
        int32_t code;
    };
    const Case cases[] = {
        {"bmp", 0},  {"cut", 21},  {"dds", 24}, {"gif", 25},  {"ico", 1},   {"iff", 5},
        {"jng", 3},  {"jpg", 2},   {"koa", 4},  {"lbm", 5},   {"mng", 6},   {"pbm", 8},
        {"pcd", 9},  {"pcx", 10},  {"pgm", 12}, {"png", 13},  {"ppm", 15},  {"psd", 20},
        {"ras", 16}, {"tga", 17},  {"tif", 18}, {"tiff", 18}, {"wbmp", 19}, {"xbm", 22},
        {"xpm", 23}, {"jpeg", -1}, {"JPG", -1}, {"wmf", -1},  {"cur", -1},  {"", -1},
        {"hdr", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modFI::getImageFormatFromExtension(c.extension), c.code) << c.extension;
}

namespace {
// A PNG of that size, every pixel black, written row by row so that the test itself never
// holds the picture: a 12000 x 12000 picture is a file of a few hundred kilobytes.
void writeBlackPng(const QString &path, uint32_t width, uint32_t height) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto chunk = [&](const char *type, const QByteArray &data) {
        QByteArray bytes(type, 4);
        bytes += data;
        const uint32_t crc = uint32_t(
            crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
        const uint32_t length = qToBigEndian(uint32_t(data.size()));
        const uint32_t crcBig = qToBigEndian(crc);
        file.write(reinterpret_cast<const char *>(&length), 4);
        file.write(bytes);
        file.write(reinterpret_cast<const char *>(&crcBig), 4);
    };
    file.write("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // eight bits a channel, red, green and blue
    header[9] = 2;
    chunk("IHDR", header);
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, Z_BEST_COMPRESSION), Z_OK);
    const QByteArray row(qsizetype(width) * 3 + 1, '\0'); // filter byte and the pixels
    QByteArray out(1 << 16, Qt::Uninitialized);
    QByteArray compressed;
    for (uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = last ? nullptr : reinterpret_cast<Bytef *>(const_cast<char *>(row.data()));
        z.avail_in = last ? 0 : uInt(row.size());
        int rc = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            rc = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(out.constData(), out.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0 || (last && rc != Z_STREAM_END));
    }
    deflateEnd(&z);
    chunk("IDAT", compressed);
    chunk("IEND", {});
}

// The file header and the usual 40-byte header of a bitmap of width x height pixels, its pixels
// starting at pixelsAt; the file's size in its header is left for the caller.
QByteArray bitmapHeaders(int32_t width, int32_t height, uint16_t bits, uint32_t compression = 0,
                         uint32_t pixelsAt = 54) {
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    qToLittleEndian(pixelsAt, bmp.data() + 10);
    qToLittleEndian(uint32_t(40), bmp.data() + 14); // the header's size
    qToLittleEndian(width, bmp.data() + 18);
    qToLittleEndian(height, bmp.data() + 22);
    qToLittleEndian(uint16_t(1), bmp.data() + 26); // planes
    qToLittleEndian(bits, bmp.data() + 28);
    qToLittleEndian(compression, bmp.data() + 30);
    return bmp;
}

// The most memory the process has held so far, in megabytes.
long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
} // namespace

TEST_F(PictureLoading, APictureLargerThanOnePictureMayBeIsRefusedBeforeItsPixelsAreRead) {
    const QString png = dir.filePath("huge.png");
    writeBlackPng(png, 12000, 12000);
    EXPECT_LT(QFileInfo(png).size(), 1024 * 1024) << "the fixture is a small file";
    // A run-length bitmap of 9000 x 9000 pixels in 70 bytes goes the platform's way.
    // Eight bits a pixel, run-length coded, its two colours before the pixels.
    QByteArray bmp = bitmapHeaders(9000, 9000, 8, 1, 62) + QByteArray(8, '\0');
    qToLittleEndian(uint32_t(bmp.size() + 8), bmp.data() + 2);
    qToLittleEndian(uint32_t(2), bmp.data() + 46); // colours used
    bmp += QByteArray("\0\0\0\0\0\0\0\1", 8);      // three ends of line, the end of the picture
    const QString bitmap = write(QStringLiteral("huge.bmp"), bmp);

    // A file larger than a picture may take (sparse: holes after a small picture's bytes) is
    // not even read.
    const QString large =
        write(QStringLiteral("large.png"), pngOf(QImage(4, 4, QImage::Format_RGB32)));
    ASSERT_TRUE(QFile::resize(large, qint64(300) << 20));

    struct Case {
        QString path;
        QString says; // after the picture's name
    };
    const Case cases[] = {
        {png, "12000 x 12000 pixels take 550 MB"},
        {bitmap, "9000 x 9000 pixels take 309 MB"},
        {large, "its file takes 300 MB"},
    };
    for (const Case &c : cases) {
        messages->clear();
        const long before = peakMegabytes();
        EXPECT_TRUE(modPictureBox::loadPictureFromPath(c.path).isNull()) << c.path.toStdString();
        EXPECT_LT(peakMegabytes() - before, 64)
            << "no full-size copy was made of " << c.path.toStdString();
        // Said as any other refusal of a picture is: a message, not an error report.
        ASSERT_EQ(messages->shown().size(), 1u) << c.path.toStdString();
        EXPECT_EQ(messages->shown()[0].text, "The picture '" + c.path +
                                                 "' is too large: " + c.says +
                                                 ", and one picture may take at most 256 MB.");
        EXPECT_EQ(messages->shown()[0].title, "Labelwright");
    }
    messages->clear();
}

// A scan of 6000 x 6000 pixels saved as a 24-bit bitmap takes 144 MB as a picture: within what
// one picture may take, it is read whole by the platform's reader too, not dropped unsaid.
TEST_F(PictureLoading, ABitmapWithinThePictureLimitIsReadWhole) {
    const QString path = write(QStringLiteral("scan.bmp"), bitmapHeaders(6000, 6000, 24));
    // Black rows (sparse: holes read as zeros).
    ASSERT_TRUE(QFile::resize(path, 54 + qint64(6000) * 6000 * 3));
    const QImage picture = modPictureBox::loadPictureFromPath(path);
    EXPECT_EQ(picture.size(), QSize(6000, 6000));
    EXPECT_EQ(picture.isNull() ? 0 : picture.pixel(5999, 5999), qRgb(0, 0, 0));
}

TEST_F(PictureLoading, OnlyRegularFilesAreRead) {
    // A pipe is never waited on, a device never read: neither is a picture file.
    const QString pipe = dir.filePath("pipe.png"), zero = dir.filePath("zero.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    for (const QString &path : {pipe, zero, dir.path()})
        EXPECT_TRUE(modPictureBox::loadPictureFromPath(path).isNull()) << path.toStdString();
}

TEST_F(PictureLoading, APictureFileThatEndsBeforeItsPixelsIsRefusedAsDamaged) {
    // A 24-bit bitmap of 3 x rows pixels, its pixels cut to `kept` bytes (rows of 12 bytes with
    // their padding); the short header of the oldest bitmaps, and the usual one. With a palette:
    // an 8-bit bitmap of greys (rows of 4 bytes) whose 256 colours stand before its pixels.
    const auto bitmap = [](bool oldHeader, int32_t rows, int kept, bool palette = false) {
        const int header = oldHeader ? 12 : 40;
        QByteArray bmp(14 + header, '\0');
        bmp[0] = 'B';
        bmp[1] = 'M';
        // The oldest bitmaps keep three bytes a colour, the others four.
        const int colourBytes = oldHeader ? 3 : 4;
        for (int i = 0; palette && i < 256; ++i)
            bmp += QByteArray(3, char(i)) + QByteArray(colourBytes - 3, '\0');
        qToLittleEndian(uint32_t(bmp.size()), bmp.data() + 10);
        qToLittleEndian(uint32_t(header), bmp.data() + 14);
        if (oldHeader) {
            qToLittleEndian(uint16_t(3), bmp.data() + 18);
            qToLittleEndian(uint16_t(rows), bmp.data() + 20);
            qToLittleEndian(uint16_t(1), bmp.data() + 22);
            qToLittleEndian(uint16_t(palette ? 8 : 24), bmp.data() + 24);
        } else {
            qToLittleEndian(int32_t(3), bmp.data() + 18);
            qToLittleEndian(rows, bmp.data() + 22);
            qToLittleEndian(uint16_t(1), bmp.data() + 26);
            qToLittleEndian(uint16_t(palette ? 8 : 24), bmp.data() + 28);
        }
        bmp += QByteArray(kept, char(0x80));
        qToLittleEndian(uint32_t(bmp.size()), bmp.data() + 2);
        return bmp;
    };
    // A photograph of noise in grey around 0x80, 3 x 4 pixels, and the same cut halfway.
    QImage photo(3, 4, QImage::Format_RGB32);
    photo.fill(qRgb(0x80, 0x80, 0x80));
    const QByteArray wholeJpeg = pngOf(photo, "JPG");
    QImage large(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    const QByteArray fullNoise = pngOf(large, "JPG");
    const QByteArray halfJpeg = fullNoise.left(fullNoise.size() / 2);
    const QByteArray noisePng = pngOf(large);
    const QByteArray halfPng = noisePng.left(noisePng.size() / 2);
    const QByteArray gif = libraryFile(FIF_GIF, Kind::Colour);
    const QByteArray greyTiff = lwtest::greyTiff(3, 4, char(0x80));
    const QByteArray libraryTiff = libraryFile(FIF_TIFF, Kind::Colour);
    const uint32_t directoryAt = qFromLittleEndian<uint32_t>(libraryTiff.constData() + 4);
    struct Case {
        const char *name;
        QByteArray file;
        bool damaged;
    };
    const Case cases[] = {
        {"whole.bmp", bitmap(false, 4, 48), false},
        {"topdown.bmp", bitmap(false, -4, 48), false},
        {"oldwhole.bmp", bitmap(true, 4, 48), false},
        {"onerow.bmp", bitmap(false, 4, 36), true},
        {"nopadding.bmp", bitmap(false, 4, 45), true}, // the last row's padding is missing
        {"oldshort.bmp", bitmap(true, 4, 20), true},
        {"topdownshort.bmp", bitmap(false, -4, 24), true},
        // The palette before the pixels is no part of them: one row missing is still missing.
        {"palette.bmp", bitmap(false, 4, 16, true), false},
        {"paletteshort.bmp", bitmap(false, 4, 12, true), true},
        {"oldpalette.bmp", bitmap(true, 4, 16, true), false},
        {"oldpaletteshort.bmp", bitmap(true, 4, 4, true), true},
        // Two pixels wide and 33 million rows high in a file of 70 bytes: 255 MB of nothing.
        {"claims.bmp", bitmap(false, 0x01ff0000, 16), true},
        // A photograph whose file was cut halfway.
        {"half.jpg", halfJpeg, true},
        {"whole.jpg", wholeJpeg, false},
        // A PNG whose picture data stops short (its closing chunk missing); named or found by
        // its content, as a record's picture is.
        {"half.png", halfPng, true},
        {"scan", halfPng, true},
        {"whole.png", pngOf(photo), false},
        // A TIFF whose rows stop short (the reader would leave the missing ones black), and
        // one whose directory is cut off.
        {"whole.tif", greyTiff, false},
        {"rows.tif", greyTiff.chopped(6), true},
        {"directory.tif", libraryTiff.left(int(directoryAt) + 6), true},
        // A GIF whose picture data stops short (the reader would fill the rest with black), and
        // one whose file ends inside its colour table.
        {"short.gif", gif.chopped(10), true},
        {"table.gif", gif.left(100), true},
    };
    for (const Case &c : cases) {
        messages->clear();
        const QString path = write(QString::fromLatin1(c.name), c.file);
        const QImage picture = modPictureBox::loadPictureFromPath(path);
        if (!c.damaged) {
            EXPECT_EQ(picture.size(), QSize(3, 4)) << c.name;
            EXPECT_LE(qGray(picture.pixel(0, 0)), 0x88) << c.name;
            EXPECT_GE(qGray(picture.pixel(0, 0)), 0x78) << c.name;
            EXPECT_TRUE(messages->shown().empty()) << c.name;
            continue;
        }
        EXPECT_TRUE(picture.isNull()) << c.name;
        ASSERT_EQ(messages->shown().size(), 1u) << c.name;
        EXPECT_EQ(messages->shown()[0].text,
                  "The picture '" + path + "' is damaged: the file ends before its pixels do.");
    }
    messages->clear();
    // A GIF that lacks only its closing byte holds its whole picture.
    ASSERT_EQ(gif.back(), ';');
    EXPECT_TRUE(showsQuadrants(
        modPictureBox::loadPictureFromPath(write(QStringLiteral("open.gif"), gif.chopped(1))),
        Kind::Colour, 40));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(PictureLoading, TallPicturesKeepEveryRowInPlace) {
    // Rows of their own colours, some transparent, in a picture taller than the rows the
    // loader converts at a time; once with colours of their own, once through a palette.
    const auto transparent = [](int y) { return y % 37 == 5; };
    QImage colours(5, 300, QImage::Format_ARGB32);
    QImage indexed(5, 300, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 255; ++i) table << qRgb(i, 255 - i, (i * 7) % 256);
    table << qRgba(0, 0, 0, 0);
    indexed.setColorTable(table);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x) {
            colours.setPixel(x, y, transparent(y) ? qRgba(0, 0, 0, 0) : table[y % 255]);
            indexed.setPixel(x, y, transparent(y) ? 255 : uint(y % 255));
        }

    struct Case {
        const char *file;
        QImage image;
    };
    for (const Case &c : {Case{"rows.png", colours}, Case{"palette.png", indexed}}) {
        const QImage picture = modPictureBox::loadPictureFromPath(write(c.file, pngOf(c.image)));
        ASSERT_EQ(picture.size(), c.image.size()) << c.file;
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb want = qAlpha(c.image.pixel(2, y)) == 0 ? qRgb(255, 255, 255)
                                                               : c.image.pixel(2, y) | 0xFF000000u;
            ASSERT_EQ(picture.pixel(2, y), want) << c.file << " row " << y;
        }
    }
}
