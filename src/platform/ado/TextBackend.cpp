#include "TextBackend.h"

#include "FieldValues.h"
#include "Messages.h"
#include "platform/codepage/Cp1252.h"
#include "platform/files/CheckedWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iconv.h>
#include <set>
#include <sys/stat.h>

namespace ado {
namespace {
constexpr qsizetype kChunk = 1 << 20;

QString driverOf(const OpenRequest &request) {
    const auto attributes = odbcAttributesOf(request);
    const auto it = attributes.find(QStringLiteral("driver"));
    return it == attributes.end() ? QString() : it->second;
}

// A number as the file writes it: its currency symbol, thousands separators and decimal
// symbol; a minus sign or brackets for a negative one. False when it is none.
bool readNumber(QString text, const TextFileFormat &format, double &number, bool &currency) {
    currency = false;
    text = text.trimmed();
    if (text.isEmpty()) return false;
    bool negative = false;
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    if (!format.currencySymbol.isEmpty() && text.contains(format.currencySymbol)) {
        currency = true;
        text.remove(format.currencySymbol);
        text = text.trimmed();
    }
    if (text.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        text = text.mid(1).trimmed();
    } else if (text.endsWith(QLatin1Char('-'))) {
        negative = !negative;
        text.chop(1);
    }
    if (text.isEmpty()) return false;
    if (format.thousandSymbol != format.decimalSymbol && text.contains(format.thousandSymbol))
        text.remove(format.thousandSymbol);
    if (format.decimalSymbol != QLatin1Char('.')) {
        if (text.contains(QLatin1Char('.'))) return false;
        text.replace(format.decimalSymbol, QLatin1Char('.'));
    }
    for (const QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('e') &&
            c != QLatin1Char('E') && c != QLatin1Char('+') && c != QLatin1Char('-'))
            return false;
    bool ok = false;
    number = text.toDouble(&ok);
    if (negative) number = -number;
    return ok;
}

// A number of digits with an optional leading minus and decimal symbol, the form nearly every
// number of a file takes, read without the copies readNumber makes; false for anything else
// (readNumber then decides). The file's currency and thousands symbols must not be among
// these characters for the quick reading to mean what readNumber would.
bool readPlainNumber(QStringView text, const TextFileFormat &format, double &number) {
    const QChar decimal = format.decimalSymbol;
    const auto plainChar = [decimal](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'-' || c == decimal;
    };
    for (const QChar c : format.currencySymbol)
        if (plainChar(c)) return false;
    if (plainChar(format.thousandSymbol) || text.size() > 40) return false;
    char latin[48];
    qsizetype length = 0, digits = 0;
    bool seenDecimal = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'-' && i == 0) {
            latin[length++] = '-';
        } else if (c >= u'0' && c <= u'9') {
            latin[length++] = char(c.unicode());
            ++digits;
        } else if (c == decimal && !seenDecimal) {
            seenDecimal = true;
            latin[length++] = '.';
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    const auto [end, failure] = std::from_chars(latin, latin + length, number);
    return failure == std::errc() && end == latin + length;
}

// Whether a number read from its text keeps everything the text says: not when it is written
// with a leading zero ("02108"), a plus sign ("+44"), an exponent ("1E5") or more digits than
// a double holds (a card number). Such a value is text, as the file holds it.
bool keepsItsText(QStringView text, const TextFileFormat &format) {
    QString rest;
    if (!format.currencySymbol.isEmpty() && text.contains(format.currencySymbol)) {
        rest = text.toString().remove(format.currencySymbol);
        text = rest;
    }
    qsizetype digits = 0; // significant ones: from the first that is not 0
    bool first = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'+' || c == u'e' || c == u'E') return false;
        if (c < u'0' || c > u'9') continue;
        if (first && c == u'0') {
            const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
            if ((next >= u'0' && next <= u'9') || next == format.thousandSymbol) return false;
        }
        first = false;
        if ((digits > 0 || c != u'0') && ++digits > 15) return false;
    }
    return true;
}

// The Qt form of a file's date pattern, kept for the pattern last asked for: a file's values
// all ask for the same one.
const QString &qtPatternOf(const QString &pattern) {
    thread_local QString last, qt;
    if (pattern != last || qt.isEmpty()) {
        last = pattern;
        qt = TextFileFormat::qtDatePattern(pattern);
    }
    return qt;
}

// The Qt form of a file's date pattern with every year of four digits: a two-digit year would
// read back in another century (1920 as 2020), the pattern's reader takes four digits too.
const QString &writingPatternOf(const QString &pattern) {
    thread_local QString last, qt;
    if (pattern != last || qt.isEmpty()) {
        last = pattern;
        qt.clear();
        const QString read = qtPatternOf(pattern);
        bool quoted = false;
        for (qsizetype i = 0; i < read.size(); ++i) {
            const QChar ch = read[i];
            if (ch == QLatin1Char('\'')) quoted = !quoted;
            if (quoted || ch != QLatin1Char('y')) {
                qt += ch;
                continue;
            }
            qsizetype n = 1;
            while (i + n < read.size() && read[i + n] == QLatin1Char('y')) ++n;
            qt += QStringLiteral("yyyy");
            i += n - 1;
        }
    }
    return qt;
}

// The text is a date written year first ("1957-06-12", "2026-01-05 10:30:00").
bool writtenYearFirst(QStringView text) {
    text = text.trimmed();
    if (text.size() < 8 || text[4] != QLatin1Char('-')) return false;
    for (int i = 0; i < 4; ++i)
        if (!text[i].isDigit()) return false;
    return true;
}

// The text as a date of the Qt pattern, in the user's names of months and days or in English.
QDateTime readInPattern(const QString &text, const QString &pattern) {
    QDateTime value = QLocale().toDateTime(text, pattern);
    if (!value.isValid()) value = QLocale::c().toDateTime(text, pattern);
    if (!value.isValid()) return {};
    QDate date = value.date();
    // Two-digit years: 00 to 29 are this century, 30 to 99 the last.
    if (!pattern.contains(QLatin1String("yyyy")) && date.year() < 1930) date = date.addYears(100);
    return QDateTime(date, value.time(), Qt::UTC);
}

