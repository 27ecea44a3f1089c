// The drags of the canvas: a press makes the drag, the editor keeps it while the button is held,
// the window hands it the moves, the release commits it.
#include "CanvasDrag.h"

#include "DocPicture.h"
#include "DocumentEditor.h"
#include "document/ObjectType.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/modColor.h"
#include "lwdesigner/common/modCursors.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/shell/ToolCode.h"
#include "modChangeRecords.h"
#include "modDrawingGeometry.h"
#include "modSelection.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbNumber.h"

#include <QCursor>
#include <QImage>
#include <QWidget>
#include <limits>
#include <stdexcept>

using modResumeNext::step;

namespace {
// Offsets and midpoints are computed in 64 bits and narrowed here, so that a difference too large
// for 32 bits throws instead of wrapping. From -2000000000 to 2000000000 the offset is 4000000000,
// above the limit of 2147483647, and the caller gets an overflow_error.
int32_t checkedMils(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("mils");
    return int32_t(value);
}

// The canvas keeps the pointer it has when the named one cannot be loaded.
void setCanvasPointer(DocumentEditor &editor, const char *name) {
    QCursor cursor;
    if (modCursors::loadCursor(QString::fromLatin1(name), cursor)) editor.picDoc->setCursor(cursor);
}

// The colour of the canvas under the point, as RGB with red in the low byte.
bool canvasColourAt(const DocumentEditor &editor, double x, double y, int32_t &colour) {
    const devices::Surface *canvas = editor.picDoc->surface();
    const QImage picture = editor.picDoc->picture();
    // The surface turns canvas coordinates into pixels. The point may lie outside the picture, and
    // QImage::pixel needs a valid position, hence the test before the read.
    const int px = canvas->pixelX(x), py = canvas->pixelY(y);
    if (!picture.valid(px, py)) return false;
    const QRgb rgb = picture.pixel(px, py);
    // QRgb holds red in the high colour byte, so the order is turned round and the alpha dropped:
    // red 0x12, green 0x34, blue 0x56 give 0x563412.
    colour = int32_t(qRed(rgb)) | (int32_t(qGreen(rgb)) << 8) | (int32_t(qBlue(rgb)) << 16);
    return true;
}

// The colour under the point becomes the foreground (left button) or background colour: the
// main window that follows the window takes it (its swatch, its preference and the selected
// objects); without one only the preference does.
void pickColour(DocumentEditor &editor, int button, double x, double y) {
    int32_t colour = 0;
    if (!canvasColourAt(editor, x, y, colour)) return;
    // The replacement comes before the two ways part, so the host and the preference get the same
    // value.
    colour = modColor::replaceReservedColor(colour);
    if (editor.host().colourPickFollowed()) {
        editor.host().announceColourPicked(button, colour);
        return;
    }
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return;
    if (button == 1)
        preferences->setForegroundColor(colour);
    else if (button == 2)
        preferences->setBackgroundColor(colour);
}

// The one selected object of the current layer; none unless exactly one is selected.
std::shared_ptr<clsObject> oneSelectedObject(const DocumentEditor &editor) {
    const auto selection = editor.getSelectedObjects();
    // The collection counts from 1, so the one object is item 1. Callers test the result for null,
    // which stands for no selection as well as for several objects.
    if (!selection || selection->getNumberOfObjects() != 1) return nullptr;
    return selection->getObjectItem(1);
}

// Copies the four edges as plain numbers, so the drag's limits stay as they were at the press.
DragBounds viewBounds(const DocumentEditor &editor) {
    const auto view = editor.getViewArea();
    return {view->getXMin(), view->getYMin(), view->getXMax(), view->getYMax()};
}

// The pointer tool's press: on an object, its selection (alone, or toggled with Shift or Ctrl
// alone) and a move of what is then selected; over empty canvas, a marquee.
std::unique_ptr<CanvasInteraction> pressPointer(DocumentEditor &editor, int shift, int32_t x,
                                                int32_t y) {
    const auto objects = editor.currentObjects();
    if (!objects) return nullptr;
    bool stopped = false, lastUnderPoint = false;
    for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
        const auto object = objects->getObjectItem(i);
        lastUnderPoint = object && object->isPointOnObject(x, y);
        // The order of the test matters: showSelectorsForObject works on the selection and is
        // reached only for an object under the point. The first call that returns true ends the
        // search, so no later object is tried.
        if (lastUnderPoint && modSelection::showSelectorsForObject(&editor, shift, i)) {
            stopped = true;
            break;
        }
    }
    if (!stopped && !lastUnderPoint) return MarqueeInteraction::press(editor, shift, x, y);
    // A toggle can leave nothing selected; the press then starts no drag at all.
    if (editor.selectedCount() > 0) return MoveInteraction::press(editor, false, x, y);
    return nullptr;
}
} // namespace

