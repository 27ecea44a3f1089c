// Every symbology drawn by the barcode object on devices of 203, 300 and 600 DPI, with modules of
// one to three device pixels, at the four quarter turns, with the readable text shown and hidden:
// independent readers (zxing-cpp, zbar) read back the data the symbol carries, and symbologies no
// common reader knows (MSI, Standard 2 of 5, POSTNET, stand-alone add-ons) have zint's modules.
// Every module of a drawn symbol is the same whole number of pixels and the symbol is as many
// modules long as the barcode sized itself for.
#include "BarcodeObjectTestSupport.h"
#include "BarcodeTestSupport.h"

#include "barcode/object/clsBarcodeCode128.h"
#include "barcode/object/clsBarcodeUcc128.h"
#include "barcode/object/modBarcodeData.h"
#include "objects/clsVariableData.h"

#include "TestSupport.h"

#include <ZXing/BarcodeFormat.h>
#include <gtest/gtest.h>

using botest::makeBarcode;
using ZXing::BarcodeFormat;

namespace {
const int kPrinterDpis[] = {203, 300, 600};

enum class Reader { Zxing, Zbar, ZintElements, ZintModules, ZintPostnet };

struct Sample {
    QString data;     // the barcode's data
    QString expected; // what the reader must give
    Reader reader = Reader::Zxing;
    int format = 0;
    bool code39Extended = false;
    bool codabarStartStop = false;
    bool code39Check = false;
    bool gs1 = false;
    int zintType = 0;
    QString zintData;
    QStringList zintOptions;
    // The stream begins and ends with a bar: the drawn symbol is exactly its modules long.
    bool plainStream = true;
};

// The GS1 modulo-10 check digit, weights 3 and 1 from the rightmost digit.
QString gs1Check(const QString &digits) {
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += (digits.at(digits.size() - 1 - i).unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
    return QString::number((10 - sum % 10) % 10);
}

// Characters from blank to the last code, and now and then a control character (and DEL where
// the range reaches "~") written as its tag; `plain` gets the characters the data stands for.
QString asciiWithTags(botest::Random &random, int count, QString &plain, bool controls = true,
                      int lastCode = 126) {
    static const char *const kNames[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                         "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                         "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                         "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    QString data;
    plain.clear();
    for (int i = 0; i < count; ++i) {
        if (random.number(0, 6) == 0) {
            const int code = random.number(controls ? 0 : 32, lastCode >= 126 ? 32 : 31);
            data += code == 32 ? QStringLiteral("[[DEL]]")
                               : "[[" + QString::fromLatin1(kNames[code]) + "]]";
            plain += QChar(code == 32 ? 127 : code);
        } else {
            const QChar c(random.number(32, lastCode));
            // "[" could start a tag of its own.
            const QChar kept = c == u'[' ? QChar(u'X') : c;
            data += kept;
            plain += kept;
        }
    }
    return data;
}

// Random valid data for the code type and what a reader of the symbol gives for it; the barcode
// gets its settings (code set, check digit, add-on).
Sample sampleFor(int32_t codeType, botest::Random &random, clsBarcode &barcode, int i) {
    Sample s;
    switch (codeType) {
    case 0: {
        s.data = random.digits(11);
        s.expected = s.data + gs1Check(s.data);
        s.format = int(BarcodeFormat::UPCA);
        s.plainStream = false;
        break;
    }
    case 2:
    case 3:
    case 4: {
        const QString digits = random.digits(codeType == 2 ? 12 : 9);
        const QString number = codeType == 2 ? digits : (codeType == 3 ? "978" : "977") + digits;
        s.data = codeType == 2   ? digits
                 : codeType == 3 ? digits.left(1) + "-" + digits.mid(1, 3) + "-" + digits.mid(4)
                                 : digits.left(4) + "-" + digits.mid(4, 3) + "-" + digits.mid(7);
        s.expected = number + gs1Check(number);
        s.format = int(BarcodeFormat::EAN13);
        s.plainStream = false;
        break;
    }
    case 17:
        s.data = random.digits(7);
        s.expected = s.data + gs1Check(s.data);
        s.format = int(BarcodeFormat::EAN8);
        s.plainStream = false;
        break;
    case 13: {
        // A UPC-A number of each zero-suppressible form in turn.
        QString m = random.digits(5), p, six;
        switch (i % 4) {
        case 0:
            m = m.left(2) + QChar(u'0' + random.number(0, 2)) + "00";
            p = "00" + random.digits(3);
            six = m.left(2) + p.mid(2) + m.at(2);
            break;
        case 1: // not form 1: the third manufacturer digit 3 to 9
            m = m.left(2) + QChar(u'3' + random.number(0, 6)) + "00";
            p = "000" + random.digits(2);
            six = m.left(3) + p.mid(3) + "3";
            break;
        case 2: // not forms 1 and 2: the fourth digit not 0
            m = m.left(3) + QChar(u'1' + random.number(0, 8)) + "0";
            p = "0000" + random.digits(1);
            six = m.left(4) + p.mid(4) + "4";
            break;
        default:
            m = m.left(4) + QChar(u'1' + random.number(0, 8));
            p = QStringLiteral("0000") + QChar(u'5' + random.number(0, 4));
            six = m + p.mid(4);
            break;
        }
        s.data = "0" + m + p;
        s.expected = "0" + six + gs1Check(s.data);
        s.format = int(BarcodeFormat::UPCE);
        s.plainStream = false;
        break;
    }
    case 5: {
        s.data = random.from("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", random.number(1, 12));
        barcode.includeCheckDigit(i % 2 == 0);
        s.code39Check = i % 2 == 0;
        s.expected = s.data;
        s.format = int(BarcodeFormat::Code39);
        break;
    }
    case 14:
        s.data = asciiWithTags(random, random.number(1, 10), s.expected);
        s.format = int(BarcodeFormat::Code39);
        s.code39Extended = true;
        break;
    case 15:
        s.data = random.from("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", random.number(1, 15));
        s.expected = s.data;
        s.format = int(BarcodeFormat::Code93);
        break;
    case 18:
        s.data = asciiWithTags(random, random.number(1, 10), s.expected);
        s.format = int(BarcodeFormat::Code93);
        break;
    case 8: {
        const int32_t codeSet = i % 4;
        std::dynamic_pointer_cast<clsBarcodeCode128>(barcode.getBarcodeObject())
            ->setCode128CodeSet(codeSet);
        if (codeSet == 3) {
            s.data = random.digits(2 * random.number(1, 8));
            s.expected = s.data;
        } else {
            // Set A: upper case and control characters; set B: printable characters and DEL.
            s.data = asciiWithTags(random, random.number(1, 12), s.expected, codeSet != 2,
                                   codeSet == 1 ? 95 : 126);
        }
        s.format = int(BarcodeFormat::Code128);
        break;
    }
    case 12: {
        std::dynamic_pointer_cast<clsBarcodeCode128>(barcode.getBarcodeObject())
            ->setCode128CodeSet(i % 2 == 0 ? 0 : 2);
        const int count = random.number(1, 4);
        for (int e = 0; e < count; ++e) {
            static const char *const kAIs[] = {"00", "01", "10", "21", "400", "3103"};
            const QString ai = kAIs[random.number(0, 5)];
            QString value;
            if (ai == "00" || ai == "01") {
                value = random.digits(ai == "00" ? 17 : 13);
                value += gs1Check(value);
            } else if (ai == "3103") {
                value = random.digits(6);
            } else {
                value = random.from("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-", random.number(1, 12));
            }
            s.data += "(" + ai + ")" + value;
            s.expected += ai + value;
            const bool predefined = ai == "00" || ai == "01" || ai == "3103";
            if (e + 1 < count && !predefined) s.expected += QChar(0x1D);
        }
        s.format = int(BarcodeFormat::Code128);
        s.gs1 = true;
        break;
    }
    case 10: {
        s.data = random.digits(random.number(5, 13));
        QString encoded = s.data + gs1Check(s.data);
        if (encoded.size() % 2) encoded.prepend(u'0');
        s.expected = encoded;
        s.format = int(BarcodeFormat::ITF);
        break;
    }
    case 11: {
        const QString letters = "ABCD";
        s.expected = letters.at(random.number(0, 3)) +
                     random.from("0123456789-$:/.+", random.number(2, 12)) +
                     letters.at(random.number(0, 3));
        s.data = s.expected;
        s.format = int(BarcodeFormat::Codabar);
        s.codabarStartStop = true;
        break;
    }
    case 6:
    case 7:
        s.data = random.digits(codeType == 6 ? 5 : 2);
        s.reader = Reader::ZintModules;
        s.zintType = 13;
        s.zintData = s.data;
        break;
    case 9:
    case 16:
        s.data = random.digits(random.number(1, 12));
        s.reader = Reader::ZintElements;
        s.zintType = codeType == 9 ? 7 : 47;
        s.zintData = s.data;
        s.zintOptions = {QStringLiteral("--vers=1")};
        break;
    case 1:
        s.data = random.digits(QList<int>{5, 9, 11}.at(random.number(0, 2)));
        s.reader = Reader::ZintPostnet;
        s.zintType = 40;
        s.zintData = s.data;
        s.plainStream = false;
        break;
    default:
        break;
    }
    return s;
}

// The runs along the symbol in its own direction (the image read backwards at 180 and 90).
std::vector<int> symbolRuns(const QImage &image, int turn, double across = 0.5) {
    std::vector<int> runs = botest::barRuns(image, turn, across);
    if (turn == 1 || turn == 2) std::reverse(runs.begin(), runs.end());
    return runs;
}

QString elementsOf(const std::vector<int> &runs, int narrow) {
    QString text;
    for (int run : runs) text += run * 2 <= narrow * 3 ? u'N' : u'W';
    return text;
}

QString zintElements(const std::vector<QString> &rows) {
    QString modules = rows.empty() ? QString() : rows[0];
    while (modules.endsWith(u'0')) modules.chop(1);
    QString text;
    for (int run : bctest::runLengths(modules)) text += run == 1 ? u'N' : u'W';
    return text;
}

// POSTNET from the picture: every bar on a line through the short bars' height, and whether it
// reaches the line through the tall bars only.
QString postnetBars(const QImage &image, const clsBarcode &barcode, int dpi, int turn) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const auto at = [&](double mils) { return int(mils * dpi / 1000); };
    const int32_t h = barcode.getHeight();
    // Across the box: 100 mils from the top meets every bar, 30 mils only the tall ones.
    const auto line = [&](double v) {
        switch (turn) {
        case 1:
            return at(barcode.getLeft() + v);
        case 2:
            return at(barcode.getTop() + h - v);
        case 3:
            return at(barcode.getLeft() + h - v);
        default:
            return at(barcode.getTop() + v);
        }
    };
    const bool turned = turn % 2 == 1;
    const int length = turned ? gray.height() : gray.width();
    const auto dark = [&](int along, int across) {
        const int x = turned ? across : along, y = turned ? along : across;
        return gray.constScanLine(y)[x] < 128;
    };
    QString bars;
    for (int i = 0; i < length; ++i) {
        if (!dark(i, line(100)) || (i > 0 && dark(i - 1, line(100)))) continue;
        int end = i;
        while (end + 1 < length && dark(end + 1, line(100))) ++end;
        bars += dark((i + end) / 2, line(30)) ? u'4' : u'3';
    }
    if (turn == 1 || turn == 2) std::reverse(bars.begin(), bars.end());
    return bars;
}

QString zintPostnet(const std::vector<QString> &rows) {
    QString bars;
    if (rows.size() != 2) return bars;
    for (qsizetype i = 0; i < rows[1].size(); ++i)
        if (rows[1].at(i) == u'1') bars += rows[0].at(i) == u'1' ? u'4' : u'3';
    return bars;
}
} // namespace

TEST(DrawnSymbols, EverySymbologyReadsBackAtEveryResolutionTurnAndModuleWidth) {
    botest::Random random(1717);
    const int32_t codeTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int32_t codeType : codeTypes) {
        int i = 0;
        for (int dpi : kPrinterDpis) {
            for (int turn = 0; turn < 4; ++turn, ++i) {
                const int pixels = 1 + i % 3;
                auto barcode = makeBarcode(codeType);
                const Sample s = sampleFor(codeType, random, *barcode, i);
                barcode->getVariableData()->setFixedInputData(s.data);
                auto properties = barcode->getBarcodeProperties();
                properties->setAngle(90.0 * turn);
                properties->getHRTextProperties().setTextDisplayed(i % 2 == 0);
                barcode->setHeight(400);
                botest::useModulePixels(*barcode, dpi, pixels);
                const auto drawing = botest::drawOnPicture(*barcode, dpi);
                const std::string what = QStringLiteral("code type %1 data %2 at %3 DPI, %4 px, "
                                                        "turned %5")
                                             .arg(codeType)
                                             .arg(s.data)
                                             .arg(dpi)
                                             .arg(pixels)
                                             .arg(turn * 90)
                                             .toStdString();
                ASSERT_TRUE(drawing.drawn) << what;
                switch (s.reader) {
                case Reader::Zxing: {
                    std::string identifier;
                    EXPECT_EQ(bctest::readWithZxing(drawing.image, s.format, s.code39Extended,
                                                    s.codabarStartStop, s.code39Check, &identifier),
                              s.expected)
                        << what;
                    if (s.gs1) {
                        EXPECT_EQ(identifier, "]C1") << what;
                    }
                    break;
                }
                case Reader::ZintElements:
                    EXPECT_EQ(elementsOf(symbolRuns(drawing.image, turn), pixels),
                              zintElements(bctest::zintDump(s.zintType, s.zintData, s.zintOptions)))
                        << what;
                    break;
                case Reader::ZintModules: {
                    QString modules;
                    QChar bit = u'1';
                    for (int run : symbolRuns(drawing.image, turn)) {
                        modules += QString(run / pixels, bit);
                        bit = bit == u'1' ? u'0' : u'1';
                    }
                    QString zint = bctest::zintDump(s.zintType, s.zintData).at(0);
                    while (zint.endsWith(u'0')) zint.chop(1);
                    EXPECT_EQ(modules, zint) << what;
                    break;
                }
                case Reader::ZintPostnet:
                    EXPECT_EQ(postnetBars(drawing.image, *barcode, dpi, turn),
                              zintPostnet(bctest::zintDump(s.zintType, s.zintData)))
                        << what;
                    break;
                default:
                    break;
                }
                if (!s.plainStream) continue;
                // Every module the same whole number of pixels, and as many as the box was sized
                // for.
                const std::vector<int> runs = symbolRuns(drawing.image, turn);
                int length = 0;
                for (int run : runs) {
                    EXPECT_EQ(run % pixels, 0) << what;
                    length += run;
                }
                const int32_t modules = barcode->getMinimumWidth(s.data);
                EXPECT_EQ(length, modules * pixels) << what;
            }
        }
    }
}

