// The picture object: the displayed box that follows the quarter turn of its angle (angles below
// -45 degrees included), its record with the picture and the older forms, flips, properties,
// and how the mask colour, printers and EPL2 printers are served.
#include "ShapeTestSupport.h"

#include "document/clsObject.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/modAngle.h"
#include "graphics/modPictureBox.h"
#include "objects/clsImage.h"
#include "objects/clsRectangle.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

using namespace shapetest;

namespace {
class Image : public ShapeTest {};

QString imageBoxText(const clsBoundingBox &b) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(b.getX())
        .arg(b.getY())
        .arg(b.getWidth())
        .arg(b.getHeight());
}

clsImage imageAt(int32_t x, int32_t y, int32_t width, int32_t height, double angle = 0) {
    clsImage image;
    image.setLeft(x);
    image.setTop(y);
    image.setWidth(width);
    image.setHeight(height);
    image.setAngle(angle);
    return image;
}

// The colours near the four corners of the displayed box, clockwise from the top left.
std::array<QRgb, 4> cornerColors(const Canvas &canvas, const clsBoundingBox &box) {
    const int32_t dx = box.getWidth() / 8, dy = box.getHeight() / 8;
    return {canvas.colorAt(box.getXMin() + dx, box.getYMin() + dy),
            canvas.colorAt(box.getXMax() - dx, box.getYMin() + dy),
            canvas.colorAt(box.getXMax() - dx, box.getYMax() - dy),
            canvas.colorAt(box.getXMin() + dx, box.getYMax() - dy)};
}

// By how many corners (clockwise) the drawn picture is turned against the picture itself; -1
// when the corners are not the picture's turned at all.
int quarterTurnsDrawn(double angle) {
    clsImage image = imageAt(100, 100, 800, 400, angle);
    image.setOriginalImage(quarterPicture());
    Canvas canvas(96, 1200, 1200);
    image.draw(&canvas.context);
    const std::array<QRgb, 4> picture = {0xFF0000, 0x00FF00, 0xFFFFFF, 0x0000FF};
    const std::array<QRgb, 4> drawn = cornerColors(canvas, *image.getBoundingBox());
    for (int k = 0; k < 4; ++k) {
        bool match = true;
        for (int i = 0; i < 4; ++i)
            match = match && drawn[size_t(i)] == picture[size_t((i + k) % 4)];
        if (match) return k;
    }
    return -1;
}
} // namespace

TEST_F(Image, ANewImageWritesItsDefaults) {
    clsImage image;
    EXPECT_EQ(imageBoxText(*image.getBoundingBox()), "0,0,1,1");
    EXPECT_TRUE(image.isSourceEditable());
    EXPECT_TRUE(image.getOriginalImage().isNull());
    EXPECT_EQ(image.getMaskColor(), 0xFFFFFF);
    const QString record = image.writeObject();
    EXPECT_TRUE(record.startsWith("<Image><BoundingBox><X>0</X>"));
    for (const char *element :
         {"<Angle>0</Angle>", "<isSourceEditable>True</isSourceEditable>",
          "<MaintainAspect>False</MaintainAspect>", "<AllowedFormats>0</AllowedFormats>",
          "<OriginalPath></OriginalPath>", "<OriginalImage></OriginalImage>",
          "<ApplyMaskColor>False</ApplyMaskColor>", "<MaskColor>16777215</MaskColor>"})
        EXPECT_TRUE(record.contains(element)) << element;
}

