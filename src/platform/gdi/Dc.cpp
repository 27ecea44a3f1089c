#include "platform/gdi/Dc.h"

#include "platform/gdi/ShapedText.h"

#include "platform/gdi/RealizedFont.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_set>

namespace gdi {

namespace {

// An opaque colour as a pixel of a 32-bit picture or, a grey, of a picture of 8-bit greys.
template <typename Pixel> Pixel pixelOf(ColorRef c) {
    const QRgb q = toQColor(c).rgba(); // opaque: the same in all three 32-bit formats
    if constexpr (sizeof(Pixel) == 1)
        return Pixel(qRed(q));
    else
        return q;
}

// A run of pixels: a glyph's or a module's, mostly a few pixels, which a byte at a time (or a
// call to memset) would store slowly. Short runs of bytes are written by two stores that
// overlap in the middle.
[[gnu::always_inline]] inline void writeRun(uint32_t *out, int length, uint32_t pixel) {
    for (int k = 0; k < length; ++k) out[k] = pixel;
}

[[gnu::always_inline]] inline void writeRun(uint8_t *out, int length, uint8_t pixel) {
    const auto twice = [&](auto word) {
        word = decltype(word)(0x0101010101010101u * pixel);
        std::memcpy(out, &word, sizeof word);
        std::memcpy(out + length - int(sizeof word), &word, sizeof word);
    };
    if (length >= 8) {
        if (length > 16) {
            std::memset(out, pixel, size_t(length));
            return;
        }
        twice(uint64_t());
    } else if (length >= 4) {
        twice(uint32_t());
    } else if (length >= 2) {
        twice(uint16_t());
    } else if (length == 1) {
        *out = pixel;
    }
}

// A picture of at most 256 colours: a symbol, a one-bit picture, drawn lines and text. Such a
// picture loses its edges when compressed as a photograph is.
bool hasFewColours(const QImage &image) {
    if (image.depth() == 1 || image.format() == QImage::Format_Indexed8) return true;
    const QImage pixels = image.format() == QImage::Format_RGB32 ||
                                  image.format() == QImage::Format_ARGB32 ||
                                  image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32);
    std::unordered_set<QRgb> seen;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        QRgb last = ~line[0];
        for (int x = 0; x < pixels.width(); ++x) {
            if (line[x] == last) continue;
            last = line[x];
            if (seen.insert(last).second && seen.size() > 256) return false;
        }
    }
    return true;
}

// Draws the picture; a device that stores pictures (a PDF file) keeps one of few colours
// exactly.
void paintImage(QPainter &p, bool raster, const QRect &target, const QImage &image,
                const QRect &source) {
    const bool lossless = !raster && hasFewColours(image);
    const bool was = p.testRenderHint(QPainter::LosslessImageRendering);
    if (lossless != was) p.setRenderHint(QPainter::LosslessImageRendering, lossless);
    p.drawImage(target, image, source);
    if (lossless != was) p.setRenderHint(QPainter::LosslessImageRendering, was);
}

QImage hatchImage(int hatch, ColorRef color, std::optional<ColorRef> background) {
    // One 8 by 8 cell at device resolution, so that every device shows the same pattern.
    QImage img(8, 8, QImage::Format_ARGB32_Premultiplied);
    img.fill(background ? toQColor(*background).rgba() : qRgba(0, 0, 0, 0));
    const QRgb ink = toQColor(color).rgba();
    for (int i = 0; i < 8; ++i) {
        switch (hatch) {
        case HS_HORIZONTAL:
            img.setPixel(i, 7, ink);
            break;
        case HS_VERTICAL:
            img.setPixel(7, i, ink);
            break;
        case HS_FDIAGONAL:
            img.setPixel(i, i, ink);
            break;
        case HS_BDIAGONAL:
            img.setPixel(7 - i, i, ink);
            break;
        case HS_CROSS:
            img.setPixel(i, 7, ink);
            img.setPixel(7, i, ink);
            break;
        default: // HS_DIAGCROSS
            img.setPixel(i, i, ink);
            img.setPixel(7 - i, i, ink);
            break;
        }
    }
    return img;
}

QPainter::CompositionMode modeForMix(int mix) {
    switch (mix) {
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGEPEN:
        return QPainter::RasterOp_SourceOrDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

QRect rectFromCorners(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return QRect(left, top, right - left, bottom - top);
}

// A rectangle grown by a margin on every side; empty (nothing known) where it would leave the
// coordinates' range.
QRect grownBy(const QRect &r, int margin) {
    const int64_t left = int64_t(r.left()) - margin, top = int64_t(r.top()) - margin;
    const int64_t right = int64_t(r.left()) + r.width() + margin;
    const int64_t bottom = int64_t(r.top()) + r.height() + margin;
    constexpr int64_t lo = INT32_MIN / 2, hi = INT32_MAX / 2;
    if (left < lo || top < lo || right > hi || bottom > hi) return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

// Angle of the point of an ellipse on the radial through (x, y), in Qt's parametric sense.
double parametricAngle(const QRectF &r, double x, double y) {
    const double rx = std::max(r.width() / 2.0, 1e-9), ry = std::max(r.height() / 2.0, 1e-9);
    const QPointF c = r.center();
    return std::atan2(-(y - c.y()) / ry, (x - c.x()) / rx) * 180.0 / std::numbers::pi;
}

int channel(uint16_t v) {
    return v >> 8;
}
} // namespace

std::vector<double> dashPattern(int penStyle) {
    switch (penStyle) {
    case PS_DASH:
        return {6, 2};
    case PS_DOT:
        return {1, 1};
    case PS_DASHDOT:
        return {6, 2, 1, 2};
    case PS_DASHDOTDOT:
        return {6, 2, 1, 2, 1, 2};
    default:
        return {};
    }
}

Pen Pen::fromStyleWord(int styleWord, int width, ColorRef color) {
    Pen p;
    p.style = styleWord & PS_STYLE_MASK;
    p.endCap = styleWord & PS_ENDCAP_MASK;
    p.join = styleWord & PS_JOIN_MASK;
    p.width = width;
    p.color = color;
    return p;
}

namespace {
// The device's pixels within the clip region: all that drawing on it can change.
QRect visibleArea(const QPainter &p, const Dc &dc) {
    const QPaintDevice *device = p.device();
    QRect area(0, 0, device ? device->width() : 0, device ? device->height() : 0);
    Region clip;
    if (dc.getClipRegion(clip)) area = area.intersected(clip.boundingRect());
    return area;
}

// Puts back the transform and pen that text on a page changes for its run. A painter's save()
// and restore() would do the same, but on a page each restore() writes the whole graphics state
// into the content at once, and again at the next drawing: the content of a sheet of text
// labels grew by a tenth with states that nothing was drawn in.
class StateBack {
public:
    explicit StateBack(QPainter &p) : m_p(p), m_transform(p.worldTransform()), m_pen(p.pen()) {}
    ~StateBack() {
        m_p.setWorldTransform(m_transform);
        m_p.setPen(m_pen);
    }
    StateBack(const StateBack &) = delete;
    StateBack &operator=(const StateBack &) = delete;

private:
    QPainter &m_p;
    const QTransform m_transform;
    const QPen m_pen;
};

// Text that needs shaping (ShapedText.h), its pen starting at x0 on the baseline in the text's
// own space, which the reference point (x, y) and the angle place on the device. The advances
// given beyond the font's own (character spacing, justification) move the glyphs.
bool drawShapedText(const Dc &dc, QPainter &p, const RealizedFont &f, const QString &text,
                    const std::vector<int> &adv, int x, int y, int x0, int baseline, int width,
                    double angle) {
    const TextMetrics &m = f.metrics();
    QTransform t;
    t.translate(x, y);
    if (angle != 0) t.rotate(-angle); // counter-clockwise on a y-down device
    p.setPen(Qt::NoPen);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver); // text ignores the pen mix
    if (dc.bkMode() == OPAQUE && width > 0) {
        QPainterPath cell;
        cell.addRect(x0, baseline - m.ascent, width, m.height);
        p.fillPath(t.map(cell), toQColor(dc.bkColor()));
    }
    const QColor ink = toQColor(dc.textColor());
    std::vector<int> extra = f.advances(text);
    for (size_t i = 0; i < extra.size(); ++i) extra[i] = adv[i] - extra[i];
    const ShapedLine line = shapeText(text, f, extra);
    const QTransform atPen = QTransform::fromTranslate(x0, baseline) * t;
    QPainterPath bars;
    if (dc.font().underline)
        bars.addRect(x0, baseline + f.underlineOffset(), width, f.underlineThickness());
    if (dc.font().strikeOut)
        bars.addRect(x0, baseline + f.strikeoutOffset(), width, f.strikeoutThickness());
    if (!dc.isRaster()) {
        // Real text on a vector page, in the fonts that have its glyphs.
        const StateBack back(p);
        p.setWorldTransform(QTransform::fromScale(line.stretch, 1) * atPen);
        p.setPen(ink);
        for (const QGlyphRun &run : line.runs) p.drawGlyphRun(QPointF(0, 0), run);
    } else {
        // On a picture: the outlines filled one bit deep, as turned text is.
        bars.addPath(shapedPath(line).translated(x0, baseline));
    }
    if (!bars.isEmpty()) p.fillPath(t.map(bars), ink);
    return true;
}

} // namespace

Dc::Dc(QImage *image) : m_image(image), m_device(image) {
    if (image) {
        m_dpiX = std::max(1, int(std::lround(image->dotsPerMeterX() * 0.0254)));
        m_dpiY = std::max(1, int(std::lround(image->dotsPerMeterY() * 0.0254)));
    }
}

Dc::Dc(QPaintDevice *device, int dpiX, int dpiY) : m_device(device), m_dpiX(dpiX), m_dpiY(dpiY) {}

Dc::~Dc() {
    end();
}

void Dc::setResolution(int dpiX, int dpiY) {
    if (dpiX <= 0 || dpiY <= 0) return;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    if (!m_image) return;
    end();
    m_image->setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    m_image->setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
}

void Dc::end() {
    flushGround();
    if (m_painter) {
        if (m_painter->isActive()) m_painter->end();
        m_painter.reset();
    }
}

void Dc::setDevice(QPaintDevice *device) {
    end();
    if (!m_image) m_device = device;
}

QPainter *Dc::painter() {
    flushGround(); // whatever is drawn next goes over it
    if (!m_device || (m_image && m_image->isNull())) return nullptr;
    if (!m_painter) {
        promote(); // the painter paints in 32 bits a pixel
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_device)) {
            m_painter.reset();
            return nullptr;
        }
        m_clipApplied = false;
        m_painterUnclipped = true;
    }
    return m_painter.get();
}

