// Before any test: the print server is one that does not exist, so the built-in PDF printer and
// the tests' own printers are the only ones. Set here, not through the test environment, which
// ctest shares between all test programs. Linked into the programs that print without a server.
#include <QDir>

namespace {
const bool kNoServer = [] {
    return qputenv("CUPS_SERVER",
                   (QDir::tempPath() + QStringLiteral("/labelwright-no-print-server/cups.sock"))
                       .toLocal8Bit());
}();
} // namespace
