// objects/modMTF.h: rich text whose characters carry different fonts, sizes, styles or colours:
// straight, in a box with word wrap, and along an ellipse. A paragraph of one format goes whole
// to the single-format routines (modSTF); a mixed one is cut into runs, which share one
// baseline, or into characters. Positions are 0-based in the box's text (CR LF counts two);
// every operation may leave the box's selection anywhere.
#pragma once
#include "platform/richtext/RichTextBox.h"

#include <QString>
#include <cstdint>

namespace devices {
class Surface;
}

namespace modMTF {
using devices::Surface;
using richtext::RichTextBox;

bool drawText(Surface *device, int32_t x, int32_t y, RichTextBox *box, int32_t angle,
              double spacing, double widthScaling);
// The widest paragraph and the sum of the line heights, each starting from 1.
bool measureText(Surface *device, RichTextBox *box, double spacing, double widthScaling,
                 int32_t &width, int32_t &height);
// Paragraph by paragraph into the box; usedHeight is the height the paragraphs took.
bool drawTextInBox(Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                   RichTextBox *box, int32_t angle, double spacing, double widthScaling,
                   bool wordWrap, int32_t &usedHeight);
// Wraps and draws the one mixed paragraph the box holds: every line keeps the paragraph's
// alignment and holds at least one character.
bool drawParagraphInBox(Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                        RichTextBox *box, int32_t angle, double spacing, double widthScaling,
                        bool wordWrap, int32_t &usedHeight);
// Each paragraph on its own ellipse about (cx, cy); width scaling is 1 on this path.
bool drawCircularText(Surface *device, RichTextBox *box, int32_t cx, int32_t cy, int32_t rx,
                      int32_t ry, int32_t angle, int32_t direction, double spacing);
// The line of runs from first to last (inclusive): the sum of the widths, the largest line
// advance and the largest ascent.
bool measureRuns(Surface *device, RichTextBox *box, int32_t first, int32_t last, double spacing,
                 double widthScaling, int32_t &width, int32_t &height, int32_t &ascent);
// The runs along one baseline starting at (x, y), each in its own font and colour.
bool drawRuns(Surface *device, int32_t x, int32_t y, RichTextBox *box, int32_t first, int32_t last,
              double angle, double spacing, double widthScaling, int32_t lineOffset);
// The width of the word starting at the position of the rich text (0 when it starts with a
// blank), each character in its own font.
int32_t getWordWidth(Surface *device, const QString &rtf, double spacing, double widthScaling,
                     int32_t position);
bool drawCircularRuns(Surface *device, RichTextBox *box, int32_t first, int32_t last, int32_t cx,
                      int32_t cy, int32_t rx, int32_t ry, double startAngle, int32_t direction,
                      double spacing);
// The ellipse and start-angle offset of one line of a block of the given height: direction 0
// hangs the block inside the ellipse (first line innermost), any other puts the first line's
// tops on it. False when the ascent reaches either radius.
bool placeCircularLine(int32_t blockHeight, int32_t lineAscent, int32_t cx, int32_t cy, int32_t rx,
                       int32_t ry, int32_t direction, int32_t lineTop, int32_t lineOffset,
                       int32_t &lineRx, int32_t &lineRy, double &angleOffset);
} // namespace modMTF
