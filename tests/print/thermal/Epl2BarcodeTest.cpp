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
    // An anchor at (100, 200) of a symbol 50 wide and 30 high.
    const Case cases[] = {{0, 0, 100, 200},     {45, 0, 100, 200},  {89.9, 0, 100, 200},
                          {90, 3, 100, 250},    {179, 3, 100, 250}, {180, 2, 150, 230},
                          {269.5, 2, 150, 230}, {270, 1, 130, 200}, {300, 1, 130, 200}};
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

TEST(Epl2Barcodes, Code39NarrowAndWideBarsFromTheWidth) {
    auto barcode = barcodeOf(5, "CODE39");
    barcode->getBarcodeProperties()->setBarRatio(2.5);
    const int32_t elements = barcode->getBarcodeObject()->getTotalBarsInOriginalData(
        "CODE39", barcode->isCheckDigitIncluded(), barcode->getProperties());
    ASSERT_GT(elements, 0);
    // A narrow bar of 20 mils (the ratio's denominator is 2): 4.06 dots, then 4 x 2.5.
    barcode->setWidth(elements * 10);
    barcode->setHeight(1000);
    barcode->setLeft(1000);
    barcode->setTop(500);
    barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(true);
    const auto fields = fieldsOf(*barcode, "CODE39");
    ASSERT_EQ(fields.size(), 9);
    EXPECT_EQ(fields[0], "203");
    EXPECT_EQ(fields[1], "102");
    EXPECT_EQ(fields[2], "0");
    EXPECT_EQ(fields[3], barcode->isCheckDigitIncluded() ? "3C" : "3");
    EXPECT_EQ(fields[4], "4");
    EXPECT_EQ(fields[5], "10");
    EXPECT_EQ(fields[6], "173"); // 203 dots less 30 for the printer's text
    EXPECT_EQ(fields[7], "B");
    EXPECT_EQ(fields[8], "\"CODE39\"");

    // Narrow bars past the limits are held to them; text off gives the whole height.
    barcode->setWidth(elements * 200);
    barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    const auto wide = fieldsOf(*barcode, "CODE39");
    ASSERT_EQ(wide.size(), 9);
    EXPECT_EQ(wide[4], "10");
    EXPECT_EQ(wide[5], "25");
    EXPECT_EQ(wide[6], "203");
    EXPECT_EQ(wide[7], "N");
}

// Symbologies the printer has no command for (Standard 2 of 5, the add-ons alone) or no bar widths
// for (MSI) get no "B" command: they print as bitmaps of the drawn symbol (see below). POSTNET
// has a command of its own without bar widths; a short barcode's bars take what is left above
// the printer's text.
TEST(Epl2Barcodes, TypesWithoutACommandOfTheirOwnAndShortBarcodes) {
    struct Case {
        int32_t codeType;
        const char *data;
        bool command;
    };
    const Case cases[] = {
        {9, "1234", false}, {16, "1234", false}, {6, "12345", false},
        {7, "12", false},   {1, "12345", true},  {3, "9780306406157", true},
    };
    for (const auto &c : cases) {
        auto barcode = barcodeOf(c.codeType, c.data);
        barcode->setWidth(1500);
        barcode->setHeight(98); // 20 dots
        barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(true);
        EXPECT_EQ(modEPL2::printsAsBitmap(*barcode, c.data), !c.command) << c.codeType;
        const auto fields = fieldsOf(*barcode, c.data);
        if (!c.command) {
            EXPECT_TRUE(fields.isEmpty()) << c.codeType;
            continue;
        }
        ASSERT_EQ(fields.size(), 9) << c.codeType;
        EXPECT_FALSE(fields[3].isEmpty()) << c.codeType;
        EXPECT_EQ(fields[6], "0") << c.codeType; // 20 dots high with the text shown
    }
}

TEST(Epl2Barcodes, DataIsEscapedAndRewrittenPerSymbology) {
    auto code128 = barcodeOf(8, "");
    code128->setWidth(3000);
    code128->setHeight(500);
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
    const auto uccFields = fieldsOf(*ucc, "(10)ABC(21)XYZ");
    ASSERT_EQ(uccFields.size(), 9);
    EXPECT_EQ(uccFields[3], "1E");
    EXPECT_EQ(epl2test::unquote(uccFields[8]), QByteArray("10ABC\x06"
                                                          "21XYZ"));

    auto upcE = barcodeOf(13, "04210000526");
    upcE->setWidth(1500);
    upcE->setHeight(500);
    const auto upcFields = fieldsOf(*upcE, "04210000526");
    ASSERT_EQ(upcFields.size(), 9);
    EXPECT_EQ(upcFields[3], "UE0");
    const QString expected = dynamic_cast<const clsBarcodeUpcE &>(*upcE->getBarcodeObject())
                                 .getUpcEData("04210000526", upcE->getProperties());
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(epl2test::unquote(upcFields[8]), expected.toLatin1());

    // Rotated: a quarter turn moves the anchor down by the width.
    code128->setLeft(1000);
    code128->setTop(1000);
    code128->getBarcodeProperties()->setAngle(90);
    const auto turned = fieldsOf(*code128, "ABC");
    ASSERT_EQ(turned.size(), 9);
    EXPECT_EQ(turned[0], "203");
    EXPECT_EQ(turned[1], QByteArray::number(203 + 609));
    EXPECT_EQ(turned[2], "3");
}

// A book or serial number typed short, ungrouped or with an add-on reaches the printer as the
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
        const auto fields = fieldsOf(*barcode, c.typed);
        ASSERT_EQ(fields.size(), 9);
        const QByteArray data = epl2test::unquote(fields[8]);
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
        EXPECT_EQ(gw.fields[3].toInt(),
                  *modEPL2::milsToDots(barcode.getBoundingBox()->getHeight(), 203));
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
    // Turned a quarter: the anchor moves down by the symbol's width, the size is exchanged.
    EXPECT_EQ(b.fields[0], "203");
    EXPECT_EQ(b.fields[1].toInt(), 102 + *modEPL2::milsToDots(barcode.getWidth(), 203));
    EXPECT_EQ(b.fields[2], "P");
    EXPECT_EQ(b.fields[3].toInt(), *modEPL2::milsToDots(barcode.getHeight(), 203));
    EXPECT_EQ(b.fields[4].toInt(), *modEPL2::milsToDots(barcode.getWidth(), 203));
    EXPECT_EQ(b.fields.contains("c1"), pdf417.getDataCompactionFormat() == 1);
    EXPECT_EQ(b.fields.contains("o3"), true);
    EXPECT_EQ(b.fields.last(), "\"AB\\\"C\"");
}
