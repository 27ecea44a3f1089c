// Which records of which table are read: a target table and either the statement built for it
// or a complete SQL statement of the user's (the custom query). The recordset keeps a copy to
// tell whether an open rowset answers an equal request; the connection retries a failing
// filter switched off. Match and sort criteria take part once the criteria lists are here;
// until then the two flags are kept and the statement selects the whole table.
#pragma once
#include <QString>
#include <memory>

namespace ado {
struct Command;
}
class clsDBConnection;

class clsDBFilter {
public:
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

    // No match, no sort, no custom query; the table and the query text stay.
    void setFilterToNone();
    bool isFilterOn() const;
    void assignObject(const clsDBFilter &other);
    // Same custom-query flag and the same statement (with "[" and "]"), letter case counting.
    bool isSameAs(const clsDBFilter *other) const;

    // "select * from " and the quoted table; empty without a table, or when the table's name
    // cannot be written into a statement (the error text then says so).
    QString getSQLQuery(const QString &prefix, const QString &suffix) const;
    // A prepared text command on the connection: the custom query or the built statement.
    // None without a table; none, after showing the error text, when it cannot be made.
    std::shared_ptr<ado::Command> getCommandObject(clsDBConnection *connection);

    // True when the statement opens rows on the open connection; otherwise false after showing
    // the failure's text.
    bool isSQLStatementValid(clsDBConnection *connection, const QString &statement);

    QString peekErrorMessage() const { return m_errorText; }
    QString readErrorMessage();
    QString getSaveTag() const { return QStringLiteral("DBFilter"); }

private:
    std::shared_ptr<ado::Command> createCommandObject(clsDBConnection *connection,
                                                      const QString &statement);

    QString m_targetTable;
    bool m_applyMatch = false;
    bool m_applySort = false;
    bool m_useCustomQuery = false;
    QString m_customQuery;
    mutable QString m_errorText;
};
