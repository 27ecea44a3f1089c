/*
 * Turns a range of a rich-text document into RTF in two passes. The first walks the changes of
 * format to gather the fonts and colours; the second writes the header tables and then the text,
 * naming fonts and colours by their place in those tables. A format must therefore be collected
 * before it is written, the end format included. Both writeRtf calls go through one Writer, and
 * rtfFontTable repeats its first pass for fonts alone. Two pieces of state steer the output:
 * whether the last thing written was a control word, and which format is in force.
 */
#include "RtfWriter.h"

#include "Charsets.h"
#include "FirstUseTable.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace richtext {
namespace {
// Used for fonts whose character set names no code page of its own; it matches the \ansicpg1252 of
// the header.
constexpr int kAnsiCodePage = 1252;

struct FontEntry {
    QString name;
    int charset;
    bool operator==(const FontEntry &) const = default;
};
// Equal entries agree in both name and character set, so both go into the hash. The multiplication
// spreads the small character set number over the high bits before it is mixed with the name's
// hash.
struct FontEntryHash {
    size_t operator()(const FontEntry &e) const noexcept {
        return qHash(e.name) ^ (size_t(e.charset) * 0x9E3779B97F4A7C15ull);
    }
};

// Good for a single run(): the output, the tables and the current format are not reset afterwards.
// The document is held by reference and must outlive the writer.
class Writer {
public:
    Writer(const RichTextDocument &doc, int start, int end, const CharFormat &endFormat)
        : doc_(doc), start_(start), end_(end), endFormat_(endFormat) {}
    QString run();

private:
    int fontNumber(const CharFormat &f) const { return fonts_.find({f.fontName, f.charset}); }
    // Entry 0 of the colour table is the empty one that the lone ";" after \colortbl writes, so
    // the first collected colour is number 1.
    int colorNumber(uint32_t color) const { return colors_.find(color) + 1; }
    void collect(const CharFormat &f);
    void writeFormat(const CharFormat &f);
    void writeParagraph(const ParaFormat &p);
    // No blank is written here. The next plain character adds it if needed, while a following
    // backslash ends the word by itself.
    void word(const char *w) {
        out_ += QLatin1String(w);
        delimit_ = true;
    }
    void word(const char *w, int n) {
        out_ += QLatin1String(w);
        number(n);
        delimit_ = true;
    }
    // A whole number in decimal digits, as QString::number writes it.
    void number(long long n) {
        // The longest 64-bit number takes 20 characters with its sign. to_chars writes no
        // terminating NUL, so the length comes from the end pointer.
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, n);
        out_ += QLatin1String(digits, written.ptr);
    }
    void text(QChar c, int codePage);
    void escapedText(const QString &s, int codePage);

    const RichTextDocument &doc_;
    int start_;
    int end_;
    CharFormat endFormat_;
    // The tables in order of first use.
    FirstUseTable<FontEntry, FontEntryHash> fonts_;
    FirstUseTable<uint32_t> colors_;
    QString out_;
    bool delimit_ = false; // the last thing written was a control word
    // Empty until the first writeFormat, which then has nothing to compare with.
    std::optional<CharFormat> current_;
};

void Writer::collect(const CharFormat &f) {
    fonts_.add({f.fontName, f.charset});
    colors_.add(uint32_t(f.color));
}

// Writes just what differs from the format in force. The first call writes font, size and colour
// in any case, but a style such as bold only when it is on, since RTF starts with the styles off.
// Going from bold to bold italic at the same font, size and colour gives "\i" alone.
void Writer::writeFormat(const CharFormat &f) {
    const CharFormat *c = current_ ? &*current_ : nullptr;
    if (!c || c->fontName != f.fontName || c->charset != f.charset) word("\\f", fontNumber(f));
    if (!c || c->halfPoints != f.halfPoints) word("\\fs", f.halfPoints);
    if (!c || c->color != f.color) word("\\cf", colorNumber(f.color));
    if (c ? c->bold != f.bold : f.bold) word(f.bold ? "\\b" : "\\b0");
    if (c ? c->italic != f.italic : f.italic) word(f.italic ? "\\i" : "\\i0");
    if (c ? c->underline != f.underline : f.underline) word(f.underline ? "\\ul" : "\\ulnone");
    if (c ? c->strikeOut != f.strikeOut : f.strikeOut) word(f.strikeOut ? "\\strike" : "\\strike0");
    current_ = f;
}

