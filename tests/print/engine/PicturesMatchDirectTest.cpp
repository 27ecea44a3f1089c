// A label printed as a picture (Print As Graphics) has the bars of the label printed directly:
// the same document printed both ways to the PDF printer, each page read back through poppler at
// four times the printer's resolution, and the bars' edges compared in printer dots.
#include "EngineTestSupport.h"

#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeProperties.h"
#include "barcode/object/clsHRTextProperties.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/modClasses.h"
#include "objects/clsVariableData.h"
#include "print/clsPrinterSettings.h"

#include "WaitBounds.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace engtest;

namespace {
constexpr int kPrinterDpi = 300; // the office printer's
constexpr int kReadScale = 4;    // poppler's dots to a printer dot

struct Symbol {
    const char *name;
    int32_t codeType;
    QString data;
    double angle;
    int32_t top, width, height; // mils, the box as drawn upright
    double ratio, reduction;
};

// Where the ink changes along one row or column of a read-back strip, in printer dots from the
// strip's start: the first dark dot of every bar and the first light dot after it.
std::vector<int> inkEdges(const QImage &strip, bool alongRow) {
    std::vector<int> edges;
    const int n = alongRow ? strip.width() : strip.height();
    const int middle = (alongRow ? strip.height() : strip.width()) / 2;
    bool dark = false;
    for (int i = 0; i < n; ++i) {
        const QRgb c = alongRow ? strip.pixel(i, middle) : strip.pixel(middle, i);
        const bool d = qGray(c) < 128;
        if (d != dark) edges.push_back(i);
        dark = d;
    }
    // In printer dots, to the nearest: the page's printable corner need not lie on one of
    // poppler's dots, and an image's rows are sampled otherwise than a rectangle's edges.
    std::vector<int> dots;
    for (int e : edges) dots.push_back((e + kReadScale / 2) / kReadScale);
    return dots;
}

// Where the ink of each printer-dot column of a strip read back at kReadScale starts and ends,
// in printer dots to the nearest (the first dark dot, and the first light dot after the last
// dark one; -1 for a column without ink), and the first and last column with ink.
struct InkExtent {
    std::vector<int> top, bottom;
    int first = -1, last = -1;
};
InkExtent inkExtent(const QImage &strip) {
    const auto dots = [](int e) { return e < 0 ? -1 : (e + kReadScale / 2) / kReadScale; };
    InkExtent extent;
    for (int column = 0; column < strip.width() / kReadScale; ++column) {
        const int x = column * kReadScale + kReadScale / 2; // the middle of the dot
        int top = -1, bottom = -1;
        for (int y = 0; y < strip.height(); ++y)
            if (qGray(strip.pixel(x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y + 1;
            }
        extent.top.push_back(dots(top));
        extent.bottom.push_back(dots(bottom));
        if (top >= 0) {
            if (extent.first < 0) extent.first = column;
            extent.last = column;
        }
    }
    return extent;
}

std::string listed(const std::vector<int> &v) {
    std::string s;
    for (int e : v) s += std::to_string(e) + ' ';
    return s;
}

class PicturesMatchDirect : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        modBarcodeClasses::registerBarcodeClasses();
        modBarcode::initializeBarcodeEncodingTables();
    }

    // 2 x 2 labels of 3901 x 5001 mils (no whole number of dots either way) inside the office
    // printer's printable area, each with one symbol at (150, 1000), four copies.
    std::shared_ptr<clsDocument> sheetOf(const Symbol &s) {
        auto document = makeDocument({.rows = 2,
                                      .columns = 2,
                                      .labelWidth = 3901,
                                      .labelHeight = 5001,
                                      .leftMargin = 300,
                                      .topMargin = 200,
                                      .columnSeparation = 101},
                                     {.copies = 4}, QStringLiteral("Office"));
        const auto objects = document->getDesigns()
                                 ->getCurrentDesign()
                                 ->getFrontLayers()
                                 ->getCurrentLayer()
                                 ->getObjects();
        objects->clearAllObjects();
        auto holder = modClasses::createObject(7);
        auto *barcode = dynamic_cast<clsBarcode *>(holder->getObjectData().get());
        EXPECT_NE(barcode, nullptr);
        barcode->setCodeType(s.codeType);
        barcode->includeCheckDigit(true);
        const auto properties = barcode->getBarcodeProperties();
        properties->setBarRatio(s.ratio);
        properties->setBarReduction(s.reduction);
        properties->setAngle(s.angle);
        properties->getHRTextProperties().setTextDisplayed(false);
        barcode->getVariableData()->setFixedInputData(s.data);
        barcode->setLeft(150);
        barcode->setTop(s.top);
        barcode->setWidth(s.width);
        barcode->setHeight(s.height);
        objects->addObject(holder);
        return document;
    }

    // Every label printed, drawn directly or as pictures: the PDF kept under a name of its own.
    QString printed(const std::shared_ptr<clsDocument> &document, bool asPicture) {
        clsPrintEngine engine;
        EXPECT_TRUE(engine.printPages(document, 0, 0, 0, asPicture, kPrinterDpi, false, false));
        const QString path = folder.filePath(asPicture ? QStringLiteral("pictures.pdf")
                                                       : QStringLiteral("direct.pdf"));
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(keptPdf(), path));
        return path;
    }

