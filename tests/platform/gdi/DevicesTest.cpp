// Surfaces: the screen, scales and pixel conversions, and the printer's PDF pages.
#include "TestSupport.h"
#include "platform/devices/PictureBox.h"
#include "platform/devices/PrinterDevice.h"
#include "platform/devices/Screen.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace devices;

TEST(Devices, ScreenIsFixedAt96DpiAnd32Bits) {
    Screen &s = screen();
    EXPECT_EQ(s.dpiX(), 96);
    EXPECT_EQ(s.dpiY(), 96);
    EXPECT_EQ(s.bitsPerPixel(), 32);
    // One inch at 96 dots per inch is 96 pixels, so the conversion has to agree with dpiX().
    EXPECT_DOUBLE_EQ(s.scaleX(1, vbInches, vbPixels), 96.0);
    EXPECT_EQ(s.widthPixels(), Screen::kWidth);
}

TEST(Devices, ScreenFontsNameEachFamilyOnceWithoutItsFoundryAndTheDocumentsFonts) {
    QStringList fonts;
    for (int i = 0; i < Screen::FontCount(); ++i) fonts << Screen::Fonts(i);
    ASSERT_FALSE(fonts.isEmpty());
    // The set drops repeats, so the sizes match only if no name is listed twice.
    EXPECT_EQ(QSet<QString>(fonts.begin(), fonts.end()).size(), fonts.size()) << "each once";
    // Qt adds a foundry in square brackets to a family that several foundries supply, so a bracket
    // means the suffix was kept.
    for (const QString &font : fonts) EXPECT_FALSE(font.contains(u'[')) << font.toStdString();
    // C059 comes from two foundries in the tests' font configuration; the documents' fonts are
    // aliases of fonts.conf.
    for (const char *name : {"C059", "Liberation Sans", "Arial", "Times New Roman", "Courier New"})
        EXPECT_TRUE(fonts.contains(QString::fromLatin1(name))) << name;
}

TEST(Devices, ScaleModesAndUserScales) {
    PictureBox pic(400, 200, 100); // 4 x 2 inches
    pic.setScaleMode(vbInches);
    EXPECT_DOUBLE_EQ(pic.scaleWidth(), 4.0);
    EXPECT_DOUBLE_EQ(pic.scaleHeight(), 2.0);
    // A twip is 1/1440 inch, so this result doesn't depend on the box's 100 DPI.
    EXPECT_DOUBLE_EQ(pic.scaleX(1, vbInches, vbTwips), 1440.0);
    // 25.4 mm is one inch, hence 100 pixels here; the tolerance allows for floating-point
    // division.
    EXPECT_NEAR(pic.scaleY(25.4, vbMillimeters, vbPixels), 100.0, 1e-9);
    // 4000 units across 400 pixels make 0.1 pixel a unit, which the pixel results below rest on.
    // Setting a user scale also switches the mode to vbUser.
    pic.setUserScale(0, 0, 4000, 2000); // mils
    EXPECT_EQ(pic.scaleMode(), vbUser);
    EXPECT_DOUBLE_EQ(pic.deviceScaleFactor(), 1.0);
    // Lengths that convert to 2.5 and 3.5 pixels round to the even neighbour.
    EXPECT_EQ(pic.pixelWidth(25), 2);
    EXPECT_EQ(pic.pixelWidth(35), 4);
    // 0.3 would round to 0; this variant raises it to 1 so that a thin shape still shows.
    EXPECT_EQ(pic.pixelWidthAtLeastOne(3), 1); // 0.3 pixels
    // A coordinate gets half a unit before the origin is taken away.
    EXPECT_EQ(pic.pixelX(0), 0);
    EXPECT_EQ(pic.pixelX(15), 2); // 15.5 mils = 1.55 pixels
    pic.setScaleLeft(-1000);
    // With the origin at -1000, (0 + 0.5 + 1000) * 0.1 = 100.05, which rounds to 100.
    EXPECT_EQ(pic.pixelX(0), 100);
    // The target -1 gives the box's own units: 100 pixels are 1000 of them. This converts a
    // length, so the origin of -1000 plays no part.
    EXPECT_DOUBLE_EQ(pic.scaleX(100, vbPixels, -1), 1000.0);
    // Returning to a built-in mode discards the user origin and extent.
    pic.setScaleMode(vbPixels);
    EXPECT_DOUBLE_EQ(pic.scaleLeft(), 0.0);
    EXPECT_DOUBLE_EQ(pic.scaleWidth(), 400.0);
}

