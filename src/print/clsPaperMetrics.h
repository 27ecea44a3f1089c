// One paper of one printer: its number, the sheet's size and the margins along its four edges
// that the printer cannot print on, all lengths in mils. A new record is paper 1, 8.5 by 11
// inches, printable to its edges. Each field has a getter and a setter of its own name. The
// printer routines fill it and the printer settings keep the last one; it lives here, below the
// document model, so that both reach the one class.
#pragma once
#include <cstdint>

class clsPaperMetrics {
public:
    int16_t paper_number() const { return m_paperNumber; }
    void paper_number(int16_t v) { m_paperNumber = v; }
    double width() const { return m_width; }
    void width(double v) { m_width = v; }
    double height() const { return m_height; }
    void height(double v) { m_height = v; }
    double left_offset() const { return m_leftOffset; }
    void left_offset(double v) { m_leftOffset = v; }
    double right_offset() const { return m_rightOffset; }
    void right_offset(double v) { m_rightOffset = v; }
    double top_offset() const { return m_topOffset; }
    void top_offset(double v) { m_topOffset = v; }
    double bottom_offset() const { return m_bottomOffset; }
    void bottom_offset(double v) { m_bottomOffset = v; }

    // The seven fields, in this order, each through the other's getter.
    void assignObject(const clsPaperMetrics &other) {
        paper_number(other.paper_number());
        width(other.width());
        height(other.height());
        left_offset(other.left_offset());
        right_offset(other.right_offset());
        top_offset(other.top_offset());
        bottom_offset(other.bottom_offset());
    }

private:
    int16_t m_paperNumber = 1;
    double m_width = 8500.0;
    double m_height = 11000.0;
    double m_leftOffset = 0.0;
    double m_rightOffset = 0.0;
    double m_topOffset = 0.0;
    double m_bottomOffset = 0.0;
};