void Dc::prepare(QPainter &p, const QRect &ink) {
    if (isRaster() && !m_clipApplied && !m_clip && p.hasClipping()) {
        // A picture's painter loses its clip by being begun again: Qt's raster engine, its clip
        // removed after a history of clip regions, has written far outside the picture at a
        // later stroke (a zoom of the designer's canvas).
        p.end();
        p.begin(m_device);
        m_clipApplied = true;
        m_painterUnclipped = true;
    }
    // Every surface may later be colour-keyed: no antialiasing, but in a recorded drawing, which
    // is only ever played back scaled (a page shown at a zoom level) and smoothed as a reduced
    // page is. Each state is set only when it differs: setting one costs the raster engine more
    // than a small shape does.
    constexpr QPainter::RenderHints kSmooth =
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
    const bool smooth = !m_image && m_device && m_device->devType() == QInternal::Picture;
    if ((p.renderHints() & kSmooth) != (smooth ? kSmooth : QPainter::RenderHints()))
        p.setRenderHints(kSmooth, smooth);
    const QPainter::CompositionMode mode =
        isRaster() ? modeForMix(m_rop2) : QPainter::CompositionMode_SourceOver;
    if (p.compositionMode() != mode) p.setCompositionMode(mode);
    if (p.brushOrigin() != QPoint(0, 0)) p.setBrushOrigin(0, 0);
    if (m_clipApplied) return;
    // The clip is removed, not merely switched off: a raster painter whose clip was switched
    // off ignores the next clip region it is given (and a picture's painter with a clip is
    // begun again above).
    if (!isRaster() && m_clip && !ink.isEmpty() && m_clip->qregion().rectCount() == 1 &&
        m_clip->boundingRect().contains(ink)) {
        // Nothing of this drawing lies where the clip cuts: no clip will do as well.
        if (!m_painterUnclipped) p.setClipRegion(QRegion(), Qt::NoClip);
        m_painterUnclipped = true;
        return;
    }
    if (m_clip)
        p.setClipRegion(m_clip->qregion());
    else
        p.setClipRegion(QRegion(), Qt::NoClip);
    m_clipApplied = true;
    m_painterUnclipped = !m_clip;
}

Pen Dc::selectPen(const Pen &pen) {
    return std::exchange(m_pen, pen);
}
Brush Dc::selectBrush(const Brush &brush) {
    return std::exchange(m_brush, brush);
}
LogFont Dc::selectFont(const LogFont &font) {
    return std::exchange(m_font, font);
}
ColorRef Dc::setTextColor(ColorRef c) {
    return std::exchange(m_textColor, c);
}
ColorRef Dc::setBkColor(ColorRef c) {
    return std::exchange(m_bkColor, c);
}
int Dc::setBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(m_bkMode, mode);
}
int Dc::setTextAlign(int align) {
    return std::exchange(m_textAlign, align);
}
int Dc::setTextCharacterExtra(int extra) {
    return std::exchange(m_charExtra, extra);
}
void Dc::setTextJustification(int extra, int breakCount) {
    m_justExtra = breakCount > 0 ? extra : 0;
    m_justBreaks = breakCount > 0 ? breakCount : 0;
}
int Dc::setROP2(int mix) {
    if (mix < R2_BLACK || mix > R2_WHITE) return 0;
    return std::exchange(m_rop2, mix);
}
int Dc::setArcDirection(int direction) {
    if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
    return std::exchange(m_arcDirection, direction);
}

QPen Dc::makePen(bool lineEndExcluded) const {
    if (m_pen.style == PS_NULL || m_rop2 == R2_NOP) return QPen(Qt::NoPen);
    ColorRef c = m_pen.color;
    if (m_rop2 == R2_BLACK) c = 0;
    if (m_rop2 == R2_WHITE) c = 0xFFFFFF;
    const int w = std::max(1, m_pen.width);
    QPen p(toQColor(c), w);
    Qt::PenCapStyle cap = m_pen.endCap == PS_ENDCAP_SQUARE ? Qt::SquareCap
                          : m_pen.endCap == PS_ENDCAP_FLAT ? Qt::FlatCap
                                                           : Qt::RoundCap;
    std::vector<double> dashes = dashPattern(m_pen.style);
    if (!dashes.empty() && cap == Qt::SquareCap) {
        // A square cap adds half the width at both ends of every dash: each dash one width
        // shorter and each gap one width longer keep the pattern, and the line its square ends.
        // A dot keeps a sliver of length, since a dash of none is not drawn at all.
        for (size_t i = 0; i + 1 < dashes.size(); i += 2) {
            const double shorter = std::max(dashes[i] - 1, 1e-3);
            dashes[i + 1] += dashes[i] - shorter;
            dashes[i] = shorter;
        }
    } else if (!dashes.empty()) {
        cap = Qt::FlatCap; // round caps would eat the gaps
    }
    if (w == 1 && lineEndExcluded) cap = Qt::FlatCap;
    p.setCapStyle(cap);
    p.setJoinStyle(m_pen.join == PS_JOIN_MITER   ? Qt::MiterJoin
                   : m_pen.join == PS_JOIN_BEVEL ? Qt::BevelJoin
                                                 : Qt::RoundJoin);
    if (!dashes.empty()) p.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    return p;
}

QBrush Dc::makeBrush(const Brush &b) const {
    if (m_rop2 == R2_NOP) return QBrush(Qt::NoBrush);
    switch (b.style) {
    case BS_SOLID:
        return QBrush(toQColor(b.color));
    case BS_HATCHED:
        return QBrush(
            hatchImage(b.hatch, b.color,
                       m_bkMode == OPAQUE ? std::optional<ColorRef>(m_bkColor) : std::nullopt));
    default:
        return QBrush(Qt::NoBrush);
    }
}

