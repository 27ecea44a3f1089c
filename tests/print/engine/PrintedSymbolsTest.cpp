// Symbols as the printer gets them: printed to PDF at the printer's 203, 300 or 600 dpi and read
// back from the page rasterised at that resolution. A module narrower than a printer dot prints
// as one whole dot; a linear symbol whose modules cannot be one dot each inside its box, and a
// 2D symbol the label's edge would cut, stop the run saying which label and why, and nothing
// of the label is printed.
#include "EngineTestSupport.h"

#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/modClasses.h"
#include "objects/clsVariableData.h"
#include "print/clsPrinterSettings.h"
#include "print/modLBD.h"

#include "WaitBounds.h"

#include <QProcess>
#include <QTemporaryDir>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

using namespace engtest;

namespace {
constexpr int32_t kCodabarType = 11;
constexpr int32_t kInterleavedType = 10;
constexpr int32_t kCode128Symbol = 8;
constexpr int32_t kDataMatrixType = 1;

class PrintedSymbols : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        modBarcodeClasses::registerBarcodeClasses();
        modBarcode::initializeBarcodeEncodingTables();
        // The office printer, offering 203 dpi as well.
        printers.reset();
        office->caps->resolutions = {203, 300, 600};
        printers = std::make_unique<lwtest::FakePrinters>(
            std::vector<std::shared_ptr<spooler::PrinterDriver>>{office});
    }

    // One label of 4000 x 2000 mils a page, printed at the resolution, without the suites' fake
    // object.
    std::shared_ptr<clsDocument> label(int dpi) {
        auto document = makeDocument({.rows = 1, .columns = 1, .labelWidth = 4000}, {.copies = 1},
                                     QStringLiteral("Office"));
        objects(*document)->clearAllObjects();
        const auto settings = document->getPrinterSettings();
        settings->setPrintQuality(dpi);
        settings->getPrinterObject()->setPrintQuality(dpi);
        EXPECT_EQ(modLBD::getPrinterDPI(settings->getPrinterObject()), dpi);
        return document;
    }
    static std::shared_ptr<clsCollObj> objects(clsDocument &document) {
        return document.getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects();
    }
    // A linear symbol of fixed data, its readable text hidden, stretched over a box of the width.
    static clsBarcode *addBarcode(clsDocument &document, int32_t codeType, const QString &data,
                                  int32_t left, int32_t top, int32_t width) {
        auto holder = modClasses::createObject(7);
        auto *barcode = dynamic_cast<clsBarcode *>(holder->getObjectData().get());
        barcode->setCodeType(codeType);
        barcode->getVariableData()->setFixedInputData(data);
        barcode->getBarcodeProperties()->setBarWidthOption(0);
        barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
        barcode->setLeft(left);
        barcode->setTop(top);
        barcode->setWidth(width);
        barcode->setHeight(400);
        objects(document)->addObjectToBottom(holder);
        return barcode;
    }
    // Prints the document; whether the run went through.
    bool print(const std::shared_ptr<clsDocument> &document, int dpi) {
        clsPrintEngine engine;
        return engine.printPages(document, 0, 0, 0, false, dpi, false, false);
    }
    // The band of the printed page from the top mils down to the bottom mils (and from the left
    // mils to the right ones), rasterised at the resolution (a whole Letter page at 600 dpi is
    // more than a picture may take).
    QImage band(int dpi, int32_t top, int32_t bottom, int32_t left = 0,
                int32_t right = 8500) const {
        QTemporaryDir dir;
        const QString stem = dir.filePath(QStringLiteral("band"));
        QProcess process;
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-x"),
                       QString::number(left * dpi / 1000), QStringLiteral("-y"),
                       QString::number(top * dpi / 1000), QStringLiteral("-H"),
                       QString::number((bottom - top) * dpi / 1000), QStringLiteral("-W"),
                       QString::number((right - left) * dpi / 1000), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), keptPdf(), stem});
        if (!process.waitForFinished(lwtest::kProgramWaitMs) || process.exitCode() != 0) return {};
        return QImage(stem + QStringLiteral(".png"));
    }
};

