/*
 * Turns rectangles, ellipses, rounded rectangles and polygons into sets of whole pixels held in a
 * QRegion, and combines, classifies and outlines such sets. Ellipses and rounded rectangles share
 * one path: an ellipse becomes a rounded rectangle whose corners fill its box, and roundRectWithin
 * builds that row by row. The functions taking a within rectangle return just the part of the
 * shape inside it, and the curved and polygon ones compute in floating point so that far-off
 * coordinates can be cut before they become pixels.
 */
#include "platform/gdi/Region.h"

#include "platform/gdi/RegionWithin.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gdi {

namespace {
// Takes edges in either order, with right and bottom exclusive, while QRect's corners are
// inclusive: edges 3 and 7 give columns 3 to 6. Equal edges give an empty rectangle.
QRect sortedRect(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// setRects needs rectangles sorted by row that do not overlap; the row loop in roundRectWithin
// delivers them so, at most one per row from the top down.
QRegion fromRows(const std::vector<QRect> &rows) {
    QRegion r;
    if (!rows.empty()) r.setRects(rows.data(), int(rows.size()));
    return r;
}

// Half the width of an ellipse (radii rx, ry) at the height dy from its centre.
double halfWidthAt(double rx, double ry, double dy) {
    if (ry <= 0) return 0;
    // With rx 10, ry 5 and dy 3, t is 1 - 9/25 = 0.64 and the half width is 10 * 0.8 = 8.
    double t = 1.0 - (dy * dy) / (ry * ry);
    return t <= 0 ? 0 : rx * std::sqrt(t);
}

// First and last pixel column whose centre lies inside [from, to].
bool columnsInside(double from, double to, int &first, int &last) {
    // Column c has its centre at c + 0.5. From 2.3 to 5.6 gives columns 2 to 5; from 2.6 to 3.4
    // holds no centre, so first is 3, last is 2 and the result is false.
    first = int(std::ceil(from - 0.5));
    last = int(std::floor(to - 0.5));
    return last >= first;
}
} // namespace

Region Region::rect(int left, int top, int right, int bottom) {
    QRect r = sortedRect(left, top, right, bottom);
    return Region(r.isEmpty() ? QRegion() : QRegion(r));
}

Region rectWithin(int left, int top, int right, int bottom, const QRect &within) {
    QRect r = sortedRect(left, top, right, bottom);
    if (r.isEmpty()) return Region();
    r = r.intersected(within);
    return Region(r.isEmpty() ? QRegion() : QRegion(r));
}

Region Region::ellipse(int left, int top, int right, int bottom) {
    return roundRect(left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}

Region ellipseWithin(int left, int top, int right, int bottom, const QRect &within) {
    // The sides are subtracted in 64 bits, as two ints can lie further apart than an int holds,
    // and capped to fit the corner parameters.
    return roundRectWithin(left, top, right, bottom,
                           int(std::min<int64_t>(std::abs(int64_t(right) - left), INT32_MAX)),
                           int(std::min<int64_t>(std::abs(int64_t(bottom) - top), INT32_MAX)),
                           within);
}

Region Region::roundRect(int left, int top, int right, int bottom, int cornerWidth,
                         int cornerHeight) {
    QRect box = sortedRect(left, top, right, bottom);
    if (box.isEmpty()) return Region();
    // The shape's own box as the limit cuts nothing off.
    return roundRectWithin(left, top, right, bottom, cornerWidth, cornerHeight, box);
}

Region roundRectWithin(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                       const QRect &within) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // The box in floating point: its sides may lie far outside what a QRect can hold.
    const double l = left, t = top, w = double(right) - left, h = double(bottom) - top;
    if (w <= 0 || h <= 0) return Region();
    // Corner sizes are whole diameters, capped at the box: a corner 40 wide in a box 30 wide gives
    // rx 15.
    const double rx = std::min(std::abs(double(cornerWidth)), w) / 2.0;
    const double ry = std::min(std::abs(double(cornerHeight)), h) / 2.0;
    if (rx <= 0 || ry <= 0) return rectWithin(left, top, right, bottom, within);
    // Rows outside within are never visited, so time and memory follow the visible height, not the
    // shape's.
    const int64_t firstRow = std::max<int64_t>(top, within.top());
    const int64_t lastRow = std::min<int64_t>(int64_t(bottom) - 1, within.bottom());
    if (lastRow < firstRow || within.isEmpty()) return Region();
    std::vector<QRect> rows;
    rows.reserve(size_t(lastRow - firstRow + 1));
    for (int64_t y = firstRow; y <= lastRow; ++y) {
        // Rows are sampled at their centres; dy stays 0 between the corner bands, which gives full
        // width. In a 10 by 10 ellipse at 0, row 0 has dy 4.5 and an inset of about 2.82, so
        // columns 3 to 6 are set.
        const double yc = double(y) + 0.5;
        double dy = 0;
        if (yc < t + ry)
            dy = t + ry - yc;
        else if (yc > t + h - ry)
            dy = yc - (t + h - ry);
        const double inset = rx - halfWidthAt(rx, ry, dy);
        if (dy > ry) continue;
        // The columns in floating point, then kept to within before they become pixels.
        const double from = std::max(l + inset, double(within.left()));
        const double to = std::min(l + w - inset, double(within.right()) + 1);
        int first, last;
        if (!columnsInside(from, to, first, last)) continue;
        rows.emplace_back(QPoint(first, int(y)), QPoint(last, int(y)));
    }
    return Region(fromRows(rows));
}

Region Region::polygon(const std::vector<QPoint> &points, int fillMode) {
    if (points.size() < 2) return Region();
    QPolygon poly(int(points.size()));
    for (size_t i = 0; i < points.size(); ++i) poly[int(i)] = points[i];
    return Region(QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

Region polygonWithin(const std::vector<QPointF> &points, int fillMode, const QRect &within) {
    if (points.size() < 2 || within.isEmpty()) return Region();
    // Each edge of within cuts the polygon in turn (Sutherland and Hodgman). A point cut away
    // is replaced by one on within's edge, which keeps the inside of every part that shows;
    // the margin keeps the cut edges themselves outside the pixels that count.
    const double left = within.left() - 2.0, top = within.top() - 2.0;
    // QRect's right and bottom are the last pixels inside, so 3 here leaves the same two-pixel
    // margin as 2 on the other sides.
    const double right = within.right() + 3.0, bottom = within.bottom() + 3.0;
    std::vector<QPointF> poly(points.begin(), points.end());
    // Walks the closed outline, last point back to first, keeping inside points and adding a
    // crossing wherever an edge changes sides. Each call works on the result of the one before.
    auto cut = [&poly](auto inside, auto crossing) {
        std::vector<QPointF> out;
        out.reserve(poly.size() + 4);
        for (size_t i = 0; i < poly.size(); ++i) {
            const QPointF &a = poly[i], &b = poly[(i + 1) % poly.size()];
            const bool ina = inside(a), inb = inside(b);
            if (ina) out.push_back(a);
            if (ina != inb) out.push_back(crossing(a, b));
        }
        poly.swap(out);
    };
    // Called just for edges whose ends lie on opposite sides of the line, so the divisor is not
    // zero. From (0,0) to (10,20), x = 4 crosses at y = 8.
    auto atX = [](double x) {
        return [x](const QPointF &a, const QPointF &b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    auto atY = [](double y) {
        return [y](const QPointF &a, const QPointF &b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    cut([left](const QPointF &p) { return p.x() >= left; }, atX(left));
    cut([right](const QPointF &p) { return p.x() <= right; }, atX(right));
    cut([top](const QPointF &p) { return p.y() >= top; }, atY(top));
    cut([bottom](const QPointF &p) { return p.y() <= bottom; }, atY(bottom));
    if (poly.size() < 3) return Region();
    QPolygon pixels(int(poly.size()));
    for (size_t i = 0; i < poly.size(); ++i)
        pixels[int(i)] = QPoint(int(std::lround(poly[i].x())), int(std::lround(poly[i].y())));
    QRegion shape(pixels, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // Removes the margin along with the cut edges lying in it.
    return Region(shape.intersected(within));
}

// Each result is computed before it is assigned, so a or b may be this region itself. RGN_COPY
// ignores b, and an unknown mode leaves the region as it was.
int Region::combine(const Region &a, const Region &b, int mode) {
    switch (mode) {
    case RGN_AND:
        m_region = a.m_region.intersected(b.m_region);
        break;
    case RGN_OR:
        m_region = a.m_region.united(b.m_region);
        break;
    case RGN_XOR:
        m_region = a.m_region.xored(b.m_region);
        break;
    case RGN_DIFF:
        m_region = a.m_region.subtracted(b.m_region);
        break;
    case RGN_COPY:
        m_region = a.m_region;
        break;
    default:
        return RGN_ERROR;
    }
    return kind();
}

int Region::kind() const {
    if (m_region.isEmpty()) return NULLREGION;
    return m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

Region Region::frame(int width, int height) const {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Erosion: a pixel is inside the frame's hole when the width pixels to its left and right
    // and the height pixels above and below it all belong to the region.
    QRegion core = m_region;
    // The original region is shifted, not the shrinking core, so distances do not add up. A 10 by
    // 10 square with width 2 and height 1 keeps a 6 by 8 core, leaving 52 frame pixels; a region
    // too thin for a core is returned whole.
    for (int d = 1; d <= width; ++d)
        core = core.intersected(m_region.translated(d, 0)).intersected(m_region.translated(-d, 0));
    for (int d = 1; d <= height; ++d)
        core = core.intersected(m_region.translated(0, d)).intersected(m_region.translated(0, -d));
    return Region(m_region.subtracted(core));
}

} // namespace gdi
