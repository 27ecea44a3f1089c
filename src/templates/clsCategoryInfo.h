// The name and description of one category of the label-stock library, as the template databases
// read and write them. The record neither trims nor checks anything.
#pragma once
#include <QString>

class clsCategoryInfo {
public:
    void setName(const QString &name) { m_name = name; }
    QString getName() const { return m_name; }
    void setDescription(const QString &description) { m_description = description; }
    QString getDescription() const { return m_description; }
    // Copies name and description; nothing without a record.
    void assignObject(const clsCategoryInfo *other);

private:
    QString m_name;
    QString m_description;
};
