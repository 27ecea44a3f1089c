// Before any test: the print server is one that does not exist. Set here, not through the test
// environment, which ctest shares between all test programs.
#include <QDir>

namespace {
const bool kNoServer = [] {
    return qputenv("CUPS_SERVER",
                   (QDir::tempPath() + QStringLiteral("/labelwright-no-print-server/cups.sock"))
                       .toLocal8Bit());
}();
} // namespace