// The Qt pattern with its numbers of days, months, hours, minutes and seconds taking one digit or
// two, once with its year and once with a year of the other length (two or four digits); kept
// for the pattern last asked for.
const std::array<QString, 2> &loosePatternsOf(const QString &pattern) {
    thread_local QString last;
    thread_local std::array<QString, 2> loose;
    if (pattern == last && !loose[0].isEmpty()) return loose;
    last = pattern;
    loose = {};
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype n = 1;
        while (!quoted && c != QLatin1Char('\'') && i + n < pattern.size() && pattern[i + n] == c)
            ++n;
        const QString run = pattern.mid(i, n);
        i += n;
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && n == 2 && QStringView(u"dMhHms").contains(c)) {
            loose[0] += c;
            loose[1] += c;
        } else if (!quoted && c == QLatin1Char('y')) {
            loose[0] += run;
            loose[1] += n == 4 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else {
            loose[0] += run;
            loose[1] += run;
        }
    }
    return loose;
}

// A date written with "/" as the program's own forms read it: month first. Text without two
// "/" is returned as it is.
QString monthFirst(const QString &text) {
    const qsizetype first = text.indexOf(QLatin1Char('/'));
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0) return text;
    return text.mid(first + 1, second - first - 1) + QLatin1Char('/') + text.left(first) +
           text.mid(second);
}

// A date in the file's pattern, or, without one, in the program's own forms (day and month in
// the user's order). A value that does
// not match the pattern is no date, unless it is written year first as the program writes dates
// with a time: it is never read again with day and month in another order.
QDateTime readDate(const QString &text, const TextFileFormat &format) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (format.dateFormat.isEmpty()) return parseDateText(format.dayFirst ? monthFirst(t) : t);
    const QString &pattern = qtPatternOf(format.dateFormat);
    if (const QDateTime value = readInPattern(t, pattern); value.isValid()) return value;
    // The pattern fixes the order of the parts and what stands between them, not how many
    // digits each takes: "1/2/2026" is read with "dd/MM/yy" as with "d/M/yyyy".
    for (const QString &loose : loosePatternsOf(pattern))
        if (const QDateTime value = readInPattern(t, loose); value.isValid()) return value;
    static const QRegularExpression yearFirst(
        QStringLiteral(R"(^\d{4}-\d{1,2}-\d{1,2}(?:[ T].*)?$)"));
    return yearFirst.match(t).hasMatch() ? parseDateText(t) : QDateTime();
}

// readDate's date as its date and time, without a QDateTime made for the common forms: every
// date of a file passes here. False when the text is no date.
bool readDateParts(const QString &text, const TextFileFormat &format, QDate &date, QTime &time) {
    if (format.dateFormat.isEmpty()) {
        const QStringView t = QStringView(text).trimmed();
        if (format.dayFirst && t.contains(QLatin1Char('/')))
            return parseDateParts(monthFirst(t.toString()), date, time);
        return !t.isEmpty() && parseDateParts(t, date, time);
    }
    const QDateTime value = readDate(text, format);
    date = value.date();
    time = value.time();
    return value.isValid();
}

// A number as a value of a whole-number column: Null beyond the column's range.
QVariant wholeValue(double n, int type) {
    const double low = type == adUnsignedTinyInt ? 0 : type == adSmallInt ? -32768 : -2147483648.0;
    const double high = type == adUnsignedTinyInt ? 255 : type == adSmallInt ? 32767 : 2147483647.0;
    const double r = std::nearbyint(n);
    return r < low || r > high ? null() : QVariant(int(r));
}

bool readFlag(const QString &text, bool &flag) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("-1") ||
        t == QLatin1String("1") || t == QLatin1String("on")) {
        flag = true;
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("0") ||
        t == QLatin1String("off")) {
        flag = false;
        return true;
    }
    return false;
}

// What the scanned values of a column allow.
struct Guess {
    bool any = false, whole = true, number = true, date = true, currency = false;
    qsizetype longest = 0;
    void see(const QString &value, const TextFileFormat &format) {
        if (value.isEmpty()) return;
        any = true;
        longest = qMax(longest, value.size());
        double n = 0;
        bool money = false;
        // A value that would not print as written (leading zeros of a postcode, an exponent, a
        // plus sign) makes the column text.
        if (number && (!keepsItsText(value, format) || !readNumber(value, format, n, money)))
            number = false;
        if (number) {
            currency = currency || money;
            if (whole && (n != std::floor(n) || std::abs(n) > 2147483647.0 ||
                          value.contains(format.decimalSymbol)))
                whole = false;
        } else {
            whole = false;
        }
        if (date && (number || !readDate(value, format).isValid())) date = false;
    }
    TextColumn column(const QString &name) const {
        if (!any) return {name, adVarChar, 255};
        if (number && currency) return {name, adCurrency, 0};
        if (number && whole) return {name, adInteger, 0};
        if (number) return {name, adDouble, 0};
        if (date) return {name, adDBTimeStamp, 0};
        if (longest > 255) return {name, adLongVarChar, 65535};
        return {name, adVarChar, 255};
    }
};

int32_t sizeOfType(int type, int32_t width) {
    switch (type) {
    case adVarChar:
        return width > 0 ? width : 255;
    case adLongVarChar:
        return 2147483647;
    case adSmallInt:
    case adBoolean:
        return 2;
    case adUnsignedTinyInt:
        return 1;
    case adInteger:
    case adSingle:
        return 4;
    default:
        return 8;
    }
}

QString byteOrderEncoding(const QByteArray &head, qsizetype &length) {
    if (head.startsWith("\xEF\xBB\xBF")) {
        length = 3;
        return QStringLiteral("UTF-8");
    }
    // UTF-32 little-endian's mark begins with UTF-16 little-endian's: it is asked for first.
    if (head.startsWith(QByteArray("\xFF\xFE\0\0", 4))) {
        length = 4;
        return QStringLiteral("UTF-32LE");
    }
    if (head.startsWith(QByteArray("\0\0\xFE\xFF", 4))) {
        length = 4;
        return QStringLiteral("UTF-32BE");
    }
    if (head.startsWith("\xFF\xFE")) {
        length = 2;
        return QStringLiteral("UTF-16LE");
    }
    if (head.startsWith("\xFE\xFF")) {
        length = 2;
        return QStringLiteral("UTF-16BE");
    }
    length = 0;
    return {};
}

