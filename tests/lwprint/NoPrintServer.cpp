// Before any test: the print server is one that does not exist, so the built-in PDF printer and
// the tests' own printers are the only ones. Set here, not through the shared test environment.
#include <QDir>

namespace {
const bool kNoServer = [] {
    return qputenv("CUPS_SERVER",
                   (QDir::tempPath() + QStringLiteral("/labelwright-no-print-server/cups.sock"))
                       .toLocal8Bit());
}();
} // namespace
