// A rich-text box without a window: rich text in and out, plain text, and a selection whose
// format can be read and changed. Positions are 0-based and a paragraph break counts as the two
// characters CR LF. A format question about a selection that mixes values answers no value.
#pragma once
#include "CharFormat.h"
#include "RichTextDocument.h"
#include "RtfWriter.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace richtext {
struct RtfRead;

class RichTextBox {
public:
    RichTextBox() = default;

    // The whole content as RTF; a text that is not RTF loads as plain text in the box's Font.
    // Loading puts the caret at the start.
    QString TextRTF() const;
    void setTextRTF(const QString &rtf);
    // The plain text. Setting it replaces the whole content: the new text takes the format of the
    // first character, the paragraphs the default paragraph format.
    QString Text() const { return doc_.text(); }
    void setText(const QString &text);

    int SelStart() const { return selStart_; }
    // Moves the caret (kept within the text) and empties the selection; false for a negative
    // position, which changes nothing.
    bool setSelStart(int start);
    int SelLength() const { return selLength_; }
    // Kept within the text after SelStart; false for a negative length.
    bool setSelLength(int length);

    QString SelText() const { return doc_.text().mid(selStart_, selLength_); }
    // Replaces the selection by plain text in the format of the first selected character (of
    // the caret when nothing is selected) and puts the caret after it.
    void setSelText(const QString &text);
    // The selection as an RTF document of its own, with a font table of only its fonts.
    QString SelRTF() const;
    // The font table of SelRTF(), without writing the selection.
    std::vector<RtfFont> SelRTFFonts() const;
    // Replaces the selection by rich text in its own formats (plain text as setSelText).
    void setSelRTF(const QString &rtf);

    std::optional<QString> SelFontName() const;
    std::optional<double> SelFontSize() const; // points
    std::optional<bool> SelBold() const;
    std::optional<bool> SelItalic() const;
    std::optional<bool> SelUnderline() const;
    std::optional<bool> SelStrikeThru() const;
    std::optional<uint32_t> SelColor() const; // RGB, red in the low byte
    std::optional<int> SelCharset() const;
    // Whether the font name, size, bold, italic, underline and colour each have one value over
    // the selection (every one of those six answers above is not empty), in one pass.
    bool isSelectionLookUniform() const;
    // 0 left, 1 right, 2 centre (3 justified) of the paragraphs the selection touches.
    std::optional<int> SelAlignment() const;

    // The setters answer false, changing nothing, for a value the box does not take (an empty
    // font name, a size outside 1 to 1638 points, an unknown alignment). On an empty selection
    // they set the format of text typed at the caret.
    bool setSelFontName(const QString &name);
    bool setSelFontSize(double points);
    bool setSelBold(bool on);
    bool setSelItalic(bool on);
    bool setSelUnderline(bool on);
    bool setSelStrikeThru(bool on);
    bool setSelColor(uint32_t color);
    bool setSelCharset(int charset);
    bool setSelAlignment(int alignment);

    uint32_t BackColor() const { return backColor_; }
    void setBackColor(uint32_t color) { backColor_ = color; }
    // The box's default font: what plain text and an emptied box are shown in.
    const CharFormat &Font() const { return font_; }
    void setFont(const CharFormat &font) { font_ = font; }
    // Repaints the box; a box without a window has nothing to paint.
    void refresh() {}

    const RichTextDocument &document() const { return doc_; }
    // Replaces the whole content with a document read before, the caret at the start.
    void setDocument(const RichTextDocument &document);
    // The same, for a box that may hold that document already as setDocument leaves it (a
    // scratch box set up when it is given back and again when it is lent).
    void resetToDocument(const RichTextDocument &document);

private:
    template <typename Get>
    auto selectionValue(Get get) const -> std::optional<decltype(get(CharFormat()))>;
    template <typename Change> bool changeSelection(Change change);
    CharFormat caretFormat() const;
    void insert(const RichTextDocument &content);

    RichTextDocument doc_;
    // What the content was read from while it is unchanged since (else null).
    std::shared_ptr<RtfRead> read_;
    int selStart_ = 0;
    int selLength_ = 0;
    std::optional<CharFormat> typingFormat_; // set on an empty selection, for text typed there
    uint32_t backColor_ = 0xFFFFFF;
    CharFormat font_;
};
} // namespace richtext
