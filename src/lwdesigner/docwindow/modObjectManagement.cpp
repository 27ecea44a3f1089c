#include "modObjectManagement.h"

#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/modCommonDialog.h"
#include "frmOUDoc.h"
#include "graphics/clsDrawProperties.h"
#include "graphics/clsFillProperties.h"
#include "graphics/modPictureBox.h"
#include "lwdesigner/common/modResumeNext.h"
#include "objects/clsEllipse.h"
#include "objects/clsImage.h"
#include "objects/clsLine.h"
#include "objects/clsRectangle.h"
#include "objects/clsText.h"
#include "platform/vb/VbNumber.h"

#include <QFileInfo>
#include <algorithm>

using modResumeNext::step;

namespace {
// A ghost value as whole mils, halves to the even neighbour.
int32_t mils(double value) {
    return vb::cLng(value);
}

std::shared_ptr<clsPreferences> preferences() {
    return modMisc::getPreferences();
}

// The drawn outline's stroke and (for boxes) fill from the preferences: the fill takes the
// foreground colour, as the outline does.
template <typename Shape> void applyPreferredLook(Shape &shape) {
    const auto preferred = preferences();
    if (!preferred) return;
    step([&] {
        clsFillProperties fill;
        if (const auto current = shape.getFillProperties()) fill.assignObject(*current);
        fill.setFillPattern(preferred->getFillPattern());
        fill.setFillColor(preferred->getForegroundColor());
        shape.setFillProperties(&fill);
    });
    step([&] {
        clsDrawProperties outline;
        if (const auto current = shape.getDrawProperties()) outline.assignObject(*current);
        outline.setDrawPattern(preferred->getDrawPattern());
        outline.setDrawWidth(preferred->getDrawWidth());
        outline.setDrawColor(preferred->getForegroundColor());
        shape.setDrawProperties(&outline);
    });
}

template <typename Shape> void makeBoxShape(frmOUDoc *window, int32_t type) {
    if (!window) return;
    Shape shape;
    applyPreferredLook(shape);
    const OverlayShape &ghost = window->shpDoc;
    step([&] { shape.setLeft(mils(ghost.left)); });
    step([&] { shape.setTop(mils(ghost.top)); });
    step([&] { shape.setWidth(mils(ghost.width)); });
    step([&] { shape.setHeight(mils(ghost.height)); });
    std::shared_ptr<clsObject> holder;
    step([&] { holder = modClasses::createObjectWithData(type, &shape); });
    if (holder) window->addObjectToDocument(holder);
}

// The property dialog with Apply hidden, then the addition when it ends with OK. A kind with no
// dialog in this designer yet is added as drawn.
void addThroughDialog(frmOUDoc *window, const std::shared_ptr<clsObject> &holder) {
    if (!window || !holder) return;
    bool accepted = false;
    try {
        if (!holder->getPropertyEditor())
            accepted = true;
        else
            accepted = holder->showPropertyEditor(window->getDocumentData(), true);
    } catch (...) {
        accepted = false;
    }
    if (accepted) window->addObjectToDocument(holder);
}

template <typename Code> void makeBarcode(frmOUDoc *window, int32_t type) {
    if (!window) return;
    Code code;
    const OverlayShape &ghost = window->shpDoc;
    step([&] { code.setLeft(mils(ghost.left)); });
    step([&] { code.setTop(mils(ghost.top)); });
    step([&] { code.setWidth(std::max(mils(ghost.width), 1000)); });
    step([&] { code.setHeight(std::max(mils(ghost.height), 500)); });
    std::shared_ptr<clsObject> holder;
    step([&] { holder = modClasses::createObjectWithData(type, &code); });
    addThroughDialog(window, holder);
}
} // namespace

namespace modObjectManagement {
void createLineObject(frmOUDoc *window) {
    if (!window) return;
    clsLine line;
    step([&] {
        const auto preferred = preferences();
        if (!preferred) return;
        auto stroke = std::make_shared<clsDrawProperties>();
        if (const auto current = line.getDrawProperties()) stroke->assignObject(*current);
        stroke->setDrawColor(preferred->getForegroundColor());
        stroke->setDrawPattern(preferred->getDrawPattern());
        stroke->setDrawWidth(preferred->getDrawWidth());
        line.setDrawProperties(stroke);
    });
    const OverlayLine &ghost = window->linDoc;
    step([&] { line.setX1(mils(ghost.x1)); });
    step([&] { line.setX2(mils(ghost.x2)); });
    step([&] { line.setY1(mils(ghost.y1)); });
    step([&] { line.setY2(mils(ghost.y2)); });
    std::shared_ptr<clsObject> holder;
    step([&] { holder = modClasses::createObjectWithData(0, &line); });
    if (holder) window->addObjectToDocument(holder);
}

void createRectangleObject(frmOUDoc *window) {
    makeBoxShape<clsRectangle>(window, 1);
}

void createEllipseObject(frmOUDoc *window) {
    makeBoxShape<clsEllipse>(window, 2);
}

void createImageObject(frmOUDoc *window) {
    if (!window) return;
    QString path;
    step([&] {
        path = modCommonDialog::showSelectImageDialog(QString(), QImage(), QString(), window);
    });
    if (path.isEmpty()) return;
    try {
        if (const auto preferred = preferences())
            preferred->setWorkingDirectory(QFileInfo(path).absolutePath());
        clsImage image;
        image.setOriginalImage(modPictureBox::loadPictureFromPath(path));
        image.setOriginalPath(path);
        image.restoreToOriginal();
        const OverlayShape &ghost = window->shpDoc;
        image.setLeft(mils(ghost.left));
        image.setTop(mils(ghost.top));
        image.setWidth(std::max(mils(ghost.width), 500));
        image.setHeight(std::max(mils(ghost.height), 500));
        const auto holder = modClasses::createObjectWithData(4, &image);
        if (!holder) return;
        addThroughDialog(window, holder);
    } catch (...) {
        // The picture is abandoned silently.
    }
}

void createTextObject(frmOUDoc *window) {
    if (!window) return;
    clsText text;
    const OverlayShape &ghost = window->shpDoc;
    step([&] {
        text.setCoordinates(ghost.left, ghost.top, std::max(mils(ghost.width), 500),
                            std::max(mils(ghost.height), 500));
    });
    std::shared_ptr<clsObject> holder;
    step([&] { holder = modClasses::createObjectWithData(5, &text); });
    addThroughDialog(window, holder);
}

void createBarcodeObject(frmOUDoc *window) {
    makeBarcode<clsBarcode>(window, 7);
}

void createBarcode2dObject(frmOUDoc *window) {
    makeBarcode<clsBarcode2d>(window, 16);
}
} // namespace modObjectManagement