// ---- Drags of the selection ----

SelectionDrag::SelectionDrag(DocumentEditor &editor, bool fromKeyboard, int32_t x, int32_t y)
    : CanvasInteraction(editor), cursor{x, y}, m_startX(x), m_startY(y), m_endX(x), m_endY(y),
      m_fromKeyboard(fromKeyboard) {}

// showGhost stores the point in m_endX and m_endY, and commit later takes the offset from there.
// Each move therefore has to go through it, even when little is to be drawn.
void SelectionDrag::move(int shift, int32_t x, int32_t y) {
    if (state() == DragState::Move) modSelection::refreshSelectors(&m_editor, false);
    showGhost(shift, x, y, DragPhase::Move);
}

// The release point is ignored: what gets applied is the offset of the last point shown. The
// keyboard's drag commits with mask 0 and leaves out the focus, highlight and ruler steps of the
// mouse.
void SelectionDrag::release(int shift, int32_t, int32_t) {
    if (m_fromKeyboard) {
        commit(0);
        modSelection::refreshSelectors(&m_editor, true);
        return;
    }
    // A selection gone meanwhile leaves nothing to apply.
    if (m_editor.selectedCount() == 0) return cancel();
    m_editor.picDoc->setFocus();
    // The commit precedes the refreshes, so that selectors and ruler boxes are brought up to date
    // with the objects where they now are.
    commit(shift);
    modSelection::refreshSelectors(&m_editor, true);
    m_editor.unHighlightObject();
    m_editor.refreshRulerBoxes();
}

void SelectionDrag::cancel() {
    // Only the ghost is taken away; apply is not called, so the objects stay as they were before
    // the drag.
    step([&] { eraseGhost(0); });
    modSelection::refreshSelectors(&m_editor, true);
}

void SelectionDrag::eraseGhost(int shift) {
    // Passing the stored end point back leaves m_endX and m_endY unchanged, so commit can erase
    // the ghost first and still read the right offset afterwards.
    showGhost(shift, m_endX, m_endY, DragPhase::Release);
    // A drag that had no ghost (nothing selected any more) leaves none either.
    m_editor.overlay().moveGhostImage(0, 0, 0, 0, DragPhase::Release);
}

// The order is fixed: find the object, erase the ghost, take copies of the old state, apply, then
// record. Without a current layer it ends before any of these.
void SelectionDrag::commit(int shift) {
    DocumentEditor *editor = &m_editor;
    step([&] {
        const auto layer = editor->currentLayer();
        const auto objects = layer ? layer->getObjects() : nullptr;
        if (!objects) return;
        // The active object counts only while it is selected. Otherwise the one selected object
        // takes its place, and with several selected it stays null, which is enough as they are
        // recorded by layer.
        auto object = objects->getActiveObject();
        if (!object || !object->isSelected()) object = oneSelectedObject(*editor);
        // The ghost has to go before the objects change: a resize works out its ghost from the
        // object's present box, which apply replaces.
        eraseGhost(shift);
        // The layer and the object are both copied before apply, because the undo record needs the
        // state from before the change and the live ones are altered in place.
        clsLayer layerBefore;
        layerBefore.assignObject(*layer);
        auto objectBefore = std::make_shared<clsObject>();
        if (object) objectBefore->assignObject(*object);
        bool applied = false;
        try {
            const int32_t dx = checkedMils(int64_t(m_endX) - m_startX);
            const int32_t dy = checkedMils(int64_t(m_endY) - m_startY);
            // An offset of 0, 0 never reaches apply. If only one of the two is 0, as in 40, 0, it
            // is applied and recorded.
            applied = (dx != 0 || dy != 0) && apply(shift, dx, dy);
        } catch (...) {
            applied = false;
        }
        // A zero offset, an apply that returned false and an exception all end here, without an
        // undo record.
        if (!applied) return;
        if (editor->selectedCount() >= 2)
            modChangeRecords::defineOperationModifyLayer(editor, &layerBefore, layer.get());
        else if (object)
            modChangeRecords::defineOperationModifyObject(editor, objectBefore.get(), object);
    });
}