// The bytes of one code unit of the encoding: 2 for UTF-16, 4 for UTF-32, else 1.
qsizetype codeUnitOf(const QString &encoding) {
    if (encoding.startsWith(QLatin1String("UTF-16"))) return 2;
    if (encoding.startsWith(QLatin1String("UTF-32"))) return 4;
    return 1;
}

// A character as the encoding writes it: the bytes of the code unit, most significant last
// in a little-endian encoding.
QByteArray unitBytes(char c, const QString &encoding) {
    const qsizetype unit = codeUnitOf(encoding);
    QByteArray bytes(unit, '\0');
    bytes[encoding.endsWith(QLatin1String("BE")) ? unit - 1 : 0] = c;
    return bytes;
}

// Whether eight bytes are all ASCII.
bool areAscii(const char *bytes) {
    uint64_t eight = 0;
    std::memcpy(&eight, bytes, 8);
    return (eight & 0x8080808080808080u) == 0;
}

// The first bytes of a file read as text: no NUL byte, and control codes other than tabs, line
// and page breaks, escape and end-of-file marks only now and then.
bool isText(const QByteArray &head) {
    qsizetype controls = 0;
    for (const char c : head) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0) return false;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v' &&
            b != 0x1A && b != 0x1B)
            ++controls;
    }
    return controls <= 2 + head.size() / 100;
}

// UTF-8 when every byte of the file reads as UTF-8 (no overlong forms, no surrogates), else
// code page 1252. Read in chunks; a sequence may run across two. A file of more whole UTF-8
// characters of two or more bytes than sequences that are not UTF-8 is UTF-8 with faults
// (mostlyUtf8): its reading then stops at the first, where code page 1252 would print every
// character of the file as two or three others.
QString guessEncoding(QFile &file, bool &mostlyUtf8) {
    mostlyUtf8 = false;
    QByteArray chunk;
    int expect = 0;                        // continuation bytes still to come
    unsigned char low = 0x80, high = 0xBF; // range of the next continuation byte
    qsizetype whole = 0, broken = 0;       // characters of many bytes, sequences not UTF-8
    while (!(chunk = file.read(kChunk)).isEmpty()) {
        const char *bytes = chunk.constData();
        const qsizetype size = chunk.size();
        for (qsizetype i = 0; i < size; ++i) {
            // Plain ASCII, nearly every byte of most files, is passed eight bytes at a time.
            if (expect == 0) {
                while (i + 8 <= size && areAscii(bytes + i)) i += 8;
                if (i == size) break;
            }
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (expect > 0) {
                if (b >= low && b <= high) {
                    low = 0x80;
                    high = 0xBF;
                    if (--expect == 0) ++whole;
                    continue;
                }
                // The sequence is cut: the byte is read again as the start of another.
                ++broken;
                expect = 0;
                low = 0x80;
                high = 0xBF;
            }
            if (b < 0x80) continue;
            if (b >= 0xC2 && b <= 0xDF) {
                expect = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                expect = 2;
                if (b == 0xE0) low = 0xA0;
                if (b == 0xED) high = 0x9F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                expect = 3;
                if (b == 0xF0) low = 0x90;
                if (b == 0xF4) high = 0x8F;
            } else {
                ++broken;
            }
        }
    }
    if (expect > 0) ++broken;
    if (broken == 0) return QStringLiteral("UTF-8");
    mostlyUtf8 = whole > broken;
    return mostlyUtf8 ? QStringLiteral("UTF-8") : QStringLiteral("CP1252");
}

} // namespace

QString TextFileFormat::guessEncoding(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    qsizetype bomLength = 0;
    const QString marked = byteOrderEncoding(file.peek(4), bomLength);
    bool mostlyUtf8 = false;
    return marked.isEmpty() ? ado::guessEncoding(file, mostlyUtf8) : marked;
}

QString TextFileFormat::readText(const QString &path, const QString &encoding) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    qsizetype bomLength = 0;
    QString used = byteOrderEncoding(bytes.left(4), bomLength);
    if (used.isEmpty()) used = encoding;
    if (used.isEmpty()) used = guessEncoding(path);
    TextChunkDecoder decoder;
    if (!decoder.start(used)) return {};
    const QString text = decoder.decode(bytes.constData() + bomLength, bytes.size() - bomLength);
    return text + decoder.finish();
}

QString TextFileFormat::guessDatePattern(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Dates are written in ASCII digits: the bytes of a UTF-16 file without their zeros.
    QByteArray head = file.read(65536);
    head.removeIf([](char c) { return c == 0; });
    const QString text = QString::fromLatin1(head);
    static const QRegularExpression yearFirst(
        QStringLiteral(R"((?<![\d/.-])\d{4}-\d{1,2}-\d{1,2}(?![\d/.-]))"));
    static const QRegularExpression other(
        QStringLiteral(R"((?<![\d/.-])\d{1,2}[/.-]\d{1,2}[/.-]\d{2,4}(?![\d/.-]))"));
    if (!text.contains(yearFirst) || text.contains(other)) return {};
    return QStringLiteral("yyyy-MM-dd");
}

