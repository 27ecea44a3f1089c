#include "modDatabase.h"

#include "modDataSourceSettings.h"
#include "platform/ado/Catalog.h"
#include "text/modMSGDB.h"

namespace modDatabase {
QString getProgramDatabasePassword() {
    return QStringLiteral("lwd");
}

QString getAccessConnectionString(const QString &path) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") + QStringLiteral("Data Source='") +
           path + QStringLiteral("';") + QStringLiteral("Mode=ReadWrite;") +
           QStringLiteral("Persist Security Info=False");
}

QString getTextConnectionString(const QString &path) {
    // The folder is the database; the file is one table of it, described by its schema.ini.
    const QString folder = modDataSourceSettings::getFolderOfPath(path);
    return QStringLiteral("Provider=MSDASQL.1;") + QStringLiteral("Extended Properties=\"") +
           QStringLiteral("DBQ=") + folder + QStringLiteral(";") + QStringLiteral("DefaultDir=") +
           folder + QStringLiteral(";") +
           QStringLiteral("Driver={Microsoft Text Driver (*.txt; *.csv)};") +
           QStringLiteral("DriverId=27;") + QStringLiteral("Extensions=") + QStringLiteral("*") +
           QStringLiteral(";") + QStringLiteral("FIL=text;") +
           QStringLiteral("MaxBufferSize=2048;") + QStringLiteral("MaxScanRows=25;") +
           QStringLiteral("PageTimeout=5;") + QStringLiteral("SafeTransactions=0;") +
           QStringLiteral("Threads=3;") + QStringLiteral("UID=admin;") +
           QStringLiteral("UserCommitSync=Yes;\"");
}

QString getFileDSNConnectionString(const QString &path) {
    return QStringLiteral("Provider=MSDASQL.1;FILEDSN=") + path;
}

QString getDSNConnectionString(const QString &dataSourceName) {
    return QStringLiteral("Provider=MSDASQL.1;Data Source=") + dataSourceName;
}

QString getUDLConnectionString(const QString &path) {
    return QStringLiteral("File Name=") + path;
}

bool createAccessDatabase(const QString &path) {
    const QString connectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") +
                                     QStringLiteral("Data Source=\"") + path +
                                     QStringLiteral("\";") +
                                     QStringLiteral("Jet OLEDB:Engine Type=") + QStringLiteral("5");
    QString error;
    if (ado::Catalog::create(connectionString, error)) return true;
    modMSGDB::showDatabaseErrorMsg(error);
    return false;
}
} // namespace modDatabase
