// The common part of the backends that read desktop data files (text files, dBase and FoxPro
// tables, Excel workbooks, Access databases): each table is read from its file into a private
// SQLite database the first time a statement or the catalogue needs it, so filters,
// sorts and record walks run in one SQL dialect. The catalogue and the data types are the
// file kind's own, not SQLite's. A writable kind sees every row a statement added, changed or
// deleted and writes it to its file before the statement counts as done; when that fails the
// statement is undone. A read-only kind refuses every change.
#pragma once
#include "Backend.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QStringEncoder>
#include <QStringView>

struct sqlite3;
struct sqlite3_stmt;

namespace ado {
class LoadedFileBackend : public IBackendConnection {
public:
    ~LoadedFileBackend() override;

    QString providerName() const override { return m_provider; }
    bool isReadOnly() const override { return m_readOnly; }
    void close() override;
    void interrupt() override;
    QString quotePrefix() const override { return QStringLiteral("["); }
    QString quoteSuffix() const override { return QStringLiteral("]"); }
    std::vector<TableInfo> tables(QString &error) override;
    std::vector<ColumnInfo> columns(const QString &table, QString &error) override;
    std::vector<StoredQuery> procedures(QString &) override { return {}; }
    std::vector<StoredQuery> views(QString &) override { return {}; }
    bool run(const QString &sql, const std::vector<Parameter> &parameters, RowsetData &rows,
             ExecuteResult &result, QString &error) override;
    bool checkQuery(const QString &sql, QString &error) override;
    bool runQuery(const QString &sql, RowsetData &rows, QString &error) override;
    QVariant nextAutoNumber(const QString &table, const QString &column) override;

    // The SQLite declaration that holds values of a data type.
    static QString declarationOf(int type, int32_t size);

    // A row a statement added (op 18), changed (23) or deleted (9), by its row id.
    struct RowChange {
        int op = 0;
        int64_t rowId = 0;
    };

protected:
    LoadedFileBackend(const QString &provider, bool readOnly);
    // Makes the private database; false with error when it cannot be made.
    bool start(QString &error);
    // A table of the catalogue; it is read by loadTable when first needed.
    void addCatalogEntry(const QString &name, const QString &type = QStringLiteral("TABLE"));
    // Reads the table of that catalogue name into the database through beginTable.
    virtual bool loadTable(const QString &name, QString &error) = 0;
    // What loading the table of that catalogue name depends on, compared to tell whether a load
    // that failed would fail again; "" when not known, and the load is tried every time.
    virtual QString loadInputStamp(const QString &) const { return QString(); }
    // Writes the changed rows of a table to its file; the rows' values are read back with
    // readRow. The default refuses.
    virtual bool writeChanges(const QString &table, const std::vector<RowChange> &changes,
                              QString &error);
    // Whether the table is in the database already, loading it when it is not. A load that
    // failed is not tried again, its reason given again, while its inputs stay as they were.
    bool ensureLoaded(const QString &name, QString &error);

    // Fills one new table, row by row, in one transaction.
    class TableWriter {
    public:
        TableWriter() = default;
        ~TableWriter();
        TableWriter(const TableWriter &) = delete;
        TableWriter &operator=(const TableWriter &) = delete;
        bool isValid() const { return m_stmt != nullptr; }
        void setRowId(int64_t rowId);
        void bindNull(int column);
        void bindText(int column, QStringView text);
        void bindInteger(int column, int64_t value);
        void bindDouble(int column, double value);
        void bindBlob(int column, const QByteArray &bytes);
        // A date and time as bindValue stores a QDateTime of them.
        void bindDate(int column, QDate date, QTime time);
        void bindValue(int column, const QVariant &value);
        // The row's values are complete; rows are written in batches, so a failure may show
        // at a later row or at finish.
        bool commitRow(QString &error);
        // Ends the transaction: true when every row went in.
        bool finish(QString &error);

        static constexpr int kInsertBatch = 16;
        static constexpr qsizetype kBatchBytes = 1024 * 1024;

    private:
        friend class LoadedFileBackend;
        // A value given for a row of the batch; texts and binary data in m_texts.
        struct Slot {
            enum Kind : uint8_t { Null, Integer, Real, Text, Blob } kind = Null;
            int64_t integer = 0;
            double real = 0;
        };
        bool prepare(sqlite3 *db, int rows, sqlite3_stmt *&stmt) const;
        Slot *slot(int column); // of the row being given; null when there is no such column
        QByteArray &bytesOf(const Slot *at);
        bool write(sqlite3_stmt *stmt, QString &error); // the rows given so far
        bool writeRows(QString &error);                 // the same, by a statement of as many rows
        sqlite3 *m_db = nullptr;
        sqlite3_stmt *m_stmt = nullptr; // inserts m_batchRows rows
        QByteArray m_insert, m_places;  // "insert into ... values ", "(?, ...)"
        QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
        std::vector<Slot> m_slots;       // m_batchRows rows of m_perRow values
        std::vector<QByteArray> m_texts; // by slot
        int m_batchRows = 1, m_perRow = 0, m_firstColumn = 0, m_row = 0;
        qsizetype m_batchBytes = 0; // of the texts and binary data given since the last write
        bool m_failed = false;
    };
    // Creates the table (the columns' names, types and sizes; baseTable is set here) and
    // opens the writer; withRowIds when the caller numbers the rows itself.
    bool beginTable(const QString &name, std::vector<ColumnInfo> columns, bool withRowIds,
                    TableWriter &writer, QString &error);
    // The most columns a table of the private database takes (the engine's own limit); a
    // file with more is refused before its columns are named.
    int columnLimit() const;

    // The values of one row, in the table's column order; false when there is no such row.
    bool readRow(const QString &table, int64_t rowId, std::vector<QVariant> &values);
    // Every row with its id, in row-id order; stops when the callback answers false.
    bool forEachRow(const QString &table,
                    const std::function<bool(int64_t, const std::vector<QVariant> &)> &callback,
                    QString &error);
    const std::vector<ColumnInfo> *tableColumns(const QString &table) const;
    QString catalogName(const QString &table) const; // the catalogue's spelling; "" when none

private:
    void remapColumns(RowsetData &rows) const;
    static void updateHook(void *self, int op, const char *database, const char *table,
                           long long rowId);
    static int authorize(void *self, int action, const char *table, const char *, const char *,
                         const char *);
    bool execute(const char *sql);

    QString m_provider;
    bool m_readOnly = true;
    QString m_connectionName;
    QSqlDatabase m_database;
    sqlite3 *m_handle = nullptr;
    std::unique_ptr<IBackendConnection> m_sqlite;
    std::vector<TableInfo> m_catalog;
    QHash<QString, std::vector<ColumnInfo>> m_columns; // by lower-case table name, once loaded
    struct FailedLoad {
        QString inputs; // loadInputStamp then
        QString error;
    };
    QHash<QString, FailedLoad> m_failedLoads;         // by lower-case table name
    bool m_collecting = false;                        // a caller's statement runs
    bool m_structureRefused = false;                  // it tried to change the database's structure
    QHash<QString, std::vector<RowChange>> m_changes; // by lower-case table name
};

// The attributes of an ODBC driver's connection text ("DBQ=...;Driver={...; ...};..."), keys in
// lower case; braces keep the semicolons inside them.
std::map<QString, QString> parseOdbcAttributes(const QString &text);
// The attributes of the "Extended Properties" of a request.
std::map<QString, QString> odbcAttributesOf(const OpenRequest &request);
} // namespace ado