namespace {
// Reads the records of a file, from its start (after the byte-order mark), in chunks.
// A row's place among spans kept in row id order.
template <typename Spans> auto spanOf(Spans &spans, int64_t rowId) {
    return std::lower_bound(spans.begin(), spans.end(), rowId,
                            [](const auto &entry, int64_t id) { return entry.first < id; });
}

// Sets a row's span, or adds it in its place when it has none yet.
template <typename Spans, typename Span> void putSpan(Spans &spans, int64_t rowId, Span span) {
    if (spans.empty() || spans.back().first < rowId) {
        spans.emplace_back(rowId, span);
        return;
    }
    const auto at = spanOf(spans, rowId);
    if (at != spans.end() && at->first == rowId)
        at->second = span;
    else
        spans.emplace(at, rowId, span);
}

// tooLong says which record or value passed the parser's bounds.
// The file is read strictly in its encoding: a sequence that is not of it, or a NUL, stops the
// reading naming the line (mostlyUtf8: the encoding was guessed from a file of UTF-8 text with
// faults).
bool readRecords(QFile &file, qsizetype skip, const QString &encoding, bool mostlyUtf8,
                 TextRecordParser &parser, const TextRecordParser::Sink &sink,
                 const std::function<QString(const TextRecordParser &)> &tooLong, QString &error) {
    TextChunkDecoder decoder;
    const auto undecodable = [&] {
        const QString path = file.fileName();
        if (decoder.fault() == TextChunkDecoder::Fault::Nul)
            error = localizeMessage(
                QStringLiteral("'{%s}' cannot be read: line {%s} holds a NUL character, which is "
                               "no text in {%s}."),
                {path, decoder.faultLine(), encoding});
        else if (mostlyUtf8)
            error = localizeMessage(
                QStringLiteral("'{%s}' is mostly UTF-8 text, but line {%s} is not UTF-8: save it "
                               "again as UTF-8, or name its character set in schema.ini."),
                {path, decoder.faultLine()});
        else
            error = localizeMessage(QStringLiteral("'{%s}' cannot be read: line {%s} is not {%s}."),
                                    {path, decoder.faultLine(), encoding});
        return false;
    };
    const auto stopped = [&] {
        // Lines merged into one value would lose a record: the file is refused instead.
        if (parser.closedEarlyLine() > 0) {
            error = localizeMessage(
                QStringLiteral("A quoted value of '{%s}' closes on line {%s} before other "
                               "characters than a delimiter or the end of the line."),
                {QFileInfo(file.fileName()).fileName(), parser.closedEarlyLine()});
            return false;
        }
        if (parser.overflow() == TextRecordParser::Overflow::None) return true;
        error = tooLong(parser);
        return false;
    };
    if (!decoder.start(encoding, true)) {
        error =
            localizeMessage(QStringLiteral("The character set '{%s}' cannot be read."), {encoding});
        return false;
    }
    if (!file.seek(skip)) {
        error = file.errorString();
        return false;
    }
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(chunk.data(), kChunk);
        if (n < 0) {
            error = file.errorString();
            return false;
        }
        if (n == 0) break;
        if (!parser.feed(decoder.decode(chunk.constData(), qsizetype(n)), sink)) return stopped();
        if (decoder.fault() != TextChunkDecoder::Fault::None) return undecodable();
    }
    if (!parser.feed(decoder.finish(), sink)) return stopped();
    if (decoder.fault() != TextChunkDecoder::Fault::None) return undecodable();
    const bool finished = parser.finish(sink);
    if (!stopped()) return false;
    // The rest of the file would be one value: the file is refused instead.
    if (parser.endedInQuotes()) {
        error = localizeMessage(
            QStringLiteral("A quoted value of '{%s}' is never closed: its quote runs to the end "
                           "of the file."),
            {QFileInfo(file.fileName()).fileName()});
        return false;
    }
    return finished;
}

// Names are told apart without regard to case: taken holds the lower-case forms.
QString uniqueName(QString name, int position, QSet<QString> &taken) {
    name.replace(QLatin1Char('"'), QLatin1Char('_'));
    if (name.trimmed().isEmpty()) name = QStringLiteral("F%1").arg(position);
    QString candidate = name;
    for (int n = 1; taken.contains(candidate.toLower()); ++n) candidate = name + QString::number(n);
    taken.insert(candidate.toLower());
    return candidate;
}
} // namespace

QByteArray encodeText(const QString &text, const QString &encoding, bool *lossless) {
    const QString e = encoding.toUpper();
    if (lossless) *lossless = true;
    if (e == QLatin1String("UTF-8")) return text.toUtf8();
    if (e == QLatin1String("UTF-16LE") || e == QLatin1String("UTF-16BE")) {
        QStringEncoder encoder(e == QLatin1String("UTF-16LE") ? QStringConverter::Utf16LE
                                                              : QStringConverter::Utf16BE);
        return encoder.encode(text);
    }
    if (e == QLatin1String("UTF-32LE") || e == QLatin1String("UTF-32BE")) {
        QStringEncoder encoder(e == QLatin1String("UTF-32LE") ? QStringConverter::Utf32LE
                                                              : QStringConverter::Utf32BE);
        return encoder.encode(text);
    }
    if (e == QLatin1String("CP1252") || e.isEmpty()) return cp1252::fromUnicode(text, lossless);
    const iconv_t handle =
        iconv_open((e + QStringLiteral("//TRANSLIT")).toLatin1().constData(), "UTF-16LE");
    if (handle == iconv_t(-1)) return cp1252::fromUnicode(text, lossless);
    QByteArray input(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QByteArray output;
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    QByteArray buffer(4096, Qt::Uninitialized);
    while (inLeft > 0) {
        char *out = buffer.data();
        size_t outLeft = size_t(buffer.size());
        const size_t rc = iconv(handle, &in, &inLeft, &out, &outLeft);
        output.append(buffer.constData(), buffer.size() - qsizetype(outLeft));
        if (lossless && rc != size_t(-1) && rc > 0) *lossless = false; // a likeness written
        if (rc == size_t(-1) && errno != E2BIG) {
            if (lossless) *lossless = false;
            output.append('?');
            in += 2;
            inLeft = inLeft >= 2 ? inLeft - 2 : 0;
        }
    }
    iconv_close(handle);
    return output;
}

bool canEncodeText(const QString &line, const QString &encoding, QString &error) {
    bool lossless = true;
    encodeText(line, encoding, &lossless);
    if (lossless) return true;
    QString missing; // each character without a byte, once
    for (const uint c : line.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
        bool kept = true;
        encodeText(one, encoding, &kept);
        if (!kept && !missing.contains(one)) missing += one;
    }
    error = QStringLiteral("The characters \"%1\" cannot be written to the file: its character "
                           "set (%2) does not have them.")
                .arg(missing, encoding);
    return false;
}

bool TextBackend::accepts(const OpenRequest &request) {
    return driverOf(request).contains(QLatin1String("Text Driver"), Qt::CaseInsensitive);
}

std::unique_ptr<IBackendConnection> TextBackend::open(const OpenRequest &request, QString &error) {
    const auto attributes = odbcAttributesOf(request);
    const auto dbq = attributes.find(QStringLiteral("dbq"));
    const QString folder = !request.sourcePath.isEmpty() ? request.sourcePath
                           : dbq == attributes.end()     ? QString()
                                                         : dbq->second;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        error = localizeMessage(
            QStringLiteral("'{%s}' is not a valid path. Make sure that the path name is spelled "
                           "correctly and that you are connected to the server on which the "
                           "file resides."),
            {folder});
        return nullptr;
    }
    const auto readOnly = attributes.find(QStringLiteral("readonly"));
    std::unique_ptr<TextBackend> backend(
        new TextBackend(request.readOnly ||
                        (readOnly != attributes.end() && readOnly->second == QLatin1String("1"))));
    backend->m_folder = folder;
    QStringList patterns;
    const auto extensions = attributes.find(QStringLiteral("extensions"));
    const QString list =
        extensions == attributes.end() ? QStringLiteral("txt,csv,tab,asc") : extensions->second;
    for (const QString &piece : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString p = piece.trimmed();
        patterns << (p.startsWith(QLatin1Char('*')) ? p : QStringLiteral("*.") + p);
    }
    const QDir dir(folder);
    // Tables are the regular files of the folder: a link to a device or a pipe is none.
    for (const QFileInfo &file :
         dir.entryInfoList(patterns, QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name))
        if (file.isFile() &&
            file.fileName().compare(QLatin1String("schema.ini"), Qt::CaseInsensitive) != 0)
            backend->addCatalogEntry(file.fileName());
    if (!backend->start(error)) return nullptr;
    return backend;
}

