/*
 * Answers questions about a data source from its numeric type, and for some types from a file type
 * as well. Excel, text, dBase and FoxPro names and filters are delegated to the module of that
 * kind, while the other kinds are spelled out here. For an address, the type selects which module
 * takes the file type or path out of the connection settings. Nothing is stored between calls.
 */
#include "modDataSource.h"

#include "clsDBAddress.h"
#include "foundation/ControlAdapters.h"
#include "foundation/modUtilities.h"
#include "modDataSourceDbase.h"
#include "modDataSourceExcel.h"
#include "modDataSourceFoxpro.h"
#include "modDataSourceText.h"

namespace modDataSource {
void fillBoxWithDataSourceTypes(controls::IListControl *box) {
    if (!box) return;
    box->clear();
    // Type 6 is not offered, although requiresReconnect and isFolderDataSource answer for it. From
    // there on position and type differ: type 7 sits at index 6 and type 10 at index 9. Code
    // reading the box must therefore use the item data, not the list index.
    for (int32_t type : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10}) {
        box->addItem(getDataSourceTypeName(type));
        // The entry just added is taken to be the last one, so this relies on the box appending
        // rather than sorting.
        box->setItemData(box->listCount() - 1, type);
    }
    modUtilities::selectListItemByItemData(box, QStringLiteral("0"));
}

QString getDataSourceTypeName(int32_t type) {
    switch (type) {
    case 0:
        return QStringLiteral("Sample Database");
    case 1:
        return QStringLiteral("Microsoft Access (*.mdb)");
    case 2:
        return modDataSourceExcel::getDataSourceTypeName();
    case 3:
        return modDataSourceText::getDataSourceTypeName();
    case 4:
        return modDataSourceDbase::getDataSourceTypeName();
    case 5:
        return modDataSourceFoxpro::getDataSourceTypeName();
    case 7:
        return QStringLiteral("ODBC: File Data Source (*.dsn)");
    case 8:
        return QStringLiteral("ODBC: Data Source Name");
    case 9:
        return QStringLiteral("OLE DB: Data Link / UDL File (*.udl)");
    case 10:
        return QStringLiteral("OLE DB: Connection String");
    default:
        return {};
    }
}

// A filter is a description, a bar and a pattern, as in "ODBC: File Data Source (*.dsn)|*.dsn".
// Types 0, 8 and 10 get an empty filter, as does an unknown type.
QString getDataSourceFileFilter(int32_t type) {
    switch (type) {
    case 1:
        return getDataSourceTypeName(1) + QStringLiteral("|*.mdb");
    case 2:
        return modDataSourceExcel::getFileFilter();
    case 3:
        return modDataSourceText::getFileFilter();
    case 4:
        return modDataSourceDbase::getFileFilter();
    case 5:
        return modDataSourceFoxpro::getFileFilter();
    case 7:
        return getDataSourceTypeName(7) + QStringLiteral("|*.dsn");
    case 9:
        return getDataSourceTypeName(9) + QStringLiteral("|*.udl");
    default:
        return {};
    }
}

bool requiresReconnect(int32_t type) {
    return type == 3 || type == 4 || type == 6 || (type >= 7 && type <= 10);
}

// The file type matters for types 2 and 5 alone. Excel file types 0 and 1 count as folders,
// matching the directory choice in the Excel connection string, and FoxPro file type 1 stands for
// free tables, whose source is their folder. So (5, 1) gives true and (5, 0) false.
bool isFolderDataSource(int32_t type, int32_t fileType) {
    switch (type) {
    case 2:
        return fileType == 0 || fileType == 1;
    case 3:
    case 4:
    case 6:
        return true;
    case 5:
        return fileType == 1;
    default:
        return false;
    }
}

// For FoxPro the container accepts credentials and free tables do not, so the caller needs the
// file type from getFileType first.
bool supportsAuthentication(int32_t type, int32_t fileType) {
    switch (type) {
    case 1:
    case 7:
    case 8:
    case 9:
    case 10:
        return true;
    case 5:
        return fileType != 1;
    default:
        return false;
    }
}

bool isAccessDataSource(const clsDBAddress *address) {
    return address && (address->getDataSourceType() == 0 || address->getDataSourceType() == 1);
}

bool isAccessDataSourceOrNone(const clsDBAddress *address) {
    // The null test must come first, because isAccessDataSource answers false for no address.
    return !address || isAccessDataSource(address);
}

int32_t getFileType(const clsDBAddress *address) {
    if (!address) return 0;
    const QString settings = address->getConnectionSettings();
    switch (address->getDataSourceType()) {
    case 2:
        return modDataSourceExcel::getFileTypeFromSettings(settings);
    case 4:
        return modDataSourceDbase::getFileTypeFromSettings(settings);
    case 5:
        return modDataSourceFoxpro::getFileTypeFromSettings(settings);
    // The 0 returned here is also a real file type of Excel, dBase and FoxPro, so the result means
    // something only together with the data source type.
    default:
        return 0;
    }
}

QString getDataSourcePath(const clsDBAddress *address) {
    if (!address) return {};
    const QString settings = address->getConnectionSettings();
    switch (address->getDataSourceType()) {
    case 0:
    case 1:
    case 3:
        return settings;
    case 2:
        return modDataSourceExcel::getPathFromSettings(settings);
    case 4:
        return modDataSourceDbase::getPathFromSettings(settings);
    case 5:
        return modDataSourceFoxpro::getPathFromSettings(settings);
    // Types 7 to 10 end here, so an empty result does not mean that the settings are empty.
    default:
        return {};
    }
}

// This list is not interchangeable with those of the driver modules: 202 passes here but in none
// of the Excel, dBase and FoxPro lists, while 200 passes for Excel and dBase but not here.
bool isSupportedAccessDataType(int32_t t) {
    switch (t) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 11:
    case 17:
    case 128:
    case 131:
    case 202:
    case 203:
    case 204:
    case 205:
        return true;
    default:
        return false;
    }
}
} // namespace modDataSource
