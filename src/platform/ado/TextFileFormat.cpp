/*
 * Reads how a text file is laid out from the schema.ini beside it, decodes the file's bytes into
 * characters and cuts those characters into records. TextFileFormat::forFile gathers the
 * delimiter, qualifier, encoding, date pattern and columns; the decoder is then started with an
 * encoding name and the parser built from the format and a list of column widths. Decoder and
 * parser both work on chunks: what a chunk's end cuts in two is kept in members until the next
 * call, so chunks must come in file order and finish() must follow the last one. A fault or an
 * overflow is remembered and ends the reading, and the caller learns of it from the object's
 * state.
 */
#include "TextFileFormat.h"

#include "Messages.h"
#include "platform/codepage/Cp1252.h"
#include "platform/ini/PrivateProfile.h"

#include <QHash>
#include <QLocale>
#include <QScopeGuard>
#include <QStringDecoder>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace ado {
namespace {
// -1 when the path has neither separator, so that the position after it is 0 and the whole path is
// the file's name.
qsizetype lastSeparator(const QString &path) {
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// Whether the user's short date gives the day before the month: the session's locale, which
// the language choice makes Qt's default; without one (Qt's C locale), the C library's date
// format of the environment's locale.
bool userWritesDayFirst() {
    const QLocale session;
    if (session.language() != QLocale::C) {
        const QString format = session.dateFormat(QLocale::ShortFormat);
        // The first of each letter decides: "d/M/yyyy" has them at 0 and 2, day first; "M/d/yy"
        // has them at 2 and 0, month first. A format lacking either counts as month first.
        const qsizetype day = format.indexOf(QLatin1Char('d')),
                        month = format.indexOf(QLatin1Char('M'));
        return day >= 0 && month >= 0 && day < month;
    }
    // The empty name takes the locale from the environment without setting it for the process, so
    // number and date handling elsewhere is not disturbed.
    const locale_t user = newlocale(LC_TIME_MASK, "", locale_t(nullptr));
    if (!user) return false;
    // Copied before freelocale, because the string nl_langinfo_l returns belongs to the locale and
    // may go with it.
    QByteArray format(nl_langinfo_l(D_FMT, user));
    freelocale(user);
    // %D and %F each stand for a whole date; written out, they show the loop below the order of
    // their fields.
    format.replace("%D", "%m/%d/%y").replace("%F", "%Y-%m-%d");
    qsizetype day = -1, month = -1;
    for (qsizetype i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        qsizetype at = i + 1;
        // E and O only ask for another form of the same field: "%Od" is still the day.
        if ((format[at] == 'E' || format[at] == 'O') && at + 1 < format.size()) ++at;
        const char field = format[at];
        if (day < 0 && (field == 'd' || field == 'e')) day = i;
        if (month < 0 && (field == 'm' || field == 'b' || field == 'B' || field == 'h')) month = i;
        // Going on after the conversion's letter keeps "%%d" from being taken for a day: its
        // second percent sign is used up here, and the "d" is then plain text.
        i = at;
    }
    return day >= 0 && month >= 0 && day < month;
}

// Tells the numbered column keys from the other settings of a section: "Col1" and "col 12" are
// columns, "ColNameHeader" is not, since what follows "col" there is no number.
bool isColumnKey(const QString &key) {
    const QString name = key.trimmed();
    if (name.size() < 4 || !name.startsWith(QLatin1String("col"), Qt::CaseInsensitive))
        return false;
    for (const QChar c : name.mid(3).trimmed())
        if (!c.isDigit()) return false;
    return !name.mid(3).trimmed().isEmpty();
}

// "name type [Width n]", the name in double quotes when it holds blanks.
bool parseColumn(const QString &entry, TextColumn &column) {
    // Taken apart from the left: 'Price Currency Width 10' gives the name Price, adCurrency and
    // 10. False means no column can be made of the entry, either because it is blank or because
    // its opening quote has no closing one.
    QString rest = entry.trimmed();
    if (rest.isEmpty()) return false;
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
        if (close < 0) return false;
        column.name = rest.mid(1, close - 1);
        rest = rest.mid(close + 1).trimmed();
    } else {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        column.name = blank < 0 ? rest : rest.left(blank);
        rest = blank < 0 ? QString() : rest.mid(blank).trimmed();
    }
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    // With nothing after the name the type name is empty, which typeOfColumnTypeName turns into
    // adVarChar.
    column.type = TextFileFormat::typeOfColumnTypeName(blank < 0 ? rest : rest.left(blank));
    column.width = 0;
    const qsizetype width = rest.indexOf(QLatin1String("width "), 0, Qt::CaseInsensitive);
    if (width >= 0) {
        const QString size = rest.mid(width + 6).trimmed().section(QLatin1Char(' '), 0, 0);
        // Text that is no number reads as 0, and the upper bound of 1048576 keeps a mistyped width
        // from growing out of hand.
        column.width = qBound(0, size.toInt(), 1 << 20);
    }
    // A missing or zero width gets the default of its text type; the other types stay at 0. So an
    // entry of just "Notes" is an adVarChar column of width 255.
    if (column.width <= 0)
        column.width = column.type == adVarChar ? 255 : column.type == adLongVarChar ? 65535 : 0;
    return true;
}

// The encoding a Windows code-page number names, as the system's converter calls it; "CP" and
// the number for the DOS and Windows code pages, which it knows by that name.
QString encodingOfCodePage(int page) {
    // The page's distance from 28590 is the part number: 28592 gives ISO-8859-2. Parts 13 and 15
    // lie outside this run and have cases of their own below.
    if (page >= 28591 && page <= 28599) return QStringLiteral("ISO-8859-%1").arg(page - 28590);
    switch (page) {
    case 708:
        return QStringLiteral("ISO-8859-6");
    case 1200:
        return QStringLiteral("UTF-16LE");
    case 1201:
        return QStringLiteral("UTF-16BE");
    case 12000:
        return QStringLiteral("UTF-32LE");
    case 12001:
        return QStringLiteral("UTF-32BE");
    case 65000:
        return QStringLiteral("UTF-7");
    case 65001:
        return QStringLiteral("UTF-8");
    case 20127:
        return QStringLiteral("US-ASCII");
    case 28603:
        return QStringLiteral("ISO-8859-13");
    case 28605:
        return QStringLiteral("ISO-8859-15");
    case 20866:
        return QStringLiteral("KOI8-R");
    case 21866:
        return QStringLiteral("KOI8-U");
    case 10000:
        return QStringLiteral("MACINTOSH");
    case 10007:
        return QStringLiteral("MAC-CYRILLIC");
    case 10029:
        return QStringLiteral("MAC-CENTRALEUROPE");
    case 10079:
        return QStringLiteral("MAC-IS");
    case 20932:
    case 51932:
        return QStringLiteral("EUC-JP");
    case 51949:
        return QStringLiteral("EUC-KR");
    case 20936:
        return QStringLiteral("GB2312");
    case 54936:
        return QStringLiteral("GB18030");
    case 50220:
    case 50221:
    case 50222:
        return QStringLiteral("ISO-2022-JP");
    case 1361:
        return QStringLiteral("JOHAB");
    default:
        // The number is not checked here: a page the converter does not know shows itself only
        // when TextChunkDecoder::start returns false.
        return QStringLiteral("CP%1").arg(page);
    }
}

QString encodingOfCharacterSet(const QString &value) {
    const QString v = value.trimmed().toUpper();
    // Empty stays empty, so a caller can tell that no character set was given.
    if (v.isEmpty()) return {};
    if (v == QLatin1String("ANSI")) return QStringLiteral("CP1252");
    if (v == QLatin1String("OEM")) return QStringLiteral("CP437");
    if (v == QLatin1String("UNICODE")) return QStringLiteral("UTF-16LE");
    if (v == QLatin1String("UTF-8") || v == QLatin1String("UTF8")) return QStringLiteral("UTF-8");
    bool number = false;
    const int page = v.toInt(&number);
    // A word that is neither a keyword nor a number is handed on in upper case as a converter
    // name: "koi8-r" becomes KOI8-R, while "65001" becomes UTF-8 by way of its number.
    return number ? encodingOfCodePage(page) : v;
}
} // namespace