QVariant TextBackend::convertValue(const QString &text, int type, const TextFileFormat &format) {
    if (text.isEmpty()) return null();
    switch (type) {
    case adVarChar:
    case adLongVarChar:
        return text;
    case adBoolean: {
        bool flag = false;
        return readFlag(text, flag) ? QVariant(flag) : null();
    }
    case adDBTimeStamp: {
        const QDateTime date = readDate(text, format);
        return date.isValid() ? QVariant(date) : null();
    }
    default: {
        double n = 0;
        bool money = false;
        if (!readPlainNumber(text, format, n) && !readNumber(text, format, n, money)) return null();
        if (type == adSmallInt || type == adInteger || type == adUnsignedTinyInt)
            return wholeValue(n, type);
        return n;
    }
    }
}

QString TextBackend::formatValue(const QVariant &value, int type, const TextFileFormat &format) {
    if (!value.isValid() || isNull(value)) return {};
    QString text;
    switch (type) {
    case adBoolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case adDBTimeStamp: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid()) return value.toString();
        if (!format.dateFormat.isEmpty() &&
            (date.time() == QTime(0, 0) || TextFileFormat::patternHasTime(format.dateFormat)))
            return QLocale::c().toString(date, writingPatternOf(format.dateFormat));
        return toIsoDateText(date);
    }
    case adSmallInt:
    case adInteger:
    case adUnsignedTinyInt:
        return QString::number(value.toLongLong());
    case adSingle:
    case adDouble:
    case adCurrency:
        // The shortest text that reads back as the same number, never with an exponent.
        text = QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        if (format.decimalSymbol != QLatin1Char('.'))
            text.replace(QLatin1Char('.'), format.decimalSymbol);
        return text;
    default:
        return value.toString();
    }
}

QVariant TextBackend::exactValue(const QString &text, int type, const TextFileFormat &format) {
    if (text.isEmpty() || type == adVarChar || type == adLongVarChar) return text;
    if (type == adDBTimeStamp || type == adBoolean) return convertValue(text, type, format);
    if (!keepsItsText(text, format)) return null();
    if (type == adInteger || type == adSmallInt || type == adUnsignedTinyInt) {
        // A whole-number column takes no decimal symbol ("5.0" would print 5).
        if (text.contains(format.decimalSymbol)) return null();
        double n = 0;
        bool money = false;
        if (!readPlainNumber(text, format, n) && !readNumber(text, format, n, money)) return null();
        if (n != std::floor(n)) return null();
        return wholeValue(n, type); // what convertValue would read again
    }
    return convertValue(text, type, format);
}

