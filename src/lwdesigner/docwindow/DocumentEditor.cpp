/*
 * Keeps one document window's editing state and answers questions about it: document, current
 * layer, selection, drag, view limits, cursor control. Lookups run from the document through its
 * current design, layers and layer to the objects, and a missing link gives null or 0 instead of a
 * failure. setCanvas must run before createDocument and before anything that uses the overlay or
 * the pictures, since it makes the overlay and the pointer target that cursor controls are bound
 * to. Highlighting and the area selection share a single cursor control, so ending either one
 * releases it for both.
 */
#include "DocumentEditor.h"

#include "DocPicture.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/clsPageSettings.h"
#include "foundation/modMisc.h"
#include "graphics/PointerTarget.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsCursorControl.h"
#include "graphics/clsPoint.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/modShellRoutines.h"
#include "platform/vb/VbNumber.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <vector>

using modResumeNext::step;

namespace {
// A QPointer, so the area reads as null by itself once Qt has destroyed it; openEditors then
// returns an empty list.
QPointer<QMdiArea> &installedArea() {
    static QPointer<QMdiArea> area;
    return area;
}

// Every editor alive, in the order they were made.
std::vector<DocumentEditor *> &liveEditors() {
    // Holds plain pointers without owning them; the constructor adds each editor and the
    // destructor takes it out again, so no entry outlives its editor.
    static std::vector<DocumentEditor *> editors;
    return editors;
}

// The canvas as the cursor control sees it.
class CanvasPointer : public IPointerTarget {
public:
    explicit CanvasPointer(QWidget *canvas) : m_canvas(canvas) {}
    int mousePointer() const override { return m_pointer; }
    // The code is stored even when the canvas is gone, so mousePointer() still returns what was
    // last set. Code 99 shows the icon given to setMouseIcon, and codes without a case here fall
    // back to the arrow.
    void setMousePointer(int code) override {
        m_pointer = code;
        if (!m_canvas) return;
        switch (code) {
        case 0:
            m_canvas->unsetCursor();
            break;
        case 11:
            m_canvas->setCursor(Qt::WaitCursor);
            break;
        case 5:
        case 15:
            m_canvas->setCursor(Qt::SizeAllCursor);
            break;
        case 99:
            m_canvas->setCursor(m_icon);
            break;
        default:
            m_canvas->setCursor(Qt::ArrowCursor);
            break;
        }
    }
    void setMouseIcon(const QCursor &cursor) override {
        m_icon = cursor;
        // With 99 already showing, the new icon must be applied at once. Under another code it
        // only waits in m_icon, so pointer and icon may be set in either order.
        if (m_canvas && m_pointer == 99) m_canvas->setCursor(cursor);
    }
    QRect windowRect() const override {
        // In global screen pixels, not the canvas's own; an empty rectangle once the canvas is
        // gone.
        return m_canvas ? QRect(m_canvas->mapToGlobal(QPoint(0, 0)), m_canvas->size()) : QRect();
    }
    void setMouseCapture(bool captured) override {
        if (!m_canvas || !m_canvas->isVisible()) return;
        // Release happens only when this canvas holds the grab, so a grab taken by another widget
        // is left alone.
        if (captured)
            m_canvas->grabMouse();
        else if (QWidget::mouseGrabber() == m_canvas)
            m_canvas->releaseMouse();
    }

private:
    QPointer<QWidget> m_canvas;
    int m_pointer = 0;
    QCursor m_icon;
};
} // namespace

DocumentEditor::DocumentEditor(EditorHost &host) : m_host(host) {
    liveEditors().push_back(this);
}

DocumentEditor::~DocumentEditor() {
    std::erase(liveEditors(), this);
    // Others may share the control through getCursorControl(), so dropping our reference need not
    // end it. It is unbound first because m_pointerTarget is destroyed with this editor, and a
    // surviving control would keep a dangling pointer.
    if (m_cursorControl) m_cursorControl->setPictureBox(nullptr);
    m_cursorControl.reset();
}

// ---- The document windows ----

void DocumentEditor::setDocumentArea(QMdiArea *area) {
    installedArea() = area;
}

QMdiArea *DocumentEditor::documentArea() {
    return installedArea();
}