QString TextFileFormat::encodingNamed(const QString &characterSet) {
    return encodingOfCharacterSet(characterSet);
}

QString TextFileFormat::encodingOfCodePage(int page) {
    // The namespace must be written out: inside this member the bare name finds the member itself,
    // which would call itself without end.
    return ado::encodingOfCodePage(page);
}

namespace {
// The pattern cut into runs: a run of one letter (in lower case, "a" for AM/PM), or literal text.
struct PatternRun {
    QChar letter; // null for literal text
    qsizetype count = 0;
    QString text;
};

// Cuts a date pattern from left to right, then settles which "m" runs are minutes, which needs
// their neighbours on both sides. "dd/mm/yyyy hh:mm" becomes d2, "/", m2, "/", y4, " ", h2, ":",
// n2: the first "mm" stands between d and y and stays the month, the second follows h.
std::vector<PatternRun> patternRuns(const QString &pattern) {
    std::vector<PatternRun> runs;
    const auto literal = [&](const QString &text) {
        // Neighbouring pieces of literal text join into one run. qtDatePattern puts each literal
        // run in single quotes, and two quoted texts side by side would be read by Qt as one with
        // a quote character inside.
        if (runs.empty() || !runs.back().letter.isNull()) runs.push_back({});
        runs.back().text += text;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) { // literal text up to the closing quote, or to the end
            qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) close = pattern.size();
            literal(pattern.mid(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        // Tested before the single letters, or the "M" of "AM" and of "PM" would be read as month
        // runs.
        if (pattern.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            runs.push_back({QLatin1Char('a'), 1, QString()});
            i += 5;
            continue;
        }
        const QChar lower = c.toLower();
        if (QStringView(u"dmyhns").contains(lower)) {
            qsizetype n = 1;
            while (i + n < pattern.size() && pattern[i + n].toLower() == lower) ++n;
            runs.push_back({lower, n, QString()});
            i += n;
            continue;
        }
        literal(QString(c));
        ++i;
    }
    // "m" right after an hour, or right before a second, is minutes (as "n").
    for (size_t r = 0; r < runs.size(); ++r) {
        if (runs[r].letter != QLatin1Char('m')) continue;
        QChar before, after;
        // Literal runs are passed over, so the ":" in "hh:mm" does not hide the hour before the
        // "mm".
        for (size_t b = r; b-- > 0;)
            if (!runs[b].letter.isNull()) {
                before = runs[b].letter;
                break;
            }
        for (size_t a = r + 1; a < runs.size(); ++a)
            if (!runs[a].letter.isNull()) {
                after = runs[a].letter;
                break;
            }
        if (before == QLatin1Char('h') || after == QLatin1Char('s'))
            runs[r].letter = QLatin1Char('n');
    }
    return runs;
}
} // namespace

// Writes the runs in Qt's date notation, where the month is "M" and minutes are "m". "dd/mm/yyyy"
// becomes dd'/'MM'/'yyyy.
QString TextFileFormat::qtDatePattern(const QString &pattern) {
    QString qt;
    for (const PatternRun &run : patternRuns(pattern)) {
        if (run.letter.isNull()) {
            QString text = run.text;
            // Literal text is quoted so that Qt does not take its letters for fields; a quote
            // within it is doubled, which is Qt's way of writing one.
            qt += QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) +
                  QLatin1Char('\'');
            continue;
        }
        const char16_t letter = run.letter.unicode();
        const qsizetype n = run.count;
        switch (letter) {
        case u'd':
            // Qt knows at most four of the letter, the full day name; longer runs are cut to that,
            // and the month below likewise.
            qt += QString(qMin<qsizetype>(n, 4), QLatin1Char('d'));
            break;
        case u'm':
            qt += QString(qMin<qsizetype>(n, 4), QLatin1Char('M'));
            break;
        case u'y':
            qt += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case u'h':
            qt += n == 1 ? QStringLiteral("h") : QStringLiteral("hh");
            break;
        case u'n':
            qt += n == 1 ? QStringLiteral("m") : QStringLiteral("mm");
            break;
        case u's':
            qt += n == 1 ? QStringLiteral("s") : QStringLiteral("ss");
            break;
        default: // AM/PM
            // In Qt this also makes "h" and "hh" hours of the twelve-hour clock.
            qt += QStringLiteral("AP");
        }
    }
    return qt;
}