bool TextBackend::loadTable(const QString &name, QString &error) {
    const QString path = m_folder + QLatin1Char('/') + name;
    QFile file(path);
    // Asked before it is opened: a pipe would wait for a writer, a device never end.
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
        error = localizeMessage(QStringLiteral("'{%s}' is not a regular file."), {path});
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = localizeMessage(QStringLiteral("Could not find file '{%s}'."), {path});
        return false;
    }
    FileState state;
    // Noted before the file is read: a change while it is read counts as one after.
    noteFileStamp(state, path);
    state.format = TextFileFormat::forFile(path, columnLimit());
    const TextFileFormat &format = state.format;
    if (!format.problem.isEmpty()) {
        error = format.problem;
        return false;
    }
    const QByteArray head = file.peek(65536);
    qsizetype bomLength = 0;
    state.encoding = byteOrderEncoding(head, bomLength);
    state.bom = head.left(bomLength);
    if (state.encoding.isEmpty()) state.encoding = format.encoding;
    const qsizetype unit = codeUnitOf(state.encoding);
    // A program, a picture or an archive chosen as a text file is said to be none, not read
    // into a table whose names would hold its control bytes.
    if (unit == 1 && !isText(head)) {
        error = localizeMessage(QStringLiteral("'{%s}' is not a readable text file."), {path});
        return false;
    }
    // Text of one byte a character behind a UTF-16 mark (a file saved with the mark of one
    // character set and the bytes of another) would read as one line of other characters:
    // UTF-16 text holds a zero byte in every line break and every ASCII character.
    if (unit == 2 && bomLength > 0 && head.size() > bomLength && !head.contains('\0') &&
        (head.contains('\n') || head.contains('\r'))) {
        error = localizeMessage(
            QStringLiteral("'{%s}' begins with the mark of UTF-16 text, but its text is not "
                           "UTF-16: save it again as UTF-16, or without the mark."),
            {path});
        return false;
    }
    bool mostlyUtf8 = false;
    if (state.encoding.isEmpty()) state.encoding = guessEncoding(file, mostlyUtf8);
    const QByteArray crLf = unitBytes('\r', state.encoding) + unitBytes('\n', state.encoding);
    state.lineBreak =
        head.contains(crLf) || !head.contains('\n') ? QStringLiteral("\r\n") : QStringLiteral("\n");

    std::vector<int32_t> widths;
    for (const TextColumn &c : format.columns) widths.push_back(qMax(1, c.width));

    // The header and the rows that decide the types, kept until the table exists.
    QStringList headerNames;
    std::vector<std::vector<QString>> scanned;
    std::vector<Guess> guesses;
    bool headerSeen = !format.header;
    const bool guessing = format.columns.empty();
    const bool wholeFile = guessing && format.maxScanRows == 0;
    const auto scan = [&](const std::vector<QString> &fields) {
        if (guesses.size() < fields.size()) guesses.resize(fields.size());
        for (size_t c = 0; c < fields.size(); ++c) guesses[c].see(fields[c], format);
    };
    // A record or value past the reader's bounds is named as a print run numbers records (from
    // 1, after the header row) and as the table names its fields.
    const auto tooLong = [&](const TextRecordParser &parser) {
        const bool field = parser.overflow() == TextRecordParser::Overflow::Field;
        if (format.header && parser.overflowRecord() == 1)
            return localizeMessage(
                QStringLiteral("The header row of '{%s}' is longer than {%s} characters."),
                {name, field ? TextRecordParser::kMaxField : TextRecordParser::kMaxRecord});
        const qsizetype record = parser.overflowRecord() - (format.header ? 1 : 0);
        if (!field)
            return localizeMessage(
                QStringLiteral("Record {%s} of '{%s}' is longer than {%s} characters."),
                {record, name, TextRecordParser::kMaxRecord});
        const size_t at = parser.overflowField();
        QString column = at < format.columns.size()        ? format.columns[at].name
                         : at < size_t(headerNames.size()) ? headerNames[qsizetype(at)]
                                                           : QString();
        if (column.trimmed().isEmpty()) column = QStringLiteral("F%1").arg(at + 1);
        return localizeMessage(QStringLiteral("The value of field '{%s}' in record {%s} of "
                                              "'{%s}' is longer than {%s} characters."),
                               {column, record, name, TextRecordParser::kMaxField});
    };
    {
        TextRecordParser parser(format, widths);
        const TextRecordParser::Sink sink = [&](const std::vector<QString> &fields,
                                                const std::vector<bool> &) {
            if (!headerSeen) {
                headerSeen = true;
                for (const QString &f : fields) headerNames << f;
                return true;
            }
            if (guessing) scan(fields);
            if (!wholeFile) scanned.push_back(fields);
            return wholeFile || int64_t(scanned.size()) < format.maxScanRows;
        };
        if (!readRecords(file, bomLength, state.encoding, mostlyUtf8, parser, sink, tooLong, error))
            return false;
    }

    std::vector<TextColumn> layout = format.columns;
    if (guessing) {
        // A header row names the columns; without one the longest scanned row counts them.
        const size_t count = headerNames.isEmpty() ? guesses.size() : size_t(headerNames.size());
        guesses.resize(qMax(count, size_t(1)));
        for (size_t c = 0; c < guesses.size(); ++c) layout.push_back(guesses[c].column(QString()));
    }
    if (layout.size() > size_t(columnLimit())) {
        error = localizeMessage(
            QStringLiteral("Too many fields defined: '{%s}' has {%s} columns, more than the {%s} "
                           "a table can have."),
            {name, qulonglong(layout.size()), columnLimit()});
        return false;
    }

    // A guessed column whose later value would not read exactly as its type becomes text, and
    // the table is read again: a file never prints other values than it holds.
    std::vector<bool> toText(layout.size(), false);
    std::vector<qsizetype> longest(layout.size(), 0);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<ColumnInfo> columns;
        QSet<QString> taken;
        for (size_t c = 0; c < layout.size(); ++c) {
            // Names of the section's columns win over those of the header row.
            QString columnName = layout[c].name;
            if (guessing)
                columnName = c < size_t(headerNames.size()) ? headerNames[qsizetype(c)] : QString();
            if (toText[c])
                layout[c] = {QString(), longest[c] > 255 ? adLongVarChar : adVarChar,
                             longest[c] > 255 ? 65535 : 255};
            ColumnInfo info;
            info.name = uniqueName(columnName, int(c) + 1, taken);
            info.type = layout[c].type;
            info.definedSize = sizeOfType(info.type, layout[c].width);
            info.attributes = info.type == adLongVarChar ? adFldLong : 0;
            columns.push_back(info);
        }

        TableWriter writer;
        if (!beginTable(name, columns, false, writer, error)) return false;
        bool readAgain = false; // then the rows are only checked, not stored
        // The new table numbers its rows from 1 in the order they come, the file's order.
        state.spans.clear();
        state.dateForms.assign(layout.size(), 0);
        const auto insert = [&](const std::vector<QString> &fields) {
            for (size_t c = 0; c < layout.size(); ++c) {
                if (c >= fields.size() || fields[c].isEmpty()) {
                    writer.bindNull(int(c));
                    continue;
                }
                const int type = layout[c].type;
                if (guessing) longest[c] = qMax(longest[c], fields[c].size());
                if (type == adVarChar || type == adLongVarChar) {
                    writer.bindText(int(c), fields[c]);
                    continue;
                }
                if (type == adDBTimeStamp) {
                    // As convertValue reads it and bindValue stores it, without the variant.
                    QDate date;
                    QTime time;
                    if (readDateParts(fields[c], format, date, time)) {
                        writer.bindDate(int(c), date, time);
                        if (state.dateForms[c] == 0)
                            state.dateForms[c] = writtenYearFirst(fields[c]) ? 1 : -1;
                    } else if (guessing)
                        toText[c] = readAgain = true;
                    else
                        writer.bindNull(int(c));
                    continue;
                }
                const QVariant v = guessing ? exactValue(fields[c], type, format)
                                            : convertValue(fields[c], type, format);
                if (guessing && isNull(v)) {
                    toText[c] = readAgain = true;
                    continue;
                }
                writer.bindValue(int(c), v);
            }
            return readAgain || writer.commitRow(error);
        };
        for (const auto &row : scanned)
            if (!insert(row)) return false;
        {
            size_t seen = 0;
            bool header = !format.header;
            TextRecordParser parser(format, widths);
            const TextRecordParser::Sink sink = [&](const std::vector<QString> &fields,
                                                    const std::vector<bool> &) {
                if (!header) {
                    header = true;
                    return true;
                }
                state.spans.emplace_back(int64_t(state.spans.size()) + 1,
                                         FileState::Span{parser.recordStart(), parser.recordEnd()});
                if (seen < scanned.size()) {
                    ++seen;
                    return true;
                }
                return insert(fields);
            };
            if (!readRecords(file, bomLength, state.encoding, mostlyUtf8, parser, sink, tooLong,
                             error))
                return false;
            if (!error.isEmpty()) return false;
            state.length = parser.charactersRead();
        }
        if (readAgain) continue; // the writer's transaction, the table with it, is undone
        if (!writer.finish(error)) return false;
        m_files.emplace(name.toLower(), std::move(state)); // not copied: it may be large
        return true;
    }
    error = localizeMessage(QStringLiteral("The file '{%s}' cannot be read."), {path});
    return false;
}