void Dc::fillHatchVector(QPainter &p, const QPainterPath &area, const Brush &b) {
    if (m_rop2 == R2_NOP) return;
    p.save();
    p.setClipPath(area, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (m_bkMode == OPAQUE) p.fillPath(area, toQColor(m_bkColor));
    // Bands that hold exactly the pixel centres of the 8 x 8 cell's ink, over the part of the
    // area the clip lets through: a shape far larger than its label (or the page) would
    // otherwise give bands as long as the shape, each one filled and clipped, and a page of
    // such labels kept the print preview drawing for minutes.
    QRectF within = area.boundingRect();
    if (p.hasClipping()) within &= p.clipBoundingRect();
    if (within.isEmpty()) {
        p.restore();
        return;
    }
    const QRect r = within.toAlignedRect().adjusted(-8, -8, 8, 8);
    const int x0 = r.left() - ((r.left() % 8) + 8) % 8, y0 = r.top() - ((r.top() % 8) + 8) % 8;
    QPainterPath bands;
    const bool horizontal = b.hatch == HS_HORIZONTAL || b.hatch == HS_CROSS;
    const bool vertical = b.hatch == HS_VERTICAL || b.hatch == HS_CROSS;
    const bool forward = b.hatch == HS_FDIAGONAL || b.hatch == HS_DIAGCROSS;
    const bool backward = b.hatch == HS_BDIAGONAL || b.hatch == HS_DIAGCROSS;
    if (horizontal)
        for (int y = y0 + 7; y <= r.bottom(); y += 8) bands.addRect(r.left(), y, r.width(), 1);
    if (vertical)
        for (int x = x0 + 7; x <= r.right(); x += 8) bands.addRect(x, r.top(), 1, r.height());
    // A diagonal band ends where it leaves the rectangle (its ends cut level, out of the clip's
    // reach): bands running on far past it cost the rasteriser their whole length, each of them,
    // at every playing of a recording.
    const double top = r.top(), bottom = r.top() + r.height();
    const double left = r.left(), right = r.left() + r.width();
    const auto addBand = [&](double y1, double y2, double x1, double x2) {
        if (y2 <= y1) return;
        QPolygonF band;
        band << QPointF(x1 - 0.5, y1) << QPointF(x1 + 0.5, y1) << QPointF(x2 + 0.5, y2)
             << QPointF(x2 - 0.5, y2);
        bands.addPolygon(band);
        bands.closeSubpath();
    };
    if (forward) // centres with x - y a multiple of 8: the band x = y + c
        for (double c = x0 - y0 - 8.0 * (r.height() / 8 + 2); c <= r.right() - y0 + 8; c += 8) {
            const double y1 = std::max(top, left - c - 1), y2 = std::min(bottom, right - c + 1);
            addBand(y1, y2, y1 + c, y2 + c);
        }
    if (backward) // centres with x + y + 1 a multiple of 8: the band x = c - y
        for (double c = x0 + y0; c <= r.right() + r.bottom() + 16; c += 8) {
            const double y1 = std::max(top, c - right - 1), y2 = std::min(bottom, c - left + 1);
            addBand(y1, y2, c - y1, c - y2);
        }
    bands.setFillRule(Qt::WindingFill);
    p.fillPath(bands, toQColor(b.color));
    p.restore();
}

void Dc::applyBrush(QPainter &p, const QPainterPath &area) {
    if (!isRaster() && m_brush.style == BS_HATCHED) {
        fillHatchVector(p, area, m_brush);
        p.setBrush(Qt::NoBrush);
    } else {
        p.setBrush(makeBrush(m_brush));
    }
}

namespace {
// The rectangle whose outline the pen strokes: for an inside-frame pen wider than one pixel,
// moved inwards so that the whole stroke stays inside the given rectangle.
QRect outlineRect(const QRect &r, const Pen &pen) {
    const int w = std::max(1, pen.width);
    if (pen.style != PS_INSIDEFRAME || w <= 1)
        return QRect(r.left(), r.top(), r.width() - 1, r.height() - 1);
    const int l = r.left() + w / 2, t = r.top() + w / 2;
    const int rr = r.left() + r.width() - 1 - (w - 1) / 2;
    const int bb = r.top() + r.height() - 1 - (w - 1) / 2;
    return QRect(l, t, std::max(0, rr - l), std::max(0, bb - t));
}
} // namespace

bool Dc::canWritePixels() const {
    if (!m_image || m_rop2 != R2_COPYPEN) return false;
    const QImage::Format format = m_image->format();
    // A picture shared with a copy is left to the painter, which paints the shared pixels.
    return (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
            format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_Grayscale8) &&
           m_image->isDetached();
}

void Dc::promote() const {
    // No painter is ever active on a picture of greys: the painter promotes it first.
    if (isGreys()) m_image->convertTo(QImage::Format_RGB32);
}

namespace {
// An opaque grey is the same pixel in 8-bit greys as in 32 bits (a grey v converts to v, v, v).
bool isGrey(ColorRef c) {
    const QRgb q = toQColor(c).rgba();
    return qAlpha(q) == 255 && qRed(q) == qGreen(q) && qGreen(q) == qBlue(q);
}
} // namespace

void Dc::promoteFor(std::initializer_list<ColorRef> colors) const {
    if (isGreys() && !std::all_of(colors.begin(), colors.end(), isGrey)) promote();
}

std::vector<QRect> Dc::visibleParts(const std::vector<QRect> &areas) const {
    std::vector<QRect> parts;
    parts.reserve(areas.size());
    const QRect bounds = m_image ? m_image->rect() : QRect();
    for (const QRect &area : areas) {
        const QRect inside = area.intersected(bounds);
        if (inside.isEmpty()) continue;
        if (!m_clip) {
            parts.push_back(inside);
            continue;
        }
        for (const QRect &c : m_clip->qregion()) {
            const QRect q = inside.intersected(c);
            if (!q.isEmpty()) parts.push_back(q);
        }
    }
    return parts;
}

namespace {
// The rectangles in the order of their top rows (a counting sort: a symbol's hundreds of
// rectangles start on a few rows).
void sortByTop(std::vector<QRect> &parts) {
    // Parts already in order (a linear symbol's bars mostly start on one row) stay as they are.
    const auto byTop = [](const QRect &a, const QRect &b) { return a.top() < b.top(); };
    if (std::is_sorted(parts.begin(), parts.end(), byTop)) return;
    const auto [low, high] = std::minmax_element(parts.begin(), parts.end(), byTop);
    const int first = low->top();
    std::vector<size_t> start(size_t(int64_t(high->top()) - first) + 2, 0);
    for (const QRect &r : parts) ++start[size_t(r.top() - first) + 1];
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<QRect> sorted(parts.size());
    for (const QRect &r : parts) sorted[start[size_t(r.top() - first)]++] = r;
    parts.swap(sorted);
}
} // namespace

void Dc::writePixels(std::vector<QRect> ground, ColorRef groundColor, std::vector<QRect> parts,
                     ColorRef color) const {
    // Row by row: a row of the picture is touched once for all the rectangles that cross it,
    // the ground first, so that the areas' pixels over it are written while the row is at hand.
    promoteFor({groundColor, color});
    if (isGreys())
        writeRows<uint8_t>(std::move(ground), groundColor, std::move(parts), color);
    else
        writeRows<uint32_t>(std::move(ground), groundColor, std::move(parts), color);
}

template <typename Pixel>
void Dc::writeRows(std::vector<QRect> ground, ColorRef groundColor, std::vector<QRect> parts,
                   ColorRef color) const {
    struct Layer {
        std::vector<QRect> parts, active;
        size_t next = 0;
        Pixel pixel = 0;
        int firstBottom = INT32_MAX; // the lowest bottom row of the active rectangles
    };
    Layer layers[2];
    layers[0].parts = std::move(ground);
    layers[0].pixel = pixelOf<Pixel>(groundColor);
    layers[1].parts = std::move(parts);
    for (Layer &layer : layers) layer.active.reserve(layer.parts.size());
    layers[1].pixel = pixelOf<Pixel>(color);
    int y = INT32_MAX;
    for (Layer &layer : layers) {
        sortByTop(layer.parts);
        if (!layer.parts.empty()) y = std::min(y, layer.parts.front().top());
    }
    uchar *const bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    const auto pending = [&] {
        int top = INT32_MAX;
        for (const Layer &layer : layers) {
            if (!layer.active.empty()) return y;
            if (layer.next < layer.parts.size()) top = std::min(top, layer.parts[layer.next].top());
        }
        return top;
    };
    // While no rectangle starts or ends, a row over a single ground rectangle that holds all
    // the others is the same as the one above it: it is copied whole.
    bool changed = true, copyable = false;
    const QRect *under = nullptr;
    for (int above = INT32_MIN; (y = pending()) != INT32_MAX; above = y++) {
        if (y != above + 1) changed = true;
        for (Layer &layer : layers)
            while (layer.next < layer.parts.size() && layer.parts[layer.next].top() <= y) {
                layer.firstBottom = std::min(layer.firstBottom, layer.parts[layer.next].bottom());
                layer.active.push_back(layer.parts[layer.next++]);
                changed = true;
            }
        Pixel *const row = reinterpret_cast<Pixel *>(bits + y * stride);
        if (changed) {
            under = layers[0].active.size() == 1 ? &layers[0].active.front() : nullptr;
            copyable =
                under &&
                std::all_of(layers[1].active.begin(), layers[1].active.end(), [&](const QRect &r) {
                    return r.left() >= under->left() && r.right() <= under->right();
                });
        }
        if (!changed && copyable) {
            // So are all the rows up to the next one where a rectangle starts and the first
            // where one ends: each is written from the row above this one.
            int64_t last = INT32_MAX;
            for (const Layer &layer : layers) {
                last = std::min<int64_t>(last, layer.firstBottom);
                if (layer.next < layer.parts.size())
                    last = std::min<int64_t>(last, int64_t(layer.parts[layer.next].top()) - 1);
            }
            const Pixel *const source =
                reinterpret_cast<const Pixel *>(bits + above * stride) + under->left();
            const size_t bytes = size_t(under->width()) * sizeof(Pixel);
            for (;; ++y) {
                std::memcpy(reinterpret_cast<Pixel *>(bits + y * stride) + under->left(), source,
                            bytes);
                if (y >= last) break;
            }
        } else {
            for (const Layer &layer : layers)
                for (const QRect &r : layer.active)
                    writeRun(row + r.left(), r.width(), layer.pixel);
        }
        changed = false;
        for (Layer &layer : layers) {
            if (layer.firstBottom > y) continue; // none ends on this row
            if (std::erase_if(layer.active, [y](const QRect &r) { return r.bottom() <= y; }) > 0)
                changed = true;
            layer.firstBottom = INT32_MAX;
            for (const QRect &r : layer.active)
                layer.firstBottom = std::min(layer.firstBottom, r.bottom());
        }
    }
}

void Dc::flushGround() const {
    if (m_ground.empty()) return;
    std::vector<QRect> ground = std::move(m_ground);
    m_ground.clear();
    writePixels(std::move(ground), m_groundColor, {}, 0);
}

Dc::GroundScope::GroundScope(Dc &dc) : m_dc(dc), m_outer(dc.m_groundScope) {
    dc.m_groundScope = true;
}

Dc::GroundScope::~GroundScope() {
    m_dc.flushGround();
    m_dc.m_groundScope = m_outer;
}

bool Dc::fillPixels(const QRect &area, ColorRef color) {
    if (!canWritePixels()) return false;
    if (m_groundScope) {
        // Held back to be painted with the areas of the next fillRects().
        flushGround();
        m_ground = visibleParts({area});
        m_groundColor = color;
        return true;
    }
    flushGround();
    writePixels({}, 0, visibleParts({area}), color);
    return true;
}

bool Dc::fillRects(const std::vector<QRect> &areas) {
    if (m_image && m_brush.style == BS_SOLID && canWritePixels() && !m_image->isNull()) {
        std::vector<QRect> ground = std::move(m_ground);
        m_ground.clear();
        writePixels(std::move(ground), m_groundColor, visibleParts(areas), m_brush.color);
        return true;
    }
    QPainter *p = painter();
    if (!p) return false;
    if (!isRaster() && m_brush.style == BS_SOLID && m_rop2 != R2_NOP) {
        // On a page the colour is set once for all the areas: filled one by one with the
        // painter's fill, each would repeat the colour and the graphics state in the page's
        // content. Each is still a path of its own, as readers place lone rectangles on whole
        // pixels.
        int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
        for (const QRect &a : areas)
            if (!a.isEmpty()) {
                left = std::min<int64_t>(left, a.left());
                top = std::min<int64_t>(top, a.top());
                right = std::max<int64_t>(right, int64_t(a.left()) + a.width());
                bottom = std::max<int64_t>(bottom, int64_t(a.top()) + a.height());
            }
        const bool any = left < right;
        const bool fits = any && right - left <= INT32_MAX && bottom - top <= INT32_MAX;
        prepare(*p,
                fits ? grownBy(QRect(int(left), int(top), int(right - left), int(bottom - top)), 1)
                     : QRect());
        const QPen oldPen = p->pen();
        const QBrush oldBrush = p->brush();
        p->setPen(Qt::NoPen);
        p->setBrush(toQColor(m_brush.color));
        for (const QRect &a : areas)
            if (!a.isEmpty()) p->drawRect(a);
        p->setBrush(oldBrush);
        p->setPen(oldPen);
        return true;
    }
    const Pen pen = selectPen({PS_NULL, 0, 0});
    const auto past = [](int edge) { return int(std::min<int64_t>(int64_t(edge) + 2, INT32_MAX)); };
    bool drawn = true;
    for (const QRect &a : areas) {
        if (a.isEmpty()) continue;
        if (!rectangle(a.left(), a.top(), past(a.right()), past(a.bottom()))) {
            drawn = false;
            break;
        }
    }
    selectPen(pen);
    return drawn;
}

// A grid of cells placed in the picture's pixels.
struct Dc::CellGrid {
    QPoint origin;
    QSize cell;
    const uint8_t *cells = nullptr;
    int columns = 0, rows = 0;
};

namespace {
// The dark cells of a row as bits, cell c at bit c % 64 of word c / 64, eight cells at a time.
void packRow(const uint8_t *row, size_t width, std::vector<uint64_t> &words) {
    words.assign((width + 63) / 64, 0);
    size_t c = 0;
    for (; c + 8 <= width; c += 8) {
        uint64_t w = 0;
        std::memcpy(&w, row + c, sizeof w);
        // The top bit of each byte that is not zero, then those eight bits gathered in order
        // (the first byte in memory the lowest).
        const uint64_t high =
            (((w & 0x7F7F7F7F7F7F7F7Fu) + 0x7F7F7F7F7F7F7F7Fu) | w) & 0x8080808080808080u;
        uint64_t bits = 0;
        if constexpr (std::endian::native == std::endian::little) {
            bits = ((high >> 7) * 0x0102040810204080u) >> 56;
        } else {
            for (size_t k = 0; k < 8; ++k) bits |= uint64_t(row[c + k] != 0) << k;
        }
        words[c / 64] |= bits << (c % 64);
    }
    for (; c < width; ++c)
        if (row[c]) words[c / 64] |= uint64_t(1) << (c % 64);
}

// The first bit from `c` on that is set (set true) or clear, or the end of the words.
[[gnu::always_inline]] inline size_t nextBit(const std::vector<uint64_t> &words, size_t c,
                                             bool set) {
    size_t i = c / 64;
    if (i >= words.size()) return words.size() * 64;
    uint64_t m = (set ? words[i] : ~words[i]) & (~uint64_t(0) << (c % 64));
    while (m == 0) {
        if (++i == words.size()) return words.size() * 64;
        m = set ? words[i] : ~words[i];
    }
    return i * 64 + size_t(std::countr_zero(m));
}
} // namespace

bool Dc::fillCells(QPoint origin, QSize cell, const uint8_t *cells, int columns, int rows) {
    if (!m_image || m_image->isNull() || m_brush.style != BS_SOLID || !canWritePixels())
        return false;
    if (!cells || columns <= 0 || rows <= 0 || cell.width() <= 0 || cell.height() <= 0)
        return false;
    const int64_t right = int64_t(origin.x()) + int64_t(columns) * cell.width() - 1;
    const int64_t bottom = int64_t(origin.y()) + int64_t(rows) * cell.height() - 1;
    // The right end of the last column, one past it, is a 32-bit number too.
    if (right >= INT32_MAX || bottom >= INT32_MAX) return false;
    const std::vector<QRect> ground = std::move(m_ground);
    m_ground.clear();
    writeCells(ground, m_groundColor,
               visibleParts({QRect(origin, QPoint(int(right), int(bottom)))}),
               CellGrid{origin, cell, cells, columns, rows}, m_brush.color);
    return true;
}

void Dc::writeCells(const std::vector<QRect> &ground, ColorRef groundColor,
                    const std::vector<QRect> &limits, const CellGrid &grid, ColorRef color) const {
    promoteFor({groundColor, color});
    if (isGreys())
        writeCellRows<uint8_t>(ground, groundColor, limits, grid, color);
    else
        writeCellRows<uint32_t>(ground, groundColor, limits, grid, color);
}

template <typename Pixel>
void Dc::writeCellRows(const std::vector<QRect> &ground, ColorRef groundColor,
                       const std::vector<QRect> &limits, const CellGrid &grid,
                       ColorRef color) const {
    int top = INT32_MAX, bottom = INT32_MIN; // rows, inclusive
    for (const std::vector<QRect> *parts : {&ground, &limits})
        for (const QRect &r : *parts) {
            top = std::min(top, r.top());
            bottom = std::max(bottom, r.bottom());
        }
    if (top > bottom) return;
    uchar *const bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    const Pixel groundPixel = pixelOf<Pixel>(groundColor);
    const Pixel pixel = pixelOf<Pixel>(color);
    const int cellWidth = grid.cell.width();
    const auto cellLeft = [&](int64_t column) { return int(grid.origin.x() + column * cellWidth); };
    // The dark runs of a row of cells in pixels (right end exclusive), found when first asked.
    std::vector<std::pair<int, int>> spans;
    std::vector<uint64_t> words;
    int64_t spansRow = -1;
    const auto runsOf = [&](int64_t cellRow) -> const std::vector<std::pair<int, int>> & {
        if (cellRow == spansRow) return spans;
        spansRow = cellRow;
        spans.clear();
        const auto width = size_t(grid.columns);
        packRow(grid.cells + size_t(cellRow) * width, width, words);
        for (size_t c = nextBit(words, 0, true); c < width;) {
            const size_t end = std::min(nextBit(words, c, false), width);
            spans.emplace_back(cellLeft(int64_t(c)), cellLeft(int64_t(end)));
            c = nextBit(words, end, true);
        }
        return spans;
    };
    // The parts crossing the row, taken again where one starts or ends. A row in the same row
    // of cells as the one above and crossed by the same parts has the same writes; where they
    // all fall inside a single ground part, that part of the row above is copied. Such a row's
    // first pixel row under a single part of the grid is written cell by cell, each pixel once.
    std::vector<const QRect *> groundNow, limitsNow;
    int64_t nextChange = top, cellRowAbove = -1;
    bool copyable = false;
    for (int64_t y = top; y <= bottom; ++y) {
        bool changed = false;
        if (y == nextChange) {
            changed = true;
            nextChange = INT64_MAX;
            groundNow.clear();
            limitsNow.clear();
            for (const auto &[parts, now] :
                 {std::pair{&ground, &groundNow}, std::pair{&limits, &limitsNow}})
                for (const QRect &r : *parts) {
                    if (r.top() > y) {
                        nextChange = std::min<int64_t>(nextChange, r.top());
                    } else if (r.bottom() >= y) {
                        now->push_back(&r);
                        nextChange = std::min<int64_t>(nextChange, int64_t(r.bottom()) + 1);
                    }
                }
            const QRect *const under = groundNow.size() == 1 ? groundNow.front() : nullptr;
            copyable =
                under && std::all_of(limitsNow.begin(), limitsNow.end(), [&](const QRect *l) {
                    return l->left() >= under->left() && l->right() <= under->right();
                });
        }
        const int64_t cellRow = limitsNow.empty() ? -1 : (y - grid.origin.y()) / grid.cell.height();
        Pixel *const row = reinterpret_cast<Pixel *>(bits + y * stride);
        if (copyable && !changed && cellRow == cellRowAbove) {
            const QRect &under = *groundNow.front();
            const auto *above = reinterpret_cast<const Pixel *>(bits + (y - 1) * stride);
            std::memcpy(row + under.left(), above + under.left(),
                        size_t(under.width()) * sizeof(Pixel));
        } else if (copyable && limitsNow.size() == 1) {
            const QRect &under = *groundNow.front();
            const QRect &l = *limitsNow.front();
            std::fill_n(row + under.left(), l.left() - under.left(), groundPixel);
            std::fill_n(row + l.right() + 1, under.right() - l.right(), groundPixel);
            const uint8_t *const cells = grid.cells + size_t(cellRow) * size_t(grid.columns);
            const int64_t first = (int64_t(l.left()) - grid.origin.x()) / cellWidth;
            const int64_t last = (int64_t(l.right()) - grid.origin.x()) / cellWidth;
            for (int64_t c = first; c <= last; ++c) {
                const int a = std::max(cellLeft(c), l.left());
                const int b = std::min(int64_t(cellLeft(c)) + cellWidth, int64_t(l.right()) + 1);
                writeRun(row + a, b - a, cells[c] ? pixel : groundPixel);
            }
        } else {
            for (const QRect *g : groundNow) std::fill_n(row + g->left(), g->width(), groundPixel);
            if (cellRow >= 0)
                for (const QRect *l : limitsNow)
                    for (const auto &[from, to] : runsOf(cellRow)) {
                        const int a = std::max(from, l->left());
                        const int b = std::min(to, l->right() + 1);
                        if (a < b) std::fill_n(row + a, b - a, pixel);
                    }
        }
        cellRowAbove = cellRow;
    }
}

bool Dc::rectangle(int left, int top, int right, int bottom) {
    QRect r = rectFromCorners(left, top, right, bottom);
    if (m_image && !m_image->isNull() && r.width() > 0 && r.height() > 0 &&
        m_brush.style == BS_SOLID) {
        // Solid rectangles on a picture (bars, modules, backgrounds) are written straight into
        // its pixels, as the painter would fill them, without its per-line work.
        if (m_pen.isNull()) {
            if (r.width() <= 1 || r.height() <= 1) return true;
            if (fillPixels(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1), m_brush.color))
                return true;
        } else if ((m_pen.style == PS_SOLID || m_pen.style == PS_INSIDEFRAME) && m_pen.width <= 1 &&
                   m_pen.color == m_brush.color && m_image->rect().contains(r)) {
            // A one-pixel outline in the brush's colour covers the rectangle's every pixel (the
            // painter's outline of a rectangle crossing the picture's edge misses a corner: that
            // one is left to it).
            if (fillPixels(r, m_brush.color)) return true;
        }
    }
    QPainter *p = painter();
    if (!p) return false;
    // All the pen can mark: the rectangle and, on the outside, up to its width.
    prepare(*p, grownBy(r, m_pen.isNull() ? 1 : std::max(1, m_pen.width) + 1));
    if (r.width() <= 0 || r.height() <= 0) {
        // A rectangle of no size leaves only its pen: a dot, or a line along the one extent.
        if (m_pen.isNull()) return true;
        p->setPen(makePen());
        p->setBrush(Qt::NoBrush);
        const QPoint end(r.left() + std::max(0, r.width() - 1),
                         r.top() + std::max(0, r.height() - 1));
        if (end == r.topLeft())
            p->drawPoint(end);
        else
            p->drawLine(r.topLeft(), end);
        return true;
    }
    if (m_pen.isNull()) {
        // Without a pen the filled area is one pixel smaller each way, as on the platform.
        if (r.width() > 1 && r.height() > 1) {
            const QRect inner(r.left(), r.top(), r.width() - 1, r.height() - 1);
            if (!isRaster() && m_brush.style == BS_HATCHED) {
                QPainterPath area;
                area.addRect(inner);
                fillHatchVector(*p, area, m_brush);
            } else if (m_brush.style == BS_SOLID && m_rop2 != R2_NOP) {
                p->fillRect(inner, toQColor(m_brush.color)); // no brush to make
            } else {
                p->fillRect(inner, makeBrush(m_brush));
            }
        }
        return true;
    }
    if (!isRaster() && (m_pen.style == PS_SOLID || m_pen.style == PS_INSIDEFRAME) &&
        m_pen.width <= 1 && m_brush.style == BS_SOLID && m_pen.color == m_brush.color &&
        m_rop2 == R2_COPYPEN) {
        // On a page a one-pixel outline in the brush's colour is the rectangle filled: the
        // pixels the painter covers on a picture, with no pen (its change writes the graphics
        // state into the page's content again).
        p->setPen(Qt::NoPen);
        p->setBrush(toQColor(m_brush.color));
        p->drawRect(r);
        return true;
    }
    const QRect o = outlineRect(r, m_pen);
    QPainterPath area;
    area.addRect(o);
    applyBrush(*p, area);
    const int w = std::max(1, m_pen.width);
    if (w > 1 && isRaster() && m_rop2 == R2_COPYPEN && dashPattern(m_pen.style).empty() &&
        m_pen.join == PS_JOIN_ROUND) {
        // A wide solid outline with round corners is the ring between the rectangle grown by
        // half the width (its corners rounded by that half) and the one shrunk by it: filled at
        // once, it costs a fraction of a stroke whose joins are worked out as curves.
        p->setPen(Qt::NoPen);
        if (p->brush().style() != Qt::NoBrush) p->drawRect(o);
        p->setBrush(toQColor(m_pen.color));
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        const double half = w / 2.0;
        const QRectF centre(o);
        ring.addRoundedRect(centre.adjusted(-half, -half, half, half), half, half);
        if (centre.width() > w && centre.height() > w)
            ring.addRect(centre.adjusted(half, half, -half, -half));
        p->drawPath(ring);
        return true;
    }
    p->setPen(makePen());
    p->drawRect(o);
    return true;
}

