#include "GoldenImage.h"
#include "TestSupport.h"
#include "graphics/LabelShapes.h"
#include "graphics/frmScratchPicBoxes.h"
#include "graphics/modBorder.h"
#include "graphics/modColor.h"
#include "graphics/modGraphics.h"
#include "graphics/modPictureBox.h"
#include "platform/devices/PictureBox.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
const QRgb kWhite = qRgb(255, 255, 255), kBlack = qRgb(0, 0, 0);

// A label with rounded corners, width x height mils.
class RoundedLabel : public ILabelShapes {
public:
    RoundedLabel(int32_t w, int32_t h) : m_w(w), m_h(h) {}
    gdi::RegionPtr getWin32RegionInPixels(devices::Surface *device, int32_t dx,
                                          int32_t dy) const override {
        return modGraphics::lbwCreateRoundRectRgn(device, dx, dy, dx + m_w - 1, dy + m_h - 1,
                                                  m_w / 4, m_h / 4);
    }

private:
    int32_t m_w, m_h;
};

// A stock whose shapes give no region.
class NoShapes : public ILabelShapes {
public:
    gdi::RegionPtr getWin32RegionInPixels(devices::Surface *, int32_t, int32_t) const override {
        return nullptr;
    }
};

class PrinterLike : public devices::PictureBox {
public:
    using PictureBox::PictureBox;
    bool isPrinter() const override { return true; }
};

// A white device of w x h pixels whose own unit is unitsPerPixel mils.
template <typename Device = devices::PictureBox>
std::unique_ptr<Device> device(int w, int h, double unitsPerPixel) {
    auto d = std::make_unique<Device>(w, h);
    d->setBackColor(0xFFFFFF);
    d->setUserScale(0, 0, w * unitsPerPixel, h * unitsPerPixel);
    return d;
}

int countColour(const QImage &image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == color;
    return n;
}

class Borders : public ::testing::Test {
protected:
    void SetUp() override { modColor::initializeReservedColors(); }
    RoundedLabel label{1000, 1000};
};

TEST_F(Borders, NoMarksStillOutlineTheLabelExceptOnThePrinter) {
    auto preview = device(300, 300, 10);
    EXPECT_TRUE(modBorder::drawCropMarks(preview.get(), &label, 0, 0, 0, 0, 0, 1000, 1000, 1000,
                                         1000, 0, 0));
    const QImage image = preview->picture();
    const QRgb light = qRgb(0xDE, 0xDA, 0xD2);
    EXPECT_GT(countColour(image, light), 200);
    EXPECT_EQ(countColour(image, light) + countColour(image, kWhite), 300 * 300);

    auto printer = device<PrinterLike>(300, 300, 10);
    EXPECT_TRUE(modBorder::drawCropMarks(printer.get(), &label, 2, 0, 0, 0, 0, 1000, 1000, 1000,
                                         1000, 0, 0));
    EXPECT_EQ(countColour(printer->picture(), light), 0);
    EXPECT_GT(countColour(printer->picture(), kBlack), 0); // the marks, without the outline
    // A preview whose label shapes give no region draws nothing and answers false.
    NoShapes none;
    EXPECT_FALSE(modBorder::drawCropMarks(preview.get(), &none, 2, 0, 0, 0, 0, 1000, 1000, 1000,
                                          1000, 0, 0));
}

TEST_F(Borders, CornerCrossesAreCentredOnTheCorners) {
    auto printer = device<PrinterLike>(600, 500, 10);
    ASSERT_TRUE(modBorder::drawCropMarks(printer.get(), &label, 2, 0, 0, 0, 0, 1000, 2000, 3000,
                                         1000, 0, 0));
    const QImage image = printer->picture();
    // First cross arm: (1000, 1900) to (1000, 2100); last: (3900, 3000) to (4100, 3000).
    EXPECT_EQ(image.pixel(100, 191), kBlack);
    EXPECT_EQ(image.pixel(100, 209), kBlack);
    EXPECT_EQ(image.pixel(100, 180), kWhite);
    EXPECT_EQ(image.pixel(391, 300), kBlack);
    EXPECT_EQ(image.pixel(409, 300), kBlack);
    EXPECT_EQ(image.pixel(420, 300), kWhite);
    EXPECT_EQ(image.pixel(250, 250), kWhite);
    // Code 5 is no kind of mark.
    auto other = device<PrinterLike>(600, 500, 10);
    EXPECT_TRUE(
        modBorder::drawCropMarks(other.get(), &label, 5, 0, 0, 0, 0, 1000, 2000, 3000, 1000, 0, 0));
    EXPECT_EQ(countColour(other->picture(), kWhite), 600 * 500);
}

