// MSI, POSTNET and Standard 2 of 5 have no common reader: their modules are compared with
// those zint writes for the same data (zint --dump), element by element, at every ratio the
// dialog offers. zint also computes the Interleaved 2 of 5 check digit on its own.
#include "BarcodeTestSupport.h"

#include "barcode/modBarcodeInterleaved2Of5.h"
#include "barcode/modBarcodeMSI.h"
#include "barcode/modBarcodePostnet.h"
#include "barcode/modBarcodeStandard2Of5.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <random>

using namespace bctest;

namespace {
// zint's barcode types.
constexpr int kZintInterleaved2Of5 = 3;
constexpr int kZintIndustrial2Of5 = 7;
constexpr int kZintPostnet = 40;
constexpr int kZintMsi = 47;

// The narrow/wide elements of a module row whose narrow element is `narrow` modules wide; the
// row's trailing spaces (padding of the dump) are left out.
QString elements(QString modules, int narrow) {
    while (modules.endsWith(u'0')) modules.chop(1);
    QString result;
    for (int run : runLengths(modules)) result += run == narrow ? u'N' : run > narrow ? u'W' : u'?';
    return result;
}

std::vector<QString> randomDigits(unsigned seed, int count, int shortest, int longest) {
    std::mt19937 engine(seed);
    std::vector<QString> texts;
    for (int i = 0; i < count; ++i) {
        QString text;
        const int length = std::uniform_int_distribution<int>(shortest, longest)(engine);
        for (int d = 0; d < length; ++d)
            text += QChar(u'0' + std::uniform_int_distribution<int>(0, 9)(engine));
        texts.push_back(text);
    }
    return texts;
}
// The ratios with the narrow element's module count (numerator:denominator 2:1, 5:2, 3:1).
const std::pair<double, int> kRatios[] = {{2.0, 1}, {2.5, 2}, {3.0, 1}};
} // namespace

TEST(ZintCompare, MsiWithItsCheckDigitMatchesZint) {
    for (const QString &digits : randomDigits(47, 30, 1, 20)) {
        const QString check = modBarcodeMSI::getCheckDigit(digits);
        const auto zint = zintDump(kZintMsi, digits, {QStringLiteral("--vers=1")});
        ASSERT_EQ(zint.size(), 1u) << digits.toStdString();
        for (const auto &[ratio, narrow] : kRatios) {
            const QString stream = modBarcodeMSI::getBarStream(
                modBarcodeMSI::getCharacterPatterns(digits + check), ratio);
            EXPECT_EQ(elements(stream, narrow), elements(zint[0], 1))
                << digits.toStdString() << " at " << ratio;
        }
    }
}

TEST(ZintCompare, StandardTwoOfFiveWithItsCheckDigitMatchesZintAtEveryRatio) {
    for (const QString &digits : randomDigits(25, 30, 1, 20)) {
        const QString check = modBarcodeStandard2Of5::getCheckDigit(digits);
        ASSERT_EQ(check.size(), 1);
        const auto zint = zintDump(kZintIndustrial2Of5, digits, {QStringLiteral("--vers=1")});
        ASSERT_EQ(zint.size(), 1u) << digits.toStdString();
        for (const auto &[ratio, narrow] : kRatios) {
            // Start and stop included: every bar of the symbol is narrow or wide at the ratio.
            const QString stream = modBarcodeStandard2Of5::getBarStream(
                modBarcodeStandard2Of5::getCharacterPatterns(digits + check), ratio);
            EXPECT_EQ(elements(stream, narrow), elements(zint[0], 1))
                << digits.toStdString() << " at " << ratio;
        }
    }
}

TEST(ZintCompare, Interleaved2Of5CheckDigitIsTheOneZintComputes) {
    for (const QString &digits : randomDigits(35, 30, 1, 20)) {
        QString encoded = digits + modBarcodeInterleaved2Of5::getCheckDigit(digits);
        if (encoded.size() % 2 != 0) encoded.prepend(u'0');
        const QString stream = modBarcodeInterleaved2Of5::getBarStream(
            modBarcodeInterleaved2Of5::getCharacterPatterns(encoded), 3.0);
        // zint adds its own check digit (and the leading zero an odd count needs).
        const auto zint = zintDump(kZintInterleaved2Of5, digits, {QStringLiteral("--vers=1")});
        ASSERT_EQ(zint.size(), 1u) << digits.toStdString();
        EXPECT_EQ(elements(stream, 1), elements(zint[0], 1)) << digits.toStdString();
    }
}

TEST(ZintCompare, PostnetBarsMatchZint) {
    for (const QString &data : randomDigits(40, 30, 5, 11)) {
        const QString digits = modBarcodePostnet::getRefinedData(data);
        const QString stream =
            modBarcodePostnet::getBarStream(modBarcodePostnet::getCharacterPatterns(
                digits + modBarcodePostnet::getCheckDigit(digits)));
        const auto zint = zintDump(kZintPostnet, digits);
        ASSERT_EQ(zint.size(), 2u) << digits.toStdString();
        // Row 1 has a module for every bar; row 0 only the tall ones.
        QString bars;
        for (qsizetype i = 0; i < zint[1].size(); ++i)
            if (zint[1].at(i) == u'1') bars += zint[0].at(i) == u'1' ? u'4' : u'3';
        EXPECT_EQ(stream, bars) << digits.toStdString();
    }
}
