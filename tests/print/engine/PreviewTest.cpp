// One page drawn on a picture as it will print, and the part of the paper the printer reaches.
#include "EngineTestSupport.h"

#include "platform/devices/PictureBox.h"
#include "print/clsPaperMetrics.h"
#include "print/clsPrinterSettings.h"

#include <gtest/gtest.h>

using namespace engtest;

namespace {
class Preview : public EngineTest {
protected:
    // A Letter page at the screen's 96 dots per inch, addressed in mils.
    std::shared_ptr<devices::PictureBox> page() {
        auto box = std::make_shared<devices::PictureBox>(816, 1056, 96);
        box->setUserScale(0, 0, 8500, 11000);
        return box;
    }
    // The box around the pixels of that colour; empty when there are none.
    static QRect extentOf(const QImage &image, QRgb colour) {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == colour) r |= QRect(x, y, 1, 1);
        return r;
    }
};
} // namespace

TEST_F(Preview, ALaterPageShowsTheLabelsItWillPrint) {
    QList<int32_t> sequence;
    StopTestScope stop([&sequence](clsDrawContext &context, int32_t, auto &, bool &, bool &) {
        sequence << context.getSequencePos();
        EXPECT_EQ(context.getPrintContext()->getLabelContext()->getStartPosition(), 1);
        EXPECT_EQ(context.getPrintContext()->getLabelContext()->getEndPosition(), 17);
        EXPECT_EQ(context.getPrintContext()->getPageContext()->getTotal(), 1);
        return false;
    });
    RecordingBackEnd session;
    auto document = makeDocument({}, {.copies = 17}, QStringLiteral("Office"));
    document->getPrinterSettings()->setXCaliberation(100);
    fakeNamed(*document, "static")->fillColor = 0x0000FF;
    const auto box = page();
    clsPrintEngine engine;
    ASSERT_TRUE(engine.previewCurrentPage(box, document, nullptr, 1, 0, false, false));
    EXPECT_EQ(sequence, QList<int32_t>({7, 8, 9, 10, 11, 12}));
    // On the sheet as it stands: no printer margins, no calibration, no job.
    ASSERT_EQ(session.labels.size(), 6u);
    EXPECT_EQ(session.labels[0].x, 500);
    EXPECT_EQ(session.labels[1].x, 500 + 3500 + 250);
    EXPECT_EQ(session.labels[2].y, 2500);
    EXPECT_EQ(session.stepsOf({"start", "page", "end page", "end"}), QStringList());
    // The red object of the first label sits 100 mils into its cell.
    const QRect red = extentOf(box->picture(), 0xFF0000);
    EXPECT_NEAR(red.left(), (500 + 100) * 0.096, 1.5);
    EXPECT_NEAR(red.top(), (500 + 100) * 0.096, 1.5);
    // The page's own scale is the caller's again.
    EXPECT_EQ(box->scaleWidth(), 8500);
}

TEST_F(Preview, ACardPrintersPreviewSendsNoStripe) {
    RecordingBackEnd session;
    auto document = makeDocument({.rows = 1, .columns = 1}, {}, QStringLiteral("Office"));
    document->getPrinterSettings()->setPrinterType(0);
    setStripeTracks(*document, "123", "", "");
    clsPrintEngine engine;
    ASSERT_TRUE(engine.previewCurrentPage(page(), document, nullptr, 0, 0, false, false));
    EXPECT_EQ(session.labels.size(), 1u);
    EXPECT_TRUE(session.stripeCommands.isEmpty());
    EXPECT_TRUE(office->jobs.empty());
}

