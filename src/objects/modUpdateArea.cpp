/*
 * Walks the tiles by their position, counted from 1, and wraps the bounds of each in a holder of
 * its own, added so that list order follows tile order.
 */
#include "modUpdateArea.h"

#include "clsRectangle.h"

#include "document/clsCollObj.h"
#include "graphics/clsUpdateArea.h"

namespace modUpdateArea {
std::shared_ptr<clsCollObj> getClipObjects(const clsUpdateArea &area) {
    constexpr int32_t kRectangle = 1, kUnion = 2;
    auto list = std::make_shared<clsCollObj>();
    for (int32_t position = 1; position <= area.getNumberOfTiles(); ++position) {
        const auto tile = area.getTile(position);
        if (!tile) continue;
        clsRectangle rectangle;
        rectangle.setLeft(tile->getX());
        rectangle.setTop(tile->getY());
        rectangle.setWidth(tile->getWidth());
        rectangle.setHeight(tile->getHeight());
        auto holder = std::make_shared<clsObject>();
        holder->setObjectData(kRectangle, &rectangle);
        // Position 1 has nothing before it to join, so its holder keeps its initial mode; of three
        // tiles, the second and third get union.
        if (position > 1) holder->setCombineMode(kUnion);
        list->addObjectToBottom(holder);
    }
    return list;
}
} // namespace modUpdateArea