QString TextBackend::lineOf(const std::vector<QVariant> &values, const FileState &state,
                            const std::vector<ColumnInfo> &columns, QStringView record) const {
    const TextFileFormat &format = state.format;
    // The fields of the record the line replaces, as the table reads them and as the file
    // writes them.
    std::vector<QString> fields;
    std::vector<TextRecordParser::Span> spans;
    if (!record.isNull()) {
        std::vector<int32_t> widths;
        for (const TextColumn &c : format.columns) widths.push_back(qMax(1, c.width));
        TextRecordParser parser(format, widths);
        const TextRecordParser::Sink sink = [&](const std::vector<QString> &f,
                                                const std::vector<bool> &) {
            fields = f;
            spans = parser.fieldSpans();
            return false;
        };
        if (parser.feed(record, sink)) parser.finish(sink);
        if (spans.size() != fields.size()) spans.clear();
    }
    QString line;
    const size_t count = format.layout == TextFileFormat::Fixed
                             ? columns.size()
                             : qMax(columns.size(), fields.size());
    for (size_t c = 0; c < count; ++c) {
        const QVariant v = c < values.size() ? values[c] : QVariant();
        QString text;
        bool quote = false; // between qualifiers, where the format has them
        // A field whose value did not change keeps the file's text.
        bool kept = c < fields.size();
        if (kept && c < columns.size()) {
            const QVariant was = convertValue(fields[c], columns[c].type, format);
            kept = isNull(was) ? isNull(v) || !v.isValid() : !isNull(v) && was == v;
        }
        if (kept && c < spans.size()) {
            // Its bytes as they were: its qualifiers, or their absence, and its blanks.
            const auto [start, end] = spans[c];
            text = record.sliced(start, end - start).toString();
            if (format.layout == TextFileFormat::Fixed) {
                const int32_t width =
                    c < format.columns.size() ? qMax(1, format.columns[c].width) : 1;
                line += text.leftJustified(width, QLatin1Char(' '), true);
                continue;
            }
            if (c > 0) line += format.delimiter;
            line += text;
            continue;
        }
        if (kept) {
            text = fields[c];
            quote = text.contains(format.delimiter) || text.contains(format.qualifier) ||
                    text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                    text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '));
        } else {
            text = c < state.dateForms.size() && state.dateForms[c] > 0 &&
                           columns[c].type == adDBTimeStamp && v.toDateTime().isValid()
                       ? toIsoDateText(v.toDateTime())
                       : formatValue(v, columns[c].type, format);
            const bool textColumn =
                columns[c].type == adVarChar || columns[c].type == adLongVarChar;
            quote =
                !isNull(v) && v.isValid() &&
                (textColumn || text.contains(format.delimiter) || text.contains(QLatin1Char('\n')));
        }
        if (format.layout == TextFileFormat::Fixed) {
            const int32_t width = c < format.columns.size() ? qMax(1, format.columns[c].width) : 1;
            line += text.left(width).leftJustified(width, QLatin1Char(' '));
            continue;
        }
        if (c > 0) line += format.delimiter;
        if (!format.qualifier.isNull() && quote) {
            text.replace(format.qualifier, QString(2, format.qualifier));
            text = format.qualifier + text + format.qualifier;
        }
        line += text;
    }
    return line;
}

namespace {
// The text of a file after its byte-order mark, as the table was read from it; false when the
// file cannot be read.
bool readWholeText(const QString &path, qsizetype skip, const QString &encoding, QString &text) {
    QFile file(path);
    TextChunkDecoder decoder;
    if (!file.open(QIODevice::ReadOnly) || !decoder.start(encoding, true) || !file.seek(skip))
        return false;
    text.clear();
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(chunk.data(), kChunk);
        if (n < 0) return false;
        if (n == 0) break;
        text += decoder.decode(chunk.constData(), qsizetype(n));
    }
    text += decoder.finish();
    return decoder.fault() == TextChunkDecoder::Fault::None;
}
} // namespace