TEST(DrawnSymbols, EanAndUpcAddOnsReadBackWithTheirDigitsShown) {
    botest::Random random(1313);
    for (int i = 0; i < 12; ++i) {
        const bool upc = i % 3 == 2;
        auto barcode = makeBarcode(upc ? 0 : 2);
        const int extension = 1 + i % 2;
        const QString main = random.digits(upc ? 11 : 12);
        const QString addOn = random.digits(extension == 1 ? 2 : 5);
        barcode->getBarcodeProperties()->setEan13Ext(extension);
        barcode->getBarcodeProperties()->getHRTextProperties().setTextPlacement(i % 4 < 2 ? 1 : 0);
        barcode->getVariableData()->setFixedInputData(main + addOn);
        barcode->setHeight(400);
        const int dpi = kPrinterDpis[i % 3];
        botest::useModulePixels(*barcode, dpi, 2 + i % 2);
        const auto drawing = botest::drawOnPicture(*barcode, dpi);
        QStringList read;
        for (const bctest::ZbarSymbol &symbol : bctest::readWithZbar(drawing.image))
            read << QString::fromStdString(symbol.type) + ":" + symbol.data;
        // zbar reports the symbol and its add-on together.
        const QString number = main + gs1Check(main);
        EXPECT_TRUE(read.contains("COMPOSITE:" + number + addOn))
            << read.join(' ').toStdString() << " for " << (main + addOn).toStdString();
    }
}

