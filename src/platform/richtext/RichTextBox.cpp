#include "RichTextBox.h"

#include "Charsets.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace richtext {
namespace {
bool isBreakChar(QChar c) {
    return c == u'\r' || c == u'\n';
}
} // namespace

// A rich text read, with the RTF its document writes (null until asked for). A text object
// reads its rich text several times over while it is measured and drawn, and writes it back in
// between; the last few texts read are kept by their exact RTF and default font, and nothing
// read from them changes.
struct RtfRead {
    QString rtf;
    CharFormat defaultFormat;
    RichTextDocument document;
    // Boxes that read the same text may be used on other threads. A text known at its reading
    // to write itself is set before the entry is shared and marked done, so that asking for it
    // takes no once-flag (whose first use is a system call: one a merged label).
    std::atomic<bool> writtenSet{false};
    std::once_flag writing;
    QString written;
};

namespace {
constexpr size_t kRtfReadsKept = 8;

// The code page the RTF writer and reader both take for a font's character set.
constexpr int kReadBackCodePage = 1252;

// Whether a character, written in a font of that code page, is read back as itself: a control
// character is dropped, and a byte of a two-byte code page read with the bytes around it.
bool charReadsBack(QChar c, int codePage) {
    const char16_t u = c.unicode();
    if (u == u'\t' || (u >= 0x20 && u < 0x7F)) return true;
    if (u < 0x20) return false;
    const int b = charsets::encodeByte(u, codePage);
    if (b < 0) return true; // written as its code unit
    return !charsets::isDoubleByte(codePage) &&
           charsets::decodeByte(static_cast<unsigned char>(b), codePage) == u;
}

// Whether a format is read back as itself: the reader takes a font name trimmed and up to a
// semicolon, no tab in it, a size from 1 to 3276 half points and a colour of three bytes.
bool formatReadsBack(const CharFormat &f) {
    if (f.charset < 0 || f.halfPoints < 1 || f.halfPoints > 3276 || f.color > 0xFFFFFFu)
        return false;
    if (f.fontName != f.fontName.trimmed()) return false;
    const int codePage = charsets::codePageOfCharset(f.charset, kReadBackCodePage);
    for (QChar c : f.fontName)
        if (c == u';' || c == u'\t' || !charReadsBack(c, codePage)) return false;
    return true;
}

bool paragraphReadsBack(const ParaFormat &p) {
    constexpr int kLeast = std::numeric_limits<int>::min(); // its digits read one less
    return p.alignment >= AlignLeft && p.alignment <= AlignJustify && p.leftIndent != kLeast &&
           p.rightIndent != kLeast && p.firstIndent != kLeast;
}

// Whether the RTF written of a document reads back as that same document whatever the reading
// box's font: every character, format and paragraph reads back as itself, every break is one
// pair in one format, and the formats are numbered in the order the text first uses them (the
// end format last) with none unused, as the reader numbers them. Every character is written in
// a font of the font table, so the box's font is never taken.
bool readsBackAsItself(const RichTextDocument &d) {
    const int formats = d.formatCount();
    std::vector<int> codePages(size_t(formats), -1);
    for (int i = 0; i < formats; ++i) {
        if (!formatReadsBack(d.format(i))) return false;
        for (int j = 0; j < i; ++j)
            if (d.format(j) == d.format(i)) return false;
        codePages[size_t(i)] = charsets::codePageOfCharset(d.format(i).charset, kReadBackCodePage);
    }
    if (!formatReadsBack(d.endFormat())) return false;
    const QString &t = d.text();
    int used = 0; // the formats the text has used so far
    int breaks = 0;
    for (int i = 0; i < d.length(); ++i) {
        const int f = d.formatIndexAt(i);
        if (f > used) return false;
        if (f == used) ++used;
        if (t[i] == u'\r') {
            if (i + 1 >= d.length() || t[i + 1] != u'\n' || d.formatIndexAt(i + 1) != f)
                return false;
            ++i;
            ++breaks;
            continue;
        }
        if (!charReadsBack(t[i], codePages[size_t(f)])) return false; // a lone LF as well
    }
    if (d.paragraphCount() != breaks + 1) return false;
    for (int p = 0; p < d.paragraphCount(); ++p)
        if (!paragraphReadsBack(d.paragraph(p))) return false;
    bool endUsed = false;
    for (int i = 0; i < used && !endUsed; ++i) endUsed = d.format(i) == d.endFormat();
    return formats == (endUsed ? used : used + 1) && (endUsed || d.format(used) == d.endFormat());
}

// The last few texts written from changed documents (a merged label's text, written to be read
// again at once for its drawing), each with the document it was written from. A text read back
// into the same document writes the same text: writing is a function of the document alone.
// A text whose document reads back as itself is not read again at all.
struct Written {
    QString rtf;
    RichTextDocument document;
    bool readsBack;
};
constexpr size_t kWrittenKept = 4;

std::vector<Written> &writtenKept() {
    thread_local std::vector<Written> kept; // the most recent first
    return kept;
}

QString writeRemembered(const RichTextDocument &document) {
    QString rtf = writeRtf(document);
    auto &kept = writtenKept();
    if (kept.size() == kWrittenKept) kept.pop_back();
    kept.insert(kept.begin(), Written{rtf, document, readsBackAsItself(document)});
    return rtf;
}

std::shared_ptr<RtfRead> read(const QString &rtf, const CharFormat &defaultFormat) {
    thread_local std::vector<std::shared_ptr<RtfRead>> kept; // the most recent first
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i]->rtf != rtf || !(kept[i]->defaultFormat == defaultFormat)) continue;
        std::rotate(kept.begin(), kept.begin() + std::ptrdiff_t(i),
                    kept.begin() + std::ptrdiff_t(i) + 1);
        return kept.front();
    }
    auto made = std::make_shared<RtfRead>();
    made->rtf = rtf;
    made->defaultFormat = defaultFormat;
    const auto &written = writtenKept();
    const auto known = std::find_if(written.begin(), written.end(), [&rtf](const Written &w) {
        return w.readsBack && w.rtf == rtf;
    });
    if (known != written.end()) {
        made->document = known->document;
        made->written = made->rtf;
        made->writtenSet.store(true, std::memory_order_relaxed); // not yet shared
    } else {
        made->document = readRtf(rtf, defaultFormat);
        for (const Written &w : written) {
            if (w.rtf != rtf || !(w.document == made->document)) continue;
            made->written = made->rtf;
            made->writtenSet.store(true, std::memory_order_relaxed);
            break;
        }
    }
    if (kept.size() == kRtfReadsKept) kept.pop_back();
    kept.insert(kept.begin(), made);
    return made;
}
} // namespace

