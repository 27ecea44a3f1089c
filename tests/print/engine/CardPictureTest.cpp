// Printing through the card picture: the label rendered once a page at the print resolution,
// repainted only where its variable objects change, painted (mirrored when inverted) at each cell.
#include "EngineTestSupport.h"

#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeProperties.h"
#include "barcode/object/clsHRTextProperties.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObjectGroup.h"
#include "document/modClasses.h"
#include "graphics/clsPictureBox.h"
#include "objects/clsCounter.h"
#include "objects/clsSerializedData.h"
#include "objects/clsText.h"
#include "objects/clsVariableData.h"
#include "print/clsPrinterSettings.h"

#include <gtest/gtest.h>

using namespace engtest;

namespace {
class CardPicture : public EngineTest {
protected:
    bool printAsPictures(const std::shared_ptr<clsDocument> &document, int32_t dpi = 300) {
        clsPrintEngine engine;
        const int32_t last = int32_t(document->getPagesToPrint()) - 1;
        return engine.printPages(document, 0, last, 0, true, dpi, false, false);
    }
    // The colour at a point of the label (mils) in a painted picture of the label's size.
    static QRgb at(const QImage &picture, double x, double y) {
        return picture.pixel(int(x * picture.width() / 3500), int(y * picture.height() / 2000)) &
               0xFFFFFF;
    }
};
} // namespace

TEST_F(CardPicture, ThePictureHasTheLabelsSizeAtThePrintResolution) {
    RecordingBackEnd session;
    auto document = makeDocument({.rows = 1, .columns = 1}, {}, QStringLiteral("Office"));
    ASSERT_TRUE(printAsPictures(document, 300));
    ASSERT_EQ(session.pictures.size(), 1u);
    EXPECT_EQ(session.pictures[0].size(), QSize(1050, 600));
    ASSERT_TRUE(printAsPictures(document, 600));
    EXPECT_EQ(session.pictures[1].size(), QSize(2100, 1200));
    // The picture goes back to the pool with its page.
    EXPECT_EQ(doctest::freePictureBoxes(), frmScratchPicBoxes::kPictureBoxes);
}

TEST_F(CardPicture, AStaticLabelIsRenderedOnceAndPaintedAtEveryCell) {
    RecordingBackEnd session;
    auto document = makeDocument({}, {.copies = 6}, QStringLiteral("Office"));
    ASSERT_TRUE(printAsPictures(document));
    ASSERT_EQ(session.pictures.size(), 6u);
    for (const QImage &picture : session.pictures)
        EXPECT_EQ(picture.cacheKey(), session.pictures[0].cacheKey());
    EXPECT_EQ(fakeNamed(*document, "static")->calls.count(QStringLiteral("draw")), 1);
    // Six placed labels, each a painted picture at its cell.
    EXPECT_EQ(session.stepsOf({"label", "picture"}).size(), 12);
}

TEST_F(CardPicture, OnlyWhatTheVariableObjectsCoverIsRepainted) {
    RecordingBackEnd session;
    auto document =
        makeDocument({.rows = 5, .columns = 2}, {.copies = 10}, QStringLiteral("Office"));
    auto *fixed = fakeNamed(*document, "static"); // at (100, 100), 1000 x 500
    fixed->fillColor = 0x0000FF;
    auto *counter = addFake(*document, "counter", 2000, 1000, 1000, 500);
    counter->serialized = true;
    counter->serialUpdate = true;
    // Before every label both objects change colour; only the counter's is printed.
    StopTestScope stop([&](clsDrawContext &context, int32_t, auto &, bool &, bool &) {
        const int32_t n = context.getSequencePos();
        fixed->fillColor = 0x101010 * n; // greys and greens read alike as RGB
        counter->fillColor = 0x001000 * n;
        return false;
    });
    ASSERT_TRUE(printAsPictures(document));
    ASSERT_EQ(session.pictures.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        const QImage &picture = session.pictures[size_t(n - 1)];
        EXPECT_EQ(at(picture, 2500, 1250), QRgb(0x001000 * n)) << n;
        EXPECT_EQ(at(picture, 600, 350), QRgb(0x101010)) << n;
        EXPECT_EQ(at(picture, 3300, 1800), QRgb(0xFFFFFF)) << n;
    }
}

