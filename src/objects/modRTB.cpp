#include "modRTB.h"

#include "foundation/modNumericHandler.h"
#include "foundation/modStringHandler.h"
#include "modSTF.h"
#include "platform/devices/Surface.h"
#include "platform/richtext/Charsets.h"
#include "platform/vb/VbNumber.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace modRTB {
namespace {
// The 1-based position of the last occurrence of needle lying wholly within the first `end`
// characters of text; 0 when there is none (or end lies beyond the text).
qsizetype lastIndexEndingBy(const QString &text, const QString &needle, qsizetype end) {
    if (needle.isEmpty() || end > text.size() || end < needle.size()) return 0;
    return text.lastIndexOf(needle, end - needle.size()) + 1;
}

// The body of a selection's RTF: what follows its font and colour tables. Escapes are looked
// for there only, so that a font name spelt with escapes is not taken for the selected text.
QString rtfBody(const QString &rtf) {
    const qsizetype at = rtf.indexOf(u"\\viewkind");
    return at < 0 ? rtf : rtf.mid(at);
}

// True when the last "\u" of the text is an escape with four digits and "?" for fallback.
bool endsInUnicodeEscape(const QString &body, qsizetype *digitsAt = nullptr) {
    const qsizetype b = body.lastIndexOf(u"\\u");
    if (b < 0 || b + 6 >= body.size() || body[b + 6] != u'?') return false;
    for (qsizetype i = b + 2; i < b + 6; ++i)
        if (!body[i].isDigit()) return false;
    if (digitsAt) *digitsAt = b + 2;
    return true;
}

// Characters the RTF writer writes as themselves (or as a control word): no byte or Unicode
// escape, nor a backslash that could read as the start of one.
bool writtenPlain(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0x7F && u != u'\\') || u == u'\r' || u == u'\n' || u == u'\t';
}

// The selected text, read in place.
QStringView selectedView(const RichTextBox *box) {
    return QStringView(box->document().text()).mid(box->SelStart(), box->SelLength());
}

// The selection's font table when the selection's RTF holds "\fcharset" only there: no
// backslash in its text or font names, no character set written with a sign. Empty otherwise.
std::vector<richtext::RtfFont> plainFontTable(RichTextBox *box) {
    if (selectedView(box).contains(u'\\')) return {};
    std::vector<richtext::RtfFont> fonts = box->SelRTFFonts();
    for (const richtext::RtfFont &f : fonts)
        if (f.charset < 0 || f.name.contains(u'\\')) return {};
    return fonts;
}

int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}
} // namespace

bool selectRange(RichTextBox *box, int32_t start, int32_t length) {
    if (!box || start < 0 || length < 0) return false;
    box->setSelStart(start);
    box->setSelLength(length);
    return true;
}

bool selectCharacter(RichTextBox *box, int32_t position) {
    return selectRange(box, position, 1);
}

bool selectAllText(RichTextBox *box) {
    return selectRange(box, 0, box ? int32_t(box->Text().size()) : 0);
}

int32_t getSelFontSize(RichTextBox *box) {
    if (!box) return 0;
    const auto size = box->SelFontSize();
    return size ? int32_t(vb::roundHalfEven(*size)) : 0;
}

bool getSelBold(RichTextBox *box) {
    return box && box->SelBold().value_or(false);
}
bool getSelItalic(RichTextBox *box) {
    return box && box->SelItalic().value_or(false);
}
bool getSelUnderline(RichTextBox *box) {
    return box && box->SelUnderline().value_or(false);
}
int32_t getSelColor(RichTextBox *box) {
    return box ? int32_t(box->SelColor().value_or(0)) : 0;
}
int32_t getSelAlignment(RichTextBox *box) {
    return box ? box->SelAlignment().value_or(0) : 0;
}

bool isSelectionBlank(RichTextBox *box) {
    return box && modStringHandler::isBlankText(box->SelText());
}

FontRecord getSelectionFont(RichTextBox *box) {
    FontRecord font;
    if (!box) return font;
    font.Bold = box->SelBold().value_or(false);
    font.Color = int32_t(box->SelColor().value_or(0));
    font.Italic = box->SelItalic().value_or(false);
    font.Name = box->SelFontName().value_or(QString());
    font.Size = box->SelFontSize().value_or(0.0);
    font.Underline = box->SelUnderline().value_or(false);
    return font;
}

void setSelectionFont(RichTextBox *box, const FontRecord &font) {
    if (!box) return;
    // Each on its own: a value the box refuses (an empty name, size 0) is skipped.
    box->setSelBold(font.Bold);
    box->setSelColor(uint32_t(font.Color));
    box->setSelFontName(font.Name);
    box->setSelFontSize(font.Size);
    box->setSelItalic(font.Italic);
    box->setSelUnderline(font.Underline);
}

int32_t parseNumberAt(const QString &text, int32_t position) {
    if (position < 1 || position > text.size()) return 0;
    qsizetype end = position - 1;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 0x80) ++end;
    return modNumericHandler::getLongFromString(text.mid(position - 1, end - (position - 1)));
}

