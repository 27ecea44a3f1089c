/*
 * Turns a data type's name into its description by searching a table of names and caption
 * functions. "Date" is handled ahead of the table, and a name found in neither place gets the "not
 * supported" text, so the caller receives a description for unknown names as well.
 */
#include "modDBDataTypeCaption.h"

#include "foundation/modLocale.h"
#include "text/modCaptions.h"

#include <QDate>
#include <QLocale>
#include <array>

namespace modDBDataTypes {
namespace {
// Holds the function rather than its text, so the caption is fetched at each lookup and not once
// when the program starts.
struct Caption {
    const char *name;
    QString (*describe)();
};
// The size has to match the number of entries. With too few, the leftover elements would have a
// null function, and an empty name would match them and call it; with too many, the code does not
// compile.
const std::array<Caption, 31> kCaptions{{
    {"Char", &modCaptions::getCharTypeDescription},
    {"VarChar", &modCaptions::getVarCharTypeDescription},
    {"LongVarChar", &modCaptions::getLongVarCharTypeDescription},
    {"WChar", &modCaptions::getWCharTypeDescription},
    {"VarWChar", &modCaptions::getVarWCharTypeDescription},
    {"LongVarWChar", &modCaptions::getLongVarWCharTypeDescription},
    {"BSTR", &modCaptions::getBSTRTypeDescription},
    {"GUID", &modCaptions::getGUIDTypeDescription},
    {"IDispatch", &modCaptions::getIDispatchTypeDescription},
    {"BigInt", &modCaptions::getBigIntTypeDescription},
    {"Boolean", &modCaptions::getBooleanTypeDescription},
    {"Currency", &modCaptions::getCurrencyTypeDescription},
    {"Decimal", &modCaptions::getDecimalTypeDescription},
    {"Double", &modCaptions::getDoubleTypeDescription},
    {"Integer", &modCaptions::getIntegerTypeDescription},
    {"Numeric", &modCaptions::getNumericTypeDescription},
    {"VarNumeric", &modCaptions::getVarNumericTypeDescription},
    {"Single", &modCaptions::getSingleTypeDescription},
    {"SmallInt", &modCaptions::getSmallIntTypeDescription},
    {"TinyInt", &modCaptions::getTinyIntTypeDescription},
    {"UnsignedBigInt", &modCaptions::getUnsignedBigIntTypeDescription},
    {"UnsignedInt", &modCaptions::getUnsignedIntTypeDescription},
    {"UnsignedSmallInt", &modCaptions::getUnsignedSmallIntTypeDescription},
    {"UnsignedTinyInt", &modCaptions::getUnsignedTinyIntTypeDescription},
    {"DBDate", &modCaptions::getDBDateTypeDescription},
    {"DBTime", &modCaptions::getDBTimeTypeDescription},
    {"DBTimeStamp", &modCaptions::getDBTimeStampTypeDescription},
    {"FileTime", &modCaptions::getFileTimeTypeDescription},
    {"Binary", &modCaptions::getBinaryTypeDescription},
    {"VarBinary", &modCaptions::getVarBinaryTypeDescription},
    {"LongVarBinary", &modCaptions::getLongVarBinaryTypeDescription},
}};
} // namespace

QString getDataTypeCaption(const QString &name) {
    // Kept out of the table because its caption function takes an argument, the formatted date,
    // which the table's function type does not allow.
    if (name == QLatin1String("Date"))
        return modCaptions::getDateTypeDescription(
            modLocale::formatGeneralDate(QDate::currentDate()));
    // Names match exactly, including case: "BigInt" is found, "bigint" falls through to the text
    // below.
    for (const Caption &c : kCaptions)
        if (name == QLatin1String(c.name)) return c.describe();
    return modCaptions::getDataTypeNotSupportedDescription(name);
}
} // namespace modDBDataTypes
