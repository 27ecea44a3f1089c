#include "database/modDBDataTypeCaption.h"
#include "foundation/modDBDataTypes.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {
// Classes: T text, L long text, B binary, N numeric, F fractional, S signed, D date, O Boolean,
// Z sized.
struct TypeRow {
    int code;
    const char *name;
    const char *classes;
};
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
bool has(const char *classes, char c) {
    return std::strchr(classes, c) != nullptr;
}
} // namespace

TEST(DataTypes, NamesAndClassesOfEveryCode) {
    using namespace modDBDataTypes;
    for (const auto &t : kTypes) {
        EXPECT_EQ(getDataTypeName(t.code), t.name) << t.code;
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
        EXPECT_EQ(isSupportedDataType(t.code), std::strpbrk(t.classes, "TBNDO") != nullptr)
            << t.code;
    }
    EXPECT_EQ(getDataTypeFromName("integer"), 0) << "names are compared exactly";
    EXPECT_EQ(getDataTypeFromName("Unknown Format"), 0);
}

TEST(DataTypes, Captions) {
    using modDBDataTypes::getDataTypeCaption;
    EXPECT_EQ(getDataTypeCaption("Char"),
              "A fixed length character string as specified by the size value. "
              "String will be padded to specified size.");
    EXPECT_EQ(getDataTypeCaption("GUID"), "A fixed-length globally unique identifier.");
    EXPECT_EQ(getDataTypeCaption("Variant"), "Variant is not supported.");
    EXPECT_EQ(getDataTypeCaption("Unknown Format"), "Unknown Format is not supported.");
    EXPECT_EQ(getDataTypeCaption("Date"),
              "A date value such as " +
                  QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) + ".");
    EXPECT_EQ(getDataTypeCaption("LongVarBinary"),
              "Variable length binary data up to a data source-dependent maximum length.");
}