bool TextBackend::writeChanges(const QString &table, const std::vector<RowChange> &changes,
                               QString &error) {
    const auto it = m_files.find(table.toLower());
    const auto *columns = tableColumns(table);
    if (it == m_files.end() || !columns)
        return LoadedFileBackend::writeChanges(table, changes, error);
    FileState &state = it.value();
    const QString path = m_folder + QLatin1Char('/') + table;
    bool onlyAdded = true;
    for (const RowChange &change : changes) onlyAdded = onlyAdded && change.op == 18;

    // A file removed since it was read is not made anew: its header would be missing.
    if (!QFileInfo::exists(path)) {
        error = localizeMessage(QStringLiteral("Could not find file '{%s}'."), {path});
        return false;
    }
    const bool asRead = !changedSinceNoted(state, path);
    if (onlyAdded) {
        // New rows go to the end of the file as lines of their own.
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite)) {
            error = localizeMessage(
                QStringLiteral("Could not open file '{%s}'. It is in use or you have no "
                               "permission to write it."),
                {path});
            return false;
        }
        QString text;
        QByteArray mark;
        const qint64 size = file.size();
        const qint64 unit = codeUnitOf(state.encoding);
        if (size > qint64(state.bom.size())) {
            file.seek(size - unit);
            const QByteArray last = file.read(unit);
            const bool endsWithBreak =
                last == unitBytes('\n', state.encoding) || last == unitBytes('\r', state.encoding);
            if (!endsWithBreak) text += state.lineBreak;
        } else if (size == 0 && !state.bom.isEmpty()) {
            mark = state.bom;
        }
        file.close();
        std::vector<QVariant> values;
        std::map<int64_t, FileState::Span> added;
        for (const RowChange &change : changes) {
            if (!readRow(table, change.rowId, values)) continue;
            const QString line = lineOf(values, state, *columns);
            if (!canEncodeText(line, state.encoding, error)) return false;
            const qsizetype start = state.length + text.size();
            added[change.rowId] = {start, start + line.size()};
            text += line + state.lineBreak;
        }
        // The records are on the disk, or the file is cut back to what it held.
        QString failure;
        if (!files::appendToFile(path, mark + encodeText(text, state.encoding), failure)) {
            error = localizeMessage(
                QStringLiteral(
                    "The file '{%s}' could not be written: {%s}. It keeps what it held."),
                {path, failure});
            return false;
        }
        for (const auto &[rowId, span] : added) // a row the file already places keeps its place
            if (const auto at = spanOf(state.spans, rowId);
                at == state.spans.end() || at->first != rowId)
                putSpan(state.spans, rowId, span);
        state.length += text.size();
        // The rows were appended to the file as it was read: it is as the table holds it.
        if (asRead) noteFileStamp(state, path);
        return true;
    }

    // A changed or deleted row: the file is written anew beside the old one, every record
    // not changed as the file holds it.
    QString old;
    const bool known = readWholeText(path, state.bom.size(), state.encoding, old) &&
                       old.size() == state.length &&
                       (state.spans.empty() || state.spans.rbegin()->second.end <= old.size());
    if (!known) {
        // Written from the table, the file would lose what the other program wrote.
        error = localizeMessage(
            QStringLiteral("The file '{%s}' was changed by another program after it was read. "
                           "Open the data source again to change its records."),
            {path});
        return false;
    }
    // Every write checked and the new file on the disk before it takes the old one's place:
    // a full disk leaves the file as it was, and says so.
    files::CheckedWrite out(path);
    const auto notWritten = [&] {
        error = localizeMessage(
            QStringLiteral("The file '{%s}' could not be written: {%s}. It keeps what it held."),
            {path, out.failure()});
        return false;
    };
    if (!out.open()) return notWritten();
    out.write(state.bom);
    QString text;
    qsizetype written = 0;
    bool endsWithBreak = true; // what is written so far, or nothing
    const auto put = [&](QStringView part) {
        if (part.isEmpty()) return;
        endsWithBreak = part.endsWith(QLatin1Char('\n')) || part.endsWith(QLatin1Char('\r'));
        text += part;
        written += part.size();
        if (text.size() > kChunk) {
            out.write(encodeText(text, state.encoding));
            text.clear();
        }
    };
    decltype(state.spans) spans;
    const auto putRecord = [&](int64_t rowId, QStringView line) {
        putSpan(spans, rowId, FileState::Span{written, written + line.size()});
        put(line);
    };
    bool ok = true;
    // A changed or added record the file's character set cannot hold stops the write.
    const auto putNewRecord = [&](int64_t rowId, const QString &line) {
        ok = ok && canEncodeText(line, state.encoding, error);
        putRecord(rowId, line);
    };
    {
        std::set<int64_t> changed, deleted, added;
        for (const RowChange &change : changes) {
            if (change.op == 9)
                deleted.insert(change.rowId);
            else if (const auto at = spanOf(state.spans, change.rowId);
                     change.op == 23 && at != state.spans.end() && at->first == change.rowId)
                changed.insert(change.rowId);
            else
                added.insert(change.rowId);
        }
        put(QStringView(old).first(state.spans.empty() ? old.size()
                                                       : state.spans.begin()->second.start));
        std::vector<QVariant> values;
        for (auto span = state.spans.begin(); span != state.spans.end(); ++span) {
            const auto next = std::next(span);
            const qsizetype tailEnd = next == state.spans.end() ? old.size() : next->second.start;
            const QStringView tail =
                QStringView(old).sliced(span->second.end, tailEnd - span->second.end);
            if (deleted.count(span->first)) continue;
            if (changed.count(span->first)) {
                if (!readRow(table, span->first, values)) continue;
                putNewRecord(span->first, lineOf(values, state, *columns,
                                                 QStringView(old).sliced(span->second.start,
                                                                         span->second.end -
                                                                             span->second.start)));
            } else {
                putRecord(span->first,
                          QStringView(old).sliced(span->second.start,
                                                  span->second.end - span->second.start));
            }
            put(tail);
        }
        for (const int64_t rowId : added) {
            if (deleted.count(rowId) || !readRow(table, rowId, values)) continue;
            if (!endsWithBreak) put(state.lineBreak);
            putNewRecord(rowId, lineOf(values, state, *columns));
            put(state.lineBreak);
        }
    }
    out.write(encodeText(text, state.encoding));
    if (!ok) return false; // the new file is removed with out
    if (!out.commit()) return notWritten();
    state.spans = std::move(spans);
    state.length = written;
    noteFileStamp(state, path);
    return true;
}

QString TextBackend::inputStamp(const QString &path) {
    QString stamp;
    for (const QString &file :
         {path, QFileInfo(path).absolutePath() + QStringLiteral("/schema.ini")}) {
        struct stat info {};
        if (::stat(QFile::encodeName(file).constData(), &info) != 0) {
            stamp += QStringLiteral("none;");
            continue;
        }
        stamp += QStringLiteral("%1 %2 %3 %4.%5 %6.%7;")
                     .arg(info.st_dev)
                     .arg(info.st_ino)
                     .arg(info.st_size)
                     .arg(info.st_mtim.tv_sec)
                     .arg(info.st_mtim.tv_nsec)
                     .arg(info.st_ctim.tv_sec)
                     .arg(info.st_ctim.tv_nsec);
    }
    return stamp;
}

QString TextBackend::loadInputStamp(const QString &name) const {
    return inputStamp(m_folder + QLatin1Char('/') + name);
}

void TextBackend::noteFileStamp(FileState &state, const QString &path) const {
    const QFileInfo file(path);
    state.fileSize = file.exists() ? file.size() : -1;
    state.fileTime = file.exists() ? file.lastModified() : QDateTime();
}

bool TextBackend::changedSinceNoted(const FileState &state, const QString &path) {
    const QFileInfo file(path);
    return !file.exists() || file.size() != state.fileSize || file.lastModified() != state.fileTime;
}

NumberForm TextBackend::numberForm(const QString &table, const ColumnInfo &column) const {
    NumberForm form = numberFormOfType(column);
    const auto it = m_files.constFind(table.toLower());
    if (it != m_files.cend()) form.decimalSign = it.value().format.decimalSymbol;
    return form;
}

bool TextBackend::isDataChangedOutside() const {
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
        if (changedSinceNoted(it.value(), m_folder + QLatin1Char('/') + catalogName(it.key())))
            return true;
    return false;
}
} // namespace ado
