/*
 * Gives an ADO-style layer its access to a SQLite file through the raw handle of a Qt database
 * connection. A connection is either opened and owned here or borrowed from the program, and both
 * ways end in prepare(), which must succeed before statements can run. Callers' SQL meets in
 * runRows(), which translates it, binds values, describes the columns and packs the rows. A
 * forward rowset keeps its statement open in a SqliteRowFeed, so close() ends the feeds before it
 * lets the database go. Structure changes first pass canChangeStructure() and then run as plain
 * SQL.
 */
#include "SqliteBackend.h"

#include "FieldValues.h"
#include "PackedRows.h"
#include "SqlDialect.h"
#include "StatementDeadline.h"
#include "StoredQueries.h"

#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <atomic>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <unicode/ucol.h>
#include <utility>

namespace ado {
namespace {
// Qt keeps its connections under their names, so each open() needs a name of its own. The counter
// is atomic so that two threads opening at once get different numbers.
std::atomic<int> g_connectionCount{0};

// The column a table made without columns holds until its first column is added.
const QString kNoFieldsColumn = QStringLiteral("lw_table_without_fields");

// The length comes in bytes, as SQLite counts it, and is halved because a QChar is two bytes: 6
// bytes are 3 characters.
QString fromUtf16(const void *text, int bytes) {
    return QString(reinterpret_cast<const QChar *>(text), bytes / 2);
}

// Whether the statement calls load_extension anywhere: its compiled program (EXPLAIN, which
// runs nothing) is read for a call of the function.
bool callsLoadExtension(sqlite3 *db, const char *sql) {
    // A function is called by its name as written: a statement without it calls none.
    if (!sql || !QByteArray(sql).toLower().contains("load_extension")) return false;
    // With "explain " in front, stepping gives the compiled program row by row instead of the
    // statement's own results.
    const QByteArray text = QByteArray("explain ") + sql;
    sqlite3_stmt *explain = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &explain, nullptr) !=
            SQLITE_OK ||
        !explain) {
        sqlite3_finalize(explain);
        return true; // not to be told apart: refused
    }
    bool calls = false;
    // One row is one instruction; the loop stops at the first call found.
    while (!calls && sqlite3_step(explain) == SQLITE_ROW) {
        const auto *opcode = reinterpret_cast<const char *>(sqlite3_column_text(explain, 1));
        // The columns: addr, opcode, p1, p2, p3, p4 ...
        const auto *p4 = reinterpret_cast<const char *>(sqlite3_column_text(explain, 5));
        // For a function instruction p4 reads as the name and argument count, such as
        // "load_extension(1)". Comparing up to the parenthesis finds it with one argument or two
        // and leaves out longer names that only begin alike.
        calls = opcode && p4 && std::strstr(opcode, "Func") &&
                qstrnicmp(p4, "load_extension(", 15) == 0;
    }
    sqlite3_finalize(explain);
    return calls;
}

