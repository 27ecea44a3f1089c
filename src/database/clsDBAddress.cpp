/*
 * Holds the description of a data source, turns it into what a connection needs, and saves and
 * loads it as tagged text. The type code selects both the helper that builds the connection string
 * and, for some file types, the path that is handed over separately. writeToConnection brings the
 * parts together in a fixed order: string, source path, credentials, mode. The OLE-bitmap flag is
 * stored as set but read through getUseOleBmp, so comparing, copying and saving work with the
 * value that counts for the type.
 */
#include "clsDBAddress.h"

#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "modDataSource.h"
#include "modDataSourceDbase.h"
#include "modDataSourceExcel.h"
#include "modDataSourceFoxpro.h"
#include "modDataSourceSettings.h"
#include "modDatabase.h"
#include "modDatabaseDriver.h"
#include "platform/ado/Connection.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"

using namespace modStringHandler;

clsDBAddress::clsDBAddress() : m_settings(modFilePaths::getSampleDBPath()) {}

bool clsDBAddress::getUseOleBmp() const {
    if (m_type == 0) return true;
    return m_type == 1 && m_useOleBmp;
}

namespace {
// The connection string of a type and its settings.
QString connectionStringOf(int32_t type, const QString &settings) {
    switch (type) {
    case 0:
    case 1:
        return modDatabase::getAccessConnectionString(settings);
    case 2:
        return modDataSourceExcel::getConnectionString(settings);
    case 3:
        return modDatabase::getTextConnectionString(settings);
    case 4:
        return modDataSourceDbase::getConnectionString(settings);
    case 5:
        return modDataSourceFoxpro::getConnectionString(settings);
    case 7:
        return modDatabase::getFileDSNConnectionString(settings);
    case 8:
        return modDatabase::getDSNConnectionString(settings);
    case 9:
        return modDatabase::getUDLConnectionString(settings);
    case 10:
        return settings;
    // A code that is not listed, such as 6, yields an empty connection string.
    default:
        return {};
    }
}

// The file or folder the connection string of a file's type names as its source, and the
// settings of the same type with a stand-in path of plain characters; false for the types
// that name no file of their own this way.
bool sourceOf(int32_t type, const QString &settings, QString &source, QString &standIn) {
    // A path with nothing in it that could be mistaken for the syntax of a connection string.
    const QString plain = QStringLiteral("/source/table");
    switch (type) {
    case 0:
        source = modFilePaths::getSampleDBPath();
        standIn = plain;
        return true;
    case 1:
        source = settings;
        standIn = plain;
        return true;
    case 2: {
        // Excel 3.0 and 4.0 workbooks are a folder of sheet files, the others one file.
        source = modDataSourceExcel::getPathFromSettings(settings);
        standIn = modDataSourceExcel::makeConnectionSettings(
            modDataSourceExcel::getFileTypeFromSettings(settings), plain);
        return true;
    }
    case 3:
        // A text source is opened as the folder around the file; which file is meant is settled
        // later, when the connection lists its tables.
        source = modDataSourceSettings::getFolderOfPath(settings);
        standIn = plain;
        return true;
    case 4:
        source = modDataSourceSettings::getFolderOfPath(
            modDataSourceDbase::getPathFromSettings(settings));
        standIn = modDataSourceDbase::makeConnectionSettings(
            modDataSourceDbase::getFileTypeFromSettings(settings), plain);
        return true;
    // FoxPro, the ODBC and data-link types and free connection strings end here, and
    // writeToConnection then leaves them with the connection string alone.
    default:
        return false;
    }
}
} // namespace

QString clsDBAddress::getConnectionString() const {
    if (m_type == 0) return modDatabase::getAccessConnectionString(modFilePaths::getSampleDBPath());
    return connectionStringOf(m_type, m_settings);
}

