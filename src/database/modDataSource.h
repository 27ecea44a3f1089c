// The data-source kinds: their names and file-dialog filters, the type list of the database
// settings dialog, and the per-type tests the data layer asks (credentials, folder sources,
// fresh connections, the data types an Access file can create).
#pragma once
#include <QString>
#include <cstdint>

class clsDBAddress;
namespace controls {
class IListControl;
}

namespace modDataSource {
// Types 0 to 5 and 7 to 10 in that order, each entry's item data its type; "Sample Database"
// selected.
void fillBoxWithDataSourceTypes(controls::IListControl *box);
QString getDataSourceTypeName(int32_t type);
QString getDataSourceFileFilter(int32_t type);
bool requiresReconnect(int32_t type);
bool isFolderDataSource(int32_t type, int32_t fileType);
bool supportsAuthentication(int32_t type, int32_t fileType);
bool isAccessDataSource(const clsDBAddress *address);       // types 0 and 1
bool isAccessDataSourceOrNone(const clsDBAddress *address); // and no address
// The Excel, dBase or FoxPro file type of the settings; 0 for other types and no address.
int32_t getFileType(const clsDBAddress *address);
// The settings for types 0, 1 and 3, the path of the settings for 2, 4 and 5, else empty.
QString getDataSourcePath(const clsDBAddress *address);
bool isSupportedAccessDataType(int32_t dataType);
} // namespace modDataSource
