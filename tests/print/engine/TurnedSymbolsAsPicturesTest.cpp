// A label printed as a picture (Print As Graphics) prints where the label printed directly prints
// and is refused where it is refused: a symbol turned inside its label and fed by a counter, on
// a calibrated printer, is checked against the label's edge, not against the part of the picture
// repainted for the counter's next value; and the repainted picture is the one drawn whole.
#include "EngineTestSupport.h"

#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeProperties.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/modClasses.h"
#include "objects/clsSerializedData.h"
#include "objects/clsVariableData.h"
#include "print/clsPrinterSettings.h"

#include <gtest/gtest.h>

using namespace engtest;

namespace {
constexpr int32_t kCode93Type = 15;

// A counter's numbers as the barcode's data: start, step, repeat, and the digits each number
// is brought to after its prefix.
struct CounterData {
    const char *prefix = "";
    int32_t digits = 5;
    const char *start = "125";
    int32_t step = 3, repeat = 1;
};

class TurnedSymbolsAsPictures : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        modBarcodeClasses::registerBarcodeClasses();
        modBarcode::initializeBarcodeEncodingTables();
        printers.reset();
        office->caps->resolutions = {203, 300, 600};
        printers = std::make_unique<lwtest::FakePrinters>(
            std::vector<std::shared_ptr<spooler::PrinterDriver>>{office});
    }

    static std::shared_ptr<clsCollObj> objectsOf(const clsDocument &document) {
        return document.getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects();
    }
    // A linear symbol of the counter's numbers in the box (as drawn upright), turned.
    static clsBarcode *addCounterSymbol(clsDocument &document, int32_t codeType,
                                        const CounterData &counter, double angle, int32_t left,
                                        int32_t top, int32_t width, int32_t height) {
        auto holder = modClasses::createObject(7);
        auto *barcode = dynamic_cast<clsBarcode *>(holder->getObjectData().get());
        barcode->setCodeType(codeType);
        barcode->getBarcodeProperties()->setAngle(angle);
        barcode->getVariableData()->setDataSource(clsVariableData::SerialSource);
        clsSerializedData *serial = barcode->getVariableData()->getSerialDataProperties();
        serial->setPrefix(QString::fromLatin1(counter.prefix));
        serial->setFixedLength(counter.digits);
        serial->setMax(QString(counter.digits, u'9'));
        serial->setStart(QString::fromLatin1(counter.start));
        serial->setStep(counter.step);
        serial->setRepeatCount(counter.repeat);
        barcode->setLeft(left);
        barcode->setTop(top);
        barcode->setWidth(width);
        barcode->setHeight(height);
        objectsOf(document)->addObject(holder);
        return barcode;
    }
    static void setPrinter(clsDocument &document, int dpi, double xCalibration,
                           double yCalibration) {
        const auto settings = document.getPrinterSettings();
        settings->setPrintQuality(dpi);
        settings->getPrinterObject()->setPrintQuality(dpi);
        settings->setXCaliberation(xCalibration);
        settings->setYCaliberation(yCalibration);
    }
    // Prints the first page directly or as pictures: whether the run went through, and what it
    // said (a fresh message record for each run).
    struct Run {
        bool printed = false;
        QStringList said;
        std::vector<QImage> pictures;
    };
    Run print(const std::shared_ptr<clsDocument> &document, bool asPictures, int dpi) {
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        RecordingBackEnd session;
        clsPrintEngine engine;
        Run run;
        run.printed = engine.printPages(document, 0, 0, 0, asPictures, dpi, false, false);
        run.said = shownTexts();
        run.pictures = session.pictures;
        return run;
    }
};

// The sheet of the report: 2 x 3 labels of 3.975 x 3.333 in on Letter, the printer calibrated
// 0.075 in down, a Code 128 and a Code 39 3.675 in wide across the label, and a Code 93 turned
// in the box at (2534, 2120), 1033 x 520 mils, fed by a counter (125, step 3, each number on two
// labels), from the second cell (six copies: the report's were two of each record merged, each
// record's labels drawn into the picture again). As pictures the run stopped at the label where the
// counter's number changed, "The barcode reaches past the edge of the label", where printed
// directly every label printed: the repainted part of the picture was taken for the label.
TEST_F(TurnedSymbolsAsPictures, TheReportedSheetPrintsAsPicturesAsItPrintsDirectly) {
    for (const int dpi : {300, 600})
        for (const double angle : {90.0, 180.0, 270.0}) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, turned " << angle);
            auto document = makeDocument({.rows = 3,
                                          .columns = 2,
                                          .labelWidth = 3975,
                                          .labelHeight = 3333,
                                          .leftMargin = 187,
                                          .topMargin = 500,
                                          .columnSeparation = 175},
                                         {.copies = 6, .start = 1}, QStringLiteral("Office"));
            objectsOf(*document)->clearAllObjects();
            for (const auto &[codeType, top] : {std::pair{8, 300}, std::pair{5, 1100}}) {
                auto holder = modClasses::createObject(7);
                auto *barcode = dynamic_cast<clsBarcode *>(holder->getObjectData().get());
                barcode->setCodeType(codeType);
                barcode->getVariableData()->setFixedInputData(QStringLiteral("LW106-42"));
                barcode->setLeft(150);
                barcode->setTop(top);
                barcode->setWidth(3675);
                barcode->setHeight(600);
                objectsOf(*document)->addObject(holder);
            }
            addCounterSymbol(*document, kCode93Type, {.repeat = 2}, angle, 2534, 2120, 1033, 520);
            setPrinter(*document, dpi, 0, 75);
            const Run direct = print(document, false, dpi);
            EXPECT_TRUE(direct.printed) << direct.said.join('|').toStdString();
            const Run pictures = print(document, true, dpi);
            EXPECT_TRUE(pictures.printed) << pictures.said.join('|').toStdString();
            EXPECT_EQ(pictures.pictures.size(), 5u);
        }
}