TEST_F(CardPicture, InvertedPrintingPaintsEveryLabelMirrored) {
    RecordingBackEnd session;
    auto document =
        makeDocument({.rows = 1, .columns = 2}, {.copies = 2}, QStringLiteral("Office"));
    fakeNamed(*document, "static")->fillColor = 0x00FF00; // (100, 100) to (1100, 600)
    document->getPrinterSettings()->setPrintInverted(true);
    ASSERT_TRUE(printAsPictures(document));
    ASSERT_EQ(session.pictures.size(), 2u);
    for (const QImage &picture : session.pictures) {
        EXPECT_EQ(at(picture, 3500 - 600, 350), 0x00FF00u);
        EXPECT_EQ(at(picture, 600, 350), 0xFFFFFFu);
    }
}

TEST_F(CardPicture, WithoutAFreePictureThePageFails) {
    std::vector<clsPictureBox> taken(frmScratchPicBoxes::kPictureBoxes);
    RecordingBackEnd session;
    auto document = makeDocument({}, {.copies = 2}, QStringLiteral("Office"));
    EXPECT_FALSE(printAsPictures(document));
    EXPECT_EQ(session.steps.last(), QStringLiteral("abort"));
    EXPECT_TRUE(session.pictures.empty());
    EXPECT_FALSE(shownTexts().isEmpty()); // the pool says it is exhausted
}

TEST_F(CardPicture, VariableObjectsReachOnlyThePictureNeverThePrintedPage) {
    auto document =
        makeDocument({.rows = 1, .columns = 2}, {.copies = 2}, QStringLiteral("Office"));
    auto holder = modClasses::createObject(6);
    holder->reshape(500, 500, 2000, 800);
    auto *counter = dynamic_cast<clsCounter *>(holder->getObjectData().get());
    ASSERT_NE(counter, nullptr);
    counter->getSerialDataProperties().setStart(QStringLiteral("41"));
    counter->getSerialDataProperties().setStep(1);
    document->getDesigns()
        ->getCurrentDesign()
        ->getFrontLayers()
        ->getCurrentLayer()
        ->getObjects()
        ->addObject(holder);
    ASSERT_TRUE(printAsPictures(document));
    EXPECT_EQ(pdfText(keptPdf()).trimmed(), QString());
    // Drawn directly, the same labels print their values as text.
    clsPrintEngine engine;
    ASSERT_TRUE(engine.printPages(document, 0, 0, 0, false, 300, false, false));
    const QString text = pdfText(keptPdf());
    EXPECT_TRUE(text.contains(QStringLiteral("41")) && text.contains(QStringLiteral("42")))
        << text.toStdString();
}

