// graphics/modClipRegion.h: small region helpers for windows and device contexts.
#pragma once
#include "platform/gdi/Region.h"

namespace devices {
class Surface;
}
namespace gdi {
class Dc;
}

namespace modClipRegion {
// A rectangle from (0, 0) over the window's width and height counted with both edges, so it
// reaches one pixel past the right and bottom edges. Null when there is no window.
gdi::RegionPtr createWindowRegion(devices::Surface *window);
// A copy of the context's clip region; null when there is no context or it is not clipped.
gdi::RegionPtr getClipRegion(gdi::Dc *dc);
// Deletes the region and leaves the variable empty.
void deleteRegion(gdi::RegionPtr &region);
} // namespace modClipRegion
