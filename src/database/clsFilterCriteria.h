// One condition of a record filter: a field compared with a value, wrapped in parentheses and
// linked to the next condition by AND or OR. It holds names and texts only; the table and the
// connection are passed in to validate it, the data source's identifier quotes to write it.
// Save tag "FilterCriteria".
//
// Compare methods (code: operator, value form, field class it is valid for):
//   0 <, 1 <=, 4 >, 5 >=: value as typed, numeric; 2 =, 3 <>: value as typed, numeric or Boolean;
//   6 like, 7 not like, 8 in, 9 between: never valid; 10 is empty, 11 is not empty: text;
//   12 like 'v%', 13 like '%v%', 14 like '%v', 15 = 'v', 19-22 their negations: text;
//   16 < #v#, 17 = #v#, 18 > #v#, 23 >=, 24 <>, 25 <=: date.
// Links: 0 none, 1 end, 2 AND, 3 OR.
#pragma once
#include "foundation/IPersistentObject.h"

#include <cstdint>

class clsDBConnection;

class clsFilterCriteria : public IPersistentObject {
public:
    bool assignObject(const IPersistentObject &other) override;
    // Values are read as stored, unchecked; a missing child reads as empty text or 0.
    bool readObject(const QString &buffer) override;
    // The element followed by an empty line.
    QString writeObject() const override;
    void setBegParanthesis(const QString &text) { m_begParanthesis = text; }
    QString getBegParanthesis() const { return m_begParanthesis; }
    void setFieldName(const QString &name) { m_fieldName = name; }
    QString getFieldName() const { return m_fieldName; }
    void setCompareMethod(int32_t method) { m_compareMethod = method; }
    int32_t getCompareMethod() const { return m_compareMethod; }
    void setFieldValue(const QString &value) { m_fieldValue = value; }
    QString getFieldValue() const { return m_fieldValue; }
    void setEndParanthesis(const QString &text) { m_endParanthesis = text; }
    QString getEndParanthesis() const { return m_endParanthesis; }
    void setLogicalOperation(int32_t operation) { m_logicalOperation = operation; }
    int32_t getLogicalOperation() const { return m_logicalOperation; }
    QString getSaveTag() const override { return QStringLiteral("FilterCriteria"); }
    QString getClassName() const override { return QStringLiteral("clsFilterCriteria"); }

    // " ([Name] like 'Sm%') AND": a blank, the opening parentheses, the quoted field, the
    // operator, the value form, the closing parentheses and the link.
    QString getMatchCondition(const QString &prefix, const QString &suffix) const;
    QString getCompareMethodString() const;
    // The field between the quotes, a closing quote inside the name doubled.
    QString getFieldNameString(const QString &prefix, const QString &suffix) const;
    // The value as the compare method writes it, an apostrophe inside a text doubled.
    QString getFieldValueString() const;
    // Whether the condition can go into a statement as it stands: a field name the quotes can
    // hold, parentheses that are only parentheses, and a value of its form (a number or
    // True/False where it is written as typed, a date that reads as one, a text without NUL).
    // A condition that cannot is never written.
    bool canBeWritten(const QString &prefix, const QString &suffix) const;
    // Whether the parentheses are only parentheses (a part of canBeWritten).
    bool areParenthesesWritable() const;
    // Whether the value is written into the statement as it was typed (a number or True/False).
    bool writesValueAsTyped() const;
    // The value part of canBeWritten alone, and whether that form is a date's.
    bool isValueWritable() const;
    bool comparesDates() const;
    // Whether a date condition reads the typed value as a date: three numbers in the order of
    // the user's locale (month first in English), the ISO or stored form, or the locale's short
    // form.
    static bool readsAsDate(const QString &value);
    // The form a date condition's value is asked in: the session locale's short date with a
    // four-digit year ("dd/MM/yyyy" in French), the form the grids show dates in.
    static QString getDatePattern();
    // The field exists in the table and its data type suits the compare method; the value is
    // not examined.
    bool isValidComparison(clsDBConnection *connection, const QString &tableName) const;
    bool isCompareMethodApplicable(int dataType) const;

private:
    QString getLogicalOperationString() const;

    QString m_begParanthesis = QStringLiteral("(");
    QString m_fieldName;
    int32_t m_compareMethod = -1;
    QString m_fieldValue;
    QString m_endParanthesis = QStringLiteral(")");
    int32_t m_logicalOperation = 0;
};