TEST(DrawnSymbols, ModulesStayWholePixelsWhereMilsWouldNot) {
    // 10-mil modules at 203 DPI are 2.03 pixels: drawn edge by edge from mils, one module in
    // about 66 would gain a pixel. Drawn on the device every module has exactly two.
    auto barcode = makeBarcode(8, QString(60, u'7'));
    barcode->getBarcodeProperties()->setBarWidthOption(1);
    barcode->getBarcodeProperties()->setBarWidth(10);
    barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    for (int turn = 0; turn < 4; ++turn) {
        barcode->getBarcodeProperties()->setAngle(90 * turn);
        const auto runs = symbolRuns(botest::drawOnPicture(*barcode, 203).image, turn);
        ASSERT_FALSE(runs.empty());
        int length = 0;
        for (int run : runs) {
            EXPECT_EQ(run % 2, 0) << turn;
            length += run;
        }
        const int32_t modules = barcode->getMinimumWidth(QString(60, u'7'));
        EXPECT_EQ(length, 2 * modules) << turn;
        // The symbol's length in mils changes by half a pixel a module at most.
        EXPECT_LE(std::abs(length * 1000.0 / 203 - modules * 10.0), modules * 500.0 / 203);
    }
}

// A module of whole mils narrower than one printer dot (3 mils at 300 dpi, 4 at 203) prints as
// one whole dot, as every printed module is whole dots: the symbol is as many dots long as it
// has modules, all of one width, and reads back. Drawn at the dots nearest to its mils, a
// Codabar of 165 such modules took 149 dots, its wide bars 2 and 4, and read as nothing. Boxes
// are the widest that still give modules of 2 to 6 mils; those whose modules cannot be one dot
// each inside them are refused by the print run instead (see the print engine's suites).
TEST(DrawnSymbols, ModulesNarrowerThanADotPrintAsOneWholeDotAndReadBack) {
    struct Symbol {
        int32_t codeType;
        const char *data;
        int format;
        const char *expected;
        bool plainStream; // begins and ends with a bar, no guard bars or text gaps
        bool code39Extended = false;
        bool codabarStartStop = false;
    };
    const Symbol symbols[] = {
        {11, "A40156-$:/.+9B", int(BarcodeFormat::Codabar), "A40156-$:/.+9B", true, false, true},
        {10, "1234567", int(BarcodeFormat::ITF), "12345670", true},
        {14, "Lw-39 ok", int(BarcodeFormat::Code39), "Lw-39 ok", true, true},
        {0, "03600029145", int(BarcodeFormat::UPCA), "036000291452", false},
        {2, "400638133393", int(BarcodeFormat::EAN13), "4006381333931", false},
        {8, "Module/dot 2026", int(BarcodeFormat::Code128), "Module/dot 2026", true},
        {15, "CODE 93-LW", int(BarcodeFormat::Code93), "CODE 93-LW", true},
        {16, "80523", 0, "", true}, // MSI: no common reader; its length and widths still count
    };
    int subDot = 0;
    for (const Symbol &symbol : symbols)
        for (const int dpi : kPrinterDpis)
            for (int32_t mils = 2; mils <= 6; ++mils) {
                auto barcode = makeBarcode(symbol.codeType, QString::fromLatin1(symbol.data));
                const auto properties = barcode->getBarcodeProperties();
                properties->getHRTextProperties().setTextDisplayed(false);
                properties->setBarWidthOption(0); // "Stretch To Fit"
                const int32_t modules = barcode->getMinimumWidth(QString::fromLatin1(symbol.data));
                // The widest box whose modules are still `mils` wide.
                const int32_t width = (mils + 1) * modules - 1;
                if (int64_t(modules) * 1000 > int64_t(width) * dpi) continue; // refused
                barcode->setWidth(width);
                barcode->setHeight(400);
                const int dots = std::max(1, mils * dpi / 1000);
                subDot += mils * dpi < 1000;
                const std::string what = std::string(symbol.data) + " at " + std::to_string(dpi) +
                                         " dpi, " + std::to_string(mils) + "-mil modules";
                const auto drawing = botest::drawOnPicture(*barcode, dpi);
                ASSERT_TRUE(drawing.drawn) << what;
                if (symbol.format != 0) {
                    EXPECT_EQ(bctest::readWithZxing(drawing.image, symbol.format,
                                                    symbol.code39Extended, symbol.codabarStartStop),
                              QString::fromLatin1(symbol.expected))
                        << what;
                }
                if (!symbol.plainStream) continue;
                const std::vector<int> runs = symbolRuns(drawing.image, 0);
                int length = 0;
                for (int run : runs) {
                    EXPECT_EQ(run % dots, 0) << what;
                    length += run;
                }
                EXPECT_EQ(length, modules * dots) << what;
            }
    // The cases this is about: 4 mils at 203 dpi, 3 at 300.
    EXPECT_EQ(subDot, 2 * int(std::size(symbols)));
}

