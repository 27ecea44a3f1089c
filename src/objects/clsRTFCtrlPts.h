// objects/clsRTFCtrlPts.h: the four corners of the rectangle a rich text occupies once turned
// by its angle: P1 top-left (the start of the first line), P2 top-right, P3 bottom-right, P4
// bottom-left, as they were before the turn.
#pragma once
#include "foundation/IPersistentObject.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsPoint.h"

#include <cstdint>
#include <memory>

class clsRTFCtrlPts : public IPersistentObject {
public:
    // Four points at (0, 0).
    clsRTFCtrlPts();

    // The live points and list: changing them changes the control points.
    std::shared_ptr<clsPoint> getP1() const { return m_pts->getPoint(1); }
    std::shared_ptr<clsPoint> getP2() const { return m_pts->getPoint(2); }
    std::shared_ptr<clsPoint> getP3() const { return m_pts->getPoint(3); }
    std::shared_ptr<clsPoint> getP4() const { return m_pts->getPoint(4); }
    void setP1(int32_t x, int32_t y) { setPoint(1, x, y); }
    void setP2(int32_t x, int32_t y) { setPoint(2, x, y); }
    void setP3(int32_t x, int32_t y) { setPoint(3, x, y); }
    void setP4(int32_t x, int32_t y) { setPoint(4, x, y); }
    std::shared_ptr<clsControlPoints> getPts() const { return m_pts; }

    // Point n takes the coordinates of the other's point n; the points stay distinct.
    void assignObject(const clsRTFCtrlPts &other);
    bool assignObject(const IPersistentObject &other) override;
    QString writeObject() const override;
    // Reads the first list record of the buffer; anything but four points gives four at (0, 0).
    bool readObject(const QString &buffer) override;
    QString getSaveTag() const override { return QStringLiteral("RTFCtrlPts"); }
    QString getClassName() const override { return QStringLiteral("clsRTFCtrlPts"); }

private:
    void setPoint(int32_t index, int32_t x, int32_t y);
    void resetPoints();
    std::shared_ptr<clsControlPoints> m_pts;
};
