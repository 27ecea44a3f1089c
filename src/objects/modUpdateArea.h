// What a repaint area gives as label objects: its tiles as rectangle objects in an object
// list, the first as it is and every further one joined by union, so that the list's region
// is the union of the tiles.
#pragma once
#include <memory>

class clsCollObj;
class clsUpdateArea;

namespace modUpdateArea {
// A new list holding one rectangle holder (type 1, square corners) per tile, in tile order;
// missing tiles are passed over. An area without tiles gives an empty list.
std::shared_ptr<clsCollObj> getClipObjects(const clsUpdateArea &area);
} // namespace modUpdateArea