void Writer::writeParagraph(const ParaFormat &p) {
    // Resets the paragraph to left alignment without indents, so those defaults need no words of
    // their own.
    word("\\pard");
    switch (p.alignment) {
    case AlignRight:
        word("\\qr");
        break;
    case AlignCenter:
        word("\\qc");
        break;
    case AlignJustify:
        word("\\qj");
        break;
    default:
        break;
    }
    if (p.leftIndent) word("\\li", p.leftIndent);
    if (p.rightIndent) word("\\ri", p.rightIndent);
    if (p.firstIndent) word("\\fi", p.firstIndent);
}

// Printable ASCII but the three characters RTF escapes: written as itself.
bool isPlain(QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x20 && u < 0x7F && u != u'\\' && u != u'{' && u != u'}';
}

void Writer::text(QChar c, int codePage) {
    const char16_t u = c.unicode();
    if (u == u'\t') {
        word("\\tab");
        return;
    }
    if (u >= 0x20 && u < 0x7F) {
        // The blank ends the control word and is swallowed by the reader; without it "\b" followed
        // by "ar" would read as the word "\bar".
        if (delimit_) out_ += u' ';
        delimit_ = false;
        if (u == u'\\' || u == u'{' || u == u'}') out_ += u'\\';
        out_ += c;
        return;
    }
    // Control characters go as \uN: a byte escape of one reads differently in some code pages.
    int b = u < 0x20 ? -1 : charsets::encodeByte(u, codePage);
    if (b >= 0) {
        static const char kHex[] = "0123456789abcdef";
        out_ += QLatin1String("\\'");
        out_ += QLatin1Char(kHex[b >> 4]);
        out_ += QLatin1Char(kHex[b & 15]);
        delimit_ = false;
        return;
    }
    out_ += QLatin1String("\\u");
    number(int16_t(u));
    out_ += u'?';
    delimit_ = false;
}

void Writer::escapedText(const QString &s, int codePage) {
    for (QChar c : s) text(c, codePage);
}

