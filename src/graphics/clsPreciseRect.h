// graphics/clsPreciseRect.h: a box in 64-bit floating point for text layout; right and bottom
// edges are inclusive as in clsBoundingBox.
#pragma once
#include <memory>

class clsBoundingBox;

class clsPreciseRect {
public:
    clsPreciseRect() = default;
    clsPreciseRect(double left, double top, double width, double height)
        : m_left(left), m_top(top), m_width(width), m_height(height) {}

    // A new box of the four fields, each rounded (halves to even).
    std::shared_ptr<clsBoundingBox> getBoundingBox() const;
    double getLeft() const { return m_left; }
    double getTop() const { return m_top; }
    double getWidth() const { return m_width; }
    double getHeight() const { return m_height; }
    double getRight() const { return m_left + m_width - 1; }
    double getBottom() const { return m_top + m_height - 1; }
    void setBounds(double left, double top, double width, double height) {
        m_left = left;
        m_top = top;
        m_width = width;
        m_height = height;
    }
    void assignObject(const clsPreciseRect &other) { *this = other; }

private:
    double m_left = 0;
    double m_top = 0;
    double m_width = 1;
    double m_height = 1;
};
