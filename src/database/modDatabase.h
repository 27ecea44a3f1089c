// The connection strings of the file and ODBC kinds, the program's database password, and the
// creation of an empty database file for the database settings dialog.
#pragma once
#include <QString>

namespace modDatabase {
// The password the program's own databases (localisation store, template databases,
// application-identifier table) are opened with.
QString getProgramDatabasePassword();

QString getAccessConnectionString(const QString &path);
QString getTextConnectionString(const QString &path);
QString getFileDSNConnectionString(const QString &path);
QString getDSNConnectionString(const QString &dataSourceName);
QString getUDLConnectionString(const QString &path);
// Creates an empty database at the path (a SQLite file, which the data layer opens as an Access
// database); false, after the database error box, when it cannot be made.
bool createAccessDatabase(const QString &path);
} // namespace modDatabase