QList<DocumentEditor *> DocumentEditor::openEditors() {
    // The outer loop runs over the area's children, which gives the result their creation order
    // whatever the order of liveEditors(). Editors outside the area or without a document match
    // nothing and are left out.
    QList<DocumentEditor *> editors;
    if (QMdiArea *area = installedArea())
        for (QMdiSubWindow *child : area->subWindowList(QMdiArea::CreationOrder))
            for (DocumentEditor *editor : liveEditors())
                if (editor->subWindow() == child && editor->document()) editors << editor;
    return editors;
}

QMdiSubWindow *DocumentEditor::subWindow() const {
    // Null as well when the parent is some other kind of widget, because qobject_cast checks the
    // type.
    return qobject_cast<QMdiSubWindow *>(m_host.hostWidget().parentWidget());
}

bool DocumentEditor::isActive() const {
    const QMdiSubWindow *own = subWindow();
    return own && own->mdiArea() && own->mdiArea()->activeSubWindow() == own;
}

// The overlay and the pointer target are built for this canvas. A control made earlier would still
// point at the old target, so call this before createDocument.
void DocumentEditor::setCanvas(DocPicture *canvas, DocPicture *ruler, DocPicture *rulerV) {
    picDoc = canvas;
    picRuler = ruler;
    picRulerV = rulerV;
    m_overlay = std::make_unique<CanvasOverlay>(picDoc);
    m_pointerTarget = std::make_unique<CanvasPointer>(picDoc);
}

void DocumentEditor::createDocument() {
    m_cursorControl = std::make_shared<clsCursorControl>();
    m_cursorControl->setPictureBox(m_pointerTarget.get());
    m_document = std::make_shared<clsDocument>();
}

// The cursor control goes first, while the document still exists. The view is reset to its
// defaults, so neither the old label nor the old measurements carry over.
void DocumentEditor::releaseDocument() {
    releaseCursorControl();
    m_view = ViewArea();
    m_document.reset();
}

// ---- The document and the place edited ----

std::shared_ptr<clsCollLayers> DocumentEditor::getDocLayers() const {
    if (!m_document) return nullptr;
    const auto design = m_document->getDesigns()->getCurrentDesign();
    return design ? design->getCurrentLayers() : nullptr;
}

// Replaces the contents of the current collection in place, so holders of that collection keep a
// valid pointer and see the new layers. Null empties it; without a document or current design
// nothing happens.
void DocumentEditor::reInitDocLayers(const clsCollLayers *layers) {
    const auto current = getDocLayers();
    if (!current) return;
    if (layers) {
        current->assignObject(*layers);
    } else {
        const clsCollLayers empty;
        current->assignObject(empty);
    }
}

