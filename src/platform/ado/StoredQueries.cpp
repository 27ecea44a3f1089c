/*
 * Builds SQL text for storing a query and runs it through the connection, quoting names and values
 * itself because they are joined into the statement, not bound as parameters.
 */
#include "StoredQueries.h"

#include "Connection.h"

namespace ado {
namespace {
// Doubles inner single quotes so the text cannot end the literal early: it's becomes 'it''s'.
QString literal(QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}
QString name(QString text) {
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}
} // namespace

// Name is the primary key, so inserting a second row under the same name fails.
QString storedQueriesTableDefinition() {
    return QStringLiteral("create table if not exists ") + name(kStoredQueriesTable) +
           QStringLiteral(" (Name VARCHAR(64) PRIMARY KEY NOT NULL, Parameters TEXT, SQL TEXT "
                          "NOT NULL)");
}

bool defineStoredQuery(Connection &connection, const QString &queryName, const QString &parameters,
                       const QString &sql) {
    // Only the first word is tested: a query beginning with "with" becomes a table row even
    // without parameters.
    if (parameters.trimmed().isEmpty() &&
        sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
        return connection.execute(QStringLiteral("create view ") + name(queryName) +
                                  QStringLiteral(" as ") + sql);
    // The insert runs only if the table statement succeeded.
    return connection.execute(storedQueriesTableDefinition()) &&
           connection.execute(QStringLiteral("insert into ") + name(kStoredQueriesTable) +
                              QStringLiteral(" (Name, Parameters, SQL) values (") +
                              literal(queryName) + QStringLiteral(", ") + literal(parameters) +
                              QStringLiteral(", ") + literal(sql) + QLatin1Char(')'));
}
} // namespace ado
