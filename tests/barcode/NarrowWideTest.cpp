/*
 * Checks five linear barcode symbologies against hand-worked values, with no drawing involved.
 * Data passes through up to three text stages: refining and check digits work on the characters,
 * getCharacterPatterns turns them into element codes, and getBarStream expands those codes into
 * modules or, for POSTNET, bar heights. The tests share no state and call the stages directly, so
 * a failure points to one stage.
 */
#include "BarcodeTestSupport.h"

#include "barcode/modBarcodeCodabar.h"
#include "barcode/modBarcodeInterleaved2Of5.h"
#include "barcode/modBarcodeMSI.h"
#include "barcode/modBarcodePostnet.h"
#include "barcode/modBarcodeStandard2Of5.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(Codabar, RefiningSuppliesStartStopAndTwoDataCharacters) {
    // Zeros pad on the left to two data characters, so "5" becomes "05". Letters A to D survive
    // only at the ends, which is why the B inside "A1B2C" disappears.
    const std::pair<const char *, const char *> cases[] = {
        {"", "A00D"},      {"5", "A05D"},  {"a12b", "A12B"}, {"123", "A123D"},
        {"A1B2C", "A12C"}, {"AB", "A00B"}, {"xyz#", "A00D"}, {"c$-:/.+9d", "C$-:/.+9D"},
    };
    for (const auto &[data, refined] : cases)
        EXPECT_EQ(modBarcodeCodabar::getRefinedData(data), refined) << data;
    EXPECT_EQ(modBarcodeCodabar::getCheckDigit("A123D"), "");
    EXPECT_EQ(modBarcodeCodabar::getCharacterIndex(u'D'), 19);
    // The lookup is case-sensitive, so lower-case start and stop letters have to be raised by
    // refining first.
    EXPECT_EQ(modBarcodeCodabar::getCharacterIndex(u'd'), -1);
}

TEST(Codabar, CharactersAreSeparatedByOneNarrowSpace) {
    // The x has no pattern and is skipped without leaving a gap, so four characters remain.
    const QString patterns = modBarcodeCodabar::getCharacterPatterns("A1x2D");
    EXPECT_EQ(patterns, "NNWWNWN"
                        "NNNNWWN"
                        "NNNWNNW"
                        "NNNWWWN");
    // Ratio 3: a narrow element is one module, a wide one three; A and D have three wide
    // elements (13 modules), 1 and 2 two (11); a gap of one module between characters.
    const QString stream = modBarcodeCodabar::getBarStream(patterns, 3.0);
    EXPECT_EQ(stream.size(), 13 + 11 + 11 + 13 + 3);
    // "A" is NNWWNWN, bar first: 1, 0, 111, 000, 1, 000, 1. Then come the gap and the first bar of
    // "1".
    EXPECT_EQ(stream.left(15), "1011100010001"
                               "01");
    // Ratio 2.5: "A" is 4 narrow and 3 wide elements, 23 modules, then a gap of two.
    EXPECT_EQ(modBarcodeCodabar::getBarStream(patterns, 2.5).mid(23, 3), "001");
}

TEST(TwoOfFive, InterleavedCheckDigitAndStream) {
    // Weights 3 and 1 alternate from the right: 21+6+15+4+9+2+3 = 60, so 0. "123" gives 9+2+3 =
    // 14, so 6.
    EXPECT_EQ(modBarcodeInterleaved2Of5::getCheckDigit("1234567"), "0");
    EXPECT_EQ(modBarcodeInterleaved2Of5::getCheckDigit("123"), "6");
    EXPECT_EQ(modBarcodeInterleaved2Of5::getCheckDigit(""), "0");
    // 1 is WNNNW in the bars, 2 NWNNW in the spaces.
    const QString stream = modBarcodeInterleaved2Of5::getBarStream(
        modBarcodeInterleaved2Of5::getCharacterPatterns("12"), 2.0);
    // Start 1010, then five bar and space pairs, then the stop 1101. The last pair is wide in both
    // digits, hence 1100.
    EXPECT_EQ(stream, "1010"
                      "110"
                      "100"
                      "10"
                      "10"
                      "1100"
                      "1101");
    // Patterns stay in digit order here; the interleaving happens in getBarStream.
    EXPECT_EQ(modBarcodeInterleaved2Of5::getCharacterPatterns("1-2"), "WNNNWNWNNW");
}

