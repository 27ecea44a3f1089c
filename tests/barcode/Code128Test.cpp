/*
 * Checks the way of Code 128 data from text to bars. Data is refined for a code set and turned
 * into symbol values, a list of decimal numbers with one blank between them, and from that list
 * come the check value and the stream of "0" and "1" modules. The shortcuts that measure a stream
 * or make it straight from the data are held to the step-by-step route. The Ucc128 tests put FNC1
 * into bracketed element strings first and depend on the identifier table their fixture installs.
 * The encoding tables must exist before any of this, which the shared test environment sees to.
 */
#include "BarcodeTestSupport.h"

#include "barcode/modBarcodeCode128.h"
#include "barcode/modBarcodeUcc128.h"

#include "TestSupport.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace modBarcodeCode128;

namespace {
struct ValuesCase {
    const char *data;
    int32_t codeSet;
    // The expected text: a list of symbol values in most tests, but the refined data in
    // FixedSetRefinement.
    const char *values;
};
} // namespace

// In sets A and B a printable character's value is its ASCII code less 32, so "A" is 33. An odd
// digit stays outside the pairs: "12345" ends with 100 (to set B) and 21 for the "5", while
// "AB12345" spends the "1" in set B before 99 changes to set C. Three digits alone do not go to
// set C. Set B has no NUL, so "[[NUL]]" is encoded there as seven ordinary characters. An unknown
// set such as 4 gives an empty list.
TEST(Code128, SymbolValuesOfTheWorkedExamples) {
    const ValuesCase cases[] = {
        {"ABC123456", Auto, "104 33 34 35 99 12 34 56"},
        {"12345", Auto, "105 12 34 100 21"},
        {"AB12345", Auto, "104 33 34 17 99 23 45"},
        {"[[FNC1]]0112345678901231", Auto, "105 102 1 12 34 56 78 90 12 31"},
        {"[[NUL]]ab", Auto, "103 64 100 65 66"},
        {"1234", Auto, "105 12 34"},
        {"123", Auto, "104 17 18 19"},
        {"", Auto, ""},
        {"0123", SetC, "105 1 23"},
        {"12[[FNC1]]34", SetC, "105 12 102 34"},
        {"12[[FNC1]]0345", SetC, "105 12 102 3 45"},
        {"[[NUL]]", SetA, "103 64"},
        {"[[NUL]]", SetB, "104 59 59 46 53 44 61 61"},
        {"[[fnc1]]", SetB, "104 59 59 70 78 67 17 61 61"},
        {"abc", 4, ""},
    };
    for (const ValuesCase &c : cases)
        EXPECT_EQ(getSymbolValues(c.data, c.codeSet), c.values) << c.data << " " << c.codeSet;
}

TEST(Code128, CheckValueAndStream) {
    // The start value counts once and each later value is multiplied by its position: 104 + 33 +
    // 68 + 105 + 396 + 60 + 204 + 392 = 1362, and 1362 mod 103 = 23.
    EXPECT_EQ(getCheckValue("104 33 34 35 99 12 34 56"), 23);
    EXPECT_EQ(getCheckValue(""), 0);
    // The doubled blank makes an empty element, which spoils the whole list for the check value,
    // whereas the bar stream below still keeps the pattern in front of it.
    EXPECT_EQ(getCheckValue("104  33"), 0);
    const QString stream = getBarStream("104 33 34 35 99 12 34 56 23 106");
    // Nine values have patterns of 11 modules; the stop value 106 has 13.
    EXPECT_EQ(stream.size(), 9 * 11 + 13);
    EXPECT_TRUE(stream.startsWith("11010010000"));
    EXPECT_TRUE(stream.endsWith("1100011101011"));
    // The stream stops before the first element that is no value 0-106.
    EXPECT_EQ(getBarStream("104 33 x 35").size(), 22);
    EXPECT_EQ(getBarStream("104 107 35").size(), 11);
    EXPECT_EQ(getBarStream("104  33").size(), 11);
}

