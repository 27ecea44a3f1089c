// graphics/clsDrawAttributes.h: the opacity of the moment, 0 (transparent) to 255 (opaque).
#pragma once
#include <cstdint>

class clsDrawAttributes {
public:
    void assignObject(const clsDrawAttributes &source) { m_opacity = source.m_opacity; }
    int32_t getOpacity() const { return m_opacity; }
    void setOpacity(int32_t value) { m_opacity = value; }

private:
    int32_t m_opacity = 255;
};
