// One field described without a data-source field: its name, data type (-1 for a type the
// system does not support), defined size and a free tag. Not persisted; the class factory
// makes it by name so that lists of descriptors can be deep-copied.
#pragma once
#include "foundation/IPersistentObject.h"

#include <cstdint>

class clsField : public IPersistentObject {
public:
    void assignObject(const clsField &other);
    bool assignObject(const IPersistentObject &other) override;

    void setFieldName(const QString &name) { m_name = name; }
    QString getFieldName() const { return m_name; }
    void setFieldType(int16_t type) { m_type = type; }
    int16_t getFieldType() const { return m_type; }
    void setFieldSize(int32_t size) { m_size = size; }
    int32_t getFieldSize() const { return m_size; }
    // A field the database numbers itself when a record is added (an autonumber).
    void setAutoNumber(bool autoNumber) { m_autoNumber = autoNumber; }
    bool isAutoNumber() const { return m_autoNumber; }
    void setFieldTag(const QString &tag) { m_tag = tag; }
    QString getFieldTag() const { return m_tag; }

    QString getClassName() const override { return QStringLiteral("clsField"); }
    QString getSaveTag() const override { return {}; }
    QString writeObject() const override { return {}; }
    bool readObject(const QString &) override { return false; }

private:
    QString m_name;
    int16_t m_type = 0;
    int32_t m_size = 0;
    bool m_autoNumber = false;
    QString m_tag;
};
