/*
 * Hands out regions that the caller owns through a unique pointer, with null standing for a
 * missing window, context or clip region.
 */
#include "graphics/modClipRegion.h"

#include "platform/devices/Surface.h"
#include "platform/gdi/Dc.h"

namespace modClipRegion {

gdi::RegionPtr createWindowRegion(devices::Surface *window) {
    if (!window) return nullptr;
    return std::make_unique<gdi::Region>(
        gdi::Region::rect(0, 0, window->widthPixels() + 1, window->heightPixels() + 1));
}

gdi::RegionPtr getClipRegion(gdi::Dc *dc) {
    if (!dc) return nullptr;
    auto r = std::make_unique<gdi::Region>();
    // On failure the new region is deleted as the pointer goes out of scope.
    if (!dc->getClipRegion(*r)) return nullptr;
    return r;
}

void deleteRegion(gdi::RegionPtr &region) {
    region.reset();
}

} // namespace modClipRegion