TEST_F(Preview, APreviewAsPicturesPaintsOnThePageItself) {
    RecordingBackEnd session;
    auto document = makeDocument({.rows = 1, .columns = 1}, {}, QStringLiteral("Office"));
    fakeNamed(*document, "static")->fillColor = 0x00FF00; // (100, 100) to (1100, 600)
    document->getPrinterSettings()->setPrintInverted(true);
    const auto box = page();
    clsPrintEngine engine;
    ASSERT_TRUE(engine.previewCurrentPage(box, document, nullptr, 0, 0, true, false));
    EXPECT_TRUE(session.pictures.empty());
    // Mirrored within the label at (500, 500), 3500 mils wide.
    const QRect green = extentOf(box->picture(), 0x00FF00);
    EXPECT_NEAR(green.left(), (500 + 3500 - 1100) * 0.096, 1.5);
    EXPECT_NEAR(green.right(), (500 + 3500 - 100) * 0.096, 1.5);
}

TEST_F(Preview, ThePrintableAreaIsFramedInsideTheUnprintableMargins) {
    clsPaperMetrics metrics;
    metrics.left_offset(250);
    metrics.top_offset(200);
    metrics.right_offset(250);
    metrics.bottom_offset(300);
    const auto box = page();
    clsPrintEngine engine;
    engine.drawBorderForPrintableArea(nullptr, box.get());
    EXPECT_EQ(extentOf(box->picture(), 0xC0C0C0), QRect());
    engine.drawBorderForPrintableArea(&metrics, box.get());
    const QImage picture = box->picture();
    const QRect frame = extentOf(picture, 0xC0C0C0);
    // The right and bottom edges are the last pixels before them.
    EXPECT_NEAR(frame.left(), 250 * 0.096, 1);
    EXPECT_NEAR(frame.top(), 200 * 0.096, 1);
    EXPECT_NEAR(frame.right(), 8250 * 0.096 - 1, 1);
    EXPECT_NEAR(frame.bottom(), 10700 * 0.096 - 1, 1);
    // Dotted: not every pixel of its top edge is inked.
    int inked = 0;
    for (int x = frame.left(); x <= frame.right(); ++x)
        inked += (picture.pixel(x, frame.top()) & 0xFFFFFF) == 0xC0C0C0;
    EXPECT_GT(inked, 50);
    EXPECT_LT(inked, frame.width());
}

TEST_F(Preview, EveryLabelIsCutToTheLabelShapeAtItsOwnCellWhateverThePicturesScale) {
    // An oval label wholly covered in red: at every cell the middle is red and the cell's
    // corners are not, on a page at the screen's resolution and on one at twice it, drawn one
    // after the other by the same engine.
    RecordingBackEnd session;
    auto document = makeDocument({}, {.copies = 6}, QStringLiteral("Office"));
    document->getPageSettings()->getTemplateInfo()->getOutlineObject()->setLabelShapeType(2);
    addFake(*document, QStringLiteral("ground"), 0, 0, 3500, 2000)->fillColor = 0x0000FF;
    clsPrintEngine engine;
    for (const int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        auto box =
            std::make_shared<devices::PictureBox>(8500 * dpi / 1000, 11000 * dpi / 1000, dpi);
        box->setUserScale(0, 0, 8500, 11000);
        ASSERT_TRUE(engine.previewCurrentPage(box, document, nullptr, 0, 0, false, false));
        const QImage image = box->picture();
        const double perMil = dpi / 1000.0;
        const auto colourAt = [&](double xMils, double yMils) {
            return image.pixel(int(xMils * perMil), int(yMils * perMil)) & 0xFFFFFF;
        };
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 2; ++column) {
                SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
                const double left = 500 + column * (3500 + 250), top = 500 + row * 2000;
                EXPECT_EQ(colourAt(left + 1750, top + 1000), 0xFF0000u);
                EXPECT_EQ(colourAt(left + 1750, top + 40), 0xFF0000u);
                for (const auto &[dx, dy] :
                     {std::pair{60, 60}, {3440, 60}, {60, 1940}, {3440, 1940}})
                    EXPECT_NE(colourAt(left + dx, top + dy), 0xFF0000u) << dx << ", " << dy;
            }
        }
    }
}
