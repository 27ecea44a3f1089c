// The nineteen symbologies: their fixed answers, refinement and check characters, the module
// counts the barcode sizes itself by, and the cases each one's rules single out.
#include "BarcodeObjectTestSupport.h"

#include "barcode/object/clsBarcodeCode128.h"
#include "barcode/object/clsBarcodeEan13.h"
#include "barcode/object/clsBarcodeInterleaved2Of5.h"
#include "barcode/object/clsBarcodeIsbn.h"
#include "barcode/object/clsBarcodeSupplement5.h"
#include "barcode/object/clsBarcodeUpcE.h"
#include "barcode/object/modBarcodeSymbologies.h"
#include "barcode/object/modLinearSymbolDrawing.h"
#include "objects/clsVariableData.h"

#include "ListFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using botest::makeBarcode;

namespace {
// One row per code type, and the row's index is the code type: both tests that use the table read
// kFixed[codeType] directly. Rows therefore have to stay in code type order, and a new symbology
// goes at the index createSymbology knows it by.
struct Fixed {
    const char *identifier;
    const char *defaultData;
    bool checkIncluded; // after a code type change
    bool startStopShown;
    int32_t alignment, placement, style;
};
// Code types 0 to 18.
const Fixed kFixed[] = {
    {"UPC A", "00000000000", true, false, 1, 1, 1},
    {"POSTNET", "00000000000", true, false, 3, 1, 0},
    {"EAN 13", "000000000000", true, false, 1, 1, 1},
    {"ISBN", "000-000-000", true, false, 0, 1, 1},
    {"ISSN", "0000-000-00", true, false, 0, 1, 1},
    {"CODE 39", "00000", false, true, 1, 1, 0},
    {"UPC/EAN EXT 5", "00000", false, false, 0, 0, 0},
    {"UPC/EAN EXT 2", "00", false, false, 0, 0, 0},
    {"CODE 128", "00000", true, false, 1, 1, 0},
    {"2/5 INDUSTRIAL", "00000", true, false, 1, 1, 0},
    {"2/5 INTERLEAVED", "00000", true, false, 1, 1, 0},
    {"CODABAR", "A00D", false, true, 1, 1, 0},
    {"UCC/EAN 128", "(00)000000", true, false, 1, 1, 0},
    {"UPC E", "00000000000", true, false, 1, 1, 1},
    {"CODE 39 - FULL ASCII", "00000", false, true, 1, 1, 0},
    {"CODE 93", "00000", true, true, 1, 1, 0},
    {"MSI", "00000", true, false, 1, 1, 0},
    {"EAN 8", "0000000", true, false, 1, 1, 1},
    {"CODE 93 - FULL ASCII", "00000", true, true, 1, 1, 0},
};
} // namespace

TEST(Symbologies, EachCodeTypeSetsItsOwnDefaults) {
    // The bound has to match the table's nineteen rows, because nothing checks the index before
    // kFixed is read.
    for (int32_t codeType = 0; codeType <= 18; ++codeType) {
        const Fixed &f = kFixed[codeType];
        auto barcode = makeBarcode(codeType);
        // This reference points into the barcode's own properties, so it must not outlive the
        // barcode made in this pass.
        const clsHRTextProperties &hr = barcode->getProperties().getHRTextProperties();
        EXPECT_EQ(barcode->getBarcodeIdentifier(), f.identifier) << codeType;
        EXPECT_EQ(barcode->getVariableData()->getDefaultData(), f.defaultData) << codeType;
        EXPECT_EQ(barcode->isCheckDigitIncluded(), f.checkIncluded) << codeType;
        EXPECT_EQ(hr.getShowStartStopBit(), f.startStopShown) << codeType;
        EXPECT_EQ(hr.getTextAlignment(), f.alignment) << codeType;
        EXPECT_EQ(hr.getTextPlacement(), f.placement) << codeType;
        EXPECT_EQ(hr.getTextStyle(), f.style) << codeType;
        // The default data is data the symbology draws.
        EXPECT_FALSE(barcode->getRefinedData(f.defaultData).isEmpty()) << codeType;
    }
    // The values just past each end of the range, 19 and -1, give no symbology object rather than
    // a default one.
    EXPECT_FALSE(modBarcodeSymbologies::createSymbology(19));
    EXPECT_FALSE(modBarcodeSymbologies::createSymbology(-1));
}

