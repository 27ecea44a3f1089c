// graphics/clsPoint.h: one point in mils (or whatever unit its user puts in).
#pragma once
#include "foundation/IPersistentObject.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsPoint : public IPersistentObject {
public:
    clsPoint() = default;
    clsPoint(int32_t x, int32_t y) : m_x(x), m_y(y) {}

    void setX(int32_t x) { m_x = x; }
    int32_t getX() const { return m_x; }
    void setY(int32_t y) { m_y = y; }
    int32_t getY() const { return m_y; }
    void setPoint(int32_t x, int32_t y) {
        m_x = x;
        m_y = y;
    }
    // Method 2 multiplies both coordinates by the ratio, method 1 divides them (truncating);
    // other methods, and products beyond 32 bits, leave the point as it is.
    void scalePoint(int32_t scaleMethod, int32_t scaleRatio);
    // Copies the other point; none resets to (0, 0).
    void assignObject(const clsPoint *other);
    bool assignObject(const IPersistentObject &other) override;
    // The distance, rounded to a whole number.
    int32_t distanceFromPoint(const clsPoint &other) const;
    QString getClassName() const override { return QStringLiteral("clsPoint"); }
    QString getSaveTag() const override { return QStringLiteral("Point"); }
    // "Point" with "X" and "Y"; reading rounds each value (halves to even), a missing one is 0.
    QString writeObject() const override;
    bool readObject(const QString &buffer) override;

private:
    int32_t m_x = 0;
    int32_t m_y = 0;
};

using clsPointPtr = std::shared_ptr<clsPoint>;
