/*
 * Maps Windows character sets to code pages and converts between their bytes and UTF-16. Code page
 * 0 passes bytes through as Latin-1, 1252 goes to the cp1252 functions, and the rest use Qt's
 * converters: double-byte pages on whole strings, single-byte pages through tables built on first
 * use and then kept. Where the system has no converter for a page, decoding falls back to 1252.
 */
#include "Charsets.h"

#include "platform/codepage/Cp1252.h"

#include <QHash>
#include <QStringDecoder>
#include <map>
#include <memory>

namespace richtext::charsets {
namespace {
// The Windows character sets (wingdi.h values) and their ANSI code pages.
struct CharsetCodePage {
    int charset;
    int codePage;
};
constexpr CharsetCodePage kCharsets[] = {
    {0, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437},
};

// 1252 has no name because callers hand it to cp1252 first; null means no converter is known. Each
// page that isDoubleByte accepts needs a name here, since decode uses it without a null test.
const char *converterName(int codePage) {
    switch (codePage) {
    case 437:
        return "IBM437";
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "EUC-KR";
    case 950:
        return "Big5";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case 1361:
        return "johab";
    case 10000:
        return "macintosh";
    default:
        return nullptr;
    }
}
} // namespace

// Code page 0 marks the symbol character set, whose bytes are not translated. Charset 1 takes the
// caller's code page, and a charset that is not in the table gets 1252.
int codePageOfCharset(int charset, int ansiCodePage) {
    if (charset == kSymbolCharset) return 0;
    if (charset == 1) return ansiCodePage;
    for (const auto &c : kCharsets)
        if (c.charset == charset) return c.codePage;
    return 1252;
}

bool isDoubleByte(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 ||
           codePage == 1361;
}

// Tells whether the byte starts a two-byte character. The range in the default case serves the
// remaining double-byte pages; a single-byte page gives false.
bool isLeadByte(unsigned char byte, int codePage) {
    switch (codePage) {
    case 932: // Shift_JIS: 0xA1 to 0xDF are single-byte katakana
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 1361: // Johab
        return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xF9);
    default:
        return isDoubleByte(codePage) && byte >= 0x81 && byte <= 0xFE;
    }
}

namespace {
// A null string is the failure answer, for a missing converter as well as for malformed bytes;
// decode relies on it to start its pass character by character.
QString convert(const QByteArray &bytes, const char *name) {
    // Stateless: a character cut off at the end is an error, not kept for a next call.
    QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return {};
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

// The 256 characters of a single-byte code page, read once from the system's converter.
struct SingleByteTable {
    char16_t chars[256];
    QHash<char16_t, unsigned char> bytes;
};

// Null when there is no converter for the page. That null is stored too, so the converter is
// looked for only once. Entries are never erased, so the pointer stays valid for later calls.
const SingleByteTable *singleByteTable(int codePage) {
    static std::map<int, std::unique_ptr<SingleByteTable>> tables;
    auto it = tables.find(codePage);
    if (it != tables.end()) return it->second.get();
    std::unique_ptr<SingleByteTable> table;
    const char *name = converterName(codePage);
    if (name && QStringDecoder(name).isValid()) {
        table = std::make_unique<SingleByteTable>();
        // Runs downwards because insert replaces an earlier entry: when two bytes read as the same
        // character, encodeByte answers with the lower one.
        for (int b = 255; b >= 0; --b) {
            QString c = convert(QByteArray(1, char(b)), name);
            // A byte the code page leaves undefined reads as the replacement character.
            table->chars[b] = c.size() == 1 ? c[0].unicode() : char16_t(0xFFFD);
            if (c.size() == 1) table->bytes.insert(c[0].unicode(), static_cast<unsigned char>(b));
        }
    }
    return tables.emplace(codePage, std::move(table)).first->second.get();
}
} // namespace

QString decode(const QByteArray &bytes, int codePage) {
    if (codePage == 0) return QString::fromLatin1(bytes);
    if (codePage == 1252) return cp1252::toUnicode(bytes);
    if (isDoubleByte(codePage)) {
        const char *name = converterName(codePage);
        if (!QStringDecoder(name).isValid()) return cp1252::toUnicode(bytes);
        QString text = convert(bytes, name);
        if (!text.isNull()) return text;
        // A bad pair somewhere: each character on its own, so that only the bad one is lost.
        for (qsizetype i = 0; i < bytes.size();) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            // A lead byte at the very end has no partner and is converted alone, becoming U+FFFD.
            // In code page 932 the bytes 0x41 0x81 0x20 0x42 give "A", one U+FFFD for the bad
            // pair, and "B".
            const qsizetype n = isLeadByte(b, codePage) && i + 1 < bytes.size() ? 2 : 1;
            if (b < 0x80) {
                text += QLatin1Char(char(b));
            } else {
                const QString one = convert(bytes.mid(i, n), name);
                text += one.isEmpty() ? QString(QChar(0xFFFD)) : one;
            }
            i += n;
        }
        return text;
    }
    const SingleByteTable *table = singleByteTable(codePage);
    if (!table) return cp1252::toUnicode(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(table->chars[static_cast<unsigned char>(bytes[i])]);
    return text;
}

// A single byte of a double-byte page may be half a character, so it is read through 1252; whole
// text of such a page belongs in decode.
char16_t decodeByte(unsigned char byte, int codePage) {
    if (codePage == 0) return byte;
    if (codePage != 1252 && !isDoubleByte(codePage))
        if (const SingleByteTable *table = singleByteTable(codePage)) return table->chars[byte];
    return cp1252::toUnicode(byte);
}

int encodeByte(char16_t ch, int codePage) {
    if (codePage == 0) return ch <= 0xFF ? int(ch) : -1;
    if (codePage == 1252) return cp1252::fromUnicode(ch);
    // The answer -1 means that no single byte stands for the character. For a double-byte page
    // only 0x20 to 0x7E are answered.
    if (isDoubleByte(codePage)) return ch >= 0x20 && ch < 0x7F ? int(ch) : -1;
    if (ch < 0x80) return ch;
    const SingleByteTable *table = singleByteTable(codePage);
    if (!table) return cp1252::fromUnicode(ch);
    auto it = table->bytes.constFind(ch);
    return it == table->bytes.constEnd() ? -1 : int(*it);
}
} // namespace richtext::charsets