    // A strip of a printed page (mils from the printable corner, where the PDF page starts),
    // read back at kReadScale dots a dot.
    static QImage strip(const QString &pdf, const QRectF &mils) {
        const double dots = kPrinterDpi * kReadScale / 1000.0;
        const QRect area(int(mils.x() * dots), int(mils.y() * dots), int(mils.width() * dots),
                         int(mils.height() * dots));
        QTemporaryDir dir;
        const QString stem = dir.filePath(QStringLiteral("strip"));
        QProcess poppler;
        poppler.start(QStringLiteral("pdftoppm"),
                      {"-r", QString::number(kPrinterDpi * kReadScale), "-x",
                       QString::number(area.x()), "-y", QString::number(area.y()), "-W",
                       QString::number(area.width()), "-H", QString::number(area.height()),
                       "-singlefile", "-png", pdf, stem});
        EXPECT_TRUE(poppler.waitForFinished(lwtest::kProgramWaitMs) && poppler.exitCode() == 0);
        return QImage(stem + QStringLiteral(".png"));
    }

    // The symbol's bars on the first row of labels, across them (widths and spaces) and along
    // its first bar (where the bars start and end), drawn directly and as pictures.
    void expectSameBars(const Symbol &s) {
        const auto document = sheetOf(s);
        const QString direct = printed(document, false), pictures = printed(document, true);
        // The labels start 200 mils down the printable area.
        const QRectF across(0, 200 + s.top + s.height / 2.0 - 5, 8000, 10);
        const std::vector<int> directAcross = inkEdges(strip(direct, across), true);
        ASSERT_GE(directAcross.size(), 4u) << s.name;
        EXPECT_EQ(listed(inkEdges(strip(pictures, across), true)), listed(directAcross))
            << s.name << ", across the bars";
        // Down the middle of the first bar, from above the box to below it.
        const double column =
            ((directAcross[0] + directAcross[1]) / 2.0 + 0.5) * 1000 / kPrinterDpi;
        const QRectF along(column - 1, 100 + s.top, 2, s.height + 200);
        const std::vector<int> directAlong = inkEdges(strip(direct, along), false);
        EXPECT_EQ(directAlong.size(), 2u) << s.name;
        EXPECT_EQ(listed(inkEdges(strip(pictures, along), false)), listed(directAlong))
            << s.name << ", along the first bar";
    }
};
} // namespace

// The picture's dots are the printer's: every module as many whole dots as directly, upright and
// upside down, on labels of no whole number of dots either way; a long symbol's bars start and
// end on the dots they do directly.
TEST_F(PicturesMatchDirect, BarsAreTheDirectlyPrintedBars) {
    const Symbol symbols[] = {
        {"Codabar upright", 11, QStringLiteral("B76-B"), 0, 1000, 3520, 560, 2.5, 10},
        {"Codabar upside down", 11, QStringLiteral("B76-B"), 180, 1000, 3520, 560, 2.5, 10},
        {"long Code 128", 8, QStringLiteral("LABELWRIGHT-0123456789-abc"), 0, 2200, 3300, 500, 3,
         0},
    };
    for (const Symbol &s : symbols) expectSameBars(s);
}

// A long Code 128 (a 3.3-inch box, 990 printer dots) printed as a picture has the bars it has
// printed directly: every bar's top and bottom rows, and the symbol's two ends, on the same
// printer dots across the whole symbol.
TEST_F(PicturesMatchDirect, ALongCode128HasTheSameTopBottomAndEndsBothWays) {
    const Symbol s = {
        "long Code 128", 8, QStringLiteral("LABELWRIGHT-0123456789-abc"), 0, 2200, 3300, 500, 3, 0};
    const auto document = sheetOf(s);
    const QString direct = printed(document, false), pictures = printed(document, true);
    // The first row of labels, 200 mils down the printable area, from above the box to below.
    const QRectF area(0, 200 + s.top - 100, 4200, s.height + 200);
    const InkExtent d = inkExtent(strip(direct, area));
    const InkExtent p = inkExtent(strip(pictures, area));
    ASSERT_GT(d.last - d.first, 800) << "the symbol read back directly";
    EXPECT_EQ(p.first, d.first) << "left end";
    EXPECT_EQ(p.last, d.last) << "right end";
    ASSERT_EQ(p.top.size(), d.top.size());
    std::string differing;
    int count = 0;
    for (size_t x = 0; x < d.top.size(); ++x)
        if (p.top[x] != d.top[x] || p.bottom[x] != d.bottom[x]) {
            if (++count <= 8)
                differing += std::to_string(x) + ": " + std::to_string(d.top[x]) + "-" +
                             std::to_string(d.bottom[x]) + " as " + std::to_string(p.top[x]) + "-" +
                             std::to_string(p.bottom[x]) + "; ";
        }
    EXPECT_EQ(count, 0) << "columns whose bars start or end elsewhere (direct as picture): "
                        << differing;
}
