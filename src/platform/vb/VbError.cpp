/*
 * Turns a run-time error number into its message with a single switch, without state or side
 * effects. The parameter is a plain int, so numbers outside the enumeration are accepted and end
 * in the default text. The messages are fixed English literals that do not pass through
 * translation, so they stay the same whatever language the program shows. An enumerator added to
 * the header needs its own case here, since without one it silently gets the general text.
 */
#include "VbError.h"

namespace vb {
QString errorDescription(int number) {
    switch (number) {
    case errNone:
        // No error gives a null string, which isEmpty also reports as empty, so 0 is the one
        // number without a message.
        return QString();
    case errInvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case errOverflow:
        return QStringLiteral("Overflow");
    case errOutOfMemory:
        return QStringLiteral("Out of memory");
    case errSubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case errDivisionByZero:
        return QStringLiteral("Division by zero");
    case errTypeMismatch:
        return QStringLiteral("Type mismatch");
    case errBadFileName:
        return QStringLiteral("Bad file name or number");
    case errFileNotFound:
        return QStringLiteral("File not found");
    case errBadFileMode:
        return QStringLiteral("Bad file mode");
    case errFileAlreadyOpen:
        return QStringLiteral("File already open");
    case errDeviceIO:
        return QStringLiteral("Device I/O error");
    case errFileExists:
        return QStringLiteral("File already exists");
    case errDiskFull:
        return QStringLiteral("Disk full");
    case errInputPastEnd:
        return QStringLiteral("Input past end of file");
    case errPermissionDenied:
        return QStringLiteral("Permission denied");
    case errPathFileAccess:
        return QStringLiteral("Path/File access error");
    case errPathNotFound:
        return QStringLiteral("Path not found");
    case errObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case errPropertyNotFound:
        return QStringLiteral("Property not found");
    case errObjectNotSupported:
        return QStringLiteral("Object doesn't support this property or method");
    case errOutOfMemoryCanvas:
        // Number 480 has its own text, apart from the general "Out of memory" of number 7.
        return QStringLiteral("Can't create AutoRedraw image");
    case errInvalidPicture:
        return QStringLiteral("Invalid picture");
    case errPrinter:
        return QStringLiteral("Printer error");
    case errPrinterDriver:
        return QStringLiteral("Printer driver does not support specified property");
    case errPrinterSetup:
        return QStringLiteral("Printer driver unavailable");
    case errCommonDialogCancel:
        // The one message here that ends with a full stop; code that adds punctuation or compares
        // texts has to allow for it.
        return QStringLiteral("Cancel was selected.");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}
} // namespace vb
