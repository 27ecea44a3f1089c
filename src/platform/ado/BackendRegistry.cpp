#include "Backend.h"
#include "SqliteBackend.h"

#include <QSqlDatabase>

namespace ado {
namespace {
bool isAccessFile(const QByteArray &header) {
    return header.mid(4, 15) == "Standard Jet DB" || header.mid(4, 15) == "Standard ACE DB";
}

std::vector<BackendEntry> &registry() {
    static std::vector<BackendEntry> entries = [] {
        std::vector<BackendEntry> list;
        list.push_back({QStringLiteral("SQLite"), &SqliteBackend::accepts, &SqliteBackend::open});
        // Access files are recognised so that their owner is told plainly why they do not open.
        list.push_back({QStringLiteral("Access"),
                        [](const OpenRequest &request) { return isAccessFile(request.header); },
                        [](const OpenRequest &request, QString &error) {
                            error = QStringLiteral("'%1' is a Microsoft Access database file; "
                                                   "Access files cannot be opened yet.")
                                        .arg(request.filePath);
                            return std::unique_ptr<IBackendConnection>();
                        }});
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
bool isEmbeddedBackendAvailable() {
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}
} // namespace ado
