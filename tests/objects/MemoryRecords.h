// A small record set held in memory, answering as the data layer's recordset does: field names
// without regard to case, Null values as empty text (binary ones as nothing).
#pragma once
#include "foundation/modDBDataTypes.h"
#include "objects/IDBRecords.h"

#include <QByteArray>
#include <vector>

namespace objtest {
// Data-type codes of the fields used here.
enum : int32_t { Integer = 3, Double = 5, Date = 7, Boolean = 11, Text = 202, LongBinary = 205 };

class MemoryRecords : public IDBRecords {
public:
    struct Field {
        QString name;
        int32_t type;
    };
    // An invalid QVariant in a row stands for Null.
    MemoryRecords(std::vector<Field> fields, std::vector<std::vector<QVariant>> rows)
        : m_fields(std::move(fields)), m_rows(std::move(rows)) {}

    // The current record, from 0; -1 for none.
    void moveTo(int row) { m_current = row; }

    bool doesFieldExist(const QString &name) const override { return indexOf(name) >= 0; }

    QVariant getFieldValue(const QString &name) const override {
        const int i = indexOf(name);
        if (i < 0 || m_current < 0 || m_current >= int(m_rows.size())) return {};
        const QVariant &v = m_rows[size_t(m_current)][size_t(i)];
        if (v.isValid()) return v;
        if (modDBDataTypes::isBinaryDataType(m_fields[size_t(i)].type)) return {};
        return QString();
    }

    std::shared_ptr<IDBField> getField(const QString &name) const override {
        const int i = indexOf(name);
        if (i < 0) return nullptr;
        struct MemoryField : IDBField {
            int32_t type;
            QVariant value;
            int32_t getType() const override { return type; }
            QVariant getDriverValue() const override { return value; }
        };
        auto field = std::make_shared<MemoryField>();
        field->type = m_fields[size_t(i)].type;
        if (m_current >= 0 && m_current < int(m_rows.size()))
            field->value = m_rows[size_t(m_current)][size_t(i)];
        return field;
    }

private:
    int indexOf(const QString &name) const {
        if (name.isEmpty()) return -1;
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }

    std::vector<Field> m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    int m_current = 0;
};
} // namespace objtest