bool Dc::roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    QPainter *p = painter();
    if (!p) return false;
    prepare(*p);
    QRect r = rectFromCorners(left, top, right, bottom);
    if (r.width() <= 0 || r.height() <= 0) return true;
    QRect o = m_pen.isNull() ? QRect(r.left(), r.top(), r.width() - 2, r.height() - 2)
                             : outlineRect(r, m_pen);
    QPainterPath area;
    area.addRoundedRect(QRectF(o), std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0,
                        Qt::AbsoluteSize);
    p->setPen(makePen());
    applyBrush(*p, area);
    p->drawRoundedRect(o, std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0,
                       Qt::AbsoluteSize);
    return true;
}

bool Dc::ellipse(int left, int top, int right, int bottom) {
    QPainter *p = painter();
    if (!p) return false;
    prepare(*p);
    QRect r = rectFromCorners(left, top, right, bottom);
    if (r.width() <= 0 || r.height() <= 0) return true;
    QRect o = m_pen.isNull() ? QRect(r.left(), r.top(), r.width() - 2, r.height() - 2)
                             : outlineRect(r, m_pen);
    QPainterPath area;
    area.addEllipse(QRectF(o).translated(0.5, 0.5));
    p->setPen(makePen());
    applyBrush(*p, area);
    // Qt's aliased ellipse through pixel corners spills one column left and right; through
    // pixel centres it covers exactly the pixels of the rectangle.
    p->drawEllipse(QRectF(o).translated(0.5, 0.5));
    return true;
}

