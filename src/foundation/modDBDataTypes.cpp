/*
 * Translates between type codes and names by searching one constant table from the start, and
 * sorts codes into classes by comparisons that don't consult that table. No state is kept. The
 * classes overlap: 8 is both sized and text, 128 both sized and binary.
 */
#include "modDBDataTypes.h"

#include <array>
#include <string_view>

namespace modDBDataTypes {
namespace {
struct NamedType {
    int code;
    std::u16string_view name;
};
// The ADO DataTypeEnum values the system names, in code order.
constexpr std::array<NamedType, 39> kNames{{
    {0, u"Empty"},
    {2, u"SmallInt"},
    {3, u"Integer"},
    {4, u"Single"},
    {5, u"Double"},
    {6, u"Currency"},
    {7, u"Date"},
    {8, u"BSTR"},
    {9, u"IDispatch"},
    {10, u"Error"},
    {11, u"Boolean"},
    {12, u"Variant"},
    {13, u"IUnknown"},
    {14, u"Decimal"},
    {16, u"TinyInt"},
    {17, u"UnsignedTinyInt"},
    {18, u"UnsignedSmallInt"},
    {19, u"UnsignedInt"},
    {20, u"BigInt"},
    {21, u"UnsignedBigInt"},
    {64, u"FileTime"},
    {72, u"GUID"},
    {128, u"Binary"},
    {129, u"Char"},
    {130, u"WChar"},
    {131, u"Numeric"},
    {132, u"UserDefined"},
    {133, u"DBDate"},
    {134, u"DBTime"},
    {135, u"DBTimeStamp"},
    {136, u"Chapter"},
    {138, u"PropVariant"},
    {139, u"VarNumeric"},
    {200, u"VarChar"},
    {201, u"LongVarChar"},
    {202, u"VarWChar"},
    {203, u"LongVarWChar"},
    {204, u"VarBinary"},
    {205, u"LongVarBinary"},
}};

// Evaluated at compile time. The codes must rise strictly, so a duplicate stops the build as well
// as a misplaced entry, and a code has at most one name. Removing an entry without lowering the
// array size is caught too: the unfilled last element would have code 0, which is below its
// predecessor.
constexpr bool inCodeOrder() {
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i - 1].code >= kNames[i].code) return false;
    return true;
}
static_assert(inCodeOrder(), "the data-type names are kept in code order");

QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}
} // namespace

QString getDataTypeName(int dataType) {
    for (const NamedType &t : kNames)
        if (t.code == dataType) return toQString(t.name);
    return QStringLiteral("Unknown Format");
}

// "Empty" has code 0 as well, so a result of 0 doesn't tell that name from an unknown one.
int getDataTypeFromName(const QString &name) {
    for (const NamedType &t : kNames)
        if (name == toQString(t.name)) return t.code;
    return 0;
}

// The long types 201, 203 and 205 are left out although 200, 202 and 204 are in, so a text or
// binary type isn't necessarily a sized one.
bool isSizedDataType(int t) {
    return t == 8 || t == 128 || t == 129 || t == 130 || t == 200 || t == 202 || t == 204;
}
bool isNumericDataType(int t) {
    return (t >= 2 && t <= 6) || t == 14 || (t >= 16 && t <= 21) || t == 131 || t == 139;
}
bool isFractionalDataType(int t) {
    return t == 4 || t == 5 || t == 6 || t == 131 || t == 139;
}
bool isSignedDataType(int t) {
    return (t >= 2 && t <= 6) || t == 16 || t == 20 || t == 131;
}
// The range 200 to 203 takes in both long text types; 204 and 205 right after it are binary.
bool isTextDataType(int t) {
    return t == 8 || t == 129 || t == 130 || (t >= 200 && t <= 203);
}
bool isLongTextDataType(int t) {
    return t == 201 || t == 203;
}
bool isBinaryDataType(int t) {
    return t == 128 || t == 204 || t == 205;
}
bool isDateDataType(int t) {
    return t == 7 || t == 64 || t == 133 || t == 134 || t == 135;
}
bool isBooleanDataType(int t) {
    return t == 11;
}
// The long text, fractional and signed codes need no test of their own, as they all lie within the
// text or numeric class. Having a name isn't enough: 72 is in the table as "GUID" but belongs to
// none of the five classes, so it gives false.
bool isSupportedDataType(int t) {
    return isTextDataType(t) || isBinaryDataType(t) || isNumericDataType(t) || isDateDataType(t) ||
           isBooleanDataType(t);
}
} // namespace modDBDataTypes
