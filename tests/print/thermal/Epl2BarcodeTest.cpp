// The printer's own barcode commands: "B" for linear barcodes, "b" for PDF417, and Data Matrix
// sent as a bitmap that independent readers decode.
#include "Barcode2dTestSupport.h"
#include "Epl2Reader.h"
#include "TestSupport.h"
#include "ThermalTestSupport.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "barcode/object/clsBarcodeCode128.h"
#include "barcode/object/clsBarcodeUpcE.h"
#include "barcode/object/clsStandardNumberSymbology.h"
#include "objects/clsVariableData.h"
#include "print/thermal/modEPL2.h"
#include "print/thermal/modThermal.h"

#include <ZXing/ReadBarcode.h>

using namespace thermaltest;

namespace {
std::unique_ptr<clsBarcode> barcodeOf(int32_t codeType, const QString &data) {
    auto barcode = std::make_unique<clsBarcode>();
    barcode->setCodeType(codeType);
    barcode->getVariableData()->setFixedInputData(data);
    return barcode;
}

// The fields of the barcode's "B" command at 203 dpi.
QList<QByteArray> fieldsOf(const clsBarcode &barcode, const QString &value) {
    const auto command = modEPL2::getBarcodeCommand(barcode, value, 203);
    if (!command) return {};
    EXPECT_TRUE(command->startsWith(u'B') && command->endsWith(QLatin1String("\r\n")));
    const auto job = epl2test::readJob("N\r\n" + command->toLatin1() + "P1\r\n");
    return job.labels.value(0).commands.value(0).fields;
}
} // namespace