namespace {
// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage &image) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    QRect ink;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            if (gray.constScanLine(y)[x] < 255) ink |= QRect(x, y, 1, 1);
    return ink;
}
} // namespace

// Modules of whole mils that do not land on whole pixels get the pixels that fit, rounded down:
// the symbol stays inside its box at every resolution and quarter turn (rounded to the nearest
// pixel, 13-mil modules of an EAN-13 at 203 DPI print 14 % past the box), and still reads back.
// Only a module narrower than a pixel, which still gets one, may take the symbol past its box.
TEST(DrawnSymbols, EverySymbolStaysInsideItsBox) {
    struct Case {
        int32_t codeType;
        const char *data;
        int format;
        const char *expected;
        double moduleMils; // "Fixed" narrow bar (or stretched over the width when 0)
        int32_t width;     // a stretched symbol's box width
    };
    const Case cases[] = {
        {2, "590123412345", int(BarcodeFormat::EAN13), "5901234123457", 13, 0},
        {8, "Inside 0123", int(BarcodeFormat::Code128), "Inside 0123", 7, 0},
        {5, "BOX-42", int(BarcodeFormat::Code39), "BOX-42", 0, 1700},
        {8, "STRETCHED", int(BarcodeFormat::Code128), "STRETCHED", 0, 1990},
    };
    for (const Case &c : cases) {
        for (const int dpi : {96, 203, 300, 600}) {
            if (c.moduleMils * dpi < 1000) continue;
            for (int turn = 0; turn < 4; ++turn) {
                const std::string what = std::string(c.data) + " at " + std::to_string(dpi) +
                                         " dpi, turn " + std::to_string(turn);
                auto barcode = makeBarcode(c.codeType, c.data);
                const auto properties = barcode->getBarcodeProperties();
                properties->getHRTextProperties().setTextDisplayed(false);
                if (c.moduleMils > 0) {
                    properties->setBarWidthOption(1);
                    properties->setBarRatio(2);
                    properties->setBarWidth(c.moduleMils);
                } else {
                    properties->setBarWidthOption(0);
                    barcode->setWidth(c.width);
                }
                properties->setAngle(90 * turn);
                const int32_t quiet = 300;
                const auto drawing = botest::drawOnPicture(*barcode, dpi, quiet);
                ASSERT_TRUE(drawing.drawn) << what;
                const auto box = barcode->getBoundingBox();
                // The box in pixels, its far edges included, as the picture's scale puts them.
                const double px = dpi / 1000.0;
                const QRect inside(int(std::floor(box->getXMin() * px)),
                                   int(std::floor(box->getYMin() * px)),
                                   int(std::ceil(box->getWidth() * px)) + 1,
                                   int(std::ceil(box->getHeight() * px)) + 1);
                const QRect ink = inkBounds(drawing.image);
                EXPECT_TRUE(inside.contains(ink))
                    << what << ": ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                    << ink.height() << " box " << inside.x() << "," << inside.y() << " "
                    << inside.width() << "x" << inside.height();
                if (dpi >= 203) {
                    EXPECT_EQ(bctest::readWithZxing(drawing.image, c.format),
                              QString::fromLatin1(c.expected))
                        << what;
                }
            }
        }
    }
}

