#include "OdbcBackend.h"

#include "AdoLibraries.h"
#include "FieldValues.h"
#include "Messages.h"
#include "OdbcAdministration.h"
#include "OdbcConnectionString.h"
#include "PackedRows.h"
#include "ServerAnswer.h"
#include "SqlDialect.h"
#include "StatementDeadline.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <string>
#include <thread>

#define SQLAllocHandle LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLAllocHandle)
#define SQLBindCol LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLBindCol)
#define SQLColAttributeW LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLColAttributeW)
#define SQLColumnsW LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLColumnsW)
#define SQLFetch LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLFetch)
#define SQLFetchScroll LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLFetchScroll)
#define SQLFreeHandle LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLFreeHandle)
#define SQLFreeStmt LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLFreeStmt)
#define SQLGetData LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLGetData)
#define SQLGetDiagRecW LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLGetDiagRecW)
#define SQLGetInfoW LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLGetInfoW)
#define SQLGetStmtAttr LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLGetStmtAttr)
#define SQLGetTypeInfoW LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLGetTypeInfoW)
#define SQLNumResultCols LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLNumResultCols)
#define SQLPrimaryKeysW LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLPrimaryKeysW)
#define SQLRowCount LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLRowCount)
#define SQLSetPos LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLSetPos)
#define SQLSetStmtAttr LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLSetStmtAttr)
#define SQLTablesW LW_LAZY_SYMBOL(ado::odbcLibrary(), SQLTablesW)

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide text is UTF-16");

namespace ado {
namespace {
std::atomic<int> g_connectionCount{0};
constexpr int kStatementTimeoutSeconds = 30;
const QString kReadOnly = QStringLiteral("Cannot update. Database or object is read-only.");

using WideText = std::u16string;

WideText wide(const QString &text) {
    return WideText(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
}

SQLWCHAR *wideArgument(WideText &text) {
    return reinterpret_cast<SQLWCHAR *>(text.data());
}

QString fromWide(const SQLWCHAR *text, qsizetype characters) {
    return QString(reinterpret_cast<const QChar *>(text), characters);
}

// The messages of the handle's diagnostic records, joined.
QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    QStringList messages;
    for (SQLSMALLINT record = 1; record <= 8; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024];
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, message,
                                            SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(rc)) break;
        messages << fromWide(message, qMin<qsizetype>(length, qsizetype(std::size(message)) - 1));
    }
    return messages.join(QLatin1Char(' '));
}

// The data source's own text of a failure, or Qt's where the source gave none.
QString reasonOf(const QSqlError &failure) {
    return failure.databaseText().isEmpty() ? failure.text() : failure.databaseText();
}

class Statement {
public:
    explicit Statement(void *connection) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &m_handle)))
            m_handle = SQL_NULL_HSTMT;
    }
    ~Statement() {
        if (m_handle) SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    SQLHSTMT handle() const { return m_handle; }
    // True when the call succeeded; otherwise error holds the statement's diagnostics.
    bool check(SQLRETURN rc, QString &error) const {
        if (SQL_SUCCEEDED(rc)) return true;
        error = m_handle ? diagnostics(SQL_HANDLE_STMT, m_handle) : QString();
        if (error.isEmpty()) error = QStringLiteral("The ODBC driver failed the request.");
        return false;
    }
    bool fetch() const { return SQL_SUCCEEDED(SQLFetch(m_handle)); }
    // A text column of the current row; null set for Null.
    QString text(SQLUSMALLINT column, bool *null = nullptr) const {
        QString out;
        SQLWCHAR buffer[512];
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN rc =
                SQLGetData(m_handle, column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
            if (!SQL_SUCCEEDED(rc)) break;
            if (indicator == SQL_NULL_DATA) {
                if (null) *null = true;
                return {};
            }
            const qsizetype room = qsizetype(std::size(buffer)) - 1;
            const qsizetype got =
                indicator == SQL_NO_TOTAL || indicator / 2 > room ? room : qsizetype(indicator / 2);
            out += fromWide(buffer, got);
            if (rc == SQL_SUCCESS) break; // the whole value was read
        }
        if (null) *null = false;
        return out;
    }
    int64_t number(SQLUSMALLINT column, bool *null = nullptr) const {
        SQLBIGINT value = 0;
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            SQLGetData(m_handle, column, SQL_C_SBIGINT, &value, sizeof value, &indicator);
        const bool isNull = !SQL_SUCCEEDED(rc) || indicator == SQL_NULL_DATA;
        if (null) *null = isNull;
        return isNull ? 0 : int64_t(value);
    }

private:
    SQLHSTMT m_handle = SQL_NULL_HSTMT;
};

QString infoText(void *connection, SQLUSMALLINT kind) {
    SQLWCHAR buffer[256];
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(connection, kind, buffer, sizeof buffer, &length))) return {};
    return fromWide(buffer, qMin<qsizetype>(length / 2, qsizetype(std::size(buffer)) - 1));
}

// The PostgreSQL driver copies every row of a result into blocks of its own when the statement
// runs and frees them when it closes. By default the C library gives such memory back to the
// system and asks for it again for the next statement (a page fault for every page written
// again, and a flush of every core's address cache): the most of the time a walk of 100,000
// rows took. The process keeps its freed memory for reuse instead, up to a bound (the bounds
// the printing keeps for its pages); what it holds at its peak is unchanged.
void keepFreedMemoryForRows() {
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        mallopt(M_TOP_PAD, 4 * 1024 * 1024);
    });
}

// A catalogue argument that is a search pattern: "_" and "%" stand for themselves.
QString patternOf(const QString &name, const QString &escape) {
    if (escape.isEmpty()) return name;
    QString out;
    for (const QChar c : name) {
        if (c == QLatin1Char('_') || c == QLatin1Char('%') || QString(c) == escape) out += escape;
        out += c;
    }
    return out;
}

// QtSql's ODBC driver reads the database name it is given in its own way: one holding ".dsn"
// gets "FILEDSN=" put in front, one holding "DRIVER=" or "SERVER=" is taken as it is, any other
// gets "DSN=" put in front. The name that makes it hand our string on unchanged.
bool qtDatabaseName(const QString &odbc, QString &name, QString &error) {
    if (odbc.contains(QLatin1String(".dsn"), Qt::CaseInsensitive)) {
        error = QStringLiteral("An ODBC connection string holding \".dsn\" outside a file data "
                               "source cannot be used.");
        return false;
    }
    if (odbc.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive) ||
        odbc.contains(QLatin1String("SERVER="), Qt::CaseInsensitive)) {
        name = odbc;
        return true;
    }
    if (odbc.startsWith(QLatin1String("DSN="), Qt::CaseInsensitive)) {
        name = odbc.mid(4);
        return true;
    }
    error = localizeMessage(QStringLiteral("The connection string names no ODBC data source."), {});
    return false;
}

// Whether a statement only reads: a select (also one starting with a "with" list that changes
// nothing) or a values list.
bool isQuery(const QString &sql) {
    QString words;
    bool quoted = false;
    QChar quote;
    for (const QChar c : sql) {
        if (quoted) {
            if (c == quote) quoted = false;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quoted = true;
            quote = c;
            words += QLatin1Char(' ');
            continue;
        }
        words += c.isLetter() ? c.toLower() : QLatin1Char(' ');
    }
    const QStringList list = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (list.isEmpty()) return false;
    if (list.first() == QLatin1String("select") || list.first() == QLatin1String("values"))
        return !list.contains(QLatin1String("into"));
    if (list.first() != QLatin1String("with")) return false;
    for (const char *writer : {"insert", "update", "delete", "merge", "into", "truncate"})
        if (list.contains(QLatin1String(writer))) return false;
    return true;
}

// Whether a statement is one statement: no ";" outside quoted texts, quoted names and
// comments but at its end, and no "$" there (a dollar-quoted text or a positional parameter,
// which the check does not read).
bool isSingleStatement(const QString &sql) {
    bool ended = false;
    for (qsizetype i = 0, n = sql.size(); i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            if (ended) return false;
            const qsizetype close = sql.indexOf(c, i + 1);
            if (close < 0) return false;
            i = close;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype close = sql.indexOf(QLatin1Char('\n'), i);
            if (close < 0) return true;
            i = close;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0) return false;
            i = close + 1;
        } else if (c == QLatin1Char(';')) {
            ended = true;
        } else if (c == QLatin1Char('$') || (ended && !c.isSpace())) {
            return false;
        }
    }
    return true;
}