QStringList getParagraphs(RichTextBox *box) {
    QStringList paragraphs;
    if (!box) return paragraphs;
    const QString t = box->Text();
    qsizetype a = 0; // 0-based here
    for (;;) {
        const qsizetype b = t.indexOf(u"\r\n", a);
        if (b < 0) {
            if (a < t.size()) {
                selectRange(box, int32_t(a), int32_t(t.size() - a));
                paragraphs << getSelectedText(box);
            }
            return paragraphs;
        }
        selectRange(box, int32_t(a), int32_t(b - a));
        paragraphs << getSelectedText(box);
        a = b + 2;
    }
}

QList<LineRange> getWrappedLineRanges(RichTextBox *box, devices::Surface *device, int32_t width,
                                      bool wordWrap) {
    QList<LineRange> lines;
    if (!box) return lines;
    const QString t = box->Text();
    if (t.isEmpty()) return {LineRange{}};
    const gdi::LogFont font = getSelectionLogFont(box, device);
    const int32_t n = int32_t(t.size());
    auto addLine = [&](int32_t first, int32_t last) { // 1-based, inclusive
        const int32_t length = std::max(0, last - first + 1);
        selectRange(box, first - 1, length);
        lines << LineRange{first - 1, length, getSelectedText(box)};
    };
    // A character of several code units (beyond 16 bits, or a letter with its combining
    // marks) is measured and moved to the next line whole: lines end only where one ends.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, t);
    int32_t c = 1, d = 1; // the start of the line and the last break candidate, 1-based
    int32_t unit = 1;     // the first code unit of the character ending at i, 1-based
    for (int32_t i = 1; i <= n; ++i) {
        const QChar ch = t[i - 1];
        if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n') d = i;
        characters.setPosition(i);
        if (ch != u'\r' && i < n && !characters.isAtBoundary()) continue;
        const bool tooWide =
            modSTF::getTabbedTextWidth(device, font, 0, 0.0, 1.0, t.mid(c - 1, i - c + 1)) >
            int64_t(width) + modSTF::kWidthSlack;
        const int32_t character = unit;
        unit = i + 1;
        if (ch != u'\r' && !tooWide) continue;
        if (ch != u'\r' && character == c) {
            // At least one character on every line: one wider than the box stands alone.
            addLine(c, i);
            c = d = i + 1;
            continue;
        }
        const bool atWord = wordWrap && d > c;
        addLine(c, atWord ? d - 1 : character - 1);
        int32_t next;
        if (ch == u'\r') {
            next = i + 2;
            ++i; // the LF
        } else if (atWord) {
            next = d + 1; // the blank, tab or break at d is dropped
        } else {
            next = character; // the character that did not fit starts the next line
        }
        c = d = unit = next;
    }
    if (c <= n) addLine(c, n);
    return lines;
}

QStringList getWrappedLines(RichTextBox *box, devices::Surface *device, int32_t width,
                            bool wordWrap) {
    QStringList texts;
    for (const LineRange &line : getWrappedLineRanges(box, device, width, wordWrap))
        texts << line.text;
    return texts;
}

bool selectRun(RichTextBox *box, int32_t start, int32_t end) {
    if (!box || start < 0 || start > end) return false;
    const QString t = box->Text();
    selectCharacter(box, start);
    int32_t p = start;
    for (;;) {
        if (isSelectionMixed(box)) break;
        if (++p > end) break;
        // Character p, 1-based, is the last one selected: a run ends after a tab or a break.
        const QChar last = p - 1 < t.size() ? t[p - 1] : QChar();
        if (last == u'\t' || last == u'\r' || last == u'\n') break;
        selectRange(box, start, p - start + 1);
    }
    selectRange(box, start, p - start);
    return true;
}

QString getSelectedText(RichTextBox *box) {
    if (!box) return QString();
    if (!isSelectionMixed(box) && !hasEscapedCharacters(box)) return box->SelText();
    const int32_t start = box->SelStart();
    const int32_t length = box->SelLength();
    QString text;
    for (int32_t i = start; i < start + length; ++i) {
        selectCharacter(box, i);
        text += getSelectedCharacter(box);
    }
    selectRange(box, start, length);
    return text;
}

QString getSelectedCharacter(RichTextBox *box) {
    if (!box) return QString();
    if (box->SelLength() != 1) return box->SelText();
    const QString selected = box->SelText();
    if (selected.size() == 1 && writtenPlain(selected.front()) && selected.front() != u'\r' &&
        selected.front() != u'\n' && selected.front() != u'\t')
        return selected; // its RTF holds no escape to decode
    const QString body = rtfBody(box->SelRTF());
    const qsizetype a = body.lastIndexOf(u"\\'");
    if (a >= 0 && a + 3 < body.size()) {
        const int hi = hexValue(body[a + 2]), lo = hexValue(body[a + 3]);
        if (hi >= 0 && lo >= 0) {
            // The byte is read in the code page of the selection's font.
            const int codePage = richtext::charsets::codePageOfCharset(getSelCharset(box), 1252);
            return QString(QChar(richtext::charsets::decodeByte(
                static_cast<unsigned char>(hi * 16 + lo), codePage)));
        }
    }
    qsizetype digits = 0;
    if (endsInUnicodeEscape(body, &digits))
        return QString(QChar(char16_t(body.mid(digits, 4).toUInt())));
    return box->SelText();
}