TEST_F(Image, TheDisplayedBoxFollowsTheQuarterTurnOfTheAngle) {
    struct Case {
        double angle;
        const char *displayed;
    };
    const Case cases[] = {
        {0, "100,200,2000,1000"},    {44, "100,200,2000,1000"},  {45, "100,200,1000,2000"},
        {90, "100,200,1000,2000"},   {180, "100,200,2000,1000"}, {270, "100,200,1000,2000"},
        {315, "100,200,2000,1000"},  {-90, "100,200,1000,2000"}, {-100, "100,200,1000,2000"},
        {-180, "100,200,2000,1000"}, {-46, "100,200,1000,2000"}, {-44, "100,200,2000,1000"},
        {450, "100,200,1000,2000"},
    };
    for (const Case &c : cases) {
        const clsImage image = imageAt(100, 200, 2000, 1000, c.angle);
        EXPECT_EQ(imageBoxText(*image.getBoundingBox()), c.displayed) << c.angle;
        EXPECT_EQ(imageBoxText(*image.getPhysicalBoundingBox()), "100,200,2000,1000") << c.angle;
        EXPECT_EQ(image.getWidth(), 2000);
    }
    clsImage turned = imageAt(100, 200, 2000, 1000, 90);
    turned.resize(1500, 3000);
    EXPECT_EQ(imageBoxText(*turned.getPhysicalBoundingBox()), "100,200,3000,1500");
    EXPECT_EQ(imageBoxText(*turned.getBoundingBox()), "100,200,1500,3000");
    turned.rescale(2, 0.5);
    EXPECT_EQ(imageBoxText(*turned.getBoundingBox()), "200,100,3000,1500");
    turned.move(-200, 0);
    EXPECT_EQ(imageBoxText(*turned.getBoundingBox()), "0,100,3000,1500");
}

TEST_F(Image, PicturesAreTurnedLikeTheirBoxForEveryAngle) {
    const int quarter = quarterTurnsDrawn(90);
    ASSERT_TRUE(quarter == 1 || quarter == 3) << quarter;
    EXPECT_EQ(quarterTurnsDrawn(0), 0);
    EXPECT_EQ(quarterTurnsDrawn(44), 0);
    EXPECT_EQ(quarterTurnsDrawn(45), quarter);
    EXPECT_EQ(quarterTurnsDrawn(180), 2);
    EXPECT_EQ(quarterTurnsDrawn(270), 4 - quarter);
    // Angles below -45 degrees turn like their positive equivalents; they used to give a
    // negative quarter turn and an unturned or blank picture.
    EXPECT_EQ(quarterTurnsDrawn(-90), 4 - quarter);
    EXPECT_EQ(quarterTurnsDrawn(-100), 4 - quarter);
    EXPECT_EQ(quarterTurnsDrawn(-180), 2);
    EXPECT_EQ(quarterTurnsDrawn(-270), quarter);
}