// A value as the rowsets hold it for a column of that type.
QVariant fromDriver(const QVariant &value, int type) {
    if (value.isNull()) return null();
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime local = value.toDateTime();
        return toFieldValue(type, QDateTime(local.date(), local.time(), Qt::UTC));
    }
    return toFieldValue(type, value);
}

// The value as the driver binds it: Null as a typed null text.
QVariant toDriver(const QVariant &value) {
    if (isNull(value)) return QVariant(QMetaType::fromType<QString>());
    return value;
}

// The ODBC types a new column of that data type is made with, the likeliest first.
std::vector<int> odbcTypesOf(int adoType) {
    switch (adoType) {
    case adChar:
        return {SQL_CHAR, SQL_WCHAR};
    case adWChar:
        return {SQL_WCHAR, SQL_CHAR};
    case adVarChar:
        return {SQL_VARCHAR, SQL_WVARCHAR};
    case adBSTR:
    case adVarWChar:
        return {SQL_WVARCHAR, SQL_VARCHAR};
    case adLongVarChar:
        return {SQL_LONGVARCHAR, SQL_WLONGVARCHAR};
    case adLongVarWChar:
        return {SQL_WLONGVARCHAR, SQL_LONGVARCHAR};
    case adTinyInt:
    case adUnsignedTinyInt:
        return {SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER};
    case adSmallInt:
        return {SQL_SMALLINT, SQL_INTEGER};
    case 18: // unsigned small whole number
    case adInteger:
        return {SQL_INTEGER, SQL_BIGINT};
    case 19: // unsigned whole number
    case adBigInt:
        return {SQL_BIGINT, SQL_NUMERIC, SQL_DECIMAL};
    case 21: // unsigned big whole number
        return {SQL_NUMERIC, SQL_DECIMAL, SQL_BIGINT};
    case adSingle:
        return {SQL_REAL, SQL_FLOAT, SQL_DOUBLE};
    case adDouble:
        return {SQL_DOUBLE, SQL_FLOAT};
    case adCurrency:
    case adDecimal:
        return {SQL_DECIMAL, SQL_NUMERIC, SQL_DOUBLE};
    case adNumeric:
    case 139: // variable numeric
        return {SQL_NUMERIC, SQL_DECIMAL, SQL_DOUBLE};
    case adBoolean:
        return {SQL_BIT, SQL_TINYINT, SQL_SMALLINT};
    case adDBDate:
        return {SQL_TYPE_DATE, SQL_DATE, SQL_TYPE_TIMESTAMP};
    case adDBTime:
        return {SQL_TYPE_TIME, SQL_TIME, SQL_TYPE_TIMESTAMP};
    case adDate:
    case adDBTimeStamp:
    case 64: // file time
        return {SQL_TYPE_TIMESTAMP, SQL_TIMESTAMP};
    case adBinary:
        return {SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY};
    case adVarBinary:
        return {SQL_VARBINARY, SQL_LONGVARBINARY};
    case adLongVarBinary:
        return {SQL_LONGVARBINARY, SQL_VARBINARY};
    case adGUID:
        return {SQL_GUID, SQL_CHAR};
    default:
        return {};
    }
}

// The character types, the GUID apart.
bool isCharacterType(int t) {
    return t == adChar || t == adWChar || t == adVarChar || t == adVarWChar || t == adBSTR ||
           t == adLongVarChar || t == adLongVarWChar;
}
bool isNumberType(int t) {
    return (t >= adSmallInt && t <= adCurrency) || t == adDecimal || (t >= 16 && t <= 21) ||
           t == adNumeric || t == 139;
}

// The C type a column's values are read as.
enum class Reading { Whole, Big, Fraction, Date, Time, Stamp, Binary, Text };

Reading readingOf(const ColumnInfo &column) {
    // A whole number of more digits than a double keeps, up to the 18 that 64 bits hold, is
    // read as one (an SSCC in a numeric column).
    const bool exact = column.scale == 0 && column.precision > 15 && column.precision <= 18;
    switch (column.type) {
    case adSmallInt:
    case adInteger:
    case adTinyInt:
    case adUnsignedTinyInt:
    case 18:
        return Reading::Whole;
    case adBigInt:
    case 19:
        return Reading::Big;
    case adSingle:
    case adDouble:
    case adCurrency:
    case adDecimal:
    case adNumeric:
    case 139:
        return exact ? Reading::Big : Reading::Fraction;
    case adDBDate:
        return Reading::Date;
    case adDBTime:
        return Reading::Time;
    case adDate:
    case adDBTimeStamp:
    case 64:
        return Reading::Stamp;
    case adBinary:
    case adVarBinary:
    case adLongVarBinary:
        return Reading::Binary;
    default:
        return Reading::Text; // texts, flags (read as the source writes them), unknown types
    }
}

// Reads a text or binary value of the current row whole with SQLGetData, in parts when it is
// longer than the buffer. The value stays invalid for Null (indicator SQL_NULL_DATA).
SQLRETURN readWhole(SQLHSTMT stmt, SQLUSMALLINT column, bool binary, std::vector<char16_t> &buffer,
                    QByteArray &bytes, QVariant &value, SQLLEN &indicator) {
    const SQLSMALLINT cType = binary ? SQL_C_BINARY : SQL_C_WCHAR;
    const SQLLEN room = SQLLEN(buffer.size() * sizeof(char16_t));
    SQLRETURN rc = SQL_SUCCESS;
    bytes.clear();
    value = QVariant();
    for (;;) {
        rc = SQLGetData(stmt, column, cType, buffer.data(), room, &indicator);
        if (rc == SQL_NO_DATA) break; // every part was read
        if (!SQL_SUCCEEDED(rc) || indicator == SQL_NULL_DATA) return rc;
        // A part that filled the buffer leaves the text's end mark in the last place.
        const SQLLEN got = indicator == SQL_NO_TOTAL || indicator >= room
                               ? room - (binary ? 0 : SQLLEN(sizeof(char16_t)))
                               : indicator;
        if (rc == SQL_SUCCESS && bytes.isEmpty()) { // the whole value in one part
            value =
                binary ? QVariant(QByteArray(reinterpret_cast<const char *>(buffer.data()), got))
                       : QVariant(QString(reinterpret_cast<const QChar *>(buffer.data()), got / 2));
            return rc;
        }
        bytes.append(reinterpret_cast<const char *>(buffer.data()), qsizetype(got));
        if (rc == SQL_SUCCESS) break;
    }
    value = binary ? QVariant(bytes)
                   : QVariant(QString(reinterpret_cast<const QChar *>(bytes.constData()),
                                      bytes.size() / 2));
    return SQL_SUCCESS;
}

// A text read as the column's type holds it: the wide character types as they are.
QVariant textOfColumn(QVariant value, int type) {
    if (type == adVarWChar || type == adLongVarWChar || type == adWChar) return value;
    return toFieldValue(type, value);
}

// Reserves room for the values of the statement's rows when the driver counts them before they
// are fetched (the PostgreSQL driver does): the values' array is then never moved.
void reserveRows(SQLHSTMT stmt, RowsetData &rows) {
    const size_t width = rows.columns.size();
    SQLLEN count = -1;
    if (SQL_SUCCEEDED(SQLRowCount(stmt, &count)) && count > 0 && width > 0 &&
        size_t(count) < (size_t(1) << 28) / width)
        rows.values.reserve(size_t(count) * width);
    else
        rows.values.reserve(width * 1024);
}

