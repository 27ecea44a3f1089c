// The outline shapes of a label stock (the label outline and its cut-outs, placed at the label
// origin) as the borders and the page preview use them: one combined region. The template's
// list of clip objects answers it.
#pragma once
#include "platform/gdi/Region.h"

#include <cstdint>

namespace devices {
class Surface;
}

class ILabelShapes {
public:
    virtual ~ILabelShapes() = default;
    // The shapes' combined region in the device's pixels, moved by (dx, dy) mils first; null
    // when the shapes give no region.
    virtual gdi::RegionPtr getWin32RegionInPixels(devices::Surface *device, int32_t dx,
                                                  int32_t dy) const = 0;
};