TEST(Symbologies, TheListHasEveryCodeTypeAsItsItemData) {
    // Unsorted, the list keeps code type order, so position, item data and code type are the same
    // number. The first entry is also selected after filling.
    lwtest::ListBox plain;
    modBarcode::fillSymbologyList(&plain);
    ASSERT_EQ(plain.listCount(), 19);
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(plain.list(i), kFixed[i].identifier);
        EXPECT_EQ(plain.itemData(i), i);
    }
    EXPECT_EQ(plain.listIndex(), 0);
    lwtest::ListBox sorted;
    // Sorting has to be on before the fill, so that entries move as they are added. Position then
    // says nothing about the code type, and the item data is the way back to it.
    sorted.setSorted(true);
    modBarcode::fillSymbologyList(&sorted);
    ASSERT_EQ(sorted.listCount(), 19);
    // '2' sorts before the letters and "IND" before "INT", so code type 9 moves to the top, ahead
    // of code type 10.
    EXPECT_EQ(sorted.list(0), "2/5 INDUSTRIAL");
    EXPECT_EQ(sorted.itemData(0), 9);
    // The identifiers are all different, so matching text proves that each item data value
    // travelled with its own entry through the sort.
    for (int i = 0; i < 19; ++i) EXPECT_EQ(kFixed[sorted.itemData(i)].identifier, sorted.list(i));
}

TEST(Symbologies, ModuleCountsOfTheWorkedExamples) {
    // Expected module count for one piece of data. The check flag is handed to the count as an
    // argument, while the ratio reaches it through the barcode's properties.
    struct Count {
        int32_t codeType;
        const char *data;
        bool check;
        double ratio;
        int32_t modules;
    };
    // Code 39 at ratio 3: a character has six narrow and three wide elements, 6 + 9 = 15, plus a
    // gap of 1. "*A*" is then 3 * 16 - 1 = 47, and empty data leaves the two stars, 31. At 2.5 the
    // widths are counted as 2 and 5 to stay whole: 12 + 15 + 2 = 29 a character, so 3 * 29 - 2 =
    // 85. The two add-ons have a fixed size, 20 and 47, whatever the data.
    const Count counts[] = {
        {5, "A", false, 3.0, 47},
        {5, "A", false, 2.5, 85},
        {5, "", false, 3.0, 31},
        {11, "A00D", false, 3.0, 51},
        {9, "12345", true, 3.0, 103},
        {10, "12345", true, 3.0, 63},
        {16, "00000", true, 3.0, 105},
        {15, "A", true, 3.0, 46},
        {15, "A", false, 3.0, 28},
        {1, "12345", true, 3.0, 32},
        {8, "AB", true, 3.0, 3 * 11 + 11 + 13},
        {8, "AB", false, 3.0, 3 * 11 + 13},
        {7, "", false, 3.0, 20},
        {6, "x", false, 3.0, 47},
    };
    for (const Count &c : counts) {
        // Each row gets a new barcode, so a ratio set for one row can't affect the next.
        auto barcode = makeBarcode(c.codeType);
        auto properties = barcode->getBarcodeProperties();
        properties->setBarRatio(c.ratio);
        EXPECT_EQ(
            barcode->getBarcodeObject()->getTotalBarsInOriginalData(c.data, c.check, *properties),
            c.modules)
            << c.codeType << " " << c.data;
    }
}

