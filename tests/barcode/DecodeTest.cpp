// Symbols of many random data drawn into pictures at the four quarter turns and read back with
// independent readers: the text read must be the data the symbology carries.
#include "BarcodeTestSupport.h"

#include "barcode/modBarcodeCodabar.h"
#include "barcode/modBarcodeCode128.h"
#include "barcode/modBarcodeCode39.h"
#include "barcode/modBarcodeCode39FullAscii.h"
#include "barcode/modBarcodeCode93.h"
#include "barcode/modBarcodeCode93FullAscii.h"
#include "barcode/modBarcodeEan13.h"
#include "barcode/modBarcodeEan8.h"
#include "barcode/modBarcodeInterleaved2Of5.h"
#include "barcode/modBarcodeSupplement2.h"
#include "barcode/modBarcodeSupplement5.h"
#include "barcode/modBarcodeUcc128.h"
#include "barcode/modBarcodeUpcA.h"
#include "barcode/modBarcodeUpcE.h"

#include "TestSupport.h"

#include <QMap>
#include <ZXing/BarcodeFormat.h>
#include <gtest/gtest.h>
#include <random>

using ZXing::BarcodeFormat;
using namespace bctest;

namespace {
// Rounds per random test. The tests pick variants by i % 2, i % 3 or i % 4, so 40 rounds reach
// each variant several times, for instance ten numbers for each of the four UPC-E forms.
constexpr int kSymbols = 40;
// Ratios of wide to narrow elements, taken in turn by i % 3.
const double kRatios[] = {2.0, 2.5, 3.0};

// Source of the random test data. Each test makes its own with a fixed seed, so its data does not
// depend on which tests ran before, and a failing symbol comes up again on the next run.
class Random {
public:
    explicit Random(unsigned seed) : engine(seed) {}
    // Both bounds are included, and low must not be greater than high.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    QString digits(int count) {
        QString text;
        for (int i = 0; i < count; ++i) text += QChar(u'0' + number(0, 9));
        return text;
    }
    // The alphabet must not be empty, or the upper bound would become -1. A character listed twice
    // would be drawn twice as often.
    QString from(const QString &alphabet, int count) {
        QString text;
        for (int i = 0; i < count; ++i) text += alphabet.at(number(0, int(alphabet.size()) - 1));
        return text;
    }
    // Printable ASCII with, now and then, a control character (NUL included, and DEL where the
    // range reaches "~") written as its tag. `plain` receives the characters the tags stand for.
    QString ascii(int count, QString &plain, int firstCode = 32, int lastCode = 126) {
        // The position in this table is the ASCII code itself, 0 to 31, so the order must not
        // change.
        static const char *const kNames[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                             "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                             "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                             "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
        QString data;
        plain.clear();
        for (int i = 0; i < count; ++i) {
            // About one character in eight becomes a tag. A tag counts as one character, so
            // `plain` ends up with exactly `count` characters while the returned data can be much
            // longer.
            if (number(0, 7) == 0) {
                // Code 32 stands in for DEL here and is dealt with before the table is read,
                // because kNames ends at 31. With lastCode 95, as used for set A, the draw stops
                // at 31 and DEL cannot appear.
                const int code = number(0, lastCode >= 126 ? 32 : 31);
                if (code == 32) {
                    data += "[[DEL]]";
                    plain += QChar(127);
                    continue;
                }
                data += "[[" + QString::fromLatin1(kNames[code]) + "]]";
                plain += QChar(code);
            } else {
                const QChar c(number(firstCode, lastCode));
                data += c;
                plain += c;
            }
        }
        return data;
    }
    std::mt19937 engine;
};

// Every quarter turn of the stream reads back as the expected text.
void expectReadAtEveryTurn(const QString &stream, int formats, const QString &expected,
                           const QString &what, int moduleWidth = 2, bool code39Extended = false,
                           bool codabarStartStop = false, bool code39Check = false) {
    // The same stream is drawn anew for each turn, so a failure message tells which direction
    // could not be read. The three flags go to the reader unchanged and must match how the symbol
    // was built, or the text will differ.
    for (int turn = 0; turn < 4; ++turn) {
        const QImage image = drawStream(stream, moduleWidth, turn);
        EXPECT_EQ(readWithZxing(image, formats, code39Extended, codabarStartStop, code39Check),
                  expected)
            << what.toStdString() << " turned " << turn * 90;
    }
}

// Builds a whole Code 128 symbol from refined data. The check value has to be computed from the
// values before it is appended itself, and 106, the stop character, comes last because it is not
// part of that sum.
QString code128Symbol(const QString &refined, int32_t codeSet) {
    QString values = modBarcodeCode128::getSymbolValues(refined, codeSet);
    values += " " + QString::number(modBarcodeCode128::getCheckValue(values)) + " 106";
    return modBarcodeCode128::getBarStream(values);
}
} // namespace

