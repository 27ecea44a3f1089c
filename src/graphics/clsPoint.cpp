/*
 * Scales, copies, measures and stores a point with whole-number coordinates. Calculations run in
 * 64-bit integers or floating point and are brought back to 32 bits at the end.
 */
#include "graphics/clsPoint.h"

#include "foundation/modStringHandler.h"
#include "graphics/GeometryMath.h"

void clsPoint::scalePoint(int32_t scaleMethod, int32_t scaleRatio) {
    if (scaleMethod == 2) {
        const int64_t x = int64_t(m_x) * scaleRatio, y = int64_t(m_y) * scaleRatio;
        // Both products are checked before either is stored, so a point is never half scaled:
        // (2000000000, 5) times 2 would need x = 4000000000, so y stays 5 too.
        if (!geometry::fits(x) || !geometry::fits(y)) return;
        m_x = int32_t(x);
        m_y = int32_t(y);
    } else if (scaleMethod == 1) {
        if (scaleRatio == 0) return;
        // Division drops the fraction toward zero: with ratio 2, 7 becomes 3 and -7 becomes -3.
        m_x = int32_t(int64_t(m_x) / scaleRatio);
        m_y = int32_t(int64_t(m_y) / scaleRatio);
    }
}

void clsPoint::assignObject(const clsPoint *other) {
    if (!other) {
        m_x = m_y = 0;
        return;
    }
    m_x = other->getX();
    m_y = other->getY();
}

int32_t clsPoint::distanceFromPoint(const clsPoint &other) const {
    // Converting before subtracting avoids integer overflow for points far apart. From (0, 0) to
    // (3, 4) the result is 5.
    const double dx = double(other.getX()) - m_x, dy = double(other.getY()) - m_y;
    return geometry::roundOrZero(std::sqrt(dx * dx + dy * dy));
}

bool clsPoint::assignObject(const IPersistentObject &other) {
    auto *p = dynamic_cast<const clsPoint *>(&other);
    if (!p) return false;
    assignObject(p);
    return true;
}

QString clsPoint::writeObject() const {
    return modStringHandler::writeTaggedObject(getSaveTag(),
                                               modStringHandler::writeTaggedValue(u"X", m_x) +
                                                   modStringHandler::writeTaggedValue(u"Y", m_y));
}

bool clsPoint::readObject(const QString &buffer) {
    m_x = geometry::roundOrZero(modStringHandler::readTaggedValue(buffer, u"X").toDouble());
    m_y = geometry::roundOrZero(modStringHandler::readTaggedValue(buffer, u"Y").toDouble());
    return true;
}