// Reads the rows of an executed statement from the driver's statement handle a row at a time,
// each value with SQLGetData in the C type of its column: much faster than reading every value
// as a variant.
bool readRows(SQLHSTMT stmt, RowsetData &rows, QString &error) {
    const size_t width = rows.columns.size();
    std::vector<Reading> readings;
    for (const ColumnInfo &c : rows.columns) readings.push_back(readingOf(c));
    reserveRows(stmt, rows);
    std::vector<char16_t> text(2048);
    QByteArray bytes;
    for (;;) {
        const SQLRETURN fetched = SQLFetch(stmt);
        if (fetched == SQL_NO_DATA) return true;
        if (!SQL_SUCCEEDED(fetched)) {
            error = diagnostics(SQL_HANDLE_STMT, stmt);
            return false;
        }
        for (size_t c = 0; c < width; ++c) {
            const SQLUSMALLINT column = SQLUSMALLINT(c + 1);
            const int type = rows.columns[c].type;
            SQLLEN indicator = 0;
            SQLRETURN rc = SQL_SUCCESS;
            QVariant value;
            switch (readings[c]) {
            case Reading::Whole:
            case Reading::Big: {
                SQLBIGINT n = 0;
                rc = SQLGetData(stmt, column, SQL_C_SBIGINT, &n, sizeof n, &indicator);
                value = readings[c] == Reading::Whole ? QVariant(int(n)) : QVariant(qlonglong(n));
                break;
            }
            case Reading::Fraction: {
                double d = 0;
                rc = SQLGetData(stmt, column, SQL_C_DOUBLE, &d, sizeof d, &indicator);
                value = d;
                break;
            }
            case Reading::Date: {
                SQL_DATE_STRUCT d{};
                rc = SQLGetData(stmt, column, SQL_C_TYPE_DATE, &d, sizeof d, &indicator);
                value = QDate(d.year, d.month, d.day);
                break;
            }
            case Reading::Time: {
                SQL_TIME_STRUCT t{};
                rc = SQLGetData(stmt, column, SQL_C_TYPE_TIME, &t, sizeof t, &indicator);
                value = QTime(t.hour, t.minute, t.second);
                break;
            }
            case Reading::Stamp: {
                SQL_TIMESTAMP_STRUCT t{};
                rc = SQLGetData(stmt, column, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &indicator);
                value = QDateTime(QDate(t.year, t.month, t.day),
                                  QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)),
                                  Qt::UTC);
                break;
            }
            case Reading::Binary:
            case Reading::Text: {
                const bool binary = readings[c] == Reading::Binary;
                rc = readWhole(stmt, column, binary, text, bytes, value, indicator);
                if (!binary && value.isValid()) value = textOfColumn(std::move(value), type);
                break;
            }
            }
            if (!SQL_SUCCEEDED(rc)) {
                error = diagnostics(SQL_HANDLE_STMT, stmt);
                return false;
            }
            rows.values.push_back(indicator == SQL_NULL_DATA ? null() : std::move(value));
        }
    }
}

// The rows a block holds at most, and the characters of a text a bound column holds; a longer
// value of a block is read again whole.
constexpr SQLULEN kBlockRows = 256;
constexpr SQLLEN kBoundCharacters = 255;

// 0 or 1 for a bound text (UTF-16, bytes long) that is the single digit "0" or "1"; -1 else.
int flagDigit(const char *at, SQLLEN bytes) {
    char16_t digit = 0;
    if (bytes != SQLLEN(sizeof digit)) return -1;
    std::memcpy(&digit, at, sizeof digit);
    return digit == u'0' ? 0 : digit == u'1' ? 1 : -1;
}

// How a column of a block of rows is bound, and the data type its cells are packed for.
struct BoundColumn {
    Reading reading;
    SQLSMALLINT cType;
    SQLLEN size; // of one value, in bytes
    int type;
};

std::vector<BoundColumn> boundColumns(const std::vector<ColumnInfo> &columns) {
    std::vector<BoundColumn> bound(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        BoundColumn &b = bound[c];
        b.type = columns[c].type;
        b.reading = readingOf(columns[c]);
        switch (b.reading) {
        case Reading::Whole:
        case Reading::Big:
            b.cType = SQL_C_SBIGINT;
            b.size = sizeof(SQLBIGINT);
            break;
        case Reading::Fraction:
            b.cType = SQL_C_DOUBLE;
            b.size = sizeof(double);
            break;
        case Reading::Date:
            b.cType = SQL_C_TYPE_DATE;
            b.size = sizeof(SQL_DATE_STRUCT);
            break;
        case Reading::Time:
            b.cType = SQL_C_TYPE_TIME;
            b.size = sizeof(SQL_TIME_STRUCT);
            break;
        case Reading::Stamp:
            b.cType = SQL_C_TYPE_TIMESTAMP;
            b.size = sizeof(SQL_TIMESTAMP_STRUCT);
            break;
        case Reading::Binary:
        case Reading::Text: {
            const int32_t defined = columns[c].definedSize;
            const SQLLEN characters =
                defined > 0 ? qMin<SQLLEN>(defined, kBoundCharacters) : kBoundCharacters;
            b.cType = b.reading == Reading::Binary ? SQL_C_BINARY : SQL_C_WCHAR;
            b.size = b.reading == Reading::Binary ? characters * 2
                                                  : (characters + 1) * SQLLEN(sizeof(char16_t));
            break;
        }
        }
    }
    return bound;
}

// A block of fetched rows: the arrays its columns are bound to, and the values longer than
// their bound room, read again whole while the block was the statement's current one.
struct Block {
    std::vector<std::unique_ptr<char[]>> values;
    std::vector<std::unique_ptr<SQLLEN[]>> indicators;
    std::vector<SQLUSMALLINT> status;
    SQLULEN fetched = 0;
    std::vector<std::pair<size_t, QVariant>> whole; // row * width + column, in that order

    explicit Block(const std::vector<BoundColumn> &columns) : status(kBlockRows) {
        for (const BoundColumn &b : columns) {
            values.emplace_back(new char[size_t(b.size) * kBlockRows]);
            indicators.emplace_back(new SQLLEN[kBlockRows]);
        }
    }
};

// Fetches the statement's next block of rows into a block: ended when there was none. The
// columns are bound to the block's arrays when another block had them.
bool fetchBlock(SQLHSTMT stmt, const std::vector<BoundColumn> &columns, Block &block,
                const Block *&boundTo, SQLULEN blockRows, bool &ended, QString &error) {
    const auto fail = [&] {
        error = diagnostics(SQL_HANDLE_STMT, stmt);
        if (error.isEmpty()) error = QStringLiteral("The ODBC driver failed the request.");
        return false;
    };
    ended = false;
    if (boundTo != &block) {
        if (!SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &block.fetched, 0)) ||
            !SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, block.status.data(), 0)))
            return fail();
        for (size_t c = 0; c < columns.size(); ++c)
            if (!SQL_SUCCEEDED(SQLBindCol(stmt, SQLUSMALLINT(c + 1), columns[c].cType,
                                          block.values[c].get(), columns[c].size,
                                          block.indicators[c].get())))
                return fail();
        boundTo = &block;
    }
    block.fetched = 0;
    block.whole.clear();
    const SQLRETURN rc = SQLFetchScroll(stmt, SQL_FETCH_NEXT, 0);
    if (rc == SQL_NO_DATA) return ended = true;
    if (!SQL_SUCCEEDED(rc)) return fail();
    block.fetched = qMin(block.fetched, blockRows);
    std::vector<char16_t> buffer;
    QByteArray bytes;
    for (SQLULEN r = 0; r < block.fetched; ++r) {
        if (block.status[r] == SQL_ROW_NOROW) continue;
        if (block.status[r] == SQL_ROW_ERROR) return fail();
        for (size_t c = 0; c < columns.size(); ++c) {
            const BoundColumn &b = columns[c];
            if (b.reading != Reading::Text && b.reading != Reading::Binary) continue;
            const bool binary = b.reading == Reading::Binary;
            const SQLLEN room = binary ? b.size : b.size - SQLLEN(sizeof(char16_t));
            SQLLEN indicator = block.indicators[c][r];
            if (indicator == SQL_NULL_DATA || (indicator != SQL_NO_TOTAL && indicator <= room))
                continue;
            // Longer than its room: read again whole, from its row.
            if (buffer.empty()) buffer.resize(2048);
            QVariant value;
            if (!SQL_SUCCEEDED(
                    SQLSetPos(stmt, SQLSETPOSIROW(r + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE)) ||
                !SQL_SUCCEEDED(
                    readWhole(stmt, SQLUSMALLINT(c + 1), binary, buffer, bytes, value, indicator)))
                return fail();
            block.whole.emplace_back(r * columns.size() + c,
                                     indicator == SQL_NULL_DATA ? QVariant() : value);
        }
    }
    return true;
}

