// The embedded backend: SQLite files (and SQLite databases QtSql already holds open, such as
// the private ones a file reader fills). Declared column types give the data types
// (VARCHAR(n) 202 of size n, TEXT and MEMO 203, CHAR(n) 130 of fixed length, INTEGER 3,
// SMALLINT 2, BYTE 17, DOUBLE and REAL 5, SINGLE 4, CURRENCY 6, DATETIME and DATE 7,
// BOOLEAN 11, BLOB and OLE 205, NUMERIC and DECIMAL 131, ...); an INTEGER PRIMARY KEY column is
// an autonumber. Statements go through toSqliteDialect, and "like" ignores the case of every
// letter. The password of the program's databases is accepted and not used.
#pragma once
#include "Backend.h"

#include <QSet>
#include <QSqlDatabase>

struct sqlite3;

namespace ado {
class SqliteBackend : public IBackendConnection {
public:
    ~SqliteBackend() override;

    // A file that begins with the SQLite header.
    static bool accepts(const OpenRequest &request);
    static std::unique_ptr<IBackendConnection> open(const OpenRequest &request, QString &error);
    // Works on a database QtSql holds open under that connection name; closing it leaves the
    // QtSql connection to its owner.
    static std::unique_ptr<IBackendConnection>
    attach(const QString &qtConnectionName, bool readOnly, const QString &provider, QString &error);

    // The data type, defined size and fixed/long attributes of a declared column type.
    static int typeOfDeclaration(const QString &declaration, int32_t &definedSize,
                                 int32_t &attributes);

    QString providerName() const override { return m_provider; }
    bool isReadOnly() const override { return m_readOnly; }
    void close() override;
    void interrupt() override;
    QString quotePrefix() const override { return QStringLiteral("["); }
    QString quoteSuffix() const override { return QStringLiteral("]"); }
    std::vector<TableInfo> tables(QString &error) override;
    std::vector<ColumnInfo> columns(const QString &table, QString &error) override;
    std::vector<StoredQuery> procedures(QString &error) override;
    std::vector<StoredQuery> views(QString &error) override;
    bool run(const QString &sql, const std::vector<Parameter> &parameters, RowsetData &rows,
             ExecuteResult &result, QString &error) override;
    // Rows read forward only are stepped from the statement as they are walked, a few hundred
    // at a time.
    bool runForward(const QString &sql, const std::vector<Parameter> &parameters, RowsetData &rows,
                    QString &error) override;
    bool checkQuery(const QString &sql, QString &error) override;
    bool runQuery(const QString &sql, RowsetData &rows, QString &error) override;
    QVariant nextAutoNumber(const QString &table, const QString &column) override;
    // Each level is a savepoint; the outermost one begins and ends the transaction.
    bool beginTransaction(int level, QString &error) override;
    bool commitTransaction(int level, QString &error) override;
    bool rollbackTransaction(int level, QString &error) override;

    // SQLite tables have at least one column: a table made without any holds a hidden
    // placeholder column until its first column is added. The placeholder never shows in the
    // catalogue or in rows. Only files are changed; a database a reader filled refuses.
    bool createTable(const QString &name, QString &error) override;
    bool renameTable(const QString &table, const QString &newName, QString &error) override;
    bool dropTable(const QString &table, QString &error) override;
    bool addColumn(const QString &table, const ColumnInfo &column, QString &error) override;
    bool renameColumn(const QString &table, const QString &column, const QString &newName,
                      QString &error) override;
    bool dropColumn(const QString &table, const QString &column, QString &error) override;
    // The declared type a new column of that data type is made with (its type read back may be
    // another: CHAR gives adWChar); false for a code that is no data type.
    static bool declarationOfType(int type, int32_t definedSize, int precision, int scale,
                                  QString &declaration);

private:
    bool canChangeStructure(QString &error) const;
    bool execute(const QString &sql, QString &error);
    SqliteBackend() = default;
    bool prepare(QString &error);
    bool hasTable(const QString &name);
    bool runRows(const QString &sql, const std::vector<Parameter> &parameters, RowsetData &rows,
                 ExecuteResult &result, QString &error, bool forward);

    QString m_connectionName;
    bool m_ownsConnection = false;
    QSqlDatabase m_database;
    sqlite3 *m_handle = nullptr;
    bool m_readOnly = false;
    bool m_utf16 = false; // the file stores its texts in UTF-16
    QString m_provider = QStringLiteral("SQLite");
    // The statements of rows read forward only that are still being read: ended before the
    // database closes.
    std::vector<std::weak_ptr<RowFeed>> m_feeds;
    // The statements (with their parameters' values) stopped at their deadline: each fails at
    // once when it is run again, rather than taking the whole time again.
    std::shared_ptr<QSet<QString>> m_stopped = std::make_shared<QSet<QString>>();
};
} // namespace ado