// At the smallest height the box allows, a symbol with its readable text shown keeps its bars:
// ISBN and ISSN draw their title line on the other side of the bars, EAN and UPC their add-on's
// digits, and room is left for both bands.
TEST(DrawnSymbols, TheSmallestHeightKeepsTheBarsBesideEveryTextBand) {
    struct Case {
        int32_t codeType;
        const char *data;
        int32_t extension;
        int format;
        int digits; // of the main symbol before its check digit
    };
    const Case cases[] = {
        {3, "0306406152", 0, int(BarcodeFormat::EAN13), 12}, // an ISBN-10, its check digit last
        {4, "0317-847-00", 0, int(BarcodeFormat::EAN13), 12},
        {2, "59012341234512345", 2, int(BarcodeFormat::EAN13), 12},
        {0, "0360002914512", 1, int(BarcodeFormat::UPCA), 11},
    };
    for (const Case &c : cases) {
        for (const int placement : {0, 1}) {
            auto barcode = makeBarcode(c.codeType, c.data);
            const auto properties = barcode->getBarcodeProperties();
            properties->setEan13Ext(c.extension);
            properties->getHRTextProperties().setTextDisplayed(true);
            properties->getHRTextProperties().setTextPlacement(placement);
            botest::useModulePixels(*barcode, 300, 3);
            barcode->setHeight(1); // raised to the smallest height the object allows
            const auto drawing = botest::drawOnPicture(*barcode, 300);
            const QString main = barcode->getRefinedData(c.data).left(c.digits);
            ASSERT_EQ(main.size(), c.digits) << c.data;
            EXPECT_EQ(bctest::readWithZxing(drawing.image, c.format), main + gs1Check(main))
                << c.data << " placement " << placement << ", height " << barcode->getHeight();
        }
    }
}