QString RichTextBox::TextRTF() const {
    if (!read_) return writeRemembered(doc_);
    RtfRead &entry = *read_;
    if (!entry.writtenSet.load(std::memory_order_acquire))
        std::call_once(entry.writing, [&entry] {
            entry.written = writeRtf(entry.document);
            entry.writtenSet.store(true, std::memory_order_release);
        });
    return entry.written;
}

void RichTextBox::setTextRTF(const QString &rtf) {
    read_ = read(rtf, font_);
    doc_ = read_->document;
    selStart_ = selLength_ = 0;
    typingFormat_.reset();
}

void RichTextBox::setDocument(const RichTextDocument &document) {
    read_.reset();
    doc_ = document;
    selStart_ = selLength_ = 0;
    typingFormat_.reset();
}

void RichTextBox::resetToDocument(const RichTextDocument &document) {
    if (!read_ && selStart_ == 0 && selLength_ == 0 && !typingFormat_ && doc_ == document) return;
    setDocument(document);
}

void RichTextBox::setText(const QString &text) {
    const CharFormat format = doc_.length() ? doc_.charFormat(0) : doc_.endFormat();
    read_.reset();
    doc_ = RichTextDocument::fromPlainText(text, format, ParaFormat());
    selStart_ = selLength_ = 0;
    typingFormat_.reset();
}

