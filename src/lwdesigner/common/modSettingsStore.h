// The per-user settings store (application, section, key -> text): one ini file per
// application in the User Data folder ("<application>.conf"), through QSettings, so every test
// with its own LABELWRIGHT_HOME has its own store.
#pragma once
#include <QString>

namespace modSettingsStore {
QString getSettingsFilePath(const QString &application);
// The stored text; the default when the key is missing.
QString getSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = QString());
// False when the store could not be written.
bool saveSetting(const QString &application, const QString &section, const QString &key,
                 const QString &value);
} // namespace modSettingsStore