bool Dc::arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    QPainter *p = painter();
    if (!p) return false;
    prepare(*p);
    QRect r = rectFromCorners(left, top, right, bottom);
    if (r.width() <= 0 || r.height() <= 0) return true;
    QRect o = outlineRect(r, m_pen);
    QRectF geometry = QRectF(o).translated(0.5, 0.5);
    const double a1 = parametricAngle(geometry, xStart, yStart);
    const double a2 = parametricAngle(geometry, xEnd, yEnd);
    double span = std::fmod(a2 - a1 + 720.0, 360.0); // counter-clockwise, 0 to 360
    if (m_arcDirection == AD_CLOCKWISE) span = span - 360.0;
    if (std::abs(span) < 1e-9 || std::abs(std::abs(span) - 360.0) < 1e-9)
        span = m_arcDirection == AD_CLOCKWISE ? -360.0 : 360.0; // one radial: the whole ellipse
    p->setPen(makePen());
    p->setBrush(Qt::NoBrush);
    p->drawArc(geometry, int(std::lround(a1 * 16)), int(std::lround(span * 16)));
    return true;
}

bool Dc::polygon(const std::vector<QPoint> &points, int fillMode) {
    QPainter *p = painter();
    if (!p) return false;
    if (points.size() < 2) return false;
    prepare(*p);
    QPolygon poly(int(points.size()));
    for (size_t i = 0; i < points.size(); ++i) poly[int(i)] = points[i];
    QPainterPath area;
    area.addPolygon(QPolygonF(poly));
    area.setFillRule(fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    p->setPen(makePen());
    applyBrush(*p, area);
    p->drawPolygon(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return true;
}

bool Dc::polyline(const std::vector<QPoint> &points) {
    QPainter *p = painter();
    if (!p) return false;
    if (points.size() < 2) return false;
    prepare(*p);
    p->setPen(makePen(true));
    QPolygon poly(int(points.size()));
    for (size_t i = 0; i < points.size(); ++i) poly[int(i)] = points[i];
    p->drawPolyline(poly);
    return true;
}

void Dc::moveTo(int x, int y) {
    m_position = QPoint(x, y);
    if (m_pathOpen) m_path.moveTo(x, y);
}

bool Dc::lineTo(int x, int y) {
    if (m_pathOpen) {
        if (m_path.elementCount() == 0) m_path.moveTo(m_position);
        m_path.lineTo(x, y);
        m_position = QPoint(x, y);
        return true;
    }
    QPainter *p = painter();
    if (!p) return false;
    prepare(*p);
    p->setPen(makePen(true));
    p->drawLine(m_position, QPoint(x, y));
    m_position = QPoint(x, y);
    return true;
}

bool Dc::beginPath() {
    m_path = QPainterPath();
    m_pathOpen = true;
    m_pathDone = false;
    return true;
}

bool Dc::endPath() {
    if (!m_pathOpen) return false;
    m_pathOpen = false;
    m_pathDone = true;
    return true;
}

bool Dc::strokePath() {
    if (!m_pathDone) return false;
    m_pathDone = false;
    QPainter *p = painter();
    if (!p) return false;
    prepare(*p);
    // An odd width centred on pixel centres covers whole pixels on both sides.
    const int w = std::max(1, m_pen.width);
    const QPointF shift = w > 1 && (w % 2) == 1 ? QPointF(0.5, 0.5) : QPointF();
    p->setBrush(Qt::NoBrush);
    p->setPen(makePen());
    if (m_path.elementCount() == 2 && m_path.elementAt(1).isLineTo()) {
        // One segment (every line the drawing primitives draw) strokes as a line, with no path.
        const QPainterPath::Element from = m_path.elementAt(0), to = m_path.elementAt(1);
        p->drawLine(QLineF(QPointF(from) + shift, QPointF(to) + shift));
    } else {
        p->drawPath(m_path.translated(shift));
    }
    m_path = QPainterPath();
    return true;
}

bool Dc::fillRegion(const Region &region, const Brush &brush) {
    if (brush.style == BS_SOLID && canWritePixels() && !m_image->isNull()) {
        // A solid fill of a picture is written straight into its pixels, as the painter would
        // fill them, without a painter begun for it (a cleared scratch picture, a background).
        flushGround();
        const QRegion area = region.qregion();
        writePixels({}, 0, visibleParts(std::vector<QRect>(area.begin(), area.end())), brush.color);
        return true;
    }
    QPainter *p = painter();
    if (!p) return false;
    prepare(*p);
    if (!isRaster() && brush.style == BS_HATCHED) {
        QPainterPath area;
        area.addRegion(region.qregion());
        fillHatchVector(*p, area, brush);
        return true;
    }
    QBrush b = makeBrush(brush);
    for (const QRect &r : region.qregion()) p->fillRect(r, b);
    return true;
}

bool Dc::frameRegion(const Region &region, const Brush &brush, int width, int height) {
    return fillRegion(region.frame(width, height), brush);
}

void Dc::selectClipRegion(const Region *region) {
    if (region)
        m_clip = *region;
    else
        m_clip.reset();
    m_clipApplied = false;
}

bool Dc::getClipRegion(Region &out) const {
    if (!m_clip) return false;
    out = *m_clip;
    return true;
}

void Dc::offsetClipRegion(int dx, int dy) {
    if (!m_clip) return;
    m_clip->offset(dx, dy);
    m_clipApplied = false;
}

std::shared_ptr<const RealizedFont> Dc::realizedFont() const {
    // Nothing realised depends on the angle, which drawing takes from the logical font: the
    // upright font serves every angle (circular text turns each character by its own).
    LogFont upright = m_font;
    upright.escapement = 0;
    upright.orientation = 0;
    if (upright == m_realizedFor)
        if (auto f = m_realized.lock()) return f;
    auto f = RealizedFont::realize(upright);
    m_realizedFor = std::move(upright);
    m_realized = f;
    return f;
}

TextMetrics Dc::textMetrics() const {
    TextMetrics m = realizedFont()->metrics();
    m.digitizedAspectX = m_dpiX;
    m.digitizedAspectY = m_dpiY;
    return m;
}

namespace {
// Character extra after every character and the justification pixels on the blanks.
void addSpacing(const QString &text, std::vector<int> &adv, int charExtra, int justExtra,
                int justBreaks) {
    int breakIndex = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond 16 bits is one character: its second unit takes no extra.
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            adv[size_t(i)] += charExtra;
        if (justBreaks > 0 && text.at(i) == QLatin1Char(' ')) {
            int share = justExtra / justBreaks;
            if (breakIndex < std::abs(justExtra % justBreaks)) share += justExtra < 0 ? -1 : 1;
            adv[size_t(i)] += share;
            ++breakIndex;
        }
    }
}
} // namespace

QSize Dc::textExtent(const QString &text) const {
    auto f = realizedFont();
    int w = 0;
    for (int a : characterAdvances(text)) w += a;
    return QSize(w, f->metrics().height);
}

std::vector<int> Dc::characterAdvances(const QString &text) const {
    std::vector<int> adv = realizedFont()->advances(text);
    addSpacing(text, adv, m_charExtra, m_justExtra, m_justBreaks);
    return adv;
}

bool Dc::textOut(int x, int y, const QString &text) {
    auto f = realizedFont();
    std::vector<int> adv = f->advances(text);
    addSpacing(text, adv, m_charExtra, m_justExtra, m_justBreaks);
    return drawText(x, y, text, adv);
}

bool Dc::extTextOut(int x, int y, const QString &text, const std::vector<int> &advances) {
    if (advances.size() < size_t(text.size())) return false;
    return drawText(x, y, text, advances);
}

namespace {
// Upright one-bit glyphs drawn by the painter, each at its pen position on the baseline.
void drawGlyphsUpright(QPainter &painter, const RealizedFont &font, const QString &text,
                       const std::vector<int> &adv, int penX, int baselineY) {
    QPainter *p = &painter;
    const QRawFont &raster = font.rasterFont();
    QList<quint32> glyphIndexes;
    QList<QPointF> positions;
    glyphIndexes.reserve(text.size());
    positions.reserve(text.size());
    int pen = penX;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QList<quint32> g = raster.glyphIndexesForString(QString(text.at(i)));
        if (!g.isEmpty()) {
            glyphIndexes.append(g.first());
            positions.append(QPointF(pen, baselineY));
        }
        pen += adv[size_t(i)];
    }
    if (raster.isValid() && !glyphIndexes.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(raster);
        run.setGlyphIndexes(glyphIndexes);
        run.setPositions(positions);
        p->drawGlyphRun(QPointF(0, 0), run);
    }
}
} // namespace

