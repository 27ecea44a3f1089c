// What the canvas's keys do: the shortcut table, Esc, and the arrow keys' keyboard drags (a held
// arrow is one drag, applied as one undo record when it is released). The pointer tool's selection
// of an object and the grips are modSelection's, the drags' geometry modDrawingGeometry's. The
// drags themselves, of the mouse and of the keys, are CanvasDrag.h's; the window's editor owns the
// one under way. Every operation does nothing without an editor.
#pragma once
#include "CanvasInteraction.h"

#include <cstdint>
#include <memory>

class clsBoundingBox;
class clsObject;
class DocumentEditor;

namespace modProcessEvents {
// ---- Keys (the platform's key codes: 27 Esc, 37 to 40 the arrows, 46 Delete ...) ----
// A key pressed on the canvas: Esc cancels the drag under way, the shortcut table acts, the
// arrow keys start, step or end a keyboard drag.
void processKeyDown(DocumentEditor *editor, int keyCode, int shift);
// A highlight on an object outside the selection ends, and a screen reader is told the object the
// keyboard is then on; nothing changes without a selection.
void endHighlightOutsideSelection(DocumentEditor *editor);
// The release of an arrow or Shift ends the keyboard drag (one undo record); Delete and the
// menu keys act.
void processKeyUp(DocumentEditor *editor, int keyCode);
void processArrowKey(DocumentEditor *editor, int keyCode, int shift);
void stepKeyboardCursor(DocumentEditor *editor, const KeyboardCursor &cursor, KeyboardCursor &point,
                        int keyCode);
int16_t getGripForArrowKey(DocumentEditor *editor, int keyCode);
void startKeyboardGripDrag(DocumentEditor *editor, int16_t grip);
} // namespace modProcessEvents
