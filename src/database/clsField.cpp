/*
 * Copies one field descriptor into another; the override for persistent objects checks the type
 * first and changes nothing on a mismatch.
 */
#include "clsField.h"

void clsField::assignObject(const clsField &other) {
    m_name = other.getFieldName();
    m_type = other.getFieldType();
    m_size = other.getFieldSize();
    m_tag = other.getFieldTag();
    m_autoNumber = other.isAutoNumber();
}

bool clsField::assignObject(const IPersistentObject &other) {
    const auto *field = dynamic_cast<const clsField *>(&other);
    if (!field) return false;
    assignObject(*field);
    return true;
}
