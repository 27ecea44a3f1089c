// The database link of one document: where the data lives, the linked table, the filters for
// printing and for editing, the per-record print quantities, the records chosen for printing,
// the connection opened for the document (lazily, and kept while it stays open on the same
// address) and the text of the last failure. The document keeps it as its "DATABASE" block.
// Getters hand out the members themselves; setters copy into them. Save tag "DBSettings".
#pragma once
#include "clsDBAddress.h"
#include "clsDBFilter.h"
#include "clsDBQuantity.h"
#include "clsSelectionList.h"
#include "objects/IDBRecords.h"

#include <memory>

class clsDBConnection;
class clsDBRecordset;

class clsDBSettings : public IPersistentObject, public IDBRecordsForPrinting {
public:
    clsDBSettings();
    clsDBSettings(const clsDBSettings &) = delete;
    clsDBSettings &operator=(const clsDBSettings &) = delete;

    // A name other than the current one (letter case counting) is stored, then the print
    // filter and the quantity are checked against the data source and every record is selected
    // for printing. The same name changes and opens nothing.
    bool linkToTable(const QString &table);
    QString getLinkedTable() const { return m_linkedTable; }
    // The linked table and the print filter follow a renamed table; the editing filter is asked
    // in any case.
    void renameTable(const QString &oldName, const QString &newName);
    // The open connection of the address: the cached one while it is open on an equal address,
    // else a new one, kept at once and validated (the table to link worked out from the
    // address). None, keeping the failure's text, when it cannot be opened or validated.
    std::shared_ptr<clsDBConnection> getDBConnection();
    // While one lives, the cached connection is kept when its text file changes (saved again,
    // cut short, replaced or deleted): a print run prints the records it started with.
    class ConnectionHold {
    public:
        explicit ConnectionHold(clsDBSettings *settings);
        ~ConnectionHold();
        ConnectionHold(const ConnectionHold &) = delete;
        ConnectionHold &operator=(const ConnectionHold &) = delete;

    private:
        clsDBSettings *m_settings;
    };
    // Closes the cached connection and opens it again; true when a connection results.
    bool resetConnection();

    clsSelectionList *getPrintSelection() { return &m_printSelection; }
    void setPrintSelection(const clsSelectionList *selection);
    clsDBFilter *getDBFilterForPrinting() { return &m_printFilter; }
    // Also forgets a reset of the old print filter (isPrintFilterReset).
    void setDBFilterForPrinting(const clsDBFilter *filter);
    clsDBFilter *getDBFilterForEditing() { return &m_editFilter; }
    void setDBFilterForEditing(const clsDBFilter *filter);
    clsDBQuantity *getDBQuantity() { return &m_quantity; }
    void setDBQuantity(const clsDBQuantity *quantity);
    clsDBAddress *getDBAddress() { return &m_address; }
    void setDBAddress(const clsDBAddress *address);

    // The data source opens (and validates) now.
    bool isLinked();
    // The settings name a linked table: the document keeps the link, reachable or not.
    bool holdsLink() const { return !m_linkedTable.isEmpty(); }
    void linkToFirstTable();

    // The records of the print filter; none without a connection. Records that come back
    // without the filter the user switched on mark the print filter as reset.
    std::shared_ptr<clsDBRecordset> getDBRecordsetForPrinting();
    // The same records as the variable data reads them (the label objects' link tests).
    std::shared_ptr<IDBRecords> getDBRecordsetForPrinting() const override;
    int32_t getNumOfRecordsForPrinting();
    // The records for printing are read forward only (a bounded number held at a time), with
    // only the linked table's fields among these names (letter case ignored) and the quantity
    // field: a run that shows no records (lwprint) reads no more. Their own rowset, apart from
    // the connection's: the field lists and filters still see every field. A custom query is
    // read as it stands. Not saved, not copied.
    void readOnlyPrintedFields(const QStringList &fieldNames);
    // The linked table has the field (letter case ignored), as its catalogue says.
    bool doesLinkedTableHaveField(const QString &fieldName);
    std::shared_ptr<clsDBRecordset> getDBRecordsetForEditing();
    int32_t getNumOfRecordsForEditing();