// A UCC/EAN-128 symbol carries every element as typed, whatever code set the user chose: a set
// that cannot carry the data as it stands (small letters in set A, letters or a lone digit in
// set C), or data that would lose characters, prints nothing and the print run is told why, and
// set C's digit pairs never shift a number of fixed length into another one.
TEST(DrawnSymbols, UccEan128ElementsPrintAsTypedInEveryCodeSet) {
    struct Case {
        int32_t codeSet;
        const char *data;
        const char *expected; // what a reader gives; "" when nothing may be printed
    };
    const Case cases[] = {
        {3, "(01)9501234567890", "0195012345678903"},
        {3, "(00)12345678901234567", "00123456789012345675"},
        {3, "(01)95012345678903(3103)001234", "01950123456789033103001234"},
        {0, "(01)9501234567890(10)abc",
         "0195012345678903"
         "10abc"},
        {2, "(10)abc", "10abc"},
        {1, "(10)abc", ""},
        {3, "(400)abc", ""},
        {3, "(10)1", ""},
        {3, "(30)123", ""},
        // A ")" in an element's data (a record's lot "AB)C") would end it: nothing after it
        // would be printed; a "(" would start an empty element that would be dropped.
        {0, "(10)AB)C", ""},
        {2, "(10)AB)C(21)7", ""},
        {0, "(10)AB(", ""},
        {2, "(10)AB((21)7", ""},
    };
    for (const Case &c : cases) {
        const std::string what = std::to_string(c.codeSet) + " " + c.data;
        auto barcode = makeBarcode(12, QString::fromLatin1(c.data));
        std::dynamic_pointer_cast<clsBarcodeCode128>(barcode->getBarcodeObject())
            ->setCode128CodeSet(c.codeSet);
        barcode->setHeight(400);
        botest::useModulePixels(*barcode, 300, 3);
        const auto drawing = botest::drawOnPicture(*barcode, 300);
        const QString reason = modBarcodeData::whyNotEncodable(*barcode, c.data);
        if (*c.expected) {
            std::string identifier;
            EXPECT_EQ(bctest::readWithZxing(drawing.image, int(BarcodeFormat::Code128), false,
                                            false, false, &identifier),
                      QString::fromLatin1(c.expected))
                << what;
            EXPECT_EQ(identifier, "]C1") << what;
            EXPECT_TRUE(reason.isEmpty()) << what << ": " << reason.toStdString();
        } else {
            EXPECT_FALSE(drawing.drawn)
                << what << " printed "
                << bctest::readWithZxing(drawing.image, int(BarcodeFormat::Code128)).toStdString();
            EXPECT_FALSE(reason.isEmpty()) << what;
        }
    }
}
