// The metafile reader on arbitrary bytes: no crash, no hang, and never a picture larger than the
// reader allows.
#include "graphics/WindowsMetafile.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    const QImage image = WindowsMetafile::render(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (image.width() > 8192 || image.height() > 8192) std::abort();
    return 0;
}
