// What the document window hands on to the canvas tools and drag feedback of the designer's
// editing side: mouse and key events in document mils with the selected tool and the window's
// drag bounds, grip presses, the loading and showing of the selection grips, and an overlay
// painted over the canvas picture (ghosts, grips, marquee, highlight). Until that side installs
// its own, the installed processing only clears selections (every object of the side being
// edited unselected) and does nothing else; the overlay paints nothing.
#pragma once
#include <cstdint>
#include <memory>

class QPainter;
class frmOUDoc;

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

class ICanvasToolProcessing {
public:
    virtual ~ICanvasToolProcessing() = default;
    // Phase 0 press, 1 move with a button held, 2 release. Buttons 1 left, 2 right, 4 middle;
    // shift mask Shift 1, Ctrl 2, Alt 4.
    virtual void processMouseDown(frmOUDoc &, DragBounds &, int /*button*/, int /*shift*/,
                                  double /*x*/, double /*y*/, int /*tool*/, int /*phase*/) {}
    virtual void processMouseMove(frmOUDoc &, DragBounds &, int, int, double, double, int, int) {}
    virtual void processMouseUp(frmOUDoc &, DragBounds &, int, int, double, double, int, int) {}
    virtual void processKeyEvent(frmOUDoc &, bool /*keyDown*/, int /*keyCode*/, int /*shift*/,
                                 DragBounds &, KeyboardCursor &) {}
    virtual void startGripDrag(frmOUDoc &, int /*gripIndex*/) {}
    virtual void loadSelectorsOnForm(frmOUDoc &) {}
    virtual void unloadSelectorsFromForm(frmOUDoc &) {}
    virtual void refreshSelectors(frmOUDoc &, bool /*visible*/) {}
    // Clears the selection of every layer of the window's side; refresh: the main window too.
    virtual void unselectAllObjects(frmOUDoc &, bool /*refresh*/) {}
    // Painted over the canvas picture, in the canvas's pixels, on every paint of the canvas.
    virtual void paintOverlay(frmOUDoc &, QPainter &) {}
};

namespace modCanvasTools {
// The installed processing; one that does nothing until another is installed.
ICanvasToolProcessing &processing();
void setProcessing(std::shared_ptr<ICanvasToolProcessing> processing);
} // namespace modCanvasTools
