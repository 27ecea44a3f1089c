/*
 * Holds the settings of a time field, reads and writes them as a tagged record and applies them to
 * a time value to produce its text. One key table serves both reading and writing, so the two
 * cannot drift apart. Records with older key names are renamed to the current ones before the
 * table is used.
 */
#include "clsTimeData.h"

#include "TaggedRecord.h"
#include "modDateFormat.h"

#include <array>

namespace {
using Settings = clsTimeData::Settings;
using Key = taggedRecord::Key<Settings>;

// A new setting needs a row here and a larger array size; a row covers both directions.
const std::array<Key, 5> kKeys = {{
    {u"TimeFormat", &Settings::timeFormat},
    {u"FormatString", &Settings::formatString},
    {u"TimeFormula", &Settings::timeFormula},
    {u"Adjustment", &Settings::adjustment},
    {u"AdjustmentUnit", &Settings::adjustmentUnit},
}};

// As the date's: the pattern picked or typed; the time as it is, plus or minus the offset.
constexpr modEnumeratedFields::Field kTimeFields[] = {
    {u"TimeData", u"TimeFormat", 0, 1},
    {u"TimeData", u"TimeFormula", 0, 2},
};
} // namespace

std::span<const modEnumeratedFields::Field> clsTimeData::enumeratedFields() {
    return kTimeFields;
}

void clsTimeData::readObject(QString &text) {
    // Older records are told by their own format key.
    if (!modStringHandler::readTaggedString(text, u"TDTF").isEmpty()) {
        // Renaming must come before the read, as the key table knows only the current names. The
        // caller's string is changed too. A record with TDFS but an empty or absent TDTF is not
        // renamed.
        text = taggedRecord::renameOlderKey(text, u"TDTF", u"TimeFormat");
        text = taggedRecord::renameOlderKey(text, u"TDFS", u"FormatString");
    }
    taggedRecord::read<Settings>(text, m_settings, kKeys, kTimeFields);
}

bool clsTimeData::readObject(const QString &buffer) {
    // The copy takes the renaming, so the const buffer stays as it is.
    QString text = buffer;
    readObject(text);
    return true;
}

QString clsTimeData::writeObject() const {
    return modStringHandler::writeTaggedObject(getSaveTag(),
                                               taggedRecord::write<Settings>(m_settings, kKeys));
}

bool clsTimeData::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsTimeData *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsTimeData::generateTime(const QDateTime &value) const {
    const Settings &s = m_settings;
    // The user's locale takes part, so the same time and settings can give different text for
    // another user.
    return modDateFormat::generateText(value, s.timeFormula, s.adjustment, s.adjustmentUnit,
                                       s.formatString, modDateFormat::userLocale());
}
