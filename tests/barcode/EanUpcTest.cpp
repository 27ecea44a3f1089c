/*
 * Compares the module streams of the EAN and UPC symbologies and their add-ons with streams put
 * together by hand. The expected streams are built from the EAN-13 digit patterns, so the tests
 * check which pattern set is used for a digit and where it stands, while the patterns themselves
 * are taken as given. In a stream "0" is a space, "1" a bar and "2" a bar that reaches into the
 * text. Input that cannot be encoded is expected to give an empty string. The group lengths for
 * ISBN and ISSN are checked at the end.
 */
#include "BarcodeTestSupport.h"

#include "barcode/modBarcodeEan13.h"
#include "barcode/modBarcodeEan8.h"
#include "barcode/modBarcodeISBN.h"
#include "barcode/modBarcodeIssn.h"
#include "barcode/modBarcodeSupplement2.h"
#include "barcode/modBarcodeSupplement5.h"
#include "barcode/modBarcodeUpcA.h"
#include "barcode/modBarcodeUpcE.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace modBarcodeEan13;
using bctest::TextProps;

namespace {
// This helper and the next two give the seven modules of one digit: sets A and B are used in the
// left half and in add-ons, set C in the right half.
QString setA(const char *d) {
    return getCharacterPattern(d, modBarcodeEan13::SetA);
}
QString setB(const char *d) {
    return getCharacterPattern(d, modBarcodeEan13::SetB);
}
QString setC(const char *d) {
    return getCharacterPattern(d, modBarcodeEan13::SetC);
}

TextProps extended() {
    TextProps t;
    t.style = 1;
    return t;
}
// Keeps the extended style and only hides the text, so a test can show that long bars need both.
TextProps hidden() {
    TextProps t = extended();
    t.displayed = false;
    return t;
}
} // namespace

TEST(EanUpc, CheckDigitsOfTheMainDigits) {
    EXPECT_EQ(modBarcodeEan13::getCheckDigit("400638133393"), "1");
    // One digit short, and there is no check digit. The full twelve digits give 20 + 3 * 23 = 89,
    // which needs 1 to reach 90.
    EXPECT_EQ(modBarcodeEan13::getCheckDigit("40063813339"), "");
    EXPECT_EQ(modBarcodeEan8::getCheckDigit("9638507"), "4");
    EXPECT_EQ(modBarcodeUpcA::getCheckDigit("01234567890"), "5");
    EXPECT_EQ(modBarcodeUpcA::getCheckDigit("0123456789a"), "");
}

TEST(EanUpc, Ean13TakesItsLeftHalfFromTheSetsTheFirstDigitChooses) {
    // First digit 4: ABAABB.
    const QString stream = modBarcodeEan13::getBarStream("4006381333931", TextProps());
    // 3 guard modules, 6 * 7 for the left half, 5 in the centre, 6 * 7 for the right half and 3 at
    // the end make 95. The first digit has no modules of its own.
    ASSERT_EQ(stream.size(), 95);
    EXPECT_EQ(stream.left(3 + 7 * 6),
              "101" + setA("0") + setB("0") + setA("6") + setA("3") + setB("8") + setB("1"));
    EXPECT_EQ(stream.mid(45, 5), "01010");
    EXPECT_EQ(stream.mid(50),
              setC("3") + setC("3") + setC("3") + setC("9") + setC("3") + setC("1") + "101");
    // Extended style with the text shown: only the guards reach into the text.
    const QString longGuards = modBarcodeEan13::getBarStream("4006381333931", extended());
    EXPECT_EQ(longGuards.left(3), "202");
    EXPECT_EQ(longGuards.mid(45, 5), "02020");
    EXPECT_EQ(longGuards.right(3), "202");
    // Two bars in each of the three guards, and no digit has a long one.
    EXPECT_EQ(longGuards.count(u'2'), 6);
    EXPECT_EQ(modBarcodeEan13::getBarStream("4006381333931", hidden()), stream);
}

