#include "modStringHandler.h"

#include "ControlCharacterNames.h"
#include "modMisc.h"
#include "modTaggedField.h"
#include "platform/codepage/Cp1252.h"
#include "platform/ruvede/ruvedeNumbers.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"
#include "platform/vb/VbText.h"

#include <algorithm>

namespace modStringHandler {
namespace {
bool isBlank(QChar c) {
    return c == u' ';
}
bool isWhite(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QString trimmedBy(const QString &text, bool (*strip)(QChar)) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && strip(text[begin])) ++begin;
    while (end > begin && strip(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

int controlCode(const QString &name) {
    for (int i = 0; i < 32; ++i)
        if (name == QLatin1String(controlCharacters::kNames[i])) return i;
    if (name == QLatin1String(controlCharacters::kDeleteName)) return 127;
    // The function characters have codes, but no character of the code page.
    if (name.size() == 4 && name.startsWith(u"FNC") && name[3] >= u'1' && name[3] <= u'4')
        return -(name[3].unicode() - u'0');
    return -1000; // not a character
}

SpecialCharCodeLookup &specialCharLookup() {
    static SpecialCharCodeLookup lookup = nullptr;
    return lookup;
}
} // namespace

bool isStringEqual(const QString &a, const QString &b, bool ignoreCase) {
    return a.compare(b, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

bool isLike(const QString &text, const QString &pattern) {
    return vb::like(text, pattern);
}

bool isRtfText(const QString &text) {
    // The header begins at a brace, which no other character is taken for whatever its case:
    // a text without one (a merged field's value mostly) is not searched.
    const qsizetype brace = text.indexOf(u'{');
    return brace >= 0 && QStringView(text).mid(brace).contains(QLatin1String("{\\rtf1\\ansi\\"),
                                                               Qt::CaseInsensitive);
}

bool isBlankText(const QString &text) {
    const QString t = trimmedBy(text, isBlank);
    return t.isEmpty() || t == u"\t" || t == u"\r" || t == u"\n" || t == u"\r\n";
}

QString trimWhitespace(const QString &text) {
    return trimmedBy(text, isWhite);
}

QString removeTrailingString(const QString &text, const QString &suffix) {
    QString t = trimmedBy(text, isBlank);
    if (suffix.isEmpty()) return t;
    while (t.endsWith(suffix)) t.chop(suffix.size());
    return t;
}

QString removeLeadingZeros(const QString &text) {
    qsizetype i = 0;
    while (i + 1 < text.size() && text[i] == u'0') ++i;
    return text.mid(i);
}

QString removeDigits(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9')) out += c;
    return out;
}

QString removeCharacter(const QString &text, const QString &character) {
    if (character.size() != 1) return text;
    QString out = text;
    out.remove(character[0]);
    return out;
}

QString truncateAtNull(const QString &text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString getTextBefore(const QString &text, const QString &separator) {
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? QString() : text.left(at);
}

QString getTextAfter(const QString &text, const QString &separator) {
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.mid(at + separator.size());
}

QString padString(const QString &text, int alignment, int width, int padType) {
    if (width < 0) return text;
    if (text.size() >= width || padType == PadCutOnly)
        return alignment != 0 ? text.left(width) : text.right(width);
    QChar pad;
    if (padType == PadZeros)
        pad = u'0';
    else if (padType == PadBlanks)
        pad = u' ';
    else
        return text;
    const QString padding(width - text.size(), pad);
    return alignment == 1 ? text + padding : padding + text;
}

QString repeatString(const QString &text, int count) {
    return count <= 0 ? QString() : text.repeated(count);
}

QString toNullTerminated(const QString &text, int size) {
    if (size <= 0) return QString();
    if (text.size() < size) return text + QString(size - text.size(), QChar(0));
    return text.left(size - 1) + QChar(0);
}

QString invertBitChar(const QString &text) {
    return text == u"1" ? QStringLiteral("0") : QStringLiteral("1");
}

int countOccurrences(const QString &text, const QString &substring) {
    if (text.isEmpty() || substring.isEmpty()) return 0;
    int n = 0;
    for (qsizetype at = text.indexOf(substring); at >= 0;
         at = text.indexOf(substring, at + substring.size()))
        ++n;
    return n;
}

int countBlanks(const QString &text) {
    return countOccurrences(text, QStringLiteral(" "));
}

QByteArray stringToBytes(const QString &text, bool *lossless) {
    if (lossless) *lossless = true;
    if (text.isEmpty()) return QByteArray();
    return cp1252::fromUnicode(text, lossless);
}

QString bytesToString(const QByteArray &bytes) {
    return bytes.isEmpty() ? QString() : cp1252::toUnicode(bytes);
}

QString stringFromPointer(QByteArrayView buffer, qsizetype maxLength) {
    if (maxLength < 0) {
        modMisc::reportError(QStringLiteral("stringFromPointer"), vb::errInvalidCall);
        return QString();
    }
    if (buffer.isNull()) return QString();
    const qsizetype limit = std::min(maxLength, buffer.size());
    qsizetype n = 0;
    while (n < limit && buffer[n] != '\0') ++n;
    return cp1252::toUnicode(buffer.first(n).toByteArray());
}

void setSpecialCharCodeLookup(SpecialCharCodeLookup lookup) {
    specialCharLookup() = lookup;
}

namespace {
// Calls sink with the code of each character of barcode data, its special-character tags replaced
// by their characters (one pass from the left). A tag of a character 1-255 gives that code, and
// code 0 only for the name "NUL" (a lookup answers 0 for a name it does not know, which must not
// put a NUL into the data); a function-character tag (codes -1 to -4) gives its code when
// functionCodes is set; any other tag stays as its characters and the scan goes on after it. A
// character that code page 1252 lacks gives noByte.
template <class Sink>
void scanCharCodes(const QString &data, bool functionCodes, int noByte, Sink sink,
                   bool utf8 = false) {
    const SpecialCharCodeLookup lookup = specialCharLookup();
    const auto emitText = [&](QStringView text) {
        if (utf8) {
            for (qsizetype i = 0; i < text.size(); ++i) {
                char32_t u = text[i].unicode();
                if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                    text[i + 1].isLowSurrogate()) {
                    u = QChar::surrogateToUcs4(text[i], text[i + 1]);
                    ++i;
                } else if (QChar::isSurrogate(u)) {
                    sink(noByte); // half of a pair: no character at all
                    continue;
                }
                const QByteArray bytes = QString::fromUcs4(&u, 1).toUtf8();
                for (const char byte : bytes) sink(int(static_cast<unsigned char>(byte)));
            }
            return;
        }
        for (QChar c : text) {
            const int code = cp1252::fromUnicode(c.unicode());
            sink(code < 0 ? noByte : code);
        }
    };
    int32_t pos = 1; // 1-based, as the tag search counts
    int32_t tagStart = 0, tagEnd = 0;
    while (modTaggedField::findSpecialCharTag(data, pos, tagStart, tagEnd)) {
        emitText(QStringView(data).mid(pos - 1, tagStart - pos));
        const QStringView tag = QStringView(data).mid(tagStart - 1, tagEnd - tagStart + 1);
        const QString name = tag.mid(2, tag.size() - 4).toString();
        const int code = lookup ? lookup(name) : controlCode(name);
        if (utf8 && code >= 128 && code <= 255)
            emitText(QString(QChar(cp1252::toUnicode(static_cast<unsigned char>(code)))));
        else if ((code > 0 && code <= 255) || (code == 0 && name == u"NUL") ||
                 (functionCodes && code >= -4 && code <= -1))
            sink(code);
        else
            emitText(tag);
        pos = tagEnd + 1;
    }
    if (pos <= data.size()) emitText(QStringView(data).mid(pos - 1));
}
} // namespace

QString toCharCodeList(const QString &data) {
    QString list;
    list.reserve(data.size() * 4);
    scanCharCodes(data, false, int('?'), [&list](int code) {
        if (!list.isEmpty()) list += u' ';
        list += QString::number(code);
    });
    return list;
}

std::vector<int32_t> toCharCodes(const QString &data) {
    std::vector<int32_t> codes;
    codes.reserve(data.size());
    scanCharCodes(data, true, kNoByteCode, [&codes](int code) { codes.push_back(code); });
    return codes;
}

std::vector<int32_t> toUtf8CharCodes(const QString &data) {
    std::vector<int32_t> codes;
    codes.reserve(data.size());
    scanCharCodes(
        data, true, kNoByteCode, [&codes](int code) { codes.push_back(code); }, true);
    return codes;
}

bool isBeyondLatin1(const QString &data) {
    // Decided on the characters the text stands for, its tags resolved: code page 1252 gives a
    // character beyond the set a byte from 128 to 159, or none at all.
    bool beyond = false;
    scanCharCodes(data, true, kNoByteCode, [&beyond](int code) {
        beyond = beyond || (code >= 0x80 && code < 0xA0) || code == kNoByteCode;
    });
    return beyond;
}

QString fromCharCodeList(const QString &list) {
    QString out;
    for (const QString &item : list.split(u' ')) {
        if (item.isEmpty()) continue;
        double value = 0;
        if (!vb::toNumber(item, value)) continue;
        bool overflow = false;
        const int32_t code = vb::cLng(value, &overflow);
        if (overflow || code < 0 || code > 255) continue;
        out += QChar(cp1252::toUnicode(static_cast<unsigned char>(code)));
    }
    return out;
}

QString filterNumbers(const QString &text) {
    return ruvede::filterNumbers(text);
}
} // namespace modStringHandler
