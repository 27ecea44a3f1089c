// An ordered list of field descriptors, positions from 1.
#pragma once
#include "clsField.h"

#include <memory>
#include <vector>

class clsFields {
public:
    // New descriptors copied from the other list's, position by position.
    void assignObject(const clsFields &other);
    // Appends the descriptor itself (not a copy); with none, a new empty one is made into the
    // caller's variable first.
    void addField(std::shared_ptr<clsField> &field);
    void setField(int32_t position, std::shared_ptr<clsField> field);
    std::shared_ptr<clsField> getField(int32_t position) const; // none outside 1 to the count
    int32_t getNumberOfFields() const { return int32_t(m_fields.size()); }

private:
    std::vector<std::shared_ptr<clsField>> m_fields;
};
