// What a connection to a database server that did not answer in time says: the server waited
// for, named as the connection string names it (its host and port, or the data source name that
// holds them), and how long it was waited for.
#pragma once
#include <QString>

namespace ado {
// "host:port" (or "host") of an ODBC connection string; "" when it names no server itself.
QString serverOfOdbcConnectionString(const QString &odbc);
// The message for a connection that was not answered within the seconds given, in the user's
// language.
QString serverDidNotAnswerMessage(const QString &odbc, int seconds);
} // namespace ado