// The message belongs to the connection and is replaced by later calls on it, so this has to be
// called right after the failure, before other SQLite work.
QString lastMessage(sqlite3 *db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The name is taken by value because replace() changes it in place. A quote inside is doubled: a"b
// becomes "a""b".
QString quotedName(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// "Y like X [escape Z]" with the case of every letter ignored (SQLite's own like folds only
// ASCII letters). The text and the pattern are folded once, then matched with one backtracking
// point per "%".
bool likeMatch(const QString &text, const QString &pattern, QChar escape, bool hasEscape) {
    const QString s = text.toCaseFolded();
    const QString p = pattern.toCaseFolded();
    // si and pi walk the text and the pattern. starP is the place just after the last "%" met, and
    // starS is where the text goes on after what that "%" has swallowed; -1 means no "%" yet.
    qsizetype si = 0, pi = 0, starP = -1, starS = -1;
    const qsizetype sn = s.size(), pn = p.size();
    while (si < sn) {
        if (pi < pn) {
            const QChar pc = p[pi];
            // The character after the escape stands for itself, so an escaped "%" or "_" is no
            // wildcard. On a mismatch control falls to the backtracking below. An escape at the
            // very end of the pattern has nothing to protect and goes through the ordinary tests.
            if (hasEscape && pc == escape && pi + 1 < pn) {
                if (s[si] == p[pi + 1]) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (pc == QLatin1Char('%')) {
                // The "%" first tries to match nothing. Only the latest one is remembered, which
                // is enough: whatever an earlier "%" could still take, the later one can take as
                // well.
                starP = ++pi;
                starS = si;
                continue;
            } else if (pc == QLatin1Char('_') || pc == s[si]) {
                ++pi;
                ++si;
                continue;
            }
        }
        // Without a "%" behind it a mismatch is final. Otherwise the last "%" takes one more
        // character and matching starts again after it. With "abcbd" like "a%bd", the try at the
        // first "b" fails on "c", starS moves from 1 to 2 and then 3, and "bd" matches there.
        if (starP < 0) return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < pn && p[pi] == QLatin1Char('%')) ++pi;
    // The text is used up, so the pattern may only have "%" left. Empty text therefore matches ""
    // and "%%" but not "_".
    return pi == pn;
}

// SQLite turns "X like Y escape Z" into like(Y, X, Z), so the pattern is argument 0 and the text
// is argument 1. A Null in any argument makes the result Null, not false.
void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(context);
    const QString pattern =
        fromUtf16(sqlite3_value_text16(argv[0]), sqlite3_value_bytes16(argv[0]));
    const QString text = fromUtf16(sqlite3_value_text16(argv[1]), sqlite3_value_bytes16(argv[1]));
    QChar escape;
    bool hasEscape = false;
    if (argc == 3) {
        const QString e = fromUtf16(sqlite3_value_text16(argv[2]), sqlite3_value_bytes16(argv[2]));
        // The size counts UTF-16 units, and an empty escape ends in this error too.
        if (e.size() != 1)
            return sqlite3_result_error(context, "ESCAPE expression must be a single character",
                                        -1);
        escape = e[0];
        hasEscape = true;
    }
    sqlite3_result_int(context, likeMatch(text, pattern, escape, hasEscape) ? 1 : 0);
}

// Owns a prepared statement, so that each early return in the methods below finalizes it. The
// handle may be null, which sqlite3_finalize accepts. Keep to one owner: whoever takes the handle
// over has to leave null here, as runRows() does with std::exchange.
struct Statement {
    sqlite3_stmt *handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// Binds one value by its Qt type; index counts from 1, as SQLite numbers parameters. False means
// SQLite refused, and the reason is then in lastMessage().
bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &value) {
    if (isNull(value)) return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        // The bytes live only in this block, so SQLITE_TRANSIENT has SQLite take its own copy
        // before the call returns. The text cases below need it for the same reason.
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDateTime:
        // Dates go in as ISO text, year first, so that their text order is also their order in
        // time. The length -1 means up to the terminating zero, which utf16() supplies.
        return sqlite3_bind_text16(stmt, index, toIsoDateText(value.toDateTime()).utf16(), -1,
                                   SQLITE_TRANSIENT) == SQLITE_OK;
    case QMetaType::QDate:
        return sqlite3_bind_text16(stmt, index,
                                   value.toDate().toString(QStringLiteral("yyyy-MM-dd")).utf16(),
                                   -1, SQLITE_TRANSIENT) == SQLITE_OK;
    case QMetaType::QTime:
        return sqlite3_bind_text16(stmt, index,
                                   value.toTime().toString(QStringLiteral("hh:mm:ss")).utf16(), -1,
                                   SQLITE_TRANSIENT) == SQLITE_OK;
    default: {
        // Other types are stored as their text. The length is given in bytes, two for each UTF-16
        // unit, so "abc" is passed as 6.
        const QString text = value.toString();
        return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2),
                                   SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

// A cell of the current row into the packed rows, texts in the encoding the file stores them in
// so that SQLite need not translate them.
void packCell(PackedRows &rows, sqlite3_stmt *stmt, int column, bool utf16) {
    // The storage class is asked for first, because fetching a value as text or blob may convert
    // it and change the answer. The pointers fetched below are good only until the statement is
    // stepped again or finalized.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return rows.addNull();
    case SQLITE_INTEGER:
        return rows.addInteger(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return rows.addReal(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        if (utf16) {
            // The pointer is fetched before the byte count: the first call settles the encoding,
            // and the count is then that of the converted text.
            const void *text = sqlite3_column_text16(stmt, column);
            return rows.addText16(text, sqlite3_column_bytes16(stmt, column));
        } else {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
            return rows.addText8(text, sqlite3_column_bytes(stmt, column));
        }
    default: {
        // For an empty blob SQLite gives a null pointer with the length 0.
        const void *blob = sqlite3_column_blob(stmt, column);
        return rows.addBlob(blob, sqlite3_column_bytes(stmt, column));
    }
    }
}

// The rows a rowset read forward only holds at a time, at most.
constexpr size_t kForwardRows = 256;

// The rows of a statement after those it first gave, stepped on the reading thread when the
// rowset has walked the rows it holds: kForwardRows at a time, packed into the rowset's rows.
class SqliteRowFeed : public RowFeed {
public:
    // Takes over the statement and finalizes it in end(). The columns are the statement's column
    // numbers to pack, so a hidden placeholder is skipped just as in the first rows. The target
    // and the set of stopped statements are shared with the rowset and the connection.
    SqliteRowFeed(sqlite3 *db, sqlite3_stmt *stmt, std::vector<int> columns,
                  std::shared_ptr<PackedRows> target, bool utf16,
                  std::shared_ptr<QSet<QString>> stopped, QString statement)
        : m_db(db), m_stmt(stmt), m_columns(std::move(columns)), m_target(std::move(target)),
          m_utf16(utf16), m_stopped(std::move(stopped)), m_statement(std::move(statement)) {}
    ~SqliteRowFeed() override { end(); }
    SqliteRowFeed(const SqliteRowFeed &) = delete;
    SqliteRowFeed &operator=(const SqliteRowFeed &) = delete;

    // Adds up to kForwardRows rows to the target and returns true if at least one came. A failure
    // after some rows is held back: if 100 rows arrive and the next step fails, this call returns
    // true, and the following one finds no statement and returns false with the stored error. At a
    // plain end the error returned is empty.
    bool more(QString &error) override {
        size_t added = 0;
        // Made anew for each batch, so the time the caller spends between batches does not count
        // against the statement.
        const StatementDeadline deadline;
        while (m_stmt && added < kForwardRows) {
            const int rc = sqlite3_step(m_stmt);
            if (rc != SQLITE_ROW) {
                if (rc != SQLITE_DONE && deadline.stoppedStatement()) {
                    // Remembered under the same key runRows() looks up, so the same statement with
                    // the same values is refused at once next time.
                    m_stopped->insert(m_statement);
                    m_error = statementDidNotEndMessage();
                } else if (rc != SQLITE_DONE) {
                    // The message has to be read before end() finalizes the statement.
                    m_error = lastMessage(m_db);
                }
                end();
                break;
            }
            m_target->beginRow();
            for (const int c : m_columns) packCell(*m_target, m_stmt, c, m_utf16);
            ++added;
        }
        if (added > 0) return true;
        error = m_error;
        return false;
    }
    // The statement ends; rows it had not given yet end early for the reason given.
    void end(const QString &reason = QString()) {
        // Without a statement there is nothing to end, so a feed that close() has ended can be
        // destroyed later without a second finalize, and a feed that ran to its natural end gets
        // no reason added.
        if (!m_stmt) return;
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        // An error found while stepping is kept in favour of the reason the caller gives.
        if (m_error.isEmpty()) m_error = reason;
    }

private:
    // Not owned. It is used only while m_stmt is set, and SqliteBackend::close() ends the feed
    // before the handle goes.
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
    std::vector<int> m_columns;
    // The same object the rowset holds as its packed rows, so what is added here shows up there
    // directly.
    std::shared_ptr<PackedRows> m_target;
    bool m_utf16;
    std::shared_ptr<QSet<QString>> m_stopped;
    QString m_statement;
    QString m_error;
};

// The type for a result column without a declaration, judged by its first value. Null has no type
// of its own and falls to text.
int typeOfStorageClass(int storageClass) {
    switch (storageClass) {
    case SQLITE_INTEGER:
        return adInteger;
    case SQLITE_FLOAT:
        return adDouble;
    case SQLITE_BLOB:
        return adLongVarBinary;
    default:
        return adVarWChar;
    }
}

// The size for types whose declaration carries no length. typeOfDeclaration() calls it only for
// such types, all listed here by name; the final 255 is for others.
int32_t sizeOf(int type) {
    switch (type) {
    case adSmallInt:
    case adBoolean:
        return 2;
    case adTinyInt:
    case adUnsignedTinyInt:
        return 1;
    case adInteger:
    case adSingle:
        return 4;
    case adBigInt:
    case adDouble:
    case adCurrency:
    case adDate:
        return 8;
    case adNumeric:
        return 19;
    case adGUID:
        return 16;
    case adLongVarWChar:
        return 536870910;
    case adLongVarBinary:
        return 1073741823;
    default:
        return 255;
    }
}
} // namespace

namespace {
// "NUMERIC(p,s)": its precision and scale.
void readPrecisionAndScale(const QString &declared, ColumnInfo &column) {
    // "NUMERIC(10,2)" is cut to "10,2", giving precision 10 and scale 2. With "NUMERIC(8)" the
    // scale is 0, and without parentheses both are 0, since empty text converts to 0.
    const QString arguments = declared.section(QLatin1Char('('), 1).section(')', 0, 0);
    column.precision = arguments.section(QLatin1Char(','), 0, 0).trimmed().toInt();
    column.scale = arguments.section(QLatin1Char(','), 1, 1).trimmed().toInt();
}
} // namespace

// Maps the free text SQLite keeps as a column's type to an ADO type, its size and its attributes.
// Letter case and outer blanks do not matter: "varchar(40)" gives adVarWChar with size 40. Both
// output arguments are overwritten, so callers add flags such as adFldIsNullable afterwards.
int SqliteBackend::typeOfDeclaration(const QString &declaration, int32_t &definedSize,
                                     int32_t &attributes) {
    QString base = declaration.trimmed().toUpper();
    // -1 stands for no usable length. Only the part before a comma is read, so "DECIMAL(10,2)"
    // gives 10; if the closing parenthesis is missing, the rest of the text is taken.
    int32_t argument = -1;
    if (const qsizetype open = base.indexOf(QLatin1Char('(')); open >= 0) {
        bool ok = false;
        const qsizetype close = base.indexOf(QLatin1Char(')'), open);
        argument = base.mid(open + 1, close < 0 ? -1 : close - open - 1)
                       .section(QLatin1Char(','), 0, 0)
                       .trimmed()
                       .toInt(&ok);
        if (!ok) argument = -1;
        base = base.left(open).trimmed();
    }
    // The order of the tests matters. TEXT with a length is varying text and must be met before
    // plain TEXT, which is long text. Exact names come before the searches for a part of the name:
    // "BIGINT" contains "INT" and would otherwise end as adInteger. Those searches follow the
    // order of SQLite's own affinity rules (INT, then CHAR, CLOB or TEXT, then BLOB or nothing,
    // then REAL, FLOA or DOUB, else numeric), so an unfamiliar name such as "MEDIUMINT" is typed
    // much as SQLite treats it.
    int type;
    if (base == QLatin1String("VARCHAR") || base == QLatin1String("NVARCHAR") ||
        base == QLatin1String("VARYING CHARACTER") ||
        (base == QLatin1String("TEXT") && argument > 0))
        type = adVarWChar;
    else if (base == QLatin1String("CHAR") || base == QLatin1String("NCHAR") ||
             base == QLatin1String("CHARACTER"))
        type = adWChar;
    else if (base == QLatin1String("TEXT") || base == QLatin1String("MEMO") ||
             base == QLatin1String("LONGTEXT") || base == QLatin1String("CLOB") ||
             base == QLatin1String("NTEXT"))
        type = adLongVarWChar;
    else if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") ||
             base == QLatin1String("LONG") || base == QLatin1String("COUNTER") ||
             base == QLatin1String("AUTOINCREMENT"))
        type = adInteger;
    else if (base == QLatin1String("SMALLINT") || base == QLatin1String("SHORT"))
        type = adSmallInt;
    else if (base == QLatin1String("BYTE") || base == QLatin1String("TINYINT"))
        type = adUnsignedTinyInt;
    else if (base == QLatin1String("BIGINT"))
        type = adBigInt;
    else if (base == QLatin1String("SINGLE") || base == QLatin1String("FLOAT4"))
        type = adSingle;
    else if (base == QLatin1String("DOUBLE") || base == QLatin1String("DOUBLE PRECISION") ||
             base == QLatin1String("FLOAT") || base == QLatin1String("REAL") ||
             base == QLatin1String("FLOAT8"))
        type = adDouble;
    else if (base == QLatin1String("CURRENCY") || base == QLatin1String("MONEY"))
        type = adCurrency;
    else if (base == QLatin1String("DATETIME") || base == QLatin1String("DATE") ||
             base == QLatin1String("TIMESTAMP") || base == QLatin1String("TIME"))
        type = adDate;
    else if (base == QLatin1String("BOOLEAN") || base == QLatin1String("BIT") ||
             base == QLatin1String("YESNO") || base == QLatin1String("LOGICAL"))
        type = adBoolean;
    else if (base == QLatin1String("BLOB") || base == QLatin1String("OLE") ||
             base == QLatin1String("OLEOBJECT") || base == QLatin1String("LONGBINARY") ||
             base == QLatin1String("IMAGE"))
        type = adLongVarBinary;
    else if (base == QLatin1String("VARBINARY"))
        type = adVarBinary;
    else if (base == QLatin1String("BINARY"))
        type = adBinary;
    else if (base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL"))
        type = adNumeric;
    else if (base == QLatin1String("GUID") || base == QLatin1String("UNIQUEIDENTIFIER"))
        type = adGUID;
    else if (base.contains(QLatin1String("INT")))
        type = adInteger;
    else if (base.contains(QLatin1String("CHAR")) || base.contains(QLatin1String("CLOB")) ||
             base.contains(QLatin1String("TEXT")))
        type = adLongVarWChar;
    else if (base.contains(QLatin1String("BLOB")) || base.isEmpty())
        type = adLongVarBinary;
    else if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA")) ||
             base.contains(QLatin1String("DOUB")))
        type = adDouble;
    else
        type = adNumeric;

    const bool sized =
        type == adVarWChar || type == adWChar || type == adVarBinary || type == adBinary;
    // Sized types take the declared length if it is above zero. Otherwise CHAR becomes 1 and the
    // other sized types 255, so "CHAR" gives 1 and "VARCHAR" gives 255.
    definedSize = sized ? (argument > 0 ? argument : (type == adWChar ? 1 : 255)) : sizeOf(type);
    // Long types are marked long, and the rest fixed unless their length varies. adWChar and
    // adBinary therefore count as fixed although they carry a length.
    attributes = 0;
    if (type == adLongVarWChar || type == adLongVarBinary)
        attributes |= adFldLong;
    else if (type != adVarWChar && type != adVarBinary)
        attributes |= adFldFixed;
    return type;
}

// Harmless after an explicit close(), which leaves nothing for a second call to do.
SqliteBackend::~SqliteBackend() {
    close();
}

// A SQLite file begins with these 16 bytes, the last of them zero. The length is given because a
// QByteArray made from the bare literal would stop before that zero. A header shorter than 16
// bytes is not accepted.
bool SqliteBackend::accepts(const OpenRequest &request) {
    return request.header.startsWith(QByteArray("SQLite format 3\0", 16));
}

// Opens the file on a Qt connection of its own. The timeout is how long SQLite waits for a lock
// held by others, turned from seconds to milliseconds: 15 becomes 15000, and a negative value
// becomes 0.
std::unique_ptr<IBackendConnection> SqliteBackend::open(const OpenRequest &request,
                                                        QString &error) {
    std::unique_ptr<SqliteBackend> backend(new SqliteBackend);
    backend->m_connectionName = QStringLiteral("lbw-ado-%1").arg(++g_connectionCount);
    // Set before anything can fail, so that a failed return destroys the backend and its close()
    // also removes the Qt connection just added.
    backend->m_ownsConnection = true;
    backend->m_readOnly = request.readOnly;
    backend->m_database =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), backend->m_connectionName);
    backend->m_database.setDatabaseName(request.filePath);
    QString options =
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, request.timeoutSeconds) * 1000);
    if (request.readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    // Qt reads the connect options only while opening, so they have to be in place before open().
    backend->m_database.setConnectOptions(options);
    if (!backend->m_database.open()) {
        // The driver's own text is preferred; the general text serves when the driver gives none.
        error = backend->m_database.lastError().driverText();
        if (error.isEmpty()) error = backend->m_database.lastError().text();
        return nullptr;
    }
    if (!backend->prepare(error)) return nullptr;
    return backend;
}

