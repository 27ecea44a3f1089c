/*
 * Turns an open request into the connection string for the ODBC driver manager, and tells whether
 * a request is meant for ODBC at all. Text is parsed into a list of key and value pairs, where
 * names match without regard to case and setOdbcValue keeps each name once; the later steps work
 * on that list. odbcConnectionString gathers the request's keys, lays them over those of a file
 * data source, adds the sign-in, holds the result to the keys the driver's family may be given,
 * and joins it into text. The checks must come after the merge, so that keys read from a file meet
 * the same rules.
 */
#include "OdbcConnectionString.h"

#include "ConnectionString.h"
#include "Messages.h"
#include "NamedFiles.h"
#include "OdbcAdministration.h"

#include <QStringDecoder>
#include <algorithm>

namespace ado {
namespace {
// A key with an empty value does not count: "DSN=;" names no source.
bool hasDataSourceKey(const std::vector<OdbcKey> &keys) {
    return !odbcValue(keys, QStringLiteral("DSN")).isEmpty() ||
           !odbcValue(keys, QStringLiteral("DRIVER")).isEmpty() ||
           !odbcValue(keys, QStringLiteral("FILEDSN")).isEmpty();
}

// Unlike odbcValue, tells a key with an empty value from one that is absent: "UID=;" counts as
// given, so the request's own user id does not replace it.
bool has(const std::vector<OdbcKey> &keys, const QString &key) {
    for (const OdbcKey &k : keys)
        if (k.key.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Takes off one outer pair of braces, and only when both are there; doubled braces inside stay
// doubled.
QString stripBraces(QString value) {
    value = value.trimmed();
    if (value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}')))
        value = value.mid(1, value.size() - 2);
    return value;
}

// Matches the start only, so a versioned name such as "MSDASQL.1" counts too. An empty provider
// does not.
bool isBridge(const QString &provider) {
    return provider.startsWith(QLatin1String("msdasql"), Qt::CaseInsensitive);
}

// The keys the request names for the driver manager, before a file data source is read.
std::vector<OdbcKey> requestKeys(const OpenRequest &request) {
    // Without the bridge provider the whole string is already ODBC keys. With it, they are nested
    // in the extended properties, and the outer keys are translated one by one below.
    if (!isBridge(request.value(QStringLiteral("provider"))))
        return parseOdbcConnectionString(request.connectionString);
    std::vector<OdbcKey> keys =
        parseOdbcConnectionString(request.value(QStringLiteral("extended properties")));
    const QString dataSource = request.value(QStringLiteral("data source"));
    const QString fileDsn = request.value(QStringLiteral("filedsn"));
    // A source named in the extended properties wins over the outer keys. Otherwise the first one
    // filled in is taken and the rest ignored: with both "filedsn" and "data source" given, only
    // FILEDSN is set.
    if (!hasDataSourceKey(keys)) {
        if (!fileDsn.isEmpty())
            setOdbcValue(keys, QStringLiteral("FILEDSN"), fileDsn);
        else if (!dataSource.isEmpty())
            setOdbcValue(keys, QStringLiteral("DSN"), dataSource);
        else if (!request.value(QStringLiteral("dsn")).isEmpty())
            setOdbcValue(keys, QStringLiteral("DSN"), request.value(QStringLiteral("dsn")));
        else if (!request.value(QStringLiteral("driver")).isEmpty())
            setOdbcValue(keys, QStringLiteral("DRIVER"),
                         stripBraces(request.value(QStringLiteral("driver"))));
    }
    // The outer catalogue, user and password only fill gaps: a key already in the extended
    // properties stays, even when its value is empty.
    const QString catalog = request.value(QStringLiteral("initial catalog"));
    if (!catalog.isEmpty() && !has(keys, QStringLiteral("DATABASE")))
        setOdbcValue(keys, QStringLiteral("DATABASE"), catalog);
    const QString user = request.value(QStringLiteral("user id"));
    if (!user.isEmpty() && !has(keys, QStringLiteral("UID")))
        setOdbcValue(keys, QStringLiteral("UID"), user);
    const QString password = request.value(QStringLiteral("password"));
    if (!password.isEmpty() && !has(keys, QStringLiteral("PWD")))
        setOdbcValue(keys, QStringLiteral("PWD"), password);
    return keys;
}

// The keys of the [ODBC] section of a file data source, in order.
bool readFileDataSource(const QString &path, std::vector<OdbcKey> &keys, QString &error) {
    QByteArray bytes;
    if (!readNamedFile(path, QStringLiteral("Could not read the file data source '{%s}'."), bytes,
                       error))
        return false;
    const QString text = decodeTextFile(bytes);
    bool inSection = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Also drops the '\r' that splitting at '\n' leaves on files with Windows line ends.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Each header switches the flag, so keys before the first header or under another
            // section are skipped.
            inSection = line.compare(QLatin1String("[ODBC]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Passes over lines without '=' and lines with nothing before it. The first '=' splits the
        // line, so a value may hold more of them.
        if (!inSection || equals <= 0) continue;
        setOdbcValue(keys, line.left(equals).trimmed(), stripBraces(line.mid(equals + 1)));
    }
    // A file that only points to another file data source is refused here, so files are not
    // followed in a chain.
    if (odbcValue(keys, QStringLiteral("DRIVER")).isEmpty() &&
        odbcValue(keys, QStringLiteral("DSN")).isEmpty()) {
        error = localizeMessage(QStringLiteral("The file data source '{%s}' names no ODBC driver."),
                                {path});
        return false;
    }
    return true;
}
} // namespace

// A byte order mark decides the encoding and is left out of the text; without one the bytes are
// read as UTF-8.
QString decodeTextFile(const QByteArray &bytes) {
    QStringDecoder decoder(
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    return decoder(bytes);
}

// Does not fail: pieces that make no sense are passed over. "DRIVER={a;b}};c};UID=x" gives DRIVER
// "a;b};c" and UID "x".
std::vector<OdbcKey> parseOdbcConnectionString(const QString &text) {
    std::vector<OdbcKey> keys;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        // The next ';' comes before the next '=', so this piece has no '=' and is skipped: in
        // "foo;UID=me" reading goes on at "UID". Without this, the key would become "foo;UID".
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            if (semicolon < 0) break;
            i = semicolon + 1;
            continue;
        }
        const QString key = text.mid(i, equals - i).trimmed();
        i = equals + 1;
        while (i < n && text[i] == QLatin1Char(' ')) ++i;
        QString value;
        // Braces quote a value only when they open it, after any spaces; further in, '{' is an
        // ordinary character.
        if (i < n && text[i] == QLatin1Char('{')) {
            ++i;
            // Inside braces ';', '=' and outer spaces belong to the value, and "}}" stands for one
            // '}'. If the closing brace is missing, the value runs to the end of the text.
            while (i < n) {
                if (text[i] == QLatin1Char('}')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            // Whatever stands between the closing brace and the next ';' is dropped.
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            value = text.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end < 0 ? n : end + 1;
        }
        // A repeated key takes its last value but keeps its first place: "UID=a;PWD=p;UID=b" gives
        // UID "b", then PWD "p".
        if (!key.isEmpty()) setOdbcValue(keys, key, value);
    }
    return keys;
}

// The reverse of parseOdbcConnectionString: parsing the result gives the same values back,
// provided the keys hold no '=' or ';'.
QString joinOdbcConnectionString(const std::vector<OdbcKey> &keys) {
    QString text;
    for (const OdbcKey &k : keys) {
        const QString &v = k.value;
        // Braces are needed where a plain value would be cut at ';', misread or trimmed. The value
        // "a;b}" is written as "{a;b}}}": its own brace doubled, then the closing one.
        const bool braced = k.key.compare(QLatin1String("DRIVER"), Qt::CaseInsensitive) == 0 ||
                            v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('{')) ||
                            v.contains(QLatin1Char('}')) || v != v.trimmed();
        text += k.key + QLatin1Char('=');
        text += braced ? QLatin1Char('{') +
                             QString(v).replace(QStringLiteral("}"), QStringLiteral("}}")) +
                             QLatin1Char('}')
                       : v;
        text += QLatin1Char(';');
    }
    return text;
}

// Gives an empty string both for an absent key and for an empty value; where the difference
// matters, use has.
QString odbcValue(const std::vector<OdbcKey> &keys, const QString &key) {
    for (const OdbcKey &k : keys)
        if (k.key.compare(key, Qt::CaseInsensitive) == 0) return k.value;
    return {};
}

// Replaces the value in place, keeping the key's position and its first spelling, or appends a new
// key. Lists built through it hold no name twice, which the lookups by first match rely on.
void setOdbcValue(std::vector<OdbcKey> &keys, const QString &key, const QString &value) {
    for (OdbcKey &k : keys)
        if (k.key.compare(key, Qt::CaseInsensitive) == 0) {
            k.value = value;
            return;
        }
    keys.push_back({key, value});
}

// Judges by the start of the file name alone, so the folder and any suffix do not matter:
// "/usr/lib/psqlodbcw.so" is PostgreSQL. An empty or unknown name is Other.
OdbcDriverFamily odbcDriverFamily(const QString &library) {
    const QString file = library.mid(library.lastIndexOf(QLatin1Char('/')) + 1).toLower();
    if (file.startsWith(QLatin1String("psqlodbc"))) return OdbcDriverFamily::PostgreSQL;
    if (file.startsWith(QLatin1String("libsqlite3odbc"))) return OdbcDriverFamily::SQLite3;
    if (file.startsWith(QLatin1String("libsqliteodbc"))) return OdbcDriverFamily::SQLite;
    if (file.startsWith(QLatin1String("libmdbodbc"))) return OdbcDriverFamily::MDBTools;
    return OdbcDriverFamily::Other;
}

// The keys a driver of the family may be given; checkOdbcKeys refuses the rest. FILEDSN is in no
// list, so one that is still among the keys when they are checked is refused.
QStringList allowedOdbcKeys(OdbcDriverFamily family) {
    // Every driver: the data source or the driver, and the sign-in the address gives.
    QStringList keys{QStringLiteral("DSN"), QStringLiteral("DRIVER"), QStringLiteral("UID"),
                     QStringLiteral("PWD")};
    switch (family) {
    case OdbcDriverFamily::SQLite:
    case OdbcDriverFamily::SQLite3:
        // "NoCreat": a database file that does not exist is not made.
        keys << QStringLiteral("Database") << QStringLiteral("NoCreat");
        break;
    case OdbcDriverFamily::PostgreSQL:
        // With the driver's short names of the same keys ("A0" read-only, "CA" SSL mode).
        keys << QStringLiteral("Database") << QStringLiteral("Servername")
             << QStringLiteral("Server") << QStringLiteral("Port") << QStringLiteral("Username")
             << QStringLiteral("Password") << QStringLiteral("ReadOnly") << QStringLiteral("A0")
             << QStringLiteral("SSLmode") << QStringLiteral("CA");
        break;
    case OdbcDriverFamily::MDBTools:
        keys << QStringLiteral("Database") << QStringLiteral("DBQ");
        break;
    case OdbcDriverFamily::Other:
        keys << QStringLiteral("Database") << QStringLiteral("Server") << QStringLiteral("Port");
        break;
    }
    return keys;
}

// Stops at the first key that breaks a rule. The message names the key but not its value, which
// may be a password.
bool checkOdbcKeys(const std::vector<OdbcKey> &keys, OdbcDriverFamily family, QString &error) {
    const QStringList allowed = allowedOdbcKeys(family);
    for (const OdbcKey &k : keys) {
        if (!allowed.contains(k.key, Qt::CaseInsensitive)) {
            error = localizeMessage(
                QStringLiteral("The connection string may not hold the key '{%s}': a document, a "
                               "data link file or a file data source names only where the data "
                               "is and how to sign in."),
                {k.key});
            return false;
        }
        // The SQLite and MDBTools drivers read no braces: they would cut the value there.
        const bool readsBraces =
            family == OdbcDriverFamily::PostgreSQL || family == OdbcDriverFamily::Other;
        // joinOdbcConnectionString would put such a value in braces, which does not help with
        // these drivers, so it is refused before it gets that far.
        if (!readsBraces && k.value.contains(QLatin1Char(';'))) {
            error = localizeMessage(
                QStringLiteral("The value of the key '{%s}' in the connection string holds a "
                               "';', which the ODBC driver would read as the start of another "
                               "key."),
                {k.key});
            return false;
        }
    }
    return true;
}

// Compares whole names, with or without braces. A request naming one of these is not taken as
// ODBC, even with the bridge provider or a DSN beside it.
bool isDesktopDriver(const QString &driver) {
    static const char *const names[] = {
        "Microsoft Excel Driver (*.xls)", "Microsoft Text Driver (*.txt; *.csv)",
        "Microsoft dBase Driver (*.dbf)", "Microsoft Visual FoxPro Driver"};
    const QString name = stripBraces(driver);
    for (const char *n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Looks only at the request: a file data source is not opened here, so a missing or faulty one is
// reported by odbcConnectionString.
bool isOdbcRequest(const OpenRequest &request) {
    const QString provider = request.value(QStringLiteral("provider"));
    if (!provider.isEmpty() && !isBridge(provider)) return false;
    const std::vector<OdbcKey> keys = requestKeys(request);
    if (isDesktopDriver(odbcValue(keys, QStringLiteral("DRIVER")))) return false;
    // The bridge provider is enough by itself; if no source is named, odbcConnectionString gives
    // the error.
    return isBridge(provider) || hasDataSourceKey(keys);
}

// Sets odbc only on success; on failure the reason is in error.
bool odbcConnectionString(const OpenRequest &request, QString &odbc, QString &error) {
    std::vector<OdbcKey> keys = requestKeys(request);
    const QString fileDsn = odbcValue(keys, QStringLiteral("FILEDSN"));
    if (!fileDsn.isEmpty()) {
        std::vector<OdbcKey> merged;
        if (!readFileDataSource(fileDsn, merged, error)) return false;
        // The file's keys are the base and the request's override them: with DATABASE "a" in the
        // file and "b" in the request, "b" is used. The request's FILEDSN is left out because its
        // contents now stand in its place.
        for (const OdbcKey &k : keys)
            if (k.key.compare(QLatin1String("FILEDSN"), Qt::CaseInsensitive) != 0)
                setOdbcValue(merged, k.key, k.value);
        keys = std::move(merged);
    }
    if (!hasDataSourceKey(keys)) {
        error =
            localizeMessage(QStringLiteral("The connection string names no ODBC data source."), {});
        return false;
    }
    // A sign-in given apart from the string overrides the one in it; an empty one leaves the
    // string's own.
    if (!request.userId.isEmpty()) setOdbcValue(keys, QStringLiteral("UID"), request.userId);
    if (!request.password.isEmpty()) setOdbcValue(keys, QStringLiteral("PWD"), request.password);
    // Only what says where the data is and how to sign in reaches the driver: the data source
    // name (the user's own odbc.ini) keeps everything else.
    // A string naming both is held to the keys of both drivers. A driver that is not installed
    // is never loaded (OdbcBackend::open refuses its name), whatever keys come with it.
    const QString dsn = odbcValue(keys, QStringLiteral("DSN"));
    const QString driver = stripBraces(odbcValue(keys, QStringLiteral("DRIVER")));
    const QString driverFile = odbc::driverLibrary(driver);
    // With both a DSN and an installed driver, a key must be in both lists: "Port" passes for
    // PostgreSQL but is refused if the other one is SQLite.
    if ((!dsn.isEmpty() &&
         !checkOdbcKeys(keys, odbcDriverFamily(odbc::dataSourceLibrary(dsn)), error)) ||
        (!driverFile.isEmpty() && !checkOdbcKeys(keys, odbcDriverFamily(driverFile), error)))
        return false;
    // The user's data source name signs in with what it holds (a stored password among it): its
    // server, port and encryption are the user's too, or the password would go wherever the
    // document said.
    if (!dsn.isEmpty()) {
        // The key's presence is enough, whatever its value, and keys from a file data source count
        // too. Database is not listed, so another database may still be chosen through the same
        // data source.
        static const char *const where[] = {"Server", "Servername", "Port", "SSLmode", "CA"};
        for (const OdbcKey &k : keys)
            for (const char *name : where)
                if (k.key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                    error = localizeMessage(
                        QStringLiteral("The connection string may not send the data source "
                                       "'{%s}' elsewhere: the key '{%s}' is the data source's "
                                       "own."),
                        {dsn, k.key});
                    return false;
                }
    }
    // The data source comes first: a driver manager takes the first of DSN and DRIVER.
    std::stable_partition(keys.begin(), keys.end(), [](const OdbcKey &k) {
        // The stable form keeps the order within both groups: UID, DRIVER, DATABASE becomes
        // DRIVER, UID, DATABASE, and a DSN and a DRIVER stay in the order they had.
        return k.key.compare(QLatin1String("DSN"), Qt::CaseInsensitive) == 0 ||
               k.key.compare(QLatin1String("DRIVER"), Qt::CaseInsensitive) == 0;
    });
    odbc = joinOdbcConnectionString(keys);
    return true;
}
} // namespace ado
