/*
 * Keeps a rich text as lists that change together: one format index for each character, and one
 * paragraph more than there are line feeds. Text comes in by appending, or by replacing a range
 * with another document or a single line, and these edits also refresh the sorted line feed
 * positions from which a position's paragraph is found. The range edits settle their paragraphs
 * from the old positions before they change the text. Formats sit in a table, and the characters
 * carry indexes into it.
 */
#include "RichTextDocument.h"

#include <algorithm>
#include <tuple>

namespace richtext {
RichTextDocument::RichTextDocument() {
    paragraphs_.emplace_back();
}

int RichTextDocument::addFormat(const CharFormat &format) {
    return formats_.add(format);
}

// Counts the line feeds strictly before the position. In "a CR LF b" the line feed is at 2, so
// positions 0 to 2 give paragraph 0 and position 3 gives paragraph 1.
int RichTextDocument::paragraphAt(int position) const {
    return int(std::lower_bound(lineFeeds_.begin(), lineFeeds_.end(), position) -
               lineFeeds_.begin());
}

// Entries before the position stay valid, so the scan starts there; append passes the old length
// and so reads just the new characters.
void RichTextDocument::findLineFeedsFrom(int position) {
    lineFeeds_.erase(std::lower_bound(lineFeeds_.begin(), lineFeeds_.end(), position),
                     lineFeeds_.end());
    for (int i = position; i < length(); ++i)
        if (text_[i] == u'\n') lineFeeds_.push_back(i);
}

void RichTextDocument::reserve(int characters) {
    text_.reserve(characters);
    charFormats_.reserve(size_t(characters));
}

// Adds no paragraph, so the characters must hold no line feed; breaks go through appendBreak,
// which keeps paragraphs and line feeds in step.
void RichTextDocument::append(QStringView chars, int formatIndex) {
    const int end = length();
    text_.append(chars);
    findLineFeedsFrom(end);
    charFormats_.insert(charFormats_.end(), size_t(chars.size()), formatIndex);
}

void RichTextDocument::appendBreak(int formatIndex, const ParaFormat &closedParagraph) {
    text_.append(u"\r\n");
    lineFeeds_.push_back(length() - 1);
    charFormats_.insert(charFormats_.end(), 2, formatIndex);
    paragraphs_.back() = closedParagraph;
    paragraphs_.emplace_back();
}

void RichTextDocument::removeTrailingBreak() {
    if (!text_.endsWith(u"\r\n") || paragraphs_.size() < 2) return;
    text_.chop(2);
    lineFeeds_.pop_back();
    charFormats_.resize(charFormats_.size() - 2);
    // The paragraph that the break closed becomes the last one again and keeps the format it was
    // closed with.
    paragraphs_.pop_back();
}

std::pair<int, int> RichTextDocument::wholeBreaksRange(int start, int length) const {
    const int n = this->length();
    start = std::clamp(start, 0, n);
    int end = std::clamp(start + std::max(length, 0), start, n);
    // A break is one unit: a range may not start or end between its CR and LF.
    auto splitsBreak = [&](int p) { return p > 0 && p < n && text_[p] == u'\n'; };
    // Both ends move forward past the LF. In "a CR LF b", start 1 and length 1 put the end at 2,
    // on the LF, so the range becomes 1 to 3.
    if (splitsBreak(start)) ++start;
    if (splitsBreak(end)) ++end;
    return {start, std::max(start, end)};
}

int RichTextDocument::replace(int start, int length, const RichTextDocument &insert) {
    int end = 0;
    std::tie(start, end) = wholeBreaksRange(start, length);

    const int firstPara = paragraphAt(start);
    const int lastPara = paragraphAt(end);
    std::vector<ParaFormat> paragraphs(paragraphs_.begin(), paragraphs_.begin() + firstPara);
    // The insert's last paragraph is left out, since its text runs on into the paragraph the range
    // ended in. A one-line insert within one paragraph therefore leaves the list unchanged.
    paragraphs.insert(paragraphs.end(), insert.paragraphs_.begin(), insert.paragraphs_.end() - 1);
    paragraphs.insert(paragraphs.end(), paragraphs_.begin() + lastPara, paragraphs_.end());
    paragraphs_ = std::move(paragraphs);

    std::vector<int> formats;
    formats.reserve(insert.charFormats_.size());
    // The insert's indexes belong to its own table; each one in use is translated once, and -1
    // marks those not met yet.
    std::vector<int> mapped(insert.formats_.size(), -1);
    for (int f : insert.charFormats_) {
        if (mapped[f] < 0) mapped[f] = addFormat(insert.formats_[f]);
        formats.push_back(mapped[f]);
    }
    text_.replace(start, end - start, insert.text_);
    findLineFeedsFrom(start);
    charFormats_.erase(charFormats_.begin() + start, charFormats_.begin() + end);
    charFormats_.insert(charFormats_.begin() + start, formats.begin(), formats.end());
    return start;
}

int RichTextDocument::replaceWithLine(int start, int length, QStringView line,
                                      const CharFormat &format) {
    int end = 0;
    std::tie(start, end) = wholeBreaksRange(start, length);
    // The paragraphs the range ran across join the one it ends in.
    paragraphs_.erase(paragraphs_.begin() + paragraphAt(start),
                      paragraphs_.begin() + paragraphAt(end));
    // The format joins the table only when some character takes it.
    const int f = line.isEmpty() ? 0 : addFormat(format);
    // The paragraph lookups above read the old line feed positions, so the text may change only
    // after them.
    text_.replace(start, end - start, line.data(), line.size());
    findLineFeedsFrom(start);
    charFormats_.erase(charFormats_.begin() + start, charFormats_.begin() + end);
    charFormats_.insert(charFormats_.begin() + start, size_t(line.size()), f);
    return start;
}

QString RichTextDocument::normalizeBreaks(const QString &text) {
    // A text of one line, as a merged field's value mostly is, is shared as it is.
    const auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
    if (std::none_of(text.begin(), text.end(), isLineEnd)) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\r') {
            out.append(u"\r\n");
            // CR LF counts as one line end, while LF CR or CR CR LF gives two breaks.
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else if (c == u'\n') {
            out.append(u"\r\n");
        } else {
            out.append(c);
        }
    }
    return out;
}

RichTextDocument RichTextDocument::fromPlainText(const QString &text, const CharFormat &format,
                                                 const ParaFormat &paragraph) {
    RichTextDocument doc;
    const int f = doc.addFormat(format);
    const QString normal = normalizeBreaks(text);
    qsizetype from = 0;
    for (;;) {
        qsizetype at = normal.indexOf(u"\r\n", from);
        if (at < 0) break;
        doc.append(QStringView(normal).mid(from, at - from), f);
        doc.appendBreak(f, paragraph);
        from = at + 2;
    }
    // What follows the last break may be empty: "a" and a line feed give two paragraphs, the
    // second without text.
    doc.append(QStringView(normal).mid(from), f);
    doc.setLastParagraph(paragraph);
    doc.setEndFormat(format);
    return doc;
}
} // namespace richtext