// Borrows a connection the program already has open. It is not marked as owned, so close() leaves
// it open and registered, and canChangeStructure() refuses changes on it.
std::unique_ptr<IBackendConnection> SqliteBackend::attach(const QString &qtConnectionName,
                                                          bool readOnly, const QString &provider,
                                                          QString &error) {
    std::unique_ptr<SqliteBackend> backend(new SqliteBackend);
    backend->m_connectionName = qtConnectionName;
    backend->m_readOnly = readOnly;
    backend->m_provider = provider;
    // The false keeps Qt from opening the connection here. A name Qt does not know gives an
    // invalid database, which ends in the same error as a closed one.
    backend->m_database = QSqlDatabase::database(qtConnectionName, false);
    if (!backend->m_database.isOpen()) {
        error = QStringLiteral("The database is not open.");
        return nullptr;
    }
    if (!backend->prepare(error)) return nullptr;
    return backend;
}

namespace {
// The collator of kTextCollation: the session's language (the locale the program makes the
// default, never the system's: a Spanish session under LANG=C sorts "ñ" after "n"), letter case
// ignored (secondary strength: accents count, capitals do not). One for each database
// connection, freed with it.
UCollator *openTextCollator() {
    UErrorCode status = U_ZERO_ERROR;
    UCollator *collator = ucol_open(QLocale().name().toLatin1().constData(), &status);
    if (U_FAILURE(status)) {
        // ICU functions do nothing when they are entered with a failure in status, so it must be
        // reset before the second attempt.
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status);
        if (U_FAILURE(status)) return nullptr;
    }
    ucol_setStrength(collator, UCOL_SECONDARY);
    return collator;
}

