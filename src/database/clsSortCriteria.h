// One key of a sort order: a field and its direction (0 none, 1 ascending, 2 descending),
// linked to the next key (0 none, 1 end, 2 another key follows). Save tag "SortCriteria".
#pragma once
#include "foundation/IPersistentObject.h"

#include <cstdint>

class clsDBConnection;

class clsSortCriteria : public IPersistentObject {
public:
    void setSortOnField(const QString &name) { m_sortOnField = name; }
    QString getSortOnField() const { return m_sortOnField; }
    void setSortOrder(int32_t order) { m_sortOrder = order; }
    int32_t getSortOrder() const { return m_sortOrder; }
    void setLogicalOperation(int32_t operation) { m_logicalOperation = operation; }
    int32_t getLogicalOperation() const { return m_logicalOperation; }

    bool assignObject(const IPersistentObject &other) override;
    // The element followed by an empty line.
    QString writeObject() const override;
    bool readObject(const QString &buffer) override;
    QString getSaveTag() const override { return QStringLiteral("SortCriteria"); }
    QString getClassName() const override { return QStringLiteral("clsSortCriteria"); }

    // " [Name] DESC,": a blank, the quoted field (a closing quote inside doubled), a blank,
    // "DESC" for order 2 and "ASC" otherwise, and "," when another key follows.
    QString getSortCondition(const QString &prefix, const QString &suffix) const;
    // Whether the field name can be written between the quotes.
    bool canBeWritten(const QString &prefix, const QString &suffix) const;
    // The field exists in the table and is text, numeric or a date.
    bool isValidSortField(clsDBConnection *connection, const QString &tableName) const;

private:
    QString m_sortOnField;
    int32_t m_sortOrder = 0;
    int32_t m_logicalOperation = 0;
};