bool RichTextBox::setSelStart(int start) {
    if (start < 0) return false;
    selStart_ = std::min(start, doc_.length());
    selLength_ = 0;
    typingFormat_.reset();
    return true;
}

bool RichTextBox::setSelLength(int length) {
    if (length < 0) return false;
    selLength_ = std::min(length, doc_.length() - selStart_);
    typingFormat_.reset();
    return true;
}

CharFormat RichTextBox::caretFormat() const {
    if (typingFormat_) return *typingFormat_;
    const QString &t = doc_.text();
    const int p = selStart_;
    if (p > 0 && !isBreakChar(t[p - 1])) return doc_.charFormat(p - 1);
    if (p < doc_.length() && !isBreakChar(t[p])) return doc_.charFormat(p);
    if (p < doc_.length()) return doc_.charFormat(p);
    return doc_.endFormat();
}

template <typename Get>
auto RichTextBox::selectionValue(Get get) const -> std::optional<decltype(get(CharFormat()))> {
    using Value = decltype(get(CharFormat()));
    if (selLength_ == 0) return get(caretFormat());
    // Paragraph breaks carry a format of their own; it counts only when nothing else is
    // selected.
    const QString &t = doc_.text();
    const int end = selStart_ + selLength_;
    bool onlyBreaks = std::all_of(t.begin() + selStart_, t.begin() + end, isBreakChar);
    std::optional<Value> value;
    int lastFormat = -1;
    for (int i = selStart_; i < end; ++i) {
        if (!onlyBreaks && isBreakChar(t[i])) continue;
        const int f = doc_.formatIndexAt(i);
        if (f == lastFormat) continue;
        lastFormat = f;
        Value v = get(doc_.format(f));
        if (!value)
            value = v;
        else if (!(*value == v))
            return std::nullopt;
    }
    return value;
}

template <typename Change> bool RichTextBox::changeSelection(Change change) {
    read_.reset();
    if (selLength_ == 0) {
        CharFormat f = caretFormat();
        change(f);
        typingFormat_ = f;
    } else {
        doc_.changeFormats(selStart_, selLength_, change);
    }
    if (selStart_ + selLength_ == doc_.length()) {
        CharFormat f = doc_.endFormat();
        change(f);
        doc_.setEndFormat(f);
    }
    return true;
}

std::optional<QString> RichTextBox::SelFontName() const {
    return selectionValue([](const CharFormat &f) { return f.fontName; });
}
std::optional<double> RichTextBox::SelFontSize() const {
    return selectionValue([](const CharFormat &f) { return f.halfPoints / 2.0; });
}
std::optional<bool> RichTextBox::SelBold() const {
    return selectionValue([](const CharFormat &f) { return f.bold; });
}
std::optional<bool> RichTextBox::SelItalic() const {
    return selectionValue([](const CharFormat &f) { return f.italic; });
}
std::optional<bool> RichTextBox::SelUnderline() const {
    return selectionValue([](const CharFormat &f) { return f.underline; });
}
std::optional<bool> RichTextBox::SelStrikeThru() const {
    return selectionValue([](const CharFormat &f) { return f.strikeOut; });
}
std::optional<uint32_t> RichTextBox::SelColor() const {
    return selectionValue([](const CharFormat &f) { return f.color; });
}
std::optional<int> RichTextBox::SelCharset() const {
    return selectionValue([](const CharFormat &f) { return f.charset; });
}

bool RichTextBox::isSelectionLookUniform() const {
    return selectionValue([](const CharFormat &f) {
               return std::tuple(f.fontName, f.halfPoints, f.bold, f.italic, f.underline, f.color);
           })
        .has_value();
}

