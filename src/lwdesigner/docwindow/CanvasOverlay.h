// The figures a document window shows over its canvas picture while the user works: the ghost
// line and ghost box of the drawing tools (the box is also the zoom tool's box and the pointer's
// marquee), the outline of the object under the pointer, the outlines of a move or resize drag,
// the selection grips, and the zoom tool's area. The editor owns one; the window paints it over the
// picture on every paint of the canvas; the drags and tools draw through it. Showing, moving or
// hiding a figure only asks the canvas for a repaint and leaves the document's picture untouched.
#pragma once
#include "document/ImageControls.h"

#include <QImage>
#include <cstdint>
#include <map>
#include <memory>

class DocPicture;
class QPainter;
class clsBoundingBox;
class clsCollObj;
class clsObject;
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

// The area a drawing tool was dragged over, in whole document mils, as its last move left it
// (Shift and Ctrl applied): the ghost line's ends, or the ghost box.
struct DraggedArea {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t left = 0, top = 0, width = 0, height = 0;
};

// The press that starts a drag, a move with a button (or an arrow key) held, the release.
enum class DragPhase { Press, Move, Release };

class CanvasOverlay {
public:
    explicit CanvasOverlay(DocPicture *canvas);

    // ---- The ghosts ----
    // The ghost line (its two ends) or ghost box (shape 0 rectangle, 2 oval) over the area in
    // mils: the press shows it, 1 pixel wide or, for a drawing tool that draws with it, as wide
    // as the preferred draw width; a move puts it over the area; the release hides it.
    void drawLine(const DraggedArea &area, DragPhase phase, bool drawWidth = false);
    void drawShape(const DraggedArea &area, DragPhase phase, int shape, bool drawWidth = false);
    // The ghost box as the marquee: shown from the point with no size, drawn 1 pixel wide; then
    // stretched to a box; hidden.
    void startMarquee(int32_t x, int32_t y);
    void setGhostBox(const clsBoundingBox &box);
    void hideGhostBox();
    // The outlines of a move or resize drag: the press draws the new ones, a move replaces the
    // previous ones by the new ones, the release takes them away.
    void moveGhostImage(int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                        int32_t yMaxOffset, DragPhase phase);

    // ---- The highlight ----
    // The object outlined in blue (a line along its ends, else its box as a rectangle or oval)
    // and marked highlighted.
    void highlight(const std::shared_ptr<clsObject> &object);
    // Both outlines hidden (the objects keep their mark).
    void hideHighlight();
    bool highlightShown() const { return m_shpHighlight.visible || m_lineHighlight.visible; }

    // ---- The grips ----
    const std::shared_ptr<CanvasImageControls> &imgSelector() const { return m_imgSelector; }
    // The loaded grip (index of imgSelector) under the point; 0 when none.
    int getSelectorAt(double x, double y) const;
    // In the visible canvas and over no grip.
    bool isInsideVisibleCanvas(double x, double y) const;
    void unloadAllSelectors();

    // ---- The zoom tool's area ----
    void setAreaStartPoint(int32_t x, int32_t y) { m_areaStart = {x, y}; }
    void setAreaEndPoint(int32_t x, int32_t y) { m_areaEnd = {x, y}; }
    int32_t getAreaStartX() const { return m_areaStart.x; }
    int32_t getAreaStartY() const { return m_areaStart.y; }
    // The box between the two points, normalised.
    std::shared_ptr<clsBoundingBox> getSelectionArea() const;

    // ---- Painting ----
    // The figures as they are painted: the highlight behind the ghosts and grips.
    const OverlayLine &linDoc() const { return m_linDoc; }
    const OverlayShape &shpDoc() const { return m_shpDoc; }
    const OverlayShape &shpHighlight() const { return m_shpHighlight; }
    const OverlayLine &lineHighlight() const { return m_lineHighlight; }
    const OverlaySelectionGhost &selectionGhost() const { return m_selectionGhost; }
    // Painted in the canvas's pixels; the drag outlines follow the selected objects of the
    // current layer's objects.
    void paint(QPainter &painter, const clsCollObj *objects) const;

private:
    struct MilPoint {
        int32_t x = 0;
        int32_t y = 0;
    };
    void update() const;
    DocPicture *m_canvas;
    MilPoint m_areaStart, m_areaEnd;
    OverlayLine m_linDoc;
    OverlayShape m_shpDoc;
    OverlayShape m_shpHighlight;
    OverlayLine m_lineHighlight;
    OverlaySelectionGhost m_selectionGhost;
    std::shared_ptr<CanvasImageControls> m_imgSelector;
};