QString Writer::run() {
    for (int i = start_; i < end_; ++i) {
        if (i == start_ || doc_.formatIndexAt(i) != doc_.formatIndexAt(i - 1))
            collect(doc_.charFormat(i));
    }
    // Collected last, so it adds an entry only when the text did not use its font or colour
    // already.
    collect(endFormat_);

    out_.reserve((end_ - start_) + 512);
    out_ += QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
    for (size_t n = 0; n < fonts_.size(); ++n) {
        out_ += QLatin1String("{\\f");
        number(static_cast<long long>(n));
        out_ += QLatin1String("\\fnil\\fcharset");
        number(fonts_[n].charset);
        // The digits of \fcharset were written without word(), so the flag is set by hand; a name
        // starting with a digit would otherwise lengthen the number.
        delimit_ = true;
        escapedText(fonts_[n].name, charsets::codePageOfCharset(fonts_[n].charset, kAnsiCodePage));
        out_ += QLatin1String(";}");
    }
    out_ += QLatin1String("}\r\n{\\colortbl ;");
    for (uint32_t c : colors_.entries()) {
        out_ += QLatin1String("\\red");
        // Red is in the lowest byte: 0x000080FF gives \red255\green128\blue0.
        number(c & 0xFF);
        out_ += QLatin1String("\\green");
        number((c >> 8) & 0xFF);
        out_ += QLatin1String("\\blue");
        number((c >> 16) & 0xFF);
        out_ += u';';
    }
    out_ += QLatin1String("}\r\n");
    delimit_ = false;
    word("\\viewkind4\\uc1");

    const QString &t = doc_.text();
    int para = doc_.paragraphAt(start_);
    writeParagraph(doc_.paragraph(para));
    int codePage = kAnsiCodePage;
    int lastFormat = -1;
    for (int i = start_; i < end_; ++i) {
        const int f = doc_.formatIndexAt(i);
        if (f != lastFormat) {
            const CharFormat &cf = doc_.format(f);
            writeFormat(cf);
            codePage = charsets::codePageOfCharset(cf.charset, kAnsiCodePage);
            lastFormat = f;
        }
        const QChar c = t[i];
        if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') {
            out_ += QLatin1String("\\par\r\n");
            delimit_ = false;
            ++i;
            // Stays on the last paragraph when there is no next one. Paragraph settings carry over
            // \par in RTF, so they are written again only when they differ.
            const int next = std::min(para + 1, doc_.paragraphCount() - 1);
            if (doc_.paragraph(next) != doc_.paragraph(para)) writeParagraph(doc_.paragraph(next));
            para = next;
            continue;
        }
        if (c == u'\n') continue; // the second half of a break cut by the range
        if (isPlain(c)) {
            // A run of characters written as they are, in one go.
            int last = i;
            while (last + 1 < end_ && doc_.formatIndexAt(last + 1) == f && isPlain(t[last + 1]))
                ++last;
            if (delimit_) out_ += u' ';
            delimit_ = false;
            out_.append(t.constData() + i, last - i + 1);
            i = last;
            continue;
        }
        text(c, codePage);
    }
    // Gives the final paragraph mark its format; nothing is written when the last run already had
    // it.
    writeFormat(endFormat_);
    out_ += QLatin1String("\\par\r\n}\r\n");
    return out_;
}
} // namespace

QString writeRtf(const RichTextDocument &doc) {
    return Writer(doc, 0, doc.length(), doc.endFormat()).run();
}

namespace {
// The range within the document and the format the range's RTF ends in.
struct Range {
    int start, end;
    CharFormat endFormat;
};
// Clamps the range to the document. In a document of 10 characters, start 5 and length 3 give [5,
// 8) with the format of character 7; start 12 gives an empty range at 10 with the format of
// character 9.
Range rangeOf(const RichTextDocument &doc, int start, int length) {
    start = std::clamp(start, 0, doc.length());
    const int end = std::clamp(start + std::max(length, 0), start, doc.length());
    const CharFormat endFormat = end > start    ? doc.charFormat(end - 1)
                                 : start > 0    ? doc.charFormat(start - 1)
                                 : doc.length() ? doc.charFormat(0)
                                                : doc.endFormat();
    return {start, end, endFormat};
}
} // namespace

QString writeRtf(const RichTextDocument &doc, int start, int length) {
    const Range r = rangeOf(doc, start, length);
    return Writer(doc, r.start, r.end, r.endFormat).run();
}

std::vector<RtfFont> rtfFontTable(const RichTextDocument &doc, int start, int length) {
    // As Writer::run() collects its fonts: each new font name and character set in the order
    // the range uses them, then the end format's.
    const Range r = rangeOf(doc, start, length);
    std::vector<RtfFont> fonts;
    const auto collect = [&](const CharFormat &f) {
        for (const RtfFont &e : fonts)
            if (e.charset == f.charset && e.name == f.fontName) return;
        fonts.push_back({f.fontName, f.charset});
    };
    for (int i = r.start; i < r.end; ++i)
        if (i == r.start || doc.formatIndexAt(i) != doc.formatIndexAt(i - 1))
            collect(doc.charFormat(i));
    collect(r.endFormat);
    return fonts;
}
} // namespace richtext