std::unique_ptr<MoveInteraction> MoveInteraction::press(DocumentEditor &editor, bool fromKeyboard,
                                                        int32_t x, int32_t y) {
    const auto selection = editor.getSelectedObjects();
    if (!selection || selection->getNumberOfObjects() == 0) return nullptr;
    if (fromKeyboard) {
        step([&] {
            // The keys have no press point, so the passed one is replaced by the centre of the top
            // object's box: x 100 with width 51 gives 125, as the integer division drops the half.
            const auto box = selection->getTopMostObject()->getBoundingBox();
            x = checkedMils(int64_t(box->getX()) + box->getWidth() / 2);
            y = checkedMils(int64_t(box->getY()) + box->getHeight() / 2);
        });
    } else {
        // The selectors are loaded before the cursor is confined, so a refusal here returns with
        // the mouse still free.
        if (!modSelection::loadSelectorsOnForm(&editor)) return nullptr;
        editor.restrictCursorToPicBox();
        editor.showNewPointer(5);
    }
    // The constructor is private, so make_unique cannot reach it and the object is made with new.
    std::unique_ptr<MoveInteraction> drag(new MoveInteraction(editor, fromKeyboard, x, y));
    modSelection::refreshSelectors(&editor, false);
    editor.host().hostWidget().update();
    // update only schedules a paint, whereas repaint draws the canvas at once, so it is up to date
    // before the first ghost is put on it.
    editor.picDoc->repaint();
    // The press point is also the start point, so the first ghost has the offset 0, 0.
    drag->showGhost(0, x, y, DragPhase::Press);
    step([&] { drag->bounds = viewBounds(editor); });
    if (!fromKeyboard) {
        // The pointer stays over the view while it drags.
        step([&] {
            const DragBounds &view = drag->bounds;
            const devices::Surface *canvas = editor.picDoc->surface();
            // The view's corners go from canvas units to pixels of the widget and then to screen
            // positions, because the cursor is confined in screen coordinates.
            const QPoint topLeft = editor.picDoc->mapToGlobal(
                QPoint(canvas->pixelX(view.left), canvas->pixelY(view.top)));
            const QPoint bottomRight = editor.picDoc->mapToGlobal(
                QPoint(canvas->pixelX(view.right), canvas->pixelY(view.bottom)));
            editor.restrictCursorMovement(topLeft.x(), topLeft.y(), bottomRight.x() + 1,
                                          bottomRight.y() + 1);
        });
    }
    return drag;
}

void MoveInteraction::showGhost(int, int32_t x, int32_t y, DragPhase phase) {
    if (m_editor.selectedCount() == 0) return;
    step([&] {
        // The offset is measured from the start and not from the previous point: a start at 100
        // with moves to 130 and 150 gives 30, then 50. All edges get the same offset, so the ghost
        // keeps its size.
        m_endX = x;
        m_endY = y;
        const int32_t dx = checkedMils(int64_t(x) - m_startX);
        const int32_t dy = checkedMils(int64_t(y) - m_startY);
        m_editor.overlay().moveGhostImage(dx, dy, dx, dy, phase);
    });
}

bool MoveInteraction::apply(int, int32_t dx, int32_t dy) {
    // commit calls this only with an offset other than 0, 0, so true is always the right answer:
    // something moved.
    m_editor.currentObjects()->moveSelection(dx, dy);
    return true;
}

