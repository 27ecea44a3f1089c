// The Excel kind of data source (type 2): its name and file filter, its six file types, the
// settings text "file type, TAB, path", the ODBC driver values and its connection string.
#pragma once
#include <QString>
#include <cstdint>

namespace controls {
class IListControl;
}

namespace modDataSourceExcel {
QString getDataSourceTypeName(); // "Microsoft Excel (*.xls)"
QString getFileFilter();
// "Excel 3.0", "Excel 4.0", "Excel 5.0", "Excel 95/7.0", "Excel 97", "Excel 2000"; empty for
// any other index.
QString getVersionName(int32_t fileType);
void fillBoxWithVersions(controls::IListControl *box); // selects "Excel 2000"
int32_t getFileTypeFromSettings(const QString &settings);
QString getPathFromSettings(const QString &settings);
QString makeConnectionSettings(int32_t fileType, const QString &path);
int32_t getDriverId(int32_t fileType);
QString getFILValue(int32_t fileType);
QString getConnectionString(const QString &settings);
bool isSupportedDataType(int32_t dataType); // 5, 6, 11, 135, 200
} // namespace modDataSourceExcel
