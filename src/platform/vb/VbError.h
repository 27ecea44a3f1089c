// The run-time error numbers the system reports, and the text shown with each.
#pragma once
#include <QString>

namespace vb {
enum ErrorNumber : int {
    errNone = 0,
    errInvalidCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscriptOutOfRange = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errBadFileMode = 54,
    errFileAlreadyOpen = 55,
    errDeviceIO = 57,
    errFileExists = 58,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectNotSet = 91,
    errInvalidPicture = 481,
    errPrinter = 482,
    errPrinterDriver = 483,
    errPrinterSetup = 484,
    errOutOfMemoryCanvas = 480,
    errPropertyNotFound = 422,
    errObjectNotSupported = 438,
    errCommonDialogCancel = 32755,
};

// The description the runtime gives for an error number ("Application-defined or
// object-defined error" for numbers it does not name).
QString errorDescription(int number);
} // namespace vb
