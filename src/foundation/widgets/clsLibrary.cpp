/*
 * Imitates loading a library by counting holders in a table shared by all clsLibrary objects. An
 * object holds at most one library, and handle 0 means it holds none.
 */
#include "clsLibrary.h"

#include <QMap>

namespace {
struct BuiltIn {
    bool available = true;
    int loaded = 0;
};
// By lower-case file name.
QMap<QString, BuiltIn> &builtIns() {
    static QMap<QString, BuiltIn> table{{QStringLiteral("lbwrc.dll"), BuiltIn{}}};
    return table;
}
intptr_t nextHandle = 0x1000;

QString keyOf(const QString &path) {
    QString name = path.trimmed();
    // Both slash kinds count: "C:\bin\LBWRC.DLL" gives "lbwrc.dll". Without a slash, -1 + 1 keeps
    // the whole name.
    name = name.mid(std::max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
    return name.toLower();
}
} // namespace

bool clsLibrary::loadLib(const QString &path) {
    const QString key = keyOf(path);
    auto it = builtIns().find(key);
    // Tested before freeLib, so a failed load leaves the held library in place.
    if (it == builtIns().end() || !it->available) return false;
    freeLib(); // a second load into one object keeps one library held
    ++it->loaded;
    m_name = key;
    m_handle = nextHandle++;
    return true;
}

void clsLibrary::freeLib() {
    if (m_handle == 0) return;
    auto it = builtIns().find(m_name);
    if (it != builtIns().end() && it->loaded > 0) --it->loaded;
    m_handle = 0;
    m_name.clear();
}

void clsLibrary::setAvailable(const QString &fileName, bool available) {
    // An unknown name is added to the table here.
    builtIns()[keyOf(fileName)].available = available;
}

bool clsLibrary::isAvailable(const QString &fileName) {
    const auto it = builtIns().constFind(keyOf(fileName));
    return it != builtIns().constEnd() && it->available;
}

int clsLibrary::loadCount(const QString &fileName) {
    return builtIns().value(keyOf(fileName)).loaded;
}
