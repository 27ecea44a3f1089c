// The settings records of the variable data (serial, date and time settings) kept in one table
// each: the key order of the file, how each value is written and read, in one place. Texts are
// written escaped, numbers as decimal integers, flags as "True"/"False". Reading takes the first
// element of each key: a missing text reads empty, a missing number 0, a missing flag False; a
// number beyond 32 bits leaves its setting as it was. A number the record's enumerated fields
// list is read against its values (modEnumeratedFields): one outside them is damage.
#pragma once
#include "foundation/modEnumeratedFields.h"
#include "foundation/modStringHandler.h"
#include "platform/vb/VbNumber.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>
#include <span>
#include <variant>

namespace taggedRecord {
template <class Settings> struct Key {
    QStringView key;
    std::variant<QString Settings::*, int32_t Settings::*, bool Settings::*> member;
};

template <class Settings>
QString write(const Settings &settings, std::span<const Key<Settings>> keys) {
    using namespace modStringHandler;
    QString text;
    for (const Key<Settings> &k : keys) {
        if (auto p = std::get_if<QString Settings::*>(&k.member))
            text += writeTaggedString(k.key, settings.*(*p));
        else if (auto n = std::get_if<int32_t Settings::*>(&k.member))
            text += writeTaggedValue(k.key, int(settings.*(*n)));
        else
            text += writeTaggedBoolean(k.key, settings.*std::get<bool Settings::*>(k.member));
    }
    return text;
}

template <class Settings>
void read(QStringView text, Settings &settings, std::span<const Key<Settings>> keys,
          std::span<const modEnumeratedFields::Field> enumerated = {}) {
    using namespace modStringHandler;
    const auto fieldOf = [&](QStringView key) -> const modEnumeratedFields::Field * {
        for (const modEnumeratedFields::Field &field : enumerated)
            if (key == QStringView(field.element)) return &field;
        return nullptr;
    };
    for (const Key<Settings> &k : keys) {
        if (auto p = std::get_if<QString Settings::*>(&k.member)) {
            settings.*(*p) = readTaggedString(text, k.key);
        } else if (auto n = std::get_if<int32_t Settings::*>(&k.member); n && fieldOf(k.key)) {
            settings.*(*n) = 0; // what a missing number reads as
            modEnumeratedFields::read(text, *fieldOf(k.key), settings.*(*n));
        } else if (n) {
            bool overflow = false;
            const int32_t value = vb::cLng(readTaggedValue(text, k.key).toDouble(), &overflow);
            if (!overflow) settings.*(*n) = value;
        } else {
            settings.*std::get<bool Settings::*>(k.member) = readTaggedBoolean(text, k.key, false);
        }
    }
}

// The keys of an older record renamed to the current ones: the plain tags ("<DDFS>",
// "</DDFS>") and the pound tags ("<#DDFS#>", "<##DDFS##>"), letter case ignored. Only tags are
// renamed, so a value that happens to hold an older key's letters keeps them.
inline QString renameOlderKey(const QString &text, QStringView older, QStringView current) {
    QString out = modStringHandler::replacePoundTags(text, older, current);
    out.replace(modStringHandler::getOpenTag(older), modStringHandler::getOpenTag(current),
                Qt::CaseInsensitive);
    out.replace(modStringHandler::getCloseTag(older), modStringHandler::getCloseTag(current),
                Qt::CaseInsensitive);
    return out;
}
// The text form of an answer or a field's value: bytes one character per byte, other values as
// the runtime writes them (nothing as the empty text).
inline QString valueText(const QVariant &value) {
    if (value.typeId() == QMetaType::QByteArray)
        return modStringHandler::bytesToString(value.toByteArray());
    return vb::toText(value);
}

// A value element of any kind (an answer, a field's value): its text form escaped as texts are,
// so an answer holding "<", ">" or a closing tag cannot break the record.
inline QString writeValue(QStringView key, const QVariant &value) {
    return modStringHandler::writeTaggedObject(
        key, modStringHandler::escapeTaggedText(valueText(value)));
}

// The value of the element as text; an invalid QVariant when there is none. Older records wrote
// the text raw, which reads the same (a raw text holds no escapes).
inline QVariant readValue(QStringView text, QStringView key) {
    const QVariant raw = modStringHandler::readTaggedVariant(text, key);
    if (!raw.isValid()) return {};
    return modStringHandler::unescapeTaggedText(raw.toString());
}
} // namespace taggedRecord