// Packs the rows of a fetched block.
void packBlock(const Block &block, const std::vector<BoundColumn> &columns, PackedRows &packed) {
    const size_t width = columns.size();
    auto whole = block.whole.begin();
    for (SQLULEN r = 0; r < block.fetched; ++r) {
        if (block.status[r] == SQL_ROW_NOROW) continue;
        packed.beginRow();
        for (size_t c = 0; c < width; ++c) {
            const BoundColumn &b = columns[c];
            const int type = b.type;
            const SQLLEN indicator = block.indicators[c][r];
            if (indicator == SQL_NULL_DATA) {
                packed.addNull();
                continue;
            }
            const char *at = block.values[c].get() + size_t(b.size) * r;
            switch (b.reading) {
            case Reading::Whole:
            case Reading::Big: {
                SQLBIGINT n = 0;
                std::memcpy(&n, at, sizeof n);
                // The packed cell reads back as the variant readRows makes: a whole number
                // of 32 bits for a whole-number column, 64 bits for a big one.
                const bool isWhole = b.reading == Reading::Whole;
                if (isWhole == isWholeType(type) && (!isWhole || n == int(n)) &&
                    !isFractionType(type)) // a numeric column's whole number stays whole
                    packed.addInteger(int64_t(n));
                else
                    packed.addValue(isWhole ? QVariant(int(n)) : QVariant(qlonglong(n)));
                break;
            }
            case Reading::Fraction: {
                double d = 0;
                std::memcpy(&d, at, sizeof d);
                if (isFractionType(type))
                    packed.addReal(d);
                else
                    packed.addValue(d);
                break;
            }
            case Reading::Date: {
                SQL_DATE_STRUCT d{};
                std::memcpy(&d, at, sizeof d);
                packed.addValue(QDate(d.year, d.month, d.day));
                break;
            }
            case Reading::Time: {
                SQL_TIME_STRUCT t{};
                std::memcpy(&t, at, sizeof t);
                packed.addValue(QTime(t.hour, t.minute, t.second));
                break;
            }
            case Reading::Stamp: {
                SQL_TIMESTAMP_STRUCT t{};
                std::memcpy(&t, at, sizeof t);
                packed.addValue(QDateTime(
                    QDate(t.year, t.month, t.day),
                    QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)), Qt::UTC));
                break;
            }
            case Reading::Binary:
            case Reading::Text: {
                const bool binary = b.reading == Reading::Binary;
                const SQLLEN room = binary ? b.size : b.size - SQLLEN(sizeof(char16_t));
                if (indicator != SQL_NO_TOTAL && indicator <= room) {
                    // A text reads back as readRows makes it: the wide types as they are, the
                    // others as the column's type holds the text (both in valueOf); binary
                    // data as it is.
                    if (binary) {
                        packed.addBlob(at, qsizetype(indicator));
                    } else if (const int flag = type == adBoolean ? flagDigit(at, indicator) : -1;
                               flag >= 0) {
                        // The driver's "0" or "1" of a flag: kept as the number, which reads
                        // back as the same false or true without a text parsed.
                        packed.addInteger(flag);
                    } else {
                        packed.addText16(at, qsizetype(indicator));
                    }
                    break;
                }
                // The value read again whole when the block was fetched.
                const size_t cell = r * width + c;
                while (whole != block.whole.end() && whole->first < cell) ++whole;
                if (whole == block.whole.end() || whole->first != cell ||
                    !whole->second.isValid()) {
                    packed.addNull();
                } else if (binary) {
                    const QByteArray data = whole->second.toByteArray();
                    packed.addBlob(data.constData(), data.size());
                } else {
                    const QString text = whole->second.toString();
                    packed.addText16(text.utf16(), text.size() * qsizetype(sizeof(QChar)));
                }
                break;
            }
            }
        }
    }
}

// The rows of a query after its first block, fetched and packed on a thread of their own into
// packed rows of their own, handed over in turn and taken into the rowset's rows on the thread
// that reads them. The bound block and the packing stay with the fetching thread; what crosses
// is the packed rows, once. The thread never touches the rowset; the statement (its query) is
// the feed's until the feed goes.
class OdbcRowFeed : public RowFeed {
public:
    OdbcRowFeed(std::unique_ptr<QSqlQuery> query, SQLHSTMT stmt, std::vector<BoundColumn> columns,
                SQLULEN blockRows, std::unique_ptr<Block> block, std::shared_ptr<PackedRows> target)
        : m_query(std::move(query)), m_stmt(stmt), m_columns(std::move(columns)),
          m_blockRows(blockRows), m_block(std::move(block)), m_target(std::move(target)) {
        m_worker = std::thread([this] { work(); });
    }
    ~OdbcRowFeed() override {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_stop = true;
        }
        release();
    }

    bool more(QString &error) override {
        if (!m_target) {
            error = m_error;
            return false;
        }
        std::vector<std::unique_ptr<PackedRows>> taken;
        {
            std::unique_lock<std::mutex> guard(m_lock);
            m_changed.wait(guard, [this] { return !m_ready.empty() || m_ended; });
            taken.swap(m_ready);
        }
        if (taken.empty()) { // the thread has ended, every row taken
            release();
            error = m_error;
            return false;
        }
        for (const auto &part : taken) m_target->append(std::move(*part));
        return true;
    }

    // Takes in every row still coming (before the statement's connection changes or closes).
    void finish() {
        QString ignored;
        while (more(ignored)) {
        }
    }

private:
    // The rows are handed over in parts of at most kPartRows rows; the first parts are
    // smaller, so that the first rows wait little.
    static constexpr size_t kPartRows = 8192;
    void work() {
        const Block *boundTo = m_block.get();
        auto part = std::make_unique<PackedRows>();
        size_t partRows = m_blockRows * 2;
        const auto handOver = [&] {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_ready.push_back(std::move(part));
            m_changed.notify_all();
        };
        QString error;
        for (;;) {
            {
                const std::lock_guard<std::mutex> guard(m_lock);
                if (m_stop) break;
            }
            bool ended = false;
            if (!fetchBlock(m_stmt, m_columns, *m_block, boundTo, m_blockRows, ended, error)) break;
            error.clear();
            if (ended) break;
            packBlock(*m_block, m_columns, *part);
            if (part->rowCount() >= partRows) {
                handOver();
                part = std::make_unique<PackedRows>();
                partRows = std::min(partRows * 2, kPartRows);
            }
        }
        if (part->rowCount() > 0) handOver();
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_error = error;
            m_ended = true;
            m_changed.notify_all();
        }
        // Every row came: the driver's own copy of them is let go here, while the last ones
        // are read, rather than when the feed goes.
        if (error.isEmpty()) SQLFreeStmt(m_stmt, SQL_CLOSE);
    }

    // After the thread: the statement and the rowset's rows are let go.
    void release() {
        if (m_worker.joinable()) m_worker.join();
        if (m_query) {
            SQLFreeStmt(m_stmt, SQL_UNBIND);
            m_query.reset();
        }
        m_target.reset();
    }

    std::unique_ptr<QSqlQuery> m_query;
    const SQLHSTMT m_stmt;
    const std::vector<BoundColumn> m_columns;
    const SQLULEN m_blockRows;
    const std::unique_ptr<Block> m_block; // bound; the thread's
    std::shared_ptr<PackedRows> m_target;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<PackedRows>> m_ready; // fetched, in order, not yet taken
    bool m_ended = false;                             // the thread fetches no more
    bool m_stop = false;                              // the feed goes: the thread stops
    QString m_error; // why the rows ended early; set by the thread with m_ended
    std::thread m_worker;
};

