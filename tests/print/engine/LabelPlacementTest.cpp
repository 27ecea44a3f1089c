// Where each label of a run lands: its cell on the sheet, the position on the printer (its
// unprintable margins, the calibration, a narrow stock's alignment) and what is skipped.
#include "EngineTestSupport.h"

#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "document/modClasses.h"
#include "objects/clsRectangle.h"
#include "platform/devices/PictureBox.h"
#include "print/clsPaperMetrics.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/modPrint.h"

#include <gtest/gtest.h>

using namespace engtest;

TEST(LabelCells, RowsAndColumnsFollowThePrintDirectionAndTheSide) {
    struct Case {
        int32_t cell, rows, columns;
        bool mirrored, downFirst;
        int32_t row, column;
    };
    const Case cases[] =
        {
            {0, 3, 2, false, false, 0, 0}, // across first
            {1, 3, 2, false, false, 0, 1},
            {2, 3, 2, false, false, 1, 0},
            {5, 3, 2, false, false, 2, 1},
            {6, 3, 2, false, false, 0, 0}, // the next sheet
            {1, 3, 2, false, true, 1, 0},  // down first
            {3, 3, 2, false, true, 0, 1},
            {0, 3, 2, true, false, 0, 1}, // the back of the sheet: columns from the right
            {3, 3, 2, true, false, 1, 0},
            {4, 0, 2, false, false, 0, 0}, // a stock without rows has one cell
        };
    for (const Case &c : cases) {
        EXPECT_EQ(clsPrintEngine::getLabelRow(c.cell, c.rows, c.columns, c.mirrored, c.downFirst),
                  c.row)
            << c.cell;
        EXPECT_EQ(
            clsPrintEngine::getLabelColumn(c.cell, c.rows, c.columns, c.mirrored, c.downFirst),
            c.column)
            << c.cell;
    }
}

TEST(LabelCells, ANarrowStockIsAlignedOnThePaper) {
    struct Case {
        int32_t orientation, alignment;
        double x, y;
    };
    // A stock 4000 mils wide (portrait) or high (landscape) on paper 8500 mils wide.
    const Case cases[] = {{1, 0, 0, 0},    {1, 1, 2250, 0}, {1, 2, 4500, 0}, {1, 7, 4500, 0},
                          {2, 0, 0, 4500}, {2, 1, 0, 2250}, {2, 2, 0, 0}};
    for (const Case &c : cases) {
        double x = -1, y = -1;
        modPrint::getAlignmentOffset(c.orientation, c.alignment, 4000, 4000, 8500, x, y);
        EXPECT_EQ(x, c.x) << c.orientation << " " << c.alignment;
        EXPECT_EQ(y, c.y) << c.orientation << " " << c.alignment;
    }
}

TEST(LabelCells, LandscapeTurnsTheUnprintableMargins) {
    clsPaperMetrics metrics;
    metrics.left_offset(1);
    metrics.right_offset(2);
    metrics.top_offset(3);
    metrics.bottom_offset(4);
    double l = 0, r = 0, t = 0, b = 0;
    clsPrintEngine::getPrintableMargins(metrics, 1, l, r, t, b);
    EXPECT_EQ(QList<double>({l, r, t, b}), QList<double>({1, 2, 3, 4}));
    clsPrintEngine::getPrintableMargins(metrics, 2, l, r, t, b);
    EXPECT_EQ(QList<double>({l, r, t, b}), QList<double>({3, 4, 2, 1}));
}

namespace {
class LabelPlacement : public EngineTest {
protected:
    // The office printer's Letter paper with unprintable margins of 250 mils left and right and
    // 200 mils top and bottom.
    void SetUp() override {
        EngineTest::SetUp();
        auto &letter = office->caps->papers[0];
        letter.left = letter.right = 635;
        letter.top = letter.bottom = 508;
        spooler::resetPrinters();
    }
    std::vector<PrintedLabel> printed(const std::shared_ptr<clsDocument> &document,
                                      int32_t side = 0) {
        RecordingBackEnd session;
        clsPrintEngine engine;
        EXPECT_TRUE(engine.printPages(document, 0, 0, side, false, 300, false, false));
        return session.labels;
    }
};
} // namespace

