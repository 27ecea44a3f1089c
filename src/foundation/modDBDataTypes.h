// Tests on the data-source data-type codes (the ADO DataTypeEnum values) that entry fields use.
#pragma once

namespace modDBDataTypes {
bool isNumericDataType(int dataType);    // 2 to 6, 14, 16 to 21, 131, 139
bool isFractionalDataType(int dataType); // 4, 5, 6, 131, 139: a decimal separator may be typed
bool isSignedDataType(int dataType);     // 2 to 6, 16, 20, 131: a minus sign may be typed
bool isBinaryDataType(int dataType);     // 128, 204, 205: binary, variable and long binary
} // namespace modDBDataTypes