TEST(Code128, StreamLengthIsTheLengthOfTheStream) {
    // Measured without making the stream: whole lists, the stop value's longer pattern, and
    // lists cut short by an element that is no value.
    const char *const lists[] = {"104 33 34 35 99 12 34 56 23 106",
                                 "106",
                                 "0",
                                 "",
                                 " ",
                                 "104 33 x 35",
                                 "104 107 35",
                                 "104  33",
                                 "104 0033 35",
                                 "105 12 34 100 21 106 106",
                                 "103 1 2 3 ",
                                 "12a 5"};
    // This compares the two functions only with each other, so a change to where a list is cut
    // short has to be made in both. The absolute lengths are pinned in CheckValueAndStream.
    for (const char *list : lists)
        EXPECT_EQ(getBarStreamLength(list), getBarStream(list).size()) << list;
}

TEST(Code128, SymbolStreamIsTheStreamOfTheCompletedList) {
    // A symbol's stream: the list, its check value when asked, the stop value. Whole lists
    // (a leading zero, the largest check values), and lists cut short by an element that is no
    // value, a doubled or trailing blank, or a value of four digits, whose stream ends there.
    const char *const lists[] = {"104 33 34 35 99 12 34 56",
                                 "105 12 34 100 21",
                                 "103 064",
                                 "106 106 106",
                                 "0",
                                 "",
                                 " ",
                                 "104 33 x 35",
                                 "104 107 35",
                                 "104  33",
                                 "104 33 ",
                                 "104 0033 35",
                                 "104 33 107",
                                 "12a 5"};
    for (const char *list : lists) {
        const QString values = list;
        for (const bool withCheck : {true, false}) {
            QString completed = values;
            // The blank is added even when the list is empty or ends in one. "104 33 " thus gets a
            // doubled blank, and the expected stream ends after two patterns, without check or
            // stop pattern.
            if (withCheck) completed += u' ' + QString::number(getCheckValue(values));
            completed += QStringLiteral(" 106");
            EXPECT_EQ(getSymbolBarStream(values, withCheck), getBarStream(completed))
                << list << (withCheck ? " with" : " without") << " the check value";
        }
    }
    // The check value's own pattern: 23 for the worked example.
    EXPECT_EQ(getSymbolBarStream("104 33 34 35 99 12 34 56", true),
              getBarStream("104 33 34 35 99 12 34 56 23 106"));
}

TEST(Code128, TheStreamOfDataIsTheStreamOfItsSymbolValues) {
    // Every code set: set changes placed automatically, digit pairs, shifts and set-change tags,
    // special characters, characters a set lacks, and data with no symbol values.
    const std::pair<QString, int32_t> cases[] = {
        {"LW100001", Auto},
        {"1234567890", Auto},
        {"ab12345c", Auto},
        {"a\x01b", Auto},
        {"[[FNC1]]0123", Auto},
        {"ab[[Code C]]12", Auto},
        {"\u00e9", Auto},
        {"", Auto},
        {"abc\x01", SetA},
        {"a[[SHIFT]]b[[LF]]", SetA},
        {"AB[[Code C]]1234", SetA},
        {"abc~", SetB},
        {"a[[SHIFT]]\x02", SetB},
        {"12[[FNC1]]34", SetC},
        {"12[[Code B]]ab", SetC},
        {"123", SetC},
        {"abc", 5},
        {"abc", -1},
    };
    // Sets 5 and -1 do not exist. Their value list is empty, and the direct route must then give
    // what an empty list gives.
    for (const auto &[data, codeSet] : cases)
        for (const bool withCheck : {true, false})
            EXPECT_EQ(getSymbolBarStreamOfData(data, codeSet, withCheck),
                      getSymbolBarStream(getSymbolValues(data, codeSet), withCheck))
                << data.toStdString() << " in set " << codeSet << (withCheck ? " with" : " without")
                << " the check value";
}

