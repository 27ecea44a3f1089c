#include "AccessBackend.h"
#include "Backend.h"
#include "DbfBackend.h"
#include "ExcelBackend.h"
#include "OdbcBackend.h"
#include "SqliteBackend.h"
#include "TextBackend.h"

#include <QSqlDatabase>

namespace ado {
namespace {
std::vector<BackendEntry> &registry() {
    static std::vector<BackendEntry> entries = [] {
        std::vector<BackendEntry> list;
        list.push_back({QStringLiteral("SQLite"), &SqliteBackend::accepts, &SqliteBackend::open});
        list.push_back({QStringLiteral("Access"), &AccessBackend::accepts, &AccessBackend::open});
        list.push_back({QStringLiteral("Text"), &TextBackend::accepts, &TextBackend::open});
        list.push_back({QStringLiteral("dBase"), &DbfBackend::accepts, &DbfBackend::open});
        list.push_back({QStringLiteral("Excel"), &ExcelBackend::accepts, &ExcelBackend::open});
        // DSNs, file data sources and ODBC strings (not the desktop drivers' files).
        list.push_back({QStringLiteral("ODBC"), &OdbcBackend::accepts, &OdbcBackend::open});
        return list;
    }();
    return entries;
}
} // namespace

namespace {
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

bool IBackendConnection::checkQuery(const QString &, QString &error) {
    error = QStringLiteral("This data source cannot check a query without running it.");
    return false;
}
bool IBackendConnection::runQuery(const QString &sql, RowsetData &, QString &error) {
    return checkQuery(sql, error) && notCapable(error);
}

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

bool isEmbeddedBackendAvailable() {
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}
} // namespace ado