TEST(EanUpc, UpcAExtendsItsOuterDigits) {
    const QString plain = modBarcodeUpcA::getBarStream("012345678905", TextProps());
    ASSERT_EQ(plain.size(), 95);
    EXPECT_EQ(plain.left(10), "101" + setA("0"));
    EXPECT_EQ(plain.right(10), setC("5") + "101");
    // UPC-A also lengthens the bars of its first and last digit. The expected pattern is the
    // normal one with every bar changed from 1 to 2.
    QString longFirst = setA("0");
    longFirst.replace(u'1', u'2');
    QString longLast = setC("5");
    longLast.replace(u'1', u'2');
    const QString ext = modBarcodeUpcA::getBarStream("012345678905", extended());
    EXPECT_EQ(ext.left(10), "202" + longFirst);
    EXPECT_EQ(ext.mid(10, 7), setA("1"));
    EXPECT_EQ(ext.right(10), longLast + "202");
    EXPECT_EQ(modBarcodeUpcA::getBarStream("012345678905", hidden()), plain);
}

TEST(EanUpc, Ean8HasFourDigitsEachSide) {
    const QString stream = modBarcodeEan8::getBarStream("96385074", TextProps());
    // 3 + 28 + 5 + 28 + 3 modules. The centre guard therefore starts at 31 and the fifth digit at
    // 36.
    ASSERT_EQ(stream.size(), 67);
    EXPECT_EQ(stream.mid(3, 7), setA("9"));
    EXPECT_EQ(stream.mid(31, 5), "01010");
    EXPECT_EQ(stream.mid(36, 7), setC("5"));
    EXPECT_EQ(modBarcodeEan8::getBarStream("96385074", extended()).count(u'2'), 6);
}

