// The values a drag on the canvas works with: what kind of drag is under way, the phase of a
// mouse or key event within it, the rectangle that limits a move drag and the keyboard cursor.
// The canvas hands its events straight to the handlers (modProcessEvents), which keep the drag
// under way in the document window.
#pragma once
#include <cstdint>

// No drag, a move of the selection, a resize of the one selected object by a grip.
enum class DragState { None, Move, Resize };

// The press that starts a drag, a move with a button (or an arrow key) held, the release.
enum class DragPhase { Press, Move, Release };

// The rectangle in mils that limits a move drag and the keyboard cursor.
struct DragBounds {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct KeyboardCursor {
    int32_t x = 0;
    int32_t y = 0;
};
