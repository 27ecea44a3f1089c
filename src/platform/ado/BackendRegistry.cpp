/*
 * Holds the one list of backends the program can connect through and the answers
 * IBackendConnection gives by itself: refusals for transactions, query checks and structure
 * changes, and number limits worked out from a column's type. Connection::open walks the list in
 * order and uses the first entry that accepts the request, so the position of an entry is its
 * precedence. The refusals follow one pattern: they put a text in error and return false. Two of
 * the texts are also compared by value to tell why a statement was refused, so their wording works
 * as a key.
 */
#include "AccessBackend.h"
#include "Backend.h"
#include "DbfBackend.h"
#include "ExcelBackend.h"
#include "Messages.h"
#include "OdbcBackend.h"
#include "SqliteBackend.h"
#include "TextBackend.h"

#include <QSqlDatabase>
#include <limits>

namespace ado {
namespace {
// The list is a local static, filled at the first call, so it is ready even for a caller that runs
// during static initialization.
std::vector<BackendEntry> &registry() {
    static std::vector<BackendEntry> entries = [] {
        std::vector<BackendEntry> list;
        list.push_back({QStringLiteral("SQLite"), &SqliteBackend::accepts, &SqliteBackend::open});
        list.push_back({QStringLiteral("Access"), &AccessBackend::accepts, &AccessBackend::open});
        list.push_back({QStringLiteral("Text"), &TextBackend::accepts, &TextBackend::open});
        list.push_back({QStringLiteral("dBase"), &DbfBackend::accepts, &DbfBackend::open});
        list.push_back({QStringLiteral("Excel"), &ExcelBackend::accepts, &ExcelBackend::open});
        // DSNs, file data sources and ODBC strings (not the desktop drivers' files).
        list.push_back({QStringLiteral("ODBC"), &OdbcBackend::accepts, &OdbcBackend::open, true});
        return list;
    }();
    return entries;
}
} // namespace

namespace {
// Sets the text and returns false in one step, so that a refusal can be the last term of a
// condition, as in runQuery.
bool notCapable(QString &error) {
    error = QStringLiteral("Object or provider is not capable of performing requested operation.");
    return false;
}
} // namespace

bool IBackendConnection::beginTransaction(int, QString &error) {
    return notCapable(error);
}
bool IBackendConnection::commitTransaction(int, QString &error) {
    return notCapable(error);
}
bool IBackendConnection::rollbackTransaction(int, QString &error) {
    return notCapable(error);
}

QString notAQueryMessage() {
    return QStringLiteral("The statement is not one query that only reads records; it was not "
                          "run.");
}

QString loadsLibraryMessage() {
    return localizeMessage(QStringLiteral("The statement calls load_extension, which would load a "
                                          "library into the program; it was not run."),
                           {});
}

// The reason is matched as a whole text. One with a prefix or a suffix added to it is not
// recognised, so callers must pass it on unchanged.
bool isRefusedForWhatItDoes(const QString &reason) {
    return !reason.isEmpty() && (reason == notAQueryMessage() || reason == loadsLibraryMessage());
}

namespace {
// The largest number of so many whole digits and decimals ("999.99" of 3 and 2), read as a
// double: a typed number of as many decimals or fewer compares with it as the texts would.
double largestOf(int wholeDigits, int decimals) {
    // At least one digit stands before the point: 0 whole digits and 2 decimals give "0.99", 3 and
    // 0 give "999".
    QString text(qMax(1, wholeDigits), wholeDigits > 0 ? QLatin1Char('9') : QLatin1Char('0'));
    if (decimals > 0) text += QLatin1Char('.') + QString(decimals, QLatin1Char('9'));
    return text.toDouble();
}
NumberForm whole(double lowest, double highest) {
    NumberForm form;
    form.decimals = 0;
    form.bounded = true;
    form.lowest = lowest;
    form.highest = highest;
    return form;
}
} // namespace

NumberForm numberFormOfType(const ColumnInfo &column) {
    switch (column.type) {
    case adTinyInt:
        return whole(-128, 127);
    case adUnsignedTinyInt:
        return whole(0, 255);
    case adSmallInt:
        return whole(-32768, 32767);
    case 18: // unsigned small integer
        return whole(0, 65535);
    case adInteger:
        return whole(-2147483648.0, 2147483647.0);
    case 19: // unsigned integer
        return whole(0, 4294967295.0);
    // The 64-bit bounds as the nearest doubles inside them.
    case adBigInt:
        // The true upper bound, 2^63 - 1, has no double and would round up to 2^63, which is out
        // of range. Doubles just below 2^63 are 1024 apart, hence 2^63 - 1024. In the unsigned
        // case below the step is 2048.
        return whole(-9223372036854775808.0, 9223372036854774784.0);
    case 21: // unsigned big integer
        return whole(0, 18446744073709549568.0);
    case adCurrency: {
        NumberForm form;
        form.decimals = 4;
        form.bounded = true;
        // The type is a 64-bit integer counted in ten-thousandths. Doubles of this size are 0.125
        // apart, so .5807 and .5808 read as the same double, and the negated bound also covers the
        // type's one extra negative step.
        form.highest = 922337203685477.5807;
        form.lowest = -form.highest;
        return form;
    }
    case adDecimal:
    case adNumeric:
    case 139: { // variable numeric
        NumberForm form;
        // A column that gives no usable precision and scale gets no bounds, rather than bounds
        // made from wrong digits.
        if (column.precision <= 0 || column.scale < 0 || column.scale > column.precision)
            return form;
        form.decimals = column.scale;
        form.bounded = true;
        // Precision 5 and scale 2 leave 3 whole digits, so the range is -999.99 to 999.99.
        form.highest = largestOf(column.precision - column.scale, column.scale);
        form.lowest = -form.highest;
        return form;
    }
    case adSingle: {
        NumberForm form;
        // The decimals are left as they are by default, since a binary float has no fixed number
        // of them.
        form.bounded = true;
        form.highest = double(std::numeric_limits<float>::max());
        form.lowest = -form.highest;
        return form;
    }
    default:
        return {};
    }
}

NumberForm IBackendConnection::numberForm(const QString &, const ColumnInfo &column) const {
    return numberFormOfType(column);
}

bool IBackendConnection::checkQuery(const QString &, QString &error) {
    error = QStringLiteral("This data source cannot check a query without running it.");
    return false;
}
bool IBackendConnection::runQuery(const QString &sql, RowsetData &, QString &error) {
    // The check comes first so that its own reason reaches the caller. The general refusal is
    // given only for a query that passes the check, and the result is false either way.
    return checkQuery(sql, error) && notCapable(error);
}

// Goes through run and marks the rows afterwards, only on success. The ExecuteResult is dropped,
// so the number of affected rows does not reach the caller.
bool IBackendConnection::runForward(const QString &sql, const std::vector<Parameter> &parameters,
                                    RowsetData &rows, QString &error) {
    ExecuteResult result;
    if (!run(sql, parameters, rows, result, error)) return false;
    rows.forwardOnly = true;
    return true;
}

// A replaced entry keeps its place and so its precedence; a new one goes last and is asked after
// the others. Names are compared with letter case, so "sqlite" would not replace "SQLite".
void registerBackend(BackendEntry entry) {
    auto &list = registry();
    // A backend registered again under its name takes the place of the earlier one.
    for (BackendEntry &e : list)
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    list.push_back(std::move(entry));
}

// The reference is to the live list. Registering a backend can move the entries, so none may be
// registered while a caller is looping over it.
const std::vector<BackendEntry> &backends() {
    return registry();
}
} // namespace ado

namespace ado {
namespace {
QString structureRefused() {
    return QStringLiteral("The structure of this data source cannot be changed.");
}
} // namespace

bool IBackendConnection::createTable(const QString &, QString &error) {
    error = structureRefused();
    return false;
}
bool IBackendConnection::renameTable(const QString &, const QString &, QString &error) {
    error = structureRefused();
    return false;
}
bool IBackendConnection::dropTable(const QString &, QString &error) {
    error = structureRefused();
    return false;
}
bool IBackendConnection::addColumn(const QString &, const ColumnInfo &, QString &error) {
    error = structureRefused();
    return false;
}
bool IBackendConnection::renameColumn(const QString &, const QString &, const QString &,
                                      QString &error) {
    error = structureRefused();
    return false;
}
bool IBackendConnection::dropColumn(const QString &, const QString &, QString &error) {
    error = structureRefused();
    return false;
}

// Answers for Qt's SQLite driver only. Catalog::createFile calls the sqlite3 library directly and
// does not depend on it.
bool isEmbeddedBackendAvailable() {
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}
} // namespace ado
