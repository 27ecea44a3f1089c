// The dBase kind of data source (type 4): its name and file filter, its three file types, the
// settings text "file type, TAB, path of the .dbf file", the ODBC driver values, the table
// name and its connection string.
#pragma once
#include <QString>
#include <cstdint>

namespace controls {
class IListControl;
}

namespace modDataSourceDbase {
QString getDataSourceTypeName(); // "dBASE File (*.dbf)"
QString getFileFilter();
QString getVersionName(int32_t fileType);              // "dBASE III", "dBASE IV", "dBASE 5.0"
void fillBoxWithVersions(controls::IListControl *box); // selects "dBASE 5.0"
int32_t getFileTypeFromSettings(const QString &settings);
QString getPathFromSettings(const QString &settings);
QString makeConnectionSettings(int32_t fileType, const QString &path);
// The file's name without folder and extension, letter case kept.
QString getTableNameFromSettings(const QString &settings);
int32_t getDriverId(int32_t fileType);
QString getFILValue(int32_t fileType);
QString getConnectionString(const QString &settings);
bool isSupportedDataType(int32_t dataType); // 5, 11, 133, 200, 201, 205
} // namespace modDataSourceDbase
