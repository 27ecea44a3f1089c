/*
 * Holds the figures shown over the canvas picture as structs in mils and turns them into pixels
 * only in paint(). The drawing, marquee, drag and highlight methods change a struct and then ask
 * the canvas for a repaint, so a change shows at the next paint. One box struct serves both as the
 * shape ghost and as the marquee, so the two can't show at once. The grips live in an indexed
 * array of controls that refer weakly to the canvas surface and take their size in mils from its
 * present scale.
 */
#include "CanvasOverlay.h"

#include "DocPicture.h"
#include "document/ObjectType.h"
#include "document/clsCollObj.h"
#include "document/clsObject.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsPreciseRect.h"
#include "graphics/modColor.h"
#include "lwdesigner/common/modResumeNext.h"
#include "objects/clsLine.h"
#include "objects/clsText.h"
#include "platform/devices/Surface.h"

#include <QPainter>
#include <algorithm>

using modResumeNext::step;

namespace {
// Red sits in the low byte, so the bytes are taken from the bottom up: 0xFF0000 gives QColor(0, 0,
// 255), a pure blue. Anything above the low 24 bits is masked away.
QColor colourOf(int32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

constexpr int32_t kHighlightBlue = 0xFF0000; // RGB 0, 0, 255

// Without preferences the colour falls back to 0, which is black.
int32_t preferredForeground() {
    const auto preferences = modMisc::getPreferences();
    return preferences ? preferences->getForegroundColor() : 0;
}

// The ghost's width in pixels: the preferred draw width for a tool that draws with it, else 1.
int ghostWidth(const DocPicture *canvas, bool drawWidth) {
    // Stays 1 unless the tool draws with the preferred width and there are preferences to read it
    // from.
    int width = 1;
    step([&] {
        const auto preferences = modMisc::getPreferences();
        if (drawWidth && preferences)
            width = canvas->surface()->pixelWidthAtLeastOne(preferences->getDrawWidth());
    });
    return width;
}

// The outline of an object: a line along a line's ends, else its box as a rectangle or oval.
void outline(const clsObject &object, OverlayShape &shape, OverlayLine &line) {
    // A box can't tell which way a line slopes: (0,0)-(100,100) and (0,100)-(100,0) share one box.
    // A line is therefore outlined by its own ends. Only one of the two structs is filled, so the
    // caller has to hide both beforehand.
    if (object.getObjectType() != ObjectType::Line) {
        const auto rect = object.getBoundingBox()->getMathematicalRect();
        shape.left = rect->getLeft();
        shape.top = rect->getTop();
        shape.width = rect->getWidth();
        shape.height = rect->getHeight();
        // Ellipses are oval, and so is a text whose style is 1; other objects get a rectangle.
        bool oval = object.getObjectType() == ObjectType::Ellipse;
        if (object.getObjectType() == ObjectType::Text)
            if (const auto *text = dynamic_cast<const clsText *>(object.getObjectData().get()))
                oval = text->getTextStyle() == 1;
        shape.shape = oval ? 2 : 0;
        // Set last, so that a throw while the geometry is read leaves the outline hidden rather
        // than half filled.
        shape.visible = true;
    } else if (const auto *l = dynamic_cast<const clsLine *>(object.getObjectData().get())) {
        line.x1 = l->getX1();
        line.y1 = l->getY1();
        line.x2 = l->getX2();
        line.y2 = l->getY2();
        line.visible = true;
    }
}
} // namespace

// The canvas is kept as a plain pointer and used at once, so it must not be null and must outlive
// the overlay. The grips get the shared surface instead and hold it weakly.
CanvasOverlay::CanvasOverlay(DocPicture *canvas)
    : m_canvas(canvas),
      m_imgSelector(std::make_shared<CanvasImageControls>(canvas->sharedSurface())) {}

// Only schedules a repaint. Qt merges several requests into one paint, so a method may call this
// freely during a drag.
void CanvasOverlay::update() const {
    m_canvas->update();
}

// ---- Ghosts ----

void CanvasOverlay::drawLine(const DraggedArea &area, DragPhase phase, bool drawWidth) {
    OverlayLine &ghost = m_linDoc;
    switch (phase) {
    case DragPhase::Press:
        // Width and colour are settled at the press and keep for the whole drag; a move changes
        // just the ends.
        ghost.borderWidth = ghostWidth(m_canvas, drawWidth);
        ghost.borderColor = preferredForeground();
        ghost.visible = true;
        // The press also has to place the ghost, or it would appear where the last drag left it.
        [[fallthrough]];
    case DragPhase::Move:
        ghost.x1 = area.x1;
        ghost.y1 = area.y1;
        ghost.x2 = area.x2;
        ghost.y2 = area.y2;
        break;
    case DragPhase::Release:
        ghost.visible = false;
        ghost.borderWidth = 1;
        break;
    }
    update();
}

void CanvasOverlay::drawShape(const DraggedArea &area, DragPhase phase, int shape, bool drawWidth) {
    OverlayShape &ghost = m_shpDoc;
    switch (phase) {
    case DragPhase::Press:
        ghost.borderWidth = ghostWidth(m_canvas, drawWidth);
        ghost.shape = shape;
        // The box takes the replacement modColor gives for colour 0, where the ghost line takes
        // the preferred foreground.
        ghost.borderColor = modColor::replaceReservedColor(0);
        ghost.visible = true;
        [[fallthrough]];
    case DragPhase::Move:
        ghost.left = area.left;
        ghost.top = area.top;
        ghost.width = area.width;
        ghost.height = area.height;
        break;
    case DragPhase::Release:
        ghost.visible = false;
        ghost.borderWidth = 1;
        break;
    }
    update();
}

// Sets the style for the whole marquee drag, because setGhostBox() later changes position and size
// alone.
void CanvasOverlay::startMarquee(int32_t x, int32_t y) {
    OverlayShape &marquee = m_shpDoc;
    marquee.borderWidth = 1;
    marquee.shape = 0;
    marquee.borderColor = modColor::replaceReservedColor(0);
    marquee.left = x;
    marquee.top = y;
    marquee.width = marquee.height = 0;
    marquee.visible = true;
    update();
}

// Doesn't make the box visible: a startMarquee() or the press phase of drawShape() must have come
// first.
void CanvasOverlay::setGhostBox(const clsBoundingBox &box) {
    m_shpDoc.left = box.getX();
    m_shpDoc.top = box.getY();
    m_shpDoc.width = box.getWidth();
    m_shpDoc.height = box.getHeight();
    update();
}

void CanvasOverlay::hideGhostBox() {
    m_shpDoc.visible = false;
    update();
}

void CanvasOverlay::moveGhostImage(int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                                   int32_t yMaxOffset, DragPhase phase) {
    // Press and move are handled alike, since the offsets are totals from where the objects stand
    // and not steps since the last move. paint() adds them to the unchanged geometry: a box from x
    // 100 to 300 with xMinOffset 0 and xMaxOffset 50 is drawn from 100 to 350.
    if (phase == DragPhase::Release)
        m_selectionGhost.visible = false;
    else
        m_selectionGhost = {true, xMinOffset, yMinOffset, xMaxOffset, yMaxOffset};
    update();
}

// ---- Highlight ----

void CanvasOverlay::highlight(const std::shared_ptr<clsObject> &object) {
    if (!object) return;
    try {
        // Both are hidden first because outline() fills only one. Otherwise going from a line to a
        // box would leave the line's outline standing.
        m_shpHighlight.visible = m_lineHighlight.visible = false;
        m_shpHighlight.borderColor = m_lineHighlight.borderColor = kHighlightBlue;
        outline(*object, m_shpHighlight, m_lineHighlight);
        object->setHightlighted(true);
        update();
    } catch (...) {
        modMisc::reportError(QStringLiteral("highlightActiveObject"), 5);
    }
}

void CanvasOverlay::hideHighlight() {
    m_shpHighlight.visible = m_lineHighlight.visible = false;
    update();
}

// ---- Grips ----

bool CanvasOverlay::isInsideVisibleCanvas(double x, double y) const {
    bool inside = false;
    try {
        const devices::Surface *canvas = m_canvas->surface();
        const float fx = float(x), fy = float(y);
        // Edges count as inside: with a scale left of 0 and a width of 8500, x passes from 0 up to
        // and including 8500.
        inside = canvas->scaleLeft() <= fx && fx <= canvas->scaleLeft() + canvas->scaleWidth() &&
                 canvas->scaleTop() <= fy && fy <= canvas->scaleTop() + canvas->scaleHeight();
        // A grip takes precedence over the canvas beneath it, so a point on a visible grip is
        // answered with false.
        if (inside && getSelectorAt(x, y) != 0) return false;
    } catch (...) {
    }
    return inside;
}

// 0 can stand for "no grip" because load() refuses index 0 and loaded() leaves it out.
int CanvasOverlay::getSelectorAt(double x, double y) const {
    if (!m_imgSelector) return 0;
    const float fx = float(x), fy = float(y);
    // Runs in rising index order, so where grips overlap the lowest index is returned.
    for (const auto &[index, grip] : m_imgSelector->loaded()) {
        if (!grip || !grip->isVisible()) continue;
        if (grip->left() <= fx && fx <= grip->left() + grip->width() && grip->top() <= fy &&
            fy <= grip->top() + grip->height())
            return index;
    }
    return 0;
}

void CanvasOverlay::unloadAllSelectors() {
    try {
        if (!m_imgSelector) return;
        // loaded() returns a map of its own, so unload() can erase from the array without
        // upsetting this loop. Each control is destroyed as its index is unloaded, which is why
        // the loop uses the index and not the pointer. Element 0 stays.
        for (const auto &[index, grip] : m_imgSelector->loaded()) m_imgSelector->unload(index);
        update();
    } catch (...) {
        modMisc::reportError(QStringLiteral("unloadAllSelectors"), 5);
    }
}

// ---- The zoom tool's area ----

std::shared_ptr<clsBoundingBox> CanvasOverlay::getSelectionArea() const {
    auto box = std::make_shared<clsBoundingBox>();
    // The drag may run in any direction: from (300, 200) to (100, 500) the corners become (100,
    // 200) and (300, 500). Equal points give a box without size.
    box->setCornerPoints(std::min(m_areaStart.x, m_areaEnd.x), std::min(m_areaStart.y, m_areaEnd.y),
                         std::max(m_areaStart.x, m_areaEnd.x),
                         std::max(m_areaStart.y, m_areaEnd.y));
    return box;
}

// ---- Painting ----

void CanvasOverlay::paint(QPainter &painter, const clsCollObj *objects) const {
    // A null collection only drops the outlines of a move or resize drag; the other figures are
    // still painted.
    const devices::Surface *canvas = m_canvas->surface();
    const auto px = [canvas](double x) { return canvas->pixelX(x); };
    const auto py = [canvas](double y) { return canvas->pixelY(y); };
    const auto drawShapeFigure = [&](const OverlayShape &shape) {
        if (!shape.visible) return;
        QPen pen(colourOf(shape.borderColor));
        pen.setWidth(shape.borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Both corners are converted on their own instead of scaling the width, so the far edge
        // lands on the pixel of its own mil position. QRect includes both corner pixels, so a
        // marquee with no size yet covers one pixel.
        const QRect r(QPoint(px(shape.left), py(shape.top)),
                      QPoint(px(shape.left + shape.width), py(shape.top + shape.height)));
        if (shape.shape == 2)
            painter.drawEllipse(r);
        else
            painter.drawRect(r);
    };
    const auto drawLineFigure = [&](const OverlayLine &line) {
        if (!line.visible) return;
        QPen pen(colourOf(line.borderColor));
        pen.setWidth(line.borderWidth);
        painter.setPen(pen);
        painter.drawLine(px(line.x1), py(line.y1), px(line.x2), py(line.y2));
    };
    // Paired with the restore() at the end, so the pens and brushes set here don't carry over into
    // what the caller paints next.
    painter.save();
    // The highlight lies behind the ghosts and grips.
    drawShapeFigure(m_shpHighlight);
    drawLineFigure(m_lineHighlight);
    if (m_selectionGhost.visible && objects) {
        painter.setPen(QPen(colourOf(kHighlightBlue), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        const OverlaySelectionGhost &g = m_selectionGhost;
        // Items of the collection are numbered from 1, so the last index is the count itself.
        for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
            const auto object = objects->getObjectItem(i);
            if (!object || !object->isSelected()) continue;
            // The first end moves by the min offsets and the second by the max offsets, whichever
            // lies further left. For a line from x 300 to x 100, an xMinOffset of 50 moves the end
            // at 300.
            if (object->getObjectType() == ObjectType::Line) {
                if (const auto *l = dynamic_cast<const clsLine *>(object->getObjectData().get()))
                    painter.drawLine(px(l->getX1() + g.xMinOffset), py(l->getY1() + g.yMinOffset),
                                     px(l->getX2() + g.xMaxOffset), py(l->getY2() + g.yMaxOffset));
                continue;
            }
            const auto box = object->getBoundingBox();
            if (!box) continue;
            // The edges are widened to double before the offsets are added, so the sums can't
            // overflow a 32-bit integer.
            const QRect r(QPoint(px(double(box->getXMin()) + g.xMinOffset),
                                 py(double(box->getYMin()) + g.yMinOffset)),
                          QPoint(px(double(box->getXMax()) + g.xMaxOffset),
                                 py(double(box->getYMax()) + g.yMaxOffset)));
            // A resize can pull an edge past the opposite one: a box from x 100 to 300 with
            // xMaxOffset -250 has its right edge at 50. normalized() swaps the corners back into
            // order before drawing.
            if (object->getObjectType() == ObjectType::Ellipse)
                painter.drawEllipse(r.normalized());
            else
                painter.drawRect(r.normalized());
        }
    }
    drawShapeFigure(m_shpDoc);
    drawLineFigure(m_linDoc);
    if (m_imgSelector)
        for (const auto &[index, grip] : m_imgSelector->loaded()) {
            if (!grip || !grip->isVisible()) continue;
            const QImage picture = grip->picture();
            // The picture is drawn unscaled and centred on the control, so a grip keeps its pixel
            // size at every zoom. At 10 mils a pixel from origin 0, an 8 pixel picture at left 100
            // is 80 mils wide, has its centre at pixel 14 and is drawn from pixel 10.
            const int cx = px(grip->left() + grip->width() / 2);
            const int cy = py(grip->top() + grip->height() / 2);
            painter.drawImage(cx - picture.width() / 2, cy - picture.height() / 2, picture);
        }
    painter.restore();
}

// ---- The grip controls ----

class CanvasImageControls::Control : public IImageControl {
public:
    // Held weakly so that a grip doesn't keep the surface alive; the size methods cope with its
    // being gone.
    explicit Control(std::weak_ptr<devices::Surface> canvas) : m_canvas(std::move(canvas)) {}
    double left() const override { return m_left; }
    double top() const override { return m_top; }
    // Worked out on each call, so the size in mils follows the scale while the stored left and top
    // stay put. An empty picture gives 0.
    double width() const override { return m_picture.width() * unitsPerPixelX(); }
    double height() const override { return m_picture.height() * unitsPerPixelY(); }
    void move(double left, double top) override {
        m_left = left;
        m_top = top;
    }
    bool isVisible() const override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    QImage picture() const override { return m_picture; }
    void setPicture(const QImage &picture) override { m_picture = picture; }
    int mousePointer() const override { return m_pointer; }
    void setMousePointer(int code) override { m_pointer = code; }

private:
    double unitsPerPixelX() const {
        const auto canvas = m_canvas.lock();
        // Without a surface, or with one of no width, the factor is that of 96 pixels an inch,
        // about 10.4 mils a pixel. The test also keeps the division from having a zero divisor.
        return canvas && canvas->widthPixels() > 0 ? canvas->scaleWidth() / canvas->widthPixels()
                                                   : 1000.0 / 96.0;
    }
    double unitsPerPixelY() const {
        const auto canvas = m_canvas.lock();
        return canvas && canvas->heightPixels() > 0 ? canvas->scaleHeight() / canvas->heightPixels()
                                                    : 1000.0 / 96.0;
    }
    std::weak_ptr<devices::Surface> m_canvas;
    double m_left = 0, m_top = 0;
    // A grip starts hidden and is neither painted nor found by getSelectorAt() until
    // setVisible(true).
    bool m_visible = false;
    QImage m_picture;
    int m_pointer = 0;
};

CanvasImageControls::CanvasImageControls(std::weak_ptr<devices::Surface> canvas)
    : m_canvas(std::move(canvas)) {
    // item(0) returns this element, but load(), unload() and loaded() pass over index 0.
    m_items[0] = std::make_unique<Control>(m_canvas); // the design-time template
}

// Defined here because deleting the controls needs the complete Control class, which the header
// only declares.
CanvasImageControls::~CanvasImageControls() = default;

int CanvasImageControls::ubound() const {
    // The map is sorted by key, so its last entry has the highest index. Gaps are allowed: with 0
    // and 3 present the result is 3, not a count.
    return m_items.empty() ? 0 : m_items.rbegin()->first;
}

IImageControl *CanvasImageControls::load(int index) {
    // An index already in use yields null rather than the existing control, which item() returns.
    if (index <= 0 || m_items.count(index)) return nullptr;
    auto &slot = m_items[index];
    slot = std::make_unique<Control>(m_canvas);
    // The array keeps ownership; the pointer is valid until this index is unloaded or the array is
    // destroyed.
    return slot.get();
}

bool CanvasImageControls::unload(int index) {
    if (index <= 0) return false;
    // Destroys the control, so pointers to it from load(), item() or loaded() must not be used
    // afterwards. False means the index wasn't loaded.
    return m_items.erase(index) > 0;
}

IImageControl *CanvasImageControls::item(int index) {
    const auto found = m_items.find(index);
    return found == m_items.end() ? nullptr : found->second.get();
}

std::map<int, IImageControl *> CanvasImageControls::loaded() const {
    std::map<int, IImageControl *> result;
    for (const auto &[index, control] : m_items)
        if (index > 0) result[index] = control.get();
    return result;
}