TEST_F(LabelPlacement, ThePrinterDrawsFromItsPrintableCornerMovedByTheCalibration) {
    auto document = makeDocument({.rows = 1, .columns = 1, .leftMargin = 1000, .topMargin = 1000},
                                 {}, QStringLiteral("Office"));
    auto labels = printed(document);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].x, 750);
    EXPECT_EQ(labels[0].y, 800);

    document->getPrinterSettings()->setXCaliberation(100);
    document->getPrinterSettings()->setYCaliberation(-50);
    labels = printed(document);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].x, 850);
    EXPECT_EQ(labels[0].y, 750);

    // A stock 4000 mils wide centred on the paper.
    auto narrow = makeDocument({.rows = 1,
                                .columns = 1,
                                .labelWidth = 4000,
                                .leftMargin = 0,
                                .topMargin = 0,
                                .pageWidth = 4000,
                                .alignment = 1},
                               {}, QStringLiteral("Office"));
    labels = printed(narrow);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].x, 2250 - 250);
}

TEST_F(LabelPlacement, OneEngineTakesEachRunsOwnDeviceCalibrationAndLabelSize) {
    // A preview, then two print runs, by the same engine: each places its labels by the device,
    // calibration and label size of its own time.
    auto document = makeDocument({.rows = 1, .columns = 2, .leftMargin = 1000, .topMargin = 1000},
                                 {.copies = 2}, QStringLiteral("Office"));
    clsPrintEngine engine;
    const auto run = [&](auto print) {
        RecordingBackEnd session;
        EXPECT_TRUE(print());
        std::vector<std::pair<double, double>> corners;
        for (const PrintedLabel &label : session.labels) corners.emplace_back(label.x, label.y);
        return corners;
    };
    auto box = std::make_shared<devices::PictureBox>(816, 1056, 96);
    box->setUserScale(0, 0, 8500, 11000);
    using Corners = std::vector<std::pair<double, double>>;
    EXPECT_EQ(
        run([&] { return engine.previewCurrentPage(box, document, nullptr, 0, 0, false, false); }),
        (Corners{{1000, 1000}, {1000 + 3500 + 250, 1000}}));
    document->getPrinterSettings()->setXCaliberation(100);
    EXPECT_EQ(run([&] { return engine.printPages(document, 0, 0, 0, false, 300, false, false); }),
              (Corners{{850, 800}, {850 + 3500 + 250, 800}}));
    document->getPrinterSettings()->setXCaliberation(0);
    document->getPageSettings()->setDocumentDimensions(3000, 2000);
    EXPECT_EQ(run([&] { return engine.printPages(document, 0, 0, 0, false, 300, false, false); }),
              (Corners{{750, 800}, {750 + 3000 + 250, 800}}));
}

TEST_F(LabelPlacement, TheBackOfASheetLaysTheColumnsOutFromTheRight) {
    Layout layout{
        .rows = 1, .columns = 2, .labelWidth = 3000, .leftMargin = 500, .columnSeparation = 250};
    auto document = makeDocument(layout, {.copies = 2}, QStringLiteral("Office"));
    document->getDocumentSettings()->setDoubleSided(true);
    const auto labels = printed(document, 1);
    ASSERT_EQ(labels.size(), 2u);
    // The first label in the right-hand column; the left edge is the page width less the left
    // margin, one gap and two labels.
    EXPECT_EQ(labels[0].column, 1);
    const double left = 8500 - (500 + 250 + 2 * 3000);
    EXPECT_EQ(labels[1].column, 0);
    EXPECT_EQ(labels[1].x, left - 250);
    EXPECT_EQ(labels[0].x, left + 3000 + 250 - 250);
    EXPECT_EQ(labels[0].side, 1);
}

TEST_F(LabelPlacement, AStockReachingPastThePaperStopsTheRunBeforeItsFirstLabel) {
    // Three labels of 4100 mils side by side: the third starts beyond the Letter paper. The run
    // stops once its job has the paper, before a page or a label, naming stock, paper and printer.
    auto document = makeDocument(
        {.rows = 1, .columns = 3, .labelWidth = 4100, .leftMargin = 250, .columnSeparation = 0},
        {.copies = 3}, QStringLiteral("Office"));
    document->getPageSettings()->getTemplateInfo()->setProductName(QStringLiteral("Wide 3-up"));
    RecordingBackEnd session;
    clsPrintEngine engine;
    EXPECT_FALSE(engine.printPages(document, 0, 0, 0, false, 300, false, false));
    EXPECT_TRUE(session.labels.empty());
    EXPECT_EQ(session.steps, QStringList({QStringLiteral("start"), QStringLiteral("abort")}));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text,
              QStringLiteral("The stock \"Wide 3-up\" does not fit the paper (Letter, 8.500 x "
                             "11.000 in) of the printer \"Office\": its labels reach past the "
                             "paper's edges.\r\n\r\nPrinting has been stopped."));

    // Two of 4250 mils from the paper's left edge to its right one reach into the unprintable
    // margins, not past the paper: they print.
    auto edgeToEdge = makeDocument(
        {.rows = 1, .columns = 2, .labelWidth = 4250, .leftMargin = 0, .columnSeparation = 0},
        {.copies = 2}, QStringLiteral("Office"));
    RecordingBackEnd printed;
    EXPECT_TRUE(engine.printPages(edgeToEdge, 0, 0, 0, false, 300, false, false));
    ASSERT_EQ(printed.labels.size(), 2u);
    EXPECT_TRUE(printed.labels[0].drawn);
    EXPECT_TRUE(printed.labels[1].drawn);
}

