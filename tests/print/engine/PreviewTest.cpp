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