TEST_F(Borders, EdgeMarksAlongTheTopAndLeftOnlyForTheFirstRowAndColumn) {
    struct Case {
        int row, column;
        bool top, left;
    };
    for (const Case c : {Case{0, 2, true, false}, Case{1, 0, false, true}}) {
        auto printer = device<PrinterLike>(600, 500, 10);
        ASSERT_TRUE(modBorder::drawCropMarks(printer.get(), &label, 3, 100, 100, 100, 100, 2000,
                                             2000, 1000, 1000, c.row, c.column));
        const QImage image = printer->picture();
        EXPECT_EQ(image.pixel(200, 5) == kBlack, c.top) << c.row << "," << c.column;
        EXPECT_EQ(image.pixel(5, 200) == kBlack, c.left) << c.row << "," << c.column;
        EXPECT_EQ(image.pixel(200, 495), kBlack); // bottom and right marks always
        EXPECT_EQ(image.pixel(595, 300), kBlack);
    }
}

TEST_F(Borders, PositionsRoundHalfToEven) {
    for (const auto &[x, column] : {std::pair(1000.5, 1000), std::pair(1001.5, 1002)}) {
        auto printer = device<PrinterLike>(1200, 300, 1);
        modBorder::displayBorders(printer.get(), 2, x, 150, 100, 100);
        const QImage image = printer->picture();
        EXPECT_EQ(image.pixel(column, 120), kBlack) << x;
        EXPECT_EQ(image.pixel(column == 1000 ? 1002 : 1000, 120), kWhite) << x;
    }
}

TEST_F(Borders, GoldenCropMarksOfEachKind) {
    // One page of 3400 x 2400 mils per kind, side by side, two labels of the first row each.
    QImage sheet(3 * 170, 120, QImage::Format_RGB32);
    QPainter painter(&sheet);
    for (int code = 1; code <= 3; ++code) {
        auto page = device(170, 120, 20);
        for (int column = 0; column < 2; ++column)
            modBorder::drawCropMarks(page.get(), &label, code, 100, 100, 100, 100,
                                     400 + column * 1200, 400, 1000, 1000, 0, column);
        painter.drawImage((code - 1) * 170, 0, page->picture());
    }
    painter.end();
    EXPECT_TRUE(lwtest::matchesGolden(QStringLiteral("crop-marks"), sheet, 0, 0));
}

class PagePreview : public ::testing::Test {
protected:
    void SetUp() override {
        modColor::initializeReservedColors();
        frmScratchPicBoxes::unload();
    }
    void TearDown() override {
        for (int i = 0; i < frmScratchPicBoxes::kPictureBoxes; ++i)
            EXPECT_EQ(frmScratchPicBoxes::instance().picTmp(i)->Tag(), QStringLiteral("FREE"));
        frmScratchPicBoxes::unload();
    }
    // Three columns and two rows of 1500-mil labels on a 6000 x 4000 sheet; which top-row cell
    // (0, 1, 2) is filled when only cell n is highlighted.
    int highlightedTopCell(int n, bool downFirst, bool backSide) {
        const QImage image =
            modPictureBox::drawPagePreview(&shape, 6000, 4000, 1500, 1500, 250, 250, 400, 500, 2, 3,
                                           true, n, n, downFirst, backSide);
        EXPECT_EQ(image.size(), QSize(72, 48));
        int found = -1;
        for (int c = 0; c < 3; ++c) {
            const double centre = 500 + 1750 * c + 750;
            const int x = static_cast<int>(centre * 72 / 6200) - 5;
            if (image.pixel(x, 9) == qRgb(255, 255, 128)) found = found == -1 ? c : 99;
        }
        return found;
    }
    RoundedLabel shape{1500, 1500};
};

TEST_F(PagePreview, CellsAreNumberedInPrintingOrder) {
    // Across: 1 2 3 on the front, 3 2 1 on the back; down first: 1 3 5 and 5 3 1.
    EXPECT_EQ(highlightedTopCell(1, false, false), 0);
    EXPECT_EQ(highlightedTopCell(3, false, false), 2);
    EXPECT_EQ(highlightedTopCell(1, false, true), 2);
    EXPECT_EQ(highlightedTopCell(3, true, false), 1);
    EXPECT_EQ(highlightedTopCell(5, true, false), 2);
    EXPECT_EQ(highlightedTopCell(5, true, true), 0);
    EXPECT_EQ(highlightedTopCell(2, false, false), 1);
    EXPECT_EQ(highlightedTopCell(4, false, false), -1); // the second row
}