// 4-mil modules at 203 dpi and 3-mil ones at 300 are narrower than a dot: each prints as one
// (before, a Codabar of 3-mil modules at 300 dpi came out 149 dots long for its 165 modules and
// read as nothing); 2-mil modules at 600 dpi are one dot too.
TEST_F(PrintedSymbols, ModulesNarrowerThanADotPrintAsWholeDotsAndReadBack) {
    struct Case {
        int dpi;
        int32_t mils;
    };
    for (const Case c : {Case{203, 4}, Case{300, 3}, Case{600, 2}}) {
        SCOPED_TRACE(c.dpi);
        auto document = label(c.dpi);
        clsBarcode *codabar =
            addBarcode(*document, kCodabarType, QStringLiteral("A40156-$:/.+9B"), 200, 200, 0);
        clsBarcode *itf =
            addBarcode(*document, kInterleavedType, QStringLiteral("1234567"), 200, 1000, 0);
        // The widest boxes whose modules are still that many mils.
        for (clsBarcode *barcode : {codabar, itf})
            barcode->setWidth((c.mils + 1) * barcode->getMinimumWidth(barcode->getStaticData()) -
                              1);
        ASSERT_TRUE(print(document, c.dpi)) << shownTexts().join('|').toStdString();
        // The label lies 500 mils down the sheet, the printable area another 166.
        EXPECT_EQ(readSymbol(band(c.dpi, 666, 666 + 900), ZXing::BarcodeFormat::Codabar),
                  QStringLiteral("40156-$:/.+9"));
        EXPECT_EQ(readSymbol(band(c.dpi, 666 + 900, 666 + 1800), ZXing::BarcodeFormat::ITF),
                  QStringLiteral("12345670"));
    }
}

// A symbol whose modules cannot be one printer dot each inside its box (100 characters of Code
// 128 in a 2.8-inch box need 1135 dots, the box holds 840 at 300 dpi) printed as a block no
// reader decodes, and the run said it had printed. Now the run stops at that label and says why;
// the same data in a box long enough prints and reads back.
TEST_F(PrintedSymbols, ASymbolWhoseModulesCannotBeOneDotInItsBoxStopsTheRun) {
    const QString data = QString(100, u'L');
    struct Case {
        int dpi;
        int32_t width;
        const char *told; // "" when it prints
    };
    const Case cases[] = {
        {300, 2800,
         "The barcode 'barcode1' of label 1 cannot be printed:\r\nThe barcode does not fit in its "
         "size: at 300 dpi its 1135 modules need at least 3784 mils, and it is 2800 mils "
         "long.\r\n\r\n"
         "Printing has been stopped."},
        {600, 2800, ""},
        {203, 3900,
         "The barcode 'barcode1' of label 1 cannot be printed:\r\nThe barcode does not fit in its "
         "size: at 203 dpi its 1135 modules need at least 5592 mils, and it is 3900 mils "
         "long.\r\n\r\n"
         "Printing has been stopped."},
        {300, 3800, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + std::to_string(c.width) + " mils");
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        QFile::remove(office->keptPdf);
        auto document = label(c.dpi);
        addBarcode(*document, kCode128Symbol, data, 50, 200, c.width);
        const bool printed = print(document, c.dpi);
        if (*c.told) {
            EXPECT_FALSE(printed);
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.told)});
            EXPECT_FALSE(QFile::exists(office->keptPdf));
        } else {
            ASSERT_TRUE(printed) << shownTexts().join('|').toStdString();
            EXPECT_EQ(readSymbol(band(c.dpi, 666, 666 + 900), ZXing::BarcodeFormat::Code128), data);
        }
    }
}

// A Data Matrix symbol drawn near the label's right edge grows with its data past the edge: the
// label would cut it, and the run said "printed". Now the run stops at that label; the same
// symbol inside the label prints.
TEST_F(PrintedSymbols, A2DSymbolTheLabelsEdgeWouldCutStopsTheRun) {
    for (const int32_t left : {3800, 2800}) {
        SCOPED_TRACE(left);
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        QFile::remove(office->keptPdf);
        auto document = label(300);
        auto holder = modClasses::createObject(16);
        auto *matrix = dynamic_cast<clsBarcode2d *>(holder->getObjectData().get());
        matrix->setCodeType(kDataMatrixType);
        matrix->getVariableData()->setFixedInputData(QStringLiteral("LW-2026-0001 ready to ship"));
        holder->reshape(left, 300, 1000, 500); // sized to its data from this corner
        objects(*document)->addObjectToBottom(holder);
        const bool printed = print(document, 300);
        if (left == 3800) {
            EXPECT_FALSE(printed);
            EXPECT_EQ(shownTexts(),
                      QStringList{QStringLiteral(
                          "The barcode 'barcode2d1' of label 1 cannot be printed:\r\nThe barcode "
                          "reaches past the edge of the label, which would cut it off.\r\n\r\n"
                          "Printing has been stopped.")});
            EXPECT_FALSE(QFile::exists(office->keptPdf));
        } else {
            EXPECT_TRUE(printed) << shownTexts().join('|').toStdString();
            EXPECT_TRUE(shownTexts().isEmpty());
            EXPECT_TRUE(QFile::exists(office->keptPdf));
        }
    }
}