std::unique_ptr<ResizeInteraction> ResizeInteraction::press(DocumentEditor &editor,
                                                            bool fromKeyboard, int16_t grip) {
    if (editor.getToolSelected() != ToolCode::Pointer) return nullptr;
    const auto object = oneSelectedObject(editor);
    if (!object || !object->isResizable()) return nullptr;
    try {
        int32_t startX = 0, startY = 0;
        // A line goes the other way even from the keyboard, since its drag starts at one of its
        // end grips and not at an edge of its box.
        if (fromKeyboard && object->getObjectType() != ObjectType::Line) {
            // The keys drag the middle of the right edge (grip 4) or of the bottom edge.
            const auto box = object->getBoundingBox();
            if (grip == 4) {
                startX = box->getXMax();
                // The sum is taken in 64 bits before it is halved, so two large coordinates cannot
                // overflow. Edges at 100 and 201 give 150.
                startY = checkedMils((int64_t(box->getYMin()) + box->getYMax()) / 2);
            } else {
                startX = checkedMils((int64_t(box->getXMin()) + box->getXMax()) / 2);
                startY = box->getYMax();
            }
        } else {
            const auto grips = object->getSelectors().getSelectors();
            // Grips are numbered from 1 and the list from 0, so grip 1 is entry 0 and a grip equal
            // to the size is the last valid one.
            if (!grips || grip < 1 || size_t(grip) > grips->size()) return nullptr;
            IImageControl *control = (*grips)[size_t(grip - 1)].control();
            if (!control) return nullptr;
            // The drag starts at the centre of the grip wherever on it the mouse was pressed, and
            // all later offsets are measured from that centre.
            startX = vb::cLng(control->left() + control->width() / 2);
            startY = vb::cLng(control->top() + control->height() / 2);
        }
        std::unique_ptr<ResizeInteraction> drag(
            new ResizeInteraction(editor, fromKeyboard, startX, startY, grip));
        modSelection::refreshSelectors(&editor, false);
        editor.host().hostWidget().update();
        editor.overlay().moveGhostImage(0, 0, 0, 0, DragPhase::Press);
        return drag;
    } catch (...) {
        // Any failure while the start is worked out, an overflow included, means that no drag
        // begins.
        return nullptr;
    }
}

void ResizeInteraction::showGhost(int shift, int32_t x, int32_t y, DragPhase phase) {
    const auto object = oneSelectedObject(m_editor);
    if (!object) return;
    try {
        const int32_t oldX = m_endX, oldY = m_endY;
        m_endX = x;
        m_endY = y;
        const auto box = object->getBoundingBox();
        // The object's own locks join the keys held, so a locked object is constrained with no key
        // down. apply builds its mask the same way, which makes the result match the ghost.
        const int mask = modDrawingGeometry::addObjectLocksToShiftMask(object.get(), shift);
        const int32_t newDx = checkedMils(int64_t(x) - m_startX),
                      newDy = checkedMils(int64_t(y) - m_startY);
        // The offsets belong to the left, top, right and bottom edge in that order; for a line the
        // first pair is one end and the second pair the other.
        int32_t offsets[4] = {0, 0, 0, 0};
        if (object->getObjectType() != ObjectType::Line) {
            // The previous ghost is computed with the mask it was drawn with; only the new one
            // is shown.
            modDrawingGeometry::calculateNewMarqueeBounds(
                *box, m_grip, checkedMils(int64_t(oldX) - m_startX),
                checkedMils(int64_t(oldY) - m_startY), m_ghostMask);
            const auto next =
                modDrawingGeometry::calculateNewMarqueeBounds(*box, m_grip, newDx, newDy, mask);
            // What the overlay gets is the shift of each edge, not the new box. With a box from
            // 100 to 300 and a new one from 100 to 340, the left offset is 0 and the right one 40.
            offsets[0] = checkedMils(int64_t(next->getXMin()) - box->getXMin());
            offsets[1] = checkedMils(int64_t(next->getYMin()) - box->getYMin());
            offsets[2] = checkedMils(int64_t(next->getXMax()) - box->getXMax());
            offsets[3] = checkedMils(int64_t(next->getYMax()) - box->getYMax());
        } else if (m_grip == 1) {
            offsets[0] = newDx;
            offsets[1] = newDy;
        } else if (m_grip == 2) {
            offsets[2] = newDx;
            offsets[3] = newDy;
        }
        m_editor.overlay().moveGhostImage(offsets[0], offsets[1], offsets[2], offsets[3], phase);
        m_ghostMask = mask;
    } catch (...) {
        // The failure stops here and the drag lives on; the end point is already stored, and the
        // next move tries again.
        modMisc::reportError(QStringLiteral("resizeGhostImage"), 6);
    }
}

