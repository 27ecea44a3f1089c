#include "ServerAnswer.h"

#include "Messages.h"
#include "OdbcConnectionString.h"

namespace ado {
QString serverOfOdbcConnectionString(const QString &odbc) {
    const std::vector<OdbcKey> keys = parseOdbcConnectionString(odbc);
    QString host;
    for (const char *key : {"SERVERNAME", "SERVER", "HOST", "HOSTNAME", "ADDRESS"}) {
        host = odbcValue(keys, QLatin1String(key)).trimmed();
        if (!host.isEmpty()) break;
    }
    if (host.isEmpty()) return QString();
    const QString port = odbcValue(keys, QStringLiteral("PORT")).trimmed();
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
} // namespace ado