TEST(Symbologies, EanAndUpcDigitsAndAddOns) {
    auto upcA = makeBarcode(0);
    // Short data is filled with zeros on the right, after characters that are not digits have been
    // dropped: "ab-1" keeps its 1 as the first digit.
    EXPECT_EQ(upcA->getRefinedData("0123456789"), "01234567890");
    EXPECT_EQ(upcA->getRefinedData("ab-1"), "10000000000");
    // The check is taken over the filled data 01234567890: 3 * (0+2+4+6+8+0) + (1+3+5+7+9) = 85,
    // and 5 more reaches 90.
    EXPECT_EQ(upcA->getCheckDigit("0123456789"), "5");
    const auto *family = dynamic_cast<const clsEanUpcSymbology *>(upcA->getBarcodeObject().get());
    ASSERT_TRUE(family);
    EXPECT_EQ(family->getFinalData("01234567890", upcA->getProperties()), "012345678905");
    EXPECT_EQ(upcA->getFixedWidth("0123456789") / 10, 109); // extended style, 10-mil modules
    upcA->getBarcodeProperties()->setEan13Ext(1);
    // With the two-digit add-on chosen, the refined data is 11 main digits followed by 2 add-on
    // digits. That is also why the maximum length below is 13.
    EXPECT_EQ(family->getExtFinalData(upcA->getRefinedData("0123456789012"), upcA->getProperties()),
              "12");
    EXPECT_EQ(upcA->getMinimumWidth(""), 130);
    EXPECT_EQ(upcA->getMaximumLengthOfCode(), 13);

    auto ean13 = makeBarcode(2);
    EXPECT_EQ(ean13->getRefinedData("400638133393") + ean13->getCheckDigit("400638133393"),
              "4006381333931");
    ean13->getBarcodeProperties()->setEan13Ext(2);
    EXPECT_EQ(ean13->getMinimumWidth(""), 160);
    // Short data gets an add-on of zeros; the add-on's bars are shortened as the text is shown.
    EXPECT_EQ(ean13->getRefinedData("123"), "12300000000000000");
    const auto *ean = dynamic_cast<const clsEanUpcSymbology *>(ean13->getBarcodeObject().get());
    const QString stream = ean->getBarStream(ean13->getRefinedData("123"), *ean13);
    // 95 modules of EAN-13, a gap of 8, then 47 for the five-digit add-on. The last 47 characters
    // are thus the add-on alone; in them '5' marks a shortened bar and '1' a full one.
    EXPECT_EQ(stream.size(), 95 + 8 + 47);
    EXPECT_TRUE(stream.right(47).contains(u'5'));
    EXPECT_FALSE(stream.right(47).contains(u'1'));
    // With the text hidden there is nothing to make room for, so no shortened bar may remain
    // anywhere in the stream.
    ean13->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    EXPECT_FALSE(ean->getBarStream(ean13->getRefinedData("123"), *ean13).contains(u'5'));

    auto ean8 = makeBarcode(17);
    ean8->getBarcodeProperties()->setEan13Ext(2);
    // 122 is 67 modules of EAN-8, the gap of 8 and the 47 of the add-on. The text style must not
    // add to it, although EAN-8 starts out with style 1.
    for (int32_t style : {0, 1}) {
        ean8->getBarcodeProperties()->getHRTextProperties().setTextStyle(style);
        EXPECT_EQ(ean8->getMinimumWidth(""), 122) << style;
    }
}

TEST(Symbologies, AddOnsOfTheirOwn) {
    auto two = makeBarcode(7);
    auto five = makeBarcode(6);
    // Unlike the main symbols, a short add-on is filled with zeros on the left, so "123" becomes
    // "00123". Data that is too long keeps its first digits.
    const std::tuple<clsBarcode *, const char *, const char *> cases[] = {
        {two.get(), "5", "05"},       {two.get(), "a5", "5"},           {two.get(), "12", "12"},
        {five.get(), "123", "00123"}, {five.get(), "1234567", "12345"},
    };
    for (const auto &[barcode, data, refined] : cases)
        EXPECT_EQ(barcode->getRefinedData(data), refined) << data;
    // Weights 3 and 9 alternate: 3 * (5+4+5) + 9 * (2+9) = 141, and the last digit, 1, picks the
    // parity pattern.
    EXPECT_EQ(five->getCheckDigit("52495"), "1");
    EXPECT_EQ(two->getCheckDigit("12"), "0");
    // Parity pattern BABAA for 1: the first digit in number set B.
    const auto *addOn = dynamic_cast<const clsBarcodeSupplement5 *>(five->getBarcodeObject().get());
    // The add-on's start takes four modules, so the first digit occupies the seven from offset 4.
    EXPECT_EQ(addOn->getBarStream("52495").mid(4, 7), "0111001"); // 5 in set B
    // 4 for the start, 5 * 7 for the digits and 4 * 2 for the separators between them.
    EXPECT_EQ(addOn->getBarStream("52495").size(), 47);
}

