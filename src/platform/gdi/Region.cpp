#include "platform/gdi/Region.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace gdi {

namespace {
QRect sortedRect(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRegion fromRows(const std::vector<QRect> &rows) {
    QRegion r;
    if (!rows.empty()) r.setRects(rows.data(), int(rows.size()));
    return r;
}

// Half the width of an ellipse (radii rx, ry) at the height dy from its centre.
double halfWidthAt(double rx, double ry, double dy) {
    if (ry <= 0) return 0;
    double t = 1.0 - (dy * dy) / (ry * ry);
    return t <= 0 ? 0 : rx * std::sqrt(t);
}

// First and last pixel column whose centre lies inside [from, to].
bool columnsInside(double from, double to, int &first, int &last) {
    first = int(std::ceil(from - 0.5));
    last = int(std::floor(to - 0.5));
    return last >= first;
}
} // namespace

Region Region::rect(int left, int top, int right, int bottom) {
    QRect r = sortedRect(left, top, right, bottom);
    return Region(r.isEmpty() ? QRegion() : QRegion(r));
}

Region Region::ellipse(int left, int top, int right, int bottom) {
    return roundRect(left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}

Region Region::roundRect(int left, int top, int right, int bottom, int cornerWidth,
                         int cornerHeight) {
    QRect box = sortedRect(left, top, right, bottom);
    if (box.isEmpty()) return Region();
    double w = box.width(), h = box.height();
    double rx = std::min(double(std::abs(cornerWidth)), w) / 2.0;
    double ry = std::min(double(std::abs(cornerHeight)), h) / 2.0;
    if (rx <= 0 || ry <= 0) return Region(QRegion(box));
    double l = box.left(), t = box.top();
    std::vector<QRect> rows;
    rows.reserve(size_t(box.height()));
    for (int y = box.top(); y <= box.bottom(); ++y) {
        double yc = y + 0.5;
        double dy = 0;
        if (yc < t + ry)
            dy = t + ry - yc;
        else if (yc > t + h - ry)
            dy = yc - (t + h - ry);
        double inset = rx - halfWidthAt(rx, ry, dy);
        int first, last;
        if (dy > ry || !columnsInside(l + inset, l + w - inset, first, last)) continue;
        rows.emplace_back(QPoint(first, y), QPoint(last, y));
    }
    return Region(fromRows(rows));
}

Region Region::polygon(const std::vector<QPoint> &points, int fillMode) {
    if (points.size() < 2) return Region();
    QPolygon poly(int(points.size()));
    for (size_t i = 0; i < points.size(); ++i) poly[int(i)] = points[i];
    return Region(QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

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
    for (int d = 1; d <= width; ++d)
        core = core.intersected(m_region.translated(d, 0)).intersected(m_region.translated(-d, 0));
    for (int d = 1; d <= height; ++d)
        core = core.intersected(m_region.translated(0, d)).intersected(m_region.translated(0, -d));
    return Region(m_region.subtracted(core));
}

} // namespace gdi