// A fixed-data Data Matrix symbol placed in a box of any shape is sized to its data as a square
// or one of the rectangles the encodation allows, printed at 300 dpi with its top and right
// clock tracks and its left and bottom finder whole, and reads back as the data given, Latin-1
// letters included. The page is read around the symbol: the reader finds a Data Matrix only
// where the scan from the middle of the picture meets it.
TEST_F(PrintedSymbols, DataMatrixSymbolsReadBackFromThePrintedPage) {
    struct Case {
        int32_t width;
        int32_t height;
        const char16_t *data;
    };
    const Case cases[] = {
        {1000, 500, u"LW-2026-0001 ready to ship"},
        {600, 600, u"LW-2026-0001 ready to ship"},
        {500, 1000, u"A1"},
        {1000, 500, u"Box AB-7781"},     // 9 codewords: 8 x 32
        {500, 1000, u"Lot Lyon 7781-B"}, // 13 codewords: 12 x 26
        {1000, 500, u"Größe 42, Café Noël"},
        {600, 600, u"Lot 7781-AB/2026, 240 boxes of 12 for the Lyon depot, bay 4"},
    };
    for (const Case &c : cases) {
        const QString data = QString::fromUtf16(c.data);
        SCOPED_TRACE(data.toStdString() + " in " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        QFile::remove(office->keptPdf);
        auto document = label(300);
        auto holder = modClasses::createObject(16);
        auto *matrix = dynamic_cast<clsBarcode2d *>(holder->getObjectData().get());
        matrix->setCodeType(kDataMatrixType);
        matrix->getVariableData()->setFixedInputData(data);
        holder->reshape(200, 300, c.width, c.height);
        objects(*document)->addObjectToBottom(holder);
        ASSERT_TRUE(print(document, 300)) << shownTexts().join('|').toStdString();
        // The symbol is read from the page 100 mils around its box (the label lies 500 mils
        // across and down the page).
        const int32_t left = 500 + matrix->getLeft() - 100;
        const int32_t top = 500 + matrix->getTop() - 100;
        EXPECT_EQ(readSymbol(band(300, top, top + matrix->getHeight() + 200, left,
                                  left + matrix->getWidth() + 200),
                             ZXing::BarcodeFormat::DataMatrix),
                  data);
    }
}

// The text zbarimg reads of the Code 128 symbols of a printed picture, one a line.
QString readWithZbarimg(const QImage &image) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("band.png"));
    if (!image.save(file)) return {};
    QProcess reader;
    reader.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                             QStringLiteral("-Scode128.enable"), file});
    if (!reader.waitForFinished(lwtest::kProgramWaitMs)) return {};
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

// A Code 128 symbol "EDGE12345" stretched over 2000 mils at 3.0 in on the 4 in label printed
// its left half, which no reader decodes, and the run said "printed". Now a linear symbol the
// label's edge would cut stops the run at that label, whichever edge cuts it, as a 2D symbol
// does; inside the label the same symbol prints and reads back.
TEST_F(PrintedSymbols, ALinearSymbolTheLabelsEdgeWouldCutStopsTheRun) {
    struct Case {
        const char *edge;
        int32_t left, top;
        double angle;
        bool cut;
    };
    const Case cases[] = {
        {"right", 3000, 200, 0, true},       {"left", -700, 200, 0, true},
        {"top", 300, -150, 0, true},         {"bottom", 300, 1800, 0, true},
        {"left, turned", -200, 0, 90, true}, {"inside", 1000, 200, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edge);
        messages = std::make_shared<ui::ScriptedMessageService>();
        ui::setMessageService(messages);
        QFile::remove(office->keptPdf);
        auto document = label(300);
        addBarcode(*document, kCode128Symbol, QStringLiteral("EDGE12345"), c.left, c.top, 2000)
            ->getBarcodeProperties()
            ->setAngle(c.angle);
        const bool printed = print(document, 300);
        if (c.cut) {
            EXPECT_FALSE(printed);
            EXPECT_EQ(shownTexts(),
                      QStringList{QStringLiteral(
                          "The barcode 'barcode1' of label 1 cannot be printed:\r\nThe barcode "
                          "reaches past the edge of the label, which would cut it off.\r\n\r\n"
                          "Printing has been stopped.")});
            EXPECT_FALSE(QFile::exists(office->keptPdf));
        } else {
            ASSERT_TRUE(printed) << shownTexts().join('|').toStdString();
            // The label lies 500 mils down the sheet, the printable area another 166.
            EXPECT_EQ(readWithZbarimg(band(300, 666, 666 + 900)), QStringLiteral("EDGE12345"));
        }
    }
}
} // namespace