// Goes by the runs, not by the letters, because "mm" alone is a month while in "mm:ss" it is
// minutes. Text in quotes does not count as a time.
bool TextFileFormat::patternHasTime(const QString &pattern) {
    for (const PatternRun &run : patternRuns(pattern))
        if (QStringView(u"hnsa").contains(run.letter)) return true;
    return false;
}

int TextFileFormat::typeOfColumnTypeName(const QString &name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("bit")) return adBoolean;
    if (n == QLatin1String("byte")) return adUnsignedTinyInt;
    // Mind the names: "integer" is the 16-bit type here, and "long" the 32-bit one.
    if (n == QLatin1String("integer") || n == QLatin1String("short")) return adSmallInt;
    if (n == QLatin1String("long")) return adInteger;
    if (n == QLatin1String("single")) return adSingle;
    if (n == QLatin1String("double") || n == QLatin1String("float")) return adDouble;
    if (n == QLatin1String("currency")) return adCurrency;
    if (n == QLatin1String("datetime") || n == QLatin1String("date")) return adDBTimeStamp;
    if (n == QLatin1String("memo") || n == QLatin1String("longchar")) return adLongVarChar;
    // Every other name is read as text, including an empty or misspelt one, so a column is not
    // lost over its type.
    return adVarChar;
}

