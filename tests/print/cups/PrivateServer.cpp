// Before any test: the private server of the fixture is the print server.
#include "TestSupport.h"

#include <QByteArray>
#include <QtGlobal>

namespace {
const bool kPrivateServer = [] {
    qputenv("LW_CUPS_TEST_DIR", lwtest::buildPath(LW_CUPS_TEST_DIR).toLocal8Bit());
    return qputenv("CUPS_SERVER", lwtest::buildPath(LW_CUPS_TEST_DIR "/cups.sock").toLocal8Bit());
}();
} // namespace
