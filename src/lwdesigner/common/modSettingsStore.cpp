/*
 * Reads and writes single texts in an application's ini file. Each call opens its own QSettings on
 * the path from getSettingsFilePath, so nothing is kept here between calls.
 */
#include "modSettingsStore.h"

#include "foundation/modFilePaths.h"

#include <QDir>
#include <QSettings>

namespace modSettingsStore {
QString getSettingsFilePath(const QString &application) {
    return modFilePaths::getUserDataFolder() + QLatin1Char('/') + application +
           QStringLiteral(".conf");
}

QString getSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue) {
    const QSettings store(getSettingsFilePath(application), QSettings::IniFormat);
    return store.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

bool saveSetting(const QString &application, const QString &section, const QString &key,
                 const QString &value) {
    QDir().mkpath(modFilePaths::getUserDataFolder());
    QSettings store(getSettingsFilePath(application), QSettings::IniFormat);
    store.setValue(section + QLatin1Char('/') + key, value);
    // Writes now rather than in the destructor, so that the status read next tells how this save
    // went.
    store.sync();
    return store.status() == QSettings::NoError;
}
} // namespace modSettingsStore
