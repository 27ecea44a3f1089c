// PDF417 encodation against the standard's worked examples: compaction, error correction, row
// indicators and codeword widths.
#include "barcode/modBarcode2dPdf417.h"
#include "barcode/modBarcode2dTextCompaction.h"
#include "foundation/modStringHandler.h"
#include "platform/daziza/modDazizaSymbols.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

using namespace modBarcode2dPdf417;
using Codewords = std::vector<int32_t>;

namespace {
std::vector<int32_t> codesOf(const char *text) {
    return modStringHandler::toCharCodes(QString::fromLatin1(text));
}
} // namespace

TEST(Pdf417Encodation, TextCompactionLatchesBetweenSubModes) {
    struct Case {
        const char *text;
        Codewords codewords;
    } cases[] = {
        {"PDF417", {453, 178, 121, 239}}, // latch 28 to mixed before the 4; last value with 29
        {"ab", {810, 59}},                // latch 27 to lower case first
        {"a b", {810, 868, 807, 59}},     // the blank goes back to alpha by 28 28
        {"Ab;c", {27, 58, 750, 897, 89}}, // ";" by 28 25, back to lower case by 29 27
        {"AB", {1}},
        {"A", {29}},
        {"\r\n", {851, 765}}, // CR from mixed (28 11), LF only in punctuation (25 15)
    };
    for (const auto &c : cases) EXPECT_EQ(compactText(codesOf(c.text)), c.codewords) << c.text;
}

TEST(Pdf417Encodation, TextSubModesHoldEveryTextCharacterOnceAndNothingElse) {
    // The character test of the compaction choice and the four tables agree on every byte.
    for (int32_t code = 0; code < 256; ++code) {
        int32_t subMode = -1, value = -1;
        const bool inTables = modBarcode2dTextCompaction::findTextValue(code, subMode, value);
        const int32_t one[] = {code};
        EXPECT_EQ(inTables, !containsSpecialChars(one)) << code;
        if (inTables) {
            EXPECT_LT(value, subMode >= 2 ? 29 : 27) << code;
        }
    }
    int32_t subMode = 0, value = 0;
    EXPECT_FALSE(modBarcode2dTextCompaction::findTextValue(-1, subMode, value));
    EXPECT_FALSE(modBarcode2dTextCompaction::findTextValue(256, subMode, value));
}

TEST(Pdf417Encodation, ByteAndNumericCompactionFollowTheWorkedExamples) {
    EXPECT_EQ(compactBytes(Codewords{1, 2, 3, 4, 5, 6}), (Codewords{924, 1, 620, 89, 74, 846}));
    EXPECT_EQ(compactBytes(Codewords{1, 2, 3, 4, 5, 6, 7}),
              (Codewords{901, 1, 620, 89, 74, 846, 7}));
    EXPECT_EQ(compactBytes(Codewords{200}), (Codewords{901, 200}));
    // The largest group, six bytes of 255, is 2^48 - 1: five base-900 digits.
    EXPECT_EQ(compactBytes(Codewords{255, 255, 255, 255, 255, 255}),
              (Codewords{924, 429, 11, 71, 222, 855}));
    EXPECT_EQ(compactNumeric("000213298174000"), (Codewords{902, 1, 624, 434, 632, 282, 200}));
    EXPECT_EQ(compactNumeric("12345"), (Codewords{902, 124, 745}));
    // 45 digits: a group of 44 (15 codewords) and a group of one.
    const Codewords two = compactNumeric(QString(45, u'9'));
    ASSERT_EQ(two.size(), 1u + 15 + 1);
    EXPECT_EQ(two.back(), 19); // "19" in base 900
}

TEST(Pdf417Encodation, CompactionChoiceTakesTheWholeMessage) {
    EXPECT_EQ(chooseDataCompactionFormat(codesOf("0123456789")), NumericCompaction);
    EXPECT_EQ(chooseDataCompactionFormat(codesOf("12A")), TextCompaction);
    EXPECT_EQ(chooseDataCompactionFormat(codesOf("a\tb\r\n")), TextCompaction);
    EXPECT_EQ(chooseDataCompactionFormat(codesOf("12\x01")), ByteCompaction);
    EXPECT_EQ(chooseDataCompactionFormat(codesOf("caf\xe9")), ByteCompaction);
}