bool ResizeInteraction::apply(int shift, int32_t dx, int32_t dy) {
    const auto object = oneSelectedObject(m_editor);
    if (!object) return false;
    const int mask = modDrawingGeometry::addObjectLocksToShiftMask(object.get(), shift);
    if (object->getObjectType() != ObjectType::Line) {
        const auto box = object->getBoundingBox();
        // The new box is worked out from the whole offset and the unchanged object, so the number
        // of moves in between makes no difference to the result.
        const auto next = modDrawingGeometry::calculateNewMarqueeBounds(*box, m_grip, dx, dy, mask);
        object->modify(checkedMils(int64_t(next->getXMin()) - box->getXMin()),
                       checkedMils(int64_t(next->getYMin()) - box->getYMin()),
                       checkedMils(int64_t(next->getXMax()) - box->getXMax()),
                       checkedMils(int64_t(next->getYMax()) - box->getYMax()));
    } else if (m_grip == 1) {
        object->modify(dx, dy, 0, 0);
    } else if (m_grip == 2) {
        object->modify(0, 0, dx, dy);
    } else {
        object->modify(0, 0, 0, 0);
    }
    // The limit is applied after the change, so an object dragged beyond the largest view area can
    // end up other than its last ghost showed.
    const auto limits = m_editor.getMaxViewArea();
    object->confineTo(limits.get());
    return true;
}

// ---- The marquee ----

std::unique_ptr<MarqueeInteraction> MarqueeInteraction::press(DocumentEditor &editor, int shift,
                                                              int32_t x, int32_t y) {
    try {
        // With the pointer tool any key held keeps the selection. Other tools clear it whatever
        // the keys, since for them move reads the keys as a constraint on the box.
        if (shift == 0 || editor.getToolSelected() != ToolCode::Pointer)
            modSelection::unselectAllObjects(&editor);
        editor.overlay().startMarquee(x, y);
        return std::unique_ptr<MarqueeInteraction>(new MarqueeInteraction(editor, x, y));
    } catch (...) {
        modMisc::reportError(QStringLiteral("initializeMarqueeTool"), 5);
        editor.overlay().hideGhostBox();
        return nullptr;
    }
}

void MarqueeInteraction::move(int shift, int32_t x, int32_t y) {
    // Only a marquee still shown follows the mouse.
    if (!m_editor.overlay().shpDoc().visible) return;
    try {
        // For the pointer tool Shift and Ctrl decide how the selection changes, so they must not
        // also constrain the shape of the box.
        const int mask = m_editor.getToolSelected() == ToolCode::Pointer ? 0 : shift;
        const auto box =
            modDrawingGeometry::createBoxConsideringShiftMask(m_startX, m_startY, x, y, mask);
        m_editor.overlay().setGhostBox(*box);
    } catch (...) {
        modMisc::reportError(QStringLiteral("extendMarquee"), 5);
        m_editor.overlay().hideGhostBox();
    }
}

void MarqueeInteraction::release(int shift, int32_t, int32_t) {
    DocumentEditor &editor = m_editor;
    try {
        const auto objects = editor.currentObjects();
        // A marquee that is no longer shown, for instance after a failed move, selects nothing.
        if (!objects || !editor.overlay().shpDoc().visible) return;
        const OverlayShape &marquee = editor.overlay().shpDoc();
        // The box is a copy in whole numbers of what was last drawn, so the release point plays no
        // part and the box outlasts the hiding of the shape.
        const clsBoundingBox box(vb::cLng(marquee.left), vb::cLng(marquee.top),
                                 vb::cLng(marquee.width), vb::cLng(marquee.height));
        // Only one key alone toggles. Both together make 3, which adds the touched objects like a
        // release without keys.
        const bool toggle = shift == 1 || shift == 2;
        for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
            const auto object = objects->getObjectItem(i);
            if (!object || !object->isRectOnObject(&box)) continue;
            object->setSelected(toggle ? !object->isSelected() : true);
        }
        const auto selection = editor.getSelectedObjects();
        if (selection && selection->getNumberOfObjects() > 0) {
            // The first selected object becomes the active one in the selection and in the layer's
            // objects alike; a later move or resize looks there for the object to record.
            selection->setActiveObjectIndex(1);
            objects->setActiveObject(selection->getObjectItem(1));
        }
        editor.overlay().hideGhostBox();
        modSelection::showSelection(&editor);
    } catch (...) {
        modMisc::reportError(QStringLiteral("selectObjectsWithinMarquee"), 5);
        editor.overlay().hideGhostBox();
    }
}