// Refining for a fixed set drops what the set cannot hold, and for set C it then puts a zero
// before a run of odd length. The order matters: in "1[[FNC1]]2a3[[FNC1]]" the "a" goes first, so
// the second run is "23" and needs no zero, while the lone "1" becomes "01".
TEST(Code128, FixedSetRefinement) {
    const ValuesCase cases[] = {
        {"123", SetC, "0123"},
        {"1A2B", SetC, "12"},
        {"12[[FNC1]]34", SetC, "12[[FNC1]]34"},
        // Each run of digits between tags is padded on its own, so tags stay on pair boundaries.
        {"123[[FNC1]]45", SetC, "0123[[FNC1]]45"},
        {"12[[FNC1]]345", SetC, "12[[FNC1]]0345"},
        {"1[[FNC1]]2a3[[FNC1]]", SetC, "01[[FNC1]]23[[FNC1]]"},
        {"abc", SetA, "ABC"},
        // Set A upper-cases the data, never a tag: "Code B" stays a name of the set.
        {"AB[[Code B]]cd", SetA, "AB[[Code B]]CD"},
        {"a[[SHIFT]]b[[LF]]", SetA, "A[[SHIFT]]B[[LF]]"},
        {"abc", SetB, "abc"},
        {"a\tb\u00e9", SetB, "ab"},
        {"[[cr]]x", SetA, "[[CR]]X"},
        {"", SetB, ""},
        {"abc", 5, ""},
    };
    for (const ValuesCase &c : cases)
        EXPECT_EQ(getRefinedData(c.data, c.codeSet), c.values) << c.data << " " << c.codeSet;
    // The raw control character is dropped, but the same kind of character written as a tag is
    // kept.
    EXPECT_EQ(getRefinedData("ab\x01[[CR]]", Auto), "ab[[CR]]");
}

TEST(Code128, AutomaticRefinementKeepsPrintableAsciiAndTagsOtherThanSetChanges) {
    const std::pair<QString, QString> cases[] = {
        {"LW100001", "LW100001"},
        {" !~az09", " !~az09"},
        {"ab\x7F", "ab"},           // DEL
        {"\x1Fx\ty\n", "xy"},       // control characters
        {"caf\u00e9\u20ac", "caf"}, // beyond ASCII, in the code page or not
        {"[x]", "[x]"},
        {"a[[SHIFT]]b[[Code C]]12", "ab12"},
        {"[[FNC1]]12", "[[FNC1]]12"},
        {"", ""},
    };
    for (const auto &[data, refined] : cases)
        EXPECT_EQ(getRefinedData(data, Auto), refined) << data.toStdString();
}

TEST(Code128, SetCDigitsAtTheStart) {
    const std::pair<const char *, int32_t> cases[] = {
        {"12345", 5}, {"1234AB", 4}, {"[[FNC1]]0123", 6}, {"1A2345", 1}, {"", 0}, {"A1", 0},
    };
    // FNC1 counts as two digits, since it takes a whole symbol value in set C: "[[FNC1]]0123"
    // gives 2 + 4 = 6. An odd count is returned as it is, so the caller has to deal with the digit
    // left over.
    for (const auto &[text, count] : cases) EXPECT_EQ(countLeadingSetCDigits(text), count) << text;
}

TEST(Code128, NamesAndFontCodes) {
    EXPECT_EQ(getCodeSetName(0), "Code Set Auto");
    EXPECT_EQ(getCodeSetName(3), "Code Set C");
    EXPECT_EQ(getCodeSetName(4), "");
    EXPECT_EQ(getFNC1Tag(), "[[FNC1]]");
    // The values tested here pin the ends of the ranges: 1 and 94 map to the value plus 32, 95 and
    // 106 to the value plus 100. Value 0 stands apart at 194 instead of falling on the blank, code
    // 32.
    EXPECT_EQ(getSymbolCharCode(0), 194);
    EXPECT_EQ(getSymbolCharCode(1), 33);
    EXPECT_EQ(getSymbolCharCode(94), 126);
    EXPECT_EQ(getSymbolCharCode(95), 195);
    EXPECT_EQ(getSymbolCharCode(106), 206);
}

