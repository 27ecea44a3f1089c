// One block of a document text as the block reader lists it: its name, the length of its data
// in characters and the 1-based position of the data's first character.
#pragma once
#include "foundation/IPersistentObject.h"

#include <QString>
#include <cstdint>

class clsBlockInfo : public IPersistentObject {
public:
    void setBlockName(const QString &name) { m_name = name; }
    void setBlockSize(int32_t size) { m_size = size; }
    void setBlockPosition(int32_t position) { m_position = position; }
    QString getBlockName() const { return m_name; }
    int32_t getBlockSize() const { return m_size; }
    int32_t getBlockPosition() const { return m_position; }

    bool assignObject(const IPersistentObject &other) override {
        const auto *source = dynamic_cast<const clsBlockInfo *>(&other);
        if (!source) return false;
        *this = *source;
        return true;
    }
    QString getClassName() const override { return QStringLiteral("clsBlockInfo"); }
    // A listing of the text, not a record of its own: nothing is written or read.
    QString getSaveTag() const override { return QStringLiteral("BlockInfo"); }
    QString writeObject() const override { return QString(); }
    bool readObject(const QString &) override { return true; }

private:
    QString m_name;
    int32_t m_size = 0;
    int32_t m_position = 1;
};
