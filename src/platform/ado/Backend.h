// The seam between the data-access objects and the engines behind them. A backend opens what a
// connection string names and answers catalogue questions, runs statements and materialises
// their rows; the objects above (Connection, Command, the rowsets) are the same for every
// backend. A new engine (a file reader loading into SQLite, ODBC through QtSql) implements
// IBackendConnection and registers a BackendEntry; nothing above changes.
#pragma once
#include "PackedRows.h"
#include "Parameter.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QThread;

namespace ado {
// One column of a rowset or a table.
struct ColumnInfo {
    QString name;
    int type = adVarWChar;
    int32_t definedSize = 0;
    int32_t attributes = 0;
    int precision = 0;
    int scale = 0;
    QString baseTable;          // the table the column is read from; empty for an expression
    QString baseColumn;         // its name there
    QString baseSchema;         // the schema of that table, where the source names one
    bool key = false;           // part of the table's primary key
    bool autoIncrement = false; // numbered by the database when a row is added
};

// The numbers a number column can hold as its data source keeps them: the sign its file writes
// decimals with, the decimals it keeps and the range it can write. A value with more decimals
// or outside the range would be stored as another number, or not at all.
struct NumberForm {
    QChar decimalSign = QLatin1Char('.');
    int decimals = -1; // -1: as many as a double holds
    bool bounded = false;
    double lowest = 0, highest = 0; // when bounded
};
// The form a column's type gives: whole numbers of its size for the integer types, four
// decimals for currency, the precision and scale of a decimal or numeric column that states
// them, the range of a single; no limit for a double.
NumberForm numberFormOfType(const ColumnInfo &column);

// An entry of the catalogue: "TABLE", "VIEW" or "SYSTEM TABLE".
struct TableInfo {
    QString name;
    QString type;
};

// A stored query: a view (a select without parameters) or a procedure with named parameters.
struct StoredQuery {
    QString name;
    QString sql;
    std::vector<Parameter> parameters;
};

// The rows of a statement that are still coming after the statement returned: a backend reads
// them on a thread of its own while the first ones are walked, and hands them over in order,
// into the rowset's packed rows, on the thread that reads the rowset.
class RowFeed {
public:
    virtual ~RowFeed() = default;
    // Adds the rows that have come since the last call to the rowset's packed rows (waiting
    // for some when none has); false when no more will come, with error empty when they all
    // came and the reason when they ended early.
    virtual bool more(QString &error) = 0;
};

// The rows of a statement, held in memory: values row after row (row r, column c at
// r * columns.size() + c), Null as ado::null(); or, from a backend that packs them, in packed
// (values then stays empty), each column's cells read as packedTypes gives and then converted
// to the column's own type when a backend has given it another. The members below read and
// change rows in either form. Copies share their packed rows until one of them changes a row.
struct RowsetData {
    std::vector<ColumnInfo> columns;
    std::vector<QVariant> values;
    std::shared_ptr<PackedRows> packed;
    std::vector<int> packedTypes;
    // The rows still coming into packed, until they all came; then the reason they ended
    // early, if they did.
    mutable std::shared_ptr<RowFeed> feed;
    mutable QString feedError;

    // Rows read forward only (forwardOnly): the packed rows hold the rows from firstRow on, the
    // rows before it having been walked and dropped when the next ones were asked for. Such
    // rows are read in order and never changed.
    bool forwardOnly = false;
    mutable size_t firstRow = 0;

    // Asked for each record a rowset steps over and each value read from it, so kept inline.
    // The count of all the rows: it waits for the rows still coming (rows read forward only are
    // dropped as they come).
    size_t rowCount() const {
        if (feed) [[unlikely]]
            settle();
        if (packed) return firstRow + packed->rowCount();
        return columns.empty() ? 0 : values.size() / columns.size();
    }
    // Whether the row is there, waiting for rows still coming only until it came (or no more
    // will). Rows read forward only that come before the row asked for are dropped.
    bool hasRow(size_t row) const {
        if (row < firstRow) return true;
        if (packed && row - firstRow < packed->rowCount()) return true;
        while (feed) {
            if (forwardOnly) dropWalked();
            takeMore();
            if (packed && row - firstRow < packed->rowCount()) return true;
        }
        return row < rowCount();
    }
    // Waits for all the rows still coming.
    void settle() const {
        while (feed) {
            if (forwardOnly) dropWalked();
            takeMore();
        }
    }
    QVariant value(size_t row, size_t column) const;
    // The values of a row, in column order.
    void readRow(size_t row, std::vector<QVariant> &rowValues) const;
    // Rows added, changed and removed; a row's values are in column order.
    void appendRow(const std::vector<QVariant> &rowValues);
    void replaceRow(size_t row, const std::vector<QVariant> &rowValues);
    void eraseRow(size_t row);
    bool returnsRows = false; // false for a statement that gives no rows at all (an insert)

private:
    void takeMore() const {
        if (!feed->more(feedError)) feed.reset();
    }
    void dropWalked() const {
        if (!packed) return;
        firstRow += packed->rowCount();
        packed->clear();
    }
};

struct ExecuteResult {
    int64_t rowsAffected = 0;
    QVariant lastInsertId;
};

// What a connection string asks for, as the backends see it.
struct OpenRequest {
    QString connectionString;
    std::map<QString, QString> keys; // keys in lower case, values unquoted
    QString filePath;                // the file the string names ("Data Source"), when it names one
    // The file or folder the caller named beside the string, taken whole: it wins over the
    // string's "Data Source", "DBQ" and "SourceDB", which cannot carry every file name.
    QString sourcePath;
    QByteArray header; // the first bytes of that file (up to 512)
    bool readOnly = false;
    QString userId;
    QString password;
    int timeoutSeconds = 15;
    QString value(const QString &key) const; // "" when absent
};

class IBackendConnection {
public:
    virtual ~IBackendConnection() = default;
    virtual QString providerName() const = 0;
    virtual bool isReadOnly() const = 0;
    virtual void close() = 0;
    // Ends a statement running on another thread's behalf; nothing when none runs.
    virtual void interrupt() {}
    // Hands the connection, made on the thread that calls this, to the thread that will use it.
    virtual void moveToThread(QThread *) {}
    // Whether a data file whose rows the connection holds was changed or removed since it was
    // read or last written through the connection: those rows are then an older copy.
    virtual bool isDataChangedOutside() const { return false; }

