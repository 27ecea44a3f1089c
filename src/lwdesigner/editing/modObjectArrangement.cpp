/*
 * Changes the stacking, grouping and shape of selected objects in the current layer. Stacking
 * commands share restack, which records the old and new position. Grouping and ungrouping run
 * inside changeCurrentLayer, and the symmetric and stretch commands inside changeObject, with the
 * edit passed as a function. Stretching picks one of three helpers by object type, and each helper
 * reads a mode that says which directions to change.
 */
#include "modObjectArrangement.h"

#include "document/ObjectType.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/clsObjectGroup.h"
#include "document/clsPageSettings.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsDrawProperties.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/docwindow/DocumentEditor.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modSelection.h"
#include "modEditOperations.h"
#include "objects/clsEllipse.h"
#include "objects/clsLine.h"
#include "objects/clsRectangle.h"
#include "platform/vb/VbNumber.h"

#include <stdexcept>

using modResumeNext::step;

namespace modObjectArrangement {
namespace {
// The layer's own holder of the one selected object.
std::shared_ptr<clsObject> theSelectedObject(DocumentEditor &editor) {
    // Object positions count from 1, so item 1 is the sole member once the count is known to be
    // one.
    const auto selection = editor.getSelectedObjects();
    if (!selection || selection->getNumberOfObjects() != 1) return nullptr;
    return selection->getObjectItem(1);
}

// These four small functions give the list's moves one signature, so restack can take whichever is
// wanted as a parameter.
bool raiseAt(clsCollObj &list, int32_t position) {
    return list.raiseObject(position);
}
bool lowerAt(clsCollObj &list, int32_t position) {
    return list.lowerObject(position);
}
bool topAt(clsCollObj &list, int32_t position) {
    return list.bringObjectToTop(position);
}
bool bottomAt(clsCollObj &list, int32_t position) {
    return list.sendObjectToBottom(position);
}

void restack(DocumentEditor *editor, bool (*move)(clsCollObj &, int32_t)) {
    if (!editor || editor->selectedCount() != 1) return;
    const auto objects = editor->currentObjects();
    if (!objects || !objects->getActiveObject()) return;
    // The position is taken before the move; afterwards the same call gives the new one, and the
    // record needs both.
    const int32_t oldPosition = objects->getActiveObjectIndex();
    bool moved = false;
    step([&] { moved = move(*objects, oldPosition); });
    // A refused move, such as one that leaves moved at false, must not produce a record.
    if (!moved) return;
    step([&] {
        modChangeRecords::recordObjectMoved(*editor, oldPosition, objects->getActiveObjectIndex());
    });
}

int32_t labelWidth(const clsPageSettings &page) {
    return vb::cLng(page.getDocumentWidth());
}
int32_t labelHeight(const clsPageSettings &page) {
    return vb::cLng(page.getDocumentHeight());
}
// Mode 0 means width only, 1 height only and 2 both. With another value neither this nor down
// holds, and the position and size stay as they are.
bool across(int32_t mode) {
    return mode == 0 || mode == 2;
}
bool down(int32_t mode) {
    return mode == 1 || mode == 2;
}
} // namespace

void raiseSelectedObject(DocumentEditor *editor) {
    restack(editor, raiseAt);
}
void lowerSelectedObject(DocumentEditor *editor) {
    restack(editor, lowerAt);
}
void sendSelectedObjectToBottom(DocumentEditor *editor) {
    restack(editor, bottomAt);
}
void bringSelectedObjectToTop(DocumentEditor *editor) {
    restack(editor, topAt);
}

void groupSelectedObjects(DocumentEditor *editor) {
    if (!editor || editor->selectedCount() < 2) return;
    const auto objects = editor->currentObjects();
    if (!objects) return;
    auto group = std::make_shared<clsObjectGroup>();
    // The group collects its members while they are still selected, because the deletion below
    // takes them out of the layer.
    step([&] { group->addObjects(editor->getSelectedObjects().get()); });
    step([&] {
        modChangeRecords::changeCurrentLayer(editor, [&] {
            // The members leave the layer before the group enters it, so that they do not stand
            // there twice.
            step([&] { objects->deleteSelection(); });
            auto holder = std::make_shared<clsObject>();
            step([&] {
                holder->setObjectData(11, group.get());
                holder->setObjectName(QString());
                holder->setSelected(true);
            });
            step([&] { objects->addObject(holder); });
            // The holder is made active only after it has been added, as the active object is one
            // of the list's own.
            step([&] { objects->setActiveObject(holder); });
            bool loaded = false;
            step([&] { loaded = modSelection::loadSelectorsOnForm(editor); });
            return loaded;
        });
    });
}

void ungroupSelectedObject(DocumentEditor *editor) {
    if (!editor || editor->selectedCount() != 1) return;
    const auto objects = editor->currentObjects();
    if (!objects) return;
    const auto active = objects->getActiveObject();
    if (!active || active->getObjectType() != ObjectType::ObjectGroup) return;
    // This shared pointer keeps the group and its members alive after deleteSelection has dropped
    // the holder from the layer.
    const auto group = std::dynamic_pointer_cast<clsObjectGroup>(active->getObjectData());
    if (!group) return;
    // Read before the deletion, this is the place where the members will be put.
    const int32_t position = objects->getActiveObjectIndex();
    step([&] {
        modChangeRecords::changeCurrentLayer(editor, [&] {
            step([&] { objects->deleteSelection(); });
            // Going from last to first while inserting at one fixed position keeps the members'
            // order. For a group of A, B and C at position 2, C goes in first, then B and A each
            // push it down, which leaves A, B, C at 2, 3 and 4.
            for (int32_t i = group->getNumberOfObjects(); i >= 1; --i) {
                step([&] {
                    const auto member = group->getObjectItem(i);
                    if (!member) return;
                    // Each member is copied into a new object, so the layer does not share its
                    // objects with the group.
                    auto copy = std::make_shared<clsObject>();
                    copy->assignObject(*member);
                    copy->setObjectName(QString());
                    copy->setSelected(true);
                    objects->addObjectAtPosition(position, copy);
                });
            }
            // After the loop the group's first member stands at this position, so it becomes the
            // active object.
            step([&] { objects->setActiveObjectIndex(position); });
            bool loaded = false;
            step([&] { loaded = modSelection::loadSelectorsOnForm(editor); });
            return loaded;
        });
    });
}

void makeSelectedObjectSymmetric(DocumentEditor *editor, bool heightFromWidth) {
    if (!editor) return;
    const auto object = theSelectedObject(*editor);
    if (!object) return;
    step([&] {
        modChangeRecords::changeObject(editor, object, [&] {
            step([&] {
                const auto box = object->getBoundingBox();
                // A box of 300 by 200 becomes 300 by 300 when the height follows the width, and
                // 200 by 200 otherwise. The top-left corner stays in place.
                const int32_t side = heightFromWidth ? box->getWidth() : box->getHeight();
                object->reshape(box->getX(), box->getY(), side, side);
            });
            // Confining has to follow the reshape, since a side that grew may reach past the area
            // the editor allows.
            step([&] { object->confineTo(editor->getMaxViewArea().get()); });
        });
    });
}

void stretchSelectedObject(DocumentEditor *editor, int32_t mode) {
    if (!editor) return;
    const auto object = theSelectedObject(*editor);
    if (!object) return;
    step([&] {
        modChangeRecords::changeObject(editor, object, [&] {
            step([&] {
                const auto page = editor->document()->getPageSettings();
                // Without page settings there is no size to stretch to, and the object stays
                // unchanged.
                if (!page) return;
                // Lines are set by their end points and rectangles and ellipses allow for their
                // outline; other kinds, groups included, are fitted by their bounding box.
                switch (object->getObjectType()) {
                case 0:
                    stretchLine(*page, *object, mode);
                    break;
                case 1:
                case 2:
                    stretchShape(*page, *object, mode);
                    break;
                default:
                    stretchBox(*page, *object, mode);
                    break;
                }
            });
        });
    });
}

void stretchLine(const clsPageSettings &page, clsObject &object, int32_t mode) {
    auto *line = dynamic_cast<clsLine *>(object.getObjectData().get());
    if (!line) return;
    const int32_t width = labelWidth(page), height = labelHeight(page);
    if (across(mode)) {
        // The line keeps its direction: on a label 1000 wide, one from 800 to 200 becomes 1000 to
        // 0. Equal ends count as not forward, so an upright line also gets 1000 and 0.
        const bool forward = line->getX1() < line->getX2();
        line->setX1(forward ? 0 : width);
        line->setX2(forward ? width : 0);
    }
    if (down(mode)) {
        const bool forward = line->getY1() < line->getY2();
        line->setY1(forward ? 0 : height);
        line->setY2(forward ? height : 0);
    }
}

void stretchShape(const clsPageSettings &page, clsObject &object, int32_t mode) {
    std::shared_ptr<clsDrawProperties> outline;
    if (auto *rectangle = dynamic_cast<clsRectangle *>(object.getObjectData().get()))
        outline = rectangle->getDrawProperties();
    else if (auto *ellipse = dynamic_cast<clsEllipse *>(object.getObjectData().get()))
        outline = ellipse->getDrawProperties();
    // Half the outline's width is left free at each edge. An outline of 20 gives an inset of 10,
    // so on a label 1000 wide the shape starts at 10 and is 980 wide.
    const int32_t inset = outline ? vb::cLng(outline->getDrawWidth() / 2) : 0;
    const auto box = object.getBoundingBox();
    if (!box) return;
    // Starting from the present box lets a direction the mode leaves out pass through the reshape
    // unchanged.
    int32_t x = box->getX(), y = box->getY(), width = box->getWidth(), height = box->getHeight();
    if (across(mode)) {
        x = inset;
        width = vb::cLng(page.getDocumentWidth() - 2.0 * inset);
    }
    if (down(mode)) {
        y = inset;
        height = vb::cLng(page.getDocumentHeight() - 2.0 * inset);
    }
    object.reshape(x, y, width, height);
}

void stretchBox(const clsPageSettings &page, clsObject &object, int32_t mode) {
    const auto box = object.getBoundingBox();
    if (!box) return;
    int32_t x = box->getX(), y = box->getY(), width = box->getWidth(), height = box->getHeight();
    // There is no inset here, so the box runs from edge to edge. With mode 0 on a label 1000 wide,
    // x becomes 0 and the width 1000, while y and height stay.
    if (across(mode)) {
        x = 0;
        width = labelWidth(page);
    }
    if (down(mode)) {
        y = 0;
        height = labelHeight(page);
    }
    object.reshape(x, y, width, height);
}
} // namespace modObjectArrangement