TEST_F(PagePreview, TheBackSideMirrorsAnAsymmetricSheet) {
    // Labels 200 mils from the sheet's left edge and 800 from its right: seen from the back, the
    // first label is the right one, 200 mils from the right edge.
    auto firstLabel = [&](bool backSide) {
        const QImage image = modPictureBox::drawPagePreview(
            &shape, 6000, 4000, 1500, 1500, 250, 250, 400, 200, 2, 3, true, 1, 1, false, backSide);
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(255, 255, 128)) bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    auto px = [](double mils) { return mils * 72 / 6200; }; // the page and its shadow
    const QRect front = firstLabel(false), back = firstLabel(true);
    EXPECT_NEAR(front.left(), px(200), 1.5);
    EXPECT_NEAR(back.left(), px(4300), 1.5); // 6000 less the front's right edge at 1700
    EXPECT_NEAR(back.width(), front.width(), 1);
    EXPECT_EQ(back.top(), front.top());
}

TEST_F(PagePreview, SizesAndEdgeCases) {
    const QImage letter = modPictureBox::drawPagePreview(&shape, 8500, 11000, 2500, 1000, 0, 0, 500,
                                                         250, 10, 3, false, 0, 0, false, false);
    // 1062 x 1375 mils (1062.5 goes to the even 1062) at 96 pixels per inch.
    EXPECT_EQ(letter.size(), QSize(102, 132));
    // Without numbers nothing is highlighted, whatever the range.
    const QImage plain = modPictureBox::drawPagePreview(&shape, 6000, 4000, 1500, 1500, 250, 250,
                                                        400, 500, 2, 3, false, 1, 6, false, false);
    EXPECT_EQ(countColour(plain, qRgb(255, 255, 128)), 0);
    // A label width below one mil: the empty picture.
    const QImage empty = modPictureBox::drawPagePreview(&shape, 6000, 4000, 0.5, 1500, 250, 250,
                                                        400, 500, 2, 3, true, 1, 6, false, false);
    EXPECT_LE(empty.width(), 1);
    // Shapes without a region: plain label rectangles, highlighted as asked.
    NoShapes none;
    const QImage boxes = modPictureBox::drawPagePreview(&none, 6000, 4000, 1500, 1500, 250, 250,
                                                        400, 500, 2, 3, true, 1, 1, false, false);
    EXPECT_GT(countColour(boxes, qRgb(255, 255, 128)), 50);
}

// A grid far larger than its sheet, as typed while a stock is edited (999 labels down and
// across): only the labels that show are asked for their shape and drawn, so the preview comes
// at once instead of after seconds, and it is the picture of the labels that show.
TEST_F(PagePreview, AGridLargerThanItsSheetDrawsOnlyTheLabelsThatShow) {
    class CountedLabel : public RoundedLabel {
    public:
        using RoundedLabel::RoundedLabel;
        gdi::RegionPtr getWin32RegionInPixels(devices::Surface *device, int32_t dx,
                                              int32_t dy) const override {
            ++asked;
            return RoundedLabel::getWin32RegionInPixels(device, dx, dy);
        }
        mutable int asked = 0;
    };
    const auto preview = [](const CountedLabel &label, int32_t rows, int32_t columns) {
        return modPictureBox::drawPagePreview(&label, 6000, 4000, 1500, 1500, 250, 250, 400, 500,
                                              rows, columns, false, 0, 0, false, false);
    };
    // Five columns and four rows of labels more than cover the sheet and its shadow.
    const CountedLabel huge(1500, 1500), fitting(1500, 1500);
    const QImage all = preview(huge, 999, 999);
    EXPECT_EQ(all, preview(fitting, 4, 5));
    EXPECT_LE(huge.asked, fitting.asked + 1);
    // Seen from the back the grid runs off the sheet's left edge instead.
    const CountedLabel back(1500, 1500);
    modPictureBox::drawPagePreview(&back, 6000, 4000, 1500, 1500, 250, 250, 400, 500, 999, 999,
                                   false, 0, 0, false, true);
    EXPECT_LE(back.asked, fitting.asked + 1);
}

TEST_F(PagePreview, Golden) {
    const RoundedLabel label(3500, 3000);
    const QImage image = modPictureBox::drawPagePreview(&label, 8500, 11000, 3500, 3000, 250, 500,
                                                        600, 500, 3, 2, true, 2, 3, false, false);
    // Text may differ by a pixel or two between font builds.
    EXPECT_TRUE(lwtest::matchesGolden(QStringLiteral("template-page-preview"), image, 8, 12));
}
} // namespace
