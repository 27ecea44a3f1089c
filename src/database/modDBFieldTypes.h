// The field types offered when a field is added to a table: eight kinds of content in the
// user's terms ("Text", "Number", "Boolean", "Date/Time", "Image Data", "Image Path",
// "Binary Data", "Barcode"), each an ordered list of candidate data types, kept to those the
// data source's kind can create.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

namespace controls {
class IListControl;
}

namespace modDBDataTypes {
// Whether a data source of that kind (the type code of its address) can create the data type.
bool isDataTypeSupportedBy(int32_t dataType, int32_t dataSourceType);
// The names of the field type's candidates the kind supports, in candidate order; the one
// entry "Unknown Format" for a field type that is none of the eight.
QStringList getFieldsOfType(int32_t dataSourceType, const QString &fieldType);
QStringList getTextDataTypes(int32_t dataSourceType);
QStringList getNumberDataTypes(int32_t dataSourceType);
QStringList getBooleanDataTypes(int32_t dataSourceType);
QStringList getDateTimeDataTypes(int32_t dataSourceType);
QStringList getImagePathDataTypes(int32_t dataSourceType);
QStringList getBinaryDataTypes(int32_t dataSourceType);
QStringList getBarcodeDataTypes(int32_t dataSourceType);
QStringList getUnknownDataTypes();
// The eight field types in their fixed order, each kept when it offers a data type.
QStringList getAvailableFieldTypes(int32_t dataSourceType);
void fillBoxWithAvailableFieldTypes(controls::IListControl *box, int32_t dataSourceType);
void fillBoxWithFieldsOfType(controls::IListControl *box, const QString &fieldType,
                             int32_t dataSourceType);
// The localised description of the field type.
QString getFieldTypeCaption(const QString &fieldType);
} // namespace modDBDataTypes
