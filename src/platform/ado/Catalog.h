// The schema view of a connection: its tables and views with their types, the columns of a
// table, and the stored queries (procedures with parameters, views without) as commands.
#pragma once
#include "Backend.h"
#include "Command.h"

#include <memory>
#include <optional>

namespace ado {
class Connection;

class Catalog {
public:
    // Makes a new, empty database at the file the connection string names ("Data Source"): a
    // SQLite file. False with error set when the file exists or cannot be written.
    static bool create(const QString &connectionString, QString &error);
    // The same at a path given whole, whatever characters its name holds.
    static bool createFile(const QString &path, QString &error);

    void setActiveConnection(std::shared_ptr<Connection> connection) {
        m_connection = std::move(connection);
    }
    const std::shared_ptr<Connection> &activeConnection() const { return m_connection; }

    std::vector<TableInfo> tables(QString &error) const;
    // The entry whose name equals the given one without regard to case.
    std::optional<TableInfo> findTable(const QString &name, QString &error) const;
    std::vector<ColumnInfo> columns(const QString &table, QString &error) const;
    // The command of the stored procedure of that name (type adCmdStoredProc, its parameters
    // declared), or of the view (type adCmdText); none with error set when there is none.
    std::shared_ptr<Command> procedureCommand(const QString &name, QString &error) const;
    std::shared_ptr<Command> viewCommand(const QString &name, QString &error) const;

    // Structure changes. Tables and columns are found by name without regard to case (an
    // unknown one fails with the collection's "Item cannot be found" text); the backend makes
    // the change or gives its refusal's text.
    bool appendTable(const QString &name, QString &error);
    bool renameTable(const QString &table, const QString &newName, QString &error);
    bool deleteTable(const QString &table, QString &error);
    bool appendColumn(const QString &table, const ColumnInfo &column, QString &error);
    bool renameColumn(const QString &table, const QString &column, const QString &newName,
                      QString &error);
    bool deleteColumn(const QString &table, const QString &column, QString &error);
    // The column of that name in the table; none with error set when there is none.
    std::optional<ColumnInfo> findColumn(const QString &table, const QString &column,
                                         QString &error) const;

private:
    IBackendConnection *backend(QString &error) const;
    std::shared_ptr<Connection> m_connection;
};
} // namespace ado
