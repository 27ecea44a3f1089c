// Where a data source lives and how it is opened: its type, one text of connection settings,
// user name and password, read-only and OLE-bitmap flags. Type codes: 0 the sample database,
// 1 Access, 2 Excel, 3 text, 4 dBase, 5 FoxPro, 7 ODBC file data source, 8 ODBC data source
// name, 9 data-link file, 10 OLE DB connection string (6 is not used).
// The address only describes: the connection class has it write its connection string,
// provider properties and mode into a connection before opening it.
#pragma once
#include "foundation/IPersistentObject.h"

#include <cstdint>

namespace ado {
class Connection;
}

class clsDBAddress : public IPersistentObject {
public:
    clsDBAddress(); // the sample database, no credentials, both flags false

    void setDataSourceType(int32_t type) { m_type = type; }
    int32_t getDataSourceType() const { return m_type; }
    void setConnectionSettings(const QString &settings) { m_settings = settings; }
    QString getConnectionSettings() const { return m_settings; }
    void setUserID(const QString &user) { m_user = user; }
    QString getUserID() const { return m_user; }
    void setUserPassword(const QString &password) { m_password = password; }
    QString getUserPassword() const { return m_password; }
    void setIsReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool getIsReadOnly() const { return m_readOnly; }
    void setUseOleBmp(bool useOleBmp) { m_useOleBmp = useOleBmp; }
    // The sample database always stores pictures as OLE bitmaps, Access as set, others never.
    bool getUseOleBmp() const;

    // The connection string of the type and settings; type 0 always names the sample database.
    QString getConnectionString() const;
    // Writes the connection string, then the user and password where the type takes them, then
    // the mode (1 read only, else 3). False, reported, without a connection.
    bool writeToConnection(ado::Connection *connection) const;
    // Becomes a free connection string (type 10) describing the connection.
    bool readFromConnection(const ado::Connection *connection);

    // All six values equal, texts compared with case.
    bool isSameAs(const clsDBAddress &other) const;
    bool assignObject(const IPersistentObject &other) override;
    bool readObject(const QString &buffer) override;
    QString writeObject() const override;
    QString getSaveTag() const override { return QStringLiteral("DBAddress"); }
    QString getClassName() const override { return QStringLiteral("clsDBAddress"); }

private:
    int32_t m_type = 0;
    QString m_settings;
    QString m_user;
    QString m_password; // kept and written in plain text
    bool m_readOnly = false;
    bool m_useOleBmp = false;
};
