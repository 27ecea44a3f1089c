// ODBC data sources through QtSql's ODBC driver over the unixODBC driver manager. Rows are
// materialised like the SQLite rowsets; the catalogue (tables, columns, primary keys, the types
// new columns are made with), the identifier quotes and the base table of each result column
// come from the ODBC catalogue functions on the driver's own connection handle; a query's rows
// are fetched a block at a time into columns bound once where the driver allows; a query of a
// PostgreSQL source runs on a thread of its own, which fetches the rows after the first block
// while the first ones are read. Statements of the program's dialect are turned into the
// source's own (toOdbcDialect). A read-only address
// opens read-only: the driver is told so, statements that are not queries are refused here, and
// a PostgreSQL session is made read-only on the server too. Logins time out after the
// connection's time-out, statements after 30 seconds.
#pragma once
#include "Backend.h"

#include <QSet>
#include <QSqlDatabase>
#include <functional>
#include <map>

namespace ado {
class OdbcBackend : public IBackendConnection {
public:
    ~OdbcBackend() override;

    static bool accepts(const OpenRequest &request);
    static std::unique_ptr<IBackendConnection> open(const OpenRequest &request, QString &error);
    // Whether QtSql's ODBC driver is installed.
    static bool isAvailable();

    // The data type of an ODBC column from its SQL type and the data source's type name (a
    // PostgreSQL "bool" read as text is still a Boolean), with its defined size and the fixed
    // and long attributes. adEmpty for a type the program does not know (intervals, say).
    static int typeOfOdbcColumn(int sqlType, const QString &typeName, int64_t columnSize,
                                int32_t &definedSize, int32_t &attributes);

    QString dbmsName() const { return m_dbms; }
    QString driverName() const { return m_driver; }

    QString providerName() const override { return QStringLiteral("MSDASQL"); }
    bool isReadOnly() const override { return m_readOnly; }
    void close() override;
    void interrupt() override;
    void moveToThread(QThread *thread) override;
    QString quotePrefix() const override { return m_quotePrefix; }
    QString quoteSuffix() const override { return m_quoteSuffix; }
    std::vector<TableInfo> tables(QString &error) override;
    std::vector<ColumnInfo> columns(const QString &table, QString &error) override;
    std::vector<StoredQuery> procedures(QString &error) override;
    std::vector<StoredQuery> views(QString &error) override;
    // Within the time of a statement (StatementDeadline): a SQLite driver's statement is stopped
    // at it; a PostgreSQL server's session stops its own.
    bool run(const QString &sql, const std::vector<Parameter> &parameters, RowsetData &rows,
             ExecuteResult &result, QString &error) override;
    bool checkQuery(const QString &sql, QString &error) override;
    bool runQuery(const QString &sql, RowsetData &rows, QString &error) override;
    QVariant nextAutoNumber(const QString &table, const QString &column) override;

    bool createTable(const QString &name, QString &error) override;
    bool renameTable(const QString &table, const QString &newName, QString &error) override;
    bool dropTable(const QString &table, QString &error) override;
    bool addColumn(const QString &table, const ColumnInfo &column, QString &error) override;
    bool renameColumn(const QString &table, const QString &column, const QString &newName,
                      QString &error) override;
    bool dropColumn(const QString &table, const QString &column, QString &error) override;

    // Level 1 turns the driver's automatic commit off until it ends; inner levels are savepoints.
    bool beginTransaction(int level, QString &error) override;
    bool commitTransaction(int level, QString &error) override;
    bool rollbackTransaction(int level, QString &error) override;

private:
    // The statements (with their parameters' values) a SQLite driver stopped at their deadline:
    // each fails at once when it is run again.
    QSet<QString> m_stopped;
    bool runStatement(const QString &sql, const std::vector<Parameter> &parameters,
                      RowsetData &rows, ExecuteResult &result, QString &error);
    // The statement in the source's own dialect; false (with the reason) on a closed connection.
    bool toSourceStatement(const QString &sql, const std::vector<Parameter> &parameters,
                           QString &statement, std::vector<QVariant> &values, QString &error) const;
    // The statement in the source's own dialect when it is a single query; otherwise false with
    // the reason.
    bool oneQuery(const QString &sql, QString &statement, QString &error) const;
    // The work done where the data source refuses every change; false with the reason when it
    // cannot be made so, or the work fails.
    bool readOnlyWork(const std::function<bool(QString &)> &work, QString &error);
    OdbcBackend() = default;
    struct TableEntry {
        QString name;
        QString schema;
        QString type;
    };
    std::vector<TableEntry> tableEntries(QString &error);
    bool findTable(const QString &table, TableEntry &entry, QString &error);
    // The key of a table by its name, or in the schema named (no table list asked for).
    const std::vector<QString> &primaryKey(const QString &table, const QString &inSchema = {});
    // The source's name of the type a new column of that data type is made with, and what it
    // takes in parentheses: 0 nothing, 1 a length, 2 a precision and a scale.
    bool typeName(int adoType, QString &declaration, int &parameters, QString &error);
    bool changeStructure(const QString &sql, QString &error);
    bool execute(const QString &sql, QString &error); // as it stands, nothing translated
    // Packs the rows still coming of every query's feed, before the connection changes (a
    // transaction ends, a change is written, the structure changes) or closes.
    void finishFeeds();
    bool quote(const QString &name, QString &quoted, QString &error) const;

    QString m_connectionName;
    QSqlDatabase m_database;
    void *m_connection = nullptr; // the driver's ODBC connection handle
    bool m_readOnly = false;
    bool m_transactionOpen = false; // a transaction of level 1 is open
    // The driver reads a value of a block of fetched rows again (rows are fetched in blocks).
    bool m_blockFetch = false;
    // A query runs on a feed's thread, which fetches its rows after the first block (RowFeed);
    // the feeds whose rows may still be coming.
    bool m_rowsAhead = false;
    // Every statement of the session is given its time on the server once, when the
    // connection opens, rather than statement by statement (two more round trips each).
    bool m_sessionTimeout = false;
    std::vector<std::weak_ptr<RowFeed>> m_feeds;
    QString m_quotePrefix;
    QString m_quoteSuffix;
    QString m_searchEscape;
    QString m_dbms;
    QString m_driver;
    // Primary key columns by lower-case table ("schema.table" where the schema was named).
    std::map<QString, std::vector<QString>> m_keys;
};
} // namespace ado
