/*
 * Collects the boxes to repaint and turns them into one region for clipping. Tiles are added
 * first, then clipArea grows, aligns and trims them in place, and finally a region is built from
 * what is left. Boxes clipped away stay in the list with crossed corners, and the region step
 * passes over them.
 */
#include "clsUpdateArea.h"

#include <algorithm>

void clsUpdateArea::addTile(std::shared_ptr<clsBoundingBox> tile) {
    m_tiles.push_back(std::move(tile));
}

std::shared_ptr<clsBoundingBox> clsUpdateArea::getTile(int32_t index) const {
    if (index < 1 || index > getNumberOfTiles()) return nullptr;
    return m_tiles[index - 1];
}

bool clsUpdateArea::removeTile(int32_t index) {
    if (index < 1 || index > getNumberOfTiles()) return false;
    // Later tiles move down by one position, so a loop that removes several should run from the
    // last to the first.
    m_tiles.erase(m_tiles.begin() + (index - 1));
    return true;
}

void clsUpdateArea::assignObject(const clsUpdateArea &area) {
    // Without this test, copying an area onto itself would clear the tiles before they are read.
    if (&area == this) return;
    m_tiles.clear();
    for (const auto &tile : area.m_tiles) {
        if (!tile) continue;
        // New boxes are needed because clipArea changes boxes in place; sharing them would alter
        // the other area too.
        auto copy = std::make_shared<clsBoundingBox>();
        copy->assignObject(tile.get());
        m_tiles.push_back(std::move(copy));
    }
}

void clsUpdateArea::clipArea(const clsBoundingBox &clipBox, int32_t scaleMethod,
                             int32_t scaleRatio) {
    // The 64-bit values leave room for the growth by 50 near the 32-bit limits.
    int64_t left = clipBox.getXMin(), top = clipBox.getYMin();
    int64_t right = clipBox.getXMax(), bottom = clipBox.getYMax();
    const bool snap = scaleMethod == 1 && scaleRatio != 0;
    if (snap) {
        // The clip box is aligned as well, so trimming keeps tiles on the grid. With ratio 10,
        // left 23 and width 105 become 20 and 100, giving right 119.
        const int64_t width = clipBox.getWidth() / scaleRatio * scaleRatio;
        const int64_t height = clipBox.getHeight() / scaleRatio * scaleRatio;
        left = left / scaleRatio * scaleRatio;
        top = top / scaleRatio * scaleRatio;
        right = left + width - 1;
        bottom = top + height - 1;
    }
    for (const auto &tile : m_tiles) {
        if (!tile) continue;
        // The growth starts from the stored corners, so a second call widens the tiles again.
        int64_t x1 = int64_t(tile->getXMin()) - 50, y1 = int64_t(tile->getYMin()) - 50;
        int64_t x2 = int64_t(tile->getXMax()) + 50, y2 = int64_t(tile->getYMax()) + 50;
        // With ratio 10, a tile from 103 to 212 has grown to 53 to 262 and becomes 50 to 269: the
        // right edge ends one unit before a multiple.
        if (snap) {
            // Integer divisions truncate toward zero, as the repaint code always did.
            x1 = x1 / scaleRatio * scaleRatio;
            y1 = y1 / scaleRatio * scaleRatio;
            x2 = (x2 + scaleRatio - 1) / scaleRatio * scaleRatio - 1;
            y2 = (y2 + scaleRatio - 1) / scaleRatio * scaleRatio - 1;
        }
        // For a tile outside the clip box the edges cross: 150 to 300 against 0 to 99 gives x1 150
        // and x2 99.
        x1 = std::max(x1, left);
        y1 = std::max(y1, top);
        x2 = std::min(x2, right);
        y2 = std::min(y2, bottom);
        tile->setCornerPoints(static_cast<int32_t>(x1), static_cast<int32_t>(y1),
                              static_cast<int32_t>(x2), static_cast<int32_t>(y2));
    }
}

namespace {
template <typename MakeRegion>
gdi::RegionPtr unionOfTiles(const clsUpdateArea::Tiles &tiles, MakeRegion make) {
    gdi::RegionPtr result;
    for (const auto &tile : tiles) {
        // A tile clipped away entirely lies outside the visible area: it adds nothing.
        if (!tile || tile->getWidth() <= 0 || tile->getHeight() <= 0) continue;
        gdi::RegionPtr region = make(*tile);
        // One region that cannot be made drops the whole union, so the caller gets null and not a
        // partial area.
        if (!region) return nullptr;
        // The first region becomes the base that later ones are merged into; with no usable tile
        // the result stays null.
        if (!result)
            result = std::move(region);
        else
            result->combine(*result, *region, gdi::RGN_OR);
    }
    return result;
}
} // namespace

gdi::RegionPtr clsUpdateArea::getClipWin32RegionInPixels(devices::Surface *destDevice) const {
    if (!destDevice) return nullptr;
    return unionOfTiles(m_tiles, [destDevice](const clsBoundingBox &tile) {
        return tile.getWin32RegionInPixels(destDevice);
    });
}

gdi::RegionPtr clsUpdateArea::getClipWin32Region() const {
    return unionOfTiles(m_tiles, [](const clsBoundingBox &tile) { return tile.getWin32Region(); });
}
