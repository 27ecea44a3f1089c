// The corner rounding of a rectangle label object: the width and height of its rounded corners
// in mils (0: square corners). The label outline of a label stock reaches it through its holder.
#pragma once
#include <cstdint>

class IRoundedCorners {
public:
    virtual ~IRoundedCorners() = default;
    // Values below 0 are stored as 0.
    virtual void setRDW(int32_t width) = 0;
    virtual int32_t getRDW() const = 0;
    virtual void setRDH(int32_t height) = 0;
    virtual int32_t getRDH() const = 0;
};
