#include "GoldenImage.h"
#include "TestSupport.h"
#include "graphics/clsPictureBox.h"
#include "graphics/modColor.h"
#include "graphics/modPictureBox.h"
#include "images/modFI.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace modPictureBox;

namespace {
QString fixture(const char *name) {
    return lwtest::fixturePath(QStringLiteral("graphics/fixtures/") + QLatin1String(name));
}

QImage solid(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class PictureOperations : public ::testing::Test {
protected:
    void SetUp() override {
        useDepth(32);
        ui::setMessageService(messages);
        frmScratchPicBoxes::unload();
        modFI::install(); // pictures the native loader does not read go to the library
    }
    void TearDown() override {
        // Every operation gives its scratch boxes back.
        for (int i = 0; i < frmScratchPicBoxes::kPictureBoxes; ++i)
            EXPECT_EQ(frmScratchPicBoxes::instance().picTmp(i)->Tag(), QStringLiteral("FREE")) << i;
        EXPECT_TRUE(messages->shown().empty());
        frmScratchPicBoxes::unload();
        ui::setMessageService(nullptr);
        useDepth(32);
    }
    static void useDepth(int depth) {
        modColor::setScreenBitsPerPixel(depth);
        modColor::initializeReservedColors();
    }
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};

TEST_F(PictureOperations, ResizingABox) {
    clsPictureBox holder;
    ScratchPictureBox *box = holder.getPicBox();
    ASSERT_TRUE(holder.reallocatePicBox(1000, 500, 0xFFFFFF));
    const QImage picture = solid(10, 10, qRgb(0, 0, 255));
    ASSERT_TRUE(assignPicture(box, picture));
    box->line(500, 0, 500, 499, 0x00FF00);
    EXPECT_FALSE(resizePictureBox(box, -1, 10));
    EXPECT_EQ(box->Width(), 1000);
    // The same size only clears the drawings; the picture stays.
    EXPECT_TRUE(resizePictureBox(box, 1000, 500));
    QImage image = box->Image();
    EXPECT_EQ(image.pixel(48, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
    // A new size removes the picture.
    EXPECT_TRUE(resizePictureBox(box, 2000, 1000));
    image = box->Image();
    EXPECT_EQ(image.size(), QSize(192, 96));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_FALSE(isValidPicture(box->Picture()));
    // A size that is no whole number of pixels is not what was asked.
    EXPECT_FALSE(resizePictureBox(box, 1003, 1000));
}

TEST_F(PictureOperations, QuarterTurnsAndMirrors) {
    const QImage picture = loadPictureFromPath(fixture("four-bit-5x3.bmp"));
    ASSERT_EQ(picture.size(), QSize(5, 3));
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    // Near a whole turn the picture itself comes back, no copy.
    for (const double angle : {0.0, 44.0, 315.0, 360.0})
        EXPECT_EQ(rotatePicture(picture, angle, 0).cacheKey(), picture.cacheKey()) << angle;
    for (const double angle : {46.0, 90.0, 134.0}) {
        const QImage turned = rotatePicture(picture, angle, 0);
        ASSERT_EQ(turned.size(), QSize(3, 5)) << angle;
        // Counter-clockwise: the top row's right end comes to the top-left corner.
        EXPECT_EQ(turned.pixel(0, 0), blue);
        EXPECT_EQ(turned.pixel(0, 4), red);
        EXPECT_EQ(turned.pixel(2, 0), white);
    }
    const QImage half = rotatePicture(picture, 180, 0);
    ASSERT_EQ(half.size(), QSize(5, 3));
    EXPECT_EQ(half.pixel(4, 2), red);
    EXPECT_EQ(half.pixel(0, 2), blue);
    EXPECT_EQ(half.pixel(0, 0), white);
    // A quarter turn clockwise, however it is written.
    for (const double angle : {270.0, -90.0, -450.0}) {
        const QImage threeQuarters = rotatePicture(picture, angle, 0);
        ASSERT_EQ(threeQuarters.size(), QSize(3, 5)) << angle;
        EXPECT_EQ(threeQuarters.pixel(2, 0), red) << angle;
        EXPECT_EQ(threeQuarters.pixel(2, 4), blue) << angle;
    }

    const QImage mirrored = flipPictureHorizontally(picture, 0);
    ASSERT_EQ(mirrored.size(), QSize(5, 3));
    EXPECT_EQ(mirrored.pixel(0, 0), blue);
    EXPECT_EQ(mirrored.pixel(4, 0), red);
    const QImage upsideDown = flipPictureVertically(picture, 0);
    EXPECT_EQ(upsideDown.pixel(0, 2), red);
    EXPECT_EQ(upsideDown.pixel(0, 0), white);

    EXPECT_TRUE(flipPictureHorizontally(QImage(), 0).isNull());
    EXPECT_TRUE(flipPictureVertically(QImage(), 0).isNull());
    EXPECT_TRUE(rotatePicture(QImage(), 90, 0).isNull());
}

TEST_F(PictureOperations, PaintingKeepsTheAspectRatioCentred) {
    clsPictureBox holder;
    ASSERT_TRUE(holder.reallocatePicBox(1000, 1000, 0xFFFFFF));
    ScratchPictureBox *box = holder.getPicBox();
    // 192 x 96 pixels: 2000 x 1000 mils, painted into 1000 x 1000 as (0, 250, 1000, 500).
    paintMaintainingAspectRatio(box, solid(192, 96, qRgb(0, 0, 255)), 0, 0, 1000, 1000);
    const QImage image = box->Image();
    for (int y = 0; y < 96; ++y) {
        const bool inside = y >= 24 && y < 72;
        EXPECT_EQ(image.pixel(50, y), inside ? qRgb(0, 0, 255) : qRgb(255, 255, 255)) << y;
    }
    // A tiny target with a large picture goes through the small intermediate and still shows
    // the picture.
    box->cls();
    paintMaintainingAspectRatio(box, solid(150, 150, qRgb(0, 0, 255)), 0, 0, 50, 50);
    EXPECT_EQ(box->Image().pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(box->Image().pixel(8, 8), qRgb(255, 255, 255));
}

TEST_F(PictureOperations, ShowingAPictureToFitItsArea) {
    ImageControl control;
    // 48 x 24 pixels: 720 x 360 twips, smaller than the usable area of 3000 - 300.
    QImage small = solid(48, 24, qRgb(1, 2, 3));
    showPictureToFit(small, control, 0, 0, 3000, 2000);
    EXPECT_EQ(control.Width, 720);
    EXPECT_EQ(control.Height, 360);
    EXPECT_EQ(control.Left, (3000 - 720) / 2.0);
    EXPECT_EQ(control.Top, (2000 - 360) / 2.0);
    EXPECT_EQ(control.Picture.cacheKey(), small.cacheKey());
    // 480 x 96 pixels: 7200 x 1440 twips, scaled down to the usable width 2700.
    QImage large = solid(480, 96, qRgb(1, 2, 3));
    showPictureToFit(large, control, 0, 0, 3000, 2000);
    EXPECT_EQ(control.Width, 2700);
    EXPECT_EQ(control.Height, 540);
    // No picture: a blank one, at the size the caller gives.
    QImage none;
    showPictureToFit(none, control, 100, 100, 3000, 2000);
    EXPECT_FALSE(none.isNull());
    EXPECT_EQ(control.Width, 100);
}

TEST_F(PictureOperations, DrawingThroughAMaskColour) {
    clsPictureBox holder;
    ASSERT_TRUE(holder.reallocatePicBox(1000, 1000, 0x00FF00));
    ScratchPictureBox *device = holder.getPicBox();
    QImage picture = solid(20, 10, qRgb(255, 0, 0));
    for (int y = 0; y < 10; ++y)
        picture.setPixel(15, y, qRgb(0, 0, 255)); // the mask colour: left out
    // At x = -500 mils only the right half of the picture lies on the device.
    drawPictureWithOpacity(device, picture, -500, 0, 1000, 500, false, 0xFF0000);
    const QImage image = device->Image();
    EXPECT_EQ(image.pixel(0, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(47, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(48, 10), qRgb(0, 255, 0));
    int masked = 0;
    for (int x = 0; x < 48; ++x) masked += image.pixel(x, 10) == qRgb(0, 255, 0);
    EXPECT_GT(masked, 0); // the masked column let the background through
    EXPECT_EQ(image.pixel(10, 60), qRgb(0, 255, 0));
}

TEST_F(PictureOperations, LoadingPictureFiles) {
    EXPECT_TRUE(loadPictureFromPath(fixture("no-such-file.bmp")).isNull());
    QTemporaryDir dir;
    // PNG is not read natively: it goes through the picture library, laid on white.
    QImage png(4, 2, QImage::Format_ARGB32);
    png.fill(qRgba(0, 0, 255, 255));
    png.setPixel(3, 1, qRgba(0, 0, 0, 0));
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(png.save(path));
    const QImage loaded = loadPictureFromPath(path);
    ASSERT_EQ(loaded.size(), QSize(4, 2));
    EXPECT_EQ(loaded.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(loaded.pixel(3, 1), qRgb(255, 255, 255));
    // A GIF is native: its transparency is kept.
    const QImage gif = loadPictureFromPath(fixture("transparent-16x16.gif"));
    ASSERT_EQ(gif.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(gif.pixel(12, 3)), 0);
}

// ---- scaled loading with transparency ----

TEST_F(PictureOperations, TransparentGifOnTheReservedColour) {
    const int32_t r = modColor::reservedColor;
    const QImage icon = loadIconSizedPicture(fixture("transparent-16x16.gif"), r);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            ASSERT_EQ(icon.pixel(x, y), qRgb(0, 1, 0)) << x << "," << y; // exactly R
    EXPECT_EQ(icon.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(icon.pixel(0, 13), qRgb(0, 0, 255));
    EXPECT_EQ(icon.pixel(2, 2), qRgb(1, 1, 0)); // the picture's own R became R'
    EXPECT_TRUE(lwtest::matchesGolden(QStringLiteral("transparent-gif-on-reserved-colour"),
                                      icon.scaled(64, 64), 0, 0));
}

TEST_F(PictureOperations, TransparentGifOnAPaletteScreenComesOutWhite) {
    useDepth(8);
    const QImage icon =
        loadIconSizedPicture(fixture("transparent-16x16.gif"), modColor::reservedColor);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon.pixel(12, 3), qRgb(255, 255, 255));
    EXPECT_EQ(icon.pixel(0, 0), qRgb(255, 0, 0));
    // Pure blue is the reserved colour here: the picture's blue became the replacement.
    EXPECT_EQ(icon.pixel(0, 13), qRgb(0, 0, 128));
}

TEST_F(PictureOperations, ScaledLoadingOnAnOrdinaryBackground) {
    EXPECT_TRUE(loadScaledPicture(QString(), true, 100, 100, 0, false).isNull());
    const QString gif = fixture("transparent-16x16.gif");
    const QImage natural = loadScaledPicture(gif, true, 5000, 5000, 0x00FF00, false);
    ASSERT_EQ(natural.size(), QSize(16, 16));
    EXPECT_EQ(natural.pixel(12, 3), qRgb(0, 255, 0));
    EXPECT_EQ(natural.pixel(0, 0), qRgb(255, 0, 0));
    // Without keeping the aspect the picture is stretched to the size asked (333 mils, 32
    // pixels): the red left half now covers x 0 to 15.
    const QImage stretched = loadScaledPicture(gif, false, 333, 333, 0x00FF00, false);
    ASSERT_EQ(stretched.size(), QSize(32, 32));
    EXPECT_EQ(stretched.pixel(12, 5), qRgb(255, 0, 0));
    EXPECT_EQ(stretched.pixel(20, 5), qRgb(0, 255, 0));
    EXPECT_EQ(stretched.pixel(31, 31), qRgb(0, 255, 0));
    EXPECT_EQ(stretched.pixel(5, 30), qRgb(0, 0, 255));
}

TEST_F(PictureOperations, FittingAndTransparentRenderingKeepTheAspect) {
    clsPictureBox holder;
    ASSERT_TRUE(holder.reallocatePicBox(1000, 1000, 0xFFFFFF));
    ScratchPictureBox *box = holder.getPicBox();
    // The box's own size: the picture is taken as it is, not stretched.
    const QImage picture = solid(96, 96, qRgb(9, 9, 9));
    fitPictureToBox(box, picture, 1000, 1000);
    EXPECT_EQ(box->Picture().cacheKey(), picture.cacheKey());
    // A picture twice as wide as high is rendered on 1000 x 500 and centred.
    ASSERT_TRUE(
        renderPictureWithTransparency(box, solid(20, 10, qRgb(200, 0, 0)), 2000, 1000, true));
    const QImage image = box->Image();
    EXPECT_EQ(image.pixel(48, 48), qRgb(200, 0, 0));
    EXPECT_NE(image.pixel(48, 5), qRgb(200, 0, 0));
    EXPECT_NE(image.pixel(48, 90), qRgb(200, 0, 0));
}
} // namespace

namespace {
TEST_F(PictureOperations, WindowsMetafilesAreDrawnAtTheirNaturalSize) {
    const QImage picture = loadPictureFromPath(fixture("two-shapes.wmf"));
    // One inch by half an inch: 96 x 48 pixels.
    ASSERT_EQ(picture.size(), QSize(96, 48));
    EXPECT_EQ(picture.pixel(20, 24), qRgb(255, 0, 0)); // the rectangle of the left half
    EXPECT_EQ(picture.pixel(72, 24), qRgb(0, 0, 255)); // the ellipse of the right half
    EXPECT_EQ(qAlpha(picture.pixel(49, 1)), 0);        // outside the ellipse
    EXPECT_TRUE(loadPictureFromPath(fixture("four-bit-5x3.bmp")).size() == QSize(5, 3));
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("broken.wmf"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a metafile at all");
    file.close();
    EXPECT_TRUE(loadPictureFromPath(bad).isNull());
}
} // namespace
