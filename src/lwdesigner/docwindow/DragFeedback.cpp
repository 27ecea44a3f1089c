// The document window's drag feedback: ghost line and box, the hover highlight, the grips and
// the cursor's confinement and pointer, all painted over the canvas picture.
#include "DragFeedback.h"

#include "document/ObjectType.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "frmOUDoc.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsCursorControl.h"
#include "graphics/clsPreciseRect.h"
#include "graphics/modColor.h"
#include "lwdesigner/common/modResumeNext.h"
#include "modDrawingTools.h"
#include "modObjectManagement.h"
#include "objects/clsLine.h"
#include "objects/clsText.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbNumber.h"

#include <QPainter>
#include <cmath>

using modResumeNext::step;

namespace {
QColor colourOf(int32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

constexpr int32_t kHighlightBlue = 0xFF0000; // RGB 0, 0, 255

int32_t preferredForeground() {
    const auto preferences = modMisc::getPreferences();
    return preferences ? preferences->getForegroundColor() : 0;
}
} // namespace

// ---- The grip controls ----

class CanvasImageControls::Control : public IImageControl {
public:
    explicit Control(std::weak_ptr<devices::Surface> canvas) : m_canvas(std::move(canvas)) {}
    double left() const override { return m_left; }
    double top() const override { return m_top; }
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
    bool m_visible = false;
    QImage m_picture;
    int m_pointer = 0;
};

CanvasImageControls::CanvasImageControls(std::weak_ptr<devices::Surface> canvas)
    : m_canvas(std::move(canvas)) {
    m_items[0] = std::make_unique<Control>(m_canvas); // the design-time template
}

CanvasImageControls::~CanvasImageControls() = default;

int CanvasImageControls::ubound() const {
    return m_items.empty() ? 0 : m_items.rbegin()->first;
}

IImageControl *CanvasImageControls::load(int index) {
    if (index <= 0 || m_items.count(index)) return nullptr;
    auto &slot = m_items[index];
    slot = std::make_unique<Control>(m_canvas);
    return slot.get();
}

bool CanvasImageControls::unload(int index) {
    if (index <= 0) return false;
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

// ---- Cursor ----

void frmOUDoc::showAreaSelectionCursor() {
    if (m_cursorControl) return;
    captureCursorControl();
    step([&] { m_cursorControl->showNewPointer(15); });
}

void frmOUDoc::restrictCursorMovement(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (m_cursorControl)
        step([&] { m_cursorControl->restrictCursorMovement(left, top, right, bottom); });
}

void frmOUDoc::restrictCursorToPicBox() {
    if (m_cursorControl) step([&] { m_cursorControl->restrictCursorToPicBox(); });
}

void frmOUDoc::showNewPointer(int32_t pointer) {
    if (m_cursorControl) step([&] { m_cursorControl->showNewPointer(pointer); });
}

// ---- Ghosts ----

namespace {
// The ghost's width in pixels: the preferred draw width for a tool that draws with it, else 1.
int ghostWidth(const frmOUDoc &window, modDrawingTools::Ghost ghost) {
    int width = 1;
    step([&] {
        const auto preferences = modMisc::getPreferences();
        const auto *tool = modDrawingTools::find(window.getToolSelected());
        if (tool && tool->ghost == ghost && tool->drawWidth && preferences)
            width = window.picDoc->surface()->pixelWidthAtLeastOne(preferences->getDrawWidth());
    });
    return width;
}
} // namespace

void frmOUDoc::setGhostLineWidth() {
    m_overlay.linDoc.borderWidth = ghostWidth(*this, modDrawingTools::Ghost::Line);
}

void frmOUDoc::resetGhostLineProperties() {
    m_overlay.linDoc.borderWidth = 1;
}

void frmOUDoc::setGhostShapeWidth() {
    m_overlay.shpDoc.borderWidth = ghostWidth(*this, modDrawingTools::Ghost::Box);
}

void frmOUDoc::resetGhostShapeProperties() {
    m_overlay.shpDoc.borderWidth = 1;
}

void frmOUDoc::drawLine(const DraggedArea &area, DragPhase phase) {
    OverlayLine &ghost = m_overlay.linDoc;
    switch (phase) {
    case DragPhase::Press:
        setGhostLineWidth();
        ghost.borderColor = preferredForeground();
        ghost.visible = true;
        [[fallthrough]];
    case DragPhase::Move:
        ghost.x1 = area.x1;
        ghost.y1 = area.y1;
        ghost.x2 = area.x2;
        ghost.y2 = area.y2;
        break;
    case DragPhase::Release:
        ghost.visible = false;
        resetGhostLineProperties();
        break;
    }
    picDoc->update();
}

void frmOUDoc::drawShape(const DraggedArea &area, DragPhase phase, int shape) {
    OverlayShape &ghost = m_overlay.shpDoc;
    switch (phase) {
    case DragPhase::Press:
        setGhostShapeWidth();
        ghost.shape = shape;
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
        resetGhostShapeProperties();
        break;
    }
    picDoc->update();
}

void frmOUDoc::startMarquee(int32_t x, int32_t y) {
    resetGhostShapeProperties();
    OverlayShape &marquee = m_overlay.shpDoc;
    marquee.shape = 0;
    marquee.borderColor = modColor::replaceReservedColor(0);
    marquee.left = x;
    marquee.top = y;
    marquee.width = marquee.height = 0;
    marquee.visible = true;
    picDoc->update();
}

void frmOUDoc::setGhostBox(const clsBoundingBox &box) {
    OverlayShape &ghost = m_overlay.shpDoc;
    ghost.left = box.getX();
    ghost.top = box.getY();
    ghost.width = box.getWidth();
    ghost.height = box.getHeight();
    picDoc->update();
}

void frmOUDoc::hideGhostBox() {
    m_overlay.shpDoc.visible = false;
    picDoc->update();
}

void frmOUDoc::moveGhostImage(int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                              int32_t yMaxOffset, DragPhase phase) {
    if (phase == DragPhase::Release) {
        m_overlay.selectionGhost.visible = false;
    } else {
        m_overlay.selectionGhost = {true, xMinOffset, yMinOffset, xMaxOffset, yMaxOffset};
    }
    picDoc->update();
}

// ---- Highlight ----

namespace {
// The outline of an object: a line along a line's ends, else its box as a rectangle or oval.
void outline(const clsObject &object, OverlayShape &shape, OverlayLine &line) {
    if (object.getObjectType() != ObjectType::Line) {
        const auto rect = object.getBoundingBox()->getMathematicalRect();
        shape.left = rect->getLeft();
        shape.top = rect->getTop();
        shape.width = rect->getWidth();
        shape.height = rect->getHeight();
        bool oval = object.getObjectType() == ObjectType::Ellipse;
        if (object.getObjectType() == ObjectType::Text)
            if (const auto *text = dynamic_cast<const clsText *>(object.getObjectData().get()))
                oval = text->getTextStyle() == 1;
        shape.shape = oval ? 2 : 0;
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

void frmOUDoc::highlightObject(int32_t x, int32_t y) {
    try {
        // Objects of a hidden layer cannot be selected: none is outlined.
        const auto layers = getDocLayers();
        const auto layer = layers ? layers->getCurrentLayer() : nullptr;
        if (!layer || !layer->isVisible()) {
            unHighlightObject();
            return;
        }
        const auto objects = currentObjects();
        if (!objects) return;
        std::shared_ptr<clsObject> hit;
        for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
            const auto object = objects->getObjectItem(i);
            if (object && object->isPointOnObject(x, y)) {
                hit = object;
                break;
            }
        }
        if (!hit || hit->isSelected()) {
            unHighlightObject();
            return;
        }
        if (hit->isHightlighted() && m_cursorControl) return;
        unHighlightObject();
        m_overlay.shpHighlight.visible = m_overlay.lineHighlight.visible = false;
        m_overlay.shpHighlight.borderColor = m_overlay.lineHighlight.borderColor = kHighlightBlue;
        outline(*hit, m_overlay.shpHighlight, m_overlay.lineHighlight);
        hit->setHightlighted(true);
        captureCursorControl();
        picDoc->update();
    } catch (...) {
        modMisc::reportError(QStringLiteral("highlightObject"), 5);
    }
}

void frmOUDoc::highlightActiveObject(const std::shared_ptr<clsObject> &object) {
    if (!object) return;
    try {
        m_overlay.shpHighlight.visible = m_overlay.lineHighlight.visible = false;
        m_overlay.shpHighlight.borderColor = m_overlay.lineHighlight.borderColor = kHighlightBlue;
        outline(*object, m_overlay.shpHighlight, m_overlay.lineHighlight);
        object->setHightlighted(true);
        picDoc->update();
    } catch (...) {
        modMisc::reportError(QStringLiteral("highlightActiveObject"), 5);
    }
}

void frmOUDoc::unHighlightObject() {
    if (!m_overlay.shpHighlight.visible && !m_overlay.lineHighlight.visible) return;
    removeHighlight();
}

void frmOUDoc::removeHighlight() {
    try {
        releaseCursorControl();
        m_overlay.shpHighlight.visible = m_overlay.lineHighlight.visible = false;
        if (const auto objects = currentObjects()) objects->unHighlightObject();
        picDoc->update();
    } catch (...) {
        modMisc::reportError(QStringLiteral("removeHighlight"), 5);
    }
}

bool frmOUDoc::isCursorInsideVisiblePicDoc(double x, double y) const {
    bool inside = false;
    try {
        const devices::Surface *canvas = picDoc->surface();
        const float fx = float(x), fy = float(y);
        inside = canvas->scaleLeft() <= fx && fx <= canvas->scaleLeft() + canvas->scaleWidth() &&
                 canvas->scaleTop() <= fy && fy <= canvas->scaleTop() + canvas->scaleHeight();
        if (inside && getSelectorAt(x, y) != 0) return false;
    } catch (...) {
    }
    return inside;
}

int frmOUDoc::getSelectorAt(double x, double y) const {
    if (!m_overlay.imgSelector) return 0;
    const float fx = float(x), fy = float(y);
    for (const auto &[index, grip] : m_overlay.imgSelector->loaded()) {
        if (!grip || !grip->isVisible()) continue;
        if (grip->left() <= fx && fx <= grip->left() + grip->width() && grip->top() <= fy &&
            fy <= grip->top() + grip->height())
            return index;
    }
    return 0;
}

void frmOUDoc::unloadAllSelectors() {
    try {
        if (!m_overlay.imgSelector) return;
        for (const auto &[index, grip] : m_overlay.imgSelector->loaded())
            m_overlay.imgSelector->unload(index);
        picDoc->update();
    } catch (...) {
        modMisc::reportError(QStringLiteral("unloadAllSelectors"), 5);
    }
}

// ---- Painting ----

void frmOUDoc::paintFigures(QPainter &painter) {
    const devices::Surface *canvas = picDoc->surface();
    const auto px = [canvas](double x) { return canvas->pixelX(x); };
    const auto py = [canvas](double y) { return canvas->pixelY(y); };
    const auto drawShapeFigure = [&](const OverlayShape &shape) {
        if (!shape.visible) return;
        QPen pen(colourOf(shape.borderColor));
        pen.setWidth(shape.borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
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
    painter.save();
    // The highlight lies behind the ghosts and grips.
    drawShapeFigure(m_overlay.shpHighlight);
    drawLineFigure(m_overlay.lineHighlight);
    if (m_overlay.selectionGhost.visible) {
        if (const auto objects = currentObjects()) {
            painter.setPen(QPen(colourOf(kHighlightBlue), 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            const OverlaySelectionGhost &g = m_overlay.selectionGhost;
            for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
                const auto object = objects->getObjectItem(i);
                if (!object || !object->isSelected()) continue;
                if (object->getObjectType() == ObjectType::Line) {
                    if (const auto *l =
                            dynamic_cast<const clsLine *>(object->getObjectData().get()))
                        painter.drawLine(
                            px(l->getX1() + g.xMinOffset), py(l->getY1() + g.yMinOffset),
                            px(l->getX2() + g.xMaxOffset), py(l->getY2() + g.yMaxOffset));
                    continue;
                }
                const auto box = object->getBoundingBox();
                if (!box) continue;
                const QRect r(QPoint(px(double(box->getXMin()) + g.xMinOffset),
                                     py(double(box->getYMin()) + g.yMinOffset)),
                              QPoint(px(double(box->getXMax()) + g.xMaxOffset),
                                     py(double(box->getYMax()) + g.yMaxOffset)));
                if (object->getObjectType() == ObjectType::Ellipse)
                    painter.drawEllipse(r.normalized());
                else
                    painter.drawRect(r.normalized());
            }
        }
    }
    drawShapeFigure(m_overlay.shpDoc);
    drawLineFigure(m_overlay.linDoc);
    if (m_overlay.imgSelector)
        for (const auto &[index, grip] : m_overlay.imgSelector->loaded()) {
            if (!grip || !grip->isVisible()) continue;
            const QImage picture = grip->picture();
            const int cx = px(grip->left() + grip->width() / 2);
            const int cy = py(grip->top() + grip->height() / 2);
            painter.drawImage(cx - picture.width() / 2, cy - picture.height() / 2, picture);
        }
    painter.restore();
}