// A counter inside a group, at any depth of grouping, takes its value for every label printed
// as a picture, exactly as the same counter outside a group does, whether each label has a page
// of its own or a page holds several; the pictures are those of the labels drawn with the
// counter on its own.
TEST_F(CardPicture, VariableObjectsInsideGroupsChangeFromLabelToLabel) {
    const auto counterAt = [](int32_t x, int32_t y) {
        auto holder = modClasses::createObject(6);
        holder->reshape(x, y, 1500, 600);
        auto *counter = dynamic_cast<clsCounter *>(holder->getObjectData().get());
        EXPECT_NE(counter, nullptr);
        counter->getSerialDataProperties().setStart(QStringLiteral("41"));
        counter->getSerialDataProperties().setStep(7);
        return holder;
    };
    const auto groupOf = [](const std::vector<clsObjectPtr> &members) {
        auto group = modClasses::createObject(11);
        auto *data = dynamic_cast<clsObjectGroup *>(group->getObjectData().get());
        EXPECT_NE(data, nullptr);
        for (const auto &m : members) data->addObject(m.get());
        return group;
    };
    const auto print = [&](clsObjectPtr object, int32_t columns) {
        RecordingBackEnd session;
        auto document = makeDocument({.rows = 1, .columns = columns, .labelWidth = 1800},
                                     {.copies = 4}, QStringLiteral("Office"));
        document->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->addObject(object);
        EXPECT_TRUE(printAsPictures(document, 150));
        return session.pictures;
    };
    for (const int32_t columns : {1, 4}) {
        const auto alone = print(counterAt(100, 1000), columns);
        ASSERT_EQ(alone.size(), 4u);
        for (size_t n = 1; n < 4; ++n) EXPECT_NE(alone[n - 1], alone[n]) << columns;
        // The counter's area of the labels (0 to 1333 mils across); with a text above the
        // counter only its band (966 to 1766 mils down).
        const QRect whole(0, 0, 200, 300), band(0, 145, 200, 120);
        struct Case {
            const char *name;
            clsObjectPtr object;
            QRect compared;
        };
        auto neighbour = modClasses::createObject(1);
        neighbour->reshape(1400, 1600, 300, 300);
        auto caption = modClasses::createObject(5);
        auto *text = dynamic_cast<clsText *>(caption->getObjectData().get());
        ASSERT_NE(text, nullptr);
        text->setTextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 No.}"));
        text->setCoordinates(100, 200, 600, 300); // above the counter, within its width
        text->recalculateBounds();
        const Case cases[] = {
            {"in a group", groupOf({counterAt(100, 1000), neighbour}), whole},
            {"two groups deep", groupOf({groupOf({counterAt(100, 1000)}), neighbour}), whole},
            {"alone in a group", groupOf({counterAt(100, 1000)}), whole},
            {"in a group with a text", groupOf({counterAt(100, 1000), caption}), band},
            {"beside a text two groups deep", groupOf({groupOf({counterAt(100, 1000)}), caption}),
             band},
        };
        for (const Case &c : cases) {
            const auto grouped = print(c.object, columns);
            ASSERT_EQ(grouped.size(), 4u) << c.name;
            for (size_t n = 0; n < 4; ++n) {
                // The group's other member is on every label; the counter's area is as alone.
                EXPECT_EQ(grouped[n].copy(c.compared), alone[n].copy(c.compared))
                    << c.name << ", " << columns << " a page, label " << n;
            }
        }
    }
}

// A numbered ISBN symbol whose title line ("ISBN 123-456-789-X") reaches past its box on both
// sides: every label printed as a picture shows its own number whole, as the first label of a
// run starting at that number shows it, with nothing left of the number before.
TEST_F(CardPicture, ABookNumberWiderThanItsBoxIsRepaintedWholeFromLabelToLabel) {
    modBarcodeClasses::registerBarcodeClasses();
    modBarcode::initializeBarcodeEncodingTables();
    const auto print = [&](const QString &start, int32_t labels) {
        RecordingBackEnd session;
        auto document =
            makeDocument({.rows = 1, .columns = 1}, {.copies = labels}, QStringLiteral("Office"));
        auto holder = modClasses::createObject(7);
        auto *barcode = dynamic_cast<clsBarcode *>(holder->getObjectData().get());
        EXPECT_NE(barcode, nullptr);
        barcode->setCodeType(3); // ISBN
        barcode->getBarcodeProperties()->getHRTextProperties().setFontSize(16);
        const auto data = barcode->getVariableData();
        data->setDataSource(clsVariableData::SerialSource);
        clsSerializedData *serial = data->getSerialDataProperties();
        serial->setStart(start);
        serial->setMax(QStringLiteral("999999999"));
        serial->setStep(1);
        serial->setFixedLength(9);
        barcode->fitSizeToData(start);
        barcode->setLeft(800);
        barcode->setTop(500);
        barcode->setHeight(700);
        document->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->addObject(holder);
        EXPECT_TRUE(printAsPictures(document, 150));
        return session.pictures;
    };
    const auto run = print(QStringLiteral("123456789"), 3);
    ASSERT_EQ(run.size(), 3u);
    for (const auto &[label, start] :
         {std::pair{1, QStringLiteral("123456790")}, {2, QStringLiteral("123456791")}}) {
        const auto first = print(start, 1);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(run[size_t(label)], first[0]) << "label " << label + 1;
    }
}