// "A" alone starts in set A (103), yet "ABC123456" above starts in set B (104), so the start set
// depends on more than the first character. In "a[[CR]]" the 101 changes to set A, where carriage
// return is 13 + 64 = 77.
TEST(Code128, DataBeginningWithASetBOnlyCharacterStartsInSetB) {
    const ValuesCase cases[] = {
        {"a", Auto, "104 65"},       {"~", Auto, "104 94"},
        {"[[DEL]]", Auto, "104 95"}, {"a[[CR]]", Auto, "104 65 101 77"},
        {"A", Auto, "103 33"},
    };
    for (const ValuesCase &c : cases)
        EXPECT_EQ(getSymbolValues(c.data, c.codeSet), c.values) << c.data;
}

// Values 99, 100 and 101 change the set until the next change, while 98 shifts a single character.
// In "ab[[SHIFT]][[CR]]c" the 77 is read in set A and the "c" is back in set B as 67.
TEST(Code128, CodeChangeAndShiftTagsChangeTheSetTheDataIsReadIn) {
    const ValuesCase cases[] = {
        {"ab[[Code C]]1234", SetB, "104 65 66 99 12 34"},
        {"ab[[SHIFT]][[CR]]c", SetB, "104 65 66 98 77 67"},
        {"12[[Code B]]ab", SetC, "105 12 100 65 66"},
        {"12[[Code A]][[CR]]", SetC, "105 12 101 77"},
        {"A[[Code B]]b[[Code A]][[CR]]", SetA, "103 33 100 66 101 77"},
        {"AB[[SHIFT]]c", SetA, "103 33 34 98 67"}, // only the "c" is read in set B
        // The automatic set places its own changes and leaves such tags out.
        {"ab[[Code C]]12", Auto, "104 65 66 17 18"},
        {"[[SHIFT]]a", Auto, "104 65"},
    };
    for (const ValuesCase &c : cases)
        EXPECT_EQ(getSymbolValues(c.data, c.codeSet), c.values) << c.data << " " << c.codeSet;
    EXPECT_EQ(getRefinedData("ab[[Code C]]1234", SetB), "ab[[Code C]]1234");
    EXPECT_EQ(getRefinedData("12[[Code B]]ab", SetC), "12[[Code B]]ab");
    // Refining follows the set changes too: the digits after "[[Code C]]" are padded to "0123"
    // although the data began in set B, so they encode as the pairs 1 and 23.
    EXPECT_EQ(getSymbolValues(getRefinedData("ab[[Code C]]123", SetB), SetB), "104 65 66 99 1 23");
    EXPECT_EQ(getRefinedData("ab[[Code C]]123", SetB), "ab[[Code C]]0123");
    EXPECT_EQ(getRefinedData("ab[[Code A]][[Code B]]1", Auto), "ab1");
}

namespace {
// The standard's choice: AI 01 and 00 have a predefined length, 10 and 21 not.
class SmallAITable : public UccAITable {
public:
    // Presence is asked separately because the lookup below also returns false for an identifier
    // that is not in the map, which would look like a known one of variable length.
    bool isAIPresent(const QString &ai) const override { return predefined.contains(ai); }
    bool getHasPredefinedLength(const QString &ai) const override { return predefined.value(ai); }
    QMap<QString, bool> predefined{
        {"00", true}, {"01", true}, {"10", false}, {"21", false}, {"400", false}};
};

class Ucc128 : public ::testing::Test {
protected:
    void SetUp() override { modBarcodeUcc128::setUccAIDB(std::make_shared<SmallAITable>()); }
    // The table is state of the module, not of the test, so it is taken out again before other
    // tests run.
    void TearDown() override { modBarcodeUcc128::setUccAIDB(nullptr); }
    static QString withFnc1(QString data) {
        modBarcodeUcc128::insertFNC1CharsAndRemoveBrackets(data);
        return data;
    }
};
} // namespace

