// The reasons and notices the two-dimensional symbologies leave with their barcode, which its
// dialog shows (English keys of the localisation store).
#pragma once
#include <QString>

namespace barcode2dMessages {
inline QString encodingFailed() {
    return QStringLiteral("An error occured while encoding the entered code data.  Please verify "
                          "the code data is valid.");
}
inline QString dataTooShort() {
    return QStringLiteral("The data to be encoded is too short.");
}
inline QString dataTooLong() {
    return QStringLiteral("The data to be encoded is too long.");
}
inline QString columnsTooFew() {
    return QStringLiteral("The selected number of data columns is too small.");
}
inline QString eccLevelLowered() {
    return QStringLiteral("The selected ECC Level is too high given the amount of data to be "
                          "encoded. The maximum ECC Level has been set.");
}
inline QString charactersLeftOut() {
    return QStringLiteral("Some characters of the data cannot be encoded and have been left out.");
}
inline QString columnsChanged() {
    return QStringLiteral("The number of data columns has has been modified to fit the data.");
}
} // namespace barcode2dMessages
