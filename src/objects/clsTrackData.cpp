/*
 * Judges whether a text can go on a stripe track, and copies, saves and loads the track's
 * settings. whyNotEncodable takes its limits from the static functions for the object's own
 * encoding standard and reports the first kind of problem it finds. The data source object is made
 * once, in the constructor; assigning and reading copy into it and never replace it, so a pointer
 * from getVariableData stays attached to the track.
 */
#include "clsTrackData.h"

#include "foundation/modStringHandler.h"
#include "foundation/modTaggedField.h"
#include "platform/vb/VbNumber.h"
#include "text/modMessages.h"

#include <QStringList>
#include <vector>

namespace {
constexpr int32_t kCustom = 1;

// The standard: 0 ISO, 1 custom.
constexpr modEnumeratedFields::Field kTrackFields[] = {{u"TrackData", u"EncodingStandard", 0, 1}};
} // namespace

// The span views a static vector, built at the first call, so it stays valid after the return.
std::span<const modEnumeratedFields::Field> clsTrackData::enumeratedFields() {
    static const std::vector<modEnumeratedFields::Field> all =
        modEnumeratedFields::joined({kTrackFields, clsVariableData::enumeratedFields()});
    return all;
}

// Numbers other than 1 and 2 get track 3's limit, so callers must keep to 1 to 3.
int32_t clsTrackData::getMaximumLength(int32_t trackNumber, int32_t encodingStandard) {
    if (encodingStandard == kCustom) return 255;
    return trackNumber == 1 ? 78 : trackNumber == 2 ? 39 : 106;
}

QString clsTrackData::getUsableCharacters(int32_t trackNumber, int32_t encodingStandard) {
    if (encodingStandard == kCustom) {
        QString printable;
        for (char16_t c = 32; c <= 126; ++c) printable += QChar(c);
        return printable;
    }
    return trackNumber == 1 ? QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ$^()/- ")
                            : QStringLiteral("0123456789=");
}

// These matter only under the custom standard: no ISO set holds any of them, so there "~" or "%"
// is already refused as a character the track does not take.
QString clsTrackData::getCommandCharacters(int32_t printerType) {
    switch (printerType) {
    case 0:  // Zebra/Eltron card
    case 10: // Javelin
    case 2:  // Ultra Magicard
        return QStringLiteral("~");
    case 1: // Fargo
    case 3: // Datacard
        return QStringLiteral("~%;?");
    case 4: // Matica
    case 5: // Evolis
        return QStringLiteral("~|");
    default:
        return {};
    }
}

// Only one kind of problem is reported: unusable characters first, then reserved ones, then the
// length. For "12A4A" on ISO track 2 the reason names "A" once and says nothing of the length.
// Empty text passes.
QString clsTrackData::whyNotEncodable(int32_t trackNumber, const QString &text,
                                      int32_t printerType) const {
    const QString usable = getUsableCharacters(trackNumber, m_encodingStandard);
    const QString commands = getCommandCharacters(printerType);
    QStringList refused, reserved;
    for (const QChar c : text) {
        // A control character (a record's tab or line break) is named by its tag.
        const QString shown = u'"' + modTaggedField::getShownCharacter(c) + u'"';
        if (!usable.contains(c) && !refused.contains(shown)) refused << shown;
        if (usable.contains(c) && commands.contains(c) && !reserved.contains(shown))
            reserved << shown;
    }
    const int32_t set = m_encodingStandard == kCustom ? 2 : trackNumber == 1 ? 0 : 1;
    if (!refused.isEmpty())
        return modMessages::getTrackCharactersReason(trackNumber,
                                                     refused.join(QStringLiteral(", ")), set);
    if (!reserved.isEmpty())
        return modMessages::getTrackCommandCharactersReason(trackNumber,
                                                            reserved.join(QStringLiteral(", ")));
    // Every character left by now is printable ASCII, so size() counts characters: on ISO track 2,
    // 39 pass and 40 do not.
    const int32_t longest = getMaximumLength(trackNumber, m_encodingStandard);
    if (text.size() > longest)
        return modMessages::getTrackLengthReason(trackNumber, longest, int32_t(text.size()));
    return {};
}

clsTrackData::clsTrackData() : m_data(std::make_shared<clsVariableData>()) {}

void clsTrackData::setVariableData(std::shared_ptr<clsVariableData> &data) {
    if (!data) data = std::make_shared<clsVariableData>();
    m_data->assignObject(*data);
}

void clsTrackData::assignObject(const clsTrackData &other) {
    if (&other == this) return;
    setTrackEnabled(other.isTrackEnabled());
    setBitsPerInch(other.getBitsPerInch());
    setEncodingStandard(other.getEncodingStandard());
    // Needs a named variable, because setVariableData takes a reference that it may fill; the
    // other track's source is only copied from.
    auto data = other.getVariableData();
    setVariableData(data);
}

bool clsTrackData::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsTrackData *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsTrackData::writeObject() const {
    using namespace modStringHandler;
    QString content = writeTaggedBoolean(u"TrackEnabled", m_enabled);
    content += writeTaggedValue(u"BitsPerInch", m_bitsPerInch);
    content += writeTaggedValue(u"EncodingStandard", m_encodingStandard);
    content += m_data->writeObject();
    return writeTaggedObject(getSaveTag(), content);
}

bool clsTrackData::readObject(const QString &buffer) {
    using namespace modStringHandler;
    const auto whole = [&](QStringView key) {
        bool overflow = false;
        const int32_t v = vb::cLng(readTaggedValue(buffer, key).toDouble(), &overflow);
        return overflow ? 0 : v;
    };
    setTrackEnabled(readTaggedBoolean(buffer, u"TrackEnabled", false));
    setBitsPerInch(whole(u"BitsPerInch"));
    int32_t standard = 0; // what a missing element reads as
    modEnumeratedFields::read(buffer, kTrackFields[0], standard);
    setEncodingStandard(standard);
    // An element without default data leaves the default data the track already had.
    m_data->readObject(readTaggedObjectText(buffer, m_data->getSaveTag()));
    return true;
}