TEST(Symbologies, IsbnAndIssnGroups) {
    // The three groups together come to nine digits. The first holds at most five and the last at
    // most six, so "1-2-3" needs a middle group of two: 1-02-000003. Typed dashes decide the
    // split; without them the digits are filled on the left, or cut to nine, and split three by
    // three. A typed check digit is dropped, since it is worked out again.
    const std::pair<const char *, const char *> isbn[] = {
        {"0-306-40615", "0-306-40615"},
        {"0-306-40615-2", "0-306-40615"},
        {"1-2-3", "1-02-000003"},
        {"12345-6789-0", "12345-678-0"},
        {"123456-7-8", "12345-7-008"},
        {"--", "0-00-000000"},
        // A 13-digit ISBN with its check digit is taken whole: its nine digits.
        {"978-0-306-40615-7", "030-640-615"},
        {"12345", "000-012-345"},
        {"1234567890", "123-456-789"},
        {"", "000-000-000"},
    };
    auto book = makeBarcode(3);
    for (const auto &[data, formatted] : isbn)
        EXPECT_EQ(book->getFormattedData(data, "-"), formatted) << data;
    const auto *isbnObject = dynamic_cast<const clsBarcodeIsbn *>(book->getBarcodeObject().get());
    // The title carries the ISBN's own modulo 11 check digit, where a value of ten is written X:
    // 123456789 weighted 10 down to 2 gives 210, and 10 more reaches 220. It differs from the
    // EAN-13 check digit below, which is 7 for the same book because it is taken over
    // 978030640615.
    EXPECT_EQ(isbnObject->getTitleText("0-306-40615", book->getProperties()), "ISBN 0-306-40615-2");
    EXPECT_EQ(isbnObject->getTitleText("1-2-3", book->getProperties()), "ISBN 1-02-000003-1");
    EXPECT_EQ(isbnObject->getTitleText("1234567890", book->getProperties()), "ISBN 123-456-789-X");
    EXPECT_EQ(book->getRefinedData("0-306-40615"), "978030640615");
    EXPECT_EQ(book->getCheckDigit("0-306-40615"), "7");
    book->getBarcodeProperties()->setEan13Ext(1);
    // Once an add-on is chosen, a fourth group is read as add-on digits, no longer as a check
    // digit, and filled on the left to two. Empty data still gives three groups here, unlike the
    // ISSN case further down.
    EXPECT_EQ(book->getFormattedData("0-306-40615-2", "-"), "0-306-40615-02");
    EXPECT_EQ(book->getFormattedData("", "-"), "000-000-000");
    // The inner EAN-13 keeps the add-on bars whole.
    const QString stream =
        isbnObject->getEan13Barcode().getBarStream(book->getRefinedData("0-306-40615-2"), *book);
    EXPECT_FALSE(stream.contains(u'5'));

    // ISSN groups are fixed at four, three and two digits. Typed groups are filled on the left and
    // a missing last group becomes 00; eight digits without dashes get one leading zero before the
    // split.
    const std::pair<const char *, const char *> issn[] = {
        {"0317-847-00", "0317-847-00"}, {"1-2-3", "0001-002-03"}, {"12345678", "0123-456-78"},
        {"1234-567", "1234-567-00"},    {"", "0000-000-00"},
    };
    auto serial = makeBarcode(4);
    for (const auto &[data, formatted] : issn)
        EXPECT_EQ(serial->getFormattedData(data, "-"), formatted) << data;
    const auto *issnObject =
        dynamic_cast<const clsStandardNumberSymbology *>(serial->getBarcodeObject().get());
    // The last group is left out of the title, which ends in the modulo 11 check digit instead:
    // 0317847 weighted 8 down to 2 gives 120, and 1 more reaches 121.
    EXPECT_EQ(issnObject->getTitleText("0317-847-00", serial->getProperties()), "ISSN 0317-8471");
    // The bars carry the completed groups the title shows, not the digits as typed.
    EXPECT_EQ(serial->getRefinedData("1-2-3"), "977000100203");
    serial->getBarcodeProperties()->setEan13Ext(2);
    EXPECT_EQ(serial->getFormattedData("", "-"), "0000-000-00-00000");
}