bool hasEscapedCharacters(RichTextBox *box) {
    if (!box) return false;
    const QStringView text = selectedView(box);
    if (std::all_of(text.begin(), text.end(), writtenPlain)) return false;
    const QString body = rtfBody(box->SelRTF());
    return body.contains(u"\\'") || endsInUnicodeEscape(body);
}

int32_t getSelCharset(RichTextBox *box) {
    if (!box) return 0;
    if (const auto fonts = plainFontTable(box); !fonts.empty()) return fonts.back().charset;
    const QString r = box->SelRTF();
    const qsizetype p = r.lastIndexOf(u"\\fcharset");
    if (p < 0) return box->Font().charset;
    return parseNumberAt(r, int32_t(p + 1 + 9));
}

bool hasMixedCharsets(RichTextBox *box) {
    if (!box) return false;
    if (const auto fonts = plainFontTable(box); !fonts.empty())
        return fonts.size() >= 2 && fonts.back().charset != fonts[fonts.size() - 2].charset;
    const QString r = box->SelRTF();
    const qsizetype last = r.lastIndexOf(u"\\fcharset");
    if (last <= 0) return false;
    const qsizetype before = r.lastIndexOf(u"\\fcharset", last - 1);
    if (before < 0) return false;
    return parseNumberAt(r, int32_t(last + 1 + 9)) != parseNumberAt(r, int32_t(before + 1 + 9));
}

bool isSelectionMixed(RichTextBox *box) {
    if (!box) return false;
    return !box->isSelectionLookUniform() || hasMixedCharsets(box);
}

bool isMultiFormatText(RichTextBox *box) {
    if (!box) return false;
    const int32_t start = box->SelStart();
    const int32_t length = box->SelLength();
    selectAllText(box);
    const bool mixed = isSelectionMixed(box);
    selectRange(box, start, length);
    return mixed;
}

bool isLeftAligned(RichTextBox *box) {
    if (!box) return false;
    selectAllText(box);
    const auto alignment = box->SelAlignment();
    return alignment && *alignment == richtext::AlignLeft;
}

gdi::LogFont getSelectionLogFont(RichTextBox *box, devices::Surface *device) {
    gdi::LogFont font;
    font.weight = 0;
    if (!box || !device) return font;
    const int32_t size = getSelFontSize(box);
    font.height = -int(vb::roundHalfEven(std::max(1.0, double(size) * device->dpiY() / 72.0)));
    font.faceName = box->SelFontName().value_or(QString()).left(31);
    font.weight = getSelBold(box) ? 700 : 400;
    font.italic = getSelItalic(box);
    font.underline = getSelUnderline(box);
    font.charSet = uint8_t(getSelCharset(box));
    font.outPrecision = 4;   // OUT_TT_PRECIS
    font.clipPrecision = 16; // CLIP_LH_ANGLES
    return font;
}

bool findEnclosingTag(RichTextBox *box, const QString &openString, const QString &closeString,
                      int32_t &s, int32_t &e) {
    if (!box) return false;
    const QString t = box->Text();
    const int32_t selectionEnd = box->SelStart() + box->SelLength();
    s = box->SelStart();
    e = selectionEnd;
    const qsizetype lo = openString.size(), lc = closeString.size();
    bool found = false;
    // The tag, if any, whose open string is the last one to begin before the position.
    auto tagAround = [&](int32_t position, qsizetype &open, qsizetype &close) {
        const qsizetype from = lastIndexEndingBy(t, openString, position + lo - 1);
        return from > 0 &&
               modStringHandler::findElementBounds(t, from, openString, closeString, open, close);
    };
    qsizetype p = 0, q = 0;
    if (tagAround(s, p, q) && s < q + lc - 1) {
        s = int32_t(p - 1);
        found = true;
        if (e < q + lc) e = int32_t(q + lc - 1);
    }
    if (e == selectionEnd && tagAround(e, p, q) && e < q + lc - 1) {
        e = int32_t(q + lc - 1);
        found = true;
    }
    return found;
}

bool selectEnclosingTag(RichTextBox *box, const QString &openString, const QString &closeString) {
    int32_t s = 0, e = 0;
    if (!findEnclosingTag(box, openString, closeString, s, e)) return false;
    return selectRange(box, s, e - s);
}

void unifySelectionFormatting(RichTextBox *box) {
    if (!box) return;
    const int32_t start = box->SelStart();
    const int32_t length = box->SelLength();
    selectCharacter(box, start);
    const FontRecord first = getSelectionFont(box);
    selectRange(box, start, length);
    if (isSelectionMixed(box)) setSelectionFont(box, first);
}

void removeMixedFormatting(RichTextBox *box) {
    if (!box) return;
    const int32_t start = box->SelStart();
    const int32_t length = box->SelLength();
    selectAllText(box);
    if (isSelectionMixed(box)) {
        const QString t = box->Text();
        box->setTextRTF(QString());
        box->setText(t);
    }
    selectRange(box, start, length);
}
} // namespace modRTB
