// One inclusive range of record numbers of a record selection. Save tag "SelectionRange".
#pragma once
#include "foundation/IPersistentObject.h"

#include <cstdint>

class clsSelectionRange : public IPersistentObject {
public:
    clsSelectionRange() = default;
    clsSelectionRange(int32_t start, int32_t end) : m_start(start), m_end(end) {}

    // Nothing happens when end is below start or start is below 0.
    void selectRange(int32_t start, int32_t end);
    int32_t getStart() const { return m_start; }
    int32_t getEnd() const { return m_end; }
    // End - Start + 1; 0 when End is below Start or Start is below 0.
    int64_t getLength() const;

    bool assignObject(const IPersistentObject &other) override;
    // Start and End as stored, without the check of selectRange (0 when absent).
    bool readObject(const QString &buffer) override;
    QString writeObject() const override;
    QString getSaveTag() const override { return QStringLiteral("SelectionRange"); }
    QString getClassName() const override { return QStringLiteral("clsSelectionRange"); }

private:
    int32_t m_start = 1;
    int32_t m_end = 1;
};