// Starts from the defaults of TextFileFormat and overwrites what the file's section says. Without
// a section those defaults come back with hasSection as it was; when problem is set, the rest of
// the format is incomplete, so look at it first.
TextFileFormat TextFileFormat::forFile(const QString &path, int maxColumns) {
    TextFileFormat format;
    // Set before the first return, so a file without a section has it too.
    format.dayFirst = userWritesDayFirst();
    const qsizetype separator = lastSeparator(path);
    const QString section = path.mid(separator + 1);
    const QString schemaPath =
        path.left(qMax<qsizetype>(separator, 0)) + QStringLiteral("/schema.ini");
    // Checked before loading, so that an oversized file or something that is not a regular file is
    // not read at all.
    if (!ini::Document::isLoadable(schemaPath)) {
        format.problem =
            localizeMessage(QStringLiteral("'{%s}' is not a regular file of at most {%s} MB."),
                            {schemaPath, ini::Document::kMaxFileBytes >> 20});
        return format;
    }
    const ini::Document schema = ini::Document::load(schemaPath);
    if (!schema.sectionNames().contains(section.trimmed(), Qt::CaseInsensitive)) return format;
    format.hasSection = true;
    // The section is walked once; a key written twice has its first value.
    const auto entries = schema.entries(section);
    // Holds addresses of values inside entries, which must therefore outlive it unchanged. The
    // address also tells a key's first line from its repeats when the columns are gathered below.
    QHash<QString, const std::optional<QString> *> firstValues;
    for (const auto &[key, entryValue] : entries)
        if (const QString lower = key.toLower(); !firstValues.contains(lower))
            firstValues.insert(lower, &entryValue);
    // The fallback serves a key that is missing or has no value; a key with an empty value gives
    // the empty text, which the callers below handle themselves.
    const auto value = [&](const char *key, const QString &fallback) {
        const auto found = firstValues.constFind(QString::fromLatin1(key).toLower());
        return found == firstValues.cend() || !**found ? fallback : ***found;
    };
    const QString header = value("ColNameHeader", QStringLiteral("False")).trimmed().toLower();
    format.header = header == QLatin1String("true") || header == QLatin1String("1");
    const QString layout = value("Format", QStringLiteral("CSVDelimited")).trimmed();
    if (layout.compare(QLatin1String("TabDelimited"), Qt::CaseInsensitive) == 0) {
        format.delimiter = QLatin1Char('\t');
    } else if (layout.compare(QLatin1String("FixedLength"), Qt::CaseInsensitive) == 0) {
        format.layout = Fixed;
    } else if (layout.compare(QLatin1String("CSVDelimited"), Qt::CaseInsensitive) != 0) {
        // "Delimited(;)" gives ";". With nothing between the parentheses, or no parenthesis at
        // all, the delimiter is a blank.
        const qsizetype open = layout.indexOf(QLatin1Char('('));
        const QChar c = open >= 0 && open + 1 < layout.size() ? layout[open + 1] : QChar(u' ');
        format.delimiter = c == QLatin1Char(')') ? QChar(u' ') : c;
    }
    const QString qualifier = value("TextDelimiter", QStringLiteral("\""));
    // A null character stands for "no qualifier"; the record parser tests for it and then treats
    // quotes as ordinary characters.
    format.qualifier =
        qualifier.isEmpty() || qualifier.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0
            ? QChar()
            : qualifier[0];
    format.encoding = encodingOfCharacterSet(value("CharacterSet", QString()));
    // A negative number becomes 0, as does text that is no number.
    format.maxScanRows =
        qMax<qlonglong>(0, value("MaxScanRows", QStringLiteral("25")).toLongLong());
    QString dates = value("DateTimeFormat", QString());
    // patternRuns knows only double quotes around literal text, so single ones are turned into
    // them here.
    format.dateFormat = dates.replace(QLatin1Char('\''), QLatin1Char('"'));
    if (const QString d = value("DecimalSymbol", QStringLiteral(".")); !d.isEmpty())
        format.decimalSymbol = d[0];
    format.currencySymbol = value("CurrencySymbol", QStringLiteral("$")).trimmed();
    if (const QString t = value("CurrencyThousandSymbol", QStringLiteral(",")); !t.isEmpty())
        format.thousandSymbol = t[0];
    // Columns take the order of their lines in the section; the number in the key is not used. An
    // entry parseColumn refuses is left out, and the next one moves up into its place.
    for (const auto &[key, entryValue] : entries) {
        // A column key's first line only: its later lines are left out.
        if (!isColumnKey(key) || firstValues.value(key.toLower()) != &entryValue) continue;
        TextColumn column;
        if (entryValue && parseColumn(*entryValue, column)) format.columns.push_back(column);
        // Held while reading: the keys past the limit are never looked at.
        if (format.columns.size() > size_t(maxColumns)) {
            format.problem =
                localizeMessage(QStringLiteral("Too many fields defined: the section of '{%s}' in "
                                               "schema.ini has more than the {%s} columns a table "
                                               "can have."),
                                {section, maxColumns});
            return format;
        }
    }
    // Without columns a fixed-width line could not be cut, so it becomes a single memo field of up
    // to 30000 characters.
    if (format.layout == Fixed && format.columns.empty())
        format.columns.push_back({QStringLiteral("F1"), adLongVarChar, 30000});
    return format;
}

// Decoding ---------------------------------------------------------------------------------

TextChunkDecoder::~TextChunkDecoder() {
    // Only encodings that go through iconv have opened a converter.
    if (m_iconv) iconv_close(static_cast<iconv_t>(m_iconv));
}

