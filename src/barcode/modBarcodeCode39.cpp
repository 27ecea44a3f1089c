/*
 * Encodes text as Code 39 in stages: the data is filtered to table characters, a check character
 * is summed from their values, each character becomes nine N/W elements, and those elements are
 * widened into a stream of modules. The stages share three lookup arrays that
 * initializeCode39EncodingTable fills, so it has to run before any of them. Until then the value
 * array holds zeros and every ASCII character would read as value 0. Nothing here adds the
 * start/stop character; it is encoded only where the text contains it.
 */
#include "modBarcodeCode39.h"

#include "PatternChecks.h"
#include "modBarcode.h"

#include "foundation/modMisc.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <array>

namespace modBarcodeCode39 {
namespace {
// ISO/IEC 16388 table 1: character value, character, nine elements bar, space, bar, ...
struct Entry {
    char character;
    const char *pattern;
};
constexpr std::array<Entry, 44> kCode39 = {{
    {'0', "NNNWWNWNN"}, {'1', "WNNWNNNNW"}, {'2', "NNWWNNNNW"}, {'3', "WNWWNNNNN"},
    {'4', "NNNWWNNNW"}, {'5', "WNNWWNNNN"}, {'6', "NNWWWNNNN"}, {'7', "NNNWNNWNW"},
    {'8', "WNNWNNWNN"}, {'9', "NNWWNNWNN"}, {'A', "WNNNNWNNW"}, {'B', "NNWNNWNNW"},
    {'C', "WNWNNWNNN"}, {'D', "NNNNWWNNW"}, {'E', "WNNNWWNNN"}, {'F', "NNWNWWNNN"},
    {'G', "NNNNNWWNW"}, {'H', "WNNNNWWNN"}, {'I', "NNWNNWWNN"}, {'J', "NNNNWWWNN"},
    {'K', "WNNNNNNWW"}, {'L', "NNWNNNNWW"}, {'M', "WNWNNNNWN"}, {'N', "NNNNWNNWW"},
    {'O', "WNNNWNNWN"}, {'P', "NNWNWNNWN"}, {'Q', "NNNNNNWWW"}, {'R', "WNNNNNWWN"},
    {'S', "NNWNNNWWN"}, {'T', "NNNNWNWWN"}, {'U', "WWNNNNNNW"}, {'V', "NWWNNNNNW"},
    {'W', "WWWNNNNNN"}, {'X', "NWNNWNNNW"}, {'Y', "WWNNWNNNN"}, {'Z', "NWWNWNNNN"},
    {'-', "NWNNNNWNW"}, {'.', "WWNNNNWNN"}, {' ', "NWWNNNWNN"}, {'$', "NWNWNWNNN"},
    {'/', "NWNWNNNWN"}, {'+', "NWNNNWNWN"}, {'%', "NNNWNWNWN"}, {'*', "NWNNWNWNN"},
}};
static_assert(patternChecks::all(kCode39,
                                 [](std::string_view p) {
                                     return patternChecks::shapedAs(p, 9, "NW") &&
                                            patternChecks::count(p, 'W') == 3;
                                 }),
              "ISO/IEC 16388: nine elements a character, three of them wide");
// Index of "*" in the table, just past the 43 values that a check character can take.
constexpr int32_t kStartStop = 43;

std::array<QString, 44> code39Chars;
std::array<QString, 44> code39Patterns;
std::array<int8_t, 128> valueOfCharacter;
} // namespace

bool initializeCode39EncodingTable() {
    // 0 is the value of the character "0", so absent characters need a mark of their own.
    valueOfCharacter.fill(-1);
    for (size_t i = 0; i < kCode39.size(); ++i) {
        code39Chars[i] = QString(QChar(kCode39[i].character));
        code39Patterns[i] = QString::fromLatin1(kCode39[i].pattern);
        valueOfCharacter[uchar(kCode39[i].character)] = int8_t(i);
        if (code39Patterns[i].size() != 9 || code39Patterns[i].count(u'W') != 3) {
            modMisc::reportError(QStringLiteral("initializeCode39EncodingTable"),
                                 vb::errSubscriptOutOfRange);
            return false;
        }
    }
    return true;
}

int32_t getCharacterValue(QChar character) {
    // The array covers codes 0-127 only, so the range test must come before the index.
    return character.unicode() < 128 ? valueOfCharacter[character.unicode()] : -1;
}

QString getRefinedData(const QString &data) {
    QString refined;
    refined.reserve(data.size());
    for (QChar c : data) {
        const QChar upper = c.toUpper();
        const int32_t value = getCharacterValue(upper);
        if (value >= 0 && value != kStartStop) refined += upper;
    }
    return refined;
}

QString getCheckDigit(const QString &text) {
    int32_t sum = 0;
    for (QChar c : text) {
        const int32_t value = getCharacterValue(c);
        // "CODE39" sums 12 + 24 + 13 + 14 + 3 + 9 = 75, and 75 mod 43 = 32 gives "W". Empty text
        // gives "0".
        if (value >= 0 && value != kStartStop) sum += value;
    }
    return code39Chars[sum % 43];
}

QString getCharacterPatterns(const QString &text) {
    QString patterns;
    patterns.reserve(text.size() * 9);
    for (QChar c : text) {
        const int32_t value = getCharacterValue(c);
        if (value >= 0) patterns += code39Patterns[value];
    }
    return patterns;
}

QString getBarStream(const QString &patterns, double ratio) {
    const modBarcode::ElementWidths widths = modBarcode::getElementWidths(ratio);
    QString stream;
    // An upper bound: with widths 1 and 3, two characters reserve 18 x 3 + 2 = 56 modules and use
    // 15 + 1 + 15 = 31.
    stream.reserve(patterns.size() * std::max(widths.wide, widths.narrow) +
                   patterns.size() / 9 * widths.narrow);
    for (qsizetype i = 0; i < patterns.size(); i += 9) {
        // Patterns begin and end with a bar, so without this space the bars of neighbouring
        // characters would merge.
        if (i > 0) stream.resize(stream.size() + widths.narrow, u'0');
        modBarcode::appendPatternToBarStream(stream, QStringView(patterns).mid(i, 9), widths, u'1');
    }
    return stream;
}
} // namespace modBarcodeCode39
