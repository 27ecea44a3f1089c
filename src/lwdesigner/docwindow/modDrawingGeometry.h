// The geometry of the canvas's drags: where Shift puts a line's end, the box Shift and Ctrl make
// of a drawing drag, and the box a resize by a grip makes, with the object's locks added to the
// mask. Points and sizes are whole document mils; a result beyond them throws.
#pragma once
#include <cstdint>
#include <memory>

class clsBoundingBox;
class clsObject;

namespace modDrawingGeometry {
// ---- Drawing ----
void getLineEndConsideringShiftMask(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t &x,
                                    int32_t &y, int shift);
// Mask 0 corner to corner, 1 a square from the start, 2 centred on the start, 3 both.
std::shared_ptr<clsBoundingBox> createBoxConsideringShiftMask(int32_t x1, int32_t y1, int32_t x2,
                                                              int32_t y2, int mask);

// ---- Resize ----
std::shared_ptr<clsBoundingBox> calculateNewMarqueeBounds(const clsBoundingBox &box, int16_t grip,
                                                          int32_t dx, int32_t dy, int mask);
void getEdgeOffsetsForGrip(int16_t grip, int32_t dx, int32_t dy, int32_t &xMin, int32_t &yMin,
                           int32_t &xMax, int32_t &yMax, bool &leftAnchor, bool &topAnchor);
int addObjectLocksToShiftMask(const clsObject *object, int mask);
} // namespace modDrawingGeometry
