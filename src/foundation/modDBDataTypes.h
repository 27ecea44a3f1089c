// The data-type codes of data-source fields (the ADO DataTypeEnum values): their names, the
// classes the rest of the system sorts them into, and the conversion between code and name.
// The localised descriptions are in database/modDBDataTypeCaption.h.
#pragma once
#include <QString>

namespace modDBDataTypes {
// "Unknown Format" for a code without a name; the name of every code the table knows.
QString getDataTypeName(int dataType);
// The code of a name, compared exactly; 0 for any other text ("Unknown Format" included).
int getDataTypeFromName(const QString &name);

bool isSizedDataType(int dataType);      // 8, 128, 129, 130, 200, 202, 204: a size is defined
bool isNumericDataType(int dataType);    // 2 to 6, 14, 16 to 21, 131, 139
bool isFractionalDataType(int dataType); // 4, 5, 6, 131, 139: a decimal separator may be typed
bool isSignedDataType(int dataType);     // 2 to 6, 16, 20, 131: a minus sign may be typed
bool isTextDataType(int dataType);       // 8, 129, 130, 200 to 203
bool isLongTextDataType(int dataType);   // 201, 203 (memo)
bool isBinaryDataType(int dataType);     // 128, 204, 205: binary, variable and long binary
bool isDateDataType(int dataType);       // 7, 64, 133, 134, 135
bool isBooleanDataType(int dataType);    // 11
// Text, binary, numeric, date or Boolean.
bool isSupportedDataType(int dataType);
} // namespace modDBDataTypes