// FNC1 goes before the first identifier and between an element of variable length and the next
// one. The last element gets none after it. Identifier 99 is not in the table, so nothing
// separates "99Y" from "10Z". Stray brackets are removed without adding FNC1.
TEST_F(Ucc128, Fnc1StartsTheSymbolAndEndsVariableLengthElements) {
    const std::pair<const char *, const char *> cases[] = {
        {"(01)12345678901231(10)ABC(21)XYZ", "[[FNC1]]011234567890123110ABC[[FNC1]]21XYZ"},
        {"(10)ABC(01)12345678901231", "[[FNC1]]10ABC[[FNC1]]0112345678901231"},
        {"(21)X(99)Y(10)Z", "[[FNC1]]21X[[FNC1]]99Y10Z"},
        {"AB)C", "ABC"},
        {"XY(10)A)B", "XY[[FNC1]]10AB"},
        {"((10)A", "10A"},
        {"", ""},
    };
    for (const auto &[data, prepared] : cases) EXPECT_EQ(withFnc1(data), prepared) << data;
    EXPECT_EQ(modBarcodeUcc128::getSymbolValues("(01)12345678901231", Auto),
              "105 102 1 12 34 56 78 90 12 31");
}

TEST_F(Ucc128, WithoutATableOnlyTheLeadingFnc1IsPlaced) {
    modBarcodeUcc128::setUccAIDB(nullptr);
    EXPECT_EQ(withFnc1("(10)ABC(21)XYZ"), "[[FNC1]]10ABC21XYZ");
    EXPECT_FALSE(modBarcodeUcc128::isVariableLengthElement("10)ABC"));
}

TEST_F(Ucc128, DataCheckDigitAndProposedDigit) {
    EXPECT_EQ(modBarcodeUcc128::getDataCheckDigit("1234567"), "0");
    EXPECT_EQ(modBarcodeUcc128::getDataCheckDigit("123456"), "5"); // computed on 0123456
    EXPECT_EQ(modBarcodeUcc128::getDataCheckDigit(""), "0");
    EXPECT_EQ(modBarcodeUcc128::getDataCheckDigit("12a"), "");
    const std::pair<int, const char *> digits[] = {{0, "1"}, {1, "1"}, {3, "1"},  {4, "2"},
                                                   {5, "2"}, {6, "3"}, {20, "10"}};
    // The expected digit is half the length rounded down, but at least 1: length 5 gives 2, and
    // length 20 gives the two-character text "10".
    for (const auto &[length, digit] : digits)
        EXPECT_EQ(modBarcodeUcc128::getDefaultLotOrDecimalDigit(QString(length, u'9')), digit)
            << length;
}

TEST_F(Ucc128, FixedSetCEncodesOnlyElementStringsOfWholeDigitPairs) {
    // FNC1 40012 FNC1 1034: the first run cannot be pairs without changing the number.
    EXPECT_EQ(modBarcodeUcc128::getSymbolValues("(400)12(10)34", SetC), "");
    // With three digits the run 400123 divides into the pairs 40, 01 and 23. Plain set C refining
    // would pad or drop characters, but here data that does not fit gives an empty list.
    EXPECT_EQ(modBarcodeUcc128::getSymbolValues("(400)123(10)34", SetC),
              "105 102 40 1 23 102 10 34");
    EXPECT_EQ(modBarcodeUcc128::getSymbolValues("(10)A1", SetC), "");
    // The automatic set changes sets where it must and keeps every digit.
    EXPECT_EQ(modBarcodeUcc128::getSymbolValues("(400)12(10)34", Auto),
              "105 102 40 1 100 18 99 102 10 34");
}