// Picks one of four ways to decode: the strict Unicode reader, Qt's decoder, the CP1252 table or
// iconv. False means iconv does not know the encoding. Call it once on a fresh decoder: it neither
// closes an earlier converter nor clears what an earlier text left behind.
bool TextChunkDecoder::start(const QString &encoding, bool strict) {
    m_encoding = encoding.toUpper();
    m_strict = strict;
    m_utf8 = m_encoding == QLatin1String("UTF-8");
    m_utf16le = m_encoding == QLatin1String("UTF-16LE");
    m_utf16be = m_encoding == QLatin1String("UTF-16BE");
    m_utf32le = m_encoding == QLatin1String("UTF-32LE");
    m_utf32be = m_encoding == QLatin1String("UTF-32BE");
    m_cp1252 = m_encoding == QLatin1String("CP1252");
    // No converter is made here, and decode() recognises the strict Unicode reader by just that:
    // strict, with none of the other three set up.
    if (strict && (m_utf8 || m_utf16le || m_utf16be || m_utf32le || m_utf32be)) return true;
    if (m_utf8 || m_utf16le || m_utf16be) {
        m_decoder = std::make_unique<QStringDecoder>(m_utf8      ? QStringConverter::Utf8
                                                     : m_utf16le ? QStringConverter::Utf16LE
                                                                 : QStringConverter::Utf16BE);
        return true;
    }
    if (m_utf32le || m_utf32be) {
        m_decoder = std::make_unique<QStringDecoder>(m_utf32le ? QStringConverter::Utf32LE
                                                               : QStringConverter::Utf32BE);
        return true;
    }
    if (m_cp1252) return true;
    // Naming the byte order keeps iconv from putting a byte-order mark before the text, and lets
    // decode() append the output directly as QChars.
    const iconv_t handle = iconv_open("UTF-16LE", m_encoding.toLatin1().constData());
    if (handle == iconv_t(-1)) return false;
    m_iconv = handle;
    return true;
}

// Returns how many leading bytes form whole, valid UTF-8 characters. If that is less than size,
// broken tells why: true for a sequence that cannot be UTF-8, false for a character the end of the
// bytes cuts, which the next chunk may complete.
qsizetype utf8Prefix(const char *bytes, qsizetype size, bool &broken) {
    broken = false;
    qsizetype i = 0;
    while (i < size) {
        // Plain ASCII, nearly every byte of most files, is passed eight bytes at a time.
        while (i + 8 <= size) {
            // Copied because bytes + i need not be aligned for an eight-byte read. The mask tests
            // the top bit of each byte, so the machine's byte order does not matter.
            uint64_t eight = 0;
            std::memcpy(&eight, bytes + i, 8);
            if (eight & 0x8080808080808080u) break;
            i += 8;
        }
        // The fast loop may have used up the bytes; reading on would go past their end.
        if (i == size) break;
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int expect = 0;
        unsigned char low = 0x80, high = 0xBF; // range of the first continuation byte
        // C0 and C1 are left out because they could only begin overlong forms. The narrowed ranges
        // below do the same for E0 and F0, keep surrogates out after ED, and keep values above
        // U+10FFFF out after F4.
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
            broken = true;
            return i;
        }
        for (int k = 1; k <= expect; ++k) {
            // Returns the start of the character, not the cut. Of the euro sign E2 82 AC with only
            // E2 82 at hand, both bytes stay unread, to be joined with AC from the next chunk.
            if (i + k == size) return i; // cut by the end of the bytes
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) {
                broken = true;
                return i;
            }
        }
        i += expect + 1;
    }
    return i;
}

void TextChunkDecoder::stop(Fault fault) {
    // The first fault stands. Clearing the pending bytes as well keeps finish() from taking them
    // for a character cut by the file's end.
    if (m_fault == Fault::None) m_fault = fault;
    m_pending.clear();
}

// Counts line breaks and ends the text at its first NUL. A carriage return counts at once and a
// line feed right after it does not, even in the next chunk, thanks to m_lastCr: "a\r\nb\rc\n" has
// three breaks.
void TextChunkDecoder::see(QString &text) {
    const QChar *chars = text.constData();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = chars[i].unicode();
        // Line breaks and NUL all lie at or below the carriage return, so one comparison settles
        // nearly every character.
        if (c > u'\r') {
            m_lastCr = false;
            continue;
        }
        if (c == 0) {
            text.truncate(i);
            stop(Fault::Nul);
            return;
        }
        if (c == u'\n') {
            if (!m_lastCr) ++m_lines;
            m_lastCr = false;
        } else {
            m_lastCr = c == u'\r';
            if (m_lastCr) ++m_lines;
        }
    }
}

