// How one text data file is laid out, as the "schema.ini" of its folder describes it (or, with
// no section for the file, a comma-separated file with a header row whose types are guessed):
// the header row, the separator or the fixed widths, the text qualifier, the character set,
// the rows scanned to guess types, the date pattern and the number conventions, and the
// columns with the data types the text driver reports for them.
#pragma once
#include "Backend.h"
#include <climits>

#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ado {
struct TextColumn {
    QString name;
    int type = adVarChar; // 2, 3, 4, 5, 6, 11, 17, 135, 200 or 201
    int32_t width = 255;  // characters of a fixed-length column; the size of a text column
};

struct TextFileFormat {
    bool hasSection = false;
    bool header = true;
    enum Layout { Delimited, Fixed } layout = Delimited;
    QChar delimiter = QLatin1Char(',');
    QChar qualifier = QLatin1Char('"'); // null when values are not enclosed
    // "" to take UTF-8 when the file is valid UTF-8 and code page 1252 otherwise; else "UTF-8",
    // "UTF-16LE", "UTF-16BE" or a code page such as "CP437" or "CP1252". A byte-order mark wins
    // (that of UTF-8, or of UTF-16 or UTF-32 in either byte order).
    QString encoding;
    int64_t maxScanRows = 25; // 0 scans the whole file
    QString dateFormat;       // as schema.ini writes it, literal text in double quotes
    // Without a date pattern: dates written with "/" give the day before the month, as the
    // user's short date does ("01/02/2026" is 1 February), else the month first.
    bool dayFirst = false;
    QChar decimalSymbol = QLatin1Char('.');
    QString currencySymbol = QStringLiteral("$");
    QChar thousandSymbol = QLatin1Char(',');
    std::vector<TextColumn> columns; // from the section's column keys; empty to take the file's

    // Why the schema.ini beside the file cannot be taken (not a regular file, too large, more
    // columns than maxColumns in the file's section); empty when it can, or when there is none.
    QString problem;

    // The format of the file named by path from the schema.ini beside it; the section's columns
    // are read up to one more than maxColumns.
    static TextFileFormat forFile(const QString &path, int maxColumns = INT_MAX);
    // The encoding a Windows code-page number names, as the system's converter calls it.
    static QString encodingOfCodePage(int page);
    // The date pattern of schema.ini (d, m, y for the date in any case, h, n, s and AM/PM for the
    // time; "m" next to an hour or second means minutes; literal text in double quotes) as a
    // pattern of Qt's date formatting, every other letter literal.
    static QString qtDatePattern(const QString &pattern);
    // Whether such a pattern writes a time.
    static bool patternHasTime(const QString &pattern);
    // The data type of a column type name of schema.ini ("Text", "Long", "DateTime", ...).
    static int typeOfColumnTypeName(const QString &name);
    // The encoding the file is read in when its section names no character set: its byte-order
    // mark's, else "UTF-8" when every byte reads as UTF-8, else "CP1252"; "" when it cannot be
    // read.
    static QString guessEncoding(const QString &path);
    // The date pattern the file's dates are written in when they are all written year first
    // ("1957-06-12"): "yyyy-MM-dd"; "" when the file's first lines hold no such date, or also
    // dates of another form, or it cannot be read.
    static QString guessDatePattern(const QString &path);
    // The encoding a "CharacterSet" value of schema.ini names ("ANSI", "OEM", "UNICODE", "UTF-8",
    // a code-page number); "" for an empty value.
    static QString encodingNamed(const QString &characterSet);
    // The whole text of the file as the reader reads it: in its byte-order mark's encoding, else
    // in the encoding given, else in the one guessEncoding finds; the mark left out. "" when it
    // cannot be read or the encoding is unknown.
    static QString readText(const QString &path, const QString &encoding);
};

// Turns the bytes of a text file into text chunk by chunk, in the file's encoding, so a file is
// never held whole. A strict decoder stops at the first byte sequence that is not of the
// encoding (an overlong or cut UTF-8 form, a surrogate, a code point past U+10FFFF, a byte the
// code page lacks) and at the first NUL: it gives the text before it and then nothing, and says
// on which line it stopped. A lenient one puts U+FFFD for what it cannot read.
class TextChunkDecoder {
public:
    TextChunkDecoder() = default;
    ~TextChunkDecoder();
    TextChunkDecoder(const TextChunkDecoder &) = delete;
    TextChunkDecoder &operator=(const TextChunkDecoder &) = delete;
    // False for an encoding the system cannot convert.
    bool start(const QString &encoding, bool strict = false);
    QString decode(const char *bytes, qsizetype size);
    QString finish();
    enum class Fault { None, NotOfTheEncoding, Nul };
    Fault fault() const { return m_fault; }
    // The line of the fault, counted from 1 in the text decoded (CR, LF and CR LF end a line).
    qsizetype faultLine() const { return m_lines + 1; }

private:
    QString strictUnicode(const char *bytes, qsizetype size);
    // Counts the lines of text decoded, stops at a NUL (the text cut before it).
    void see(QString &text);
    void stop(Fault fault);
    QString m_encoding;
    void *m_iconv = nullptr;
    QByteArray m_pending; // bytes of a character cut by the chunk's end
    bool m_utf8 = false, m_utf16le = false, m_utf16be = false, m_cp1252 = false;
    bool m_utf32le = false, m_utf32be = false;
    bool m_strict = false, m_lastCr = false;
    Fault m_fault = Fault::None;
    qsizetype m_lines = 0;
    char16_t m_highSurrogate = 0; // of a UTF-16 pair cut by the chunk's end
    std::unique_ptr<QStringDecoder> m_decoder;
};