// Where the driver lets a value of a block of fetched rows be read again with SQLGetData
// (positioned on its row with SQLSetPos), the columns are bound to arrays of a block of rows
// and the rows fetched a block at a time: a call for each block, not one for each value. A
// driver that does not take a block of rows (SQL_ATTR_ROW_ARRAY_SIZE refused or lowered to 1)
// leaves the statement as it was and tried false: the rows are then read by readRows. With
// ahead, when the first block is full, the query passes to a feed that fetches the rest on a
// thread of its own while the first rows are read (feed then names it).
bool readBlocks(QSqlQuery &query, SQLHSTMT stmt, RowsetData &rows, bool ahead,
                std::shared_ptr<OdbcRowFeed> &feed, bool &tried, QString &error) {
    tried = false;
    const size_t width = rows.columns.size();
    std::vector<BoundColumn> columns = boundColumns(rows.columns);
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_BIND_TYPE,
                                      reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)))
        return false;
    const SQLRETURN sized =
        SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlockRows), 0);
    SQLULEN blockRows = 0;
    if (!SQL_SUCCEEDED(sized) ||
        !SQL_SUCCEEDED(SQLGetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, &blockRows, 0, nullptr)) ||
        blockRows <= 1 || blockRows > kBlockRows) {
        SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
        return false;
    }
    tried = true;
    // The statement forgets the arrays when they go, whatever happens below (unless a feed
    // takes the statement).
    struct Unbind {
        SQLHSTMT stmt;
        ~Unbind() {
            if (!stmt) return;
            SQLFreeStmt(stmt, SQL_UNBIND);
            SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
            SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
            SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
        }
    } unbind{stmt};
    auto packed = std::make_shared<PackedRows>();
    auto block = std::make_unique<Block>(columns);
    const Block *boundTo = nullptr;
    bool ended = false;
    bool more = false; // a full first block: rows may follow, fetched ahead
    for (;;) {
        if (!fetchBlock(stmt, columns, *block, boundTo, blockRows, ended, error)) return false;
        if (ended) break;
        packBlock(*block, columns, *packed);
        more = ahead && width > 0 && block->fetched == blockRows;
        if (more) break;
    }
    if (width > 0) {
        for (const ColumnInfo &info : rows.columns) rows.packedTypes.push_back(info.type);
        rows.packed = packed;
    }
    if (!more) return true;
    unbind.stmt = nullptr;
    feed = std::make_shared<OdbcRowFeed>(std::make_unique<QSqlQuery>(std::move(query)), stmt,
                                         std::move(columns), blockRows, std::move(block),
                                         std::move(packed));
    rows.feed = feed;
    return true;
}

} // namespace

OdbcBackend::~OdbcBackend() {
    close();
}

bool OdbcBackend::isAvailable() {
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"));
}

namespace {
// The SQLite functions that reach outside the database: a library loaded (load_extension, which
// the SQLite3 ODBC driver turns on for every connection), any file written or read (the
// driver's own blob_export and blob_import, the shell's writefile, readfile and edit), a
// tokenizer's address taken as code (fts3_tokenizer).
int refuseOutsideFunctions(void *, int action, const char *, const char *function, const char *,
                           const char *) {
    static const char *const names[] = {"load_extension", "blob_export", "blob_import",
                                        "writefile",      "readfile",    "edit",
                                        "fts3_tokenizer"};
    if (action != SQLITE_FUNCTION || !function) return SQLITE_OK;
    for (const char *name : names)
        if (sqlite3_stricmp(function, name) == 0) return SQLITE_DENY;
    return SQLITE_OK;
}

int guardSqliteConnection(sqlite3 *db, const char **, const sqlite3_api_routines *) {
    sqlite3_set_authorizer(db, &refuseOutsideFunctions, nullptr);
    boundSqliteConnection(db);
    return SQLITE_OK;
}

// A database file comes with a document as often as not, its views and the document's own
// statements run by the SQLite driver with whatever the driver's connection allows. Every SQLite
// connection the process opens from now on (the driver's too: it shares the process's SQLite
// library) refuses the functions above whoever wrote the statement, before it runs, and stops a
// statement at its deadline.
void guardSqliteConnections() {
    static std::once_flag once;
    std::call_once(
        once, [] { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&guardSqliteConnection)); });
}
} // namespace

bool OdbcBackend::accepts(const OpenRequest &request) {
    return request.filePath.isEmpty() && isOdbcRequest(request);
}

std::unique_ptr<IBackendConnection> OdbcBackend::open(const OpenRequest &request, QString &error) {
    if (!isAvailable()) {
        error = QStringLiteral("ODBC data sources cannot be opened: the ODBC driver of the "
                               "database library is not installed.");
        return nullptr;
    }
    QString odbc, name;
    if (!odbcConnectionString(request, odbc, error) || !qtDatabaseName(odbc, name, error))
        return nullptr;
    // A driver is loaded only by a name the machine's ODBC configuration registers: the driver
    // manager takes any other name (a path in a connection string, a file data source or a
    // data-link file) as a library to load.
    const QString driver = odbcValue(parseOdbcConnectionString(odbc), QStringLiteral("DRIVER"));
    if (!driver.isEmpty() && !odbc::drivers().contains(driver, Qt::CaseInsensitive)) {
        error = QStringLiteral("The ODBC driver '%1' is not registered in odbcinst.ini; only "
                               "registered drivers are used.")
                    .arg(driver);
        return nullptr;
    }
    keepFreedMemoryForRows();
    guardSqliteConnections();
    std::unique_ptr<OdbcBackend> backend(new OdbcBackend);
    backend->m_connectionName = QStringLiteral("lbw-odbc-%1").arg(++g_connectionCount);
    backend->m_readOnly = request.readOnly;
    backend->m_database =
        QSqlDatabase::addDatabase(QStringLiteral("QODBC"), backend->m_connectionName);
    backend->m_database.setDatabaseName(name);
    QString options =
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(qMax(0, request.timeoutSeconds));
    if (request.readOnly) options += QStringLiteral(";SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY");
    backend->m_database.setConnectOptions(options);
    QElapsedTimer waited;
    waited.start();
    if (!backend->m_database.open()) {
        // One attempt, bounded by the time-out: a server that took all of it is named.
        const int seconds = qMax(0, request.timeoutSeconds);
        error = seconds > 0 && waited.elapsed() >= seconds * 1000 - 500
                    ? serverDidNotAnswerMessage(odbc, seconds)
                    : reasonOf(backend->m_database.lastError());
        return nullptr; // the destructor removes the connection
    }
    const QVariant handle = backend->m_database.driver()->handle();
    if (!handle.isValid() || !handle.constData()) {
        error = QStringLiteral("The ODBC driver gives no connection handle.");
        return nullptr;
    }
    backend->m_connection = *static_cast<void *const *>(handle.constData());
    {
        QString quote = infoText(backend->m_connection, SQL_IDENTIFIER_QUOTE_CHAR).trimmed();
        if (quote == QLatin1String("[")) {
            backend->m_quotePrefix = quote;
            backend->m_quoteSuffix = QStringLiteral("]");
        } else if (!quote.isEmpty()) {
            backend->m_quotePrefix = backend->m_quoteSuffix = quote.left(1);
        }
    }
    backend->m_searchEscape = infoText(backend->m_connection, SQL_SEARCH_PATTERN_ESCAPE);
    backend->m_dbms = infoText(backend->m_connection, SQL_DBMS_NAME);
    backend->m_driver = infoText(backend->m_connection, SQL_DRIVER_NAME);
    // The PostgreSQL driver holds a query's rows in its own memory when it returns (or reads
    // them from a cursor of their own), and takes calls from two threads: the rows after the
    // first block are fetched ahead while the first ones are read.
    backend->m_rowsAhead =
        backend->m_dbms.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
    // Rows come in blocks where a value of a block can be read again: SQLGetData in a block
    // and on a bound column, and SQLSetPos positioning a forward-only cursor. The PostgreSQL
    // driver does the last without saying so.
    SQLUINTEGER getData = 0, forwardOnly = 0;
    const bool positions =
        (SQL_SUCCEEDED(SQLGetInfoW(backend->m_connection, SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1,
                                   &forwardOnly, sizeof forwardOnly, nullptr)) &&
         (forwardOnly & SQL_CA1_POS_POSITION)) ||
        backend->m_dbms.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
    backend->m_blockFetch = positions &&
                            SQL_SUCCEEDED(SQLGetInfoW(backend->m_connection, SQL_GETDATA_EXTENSIONS,
                                                      &getData, sizeof getData, nullptr)) &&
                            (getData & SQL_GD_BLOCK) && (getData & SQL_GD_BOUND);
    if (backend->m_dbms.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)) {
        // A server that takes no time for the session has it set statement by statement.
        QSqlQuery query(backend->m_database);
        backend->m_sessionTimeout = query.exec(
            QStringLiteral("set statement_timeout = %1").arg(kStatementTimeoutSeconds * 1000));
        if (request.readOnly &&
            !query.exec(QStringLiteral("set session characteristics as transaction read only"))) {
            error = query.lastError().databaseText();
            return nullptr;
        }
    }
    return backend;
}

void OdbcBackend::finishFeeds() {
    for (const std::weak_ptr<RowFeed> &f : m_feeds)
        if (const auto feed = std::static_pointer_cast<OdbcRowFeed>(f.lock())) feed->finish();
    m_feeds.clear();
}