TEST(Symbologies, UpcEDrawsOnlyNumbersItCanCarry) {
    auto barcode = makeBarcode(13);
    const auto *upcE = dynamic_cast<const clsBarcodeUpcE *>(barcode->getBarcodeObject().get());
    struct Case {
        const char *data;
        const char *upcE; // the six digits and the check digit; "" for no UPC-E form
    };
    // In 0 12100 00345 the maker's number ends in 100, so its first two digits, the product's last
    // three and the 1 are kept: 123451, check digit 4. In 0 12345 00007 no maker digit can go, so
    // the product has to be a single digit, here 7: 123457, check digit 2.
    const Case cases[] = {
        {"01210000345", "1234514"},
        {"01234500007", "1234572"},
        {"", "0000000"},
        // The dropped product digits are not zeros: no symbol, never another number.
        {"01210099999", ""},
        {"01234512340", ""},
        {"12345678901", ""},
    };
    for (const Case &c : cases) {
        const QString refined = barcode->getRefinedData(c.data);
        const QString data = upcE->getUpcEData(c.data, barcode->getProperties());
        // The check digit is joined on only when there is a UPC-E form; otherwise it would make an
        // empty answer look like a number.
        EXPECT_EQ(data.isEmpty() ? QString() : data + barcode->getCheckDigit(c.data), c.upcE)
            << c.data;
        EXPECT_EQ(refined.isEmpty(), QString(c.upcE).isEmpty()) << c.data;
    }
    EXPECT_EQ(barcode->getRefinedData("12345678901").size(), 0);
    barcode->getBarcodeProperties()->setEan13Ext(2);
    // The first eleven digits shrink to 123451 and the five add-on digits follow unchanged.
    EXPECT_EQ(upcE->getUpcEData("0121000034512345", barcode->getProperties()), "12345112345");
    barcode->getBarcodeProperties()->setEan13Ext(1);
    EXPECT_EQ(barcode->getMinimumWidth(""), 86);
}

TEST(Symbologies, NarrowWideSymbologiesRefineAndCheck) {
    // Code 39 raises letters to capitals and drops what it can't carry, including the star it uses
    // as start and stop; the full ASCII form keeps lower case and loses only the control character
    // here. Codabar adds A and D where start or stop letters are missing, and drops such letters
    // inside the data. POSTNET fills up to 5, 9 or 11 digits and cuts anything longer.
    const std::tuple<int32_t, const char *, const char *> refined[] = {
        {5, "abc-12", "ABC-12"},
        {5, "[[CR]]", "CR"},
        {5, "a_b*", "AB"},
        {14, "abc-12", "abc-12"},
        {14, "[[CR]]", "[[CR]]"},
        {14, "a_b\x01", "a_b"},
        {11, "123", "A123D"},
        {11, "b12c", "B12C"},
        {11, "A1B2C", "A12C"},
        {11, "AB", "A00B"},
        {11, "a1", "A10D"},
        {11, "5", "A05D"},
        {11, "A", "A00A"},
        {11, "x", "A00D"},
        {11, "$1.5", "A$1.5D"},
        {9, "A1-2 3", "123"},
        {10, "A1-2 3", "123"},
        {16, "A1-2 3", "123"},
        {1, "1234", "12340"},
        {1, "12345-6789", "123456789"},
        {1, "123456", "123456000"},
        {1, "123456789012", "12345678901"},
        {15, "abc-12*", "ABC-12"},
        {18, "abc-12*", "abc-12*"},
        {8, "", ""},
    };
    for (const auto &[codeType, data, result] : refined)
        EXPECT_EQ(makeBarcode(codeType)->getRefinedData(data), result) << codeType << " " << data;
    // Code 39 adds up character values modulo 43: 12+24+13+14+3+9 = 75 leaves 32, which is W. MSI
    // doubles every second digit from the right: 1234 gives 8+3+4+1 = 16, so 4. Code 93 has two
    // check characters, and Codabar answers with an empty string.
    const std::tuple<int32_t, const char *, const char *> checks[] = {
        {5, "CODE39", "W"}, {5, "", "0"},      {10, "12345", "7"},   {16, "1234", "4"},
        {16, "123", "0"},   {1, "12345", "5"}, {15, "TEST93", "+6"}, {11, "A123D", ""},
    };
    for (const auto &[codeType, data, check] : checks)
        EXPECT_EQ(makeBarcode(codeType)->getBarcodeObject()->getCheckDigit(data), check)
            << codeType << " " << data;
}

