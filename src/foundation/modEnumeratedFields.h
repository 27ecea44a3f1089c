// foundation/modEnumeratedFields.h: the enumerated fields of the records a document keeps (an
// object's kind of symbol, its data source, a text's style...), each with the values it takes,
// and their one reading. Every record lists its enumerated fields in a table of its own, which
// its reader reads them through; a value outside the table is damage, never a value to guess
// from: a Code 128 read as an EAN-13 would print other data than designed.
#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>
#include <vector>

namespace modEnumeratedFields {
// A field of a record: the record's element, the field's element inside it and the whole numbers
// it takes, first to last.
struct Field {
    const char16_t *record;
    const char16_t *element;
    int32_t first;
    int32_t last;
    bool takes(int32_t value) const { return value >= first && value <= last; }
};

// The field's element of the record text, read against its values. An absent element leaves the
// value as it is (a record written before the field was) and is true. An element that is empty,
// no whole number or none of the field's values leaves the value too, and is damage: noted (the
// first one since clearDamage), counted as a refused read (modReadingDepth::refuse, which fails
// the document being read) and false.
bool read(QStringView text, const Field &field, int32_t &value);
// The field of the table whose element is named, read as above; true when the table lacks it.
bool read(QStringView text, std::span<const Field> table, QStringView element, int32_t &value);

// The first damage noted since clearDamage: the field's element, the text it held and the name
// of the object it was read for; an empty element when there was none.
struct Damage {
    QString element;
    QString value;
    QString object;
};
Damage damage();
void clearDamage();
// How many damages were noted since the program started: a reader of an object compares it
// before and after to name the object (nameDamagedObject).
int64_t damageCount();
// The object read when the damage was noted, unless one is named already: the innermost, so a
// group's member is named rather than its group.
void nameDamagedObject(const QString &name);

// The tables of several records, joined (an object's own and those of the records it holds).
std::vector<Field> joined(std::initializer_list<std::span<const Field>> tables);
} // namespace modEnumeratedFields
