// Which loader reads a picture file and what comes out: fixtures of every format the picture
// library reads here, the platform's own formats, and files whose names lie.
#include "PictureFixtures.h"
#include "TestSupport.h"
#include "graphics/modPictureBox.h"
#include "images/modFI.h"
#include "platform/ui/ScriptedMessageService.h"

#include <FreeImage.h>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
