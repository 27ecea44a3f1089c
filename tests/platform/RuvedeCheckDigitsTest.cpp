/*
 * Checks the check-digit functions for several barcode kinds, and a filter for Code 128 data,
 * against fixed answers. The check-digit functions share one signature, so a single table can hold
 * a function next to its input and expected digit, and one loop runs the rows. Data a function
 * refuses is answered with -1. The filter tests compare the bytes that remain instead.
 */
#include "platform/ruvede/ruvedeCheckDigits.h"

#include <gtest/gtest.h>

using namespace ruvede;

namespace {
struct Case {
    int32_t (*function)(QByteArrayView);
    const char *name;
    const char *digits;
    int32_t expected;
};

// The 2 of 5 weights run from the right, starting with 3: 12345 gives 5*3 + 4 + 3*3 + 2 + 1*3 =
// 33, and 7 brings it to 40. The two-digit add-on takes its value modulo 4, so 34 gives 2. The
// five-digit one weights 3 and 9 in turn: 51234 sums to 69, whose last digit is 9.
const Case kCases[] = {
    {lbwGetEan13CheckDigit, "EAN-13", "400638133393", 1},
    {lbwGetEan13CheckDigit, "EAN-13", "978316148410", 0},
    {lbwGetEan13CheckDigit, "EAN-13 with add-on digits", "40063813339312", 1},
    {lbwGetEan13CheckDigit, "EAN-13 too short", "40063813339", -1},
    {lbwGetEan13CheckDigit, "EAN-13 not digits", "40063813339A", -1},
    {lbwGetEan8CheckDigit, "EAN-8", "9638507", 4},
    {lbwGetEan8CheckDigit, "EAN-8 too short", "963850", -1},
    {lbwGetUpcACheckDigit, "UPC-A", "03600029145", 2},
    {lbwGetUpcACheckDigit, "UPC-A", "01234567890", 5},
    {lbwGetUpcACheckDigit, "UPC-A empty", "", -1},
    {lbwGetPostnetCheckDigit, "POSTNET", "55555", 5},
    {lbwGetPostnetCheckDigit, "POSTNET ZIP+4", "123456789", 5},
    {lbwGetPostnetCheckDigit, "POSTNET sum a multiple of 10", "11116", 0},
    {lbwGetPostnetCheckDigit, "POSTNET empty", "", -1},
    {lbwGetStd2Of5CheckDigit, "Standard 2 of 5", "1234567", 0},
    {lbwGetStd2Of5CheckDigit, "Standard 2 of 5", "12345", 7},
    {lbwGetStd2Of5CheckDigit, "Standard 2 of 5 empty", "", -1},
    {lbwGetStd2Of5CheckDigit, "Standard 2 of 5 not digits", "12-45", -1},
    {lbwGetSupp2CheckDigit, "2-digit add-on", "34", 2},
    {lbwGetSupp2CheckDigit, "2-digit add-on", "99", 3},
    {lbwGetSupp2CheckDigit, "2-digit add-on of 3 digits", "123", -1},
    {lbwGetSupp5CheckDigit, "5-digit add-on", "51234", 9},
    {lbwGetSupp5CheckDigit, "5-digit add-on", "00000", 0},
    {lbwGetSupp5CheckDigit, "5-digit add-on of 4 digits", "5123", -1},
    {lbwGetUcc128DataCheckChar, "UCC data", "1234567", 0},
    {lbwGetUcc128DataCheckChar, "UCC data of a UPC number", "03600029145", 2},
    {lbwGetUcc128DataCheckChar, "UCC data of one zero", "0", 0},
    {lbwGetUcc128DataCheckChar, "UCC data not digits", "12A", -1},
};
} // namespace

TEST(RuvedeCheckDigits, AnswerThePublishedCheckDigitsAndRejectOtherData) {
    for (const Case &c : kCases)
        EXPECT_EQ(c.function(c.digits), c.expected) << c.name << " " << c.digits;
}

TEST(RuvedeCheckDigits, StandardTwoOfFiveTakesUpTo255Digits) {
    // 128 ones weighted 3 and 127 weighted 1: 511.
    EXPECT_EQ(lbwGetStd2Of5CheckDigit(QByteArray(255, '1')), 9);
    EXPECT_EQ(lbwGetStd2Of5CheckDigit(QByteArray(256, '1')), -1);
}

TEST(RuvedeCheckDigits, Code128RefinementKeepsPrintableCharactersAndTags) {
    // The literal is split because a hex escape takes in every hex digit after it: a c right
    // behind \x7f would become part of the escape.
    EXPECT_EQ(lbwGetCode128RefinedData("ab\r\x7f"
                                       "c~ "),
              QByteArray("abc~ "));
    EXPECT_EQ(lbwGetCode128RefinedData("A[[CR]]B[[FNC1]]"), QByteArray("A[[CR]]B[[FNC1]]"));
    EXPECT_EQ(lbwGetCode128RefinedData("\xe9t\xe9"), QByteArray("t"));
    EXPECT_EQ(lbwGetCode128RefinedData(""), QByteArray());
}

TEST(RuvedeCheckDigits, Code128RefinementDropsTheTagsTheEncoderPlacesItself) {
    EXPECT_EQ(lbwGetCode128RefinedData("ab[[Code C]]12[[SHIFT]]x[[Code A]][[Code B]]y"),
              QByteArray("ab12xy"));
    // Only the known code set names are dropped; a similar tag stays as it is.
    EXPECT_EQ(lbwGetCode128RefinedData("[[Code D]]"), QByteArray("[[Code D]]"));
}
