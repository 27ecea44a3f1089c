/*
 * Serves the tables of a data file through a private SQLite database, reading each table in only
 * when it is first needed. start opens the database and installs hooks; loading goes from
 * ensureLoaded through loadTable, with beginTable and a TableWriter to fill a table in one
 * transaction. run executes a statement inside a savepoint, loads tables SQLite reports as missing
 * and tries again, then passes the collected row changes to writeChanges. m_collecting separates a
 * caller's statement from the backend's own work. m_columns holds the file's column types, which
 * remapColumns puts over those SQLite reports.
 */
#include "LoadedFileBackend.h"

#include "FieldValues.h"
#include "SqliteBackend.h"

#include <QSqlDriver>
#include <QSqlError>
#include <atomic>
#include <sqlite3.h>

namespace ado {
namespace {
std::atomic<int> g_databaseCount{0};
const QString kReadOnly = QStringLiteral("Cannot update. Database or object is read-only.");
const QString kStructureRefused =
    QStringLiteral("The structure of this data source cannot be changed.");

// An embedded quote is doubled, so the name a"b becomes "a""b" and stays one identifier whatever
// characters a file's table or column name holds.
QString quotedName(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// SQLite keeps only the message of the latest call on the connection, so callers read it before
// they roll back.
QString lastMessage(sqlite3 *db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The name SQLite gives in "no such table: name" (a schema prefix removed).
QString missingTable(const QString &error) {
    // run and checkQuery depend on this wording of SQLite to learn which table to load. Any other
    // message gives an empty name, which they treat as a real failure.
    static const QString prefix = QStringLiteral("no such table: ");
    if (!error.startsWith(prefix)) return {};
    QString name = error.mid(prefix.size()).trimmed();
    if (name.startsWith(QLatin1String("main."))) name = name.mid(5);
    return name;
}
} // namespace

// Splits "key=value;" pairs, with keys in lower case and a later duplicate replacing an earlier
// one. A value in braces may hold semicolons: "Driver={a; b};DBQ=c" gives driver "a; b" and dbq
// "c". Reading ends at the first stretch that has no equals sign after it.
std::map<QString, QString> parseOdbcAttributes(const QString &text) {
    std::map<QString, QString> keys;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        if (equals < 0) break;
        const QString key = text.mid(i, equals - i).trimmed().toLower();
        qsizetype j = equals + 1;
        while (j < n && text[j] == QLatin1Char(' ')) ++j;
        QString value;
        if (j < n && text[j] == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), j);
            // Without a closing brace the value runs to the end of the text, and j is set there
            // too so that the loop ends.
            value = text.mid(j + 1, close < 0 ? -1 : close - j - 1);
            j = close < 0 ? n : close + 1;
        }
        const qsizetype end = text.indexOf(QLatin1Char(';'), j);
        if (value.isEmpty()) value = text.mid(j, end < 0 ? -1 : end - j).trimmed();
        i = end < 0 ? n : end + 1;
        if (!key.isEmpty()) keys[key] = value;
    }
    return keys;
}

