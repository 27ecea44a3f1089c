// objects/modSTF.h: text of one format (one font, size, style and colour): laid out line by
// line, in a box, or along an ellipse, and the measuring and output primitives every text path
// uses. Lengths are mils; angles degrees counter-clockwise on the page; spacing is the mils added
// after every character; width scaling stretches the glyphs (1 natural, <= 0 taken as 1). The
// "Use WYSIWYG" preference measures on a screen-resolution reference and places each character
// explicitly, so lines break alike on every device.
#pragma once
#include "ITextMetricsProvider.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/richtext/RichTextBox.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace devices {
class Surface;
}

namespace modSTF {
using devices::Surface;
using richtext::RichTextBox;

constexpr int32_t kTabStop = 500;   // mils between tab stops
constexpr int32_t kWidthSlack = 20; // mils a line may run past its box

// The paragraphs line by line, aligned within the widest, the block turned about (x, y), its
// top-left corner.
bool drawText(Surface *device, int32_t x, int32_t y, RichTextBox *box, int32_t angle,
              double spacing, double widthScaling);
// The wrapped lines within the width, as many as end no more than 20 mils below the height.
bool drawTextInBox(Surface *device, int32_t x, int32_t y, int32_t width, int32_t height,
                   RichTextBox *box, int32_t angle, double spacing, double widthScaling,
                   bool wordWrap, int32_t &usedHeight);
// The widest paragraph plus the overhang and one spacing; the line advance per paragraph.
bool measureText(Surface *device, RichTextBox *box, double spacing, double widthScaling,
                 int32_t &width, int32_t &height);
// One line split at tabs, its baseline starting at (x, y), in the font and colour of the box's
// selection; tab stops counted from the tab origin.
bool drawTabbedLine(Surface *device, int32_t x, int32_t y, RichTextBox *box, const QString &text,
                    double angle, double spacing, double widthScaling, int32_t tabOrigin);
// One line, character by character along the ellipse about (cx, cy): direction 0 counter-
// clockwise with the glyph tops towards the centre, any other clockwise with the tops outwards.
bool drawCircularLine(Surface *device, RichTextBox *box, const QString &text, int32_t cx,
                      int32_t cy, int32_t rx, int32_t ry, double startAngle, int32_t direction,
                      double spacing);
// One string at a point in mils, in the colour of the box's selection; a blank text draws
// nothing and answers True.
bool outputText(Surface *device, const gdi::LogFont &font, int32_t x, int32_t y,
                int horizontalAlignment, int verticalAlignment, RichTextBox *box,
                const QString &text, double angle, double spacing, double widthScaling);
// Alignment codes of the rich-text box: 1 right, 2 centre (the half truncated), others left.
int32_t getAlignmentOffset(int32_t availableWidth, int32_t lineWidth, int32_t alignment);
// The width of a text with tabs: each tab moves to the next 500-mil stop strictly to the right,
// counted from the origin.
int32_t getTabbedTextWidth(Surface *device, const gdi::LogFont &font, int32_t tabOrigin,
                           double spacing, double widthScaling, const QString &text);
int32_t getTextHeight(Surface *device, const gdi::LogFont &font, const QString &text);
// The text split at every tab (the tabs removed); an empty text gives no segment.
QStringList splitAtTabs(const QString &text);
gdi::TextMetrics getTextMetricsInMils(Surface *device, const gdi::LogFont &font);
// WYSIWYG-aware: on the screen-resolution reference when the preference is on.
TextExtent getTextExtent(Surface *device, const gdi::LogFont &font, double spacing,
                         double widthScaling, const QString &text);
// Measured on the device itself, through its scale (zoom applies to the font).
TextExtent getDeviceTextExtent(Surface *device, const gdi::LogFont &font, double spacing,
                               double widthScaling, const QString &text);
// Device-pixel advance of each character (element 0 unused, 1 to n the characters): where the
// device's own prefix widths put them, the difference to the reference width spread evenly.
std::vector<int32_t> getCharacterAdvances(Surface *device, const gdi::LogFont &font,
                                          const QString &text, double spacing, double widthScaling);

// One character set on the ellipse (rx cos a, ry sin a) about (cx, cy) from the angle alpha
// (degrees): drawn centred on its baseline, turned with the curve; alpha moves on by the sweep
// that covers the character's width along the curve (fractions kept). k is +1 counter-clockwise,
// -1 clockwise. False when the character could not be placed.
bool drawCircularCharacter(Surface *device, RichTextBox *box, const gdi::LogFont &font,
                           const QString &character, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                           int k, double spacing, double &alpha);

// The lengths, in code units, of the characters of the text as a reader sees them: a character
// beyond 16 bits and a letter with its combining marks each count as one.
QList<qsizetype> characterLengths(const QString &text);

// One character of a line (its code units [start, start + length)) and whether it shows right
// to left: its own direction or, for a blank or a sign, the one it takes from its neighbours.
struct ShownCharacter {
    qsizetype start = 0, length = 0;
    bool rightToLeft = false;
};
// Whether the text holds a right-to-left character (or a mark that starts right-to-left text).
bool holdsRightToLeft(QStringView text);
// The characters of one line in the order they show from left to right, the line shaped as a
// whole from left to right: the order of the text unless it holds right-to-left characters.
std::vector<ShownCharacter> charactersInDisplayOrder(const QString &line);
// A character of a line, drawn apart from its neighbours (around a circle), in the form it has
// in the line: a letter of a joining script (Arabic) gets a zero-width joiner on each side where
// it joins its neighbour. character is the text drawn for the code units [start, start +
// length) of the line.
QString joinedForm(const QString &line, qsizetype start, qsizetype length,
                   const QString &character);

struct KeptExtent;
// While one lives on a thread, the reference extents measured there are kept and asked for
// again without measuring (with "Use WYSIWYG" on): a text object keeps one while it is measured
// and drawn, a line while it is drawn. One made inside another adds to the outer one's.
class ExtentsKeptWhileDrawing {
public:
    ExtentsKeptWhileDrawing();
    ~ExtentsKeptWhileDrawing();
    ExtentsKeptWhileDrawing(const ExtentsKeptWhileDrawing &) = delete;
    ExtentsKeptWhileDrawing &operator=(const ExtentsKeptWhileDrawing &) = delete;

private:
    std::unique_ptr<std::vector<KeptExtent>> m_kept; // its own, none inside another
};

// Width scaling as the renderers use it: a stored 0 or below draws at the natural width.
double usableWidthScaling(double widthScaling);

// Installs the provider of string measures and output; none (nullptr) puts back the device's
// own. Answers the one installed before.
ITextMetricsProvider *setTextMetricsProvider(ITextMetricsProvider *provider);
// The device's own text: what measures and draws while no other provider is installed.
ITextMetricsProvider &deviceTextMetrics();
} // namespace modSTF