void OdbcBackend::close() {
    finishFeeds();
    m_connection = nullptr;
    m_keys.clear();
    if (m_connectionName.isEmpty()) return;
    if (m_database.isOpen()) m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

void OdbcBackend::moveToThread(QThread *thread) {
    if (m_database.isValid() && m_database.driver()) m_database.driver()->moveToThread(thread);
}

void OdbcBackend::interrupt() {
    // Statements run to their end; the rows a feed fetches ahead are read from the driver's
    // memory, not waited for from the server.
}

int OdbcBackend::typeOfOdbcColumn(int sqlType, const QString &typeName, int64_t columnSize,
                                  int32_t &definedSize, int32_t &attributes) {
    const QString name = typeName.trimmed().toLower();
    int type = adEmpty;
    if (name == QLatin1String("bool") || name == QLatin1String("boolean"))
        type = adBoolean;
    else
        switch (sqlType) {
        case SQL_CHAR:
            type = adChar;
            break;
        case SQL_VARCHAR:
            type = adVarChar;
            break;
        case SQL_LONGVARCHAR:
            type = adLongVarChar;
            break;
        case SQL_WCHAR:
            type = adWChar;
            break;
        case SQL_WVARCHAR:
            type = adVarWChar;
            break;
        case SQL_WLONGVARCHAR:
            type = adLongVarWChar;
            break;
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            type = adNumeric;
            break;
        case SQL_SMALLINT:
            type = adSmallInt;
            break;
        case SQL_INTEGER:
            type = adInteger;
            break;
        case SQL_REAL:
            type = adSingle;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
            type = adDouble;
            break;
        case SQL_BIT:
            type = adBoolean;
            break;
        case SQL_TINYINT:
            type = adUnsignedTinyInt;
            break;
        case SQL_BIGINT:
            type = adBigInt;
            break;
        case SQL_BINARY:
            type = adBinary;
            break;
        case SQL_VARBINARY:
            type = adVarBinary;
            break;
        case SQL_LONGVARBINARY:
            type = adLongVarBinary;
            break;
        case SQL_TYPE_DATE:
        case SQL_DATE:
            type = adDBDate;
            break;
        case SQL_TYPE_TIME:
        case SQL_TIME:
            type = adDBTime;
            break;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
            type = adDBTimeStamp;
            break;
        case SQL_GUID:
            type = adGUID;
            break;
        default:
            type = adEmpty;
            break;
        }
    attributes = 0;
    const int64_t size = columnSize > 0 ? columnSize : 0;
    switch (type) {
    case adChar:
    case adWChar:
    case adBinary:
        definedSize = int32_t(std::clamp<int64_t>(size, 1, 0x7fffffff));
        attributes = adFldFixed;
        break;
    case adVarChar:
    case adVarWChar:
    case adVarBinary:
        definedSize = int32_t(std::clamp<int64_t>(size > 0 ? size : 255, 1, 0x7fffffff));
        break;
    case adLongVarChar:
    case adLongVarWChar:
        definedSize = 536870910;
        attributes = adFldLong;
        break;
    case adLongVarBinary:
        definedSize = 1073741823;
        attributes = adFldLong;
        break;
    case adEmpty:
        definedSize = int32_t(std::clamp<int64_t>(size, 0, 0x7fffffff));
        break;
    default:
        switch (type) {
        case adSmallInt:
        case adBoolean:
            definedSize = 2;
            break;
        case adUnsignedTinyInt:
            definedSize = 1;
            break;
        case adInteger:
        case adSingle:
            definedSize = 4;
            break;
        case adNumeric:
            definedSize = 19;
            break;
        case adGUID:
            definedSize = 16;
            break;
        case adDBDate:
            definedSize = 6;
            break;
        case adDBTime:
            definedSize = 6;
            break;
        case adDBTimeStamp:
            definedSize = 16;
            break;
        default:
            definedSize = 8;
            break;
        }
        attributes = adFldFixed;
        break;
    }
    return type;
}

std::vector<OdbcBackend::TableEntry> OdbcBackend::tableEntries(QString &error) {
    std::vector<TableEntry> list;
    if (!m_connection) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return list;
    }
    Statement stmt(m_connection);
    if (!stmt.check(SQLTablesW(stmt.handle(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0),
                    error))
        return list;
    QSet<QString> seen;
    while (stmt.fetch()) {
        TableEntry entry;
        entry.schema = stmt.text(2);
        entry.name = stmt.text(3);
        entry.type = stmt.text(4).trimmed().toUpper();
        // A name in two schemas is listed once, as the schema first reported gives it.
        if (entry.name.isEmpty() || seen.contains(entry.name.toLower())) continue;
        seen.insert(entry.name.toLower());
        list.push_back(entry);
    }
    return list;
}

bool OdbcBackend::findTable(const QString &table, TableEntry &entry, QString &error) {
    const auto list = tableEntries(error);
    if (!error.isEmpty()) return false;
    for (const TableEntry &e : list)
        if (e.name == table) return entry = e, true;
    for (const TableEntry &e : list)
        if (e.name.compare(table, Qt::CaseInsensitive) == 0) return entry = e, true;
    error = QStringLiteral("The table '%1' does not exist in the data source.").arg(table);
    return false;
}

std::vector<TableInfo> OdbcBackend::tables(QString &error) {
    std::vector<TableInfo> list;
    for (const TableEntry &e : tableEntries(error)) list.push_back({e.name, e.type});
    return list;
}

const std::vector<QString> &OdbcBackend::primaryKey(const QString &table, const QString &inSchema) {
    const QString key =
        (inSchema.isEmpty() ? table : inSchema + QLatin1Char('.') + table).toLower();
    if (auto it = m_keys.find(key); it != m_keys.end()) return it->second;
    std::vector<std::pair<int64_t, QString>> columns;
    QString error;
    TableEntry entry{table, inSchema, QString()};
    if (m_connection && (!inSchema.isEmpty() || findTable(table, entry, error))) {
        Statement stmt(m_connection);
        WideText schema = wide(entry.schema), name = wide(entry.name);
        if (stmt.check(SQLPrimaryKeysW(stmt.handle(), nullptr, 0,
                                       entry.schema.isEmpty() ? nullptr : wideArgument(schema),
                                       SQLSMALLINT(schema.size()), wideArgument(name),
                                       SQLSMALLINT(name.size())),
                       error))
            while (stmt.fetch()) {
                const QString column = stmt.text(4);
                columns.emplace_back(stmt.number(5), column);
            }
    }
    std::sort(columns.begin(), columns.end());
    std::vector<QString> &names = m_keys[key];
    for (const auto &c : columns) names.push_back(c.second);
    return names;
}

std::vector<ColumnInfo> OdbcBackend::columns(const QString &table, QString &error) {
    std::vector<ColumnInfo> list;
    TableEntry entry;
    if (!findTable(table, entry, error)) return list;
    Statement stmt(m_connection);
    WideText schema = wide(patternOf(entry.schema, m_searchEscape));
    WideText name = wide(patternOf(entry.name, m_searchEscape));
    if (!stmt.check(SQLColumnsW(stmt.handle(), nullptr, 0,
                                entry.schema.isEmpty() ? nullptr : wideArgument(schema),
                                SQLSMALLINT(schema.size()), wideArgument(name),
                                SQLSMALLINT(name.size()), nullptr, 0),
                    error))
        return list;
    struct Row {
        QString schema, table, column, typeName, defaultValue;
        int64_t sqlType, size, digits, nullable;
    };
    std::vector<Row> rows;
    while (stmt.fetch()) {
        Row r;
        r.schema = stmt.text(2);
        r.table = stmt.text(3);
        r.column = stmt.text(4);
        r.sqlType = stmt.number(5);
        r.typeName = stmt.text(6);
        r.size = stmt.number(7);
        r.digits = stmt.number(9);
        r.nullable = stmt.number(11);
        r.defaultValue = stmt.text(13);
        rows.push_back(r);
    }
    const std::vector<QString> &key = primaryKey(entry.name);
    for (const Row &r : rows) {
        // The pattern may meet other tables of like names: only this one's columns count.
        if (r.table != entry.name || (!entry.schema.isEmpty() && r.schema != entry.schema))
            continue;
        ColumnInfo c;
        c.name = r.column;
        c.type = typeOfOdbcColumn(int(r.sqlType), r.typeName, r.size, c.definedSize, c.attributes);
        if (r.nullable != SQL_NO_NULLS) c.attributes |= adFldIsNullable | adFldMayBeNull;
        if (c.type == adNumeric) {
            c.precision = int(r.size);
            c.scale = int(r.digits);
        }
        c.baseTable = entry.name;
        c.baseColumn = c.name;
        for (const QString &k : key) c.key = c.key || k.compare(c.name, Qt::CaseInsensitive) == 0;
        const QString type = r.typeName.toLower();
        c.autoIncrement = type.contains(QLatin1String("serial")) ||
                          type.contains(QLatin1String("identity")) ||
                          type.contains(QLatin1String("autoincrement")) ||
                          type.contains(QLatin1String("counter")) ||
                          r.defaultValue.startsWith(QLatin1String("nextval("), Qt::CaseInsensitive);
        list.push_back(c);
    }
    return list;
}

std::vector<StoredQuery> OdbcBackend::procedures(QString &) {
    return {}; // stored queries with named parameters live in the program's own databases
}

std::vector<StoredQuery> OdbcBackend::views(QString &error) {
    std::vector<StoredQuery> list;
    for (const TableEntry &e : tableEntries(error))
        if (e.type == QLatin1String("VIEW")) list.push_back({e.name, QString(), {}});
    return list;
}

bool OdbcBackend::run(const QString &sql, const std::vector<Parameter> &parameters,
                      RowsetData &rows, ExecuteResult &result, QString &error) {
    QString statement = sql;
    for (const Parameter &p : parameters)
        statement += QChar(0) + p.name + QChar(0) + p.value.toString();
    if (m_stopped.contains(statement)) {
        rows = RowsetData();
        error = statementDidNotEndMessage();
        return false;
    }
    const StatementDeadline deadline;
    if (runStatement(sql, parameters, rows, result, error)) return true;
    if (deadline.stoppedStatement()) {
        m_stopped.insert(statement);
        error = statementDidNotEndMessage();
    }
    return false;
}

bool OdbcBackend::runStatement(const QString &sql, const std::vector<Parameter> &parameters,
                               RowsetData &rows, ExecuteResult &result, QString &error) {
    rows = RowsetData();
    QString statement;
    std::vector<QVariant> values;
    if (!toSourceStatement(sql, parameters, statement, values, error)) return false;
    if (!isQuery(statement)) {
        if (m_readOnly) {
            error = kReadOnly;
            return false;
        }
        finishFeeds(); // a change waits for the rows of the queries before it
    }
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    const auto failed = [&] {
        error = reasonOf(query.lastError());
        return false;
    };
    const auto statementHandle = [&] {
        const QVariant handle = query.result()->handle();
        return handle.isValid() && handle.constData()
                   ? *static_cast<SQLHSTMT const *>(handle.constData())
                   : SQL_NULL_HSTMT;
    };
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (m_sessionTimeout && values.empty()) {
        // Run at once: the statement is not prepared apart (a round trip to describe it and
        // one more to let it go).
        if (!query.exec(statement)) return failed();
        stmt = statementHandle();
    } else {
        if (!query.prepare(statement)) return failed();
        stmt = statementHandle();
        if (stmt && !m_sessionTimeout)
            SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(intptr_t(kStatementTimeoutSeconds)),
                           SQL_IS_UINTEGER);
        for (const QVariant &v : values) query.addBindValue(toDriver(v));
        if (!query.exec()) return failed();
    }
    rows.returnsRows = query.isSelect();
    if (!rows.returnsRows) {
        result.rowsAffected = query.numRowsAffected();
        return true;
    }
    const QSqlRecord record = query.record();
    const int width = record.count();
    for (int c = 0; c < width; ++c) {
        const QSqlField field = record.field(c);
        ColumnInfo info;
        info.name = field.name();
        QString typeName;
        if (stmt) {
            SQLWCHAR text[256];
            SQLSMALLINT length = 0;
            const auto attribute = [&](SQLUSMALLINT kind) {
                length = 0;
                if (!SQL_SUCCEEDED(SQLColAttributeW(stmt, SQLUSMALLINT(c + 1), kind, text,
                                                    sizeof text, &length, nullptr)))
                    return QString();
                return fromWide(text, qMin<qsizetype>(length / 2, qsizetype(std::size(text)) - 1));
            };
            typeName = attribute(SQL_DESC_TYPE_NAME);
            info.baseTable = attribute(SQL_DESC_BASE_TABLE_NAME);
            info.baseColumn = attribute(SQL_DESC_BASE_COLUMN_NAME);
            if (info.baseColumn.isEmpty()) info.baseTable.clear();
            if (!info.baseTable.isEmpty()) info.baseSchema = attribute(SQL_DESC_SCHEMA_NAME);
            SQLLEN autoUnique = 0;
            if (SQL_SUCCEEDED(SQLColAttributeW(stmt, SQLUSMALLINT(c + 1),
                                               SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr,
                                               &autoUnique)))
                info.autoIncrement = autoUnique == SQL_TRUE;
        }
        info.type = typeOfOdbcColumn(field.typeID(), typeName, field.length(), info.definedSize,
                                     info.attributes);
        if (info.type == adNumeric || info.type == adDecimal) {
            // The driver layer tells a scale of 0 as -1.
            info.precision = field.length();
            info.scale = qMax(0, field.precision());
        }
        if (field.requiredStatus() != QSqlField::Required)
            info.attributes |= adFldIsNullable | adFldMayBeNull;
        if (!info.baseTable.isEmpty())
            for (const QString &k : primaryKey(info.baseTable, info.baseSchema))
                info.key = info.key || k.compare(info.baseColumn, Qt::CaseInsensitive) == 0;
        rows.columns.push_back(info);
    }
    if (!stmt) { // no handle to read from: the driver's own reading, value by value
        rows.values.reserve(size_t(width) * 256);
        while (query.next())
            for (int c = 0; c < width; ++c)
                rows.values.push_back(fromDriver(query.value(c), rows.columns[size_t(c)].type));
        if (!query.lastError().isValid()) return true;
        error = query.lastError().databaseText();
        rows = RowsetData();
        return false;
    }
    bool blocks = false;
    std::shared_ptr<OdbcRowFeed> feed;
    if (m_blockFetch && readBlocks(query, stmt, rows, m_rowsAhead, feed, blocks, error)) {
        if (feed) {
            std::erase_if(m_feeds, [](const std::weak_ptr<RowFeed> &f) { return f.expired(); });
            m_feeds.push_back(feed);
        }
        return true;
    }
    if (!blocks && readRows(stmt, rows, error)) return true;
    rows = RowsetData();
    return false;
}

