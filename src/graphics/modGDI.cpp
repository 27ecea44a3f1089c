/*
 * Draws lines, shapes, regions, text and gradients on a device context and measures text. A call
 * that selects a pen or a font puts the former one back before it returns. Text drawing and text
 * measuring build their font through the same helper, so for equal scales the measured widths
 * belong to the drawn font. Without a device context the shape, region and gradient calls report
 * an error, whereas the text calls quietly answer false, zero or empty values.
 */
#include "graphics/modGDI.h"

#include "foundation/modMisc.h"

#include <cmath>

namespace modGDI {

namespace {
constexpr int kObjectNotSet = 91;

// Always answers false, so that a wrapper can report the error under its own name and leave in one
// statement.
bool fail(const char *name) {
    modMisc::reportError(QString::fromLatin1(name), kObjectNotSet);
    return false;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double v) {
    return int(std::nearbyint(v));
}

// The font as the text calls create it from the record: the metric height as cell height, the
// average width stretched by the scale.
gdi::LogFont scaledFont(gdi::Dc *dc, const gdi::LogFont &font, double widthScale, double angle) {
    // The unstretched font is measured first, and that call restores the selection itself. Callers
    // can therefore pass the result straight to selectFont and still get their true former font
    // back.
    gdi::TextMetrics m = gdiGetTextMetrics(dc, font);
    gdi::LogFont f;
    f.height = m.height;
    // An average width of 7 with a scale of 1.5 gives 10.5, which rounds to 10.
    f.width = roundEven(m.aveCharWidth * widthScale);
    // Font angles are in tenths of a degree, so 12.5 degrees becomes 125.
    f.escapement = f.orientation = roundEven(angle * 10);
    f.weight = m.weight;
    f.italic = m.italic;
    f.underline = m.underlined;
    f.strikeOut = m.struckOut;
    f.charSet = m.charSet;
    f.outPrecision = 4;
    f.clipPrecision = 16;
    f.quality = 0;
    f.pitchAndFamily = m.pitchAndFamily;
    f.faceName = font.faceName;
    return f;
}
} // namespace

bool gdiDrawLine(gdi::Dc *dc, int x1, int y1, int x2, int y2, int penStyle, int penWidth,
                 gdi::ColorRef color, int extraStyleFlags) {
    if (!dc) return fail("gdiDrawLine");
    if (!dc->painter()) return false; // no pen can be made for a device that cannot draw
    // Adding the flags equals combining their bits only while no bit occurs twice. An extra flag
    // that repeats the mitre join would change the sum into another style.
    const int style = gdi::PS_GEOMETRIC + gdi::PS_JOIN_MITER + penStyle + extraStyleFlags;
    gdi::Pen previous = dc->selectPen(gdi::Pen::fromStyleWord(style, penWidth, color));
    // moveTo and lineTo shift the current position, so it is kept here and set again after the
    // stroke.
    const QPoint position = dc->currentPosition();
    dc->beginPath();
    dc->moveTo(x1, y1);
    dc->lineTo(x2, y2);
    dc->endPath();
    // The path is stroked with the pen selected at this moment, so the former pen may only come
    // back afterwards.
    dc->strokePath();
    dc->moveTo(position.x(), position.y());
    dc->selectPen(previous);
    return true;
}

// No pen or brush is selected here, so the shape takes the ones the caller has put into the device
// context. The same goes for the ellipse, arc and rectangle calls below.
bool gdiRoundRect(gdi::Dc *dc, int left, int top, int right, int bottom, int cornerWidth,
                  int cornerHeight) {
    if (!dc) return fail("gdiRoundRect");
    return dc->roundRect(left, top, right, bottom, cornerWidth, cornerHeight);
}

bool gdiFillRegion(gdi::Dc *dc, const gdi::Region *region, bool hatched, int hatchIndex,
                   gdi::ColorRef color) {
    if (!dc || !region) return fail("gdiFillRegion");
    // The index is checked only for a hatched fill; a solid fill ignores it, so it may then hold
    // any value.
    if (hatched && (hatchIndex < 0 || hatchIndex > 5)) return false; // no such hatch brush
    return dc->fillRegion(*region, hatched ? gdi::Brush::hatched(hatchIndex, color)
                                           : gdi::Brush::solid(color));
}

bool gdiFrameRegion(gdi::Dc *dc, const gdi::Region *region, bool hatched, int hatchIndex,
                    gdi::ColorRef color, int frameWidth, int frameHeight) {
    if (!dc || !region) return fail("gdiFrameRegion");
    if (hatched && (hatchIndex < 0 || hatchIndex > 5)) return false;
    return dc->frameRegion(
        *region, hatched ? gdi::Brush::hatched(hatchIndex, color) : gdi::Brush::solid(color),
        frameWidth, frameHeight);
}

bool gdiEllipse(gdi::Dc *dc, int left, int top, int right, int bottom) {
    if (!dc) return fail("gdiEllipse");
    return dc->ellipse(left, top, right, bottom);
}

bool gdiArc(gdi::Dc *dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
            int yEnd) {
    if (!dc) return fail("gdiArc");
    return dc->arc(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

bool gdiRectangle(gdi::Dc *dc, int left, int top, int right, int bottom) {
    if (!dc) return fail("gdiRectangle");
    return dc->rectangle(left, top, right, bottom);
}

gdi::TextMetrics gdiGetTextMetrics(gdi::Dc *dc, const gdi::LogFont &font) {
    if (!dc) return {};
    // Metrics describe the selected font, so the font has to be in the device context while they
    // are read.
    gdi::LogFont previous = dc->selectFont(font);
    gdi::TextMetrics m = dc->textMetrics();
    dc->selectFont(previous);
    return m;
}

QSize gdiGetTextExtent(gdi::Dc *dc, const gdi::LogFont &font, double widthScale,
                       const QString &text) {
    if (!dc) return QSize(0, 0);
    gdi::LogFont previous = dc->selectFont(scaledFont(dc, font, widthScale, 0));
    // An empty string has no characters to measure, so the sample supplies the height, with a tall
    // letter and one that goes below the baseline.
    QSize size = text.isEmpty() ? QSize(0, dc->textExtent(QStringLiteral("gM")).height())
                                : dc->textExtent(text);
    dc->selectFont(previous);
    return size;
}

std::vector<int> gdiGetCharacterAdvances(gdi::Dc *dc, const gdi::LogFont &font, double widthScale,
                                         const QString &text) {
    // One zero for each character keeps a caller's indexing by character within the vector.
    if (!dc) return std::vector<int>(size_t(text.size()), 0);
    gdi::LogFont previous = dc->selectFont(scaledFont(dc, font, widthScale, 0));
    std::vector<int> advances = dc->characterAdvances(text);
    dc->selectFont(previous);
    return advances;
}

bool gdiTextOut(gdi::Dc *dc, const gdi::LogFont &font, int x, int y, int horizontalAlignment,
                int verticalAlignment, const QString &text, double angle, double characterExtra,
                double widthScale, int backgroundMode, gdi::ColorRef color,
                double justificationExtra) {
    if (!dc) return false;
    // The justification extra is the total for the whole run, shared among its blanks: 12 over
    // three blanks widens each by 4. Only plain spaces count, not tabs or no-break spaces.
    const int blanks = int(text.count(QLatin1Char(' ')));
    dc->setTextJustification(roundEven(justificationExtra), blanks);
    const int extra = dc->setTextCharacterExtra(roundEven(characterExtra));
    gdi::LogFont previousFont = dc->selectFont(scaledFont(dc, font, widthScale, angle));
    const int previousMode = dc->setBkMode(backgroundMode);
    const int previousAlign = dc->setTextAlign(horizontalAlignment + verticalAlignment);
    dc->setTextColor(color);
    const bool ok = dc->textOut(x, y, text);
    dc->setTextAlign(previousAlign);
    // A former mode of 0 means that setting the mode failed, so there is nothing to put back.
    if (previousMode) dc->setBkMode(previousMode);
    dc->selectFont(previousFont);
    dc->setTextCharacterExtra(extra);
    // Justification stays in force in the device context, so without this reset later text would
    // be drawn and measured with widened blanks.
    dc->setTextJustification(0, 1);
    return ok;
}

bool gdiExtTextOut(gdi::Dc *dc, const gdi::LogFont &font, int x, int y, int horizontalAlignment,
                   int verticalAlignment, const QString &text, double angle, double widthScale,
                   int backgroundMode, gdi::ColorRef color,
                   const std::vector<int> &characterWidths) {
    // Since element 0 is unused, a text of 5 characters needs at least 6 entries; further ones are
    // ignored.
    if (!dc || characterWidths.size() < size_t(text.size()) + 1) return false;
    gdi::LogFont previousFont = dc->selectFont(scaledFont(dc, font, widthScale, angle));
    const int previousMode = dc->setBkMode(backgroundMode);
    const int previousAlign = dc->setTextAlign(horizontalAlignment + verticalAlignment);
    dc->setTextColor(color);
    // Shifts the widths to a 0-based list: for three characters it copies elements 1, 2 and 3.
    const std::vector<int> advances(characterWidths.begin() + 1,
                                    characterWidths.begin() + 1 + text.size());
    const bool ok = dc->extTextOut(x, y, text, advances);
    dc->setTextAlign(previousAlign);
    if (previousMode) dc->setBkMode(previousMode);
    dc->selectFont(previousFont);
    return ok;
}

bool gdiGradientFillRect(gdi::Dc *dc, const std::vector<gdi::GradientVertex> &vertices,
                         int vertexCount, const std::vector<gdi::GradientRect> &meshes,
                         int meshCount, int mode) {
    if (!dc) return fail("gdiGradientFillRect");
    // The counts may be smaller than the vectors, and then only the leading entries are used. A
    // larger count would carry the iterators below past the end.
    if (vertexCount < 0 || meshCount < 0 || size_t(vertexCount) > vertices.size() ||
        size_t(meshCount) > meshes.size())
        return false;
    return dc->gradientFill(
        std::vector<gdi::GradientVertex>(vertices.begin(), vertices.begin() + vertexCount),
        std::vector<gdi::GradientRect>(meshes.begin(), meshes.begin() + meshCount), mode);
}

bool gdiGradientFillTri(gdi::Dc *dc, const std::vector<gdi::GradientVertex> &vertices,
                        int vertexCount, const std::vector<gdi::GradientTriangle> &meshes,
                        int meshCount, int mode) {
    if (!dc) return fail("gdiGradientFillTri");
    // The triangle form of gradientFill takes no mode, so any other mode is refused here rather
    // than silently dropped.
    if (mode != gdi::GRADIENT_FILL_TRIANGLE || vertexCount < 0 || meshCount < 0 ||
        size_t(vertexCount) > vertices.size() || size_t(meshCount) > meshes.size())
        return false;
    return dc->gradientFill(
        std::vector<gdi::GradientVertex>(vertices.begin(), vertices.begin() + vertexCount),
        std::vector<gdi::GradientTriangle>(meshes.begin(), meshes.begin() + meshCount));
}

} // namespace modGDI