TEST(DecodeCode39, RandomDataReadsBack) {
    Random random(39);
    // Lower case, "*" and "#" are outside the Code 39 character set on purpose. They exercise
    // getRefinedData, and the text expected from the reader is therefore the refined one, not the
    // drawn one.
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%abcxyz*#");
    for (int i = 0; i < kSymbols; ++i) {
        const QString data = random.from(alphabet, random.number(1, 20));
        const QString refined = modBarcodeCode39::getRefinedData(data);
        // A short draw may consist only of characters that the refinement drops, which leaves
        // nothing to encode.
        if (refined.isEmpty()) continue;
        // The check digit alternates by i % 2 and the ratio by i % 3, so six rounds in a row cover
        // every pairing of the two.
        const bool check = i % 2 == 0;
        const QString text =
            "*" + refined + (check ? modBarcodeCode39::getCheckDigit(refined) : QString()) + "*";
        const double ratio = kRatios[i % 3];
        const QString stream =
            modBarcodeCode39::getBarStream(modBarcodeCode39::getCharacterPatterns(text), ratio);
        // The expected text has no check digit even when the symbol carries one. The reader is
        // told about it through the last flag, so that it verifies the digit and leaves it out.
        expectReadAtEveryTurn(stream, int(BarcodeFormat::Code39), refined, data, 2, false, false,
                              check);
    }
}

TEST(DecodeCode39, FullAsciiReadsBackEveryCharacter) {
    Random random(3939);
    for (int i = 0; i < kSymbols; ++i) {
        QString plain;
        const QString data = random.ascii(random.number(1, 15), plain);
        const QString refined = modBarcodeCode39FullAscii::getRefinedData(data);
        const bool check = i % 2 == 1;
        // The check digit is asked for with the refined data, not with the translated text, and is
        // appended after the translation. No asterisks are added here, unlike in the plain Code 39
        // test.
        const QString text = modBarcodeCode39FullAscii::translateToCode39Data(refined) +
                             (check ? modBarcodeCode39FullAscii::getCheckDigit(refined) : "");
        const QString stream = modBarcodeCode39FullAscii::getBarStream(
            modBarcodeCode39FullAscii::getCharacterPatterns(text), kRatios[i % 3]);
        // Full ASCII writes some characters as pairs, for example "a" as "+A". The extended flag
        // makes the reader join the pairs again, so the result can be compared with `plain`, where
        // a tag is one character.
        expectReadAtEveryTurn(stream, int(BarcodeFormat::Code39), plain, data, 2, true, false,
                              check);
    }
}