std::map<QString, QString> odbcAttributesOf(const OpenRequest &request) {
    // The connection string's own parser cuts at the semicolons inside a driver's braces, so
    // the extended properties are taken from the string again.
    const QString &text = request.connectionString;
    const qsizetype at = text.indexOf(QLatin1String("Extended Properties"), 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    qsizetype start = text.indexOf(QLatin1Char('='), at);
    if (start < 0) return {};
    ++start;
    while (start < text.size() && text[start] == QLatin1Char(' ')) ++start;
    QString inner;
    if (start < text.size() &&
        (text[start] == QLatin1Char('"') || text[start] == QLatin1Char('\''))) {
        // The quote that opens the value, single or double, is also the one that closes it, so the
        // other kind may appear inside. An unclosed value, like an unquoted one, runs to the end
        // of the string.
        const QChar quote = text[start];
        const qsizetype end = text.indexOf(quote, start + 1);
        inner = text.mid(start + 1, end < 0 ? -1 : end - start - 1);
    } else {
        inner = text.mid(start);
    }
    return parseOdbcAttributes(inner);
}

// SQLite derives a column's affinity from the words of its declared type. CHAR, VARCHAR and TEXT
// keep digits such as "007" as text; DATETIME has numeric affinity, under which an ISO date stays
// text because it does not look like a number. The length is not enforced by SQLite, and a size of
// 0 or less is declared as 1.
QString LoadedFileBackend::declarationOf(int type, int32_t size) {
    switch (type) {
    case adChar:
    case adWChar:
        return QStringLiteral("CHAR(%1)").arg(qMax(1, size));
    case adVarChar:
    case adVarWChar:
    case adBSTR:
        return QStringLiteral("VARCHAR(%1)").arg(qMax(1, size));
    case adLongVarChar:
    case adLongVarWChar:
        return QStringLiteral("TEXT");
    case adSmallInt:
        return QStringLiteral("SMALLINT");
    case adInteger:
        return QStringLiteral("INTEGER");
    case adUnsignedTinyInt:
    case adTinyInt:
        return QStringLiteral("BYTE");
    case adBigInt:
        return QStringLiteral("BIGINT");
    case adSingle:
        return QStringLiteral("SINGLE");
    case adDouble:
        return QStringLiteral("DOUBLE");
    case adCurrency:
        return QStringLiteral("CURRENCY");
    case adNumeric:
    case adDecimal:
        return QStringLiteral("NUMERIC");
    case adBoolean:
        return QStringLiteral("BOOLEAN");
    case adDate:
    case adDBDate:
    case adDBTime:
    case adDBTimeStamp:
        return QStringLiteral("DATETIME");
    case adGUID:
        return QStringLiteral("GUID");
    default:
        return QStringLiteral("BLOB");
    }
}

LoadedFileBackend::LoadedFileBackend(const QString &provider, bool readOnly)
    : m_provider(provider), m_readOnly(readOnly) {}

LoadedFileBackend::~LoadedFileBackend() {
    // Named with its class because virtual dispatch no longer reaches a derived class from a
    // destructor.
    LoadedFileBackend::close();
}

// Opens the database, takes the raw handle from Qt's driver, attaches the SqliteBackend to the
// same connection and installs the hooks last. On failure, whatever was already opened stays until
// close releases it.
bool LoadedFileBackend::start(QString &error) {
    // The counter gives each backend its own connection name. Qt replaces an existing connection
    // when addDatabase is called with a name already in use.
    m_connectionName = QStringLiteral("lbw-file-%1").arg(++g_databaseCount);
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // No name: SQLite's private temporary database, in memory up to its cache and then in a
    // file of its own that no other process sees, so a large file's rows are not held twice
    // in memory (here and in the rowsets read from it).
    m_database.setDatabaseName(QString());
    if (!m_database.open()) {
        error = m_database.lastError().text();
        return false;
    }
    const QVariant handle = m_database.driver()->handle();
    // The handle arrives in a QVariant, and its type name is checked before the cast because the
    // cast itself would accept any content.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        error = QStringLiteral("The SQLite driver gives no database handle.");
        return false;
    }
    m_handle = *static_cast<sqlite3 *const *>(handle.constData());
    m_sqlite = SqliteBackend::attach(m_connectionName, m_readOnly, m_provider, error);
    if (!m_sqlite) return false;
    sqlite3_update_hook(m_handle, &LoadedFileBackend::updateHook, this);
    sqlite3_set_authorizer(m_handle, &LoadedFileBackend::authorize, this);
    return true;
}