bool Dc::writeGlyphs(const QPainter *p, const RealizedFont &font, const QString &text,
                     const std::vector<int> &adv, int penX, int baselineY) {
    // The raster painter sets a one-bit glyph's pixels to the opaque pen colour; written here
    // with plain stores from the glyph's runs (the painter's own blit stores past the cache).
    // Without a painter the picture is drawn as if by one with no transformation.
    if (!m_image || m_image->devicePixelRatio() != 1.0 || (p && !p->worldTransform().isIdentity()))
        return false;
    const QImage::Format format = m_image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_Grayscale8) ||
        !m_image->isDetached())
        return false;
    if (!font.rasterFont().isValid()) return false;
    std::vector<const RealizedFont::MonoGlyph *> glyphs(size_t(text.size()), nullptr);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const RealizedFont::MonoGlyph &g = font.monoGlyph(text.at(i));
        if (g.found && !g.exact) return false;
        if (g.found) glyphs[size_t(i)] = &g;
    }
    promoteFor({m_textColor});
    if (isGreys()) return writeGlyphRuns<uint8_t>(glyphs, adv, penX, baselineY);
    return writeGlyphRuns<uint32_t>(glyphs, adv, penX, baselineY);
}

template <typename Pixel, typename Glyphs>
bool Dc::writeGlyphRuns(const Glyphs &glyphs, const std::vector<int> &adv, int penX,
                        int baselineY) {
    const Pixel pixel = pixelOf<Pixel>(m_textColor);
    const QRect bounds = m_image->rect();
    std::vector<QRect> clipRects;
    if (m_clip) {
        const QRegion region = m_clip->qregion();
        clipRects.assign(region.begin(), region.end());
    }
    uchar *const bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    const auto fill = [&](int y, int left, int right) { // right exclusive
        if (left >= right) return;
        std::fill_n(reinterpret_cast<Pixel *>(bits + y * stride) + left, right - left, pixel);
    };
    int pen = penX;
    for (size_t i = 0; i < glyphs.size(); pen += adv[i], ++i) {
        if (!glyphs[i]) continue;
        const RealizedFont::MonoGlyph &g = *glyphs[i];
        if (!m_clip && int64_t(pen) + g.left >= bounds.left() &&
            int64_t(pen) + g.right <= int64_t(bounds.right()) + 1 &&
            int64_t(baselineY) + g.top >= bounds.top() &&
            int64_t(baselineY) + g.bottom <= bounds.bottom()) {
            // The whole glyph inside the picture: its runs written without a test each.
            for (const RealizedFont::MonoGlyph::Run &r : g.runs) {
                Pixel *out =
                    reinterpret_cast<Pixel *>(bits + (baselineY + r.dy) * stride) + (pen + r.dx);
                writeRun(out, r.length, pixel);
            }
            continue;
        }
        for (const RealizedFont::MonoGlyph::Run &r : g.runs) {
            const int y = baselineY + r.dy;
            if (y < bounds.top() || y > bounds.bottom()) continue;
            const int left = std::max(pen + r.dx, bounds.left());
            const int right = std::min(pen + r.dx + r.length, bounds.right() + 1);
            if (!m_clip) {
                fill(y, left, right);
                continue;
            }
            for (const QRect &c : clipRects)
                if (y >= c.top() && y <= c.bottom())
                    fill(y, std::max(left, c.left()), std::min(right, c.right() + 1));
        }
    }
    return true;
}