// A date as databases write one ("yyyy-MM-dd", then a blank or "T" and "hh:mm", with seconds
// and a fraction if given) in one form, "yyyy-MM-dd hh:mm:ss.fff", so that a date written with
// a time of midnight or with "T" compares as the date it is; false for any other text.
template <typename Char> bool dateKey(const Char *text, int length, char (&key)[24]) {
    static const char kForm[] = "0000-00-00 00:00:00.000";
    // The length is checked first, so the characters at 4 and 7 exist when they are read. The
    // longest form accepted is 29 characters: 23 up to the milliseconds and 6 more digits.
    if (length < 10 || length > 29 || text[4] != Char('-') || text[7] != Char('-')) return false;
    // i walks the text and k the form. They part only after 23 characters, where k stays at 23
    // while further digits are checked and dropped.
    int k = 0;
    for (int i = 0; i < length; ++i, ++k) {
        const Char c = text[i];
        if (k == 23) { // fraction digits beyond milliseconds
            if (c < Char('0') || c > Char('9')) return false;
            --k;
            continue;
        }
        const bool digit = c >= Char('0') && c <= Char('9');
        // Where the form has a zero a digit is wanted, at 10 a blank or "T", and elsewhere the
        // very separator of the form. Ranges are not looked at, only the shape.
        if (kForm[k] == '0' ? !digit
            : k == 10       ? c != Char(' ') && c != Char('T')
                            : c != Char(kForm[k]))
            return false;
        key[k] = k == 10 ? ' ' : char(c);
    }
    // The date alone, or with hours and minutes at least; a fraction needs a digit.
    if (k != 10 && k != 16 && k != 19 && k < 21) return false;
    // What the text leaves out is filled from the form: "2024-03-05T10:30" becomes "2024-03-05
    // 10:30:00.000", and a fraction ".5" becomes ".500".
    for (; k < 23; ++k) key[k] = kForm[k];
    key[23] = '\0';
    return true;
}

// Orders two UTF-8 texts for SQLite, which looks only at the sign of the result. If both are dates
// their keys are compared, so "2024-03-05" equals "2024-03-05T00:00:00"; if only one is, both go
// through the collator as ordinary text.
int compareUtf8(void *collator, int lengthA, const void *a, int lengthB, const void *b) {
    char keyA[24], keyB[24];
    if (dateKey(static_cast<const char *>(a), lengthA, keyA) &&
        dateKey(static_cast<const char *>(b), lengthB, keyB))
        return std::memcmp(keyA, keyB, sizeof keyA);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        ucol_strcollUTF8(static_cast<UCollator *>(collator), static_cast<const char *>(a), lengthA,
                         static_cast<const char *>(b), lengthB, &status);
    if (U_FAILURE(status)) { // bytes that are no UTF-8: as SQLite's own binary order
        // The shared length is compared byte by byte, and if that is equal the shorter text comes
        // first: "ab" before "abc".
        const int common = std::memcmp(a, b, size_t(qMin(lengthA, lengthB)));
        return common != 0 ? common : lengthA - lengthB;
    }
    return int(r);
}

// The same order for UTF-16 texts. SQLite gives lengths in bytes, while dateKey and ICU count
// two-byte units, hence the halving.
int compareUtf16(void *collator, int lengthA, const void *a, int lengthB, const void *b) {
    char keyA[24], keyB[24];
    if (dateKey(static_cast<const char16_t *>(a), lengthA / 2, keyA) &&
        dateKey(static_cast<const char16_t *>(b), lengthB / 2, keyB))
        return std::memcmp(keyA, keyB, sizeof keyA);
    return int(ucol_strcoll(static_cast<UCollator *>(collator), static_cast<const UChar *>(a),
                            lengthA / 2, static_cast<const UChar *>(b), lengthB / 2));
}

void closeCollator(void *collator) {
    ucol_close(static_cast<UCollator *>(collator));
}

// Each encoding gets a comparer of its own, so SQLite can use the one that fits the stored text.
// Each registration also gets its own collator, because each has its own destructor call and a
// shared collator would be closed twice. If either cannot be opened, neither is registered.
void registerTextCollation(sqlite3 *handle) {
    UCollator *utf8 = openTextCollator();
    UCollator *utf16 = openTextCollator();
    if (!utf8 || !utf16) {
        if (utf8) ucol_close(utf8);
        if (utf16) ucol_close(utf16);
        return;
    }
    // SQLite calls the destructor itself when registering fails.
    sqlite3_create_collation_v2(handle, kTextCollation, SQLITE_UTF8, utf8, compareUtf8,
                                closeCollator);
    sqlite3_create_collation_v2(handle, kTextCollation, SQLITE_UTF16_ALIGNED, utf16, compareUtf16,
                                closeCollator);
}
} // namespace

// The last step of both open() and attach(): fetches the raw handle, checks that the schema can be
// read, and installs what the statements rely on. On failure error is set and the backend is not
// to be used.
bool SqliteBackend::prepare(QString &error) {
    const QVariant handle = m_database.driver()->handle();
    // The variant's type is compared by name before its content is read as a pointer, since
    // another driver may hand out a different kind of handle.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        error = QStringLiteral("The SQLite driver gives no database handle.");
        return false;
    }
    // constData() points at the stored pointer, not at the database, hence the extra level of
    // indirection.
    m_handle = *static_cast<sqlite3 *const *>(handle.constData());
    // Reading the schema proves the file is a database and not only named like one.
    if (sqlite3_exec(m_handle, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        // Read before close(), which sets the handle to null.
        error = lastMessage(m_handle);
        close();
        return false;
    }
    // The answer is "UTF-8", "UTF-16le" or "UTF-16be"; the first six characters tell the two kinds
    // apart. packCell() uses the result to fetch texts in the encoding they are stored in.
    sqlite3_stmt *encoding = nullptr;
    if (sqlite3_prepare_v2(m_handle, "pragma encoding", -1, &encoding, nullptr) == SQLITE_OK &&
        sqlite3_step(encoding) == SQLITE_ROW)
        m_utf16 = qstrncmp(reinterpret_cast<const char *>(sqlite3_column_text(encoding, 0)),
                           "UTF-16", 6) == 0;
    sqlite3_finalize(encoding);
    // SQLite calls the two-argument form for a plain like and the three-argument form when there
    // is an escape. Both must be replaced, or the two would treat letter case differently.
    for (int arguments : {2, 3})
        sqlite3_create_function(m_handle, "like", arguments, SQLITE_UTF16 | SQLITE_DETERMINISTIC,
                                nullptr, likeFunction, nullptr, nullptr);
    registerTextCollation(m_handle);
    boundSqliteConnection(m_handle);
    return true;
}

void SqliteBackend::close() {
    // Rows still being read end here: their statements go before the database does.
    for (const std::weak_ptr<RowFeed> &f : m_feeds)
        if (const auto feed = std::static_pointer_cast<SqliteRowFeed>(f.lock()))
            feed->end(QStringLiteral("Operation is not allowed when the object is closed."));
    m_feeds.clear();
    if (m_handle && !m_ownsConnection)
        for (int arguments : {2, 3})
            sqlite3_create_function(m_handle, "like", arguments, SQLITE_UTF8, nullptr, nullptr,
                                    nullptr, nullptr);
    // From here on runRows(), checkQuery() and canChangeStructure() answer that the object is
    // closed, and interrupt() does nothing.
    m_handle = nullptr;
    if (!m_database.isValid()) return;
    if (m_ownsConnection) m_database.close();
    // Qt wants no QSqlDatabase object left that uses a connection when the connection is removed,
    // so the member is emptied first.
    m_database = QSqlDatabase();
    if (m_ownsConnection) QSqlDatabase::removeDatabase(m_connectionName);
}

// Makes running statements on this connection end early: the step then returns an error, which
// runRows() and the feed report like any other failure. SQLite allows the call from another
// thread, provided the connection stays open while it lasts.
void SqliteBackend::interrupt() {
    if (m_handle) sqlite3_interrupt(m_handle);
}

