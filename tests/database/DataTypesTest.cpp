/*
 * Checks the data type functions against two tables. The first pairs a numeric code with its name
 * and a string of class letters, and the test derives the answer it expects of each predicate from
 * those letters. The second pairs a type name with its complete English description, including the
 * sentence given for names that have none. To change a type's behaviour, change its row here
 * together with the functions.
 */
#include "database/modDBDataTypeCaption.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modLocale.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {
// Classes: T text, L long text, B binary, N numeric, F fractional, S signed, D date, O Boolean,
// Z sized.
struct TypeRow {
    // The code handed to the functions. The last rows of the table use gaps and out-of-range
    // values such as 15, 206 and -1.
    int code;
    // Compared exactly with what getDataTypeName gives, and used in the other direction to find
    // the code again.
    const char *name;
    // A letter that is absent is tested as well: its predicate must answer false. An empty string
    // therefore demands false from all of them.
    const char *classes;
};
// Go by the letters rather than the names when editing: Decimal has N alone, while Numeric is also
// fractional and signed, and VarNumeric is fractional but not signed.
const TypeRow kTypes[] = {
    {0, "Empty", ""},
    {2, "SmallInt", "NS"},
    {3, "Integer", "NS"},
    {4, "Single", "NFS"},
    {5, "Double", "NFS"},
    {6, "Currency", "NFS"},
    {7, "Date", "D"},
    {8, "BSTR", "TZ"},
    {9, "IDispatch", ""},
    {10, "Error", ""},
    {11, "Boolean", "O"},
    {12, "Variant", ""},
    {13, "IUnknown", ""},
    {14, "Decimal", "N"},
    {16, "TinyInt", "NS"},
    {17, "UnsignedTinyInt", "N"},
    {18, "UnsignedSmallInt", "N"},
    {19, "UnsignedInt", "N"},
    {20, "BigInt", "NS"},
    {21, "UnsignedBigInt", "N"},
    {64, "FileTime", "D"},
    {72, "GUID", ""},
    {128, "Binary", "BZ"},
    {129, "Char", "TZ"},
    {130, "WChar", "TZ"},
    {131, "Numeric", "NFS"},
    {132, "UserDefined", ""},
    {133, "DBDate", "D"},
    {134, "DBTime", "D"},
    {135, "DBTimeStamp", "D"},
    {136, "Chapter", ""},
    {138, "PropVariant", ""},
    {139, "VarNumeric", "NF"},
    {200, "VarChar", "TZ"},
    {201, "LongVarChar", "TL"},
    {202, "VarWChar", "TZ"},
    {203, "LongVarWChar", "TL"},
    {204, "VarBinary", "BZ"},
    {205, "LongVarBinary", "B"},
    {15, "Unknown Format", ""},
    {137, "Unknown Format", ""},
    {206, "Unknown Format", ""},
    {-1, "Unknown Format", ""},
};
// An empty class string gives false for a letter. Do not pass a zero character, since strchr would
// find the terminator and answer true.
bool has(const char *classes, char c) {
    return std::strchr(classes, c) != nullptr;
}
} // namespace

TEST(DataTypes, NamesAndClassesOfEveryCode) {
    using namespace modDBDataTypes;
    for (const auto &t : kTypes) {
        EXPECT_EQ(getDataTypeName(t.code), t.name) << t.code;
        // Several codes share this name, so it cannot lead back to one of them; the last check of
        // the test expects 0 for it.
        if (QString(t.name) != "Unknown Format") {
            EXPECT_EQ(getDataTypeFromName(t.name), t.code);
        }
        EXPECT_EQ(isTextDataType(t.code), has(t.classes, 'T')) << t.code;
        EXPECT_EQ(isLongTextDataType(t.code), has(t.classes, 'L')) << t.code;
        EXPECT_EQ(isBinaryDataType(t.code), has(t.classes, 'B')) << t.code;
        EXPECT_EQ(isNumericDataType(t.code), has(t.classes, 'N')) << t.code;
        EXPECT_EQ(isFractionalDataType(t.code), has(t.classes, 'F')) << t.code;
        EXPECT_EQ(isSignedDataType(t.code), has(t.classes, 'S')) << t.code;
        EXPECT_EQ(isDateDataType(t.code), has(t.classes, 'D')) << t.code;
        EXPECT_EQ(isBooleanDataType(t.code), has(t.classes, 'O')) << t.code;
        EXPECT_EQ(isSizedDataType(t.code), has(t.classes, 'Z')) << t.code;
        // Supported has no letter of its own: one of T, B, N, D or O is enough. L, F, S and Z only
        // refine those classes. GUID has no letters and so must be unsupported, while
        // LongVarBinary with B alone is supported.
        EXPECT_EQ(isSupportedDataType(t.code), std::strpbrk(t.classes, "TBNDO") != nullptr)
            << t.code;
    }
    // 0 is also the code of Empty, so a caller cannot tell an unknown name from that type by the
    // result alone.
    EXPECT_EQ(getDataTypeFromName("integer"), 0) << "names are compared exactly";
    EXPECT_EQ(getDataTypeFromName("Unknown Format"), 0);
}

