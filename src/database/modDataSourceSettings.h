// The settings texts shared by the Excel and dBase kinds: the file type in decimal digits, one
// TAB, the path; and the folder of a path as the connection strings use it.
#pragma once
#include <QString>
#include <cstdint>

namespace modDataSourceSettings {
// The number at the start of the text before the last TAB, as a 32-bit whole number; 0 without
// a TAB or without a number there.
int32_t getFileTypeFromSettings(const QString &settings);
// The text after the last TAB; the whole text without one.
QString getPathFromSettings(const QString &settings);
QString makeConnectionSettings(int32_t fileType, const QString &path);
// The path up to its last folder separator, that separator removed; empty without one.
QString getFolderOfPath(const QString &path);
} // namespace modDataSourceSettings
