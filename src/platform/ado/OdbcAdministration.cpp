#include "OdbcAdministration.h"

#include "AdoLibraries.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>
#include <strings.h>

#define SQLAllocHandle LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLAllocHandle)
#define SQLDataSourcesW LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLDataSourcesW)
#define SQLDriversW LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLDriversW)
#define SQLFreeHandle LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLFreeHandle)
#define SQLSetEnvAttr LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLSetEnvAttr)
#define SQLInstallerError LW_LAZY_SYMBOL(ado::odbcInstallerLibrary(), SQLInstallerError)
#define SQLManageDataSources LW_LAZY_SYMBOL(ado::odbcInstallerLibrary(), SQLManageDataSources)
#define SQLRemoveDSNFromIni LW_LAZY_SYMBOL(ado::odbcInstallerLibrary(), SQLRemoveDSNFromIni)
#define SQLSetConfigMode LW_LAZY_SYMBOL(ado::odbcInstallerLibrary(), SQLSetConfigMode)
#define SQLWriteDSNToIni LW_LAZY_SYMBOL(ado::odbcInstallerLibrary(), SQLWriteDSNToIni)
#define SQLWritePrivateProfileString                                                               \
    LW_LAZY_SYMBOL(ado::odbcInstallerLibrary(), SQLWritePrivateProfileString)

namespace ado::odbc {
namespace {
QString fromWide(const SQLWCHAR *text, qsizetype characters) {
    return QString(reinterpret_cast<const QChar *>(text), characters);
}

// The installer's messages of its last call, "" when it left none (a dialog cancelled).
QString installerMessages() {
    QStringList messages;
    for (WORD record = 1; record <= 8; ++record) {
        DWORD code = 0;
        char message[SQL_MAX_MESSAGE_LENGTH];
        WORD length = 0;
        if (SQLInstallerError(record, &code, message, sizeof message, &length) != SQL_SUCCESS)
            break;
        messages << QString::fromUtf8(message, qMin<qsizetype>(length, sizeof message - 1));
    }
    return messages.join(QLatin1Char(' '));
}

QString installerError() {
    const QString messages = installerMessages();
    return messages.isEmpty() ? QStringLiteral("The ODBC installer failed the request.") : messages;
}

// Sets the installer's configuration mode for the length of one operation.
struct ConfigMode {
    explicit ConfigMode(bool system) { SQLSetConfigMode(system ? ODBC_SYSTEM_DSN : ODBC_USER_DSN); }
    ~ConfigMode() { SQLSetConfigMode(ODBC_BOTH_DSN); }
};

using ProfileString = int (*)(LPCSTR, LPCSTR, LPCSTR, LPSTR, int, LPCSTR);

// The installer's own SQLGetPrivateProfileString (the programs answer some questions of the
// drivers themselves, see below).
ProfileString installerProfileString() {
    static const auto function = reinterpret_cast<ProfileString>(
        ado::odbcInstallerLibrary().symbol("SQLGetPrivateProfileString"));
    return function;
}

QString profileString(const QString &section, const QString &entry, const char *file) {
    char value[4096] = {};
    const int length =
        installerProfileString()(section.toUtf8().constData(), entry.toUtf8().constData(), "",
                                 value, int(sizeof value), file);
    return length > 0 ? QString::fromUtf8(value, qstrnlen(value, sizeof value)) : QString();
}
} // namespace

std::vector<DataSourceName> dataSources(int firstDirection) {
    std::vector<DataSourceName> list;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return list;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLUSMALLINT direction = SQLUSMALLINT(firstDirection);
    for (;;) {
        SQLWCHAR name[256];
        SQLWCHAR description[129];
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        const SQLRETURN rc =
            SQLDataSourcesW(env, direction, name, SQLSMALLINT(std::size(name)), &nameLength,
                            description, SQLSMALLINT(std::size(description)), &descriptionLength);
        // "Success with information" (a description cut to its buffer) is a success too.
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) break;
        list.push_back(
            {fromWide(name, std::clamp<qsizetype>(nameLength, 0, qsizetype(std::size(name)) - 1)),
             fromWide(description, std::clamp<qsizetype>(descriptionLength, 0,
                                                         qsizetype(std::size(description)) - 1))});
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return list;
}

QStringList drivers() {
    QStringList list;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return list;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLWCHAR name[256];
        SQLWCHAR attributes[1024];
        SQLSMALLINT nameLength = 0, attributesLength = 0;
        const SQLRETURN rc =
            SQLDriversW(env, direction, name, SQLSMALLINT(std::size(name)), &nameLength, attributes,
                        SQLSMALLINT(std::size(attributes)), &attributesLength);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) break;
        list << fromWide(name,
                         std::clamp<qsizetype>(nameLength, 0, qsizetype(std::size(name)) - 1));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return list;
}