void MarqueeInteraction::cancel() {
    // Only the box goes. A selection that the press cleared stays cleared.
    m_editor.overlay().hideGhostBox();
}

// ---- A drawing tool's drag ----

DrawInteraction::DrawInteraction(DocumentEditor &editor, const modDrawingTools::DrawingTool &tool,
                                 int32_t x, int32_t y)
    : CanvasInteraction(editor), m_tool(tool), m_startX(x), m_startY(y) {
    // Both forms of the area, the line's two ends and the box's corner, start at the press point,
    // so a release without any move still hands the creator a position.
    m_area.x1 = m_area.x2 = m_area.left = x;
    m_area.y1 = m_area.y2 = m_area.top = y;
}

std::unique_ptr<DrawInteraction> DrawInteraction::press(DocumentEditor &editor,
                                                        const modDrawingTools::DrawingTool &tool,
                                                        int32_t x, int32_t y) {
    // The drag keeps a reference to the tool and no copy, so the tool's entry must outlive the
    // drag.
    std::unique_ptr<DrawInteraction> drag(new DrawInteraction(editor, tool, x, y));
    if (tool.ghost == modDrawingTools::Ghost::Line)
        editor.overlay().drawLine(drag->m_area, DragPhase::Press, tool.drawWidth);
    else
        editor.overlay().drawShape(drag->m_area, DragPhase::Press, tool.shape, tool.drawWidth);
    return drag;
}

void DrawInteraction::move(int shift, int32_t x, int32_t y) {
    if (m_tool.ghost == modDrawingTools::Ghost::Line) {
        try {
            // Only the second end is written; the first stays at the press point.
            modDrawingGeometry::getLineEndConsideringShiftMask(m_startX, m_startY, x, y, m_area.x2,
                                                               m_area.y2, shift);
            m_editor.overlay().drawLine(m_area, DragPhase::Move);
        } catch (...) {
            cancel();
            modMisc::reportError(QStringLiteral("drawLine"), 5);
        }
        return;
    }
    const auto box =
        modDrawingGeometry::createBoxConsideringShiftMask(m_startX, m_startY, x, y, shift);
    // The same area is drawn here and later handed to the creator, so the object is made from the
    // last box shown, constraint included.
    m_area.left = box->getX();
    m_area.top = box->getY();
    m_area.width = box->getWidth();
    m_area.height = box->getHeight();
    m_editor.overlay().drawShape(m_area, DragPhase::Move, m_tool.shape);
}

void DrawInteraction::release(int, int32_t, int32_t) {
    // A tool that needs a size makes nothing from a plain click or a flat drag: width 50 with
    // height 0 fails the test. Lines and tools without that need are created even then.
    const bool sized = m_tool.ghost == modDrawingTools::Ghost::Line || !m_tool.needsSize ||
                       (m_area.width > 0 && m_area.height > 0);
    // A creator reports its own failures; the ghost goes whatever it did.
    try {
        if (sized) m_tool.create(&m_editor, m_area);
    } catch (...) {
    }
    // The creator's work is done by now, so cancel serves here just to take the ghost away.
    cancel();
}

void DrawInteraction::cancel() {
    if (m_tool.ghost == modDrawingTools::Ghost::Line)
        m_editor.overlay().drawLine(m_area, DragPhase::Release);
    else
        m_editor.overlay().drawShape(m_area, DragPhase::Release, m_tool.shape);
}

// ---- The drag a press starts ----