// UTF-8, UTF-16 and UTF-32 read strictly: each stops at its first sequence that is not of it.
QString TextChunkDecoder::strictUnicode(const char *bytes, qsizetype size) {
    // Declared out here because bytes points into it for the rest of the method once a rest from
    // the last chunk is put in front.
    QByteArray joined;
    if (!m_pending.isEmpty()) {
        joined = m_pending + QByteArray::fromRawData(bytes, size);
        m_pending.clear();
        bytes = joined.constData();
        size = joined.size();
    }
    QString text;
    bool broken = false;
    qsizetype used = 0;
    if (m_utf8) {
        used = utf8Prefix(bytes, size, broken);
        // Only the checked prefix is converted, so no replacement characters arise.
        text = QString::fromUtf8(bytes, used);
    } else {
        const int unit = m_utf16le || m_utf16be ? 2 : 4;
        const bool little = m_utf16le || m_utf32le;
        text.reserve(size / unit + 1);
        const auto *b = reinterpret_cast<const unsigned char *>(bytes);
        for (; used + unit <= size; used += unit) {
            uint32_t u = 0;
            // Put together byte by byte, so the result does not depend on the machine's byte
            // order: the bytes 00 41 read big-endian, or 41 00 little-endian, give U+0041.
            for (int k = 0; k < unit; ++k)
                u |= uint32_t(b[used + k]) << (8 * (little ? k : unit - 1 - k));
            if (unit == 2) {
                const bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
                // A high surrogate waits in m_highSurrogate, across chunks if need be, and is
                // written only together with its low half; the text returned thus holds whole
                // pairs only. U+1F600 arrives as D83D, which is held, then DE00, and both are
                // added.
                if (m_highSurrogate != 0 && !low) {
                    broken = true;
                    break;
                }
                if (high) {
                    m_highSurrogate = char16_t(u);
                    continue;
                }
                if (low && m_highSurrogate == 0) {
                    broken = true;
                    break;
                }
                if (low) text += QChar(m_highSurrogate);
                m_highSurrogate = 0;
                text += QChar(char16_t(u));
            } else {
                if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
                    broken = true;
                    break;
                }
                text += QStringView(QChar::fromUcs4(char32_t(u)));
            }
        }
    }
    // Run before broken is reported: a NUL in the text read so far lies ahead of the bad sequence
    // and so is the first fault. In both cases the text before the fault is still returned.
    see(text);
    if (m_fault != Fault::None) return text;
    if (broken) {
        stop(Fault::NotOfTheEncoding);
        return text;
    }
    // Less than one character is left. It is copied, as the caller's bytes need not outlive this
    // call.
    m_pending = QByteArray(bytes + used, size - used);
    return text;
}

// Decodes the next chunk; after a fault it gives nothing more. Line counting and the stop at NUL
// happen only in strict reading, as only then is see() called.
QString TextChunkDecoder::decode(const char *bytes, qsizetype size) {
    if (m_fault != Fault::None) return {};
    if (m_strict && !m_decoder && !m_cp1252 && !m_iconv) return strictUnicode(bytes, size);
    if (m_decoder) return m_decoder->decode(QByteArrayView(bytes, size));
    if (m_cp1252) {
        QString text(size, Qt::Uninitialized);
        QChar *out = text.data();
        for (qsizetype i = 0; i < size; ++i)
            out[i] = QChar(cp1252::toUnicode(static_cast<unsigned char>(bytes[i])));
        if (m_strict) see(text);
        return text;
    }
    if (!m_iconv) return {};
    QByteArray input = m_pending + QByteArray::fromRawData(bytes, size);
    m_pending.clear();
    QString text;
    text.reserve(input.size());
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    QByteArray buffer(4096, Qt::Uninitialized);
    while (inLeft > 0) {
        char *out = buffer.data();
        size_t outLeft = size_t(buffer.size());
        // The converter keeps its shift state from one call to the next, which encodings such as
        // ISO-2022-JP need when a chunk ends between two escape sequences.
        const size_t rc = iconv(static_cast<iconv_t>(m_iconv), &in, &inLeft, &out, &outLeft);
        // Taken before the result is looked at: even when iconv stops at a bad or cut character,
        // what it converted before that is in the buffer.
        text.append(reinterpret_cast<const QChar *>(buffer.constData()),
                    (buffer.size() - qsizetype(outLeft)) / 2);
        if (rc != size_t(-1)) continue;
        // The output buffer was full; the next round goes on with it emptied, from where the input
        // stopped.
        if (errno == E2BIG) continue;
        if (errno == EINVAL) { // a character cut by the chunk's end
            m_pending = QByteArray(in, qsizetype(inLeft));
            break;
        }
        if (m_strict) { // a byte the code page does not have
            see(text);
            stop(Fault::NotOfTheEncoding);
            return text;
        }
        text.append(QChar(QChar::ReplacementCharacter)); // a byte the code page does not have
        // One byte is passed over and the conversion goes on behind it, so a single bad byte does
        // not cost the rest of the text.
        ++in;
        --inLeft;
    }
    if (m_strict) see(text);
    return text;
}