TEST(Devices, SettingsBecomeTheContextsPenBrushAndFont) {
    PictureBox pic(10, 10);
    pic.setDrawStyle(2);
    pic.setDrawWidth(3);
    pic.setForeColor(gdi::rgb(1, 2, 3));
    EXPECT_EQ(pic.dc().pen(), (gdi::Pen{2, 3, gdi::rgb(1, 2, 3)}));
    pic.setFillStyle(4);
    pic.setFillColor(gdi::rgb(9, 9, 9));
    // Fill style 4 arrives as hatch 2, while style 1 below gives the null brush, so fill styles
    // and hatch numbers are not interchangeable.
    EXPECT_EQ(pic.dc().brush(), gdi::Brush::hatched(2, gdi::rgb(9, 9, 9)));
    pic.setFillStyle(1);
    EXPECT_EQ(pic.dc().brush().style, gdi::BS_NULL);
    pic.setFontName(QStringLiteral("Arial"));
    pic.setFontSize(12);
    pic.setFontBold(true);
    // 12 * 96 / 72 = 16; the minus sign makes GDI take it as the em height, not the cell height.
    EXPECT_EQ(pic.dc().font().height, -16); // 12 points at 96 DPI
    EXPECT_EQ(pic.dc().font().weight, 700);
    pic.setBackColor(gdi::rgb(0, 255, 0));
    // (9, 9) is the last pixel of the 10 x 10 box, so the new back colour has to reach the far
    // corner.
    EXPECT_EQ(pic.dc().getPixel(9, 9), gdi::rgb(0, 255, 0));
}

TEST(Devices, AFontSetAtOnceIsTheFontOfItsFourSettingsInTurn) {
    // From a bold italic font of 10 points: each setting changed alone and all at once; a size
    // of 0 or less keeps the size; the background mode follows the transparency.
    struct Case {
        const char *name;
        double points;
        bool bold, italic, transparent;
    };
    // The first row repeats the starting font, so it covers a call that changes nothing.
    const Case cases[] = {
        {"Arial", 10, true, true, true},  {"Courier New", 10, true, true, false},
        {"Arial", 7.5, true, true, true}, {"Arial", 10, false, true, false},
        {"Arial", 10, true, false, true}, {"Courier New", 24, false, false, false},
        {"Arial", 0, false, false, true}, {"Arial", -3, true, false, false},
    };
    for (const Case &c : cases) {
        PictureBox inTurn(10, 10), atOnce(10, 10);
        for (PictureBox *pic : {&inTurn, &atOnce}) {
            pic->setFontName(QStringLiteral("Arial"));
            pic->setFontSize(10);
            pic->setFontBold(true);
            pic->setFontItalic(true);
            pic->setFontTransparent(c.transparent);
            // The mode starts as the opposite of what the transparency calls for. If only one of
            // the two ways restored it, the bkMode comparison below would fail.
            pic->dc().setBkMode(c.transparent ? gdi::OPAQUE : gdi::TRANSPARENT);
        }
        const QString name = QString::fromLatin1(c.name);
        inTurn.setFontName(name);
        inTurn.setFontSize(c.points);
        inTurn.setFontBold(c.bold);
        inTurn.setFontItalic(c.italic);
        atOnce.setFont(name, c.points, c.bold, c.italic);
        const std::string what = std::string(c.name) + " " + std::to_string(c.points);
        EXPECT_EQ(atOnce.dc().font(), inTurn.dc().font()) << what;
        EXPECT_EQ(atOnce.dc().bkMode(), inTurn.dc().bkMode()) << what;
        EXPECT_EQ(atOnce.fontName(), name) << what;
        // Sizes 0 and -3 leave the 10 points set at the start.
        EXPECT_EQ(atOnce.fontSize(), c.points > 0 ? c.points : 10.0) << what;
        EXPECT_EQ(atOnce.fontBold(), c.bold) << what;
        EXPECT_EQ(atOnce.fontItalic(), c.italic) << what;
    }
}

TEST(Devices, PrinterWritesOnePdfPagePerPageAndDrawsNothingOutsideADocument) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    // A page of 2 x 1 inches at 300 DPI gives the 600 x 300 pixels expected below.
    PrinterDevice printer(QStringLiteral("PDF"), 300, QPageSize(QSizeF(2, 1), QPageSize::Inch));
    EXPECT_EQ(printer.widthPixels(), 600);
    EXPECT_EQ(printer.heightPixels(), 300);
    // No document is open yet, so the drawing call must report failure.
    EXPECT_FALSE(printer.dc().rectangle(0, 0, 10, 10));
    ASSERT_TRUE(printer.startDoc(path));
    EXPECT_TRUE(printer.isPrinting());
    EXPECT_TRUE(printer.dc().rectangle(10, 10, 100, 100));
    // startDoc has already opened the first page, so this single call makes the two pages that
    // pdfinfo counts.
    ASSERT_TRUE(printer.newPage());
    EXPECT_TRUE(printer.dc().ellipse(10, 10, 100, 100));
    // The document must be ended before pdfinfo reads the file, as a PDF is complete only once its
    // trailer is written.
    ASSERT_TRUE(printer.endDoc());
    EXPECT_FALSE(printer.isPrinting());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    // This also fails if pdfinfo can't be started, so the test needs that program installed.
    ASSERT_TRUE(info.waitForFinished(lwtest::kProgramWaitMs));
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))))
        << out.toStdString();
    // PDF points are 1/72 inch: 2 x 1 inches are 144 x 72, whatever the printer's resolution.
    EXPECT_TRUE(out.contains(QStringLiteral("144 x 72 pts"))) << out.toStdString();
}