std::unique_ptr<CanvasInteraction> pressOnCanvas(DocumentEditor &editor, int tool, int button,
                                                 int shift, double x, double y) {
    // The whole numbers serve the drags; the colour picker and the grip test get the point
    // unrounded.
    const int32_t X = vb::cLng(x), Y = vb::cLng(y);
    if (tool == ToolCode::Zoom && (button == 1 || button == 2))
        return ZoomInteraction::press(editor, button, X, Y);
    if (tool == ToolCode::ColourPicker && (button == 1 || button == 2))
        return ColourPickInteraction::press(editor, button, x, y);
    // The zoom tool and the colour picker come before this test because they also take the second
    // button.
    if (button != 1) return nullptr;
    if (tool == ToolCode::Pointer) {
        // A press on a grip of the selection starts its resize; one that will not resize starts
        // nothing.
        if (const int grip = editor.getGripNumberAt(x, y); grip > 0)
            return ResizeInteraction::press(editor, false, int16_t(grip));
        // Reached only when no grip was hit. Grips go first, so one lying over another object
        // resizes the selection and does not select that object.
        return pressPointer(editor, shift, X, Y);
    }
    if (const auto *drawing = modDrawingTools::find(tool))
        return DrawInteraction::press(editor, *drawing, X, Y);
    return nullptr;
}

// ---- The zoom tool ----

std::unique_ptr<ZoomInteraction> ZoomInteraction::press(DocumentEditor &editor, int button,
                                                        int32_t x, int32_t y) {
    auto zoom = std::unique_ptr<ZoomInteraction>(new ZoomInteraction(editor, button));
    setCanvasPointer(editor, button == 1 ? "ZOOMP" : "ZOOMM");
    if (button != 1) return zoom;
    CanvasOverlay &overlay = editor.overlay();
    // The start point is kept in the overlay and not in this object; move reads it back from
    // there.
    overlay.setAreaStartPoint(x, y);
    overlay.setAreaEndPoint(x, y);
    DraggedArea area;
    area.left = x;
    area.top = y;
    overlay.drawShape(area, DragPhase::Press, 0);
    return zoom;
}

void ZoomInteraction::move(int, int32_t x, int32_t y) {
    if (m_button != 1) return;
    CanvasOverlay &overlay = m_editor.overlay();
    overlay.setAreaEndPoint(x, y);
    // The mask is always 0, so Shift and Ctrl do not constrain the zoom box.
    const auto box = modDrawingGeometry::createBoxConsideringShiftMask(
        overlay.getAreaStartX(), overlay.getAreaStartY(), x, y, 0);
    DraggedArea area;
    area.left = box->getX();
    area.top = box->getY();
    area.width = box->getWidth();
    area.height = box->getHeight();
    overlay.drawShape(area, DragPhase::Move, 0);
}

void ZoomInteraction::release(int, int32_t x, int32_t y) {
    // The box is taken away before the host zooms, as it was drawn for the view that is about to
    // change. Unlike the other drags, this one uses the release point itself.
    cancel();
    step([&] { m_editor.host().applyZoomTool(x, y, m_button); });
}

void ZoomInteraction::cancel() {
    // The right button drew no box, so there is none to erase.
    if (m_button != 1) return;
    DraggedArea area;
    m_editor.overlay().drawShape(area, DragPhase::Release, 0);
}

// ---- The colour picker ----

std::unique_ptr<ColourPickInteraction>
ColourPickInteraction::press(DocumentEditor &editor, int button, double x, double y) {
    // The pick happens at the press, so a click without a move is enough. Release and cancel do
    // nothing, and a colour once picked stays.
    step([&] { pickColour(editor, button, x, y); });
    return std::unique_ptr<ColourPickInteraction>(new ColourPickInteraction(editor, button));
}

void ColourPickInteraction::move(int, int32_t x, int32_t y) {
    if (x < 0 || y < 0) return;
    const devices::Surface *canvas = m_editor.picDoc->surface();
    const int px = canvas->pixelX(x), py = canvas->pixelY(y);
    // Moves keep coming while the button is held, even from outside the widget, so the pixel is
    // tested against its size: at a width of 800 the last column taken is 799.
    if (px >= 0 && py >= 0 && px < m_editor.picDoc->width() && py < m_editor.picDoc->height())
        step([&] { pickColour(m_editor, m_button, x, y); });
}