TEST(UpcE, CompressesOnlyNumbersWhoseLeftOutDigitsAreZero) {
    // `form` is the compression case, where 0 means that none fits. An empty `check` skips the
    // comparison of the check digit.
    struct Case {
        const char *upcA;
        int form;
        const char *compressed;
        const char *normalized;
        const char *check;
    };
    // The last compressed digit tells the form. 01230000045 keeps 123 and 45 and ends in 3,
    // 01234000005 keeps 1234 and 5 and ends in 4, and 01234500007 keeps 12345 and ends in its
    // product digit 7.
    const Case cases[] = {
        {"01210000345", 1, "0123451", "01210000345", "4"},
        {"01200000789", 1, "0127890", "01200000789", "7"},
        {"01230000045", 2, "0123453", "01230000045", "1"},
        {"01234000005", 3, "0123454", "01234000005", "3"},
        {"01234500007", 4, "0123457", "01234500007", "2"},
        // Without the number-system digit: ten digits, manufacturer first.
        {"1210000345", 1, "0123451", "01210000345", "4"},
        // "0" and three digits: the codes are filled with zeros on the right.
        {"0123", 2, "0123003", "01230000000", "0"},
        // The left-out product digits are not zeros: no form fits, nothing to encode.
        {"01210099999", 0, "", "", ""},
        {"01234500067", 0, "", "", ""},
        {"01234512340", 0, "", "", ""},
        {"12345678901", 0, "", "", ""},
        {"0121000034A", 0, "", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(modBarcodeUpcE::getCompressionCase(c.upcA), c.form) << c.upcA;
        EXPECT_EQ(modBarcodeUpcE::compressUpcAData(c.upcA), c.compressed) << c.upcA;
        EXPECT_EQ(modBarcodeUpcE::normalizeUpcAData(c.upcA), c.normalized) << c.upcA;
        if (*c.check) {
            EXPECT_EQ(modBarcodeUpcE::getCheckDigit(c.upcA), c.check) << c.upcA;
        }
    }
}

TEST(UpcE, BarStreamOrNothing) {
    // 01210000345: digits 123451, check digit 4 chooses EOEEOO.
    const QString stream = modBarcodeUpcE::getBarStream("01210000345", TextProps());
    // 3 modules for the start, 6 * 7 for the digits and 6 for the end. The number-system digit and
    // the check digit are not drawn. In the pattern E stands for set B and O for set A.
    ASSERT_EQ(stream.size(), 51);
    EXPECT_EQ(stream, "101" + setB("1") + setA("2") + setB("3") + setB("4") + setA("5") +
                          setA("1") + "010101");
    EXPECT_EQ(modBarcodeUpcE::getBarStream("01210000345", extended()).left(3), "202");
    EXPECT_EQ(modBarcodeUpcE::getBarStream("01210000345", extended()).right(6), "020202");
    // No symbol at all, not an all-zero one, for a number UPC-E cannot carry.
    EXPECT_EQ(modBarcodeUpcE::getBarStream("01234512340", TextProps()), "");
    EXPECT_EQ(modBarcodeUpcE::getCheckDigit("01234512340"), "");
}

TEST(AddOns, TwoDigitsByValueModuloFour) {
    EXPECT_EQ(modBarcodeSupplement2::getCheckDigit("34"), "2");
    EXPECT_EQ(modBarcodeSupplement2::getCheckDigit("3"), "");
    // 34 mod 4 = 2: parity BA.
    EXPECT_EQ(modBarcodeSupplement2::getBarStream("34"), "1011" + setB("3") + "01" + setA("4"));
    EXPECT_EQ(modBarcodeSupplement2::getBarStream("00"), "1011" + setA("0") + "01" + setA("0"));
    // 4 modules for the start, two digits of 7 and a separator of 2 between them.
    EXPECT_EQ(modBarcodeSupplement2::getBarStream("99").size(), 20);
    EXPECT_EQ(modBarcodeSupplement2::getCharacterPattern("3", modBarcodeSupplement2::Parity), "BB");
    // A remainder modulo four is at most 3, so there is no parity for 4.
    EXPECT_EQ(modBarcodeSupplement2::getCharacterPattern("4", modBarcodeSupplement2::Parity), "");
}

TEST(AddOns, FiveDigitsByTheirCheckValue) {
    // The digits at odd positions weigh 3 and the others 9: 3 * (5 + 2 + 4) + 9 * (1 + 3) = 69,
    // and the last digit, 9, is the check value. It is not drawn but chooses the sets.
    EXPECT_EQ(modBarcodeSupplement5::getCheckDigit("51234"), "9");
    // Check value 9: AABAB.
    EXPECT_EQ(modBarcodeSupplement5::getBarStream("51234"), "1011" + setA("5") + "01" + setA("1") +
                                                                "01" + setB("2") + "01" +
                                                                setA("3") + "01" + setB("4"));
    // 4 modules for the start, 5 * 7 for the digits and 4 * 2 for the separators make 47.
    EXPECT_EQ(modBarcodeSupplement5::getBarStream("90000").size(), 47);
    EXPECT_EQ(modBarcodeSupplement5::getBarStream("5123"), "");
    EXPECT_EQ(modBarcodeSupplement5::getCharacterPattern(0, modBarcodeSupplement5::Parity),
              "BBAAA");
    EXPECT_EQ(modBarcodeSupplement5::getCharacterPattern(10, modBarcodeSupplement5::SetA), "");
}

TEST(IsbnIssn, GroupLengths) {
    const int isbn[] = {5, 7, 6};
    const int issn[] = {4, 3, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(modBarcodeISBN::getGroupLength(i), isbn[i]);
        EXPECT_EQ(modBarcodeIssn::getGroupLength(i), issn[i]);
    }
    // The groups are numbered from 0 to 2, and an index on either side gives length 0.
    for (int i : {-1, 3}) {
        EXPECT_EQ(modBarcodeISBN::getGroupLength(i), 0);
        EXPECT_EQ(modBarcodeIssn::getGroupLength(i), 0);
    }
}
