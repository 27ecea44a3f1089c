// What every drag on the canvas answers to (CanvasDrag.h has the drags): the editor of the
// document window owns the one under way (DocumentEditor::interaction), and the window's mouse
// handlers hand it the moves and the release, as a widget hands them to its mode.
#pragma once
#include <cstdint>

class DocumentEditor;

// No drag, a move of the selection, a resize of the one selected object by a grip.
enum class DragState { None, Move, Resize };

// The rectangle in mils that limits the point the arrow keys move during a keyboard drag.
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

// What every drag answers to. Points are whole document mils; shift is the mask of the event
// (Shift 1, Ctrl 2, Alt 4).
class CanvasInteraction {
public:
    virtual ~CanvasInteraction() = default;
    CanvasInteraction(const CanvasInteraction &) = delete;
    CanvasInteraction &operator=(const CanvasInteraction &) = delete;
    // Move or Resize for the drags of the selection; None for a marquee or a drawing tool.
    virtual DragState state() const { return DragState::None; }
    // Started by an arrow key rather than a press of the mouse.
    virtual bool fromKeyboard() const { return false; }
    virtual void move(int shift, int32_t x, int32_t y) = 0;
    // The drag's change made (and recorded) and its ghost taken away.
    virtual void release(int shift, int32_t x, int32_t y) = 0;
    // The ghost taken away, nothing changed.
    virtual void cancel() = 0;

protected:
    explicit CanvasInteraction(DocumentEditor &editor) : m_editor(editor) {}
    DocumentEditor &m_editor;
};
