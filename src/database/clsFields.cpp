/*
 * Keeps field descriptors by position and hands out the stored objects themselves, so a change
 * made through getField shows in the list, while assignObject builds separate copies.
 */
#include "clsFields.h"

void clsFields::assignObject(const clsFields &other) {
    std::vector<std::shared_ptr<clsField>> copies;
    const int32_t count = other.getNumberOfFields();
    for (int32_t i = 1; i <= count; ++i) {
        auto copy = std::make_shared<clsField>();
        // A position holding none, as setField can leave, becomes an empty descriptor, so later
        // positions do not shift.
        if (const auto source = other.getField(i)) copy->assignObject(*source);
        copies.push_back(copy);
    }
    m_fields = std::move(copies);
}

void clsFields::addField(std::shared_ptr<clsField> &field) {
    if (!field) field = std::make_shared<clsField>();
    m_fields.push_back(field);
}

void clsFields::setField(int32_t position, std::shared_ptr<clsField> field) {
    if (position >= 1 && position <= getNumberOfFields())
        m_fields[size_t(position - 1)] = std::move(field);
}

std::shared_ptr<clsField> clsFields::getField(int32_t position) const {
    if (position < 1 || position > getNumberOfFields()) return nullptr;
    return m_fields[size_t(position - 1)];
}
