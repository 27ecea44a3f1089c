// The ODBC driver manager's list of data source names and the ODBC installer's keeping of them
// (user names in $ODBCINI or ~/.odbc.ini, system names in $ODBCSYSINI/odbc.ini, drivers in
// odbcinst.ini), for the data-source dialogs: choose a name, add or change one, remove one.
#pragma once
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace ado::odbc {
// Where a list of data source names starts.
enum FetchDirection : int { FetchFirst = 2, FetchFirstUser = 31, FetchFirstSystem = 32 };

struct DataSourceName {
    QString name;
    QString description; // cut at 128 characters
};

// The data source names from the first of that direction on, in the driver manager's order.
// A name or description cut to its buffer (the driver manager's "success with information")
// is listed like any other; names are read into a buffer no name outgrows.
std::vector<DataSourceName> dataSources(int firstDirection);
// The names of the installed ODBC drivers.
QStringList drivers();
// The library file of an installed driver (its "Driver" in odbcinst.ini), "" when the name is
// not installed.
QString driverLibrary(const QString &driver);
// The library file of the driver a data source name opens (the user's names first, then the
// system's): an installed driver's library, or the path the name gives; "" when unknown.
QString dataSourceLibrary(const QString &dataSource);
// The folder of the drivers' own log files: private to the user (mode 0700), never a shared
// temporary folder. The PostgreSQL driver asks odbcinst.ini for it ("Logdir"); the programs
// answer that question themselves (their link exports SQLGetPrivateProfileString, see
// CMakeLists.txt), together with the driver-wide "Debug" and "CommLog" switches, which stay off:
// only a data source name of the user's own that asks for a log gets one, in this folder.
QString driverLogFolder();
// Adds the data source name (or replaces one of that name) for the driver, with its attributes
// ("Database", "Servername", ...), among the user's names or the system's. False with the
// installer's text on failure.
bool writeDataSource(const QString &name, const QString &driver,
                     const std::vector<std::pair<QString, QString>> &attributes, bool system,
                     QString &error);
bool removeDataSource(const QString &name, bool system, QString &error);
// The driver manager's own administrator (its user-interface plugin), modal to the owner
// window; true when it reports success. False with the installer's text when the administrator
// could not be shown (no plugin), false with "" when the user cancelled it.
bool manageDataSources(quintptr ownerWindow, QString &error);
} // namespace ado::odbc
