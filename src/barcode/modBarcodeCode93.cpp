/*
 * Encodes Code 93 text, in which a shift character takes three characters of text but counts as
 * one symbol character. The check characters are computed by walking the text from the right,
 * while the bar stream walks it from the left, so each walk has its own way of recognizing a shift
 * text. Both rely on the arrays filled by initializeCode93EncodingTable, which must run first. The
 * caller appends the check characters to the text; getBarStream does not add them.
 */
#include "modBarcodeCode93.h"

#include "PatternChecks.h"
#include "foundation/modMisc.h"
#include "platform/vb/VbError.h"

#include <array>

namespace modBarcodeCode93 {
namespace {
// AIM USS-93 table 1: character value, character, nine modules ("1" a bar).
struct Entry {
    // A string, not a single char, because the last four entries are shift texts such as "($)".
    const char *character;
    const char *pattern;
};
constexpr std::array<Entry, 47> kCode93 = {{
    {"0", "100010100"},   {"1", "101001000"},   {"2", "101000100"},   {"3", "101000010"},
    {"4", "100101000"},   {"5", "100100100"},   {"6", "100100010"},   {"7", "101010000"},
    {"8", "100010010"},   {"9", "100001010"},   {"A", "110101000"},   {"B", "110100100"},
    {"C", "110100010"},   {"D", "110010100"},   {"E", "110010010"},   {"F", "110001010"},
    {"G", "101101000"},   {"H", "101100100"},   {"I", "101100010"},   {"J", "100110100"},
    {"K", "100011010"},   {"L", "101011000"},   {"M", "101001100"},   {"N", "101000110"},
    {"O", "100101100"},   {"P", "100010110"},   {"Q", "110110100"},   {"R", "110110010"},
    {"S", "110101100"},   {"T", "110100110"},   {"U", "110010110"},   {"V", "110011010"},
    {"W", "101101100"},   {"X", "101100110"},   {"Y", "100110110"},   {"Z", "100111010"},
    {"-", "100101110"},   {".", "111010100"},   {" ", "111010010"},   {"$", "111001010"},
    {"/", "101101110"},   {"+", "101110110"},   {"%", "110101110"},   {"($)", "100100110"},
    {"(%)", "111011010"}, {"(/)", "111010110"}, {"(+)", "100110010"},
}};
// Starting with a bar and ending with a space lets characters stand side by side with no gap
// between them.
static_assert(patternChecks::all(kCode93,
                                 [](std::string_view p) {
                                     return patternChecks::shapedAs(p, 9, "01") && p[0] == '1' &&
                                            p[8] == '0' && patternChecks::bars(p) == 3;
                                 }),
              "AIM USS-93: nine modules a character, three bars, bar first");
// Start and stop character; the stop is followed by the termination bar.
const QString kStartStop = QStringLiteral("101011110");

std::array<QString, 47> code93Chars;
std::array<QString, 47> code93Patterns;
std::array<int8_t, 128> valueOfCharacter;

// The character that ends at index i when read backwards: a shift text when i holds ")".
QStringView characterEndingAt(QStringView text, qsizetype i) {
    if (text.at(i) == u')' && i >= 2) return text.sliced(i - 2, 3);
    return text.sliced(i, 1);
}
} // namespace

bool initializeCode93EncodingTable() {
    valueOfCharacter.fill(-1);
    for (size_t i = 0; i < kCode93.size(); ++i) {
        code93Chars[i] = QString::fromLatin1(kCode93[i].character);
        code93Patterns[i] = QString::fromLatin1(kCode93[i].pattern);
        // Shift texts do not fit an array indexed by one character; getCharacterValue searches for
        // them instead.
        if (code93Chars[i].size() == 1) valueOfCharacter[code93Chars[i].front().unicode()] = i;
        if (code93Patterns[i].size() != 9) {
            modMisc::reportError(QStringLiteral("initializeCode93EncodingTable"),
                                 vb::errSubscriptOutOfRange);
            return false;
        }
    }
    return true;
}

int32_t getCharacterValue(QStringView character) {
    if (character.size() == 1)
        return character.front().unicode() < 128 ? valueOfCharacter[character.front().unicode()]
                                                 : -1;
    // Entries 43-46 are the shift texts, so this range depends on the order of the table. Empty
    // text matches none and gives -1.
    for (int32_t i = 43; i < 47; ++i)
        if (code93Chars[i] == character) return i;
    return -1;
}

bool isCode93Char(QStringView text) {
    return getCharacterValue(text) >= 0;
}

QString getRefinedData(const QString &data) {
    QString refined;
    refined.reserve(data.size());
    for (QChar c : data) {
        const QChar upper = c.toUpper();
        if (isCode93Char(QStringView(&upper, 1))) refined += upper;
    }
    return refined;
}

// For "A($)1" and weights up to 20 the sum is 1 x 1 + 43 x 2 + 10 x 3 = 117, and 117 mod 47 = 23
// gives "N".
QString getCheckCharacter(const QString &code93Text, int32_t largestWeight) {
    int64_t sum = 0;
    int32_t weight = 1;
    for (qsizetype i = code93Text.size() - 1; i >= 0; --i) {
        if (weight > largestWeight) weight = 1;
        const QStringView character = characterEndingAt(code93Text, i);
        // Skips the rest of a shift text; the loop's own step takes the last character.
        i -= character.size() - 1;
        sum += int64_t(getCharacterValue(character)) * weight;
        ++weight;
    }
    // An unknown character adds -1 times its weight, so the sum can fall below zero, and a
    // negative remainder must not become an index.
    if (sum < 0) return {};
    return code93Chars[sum % 47];
}

QString getCheckDigit(const QString &code93Text) {
    // C comes first because K also covers it: "A($)1" with C "N" sums 23 + 2 + 129 + 40 = 194,
    // remainder 6, so the result is "N6".
    const QString c = getCheckCharacter(code93Text, 20);
    return c + getCheckCharacter(code93Text + c, 15);
}

QString getBarStream(const QString &code93Text) {
    QString stream;
    stream.reserve((code93Text.size() + 2) * 9 + 1);
    stream += kStartStop;
    for (qsizetype i = 0; i < code93Text.size(); ++i) {
        const qsizetype length = code93Text.at(i) == u'(' ? 3 : 1;
        // The length is cut to what is left, so a "(" near the end of the text does not read past
        // it.
        const int32_t value =
            getCharacterValue(QStringView(code93Text)
                                  .sliced(i)
                                  .first(std::min<qsizetype>(length, code93Text.size() - i)));
        if (value >= 0) stream += code93Patterns[value];
        i += length - 1;
    }
    stream += kStartStop;
    // The stop pattern ends in a space, which needs this bar to close it.
    stream += u'1';
    return stream;
}
} // namespace modBarcodeCode93
