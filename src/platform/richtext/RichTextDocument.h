// The content of a rich-text box: characters with their formats, and paragraphs.
#pragma once
#include "CharFormat.h"
#include "FirstUseTable.h"
#include "ParaFormat.h"

#include <QString>
#include <unordered_map>
#include <utility>
#include <vector>

namespace richtext {
// Paragraph breaks are the two characters CR LF in the text, as the rich-text box counts them;
// every break is a whole pair (a lone CR or LF given to the document becomes one).
class RichTextDocument {
public:
    RichTextDocument();

    const QString &text() const { return text_; }
    int length() const { return int(text_.size()); }
    // The format of the character at a 0-based position.
    const CharFormat &charFormat(int position) const { return formats_[charFormats_[position]]; }
    int formatIndexAt(int position) const { return charFormats_[position]; }
    const CharFormat &format(int index) const { return formats_[index]; }
    int formatCount() const { return int(formats_.size()); }
    // The index of a format in this document's table, adding it when new.
    int addFormat(const CharFormat &format);

    int paragraphCount() const { return int(paragraphs_.size()); }
    const ParaFormat &paragraph(int index) const { return paragraphs_[index]; }
    void setParagraph(int index, const ParaFormat &format) { paragraphs_[index] = format; }
    // The paragraph that holds a position (a break belongs to the paragraph it ends).
    int paragraphAt(int position) const;

    // The format of the final paragraph mark: what an empty document, or text typed at its end,
    // is shown in.
    const CharFormat &endFormat() const { return endFormat_; }
    void setEndFormat(const CharFormat &format) { endFormat_ = format; }

    // Building: characters are appended in one format; a break closes the current paragraph
    // with the given paragraph format.
    void reserve(int characters);
    void append(QStringView chars, int formatIndex);
    void appendBreak(int formatIndex, const ParaFormat &closedParagraph);
    void setLastParagraph(const ParaFormat &format) { paragraphs_.back() = format; }
    // Drops a break at the very end, with the empty paragraph it opened.
    void removeTrailingBreak();

    // Replaces the characters [start, start + length) by the content of another document; the
    // inserted paragraphs take their own formats, the last one merges with the rest of the
    // paragraph the range ended in. A range that splits a break is widened to the whole break.
    // Answers where the inserted text starts.
    int replace(int start, int length, const RichTextDocument &insert);
    // The same for text of one line (no CR or LF) in one format, without building a document
    // of it.
    int replaceWithLine(int start, int length, QStringView line, const CharFormat &format);
    // Gives every character of [start, start + length) the format that change makes of its own.
    template <typename Change> void changeFormats(int start, int length, Change change);
    void setFormatIndex(int position, int formatIndex) { charFormats_[position] = formatIndex; }

    // A document holding plain text in one format; lone CR and LF become breaks.
    // The same text, formats and paragraphs, each format at the same index: what is written of
    // the two is the same.
    bool operator==(const RichTextDocument &other) const {
        return text_ == other.text_ && charFormats_ == other.charFormats_ &&
               formats_ == other.formats_ && paragraphs_ == other.paragraphs_ &&
               endFormat_ == other.endFormat_;
    }

    static RichTextDocument fromPlainText(const QString &text, const CharFormat &format,
                                          const ParaFormat &paragraph);
    static QString normalizeBreaks(const QString &text);

private:
    // The range [start, start + length) within the text, widened to whole breaks.
    std::pair<int, int> wholeBreaksRange(int start, int length) const;
    // Finds the LFs of the text from a position on again, after the text there changed.
    void findLineFeedsFrom(int position);

    QString text_;
    std::vector<int> charFormats_;
    FirstUseTable<CharFormat, CharFormatHash> formats_;
    std::vector<ParaFormat> paragraphs_;
    CharFormat endFormat_;
    // The position of every LF in the text, in order, kept with every change of the text: a
    // position's paragraph is the number of LFs before it, found without reading the text up to
    // it (a long text is measured paragraph by paragraph and character by character).
    std::vector<int> lineFeeds_;
};

template <typename Change>
void RichTextDocument::changeFormats(int start, int length, Change change) {
    std::unordered_map<int, int> mapped;
    for (int i = start; i < start + length; ++i) {
        int old = charFormats_[i];
        auto it = mapped.find(old);
        if (it == mapped.end()) {
            CharFormat f = formats_[old];
            change(f);
            it = mapped.emplace(old, addFormat(f)).first;
        }
        charFormats_[i] = it->second;
    }
}
} // namespace richtext