TEST(DecodeCode93, RandomDataAndFullAsciiReadBack) {
    Random random(93);
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    for (int i = 0; i < kSymbols; ++i) {
        const QString refined =
            modBarcodeCode93::getRefinedData(random.from(alphabet, random.number(1, 25)));
        // Code 93 symbols always carry their check characters, so there is no variant without them
        // and no flag for the reader. The text read back does not contain them.
        const QString stream =
            modBarcodeCode93::getBarStream(refined + modBarcodeCode93::getCheckDigit(refined));
        expectReadAtEveryTurn(stream, int(BarcodeFormat::Code93), refined, refined);

        QString plain;
        const QString data = random.ascii(random.number(1, 15), plain);
        const QString full = modBarcodeCode93FullAscii::translateToCode93Data(
            modBarcodeCode93FullAscii::getRefinedData(data));
        // No extended flag is needed as for Code 39: the shift characters of Code 93 are
        // characters of their own and cannot be mistaken for data. The check digit is again
        // derived from the refined data, not from the translation.
        expectReadAtEveryTurn(modBarcodeCode93FullAscii::getBarStream(
                                  full + modBarcodeCode93FullAscii::getCheckDigit(
                                             modBarcodeCode93FullAscii::getRefinedData(data))),
                              int(BarcodeFormat::Code93), plain, data);
    }
}

// The second argument of getRefinedData and code128Symbol names the code set: 0 is automatic, 1 is
// A, 2 is B and 3 is C. Both calls must get the same number.
TEST(DecodeCode128, EveryCodeSetReadsBack) {
    Random random(128);
    for (int i = 0; i < kSymbols; ++i) {
        QString plain;
        // Automatic: any printable character and control characters.
        QString data = random.ascii(random.number(1, 20), plain);
        if (i % 3 == 0) { // digit runs to make the encoder change to set C
            // The run can have an odd length. Seven digits, for example, hold three pairs for set
            // C and one digit that has to be encoded in another set.
            const QString run = random.digits(random.number(2, 9));
            data += run;
            plain += run;
        }
        expectReadAtEveryTurn(code128Symbol(modBarcodeCode128::getRefinedData(data, 0), 0),
                              int(BarcodeFormat::Code128), plain, data);
        // Set A: upper case and control characters.
        data = random.ascii(random.number(1, 15), plain, 32, 95);
        // The data was drawn from codes 32 to 95 because set A has no lower case. Letters from a
        // wider range would be upper-cased by the refinement and no longer match `plain`.
        const QString refinedA = modBarcodeCode128::getRefinedData(data, 1);
        expectReadAtEveryTurn(code128Symbol(refinedA, 1), int(BarcodeFormat::Code128), plain, data);
        // Set B: printable characters.
        data = random.from(
            QString::fromLatin1(
                " !\"#$%&'()*+,-./"
                "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"),
            random.number(1, 20));
        // This data has no tags, so the drawn string is also the expected text.
        expectReadAtEveryTurn(code128Symbol(modBarcodeCode128::getRefinedData(data, 2), 2),
                              int(BarcodeFormat::Code128), data, data);
        // Set C: digit pairs.
        const QString digits = random.digits(random.number(1, 20) * 2);
        // Set C encodes two digits per value. Doubling the drawn count gives 2 to 40 digits and
        // never an odd one.
        expectReadAtEveryTurn(code128Symbol(modBarcodeCode128::getRefinedData(digits, 3), 3),
                              int(BarcodeFormat::Code128), digits, digits);
    }
}

TEST(DecodeCode128, SetChangesNamedInTheDataAreHonoured) {
    // Each case gives the data, the starting set and the text to be read. The tags that change the
    // set leave no trace in the text. In the fifth case 12 and 34 are pairs in set C, "xy" is read
    // in set B, and the tab and "Z" in set A.
    const std::tuple<const char *, int32_t, QString> cases[] = {
        {"ab[[Code C]]123456", 2, "ab123456"},
        {"ab[[SHIFT]][[CR]]cd", 2, "ab\rcd"},
        {"AB[[SHIFT]]cD", 1, "ABCD"},  // set A upper-cases; the shifted C is read in set B
        {"AB[[Code B]]cd", 1, "ABCD"}, // the tag is not upper-cased out of its name
        {"1234[[Code B]]xy[[Code A]][[HT]]Z", 3, "1234xy\tZ"},
        {"a", 0, "a"},
        {"~", 0, "~"},
        {"x[[Code A]][[Code C]]12", 0, "x12"},
    };
    for (const auto &[data, codeSet, plain] : cases) {
        const QString refined = modBarcodeCode128::getRefinedData(data, codeSet);
        expectReadAtEveryTurn(code128Symbol(refined, codeSet), int(BarcodeFormat::Code128), plain,
                              data);
    }
}

