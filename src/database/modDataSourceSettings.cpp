/*
 * Joins and splits the "file type, TAB, path" text, with both readers cutting at the last TAB so
 * that the two parts always fit together.
 */
#include "modDataSourceSettings.h"

#include "foundation/modFileOperations.h"
#include "platform/vb/VbNumber.h"

namespace modDataSourceSettings {
int32_t getFileTypeFromSettings(const QString &settings) {
    const qsizetype tab = settings.lastIndexOf(QLatin1Char('\t'));
    if (tab < 0) return 0;
    bool overflow = false;
    // Overflow is checked twice, once for the parsed number and once for its conversion to 32
    // bits; either gives file type 0. "4", a TAB and a path gives 4.
    const double number = vb::val(settings.left(tab), &overflow);
    if (overflow) return 0;
    const int32_t fileType = vb::cLng(number, &overflow);
    return overflow ? 0 : fileType;
}

QString getPathFromSettings(const QString &settings) {
    const qsizetype tab = settings.lastIndexOf(QLatin1Char('\t'));
    return tab < 0 ? settings : settings.mid(tab + 1);
}

QString makeConnectionSettings(int32_t fileType, const QString &path) {
    return QString::number(fileType) + QLatin1Char('\t') + path;
}

QString getFolderOfPath(const QString &path) {
    return modFileOperations::removeTrailingBackslash(modFileOperations::getFolderPath(path));
}
} // namespace modDataSourceSettings
