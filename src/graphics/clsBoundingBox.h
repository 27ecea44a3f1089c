// graphics/clsBoundingBox.h: an axis-aligned box of whole mils with inclusive right and bottom
// edges (XMax = X + Width - 1); a new box is (0, 0, 1, 1).
#pragma once
#include "foundation/IPersistentObject.h"
#include "graphics/clsPoint.h"
#include "platform/gdi/Region.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace devices {
class Surface;
}
class clsControlPoints;
class clsPreciseRect;

class clsBoundingBox : public IPersistentObject {
public:
    clsBoundingBox() = default;
    clsBoundingBox(int32_t x, int32_t y, int32_t width, int32_t height)
        : m_x(x), m_y(y), m_width(width), m_height(height) {}

    void setX(int32_t v) { m_x = v; }
    int32_t getX() const { return m_x; }
    void setY(int32_t v) { m_y = v; }
    int32_t getY() const { return m_y; }
    void setWidth(int32_t v) { m_width = v; }
    int32_t getWidth() const { return m_width; }
    void setHeight(int32_t v) { m_height = v; }
    int32_t getHeight() const { return m_height; }
    int32_t getXMin() const { return m_x; }
    int32_t getYMin() const { return m_y; }
    int32_t getXMax() const;
    int32_t getYMax() const;
    double getArea() const { return double(m_width) * double(m_height); }
    void setBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    void setCornerPoints(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax);

    // Regions: in the device's pixels, and in the box's own units (exclusive edges cover the
    // box's inclusive ones). Null when none could be made.
    gdi::RegionPtr getWin32RegionInPixels(devices::Surface *destDevice) const;
    gdi::RegionPtr getWin32Region() const;
    // The four corners, clockwise from the top left.
    std::shared_ptr<clsControlPoints> getControlPoints() const;

    // Resizing and scaling.
    void scaleBox(int32_t scaleMethod, int32_t scaleRatio);
    void scaleCentered(int32_t scaleMethod, int32_t scaleRatio);
    void expandCenteredProprtionally(int32_t widthOffset, int32_t heightOffset);
    void expandProportionally(int32_t widthOffset, int32_t heightOffset);
    void shrinkCenteredBy(double percentage);
    void expandCentered(int32_t widthOffset, int32_t heightOffset);
    void modifyCenteredProprtionally(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset,
                                     int32_t ymaxOffset);
    void modifyCentered(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset,
                        int32_t ymaxOffset);
    void modifyProportionally(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset,
                              int32_t ymaxOffset, bool leftAlign, bool topAlign);
    void modifyBox(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset, int32_t ymaxOffset);
    void modifyConsideringShiftMask(int32_t shift, int32_t xminOffset, int32_t yminOffset,
                                    int32_t xmaxOffset, int32_t ymaxOffset, bool leftAlign,
                                    bool topAlign);
    // Places the box at the reference's left (or right) and top (or bottom) edges, exactly.
    void alignWith(const clsBoundingBox *refBounds, bool leftAlign, bool topAlign);

    std::shared_ptr<clsPoint> getCenterPoint() const;
    // A point of the inscribed ellipse: angle in degrees from the right end of the horizontal
    // axis, direction 0 counter-clockwise on the page, 1 clockwise. Null on failure.
    std::shared_ptr<clsPoint> getArcPoint(int32_t angle, int32_t arcDirection) const;
    double getRadiusOfCurvature(double angle) const;
    int32_t getRadiusX() const;
    int32_t getRadiusY() const;
    std::shared_ptr<clsBoundingBox> getScreenAbsoluteBox(devices::Surface *srcDevice) const;
    int32_t getHorizontalOffset(const clsBoundingBox *target, int32_t horizontalAlignment) const;
    int32_t getVerticalOffset(const clsBoundingBox *target, int32_t verticalAlignment) const;
    void assignObject(const clsBoundingBox *other);
    bool assignObject(const IPersistentObject &other) override;
    bool isPointInsideBoundingBox(int32_t x, int32_t y) const;
    bool isLineInsideBoundingBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void unionWith(const clsBoundingBox *other);
    bool intersectsWith(const clsBoundingBox *other) const;
    void normalizeBox();
    void constrainToBoundingBox(const clsBoundingBox *limits);
    std::shared_ptr<clsBoundingBox> getBoxInPixels(devices::Surface *destDevice) const;
    void initializeObject() { setBounds(0, 0, 1, 1); }
    QString getClassName() const override { return QStringLiteral("clsBoundingBox"); }
    QString getSaveTag() const override { return QStringLiteral("BoundingBox"); }
    // "BoundingBox" with "X", "Y", "Width", "Height"; reading rounds each value (halves to even)
    // and a missing one reads 0.
    QString writeObject() const override;
    bool readObject(const QString &buffer) override;
    std::shared_ptr<clsPreciseRect> getMathematicalRect() const;
    bool readDeviceBounds(devices::Surface *destDevice);

    bool operator==(const clsBoundingBox &o) const {
        return m_x == o.m_x && m_y == o.m_y && m_width == o.m_width && m_height == o.m_height;
    }

private:
    // Re-centres on the old centre (Width / 2 + X, Height / 2 + Y) with the new size.
    void setCentered(double cx, double cy, int64_t width, int64_t height);
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 1;
    int32_t m_height = 1;
};

using clsBoundingBoxPtr = std::shared_ptr<clsBoundingBox>;
