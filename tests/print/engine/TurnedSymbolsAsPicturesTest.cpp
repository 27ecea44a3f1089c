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
} // namespace