std::shared_ptr<clsCollObj> DocumentEditor::getSelectedObjects() const {
    // Any failure on the way to the selection counts as no selection, so callers need only test
    // for null, and selectedCount() gives 0.
    try {
        const auto objects = currentObjects();
        return objects ? objects->getSelection() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

std::shared_ptr<clsLayer> DocumentEditor::currentLayer() const {
    const auto layers = getDocLayers();
    return layers ? layers->getCurrentLayer() : nullptr;
}

std::shared_ptr<clsCollObj> DocumentEditor::currentObjects() const {
    const auto layer = currentLayer();
    return layer ? layer->getObjects() : nullptr;
}

int32_t DocumentEditor::selectedCount() const {
    const auto selection = getSelectedObjects();
    return selection ? selection->getNumberOfObjects() : 0;
}

int32_t DocumentEditor::getDocWidth() const {
    const auto page = m_document ? m_document->getPageSettings() : nullptr;
    return page ? vb::cLng(page->getDocumentWidth()) : 0;
}

int32_t DocumentEditor::getDocHeight() const {
    const auto page = m_document ? m_document->getPageSettings() : nullptr;
    return page ? vb::cLng(page->getDocumentHeight()) : 0;
}

int DocumentEditor::getToolSelected() const {
    return modShellState::currentTool();
}

void DocumentEditor::captureCursorControl() {
    try {
        // Assigning the new control drops the old reference before the new one is bound and
        // captures. An old control that ends here therefore cannot undo the new one's capture.
        m_cursorControl = std::make_shared<clsCursorControl>();
        m_cursorControl->setPictureBox(m_pointerTarget.get());
        m_cursorControl->captureCursorEvents();
    } catch (...) {
        modMisc::reportError(QStringLiteral("frmOUDoc.captureCursorControl"), 5);
    }
}

void DocumentEditor::releaseCursorControl() {
    m_cursorControl.reset(); // its last reference frees capture, confinement and pointer
}

void DocumentEditor::hideAreaSelectionCursor() {
    releaseCursorControl();
}

void DocumentEditor::showAreaSelectionCursor() {
    // A control already in place is kept with the pointer it has. Otherwise code 15 is asked for,
    // which CanvasPointer shows as the four-way move cursor.
    if (m_cursorControl) return;
    captureCursorControl();
    step([&] { m_cursorControl->showNewPointer(15); });
}

void DocumentEditor::restrictCursorMovement(int32_t left, int32_t top, int32_t right,
                                            int32_t bottom) {
    if (m_cursorControl)
        step([&] { m_cursorControl->restrictCursorMovement(left, top, right, bottom); });
}

void DocumentEditor::restrictCursorToPicBox() {
    if (m_cursorControl) step([&] { m_cursorControl->restrictCursorToPicBox(); });
}

void DocumentEditor::showNewPointer(int32_t pointer) {
    if (m_cursorControl) step([&] { m_cursorControl->showNewPointer(pointer); });
}

// Rebuilds the label from the document on every call, so limits follow a changed page size without
// anyone having to notify the view. Without a document the label is passed on as not present.
// Questions about limits must come through here and not read m_view directly.
const ViewArea &DocumentEditor::viewArea() const {
    ViewArea::Label label;
    if (m_document) {
        label.present = true;
        if (const auto bounds = document()->getPageSettings()->getBoundingBox())
            label.bounds = *bounds;
        label.width = getDocWidth();
        label.height = getDocHeight();
    }
    m_view.setLabel(label);
    return m_view;
}

std::shared_ptr<clsBoundingBox> DocumentEditor::getViewArea() const {
    // Reads the view as it stands, without refreshing the label; the maximum view below depends on
    // the label and so goes through viewArea().
    return std::make_shared<clsBoundingBox>(m_view.view());
}

std::shared_ptr<clsBoundingBox> DocumentEditor::getMaxViewArea() const {
    return std::make_shared<clsBoundingBox>(viewArea().maxView());
}

double DocumentEditor::clipZoomValue(double zoom) const {
    return viewArea().clipZoom(zoom);
}

bool DocumentEditor::hasReachedToMinimumZoomValue() const {
    return m_document && viewArea().atMinimum(m_document->getZoomValue());
}

bool DocumentEditor::hasReachedToMaximumZoomValue() const {
    return m_document && viewArea().atMaximum(m_document->getZoomValue());
}

void DocumentEditor::beginInteraction(std::unique_ptr<CanvasInteraction> drag) {
    // The earlier drag is parked, not destroyed, since the press that starts the new one may have
    // come from inside a call of the old.
    dropInteraction();
    m_interaction = std::move(drag);
}

std::unique_ptr<CanvasInteraction> DocumentEditor::takeInteraction() {
    return std::move(m_interaction);
}

void DocumentEditor::cancelInteraction() {
    // The drag is taken out before cancel() runs, so during that call the editor already reports
    // no drag. It is freed when this statement ends.
    if (auto drag = takeInteraction()) drag->cancel();
}

void DocumentEditor::dropInteraction() {
    if (m_interaction) m_droppedInteractions.push_back(std::move(m_interaction));
}

DragState DocumentEditor::getDragState() const {
    return m_interaction ? m_interaction->state() : DragState::None;
}

bool DocumentEditor::isKeyPressed() const {
    return m_interaction && m_interaction->fromKeyboard();
}

// The overlay numbers grips across the whole selection, while callers want the place within one
// object. If the second object's grips carry indexes 9 to 16 and the overlay returns 11, the match
// is at g = 2 and the result is 3. Index 0 means no grip was hit.
int DocumentEditor::getGripNumberAt(double x, double y) const {
    const int index = m_overlay->getSelectorAt(x, y);
    if (index == 0) return 0;
    const auto selection = getSelectedObjects();
    if (!selection) return 0;
    for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i) {
        const auto object = selection->getObjectItem(i);
        const auto grips = object ? object->getSelectors().getSelectors() : nullptr;
        if (!grips) continue;
        for (size_t g = 0; g < grips->size(); ++g)
            if ((*grips)[g].index == index) return int(g) + 1;
    }
    return 0;
}

void DocumentEditor::highlightObject(int32_t x, int32_t y) {
    try {
        // Objects of a hidden layer cannot be selected: none is outlined.
        const auto layer = currentLayer();
        if (!layer || !layer->isVisible()) {
            unHighlightObject();
            return;
        }
        const auto objects = currentObjects();
        if (!objects) return;
        std::shared_ptr<clsObject> hit;
        // The collection counts from 1, and the first object hit wins, so where objects overlap
        // the lower number is outlined.
        for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
            const auto object = objects->getObjectItem(i);
            if (object && object->isPointOnObject(x, y)) {
                hit = object;
                break;
            }
        }
        // A selected object gets no outline, and any outline left from another object is removed.
        if (!hit || hit->isSelected()) {
            unHighlightObject();
            return;
        }
        // Hovering on within the same object stops here, which spares a new control and capture
        // for each mouse move. If the control has been released meanwhile, the highlight is set up
        // again.
        if (hit->isHightlighted() && m_cursorControl) return;
        unHighlightObject();
        m_overlay->highlight(hit);
        captureCursorControl();
    } catch (...) {
        modMisc::reportError(QStringLiteral("highlightObject"), 5);
    }
}

