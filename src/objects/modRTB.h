// objects/modRTB.h: reading and changing a rich-text box through its selection: characters,
// paragraphs, wrapped lines and runs, the selection's format (mixed is an answer), its font as a
// logical font, delimited tags around the selection, and making mixed formats uniform.
// Positions are 0-based and a paragraph break counts two (CR LF) unless a comment says 1-based.
#pragma once
#include "platform/gdi/GdiObjects.h"
#include "platform/richtext/RichTextBox.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace devices {
class Surface;
}

// The font of a selection as one value.
struct FontRecord {
    bool Bold = false;
    int32_t Color = 0; // RGB, red in the low byte
    bool Italic = false;
    QString Name;
    double Size = 0; // points
    bool Underline = false;
};

namespace modRTB {
using richtext::RichTextBox;

// Operations on a box answer False, 0, "" or an empty result when there is no box.
bool selectRange(RichTextBox *box, int32_t start, int32_t length);
bool selectCharacter(RichTextBox *box, int32_t position);
bool selectAllText(RichTextBox *box);
int32_t getSelFontSize(RichTextBox *box); // whole points; mixed gives 0
bool getSelBold(RichTextBox *box);
bool getSelItalic(RichTextBox *box);
bool getSelUnderline(RichTextBox *box);
int32_t getSelColor(RichTextBox *box);
int32_t getSelAlignment(RichTextBox *box); // 0 left, 1 right, 2 centre; mixed gives 0
bool isSelectionBlank(RichTextBox *box);
// A field whose value is mixed keeps its empty value.
FontRecord getSelectionFont(RichTextBox *box);
// Bold, colour, name, size, italic and underline in this order, each on its own.
void setSelectionFont(RichTextBox *box, const FontRecord &font);
// The number spelt by the digits from the 1-based position up to the first other character.
int32_t parseNumberAt(const QString &text, int32_t position);

// The paragraphs of the text (no empty last one after a final CR LF).
QStringList getParagraphs(RichTextBox *box);
// One line of a text box: its first position and length in the box's text, and its text.
struct LineRange {
    int32_t start = 0;
    int32_t length = 0;
    QString text;
    bool operator==(const LineRange &) const = default;
};
// The lines of a text box of width w mils: lines that fit w + 20 mils in the font of the
// current selection (measured as the single-format renderer measures a line: tabs to 500-mil
// stops from its start, no spacing, natural width), broken after words when word wrap is on.
// What a break consumes (CR LF, the blank or tab broken at) lies between two lines.
QList<LineRange> getWrappedLineRanges(RichTextBox *box, devices::Surface *device, int32_t width,
                                      bool wordWrap);
QStringList getWrappedLines(RichTextBox *box, devices::Surface *device, int32_t width,
                            bool wordWrap);
// Selects the run at start: up to and with a tab, CR or LF, before the first character that
// makes the selection mixed, or up to end (0-based, inclusive).
bool selectRun(RichTextBox *box, int32_t start, int32_t end);
QString getSelectedText(RichTextBox *box);
QString getSelectedCharacter(RichTextBox *box);
bool hasEscapedCharacters(RichTextBox *box);
int32_t getSelCharset(RichTextBox *box);
bool hasMixedCharsets(RichTextBox *box);
bool isSelectionMixed(RichTextBox *box);
bool isMultiFormatText(RichTextBox *box);
// Selects all text and leaves it selected.
bool isLeftAligned(RichTextBox *box);
// The selection's font on the device: at least one pixel high. No box or device: all zero.
gdi::LogFont getSelectionLogFont(RichTextBox *box, devices::Surface *device);
// Widens [s, e) (0-based, e exclusive; in: the selection) to the whole tags of the delimiters
// that its start or end lies in; True when a tag was taken in.
bool findEnclosingTag(RichTextBox *box, const QString &openString, const QString &closeString,
                      int32_t &s, int32_t &e);
bool selectEnclosingTag(RichTextBox *box, const QString &openString, const QString &closeString);
void unifySelectionFormatting(RichTextBox *box);
void removeMixedFormatting(RichTextBox *box);
} // namespace modRTB
