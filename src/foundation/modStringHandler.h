// Text helpers shared by the whole system: comparisons and pattern tests, trimming and removal,
// padding, counting, text <-> bytes in code page 1252, character-code lists for barcode data,
// and the tagged text in which every persistent object writes and reads itself.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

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

// ---- Splitting at the first separator (exact case, no trimming) ----
// The characters before the first separator; "" when it does not occur or the text is empty.
QString getTextBefore(const QString &text, const QString &separator);
// The characters after the first separator; the whole text when it does not occur.
QString getTextAfter(const QString &text, const QString &separator);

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
// The codes of barcode data as numbers, for the encoders that can carry function characters:
// as toCharCodeList, except that a function-character tag ("[[FNC1]]" to "[[FNC4]]") gives its
// code -1 to -4 and a character that code page 1252 lacks gives kNoByteCode, so that the
// encoder can tell both from data bytes.
inline constexpr int32_t kNoByteCode = 256;
std::vector<int32_t> toCharCodes(const QString &data);
// The same with the text as UTF-8 bytes (a tag's character above 127 too); half of a surrogate
// pair, which is no character, gives kNoByteCode.
std::vector<int32_t> toUtf8CharCodes(const QString &data);
// True when the text holds a character that ISO 8859-1, the character set symbols are read in
// unless they say otherwise, lacks (its C1 controls, where code page 1252 puts the euro sign and
// the dashes, count as lacking), typed or written as a special-character tag ("[[128]]").
bool isBeyondLatin1(const QString &data);
// The characters of a blank-separated list of codes 0-255; empty and invalid items add nothing.
QString fromCharCodeList(const QString &list);
// The decimal digits of the text, in order.
QString filterNumbers(const QString &text);

// The code of a special-character mnemonic ("CR" -> 13, "FNC1" -> -1), as the barcode layer
// knows it; it installs its own lookup at start-up. Until then the control mnemonics "NUL" to
// "US", "DEL" and "FNC1" to "FNC4" are known. In toCharCodeList a code outside 0-255 leaves the
// tag in the data as it stands.
using SpecialCharCodeLookup = int (*)(const QString &name);
void setSpecialCharCodeLookup(SpecialCharCodeLookup lookup);

// ---- Tagged text ----
// Elements are "<Name>" content "</Name>", names compared exactly; value elements end in CR LF.
// Every reader takes the first element of the name in the buffer, at whatever depth, the close
// tag matched past nested elements of the same name; an element without its close tag counts
// as absent. Positions are 1-based.

// Writers.
QString getOpenTag(QStringView name);
QString getCloseTag(QStringView name);
// The value as text: numbers with "." and up to 15 significant digits, texts as they are (no
// escaping).
QString writeTaggedValue(QStringView tag, double value);
QString writeTaggedValue(QStringView tag, int value);
QString writeTaggedValue(QStringView tag, qint64 value);
QString writeTaggedValue(QStringView tag, const QVariant &value);
QString writeTaggedValue(QStringView tag, bool) = delete; // flags: writeTaggedBoolean
QString writeTaggedString(QStringView tag, const QString &text);
QString writeTaggedBoolean(QStringView tag, bool flag);
QString writeTaggedObject(QStringView tag, const QString &content);
// The element of the picture data's own text for the picture; empty content when no picture
// writer is installed or the picture is not valid.
QString writeTaggedPicture(QStringView tag, const QVariant &picture);
QString formatBoolean(bool flag); // "True" / "False"
// "<" -> "&LT;", ">" -> "&GT;". A character code page 1252 lacks becomes "&#x" + its hexadecimal
// code + ";", and the "&" of a literal "&#x" becomes "&#x26;", so such texts survive the file.
QString escapeTaggedText(QStringView text);
QString unescapeTaggedText(QStringView text);

// Readers.
// The element's number; the default (as given) when the element is absent or empty, 0 when no
// default was passed.
QVariant readTaggedValue(QStringView buffer, QStringView tag, const QVariant &defaultValue = {});
QString readTaggedString(QStringView buffer, QStringView tag);
bool readTaggedBoolean(QStringView buffer, QStringView tag, bool defaultValue);
// The raw text (unconverted, not unescaped); an invalid QVariant when the element is absent.
QVariant readTaggedVariant(QStringView buffer, QStringView tag);
// The picture that the installed picture reader makes of the element's text, or of the whole
// buffer when the element is absent or empty; an invalid QVariant when none.
QVariant readTaggedPicture(QStringView buffer, QStringView tag);
// The element rebuilt as open tag, CR LF, its text, CR LF, close tag, for a nested object's
// reader; the whole buffer when the element is absent or empty.
QString readTaggedObjectText(QStringView buffer, QStringView tag);
// The texts of all elements of the name that are not nested in one another, in order.
QStringList ReadSectionsBetween(QStringView buffer, QStringView tag);

// A box of the oldest document form ("Height|Width|X|Y"), with a new box's defaults for the
// fields not read. The graphics box is built from it.
struct R5Bounds {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 1;
    int32_t height = 1;
};
R5Bounds ReadR5BoundsBetween(QStringView buffer, QStringView tag);
// A line of the oldest form: the parts 1-4 go to first, third, second and fourth.
bool ReadR5LineBetween(QStringView buffer, QStringView tag, int32_t &first, int32_t &second,
                       int32_t &third, int32_t &fourth);

// Lower level.
bool findElementBounds(QStringView buffer, qsizetype start, QStringView openTag,
                       QStringView closeTag, qsizetype &openPosition, qsizetype &closePosition);
// The text between the open tag and its matching close tag; a null QString when not found.
QString getTextBetween(QStringView buffer, qsizetype start, QStringView openTag,
                       QStringView closeTag);
double parseTaggedNumber(QStringView text);
bool parseBoolean(QStringView text, bool defaultValue);
// Pound tags of the oldest form ("<#OBTYP#>", "<##OBTYP##>", any case) turned into proper tags.
QString replacePoundTags(const QString &buffer, QStringView oldName, QStringView newName);

// Pictures are written and read by the document layer's picture data, which installs these.
struct PictureDataHandlers {
    QString (*write)(const QVariant &picture) = nullptr; // the picture data's element
    QVariant (*read)(const QString &text) = nullptr;     // the picture, or an invalid QVariant
};
void setPictureDataHandlers(const PictureDataHandlers &handlers);
} // namespace modStringHandler