    // Re-checks the linked table, the print filter and the print selection.
    void synchronizeForEditing();
    // Re-checks the linked table, the print filter, the print selection and the quantity field,
    // then reads the quantities when they apply. Callers check the outcome: an empty selection,
    // a total quantity below 1, or a reset print filter (isPrintFilterReset).
    void synchronizeForPrinting();
    bool synchronizePrintSelection();
    bool synchronizeEditFilter();
    // The print filter the user switched on was switched off because the data source would not
    // take it, or records for printing came back without it: printing now would print records
    // the user filtered out. Kept until acknowledged or a new print filter is set.
    bool isPrintFilterReset() const { return m_printFilterReset; }
    // The reset came from the print filter's custom query, which the data source refused.
    bool isPrintQueryRefused() const { return m_printFilterReset && m_printQueryRefused; }
    // Why the print filter was switched off, as the filter said it (the condition refused or the
    // statement's reason); "" when it gave none.
    QString getPrintFilterRefusal() const {
        return m_printFilterReset ? m_printRefusal : QString();
    }
    void acknowledgePrintFilterReset() {
        m_printFilterReset = false;
        m_printQueryRefused = false;
        m_printRefusal.clear();
    }
    // The linked table the settings named when it was found gone from the data source and the
    // first table was linked in its place; "" when none. Printing the other table's records
    // would print what the user never chose. Cleared when another table is linked.
    QString getReplacedLinkedTable() const { return m_replacedLinkedTable; }

    bool readObject(const QString &buffer) override;
    QString writeObject() const override;
    // Copies the other's members and shares its connection (opening it when needed).
    bool assignObject(const IPersistentObject &other) override;
    QString getSaveTag() const override { return QStringLiteral("DBSettings"); }
    QString getClassName() const override { return QStringLiteral("clsDBSettings"); }
    QString peekErrorMessage() const { return m_errorText; }
    QString readErrorMessage();

private:
    bool validateLinkedTable();
    bool synchronizeLinkedTable();
    bool synchronizePrintFilter();
    bool synchronizeDBQuantity();
    bool selectAllRecordsForPrinting();
    void notePrintRecords(const clsDBRecordset *records, const clsDBFilter &filter);
    // The linked table's fields, as its catalogue spells them (kept for the connection).
    const QStringList &linkedTableFields(clsDBConnection &connection);

    QString m_linkedTable;
    clsDBFilter m_printFilter;
    clsDBFilter m_editFilter;
    clsDBQuantity m_quantity;
    clsSelectionList m_printSelection;
    clsDBAddress m_address;
    std::shared_ptr<clsDBConnection> m_connection;
    int32_t m_connectionHolds = 0;
    QString m_errorText;
    // The last text table that could not be opened: its address, the state of its files then
    // and why. It is not tried again until its files or the address change, or the connection
    // is reset: every part of a run that asks would otherwise load the whole file again.
    clsDBAddress m_failedAddress;
    QString m_failedInputs;
    QString m_failedError;
    bool m_printFilterReset = false;
    bool m_printQueryRefused = false;
    QString m_printRefusal;
    QString m_replacedLinkedTable;
    // Reading only the printed fields: the names asked for, the rowset they are read into and
    // the connection it reads from, the catalogue's fields of the table last asked about.
    bool m_readOnlyPrinted = false;
    QStringList m_printedFieldNames;
    std::shared_ptr<clsDBRecordset> m_printRecords;
    std::weak_ptr<clsDBConnection> m_printRecordsConnection;
    QString m_fieldsTable;
    std::weak_ptr<clsDBConnection> m_fieldsConnection;
    QStringList m_tableFields;
};