QPoint Dc::textOrigin(const TextMetrics &m, int width) const {
    // Text space: x to the right along the baseline, y downwards, origin at the reference point.
    int x0 = 0;
    if ((m_textAlign & TA_CENTER) == TA_CENTER)
        x0 = -width / 2;
    else if (m_textAlign & TA_RIGHT)
        x0 = -width;
    int baseline = m.ascent;
    if ((m_textAlign & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (m_textAlign & TA_BOTTOM)
        baseline = -m.descent;
    return {x0, baseline};
}

namespace {
// The width of a run of text: the advances of its characters added up.
int advanceSum(const QString &text, const std::vector<int> &adv) {
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) width += adv[size_t(i)];
    return width;
}
} // namespace

bool Dc::writeGreyText(int x, int y, const QString &text, const std::vector<int> &adv) {
    // Upright text on a picture of greys, as the painter's upright path below draws it.
    flushGround();
    auto f = realizedFont();
    if (needsShaping(text, *f)) return false;
    const TextMetrics &m = f->metrics();
    const int width = advanceSum(text, adv);
    const QPoint origin = textOrigin(m, width);
    const int x0 = origin.x(), baseline = origin.y();
    if (m_bkMode == OPAQUE && width > 0)
        writePixels({}, 0, visibleParts({QRect(x + x0, y + baseline - m.ascent, width, m.height)}),
                    m_bkColor);
    return writeGlyphs(nullptr, *f, text, adv, x + x0, y + baseline);
}

bool Dc::drawText(int x, int y, const QString &text, const std::vector<int> &adv) {
    if (isGreys() && !m_image->isNull() && m_font.escapement == 0 && !m_font.underline &&
        !m_font.strikeOut && (m_bkMode != OPAQUE || canWritePixels()) &&
        writeGreyText(x, y, text, adv))
        return true;
    QPainter *p = painter();
    if (!p) return false;
    auto f = realizedFont();
    const TextMetrics &m = f->metrics();
    const int width = advanceSum(text, adv);

    const QPoint origin = textOrigin(m, width);
    const int x0 = origin.x(), baseline = origin.y();

    const double angle = m_font.escapement / 10.0;
    const QRawFont &outline = f->outlineFont();
    const double stretch = f->widthScale();
    const bool shaped = needsShaping(text, *f);
    // Upright, unstretched text on a page goes to its device positions as they are: a change of
    // the painter's transform or pen, and putting it back, writes the whole graphics state into
    // the page's content again at the next drawing.
    const bool atDevicePositions = !isRaster() && outline.isValid() && angle == 0 &&
                                   stretch == 1.0 &&
                                   p->worldTransform().type() == QTransform::TxNone && !shaped;
    if (!atDevicePositions) {
        prepare(*p);
    } else {
        // Its ink: the glyphs' outlines, the background cell and the lines.
        double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
        int pen = x0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QRectF glyph = f->glyphBounds(text.at(i));
            if (!glyph.isEmpty()) {
                left = std::min(left, pen + glyph.left());
                right = std::max(right, pen + glyph.right());
                top = std::min(top, glyph.top());
                bottom = std::max(bottom, glyph.bottom());
            }
            pen += adv[size_t(i)];
        }
        QRectF ink;
        if (left < right && top < bottom)
            ink = QRectF(QPointF(x + left, y + baseline + top),
                         QPointF(x + right, y + baseline + bottom));
        if ((m_bkMode == OPAQUE && width > 0) || m_font.underline || m_font.strikeOut)
            ink |= QRectF(x + x0, y + baseline - m.ascent - 1, width, m.height + 2);
        if (m_font.underline)
            ink |=
                QRectF(x + x0, y + baseline + f->underlineOffset(), width, f->underlineThickness());
        if (m_font.strikeOut)
            ink |=
                QRectF(x + x0, y + baseline + f->strikeoutOffset(), width, f->strikeoutThickness());
        const bool known = ink.isValid() && std::abs(ink.left()) < 1e8 &&
                           std::abs(ink.right()) < 1e8 && std::abs(ink.top()) < 1e8 &&
                           std::abs(ink.bottom()) < 1e8;
        prepare(*p, known ? grownBy(ink.toAlignedRect(), 2) : QRect());
    }
    if (shaped) return drawShapedText(*this, *p, *f, text, adv, x, y, x0, baseline, width, angle);
    if (isRaster() && angle == 0) {
        // Upright text on a picture: each character hinted, one bit deep, at its pen position.
        p->setPen(Qt::NoPen);
        if (m_bkMode == OPAQUE && width > 0)
            p->fillRect(QRect(x + x0, y + baseline - m.ascent, width, m.height),
                        toQColor(m_bkColor));
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->setPen(toQColor(m_textColor));
        p->setRenderHint(QPainter::TextAntialiasing, false);
        if (!writeGlyphs(p, *f, text, adv, x + x0, y + baseline))
            drawGlyphsUpright(*p, *f, text, adv, x + x0, y + baseline);
        if (m_font.underline)
            p->fillRect(
                QRect(x + x0, y + baseline + f->underlineOffset(), width, f->underlineThickness()),
                toQColor(m_textColor));
        if (m_font.strikeOut)
            p->fillRect(
                QRect(x + x0, y + baseline + f->strikeoutOffset(), width, f->strikeoutThickness()),
                toQColor(m_textColor));
        return true;
    }

    QTransform t;
    t.translate(x, y);
    if (angle != 0) t.rotate(-angle); // counter-clockwise on a y-down device
    if (!atDevicePositions) p->setPen(Qt::NoPen);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver); // text ignores the pen mix
    if (m_bkMode == OPAQUE && width > 0) {
        QPainterPath cell;
        cell.addRect(x0, baseline - m.ascent, width, m.height);
        p->fillPath(t.map(cell), toQColor(m_bkColor));
    }
    const QColor ink = toQColor(m_textColor);
    if (!isRaster() && outline.isValid()) {
        // A vector page (PDF) gets real text: the font's glyphs at the pen positions worked out
        // above, in the embedded font, so that readers find, search and copy it. The run is
        // drawn unstretched and the width's stretch applied to the whole run.
        QList<quint32> glyphIndexes;
        QList<QPointF> positions;
        glyphIndexes.reserve(text.size());
        positions.reserve(text.size());
        int pen = x0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            glyphIndexes.append(f->glyphIndex(text.at(i)));
            positions.append(atDevicePositions ? QPointF(x + pen, y + baseline)
                                               : QPointF(pen / stretch, baseline));
            pen += adv[size_t(i)];
        }
        if (!glyphIndexes.isEmpty()) {
            QGlyphRun run;
            run.setRawFont(outline);
            run.setGlyphIndexes(glyphIndexes);
            run.setPositions(positions);
            if (atDevicePositions) {
                // Text is drawn in the pen's colour alone: a brush left by an earlier fill would
                // be written into the graphics state the pen's change writes, for nothing.
                p->setBrush(Qt::NoBrush);
                p->setPen(ink);
                p->drawGlyphRun(QPointF(0, 0), run);
            } else {
                const StateBack back(*p);
                p->setWorldTransform(QTransform::fromScale(stretch, 1) * t);
                p->setPen(ink);
                p->drawGlyphRun(QPointF(0, 0), run);
            }
        }
        QPainterPath bars;
        if (m_font.underline)
            bars.addRect(x0, baseline + f->underlineOffset(), width, f->underlineThickness());
        if (m_font.strikeOut)
            bars.addRect(x0, baseline + f->strikeoutOffset(), width, f->strikeoutThickness());
        if (!bars.isEmpty()) p->fillPath(t.map(bars), ink);
        return true;
    }

    // The outlines are gathered as they are and then placed element by element: each moved to
    // its pen position on the baseline and turned, in the same arithmetic as translating a copy
    // of each and mapping a copy of the whole, without those copies.
    QPainterPath glyphs;
    glyphs.setFillRule(Qt::WindingFill);
    struct Placed {
        int firstElement;
        int pen;
    };
    std::vector<Placed> placed;
    placed.reserve(size_t(text.size()));
    int pen = x0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QPainterPath g = f->glyphPath(text.at(i));
        if (!g.isEmpty()) {
            glyphs.addPath(g);
            placed.push_back({glyphs.elementCount() - g.elementCount(), pen});
        }
        pen += adv[size_t(i)];
    }
    const int glyphElements = glyphs.elementCount();
    if (m_font.underline)
        glyphs.addRect(x0, baseline + f->underlineOffset(), width, f->underlineThickness());
    if (m_font.strikeOut)
        glyphs.addRect(x0, baseline + f->strikeoutOffset(), width, f->strikeoutThickness());
    const auto place = [&](int from, int to, int dx, int dy) {
        for (int e = from; e < to; ++e) {
            const QPainterPath::Element &element = glyphs.elementAt(e);
            qreal ex = element.x, ey = element.y;
            if (dx != 0 || dy != 0) { // as QPainterPath::translate() leaves a path unmoved
                ex += qreal(dx);
                ey += qreal(dy);
            }
            qreal tx = 0, ty = 0;
            t.map(ex, ey, &tx, &ty);
            glyphs.setElementPositionAt(e, tx, ty);
        }
    };
    place(0, placed.empty() ? glyphElements : placed.front().firstElement, 0, 0);
    for (size_t k = 0; k < placed.size(); ++k)
        place(placed[k].firstElement,
              k + 1 < placed.size() ? placed[k + 1].firstElement : glyphElements, placed[k].pen,
              baseline);
    place(glyphElements, glyphs.elementCount(), 0, 0);
    p->fillPath(glyphs, ink);
    return true;
}

