// The rectangles (tiles, in mils) of a document that must be repainted after a change. No
// update area at all stands for the whole canvas; an area without tiles repaints nothing.
#pragma once
#include "clsBoundingBox.h"
#include "platform/gdi/Region.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace devices {
class Surface;
}

class clsUpdateArea {
public:
    using Tiles = std::vector<std::shared_ptr<clsBoundingBox>>;

    // Keeps the box itself: clipArea changes the caller's box in place.
    void addTile(std::shared_ptr<clsBoundingBox> tile);
    int32_t getNumberOfTiles() const { return static_cast<int32_t>(m_tiles.size()); }
    // The box at a 1-based position; none outside the list.
    std::shared_ptr<clsBoundingBox> getTile(int32_t index) const;
    bool removeTile(int32_t index);
    // The tiles become copies of the other area's tiles.
    void assignObject(const clsUpdateArea &area);
    Tiles &getTiles() { return m_tiles; }
    // Grows every tile by 50 on each side, snaps it to multiples of the ratio for method 1 and
    // clips it to the clip box. A tile wholly outside keeps crossed corners.
    void clipArea(const clsBoundingBox &clipBox, int32_t scaleMethod, int32_t scaleRatio);
    // The union of the tiles in the device's pixels, or in the tiles' own units; tiles with
    // crossed corners add nothing; null when there is no tile to show.
    gdi::RegionPtr getClipWin32RegionInPixels(devices::Surface *destDevice) const;
    gdi::RegionPtr getClipWin32Region() const;
    void initializeObject() { m_tiles.clear(); }

private:
    Tiles m_tiles;
};
