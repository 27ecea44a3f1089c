/*
 * Reads whole numbers out of tagged record text and checks them against each field's range.
 * Failures go into two variables shared by all readers: noted holds the first damage, count rises
 * with each one. clearDamage resets noted but not count, so a count taken before a read can still
 * be compared afterwards.
 */
#include "modEnumeratedFields.h"

#include "modReadingDepth.h"
#include "modStringHandler.h"
#include "platform/vb/VbNumber.h"

#include <cmath>

namespace modEnumeratedFields {
namespace {
Damage noted;
int64_t count = 0;

// Counting and refusing come before the early return, so later damages still fail the document
// though only the first keeps its details.
void note(const Field &field, const QString &text) {
    ++count;
    modReadingDepth::refuse();
    if (!noted.element.isEmpty()) return;
    noted.element = QString::fromUtf16(field.element);
    noted.value = text;
}
} // namespace

bool read(QStringView text, const Field &field, int32_t &value) {
    const QVariant raw = modStringHandler::readTaggedVariant(text, QStringView(field.element));
    if (!raw.isValid()) return true;
    const QString stored = raw.toString().trimmed();
    double number = 0;
    // The finite and range tests come before the cast to int32_t, which is undefined for a number
    // that doesn't fit. Comparing with floor rejects fractions: 2.5 differs from 2 and is damage,
    // not rounded.
    if (stored.isEmpty() || !vb::toNumber(stored, number) || !std::isfinite(number) ||
        number != std::floor(number) || number < field.first || number > field.last) {
        note(field, stored);
        return false;
    }
    value = int32_t(number);
    return true;
}

bool read(QStringView text, std::span<const Field> table, QStringView element, int32_t &value) {
    for (const Field &field : table)
        if (element == QStringView(field.element)) return read(text, field, value);
    return true;
}

Damage damage() {
    return noted;
}

void clearDamage() {
    noted = Damage();
}

int64_t damageCount() {
    return count;
}

void nameDamagedObject(const QString &name) {
    if (!noted.element.isEmpty() && noted.object.isEmpty()) noted.object = name;
}

// Copies the fields in table order, duplicates included. The text pointers inside them are copied
// as pointers, so the strings must outlive the result.
std::vector<Field> joined(std::initializer_list<std::span<const Field>> tables) {
    std::vector<Field> all;
    for (const auto &table : tables) all.insert(all.end(), table.begin(), table.end());
    return all;
}
} // namespace modEnumeratedFields