bool OdbcBackend::readOnlyWork(const std::function<bool(QString &)> &work, QString &error) {
    if (!m_connection) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    if (m_transactionOpen) {
        error = QStringLiteral("A query cannot be run while changes are pending.");
        return false;
    }
    const bool postgres = m_dbms.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
    QString failure;
    bool ok = false;
    if (postgres) {
        // Every statement of the session, each its own transaction, becomes read-only; the
        // server says so before the work starts.
        QSqlQuery query(m_database);
        ok = (m_readOnly ||
              execute(QStringLiteral("set session characteristics as transaction read only"),
                      failure)) &&
             query.exec(QStringLiteral("show default_transaction_read_only")) && query.next() &&
             query.value(0).toString() == QLatin1String("on");
        query.finish();
        if (ok)
            ok = work(failure);
        else if (failure.isEmpty())
            failure = QStringLiteral("The data source cannot run a query read-only.");
        QString ignored;
        if (!m_readOnly)
            execute(QStringLiteral("set session characteristics as transaction read write"),
                    ignored);
    } else if (m_dbms.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive)) {
        // The SQLite connection itself refuses every change while the work runs.
        ok = execute(QStringLiteral("pragma query_only = 1"), failure) && work(failure);
        QString ignored;
        execute(QStringLiteral("pragma query_only = 0"), ignored);
    } else {
        // One transaction declared read-only and rolled back; a data source that cannot
        // declare it is not asked to run the query.
        if (!m_database.transaction()) {
            failure = QStringLiteral("The data source cannot run a query read-only.");
        } else {
            ok = execute(QStringLiteral("set transaction read only"), failure) && work(failure);
            m_database.rollback();
        }
    }
    if (!ok) error = failure;
    return ok;
}

bool OdbcBackend::toSourceStatement(const QString &sql, const std::vector<Parameter> &parameters,
                                    QString &statement, std::vector<QVariant> &values,
                                    QString &error) const {
    if (!m_connection) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    OdbcDialect dialect;
    dialect.quotePrefix = m_quotePrefix;
    dialect.quoteSuffix = m_quoteSuffix;
    dialect.caseSensitiveLike = m_dbms.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
    return toOdbcDialect(sql, dialect, parameters, statement, values, error);
}

