// A connection as the data layer drives it: a connection string, provider properties (user,
// passwords), a mode and a time-out are set first, then open() finds the backend that reads
// what the string names, deciding by the file's first bytes. Shared by the commands, rowsets
// and catalogue made on it.
#pragma once
#include "AdoTypes.h"
#include "Backend.h"

#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ado {
class Recordset;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Setting the string drops a source set before.
    void setConnectionString(const QString &text) {
        m_connectionString = text;
        m_sourcePath.clear();
        m_sourceKeys.clear();
    }
    QString connectionString() const { return m_connectionString; }
    // The file or folder the connection opens, given whole beside the connection string: a
    // name holding an apostrophe, a semicolon or a double quote cannot be written into the
    // string so that it reads back. keys is the same connection string written with a
    // stand-in for the path; open() reads the provider's keys from it (from the connection
    // string itself when keys is empty). Set after the string.
    void setSource(const QString &path, const QString &keys = QString()) {
        m_sourcePath = path;
        m_sourceKeys = keys.isEmpty() ? m_connectionString : keys;
    }
    QString sourcePath() const { return m_sourcePath; }
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    void setConnectionTimeout(int seconds) { m_timeout = seconds; }
    int connectionTimeout() const { return m_timeout; }

    // Provider properties. Which names exist depends on the provider the connection string
    // names: the Jet provider has "Jet OLEDB:Database Password" beside "User ID" and
    // "Password", others only the last two. Setting or reading a name the provider lacks fails.
    bool hasProperty(const QString &name) const;
    std::optional<QVariant> property(const QString &name) const;
    bool setProperty(const QString &name, const QVariant &value);

    bool open();
    void close();
    void cancel();
    int state() const { return m_backend ? adStateOpen : adStateClosed; }
    QString lastError() const { return m_lastError; }

    // Transactions as the provider nests them: beginTrans answers the level it opened (from 1)
    // or -1; commitTrans and rollbackTrans end the innermost level. Closing the connection
    // drops every level still open, undone.
    int beginTrans();
    bool commitTrans();
    bool rollbackTrans();
    int transactionLevel() const { return m_transactionLevel; }

    // A provider schema rowset (tables, columns, procedures, views, literal information);
    // none, with lastError set, for a kind the connection does not answer or when closed.
    std::shared_ptr<Recordset> openSchema(int kind);
    // Runs a statement that gives no rows; false with lastError set on failure.
    bool execute(const QString &sql, int64_t *rowsAffected = nullptr);

    IBackendConnection *backend() const { return m_backend.get(); }

private:
    QStringList propertyNames() const;

    QString m_connectionString;
    QString m_sourcePath;
    QString m_sourceKeys;
    int m_mode = adModeUnknown;
    int m_timeout = 15;
    std::map<QString, QVariant> m_properties; // keys in lower case
    std::unique_ptr<IBackendConnection> m_backend;
    QString m_lastError;
    int m_transactionLevel = 0;
};
} // namespace ado
