// The Visual FoxPro kind of data source (type 5): a database container (".dbc", file type 0) or
// a free table (".dbf", file type 1), told apart by the extension of the path that the settings
// are; its name, file filter, connection string and table name.
#pragma once
#include <QString>
#include <cstdint>

namespace controls {
class IListControl;
}

namespace modDataSourceFoxpro {
QString getDataSourceTypeName();           // "Visual FoxPro File (*.dbc, *.dbf)"
QString getFileFilter();                   // three entries: both kinds, containers, free tables
QString getFileTypeName(int32_t fileType); // "Database (*.dbc)", "Free Tables (*.dbf)"
void fillBoxWithFileTypes(controls::IListControl *box);   // selects the container
int32_t getFileTypeFromSettings(const QString &settings); // 1 for ".dbf" in any case, else 0
QString getPathFromSettings(const QString &settings);     // the settings unchanged
QString getTableNameFromSettings(const QString &settings);
QString getSourceTypeValue(int32_t fileType); // "DBC", "DBF", empty
QString getConnectionString(const QString &settings);
bool isSupportedDataType(int32_t dataType); // 3, 5, 6, 11, 129, 131, 133, 135, 201, 205
} // namespace modDataSourceFoxpro
