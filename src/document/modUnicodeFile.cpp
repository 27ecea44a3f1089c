/*
 * Saves and loads text through a clsUnicodeData container made afresh for each call. Both readers
 * turn a failed read into the empty text, so callers cannot tell it from a file holding no text.
 */
#include "modUnicodeFile.h"

#include "clsUnicodeData.h"

namespace modFileOperations {
bool writeUnicodeFile(const QString &path, const QString &text) {
    clsUnicodeData data;
    data.setOriginalData(text);
    return data.writeToFile(path);
}

QString readUnicodeFile(const QString &path) {
    clsUnicodeData data;
    if (!data.readFromFile(path)) return QString();
    return data.getOriginalData();
}

QString readTextFile(const QString &path) {
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) return QString();
    return readUnicodeFile(trimmed);
}
} // namespace modFileOperations
