// A picture held in 8-bit greys while only greys are drawn on it (a black-and-white symbol and
// its text): read back in 32 bits it must hold the very pixels the same drawing leaves in a
// 32-bit picture, and a colour or anything the painter draws turns it into a 32-bit picture
// first.
#include "PictureDifference.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Region.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace gdi;

// Named: the folder's tests are compiled together.
namespace greypic {
constexpr ColorRef kBlack = rgb(0, 0, 0);
constexpr ColorRef kWhite = rgb(255, 255, 255);
constexpr ColorRef kGrey = rgb(128, 128, 128);
constexpr ColorRef kBlue = rgb(20, 90, 200);

QImage start(QImage::Format format) {
    // Something already drawn, so that a write that spills or falls short shows.
    QImage image(160, 70, QImage::Format_RGB32);
    image.fill(QColor(Qt::white));
    for (int y = 0; y < image.height(); y += 3)
        for (int x = y % 7; x < image.width(); x += 5) image.setPixel(x, y, 0xFF404040u);
    return image.convertToFormat(format);
}

LogFont arial(int height, bool underline = false) {
    LogFont f;
    f.faceName = QStringLiteral("Arial");
    f.height = height;
    f.weight = 400;
    f.underline = underline;
    return f;
}

void bars(Dc &dc, ColorRef ink) {
    // A symbol: its ground held back and written with its bars, some over the picture's edges.
    const Dc::GroundScope scope(dc);
    dc.selectPen({PS_NULL, 0, 0});
    dc.selectBrush(Brush::solid(kWhite));
    dc.rectangle(-3, 4, 150, 60);
    dc.selectBrush(Brush::solid(ink));
    std::vector<QRect> areas;
    for (int x = -2; x < 170; x += 7) areas.emplace_back(x, 8, 3, 40 + x % 5);
    areas.emplace_back(20, 55, 60, 30); // past the bottom
    dc.fillRects(areas);
}

struct Case {
    const char *what;
    std::function<void(Dc &)> draw;
    bool staysGrey; // drawn without a colour or the painter: the picture keeps its greys
};

const Case kCases[] = {
    {"ground and bars", [](Dc &dc) { bars(dc, kBlack); }, true},
    {"grey rectangles with and without a pen, clipped by an ellipse",
     [](Dc &dc) {
         const Region clip = Region::ellipse(10, 5, 140, 66);
         dc.selectClipRegion(&clip);
         dc.selectBrush(Brush::solid(kGrey));
         dc.selectPen({PS_NULL, 0, 0});
         dc.rectangle(-5, -5, 100, 40); // over the edges: no pen
         dc.selectPen({PS_SOLID, 1, kBlack});
         dc.selectBrush(Brush::solid(kBlack));
         dc.rectangle(60, 30, 150, 66);
     },
     true},
    {"cells over a held-back ground",
     [](Dc &dc) {
         const Dc::GroundScope scope(dc);
         dc.selectPen({PS_NULL, 0, 0});
         dc.selectBrush(Brush::solid(kWhite));
         dc.rectangle(5, 5, 120, 66);
         dc.selectBrush(Brush::solid(kBlack));
         std::vector<uint8_t> cells(12 * 9);
         for (size_t i = 0; i < cells.size(); ++i) cells[i] = uint8_t((i * 7 + i / 12) % 3 == 0);
         dc.fillCells(QPoint(8, 8), QSize(9, 6), cells.data(), 12, 9);
     },
     true},
    {"black text over the edges, a grey text on an opaque ground, clipped",
     [](Dc &dc) {
         dc.selectFont(arial(-25));
         dc.setBkMode(TRANSPARENT);
         dc.setTextColor(kBlack);
         dc.textOut(-6, -4, QStringLiteral("Überprüfung 0123"));
         dc.textOut(120, 50, QStringLiteral("Ñandú"));
         const Region clip = Region::rect(0, 30, 90, 52);
         dc.selectClipRegion(&clip);
         dc.setBkMode(OPAQUE);
         dc.setBkColor(kWhite);
         dc.setTextColor(kGrey);
         dc.textOut(4, 28, QStringLiteral("Größe 12"));
     },
     true},
    {"blue bars after black ones",
     [](Dc &dc) {
         bars(dc, kBlack);
         bars(dc, kBlue);
     },
     false},
    {"blue text after black bars",
     [](Dc &dc) {
         bars(dc, kBlack);
         dc.selectFont(arial(-20));
         dc.setBkMode(TRANSPARENT);
         dc.setTextColor(kBlue);
         dc.textOut(3, 40, QStringLiteral("Café 42"));
     },
     false},
    {"underlined text and an ellipse (the painter) after black bars",
     [](Dc &dc) {
         bars(dc, kBlack);
         dc.selectFont(arial(-20, true));
         dc.setBkMode(TRANSPARENT);
         dc.setTextColor(kBlack);
         dc.textOut(3, 40, QStringLiteral("Café 42"));
         dc.selectBrush(Brush::solid(kGrey));
         dc.ellipse(100, 10, 150, 50);
     },
     false},
    {"a pixel set after black bars",
     [](Dc &dc) {
         bars(dc, kBlack);
         dc.setPixel(30, 30, kGrey);
     },
     false},
};
} // namespace greypic

TEST(GreyPicture, DrawsWhatA32BitPictureHoldsAndTurns32BitForColourOrThePainter) {
    for (const greypic::Case &c : greypic::kCases) {
        SCOPED_TRACE(c.what);
        QImage greys = greypic::start(QImage::Format_Grayscale8);
        QImage reference = greypic::start(QImage::Format_RGB32);
        {
            Dc grey(&greys);
            Dc full(&reference);
            c.draw(grey);
            c.draw(full);
        }
        EXPECT_EQ(greys.format(), c.staysGrey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        EXPECT_EQ(firstDifference(greys.convertToFormat(QImage::Format_RGB32), reference), "none");
    }
}

TEST(GreyPicture, ReadsItsGreysAndHandsOutA32BitPicture) {
    QImage greys = greypic::start(QImage::Format_Grayscale8);
    const QImage expected = greypic::start(QImage::Format_RGB32);
    Dc dc(&greys);
    EXPECT_EQ(dc.getPixel(0, 0), rgb(64, 64, 64));
    EXPECT_EQ(dc.getPixel(1, 0), greypic::kWhite);
    EXPECT_EQ(greys.format(), QImage::Format_Grayscale8); // reading keeps the greys
    const QImage *image = dc.image();
    ASSERT_EQ(image, &greys);
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
    EXPECT_EQ(firstDifference(*image, expected), "none");
}