bool clsDBAddress::writeToConnection(ado::Connection *connection) const {
    if (!connection) {
        modMisc::reportError(QStringLiteral("writeToConnection"), vb::errObjectNotSet);
        return false;
    }
    // The order matters: the provider the string names decides which properties exist.
    connection->setConnectionString(getConnectionString());
    // The file or folder goes to the connection whole: the string cannot carry every name.
    if (QString source, standIn; sourceOf(m_type, m_settings, source, standIn))
        connection->setSource(source, connectionStringOf(m_type, standIn));
    if (modDataSource::supportsAuthentication(m_type, modDataSource::getFileType(this))) {
        // Empty credentials are not written, so they do not replace what the connection string may
        // carry.
        if (!m_user.isEmpty())
            modDatabaseDriver::setProperty(connection, QStringLiteral("User ID"), m_user);
        if (!m_password.isEmpty())
            modDatabaseDriver::setProperty(connection,
                                           m_type == 1
                                               ? QStringLiteral("Jet OLEDB:Database Password")
                                               : QStringLiteral("Password"),
                                           m_password);
    }
    // In ADO, mode 1 is read and mode 3 is read and write.
    connection->setMode(m_readOnly ? 1 : 3);
    return true;
}

// Takes over string, credentials and mode. The stored OLE-bitmap flag is left as it was, but it
// has no effect under type 10.
bool clsDBAddress::readFromConnection(const ado::Connection *connection) {
    if (!connection) {
        modMisc::reportError(QStringLiteral("readFromConnection"), vb::errObjectNotSet);
        return false;
    }
    m_type = 10;
    m_settings = connection->connectionString();
    m_user = modDatabaseDriver::getProperty(connection, QStringLiteral("User ID")).toString();
    m_password = modDatabaseDriver::getProperty(connection, QStringLiteral("Password")).toString();
    m_readOnly = connection->mode() == 1;
    return true;
}

bool clsDBAddress::isSameAs(const clsDBAddress &other) const {
    return m_type == other.m_type && m_settings == other.m_settings && m_user == other.m_user &&
           m_password == other.m_password && m_readOnly == other.m_readOnly &&
           getUseOleBmp() == other.getUseOleBmp();
}

bool clsDBAddress::assignObject(const IPersistentObject &other) {
    // An object of another class is refused before a value has changed.
    const auto *address = dynamic_cast<const clsDBAddress *>(&other);
    if (!address) return false;
    setDataSourceType(address->getDataSourceType());
    setConnectionSettings(address->getConnectionSettings());
    setUserID(address->getUserID());
    setUserPassword(address->getUserPassword());
    setIsReadOnly(address->getIsReadOnly());
    // The getter gives the flag in effect, so a copy of a sample-database address stores true even
    // where the source held false.
    setUseOleBmp(address->getUseOleBmp());
    return true;
}

bool clsDBAddress::readObject(const QString &buffer) {
    bool overflow = false;
    // Read as a double first, so that a number too large for 32 bits is noticed; it then falls
    // back to type 0, as a missing tag does.
    const int32_t type =
        vb::cLng(readTaggedValue(buffer, u"DataSourceType", 0).toDouble(), &overflow);
    m_type = overflow ? 0 : type;
    m_settings = readTaggedString(buffer, u"ConnectionSettings");
    m_user = readTaggedString(buffer, u"UserId");
    m_password = readTaggedString(buffer, u"UserPassword");
    m_readOnly = readTaggedBoolean(buffer, u"IsReadOnly", false);
    m_useOleBmp = readTaggedBoolean(buffer, u"UseOleBmp", false);
    return true;
}

QString clsDBAddress::writeObject() const {
    return writeTaggedObject(getSaveTag(),
                             writeTaggedValue(u"DataSourceType", m_type) +
                                 writeTaggedString(u"ConnectionSettings", m_settings) +
                                 writeTaggedString(u"UserId", m_user) +
                                 writeTaggedString(u"UserPassword", m_password) +
                                 writeTaggedBoolean(u"IsReadOnly", m_readOnly) +
                                 writeTaggedBoolean(u"UseOleBmp", getUseOleBmp()));
}