TEST(DecodeCode128, NulAndDelReadBackInEveryForm) {
    // NUL has to be built from a QChar, since a C string would end at it and give an empty text.
    // For the same reason the data spells it as a tag.
    const QString nul(QChar(0)), del(QChar(127));
    const std::tuple<const char *, int32_t, QString> cases[] = {
        {"[[NUL]]a[[DEL]]", 0, nul + "a" + del},
        {"A[[NUL]]B", 1, "A" + nul + "B"},
        {"x[[DEL]]y", 2, "x" + del + "y"},
        {"[[DEL]][[NUL]]", 0, del + nul},
    };
    for (const auto &[data, codeSet, plain] : cases) {
        const QString refined = modBarcodeCode128::getRefinedData(data, codeSet);
        expectReadAtEveryTurn(code128Symbol(refined, codeSet), int(BarcodeFormat::Code128), plain,
                              data);
    }
    // The same four characters go through both full ASCII symbologies. The Code 39 symbol is built
    // without a check digit, so its check flag stays off, while Code 93 gets its check characters
    // as usual.
    const QString full = "A[[NUL]]b[[DEL]]";
    const QString text39 = modBarcodeCode39FullAscii::translateToCode39Data(
        modBarcodeCode39FullAscii::getRefinedData(full));
    expectReadAtEveryTurn(modBarcodeCode39FullAscii::getBarStream(
                              modBarcodeCode39FullAscii::getCharacterPatterns(text39), 3.0),
                          int(BarcodeFormat::Code39), "A" + nul + "b" + del, full, 2, true);
    const QString refined93 = modBarcodeCode93FullAscii::getRefinedData(full);
    expectReadAtEveryTurn(modBarcodeCode93FullAscii::getBarStream(
                              modBarcodeCode93FullAscii::translateToCode93Data(refined93) +
                              modBarcodeCode93FullAscii::getCheckDigit(refined93)),
                          int(BarcodeFormat::Code93), "A" + nul + "b" + del, full);
}

namespace {
// The application identifiers of the decode test, as GS1 lists them: 00 and 01 have a predefined
// length, the others end with FNC1 when another element follows.
class GS1Table : public UccAITable {
public:
    bool isAIPresent(const QString &ai) const override { return predefined.contains(ai); }
    // An identifier that is not in the table gives false, the default value of bool.
    bool getHasPredefinedLength(const QString &ai) const override { return predefined.value(ai); }
    QMap<QString, bool> predefined{
        {"00", true}, {"01", true}, {"10", false}, {"21", false}, {"400", false}};
};
} // namespace

