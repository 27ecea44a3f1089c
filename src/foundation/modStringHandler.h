// Text helpers shared by the whole system: comparisons and pattern tests, trimming and removal,
// padding, counting, text <-> bytes in code page 1252, character-code lists for barcode data,
// and the tagged text in which every persistent object writes and reads itself.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace modStringHandler {
// ---- Tests ----
// Equal texts; ignoreCase compares without regard to letter case.
bool isStringEqual(const QString &a, const QString &b, bool ignoreCase);
// The runtime's "Like" with exact case ("[0-9]" a digit, "[!ABCD]" any but those four).
bool isLike(const QString &text, const QString &pattern);
// True when the text holds "{\rtf1\ansi\" anywhere, in any case.
bool isRtfText(const QString &text);
// True when the text trimmed of blanks is empty, one tab, one CR, one LF or one CR LF.
bool isBlankText(const QString &text);

// ---- Trimming and removal (new texts; the argument is unchanged) ----
// Without blanks, tabs, CR and LF at both ends.
QString trimWhitespace(const QString &text);
// Trimmed of blanks at both ends, then without every repetition of the suffix at its end.
QString removeTrailingString(const QString &text, const QString &suffix);
// Without the leading "0" characters, but never shorter than the last character ("000" -> "0").
QString removeLeadingZeros(const QString &text);
QString removeDigits(const QString &text);
// Without every occurrence of the one character; a longer (or empty) second text removes nothing.
QString removeCharacter(const QString &text, const QString &character);
// The text up to its first NUL.
QString truncateAtNull(const QString &text);

// ---- Building ----
enum PadType : int { PadZeros = 0, PadBlanks = 1, PadCutOnly = 2 };
// A text of exactly width characters for fixed-width fields: alignment 1 keeps the text at the
// left (pads after it, or keeps its first characters), 0 at the right. Pad type 0 pads with
// "0", 1 with blanks, 2 only cuts; other pad types, and a negative width, return the text as is.
QString padString(const QString &text, int alignment, int width, int padType);
QString repeatString(const QString &text, int count);
// Exactly size characters: the text followed by NULs, or cut to size - 1 characters and a NUL.
QString toNullTerminated(const QString &text, int size);
// "0" for "1", otherwise "1".
QString invertBitChar(const QString &text);

// ---- Counting ----
// Non-overlapping occurrences, scanning from the left; 0 when either text is empty.
int countOccurrences(const QString &text, const QString &substring);
int countBlanks(const QString &text);

// ---- Conversions ----
// One byte per character in code page 1252. A character the code page lacks becomes "?" and
// *lossless (when given) turns false; text values reach files through writeTaggedString, which
// escapes such characters first.
QByteArray stringToBytes(const QString &text, bool *lossless = nullptr);
// One character per byte in code page 1252.
QString bytesToString(const QByteArray &bytes);
// The code-page-1252 string held in a buffer of our own platform layer: at most maxLength
// characters, cut at its first NUL, never reading past the buffer. A null buffer gives the
// empty text; a negative maximum is reported under "stringFromPointer".
QString stringFromPointer(QByteArrayView buffer, qsizetype maxLength);
// Barcode data as decimal code-page-1252 codes separated by blanks ("AB" -> "65 66"), the
// special-character tags ("[[CR]]") replaced by their characters first.
QString toCharCodeList(const QString &data);
// The characters of a blank-separated list of codes 0-255; empty and invalid items add nothing.
QString fromCharCodeList(const QString &list);
// The decimal digits of the text, in order.
QString filterNumbers(const QString &text);

// The code of a special-character mnemonic ("CR" -> 13, "FNC1" -> -1), as the barcode layer
// knows it; it installs its own lookup at start-up. Until then the control mnemonics "NUL" to
// "US" and "DEL" are known. A code outside 0-255 leaves the tag in the data as it stands.
using SpecialCharCodeLookup = int (*)(const QString &name);
void setSpecialCharCodeLookup(SpecialCharCodeLookup lookup);
} // namespace modStringHandler
