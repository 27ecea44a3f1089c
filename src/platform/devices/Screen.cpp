#include "platform/devices/Screen.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace devices {

namespace {
QStringList fontFamilies() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return {};
    return QFontDatabase::families();
}
} // namespace

int Screen::FontCount() const {
    return int(fontFamilies().size());
}

QString Screen::Fonts(int index) const {
    return fontFamilies().value(index);
}

Screen &screen() {
    static Screen s;
    return s;
}

} // namespace devices
