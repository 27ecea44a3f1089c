/*
 * Looks up and changes the schema of a connection, and creates new SQLite files without one. Each
 * lookup or change first gets the connection's backend, which fails with a text when there is no
 * open one. Names are then matched against the backend's own lists without regard to case, and the
 * change is made with the spelling found there. Lists come back by value and an empty one can mean
 * failure, so the error text tells the two apart; callers should pass it in empty.
 */
#include "Catalog.h"

#include "Connection.h"
#include "ConnectionString.h"
#include "Messages.h"
#include "StoredQueries.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace ado {
namespace {
const QString kNoItem = QStringLiteral(
    "Item cannot be found in the collection corresponding to the requested name or ordinal.");
} // namespace

// A string without the key gives an empty path, which createFile refuses with its own text.
bool Catalog::create(const QString &connectionString, QString &error) {
    const auto keys = parseConnectionString(connectionString);
    const auto source = keys.find(QStringLiteral("data source"));
    return createFile(source == keys.end() ? QString() : source->second, error);
}

bool Catalog::createFile(const QString &path, QString &error) {
    if (path.isEmpty()) {
        error = localizeMessage(QStringLiteral("The connection string names no data source."), {});
        return false;
    }
    // This must come before the open: SQLITE_OPEN_CREATE also opens a file that is already there,
    // and the clean-up below would then delete it on a failure.
    if (QFileInfo::exists(path)) {
        error = QStringLiteral("Database already exists.");
        return false;
    }
    sqlite3 *db = nullptr;
    // SQLite takes file names as UTF-8, whatever the system's own encoding is.
    const QByteArray file = path.toUtf8();
    int rc =
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // Writing the stored-query table writes the file's header, which tells it is a database.
        const QByteArray definition = storedQueriesTableDefinition().toUtf8();
        rc = sqlite3_exec(db, definition.constData(), nullptr, nullptr, nullptr);
    }
    // The message belongs to the handle, so it is copied before the close. SQLite also accepts a
    // null handle in both calls, which is what is left when it had no memory for one.
    if (rc != SQLITE_OK) error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    // A half-made file would make the next attempt fail with "Database already exists." It is
    // removed after the close because Windows does not delete a file that SQLite holds open.
    if (rc != SQLITE_OK) QFile::remove(path);
    return rc == SQLITE_OK;
}

// The pointer is borrowed from the connection and is good only until that is closed. A catalog
// without a connection and one whose connection is closed give the same error.
IBackendConnection *Catalog::backend(QString &error) const {
    IBackendConnection *b = m_connection ? m_connection->backend() : nullptr;
    if (!b)
        error = QStringLiteral("Operation is not allowed on an object referencing a closed or "
                               "invalid connection.");
    return b;
}

std::vector<TableInfo> Catalog::tables(QString &error) const {
    IBackendConnection *b = backend(error);
    return b ? b->tables(error) : std::vector<TableInfo>{};
}

std::optional<TableInfo> Catalog::findTable(const QString &name, QString &error) const {
    for (const TableInfo &t : tables(error))
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return t;
    // A text already set by the listing is kept, so a failed listing is not reported as an unknown
    // name.
    if (error.isEmpty()) error = kNoItem;
    return std::nullopt;
}

std::vector<ColumnInfo> Catalog::columns(const QString &table, QString &error) const {
    IBackendConnection *b = backend(error);
    return b ? b->columns(table, error) : std::vector<ColumnInfo>{};
}

std::shared_ptr<Command> Catalog::procedureCommand(const QString &name, QString &error) const {
    IBackendConnection *b = backend(error);
    if (!b) return nullptr;
    for (const StoredQuery &q : b->procedures(error)) {
        if (q.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        auto command = std::make_shared<Command>();
        // The command shares ownership of the connection, so it can outlive this catalog.
        command->activeConnection = m_connection;
        // The text is the query's SQL and not its name; the name goes in its own member.
        command->commandText = q.sql;
        command->commandType = adCmdStoredProc;
        command->name = q.name;
        command->parameters = q.parameters;
        return command;
    }
    if (error.isEmpty()) error = kNoItem;
    return nullptr;
}

std::shared_ptr<Command> Catalog::viewCommand(const QString &name, QString &error) const {
    IBackendConnection *b = backend(error);
    if (!b) return nullptr;
    for (const StoredQuery &q : b->views(error)) {
        if (q.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        auto command = std::make_shared<Command>();
        command->activeConnection = m_connection;
        QString inner = q.name;
        // A closing quote inside the name is doubled so that it does not end the name early: with
        // [ and ] as quotes, the view a]b becomes [a]]b].
        inner.replace(b->quoteSuffix(), b->quoteSuffix() + b->quoteSuffix());
        command->commandText =
            QStringLiteral("select * from ") + b->quotePrefix() + inner + b->quoteSuffix();
        command->commandType = adCmdText;
        command->name = q.name;
        return command;
    }
    if (error.isEmpty()) error = kNoItem;
    return nullptr;
}
} // namespace ado

namespace ado {
std::optional<ColumnInfo> Catalog::findColumn(const QString &table, const QString &column,
                                              QString &error) const {
    const auto found = findTable(table, error);
    if (!found) return std::nullopt;
    // The columns are asked for under the spelling findTable gave, so "orders" works for a table
    // stored as "Orders".
    for (const ColumnInfo &c : columns(found->name, error))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c;
    if (error.isEmpty()) error = kNoItem;
    return std::nullopt;
}

// Nothing is looked up here; a name that is already taken is left for the backend to judge.
bool Catalog::appendTable(const QString &name, QString &error) {
    IBackendConnection *b = backend(error);
    return b && b->createTable(name, error);
}

bool Catalog::renameTable(const QString &table, const QString &newName, QString &error) {
    IBackendConnection *b = backend(error);
    if (!b) return false;
    const auto found = findTable(table, error);
    // Only the old name is resolved. The new one goes to the backend as given.
    return found && b->renameTable(found->name, newName, error);
}

bool Catalog::deleteTable(const QString &table, QString &error) {
    IBackendConnection *b = backend(error);
    if (!b) return false;
    const auto found = findTable(table, error);
    return found && b->dropTable(found->name, error);
}

bool Catalog::appendColumn(const QString &table, const ColumnInfo &column, QString &error) {
    IBackendConnection *b = backend(error);
    if (!b) return false;
    const auto found = findTable(table, error);
    return found && b->addColumn(found->name, column, error);
}

bool Catalog::renameColumn(const QString &table, const QString &column, const QString &newName,
                           QString &error) {
    IBackendConnection *b = backend(error);
    if (!b) return false;
    const auto found = findColumn(table, column, error);
    // A column that names a base table is renamed in that table, which need not be the one it was
    // listed under. Otherwise the caller's table name is used; it differs from the stored one in
    // letter case at most.
    return found && b->renameColumn(found->baseTable.isEmpty() ? table : found->baseTable,
                                    found->name, newName, error);
}

bool Catalog::deleteColumn(const QString &table, const QString &column, QString &error) {
    IBackendConnection *b = backend(error);
    if (!b) return false;
    const auto found = findColumn(table, column, error);
    // The table is chosen as in renameColumn.
    return found &&
           b->dropColumn(found->baseTable.isEmpty() ? table : found->baseTable, found->name, error);
}
} // namespace ado
