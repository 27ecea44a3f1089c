/*
 * Describes Excel workbooks as a data source and builds their ODBC connection string. Settings
 * hold a file type and a path, which modDataSourceSettings separates. The file type picks a row of
 * the version table for the driver values and also decides whether the path is treated as a folder
 * or a file. Unlike the dBase kind, the path itself is the database.
 */
#include "modDataSourceExcel.h"

#include "foundation/ControlAdapters.h"
#include "modDataSourceSettings.h"

#include <array>

namespace modDataSourceExcel {
namespace {
// One row for each file type, found by position. New versions belong at the end, because the index
// is what settings store.
struct ExcelVersion {
    const char *name;
    int32_t driverId;
    const char *fil;
};
// The ODBC Excel driver's values by file type.
constexpr std::array<ExcelVersion, 6> kVersions{{
    {"Excel 3.0", 534, "Excel 3.0"},
    {"Excel 4.0", 278, "Excel 4.0"},
    {"Excel 5.0", 22, "Excel 5.0"},
    {"Excel 95/7.0", 22, "Excel 7.0"},
    {"Excel 97", 790, "Excel 97"},
    {"Excel 2000", 790, "Excel 8.0"},
}};
// Points at the last row, "Excel 2000"; it has to be adjusted if the row order changes.
constexpr int32_t kSelectedVersion = 5;

// Gives null outside 0 to 5, so each caller tests the pointer before reading a row.
const ExcelVersion *version(int32_t fileType) {
    return fileType >= 0 && fileType < int32_t(kVersions.size()) ? &kVersions[size_t(fileType)]
                                                                 : nullptr;
}
} // namespace

QString getDataSourceTypeName() {
    return QStringLiteral("Microsoft Excel (*.xls)");
}

QString getFileFilter() {
    return getDataSourceTypeName() + QStringLiteral("|") + QStringLiteral("*.xls");
}

QString getVersionName(int32_t fileType) {
    const ExcelVersion *v = version(fileType);
    return v ? QString::fromLatin1(v->name) : QString();
}

void fillBoxWithVersions(controls::IListControl *box) {
    if (!box) return;
    box->clear();
    // Keeps list index and file type equal, which setListIndex below relies on.
    for (const ExcelVersion &v : kVersions) box->addItem(QString::fromLatin1(v.name));
    box->setListIndex(kSelectedVersion);
}

int32_t getFileTypeFromSettings(const QString &settings) {
    return modDataSourceSettings::getFileTypeFromSettings(settings);
}

QString getPathFromSettings(const QString &settings) {
    return modDataSourceSettings::getPathFromSettings(settings);
}

QString makeConnectionSettings(int32_t fileType, const QString &path) {
    return modDataSourceSettings::makeConnectionSettings(fileType, path);
}

// The id alone does not identify a version: file types 2 and 3 share 22, and 4 and 5 share 790.
// Only together with the FIL value are they told apart.
int32_t getDriverId(int32_t fileType) {
    const ExcelVersion *v = version(fileType);
    return v ? v->driverId : 0;
}

QString getFILValue(int32_t fileType) {
    const ExcelVersion *v = version(fileType);
    return v ? QString::fromLatin1(v->fil) : QString();
}

QString getConnectionString(const QString &settings) {
    const int32_t fileType = getFileTypeFromSettings(settings);
    const QString path = getPathFromSettings(settings);
    // Excel 3.0 and 4.0 workbooks are a folder of sheet files: the path is the folder itself.
    const QString directory =
        fileType == 0 || fileType == 1 ? path : modDataSourceSettings::getFolderOfPath(path);
    // DBQ takes the whole path, while DefaultDir takes the directory worked out above. For file
    // type 5 and "C:\Data\Book.xls" they are "C:\Data\Book.xls" and "C:\Data", with DriverId 790
    // and FIL "Excel 8.0". For file type 0 and "C:\Data\Sheets" both are "C:\Data\Sheets". The
    // quotes keep the inner semicolons within Extended Properties.
    return QStringLiteral("Provider=MSDASQL.1;") + QStringLiteral("Persist Security Info=False;") +
           QStringLiteral("Extended Properties=\"") + QStringLiteral("DBQ=") + path +
           QStringLiteral(";") + QStringLiteral("DefaultDir=") + directory + QStringLiteral(";") +
           QStringLiteral("Driver={Microsoft Excel Driver (*.xls)};") +
           QStringLiteral("DriverId=") + QString::number(getDriverId(fileType)) +
           QStringLiteral(";") + QStringLiteral("FIL=") + getFILValue(fileType) +
           QStringLiteral(";") + QStringLiteral("MaxBufferSize=2048;") +
           QStringLiteral("MaxScanRows=0;") + QStringLiteral("PageTimeout=5;") +
           QStringLiteral("ReadOnly=0;") + QStringLiteral("SafeTransactions=0;") +
           QStringLiteral("Threads=3;") + QStringLiteral("UID=admin;") +
           QStringLiteral("UserCommitSync=Yes;\"");
}

// Narrower than the other kinds: of the codes here, 5 and 11 are the ones that the dBase, FoxPro
// and Access lists all accept too.
bool isSupportedDataType(int32_t t) {
    return t == 5 || t == 6 || t == 11 || t == 135 || t == 200;
}
} // namespace modDataSourceExcel