void DocumentEditor::unHighlightObject() {
    if (m_overlay->highlightShown()) removeHighlight();
}

// Unlike unHighlightObject() this runs even with no outline showing, and it clears the highlight
// state of the layer's objects too.
void DocumentEditor::removeHighlight() {
    try {
        releaseCursorControl();
        m_overlay->hideHighlight();
        if (const auto objects = currentObjects()) objects->unHighlightObject();
    } catch (...) {
        modMisc::reportError(QStringLiteral("removeHighlight"), 5);
    }
}

void DocumentEditor::refreshRulerBoxes() {
    picRuler->update();
    picRulerV->update();
}

// Unites the boxes of the selected objects in canvas pixels and clips them to the visible part. A
// union from (-20, 30) to (50, 80) on a canvas visible from (0, 0) gives (0, 30), so the menu
// opens where the user can see it. A selection scrolled wholly out of view gives the visible
// corner instead.
QPoint DocumentEditor::selectionCorner() const {
    const QRect shown = picDoc->visibleRegion().boundingRect();
    QRect boxes;
    if (const auto selection = getSelectedObjects())
        for (int i = 1; i <= selection->getNumberOfObjects(); ++i) {
            const auto object = selection->getObjectItem(i);
            const auto box = object ? object->getBoundingBox() : nullptr;
            if (!box) continue;
            const QPointF from = picDoc->fromScale(QPointF(box->getXMin(), box->getYMin()));
            const QPointF to = picDoc->fromScale(QPointF(box->getXMax(), box->getYMax()));
            // normalized() swaps the corners if the scale runs the other way, and toAlignedRect()
            // rounds outwards so no part of a box is lost.
            boxes |= QRectF(from, to).normalized().toAlignedRect();
        }
    QPoint corner = shown.topLeft();
    if (boxes.intersects(shown)) corner = boxes.intersected(shown).topLeft();
    return picDoc->mapToGlobal(corner);
}

void DocumentEditor::showPopupMenu(bool atSelection) {
    // The mouse position is set first and stays in use unless a selection corner replaces it; the
    // count likewise starts at 0.
    QPoint at = QCursor::pos();
    if (atSelection) step([&] { at = selectionCorner(); });
    int32_t selected = 0;
    step([&] {
        const auto selection = getSelectedObjects();
        selected = selection ? selection->getNumberOfObjects() : 0;
    });
    m_host.requestPopupMenu(at, selected);
}
