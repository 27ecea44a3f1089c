/*
 * Turns RTF into a RichTextDocument in one pass, or wraps text that is not RTF as a plain
 * document. The main loop splits the input into braces, control words, control symbols and text;
 * an opening brace copies the current state, which says where text goes and how it looks, and the
 * closing brace drops the copy. Escaped bytes of double-byte code pages wait in a buffer until
 * other input ends their run, so the buffer is flushed before other text is added. Fonts and
 * colours are collected as their tables are met, and a change counter tells when a format made
 * from them is out of date.
 */
#include "RtfReader.h"

#include "Charsets.h"
#include "platform/codepage/Cp1252.h"

#include <QByteArray>
#include <algorithm>
#include <map>

namespace richtext {
namespace {
// Where the text of a group goes. Nested groups inherit it with the copied state, so everything
// inside a skipped group is skipped too.
enum class Dest { Body, FontTable, ColorTable, Skip };

// RTF's own default size for text without \fs: 12 points.
constexpr int kRtfDefaultHalfPoints = 24;

// What a group inherits from the one around it and loses at its closing brace. The cached format
// is copied as well, so a nested group that changes nothing reuses it.
struct State {
    Dest dest = Dest::Body;
    int font = -1; // -1: the document's default font (\deff)
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int color = 0; // colour table index; 0 is the automatic colour
    int uc = 1;    // fallback characters after \uN
    ParaFormat para;
    int cachedFormat = -1;
    uint64_t cachedGeneration = 0; // the tables' generation the cached format was made in
};

struct Font {
    QString name;
    int charset = -1; // -1: no \fcharset; the font's bytes are in the document's code page
};

// Destinations whose text is never shown.
bool isSkippedDestination(QStringView word) {
    // These words count only as the first token of a group; the group's text is then dropped up to
    // its closing brace.
    static const char16_t *const kWords[] = {
        u"stylesheet",
        u"info",
        u"pict",
        u"object",
        u"header",
        u"headerl",
        u"headerr",
        u"headerf",
        u"footer",
        u"footerl",
        u"footerr",
        u"footerf",
        u"footnote",
        u"annotation",
        u"fldinst",
        u"filetbl",
        u"revtbl",
        u"listtable",
        u"listoverridetable",
        u"themedata",
        u"colorschememapping",
        u"latentstyles",
        u"datastore",
        u"xmlnstbl",
        u"generator",
        u"pgdsctbl",
        u"xe",
        u"tc",
        u"rxe",
        u"txe",
        u"atnid",
        u"atnauthor",
        u"nonshppict",
        u"shpinst",
        u"template",
        u"userprops",
        u"private",
        u"bkmkstart",
        u"bkmkend",
        u"rsidtbl",
    };
    for (const char16_t *w : kWords)
        if (word == QStringView(w)) return true;
    return false;
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Breaks come only from \par and its kin, and no other control character that an escape spells
// (\u0, \'1b) reaches the text, which goes on to printers' raw command streams: only the tab
// stays.
bool isDroppedControl(QChar c) {
    return c.unicode() < 0x20 && c != u'\t';
}
QString withoutControls(QStringView chars) {
    QString kept;
    kept.reserve(chars.size());
    for (QChar c : chars)
        if (!isDroppedControl(c)) kept += c;
    return kept;
}

// Answers -1 for a character that is no hex digit, which lets the caller reject a broken escape.
int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// Reads one string once: run() moves the finished document out, and the string is held by
// reference, so it must outlive the reader.
class Reader {
public:
    Reader(const QString &rtf, const CharFormat &defaultFormat)
        : in_(rtf), default_(defaultFormat) {
        doc_.reserve(int(rtf.size() / 2));
        root_.halfPoints = kRtfDefaultHalfPoints;
        stack_.push_back(root_);
    }

    RichTextDocument run();

private:
    // The stack is never empty, because closeGroup keeps the last level. The reference points into
    // a vector and must not be held across openGroup, whose push may move the levels.
    State &state() { return stack_.back(); }
    void openGroup();
    void closeGroup();
    void controlWord(QStringView word, bool hasParam, int param);
    void controlSymbol(QChar symbol);
    void textChar(QChar c);
    void byte(unsigned char b);
    void put(QStringView chars);
    void flushBytes();
    void paragraphBreak();
    int currentFormat();
    int currentCodePage();
    const Font *fontOf(int number) const;
    void commitFontEntry();
    void commitColor();
    // Counts one fallback character after \uN; true when the token is to be dropped.
    bool consumeFallback() {
        if (skipFallback_ <= 0) return false;
        --skipFallback_;
        return true;
    }

    const QString &in_;
    qsizetype pos_ = 0;
    CharFormat default_;
    State root_;
    std::vector<State> stack_;
    int overflowDepth_ = 0; // groups opened beyond the depth we keep
    // True from an opening brace to the first token after it, the one place where a destination
    // word or \* is obeyed.
    bool groupStart_ = false;
    int skipFallback_ = 0;

    int ansiCodePage_ = 1252;
    int defaultFont_ = 0;
    // Counts the changes of the font and colour tables (and of the default font): a format
    // cached at any group level is stale once it moved on, without visiting every level.
    uint64_t generation_ = 0;
    std::map<int, Font> fonts_;
    std::vector<uint32_t> colors_;
    std::vector<bool> colorIsAuto_;

    // The font table entry being read.
    int entryNumber_ = 0;
    int entryCharset_ = -1;
    QString entryName_;
    // The colour table entry being read.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    QByteArray bytes_; // escaped bytes waiting to be read in their code page
    // The last held byte was a lead byte, so the next byte completes its character.
    bool expectTrail_ = false;
    // The place, format and code page that the held bytes were read under; flushBytes uses these,
    // as the current state may have changed since.
    Dest bytesDest_ = Dest::Body;
    int bytesFormat_ = -1;
    int bytesCodePage_ = 1252;

    RichTextDocument doc_;
    bool textSinceBreak_ = false;
    bool endsWithBreak_ = false;
    // The format of the last text or break added, which becomes the format of the final paragraph
    // mark.
    int lastFormat_ = -1;
    // The paragraph format last in force in the body, kept here because the closing brace drops
    // the state that held it.
    ParaFormat lastPara_;
};

// A number that is not in the table falls back to the default font: \f5 with just font 0 listed
// and no \deff gives font 0. The answer is null when the default font is not listed either.
const Font *Reader::fontOf(int number) const {
    auto it = fonts_.find(number < 0 ? defaultFont_ : number);
    if (it == fonts_.end() && number >= 0) it = fonts_.find(defaultFont_);
    return it == fonts_.end() ? nullptr : &it->second;
}

// Builds the format from the state once and keeps its index until a format word clears it or the
// tables change. Of the caller's default format just the font name and character set are used; the
// size comes from the state.
int Reader::currentFormat() {
    State &s = state();
    if (s.cachedFormat >= 0 && s.cachedGeneration == generation_) return s.cachedFormat;
    CharFormat f;
    if (const Font *font = fontOf(s.font)) {
        f.fontName = font->name;
        f.charset = std::max(font->charset, 0);
    } else {
        f.fontName = default_.fontName;
        f.charset = default_.charset;
    }
    f.halfPoints = s.halfPoints;
    f.bold = s.bold;
    f.italic = s.italic;
    f.underline = s.underline;
    f.strikeOut = s.strikeOut;
    // Index 0, an index outside the table and an entry without components leave the colour that a
    // new CharFormat has.
    if (s.color > 0 && s.color < int(colors_.size()) && !colorIsAuto_[s.color])
        f.color = colors_[s.color];
    s.cachedFormat = doc_.addFormat(f);
    s.cachedGeneration = generation_;
    return s.cachedFormat;
}

// A font without \fcharset, and text outside any font, read their bytes in the document's code
// page (\ansicpg, \mac, \pc); the box's own default font counts as such text unless it names
// a character set of its own.
int Reader::currentCodePage() {
    int charset = -1;
    if (state().dest == Dest::FontTable)
        charset = entryCharset_;
    else if (const Font *font = fontOf(state().font))
        charset = font->charset;
    else if (default_.charset != 0)
        charset = default_.charset;
    return charset < 0 ? ansiCodePage_ : charsets::codePageOfCharset(charset, ansiCodePage_);
}

// Adds text straight to its destination, so bytes still held must be flushed first or they would
// land after it.
void Reader::put(QStringView chars) {
    if (std::any_of(chars.begin(), chars.end(), isDroppedControl)) {
        const QString kept = withoutControls(chars);
        // The filtered text holds no dropped control any more, so this call goes one level deep at
        // most.
        if (!kept.isEmpty()) put(kept);
        return;
    }
    switch (state().dest) {
    case Dest::Body: {
        int f = currentFormat();
        doc_.append(chars, f);
        lastFormat_ = f;
        textSinceBreak_ = true;
        endsWithBreak_ = false;
        break;
    }
    case Dest::FontTable:
        entryName_.append(chars);
        break;
    default:
        break;
    }
}

// Decodes the held bytes as one run, since a double-byte character can be decoded only with both
// its bytes together.
void Reader::flushBytes() {
    if (bytes_.isEmpty()) return;
    const QString text = withoutControls(charsets::decode(bytes_, bytesCodePage_));
    bytes_.clear();
    expectTrail_ = false;
    if (bytesDest_ == Dest::Body) {
        doc_.append(text, bytesFormat_);
        lastFormat_ = bytesFormat_;
        textSinceBreak_ = true;
        endsWithBreak_ = false;
    } else if (bytesDest_ == Dest::FontTable) {
        entryName_.append(text);
    }
}

void Reader::byte(unsigned char b) {
    const Dest dest = state().dest;
    if (dest != Dest::Body && dest != Dest::FontTable) return;
    const int format = dest == Dest::Body ? currentFormat() : -1;
    const int codePage = currentCodePage();
    // Held bytes come from a double-byte code page, so a change to a single-byte one is caught
    // here and the put below cannot overtake them.
    if (!bytes_.isEmpty() &&
        (dest != bytesDest_ || format != bytesFormat_ || codePage != bytesCodePage_))
        flushBytes();
    if (!charsets::isDoubleByte(codePage)) {
        // A byte of a single-byte code page is one character on its own.
        const QChar c{charsets::decodeByte(b, codePage)};
        put(QStringView(&c, 1));
        return;
    }
    bytesDest_ = dest;
    bytesFormat_ = format;
    bytesCodePage_ = codePage;
    bytes_.append(char(b));
    // A trail byte may itself lie in the lead range: for \'82\'82 in code page 932 the first byte
    // sets the flag and the second clears it, instead of starting another character.
    if (expectTrail_)
        expectTrail_ = false;
    else if (charsets::isLeadByte(b, codePage))
        expectTrail_ = true;
}

void Reader::textChar(QChar c) {
    // Fallback characters are counted before anything else, so a dropped semicolon does not end a
    // table entry.
    if (consumeFallback()) return;
    const Dest dest = state().dest;
    if (dest == Dest::Skip) return;
    if (dest == Dest::ColorTable) {
        if (c == u';') commitColor();
        return;
    }
    if (dest == Dest::FontTable && c == u';') {
        flushBytes();
        commitFontEntry();
        return;
    }
    if (c.unicode() < 0x20 && c != u'\t') return;
    // The trail byte of a double-byte character may stand unescaped.
    if (expectTrail_ && c.unicode() < 0x80) {
        // In code page 932, \'83 followed by a plain e makes the pair 83 65, which is one
        // character.
        byte(static_cast<unsigned char>(c.unicode()));
        return;
    }
    // A character above ASCII came from a byte of a code-page-1252 reading of the RTF; in a font
    // of another code page that byte means another character.
    if (c.unicode() >= 0x80) {
        // For a font in code page 1251, U+00E9 goes back to byte E9 and is decoded as U+0439. A
        // character that code page 1252 lacks gives a negative value and is added as it is.
        int b = cp1252::fromUnicode(c.unicode());
        if (b >= 0 && currentCodePage() != 1252) {
            byte(static_cast<unsigned char>(b));
            return;
        }
    }
    flushBytes();
    put(QStringView(&c, 1));
}

// The two break characters take the current format, and the paragraph they close takes the current
// paragraph format. Outside the body the break is dropped.
void Reader::paragraphBreak() {
    flushBytes();
    if (state().dest != Dest::Body) return;
    int f = currentFormat();
    doc_.appendBreak(f, state().para);
    lastFormat_ = f;
    textSinceBreak_ = false;
    endsWithBreak_ = true;
}

void Reader::commitFontEntry() {
    Font font;
    font.name = entryName_.trimmed();
    font.charset = entryCharset_;
    // An entry with neither a name nor a character set is not stored; a number given twice keeps
    // the later entry.
    if (!font.name.isEmpty() || entryCharset_ >= 0) fonts_[entryNumber_] = font;
    entryName_.clear();
    entryCharset_ = -1;
    ++generation_;
}

void Reader::commitColor() {
    // Red goes in the lowest byte: 255, 128 and 0 give 0x0080FF.
    colors_.push_back(uint32_t(red_ & 0xFF) | uint32_t(green_ & 0xFF) << 8 |
                      uint32_t(blue_ & 0xFF) << 16);
    // An entry closed without any component, as the leading semicolon of a colour table usually
    // is, is the automatic colour but still takes up an index.
    colorIsAuto_.push_back(!colorSet_);
    red_ = green_ = blue_ = 0;
    colorSet_ = false;
    ++generation_;
}

void Reader::openGroup() {
    flushBytes();
    skipFallback_ = 0;
    // Deeper groups are merely counted, and their contents act on the innermost state kept;
    // closeGroup takes them off the count first, so the braces still pair up.
    if (stack_.size() >= 2000) {
        ++overflowDepth_;
        return;
    }
    stack_.push_back(stack_.back());
    groupStart_ = true;
}

void Reader::closeGroup() {
    // Bytes that end a font name must reach the name before the check below looks at it.
    flushBytes();
    skipFallback_ = 0;
    groupStart_ = false;
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    // Stores a font whose semicolon is missing. After a normal entry the name is already empty, so
    // nothing is stored twice.
    if (state().dest == Dest::FontTable && !entryName_.trimmed().isEmpty()) commitFontEntry();
    if (stack_.size() <= 1) return; // a surplus closing brace
    const Dest leaving = state().dest;
    stack_.pop_back();
    // Stores a last colour whose semicolon is missing, but only when the table itself is left and
    // a component was given.
    if (leaving == Dest::ColorTable && state().dest != Dest::ColorTable && colorSet_) commitColor();
    if (stack_.size() == 1) pos_ = in_.size(); // the document's closing brace ends the reading
}

void Reader::controlSymbol(QChar symbol) {
    if (symbol == u'*') {
        // The word after \* is no longer the first token of the group, so even a known destination
        // stays skipped here.
        if (groupStart_) state().dest = Dest::Skip;
        return;
    }
    if (symbol == u'\'') {
        int hi = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
        int lo = pos_ + 1 < in_.size() ? hexValue(in_[pos_ + 1]) : -1;
        // Nothing is consumed for a broken escape, so the characters after the quote are read as
        // ordinary input.
        if (hi < 0 || lo < 0) return;
        // The digits are passed before the fallback check, so that a dropped \'hh counts as one
        // character and leaves no digits behind in the text.
        pos_ += 2;
        if (consumeFallback()) return;
        byte(static_cast<unsigned char>(hi * 16 + lo));
        return;
    }
    if (consumeFallback()) return;
    switch (symbol.unicode()) {
    case u'\\':
    case u'{':
    case u'}': {
        flushBytes();
        put(QStringView(&symbol, 1));
        break;
    }
    case u'~':
        flushBytes();
        put(u"\u00A0");
        break;
    case u'_':
        flushBytes();
        put(u"-");
        break;
    // A backslash at the end of a line acts like \par, whereas a bare line end in the RTF means
    // nothing.
    case u'\r':
    case u'\n':
        paragraphBreak();
        break;
    case u'\t':
        flushBytes();
        put(u"\t");
        break;
    default:
        break; // \- \| \: and others show nothing
    }
}

void Reader::controlWord(QStringView w, bool hasParam, int param) {
    const bool atGroupStart = groupStart_;
    State &s = state();
    // \b and \b1 switch on, \b0 switches off.
    auto on = [&] { return !hasParam || param != 0; };
    // Clears the cached index of this group alone; the outer groups keep theirs, as their formats
    // did not change.
    auto formatChanged = [&] { s.cachedFormat = -1; };

    if (w == u"bin") {
        // Binary data: its bytes are skipped whole, whatever they hold.
        qsizetype n = hasParam && param > 0 ? param : 0;
        // Runs ahead of the destination checks, because braces or backslashes in the data of a
        // skipped picture would otherwise be read as RTF.
        pos_ = std::min(in_.size(), pos_ + n);
        return;
    }
    if (atGroupStart) {
        if (w == u"fonttbl") {
            s.dest = Dest::FontTable;
            return;
        }
        if (w == u"colortbl") {
            s.dest = Dest::ColorTable;
            return;
        }
        if (isSkippedDestination(w)) {
            s.dest = Dest::Skip;
            return;
        }
    }
    if (s.dest == Dest::Skip) return;
    if (w == u"u") {
        if (consumeFallback()) return;
        int code = param < 0 ? param + 65536 : param;
        if (hasParam && code >= 0 && code <= 0xFFFF) {
            flushBytes();
            const QChar c{char16_t(code)};
            put(QStringView(&c, 1));
        }
        skipFallback_ = s.uc;
        return;
    }
    if (consumeFallback()) return;

    // Within the table \f names the entry being defined instead of choosing a font, so these words
    // must not reach the body's branches below.
    if (s.dest == Dest::FontTable) {
        if (w == u"f") {
            flushBytes();
            entryNumber_ = param;
            entryName_.clear();
            entryCharset_ = -1;
        } else if (w == u"fcharset") {
            entryCharset_ = param;
        }
        return;
    }
    if (s.dest == Dest::ColorTable) {
        // The components wait here until a semicolon commits them; other words in the table are
        // ignored.
        int *component = w == u"red"     ? &red_
                         : w == u"green" ? &green_
                         : w == u"blue"  ? &blue_
                                         : nullptr;
        if (component) {
            *component = param;
            colorSet_ = true;
        }
        return;
    }

    if (w == u"par" || w == u"line" || w == u"sect" || w == u"page" || w == u"row") {
        // Together with the tab for \cell this flattens tables: a\cell b\cell\row becomes "a",
        // tab, "b", tab and a break.
        paragraphBreak();
    } else if (w == u"tab" || w == u"cell") {
        flushBytes();
        put(u"\t");
    } else if (w == u"plain") {
        // Resets the character format alone; paragraph settings last until \pard.
        s.font = -1;
        s.halfPoints = kRtfDefaultHalfPoints;
        s.bold = s.italic = s.underline = s.strikeOut = false;
        s.color = 0;
        formatChanged();
    } else if (w == u"f") {
        // Negative numbers become 0, since -1 in the state stands for the default font.
        s.font = std::max(param, 0);
        formatChanged();
    } else if (w == u"fs") {
        // A missing, zero or negative size leaves the current one in force.
        if (hasParam && param > 0) s.halfPoints = std::min(param, 3276);
        formatChanged();
    } else if (w == u"cf") {
        s.color = param;
        formatChanged();
    } else if (w == u"b") {
        s.bold = on();
        formatChanged();
    } else if (w == u"i") {
        s.italic = on();
        formatChanged();
    } else if (w == u"ul" || w == u"uld" || w == u"uldb" || w == u"ulw" || w == u"uldash" ||
               w == u"ulth" || w == u"ulwave" || w == u"uldashd" || w == u"uldashdd") {
        s.underline = on();
        formatChanged();
    } else if (w == u"ulnone") {
        s.underline = false;
        formatChanged();
    } else if (w == u"strike" || w == u"striked") {
        s.strikeOut = on();
        formatChanged();
    } else if (w == u"pard") {
        s.para = ParaFormat();
    } else if (w == u"ql") {
        s.para.alignment = AlignLeft;
    } else if (w == u"qr") {
        s.para.alignment = AlignRight;
    } else if (w == u"qc") {
        s.para.alignment = AlignCenter;
    } else if (w == u"qj") {
        s.para.alignment = AlignJustify;
    } else if (w == u"li") {
        s.para.leftIndent = param;
    } else if (w == u"ri") {
        s.para.rightIndent = param;
    } else if (w == u"fi") {
        s.para.firstIndent = param;
    } else if (w == u"uc") {
        s.uc = std::clamp(param, 0, 16);
    } else if (w == u"ansicpg") {
        // No step of generation_ is needed, as a format holds a character set and not a code page.
        if (param > 0) ansiCodePage_ = param;
    } else if (w == u"mac") {
        ansiCodePage_ = 10000;
    } else if (w == u"pc" || w == u"pca") {
        ansiCodePage_ = 437;
    } else if (w == u"deff") {
        defaultFont_ = param;
        // The tables are unchanged, but formats that fell back to the default font may now be
        // different.
        ++generation_;
    } else {
        // Words that are not listed here add nothing, and the text around them is still read.
        static const struct {
            const char16_t *word;
            const char16_t *text;
        } kSymbols[] = {
            {u"emdash", u"\u2014"},    {u"endash", u"\u2013"},  {u"bullet", u"\u2022"},
            {u"lquote", u"\u2018"},    {u"rquote", u"\u2019"},  {u"ldblquote", u"\u201C"},
            {u"rdblquote", u"\u201D"}, {u"emspace", u"\u2003"}, {u"enspace", u"\u2002"},
            {u"qmspace", u"\u2005"},
        };
        for (const auto &sym : kSymbols)
            if (w == QStringView(sym.word)) {
                flushBytes();
                put(QStringView(sym.text));
                break;
            }
    }
}

RichTextDocument Reader::run() {
    const qsizetype n = in_.size();
    while (pos_ < n) {
        const QChar c = in_[pos_++];
        if (c == u'{') {
            openGroup();
            continue;
        }
        if (c == u'}') {
            closeGroup();
            continue;
        }
        if (c == u'\\') {
            if (pos_ >= n) break;
            const QChar next = in_[pos_];
            if (isAsciiLetter(next)) {
                const qsizetype start = pos_;
                while (pos_ < n && pos_ - start < 32 && isAsciiLetter(in_[pos_])) ++pos_;
                QStringView word = QStringView(in_).mid(start, pos_ - start);
                bool negative = false;
                // A minus is a sign only with a digit behind it; otherwise it stays in the input
                // as text.
                if (pos_ < n && in_[pos_] == u'-' && pos_ + 1 < n && isDigit(in_[pos_ + 1])) {
                    negative = true;
                    ++pos_;
                }
                bool hasParam = false;
                long long value = 0;
                while (pos_ < n && isDigit(in_[pos_])) {
                    hasParam = true;
                    // Further digits are passed over once the value is large enough, so it cannot
                    // overflow before it is cut to the int range below.
                    if (value < 100000000000LL) value = value * 10 + (in_[pos_].unicode() - u'0');
                    ++pos_;
                }
                // One space ends the word and is not text; a second space is.
                if (pos_ < n && in_[pos_] == u' ') ++pos_;
                value = std::min(value, 2147483647LL);
                const int param = int(negative ? -value : value);
                if (word != u"bin") flushBytes();
                controlWord(word, hasParam, param);
            } else {
                ++pos_;
                controlSymbol(next);
            }
            groupStart_ = false;
            // Noted after each token, because a closing brace may take the state away before the
            // reading ends.
            if (state().dest == Dest::Body) lastPara_ = state().para;
            continue;
        }
        // Leaves groupStart_ alone, so a destination word may stand on the line after its brace.
        if (c == u'\r' || c == u'\n') continue;
        // A pending fallback count or a held lead byte needs its characters one at a time, so such
        // text goes through textChar.
        if (state().dest == Dest::Body && skipFallback_ == 0 && bytes_.isEmpty() &&
            c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            // A stretch of plain ASCII text goes in as one piece.
            qsizetype end = pos_;
            while (end < n) {
                const char16_t u = in_[end].unicode();
                if (u < 0x20 || u >= 0x7F || u == u'\\' || u == u'{' || u == u'}') break;
                ++end;
            }
            // Starts one position back, as the first character was already taken from the input.
            put(QStringView(in_).mid(pos_ - 1, end - pos_ + 1));
            pos_ = end;
            groupStart_ = false;
            lastPara_ = state().para;
            continue;
        }
        textChar(c);
        groupStart_ = false;
        if (state().dest == Dest::Body) lastPara_ = state().para;
    }
    flushBytes();

    // A final \par ends the last paragraph and does not open another: a\par gives just "a", and
    // a\par\par gives "a" and one break.
    if (endsWithBreak_ && !textSinceBreak_) {
        doc_.removeTrailingBreak();
    } else {
        doc_.setLastParagraph(lastPara_);
    }
    // Goes back to the outermost state, so that a document without text or breaks takes its end
    // format from there.
    stack_.resize(1);
    // The index stays valid even when the break it came from was just removed, since the format
    // table is not cut back.
    doc_.setEndFormat(doc_.format(lastFormat_ >= 0 ? lastFormat_ : currentFormat()));
    return std::move(doc_);
}
} // namespace

// White space may come before the opening brace, but the rest must match exactly, in lower case.
bool isRtf(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    return QStringView(text).mid(i).startsWith(u"{\\rtf");
}

RichTextDocument readRtf(const QString &rtf, const CharFormat &defaultFormat) {
    if (!isRtf(rtf)) {
        // Plain text keeps its tabs and line breaks but, as rich text, no other control
        // character.
        QString text;
        text.reserve(rtf.size());
        // CR and LF are kept here because fromPlainText turns them into breaks.
        for (QChar c : rtf)
            if (!isDroppedControl(c) || c == u'\r' || c == u'\n') text += c;
        return RichTextDocument::fromPlainText(text, defaultFormat, ParaFormat());
    }
    Reader reader(rtf, defaultFormat);
    return reader.run();
}
} // namespace richtext