namespace {
struct CaptionRow {
    // Passed on exactly as written, so a row may also hold a name that is not a known type.
    const char *name;
    // The whole expected text, spacing included: some sentences are followed by two spaces and
    // some by none, and tidying a string here would break the match.
    const char *caption;
};
// The English descriptions of the named data types.
const CaptionRow kCaptions[] = {
    {"Char", "A fixed length character string as specified by the size value. String will be "
             "padded to specified size."},
    {"VarChar", "A variable length character string up to the specified size value.  String will "
                "not be padded."},
    {"LongVarChar", "A variable length character string up to a data source-dependent length.  "
                    "String will not be padded."},
    {"WChar", "A Unicode fixed length character string as specified by the size value.String will "
              "be padded to specified size."},
    {"VarWChar", "A Unicode variable length character string up to the specified size value.String "
                 "will not be padded."},
    {"LongVarWChar", "A Unicode variable length character string up to a data source-dependent "
                     "length.String will not be padded."},
    {"BSTR", "A null terminated Unicode character string."},
    {"GUID", "A fixed-length globally unique identifier."},
    {"IDispatch", "A pointer to an IDispatch interface for an OLE object."},
    {"BigInt", "An 8-byte signed integer [-9.22e+18, +9.22e+18]."},
    {"Boolean", "A boolean value, either true or false."},
    {"Currency", "An 8-byte signed integer scaled by 10,000 representing a currency value "
                 "[-9.22e+15, +9.22e+14]."},
    {"Decimal", "A signed numerical value such as 13.5609 whose precision is driver dependent."},
    {"Double",
     "A signed numeric value with a binary precision of at least 53, such as 13.56093456432."},
    {"Integer", "A 4-byte signed integer [-2.15e+9, +2.15e+9]."},
    {"Numeric", "A signed numerical value such as 13.5609 whose precision is driver dependent."},
    {"VarNumeric",
     "A variable length numerical value such as 13.5609 whose precision is driver dependent."},
    {"Single", "A single-precision floating point value, such as 312.34 whose precision is driver "
               "dependent."},
    {"SmallInt", "A 2-byte signed integer [-32768, +32767]."},
    {"TinyInt", "A 1-byte signed integer [-128, +127]."},
    {"UnsignedBigInt", "A 8-byte unsigned integer [0, +1.85e+19]."},
    {"UnsignedInt", "A 4-byte unsigned integer [0, +4.29e+9]."},
    {"UnsignedSmallInt", "A 2-byte unsigned integer [0, +65535]."},
    {"UnsignedTinyInt", "A 1-byte unsigned integer [0, +255]."},
    {"DBDate", "A date value [yyyymmdd]."},
    {"DBTime", "A time value [hhmmss]."},
    {"DBTimeStamp", "A date-time stamp [yyyymmddhhmmss + fraction in billionths]."},
    {"FileTime", "A 64-bit unsigned integer representing the number of 100-nanosecond intervals "
                 "since January 1, 1601."},
    {"Binary", "Fixed length binary data as specified by size."},
    {"VarBinary", "Variable length binary data up to a maximum length as specified by size."},
    {"LongVarBinary", "Variable length binary data up to a data source-dependent maximum length."},
    // Names without a description of their own.
    {"Empty", "Empty is not supported."},
    {"Variant", "Variant is not supported."},
    {"Chapter", "Chapter is not supported."},
    {"varchar", "varchar is not supported."},
};
} // namespace

TEST(DataTypes, EveryNamedTypeIsDescribed) {
    // Lookup depends on letter case: VarChar has a description, but varchar falls back to its own
    // spelling followed by "is not supported."
    for (const auto &c : kCaptions)
        EXPECT_EQ(modDBDataTypes::getDataTypeCaption(c.name), QString::fromUtf8(c.caption))
            << c.name;
    // Date has no row in the table because its example is today's date in the general format, so
    // the expected text must be built while the test runs.
    EXPECT_EQ(modDBDataTypes::getDataTypeCaption("Date"),
              "A date value such as " + modLocale::formatGeneralDate(QDate::currentDate()) + ".");
}
