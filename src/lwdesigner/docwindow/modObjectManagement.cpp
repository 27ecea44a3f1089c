/*
 * Builds the objects the drawing tools leave behind, adds them to the current layer and opens the
 * property dialog of a selected one. Each creator fills a local object from the dragged area,
 * wraps it in a holder through modClasses::createObjectWithData and passes the holder on. Lines,
 * rectangles and ellipses go straight to addObjectToDocument; text, images and barcodes go through
 * addThroughDialog, which adds them when the dialog is accepted or when there is none. Both ways
 * end in addObjectToDocument, which also writes the change record, so an object added by another
 * route would have none.
 */
#include "modObjectManagement.h"

#include "CanvasOverlay.h"
#include "DocumentEditor.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "document/ObjectType.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "foundation/clsMousePointer.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/modCommonDialog.h"
#include "graphics/clsDrawProperties.h"
#include "graphics/clsFillProperties.h"
#include "graphics/modPictureBox.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "modChangeRecords.h"
#include "modSelection.h"
#include "objects/clsEllipse.h"
#include "objects/clsImage.h"
#include "objects/clsLine.h"
#include "objects/clsRectangle.h"
#include "objects/clsText.h"

#include <QFileInfo>
#include <QWidget>
#include <algorithm>

using modResumeNext::step;

namespace {
// Can be null; the callers here check it and then keep the new object's own defaults.
std::shared_ptr<clsPreferences> preferences() {
    return modMisc::getPreferences();
}

// The drawn outline's stroke and (for boxes) fill from the preferences: the fill takes the
// foreground colour, as the outline does.
template <typename Shape> void applyPreferredLook(Shape &shape) {
    const auto preferred = preferences();
    if (!preferred) return;
    step([&] {
        // Starts from the shape's present properties, so that those not set here keep their values
        // when the whole set is handed back.
        clsFillProperties fill;
        if (const auto current = shape.getFillProperties()) fill.assignObject(*current);
        fill.setFillPattern(preferred->getFillPattern());
        fill.setFillColor(preferred->getForegroundColor());
        shape.setFillProperties(&fill);
    });
    // The outline is a step of its own, apart from the fill, and is built the same way.
    step([&] {
        clsDrawProperties outline;
        if (const auto current = shape.getDrawProperties()) outline.assignObject(*current);
        outline.setDrawPattern(preferred->getDrawPattern());
        outline.setDrawWidth(preferred->getDrawWidth());
        outline.setDrawColor(preferred->getForegroundColor());
        shape.setDrawProperties(&outline);
    });
}

// Shape and type must name the same kind of object, since the holder is made from the type code
// and a pointer to the local shape. The dragged width and height are used as they are, without the
// minimum that text, images and barcodes get.
template <typename Shape>
void makeBoxShape(DocumentEditor *editor, const DraggedArea &area, int32_t type) {
    if (!editor) return;
    Shape shape;
    applyPreferredLook(shape);
    step([&] { shape.setLeft(area.left); });
    step([&] { shape.setTop(area.top); });
    step([&] { shape.setWidth(area.width); });
    step([&] { shape.setHeight(area.height); });
    std::shared_ptr<clsObject> holder;
    step([&] { holder = modClasses::createObjectWithData(type, &shape); });
    if (holder) modObjectManagement::addObjectToDocument(editor, holder);
}

// The property dialog with Apply hidden, then the addition when it ends with OK. A kind with no
// dialog in this designer yet is added as drawn.
void addThroughDialog(DocumentEditor *editor, const std::shared_ptr<clsObject> &holder) {
    if (!editor || !holder) return;
    bool accepted = false;
    try {
        // Having no property editor counts as acceptance; without this test such a kind could not
        // be drawn at all.
        if (!holder->getPropertyEditor())
            accepted = true;
        else
            accepted = holder->showPropertyEditor(editor->document(), true);
    } catch (...) {
        // A dialog that fails is treated like Cancel: the object is not added.
        accepted = false;
    }
    if (accepted) modObjectManagement::addObjectToDocument(editor, holder);
}

// Barcodes get at least 1000 by 500, so a click without a drag still gives a usable box: 0 by 0
// becomes 1000 by 500, and 1400 by 300 becomes 1400 by 500. A null holder needs no check here
// because addThroughDialog ignores it.
template <typename Code>
void makeBarcode(DocumentEditor *editor, const DraggedArea &area, int32_t type) {
    if (!editor) return;
    Code code;
    step([&] { code.setLeft(area.left); });
    step([&] { code.setTop(area.top); });
    step([&] { code.setWidth(std::max(area.width, 1000)); });
    step([&] { code.setHeight(std::max(area.height, 500)); });
    std::shared_ptr<clsObject> holder;
    step([&] { holder = modClasses::createObjectWithData(type, &code); });
    addThroughDialog(editor, holder);
}
} // namespace