    // Identifier quotes of the statements the backend takes.
    virtual QString quotePrefix() const = 0;
    virtual QString quoteSuffix() const = 0;

    // Catalogue, in the engine's own order. Failures set error and give what was read.
    virtual std::vector<TableInfo> tables(QString &error) = 0;
    virtual std::vector<ColumnInfo> columns(const QString &table, QString &error) = 0;
    virtual std::vector<StoredQuery> procedures(QString &error) = 0;
    virtual std::vector<StoredQuery> views(QString &error) = 0;

    // Runs a statement of the program's dialect with named parameters and materialises its
    // rows. False with the engine's description on failure.
    virtual bool run(const QString &sql, const std::vector<Parameter> &parameters, RowsetData &rows,
                     ExecuteResult &result, QString &error) = 0;
    // A user's query (a filter statement, a document's custom query), judged without running
    // it: true when it is one statement that returns rows and changes nothing in the data
    // source; false with the reason otherwise. The default cannot tell and refuses.
    virtual bool checkQuery(const QString &sql, QString &error);
    // Runs a statement checkQuery accepts so that it cannot change the data source (a read-only
    // session or transaction); it is checked again first. The default refuses.
    virtual bool runQuery(const QString &sql, RowsetData &rows, QString &error);
    // Runs a statement for rows read forward only (RowsetData::forwardOnly): a backend that can
    // gives them as they are read, holding a bounded number at a time; by default they are all
    // read at once, as run() reads them.
    virtual bool runForward(const QString &sql, const std::vector<Parameter> &parameters,
                            RowsetData &rows, QString &error);
    // How a number column of the table (the column as a rowset of the table reports it) holds
    // its numbers; by default as its type says (numberFormOfType).
    virtual NumberForm numberForm(const QString &table, const ColumnInfo &column) const;
    // The number the database will give the next row of the table in that autonumber column;
    // Null when the database tells it only once the row is written.
    virtual QVariant nextAutoNumber(const QString &table, const QString &column) = 0;

    // Structure changes, on names as the catalogue reports them. A backend that cannot change
    // its data source's structure keeps these refusals (false, with a text saying so); one that
    // can quotes every name with its own quotes, the closing quote doubled inside a name.
    // A new column: name, type, defined size (sized types), precision and scale (numeric
    // types); nullable when its attributes hold adFldIsNullable.
    virtual bool createTable(const QString &name, QString &error);
    virtual bool renameTable(const QString &table, const QString &newName, QString &error);
    virtual bool dropTable(const QString &table, QString &error);
    virtual bool addColumn(const QString &table, const ColumnInfo &column, QString &error);
    virtual bool renameColumn(const QString &table, const QString &column, const QString &newName,
                              QString &error);
    virtual bool dropColumn(const QString &table, const QString &column, QString &error);

    // Nested transactions, level 1 the outermost: begin opens the level, commit keeps what was
    // done inside it, roll back undoes it; both end it. An engine without transactions answers
    // false with the reason.
    virtual bool beginTransaction(int level, QString &error);
    virtual bool commitTransaction(int level, QString &error);
    virtual bool rollbackTransaction(int level, QString &error);
};

struct BackendEntry {
    QString name;
    // True when this backend opens what the request names (decided on the file's first bytes,
    // not on the provider the string names).
    std::function<bool(const OpenRequest &)> accepts;
    // The open connection, or none with error set.
    std::function<std::unique_ptr<IBackendConnection>(const OpenRequest &, QString &error)> open;
    // Whether the connection may wait for a server (the program's waiter is then shown while it
    // is made, on a thread of its own: see setServerWaiter).
    bool reachesServer = false;
};

// Why a user's query was refused unrun: it is not one statement that only reads records.
QString notAQueryMessage();
// Why a user's query was refused unrun: it calls load_extension, which loads a library into the
// program, in the user's language.
QString loadsLibraryMessage();
// Whether a reason is one of the two above: the statement was refused for what it does, not for
// a table or field it names.
bool isRefusedForWhatItDoes(const QString &reason);

// Backends are asked in the order they were registered; the built-in SQLite backend first.
void registerBackend(BackendEntry entry);
const std::vector<BackendEntry> &backends();
// Whether a connection of the embedded backend (SQLite through QtSql) can be made at all.
bool isEmbeddedBackendAvailable();
} // namespace ado
