// What the canvas's keys and its tools other than the drags do: the zoom tool and the colour
// picker, the drawing geometry of Shift and Ctrl, the selection grips on the window, the geometry
// of a resize, and the arrow keys' keyboard drags (a held arrow is one drag, applied as one undo
// record when it is released). The pointer tool's selection of an object is modSelection's. The
// drags themselves, of the mouse and of the keys, are CanvasDrag.h's; the document window owns the
// one under way. Every operation does nothing without a window.
#pragma once
#include "CanvasDrag.h"

#include <cstdint>
#include <memory>

class clsBoundingBox;
class clsObject;
class frmOUDoc;

namespace modProcessEvents {
// ---- The zoom tool and the colour picker (buttons 1 left, 2 right; shift mask Shift 1, Ctrl 2,
// Alt 4); the window's mouse handlers (CanvasDrag.cpp) hand them the tools that make no drag ----
void processMouseDown(frmOUDoc *window, int button, int shift, double x, double y, int tool);
void processMouseMove(frmOUDoc *window, int button, int shift, double x, double y, int tool);
void processMouseUp(frmOUDoc *window, int button, int shift, double x, double y, int tool);

// ---- Drawing geometry ----
void getLineEndConsideringShiftMask(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t &x,
                                    int32_t &y, int shift);
// Mask 0 corner to corner, 1 a square from the start, 2 centred on the start, 3 both.
std::shared_ptr<clsBoundingBox> createBoxConsideringShiftMask(int32_t x1, int32_t y1, int32_t x2,
                                                              int32_t y2, int mask);

// ---- Grips ----
bool loadSelectorsOnForm(frmOUDoc *window);
bool unloadSelectorsFromForm(frmOUDoc *window);
void refreshSelectors(frmOUDoc *window, bool visible);

// ---- Resize geometry ----
std::shared_ptr<clsBoundingBox> calculateNewMarqueeBounds(const clsBoundingBox &box, int16_t grip,
                                                          int32_t dx, int32_t dy, int mask);
void getEdgeOffsetsForGrip(int16_t grip, int32_t dx, int32_t dy, int32_t &xMin, int32_t &yMin,
                           int32_t &xMax, int32_t &yMax, bool &leftAnchor, bool &topAnchor);
int addObjectLocksToShiftMask(const clsObject *object, int mask);

// ---- Keys (the platform's key codes: 27 Esc, 37 to 40 the arrows, 46 Delete ...) ----
// A key pressed on the canvas: Esc cancels the drag under way, the shortcut table acts, the
// arrow keys start, step or end a keyboard drag.
void processKeyDown(frmOUDoc *window, int keyCode, int shift);
// The release of an arrow or Shift ends the keyboard drag (one undo record); Delete and the
// menu keys act.
void processKeyUp(frmOUDoc *window, int keyCode);
void processArrowKey(frmOUDoc *window, int keyCode, int shift);
void stepKeyboardCursor(frmOUDoc *window, const KeyboardCursor &cursor, KeyboardCursor &point,
                        int keyCode);
int16_t getGripForArrowKey(frmOUDoc *window, int keyCode);
void startKeyboardGripDrag(frmOUDoc *window, int16_t grip);
} // namespace modProcessEvents
