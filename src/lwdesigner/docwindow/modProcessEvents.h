// What the canvas's mouse and keys do with the selected tool: the pointer tool's selection,
// move and resize drags and marquee, the drawing tools' ghosts, the zoom tool and the colour
// picker; the drawing geometry of Shift and Ctrl; the selection grips on the window; and the
// arrow keys' keyboard drags (a held arrow is one drag, applied as one undo record when it is
// released). The document window calls them straight from its canvas's events and keeps the drag
// under way (its kind, grip, points and masks). Every operation does nothing without a window.
#pragma once
#include "CanvasDrag.h"

#include <cstdint>
#include <memory>

class clsBoundingBox;
class clsObject;
class frmOUDoc;

namespace modProcessEvents {
// ---- Mouse tools (buttons 1 left, 2 right; shift mask Shift 1, Ctrl 2, Alt 4) ----
void processMouseDown(frmOUDoc *window, DragBounds &bounds, int button, int shift, double x,
                      double y, int tool);
void processMouseMove(frmOUDoc *window, DragBounds &bounds, int button, int shift, double x,
                      double y, int tool);
void processMouseUp(frmOUDoc *window, DragBounds &bounds, int button, int shift, double x, double y,
                    int tool);
void processSelectTool(frmOUDoc *window, DragPhase phase, DragBounds &bounds, int shift, int32_t x,
                       int32_t y);
void beginSelectToolAction(frmOUDoc *window, DragBounds &bounds, int shift, int32_t x, int32_t y);
void continueSelectToolAction(frmOUDoc *window, int shift, int32_t x, int32_t y);
void finishSelectToolAction(frmOUDoc *window, int shift, int32_t x, int32_t y);
// Selects the object at the index of the current layer (alone, or toggled with Shift or Ctrl
// alone) and makes it active when it is selected; false after a failure.
bool showSelectorsForObject(frmOUDoc *window, int shift, int32_t index);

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

// ---- Move and resize drags ----
void startMoveDrag(frmOUDoc *window, bool fromKeyboard, int32_t &x, int32_t &y, DragBounds &bounds);
void initializeMoveDrag(frmOUDoc *window, int32_t x, int32_t y);
void moveDragGhost(frmOUDoc *window, int32_t x, int32_t y, DragPhase phase);
// True when the resize drag started (pointer tool, one resizable object selected).
bool startGripDrag(frmOUDoc *window, int16_t grip);
void resizeGhostImage(frmOUDoc *window, int shift, int32_t x, int32_t y, DragPhase phase);
std::shared_ptr<clsBoundingBox> calculateNewMarqueeBounds(const clsBoundingBox &box, int16_t grip,
                                                          int32_t dx, int32_t dy, int mask);
void getEdgeOffsetsForGrip(int16_t grip, int32_t dx, int32_t dy, int32_t &xMin, int32_t &yMin,
                           int32_t &xMax, int32_t &yMax, bool &leftAnchor, bool &topAnchor);
int addObjectLocksToShiftMask(const clsObject *object, int mask);
std::shared_ptr<clsBoundingBox> getDragBounds(frmOUDoc *window);
void commitDrag(frmOUDoc *window, int shift);
bool applyDragToSelection(frmOUDoc *window, int shift);
void cancelDrag(frmOUDoc *window, int shift);

// ---- Keys (the platform's key codes: 27 Esc, 37 to 40 the arrows, 46 Delete ...) ----
void processKeyDown(frmOUDoc *window, int keyCode, int shift, DragBounds &bounds,
                    KeyboardCursor &cursor);
void processKeyUp(frmOUDoc *window, int keyCode);
void processArrowKey(frmOUDoc *window, int keyCode, int shift, KeyboardCursor &cursor,
                     DragBounds &bounds);
void stepKeyboardCursor(frmOUDoc *window, const KeyboardCursor &cursor, KeyboardCursor &point,
                        int keyCode);
int16_t getGripForArrowKey(frmOUDoc *window, int keyCode);
void startKeyboardGripDrag(frmOUDoc *window, KeyboardCursor &cursor, int16_t grip);
void endKeyboardDrag(frmOUDoc *window, int shift);
} // namespace modProcessEvents
