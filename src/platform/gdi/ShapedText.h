// platform/gdi/ShapedText.h: text that cannot be drawn one character at a time with the
// selected font alone: right-to-left and joining scripts, characters beyond 16 bits, and
// characters the font lacks. Such a text is shaped as one run by Qt's text layout, put in
// display order for bidirectional text (the paragraph running left to right) and drawn from
// the font that has each character, where the font itself has none. Text every character of
// which the font has, in scripts that need no shaping, never comes here: it is drawn and
// measured character by character as before.
#pragma once
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <vector>

namespace gdi {
class RealizedFont;

// Whether the text needs shaping, display ordering or another font.
bool needsShaping(const QString &text, const RealizedFont &font);

// The shaped text at the font's size and stretch: its glyph runs with positions relative to the
// pen's start on the baseline (x to the right, y down), and its width in pixels.
struct ShapedLine {
    QList<QGlyphRun> runs; // glyphs at the font's em size, positions not yet stretched
    double stretch = 1;    // horizontal scale from the runs' positions and outlines to pixels
    double width = 0;      // pixels, stretched
};
// extra: pixels added after each UTF-16 unit (character spacing, justification on the blanks);
// each cluster of glyphs takes the extra of its characters, and every cluster after it in
// display order moves by that much. The width includes it.
ShapedLine shapeText(const QString &text, const RealizedFont &font,
                     const std::vector<int> &extra = {});

// Whole-pixel advances, one per UTF-16 unit: a character beyond 16 bits takes its advance on
// its first unit and 0 on its second; the advances add up to the shaped width.
std::vector<int> shapedAdvances(const QString &text, const RealizedFont &font);

// The outlines of the shaped text, stretched, with the pen's start on the baseline at (0, 0).
QPainterPath shapedPath(const ShapedLine &line);
} // namespace gdi