// Every linear symbology, turned each way, fed by a counter, on printers of each resolution and
// calibration: printed as pictures it prints where it prints directly and is refused, in the
// same words, where it is refused; a symbol crossing the label's edge is refused both ways. The
// second label's picture, repainted where the counter's number changes, is the picture of that
// label drawn whole.
TEST_F(TurnedSymbolsAsPictures, EverySymbologyTurnedPrintsAsPicturesAsItPrintsDirectly) {
    struct Case {
        const char *name;
        int32_t codeType;
        CounterData counter;
        double angle;
        int dpi;
        double xCalibration, yCalibration;
        // Where the turned box ends on the 2500 x 2000 mils label: its right edge, and its
        // bottom edge (0: the box's top at 300).
        int32_t right = 2450, bottom = 0;
        int32_t length = 1033; // the box's length along the symbol
    };
    const Case cases[] = {
        {"UPC-A", 0, {.prefix = "0123456", .digits = 4}, 90, 300, 0, 75},
        {"POSTNET", 1, {}, 270, 600, 40, 0},
        {"EAN-13", 2, {.prefix = "40123456", .digits = 4}, 180, 203, -30, 75},
        // Its readable text is longer than the symbol: a box it fits in.
        {"ISBN", 3, {.prefix = "123", .digits = 6}, 270, 300, 0, 75, 2450, 0, 1400},
        {"ISSN", 4, {.prefix = "123", .digits = 6}, 90, 600, 0, -50},
        {"Code 39", 5, {}, 270, 203, 75, 75},
        {"five-digit add-on", 6, {}, 90, 300, 0, 75},
        {"two-digit add-on", 7, {.digits = 2, .start = "12"}, 270, 600, 0, 75},
        {"Code 128", 8, {}, 180, 600, 0, 75},
        {"Standard 2 of 5", 9, {}, 90, 203, 0, 75},
        {"Interleaved 2 of 5", 10, {.digits = 6}, 270, 300, -75, 75},
        {"Codabar", 11, {}, 90, 600, 0, 75},
        {"UPC-E", 13, {.prefix = "01200000", .digits = 3}, 180, 300, 0, 75},
        {"Code 39 Full ASCII", 14, {.prefix = "a"}, 90, 300, 20, 75},
        {"Code 93", 15, {.repeat = 2}, 270, 600, 0, 75},
        {"MSI", 16, {}, 90, 300, 0, 75},
        {"EAN-8", 17, {.prefix = "123", .digits = 4}, 270, 203, 0, 75},
        {"Code 93 Full ASCII", 18, {.prefix = "a"}, 180, 300, 0, 75},
        // Past the label's right and bottom edges.
        {"Code 93 past the right edge", 15, {}, 90, 300, 0, 75, 2800},
        {"Code 128 past the bottom edge", 8, {}, 270, 600, 0, 75, 2450, 2300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.name << ", turned " << c.angle << ", " << c.dpi << " dpi");
        const auto sheet = [&](const CounterData &counter, int32_t copies) {
            auto document = makeDocument({.rows = 1,
                                          .columns = 2,
                                          .labelWidth = 2500,
                                          .labelHeight = 2000,
                                          .leftMargin = 300,
                                          .topMargin = 300,
                                          .columnSeparation = 200},
                                         {.copies = copies}, QStringLiteral("Office"));
            objectsOf(*document)->clearAllObjects();
            const bool turned = c.angle == 90 || c.angle == 270;
            const int32_t wide = turned ? 520 : c.length, high = turned ? c.length : 520;
            addCounterSymbol(*document, c.codeType, counter, c.angle, c.right - wide,
                             c.bottom > 0 ? c.bottom - high : 300, c.length, 520);
            setPrinter(*document, c.dpi, c.xCalibration, c.yCalibration);
            return document;
        };
        const auto document = sheet(c.counter, 2);
        const Run direct = print(document, false, c.dpi);
        const Run pictures = print(document, true, c.dpi);
        EXPECT_EQ(pictures.printed, direct.printed) << direct.said.join('|').toStdString();
        EXPECT_EQ(pictures.said, direct.said);
        const bool inside = c.right <= 2500 && c.bottom <= 2000;
        EXPECT_EQ(direct.printed, inside) << direct.said.join('|').toStdString();
        if (!inside || !pictures.printed) continue;
        ASSERT_EQ(pictures.pictures.size(), 2u);
        // The second label drawn whole: the counter starting at its number.
        CounterData second = c.counter;
        const QString next = QString::number(QString::fromLatin1(c.counter.start).toInt() +
                                             (c.counter.repeat > 1 ? 0 : c.counter.step));
        const QByteArray nextStart = next.toLatin1();
        second.start = nextStart.constData();
        const Run whole = print(sheet(second, 1), true, c.dpi);
        ASSERT_EQ(whole.pictures.size(), 1u) << whole.said.join('|').toStdString();
        EXPECT_TRUE(pictures.pictures[1] == whole.pictures[0]);
    }
}
} // namespace