TEST(DecodeUcc128, ReadsAsGs1WithTheElementString) {
    // The encoder takes its table from this setting and not from an argument, so the table must be
    // in place before the first getSymbolValues call. The end of the test takes it away again.
    modBarcodeUcc128::setUccAIDB(std::make_shared<GS1Table>());
    Random random(1280);
    const char *const ais[] = {"00", "01", "10", "21", "400"};
    for (int i = 0; i < kSymbols; ++i) {
        // Set C carries only whole digit pairs: there every element is digits of even length.
        const int32_t codeSet = i % 3 == 0 ? 3 : i % 3 == 1 ? 0 : 2;
        // Two strings grow side by side: `data` with the identifiers in parentheses for the
        // encoder, and `elementString` as the reader returns it, without parentheses but with
        // separators.
        QString data, elementString;
        const int count = random.number(1, 4);
        for (int e = 0; e < count; ++e) {
            const QString ai = ais[random.number(0, 4)];
            QString value;
            // The predefined lengths are 18 digits for 00 and 14 for 01. For set C the value makes
            // up for an identifier of odd length: 400 has three digits, so it gets 1 + 2 * n
            // digits, and a value of five makes eight digits in all.
            if (ai == "00" || ai == "01")
                value = random.digits(ai == "00" ? 18 : 14);
            else if (codeSet == 3)
                value = random.digits(int(ai.size() % 2) + 2 * random.number(1, 5));
            else
                value = random.from("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-", random.number(1, 12));
            data += "(" + ai + ")" + value;
            elementString += ai + value;
            // The standard's separator: GS after variable-length data that is not the last.
            if (e + 1 < count && (ai != "00" && ai != "01")) elementString += QChar(0x1D);
        }
        // An empty result means that the encoder refused the data, and without this stop the check
        // value would be computed from nothing.
        QString values = modBarcodeUcc128::getSymbolValues(data, codeSet);
        ASSERT_FALSE(values.isEmpty()) << data.toStdString();
        values += " " + QString::number(modBarcodeCode128::getCheckValue(values)) + " 106";
        const QString stream = modBarcodeCode128::getBarStream(values);
        // The turns are written out here because the symbology identifier is needed too, and
        // expectReadAtEveryTurn does not return it.
        for (int turn = 0; turn < 4; ++turn) {
            std::string identifier;
            EXPECT_EQ(readWithZxing(drawStream(stream, 2, turn), int(BarcodeFormat::Code128), false,
                                    false, false, &identifier),
                      elementString)
                << data.toStdString() << " in set " << codeSet << " turned " << turn * 90;
            // "]C1" is reported for a Code 128 symbol with FNC1 in first position, which marks it
            // as GS1. An ordinary Code 128 symbol would read as "]C0", even with the same text.
            EXPECT_EQ(identifier, "]C1") << data.toStdString();
        }
    }
    modBarcodeUcc128::setUccAIDB(nullptr);
}

TEST(DecodeEanUpc, RandomNumbersReadBack) {
    Random random(13);
    TextProps hidden;
    hidden.displayed = false;
    for (int i = 0; i < kSymbols; ++i) {
        const QString ean13 = random.digits(12);
        // The check digit is computed from the main digits alone and then becomes part of the
        // number, so the reader is expected to return it too.
        const QString final13 = ean13 + modBarcodeEan13::getCheckDigit(ean13);
        expectReadAtEveryTurn(modBarcodeEan13::getBarStream(final13, hidden),
                              int(BarcodeFormat::EAN13), final13, final13);

        const QString ean8 = random.digits(7);
        const QString final8 = ean8 + modBarcodeEan8::getCheckDigit(ean8);
        expectReadAtEveryTurn(modBarcodeEan8::getBarStream(final8, hidden),
                              int(BarcodeFormat::EAN8), final8, final8);

        const QString upcA = random.digits(11);
        const QString finalA = upcA + modBarcodeUpcA::getCheckDigit(upcA);
        expectReadAtEveryTurn(modBarcodeUpcA::getBarStream(finalA, hidden),
                              int(BarcodeFormat::UPCA), finalA, finalA);
    }
}

TEST(DecodeEanUpc, UpcEOfEveryFormReadsBack) {
    Random random(6);
    TextProps hidden;
    hidden.displayed = false;
    for (int i = 0; i < kSymbols; ++i) {
        // A UPC-A number of each zero-suppressible form in turn.
        QString m = random.digits(5), p;
        // `m` is the manufacturer code and `p` the product code, five digits each. Every branch
        // puts zeros where its form leaves digits out, otherwise the number could not be
        // compressed.
        switch (i % 4) {
        case 0:
            // With m = 12100 and p = 00345 the number 01210000345 compresses to 0123451: two
            // manufacturer digits, three product digits, and the third manufacturer digit at the
            // end.
            m = m.left(2) + QChar(u'0' + random.number(0, 2)) + "00", p = "00" + random.digits(3);
            break;
        case 1:
            // The third digit may come out as 0 to 2, and the number then fits the first form as
            // well. This does no harm, because the expected text is taken from compressUpcAData.
            m = m.left(3) + "00", p = "000" + random.digits(2);
            break;
        case 2:
            m = m.left(4) + "0", p = "0000" + random.digits(1);
            break;
        default:
            // This form keeps all five manufacturer digits. The last of them must not be 0, so it
            // is drawn from 1 to 9, and the product code is limited to 5 to 9.
            m = m.left(4) + QChar(u'1' + random.number(0, 8)),
            p = QStringLiteral("0000") + QChar(u'5' + random.number(0, 4));
            break;
        }
        const QString upcA = "0" + m + p;
        const QString compressed = modBarcodeUpcE::compressUpcAData(upcA);
        // Seven characters are the number-system digit and the six digits of the symbol.
        ASSERT_EQ(compressed.size(), 7) << upcA.toStdString();
        // The stream and the check digit are both made from the full UPC-A number, not from the
        // compressed one. For 01210000345 the reader must return 0123451 followed by the check
        // digit 4.
        expectReadAtEveryTurn(modBarcodeUpcE::getBarStream(upcA, hidden), int(BarcodeFormat::UPCE),
                              compressed + modBarcodeUpcE::getCheckDigit(upcA), upcA);
    }
}