// Looks for tables only, so a view of that name does not count. Letter case is ignored, and a
// failed query answers false with its error dropped.
bool SqliteBackend::hasTable(const QString &name) {
    RowsetData rows;
    ExecuteResult result;
    QString error;
    std::vector<Parameter> parameters(1);
    parameters[0].name = QStringLiteral("name");
    parameters[0].value = name;
    return run(QStringLiteral("select 1 from sqlite_master where type = 'table' and name = :name "
                              "collate nocase"),
               parameters, rows, result, error) &&
           rows.rowCount() > 0;
}

// Lists tables and views in the order of their rows in the schema. On failure the list is empty
// and error is set.
std::vector<TableInfo> SqliteBackend::tables(QString &error) {
    RowsetData rows;
    ExecuteResult result;
    std::vector<TableInfo> list;
    if (!run(QStringLiteral("select name, type from sqlite_master where type in ('table', 'view') "
                            "order by rowid"),
             {}, rows, result, error))
        return list;
    for (size_t r = 0; r < rows.rowCount(); ++r) {
        const QString name = rows.value(r, 0).toString();
        // Views are told apart first, so the name test applies to tables only: "sqlite_sequence"
        // and the table of stored queries are reported as system tables.
        QString type = QStringLiteral("TABLE");
        if (rows.value(r, 1).toString() == QLatin1String("view"))
            type = QStringLiteral("VIEW");
        else if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
                 name.compare(kStoredQueriesTable, Qt::CaseInsensitive) == 0)
            type = QStringLiteral("SYSTEM TABLE");
        list.push_back({name, type});
    }
    return list;
}

// Describes a table's columns from its declaration, without running a query on it. A table that
// holds only the placeholder gives an empty list and no error.
std::vector<ColumnInfo> SqliteBackend::columns(const QString &table, QString &error) {
    RowsetData rows;
    ExecuteResult result;
    std::vector<ColumnInfo> list;
    if (!run(QStringLiteral("pragma table_info(") + quotedName(table) + QLatin1Char(')'), {}, rows,
             result, error))
        return list;
    if (rows.rowCount() == 0) {
        error = QStringLiteral("The Microsoft Jet database engine cannot find the input table or "
                               "query '%1'.")
                    .arg(table);
        return list;
    }
    // pragma table_info: cid, name, type, notnull, dflt_value, pk
    for (size_t r = 0; r < rows.rowCount(); ++r) {
        ColumnInfo c;
        c.name = rows.value(r, 1).toString();
        if (c.name == kNoFieldsColumn) continue;
        const QString declared = rows.value(r, 2).toString();
        c.type = typeOfDeclaration(declared, c.definedSize, c.attributes);
        if (c.type == adNumeric) readPrecisionAndScale(declared, c);
        // Added after typeOfDeclaration(), which sets the attributes afresh and would wipe the
        // flags.
        if (rows.value(r, 3).toInt() == 0) c.attributes |= adFldIsNullable | adFldMayBeNull;
        c.key = rows.value(r, 5).toInt() > 0;
        // In SQLite a primary key declared exactly as INTEGER stands for the row's own number and
        // is filled in by itself; one declared INT is not. COUNTER is taken as self-numbering with
        // or without a key.
        c.autoIncrement =
            (c.key &&
             declared.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) ||
            declared.trimmed().compare(QLatin1String("COUNTER"), Qt::CaseInsensitive) == 0;
        c.baseTable = table;
        c.baseColumn = c.name;
        list.push_back(c);
    }
    return list;
}

// Reads the stored queries from their own table. If that table does not exist there are simply
// none, and error stays as it was.
std::vector<StoredQuery> SqliteBackend::procedures(QString &error) {
    std::vector<StoredQuery> list;
    if (!hasTable(kStoredQueriesTable)) return list;
    RowsetData rows;
    ExecuteResult result;
    if (!run(QStringLiteral("select Name, Parameters, SQL from ") +
                 quotedName(kStoredQueriesTable) + QStringLiteral(" order by rowid"),
             {}, rows, result, error))
        return list;
    for (size_t r = 0; r < rows.rowCount(); ++r) {
        StoredQuery q;
        q.name = rows.value(r, 0).toString();
        q.sql = rows.value(r, 2).toString();
        const QString declared = isNull(rows.value(r, 1)) ? QString() : rows.value(r, 1).toString();
        // Each piece is a name, a blank and a type: "pName TEXT(50), pYear INTEGER" gives pName as
        // adVarWChar of size 50 and pYear as adInteger. The attributes are worked out only because
        // typeOfDeclaration() asks for the argument.
        for (const QString &piece : declared.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString item = piece.trimmed();
            if (item.isEmpty()) continue;
            Parameter p;
            p.name = item.section(QLatin1Char(' '), 0, 0);
            int32_t attributes = 0;
            p.type =
                typeOfDeclaration(item.section(QLatin1Char(' '), 1).trimmed(), p.size, attributes);
            q.parameters.push_back(p);
        }
        list.push_back(q);
    }
    return list;
}

// The sql given for a view is the whole "create view" statement as the schema keeps it, not only
// its select. Views have no parameters, so that list is empty.
std::vector<StoredQuery> SqliteBackend::views(QString &error) {
    std::vector<StoredQuery> list;
    RowsetData rows;
    ExecuteResult result;
    if (!run(QStringLiteral(
                 "select name, sql from sqlite_master where type = 'view' order by rowid"),
             {}, rows, result, error))
        return list;
    for (size_t r = 0; r < rows.rowCount(); ++r)
        list.push_back({rows.value(r, 0).toString(), rows.value(r, 1).toString(), {}});
    return list;
}

// Reads the whole result before it returns, so no statement is left open.
bool SqliteBackend::run(const QString &sql, const std::vector<Parameter> &parameters,
                        RowsetData &rows, ExecuteResult &result, QString &error) {
    return runRows(sql, parameters, rows, result, error, false);
}

// Returns with at most kForwardRows rows; if more may follow, rows.feed fetches them. The
// affected-row count and last row id are not passed on.
bool SqliteBackend::runForward(const QString &sql, const std::vector<Parameter> &parameters,
                               RowsetData &rows, QString &error) {
    ExecuteResult result;
    return runRows(sql, parameters, rows, result, error, true);
}