TEST(TwoOfFive, StandardStartAndStopAreNarrowAndWideAtTheSymbolsRatio) {
    EXPECT_EQ(modBarcodeStandard2Of5::getCheckDigit("1234567"), "0");
    // Empty data gives no check digit here, whereas Interleaved 2 of 5 gives "0".
    EXPECT_EQ(modBarcodeStandard2Of5::getCheckDigit(""), "");
    EXPECT_EQ(modBarcodeStandard2Of5::getCharacterPatterns("12x3"), "WNNNWNWNNW");
    // 1 is WNNNW, each bar followed by one narrow space; the start has the bars wide, wide,
    // narrow and the stop wide, narrow, wide, as wide as the digits' own wide bars.
    const std::pair<double, const char *> cases[] = {
        {3.0, "1110111010"
              "11101010101110"
              "111010111"},
        {2.5, "111110011111001100"
              "11111001100110011001111100"
              "1111100110011111"},
        {2.0, "11011010"
              "110101010110"
              "1101011"},
    };
    // Ratio 2.5 needs whole modules, so narrow becomes two and wide five.
    for (const auto &[ratio, stream] : cases)
        EXPECT_EQ(modBarcodeStandard2Of5::getBarStream(
                      modBarcodeStandard2Of5::getCharacterPatterns("1"), ratio),
                  stream)
            << ratio;
}

TEST(Msi, CheckDigitOverDigitStringsOfAnyLength) {
    // Every second digit from the right forms 24; doubled it is 48, with digit sum 12. The others
    // add 1+3 = 4, and 16 needs 4 more to reach 20.
    EXPECT_EQ(modBarcodeMSI::getCheckDigit("1234"), "4");
    EXPECT_EQ(modBarcodeMSI::getCheckDigit(""), "");
    EXPECT_EQ(modBarcodeMSI::getCheckDigit("80523"), "4");
    int32_t even = 0, odd = 0;
    modBarcodeMSI::getCheckDigitSums("1234", even, odd);
    EXPECT_EQ(even, 4);
    EXPECT_EQ(odd, 12);
    // Forty nines: N is twenty nines, 2 x N = 1 followed by nineteen nines and an 8.
    modBarcodeMSI::getCheckDigitSums(QString(40, u'9'), even, odd);
    EXPECT_EQ(even, 180);
    // Twenty nines exceed a 64-bit integer, so this holds only if the doubling does not rely on
    // one.
    EXPECT_EQ(odd, 1 + 19 * 9 + 8);
    EXPECT_EQ(modBarcodeMSI::getRefinedData("a1-2 3"), "123");
}

TEST(Msi, BitsAsNarrowAndWideWithStartAndStop) {
    // Four bits per digit, highest first: 0 is NW and 1 is WN, so 9 (1001) reads WN NW NW WN.
    EXPECT_EQ(modBarcodeMSI::getCharacterPatterns("09"), "NWNWNWNW"
                                                         "WNNWNWWN");
    const QString stream = modBarcodeMSI::getBarStream("", 2.0);
    EXPECT_EQ(stream, "110"
                      "1001");
    EXPECT_EQ(modBarcodeMSI::getCharacterIndex(u'7'), 7);
    EXPECT_EQ(modBarcodeMSI::getCharacterIndex(u'x'), -1);
}

TEST(Postnet, RefinedToFiveNineOrElevenDigits) {
    // Short data is filled with zeros on the right to the next valid length, and anything past
    // eleven digits is cut.
    const std::pair<const char *, const char *> cases[] = {
        {"12345-6789", "123456789"},     {"1234", "12340"},
        {"123456", "123456000"},         {"1234567890", "12345678900"},
        {"123456789012", "12345678901"}, {"", "00000"},
    };
    for (const auto &[data, refined] : cases)
        EXPECT_EQ(modBarcodePostnet::getRefinedData(data), refined) << data;
    EXPECT_EQ(modBarcodePostnet::getCheckDigit("12345"), "5");
}

TEST(Postnet, FullAndHalfBarsBetweenFrameBars) {
    EXPECT_EQ(modBarcodePostnet::getCharacterPatterns("10"), "0001111000");
    // 0 becomes a short bar (3) and 1 a tall one (4), with a tall frame bar at either end.
    EXPECT_EQ(modBarcodePostnet::getBarStream("0001111000"), "433344443334");
    // Nothing after the x is encoded, unlike the 2 of 5 patterns, which skip just the stray
    // character.
    EXPECT_EQ(modBarcodePostnet::getCharacterPatterns("1x0"), "00011");
    const QString zip = "12345" + modBarcodePostnet::getCheckDigit("12345");
    // Six digits of five bars plus two frame bars make 32.
    EXPECT_EQ(modBarcodePostnet::getBarStream(modBarcodePostnet::getCharacterPatterns(zip)).size(),
              32);
}