TEST_F(LabelPlacement, OnlyCardPrintersWithAnEnabledTrackGetTheStripe) {
    struct Case {
        int32_t printerType;
        bool tracks;
        int commands;
    };
    const Case cases[] = {{5, false, 0}, {-1, true, 0}, {5, true, 1}, {2, true, 1}};
    for (const Case &c : cases) {
        auto document = makeDocument({.rows = 1, .columns = 1}, {}, QStringLiteral("Office"));
        document->getPrinterSettings()->setPrinterType(c.printerType);
        setStripeTracks(*document, c.tracks ? "DATA" : "", "", "");
        RecordingBackEnd session;
        clsPrintEngine engine;
        EXPECT_TRUE(engine.printPages(document, 0, 0, 0, false, 300, false, false));
        EXPECT_EQ(session.stripeCommands.size(), c.commands) << c.printerType;
    }
}

TEST_F(LabelPlacement, GradientsTranslucencyAndMaskColoursNeedBitmapPrinting) {
    auto document = makeDocument({}, {}, QStringLiteral("Office"));
    EXPECT_FALSE(modPrint::isBitmapPrintingRequired(nullptr));
    EXPECT_FALSE(modPrint::isBitmapPrintingRequired(document.get()));
    auto holder = modClasses::createObject(1);
    holder->reshape(0, 0, 500, 500);
    auto *rectangle = dynamic_cast<clsRectangle *>(holder->getObjectData().get());
    ASSERT_NE(rectangle, nullptr);
    rectangle->getFillProperties()->setFillStyle(1);
    document->getDesigns()
        ->getCurrentDesign()
        ->getFrontLayers()
        ->getCurrentLayer()
        ->getObjects()
        ->addObject(holder);
    EXPECT_TRUE(modPrint::isBitmapPrintingRequired(document.get()));
    rectangle->getFillProperties()->setFillStyle(0);
    EXPECT_FALSE(modPrint::isBitmapPrintingRequired(document.get()));
    document->getDesigns()->getCurrentDesign()->getFrontLayers()->getCurrentLayer()->setOpacity(50);
    EXPECT_TRUE(modPrint::isBitmapPrintingRequired(document.get()));
}

TEST_F(LabelPlacement, CropMarksSurroundEachLabelWhereItIsPrinted) {
    // Ink of the printed page (100 dots per inch) within 10 mils of a point on the paper.
    auto inkNear = [](const QImage &page, double x, double y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(page.pixel(int(x / 10) + dx, int(y / 10) + dy)) < 128) return true;
        return false;
    };
    struct Case {
        int32_t style;
        bool corner, armLeft, armAbove, edgeTop, diagonal;
    };
    // At the label's top-left corner (1000, 1000): the corner itself, a cross's arms 60 mils
    // out, the top edge 1000 mils along, and a point off both edges.
    const Case cases[] = {{0, false, false, false, false, false},
                          {1, true, false, false, true, false},
                          {2, true, true, true, false, false}};
    for (const Case &c : cases) {
        auto document =
            makeDocument({.rows = 1, .columns = 1, .leftMargin = 1000, .topMargin = 1000}, {},
                         QStringLiteral("Office"));
        auto *object = fakeNamed(*document, "static");
        object->fillPattern = 1; // the label itself prints nothing
        document->getPrinterSettings()->setCropMarks(c.style);
        clsPrintEngine engine;
        ASSERT_TRUE(engine.printPages(document, 0, 0, 0, false, 300, false, false));
        const auto pages = pdfPages(keptPdf(), 100);
        ASSERT_EQ(pages.size(), 1u);
        const QImage &page = pages[0];
        EXPECT_EQ(inkNear(page, 1000, 1000), c.corner) << c.style;
        EXPECT_EQ(inkNear(page, 940, 1000), c.armLeft) << c.style;
        EXPECT_EQ(inkNear(page, 1000, 940), c.armAbove) << c.style;
        EXPECT_EQ(inkNear(page, 2000, 1000), c.edgeTop) << c.style;
        EXPECT_EQ(inkNear(page, 940, 940), c.diagonal) << c.style;
        // The opposite corner, 3500 x 2000 mils on.
        EXPECT_EQ(inkNear(page, 4500, 3000), c.corner) << c.style;
    }
}
