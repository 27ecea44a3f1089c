// Code 128 (ISO/IEC 15417): data refined for a code set, symbol values with automatic code-set
// changes, the modulo-103 check value and the bar stream.
//
// Code sets: 0 automatic, 1 set A, 2 set B, 3 set C. Data units are one character (sets A, B),
// two digits (set C) or a special character written as a tag "[[" name "]]" ("[[FNC1]]",
// "[[CR]]"). A list of symbol values is their decimal texts joined by single blanks.
#pragma once
#include <QString>
#include <cstdint>

namespace modBarcodeCode128 {
enum CodeSet : int32_t { Auto = 0, SetA = 1, SetB = 2, SetC = 3 };

bool initializeCode128EncodingTable();
// The data prepared for the code set: the automatic set keeps the printable characters (tags
// pass as their characters); a fixed set keeps the units it holds (set A upper-cases its
// data first, never a tag; set C keeps the digits between its tags and pads each such run to
// whole pairs with a leading "0").
QString getRefinedData(const QString &data, int32_t codeSet);
// Start value, data values and, in the automatic set, code changes; "" for empty data or an
// unknown code set. In a fixed set a "Code A/B/C" tag switches the set the rest is read in and
// a "SHIFT" tag reads the next unit in the other of sets A and B; the automatic set places code
// changes itself and ignores such tags.
QString getSymbolValues(const QString &data, int32_t codeSet);
// (start + sum of position x value) mod 103 over a list without the stop value; 0 for none.
int32_t getCheckValue(const QString &symbolValues);
// The module patterns of the values (11 modules each, 13 for the stop value 106); stops at the
// first element that is not a value 0-106.
QString getBarStream(const QString &symbolValues);
// The stream of the list completed as a symbol: getBarStream of the list followed by its check
// value (when asked) and the stop value, as getBarStream(list + " " + check + " 106") gives it,
// made in one pass over the list.
QString getSymbolBarStream(const QString &symbolValues, bool withCheckValue);
// getSymbolBarStream(getSymbolValues(data, codeSet), withCheckValue), without writing the list
// of values out and reading it back.
QString getSymbolBarStreamOfData(const QString &data, int32_t codeSet, bool withCheckValue);
// The length of getBarStream's stream, without making it.
qsizetype getBarStreamLength(const QString &symbolValues);
QString getCodeSetName(int32_t codeSet);
QString getFNC1Tag();
// The character code a Code 128 font shows for a symbol value; 0 outside 0-106.
int32_t getSymbolCharCode(int32_t value);
// How many digits set C can take from the start of the text (a "[[FNC1]]" counts as a pair).
int32_t countLeadingSetCDigits(const QString &text);
} // namespace modBarcodeCode128
