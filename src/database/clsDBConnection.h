// The one way into a data source: a connection with its catalogue, the copy of the address it
// was opened on, the tables offered to the user, the identifier quotes, the last error text and
// the one recordset every fetch through this connection opens again and hands out (a caller
// holding it sees the next fetch's rows).
#pragma once
#include "clsDBAddress.h"
#include "clsDBRecordset.h"
#include "platform/ado/Catalog.h"

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace ado {
class Connection;
struct Command;
} // namespace ado
namespace controls {
class IListControl;
}

class clsDBConnection {
public:
    clsDBConnection();
    ~clsDBConnection();
    clsDBConnection(const clsDBConnection &) = delete;
    clsDBConnection &operator=(const clsDBConnection &) = delete;

    void setConnection(std::shared_ptr<ado::Connection> connection);
    const std::shared_ptr<ado::Connection> &getConnection() const { return m_connection; }
    // True at once when open on an equal address; otherwise closes, copies the address, opens
    // with a 60-second time-out, binds the catalogue, fills the table list and reads the quotes.
    bool openConnection(const clsDBAddress &address);
    // The provider's schema rowset of that kind as a listing for diagnostics ("Schema not
    // supported" when the provider has none); empty when closed.
    QString writeConnectionSchemaToDebugWindow(int32_t schemaKind);
    bool closeConnection();
    bool reOpenCurrentConnection();
    bool isConnectionOpen() const;
    QString getIdentifierPrefix() const { return m_prefix; }
    QString getIdentifierSuffix() const { return m_suffix; }
    bool hasSameAddress(const clsDBAddress &address) const;
    // Whether a text file whose records the connection holds was saved again or removed since
    // the connection read it or last wrote it: its records are then read anew on a connection
    // opened again. False for other kinds.
    bool isDataFileChanged() const;
    ado::Catalog *getCatalogObject();
    QString peekErrorMessage() const { return m_errorText; }
    QString readErrorMessage();

    // Runs a stored query (a procedure, else a view) with its named parameters, value i going
    // to the parameter named by name i. A row-returning one hands out the cached recordset on
    // its first record.
    bool executeStoredProcedure(const QString &name, const QStringList *parameterNames,
                                const QVariantList *parameterValues, bool returnsRows,
                                std::shared_ptr<clsDBRecordset> *recordset);
    // A transaction on the connection, nested in one already begun; each begin is ended by one
    // commit or one roll-back. False, with the failure's text kept, on a closed connection or a
    // data source without transactions. A roll-back also closes the connection's recordset,
    // whose rows it may have undone.
    bool beginTransaction();
    bool commitTransaction();
    bool rollbackTransaction();
    std::shared_ptr<clsDBRecordset>
    getDBRecordsetFromCommandObject(std::shared_ptr<ado::Command> command);
    // A user's statement is one query that only reads records, judged without running it;
    // false with the error text saying why.
    bool isQueryStatement(const QString &statement);
    // The cached recordset opened through the filter. When that fails and the filter matches
    // or sorts, the same filter switched off is tried: its rows come back with the failure's
    // text, a line break and "Resetting query." as the last error text.
    // Opened into the recordset given instead of the cached one, when one is given.
    std::shared_ptr<clsDBRecordset>
    fetchDBRecordset(const clsDBFilter *filter, std::shared_ptr<clsDBRecordset> into = nullptr);
    bool containsTables() const;

    // Structure edits of the database editor, made at once on the catalogue. Each closes the
    // cached recordset before the change; a refusal of the data source leaves its text as the
    // last error text. Names go into statements between the connection's quotes; an empty
    // name is refused without text.
    bool addTable(const QString &table); // the trimmed name, without fields, listed last
    bool editTable(const QString &oldName, const QString &newName); // renamed in the list too
    bool deleteTable(const QString &table);
    // fieldType is the data type asked for; after success, the one the data source stored.
    bool addField(const QString &table, const QString &field, int32_t &fieldType,
                  int32_t fieldSize);
    bool editField(const QString &oldField, const QString &newField, const QString &table);
    // Refuses the last field of a table.
    bool deleteField(const QString &field, const QString &table);
    // Deletes every listed table of type "TABLE" and empties the list.
    bool deleteAllUserTables();
    void fillBoxWithTableList(controls::IListControl *box, const QString &nameToSelect) const;
    const QStringList &getTableList() const { return m_tableList; }
    bool doesTableExist(const QString &table) const;
    // The listed table of that name as the catalogue spells it: the one spelled alike, else the
    // one whose name differs only in letter case; "" when none is listed.
    QString getListedTableName(const QString &table) const;
    QString getFirstUserTableName() const;
    int32_t getNumOfRecords(const clsDBFilter *filter);
    // The filter opened forward into a rowset of its own, reading only the fields named (those the
    // filter's table has; its first field when none is), for checks that need the statement to
    // run or a field's type but no records: at most a block of those fields is held, whatever the
    // table's length. A table whose fields cannot be listed is read with every field. asGiven:
    // the filter opened with its conditions (not only once they were dropped).
    std::shared_ptr<clsDBRecordset> probeDBRecordset(const clsDBFilter *filter,
                                                     const QStringList &fields = {},
                                                     bool *asGiven = nullptr);
    std::shared_ptr<clsField> getFieldObjectFromTable(const QString &field, const QString &table);
    std::shared_ptr<clsDBRecordset> getDBRecordsetForTable(const QString &table);
    int32_t getNumOfRecordsForTable(const QString &table);
    QString getSaveTag() const { return QStringLiteral("DBConnection"); }
    bool fillTableList();

private:
    void setErrorMessage(const QString &text) { m_errorText = text; }
    void readIdentifierQuotes();
    bool fillTableListFromCatalog();
    bool fillTableListForTextFile();
    bool fillTableListForDBaseFile();
    bool fillTableListForFoxProFile();
    bool isListedTableType(const QString &type) const;
    bool isTableInCatalog(const QString &name);
    void cancelPendingWork();
    std::shared_ptr<ado::Command> getStoredQueryCommand(const QString &name);
    bool setCommandParameters(ado::Command *command, const QStringList *names,
                              const QVariantList *values);
    bool canEditStructure();
    bool runStructureChange(const std::function<bool(QString &error)> &change);
    static bool makeColumn(const QString &name, int32_t type, int32_t size, ado::ColumnInfo &column,
                           QString &error);

    std::shared_ptr<ado::Connection> m_connection;
    ado::Catalog m_catalog;
    QString m_errorText;
    QStringList m_tableList;
    std::shared_ptr<clsDBRecordset> m_recordset;
    QString m_prefix;
    QString m_suffix;
    clsDBAddress m_address;
};
