// Before any test: the private server of the fixture is the print server.
#include <QByteArray>
#include <QtGlobal>

namespace {
const bool kPrivateServer = [] {
    qputenv("LW_CUPS_TEST_DIR", QByteArray(LW_CUPS_TEST_DIR));
    return qputenv("CUPS_SERVER", QByteArray(LW_CUPS_TEST_DIR "/cups.sock"));
}();
} // namespace