QString TextChunkDecoder::finish() {
    // Either of these means that the last character never got its remaining bytes. Strict reading
    // makes that a fault; otherwise one replacement character stands for it.
    const bool cut = !m_pending.isEmpty() || m_highSurrogate != 0;
    m_pending.clear();
    m_highSurrogate = 0;
    if (m_fault != Fault::None || !cut) return {};
    // The file ends within a character.
    if (m_strict) {
        stop(Fault::NotOfTheEncoding);
        return {};
    }
    return QString(QChar(QChar::ReplacementCharacter));
}

// Records ----------------------------------------------------------------------------------

TextRecordParser::TextRecordParser(const TextFileFormat &format, std::vector<int32_t> widths)
    : m_layout(format.layout), m_delimiter(format.delimiter), m_qualifier(format.qualifier),
      m_widths(std::move(widths)) {}

// The fields of a record reuse the strings of the last one (their room kept), so a record
// costs no allocation unless the sink kept a copy of a field.
void TextRecordParser::endField() {
    // Tells an empty value from a missing one: only a field without a qualifier can be absent. The
    // record a,  b ,"", gives the fields a, b and two empty ones, of which the third is present
    // and the fourth is not.
    bool present = true;
    if (!m_quoted) {
        const QStringView field(m_field);
        qsizetype first = 0, last = field.size();
        while (first < last && field[first] == QLatin1Char(' ')) ++first;
        while (last > first && field[last - 1] == QLatin1Char(' ')) --last;
        // The end is cut first: removing the leading blanks would shift the characters and make
        // last wrong.
        if (last < m_field.size()) m_field.truncate(last);
        if (first > 0) m_field.remove(0, first);
        present = last > first;
    }
    if (m_fieldCount == m_fields.size()) m_fields.emplace_back();
    // The field takes the characters read; the string it held gathers the next one.
    std::swap(m_fields[m_fieldCount++], m_field);
    // Unlike clear(), this keeps the string's room for the next field.
    m_field.resize(0);
    m_present.push_back(present);
    m_quoted = m_inQuotes = m_quoteClosed = m_afterClosingQuote = false;
}

// Counts breaks within qualified values too, hence a flag of its own beside m_afterCr, which
// concerns only the ends of records. Each character must pass through here exactly once, in order.
void TextRecordParser::countLines(QStringView run) {
    for (const QChar c : run) {
        if (c == QLatin1Char('\n')) {
            if (!m_lineCr) ++m_lines;
            m_lineCr = false;
        } else {
            m_lineCr = c == QLatin1Char('\r');
            if (m_lineCr) ++m_lines;
        }
    }
}

bool TextRecordParser::endRecord(const Sink &sink) {
    // Cuts the line by the widths: with 5 and 3, "AB   12" gives AB and 12, with spans 0 to 5 and
    // 5 to 7 from the record's start. A line that ends early gives empty fields with empty spans
    // at its end; characters beyond the last width belong to no field.
    if (m_layout == TextFileFormat::Fixed) {
        qsizetype at = 0;
        for (const int32_t width : m_widths) {
            m_quoted = false;
            // endField swaps m_field away, so the line is kept here and put back for the next
            // width.
            const QString line = m_field;
            const qsizetype from = qMin(at, line.size());
            m_spans.emplace_back(m_recordStart + from,
                                 m_recordStart + qMin(from + qsizetype(width), line.size()));
            m_field = at < line.size() ? line.mid(at, width) : QString();
            if (m_field.size() > kMaxField) {
                m_overflow = Overflow::Field;
                return false;
            }
            endField();
            m_field = line;
            at += width;
        }
        m_field.clear();
    } else {
        // The last field has no delimiter after it, so its span closes at the record's end, before
        // the line break.
        m_spans.emplace_back(m_fieldStart, m_recordEnd);
        endField();
    }
    // False for a blank line: the field made above is then dropped, the sink is not called and the
    // record is not counted.
    const bool started = m_recordStarted;
    m_recordStarted = false;
    m_recordSize = 0;
    bool more = true;
    // Takes away fields left from a longer record before, so that the sink sees exactly this
    // one's.
    m_fields.resize(m_fieldCount);
    if (started) {
        ++m_records;
        more = sink(m_fields, m_present);
    }
    // The spans are cleared only after the sink has run; whoever needs them must take them during
    // that call.
    m_fieldCount = 0;
    m_present.clear();
    m_spans.clear();
    return more;
}

