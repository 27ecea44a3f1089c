// graphics/clsDesignContext.h: the side of the design being drawn (0 front).
#pragma once
#include <cstdint>

class clsDesignContext {
public:
    void assignObject(const clsDesignContext &source) { m_side = source.m_side; }
    int32_t getDesignSide() const { return m_side; }
    void setDesignSide(int32_t side) { m_side = side; }

private:
    int32_t m_side = 0;
};