// The length of the longest run of whole UTF-8 characters at the start of the bytes (no
// overlong forms, no surrogates, nothing past U+10FFFF); broken tells whether a sequence that
// is not UTF-8 ends the run, rather than the end of the bytes or a character they cut.
qsizetype utf8Prefix(const char *bytes, qsizetype size, bool &broken);

// Cuts decoded text into records: delimited records whose qualified values may hold the
// separator, doubled qualifiers and line breaks, or fixed-width lines. Text can be fed in any
// pieces; the records are the same.
class TextRecordParser {
public:
    TextRecordParser(const TextFileFormat &format, std::vector<int32_t> widths);
    // Calls the sink for each complete record; the sink answers false to stop.
    using Sink =
        std::function<bool(const std::vector<QString> &fields, const std::vector<bool> &present)>;
    bool feed(QStringView text, const Sink &sink);
    bool finish(const Sink &sink);
    // Whether the text ended inside a quoted value (its closing quote missing).
    bool endedInQuotes() const { return m_endedInQuotes; }
    // The line (counted from 1 in the text fed) of a closing qualifier followed by other
    // characters than blanks and a delimiter or the end of the line, which stopped the reading
    // (feed answers false): a quote closed early would merge lines into one value. 0: none.
    qsizetype closedEarlyLine() const { return m_closedEarlyLine; }
    // A value longer than kMaxField characters, or a record longer than kMaxRecord, stops the
    // reading (feed answers false): a file is refused rather than read with a value cut, and a
    // file without line breaks cannot make one value without end.
    static constexpr qsizetype kMaxField = 1024 * 1024;
    static constexpr qsizetype kMaxRecord = 16 * 1024 * 1024;
    enum class Overflow { None, Field, Record };
    Overflow overflow() const { return m_overflow; }
    // The record and field that passed the bound: the record counted from 1 among the records
    // given to the sink and this one, the field from 0.
    qsizetype overflowRecord() const { return m_records + 1; }
    size_t overflowField() const { return m_fieldCount; }
    // Where the record the sink is given lies in the text fed so far: its first character and
    // the one after its last (its line break not included), in characters.
    qsizetype recordStart() const { return m_recordStart; }
    qsizetype recordEnd() const { return m_recordEnd; }
    // Where each field of the record the sink is given lies in the text fed so far, as the file
    // writes it: its qualifiers, the blanks around it and the doubled qualifiers inside it
    // included, its delimiters not (the first character and the one after the last).
    using Span = std::pair<qsizetype, qsizetype>;
    const std::vector<Span> &fieldSpans() const { return m_spans; }
    qsizetype charactersRead() const { return m_fed; }

private:
    bool endRecord(const Sink &sink);
    void endField();
    bool append(QStringView run); // to the field; false when a bound is passed
    void countLines(QStringView run);

    TextFileFormat::Layout m_layout;
    QChar m_delimiter, m_qualifier;
    std::vector<int32_t> m_widths;
    std::vector<QString> m_fields;
    size_t m_fieldCount = 0;     // of the record being read; m_fields keeps its strings for reuse
    std::vector<bool> m_present; // false for a field left empty without qualifiers
    std::vector<Span> m_spans;
    qsizetype m_fieldStart = 0; // in the text fed
    QString m_field;
    qsizetype m_recordSize = 0;
    bool m_inQuotes = false, m_quoteClosed = false, m_quoted = false, m_afterCr = false;
    bool m_recordStarted = false;
    bool m_endedInQuotes = false;
    bool m_afterClosingQuote = false; // only blanks since a value's closing qualifier
    qsizetype m_lines = 0;            // line breaks fed so far (CR LF one)
    bool m_lineCr = false;            // the last character fed was a CR
    qsizetype m_closedEarlyLine = 0;
    Overflow m_overflow = Overflow::None;
    qsizetype m_records = 0; // given to the sink
    qsizetype m_fed = 0;     // characters fed before the text being read
    qsizetype m_recordStart = 0, m_recordEnd = 0;
};
} // namespace ado