namespace modObjectManagement {
// Does nothing on a null editor or object. The waiting pointer is put back on both ways out, and
// before the error is reported, so the message does not appear under it.
void addObjectToDocument(DocumentEditor *editor, std::shared_ptr<clsObject> object) {
    if (!editor || !object) return;
    clsMousePointer pointer;
    pointer.showWaitingState();
    try {
        object->setObjectName(QString());
        const auto layers = editor->getDocLayers();
        const auto layer = layers->getCurrentLayer();
        // A refusal by the collection is turned into an exception to share the failure path below;
        // this also skips the change record, which must not describe an object that is not in the
        // layer.
        if (!layer->getObjects()->addObject(object)) throw std::runtime_error("add");
        modChangeRecords::recordObjectAdded(editor, object);
        pointer.restorePreviousState();
    } catch (...) {
        pointer.restorePreviousState();
        modMisc::reportError(QStringLiteral("addObjectToDocument"), 5);
    }
}

void editObjectProperties(DocumentEditor *editor) {
    if (!editor) return;
    try {
        const auto selection = editor->getSelectedObjects();
        // With several objects selected there is no single one to edit, so nothing opens.
        if (!selection || selection->getNumberOfObjects() != 1) return;
        const auto layers = editor->getDocLayers();
        const auto objects = layers->getCurrentLayer()->getObjects();
        // The holder in the layer itself, found by the selection's copy of its name.
        const auto selected = selection->getObjectItem(1);
        const int32_t position = objects->getObjectPosition(selected.get());
        // Positions count from 1, so 0 means the layer has no match, and the dialog then gets the
        // selection's own item.
        const auto object = position > 0 ? objects->getObjectItem(position) : selected;
        editor->overlay().hideHighlight();
        // One modify-object record whenever the object changed, OK or not (an Apply followed by
        // Cancel changed it too); the dialogs' repaint shows the change.
        modPropertyOpeners::editObjectProperties(editor->document(), object,
                                                 modChangeRecords::propertyDialogRecords());
        // Done whatever way the dialog ended, because an Apply before Cancel may have changed the
        // object under its selectors.
        modSelection::refreshSelectors(editor, true);
    } catch (...) {
        modMisc::reportError(QStringLiteral("frmOUDoc.editObjectProperties"), 5);
    }
}

// Uses the two ends of the drag, not the box: a line from (900, 100) to (200, 400) would lose its
// slope if only left, top, width and height were kept.
void createLineObject(DocumentEditor *editor, const DraggedArea &area) {
    if (!editor) return;
    clsLine line;
    step([&] {
        const auto preferred = preferences();
        // Leaves this step alone, not the function: without preferences the line is still made,
        // with its default stroke.
        if (!preferred) return;
        auto stroke = std::make_shared<clsDrawProperties>();
        if (const auto current = line.getDrawProperties()) stroke->assignObject(*current);
        stroke->setDrawColor(preferred->getForegroundColor());
        stroke->setDrawPattern(preferred->getDrawPattern());
        stroke->setDrawWidth(preferred->getDrawWidth());
        line.setDrawProperties(stroke);
    });
    step([&] { line.setX1(area.x1); });
    step([&] { line.setX2(area.x2); });
    step([&] { line.setY1(area.y1); });
    step([&] { line.setY2(area.y2); });
    std::shared_ptr<clsObject> holder;
    step([&] { holder = modClasses::createObjectWithData(ObjectType::Line, &line); });
    if (holder) modObjectManagement::addObjectToDocument(editor, holder);
}

// No dialog opens for this kind: the rectangle is in the layer as soon as the mouse is released.
void createRectangleObject(DocumentEditor *editor, const DraggedArea &area) {
    makeBoxShape<clsRectangle>(editor, area, ObjectType::Rectangle);
}

void createEllipseObject(DocumentEditor *editor, const DraggedArea &area) {
    makeBoxShape<clsEllipse>(editor, area, ObjectType::Ellipse);
}

void createImageObject(DocumentEditor *editor, const DraggedArea &area) {
    if (!editor) return;
    QString path;
    step([&] {
        path = modCommonDialog::showSelectImageDialog(QString(), QImage(), QString(),
                                                      &editor->host().hostWidget());
    });
    // No file chosen means no image, and the preferences stay untouched.
    if (path.isEmpty()) return;
    // One try covers the whole build, where the other creators go step by step: if loading throws,
    // no half-made image reaches the dialog.
    try {
        // The picture's folder becomes the working directory before the picture is loaded, so it
        // is kept even if loading fails or the dialog is cancelled.
        if (const auto preferred = preferences())
            preferred->setWorkingDirectory(QFileInfo(path).absolutePath());
        clsImage image;
        image.setOriginalImage(modPictureBox::loadPictureFromPath(path));
        image.setOriginalPath(path);
        // Needs the original image set above. Place and size follow it, so the dragged area has
        // the last word on them.
        image.restoreToOriginal();
        image.setLeft(area.left);
        image.setTop(area.top);
        // Each side is raised to 500 on its own: a drag of 20 by 2000 gives 500 by 2000, which can
        // change the proportions.
        image.setWidth(std::max(area.width, 500));
        image.setHeight(std::max(area.height, 500));
        const auto holder = modClasses::createObjectWithData(ObjectType::Image, &image);
        if (!holder) return;
        addThroughDialog(editor, holder);
    } catch (...) {
        // The picture is abandoned silently.
    }
}

// A click without a drag gives a box of 500 by 500 at that point. The text itself is left to the
// dialog, which addThroughDialog opens before anything is added.
void createTextObject(DocumentEditor *editor, const DraggedArea &area) {
    if (!editor) return;
    clsText text;
    step([&] {
        text.setCoordinates(area.left, area.top, std::max(area.width, 500),
                            std::max(area.height, 500));
    });
    std::shared_ptr<clsObject> holder;
    step([&] { holder = modClasses::createObjectWithData(ObjectType::Text, &text); });
    addThroughDialog(editor, holder);
}

void createBarcodeObject(DocumentEditor *editor, const DraggedArea &area) {
    makeBarcode<clsBarcode>(editor, area, ObjectType::Barcode);
}

void createBarcode2dObject(DocumentEditor *editor, const DraggedArea &area) {
    makeBarcode<clsBarcode2d>(editor, area, ObjectType::Barcode2d);
}
} // namespace modObjectManagement