bool OdbcBackend::oneQuery(const QString &sql, QString &statement, QString &error) const {
    std::vector<QVariant> values;
    if (!toSourceStatement(sql, {}, statement, values, error)) return false;
    if (isSingleStatement(statement) && isQuery(statement)) return true;
    error = notAQueryMessage();
    return false;
}

bool OdbcBackend::checkQuery(const QString &sql, QString &error) {
    QString statement;
    if (!oneQuery(sql, statement, error)) return false;
    // Prepared, not run, and even that in a read-only session: a driver may run a statement
    // to describe its columns.
    return readOnlyWork(
        [&](QString &failure) {
            QSqlQuery query(m_database);
            if (!query.prepare(statement)) {
                failure = reasonOf(query.lastError());
                return false;
            }
            const QVariant handle = query.result()->handle();
            SQLHSTMT stmt = handle.isValid() && handle.constData()
                                ? *static_cast<SQLHSTMT const *>(handle.constData())
                                : SQL_NULL_HSTMT;
            SQLSMALLINT width = 0;
            if (!stmt) {
                failure = notAQueryMessage();
                return false;
            }
            if (!SQL_SUCCEEDED(SQLNumResultCols(stmt, &width))) {
                failure = diagnostics(SQL_HANDLE_STMT, stmt); // the server's own reason
                if (failure.isEmpty()) failure = notAQueryMessage();
                return false;
            }
            if (width > 0) return true;
            failure = notAQueryMessage();
            return false;
        },
        error);
}

bool OdbcBackend::runQuery(const QString &sql, RowsetData &rows, QString &error) {
    rows = RowsetData();
    QString statement;
    if (!oneQuery(sql, statement, error)) return false;
    // Run as it is checked: in a read-only session, giving rows or refused.
    return readOnlyWork(
        [&](QString &failure) {
            ExecuteResult ignored;
            if (!run(sql, {}, rows, ignored, failure)) return false;
            if (rows.returnsRows) return true;
            rows = RowsetData();
            failure = notAQueryMessage();
            return false;
        },
        error);
}

QVariant OdbcBackend::nextAutoNumber(const QString &, const QString &) {
    return null(); // the data source numbers the row when it is written
}

bool OdbcBackend::quote(const QString &name, QString &quoted, QString &error) const {
    return quoteIdentifier(name, m_quotePrefix, m_quoteSuffix, quoted, error);
}

bool OdbcBackend::execute(const QString &sql, QString &error) {
    QSqlQuery query(m_database);
    if (query.exec(sql)) return true;
    error = reasonOf(query.lastError());
    return false;
}

namespace {
QString savepoint(int level) {
    return QStringLiteral("lw_level_%1").arg(level);
}
} // namespace

bool OdbcBackend::beginTransaction(int level, QString &error) {
    if (!m_connection) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    finishFeeds();
    if (level > 1) return execute(QStringLiteral("savepoint ") + savepoint(level), error);
    if (m_database.transaction()) return m_transactionOpen = true;
    error = reasonOf(m_database.lastError());
    return false;
}

bool OdbcBackend::commitTransaction(int level, QString &error) {
    if (!m_connection) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    finishFeeds();
    if (level > 1) return execute(QStringLiteral("release savepoint ") + savepoint(level), error);
    if (m_database.commit()) return !(m_transactionOpen = false);
    error = reasonOf(m_database.lastError());
    return false;
}

bool OdbcBackend::rollbackTransaction(int level, QString &error) {
    if (!m_connection) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    finishFeeds();
    if (level > 1)
        return execute(QStringLiteral("rollback to savepoint ") + savepoint(level), error) &&
               execute(QStringLiteral("release savepoint ") + savepoint(level), error);
    if (m_database.rollback()) return !(m_transactionOpen = false);
    error = reasonOf(m_database.lastError());
    return false;
}

bool OdbcBackend::changeStructure(const QString &sql, QString &error) {
    if (!m_connection) {
        error = QStringLiteral("Operation is not allowed when the object is closed.");
        return false;
    }
    if (m_readOnly) {
        error = kReadOnly;
        return false;
    }
    m_keys.clear();
    finishFeeds();
    return execute(sql, error);
}

bool OdbcBackend::typeName(int adoType, QString &declaration, int &parameters, QString &error) {
    for (const int sqlType : odbcTypesOf(adoType)) {
        Statement stmt(m_connection);
        if (!SQL_SUCCEEDED(SQLGetTypeInfoW(stmt.handle(), SQLSMALLINT(sqlType)))) continue;
        while (stmt.fetch()) {
            const QString name = stmt.text(1);
            const QString createParameters = stmt.text(6).toLower();
            bool unknown = true;
            if (stmt.number(12, &unknown) == SQL_TRUE && !unknown) continue; // serial and such
            if (name.isEmpty()) continue;
            declaration = name;
            parameters = createParameters.contains(QLatin1String("scale")) ? 2
                         : createParameters.contains(QLatin1String("length")) ||
                                 createParameters.contains(QLatin1String("precision"))
                             ? 1
                             : 0;
            return true;
        }
    }
    if (adoType == adBoolean) {
        declaration = QStringLiteral("BOOLEAN");
        parameters = 0;
        return true;
    }
    error = QStringLiteral("Type is invalid.");
    return false;
}

bool OdbcBackend::createTable(const QString &name, QString &error) {
    QString table;
    return quote(name, table, error) &&
           changeStructure(QStringLiteral("create table ") + table + QStringLiteral(" ()"), error);
}

bool OdbcBackend::renameTable(const QString &table, const QString &newName, QString &error) {
    QString from, to;
    return quote(table, from, error) && quote(newName, to, error) &&
           changeStructure(
               QStringLiteral("alter table ") + from + QStringLiteral(" rename to ") + to, error);
}

bool OdbcBackend::dropTable(const QString &table, QString &error) {
    QString name;
    return quote(table, name, error) &&
           changeStructure(QStringLiteral("drop table ") + name, error);
}

bool OdbcBackend::addColumn(const QString &table, const ColumnInfo &column, QString &error) {
    QString name, columnName, declaration;
    int parameters = 0;
    if (!quote(table, name, error) || !quote(column.name, columnName, error) ||
        !typeName(column.type, declaration, parameters, error))
        return false;
    if (parameters == 2) {
        int precision = column.precision > 0 ? column.precision : 18;
        int scale = column.precision > 0 ? qMax(0, column.scale) : 0;
        if (column.type == adCurrency) precision = 19, scale = 4;
        declaration += QStringLiteral("(%1,%2)").arg(precision).arg(scale);
    } else if (parameters == 1 && (isCharacterType(column.type) || column.type == adBinary ||
                                   column.type == adVarBinary)) {
        declaration +=
            QStringLiteral("(%1)").arg(column.definedSize > 0 ? column.definedSize : 255);
    }
    if (!(column.attributes & adFldIsNullable)) {
        declaration += QStringLiteral(" NOT NULL");
        // Rows already there take the type's empty value.
        if (column.type == adBoolean)
            declaration += declaration.contains(QLatin1String("bool"), Qt::CaseInsensitive)
                               ? QStringLiteral(" DEFAULT false")
                               : QStringLiteral(" DEFAULT 0");
        else if (isNumberType(column.type))
            declaration += QStringLiteral(" DEFAULT 0");
        else if (isCharacterType(column.type))
            declaration += QStringLiteral(" DEFAULT ''");
    }
    return changeStructure(QStringLiteral("alter table ") + name + QStringLiteral(" add ") +
                               columnName + QLatin1Char(' ') + declaration,
                           error);
}

bool OdbcBackend::renameColumn(const QString &table, const QString &column, const QString &newName,
                               QString &error) {
    QString name, from, to;
    return quote(table, name, error) && quote(column, from, error) && quote(newName, to, error) &&
           changeStructure(QStringLiteral("alter table ") + name +
                               QStringLiteral(" rename column ") + from + QStringLiteral(" to ") +
                               to,
                           error);
}

bool OdbcBackend::dropColumn(const QString &table, const QString &column, QString &error) {
    QString name, columnName;
    return quote(table, name, error) && quote(column, columnName, error) &&
           changeStructure(QStringLiteral("alter table ") + name + QStringLiteral(" drop column ") +
                               columnName,
                           error);
}
} // namespace ado
