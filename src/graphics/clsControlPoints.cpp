/*
 * Keeps a path as shared points and tests, draws, converts and stores it. Insertion and removal
 * turn the 1-based index of callers into a 0-based vector position. The hit tests and drawPath
 * walk neighbouring pairs and treat the line from last to first as optional. Scaling and
 * conversion rewrite the stored points in place, so a caller who needs the old coordinates works
 * on a copy made by assignObject.
 */
#include "graphics/clsControlPoints.h"

#include "foundation/clsArrayList.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/modGraphics.h"
#include "platform/devices/Surface.h"
#include "platform/gdi/Dc.h"

#include <cmath>

namespace {
constexpr int32_t kTolerance = 20;
constexpr int kObjectNotSet = 91;

int64_t roundedDistance(const clsPoint &a, const clsPoint &b) {
    const double dx = double(b.getX()) - a.getX(), dy = double(b.getY()) - a.getY();
    return int64_t(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

// The detour through p is at most the tolerance longer than the segment: an ellipse with the
// two ends as foci.
bool isPointOnLine(const clsPoint &a, const clsPoint &b, const clsPoint &p, int32_t tolerance) {
    // The three distances are rounded separately. On the segment (0,0)-(100,0) with tolerance 20,
    // the point (50,33) gives 60 + 60 = 120 and hits, (50,35) gives 61 + 61 = 122 and misses; past
    // the end, (110,0) still hits with 110 + 10.
    return roundedDistance(a, p) + roundedDistance(p, b) <= roundedDistance(a, b) + tolerance;
}
} // namespace

bool clsControlPoints::add(std::shared_ptr<clsPoint> point) {
    if (!point) {
        modMisc::reportError(QStringLiteral("add"), kObjectNotSet);
        return false;
    }
    m_points.push_back(std::move(point));
    return true;
}

bool clsControlPoints::addAfter(int32_t index, std::shared_ptr<clsPoint> point) {
    if (!point) {
        modMisc::reportError(QStringLiteral("addAfter"), kObjectNotSet);
        return false;
    }
    // An empty list takes the point whatever the index, so a first point needs no special call.
    if (m_points.empty()) {
        m_points.push_back(std::move(point));
        return true;
    }
    if (!isValid(index)) return false;
    // The 1-based index equals the 0-based position just behind that point: index 2 in A, B, C
    // gives A, B, new, C.
    m_points.insert(m_points.begin() + index, std::move(point));
    return true;
}

bool clsControlPoints::addBefore(int32_t index, std::shared_ptr<clsPoint> point) {
    if (!point) {
        modMisc::reportError(QStringLiteral("addBefore"), kObjectNotSet);
        return false;
    }
    // Unlike addAfter, an index past the end is accepted and appends; zero or less is refused
    // below unless the list is empty.
    if (m_points.empty() || index > getNumberOfPoints()) {
        m_points.push_back(std::move(point));
        return true;
    }
    if (index < 1) return false;
    m_points.insert(m_points.begin() + (index - 1), std::move(point));
    return true;
}

bool clsControlPoints::addPoint(int32_t x, int32_t y) {
    return add(std::make_shared<clsPoint>(x, y));
}
bool clsControlPoints::addPointAfter(int32_t index, int32_t x, int32_t y) {
    return addAfter(index, std::make_shared<clsPoint>(x, y));
}
bool clsControlPoints::addPointBefore(int32_t index, int32_t x, int32_t y) {
    return addBefore(index, std::make_shared<clsPoint>(x, y));
}

std::shared_ptr<clsPoint> clsControlPoints::getPoint(int32_t index) const {
    return isValid(index) ? m_points[size_t(index - 1)] : nullptr;
}

bool clsControlPoints::remove(int32_t index) {
    if (!isValid(index)) return false;
    m_points.erase(m_points.begin() + (index - 1));
    return true;
}

bool clsControlPoints::isPointOnControlLines(int32_t x, int32_t y, bool isPathClosed) const {
    const clsPoint p(x, y);
    const size_t n = m_points.size();
    if (n < 2) return false;
    for (size_t i = 0; i + 1 < n; ++i)
        if (isPointOnLine(*m_points[i], *m_points[i + 1], p, kTolerance)) return true;
    // With two points the closing line would only repeat the one already tested, hence n > 2.
    return n > 2 && isPathClosed && isPointOnLine(*m_points[n - 1], *m_points[0], p, kTolerance);
}

bool clsControlPoints::isRectOnControlLines(const clsBoundingBox &rect, bool isPathClosed) const {
    const size_t n = m_points.size();
    if (n < 2) return false;
    auto crosses = [&rect](const clsPoint &a, const clsPoint &b) {
        return rect.isLineInsideBoundingBox(a.getX(), a.getY(), b.getX(), b.getY());
    };
    for (size_t i = 0; i + 1 < n; ++i)
        if (crosses(*m_points[i], *m_points[i + 1])) return true;
    return n > 2 && isPathClosed && crosses(*m_points[n - 1], *m_points[0]);
}

bool clsControlPoints::drawPath(gdi::Dc *dc, bool closePath) const {
    if (!dc) {
        modMisc::reportError(QStringLiteral("drawPath"), kObjectNotSet);
        return false;
    }
    const size_t n = m_points.size();
    // Too few points for a line count as success; only a missing context is an error.
    if (n < 2) return true;
    dc->moveTo(m_points[0]->getX(), m_points[0]->getY());
    for (size_t i = 1; i < n; ++i) dc->lineTo(m_points[i]->getX(), m_points[i]->getY());
    if (n > 2 && closePath) dc->lineTo(m_points[0]->getX(), m_points[0]->getY());
    return true;
}

gdi::RegionPtr clsControlPoints::getWin32RegionInPixels(devices::Surface *destDevice) const {
    return modGraphics::lbwCreatePolygonRgn(destDevice, *this, gdi::ALTERNATE);
}

gdi::RegionPtr clsControlPoints::getWin32Region() const {
    if (m_points.size() < 3) return nullptr;
    std::vector<QPoint> pts;
    pts.reserve(m_points.size());
    for (const auto &p : m_points) pts.emplace_back(p->getX(), p->getY());
    // ALTERNATE is the even-odd rule: where the outline crosses itself, an area enclosed twice
    // falls outside the region.
    return std::make_unique<gdi::Region>(gdi::Region::polygon(pts, gdi::ALTERNATE));
}

void clsControlPoints::scalePoints(int32_t scaleMethod, int32_t scaleRatio) {
    // The stored objects change, so holders of a point from getPoint see it too, and a point
    // listed twice is scaled twice.
    for (auto &p : m_points) p->scalePoint(scaleMethod, scaleRatio);
}

void clsControlPoints::convertToPixels(devices::Surface *destDevice) {
    if (!destDevice) return;
    for (auto &p : m_points)
        p->setPoint(destDevice->pixelX(p->getX()), destDevice->pixelY(p->getY()));
}

void clsControlPoints::convertToScreenCoordinates(devices::Surface *clientObject) {
    if (!clientObject) return;
    // clientToScreen works on pixels, so the units are converted first; a second call would
    // convert the pixels again.
    convertToPixels(clientObject);
    for (auto &p : m_points) {
        const QPoint s = clientObject->clientToScreen(QPoint(p->getX(), p->getY()));
        p->setPoint(s.x(), s.y());
    }
}

void clsControlPoints::assignObject(const clsControlPoints &other) {
    // Clearing the list would otherwise empty the source as well.
    if (&other == this) return;
    m_points.clear();
    for (const auto &p : other.m_points) {
        // Fresh points keep later scaling of one list from reaching the other.
        auto copy = std::make_shared<clsPoint>();
        copy->assignObject(p.get());
        m_points.push_back(copy);
    }
}

bool clsControlPoints::assignObject(const IPersistentObject &other) {
    auto *c = dynamic_cast<const clsControlPoints *>(&other);
    if (!c) return false;
    assignObject(*c);
    return true;
}

QString clsControlPoints::writeObject() const {
    clsArrayList list;
    for (const auto &p : m_points) list.add(p);
    return modStringHandler::writeTaggedObject(getSaveTag(),
                                               list.writeObject() + QStringLiteral("\r\n"));
}

bool clsControlPoints::readObject(const QString &buffer) {
    m_points.clear();
    clsArrayList list;
    list.readObject(buffer);
    // Items that are not points are skipped, and the answer is true even for an empty list.
    for (const auto &item : list.getList())
        if (auto p = std::dynamic_pointer_cast<clsPoint>(item)) m_points.push_back(p);
    return true;
}