TEST_F(Image, RecordsRoundTripWithTheirPictureAndOlderFormsAreRead) {
    clsImage source = imageAt(10, 20, 417, 208, 90);
    source.setOriginalImage(quarterPicture());
    source.setOriginalPath(QStringLiteral("/pictures/<quarter>.png"));
    source.setMaintainAspect(true);
    source.setAllowedFormats(6);
    source.setApplyMaskColor(true);
    source.setMaskColor(0x00FF00);
    source.setSourceEditable(false);
    clsObject holder;
    holder.setObjectData(4, &source);
    clsObject copy;
    copy.readObject(holder.writeObject());
    const auto *read = dynamic_cast<const clsImage *>(copy.getObjectData().get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->writeObject(), source.writeObject());
    EXPECT_EQ(read->getOriginalImage().convertToFormat(QImage::Format_RGB32),
              quarterPicture().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(read->getOriginalPath(), "/pictures/<quarter>.png");

    struct Case {
        const char *record;
        double angle;
        bool editable;
        int32_t mask;
    };
    const Case cases[] = {
        {"<#COORDI#>1000|2000|10|20<##COORDI##><#IMGRA#>1<##IMGRA##><#IMGSE#>False<##IMGSE##>"
         "<#IMGMAR#>True<##IMGMAR##><#IMGAF#>5<##IMGAF##><#IMGOP#>old.bmp<##IMGOP##>",
         90, false, 0},
        {"<Image><BoundingBox><X>10</X><Y>20</Y><Width>2000</Width><Height>1000</Height>"
         "</BoundingBox><Angle>270</Angle></Image>",
         270, true, 0},
        {"<Image><BoundingBox><X>10</X><Y>20</Y><Width>2000</Width><Height>1000</Height>"
         "</BoundingBox><Angle>2</Angle><MaskColor>255</MaskColor></Image>",
         180, true, 255},
    };
    for (const Case &c : cases) {
        clsImage image;
        image.readObject(QString::fromLatin1(c.record));
        EXPECT_EQ(imageBoxText(*image.getPhysicalBoundingBox()), "10,20,2000,1000") << c.record;
        EXPECT_EQ(image.getAngle(), c.angle) << c.record;
        EXPECT_EQ(image.isSourceEditable(), c.editable) << c.record;
        EXPECT_EQ(image.getMaskColor(), c.mask) << c.record; // a missing mask colour is black
        EXPECT_TRUE(image.getOriginalImage().isNull()) << c.record;
    }
    clsImage older;
    older.readObject(QString::fromLatin1(cases[0].record));
    EXPECT_TRUE(older.getMaintainAspect());
    EXPECT_EQ(older.getAllowedFormats(), 5);
    EXPECT_EQ(older.getOriginalPath(), "old.bmp");
}

// A record's angle above 0 and below 4 counts older quarter turns, so an image turned by a few
// degrees (drawn unturned) must not be written as such: read back, it is drawn as before and
// writes the same record.
TEST_F(Image, AnglesOfAFewDegreesReadBackDrawnAsBefore) {
    for (const double angle : {0.5, 1.0, 2.0, 3.0, 3.99, 4.0, 44.0, 90.0, -1.0}) {
        SCOPED_TRACE(angle);
        clsImage source = imageAt(10, 20, 2000, 1000, angle);
        clsImage read;
        ASSERT_TRUE(read.readObject(source.writeObject()));
        EXPECT_EQ(modAngle::getOrientationIndex(read.getAngle()),
                  modAngle::getOrientationIndex(angle));
        EXPECT_EQ(imageBoxText(*read.getBoundingBox()), imageBoxText(*source.getBoundingBox()));
        EXPECT_EQ(read.writeObject(), source.writeObject());
        if (angle >= 4 || angle < 0) {
            EXPECT_EQ(read.getAngle(), angle) << "kept as it is";
        }
    }
}

TEST_F(Image, GripsDraggedAcrossFlipTheFrameAndTheOriginalSizeComesBack) {
    clsImage image = imageAt(100, 0, 1000, 500);
    image.modify(0, 0, -3000, 0);
    EXPECT_EQ(imageBoxText(*image.getBoundingBox()), "-1901,0,2000,500");
    image.setOriginalImage(quarterPicture(40, 20)); // 417 x 208 mils at the screen's 96 DPI
    EXPECT_EQ(image.getOriginalWidth(), 417);
    EXPECT_EQ(image.getOriginalHeight(), 208);
    image.restoreToOriginal();
    EXPECT_EQ(imageBoxText(*image.getPhysicalBoundingBox()), "-1901,0,417,208");
    EXPECT_EQ(clsImage().getOriginalWidth(), 0);
    EXPECT_TRUE(image.isPointOnObject(-1901, 207));
    EXPECT_FALSE(image.isPointOnObject(-1901, 208));
    const clsBoundingBox touching(-1485, 0, 10, 10), beyond(-1484, 0, 10, 10);
    EXPECT_TRUE(image.isRectOnObject(&touching)); // the right edge, XMax -1485, included
    EXPECT_FALSE(image.isRectOnObject(&beyond));
    EXPECT_FALSE(image.isRectOnObject(nullptr));
}

TEST_F(Image, OnlyTheAngleIsAPropertyToSet) {
    clsImage image = imageAt(0, 0, 10, 10, 90);
    EXPECT_TRUE(image.setProperty(5, 90)); // true also when unchanged
    EXPECT_TRUE(image.setProperty(5, QStringLiteral("180")));
    EXPECT_EQ(image.getAngle(), 180);
    EXPECT_FALSE(image.setProperty(0, 0xFF));
    for (int id = 0; id <= 13; ++id) EXPECT_EQ(image.isPropertyEditable(id), id == 5) << id;
    EXPECT_EQ(image.getProperty(0), QVariant(0));
    EXPECT_EQ(image.getProperty(1), QVariant(0xFFFFFF));
    EXPECT_EQ(image.getProperty(8), QVariant(0));
    EXPECT_EQ(image.getProperty(13), QVariant(false));
    image.setApplyMaskColor(true);
    EXPECT_EQ(image.getProperty(13), QVariant(true));
    EXPECT_FALSE(image.getProperty(2).isValid());
    image.setMaskColor(0x123456);
    image.correctColors(0x123456, 0);
    EXPECT_EQ(image.getMaskColor(), 0x123456);
}

TEST_F(Image, NothingIsDrawnWithoutASizeOrAPictureAndNothingReported) {
    Canvas canvas;
    const QImage blank = canvas.image();
    clsImage noWidth = imageAt(100, 100, 0, 300);
    noWidth.setOriginalImage(quarterPicture());
    noWidth.draw(&canvas.context);
    clsImage noPicture = imageAt(100, 100, 300, 300);
    noPicture.draw(&canvas.context);
    EXPECT_EQ(canvas.image(), blank);
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(Image, TheMaskColourShowsThroughOnPicturesOnly) {
    // A blue picture with a red middle, masked red, over a green background.
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) picture.setPixel(x, y, qRgb(255, 0, 0));
    clsImage image = imageAt(0, 0, 1000, 1000);
    image.setOriginalImage(picture);
    image.setApplyMaskColor(true);
    image.setMaskColor(0x0000FF); // red, red in the low byte
    for (int32_t deviceType : {0, 1}) {
        Canvas canvas;
        canvas.picture->setBackColor(0x00FF00);
        canvas.context.getDeviceInfo()->setDrawDevice(deviceType, canvas.picture);
        image.draw(&canvas.context);
        EXPECT_EQ(canvas.colorAt(100, 100), 0x0000FFu) << deviceType; // the picture's blue
        // The picture box shows its background through the mask; the printer never does.
        EXPECT_EQ(canvas.colorAt(500, 500), deviceType == 0 ? 0x00FF00u : 0xFF0000u) << deviceType;
    }
}

TEST_F(Image, AnEpl2PrinterGetsTheTurnedPictureAndItsBox) {
    RecordingThermalPrinter printer;
    Canvas canvas;
    printer.makeThermal(canvas.context);
    clsImage image = imageAt(100, 200, 417, 208, 90);
    image.setOriginalImage(quarterPicture(40, 20));
    image.setMaintainAspect(true);
    image.setApplyMaskColor(true); // no mask on a printer
    image.draw(&canvas.context);
    EXPECT_EQ(printer.calls, QStringList{"image 100 200 208 417 keep"});
    EXPECT_EQ(printer.lastPicture.size(), QSize(20, 40)); // turned a quarter
    EXPECT_FALSE(canvas.isInkedAt(200, 300));
}

TEST_F(Image, ThumbnailsShowTheWholePictureUnturned) {
    Canvas canvas(96, 1000, 500);
    clsImage image = imageAt(0, 0, 10, 10, 90);
    image.setOriginalImage(quarterPicture());
    image.drawThumbnailPicture(&canvas.context);
    EXPECT_EQ(canvas.colorAt(50, 50), 0xFF0000u);
    EXPECT_EQ(canvas.colorAt(950, 50), 0x00FF00u);
    EXPECT_EQ(canvas.colorAt(50, 450), 0x0000FFu);
}

// A GIF logo whose left pixel is its transparent colour (black in its colour table) and whose
// right pixel is red, placed on the white label: saved with the document and opened again it
// looks as it did, instead of its transparent part turning black.
TEST_F(Image, ATransparentGifLooksTheSameAfterItsDocumentIsSavedAndOpened) {
    const QByteArray gif("GIF89a\x02\x00\x01\x00\x80\x00\x00"    // 2 x 1, two colours
                         "\x00\x00\x00\xff\x00\x00"              // black, red
                         "!\xf9\x04\x01\x00\x00\x00\x00"         // black is transparent
                         ",\x00\x00\x00\x00\x02\x00\x01\x00\x00" // the picture
                         "\x02\x02\x44\x0a\x00;",                // its pixels: 0, 1
                         44);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("logo.gif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gif);
    file.close();
    clsImage placed = imageAt(0, 0, 1000, 500);
    placed.setOriginalImage(modPictureBox::loadPictureFromPath(file.fileName()));
    clsObject holder;
    holder.setObjectData(4, &placed);
    clsObject reopened;
    reopened.readObject(holder.writeObject());
    auto *read = dynamic_cast<clsImage *>(reopened.getObjectData().get());
    ASSERT_NE(read, nullptr);
    for (clsImage *image : {&placed, read}) {
        Canvas canvas(96, 1000, 500);
        image->draw(&canvas.context);
        EXPECT_EQ(canvas.colorAt(250, 250), 0xFFFFFFu) << (image == read ? "reopened" : "placed");
        EXPECT_EQ(canvas.colorAt(750, 250), 0xFF0000u) << (image == read ? "reopened" : "placed");
    }
}

// A logo that lets the label show through, over a green rectangle: a PNG whose left half is
// transparent, a GIF whose left pixel is its transparent colour. Saved with the document and
// opened again, the green shows through both as it did; the saved picture was laid on white and
// covered what lay under it with a white box.
TEST_F(Image, WhatLiesUnderATransparentPictureShowsThroughAfterItsDocumentIsSavedAndOpened) {
    QTemporaryDir folder;
    QImage png(2, 1, QImage::Format_ARGB32);
    png.setPixel(0, 0, qRgba(0, 0, 0, 0));
    png.setPixel(1, 0, qRgba(255, 0, 0, 255));
    ASSERT_TRUE(png.save(folder.filePath(QStringLiteral("logo.png"))));
    QFile gif(folder.filePath(QStringLiteral("logo.gif")));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(QByteArray("GIF89a\x02\x00\x01\x00\x80\x00\x00"
                         "\x00\x00\x00\xff\x00\x00"
                         "!\xf9\x04\x01\x00\x00\x00\x00"
                         ",\x00\x00\x00\x00\x02\x00\x01\x00\x00"
                         "\x02\x02\x44\x0a\x00;",
                         44));
    gif.close();
    for (const char *name : {"logo.png", "logo.gif"}) {
        SCOPED_TRACE(name);
        clsImage placed = imageAt(0, 0, 1000, 500);
        placed.setOriginalImage(
            modPictureBox::loadPictureFromPath(folder.filePath(QLatin1String(name))));
        clsObject holder;
        holder.setObjectData(4, &placed);
        clsObject reopened;
        ASSERT_TRUE(reopened.readObject(holder.writeObject()));
        auto *read = dynamic_cast<clsImage *>(reopened.getObjectData().get());
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->getOriginalImage().hasAlphaChannel());
        for (clsImage *image : {&placed, read}) {
            const char *which = image == read ? "reopened" : "placed";
            Canvas canvas(96, 1000, 500);
            clsRectangle under;
            under.reshape(0, 0, 1000, 500);
            under.getFillProperties()->setFillColor(0x00FF00);
            under.draw(&canvas.context);
            image->draw(&canvas.context);
            EXPECT_EQ(canvas.colorAt(250, 250), 0x00FF00u) << which;
            EXPECT_EQ(canvas.colorAt(750, 250), 0xFF0000u) << which;
        }
    }
}
