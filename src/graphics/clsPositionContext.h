// graphics/clsPositionContext.h: one counter of a print run (pages, labels, label cells): four
// independent values, positions 1-based where the print engine sets them.
#pragma once
#include <cstdint>

class clsPositionContext {
public:
    void assignObject(const clsPositionContext &source) { *this = source; }
    int32_t getStartPosition() const { return m_start; }
    void setStartPosition(int32_t v) { m_start = v; }
    int32_t getEndPosition() const { return m_end; }
    void setEndPosition(int32_t v) { m_end = v; }
    int32_t getTotal() const { return m_total; }
    void setTotal(int32_t v) { m_total = v; }
    int32_t getCurrentPosition() const { return m_current; }
    void setCurrentPosition(int32_t v) { m_current = v; }

private:
    int32_t m_start = 0;
    int32_t m_end = 0;
    int32_t m_total = 0;
    int32_t m_current = 0;
};