QString driverLibrary(const QString &driver) {
    if (driver.isEmpty()) return {};
    return profileString(driver, QStringLiteral("Driver"), "odbcinst.ini");
}

QString dataSourceLibrary(const QString &dataSource) {
    if (dataSource.isEmpty()) return {};
    const QString driver = profileString(dataSource, QStringLiteral("Driver"), "odbc.ini");
    const QString library = driverLibrary(driver);
    return library.isEmpty() ? driver : library;
}

QString driverLogFolder() {
    static const QString folder = [] {
        const QString path =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
            QStringLiteral("/labelwright/odbc");
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }();
    return folder;
}

bool writeDataSource(const QString &name, const QString &driver,
                     const std::vector<std::pair<QString, QString>> &attributes, bool system,
                     QString &error) {
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('[')) ||
        name.contains(QLatin1Char(']')) || name.contains(QLatin1Char('='))) {
        error = QStringLiteral("'%1' cannot be the name of a data source.").arg(name);
        return false;
    }
    ConfigMode mode(system);
    const QByteArray dsn = name.toUtf8();
    if (!SQLWriteDSNToIni(dsn.constData(), driver.toUtf8().constData())) {
        error = installerError();
        return false;
    }
    for (const auto &[key, value] : attributes)
        if (!SQLWritePrivateProfileString(dsn.constData(), key.toUtf8().constData(),
                                          value.toUtf8().constData(), "odbc.ini")) {
            error = installerError();
            return false;
        }
    return true;
}

bool removeDataSource(const QString &name, bool system, QString &error) {
    ConfigMode mode(system);
    if (SQLRemoveDSNFromIni(name.toUtf8().constData())) return true;
    error = installerError();
    return false;
}

bool manageDataSources(quintptr ownerWindow, QString &error) {
    // The installer reads its window argument as the description of a user-interface plugin
    // holding the owner window, never as the bare window: an empty plugin name lets it choose
    // (ODBCINSTUI in the environment or in odbcinst.ini, else its default).
    ODBCINSTWND window{};
    window.hWnd = reinterpret_cast<HWND>(ownerWindow);
    if (SQLManageDataSources(reinterpret_cast<HWND>(&window))) return true;
    error = installerMessages();
    return false;
}
} // namespace ado::odbc

// The drivers read their driver-wide settings from odbcinst.ini through the installer's
// SQLGetPrivateProfileString; the programs export this function (CMakeLists.txt), so a driver
// loaded at run time finds it before the installer's. It answers the questions of where and
// whether a driver writes its own log files (the PostgreSQL driver writes them into /tmp,
// readable by everyone, passwords and rows included, unless told a folder): the folder is the
// user's private one and the driver-wide switches stay off. Every other question goes to the
// installer.
extern "C" int SQLGetPrivateProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue,
                                          LPSTR buffer, int size, LPCSTR file) {
    const auto installer = ado::odbc::installerProfileString();
    if (section && entry && file && buffer && size > 0 &&
        (strcasestr(file, "odbcinst") != nullptr)) {
        QByteArray answer;
        if (strcasecmp(entry, "Logdir") == 0)
            answer = QFile::encodeName(ado::odbc::driverLogFolder());
        else if (strcasecmp(entry, "Debug") == 0 || strcasecmp(entry, "CommLog") == 0)
            answer = "0";
        if (!answer.isNull()) {
            const int length = int(qMin<qsizetype>(answer.size(), size - 1));
            std::memcpy(buffer, answer.constData(), size_t(length));
            buffer[length] = '\0';
            return length;
        }
    }
    return installer(section, entry, defaultValue, buffer, size, file);
}
