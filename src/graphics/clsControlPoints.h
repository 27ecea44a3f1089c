// graphics/clsControlPoints.h: an ordered, 1-based list of points describing a path (the ends
// of a line, the corners of a box, the outline of an arc): hit tests, regions, drawing.
#pragma once
#include "foundation/IPersistentObject.h"
#include "graphics/clsPoint.h"
#include "platform/gdi/Region.h"

#include <QString>
#include <memory>
#include <vector>

namespace devices {
class Surface;
}
namespace gdi {
class Dc;
}
class clsBoundingBox;

class clsControlPoints : public IPersistentObject {
public:
    // Points are held by reference: a point handed in or out is the stored object.
    bool add(std::shared_ptr<clsPoint> point);
    bool addAfter(int32_t index, std::shared_ptr<clsPoint> point);
    bool addBefore(int32_t index, std::shared_ptr<clsPoint> point);
    bool addPoint(int32_t x, int32_t y);
    bool addPointAfter(int32_t index, int32_t x, int32_t y);
    bool addPointBefore(int32_t index, int32_t x, int32_t y);
    int32_t getNumberOfPoints() const { return int32_t(m_points.size()); }
    std::shared_ptr<clsPoint> getPoint(int32_t index) const;
    bool remove(int32_t index);

    // On a segment within 20 units (the detour through the point is at most 20 longer).
    bool isPointOnControlLines(int32_t x, int32_t y, bool isPathClosed) const;
    bool isRectOnControlLines(const clsBoundingBox &rect, bool isPathClosed) const;
    // A polyline with the context's pen; the points are used as device pixels.
    bool drawPath(gdi::Dc *dc, bool closePath) const;

    gdi::RegionPtr getWin32RegionInPixels(devices::Surface *destDevice) const;
    gdi::RegionPtr getWin32Region() const;
    void scalePoints(int32_t scaleMethod, int32_t scaleRatio);
    void convertToPixels(devices::Surface *destDevice);
    void convertToScreenCoordinates(devices::Surface *clientObject);
    // Copies of the other list's points.
    void assignObject(const clsControlPoints &other);
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsControlPoints"); }
    QString getSaveTag() const override { return QStringLiteral("ControlPoints"); }
    // "ControlPoints" around the point list's own "ArrayList" record; reading rebuilds the
    // points through the class factory and leaves the list empty when the count is wrong.
    QString writeObject() const override;
    bool readObject(const QString &buffer) override;
    const std::vector<std::shared_ptr<clsPoint>> &getControlPoints() const { return m_points; }

private:
    bool isValid(int32_t index) const { return index >= 1 && index <= getNumberOfPoints(); }
    std::vector<std::shared_ptr<clsPoint>> m_points;
};

using clsControlPointsPtr = std::shared_ptr<clsControlPoints>;
