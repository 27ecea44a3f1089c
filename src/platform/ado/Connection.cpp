/*
 * Opens a connection through the first backend that accepts its request, then passes statements,
 * transactions and schema queries on to that backend. Having a backend is what makes the
 * connection open: the other calls test for it and otherwise fail with the closed text or do
 * nothing. open gathers the connection string, a data-link file, the properties and the start of
 * the data file into one OpenRequest, which both the choice of backend and the opening work from.
 * A backend that reaches a server can be opened on a second thread while the program's waiter
 * runs. Failures leave their text in m_lastError.
 */
#include "Connection.h"

#include "ConnectionString.h"
#include "DataLinkFile.h"
#include "Messages.h"
#include "Recordset.h"
#include "ServerAnswer.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <mutex>
#include <thread>

namespace ado {
namespace {
const QString kNotCapable =
    QStringLiteral("Object or provider is not capable of performing requested operation.");
const QString kClosed = QStringLiteral("Operation is not allowed when the object is closed.");
const QString kNoTransaction = QStringLiteral("No transaction is active.");

// Only the start is compared, so a version at the end does not matter: "Microsoft.Jet.OLEDB.4.0"
// matches.
bool isJetProvider(const QString &provider) {
    return provider.startsWith(QLatin1String("microsoft.jet.oledb"), Qt::CaseInsensitive) ||
           provider.startsWith(QLatin1String("microsoft.ace.oledb"), Qt::CaseInsensitive);
}

// A connection to a server made on a thread of its own while the program's waiter shows it: what
// the thread and the waiting side share. The side that comes last decides: a connection made
// after the user stopped waiting is dropped on the thread that made it.
struct ServerAttempt {
    // Guards all the members below. At most one of ended and abandoned becomes true, since each
    // side looks at the other's flag under the lock before it sets its own.
    std::mutex lock;
    bool ended = false;
    bool abandoned = false;
    std::unique_ptr<IBackendConnection> backend;
    QString error;
};

std::unique_ptr<IBackendConnection> openWhileWaiting(const BackendEntry &entry,
                                                     const OpenRequest &request, QString &error) {
    // Both sides hold the attempt, so it lives until the later one is done. The thread is detached
    // and may outlast this call, which is why it takes copies of the request and the open function
    // and no references.
    auto attempt = std::make_shared<ServerAttempt>();
    QThread *owner = QThread::currentThread();
    std::thread([attempt, open = entry.open, request, owner] {
        QString failure;
        // Opening can take long, so it is done before the lock is taken; otherwise the waiter's
        // question below would block until it ended.
        std::unique_ptr<IBackendConnection> backend = open(request, failure);
        // Declared after backend and so destroyed before it: on an early return the lock is
        // released first and the connection is dropped after that.
        const std::lock_guard<std::mutex> guard(attempt->lock);
        if (attempt->abandoned) return; // the connection goes here, after the lock
        // Handed to the caller's thread by the thread that made it, before the waiting side can
        // see it.
        if (backend) backend->moveToThread(owner);
        attempt->backend = std::move(backend);
        attempt->error = failure;
        attempt->ended = true;
    }).detach();
    const QString server = serverOfRequest(request);
    // The waiter can come back before the function it is given says true; that is how a cancelled
    // wait shows.
    serverWaiter()(server, [attempt] {
        const std::lock_guard<std::mutex> guard(attempt->lock);
        return attempt->ended;
    });
    const std::lock_guard<std::mutex> guard(attempt->lock);
    // Decided by ended and not by how the waiter returned, so a connection that was made at the
    // last moment is still used.
    if (!attempt->ended) {
        attempt->abandoned = true;
        error = connectionCancelledMessage(server);
        return nullptr;
    }
    error = attempt->error;
    // The move is written out because this is a member of the shared attempt and not a local, and
    // a unique_ptr cannot be copied.
    return std::move(attempt->backend);
}

// The default size is meant for the text columns; the numeric ones pass their size in bytes.
ColumnInfo column(const QString &name, int type, int32_t size = 255) {
    ColumnInfo c;
    c.name = name;
    c.type = type;
    c.definedSize = size;
    c.attributes = adFldIsNullable | adFldMayBeNull;
    return c;
}
} // namespace

// A missing key and a key with an empty value look the same to the caller. The keys of the map
// must be in lower case to be found.
QString OpenRequest::value(const QString &key) const {
    const auto it = keys.find(key.toLower());
    return it == keys.end() ? QString() : it->second;
}

Connection::~Connection() {
    close();
}

// The names are in lower case because hasProperty lowers the name it looks for. The list follows
// the present connection string, so the database password can be set only once a string naming a
// Jet or ACE provider is in place.
QStringList Connection::propertyNames() const {
    const auto keys = parseConnectionString(m_connectionString);
    const auto provider = keys.find(QStringLiteral("provider"));
    QStringList names{QStringLiteral("user id"), QStringLiteral("password")};
    if (provider != keys.end() && isJetProvider(provider->second))
        names << QStringLiteral("jet oledb:database password");
    return names;
}

bool Connection::hasProperty(const QString &name) const {
    return propertyNames().contains(name.toLower());
}

// None means that the connection has no such property; one that exists but was never set gives an
// empty string.
std::optional<QVariant> Connection::property(const QString &name) const {
    if (!hasProperty(name)) return std::nullopt;
    const auto it = m_properties.find(name.toLower());
    return it == m_properties.end() ? QVariant(QString()) : it->second;
}

// The value is only stored. open reads it, so a change made while the connection is open counts
// from the next open.
bool Connection::setProperty(const QString &name, const QVariant &value) {
    if (!hasProperty(name)) return false;
    m_properties[name.toLower()] = value;
    return true;
}

// Builds the request in a fixed order: the connection string, then what a data-link file puts in
// its place, then the properties, then the file with its first bytes. Only then are the backends
// asked, since they judge by the finished request.
bool Connection::open() {
    if (m_backend) {
        m_lastError = QStringLiteral("Operation is not allowed when the object is open.");
        return false;
    }
    OpenRequest request;
    request.connectionString = m_sourcePath.isEmpty() ? m_connectionString : m_sourceKeys;
    request.keys = parseConnectionString(request.connectionString);
    request.sourcePath = m_sourcePath;
    // A data-link file stands for the connection string it holds.
    if (const QString link = request.value(QStringLiteral("file name")); !link.isEmpty()) {
        // The file's string replaces the whole connection string, so the keys are parsed again and
        // those that stood beside "File Name" no longer count.
        if (!readDataLinkFile(link, request.connectionString, m_lastError)) return false;
        request.keys = parseConnectionString(request.connectionString);
    }
    request.readOnly = m_mode == adModeRead;
    request.timeoutSeconds = m_timeout;
    request.userId = property(QStringLiteral("User ID")).value_or(QVariant()).toString();
    request.password = property(QStringLiteral("Password")).value_or(QVariant()).toString();
    // A database password that is not empty takes precedence over the plain Password.
    if (const auto jet = property(QStringLiteral("Jet OLEDB:Database Password")))
        if (!jet->toString().isEmpty()) request.password = jet->toString();
    const QString provider = request.value(QStringLiteral("provider"));
    // With another provider the data source may be a server and not a file, so the path stays
    // empty and the file checks below are skipped.
    if (provider.isEmpty() || isJetProvider(provider))
        request.filePath =
            m_sourcePath.isEmpty() ? request.value(QStringLiteral("data source")) : m_sourcePath;
    if (!request.filePath.isEmpty()) {
        const QFileInfo info(request.filePath);
        // False for a folder as well as for a missing file, so both get the same text.
        if (!info.isFile()) {
            m_lastError =
                localizeMessage(QStringLiteral("Could not find file '{%s}'."), {request.filePath});
            return false;
        }
        QFile file(request.filePath);
        if (!file.open(QIODevice::ReadOnly)) {
            m_lastError = localizeMessage(
                QStringLiteral("Could not open file '{%s}'. It is in use or you have "
                               "no permission to read it."),
                {request.filePath});
            return false;
        }
        // A shorter file gives fewer bytes, and an empty one gives none. The header lets a backend
        // judge the file by its content as well as by its name.
        request.header = file.read(512);
    }
    // The first backend that accepts settles it. When its open fails, that error is final and no
    // later entry is tried.
    for (const BackendEntry &entry : backends()) {
        if (!entry.accepts || !entry.accepts(request)) continue;
        QString error;
        // The second thread is used only when the backend reaches a server and the program has set
        // a waiter; any other open runs right here and blocks the caller.
        m_backend = entry.reachesServer && serverWaiter() ? openWhileWaiting(entry, request, error)
                                                          : entry.open(request, error);
        if (!m_backend) {
            m_lastError = error;
            return false;
        }
        return true;
    }
    // No backend accepted the request. The text names the most definite thing known: the file,
    // else the provider, else that there is no data source.
    if (!request.filePath.isEmpty())
        m_lastError = localizeMessage(QStringLiteral("Unrecognized database format '{%s}'."),
                                      {request.filePath});
    else if (!provider.isEmpty())
        m_lastError = localizeMessage(
            QStringLiteral("The provider '{%s}' is not available here: connect through "
                           "an ODBC data source or an ODBC connection string instead."),
            {provider});
    else
        m_lastError =
            localizeMessage(QStringLiteral("The connection string names no data source."), {});
    return false;
}

// Can be called more than once, and the destructor relies on it. Levels still open are only
// forgotten here; no commit or rollback is sent for them.
void Connection::close() {
    m_transactionLevel = 0;
    if (!m_backend) return;
    m_backend->close();
    m_backend.reset();
}

// Asks the backend to stop what it is doing; the connection stays open.
void Connection::cancel() {
    if (m_backend) m_backend->interrupt();
}

// Rows the statement returns are dropped. The count is written only on success, so the caller's
// variable keeps its value after a failure.
bool Connection::execute(const QString &sql, int64_t *rowsAffected) {
    if (!m_backend) {
        m_lastError = kClosed;
        return false;
    }
    RowsetData rows;
    ExecuteResult result;
    QString error;
    if (!m_backend->run(sql, {}, rows, result, error)) {
        m_lastError = error;
        return false;
    }
    if (rowsAffected) *rowsAffected = result.rowsAffected;
    return true;
}

// Gives the new nesting level, 1 for the outermost transaction and 2 for one begun inside it, or
// -1 on failure. The level rises only after the backend has agreed, so a failed begin leaves the
// count right.
int Connection::beginTrans() {
    if (!m_backend) {
        m_lastError = kClosed;
        return -1;
    }
    QString error;
    if (!m_backend->beginTransaction(m_transactionLevel + 1, error)) {
        m_lastError = error;
        return -1;
    }
    return ++m_transactionLevel;
}

// Ends the innermost level only. When the commit fails the level stays open, so the caller can
// still roll it back.
bool Connection::commitTrans() {
    if (!m_backend || m_transactionLevel == 0) {
        m_lastError = m_backend ? kNoTransaction : kClosed;
        return false;
    }
    QString error;
    if (!m_backend->commitTransaction(m_transactionLevel, error)) {
        m_lastError = error;
        return false;
    }
    --m_transactionLevel;
    return true;
}

bool Connection::rollbackTrans() {
    if (!m_backend || m_transactionLevel == 0) {
        m_lastError = m_backend ? kNoTransaction : kClosed;
        return false;
    }
    QString error;
    // The backend is given the level being ended, so this comes before the count goes down.
    const bool undone = m_backend->rollbackTransaction(m_transactionLevel, error);
    // The level ends either way: a level that could not be undone cannot be used again.
    --m_transactionLevel;
    if (!undone) m_lastError = error;
    return undone;
}

// Each kind of schema becomes a function that fills a RowsetData, and a Recordset is opened on it.
// The functions hold a bare pointer to the backend, so they must not run after the connection is
// closed.
std::shared_ptr<Recordset> Connection::openSchema(int kind) {
    if (!m_backend) {
        m_lastError = kClosed;
        return nullptr;
    }
    std::function<bool(RowsetData &, QString &)> source;
    IBackendConnection *backend = m_backend.get();
    switch (kind) {
    case adSchemaDBInfoLiterals:
        source = [backend](RowsetData &data, QString &) {
            data.columns = {column(QStringLiteral("LiteralName"), adVarWChar),
                            column(QStringLiteral("LiteralValue"), adVarWChar),
                            column(QStringLiteral("InvalidChars"), adVarWChar),
                            column(QStringLiteral("InvalidStartingChars"), adVarWChar),
                            column(QStringLiteral("Literal"), adInteger, 4),
                            column(QStringLiteral("Supported"), adBoolean, 2),
                            column(QStringLiteral("Maxlen"), adInteger, 4)};
            // Values lie flat, row after row, so each row must add exactly as many values as there
            // are columns, here seven, in the same order. A literal with an empty text is listed
            // as not supported, as for a backend without quote characters.
            const auto add = [&](const QString &name, const QString &value, int literal) {
                data.values.insert(data.values.end(),
                                   {name, value, null(), null(), literal, !value.isEmpty(), 1});
            };
            add(QStringLiteral("DBLITERAL_LIKE_PERCENT"), QStringLiteral("%"), 13);
            add(QStringLiteral("DBLITERAL_LIKE_UNDERSCORE"), QStringLiteral("_"), 14);
            add(QStringLiteral("DBLITERAL_QUOTE_PREFIX"), backend->quotePrefix(),
                DBLITERAL_QUOTE_PREFIX);
            add(QStringLiteral("DBLITERAL_QUOTE_SUFFIX"), backend->quoteSuffix(),
                DBLITERAL_QUOTE_SUFFIX);
            data.returnsRows = true;
            return true;
        };
        break;
    case adSchemaTables:
        source = [backend](RowsetData &data, QString &error) {
            data.columns = {column(QStringLiteral("TABLE_CATALOG"), adVarWChar),
                            column(QStringLiteral("TABLE_SCHEMA"), adVarWChar),
                            column(QStringLiteral("TABLE_NAME"), adVarWChar),
                            column(QStringLiteral("TABLE_TYPE"), adVarWChar)};
            const auto tables = backend->tables(error);
            // The list itself cannot show a failure, so the error text decides; an empty list
            // without one is a valid result with no rows.
            if (!error.isEmpty()) return false;
            for (const TableInfo &t : tables)
                data.values.insert(data.values.end(), {null(), null(), t.name, t.type});
            data.returnsRows = true;
            return true;
        };
        break;
    case adSchemaColumns:
        source = [backend](RowsetData &data, QString &error) {
            data.columns = {column(QStringLiteral("TABLE_NAME"), adVarWChar),
                            column(QStringLiteral("COLUMN_NAME"), adVarWChar),
                            column(QStringLiteral("ORDINAL_POSITION"), adInteger, 4),
                            column(QStringLiteral("IS_NULLABLE"), adBoolean, 2),
                            column(QStringLiteral("DATA_TYPE"), adSmallInt, 2),
                            column(QStringLiteral("CHARACTER_MAXIMUM_LENGTH"), adInteger, 4)};
            const auto tables = backend->tables(error);
            if (!error.isEmpty()) return false;
            for (const TableInfo &t : tables) {
                // The columns are asked for table by table, and one table that fails makes the
                // whole schema fail.
                const auto columns = backend->columns(t.name, error);
                if (!error.isEmpty()) return false;
                // Starts again for each table and is raised before use, so the first column gets
                // 1.
                int ordinal = 0;
                for (const ColumnInfo &c : columns)
                    data.values.insert(data.values.end(), {t.name, c.name, ++ordinal,
                                                           (c.attributes & adFldIsNullable) != 0,
                                                           c.type, c.definedSize});
            }
            data.returnsRows = true;
            return true;
        };
        break;
    case adSchemaProcedures:
    case adSchemaViews:
        // Views and procedures differ only in their column names and in the list that is read, so
        // they share this function; kind is copied into it because the parameter is gone once
        // openSchema returns.
        source = [backend, kind](RowsetData &data, QString &error) {
            const bool views = kind == adSchemaViews;
            data.columns = {
                column(views ? QStringLiteral("TABLE_NAME") : QStringLiteral("PROCEDURE_NAME"),
                       adVarWChar),
                column(views ? QStringLiteral("VIEW_DEFINITION")
                             : QStringLiteral("PROCEDURE_DEFINITION"),
                       adLongVarWChar, 536870910)};
            const auto queries = views ? backend->views(error) : backend->procedures(error);
            if (!error.isEmpty()) return false;
            for (const StoredQuery &q : queries)
                data.values.insert(data.values.end(), {q.name, q.sql});
            data.returnsRows = true;
            return true;
        };
        break;
    default:
        m_lastError = kNotCapable;
        return nullptr;
    }
    auto rowset = std::make_shared<Recordset>();
    if (!rowset->open(std::move(source))) {
        m_lastError = rowset->lastError();
        return nullptr;
    }
    return rowset;
}
} // namespace ado
