/*
 * The name of a server is read out of an ODBC connection string and put into the messages for a
 * connection that was not answered or was given up. Where the string names no host, its data
 * source name takes that place. The waiter that programs install is one value for the whole
 * process, set and read through the same function.
 */
#include "ServerAnswer.h"

#include "Backend.h"
#include "Messages.h"
#include "OdbcConnectionString.h"

namespace ado {
QString serverOfOdbcConnectionString(const QString &odbc) {
    const std::vector<OdbcKey> keys = parseOdbcConnectionString(odbc);
    QString host;
    // The first key with a non-blank value wins, so SERVERNAME goes before HOST when a string has
    // both.
    for (const char *key : {"SERVERNAME", "SERVER", "HOST", "HOSTNAME", "ADDRESS"}) {
        host = odbcValue(keys, QLatin1String(key)).trimmed();
        if (!host.isEmpty()) break;
    }
    if (host.isEmpty()) return QString();
    const QString port = odbcValue(keys, QStringLiteral("PORT")).trimmed();
    // Host "db1" with port "5432" gives "db1:5432"; a port without a host was already answered
    // with "" above.
    return port.isEmpty() ? host : host + QLatin1Char(':') + port;
}

QString serverDidNotAnswerMessage(const QString &odbc, int seconds) {
    const QString server = serverOfOdbcConnectionString(odbc);
    if (!server.isEmpty())
        return localizeMessage(
            QStringLiteral("The database server '{%s}' did not answer within {%s} seconds."),
            {server, seconds});
    const QString dsn = odbcValue(parseOdbcConnectionString(odbc), QStringLiteral("DSN"));
    return localizeMessage(QStringLiteral("The database server of the data source '{%s}' did not "
                                          "answer within {%s} seconds."),
                           {dsn, seconds});
}

QString serverOfRequest(const OpenRequest &request) {
    QString odbc, error;
    // A request that yields no connection string has no server to name; the error text is dropped
    // here.
    if (!odbcConnectionString(request, odbc, error)) return QString();
    const QString server = serverOfOdbcConnectionString(odbc);
    return server.isEmpty() ? odbcValue(parseOdbcConnectionString(odbc), QStringLiteral("DSN"))
                            : server;
}

namespace {
ServerWaiter &installedWaiter() {
    // Built on first use, so it exists however early a waiter is set. It starts empty, and calling
    // an empty std::function throws, so callers test it first.
    static ServerWaiter waiter;
    return waiter;
}
} // namespace

void setServerWaiter(ServerWaiter waiter) {
    installedWaiter() = std::move(waiter);
}

const ServerWaiter &serverWaiter() {
    return installedWaiter();
}

QString connectionCancelledMessage(const QString &server) {
    return localizeMessage(QStringLiteral("The connection to the database server '{%s}' was "
                                          "cancelled before the server answered."),
                           {server});
}
} // namespace ado
