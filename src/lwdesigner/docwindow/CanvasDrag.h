// A drag on the canvas: one small object per interaction (a move or a resize of the selection, a
// marquee, a drawing tool's ghost, the zoom tool's box, the colour picker), made by the press that
// starts it, holding its points, grip and
// masks, fed the moves and committing on the release; Esc cancels it. The document window's
// editor owns the one under way (CanvasInteraction.h). The drags draw their ghosts through the
// editor's CanvasOverlay. A finished move or resize is recorded through modChangeRecords, a drawn
// object through modObjectManagement.
#pragma once
#include "CanvasInteraction.h"
#include "CanvasOverlay.h"
#include "modDrawingTools.h"

#include <cstdint>
#include <memory>

class DocumentEditor;

// The drag a press of the tool starts at the point: the pointer's on a grip of the selection a
// resize, on an object a move of the selection, over empty canvas a marquee; a drawing tool's its
// ghost; the zoom tool's its box (the right button's a zoom out); the colour picker's its pick.
// None for another button than the first (the second for the zoom and the colour picker), or
// when nothing starts.
std::unique_ptr<CanvasInteraction> pressOnCanvas(DocumentEditor &editor, int tool, int button,
                                                 int shift, double x, double y);

// A drag of the selection, by the mouse or by the arrow keys: where it started and where it is
// now, and for the keys the point they move and the rectangle it stays within. The release
// applies the offset as one undo record (one ModifyObject for one object, one ModifyLayer for
// several); an offset of nothing changes and records nothing.
class SelectionDrag : public CanvasInteraction {
public:
    bool fromKeyboard() const override { return m_fromKeyboard; }
    void move(int shift, int32_t x, int32_t y) override;
    void release(int shift, int32_t x, int32_t y) override;
    void cancel() override;
    // The grip a resize drags; 0 for a move.
    virtual int16_t grip() const { return 0; }
    // The offset so far applied to the selection and recorded; the drag's ghost goes.
    void commit(int shift);
    // The keyboard's point and the rectangle that limits it.
    KeyboardCursor cursor;
    DragBounds bounds;

protected:
    SelectionDrag(DocumentEditor &editor, bool fromKeyboard, int32_t x, int32_t y);
    // The ghost at the point; the release takes it away.
    virtual void showGhost(int shift, int32_t x, int32_t y, DragPhase phase) = 0;
    // The selection changed by the offset; false when nothing was changed.
    virtual bool apply(int shift, int32_t dx, int32_t dy) = 0;
    void eraseGhost(int shift);
    int32_t m_startX, m_startY, m_endX, m_endY;
    bool m_fromKeyboard;
};

class MoveInteraction : public SelectionDrag {
public:
    // The selection's move from the point (from the keyboard: from the top object's centre);
    // none without a selection or when its grips cannot be shown.
    static std::unique_ptr<MoveInteraction> press(DocumentEditor &editor, bool fromKeyboard,
                                                  int32_t x, int32_t y);
    DragState state() const override { return DragState::Move; }

private:
    MoveInteraction(DocumentEditor &editor, bool fromKeyboard, int32_t x, int32_t y)
        : SelectionDrag(editor, fromKeyboard, x, y) {}
    void showGhost(int shift, int32_t x, int32_t y, DragPhase phase) override;
    bool apply(int shift, int32_t dx, int32_t dy) override;
};

class ResizeInteraction : public SelectionDrag {
public:
    // The one selected object's resize by the grip (1 to 8, a line's 1 and 2); none for another
    // tool than the pointer, not one resizable object, or a grip it has not.
    static std::unique_ptr<ResizeInteraction> press(DocumentEditor &editor, bool fromKeyboard,
                                                    int16_t grip);
    DragState state() const override { return DragState::Resize; }
    int16_t grip() const override { return m_grip; }

private:
    ResizeInteraction(DocumentEditor &editor, bool fromKeyboard, int32_t x, int32_t y, int16_t grip)
        : SelectionDrag(editor, fromKeyboard, x, y), m_grip(grip) {}
    void showGhost(int shift, int32_t x, int32_t y, DragPhase phase) override;
    bool apply(int shift, int32_t dx, int32_t dy) override;
    int16_t m_grip;
    // The constraint mask (Shift 1, Ctrl 2, the object's locks added) the ghost was last drawn
    // with.
    int m_ghostMask = 0;
};

// The pointer tool's box over empty canvas: the release selects what it touches (Shift or Ctrl
// alone toggles it).
class MarqueeInteraction : public CanvasInteraction {
public:
    // Without Shift or Ctrl the selection is cleared first.
    static std::unique_ptr<MarqueeInteraction> press(DocumentEditor &editor, int shift, int32_t x,
                                                     int32_t y);
    void move(int shift, int32_t x, int32_t y) override;
    void release(int shift, int32_t x, int32_t y) override;
    void cancel() override;

private:
    MarqueeInteraction(DocumentEditor &editor, int32_t x, int32_t y)
        : CanvasInteraction(editor), m_startX(x), m_startY(y) {}
    int32_t m_startX, m_startY;
};

// A drawing tool's drag: its ghost (a line, or a box drawn as a rectangle or an oval) follows
// the pointer with Shift and Ctrl applied; the release makes the tool's object from the area
// the last move left.
class DrawInteraction : public CanvasInteraction {
public:
    static std::unique_ptr<DrawInteraction>
    press(DocumentEditor &editor, const modDrawingTools::DrawingTool &tool, int32_t x, int32_t y);
    void move(int shift, int32_t x, int32_t y) override;
    void release(int shift, int32_t x, int32_t y) override;
    void cancel() override;
    const DraggedArea &area() const { return m_area; }

private:
    DrawInteraction(DocumentEditor &editor, const modDrawingTools::DrawingTool &tool, int32_t x,
                    int32_t y);
    const modDrawingTools::DrawingTool &m_tool;
    int32_t m_startX, m_startY;
    DraggedArea m_area;
};

// The zoom tool's press: the left button's box follows the pointer and its release fits the box
// or zooms in about the point; the right button shows no box and its release zooms out about the
// point (the window's EditorHost::applyZoomTool). Esc takes the box away and zooms nothing.
class ZoomInteraction : public CanvasInteraction {
public:
    static std::unique_ptr<ZoomInteraction> press(DocumentEditor &editor, int button, int32_t x,
                                                  int32_t y);
    void move(int shift, int32_t x, int32_t y) override;
    void release(int shift, int32_t x, int32_t y) override;
    void cancel() override;

private:
    ZoomInteraction(DocumentEditor &editor, int button)
        : CanvasInteraction(editor), m_button(button) {}
    int m_button;
};

// The colour picker's press: the colour of the canvas under the pointer becomes the foreground
// (left button) or background colour, and so does each one it moves over on the canvas.
class ColourPickInteraction : public CanvasInteraction {
public:
    static std::unique_ptr<ColourPickInteraction> press(DocumentEditor &editor, int button,
                                                        double x, double y);
    void move(int shift, int32_t x, int32_t y) override;
    void release(int, int32_t, int32_t) override {}
    void cancel() override {}

private:
    ColourPickInteraction(DocumentEditor &editor, int button)
        : CanvasInteraction(editor), m_button(button) {}
    int m_button;
};
