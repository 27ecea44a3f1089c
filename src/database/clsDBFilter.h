// Which records of which table are read, and in which order: a target table with a list of
// filter criteria and a list of sort criteria (each list switched on or off), or instead a
// complete SQL statement of the user's (the custom query). The recordset keeps a copy to tell
// whether an open rowset answers an equal request; the connection retries a failing filter
// switched off. Names and values are quoted and escaped as they go into the statement, and a
// condition that cannot be written safely makes the statement fail rather than go in.
// Save tag "DBFilter".
#pragma once
#include "foundation/IPersistentObject.h"
#include "foundation/clsArrayList.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace ado {
struct Command;
}
class clsDBConnection;
class clsFilterCriteria;

class clsDBFilter : public IPersistentObject {
public:
    clsDBFilter() = default;
    clsDBFilter(const clsDBFilter &) = delete;
    clsDBFilter &operator=(const clsDBFilter &) = delete;

    // A name equal to the current one ignoring case changes nothing; another switches the
    // filter off (setFilterToNone).
    void setTargetTable(const QString &table);
    QString getTargetTable() const { return m_targetTable; }
    void setApplyMatchCondition(bool apply) { m_applyMatch = apply; }
    bool getApplyMatchCondition() const { return m_applyMatch; }
    void setApplySortCondition(bool apply) { m_applySort = apply; }
    bool getApplySortCondition() const { return m_applySort; }
    void setUseCustomQuery(bool use) { m_useCustomQuery = use; }
    bool getUseCustomQuery() const { return m_useCustomQuery; }
    void setCustomQuery(const QString &query) { m_customQuery = query; }
    QString getCustomQuery() const { return m_customQuery; }
    // The lists themselves (clsFilterCriteria and clsSortCriteria items): the filter dialog
    // fills them in place.
    clsArrayList *getFilterCriteria() { return &m_filterCriteria; }
    const clsArrayList *getFilterCriteria() const { return &m_filterCriteria; }
    clsArrayList *getSortCriteria() { return &m_sortCriteria; }
    const clsArrayList *getSortCriteria() const { return &m_sortCriteria; }

    // The fields a print reads (their names as the catalogue spells them): the built statement
    // selects only these, not "*"; empty for every field. Read forward only: the rows are read
    // in order, a bounded number held at a time. Neither is saved; both are copied and count
    // in isSameAs.
    void setReadFields(const QStringList &fields) { m_readFields = fields; }
    const QStringList &getReadFields() const { return m_readFields; }
    void setReadForwardOnly(bool forward) { m_forwardOnly = forward; }
    bool getReadForwardOnly() const { return m_forwardOnly; }

    // No match, no sort, no custom query; the table, the criteria and the query text stay.
    void setFilterToNone();
    bool isFilterOn() const;
    // A deep copy of the table, the flags, both lists and the query; not the error text.
    void assignObject(const clsDBFilter &other);
    bool assignObject(const IPersistentObject &other) override;
    // Same custom-query flag and the same statement (with "[" and "]"), letter case counting.
    // A filter whose statement cannot be built is the same as no other.
    bool isSameAs(const clsDBFilter *other) const;
    // The target table follows a renamed table (letter case ignored); the flags stay.
    void renameTargetTable(const QString &oldName, const QString &newName);
    // Sort keys, then filter conditions, on the old field name (letter case ignored) take the
    // new one; the custom query is not changed.
    void renameField(const QString &oldName, const QString &newName);
    // A sort key on the field exists (letter case ignored), switched on or not.
    bool isSortFieldPresent(const QString &fieldName) const;

    // "select * from " with the quoted table, " where" and each condition when matching is on,
    // " Order By" and each sort key when sorting is on. Empty without a table; empty, with the
    // error text saying why, when the table or a condition cannot be written safely.
    QString getSQLQuery(const QString &prefix, const QString &suffix) const;
    // A prepared text command on the connection: the custom query or the built statement.
    // None without a table; none, after showing the error text, when it cannot be made.
    std::shared_ptr<ado::Command> getCommandObject(clsDBConnection *connection);

    // Every condition names a field of the target table with a compare method that suits it,
    // can be written safely, and the parentheses balance; otherwise false with the error text
    // saying which (for a condition, a second line names its row, its field and value, and
    // what is expected). An empty list is valid.
    bool isFilterCriteriaValid(clsDBConnection *connection);
    // Every key names a sortable field of the target table, once (names compared with case).
    bool isSortCriteriaValid(clsDBConnection *connection);
    // True when the statement opens rows on the open connection; otherwise false after showing
    // the failure's text, or (report false) keeping it for peekErrorMessage.
    bool isSQLStatementValid(clsDBConnection *connection, const QString &statement,
                             bool report = true);
    // Adapts the filter to the data source before it is used: the given table becomes the
    // target; a table that no longer exists switches the filter off; conditions, sort keys or a
    // custom query the data source does not take are switched off, as is the whole filter when
    // the connection had to read the records without it. False when the connection is not open.
    bool synchronize(clsDBConnection *connection, const QString &tableName);
    // The last synchronisation switched off a part of the filter that was on (conditions, sort
    // keys, custom query): records read now are not filtered as the user asked.
    bool wasSwitchedOff() const { return m_switchedOff; }
    // The last synchronisation switched off the custom query because the data source refused
    // it (a statement written for another table), saying nothing; its text is kept, and the
    // data source's reason is the error text.
    bool wasCustomQueryRefused() const { return m_customQueryRefused; }

    bool readObject(const QString &buffer) override;
    QString writeObject() const override;
    QString getSaveTag() const override { return QStringLiteral("DBFilter"); }
    QString getClassName() const override { return QStringLiteral("clsDBFilter"); }

    QString peekErrorMessage() const { return m_errorText; }
    QString readErrorMessage();

private:
    bool buildSQLQuery(const QString &prefix, const QString &suffix, QString &statement) const;
    bool appendWhereClause(const QString &prefix, const QString &suffix, QString &statement) const;
    bool appendOrderByClause(const QString &prefix, const QString &suffix,
                             QString &statement) const;
    bool isDuplicateFieldName(const QString &fieldName, int32_t position) const;
    QString whyConditionIsInvalid(clsDBConnection *connection, int32_t row,
                                  const clsFilterCriteria &condition) const;
    std::shared_ptr<ado::Command> createCommandObject(clsDBConnection *connection,
                                                      const QString &statement);

    QString m_targetTable;
    bool m_applyMatch = false;
    bool m_applySort = false;
    clsArrayList m_filterCriteria;
    clsArrayList m_sortCriteria;
    bool m_useCustomQuery = false;
    QString m_customQuery;
    QStringList m_readFields;
    bool m_forwardOnly = false;
    bool m_switchedOff = false;
    bool m_customQueryRefused = false;
    mutable QString m_errorText;
};