TEST(Pdf417Encodation, CoefficientTablesAreTheGeneratorPolynomials) {
    ASSERT_TRUE(initializePdf417EccEncodingTables());
    const auto starts = [](int level, std::initializer_list<int32_t> head,
                           std::initializer_list<int32_t> tail) {
        const auto table = getEccCoefficients(level);
        ASSERT_EQ(table.size(), size_t(2) << level) << level;
        EXPECT_TRUE(std::equal(head.begin(), head.end(), table.begin())) << level;
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), table.end() - tail.size())) << level;
    };
    starts(0, {27, 917}, {});
    starts(1, {522, 568, 723, 809}, {});
    starts(2, {237, 308, 436, 284, 646, 653, 428, 379}, {});
    starts(3, {274, 562, 232, 755}, {295, 42, 176, 65});
    starts(7, {524, 894, 75, 766}, {648, 55, 497, 10});
    starts(8, {352, 77, 373, 504}, {31, 121, 303, 263});
    EXPECT_TRUE(getEccCoefficients(9).empty());
    EXPECT_TRUE(getEccCoefficients(-1).empty());
}

TEST(Pdf417Encodation, ErrorCorrectionOfTheWorkedExamples) {
    Codewords level1{5, 453, 178, 121, 239};
    computeEccCodewords(level1, getEccCoefficients(1));
    EXPECT_EQ(level1, (Codewords{5, 453, 178, 121, 239, 452, 327, 657, 619}));
    // A register that ends at 0 gives the codeword 0, never 929.
    // "OZ" is 445; with its descriptor 2 the level 0 correction is 0, 586.
    Codewords level0 = compactText(codesOf("OZ"));
    addLengthDescriptorAndEcc(level0, 0);
    EXPECT_EQ(level0, (Codewords{2, 445, 0, 586}));
}

TEST(Pdf417Encodation, DefaultDataMakesTwelveRowsOfOneColumn) {
    Codewords codewords = compactNumeric("12345");
    appendPadCodewords(codewords, 12, 1, 2);
    EXPECT_EQ(codewords.size(), 3u); // 3 data + descriptor + 8 correction fill the 12 places
    addLengthDescriptorAndEcc(codewords, 2);
    EXPECT_EQ(codewords, (Codewords{4, 902, 124, 745, 679, 117, 334, 618, 284, 72, 687, 926}));
    const Codewords rows = addRowIndicators(codewords, 12, 1, 2);
    const int32_t indicators[12][2] = {{3, 0},   {8, 3},   {0, 8},   {33, 30}, {38, 33}, {30, 38},
                                       {63, 60}, {68, 63}, {60, 68}, {93, 90}, {98, 93}, {90, 98}};
    ASSERT_EQ(rows.size(), 36u);
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(rows[3 * r], indicators[r][0]) << r;
        EXPECT_EQ(rows[3 * r + 1], codewords[r]) << r;
        EXPECT_EQ(rows[3 * r + 2], indicators[r][1]) << r;
    }
    // Row r takes its patterns from cluster r mod 3.
    const QStringList tokens = codewordsToWidthText(rows, 12).split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(tokens.size(), 36);
    for (int i = 0; i < 36; ++i) {
        const int32_t pattern = modDaziza::lbwGetPdf417Module((i / 3) % 3, rows[i]);
        EXPECT_EQ(tokens[i], getBarSpaceWidths(QString::number(pattern))) << i;
    }
}

TEST(Pdf417Encodation, PadsFillTheGrid) {
    Codewords codewords{900 - 1};
    appendPadCodewords(codewords, 3, 2, 0); // 6 places: 1 data, descriptor, 2 correction
    EXPECT_EQ(codewords, (Codewords{899, 900, 900}));
}

TEST(Pdf417Encodation, WidthTokensAreEightRunsOfSeventeenModules) {
    // The start pattern's modules give its widths.
    EXPECT_EQ(getBarSpaceWidths(QString::number(0b11111111010101000)), "81111113");
    for (int32_t cluster = 0; cluster < 3; ++cluster) {
        for (int32_t codeword = 0; codeword <= 928; ++codeword) {
            const QString token = getBarSpaceWidths(
                QString::number(modDaziza::lbwGetPdf417Module(cluster, codeword)));
            ASSERT_EQ(token.size(), 8) << cluster << " " << codeword;
            int sum = 0;
            for (QChar c : token) sum += c.digitValue();
            EXPECT_EQ(sum, 17);
        }
    }
    // Codewords outside 0 to 928 have no pattern and add no token.
    EXPECT_EQ(codewordsToWidthText(Codewords{929, -1, 5}, 1).count(u' '), 1);
}

TEST(Pdf417Encodation, DivideRoundedTakesHalvesToEven) {
    const int32_t cases[][3] = {{36, 12, 3}, {5, 2, 2},   {7, 2, 4},
                                {7, 3, 2},   {-5, 2, -2}, {1, 0, 0}};
    for (const auto &c : cases) EXPECT_EQ(divideRounded(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}
