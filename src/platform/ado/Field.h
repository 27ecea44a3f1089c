// One field of a rowset, reached by name or ordinal: a handle that keeps its rowset alive.
#pragma once
#include "Recordset.h"

#include <memory>

namespace ado {
class Field {
public:
    Field(std::shared_ptr<Recordset> rowset, int index)
        : m_rowset(std::move(rowset)), m_index(index) {}
    QString name() const { return m_rowset->fieldInfo(m_index).name; }
    int type() const { return m_rowset->fieldInfo(m_index).type; }
    int32_t definedSize() const { return m_rowset->fieldInfo(m_index).definedSize; }
    int32_t attributes() const { return m_rowset->fieldInfo(m_index).attributes; }
    int32_t actualSize() const { return m_rowset->actualSize(m_index); }
    QVariant value() const { return m_rowset->value(m_index); }
    bool setValue(const QVariant &value) { return m_rowset->setValue(m_index, value); }
    int index() const { return m_index; }
    const std::shared_ptr<Recordset> &rowset() const { return m_rowset; }

private:
    std::shared_ptr<Recordset> m_rowset;
    int m_index;
};
} // namespace ado