std::optional<int> RichTextBox::SelAlignment() const {
    const int first = doc_.paragraphAt(selStart_);
    const int last = doc_.paragraphAt(std::max(selStart_, selStart_ + selLength_ - 1));
    const int alignment = doc_.paragraph(first).alignment;
    for (int p = first + 1; p <= last; ++p)
        if (doc_.paragraph(p).alignment != alignment) return std::nullopt;
    return alignment;
}

bool RichTextBox::setSelFontName(const QString &name) {
    if (name.trimmed().isEmpty()) return false;
    return changeSelection([&](CharFormat &f) { f.fontName = name; });
}

bool RichTextBox::setSelFontSize(double points) {
    if (!(points >= 1.0 && points <= 1638.0)) return false;
    const int halfPoints = int(std::nearbyint(points * 2.0));
    return changeSelection([&](CharFormat &f) { f.halfPoints = halfPoints; });
}

bool RichTextBox::setSelBold(bool on) {
    return changeSelection([&](CharFormat &f) { f.bold = on; });
}
bool RichTextBox::setSelItalic(bool on) {
    return changeSelection([&](CharFormat &f) { f.italic = on; });
}
bool RichTextBox::setSelUnderline(bool on) {
    return changeSelection([&](CharFormat &f) { f.underline = on; });
}
bool RichTextBox::setSelStrikeThru(bool on) {
    return changeSelection([&](CharFormat &f) { f.strikeOut = on; });
}
bool RichTextBox::setSelColor(uint32_t color) {
    color &= 0xFFFFFF;
    return changeSelection([&](CharFormat &f) { f.color = color; });
}
bool RichTextBox::setSelCharset(int charset) {
    if (charset < 0 || charset > 255) return false;
    return changeSelection([&](CharFormat &f) { f.charset = charset; });
}

bool RichTextBox::setSelAlignment(int alignment) {
    if (alignment < AlignLeft || alignment > AlignJustify) return false;
    const int first = doc_.paragraphAt(selStart_);
    const int last = doc_.paragraphAt(std::max(selStart_, selStart_ + selLength_ - 1));
    for (int p = first; p <= last; ++p) {
        ParaFormat f = doc_.paragraph(p);
        if (f.alignment == alignment) continue;
        read_.reset();
        f.alignment = alignment;
        doc_.setParagraph(p, f);
    }
    return true;
}

QString RichTextBox::SelRTF() const {
    return writeRtf(doc_, selStart_, selLength_);
}

std::vector<RtfFont> RichTextBox::SelRTFFonts() const {
    return rtfFontTable(doc_, selStart_, selLength_);
}

void RichTextBox::insert(const RichTextDocument &content) {
    read_.reset();
    const int at = doc_.replace(selStart_, selLength_, content);
    selStart_ = std::min(at + content.length(), doc_.length());
    selLength_ = 0;
    typingFormat_.reset();
}

void RichTextBox::setSelText(const QString &text) {
    const CharFormat format = selLength_ > 0 ? doc_.charFormat(selStart_) : caretFormat();
    if (std::any_of(text.begin(), text.end(), isBreakChar)) {
        insert(RichTextDocument::fromPlainText(text, format,
                                               doc_.paragraph(doc_.paragraphAt(selStart_))));
        return;
    }
    // One line, as a merged field's value mostly is: put in place as it is.
    read_.reset();
    const int at = doc_.replaceWithLine(selStart_, selLength_, text, format);
    selStart_ = std::min(at + int(text.size()), doc_.length());
    selLength_ = 0;
    typingFormat_.reset();
}

void RichTextBox::setSelRTF(const QString &rtf) {
    if (!isRtf(rtf)) {
        setSelText(rtf);
        return;
    }
    insert(readRtf(rtf, font_));
}
} // namespace richtext
