#include "clsSerializedData.h"

#include "TaggedRecord.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsDrawContext.h"
#include "modSerializedData.h"
#include "text/modMessages.h"

#include <algorithm>
#include <array>

namespace {
using Settings = clsSerializedData::Settings;
using Key = taggedRecord::Key<Settings>;

// The file's key order: texts, numbers, the flag.
const std::array<Key, 13> kKeys = {{
    {u"Min", &Settings::min},
    {u"Max", &Settings::max},
    {u"Start", &Settings::start},
    {u"Prefix", &Settings::prefix},
    {u"Suffix", &Settings::suffix},
    {u"NSSymbols", &Settings::nsSymbols},
    {u"Step", &Settings::step},
    {u"RepeatCount", &Settings::repeatCount},
    {u"FixedLength", &Settings::fixedLength},
    {u"CountingDirection", &Settings::countingDirection},
    {u"PaddingOption", &Settings::paddingOption},
    {u"NumberSystem", &Settings::numberSystem},
    {u"UpdateStart", &Settings::updateStart},
}};

// Keys of the older counter records.
constexpr std::array<std::pair<QStringView, QStringView>, 10> kOlderKeys = {{
    {u"ATMIN", u"Min"},
    {u"ATMAX", u"Max"},
    {u"ATSTART", u"Start"},
    {u"ATPF", u"Prefix"},
    {u"ATSF", u"Suffix"},
    {u"ATSTEP", u"Step"},
    {u"ATRCNT", u"RepeatCount"},
    {u"ATFL", u"FixedLength"},
    {u"ATCND", u"CountingDirection"},
    {u"ATPO", u"PaddingOption"},
}};

// Older records have no number system; their values count on in base 36, whose first ten
// symbols are the decimal digits, so the stored values keep their meaning.
constexpr int32_t kOlderNumberSystem = 7;

// The editor's values: counting up or down; padding with zeros, blanks or none; the number
// systems of modSerializedData.
constexpr modEnumeratedFields::Field kSerialFields[] = {
    {u"SerializedData", u"CountingDirection", 0, 1},
    {u"SerializedData", u"PaddingOption", clsSerializedData::PadZeros,
     clsSerializedData::NoPadding},
    {u"SerializedData", u"NumberSystem", 0, 9},
};
} // namespace

std::span<const modEnumeratedFields::Field> clsSerializedData::enumeratedFields() {
    return kSerialFields;
}

void clsSerializedData::readObject(QString &text) {
    if (modStringHandler::readTaggedString(text, getSaveTag()).isEmpty()) {
        for (const auto &[older, current] : kOlderKeys)
            text = modStringHandler::replacePoundTags(text, older, current);
    }
    taggedRecord::read<Settings>(text, m_settings, kKeys, kSerialFields);
    setRepeatCount(m_settings.repeatCount);
    if (modStringHandler::readTaggedVariant(text, u"NumberSystem").toString().isEmpty()) {
        m_settings.numberSystem = kOlderNumberSystem;
        m_settings.nsSymbols = modSerializedData::getNumberSystemSymbols(kOlderNumberSystem);
    }
}

bool clsSerializedData::readObject(const QString &buffer) {
    QString text = buffer;
    readObject(text);
    return true;
}

QString clsSerializedData::writeObject() const {
    return modStringHandler::writeTaggedObject(getSaveTag(),
                                               taggedRecord::write<Settings>(m_settings, kKeys));
}

bool clsSerializedData::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsSerializedData *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

bool clsSerializedData::updateStart(int32_t sequencePosition) {
    if (!m_settings.updateStart) return false;
    m_settings.start = computeSequenceTerm(sequencePosition);
    return true;
}

QString clsSerializedData::computeSequenceTerm(int32_t sequencePosition) const {
    using namespace modSerializedData;
    const Settings &s = m_settings;
    const int32_t type = s.numberSystem;
    const QString &alphabet = s.nsSymbols;
    // An alphabet that cannot write the system's numbers leaves the start as it is.
    if (alphabet.size() < (isZeroBasedSystem(type) ? 2 : 1)) return s.start;

    int64_t index = indexOf(sequencePosition);
    if (s.repeatCount > 0) index /= s.repeatCount;
    QString min = s.min, max = s.max;
    if (isZeroBasedSystem(type)) {
        min = modStringHandler::removeLeadingZeros(min);
        max = modStringHandler::removeLeadingZeros(max);
    }
    if (getGreaterValue(alphabet, max, min) != max) swapValues(min, max);
    // Exact: a 32-bit step times a 32-bit index always fits 64 bits, and the range offset
    // reduces it exactly, so a long run never restarts its sequence.
    const int64_t steps = int64_t(s.step) * index;
    const QString offset = getRangeOffset(type, alphabet, min, max, QString::number(steps));
    const int32_t direction = s.countingDirection == 0 ? 0 : 1;
    const QString value = direction == 0 ? incrementText(type, alphabet, s.start, offset)
                                         : decrementText(type, alphabet, s.start, offset);
    return wrapIntoRange(type, alphabet, min, max, value, direction);
}

QString clsSerializedData::padded(const QString &term) const {
    // A fixed length read from a damaged file can be in the hundreds of millions: padding to it
    // would take gigabytes for every label. No value is written longer than this either.
    constexpr int32_t kLongestFixedLength = 4096;
    return modStringHandler::padString(
        term, 0, std::min(m_settings.fixedLength, kLongestFixedLength), m_settings.paddingOption);
}

QString clsSerializedData::generateSerialNumber(int32_t sequencePosition) const {
    return m_settings.prefix + padded(computeSequenceTerm(sequencePosition)) + m_settings.suffix;
}

QString clsSerializedData::whyNotCountable() const {
    const QString &alphabet = m_settings.nsSymbols;
    for (const QChar c : m_settings.start)
        if (!alphabet.contains(c))
            return modMessages::getCounterStartReason(m_settings.start, alphabet);
    return QString();
}

QString clsSerializedData::printedSerialNumber(clsDrawContext &context) const {
    if (const QString reason = whyNotCountable(); !reason.isEmpty()) {
        clsDrawContext::DataFault fault{QString(), reason};
        fault.counter = true;
        context.reportDataFault(fault);
        return QString();
    }
    return generateSerialNumber(context.getSequencePos());
}

bool clsSerializedData::needsUpdate(int32_t sequencePosition) const {
    if (m_settings.repeatCount < 1) return false;
    return indexOf(sequencePosition) % m_settings.repeatCount == 0;
}