// Reads one chunk, handing each finished record to the sink. False means stop: the sink asked for
// it, a field or record grew too long, or something other than a blank followed a closing
// qualifier.
bool TextRecordParser::feed(QStringView text, const Sink &sink) {
    if (m_overflow != Overflow::None) return false;
    const bool fixed = m_layout == TextFileFormat::Fixed;
    const qsizetype n = text.size();
    // Adds the chunk's length on every way out. Within the loop m_fed is still the count before
    // this chunk, so m_fed + i is a position in the whole text.
    const auto fed = qScopeGuard([&] { m_fed += n; });
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        countLines(text.sliced(i, 1));
        // The record ended at the carriage return; a line feed right after it belongs to the same
        // break, even when it opens the next chunk.
        if (m_afterCr) {
            m_afterCr = false;
            if (c == QLatin1Char('\n')) continue;
        }
        if (m_inQuotes) {
            if (c == m_qualifier) {
                // Whether this closes the value or is the first of a doubled qualifier depends on
                // the next character, which may be in the next chunk, so only the state is noted.
                m_inQuotes = false;
                m_quoteClosed = true;
                continue;
            }
            // The run of characters up to the closing qualifier at once.
            qsizetype end = i + 1;
            while (end < n && text[end] != m_qualifier) ++end;
            countLines(text.sliced(i + 1, end - i - 1));
            if (!append(text.sliced(i, end - i))) return false;
            // One short of the end, because the loop adds one; the closing qualifier is looked at
            // next.
            i = end - 1;
            continue;
        }
        // After a value's closing qualifier only blanks may come before its delimiter or the
        // end of its line (or a second qualifier, written for one).
        if (m_quoteClosed || m_afterClosingQuote) {
            const bool ends =
                c == QLatin1Char('\n') || c == QLatin1Char('\r') || (!fixed && c == m_delimiter);
            // Only a qualifier directly after the first counts as doubled: a blank between them
            // clears m_quoteClosed, and "a" "b" is refused.
            const bool doubled = m_quoteClosed && c == m_qualifier;
            if (!ends && !doubled) {
                if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
                    m_quoteClosed = false;
                    m_afterClosingQuote = true;
                    continue;
                }
                // m_lines holds the breaks passed so far, so the line at hand has the next number,
                // counted from 1.
                m_closedEarlyLine = m_lines + 1;
                return false;
            }
        }
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            m_afterCr = c == QLatin1Char('\r');
            m_recordEnd = m_fed + i;
            if (!endRecord(sink)) return false;
            continue;
        }
        if (!m_recordStarted) m_recordStart = m_fieldStart = m_fed + i;
        m_recordStarted = true;
        if (!fixed && c == m_delimiter) {
            // The span is the field's raw extent, with the blanks and qualifiers that its value no
            // longer has.
            m_spans.emplace_back(m_fieldStart, m_fed + i);
            m_fieldStart = m_fed + i + 1;
            endField();
            continue;
        }
        if (!fixed && !m_qualifier.isNull() && c == m_qualifier) {
            // Reached by "a""b": the first closing qualifier set m_quoteClosed, this one is added
            // once as a character and the value is open again, giving a"b.
            if (m_quoteClosed) { // a doubled qualifier inside a qualified value
                if (!append(text.sliced(i, 1))) return false;
                m_inQuotes = true;
                m_quoteClosed = m_afterClosingQuote = false;
                continue;
            }
            // A qualifier opens a value only at its start, blanks before it being dropped. In 5"
            // pipe it comes after a character and is kept as ordinary text by the run below.
            if (!m_quoted && QStringView(m_field).trimmed().isEmpty()) {
                m_field.clear();
                m_quoted = m_inQuotes = true;
                continue;
            }
        }
        m_quoteClosed = false;
        // The run of ordinary characters up to the next one that means something.
        qsizetype end = i + 1;
        while (end < n) {
            const QChar d = text[end];
            if (d == QLatin1Char('\n') || d == QLatin1Char('\r') || (!fixed && d == m_delimiter) ||
                (!fixed && !m_qualifier.isNull() && d == m_qualifier))
                break;
            ++end;
        }
        countLines(text.sliced(i + 1, end - i - 1));
        if (!append(text.sliced(i, end - i))) return false;
        i = end - 1;
    }
    return true;
}

// Checks the limits before adding, so a run that would pass them is not stored. The overflow stays
// set, and later calls of feed() and finish() return false at once.
bool TextRecordParser::append(QStringView run) {
    // Adds up the characters of all the record's values; delimiters and enclosing qualifiers do
    // not pass through here and are not counted.
    m_recordSize += run.size();
    // A fixed-width line is one run here; its fields are measured when it is cut.
    if (m_layout != TextFileFormat::Fixed && m_field.size() + run.size() > kMaxField)
        m_overflow = Overflow::Field;
    else if (m_recordSize > kMaxRecord)
        m_overflow = Overflow::Record;
    else
        m_field.append(run);
    return m_overflow == Overflow::None;
}

bool TextRecordParser::finish(const Sink &sink) {
    if (m_overflow != Overflow::None) return false;
    // Noted for the caller: the text ended inside a qualified value. What was read of it still
    // goes out as the record's last field.
    m_endedInQuotes = m_inQuotes;
    m_inQuotes = false;
    // Hands out a last line that has no line break. After a text ending in a break nothing is
    // begun, so no empty record is added.
    if (m_recordStarted || m_fieldCount > 0) {
        if (!m_recordStarted) m_recordStart = m_fieldStart = m_fed;
        m_recordStarted = true;
        m_recordEnd = m_fed;
        return endRecord(sink);
    }
    return true;
}
} // namespace ado
