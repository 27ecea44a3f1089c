// Where a SQLite database keeps its stored queries. A select without parameters is a view; any
// other query is a row of the table "lwStoredQueries" (listed in the catalogue as a system
// table): its name, its parameters as "name TYPE" pieces separated by commas (TYPE a declared
// column type such as TEXT, INTEGER, DOUBLE), and its statement in the program's dialect with
// each parameter written ":name".
#pragma once
#include <QString>

namespace ado {
class Connection;

inline const QString kStoredQueriesTable = QStringLiteral("lwStoredQueries");
// The statement that makes the table in a new database.
QString storedQueriesTableDefinition();
// Stores a query on an open connection: a view when there are no parameters and the statement
// is a select, otherwise a row of the table (made when missing). False with the connection's
// error text on failure.
bool defineStoredQuery(Connection &connection, const QString &name, const QString &parameters,
                       const QString &sql);
} // namespace ado