TEST(Epl2Barcodes, BarcodeTypesOfEveryCodeType) {
    struct Case {
        int32_t codeType;
        bool check;
        int32_t codeSet, extension;
        const char *type;
    };
    const Case cases[] = {
        {0, false, 0, 0, "UA0"},  {0, false, 0, 1, "UA2"},  {0, false, 0, 2, "UA5"},
        {0, false, 0, 3, ""},     {1, false, 0, 0, "P"},    {2, false, 0, 0, "E30"},
        {2, false, 0, 1, "E32"},  {2, false, 0, 2, "E35"},  {3, false, 0, 0, "E30"},
        {4, false, 0, 2, "E35"},  {5, true, 0, 0, "3C"},    {5, false, 0, 0, "3"},
        {6, false, 0, 0, ""},     {7, false, 0, 0, ""},     {8, false, 0, 0, "1"},
        {8, false, 1, 0, "1A"},   {8, false, 2, 0, "1B"},   {8, false, 3, 0, "1C"},
        {8, false, 4, 0, ""},     {9, false, 0, 0, ""},     {10, true, 0, 0, "2C"},
        {10, false, 0, 0, "2"},   {11, false, 0, 0, "K"},   {12, false, 0, 0, "1E"},
        {13, false, 0, 0, "UE0"}, {13, false, 0, 1, "UE2"}, {13, false, 0, 2, "UE5"},
        {14, true, 0, 0, "3C"},   {14, false, 0, 0, "3"},   {15, false, 0, 0, "9"},
        {16, false, 0, 0, "L"},   {17, false, 0, 0, "E80"}, {17, false, 0, 1, "E82"},
        {17, false, 0, 2, "E85"}, {18, false, 0, 0, "9"},   {19, false, 0, 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(modEPL2::getBarcodeType(c.codeType, c.check, c.codeSet, c.extension),
                  QLatin1String(c.type))
            << c.codeType << " " << c.codeSet << " " << c.extension;
}

TEST(Epl2Barcodes, NarrowBarLimitsAndRotations) {
    for (int32_t type = -1; type <= 19; ++type) {
        int32_t low = -9, high = -9;
        modEPL2::getNarrowBarLimits(type, low, high);
        const bool eanUpc = type == 0 || type == 2 || type == 3 || type == 4 || type == 6 ||
                            type == 7 || type == 13 || type == 17;
        const bool free = type == 5 || type == 8 || type == 10 || type == 11 || type == 12 ||
                          type == 14 || type == 15 || type == 18;
        EXPECT_EQ(low, eanUpc ? 2 : free ? 1 : 0) << type;
        EXPECT_EQ(high, eanUpc ? 4 : free ? 10 : 0) << type;
    }
    struct Case {
        double angle;
        int32_t rotation, x, y;
    };
    // An anchor at (100, 200) of a symbol 50 wide and 30 high. The printer turns it by the
    // quarter turn the drawing takes, the nearest (45 and 60 were sent upright, 135 turned a
    // quarter, 269.5 a half, 330 and 359 three quarters, -90 upright).
    const Case cases[] = {{0, 0, 100, 200},     {44, 0, 100, 200},   {45, 3, 100, 250},
                          {60, 3, 100, 250},    {89.9, 3, 100, 250}, {90, 3, 100, 250},
                          {135, 2, 150, 230},   {179, 2, 150, 230},  {180, 2, 150, 230},
                          {269.5, 1, 130, 200}, {270, 1, 130, 200},  {300, 1, 130, 200},
                          {330, 0, 100, 200},   {359, 0, 100, 200},  {-90, 1, 130, 200},
                          {-180, 2, 150, 230},  {-10, 0, 100, 200}};
    for (const auto &c : cases) {
        int32_t x = 100, y = 200;
        EXPECT_EQ(modEPL2::getBarcodeRotation(c.angle, x, y, 50, 30), c.rotation) << c.angle;
        EXPECT_EQ(x, c.x) << c.angle;
        EXPECT_EQ(y, c.y) << c.angle;
        int32_t px = 100, py = 200, w = 50, h = 30;
        EXPECT_EQ(modEPL2::getPdf417Rotation(c.angle, px, py, w, h), c.rotation) << c.angle;
        EXPECT_EQ(QPoint(px, py), QPoint(c.x, c.y)) << c.angle;
        const bool exchanged = c.rotation == 1 || c.rotation == 3;
        EXPECT_EQ(QSize(w, h), exchanged ? QSize(30, 50) : QSize(50, 30)) << c.angle;
    }
}

TEST(Epl2Barcodes, UccEan128DataCarriesTheSeparatorAfterVariableElements) {
    EXPECT_EQ(modEPL2::getUcc128Data("(10)ABC(21)XYZ"), QStringLiteral("10ABC\x06"
                                                                       "21XYZ"));
    EXPECT_EQ(modEPL2::getUcc128Data("(01)12345678901231(10)AB"), "011234567890123110AB");
    EXPECT_EQ(modEPL2::getUcc128Data("(10)ABC"), "10ABC");
    EXPECT_EQ(modEPL2::getUcc128Data(""), "");
}

// Each element of the command is as many dots as the drawn symbol's: modules of 10 mils, two dots
// each, a narrow bar two of them (the ratio's denominator is 2) and a wide one five. The bars are
// as high as the drawn ones, the printer's text under them in the room the drawing gives its own.
TEST(Epl2Barcodes, Code39NarrowAndWideBarsAreTheDrawnOnes) {
    auto barcode = barcodeOf(5, "CODE39");
    barcode->getBarcodeProperties()->setBarRatio(2.5);
    const int32_t elements = barcode->getBarcodeObject()->getTotalBarsInOriginalData(
        "CODE39", barcode->isCheckDigitIncluded(), barcode->getProperties());
    ASSERT_GT(elements, 0);
    barcode->setWidth(elements * 10);
    barcode->setHeight(1000);
    barcode->setLeft(1000);
    barcode->setTop(500);
    auto &text = barcode->getBarcodeProperties()->getHRTextProperties();
    text.setTextDisplayed(true);
    text.setTextPlacement(1);
    text.setFontSize(14); // a text band of more than 30 dots
    const int32_t band = text.computeTextHeight();
    ASSERT_GT(band * 203 / 1000, 30);
    const auto fields = fieldsOf(*barcode, "CODE39");
    ASSERT_EQ(fields.size(), 9);
    // Centred in the box as drawn: each module the 2 whole dots of the 2.03 its 10 mils make.
    const int boxDots = *modEPL2::milsToDots(elements * 10, 203);
    EXPECT_NEAR(fields[0].toInt() - 203, (boxDots - 2 * elements) / 2, 1);
    EXPECT_EQ(fields[1], "102");
    EXPECT_EQ(fields[2], "0");
    EXPECT_EQ(fields[3], barcode->isCheckDigitIncluded() ? "3C" : "3");
    EXPECT_EQ(fields[4], "4");
    EXPECT_EQ(fields[5], "10");
    EXPECT_NEAR(fields[6].toInt(), (1000 - band) * 203 / 1000, 1);
    EXPECT_EQ(fields[7], "B");
    EXPECT_EQ(fields[8], "\"CODE39\"");

    // Text hidden: the bars take the whole height.
    text.setTextDisplayed(false);
    const auto bare = fieldsOf(*barcode, "CODE39");
    ASSERT_EQ(bare.size(), 9);
    EXPECT_EQ(bare[6], "203");
    EXPECT_EQ(bare[7], "N");

    // Where the printer cannot make the drawn bars, or its text would not stand under them as the
    // drawing's does, there is no command (the drawn symbol goes out as a bitmap): a narrow bar
    // of 80 dots (the printer's are 10 at most), light bars or a dark ground (the printer's bars
    // are black on the label), the text above the bars, the text in a band shorter than the
    // printer's 30 dots.
    barcode->setWidth(elements * 200);
    EXPECT_FALSE(modEPL2::getBarcodeCommand(*barcode, "CODE39", 203));
    barcode->setWidth(elements * 10);
    const auto properties = barcode->getBarcodeProperties();
    const uint32_t fore = properties->getForeColor();
    const int32_t back = properties->getBackColor();
    properties->setForeColor(0xC0C0C0);
    EXPECT_FALSE(modEPL2::getBarcodeCommand(*barcode, "CODE39", 203));
    properties->setForeColor(fore);
    properties->setBackColor(0x202020);
    EXPECT_FALSE(modEPL2::getBarcodeCommand(*barcode, "CODE39", 203));
    properties->setBackColor(back);
    ASSERT_TRUE(modEPL2::getBarcodeCommand(*barcode, "CODE39", 203));
    text.setTextDisplayed(true);
    text.setTextPlacement(0);
    EXPECT_FALSE(modEPL2::getBarcodeCommand(*barcode, "CODE39", 203));
    text.setTextPlacement(1);
    text.setFontSize(8);
    ASSERT_LT(text.computeTextHeight() * 203 / 1000, 30);
    EXPECT_FALSE(modEPL2::getBarcodeCommand(*barcode, "CODE39", 203));
    EXPECT_FALSE(modEPL2::printsAsBitmap(*barcode, "CODE39"));
}

// Symbologies the printer has no command for (Standard 2 of 5, the add-ons alone) or takes no bar
// widths for (MSI, and POSTNET, which the printer draws at sizes of its own) get no "B" command:
// they print as bitmaps of the drawn symbol (see below). A short barcode with its readable text
// (a box of 150 mils, 30 dots, most of them the text's) went out with bars 0 dots high, 30 dots
// kept for the printer's text; it has no command either.
TEST(Epl2Barcodes, TypesWithoutACommandOfTheirOwnAndShortBarcodes) {
    struct Case {
        int32_t codeType;
        const char *data;
        bool bitmap; // printsAsBitmap: the type alone
    };
    const Case cases[] = {
        {9, "1234", true},  {16, "1234", true},          {6, "12345", true},    {7, "12", true},
        {1, "12345", true}, {3, "9780306406157", false}, {8, "HRTEXT1", false},
    };
    for (const auto &c : cases) {
        auto barcode = barcodeOf(c.codeType, c.data);
        barcode->setWidth(1500);
        barcode->setHeight(150); // 30 dots, the text's band taking the most of them
        barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(true);
        EXPECT_EQ(modEPL2::printsAsBitmap(*barcode, c.data), c.bitmap) << c.codeType;
        EXPECT_FALSE(modEPL2::getBarcodeCommand(*barcode, c.data, 203)) << c.codeType;
    }
}

TEST(Epl2Barcodes, DataIsEscapedAndRewrittenPerSymbology) {
    auto code128 = barcodeOf(8, "");
    code128->setWidth(3000);
    code128->setHeight(500);
    code128->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    dynamic_cast<clsBarcodeCode128 &>(*code128->getBarcodeObject()).setCode128CodeSet(2);
    const auto quoted = modEPL2::getBarcodeCommand(*code128, "A\"B\\C", 203);
    ASSERT_TRUE(quoted);
    EXPECT_TRUE(quoted->contains(QLatin1String(",1B,")));
    EXPECT_TRUE(quoted->endsWith(QLatin1String(",\"A\\\"B\\\\C\"\r\n"))) << quoted->toStdString();
    // Special-character tags become the characters they name; a control character never goes
    // inside a command (the barcode prints as a bitmap instead).
    for (const char *control : {"A[[CR]]B", "A[[LF]]P99[[LF]]B", "[[HT]]X"}) {
        EXPECT_FALSE(modEPL2::getBarcodeCommand(*code128, control, 203)) << control;
        EXPECT_TRUE(modEPL2::printsAsBitmap(*code128, control)) << control;
    }

    auto ucc = barcodeOf(12, "(10)ABC(21)XYZ");
    ucc->setWidth(4000);
    ucc->setHeight(500);
    ucc->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    const auto uccFields = fieldsOf(*ucc, "(10)ABC(21)XYZ");
    ASSERT_EQ(uccFields.size(), 9);
    EXPECT_EQ(uccFields[3], "1E");
    EXPECT_EQ(epl2test::unquote(uccFields[8]), QByteArray("10ABC\x06"
                                                          "21XYZ"));

    auto upcE = barcodeOf(13, "04210000526");
    upcE->setWidth(700); // modules of two dots
    upcE->setHeight(500);
    upcE->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    const auto upcFields = fieldsOf(*upcE, "04210000526");
    ASSERT_EQ(upcFields.size(), 9);
    EXPECT_EQ(upcFields[3], "UE0");
    const QString expected = dynamic_cast<const clsBarcodeUpcE &>(*upcE->getBarcodeObject())
                                 .getUpcEData("04210000526", upcE->getProperties());
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(epl2test::unquote(upcFields[8]), expected.toLatin1());

    // Turned a quarter counter-clockwise, as drawn, the printer's turn 3 about the start of the
    // bars at the bottom: in the middle of the box 609 dots long (from 203), as the drawn
    // symbol is, not at its bottom edge.
    code128->setLeft(1000);
    code128->setTop(1000);
    code128->getBarcodeProperties()->setAngle(90);
    const auto turned = fieldsOf(*code128, "ABC");
    ASSERT_EQ(turned.size(), 9);
    EXPECT_EQ(turned[0], "203");
    EXPECT_EQ(turned[2], "3");
    const int start = turned[1].toInt(),
              end = start - code128->getMinimumWidth("ABC") * turned[4].toInt();
    EXPECT_LT(start, 203 + 609);
    EXPECT_NEAR(203 + 609 - start, end - 203, 1) << start << " to " << end;
}

// A book or serial number typed short, ungrouped or with an add-on is given to the printer as the
// completed groups behind the prefix, the number the title line shows, never the digits as typed.
TEST(Epl2Barcodes, IsbnAndIssnDataAreTheCompletedGroups) {
    struct Case {
        int32_t codeType;
        const char *typed;
        int32_t extension; // 0 none, 1 two digits, 2 five digits
        const char *data;  // what the printer gets; beside it, what the digits as typed give
    };
    const Case cases[] = {
        {3, "1-2-3", 0, "978102000003"},                // 978123000000
        {3, "12345", 0, "978000012345"},                // 978123450000
        {3, "123456-7-8", 0, "978123457008"},           // 978123456780
        {3, "0306406157", 0, "978030640615"},           // the ISBN-10's check digit dropped
        {3, "0-306-40615-2", 1, "97803064061502"},      // 97803064061520
        {4, "0317847", 0, "977000317847"},              // 977031784700
        {4, "1-2-3", 0, "977000100203"},                // 977123000000
        {4, "0317-847-00-123", 2, "97703178470000123"}, // 97703178470012300
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        auto barcode = barcodeOf(c.codeType, c.typed);
        barcode->getBarcodeProperties()->setEan13Ext(c.extension);
        barcode->setWidth(2000);
        barcode->setHeight(600);
        const QByteArray data = modEPL2::getBarcodeCommandData(*barcode, c.typed).toLatin1();
        EXPECT_EQ(data, QByteArray(c.data));
        // The title line's number (before its own check character) is the data after the prefix.
        const auto &symbology =
            dynamic_cast<const clsStandardNumberSymbology &>(*barcode->getBarcodeObject());
        const QString title = symbology.getTitleText(c.typed, barcode->getProperties());
        QString titleDigits;
        for (const QChar ch : title.chopped(1))
            if (ch.isDigit()) titleDigits += ch;
        EXPECT_EQ(data.mid(3, titleDigits.size()), titleDigits.toLatin1()) << title.toStdString();
    }
}

TEST(Epl2Barcodes, Pdf417CommandFields) {
    modEPL2::Pdf417Fields f;
    f.left = 1000;
    f.top = 500;
    f.width = 2000;
    f.height = 800;
    f.eccLevelOption = 1;
    f.eccLevel = 2;
    f.compactionFormat = 0;
    f.moduleWidth = 15;
    f.rowHeightInModules = 3;
    f.data = "AB";
    EXPECT_EQ(modEPL2::getPdf417Command(f, 203), "b203,102,P,406,162,s2,x3,y9,\"AB\"\r\n");

    f.angle = 90;
    f.columnsOption = 1;
    f.columns = 4;
    f.data = "Q\"\\";
    EXPECT_EQ(modEPL2::getPdf417Command(f, 203),
              "b203,508,P,162,406,s2,x3,y9,l4,o3,\"Q\\\"\\\\\"\r\n");
    // A control character would end or change the command: none is built.
    f.data = "Q[[HT]]";
    EXPECT_FALSE(modEPL2::getPdf417Command(f, 203));
    f.data = "Q\r\nP99\r\n";
    EXPECT_FALSE(modEPL2::getPdf417Command(f, 203));

    // The symbology's defaults: automatic level (no "s"), compaction format 1.
    clsBarcode2dPdf417 pdf417;
    pdf417.setEccLevelOption(pdf417.getDefaultEccLevelOption());
    pdf417.setDataCompactionFormat(pdf417.getDefaultDataCompactionFormat());
    bctest::Barcode2dProps props;
    props.width = 1000;
    props.height = 300;
    const auto defaults = modEPL2::getPdf417Fields(props, pdf417, 0, "DATA");
    EXPECT_EQ(modEPL2::getPdf417Command(defaults, 300), "b0,0,P,300,90,c1,x4,y12,\"DATA\"\r\n");
}

namespace {
// The linear barcode zxing-cpp reads in the picture (its bytes), "" when it reads none.
QByteArray readLinear(const QImage &image, ZXing::BarcodeFormat format) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryDownscale(false);
    hints.setTryRotate(true);
    hints.setTryCode39ExtendedMode(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return {};
    const auto &bytes = result.bytes();
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}
} // namespace

class Epl2Barcode2d : public ThermalTest {};

// A barcode whose data holds a control character (a record's line breaks, a typed "[[CR]]") is
// never written inside a command, where "\r\nP99\r\n" would print 99 copies: it prints as the
// bitmap of the drawn symbol, which carries the data whole. So do data the printer's command
// would carry otherwise than the drawn symbol, and symbologies the printer has no command or bar
// widths for.
TEST_F(Epl2Barcode2d, BarcodesACommandCannotCarryPrintAsTheirBitmap) {
    struct Case {
        int32_t codeType;
        const char *data;
        ZXing::BarcodeFormat format; // None: read by no common reader, only its ink is checked
        QByteArray read;
    };
    const Case cases[] = {
        {14, "A[[CR]][[LF]]P99[[CR]][[LF]]B", ZXing::BarcodeFormat::Code39, "A\r\nP99\r\nB"},
        {8, "LOT[[CR]][[LF]]P99", ZXing::BarcodeFormat::Code128, "LOT\r\nP99"},
        // What the printer would read otherwise than the drawn symbol: a function character's
        // tag as its eight characters, an extended code's tag (plain text in these symbologies)
        // as the character it names, a Full ASCII tag of one character as its five.
        {8, "LOT[[FNC1]]42", ZXing::BarcodeFormat::Code128,
         "LOT\x1d"
         "42"},
        {12, "(10)AB[[FNC1]]C", ZXing::BarcodeFormat::Code128,
         "10AB\x1d"
         "C"},
        {8, "AB[[200]]", ZXing::BarcodeFormat::Code128, "AB[[200]]"},
        {14, "x[[128]]", ZXing::BarcodeFormat::Code39, "x[[128]]"},
        {18, "x[[233]]y", ZXing::BarcodeFormat::Code93, "x[[233]]y"},
        {14, "[[A]]b", ZXing::BarcodeFormat::Code39, "Ab"},
        {9, "123456", ZXing::BarcodeFormat::None, {}},
        {16, "123456", ZXing::BarcodeFormat::None, {}},
    };
    for (const Case &c : cases) {
        clsBarcode barcode;
        barcode.setCodeType(c.codeType);
        barcode.getVariableData()->setFixedInputData(QString::fromLatin1(c.data));
        barcode.getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
        barcode.setLeft(300);
        barcode.setTop(600);
        barcode.setWidth(3000);
        barcode.setHeight(600);
        startLabel();
        barcode.draw(&context);
        endLabel();
        const QByteArray bytes = jobBytes();
        EXPECT_FALSE(bytes.contains("P99\r\n")) << c.data;
        const auto job = epl2test::readJob(bytes);
        ASSERT_TRUE(job.complete) << c.data;
        ASSERT_EQ(job.labels.size(), 1) << c.data;
        EXPECT_EQ(job.labels[0].copies, 1) << c.data;
        ASSERT_EQ(job.labels[0].commands.size(), 1) << c.data;
        EXPECT_EQ(job.labels[0].commands[0].name, "GW") << c.data;
        const auto raster = epl2test::rasterise(job.labels[0], job.widthDots, job.heightDots);
        EXPECT_GT(epl2test::inkIn(raster.image, QRect(61, 122, 609, 122)), 1000) << c.data;
        if (c.format != ZXing::BarcodeFormat::None) {
            EXPECT_EQ(readLinear(raster.image, c.format), c.read) << c.data;
        }
    }
    // A PDF417 symbol holding a control character, likewise; and one of text beyond
    // ISO 8859-1, which the printer's command would carry in its own code page without saying
    // so: the drawn symbol says UTF-8, for such a character written as a tag too.
    const struct {
        QString data, read;
    } symbols[] = {
        {QStringLiteral("X\r\nP99\r\n"), QStringLiteral("X\r\nP99\r\n")},
        {QStringLiteral("5€ – naïve"), QStringLiteral("5€ – naïve")},
        {QStringLiteral("[[128]]AB 12"), QStringLiteral("€AB 12")},
        // A function character, which PDF417 does not carry: the command would hold its tag as
        // eight characters of data.
        {QStringLiteral("[[FNC3]]AB 12"), QStringLiteral("AB 12")},
    };
    for (const auto &[data, read] : symbols) {
        clsBarcode2d pdf417;
        pdf417.setCodeType(0);
        pdf417.getVariableData()->setFixedInputData(data);
        pdf417.setLeft(300);
        pdf417.setTop(300);
        startLabel();
        pdf417.draw(&context);
        endLabel();
        EXPECT_FALSE(jobBytes().contains("P99\r\n"));
        const auto job = epl2test::readJob(jobBytes());
        ASSERT_EQ(job.labels.value(0).commands.size(), 1);
        EXPECT_EQ(job.labels[0].commands[0].name, "GW");
        const auto raster = epl2test::rasterise(job.labels[0], job.widthDots, job.heightDots);
        EXPECT_EQ(bctest::readWithZxing(raster.image, true).text, read) << data.toStdString();
    }
}

TEST_F(Epl2Barcode2d, DataMatrixIsSentAsABitmapThatBothReadersDecode) {
    const QString data = QStringLiteral("Labelwright EPL2 0123456789");
    for (const double angle : {0.0, 90.0}) {
        clsBarcode2d barcode;
        barcode.setCodeType(1);
        barcode.setModuleWidth(30);
        barcode.setAngle(angle);
        barcode.getVariableData()->setFixedInputData(data);
        barcode.setLeft(400);
        barcode.setTop(700);
        startLabel();
        barcode.draw(&context);
        endLabel();
        const auto job = epl2test::readJob(jobBytes());
        ASSERT_EQ(job.labels.size(), 1);
        ASSERT_EQ(job.labels[0].commands.size(), 1) << angle;
        const auto &gw = job.labels[0].commands[0];
        EXPECT_EQ(gw.name, "GW");
        EXPECT_EQ(gw.fields[0], "81");  // 400 mils
        EXPECT_EQ(gw.fields[1], "142"); // 700 mils
        // As many rows as its footprint covers on the label: its height's dots, or one more
        // where it starts part-way through a dot.
        EXPECT_NEAR(gw.fields[3].toInt(),
                    *modEPL2::milsToDots(barcode.getBoundingBox()->getHeight(), 203), 1);
        // The label as the printer prints it, around the bitmap's place, read by both decoders.
        const auto raster = epl2test::rasterise(job.labels[0], job.widthDots, job.heightDots);
        const QRect placed(gw.fields[0].toInt(), gw.fields[1].toInt(), gw.fields[2].toInt() * 8,
                           gw.fields[3].toInt());
        const QImage symbolArea = raster.image.copy(placed.adjusted(-20, -20, 20, 20));
        EXPECT_EQ(bctest::readDataMatrixWithZxing(symbolArea), data.toLatin1()) << angle;
        EXPECT_EQ(bctest::readDataMatrixWithDmtx(symbolArea), data.toLatin1()) << angle;
    }
    // The printer is the context's device again.
    EXPECT_EQ(context.getDeviceInfo()->getDeviceType(), 1);
    EXPECT_EQ(context.getDeviceInfo()->getDrawDevice(), printer);
}

TEST_F(Epl2Barcode2d, Pdf417IsThePrintersCommandAndNothingIsSentWithoutData) {
    clsBarcode2d barcode;
    barcode.setCodeType(0);
    barcode.getVariableData()->setFixedInputData("AB\"C");
    barcode.setLeft(1000);
    barcode.setTop(500);
    barcode.setAngle(90);
    clsBarcode2d empty;
    empty.setCodeType(0);
    empty.getVariableData()->setFixedInputData("");
    startLabel();
    barcode.draw(&context);
    empty.draw(&context);
    endLabel();
    const auto job = epl2test::readJob(jobBytes());
    ASSERT_EQ(job.labels.value(0).commands.size(), 1);
    const auto &b = job.labels[0].commands[0];
    ASSERT_EQ(b.name, "b");
    const auto &pdf417 = dynamic_cast<const clsBarcode2dPdf417 &>(*barcode.getBarcodeObject());
    // Turned a quarter counter-clockwise, as drawn: the printer turns it about the corner where
    // the drawn symbol starts, the bottom left of its modules inside the quiet zone (the anchor
    // was the box's corner, the quiet zone's six dots and more away), the size exchanged.
    startLabel();
    modEPL2::sendSymbolBitmap(&context, barcode);
    endLabel();
    const auto drawn = epl2test::readJob(jobBytes());
    ASSERT_EQ(drawn.labels.value(0).commands.size(), 1);
    const QImage modules =
        epl2test::rasterise(drawn.labels[0], drawn.widthDots, drawn.heightDots).image;
    QRect inked;
    for (int y = 0; y < modules.height(); ++y)
        for (int x = 0; x < modules.width(); ++x)
            if (qGray(modules.pixel(x, y)) < 128) inked |= QRect(x, y, 1, 1);
    EXPECT_EQ(QPoint(b.fields[0].toInt(), b.fields[1].toInt()),
              QPoint(inked.left(), inked.bottom() + 1));
    EXPECT_EQ(b.fields[2], "P");
    EXPECT_EQ(b.fields[3].toInt(), *modEPL2::milsToDots(barcode.getHeight(), 203));
    EXPECT_EQ(b.fields[4].toInt(), *modEPL2::milsToDots(barcode.getWidth(), 203));
    EXPECT_EQ(b.fields.contains("c1"), pdf417.getDataCompactionFormat() == 1);
    EXPECT_EQ(b.fields.contains("o3"), true);
    // The drawn symbol's level, rows and data columns, which the printer would choose
    // otherwise; the rows before the columns, as the printer reads its options.
    EXPECT_TRUE(b.fields.contains("s" + QByteArray::number(pdf417.getEccLevel())));
    const QByteArray rows = "r" + QByteArray::number(barcode.getNumOfDataCodewordRows());
    const QByteArray columns = "l" + QByteArray::number(barcode.getNumOfDataCodewordCols());
    EXPECT_TRUE(b.fields.contains(rows));
    EXPECT_TRUE(b.fields.contains(columns));
    EXPECT_LT(b.fields.indexOf(rows), b.fields.indexOf(columns));
    EXPECT_EQ(b.fields.last(), "\"AB\\\"C\"");
}
