/*
 * Decides which data types can be offered for a field type on a given data source. Lists of
 * candidate names are filtered through isDataTypeSupportedBy, which passes the question to the
 * module of that source. A table ties each field type name to its filter and its caption, and the
 * lookups, the list of available field types and the two box fillers all work from it. A new field
 * type therefore needs an entry in that table.
 */
#include "modDBFieldTypes.h"

#include "foundation/modDBDataTypes.h"
#include "foundation/modUtilities.h"
#include "modDataSource.h"
#include "modDataSourceDbase.h"
#include "modDataSourceExcel.h"
#include "modDataSourceFoxpro.h"
#include "modDataSourceText.h"
#include "text/modCaptions.h"

#include <array>
#include <span>

namespace modDBDataTypes {
namespace {
// Candidates by data-type name, in the order they are offered.
constexpr std::array<const char *, 7> kText{"Char",     "VarChar",      "LongVarChar", "WChar",
                                            "VarWChar", "LongVarWChar", "BSTR"};
constexpr std::array<const char *, 14> kNumber{
    "Integer",         "Currency",         "TinyInt",     "SmallInt",      "BigInt",
    "Decimal",         "Single",           "Double",      "Numeric",       "VarNumeric",
    "UnsignedTinyInt", "UnsignedSmallInt", "UnsignedInt", "UnsignedBigInt"};
constexpr std::array<const char *, 1> kBoolean{"Boolean"};
constexpr std::array<const char *, 5> kDateTime{"Date", "DBDate", "DBTime", "DBTimeStamp",
                                                "FileTime"};
constexpr std::array<const char *, 3> kBinary{"LongVarBinary", "VarBinary", "Binary"};
// A subset of kNumber: the small, big, unsigned and VarNumeric types are left out for barcodes.
constexpr std::array<const char *, 6> kBarcodeNumber{"Integer", "Currency", "Decimal",
                                                     "Single",  "Double",   "Numeric"};

// Keeps the candidates' order, so the first supported name in an array is also the first one
// offered. The result is empty when the source takes none of them.
QStringList supported(std::span<const char *const> candidates, int32_t dataSourceType) {
    QStringList names;
    for (const char *candidate : candidates) {
        const QString name = QString::fromLatin1(candidate);
        if (isDataTypeSupportedBy(getDataTypeFromName(name), dataSourceType)) names << name;
    }
    return names;
}

// The function pointers let one table serve both the type lists and the captions; the lister
// receives the data source type.
struct FieldType {
    const char *name;
    QStringList (*dataTypes)(int32_t);
    QString (*caption)();
};
// The names are lookup keys, while the captions are what getFieldTypeCaption returns. The order
// here is the order of getAvailableFieldTypes. "Image Data" and "Binary Data" share one lister, so
// a source offers both or neither.
const std::array<FieldType, 8> kFieldTypes{{
    {"Text", getTextDataTypes, modCaptions::getTextFieldTypeDescription},
    {"Number", getNumberDataTypes, modCaptions::getNumberFieldTypeDescription},
    {"Boolean", getBooleanDataTypes, modCaptions::getTrueFalseFieldTypeDescription},
    {"Date/Time", getDateTimeDataTypes, modCaptions::getDateTimeFieldTypeDescription},
    {"Image Data", getBinaryDataTypes, modCaptions::getImageFieldTypeDescription},
    {"Image Path", getImagePathDataTypes, modCaptions::getImageFileFieldTypeDescription},
    {"Binary Data", getBinaryDataTypes, modCaptions::getBinaryFileFieldTypeDescription},
    {"Barcode", getBarcodeDataTypes, modCaptions::getBarcodeFieldTypeDescription},
}};

// The match is exact, including case. The pointer leads into the constant table, so it stays valid
// and is not to be deleted; null means an unknown name.
const FieldType *findFieldType(const QString &name) {
    for (const FieldType &t : kFieldTypes)
        if (name == QLatin1String(t.name)) return &t;
    return nullptr;
}
} // namespace

// A source type without a case, such as 6, supports nothing: the candidate lists for it come out
// empty and no field type is available.
bool isDataTypeSupportedBy(int32_t dataType, int32_t dataSourceType) {
    switch (dataSourceType) {
    case 0:
    case 1:
        return modDataSource::isSupportedAccessDataType(dataType);
    case 2:
        return modDataSourceExcel::isSupportedDataType(dataType);
    case 3:
        return modDataSourceText::isSupportedDataType(dataType);
    case 4:
        return modDataSourceDbase::isSupportedDataType(dataType);
    case 5:
        return modDataSourceFoxpro::isSupportedDataType(dataType);
    case 7:
    case 8:
    case 9:
    case 10:
        return true; // ODBC and OLE DB sources: whatever the database behind them takes
    default:
        return false;
    }
}

QStringList getTextDataTypes(int32_t dataSourceType) {
    return supported(kText, dataSourceType);
}
QStringList getNumberDataTypes(int32_t dataSourceType) {
    return supported(kNumber, dataSourceType);
}
QStringList getBooleanDataTypes(int32_t dataSourceType) {
    return supported(kBoolean, dataSourceType);
}
QStringList getDateTimeDataTypes(int32_t dataSourceType) {
    return supported(kDateTime, dataSourceType);
}
// An image path is stored as text, so its candidates are the same as those of "Text".
QStringList getImagePathDataTypes(int32_t dataSourceType) {
    return supported(kText, dataSourceType);
}
QStringList getBinaryDataTypes(int32_t dataSourceType) {
    return supported(kBinary, dataSourceType);
}
// Text types come first, then numbers. The two arrays share no name, so the joined list has no
// duplicates.
QStringList getBarcodeDataTypes(int32_t dataSourceType) {
    return supported(kText, dataSourceType) + supported(kBarcodeNumber, dataSourceType);
}
QStringList getUnknownDataTypes() {
    return {QStringLiteral("Unknown Format")};
}

// An unknown field type gives the single entry "Unknown Format", whereas a known one that the
// source cannot store gives an empty list. Callers can tell the two apart.
QStringList getFieldsOfType(int32_t dataSourceType, const QString &fieldType) {
    const FieldType *t = findFieldType(fieldType);
    return t ? t->dataTypes(dataSourceType) : getUnknownDataTypes();
}

// A field type is listed once the source supports at least one of its data types. For types 7 to
// 10, which accept everything, that is all eight.
QStringList getAvailableFieldTypes(int32_t dataSourceType) {
    QStringList names;
    for (const FieldType &t : kFieldTypes)
        if (!t.dataTypes(dataSourceType).isEmpty()) names << QString::fromLatin1(t.name);
    return names;
}

void fillBoxWithAvailableFieldTypes(controls::IListControl *box, int32_t dataSourceType) {
    modUtilities::fillListFromCollection(box, getAvailableFieldTypes(dataSourceType));
}

void fillBoxWithFieldsOfType(controls::IListControl *box, const QString &fieldType,
                             int32_t dataSourceType) {
    modUtilities::fillListFromCollection(box, getFieldsOfType(dataSourceType, fieldType));
}

QString getFieldTypeCaption(const QString &fieldType) {
    const FieldType *t = findFieldType(fieldType);
    return t ? t->caption() : modCaptions::getFieldTypeNotSupportedDescription(fieldType);
}
} // namespace modDBDataTypes
