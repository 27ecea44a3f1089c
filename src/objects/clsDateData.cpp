/*
 * Stores the settings of a date text and turns a date into that text. One table, kKeys, ties each
 * saved key to its member and serves both reading and writing, so the two cannot drift apart.
 * Records of the older form have their keys renamed to the current ones first and then go through
 * the same read.
 */
#include "clsDateData.h"

#include "TaggedRecord.h"
#include "modDateFormat.h"

#include <array>

namespace {
using Settings = clsDateData::Settings;
using Key = taggedRecord::Key<Settings>;

// A new setting needs a member in Settings, an entry here and a larger array size; one with a
// fixed range of values also needs an entry in kDateFields to be checked on reading.
const std::array<Key, 6> kKeys = {{
    {u"DateFormat", &Settings::dateFormat},
    {u"FormatString", &Settings::formatString},
    {u"AreCapitalizedWords", &Settings::capitalizeWords},
    {u"DateFormula", &Settings::dateFormula},
    {u"Adjustment", &Settings::adjustment},
    {u"AdjustmentUnit", &Settings::adjustmentUnit},
}};

// Older name first, current name second. The three remaining settings have no older name here and
// are looked up under their current keys.
constexpr std::array<std::pair<QStringView, QStringView>, 3> kOlderKeys = {{
    {u"DDDF", u"DateFormat"},
    {u"DDFS", u"FormatString"},
    {u"DDCW", u"AreCapitalizedWords"},
}};

// The pattern picked from the list (0) or typed (1); the date as it is, plus or minus the offset.
constexpr modEnumeratedFields::Field kDateFields[] = {
    {u"DateData", u"DateFormat", 0, 1},
    {u"DateData", u"DateFormula", 0, 2},
};
} // namespace

std::span<const modEnumeratedFields::Field> clsDateData::enumeratedFields() {
    return kDateFields;
}

void clsDateData::readObject(QString &text) {
    // A text with nothing under the save tag is taken as the older form. The renaming changes the
    // caller's string, which is why the const overload works on a copy.
    if (modStringHandler::readTaggedString(text, getSaveTag()).isEmpty())
        for (const auto &[older, current] : kOlderKeys)
            text = taggedRecord::renameOlderKey(text, older, current);
    taggedRecord::read<Settings>(text, m_settings, kKeys, kDateFields);
}

bool clsDateData::readObject(const QString &buffer) {
    QString text = buffer;
    readObject(text);
    return true;
}

QString clsDateData::writeObject() const {
    return modStringHandler::writeTaggedObject(getSaveTag(),
                                               taggedRecord::write<Settings>(m_settings, kKeys));
}

bool clsDateData::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsDateData *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsDateData::generateDate(const QDateTime &value) const {
    const Settings &s = m_settings;
    const QString text =
        modDateFormat::generateText(value, s.dateFormula, s.adjustment, s.adjustmentUnit,
                                    s.formatString, modDateFormat::userLocale());
    // Capitals are applied to the finished text, so month names the pattern produced change too:
    // March becomes MARCH.
    return s.capitalizeWords ? text.toUpper() : text;
}
