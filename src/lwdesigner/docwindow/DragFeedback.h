// The figures the document window shows over its canvas picture while the user works: the
// ghost line and ghost box of the drawing tools, the zoom box and the marquee, the outline of
// the object under the pointer, the outlines of a move or resize drag and the selection grips.
// They are state of the window painted over the picture on every paint of the canvas; showing,
// moving or hiding one only asks for a repaint and leaves the document's picture untouched.
#pragma once
#include "document/ImageControls.h"

#include <QImage>
#include <cstdint>
#include <map>
#include <memory>

namespace devices {
class Surface;
}

// A line figure (the line tool's ghost, a line object's highlight), in canvas mils.
struct OverlayLine {
    bool visible = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int borderWidth = 1;     // pixels
    int32_t borderColor = 0; // RGB, red in the low byte
};

// A box figure (the ghost box or oval, the zoom box, the marquee, a highlight), in canvas mils.
struct OverlayShape {
    bool visible = false;
    int shape = 0; // 0 rectangle, 2 oval
    double left = 0, top = 0, width = 0, height = 0;
    int borderWidth = 1;
    int32_t borderColor = 0;
};

// The outlines of the selected objects during a move or resize drag: each object's own outline
// with its four edges moved by the offsets (a line's first end by the first pair, its second by
// the second).
struct OverlaySelectionGhost {
    bool visible = false;
    int32_t xMinOffset = 0, yMinOffset = 0, xMaxOffset = 0, yMaxOffset = 0;
};

// The grip controls of the canvas: image controls placed in the canvas's mils whose size is
// their picture's in screen pixels at the canvas's present scale.
class CanvasImageControls : public IImageControlArray {
public:
    explicit CanvasImageControls(std::weak_ptr<devices::Surface> canvas);
    ~CanvasImageControls() override;
    int ubound() const override;
    IImageControl *load(int index) override;
    bool unload(int index) override;
    IImageControl *item(int index) override;
    // The elements loaded at run time, in index order (element 0 is not among them).
    std::map<int, IImageControl *> loaded() const;

private:
    class Control;
    std::weak_ptr<devices::Surface> m_canvas;
    std::map<int, std::unique_ptr<Control>> m_items;
};
