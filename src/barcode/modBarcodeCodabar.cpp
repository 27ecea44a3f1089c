/*
 * Turns Codabar data into a string of bar and space modules in three steps. getRefinedData filters
 * and frames the text, getCharacterPatterns looks up a seven-letter N/W pattern for each
 * character, and getBarStream widens those letters by the ratio. The lookups share two tables that
 * initializeCodabarEncodingTable must fill first.
 */
#include "modBarcodeCodabar.h"

#include "PatternChecks.h"
#include "modBarcode.h"

#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>

namespace modBarcodeCodabar {
namespace {
// AIM USS-Codabar: bar, space, bar, space, bar, space, bar; "N" narrow, "W" wide.
struct Entry {
    char character;
    const char *pattern;
};
// A row's position is the character's index, which ties indexOfCharacter to patterns. Digits, "-"
// and "$" have two wide elements, the other characters three, so symbol length depends on the
// data.
constexpr std::array<Entry, 20> kCodabar = {{
    {'0', "NNNNNWW"}, {'1', "NNNNWWN"}, {'2', "NNNWNNW"}, {'3', "WWNNNNN"}, {'4', "NNWNNWN"},
    {'5', "WNNNNWN"}, {'6', "NWNNNNW"}, {'7', "NWNNWNN"}, {'8', "NWWNNNN"}, {'9', "WNNWNNN"},
    {'-', "NNNWWNN"}, {'$', "NNWWNNN"}, {':', "WNNNWNW"}, {'/', "WNWNNNW"}, {'.', "WNWNWNN"},
    {'+', "NNWNWNW"}, {'A', "NNWWNWN"}, {'B', "NWNWNNW"}, {'C', "NNNWNWW"}, {'D', "NNNWWWN"},
}};
static_assert(patternChecks::all(kCodabar,
                                 [](std::string_view p) {
                                     const int wide = patternChecks::count(p, 'W');
                                     return patternChecks::shapedAs(p, 7, "NW") &&
                                            (wide == 2 || wide == 3);
                                 }),
              "Codabar: seven elements, two or three of them wide");

std::array<QString, 20> patterns;
// Zero-filled until initialization, when every ASCII character would look like index 0, the digit
// "0".
std::array<int8_t, 128> indexOfCharacter;

bool isStartStop(QChar c) {
    return c >= u'A' && c <= u'D';
}
} // namespace

bool initializeCodabarEncodingTable() {
    indexOfCharacter.fill(-1);
    for (size_t i = 0; i < kCodabar.size(); ++i) {
        patterns[i] = QString::fromLatin1(kCodabar[i].pattern);
        indexOfCharacter[uchar(kCodabar[i].character)] = int8_t(i);
        if (patterns[i].size() != 7) {
            modMisc::reportError(QStringLiteral("initializeCodabarEncodingTable"),
                                 vb::errSubscriptOutOfRange);
            return false;
        }
    }
    return true;
}

int32_t getCharacterIndex(QChar character) {
    return character.unicode() < 128 ? indexOfCharacter[character.unicode()] : -1;
}

QString getRefinedData(const QString &data) {
    QString kept;
    for (QChar c : data) {
        // The lookup is case-sensitive, so folding here lets "a12b" keep its own start and stop
        // characters.
        const QChar upper = c.toUpper();
        if (getCharacterIndex(upper) >= 0) kept += upper;
    }
    // Guarantees that front() and back() below have a character to read, even for empty input.
    if (kept.size() < 2) kept = modStringHandler::padString(kept, 0, 2, modStringHandler::PadZeros);
    if (!isStartStop(kept.front())) kept.prepend(u'A');
    if (!isStartStop(kept.back())) kept.append(u'D');
    // Letters A to D inside the frame are dropped: "B12C3" gains a final D, then loses the inner C
    // and becomes "B123D".
    QString refined(kept.front());
    for (qsizetype i = 1; i + 1 < kept.size(); ++i)
        if (!isStartStop(kept.at(i))) refined += kept.at(i);
    // The start character is already counted, so three means two data characters.
    if (refined.size() < 3)
        refined = modStringHandler::padString(refined, 1, 3, modStringHandler::PadZeros);
    return refined + kept.back();
}

QString getCheckDigit(const QString &) {
    return {};
}

QString getCharacterPatterns(const QString &data) {
    QString result;
    result.reserve(data.size() * 7);
    for (QChar c : data) {
        const int32_t index = getCharacterIndex(c);
        if (index >= 0) result += patterns[index];
    }
    return result;
}

QString getBarStream(const QString &characterPatterns, double ratio) {
    const modBarcode::ElementWidths widths = modBarcode::getElementWidths(ratio);
    QString stream;
    // Upper bound that treats every element as the widest, plus one gap per character.
    stream.reserve(characterPatterns.size() * std::max(widths.wide, widths.narrow) +
                   characterPatterns.size() / 7 * widths.narrow);
    for (qsizetype i = 0; i < characterPatterns.size(); i += 7) {
        // A pattern begins and ends with a bar, so without this space neighbouring characters
        // would merge. "A12D" has 28 pattern letters and gets three gaps.
        if (i > 0) stream.resize(stream.size() + widths.narrow, u'0');
        modBarcode::appendPatternToBarStream(stream, QStringView(characterPatterns).mid(i, 7),
                                             widths, u'1');
    }
    return stream;
}
} // namespace modBarcodeCodabar