// The common path of run() and runForward(). It returns true for blank SQL as well, and on failure
// error is set and the rows hold no data from the failed run.
bool SqliteBackend::runRows(const QString &sql, const std::vector<Parameter> &parameters,
                            RowsetData &rows, ExecuteResult &result, QString &error, bool forward) {
    // Emptied first, so that a caller who reuses its rowset never sees the rows of an earlier
    // statement after a failure.
    rows = RowsetData();
    if (!m_handle) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    // The key is the SQL followed by each parameter's name and value, set apart by zero characters
    // so that neighbours cannot run together. The same SQL with other values is a different key
    // and may still run.
    QString statement = sql;
    for (const Parameter &p : parameters)
        statement += QChar(0) + p.name + QChar(0) + p.value.toString();
    if (m_stopped->contains(statement)) {
        error = statementDidNotEndMessage();
        return false;
    }
    const QByteArray text = withTextCollation(toSqliteDialect(sql)).toUtf8();
    // Covers preparing as well as stepping. It is declared before stmt, so it still exists when
    // stmt is finalized.
    const StatementDeadline deadline;
    Statement stmt;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &stmt.handle, &tail) !=
        SQLITE_OK) {
        error = lastMessage(m_handle);
        return false;
    }
    // SQLite compiles only the first statement and points tail at the rest. Saying nothing would
    // drop that rest unnoticed, so anything but blanks or one more semicolon is an error.
    if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
        error = QStringLiteral("Characters found after end of SQL statement.");
        return false;
    }
    if (!stmt.handle) return true; // nothing but blanks or a comment
    // Parameters written "?" take the given values in turn. Named ones are looked up by name and
    // do not move this counter.
    size_t positional = 0;
    for (int i = 1, count = sqlite3_bind_parameter_count(stmt.handle); i <= count; ++i) {
        const char *name = sqlite3_bind_parameter_name(stmt.handle, i);
        const Parameter *found = nullptr;
        if (!name || name[0] == '?') {
            if (positional < parameters.size()) found = &parameters[positional++];
        } else {
            // The first character is the mark (":", "@" or "$") and is left out of the comparison.
            // If two given parameters share a name, the first is used.
            const QString wanted = QString::fromUtf8(name + 1);
            for (const Parameter &p : parameters)
                if (p.name.compare(wanted, Qt::CaseInsensitive) == 0) {
                    found = &p;
                    break;
                }
        }
        // A value that was never set counts as not given. A Null meant to be stored has to come as
        // a valid variant, which bindValue() then handles.
        if (!found || !found->value.isValid()) {
            error = QStringLiteral("No value given for one or more required parameters.");
            return false;
        }
        if (!bindValue(stmt.handle, i, found->value)) {
            error = lastMessage(m_handle);
            return false;
        }
    }

    // A statement that returns nothing, such as an insert, has no columns; the count stays 0 and
    // the parts below are skipped by it.
    const int width = sqlite3_column_count(stmt.handle);
    rows.returnsRows = width > 0;
    // Marks the columns whose type has to wait for the first row. It must stay in step with
    // rows.columns, index by index.
    std::vector<bool> undeclared(size_t(width), false);
    for (int c = 0; c < width; ++c) {
        ColumnInfo info;
        info.name = QString::fromUtf8(sqlite3_column_name(stmt.handle, c));
        const char *declared = sqlite3_column_decltype(stmt.handle, c);
        if (declared) {
            info.type =
                typeOfDeclaration(QString::fromUtf8(declared), info.definedSize, info.attributes);
            if (info.type == adNumeric) readPrecisionAndScale(QString::fromUtf8(declared), info);
        } else {
            undeclared[size_t(c)] = true;
            // Stays in force if no row comes at all: the column is then reported as text of size
            // 255.
            info.type = adVarWChar;
            info.definedSize = 255;
        }
        info.attributes |= adFldIsNullable | adFldMayBeNull;
        // Both names are null for an expression such as "count(*)". For a plain column origin is
        // the name in the table, not the alias: "select Id as Number" gives the name Number and
        // the base column Id.
        const char *table = sqlite3_column_table_name(stmt.handle, c);
        const char *origin = sqlite3_column_origin_name(stmt.handle, c);
        if (table && origin) {
            info.baseTable = QString::fromUtf8(table);
            info.baseColumn = QString::fromUtf8(origin);
            int notNull = 0, primaryKey = 0, autoIncrement = 0;
            if (sqlite3_table_column_metadata(
                    m_handle, sqlite3_column_database_name(stmt.handle, c), table, origin, nullptr,
                    nullptr, &notNull, &primaryKey, &autoIncrement) == SQLITE_OK) {
                // Columns start as nullable, and only a declared NOT NULL takes the flags away.
                if (notNull) info.attributes &= ~(adFldIsNullable | adFldMayBeNull);
                info.key = primaryKey != 0;
                const QString decl = declared ? QString::fromUtf8(declared).trimmed() : QString();
                // The flag from SQLite tells of the AUTOINCREMENT keyword. The other two
                // conditions are the same rule as in columns(), so a table and a query on it
                // agree.
                info.autoIncrement =
                    autoIncrement != 0 ||
                    (primaryKey &&
                     decl.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) ||
                    decl.compare(QLatin1String("COUNTER"), Qt::CaseInsensitive) == 0;
            }
        }
        rows.columns.push_back(info);
    }
    // The placeholder of a table without columns is never shown.
    std::vector<int> shown;
    for (int c = 0; c < width; ++c)
        if (rows.columns[size_t(c)].baseColumn != kNoFieldsColumn) shown.push_back(c);
    // shown holds the statement's column number for each column kept: with the placeholder first
    // of three columns it is 1, 2. Below, k indexes the kept columns and shown[k] the statement's.
    // undeclared is cut down together with the columns to keep the two in step.
    if (int(shown.size()) != width) {
        std::vector<ColumnInfo> kept;
        std::vector<bool> keptUndeclared;
        for (int c : shown) {
            kept.push_back(rows.columns[size_t(c)]);
            keptUndeclared.push_back(undeclared[size_t(c)]);
        }
        rows.columns = std::move(kept);
        undeclared = std::move(keptUndeclared);
    }
    const int shownWidth = int(shown.size());

    // Shared because a feed may go on adding rows to it after this method has returned.
    auto packed = std::make_shared<PackedRows>();
    bool typesGuessed = width == 0;
    int rc;
    size_t stepped = 0;
    while ((rc = sqlite3_step(stmt.handle)) == SQLITE_ROW) {
        if (!typesGuessed) {
            // A column without a declared type (an expression) takes the type of its first
            // value; a later value of another kind is converted to it.
            for (int k = 0; k < shownWidth; ++k)
                if (undeclared[size_t(k)]) {
                    ColumnInfo &info = rows.columns[size_t(k)];
                    info.type =
                        typeOfStorageClass(sqlite3_column_type(stmt.handle, shown[size_t(k)]));
                    // typeOfDeclaration() overwrites its attributes argument, so a separate
                    // variable is used and the result merged in; passing info.attributes would
                    // lose the nullable flags. Only the size and these attributes are wanted, as
                    // the type is already set.
                    int32_t fixed = 0;
                    typeOfDeclaration(info.type == adInteger         ? QStringLiteral("INTEGER")
                                      : info.type == adDouble        ? QStringLiteral("DOUBLE")
                                      : info.type == adLongVarBinary ? QStringLiteral("BLOB")
                                                                     : QStringLiteral("VARCHAR"),
                                      info.definedSize, fixed);
                    info.attributes |= fixed;
                }
            // Only the first row decides. If its value is Null the column becomes text, whatever
            // follows.
            typesGuessed = true;
        }
        packed->beginRow();
        for (int k = 0; k < shownWidth; ++k)
            packCell(*packed, stmt.handle, shown[size_t(k)], m_utf16);
        // Stops with rc still SQLITE_ROW after row 256, which is already packed, so the feed
        // begins with the next step. A result of exactly 256 rows also gets a feed, whose first
        // call then finds the end.
        if (forward && shownWidth > 0 && ++stepped == kForwardRows) break;
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // Only a statement stopped by the deadline is remembered; after any other error it may be
        // tried again.
        if (deadline.stoppedStatement()) m_stopped->insert(statement);
        error = deadline.stoppedStatement() ? statementDidNotEndMessage() : lastMessage(m_handle);
        rows = RowsetData();
        return false;
    }
    if (shownWidth > 0) {
        // Taken after the first row has settled the undeclared columns, so the types match those
        // shown in rows.columns.
        for (const ColumnInfo &info : rows.columns) rows.packedTypes.push_back(info.type);
        rows.packed = std::move(packed);
    }
    rows.forwardOnly = forward;
    if (rc == SQLITE_ROW) {
        // The statement stays open for the rows after these, stepped as they are walked.
        std::vector<int> columns(shown.begin(), shown.end());
        // The handle passes to the feed and stmt is left with null, so leaving this method does
        // not finalize a statement that is still being read.
        auto feed = std::make_shared<SqliteRowFeed>(m_handle, std::exchange(stmt.handle, nullptr),
                                                    std::move(columns), rows.packed, m_utf16,
                                                    m_stopped, statement);
        // Feeds whose rowsets are gone are dropped here, so the list does not grow with each
        // forward query.
        std::erase_if(m_feeds, [](const std::weak_ptr<RowFeed> &f) { return f.expired(); });
        // Held weakly: the rowset decides how long the feed lives, and close() can still reach it
        // as long as it does.
        m_feeds.push_back(feed);
        rows.feed = std::move(feed);
    }
    if (width == 0) {
        // Both figures belong to the connection, not to the statement, so they are read before
        // another statement can change them.
        result.rowsAffected = sqlite3_changes(m_handle);
        result.lastInsertId = qlonglong(sqlite3_last_insert_rowid(m_handle));
    }
    return true;
}

