#include "modDBDataTypes.h"

namespace modDBDataTypes {
bool isNumericDataType(int t) {
    return (t >= 2 && t <= 6) || t == 14 || (t >= 16 && t <= 21) || t == 131 || t == 139;
}
bool isFractionalDataType(int t) {
    return t == 4 || t == 5 || t == 6 || t == 131 || t == 139;
}
bool isSignedDataType(int t) {
    return (t >= 2 && t <= 6) || t == 16 || t == 20 || t == 131;
}
bool isBinaryDataType(int t) {
    return t == 128 || t == 204 || t == 205;
}
} // namespace modDBDataTypes