bool Dc::gradientFill(const std::vector<GradientVertex> &v, const std::vector<GradientRect> &meshes,
                      int mode) {
    if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V) return false;
    QPainter *p = painter();
    if (!p) return false;
    prepare(*p);
    for (const GradientRect &m : meshes) {
        if (m.upperLeft >= v.size() || m.lowerRight >= v.size()) return false;
        const GradientVertex &a = v[m.upperLeft], &b = v[m.lowerRight];
        const QRect whole = rectFromCorners(a.x, a.y, b.x, b.y);
        if (whole.width() <= 0 || whole.height() <= 0) continue;
        // Only the part that can show is worked out.
        const QRect r = whole.intersected(visibleArea(*p, *this));
        if (r.isEmpty()) continue;
        QImage img(r.size(), QImage::Format_RGB32);
        if (img.isNull()) return false;
        const bool horizontal = mode == GRADIENT_FILL_RECT_H;
        const int from = horizontal ? a.x : a.y, to = horizontal ? b.x : b.y;
        const int steps = horizontal ? r.width() : r.height();
        for (int i = 0; i < steps; ++i) {
            const int pos = (horizontal ? r.left() : r.top()) + i;
            const double t = to == from ? 0.0 : double(pos - from) / double(to - from);
            auto mix = [t](uint16_t c1, uint16_t c2) {
                return std::clamp(int(std::lround(channel(c1) + (channel(c2) - channel(c1)) * t)),
                                  0, 255);
            };
            const QRgb c = qRgb(mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
            if (horizontal)
                for (int y = 0; y < r.height(); ++y) img.setPixel(i, y, c);
            else
                for (int x = 0; x < r.width(); ++x) img.setPixel(x, i, c);
        }
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->drawImage(r.topLeft(), img);
    }
    return true;
}

bool Dc::gradientFill(const std::vector<GradientVertex> &v,
                      const std::vector<GradientTriangle> &meshes) {
    QPainter *p = painter();
    if (!p) return false;
    prepare(*p);
    // The triangles are laid out first and drawn as one picture: a picture of each, masked to
    // its triangle, leaves the masks' edges showing where two meet on a vector page (a PDF
    // read back without smoothing shows lines from the corners of a radial fill to its centre).
    struct Triangle {
        const GradientVertex *corner[3];
        double area;
        QRect shown;
    };
    std::vector<Triangle> triangles;
    triangles.reserve(meshes.size());
    QRect whole;
    const QRect visible = visibleArea(*p, *this);
    for (const GradientTriangle &m : meshes) {
        if (m.vertex1 >= v.size() || m.vertex2 >= v.size() || m.vertex3 >= v.size()) return false;
        Triangle t{{&v[m.vertex1], &v[m.vertex2], &v[m.vertex3]}, 0, {}};
        int minX = t.corner[0]->x, maxX = minX, minY = t.corner[0]->y, maxY = minY;
        for (const GradientVertex *q : t.corner) {
            minX = std::min(minX, q->x);
            maxX = std::max(maxX, q->x);
            minY = std::min(minY, q->y);
            maxY = std::max(maxY, q->y);
        }
        t.area = double(t.corner[1]->x - t.corner[0]->x) * (t.corner[2]->y - t.corner[0]->y) -
                 double(t.corner[2]->x - t.corner[0]->x) * (t.corner[1]->y - t.corner[0]->y);
        if (t.area == 0 || maxX <= minX || maxY <= minY) continue;
        // Only the pixels that can show are worked out.
        t.shown = QRect(QPoint(minX, minY), QPoint(maxX - 1, maxY - 1)).intersected(visible);
        if (t.shown.isEmpty()) continue;
        whole |= t.shown;
        triangles.push_back(t);
    }
    if (triangles.empty()) return true;
    QImage img(whole.size(), QImage::Format_ARGB32_Premultiplied);
    if (img.isNull()) return false;
    img.fill(0);
    int64_t covered = 0;
    for (const Triangle &t : triangles) {
        const GradientVertex *const *tri = t.corner;
        // Our own rasteriser: every pixel whose corner point lies in the triangle, its colour
        // interpolated from the three vertices.
        for (int y = t.shown.top(); y <= t.shown.bottom(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y - whole.top()));
            for (int x = t.shown.left(); x <= t.shown.right(); ++x) {
                auto edge = [x, y](const GradientVertex *a, const GradientVertex *b) {
                    return double(b->x - a->x) * (y - a->y) - double(b->y - a->y) * (x - a->x);
                };
                const double w0 = edge(tri[1], tri[2]) / t.area;
                const double w1 = edge(tri[2], tri[0]) / t.area;
                const double w2 = edge(tri[0], tri[1]) / t.area;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                auto mix = [&](uint16_t GradientVertex::*ch) {
                    return std::clamp(
                        int(std::lround(w0 * channel(tri[0]->*ch) + w1 * channel(tri[1]->*ch) +
                                        w2 * channel(tri[2]->*ch))),
                        0, 255);
                };
                QRgb &pixel = line[x - whole.left()];
                if (qAlpha(pixel) == 0) ++covered;
                pixel = qRgb(mix(&GradientVertex::red), mix(&GradientVertex::green),
                             mix(&GradientVertex::blue));
            }
        }
    }
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Triangles that fill their bounds (a rectangle's) make a picture without a mask at all:
    // the shape's own outline is the clip in force.
    if (covered == int64_t(whole.width()) * whole.height())
        img = std::move(img).convertToFormat(QImage::Format_RGB32);
    p->drawImage(whole.topLeft(), img);
    return true;
}

bool Dc::bitBlt(int x, int y, int width, int height, Dc &source, int sx, int sy, uint32_t rop) {
    return blit(QRect(x, y, width, height), source, QRect(sx, sy, width, height), rop);
}

bool Dc::stretchBlt(int x, int y, int width, int height, Dc &source, int sx, int sy, int sw, int sh,
                    uint32_t rop) {
    return blit(QRect(x, y, width, height), source, QRect(sx, sy, sw, sh), rop);
}

bool Dc::blit(const QRect &target, Dc &source, const QRect &sourceRect, uint32_t rop) {
    source.flushGround();
    QPainter *p = painter();
    if (!p) return false;
    prepare(*p);
    if (target.width() == 0 || target.height() == 0) return true;
    if (rop == BLACKNESS || rop == WHITENESS) {
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(target.normalized(), rop == BLACKNESS ? Qt::black : Qt::white);
        return true;
    }
    if (!source.image()) return false;
    QImage src =
        source.image()->copy(sourceRect.normalized()).convertToFormat(QImage::Format_RGB32);
    if (sourceRect.width() < 0 || target.width() < 0) src = src.mirrored(true, false);
    if (sourceRect.height() < 0 || target.height() < 0) src = src.mirrored(false, true);
    QRect t = target.normalized();
    if (isRaster()) {
        QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
        switch (rop) {
        case SRCAND:
            mode = QPainter::RasterOp_SourceAndDestination;
            break;
        case SRCPAINT:
            mode = QPainter::RasterOp_SourceOrDestination;
            break;
        case SRCINVERT:
            mode = QPainter::RasterOp_SourceXorDestination;
            break;
        case NOTSRCCOPY:
            mode = QPainter::RasterOp_NotSource;
            break;
        default:
            break;
        }
        p->setCompositionMode(mode);
        p->drawImage(t, src);
        return true;
    }
    // A vector device cannot read back what it holds: AND leaves the pixels where the source is
    // white and OR those where it is black, as they would on a picture.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    if (rop == NOTSRCCOPY) img.invertPixels(QImage::InvertRgb);
    if (rop == SRCAND || rop == SRCPAINT || rop == SRCINVERT) {
        const QRgb identity = rop == SRCAND ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        for (int yy = 0; yy < img.height(); ++yy) {
            QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(yy));
            for (int xx = 0; xx < img.width(); ++xx)
                if ((line[xx] | 0xFF000000u) == identity) line[xx] = 0;
        }
    }
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintImage(*p, false, t, img, img.rect());
    return true;
}

bool Dc::drawImage(const QRect &target, const QImage &image, const QRect &sourceRect) {
    QPainter *p = painter();
    if (!p) return false;
    prepare(*p);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintImage(*p, isRaster(), target, image, sourceRect);
    return true;
}

bool Dc::setPixel(int x, int y, ColorRef c) {
    flushGround();
    if (!m_image || !m_image->rect().contains(x, y)) return false;
    if (m_clip && !m_clip->contains(x, y)) return false;
    promote();
    m_image->setPixel(x, y, toQColor(c).rgb());
    return true;
}

ColorRef Dc::getPixel(int x, int y) const {
    flushGround();
    if (!m_image || !m_image->rect().contains(x, y)) return 0xFFFFFFFFu;
    return fromQRgb(m_image->pixel(x, y));
}

} // namespace gdi