// Accepts a single statement that returns columns and writes nothing, and compiles it without
// running it. runQuery() calls this before it runs anything.
bool SqliteBackend::checkQuery(const QString &sql, QString &error) {
    if (!m_handle) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    // Prepared only: SQLite tells from the compiled statement whether it returns rows and
    // whether it writes, without running it.
    const QByteArray text = withTextCollation(toSqliteDialect(sql)).toUtf8();
    Statement stmt;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &stmt.handle, &tail) !=
        SQLITE_OK) {
        error = lastMessage(m_handle);
        return false;
    }
    // A null handle means blanks or a comment. Both other tests are needed: an insert has no
    // columns, while "delete ... returning" has columns but writes.
    if (!stmt.handle || sqlite3_column_count(stmt.handle) == 0 ||
        !sqlite3_stmt_readonly(stmt.handle)) {
        error = notAQueryMessage();
        return false;
    }
    // SQLite counts a select as read-only whatever its functions do, so this call has to be looked
    // for separately. sqlite3_sql gives the first statement only, without what follows it.
    if (callsLoadExtension(m_handle, sqlite3_sql(stmt.handle))) {
        error = loadsLibraryMessage();
        return false;
    }
    // Nothing but blanks, comments and semicolons may follow.
    const char *end = text.constData() + text.size();
    // Each round compiles the next piece. No handle means the piece held only blanks, a comment or
    // a semicolon; a handle means a second statement, which is refused. If tail did not move on
    // the loop would never end, so that is refused as well.
    while (tail && tail < end) {
        Statement next;
        const char *rest = nullptr;
        if (sqlite3_prepare_v2(m_handle, tail, int(end - tail), &next.handle, &rest) != SQLITE_OK ||
            next.handle || rest == tail) {
            error = notAQueryMessage();
            return false;
        }
        tail = rest;
    }
    return true;
}

// Runs a query that checkQuery() has accepted, with query_only switched on around it. The old
// setting is read first, so a connection that already had it on keeps it on.
bool SqliteBackend::runQuery(const QString &sql, RowsetData &rows, QString &error) {
    rows = RowsetData();
    if (!checkQuery(sql, error)) return false;
    // The connection refuses every change while the query runs.
    bool wasQueryOnly = false;
    {
        // The inner block finalizes this statement before the setting is changed below.
        Statement pragma;
        if (sqlite3_prepare_v2(m_handle, "pragma query_only", -1, &pragma.handle, nullptr) ==
                SQLITE_OK &&
            pragma.handle && sqlite3_step(pragma.handle) == SQLITE_ROW)
            wasQueryOnly = sqlite3_column_int(pragma.handle, 0) != 0;
    }
    // If the setting cannot be switched on the query is not run at all.
    if (!wasQueryOnly &&
        sqlite3_exec(m_handle, "pragma query_only = 1", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = lastMessage(m_handle);
        return false;
    }
    ExecuteResult ignored;
    // run() and not runForward(): all rows are read before the setting goes back, so no step of
    // this query happens without it.
    const bool ok = run(sql, {}, rows, ignored, error);
    // Done whether the query succeeded or not; otherwise later changes on this connection would
    // fail.
    if (!wasQueryOnly) sqlite3_exec(m_handle, "pragma query_only = 0", nullptr, nullptr, nullptr);
    return ok;
}

// Returns one more than the larger of the highest value in the column and the number SQLite last
// recorded for the table. With 7 as the highest value and 9 recorded, because rows 8 and 9 were
// deleted, it gives 10. An empty table gives 1. The number is only worked out, not reserved.
QVariant SqliteBackend::nextAutoNumber(const QString &table, const QString &column) {
    RowsetData rows;
    ExecuteResult result;
    QString error;
    qlonglong next = 1;
    if (run(QStringLiteral("select max(") + quotedName(column) + QStringLiteral(") from ") +
                quotedName(table),
            {}, rows, result, error) &&
        rows.rowCount() == 1 && !isNull(rows.value(0, 0)))
        next = rows.value(0, 0).toLongLong() + 1;
    // SQLite creates this table only once a table with AUTOINCREMENT exists, so its presence is
    // checked before it is queried.
    if (hasTable(QStringLiteral("sqlite_sequence"))) {
        std::vector<Parameter> parameters(1);
        parameters[0].name = QStringLiteral("name");
        parameters[0].value = table;
        if (run(QStringLiteral("select seq from sqlite_sequence where name = :name"), parameters,
                rows, result, error) &&
            rows.rowCount() == 1)
            next = qMax(next, rows.value(0, 0).toLongLong() + 1);
    }
    return next;
}

namespace {
// Each nesting level has a savepoint name of its own, so commit and rollback must be given the
// same level as the begin they belong to.
QString savepoint(int level) {
    return QStringLiteral("lw_level_%1").arg(level);
}
} // namespace

// Savepoints are used because SQLite's "begin" cannot be nested. When no transaction is open, the
// first savepoint starts one.
bool SqliteBackend::beginTransaction(int level, QString &error) {
    RowsetData rows;
    ExecuteResult result;
    return run(QStringLiteral("savepoint ") + savepoint(level), {}, rows, result, error);
}

// Releasing the outermost savepoint commits. Releasing an inner one only hands its changes to the
// level around it, where they can still be rolled back.
bool SqliteBackend::commitTransaction(int level, QString &error) {
    RowsetData rows;
    ExecuteResult result;
    return run(QStringLiteral("release savepoint ") + savepoint(level), {}, rows, result, error);
}

// Rolling back to a savepoint undoes the changes but leaves the savepoint standing, so it must be
// released as well, or the level and its transaction would stay open. The release is tried only if
// the rollback worked.
bool SqliteBackend::rollbackTransaction(int level, QString &error) {
    RowsetData rows;
    ExecuteResult result;
    return run(QStringLiteral("rollback to savepoint ") + savepoint(level), {}, rows, result,
               error) &&
           run(QStringLiteral("release savepoint ") + savepoint(level), {}, rows, result, error);
}
} // namespace ado

