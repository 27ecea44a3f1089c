/*
 * Describes Visual FoxPro databases and free tables as a data source and builds their ODBC
 * connection string. The settings are the bare path with no file type in front, so the type is
 * derived from the extension each time. That type then decides both the SourceType value and
 * whether the file or its folder is named as the source.
 */
#include "modDataSourceFoxpro.h"

#include "foundation/ControlAdapters.h"
#include "foundation/modFileOperations.h"
#include "modDataSourceSettings.h"

namespace modDataSourceFoxpro {
QString getDataSourceTypeName() {
    return QStringLiteral("Visual FoxPro File (*.dbc, *.dbf)");
}

// Three description and pattern pairs joined by bars. The first pair covers both extensions,
// separated by a semicolon within its pattern.
QString getFileFilter() {
    return QStringLiteral("All Visual FoxPro File Types (*.dbc,*.dbf)") + QStringLiteral("|") +
           QStringLiteral("*.dbc;*.dbf") + QStringLiteral("|") +
           QStringLiteral("Visual FoxPro Database (*.dbc)") + QStringLiteral("|") +
           QStringLiteral("*.dbc") + QStringLiteral("|") +
           QStringLiteral("Visual FoxPro Free Table (*.dbf)") + QStringLiteral("|") +
           QStringLiteral("*.dbf");
}

QString getFileTypeName(int32_t fileType) {
    if (fileType == 0) return QStringLiteral("Database (*.dbc)");
    if (fileType == 1) return QStringLiteral("Free Tables (*.dbf)");
    return {};
}

void fillBoxWithFileTypes(controls::IListControl *box) {
    if (!box) return;
    box->clear();
    // The order of these two calls makes the list index equal to the file type.
    box->addItem(getFileTypeName(0));
    box->addItem(getFileTypeName(1));
    box->setListIndex(0);
}

int32_t getFileTypeFromSettings(const QString &settings) {
    // Anything other than "dbf" counts as a container, including a path without an extension. The
    // comparison itself is case-sensitive, so it depends on getFileExtension to deliver lower
    // case.
    return modFileOperations::getFileExtension(settings) == QLatin1String("dbf") ? 1 : 0;
}

// Exists so that callers can treat this kind like Excel and dBase, whose settings do need
// splitting.
QString getPathFromSettings(const QString &settings) {
    return settings;
}

QString getTableNameFromSettings(const QString &settings) {
    return modFileOperations::removeFileExtension(modFileOperations::getFileName(settings));
}

// The value must agree with the source beside it in the connection string: "DBC" goes with a file,
// "DBF" with a folder.
QString getSourceTypeValue(int32_t fileType) {
    if (fileType == 0) return QStringLiteral("DBC");
    if (fileType == 1) return QStringLiteral("DBF");
    return {};
}

QString getConnectionString(const QString &settings) {
    const int32_t fileType = getFileTypeFromSettings(settings);
    // A container is named itself; free tables are the tables of their folder.
    const QString source =
        fileType == 1 ? modDataSourceSettings::getFolderOfPath(settings) : settings;
    // For "C:\Data\Shop.dbc" this gives SourceDB=C:\Data\Shop.dbc and SourceType=DBC. For
    // "C:\Data\Orders.dbf" it gives SourceDB=C:\Data and SourceType=DBF, and the table is named
    // separately through getTableNameFromSettings.
    return QStringLiteral("Provider=MSDASQL.1;") + QStringLiteral("Persist Security Info=False;") +
           QStringLiteral("Extended Properties=\"") +
           QStringLiteral("Driver={Microsoft Visual FoxPro Driver};") + QStringLiteral("UID=;") +
           QStringLiteral("SourceDB=") + source + QStringLiteral(";") +
           QStringLiteral("SourceType=") + getSourceTypeValue(fileType) + QStringLiteral(";") +
           QStringLiteral("Exclusive=No;") + QStringLiteral("BackgroundFetch=Yes;") +
           QStringLiteral("Collate=Machine;") + QStringLiteral("Null=Yes;") +
           QStringLiteral("Deleted=Yes;\"");
}

bool isSupportedDataType(int32_t t) {
    return t == 3 || t == 5 || t == 6 || t == 11 || t == 129 || t == 131 || t == 133 || t == 135 ||
           t == 201 || t == 205;
}
} // namespace modDataSourceFoxpro
