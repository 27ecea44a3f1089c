/*
 * Describes dBase files as a data source and builds the connection string that reaches them
 * through the ODBC driver. The settings text is split by modDataSourceSettings into a file type
 * and a path. The file type indexes a version table that supplies the display name and two driver
 * values. The path supplies the folder, which acts as the database, and the file name, which acts
 * as the table.
 */
#include "modDataSourceDbase.h"

#include "foundation/ControlAdapters.h"
#include "foundation/modFileOperations.h"
#include "modDataSourceSettings.h"

#include <array>

namespace modDataSourceDbase {
namespace {
// One row of the version table. Its position is the file type stored in settings, so reordering
// rows would change the meaning of settings already saved.
struct DbaseVersion {
    const char *name;
    int32_t driverId;
    const char *fil;
};
// The ODBC dBase driver's values by file type.
constexpr std::array<DbaseVersion, 3> kVersions{{
    {"dBASE III", 21, "dBase III"},
    {"dBASE IV", 277, "dBase IV"},
    {"dBASE 5.0", 533, "dBase 5.0"},
}};
// An index into kVersions that also serves as the list index, since the box is filled in table
// order.
constexpr int32_t kSelectedVersion = 2;

// The range is tested before the conversion to size_t, as a negative number would become a huge
// index. File types 0 to 2 give a row; -1 and 3 give null, which the callers turn into an empty
// text or 0. The pointer refers to a static table, so nobody frees it.
const DbaseVersion *version(int32_t fileType) {
    return fileType >= 0 && fileType < int32_t(kVersions.size()) ? &kVersions[size_t(fileType)]
                                                                 : nullptr;
}
} // namespace

QString getDataSourceTypeName() {
    return QStringLiteral("dBASE File (*.dbf)");
}

QString getFileFilter() {
    return getDataSourceTypeName() + QStringLiteral("|") + QStringLiteral("*.dbf");
}

QString getVersionName(int32_t fileType) {
    const DbaseVersion *v = version(fileType);
    return v ? QString::fromLatin1(v->name) : QString();
}

void fillBoxWithVersions(controls::IListControl *box) {
    if (!box) return;
    box->clear();
    // Rows are added in table order, so the chosen list index can be used directly as the file
    // type.
    for (const DbaseVersion &v : kVersions) box->addItem(QString::fromLatin1(v.name));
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

// Settings of "2", a TAB and "C:\Data\Orders.dbf" give "Orders". The folder is dropped here
// because the connection string already names it as the database.
QString getTableNameFromSettings(const QString &settings) {
    return modFileOperations::removeFileExtension(
        modFileOperations::getFileName(getPathFromSettings(settings)));
}

// An unknown file type gives 0, and the connection string then carries "DriverId=0" with an empty
// FIL value.
int32_t getDriverId(int32_t fileType) {
    const DbaseVersion *v = version(fileType);
    return v ? v->driverId : 0;
}

QString getFILValue(int32_t fileType) {
    const DbaseVersion *v = version(fileType);
    return v ? QString::fromLatin1(v->fil) : QString();
}

QString getConnectionString(const QString &settings) {
    const int32_t fileType = getFileTypeFromSettings(settings);
    // The folder of the table is the database, whatever the file type.
    const QString folder = modDataSourceSettings::getFolderOfPath(getPathFromSettings(settings));
    // The driver's options are themselves separated by semicolons, so they stand inside one quoted
    // Extended Properties value; the quote opens before DBQ and closes after UserCommitSync. With
    // file type 1 and the path "C:\Data\Orders.dbf", DBQ and DefaultDir are both "C:\Data",
    // DriverId is 277 and FIL is "dBase IV".
    return QStringLiteral("Provider=MSDASQL.1;") + QStringLiteral("Persist Security Info=False;") +
           QStringLiteral("Extended Properties=\"") + QStringLiteral("DBQ=") + folder +
           QStringLiteral(";") + QStringLiteral("DefaultDir=") + folder + QStringLiteral(";") +
           QStringLiteral("Driver={Microsoft dBase Driver (*.dbf)};") +
           QStringLiteral("DriverId=") + QString::number(getDriverId(fileType)) +
           QStringLiteral(";") + QStringLiteral("FIL=") + getFILValue(fileType) +
           QStringLiteral(";") + QStringLiteral("MaxBufferSize=2048;") +
           QStringLiteral("MaxScanRows=8;") + QStringLiteral("PageTimeout=600;") +
           QStringLiteral("ReadOnly=0;") + QStringLiteral("Deleted=1;") +
           QStringLiteral("CollatingSequence=ASCII;") + QStringLiteral("SafeTransactions=0;") +
           QStringLiteral("Statistics=1;") + QStringLiteral("Threads=3;") +
           QStringLiteral("UID=admin;") + QStringLiteral("UserCommitSync=Yes;\"");
}

// Tests the numeric data type code against the fixed set for this kind; a code outside it is
// refused.
bool isSupportedDataType(int32_t t) {
    return t == 5 || t == 11 || t == 133 || t == 200 || t == 201 || t == 205;
}
} // namespace modDataSourceDbase