namespace ado {
// Writes the type text for a new column in words typeOfDeclaration() can read, as that text is all
// SQLite keeps. Some types share a word and come back as a near one: adDBDate is written DATE and
// read as adDate. Returns false, with declaration untouched, for a type it has no word for.
bool SqliteBackend::declarationOfType(int type, int32_t definedSize, int precision, int scale,
                                      QString &declaration) {
    const QString size = QString::number(definedSize > 0 ? definedSize : 255);
    // Precision 10 and scale 2 give "(10,2)". Without a precision the parentheses are left out,
    // and a negative scale becomes 0.
    const QString numeric =
        precision > 0 ? QStringLiteral("(%1,%2)").arg(precision).arg(qMax(0, scale)) : QString();
    switch (type) {
    case adSmallInt:
        declaration = QStringLiteral("SMALLINT");
        break;
    case adInteger:
    case 18: // unsigned small whole number
        declaration = QStringLiteral("INTEGER");
        break;
    case adSingle:
        declaration = QStringLiteral("SINGLE");
        break;
    case adDouble:
        declaration = QStringLiteral("DOUBLE");
        break;
    case adCurrency:
        declaration = QStringLiteral("CURRENCY");
        break;
    case adDate:
    case adDBTimeStamp:
    case 64: // file time
        declaration = QStringLiteral("DATETIME");
        break;
    case adDBDate:
        declaration = QStringLiteral("DATE");
        break;
    case adDBTime:
        declaration = QStringLiteral("TIME");
        break;
    case adBoolean:
        declaration = QStringLiteral("BOOLEAN");
        break;
    case adTinyInt:
        declaration = QStringLiteral("TINYINT");
        break;
    case adUnsignedTinyInt:
        declaration = QStringLiteral("BYTE");
        break;
    case adBigInt:
    case 19: // unsigned whole number
        declaration = QStringLiteral("BIGINT");
        break;
    case 21: // unsigned big whole number
        // The largest unsigned 64-bit number has 20 digits, which is more than BIGINT's signed
        // range holds.
        declaration = QStringLiteral("NUMERIC(20,0)");
        break;
    case adDecimal:
        declaration = QStringLiteral("DECIMAL") + numeric;
        break;
    case adNumeric:
    case 139: // variable numeric
        declaration = QStringLiteral("NUMERIC") + numeric;
        break;
    case adGUID:
        declaration = QStringLiteral("GUID");
        break;
    case adChar:
    case adWChar:
        declaration = QStringLiteral("CHAR(") + size + QLatin1Char(')');
        break;
    case adBSTR:
    case adVarChar:
    case adVarWChar:
        declaration = QStringLiteral("VARCHAR(") + size + QLatin1Char(')');
        break;
    case adLongVarChar:
    case adLongVarWChar:
        declaration = QStringLiteral("MEMO");
        break;
    case adBinary:
        declaration = QStringLiteral("BINARY(") + size + QLatin1Char(')');
        break;
    case adVarBinary:
        declaration = QStringLiteral("VARBINARY(") + size + QLatin1Char(')');
        break;
    case adLongVarBinary:
        declaration = QStringLiteral("LONGBINARY");
        break;
    default:
        return false;
    }
    return true;
}

// The gate for the structure methods below, each of which calls it before anything else. The first
// reason that applies is the one reported.
bool SqliteBackend::canChangeStructure(QString &error) const {
    if (!m_handle) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    if (!m_ownsConnection) {
        error = QStringLiteral("The structure of this data source cannot be changed.");
        return false;
    }
    if (m_readOnly) {
        error = QStringLiteral("Cannot update. Database or object is read-only.");
        return false;
    }
    return true;
}

// For statements whose rows and counts do not matter. It goes through run(), so translation and
// the deadline apply here too.
bool SqliteBackend::execute(const QString &sql, QString &error) {
    RowsetData rows;
    ExecuteResult result;
    return run(sql, {}, rows, result, error);
}

// SQLite has no tables without columns, so the new table gets the placeholder. columns() and
// runRows() hide it, and addColumn() takes it out when a real column arrives.
bool SqliteBackend::createTable(const QString &name, QString &error) {
    QString table;
    if (!canChangeStructure(error) ||
        !quoteIdentifier(name, quotePrefix(), quoteSuffix(), table, error))
        return false;
    return execute(QStringLiteral("create table ") + table + QStringLiteral(" (") +
                       kNoFieldsColumn + QLatin1Char(')'),
                   error);
}

// Both names are quoted before any SQL is put together, and if either is refused error tells why
// and nothing has run.
bool SqliteBackend::renameTable(const QString &table, const QString &newName, QString &error) {
    QString from, to;
    if (!canChangeStructure(error) ||
        !quoteIdentifier(table, quotePrefix(), quoteSuffix(), from, error) ||
        !quoteIdentifier(newName, quotePrefix(), quoteSuffix(), to, error))
        return false;
    return execute(QStringLiteral("alter table ") + from + QStringLiteral(" rename to ") + to,
                   error);
}

bool SqliteBackend::dropTable(const QString &table, QString &error) {
    QString name;
    if (!canChangeStructure(error) ||
        !quoteIdentifier(table, quotePrefix(), quoteSuffix(), name, error))
        return false;
    return execute(QStringLiteral("drop table ") + name, error);
}

// Adds the column and, if it is the table's first real one, removes the placeholder. The result
// tells only whether the column was added.
bool SqliteBackend::addColumn(const QString &table, const ColumnInfo &column, QString &error) {
    QString name, columnName, declaration;
    if (!canChangeStructure(error) ||
        !quoteIdentifier(table, quotePrefix(), quoteSuffix(), name, error) ||
        !quoteIdentifier(column.name, quotePrefix(), quoteSuffix(), columnName, error))
        return false;
    if (!declarationOfType(column.type, column.definedSize, column.precision, column.scale,
                           declaration)) {
        error = QStringLiteral("Type is invalid.");
        return false;
    }
    // A column that takes no Null starts with the type's empty value in the rows there are.
    if (!(column.attributes & adFldIsNullable)) {
        // SQLite adds a NOT NULL column only with a default that is not Null. Whole, fractional
        // and boolean types get 0, so adInteger becomes "INTEGER NOT NULL DEFAULT 0", and texts
        // get an empty string. A type that passes none of these tests is added without NOT NULL.
        if (column.type == adBoolean || isWholeType(column.type) || isFractionType(column.type) ||
            column.type == adBigInt)
            declaration += QStringLiteral(" NOT NULL DEFAULT 0");
        else if (isTextType(column.type))
            declaration += QStringLiteral(" NOT NULL DEFAULT ''");
    }
    RowsetData rows;
    ExecuteResult result;
    if (!run(QStringLiteral("pragma table_info(") + quotedName(table) + QLatin1Char(')'), {}, rows,
             result, error))
        return false;
    bool placeholder = false;
    for (size_t r = 0; r < rows.rowCount(); ++r)
        placeholder = placeholder || rows.value(r, 1).toString() == kNoFieldsColumn;
    if (!execute(QStringLiteral("alter table ") + name + QStringLiteral(" add ") + columnName +
                     QLatin1Char(' ') + declaration,
                 error))
        return false;
    // This must follow the add, since SQLite does not drop a table's only column.
    if (placeholder)
        execute(QStringLiteral("alter table ") + name + QStringLiteral(" drop column ") +
                    kNoFieldsColumn,
                error);
    // If the drop failed the column is there all the same, so its message is cleared. The
    // placeholder then stays hidden, and the next addColumn() tries again to remove it.
    error.clear();
    return true;
}

// All three names are quoted first, so a refused one stops the change before any SQL runs.
bool SqliteBackend::renameColumn(const QString &table, const QString &column,
                                 const QString &newName, QString &error) {
    QString name, from, to;
    if (!canChangeStructure(error) ||
        !quoteIdentifier(table, quotePrefix(), quoteSuffix(), name, error) ||
        !quoteIdentifier(column, quotePrefix(), quoteSuffix(), from, error) ||
        !quoteIdentifier(newName, quotePrefix(), quoteSuffix(), to, error))
        return false;
    return execute(QStringLiteral("alter table ") + name + QStringLiteral(" rename column ") +
                       from + QStringLiteral(" to ") + to,
                   error);
}

// SQLite itself refuses to drop some columns, such as a primary key, an indexed column or the last
// one left; its message then comes back in error.
bool SqliteBackend::dropColumn(const QString &table, const QString &column, QString &error) {
    QString name, columnName;
    if (!canChangeStructure(error) ||
        !quoteIdentifier(table, quotePrefix(), quoteSuffix(), name, error) ||
        !quoteIdentifier(column, quotePrefix(), quoteSuffix(), columnName, error))
        return false;
    return execute(QStringLiteral("alter table ") + name + QStringLiteral(" drop column ") +
                       columnName,
                   error);
}
} // namespace ado