// SQLite calls this while it compiles a statement, not while it runs it. Its answers decide
// whether the statement compiles and, for a delete, how the rows are removed.
int LoadedFileBackend::authorize(void *self, int action, const char *table, const char *,
                                 const char *, const char *) {
    auto *backend = static_cast<LoadedFileBackend *>(self);
    switch (action) {
    case SQLITE_DELETE:
        // A delete of every row would empty the table at once, unseen by the update hook;
        // told to ignore the delete as a whole, SQLite deletes row by row instead.
        return table && qstrncmp(table, "sqlite_", 7) != 0 ? SQLITE_IGNORE : SQLITE_OK;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        // A statement's change of structure would live only in memory, never in the file:
        // refused, as the file would not keep it. The tables read from the file are made
        // outside statements.
        if (!backend->m_collecting) return SQLITE_OK;
        // SQLite itself reports only a general authorization error, so this flag lets run replace
        // it with a message that fits.
        backend->m_structureRefused = true;
        return SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

// The order matters: the SqliteBackend lets go of the connection first, then the hooks that point
// to this object are removed, then the database closes. m_database is replaced by an empty object
// before removeDatabase, because Qt expects no copy of a connection to be left when it is removed.
// A second call finds nothing to do.
void LoadedFileBackend::close() {
    if (m_sqlite) {
        m_sqlite->close();
        m_sqlite.reset();
    }
    if (m_handle) {
        sqlite3_update_hook(m_handle, nullptr, nullptr);
        sqlite3_set_authorizer(m_handle, nullptr, nullptr);
    }
    m_handle = nullptr;
    if (m_database.isValid()) {
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

// SQLite allows this call from another thread while a statement runs, but the connection must stay
// open until the call returns.
void LoadedFileBackend::interrupt() {
    if (m_handle) sqlite3_interrupt(m_handle);
}

// Notes the operation and rowid of each changed row under the table's lower-case name, in the
// order of the changes. It only records, since SQLite forbids an update hook to modify the
// connection that called it. Rows put in by a table load are skipped because m_collecting is off
// then.
void LoadedFileBackend::updateHook(void *self, int op, const char *, const char *table,
                                   long long rowId) {
    auto *backend = static_cast<LoadedFileBackend *>(self);
    if (!backend->m_collecting) return;
    backend->m_changes[QString::fromUtf8(table).toLower()].push_back({op, rowId});
}

bool LoadedFileBackend::execute(const char *sql) {
    return sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void LoadedFileBackend::addCatalogEntry(const QString &name, const QString &type) {
    m_catalog.push_back({name, type});
}

// Finds a name regardless of case and returns it in the catalog's own spelling, or an empty string
// when the file has no such table. The empty answer is how callers tell an unknown name.
QString LoadedFileBackend::catalogName(const QString &table) const {
    for (const TableInfo &t : m_catalog)
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) return t.name;
    return {};
}

// Null means the table is not loaded. The pointer leads into m_columns, so it must not be held
// across a load, which inserts into that container.
const std::vector<ColumnInfo> *LoadedFileBackend::tableColumns(const QString &table) const {
    const auto it = m_columns.constFind(table.toLower());
    return it == m_columns.constEnd() ? nullptr : &it.value();
}

// Makes sure a table is in SQLite, doing nothing when m_columns already has it. A load that failed
// is remembered with the stamp of its inputs: while loadInputStamp gives the same stamp, the old
// error is returned without reading again. An empty stamp turns this memory off, so such a load is
// tried each time.
bool LoadedFileBackend::ensureLoaded(const QString &name, QString &error) {
    const QString key = name.toLower();
    if (m_columns.contains(key)) return true;
    const QString entry = catalogName(name);
    if (entry.isEmpty()) {
        error = QStringLiteral("The Microsoft Jet database engine cannot find the input table or "
                               "query '%1'.")
                    .arg(name);
        return false;
    }
    if (!m_handle) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    const QString inputs = loadInputStamp(entry);
    if (const auto failed = m_failedLoads.constFind(key);
        !inputs.isEmpty() && failed != m_failedLoads.constEnd() && failed->inputs == inputs) {
        error = failed->error;
        return false;
    }
    if (loadTable(entry, error)) {
        m_failedLoads.remove(key);
        return true;
    }
    if (!inputs.isEmpty()) m_failedLoads.insert(key, {inputs, error});
    return false;
}

// Listing loads no table; the names come from the catalog alone.
std::vector<TableInfo> LoadedFileBackend::tables(QString &) {
    return m_catalog;
}

std::vector<ColumnInfo> LoadedFileBackend::columns(const QString &table, QString &error) {
    if (!ensureLoaded(table, error)) return {};
    const auto *list = tableColumns(table);
    return list ? *list : std::vector<ColumnInfo>{};
}

// Creates the table and prepares the writer, leaving a transaction open that the writer's finish
// commits. No other transaction may be open, as SQLite refuses a nested begin. The create lies
// inside the transaction, so a load that is rolled back leaves no half-filled table behind.
bool LoadedFileBackend::beginTable(const QString &name, std::vector<ColumnInfo> columns,
                                   bool withRowIds, TableWriter &writer, QString &error) {
    if (!m_handle) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    QStringList definitions, names, places;
    // Naming rowid among the inserted columns lets the caller choose each row's number instead of
    // taking the one SQLite would assign.
    if (withRowIds) {
        names << QStringLiteral("rowid");
        places << QStringLiteral("?");
    }
    for (ColumnInfo &c : columns) {
        // The base names and the nullable flags are set on the backend's own copy, which ends up
        // in m_columns and is what remapColumns later gives to results.
        c.baseTable = name;
        c.baseColumn = c.name;
        c.attributes |= adFldIsNullable | adFldMayBeNull;
        definitions << quotedName(c.name) + QLatin1Char(' ') + declarationOf(c.type, c.definedSize);
        names << quotedName(c.name);
        places << QStringLiteral("?");
    }
    // SQLite cannot create a table without columns, so a table with none gets one placeholder
    // column that m_columns does not list.
    if (definitions.isEmpty()) definitions << QStringLiteral("\"F1\" TEXT");
    const QByteArray create =
        (QStringLiteral("create table ") + quotedName(name) + QStringLiteral(" (") +
         definitions.join(QStringLiteral(", ")) + QLatin1Char(')'))
            .toUtf8();
    if (!execute("begin") || !execute(create.constData())) {
        error = lastMessage(m_handle);
        execute("rollback");
        return false;
    }
    // Rows go in kInsertBatch at a time, a statement of that many rows' values: one run of the
    // statement for each row costs SQLite more than the row itself. The engine's limit of
    // parameters can make the batch smaller.
    const int perRow = int(names.size());
    // Passing -1 reads the limit without changing it. With a limit of 1000 and 300 values per row,
    // 1000 / 300 allows 3 rows in a batch; the lower bound of 1 keeps a batch from being empty.
    const int limit = sqlite3_limit(m_handle, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    writer.m_batchRows = qBound(1, perRow > 0 ? limit / perRow : 1, TableWriter::kInsertBatch);
    writer.m_perRow = perRow;
    writer.m_firstColumn = withRowIds ? 1 : 0;
    writer.m_insert = (QStringLiteral("insert into ") + quotedName(name) + QStringLiteral(" (") +
                       names.join(QStringLiteral(", ")) + QStringLiteral(") values "))
                          .toUtf8();
    writer.m_places =
        (QLatin1Char('(') + places.join(QStringLiteral(", ")) + QLatin1Char(')')).toUtf8();
    // One slot for each value of a full batch, and a text buffer at the same index in m_texts.
    // Both are reused from batch to batch, and their sizes must stay equal because bytesOf relies
    // on the shared index.
    writer.m_slots.assign(size_t(writer.m_batchRows) * size_t(perRow), TableWriter::Slot());
    writer.m_texts.resize(writer.m_slots.size());
    // With no columns no statement is prepared. The bind calls and commitRow then do nothing, and
    // finish commits the empty table.
    if (!columns.empty() && !writer.prepare(m_handle, writer.m_batchRows, writer.m_stmt)) {
        error = lastMessage(m_handle);
        execute("rollback");
        return false;
    }
    // Set only once everything has succeeded: finish and the destructor touch the transaction only
    // when m_db is set, and the failures above have already rolled back.
    writer.m_db = m_handle;
    m_columns.insert(name.toLower(), std::move(columns));
    return true;
}

int LoadedFileBackend::columnLimit() const {
    return m_handle ? sqlite3_limit(m_handle, SQLITE_LIMIT_COLUMN, -1) : 0;
}

// A writer dropped before finish rolls its load back. After finish SQLite is in autocommit mode
// again, so nothing is undone.
LoadedFileBackend::TableWriter::~TableWriter() {
    if (m_stmt) sqlite3_finalize(m_stmt);
    if (m_db && sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
}

// Builds the insert with one group of places for each row: for two rows of two values it ends in
// "values (?, ?), (?, ?)". The extra 2 in the reserve is for the comma and blank between groups.
// The caller owns the statement.
bool LoadedFileBackend::TableWriter::prepare(sqlite3 *db, int rows, sqlite3_stmt *&stmt) const {
    QByteArray sql = m_insert;
    sql.reserve(m_insert.size() + rows * (m_places.size() + 2));
    for (int r = 0; r < rows; ++r) {
        if (r > 0) sql += ", ";
        sql += m_places;
    }
    return sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK;
}

// Maps a column of the current row to its slot, moving past the rowid when there is one. With 4
// values per row including the rowid, column 1 of row 2 is slot 2 * 4 + 2 = 10. Null for a column
// out of range or a writer without a statement, which makes the bind call a no-op.
LoadedFileBackend::TableWriter::Slot *LoadedFileBackend::TableWriter::slot(int column) {
    if (!m_stmt || column < 0 || column + m_firstColumn >= m_perRow) return nullptr;
    return &m_slots[size_t(m_row) * size_t(m_perRow) + size_t(column + m_firstColumn)];
}

QByteArray &LoadedFileBackend::TableWriter::bytesOf(const Slot *at) {
    // The slot's distance from the start of m_slots is also its index in m_texts, so the pointer
    // must come from slot().
    return m_texts[size_t(at - m_slots.data())];
}

void LoadedFileBackend::TableWriter::setRowId(int64_t rowId) {
    // Ignored when the table was begun without row ids, as the first slot of a row is then an
    // ordinary column.
    if (!m_stmt || m_firstColumn == 0) return;
    Slot &at = m_slots[size_t(m_row) * size_t(m_perRow)];
    at.kind = Slot::Integer;
    at.integer = rowId;
}

void LoadedFileBackend::TableWriter::bindNull(int column) {
    if (Slot *at = slot(column)) at->kind = Slot::Null;
}

void LoadedFileBackend::TableWriter::bindText(int column, QStringView text) {
    Slot *at = slot(column);
    if (!at) return;
    // A null view is stored as Null, while an empty text that is not null stays an empty text.
    if (text.isNull()) return bindNull(column);
    // Encoded into the slot's own buffer, kept until the rows are written: SQLite neither
    // translates nor copies the text before it stores the row.
    QByteArray &bytes = bytesOf(at);
    // requiredSpace gives an upper bound for the UTF-8 form, so the buffer is first made large
    // enough and then cut to the bytes really written.
    bytes.resize(m_encoder.requiredSpace(text.size()));
    char *end = m_encoder.appendToBuffer(bytes.data(), text);
    bytes.resize(end - bytes.constData());
    m_batchBytes += bytes.size();
    at->kind = Slot::Text;
}

void LoadedFileBackend::TableWriter::bindInteger(int column, int64_t value) {
    if (Slot *at = slot(column)) {
        at->kind = Slot::Integer;
        at->integer = value;
    }
}

void LoadedFileBackend::TableWriter::bindDouble(int column, double value) {
    if (Slot *at = slot(column)) {
        at->kind = Slot::Real;
        at->real = value;
    }
}

void LoadedFileBackend::TableWriter::bindBlob(int column, const QByteArray &bytes) {
    if (Slot *at = slot(column)) {
        bytesOf(at) = bytes;
        m_batchBytes += bytes.size();
        at->kind = Slot::Blob;
    }
}

// Writes the digits straight into the slot's buffer, without a QString in between. A date that
// writeIsoDate does not handle, such as one in the year 10000, goes through toIsoDateText and
// bindText, which overwrites the same buffer.
void LoadedFileBackend::TableWriter::bindDate(int column, QDate date, QTime time) {
    Slot *at = slot(column);
    if (!at) return;
    QByteArray &bytes = bytesOf(at);
    bytes.resize(19);
    const qsizetype n = writeIsoDate(date, time, bytes.data());
    if (n == 0) return bindText(column, toIsoDateText(QDateTime(date, time, Qt::UTC)));
    bytes.resize(n);
    at->kind = Slot::Text;
}

// Chooses the SQLite storage by the variant's own type, not by the column's. A time is stored on
// 1899-12-30, the same day toFieldValue uses, so it reads back as the same time. Flags are stored
// as 1 or 0.
void LoadedFileBackend::TableWriter::bindValue(int column, const QVariant &value) {
    if (!value.isValid() || isNull(value)) return bindNull(column);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return bindInteger(column, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return bindInteger(column, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return bindDouble(column, value.toDouble());
    case QMetaType::QByteArray:
        return bindBlob(column, value.toByteArray());
    case QMetaType::QDateTime:
        return bindText(column, toIsoDateText(value.toDateTime()));
    case QMetaType::QDate:
        return bindText(column, value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QTime:
        return bindText(column, QStringLiteral("1899-12-30 ") +
                                    value.toTime().toString(QStringLiteral("hh:mm:ss")));
    default:
        return bindText(column, value.toString());
    }
}

// Ends the current row and moves on to the next set of slots. Rows are usually only gathered here,
// so an error may belong to an earlier row of the batch.
bool LoadedFileBackend::TableWriter::commitRow(QString &error) {
    if (!m_stmt) return true;
    // A batch of long values is written before it is full, so the writer never holds more
    // than about kBatchBytes of them.
    if (++m_row < m_batchRows && m_batchBytes < kBatchBytes) return true;
    return writeRows(error);
}

bool LoadedFileBackend::TableWriter::writeRows(QString &error) {
    // A full batch uses the statement prepared in beginTable. A shorter one needs a statement with
    // fewer places, because unused places would insert extra rows of Nulls.
    if (m_row == m_batchRows) return write(m_stmt, error);
    // A shorter batch: the last rows of the table, or rows of long values.
    sqlite3_stmt *rows = nullptr;
    bool ok = prepare(m_db, m_row, rows);
    if (!ok) {
        error = lastMessage(m_db);
        m_failed = true;
    } else {
        ok = write(rows, error);
    }
    if (rows) sqlite3_finalize(rows);
    return ok;
}

// Binds the gathered slots, runs the statement once and empties the batch. SQLITE_STATIC makes
// SQLite read from m_texts directly, so those buffers must stay unchanged until sqlite3_step has
// returned. The pointers left bound afterwards do no harm because every parameter is bound again
// before the next step.
bool LoadedFileBackend::TableWriter::write(sqlite3_stmt *stmt, QString &error) {
    const size_t count = size_t(m_row) * size_t(m_perRow);
    for (size_t i = 0; i < count; ++i) {
        Slot &at = m_slots[i];
        // SQLite numbers parameters from 1, the slots count from 0.
        const int index = int(i) + 1;
        switch (at.kind) {
        case Slot::Null:
            sqlite3_bind_null(stmt, index);
            break;
        case Slot::Integer:
            sqlite3_bind_int64(stmt, index, at.integer);
            break;
        case Slot::Real:
            sqlite3_bind_double(stmt, index, at.real);
            break;
        case Slot::Text:
            sqlite3_bind_text64(stmt, index, m_texts[i].constData(),
                                sqlite3_uint64(m_texts[i].size()), SQLITE_STATIC, SQLITE_UTF8);
            break;
        case Slot::Blob:
            sqlite3_bind_blob64(stmt, index, m_texts[i].constData(),
                                sqlite3_uint64(m_texts[i].size()), SQLITE_STATIC);
            break;
        }
        at.kind = Slot::Null; // a value the next rows do not give is Null
    }
    m_row = 0;
    m_batchBytes = 0;
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    // The room of a long value is given back rather than kept for the rows to come.
    for (size_t i = 0; i < count; ++i)
        if (m_texts[i].capacity() > kBatchBytes / 16) m_texts[i] = QByteArray();
    if (rc != SQLITE_DONE) {
        error = lastMessage(m_db);
        m_failed = true;
        return false;
    }
    return true;
}

// Writes the rows still waiting and ends the transaction: commit when all went well, rollback when
// any batch failed. The statement is finalized first in either case. The result of writeRows is
// not needed here, because it sets m_failed on failure.
bool LoadedFileBackend::TableWriter::finish(QString &error) {
    if (m_stmt && m_row > 0 && !m_failed) writeRows(error);
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    if (!m_db) return false;
    if (m_failed) {
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
        return false;
    }
    if (sqlite3_exec(m_db, "commit", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = lastMessage(m_db);
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// Each attempt runs the statement in a savepoint, so that a failed statement or a refused write to
// the file leaves the tables in SQLite as they were. A table still missing is loaded between
// attempts, after the savepoint is released, since beginTable has to open its own transaction.
bool LoadedFileBackend::run(const QString &sql, const std::vector<Parameter> &parameters,
                            RowsetData &rows, ExecuteResult &result, QString &error) {
    if (!m_sqlite) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    // A statement naming a table not read yet fails once for each such table; the table is
    // read and the statement run again.
    for (size_t attempt = 0; attempt <= m_catalog.size(); ++attempt) {
        // Changes noted by an earlier attempt must not be written along with those of this one.
        m_changes.clear();
        if (!execute("savepoint lw_statement")) {
            error = lastMessage(m_handle);
            return false;
        }
        // Set only around the statement itself, so the hooks neither record nor refuse anything
        // the backend does on its own.
        m_collecting = true;
        m_structureRefused = false;
        QString failure;
        const bool ok = m_sqlite->run(sql, parameters, rows, result, failure);
        m_collecting = false;
        if (!ok && m_structureRefused) failure = m_readOnly ? kReadOnly : kStructureRefused;
        const QString missing = ok ? QString() : missingTable(failure);
        bool written = ok;
        // The file is written while the savepoint is still open, so a failure there can undo the
        // rows in SQLite as well. A read-only source is refused at this point, from the changes
        // that really happened: an update that matches no row passes.
        if (ok && !m_changes.isEmpty()) {
            if (m_readOnly) {
                failure = kReadOnly;
                written = false;
            }
            for (auto it = m_changes.cbegin(); written && it != m_changes.cend(); ++it)
                written = writeChanges(catalogName(it.key()), it.value(), failure);
        }
        // Rolling back to a savepoint undoes the work but leaves the savepoint in place; the
        // release that follows removes it in either case.
        if (!written) execute("rollback to lw_statement");
        execute("release lw_statement");
        m_changes.clear();
        if (written) {
            remapColumns(rows);
            return true;
        }
        // Loading helps only when the file has the table and it is not loaded yet. Any other
        // error, an unknown name, or a table reported missing although it is loaded ends the
        // attempts here.
        if (missing.isEmpty() || m_columns.contains(missing.toLower()) ||
            catalogName(missing).isEmpty()) {
            error = failure;
            rows = RowsetData();
            return false;
        }
        QString loadError;
        if (!ensureLoaded(missing, loadError)) {
            error = loadError;
            return false;
        }
    }
    error = QStringLiteral("The statement names too many tables.");
    return false;
}

// Compiles the statement without running it, loading one missing table for each failed attempt,
// with the same limit on attempts as run. When it returns true, the tables the statement names are
// in SQLite.
bool LoadedFileBackend::checkQuery(const QString &sql, QString &error) {
    if (!m_sqlite) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    // The tables the statement names are read in first: SQLite compiles a statement only on
    // tables it holds.
    for (size_t attempt = 0; attempt <= m_catalog.size(); ++attempt) {
        QString failure;
        if (m_sqlite->checkQuery(sql, failure)) return true;
        const QString missing = missingTable(failure);
        if (missing.isEmpty() || m_columns.contains(missing.toLower()) ||
            catalogName(missing).isEmpty()) {
            error = failure;
            return false;
        }
        if (!ensureLoaded(missing, error)) return false;
    }
    error = QStringLiteral("The statement names too many tables.");
    return false;
}

bool LoadedFileBackend::runQuery(const QString &sql, RowsetData &rows, QString &error) {
    rows = RowsetData();
    // checkQuery also tests m_sqlite, so the pointer is used only after that test has passed.
    if (!checkQuery(sql, error) || !m_sqlite->runQuery(sql, rows, error)) return false;
    remapColumns(rows);
    return true;
}

// Gives result columns the type, size and names the file declares in place of those SQLite
// reports. Columns without a base table, such as computed ones, and columns of tables not loaded
// keep what SQLite gave.
void LoadedFileBackend::remapColumns(RowsetData &rows) const {
    const size_t width = rows.columns.size();
    for (size_t c = 0; c < width; ++c) {
        ColumnInfo &info = rows.columns[c];
        if (info.baseTable.isEmpty()) continue;
        const auto *list = tableColumns(info.baseTable);
        if (!list) continue;
        for (const ColumnInfo &own : *list) {
            if (own.name.compare(info.baseColumn, Qt::CaseInsensitive) != 0) continue;
            const int before = info.type;
            info.type = own.type;
            info.definedSize = own.definedSize;
            // Whether the column may be Null is taken from the result, all other flags from the
            // table's own column.
            info.attributes = (own.attributes & ~(adFldIsNullable | adFldMayBeNull)) |
                              (info.attributes & (adFldIsNullable | adFldMayBeNull));
            info.precision = own.precision;
            info.scale = own.scale;
            info.baseTable = own.baseTable;
            info.baseColumn = own.baseColumn;
            // Packed rows convert their cells when they are read, straight to the column's own
            // type: a cell read as SQLite's declared type would be converted a second time.
            if (rows.packed && c < rows.packedTypes.size()) rows.packedTypes[c] = own.type;
            // Values lie row after row in one list, so column 1 of a result 3 wide is at 1, 4, 7
            // and so on. The conversion is skipped when the type did not change.
            if (before != own.type)
                for (size_t i = c; i < rows.values.size(); i += width)
                    rows.values[i] = toFieldValue(own.type, rows.values[i]);
            break;
        }
    }
}

// Refuses every change with the read-only message, upon which run rolls the statement back.
bool LoadedFileBackend::writeChanges(const QString &, const std::vector<RowChange> &,
                                     QString &error) {
    error = kReadOnly;
    return false;
}

QVariant LoadedFileBackend::nextAutoNumber(const QString &table, const QString &column) {
    return m_sqlite ? m_sqlite->nextAutoNumber(table, column) : QVariant(1);
}

// Reads one row by its rowid, with values in the file's own types; false when the table is not
// loaded or the row does not exist. It calls m_sqlite directly rather than run, so m_changes is
// left alone and may be in the middle of being walked.
bool LoadedFileBackend::readRow(const QString &table, int64_t rowId,
                                std::vector<QVariant> &values) {
    values.clear();
    const auto *list = tableColumns(table);
    if (!list || !m_sqlite) return false;
    RowsetData rows;
    ExecuteResult result;
    QString error;
    Parameter id;
    id.name = QStringLiteral("id");
    id.value = qlonglong(rowId);
    if (!m_sqlite->run(QStringLiteral("select * from ") + quotedName(table) +
                           QStringLiteral(" where rowid = :id"),
                       {id}, rows, result, error) ||
        rows.rowCount() != 1)
        return false;
    remapColumns(rows);
    rows.readRow(0, values);
    return true;
}

// Passes each row to the callback in rowid order until the callback returns false. The same vector
// is refilled for every row, so a callback that keeps the values must copy them.
bool LoadedFileBackend::forEachRow(
    const QString &table,
    const std::function<bool(int64_t, const std::vector<QVariant> &)> &callback, QString &error) {
    const auto *list = tableColumns(table);
    if (!list || !m_handle) {
        error = QStringLiteral("The table '%1' is not loaded.").arg(table);
        return false;
    }
    // Row by row from SQLite, so a large table is never held twice.
    const QByteArray sql = (QStringLiteral("select rowid, * from ") + quotedName(table) +
                            QStringLiteral(" order by rowid"))
                               .toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        error = lastMessage(m_handle);
        return false;
    }
    std::vector<QVariant> values(list->size());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (size_t c = 0; c < list->size(); ++c) {
            // Column 0 of the select is the rowid, so the table's own columns start at 1.
            const int column = int(c) + 1;
            QVariant v;
            switch (sqlite3_column_type(stmt, column)) {
            case SQLITE_NULL:
                v = null();
                break;
            case SQLITE_INTEGER:
                v = qlonglong(sqlite3_column_int64(stmt, column));
                break;
            case SQLITE_FLOAT:
                v = sqlite3_column_double(stmt, column);
                break;
            case SQLITE_TEXT:
                v = QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                    sqlite3_column_bytes(stmt, column));
                break;
            default:
                v = QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                               sqlite3_column_bytes(stmt, column));
            }
            values[c] = toFieldValue((*list)[c].type, v);
        }
        if (!callback(sqlite3_column_int64(stmt, 0), values)) break;
    }
    // SQLITE_ROW here means that the callback stopped the loop, which is no error.
    const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (!ok) error = lastMessage(m_handle);
    sqlite3_finalize(stmt);
    return ok;
}
} // namespace ado
