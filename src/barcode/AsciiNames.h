// How barcode data names each ASCII code 0-127 in the Full ASCII symbologies: the control codes by
// their special-character mnemonics, 32-126 by the character itself, 127 as "DEL".
#pragma once
#include "BarcodeText.h"
#include "foundation/ControlCharacterNames.h"
#include "foundation/modTaggedField.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>

namespace asciiNames {
inline QString nameOf(int code) {
    if (code < 32) return QString::fromLatin1(controlCharacters::kNames[size_t(code)]);
    if (code == 127) return QString::fromLatin1(controlCharacters::kDeleteName);
    return QString(QChar(code));
}

// The Full ASCII pair of a code as ISO/IEC 16388 gives it for Code 39: the shift character
// ('$', '%', '/' or '+') and a letter, or the character alone where it encodes itself. Code 93
// (AIM USS-93) uses the same pairs with its own shift characters.
struct Pair {
    char shift; // 0: the code stands for itself
    char letter;
};
inline constexpr Pair fullAsciiPair(int code) {
    if (code == 0) return {'%', 'U'};
    if (code <= 26) return {'$', char('A' + code - 1)};
    if (code <= 31) return {'%', char('A' + code - 27)};
    if (code == 32 || code == 45 || code == 46 || (code >= 48 && code <= 57) ||
        (code >= 65 && code <= 90))
        return {0, char(code)};
    if (code <= 44) return {'/', char('A' + code - 33)};
    if (code == 47) return {'/', 'O'};
    if (code == 58) return {'/', 'Z'};
    if (code <= 63) return {'%', char('F' + code - 59)};
    if (code == 64) return {'%', 'V'};
    if (code <= 95) return {'%', char('K' + code - 91)};
    if (code == 96) return {'%', 'W'};
    if (code <= 122) return {'+', char('A' + code - 97)};
    return {'%', char('P' + code - 123)};
}

// The next data unit at the 1-based position: a special-character tag whose name is one of the
// names (the name is the unit, and the position is left on the tag's last character), or else the
// one character there. The caller steps on by one after every unit.
inline QString nextDataUnit(const QString &data, int32_t &position,
                            const QHash<QString, int> &indexOfName) {
    const qsizetype i = position - 1;
    if (i < 0 || i >= data.size()) return {};
    const QStringView tag = barcodeText::tagTextAt(data, i);
    if (!tag.isEmpty()) {
        const QString name = modTaggedField::getSpecialCharName(tag);
        if (indexOfName.contains(name)) {
            position += int32_t(tag.size()) - 1;
            return name;
        }
    }
    return QString(data.at(i));
}

// The names and pairs of one Full ASCII symbology, built once by its encoder's start-up.
class FullAsciiTable {
public:
    // Builds the table; shiftText gives the text the symbology writes for a pair's shift
    // character. False when the names are not 128 distinct ones.
    bool build(QString (*shiftText)(char shift)) {
        m_indexOfName.clear();
        for (int code = 0; code < 128; ++code) {
            const Pair pair = fullAsciiPair(code);
            m_pairs[code] = QString(QChar(pair.letter));
            if (pair.shift) m_pairs[code].prepend(shiftText(pair.shift));
            m_indexOfName.insert(nameOf(code), code);
        }
        return m_indexOfName.size() == 128;
    }
    // The code a data unit names, or -1.
    int32_t indexOf(const QString &unit) const { return m_indexOfName.value(unit, -1); }
    const QString &pairText(int32_t index) const { return m_pairs[index]; }
    QString nextUnit(const QString &data, int32_t &position) const {
        return nextDataUnit(data, position, m_indexOfName);
    }
    // The data without the characters no code names.
    QString refinedData(const QString &data) const {
        QString refined;
        refined.reserve(data.size());
        for (QChar c : data)
            if (indexOf(QString(c)) != -1) refined += c;
        return refined;
    }

private:
    std::array<QString, 128> m_pairs;
    QHash<QString, int> m_indexOfName;
};
} // namespace asciiNames