TEST(Symbologies, ReadableTexts) {
    auto code39 = makeBarcode(5);
    clsHRTextProperties &hr = code39->getBarcodeProperties()->getHRTextProperties();
    // Code 39 starts without a check digit, so it has to be switched on before there is one to
    // show or hide.
    code39->includeCheckDigit(true);
    hr.setShowCheckdigit(true);
    const QString check = code39->getCheckDigit("AB");
    EXPECT_EQ(modLinearSymbolDrawing::composeText("AB", check, *code39, true), "*AB" + check + "*");
    // Hiding the check character changes the text alone: the barcode still includes it, and the
    // stars stay.
    hr.setShowCheckdigit(false);
    EXPECT_EQ(modLinearSymbolDrawing::composeText("AB", check, *code39, true), "*AB*");

    // Interleaved 2 of 5 shows the digits the symbol carries.
    auto itf = makeBarcode(10);
    const auto *i25 =
        dynamic_cast<const clsBarcodeInterleaved2Of5 *>(itf->getBarcodeObject().get());
    itf->getBarcodeProperties()->getHRTextProperties().setShowCheckdigit(false);
    // The symbol needs an even number of digits, check digit included. 1234 and its check digit
    // make five, so a zero goes in front and stays in the text even though the check digit is
    // hidden; 123 and its check digit make four and need none.
    EXPECT_EQ(i25->getReadableText("1234", *itf), "01234"); // encoded 012348
    EXPECT_EQ(i25->getReadableText("123", *itf), "123");    // encoded 1236
    itf->getBarcodeProperties()->getHRTextProperties().setShowCheckdigit(true);
    EXPECT_EQ(i25->getReadableText("12345", *itf), "123457");
    // Without the check digit 12345 is an odd count again, so the leading zero comes back.
    itf->includeCheckDigit(false);
    EXPECT_EQ(i25->getReadableText("12345", *itf), "012345");
}

TEST(Symbologies, Code128RefinesDataInTheCodeSetItHasWhenAsked) {
    // One symbol asked in turn, again and after its code set changed, answers as a new symbol
    // in that code set does.
    struct Ask {
        int32_t codeSet;
        const char *data;
    };
    // The order matters. Repeats ask the same question twice in a row, and the neighbours change
    // the code set, the data or both, so an answer kept from an earlier question would show up as
    // a difference from the new barcode.
    const Ask asks[] = {{3, "00000"},   {3, "00000"},   {2, "00000"},   {3, "00000"},
                        {0, "ab12345"}, {0, "ab12345"}, {1, "ab12345"}, {3, "AB"},
                        {3, "AB"},      {0, "AB"},      {2, "Größe"},   {2, "00000"}};
    auto asked = makeBarcode(8);
    // The code set belongs to the symbology object, not to the barcode's properties, hence the
    // cast. The pointer doesn't own the object, so the barcode has to stay alive while it is used.
    auto *code128 = dynamic_cast<clsBarcodeCode128 *>(asked->getBarcodeObject().get());
    ASSERT_TRUE(code128);
    for (const Ask &a : asks) {
        code128->setCode128CodeSet(a.codeSet);
        auto fresh = makeBarcode(8);
        // Casting to a reference throws if the type is wrong, so this line needs no null check of
        // its own.
        dynamic_cast<clsBarcodeCode128 &>(*fresh->getBarcodeObject()).setCode128CodeSet(a.codeSet);
        const QString data = QString::fromUtf8(a.data);
        EXPECT_EQ(asked->getRefinedData(data), fresh->getRefinedData(data))
            << a.codeSet << " " << a.data;
    }
    code128->setCode128CodeSet(3);
    EXPECT_EQ(asked->getRefinedData("00000"), "000000");
}

TEST(Symbologies, Code128KeepsItsCodeSetAndItsCheckCharacter) {
    auto barcode = makeBarcode(8);
    auto *code128 = dynamic_cast<clsBarcodeCode128 *>(barcode->getBarcodeObject().get());
    code128->setCode128CodeSet(3);
    // Code set 3 encodes digits in pairs, so an odd count gets one more zero, while empty data
    // stays empty and isn't filled. The separator passed to getFormattedData below has no effect
    // on this data.
    EXPECT_EQ(barcode->getRefinedData("00000"), "000000");
    EXPECT_EQ(barcode->getRefinedData(""), "");
    EXPECT_EQ(barcode->getFormattedData("00000", "/"), "000000");
    // 105 0 0 0 has the check value 105 mod 103 = 2, which a Code 128 font shows as '"'.
    EXPECT_EQ(barcode->getCheckDigit("00000"), "\"");
    // Reading an empty value, or below a text that has no code set in it, puts the code set back
    // to 0 instead of keeping the current one. It is set to 2 in between so that the second reset
    // can be seen.
    code128->readObject(QVariant());
    EXPECT_EQ(code128->getCode128CodeSet(), 0);
    code128->setCode128CodeSet(2);
    code128->readObject(QString("<Other>1</Other>"));
    EXPECT_EQ(code128->getCode128CodeSet(), 0);
    // The check digit is not optional: a barcode's wish to leave it out changes nothing.
    barcode->includeCheckDigit(false);
    EXPECT_TRUE(barcode->isCheckDigitIncluded());
}