TEST(DecodeNarrowWide, CodabarAndInterleaved2Of5ReadBack) {
    Random random(25);
    for (int i = 0; i < kSymbols; ++i) {
        // The alphabet has no start or stop characters. The reader is told to keep them and is
        // compared with `refined`, so they have to be in the refined data.
        const QString refined = modBarcodeCodabar::getRefinedData(
            random.from("0123456789-$:/.+", random.number(1, 16)));
        const QString codabar = modBarcodeCodabar::getBarStream(
            modBarcodeCodabar::getCharacterPatterns(refined), kRatios[i % 3]);
        expectReadAtEveryTurn(codabar, int(BarcodeFormat::Codabar), refined, refined, 2, false,
                              true);

        QString digits = random.digits(random.number(5, 19));
        digits += modBarcodeInterleaved2Of5::getCheckDigit(digits);
        // Interleaved 2 of 5 encodes digits in pairs, so an odd count gets a leading zero. This
        // comes after the check digit: six digits and a check digit make seven, padded to eight,
        // and the reader must return the zero as well.
        if (digits.size() % 2) digits.prepend(u'0');
        const QString itf = modBarcodeInterleaved2Of5::getBarStream(
            modBarcodeInterleaved2Of5::getCharacterPatterns(digits), kRatios[i % 3]);
        expectReadAtEveryTurn(itf, int(BarcodeFormat::ITF), digits, digits);
    }
}

TEST(DecodeAddOns, TwoAndFiveDigitAddOnsReadBackWithZbar) {
    Random random(52);
    TextProps hidden;
    hidden.displayed = false;
    for (int i = 0; i < kSymbols; ++i) {
        const QString main = random.digits(12);
        const QString final13 = main + modBarcodeEan13::getCheckDigit(main);
        const QString addOn = random.digits(i % 2 ? 2 : 5);
        const QString addOnStream = addOn.size() == 2 ? modBarcodeSupplement2::getBarStream(addOn)
                                                      : modBarcodeSupplement5::getBarStream(addOn);
        // As the EAN symbologies lay them out: eight empty modules between symbol and add-on.
        const QString stream =
            modBarcodeEan13::getBarStream(final13, hidden) + QString(8, u'0') + addOnStream;
        for (int turn = 0; turn < 4; ++turn) {
            const auto symbols = readWithZbar(drawStream(stream, 2, turn));
            QStringList read;
            for (const ZbarSymbol &s : symbols)
                read << QString::fromStdString(s.type) + ":" + s.data;
            // zbar reports symbol and add-on together, an EAN-13 number of leading 0 as UPC-A.
            const QString reported = final13.startsWith(u'0') ? final13.mid(1) : final13;
            // One matching entry is enough, since the reader may list other symbols beside the
            // composite. For 4006381333931 with the add-on 52 the entry is
            // "COMPOSITE:400638133393152".
            EXPECT_TRUE(read.contains("COMPOSITE:" + reported + addOn))
                << read.join(' ').toStdString() << " for " << addOn.toStdString() << " turned "
                << turn * 90;
        }
    }
}
