// Before any test: the print server is one that does not exist, and the leak SANE's test
// backend may leave is named. Set here, not through the test
// environment, which ctest shares between all test programs.
#include "SaneTestBackend.h"

#include <QDir>

LW_SANE_TEST_LEAK_SUPPRESSION

namespace {
const bool kNoServer = [] {
    return qputenv("CUPS_SERVER",
                   (QDir::tempPath() + QStringLiteral("/labelwright-no-print-server/cups.sock"))
                       .toLocal8Bit());
}();
} // namespace
