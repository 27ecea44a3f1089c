/*
 * Holds a document's objects as an ordered list, front first, so position 1 is the object painted
 * last, and beside it one active object that serves as the reference for aligning, sizing and
 * reading properties. Most methods take a snapshot of the list through members(), skip its null
 * entries and pass the request on to each object. Commands on the selected objects either test
 * isSelected() in place or go through getSelection(), a second collection sharing the same
 * objects. Removing or unselecting objects must also settle the active object. Saved text is read
 * in two forms, told apart by the save tag.
 */
#include "clsCollObj.h"

#include "foundation/TaggedElements.h"
#include "foundation/clsArrayList.h"
#include "foundation/modMisc.h"
#include "foundation/modReadingDepth.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsPoint.h"
#include "graphics/modGraphics.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace {
// A new object's name begins with its kind in the user's language ("texte1" in French); the
// name is the user's from then on and is kept as it is in every language.
// English names a new object after its identifier ("text1"); a translation names it with the
// words of its kind, a blank, then the number ("champ de base de données 1"), as layers are
// ("Calque 1").
QString namePrefixOf(const clsObject &object) {
    const QString kind =
        modL10::localizeSense(object.getObjectIdentifier(), QStringLiteral("kind"));
    return modL10::isL10Active() ? kind + QLatin1Char(' ') : kind;
}

// Offsets and sums are worked out in 64 bits and tested here before they are narrowed, so a result
// out of range is refused or capped instead of wrapping round.
bool fits32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// A property value compared with the Boolean True as the runtime compares variants: True
// itself, or the number -1.
bool isTrueValue(const QVariant &value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    // Text is turned away before the conversion: the number -1 counts as true, while the string
    // "-1" does not, although it could be read as that number.
    double number = 0;
    return value.isValid() && value.typeId() != QMetaType::QString && vb::toNumber(value, number) &&
           number == -1;
}
} // namespace

// The result is a snapshot of shared pointers, so a loop over it stays valid even when the list
// itself changes. Index 0 holds position 1. An entry that is not a clsObject comes out as null,
// which is why callers test each member before using it.
std::vector<clsObjectPtr> clsCollObj::members() const {
    std::vector<clsObjectPtr> out;
    const auto &items = m_objects.getItems().getList();
    out.reserve(items.size());
    for (const auto &item : items) out.push_back(std::dynamic_pointer_cast<clsObject>(item));
    return out;
}

// ---- Members and the active object ----

clsObjectPtr clsCollObj::getObjectItem(int32_t position) const {
    return std::dynamic_pointer_cast<clsObject>(m_objects.getItem(position));
}

clsObjectPtr clsCollObj::getTopMostObject() const {
    return std::dynamic_pointer_cast<clsObject>(m_objects.getFirstItem());
}

clsObjectPtr clsCollObj::getBottomMostObject() const {
    return std::dynamic_pointer_cast<clsObject>(m_objects.getLastItem());
}

int32_t clsCollObj::getObjectPosition(const clsObject *object) const {
    return m_objects.getItemPosition(object);
}

// When the position yields no object, the cast gives null and nothing is active afterwards.
void clsCollObj::setActiveObjectIndex(int32_t position) {
    m_activeObject = getObjectItem(position);
}

// Steps towards the back and wraps round: with 3 objects, position 3 is followed by 1. With one
// object or none, the active object is left as it is.
void clsCollObj::setActiveObjectToNext() {
    if (getNumberOfObjects() <= 1) return;
    setActiveObjectIndex(isActiveObjectAtBack() ? 1 : getActiveObjectIndex() + 1);
}

// The reverse walk, towards the front: with 3 objects, position 1 is followed by 3.
void clsCollObj::setActiveObjectToPrevious() {
    if (getNumberOfObjects() <= 1) return;
    setActiveObjectIndex(isActiveObjectAtFront() ? getNumberOfObjects()
                                                 : getActiveObjectIndex() - 1);
}

bool clsCollObj::isObjectAtBack(const clsObject *object) const {
    return getObjectPosition(object) == getNumberOfObjects();
}

bool clsCollObj::isObjectAtFront(const clsObject *object) const {
    return getObjectPosition(object) == 1;
}

bool clsCollObj::hasSelectedMember() const {
    for (const auto &member : members())
        if (member && member->isSelected()) return true;
    return false;
}

// A match by name counts as well as the same pointer, so a copy bearing the active object's name
// is also taken for it. The names are compared with their letter case.
bool clsCollObj::isActive(const clsObject *member) const {
    if (!m_activeObject || !member) return false;
    return member == m_activeObject.get() ||
           member->getObjectName() == m_activeObject->getObjectName();
}

// Keeps the active object as long as it is still in the list and selected. Otherwise the selected
// member nearest the front takes over, and with no selection nothing is active.
void clsCollObj::resetActiveObject() {
    if (m_activeObject) {
        const auto member = getObjectItem(getObjectPosition(m_activeObject.get()));
        if (member && member->isSelected()) return;
    }
    m_activeObject.reset();
    for (const auto &member : members()) {
        if (member && member->isSelected()) {
            m_activeObject = member;
            return;
        }
    }
}

// The position comes as a variant: a value that is not a number, or one too large for a 32-bit
// position, gives false and the list is not touched.
bool clsCollObj::raiseObject(const QVariant &position) {
    double number = 0;
    bool overflow = false;
    if (!vb::toNumber(position, number)) return false;
    const int32_t p = vb::cLng(number, &overflow);
    return !overflow && m_objects.raisePosition(p);
}

bool clsCollObj::lowerObject(const QVariant &position) {
    double number = 0;
    bool overflow = false;
    if (!vb::toNumber(position, number)) return false;
    const int32_t p = vb::cLng(number, &overflow);
    return !overflow && m_objects.lowerPosition(p);
}

// ---- Membership ----

namespace {
// Real positions start at 1, so 0 and -1 are free to stand for the two ends in addNamed.
constexpr int32_t kAtTop = 0;
constexpr int32_t kAtBottom = -1;
} // namespace

// The object is passed by reference because a null one is replaced by a new object, which the
// caller then holds. The name is settled before the insertion, and only an empty name is filled
// in; when no unique name can be made, nothing is added.
bool clsCollObj::addNamed(int32_t where, clsObjectPtr &object) {
    if (!object) object = std::make_shared<clsObject>();
    if (object->getObjectName().isEmpty()) {
        const QString name = m_objects.getUniqueNameForPrefix(namePrefixOf(*object));
        if (name.isEmpty()) return false;
        object->setObjectName(name);
    }
    switch (where) {
    case kAtTop:
        return m_objects.addToTop(object);
    case kAtBottom:
        return m_objects.addToBottom(object);
    default:
        return m_objects.addItemAtPosition(where, object);
    }
}

bool clsCollObj::addObject(clsObjectPtr &object) {
    return addNamed(kAtTop, object);
}

bool clsCollObj::addObjectToBottom(clsObjectPtr &object) {
    return addNamed(kAtBottom, object);
}

bool clsCollObj::addObjectAtPosition(int32_t position, clsObjectPtr &object) {
    // Positions below 1 are refused by the list (nothing is named or added then).
    if (position < 1 && getNumberOfObjects() > 0) return false;
    // On an empty list a position such as -1 becomes 1. Passed on unchanged, 0 or -1 would be
    // taken by addNamed for its codes for top and bottom.
    return addNamed(position < 1 ? 1 : position, object);
}

bool clsCollObj::doesObjectNameExists(const QString &name) const {
    for (const auto &member : members())
        if (member && modStringHandler::isStringEqual(member->getObjectName(), name, true))
            return true;
    return false;
}

// Adds copies of the given objects in front of the members already here and makes the front one
// active. When an addition fails, the copies added before it stay in the list and the active
// object is not changed.
bool clsCollObj::pasteObjects(const clsCollObj *copiedObjects,
                              const clsBoundingBox *confinementBox) {
    if (!copiedObjects || !confinementBox) return false;
    // The names taken, in any letter case, gathered once: a paste of thousands of objects asks
    // for each of them.
    QSet<QString> taken;
    for (const auto &member : members())
        if (member) taken.insert(member->getObjectName().toCaseFolded());
    // Runs from the back because each copy goes to the top, which keeps the copied order. Pasting
    // A, B onto X gives first B, X and then A, B, X.
    for (int32_t i = copiedObjects->getNumberOfObjects(); i >= 1; --i) {
        const auto member = copiedObjects->getObjectItem(i);
        if (!member) continue;
        auto copy = std::make_shared<clsObject>();
        copy->assignObject(*member);
        // A copy keeps its name unless that name is already taken, by a member or by a copy pasted
        // just before. The test ignores letter case, so "Text1" clashes with "text1".
        if (taken.contains(copy->getObjectName().toCaseFolded()))
            copy->setObjectName(m_objects.getUniqueNameForPrefix(namePrefixOf(*copy)));
        if (!addObject(copy)) return false;
        // Recorded after the addition, since addObject may only then have given the copy its name;
        // the next copies are checked against it.
        taken.insert(copy->getObjectName().toCaseFolded());
        copy->confineTo(confinementBox);
    }
    setActiveObjectIndex(1);
    return true;
}

bool clsCollObj::removeObject(int32_t position) {
    // Compared before the removal, because the positions behind the removed object shift down by
    // one afterwards.
    if (m_activeObject && position == getActiveObjectIndex()) m_activeObject.reset();
    const auto member = getObjectItem(position);
    if (!member) return false;
    // The selectors are unloaded while the object is still in the list, before the list lets go of
    // it.
    member->unloadSelectors();
    m_objects.removeItem(position);
    // Only the loss of the active object calls for a successor; removing another member leaves the
    // active one in place, selected or not.
    if (!m_activeObject) resetActiveObject();
    return true;
}

// Each object drops its selectors before the list is emptied, as in removeObject, and no active
// object is left pointing at a former member.
void clsCollObj::clearAllObjects() {
    for (const auto &member : members())
        if (member) member->unloadSelectors();
    m_objects.clear();
    m_activeObject.reset();
}

void clsCollObj::assignObject(const clsCollObj &other) {
    if (&other == this) return;
    m_objects.assignObject(other.m_objects);
    // The active object is carried over by its position and not by its pointer, so that it is
    // looked up in this list and not in the other one.
    setActiveObjectIndex(other.getActiveObjectIndex());
}

// An object of another kind gives false and leaves this collection as it was.
bool clsCollObj::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsCollObj *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

// ---- Selection, motion and grips ----

std::shared_ptr<clsCollObj> clsCollObj::getSelection() const {
    // The new collection shares the selected members and does not copy them. The alignment and
    // sizing methods depend on this: they move and resize the document's objects through the list
    // returned here.
    auto selection = std::make_shared<clsCollObj>();
    const auto all = members();
    // From the front, each added at the back: the stacking order is kept, and the list grows at
    // its end (adding at the front moves every member already there).
    for (auto member : all)
        if (member && member->isSelected()) selection->addObjectToBottom(member);
    // The current member is the front one, as adding each at the front would leave it.
    if (selection->getNumberOfObjects() > 0)
        selection->m_objects.setCurrentItem(selection->m_objects.getItem(1));
    // The active object is handed on as it is, even when it is not among the selected members.
    selection->setActiveObject(m_activeObject);
    return selection;
}

// Works from a separate list of the selected objects, taking its first entry off in each round, so
// that the removals here do not disturb the loop. The count is read once at the start because that
// list shrinks.
void clsCollObj::deleteSelection() {
    const auto selection = getSelection();
    const int32_t count = selection->getNumberOfObjects();
    for (int32_t i = 0; i < count; ++i) {
        // The member itself, found as itself first: names are unique only with their case.
        const auto first = selection->getObjectItem(1);
        // Looked up afresh for each object, as earlier removals shift the rest: with positions 2
        // and 4 selected, the second object is at 3 once the first is gone. Going through
        // removeObject also unloads the selectors and passes the active role on.
        const int32_t position = getObjectPosition(first.get());
        if (position > 0) removeObject(position);
        selection->getObjects().removeItem(1);
    }
}

// With nothing selected there is no active object either, so it is dropped together with the
// selection.
void clsCollObj::unselectSelection() {
    for (const auto &member : members())
        if (member) member->setSelected(false);
    m_activeObject.reset();
}

// The front object becomes the active one, whichever was active before; on an empty list there is
// none.
void clsCollObj::selectAll() {
    for (const auto &member : members())
        if (member) member->setSelected(true);
    setActiveObjectIndex(1);
}

void clsCollObj::move(int32_t xOffset, int32_t yOffset) {
    // The members where they are held (a print run moves every label to its cell and back).
    for (const auto &item : m_objects.getItems().getList())
        if (auto *member = dynamic_cast<clsObject *>(item.get())) member->move(xOffset, yOffset);
}

void clsCollObj::moveSelection(int32_t xOffset, int32_t yOffset) {
    for (const auto &member : members())
        if (member && member->isSelected()) member->move(xOffset, yOffset);
}

void clsCollObj::moveSelectionTo(int32_t newX, int32_t newY) {
    const auto box = getBoundingBox();
    if (!box) return;
    // The differences are taken in 64 bits, since two 32-bit coordinates can lie further apart
    // than 32 bits hold. When either one does not fit, nothing is moved on either axis.
    const int64_t dx = int64_t(newX) - box->getX(), dy = int64_t(newY) - box->getY();
    if (fits32(dx) && fits32(dy)) moveSelection(int32_t(dx), int32_t(dy));
}

void clsCollObj::resizeSelection(int32_t newWidth, int32_t newHeight) {
    for (const auto &member : members())
        if (member && member->isSelected()) member->resize(newWidth, newHeight);
}

void clsCollObj::reshapeSelection(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) {
    for (const auto &member : members())
        if (member && member->isSelected()) member->reshape(newX, newY, newWidth, newHeight);
}

// The activity chooses which rectangles are shown for each selected member: 0 the new one only, 2
// the previous one only, and any other value both, with the previous one first.
void clsCollObj::moveGhostImage(devices::Surface *canvas, int32_t prevLeft, int32_t prevTop,
                                int32_t prevRight, int32_t prevBottom, int32_t newLeft,
                                int32_t newTop, int32_t newRight, int32_t newBottom,
                                int32_t moveActivity) {
    for (const auto &member : members()) {
        if (!member || !member->isSelected()) continue;
        if (moveActivity != 0)
            member->showGhostImageOnScreen(canvas, prevLeft, prevTop, prevRight, prevBottom);
        if (moveActivity != 2)
            member->showGhostImageOnScreen(canvas, newLeft, newTop, newRight, newBottom);
    }
}

// Gives the box the cursor may travel in while these objects are dragged, so that each of them
// still touches the document at the limit. With the cursor at x 50, an object from 20 to 60 and a
// document from 0 to 200, the cursor may go from 50 - 60 = -10 to 50 + 180 = 230; at -10 the
// object's right edge lies on the document's left edge.
std::shared_ptr<clsBoundingBox>
clsCollObj::getMotionConstrainBox(const clsPoint *cursor, const clsBoundingBox *documentBox) const {
    if (!cursor || !documentBox) {
        modMisc::reportError(QStringLiteral("getMotionConstrainBox"), vb::errObjectNotSet);
        return nullptr;
    }
    bool any = false;
    // The limits are set by the object that would leave first on each side: the smallest right
    // edge bounds the way left and the largest left edge the way right, and likewise for top and
    // bottom.
    int64_t minRight = 0, maxLeft = 0, minBottom = 0, maxTop = 0;
    for (const auto &member : members()) {
        const auto box = member ? member->getBoundingBox() : nullptr;
        if (!box) continue;
        // The first box sets all four values whatever they are; the zeros they start from are no
        // measured edges and must not take part in the comparison.
        if (!any || box->getXMax() < minRight) minRight = box->getXMax();
        if (!any || box->getXMin() > maxLeft) maxLeft = box->getXMin();
        if (!any || box->getYMax() < minBottom) minBottom = box->getYMax();
        if (!any || box->getYMin() > maxTop) maxTop = box->getYMin();
        any = true;
    }
    if (!any) return nullptr; // no member to keep on the document
    const int64_t left = cursor->getX() - (minRight - documentBox->getXMin());
    const int64_t right = cursor->getX() - (maxLeft - documentBox->getXMax());
    const int64_t top = cursor->getY() - (minBottom - documentBox->getYMin());
    const int64_t bottom = cursor->getY() - (maxTop - documentBox->getYMax());
    // The width and height, with both edges counted, must fit as well as the corners: -2000000000
    // and 2000000000 each fit in 32 bits, but the width of 4000000001 does not.
    if (!fits32(left) || !fits32(right) || !fits32(top) || !fits32(bottom) ||
        !fits32(right - left + 1) || !fits32(bottom - top + 1)) {
        modMisc::reportError(QStringLiteral("getMotionConstrainBox"), vb::errOverflow);
        return nullptr;
    }
    auto result = std::make_shared<clsBoundingBox>();
    result->setCornerPoints(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
    return result;
}

// Loads the selectors of the selected members from the back to the front, so those of the front
// object come last, and tells each member whether it is the active one. The first failure ends the
// loop, and selectors loaded before it stay loaded.
bool clsCollObj::loadSelectors(const std::shared_ptr<IImageControlArray> &controls,
                               bool showResizingCursors) {
    if (!controls) {
        modMisc::reportError(QStringLiteral("loadSelectors"), vb::errObjectNotSet);
        return false;
    }
    const auto all = members();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const auto &member = *it;
        if (!member || !member->isSelected()) continue;
        if (!member->loadSelectors(controls, isActive(member.get()), showResizingCursors))
            return false;
    }
    return true;
}

bool clsCollObj::showSelectors(bool visible) {
    const auto all = members();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const auto &member = *it;
        if (member && member->isSelected() && !member->showSelectors(visible)) return false;
    }
    return true;
}

// Asks every member and not just the selected ones, until one fails. A null entry counts as a
// failure here, whereas showSelectors passes over it.
bool clsCollObj::unloadSelectors() {
    for (const auto &member : members())
        if (!member || !member->unloadSelectors()) return false;
    return true;
}

void clsCollObj::unHighlightObject() {
    for (const auto &member : members())
        if (member && member->isHightlighted()) member->setHightlighted(false);
}

// ---- Arrangement ----

bool clsCollObj::alignObject(const clsBoundingBox *documentBounds, int32_t horizontalAlignment,
                             int32_t verticalAlignment, int32_t alignReference,
                             const clsBoundingBox *confinementBox) {
    // Reference 0 aligns the selection with the document, and any other value aligns it with the
    // active object. The confinement box matters only in the second case.
    if (alignReference != 0)
        return alignAccordingToActiveObject(horizontalAlignment, verticalAlignment, confinementBox);
    return alignAccordingToDocument(documentBounds, horizontalAlignment, verticalAlignment);
}

bool clsCollObj::alignAccordingToDocument(const clsBoundingBox *documentBounds,
                                          int32_t horizontalAlignment, int32_t verticalAlignment) {
    const auto selection = getSelection();
    if (selection->getNumberOfObjects() == 0) return false;
    if (!documentBounds) {
        modMisc::reportError(QStringLiteral("alignAccordingToDocument"), vb::errObjectNotSet);
        return false;
    }
    std::shared_ptr<clsBoundingBox> area;
    for (const auto &member : selection->members()) {
        const auto box = member ? member->getUpdateArea() : nullptr;
        if (!box) continue;
        // The first area is copied so that the union grows a box of its own and not the one the
        // member returned.
        if (!area)
            area = std::make_shared<clsBoundingBox>(*box);
        else
            area->unionWith(box.get());
    }
    if (!area) {
        modMisc::reportError(QStringLiteral("alignAccordingToDocument"), vb::errObjectNotSet);
        return false;
    }
    // The selection moves as one block.
    const int32_t dx = documentBounds->getHorizontalOffset(area.get(), horizontalAlignment);
    const int32_t dy = documentBounds->getVerticalOffset(area.get(), verticalAlignment);
    for (const auto &member : selection->members())
        if (member) member->move(dx, dy);
    return true;
}

bool clsCollObj::alignAccordingToActiveObject(int32_t horizontalAlignment,
                                              int32_t verticalAlignment,
                                              const clsBoundingBox *confinementBox) {
    const auto selection = getSelection();
    // One object has to stay put as the reference and another has to move, so fewer than two
    // selected objects, or no active one, gives false.
    if (selection->getNumberOfObjects() < 2 || !m_activeObject) return false;
    // Read once before the loop: the active object is skipped below, so its area stays valid as
    // the reference for all the others.
    const auto reference = m_activeObject->getUpdateArea();
    if (!reference) {
        modMisc::reportError(QStringLiteral("alignAccordingToActiveObject"), vb::errObjectNotSet);
        return false;
    }
    for (const auto &member : selection->members()) {
        if (!member || isActive(member.get())) continue;
        const auto area = member->getUpdateArea();
        if (!area) continue;
        // Each member gets an offset of its own here, unlike the alignment with the document,
        // which moves them all by the same amount and keeps their distances.
        member->move(reference->getHorizontalOffset(area.get(), horizontalAlignment),
                     reference->getVerticalOffset(area.get(), verticalAlignment));
        member->confineTo(confinementBox);
    }
    return true;
}

// Shared by the three sizing methods; the procedure name serves only the error report. Members
// that cannot be resized are passed over, and the active object keeps its size as the model.
bool clsCollObj::makeSame(bool width, bool height, const clsBoundingBox *confinementBox,
                          const char *procedure) {
    const auto selection = getSelection();
    if (selection->getNumberOfObjects() < 2 || !m_activeObject) return false;
    const auto reference = m_activeObject->getBoundingBox();
    if (!reference) {
        modMisc::reportError(QString::fromLatin1(procedure), vb::errObjectNotSet);
        return false;
    }
    for (const auto &member : selection->members()) {
        if (!member || isActive(member.get()) || !member->isResizable()) continue;
        const auto own = member->getBoundingBox();
        if (!own) continue;
        // A dimension that was not asked for keeps the member's own value. With a reference of 80
        // by 30 and only the width wanted, a member of 50 by 20 becomes 80 by 20.
        member->resize(width ? reference->getWidth() : own->getWidth(),
                       height ? reference->getHeight() : own->getHeight());
        member->confineTo(confinementBox);
    }
    return true;
}

bool clsCollObj::makeSameWidth(const clsBoundingBox *confinementBox) {
    return makeSame(true, false, confinementBox, "makeSameWidth");
}

bool clsCollObj::makeSameHeight(const clsBoundingBox *confinementBox) {
    return makeSame(false, true, confinementBox, "makeSameHeight");
}

bool clsCollObj::makeSameBoth(const clsBoundingBox *confinementBox) {
    return makeSame(true, true, confinementBox, "makeSameBoth");
}

bool clsCollObj::sizeSelection(const clsBoundingBox *confinementBox, int32_t sizingReference) {
    switch (sizingReference) {
    case 0:
        return makeSameWidth(confinementBox);
    case 1:
        return makeSameHeight(confinementBox);
    case 2:
        return makeSameBoth(confinementBox);
    default:
        return false;
    }
}

// Sorts the members by their left edge for option 0 and by their top edge otherwise. Edges 30, 10,
// 30 at positions 1, 2, 3 come out as positions 2, 1, 3. Members without a bounding box are left
// out, so the result can be shorter than the collection.
std::vector<clsObjectPtr> clsCollObj::getOrderedObjectList(int32_t spacingOption) const {
    auto edge = [spacingOption](const clsBoundingBox &box) {
        return spacingOption == 0 ? box.getXMin() : box.getYMin();
    };
    std::vector<std::pair<int32_t, clsObjectPtr>> ordered;
    for (const auto &member : members()) {
        const auto box = member ? member->getBoundingBox() : nullptr;
        if (!box) continue;
        const int32_t own = edge(*box);
        // Before the first entry whose edge is greater: equal edges keep the stacking order.
        auto at = ordered.begin();
        while (at != ordered.end() && at->first <= own) ++at;
        ordered.insert(at, {own, member});
    }
    std::vector<clsObjectPtr> out;
    for (auto &entry : ordered) out.push_back(std::move(entry.second));
    return out;
}

// Leaves the first object in the sorted order where it is and places every other one at the given
// distance from the one before it. It takes in all members, selected or not. On a failure the
// objects already moved stay at their new places.
bool clsCollObj::setInterspacing(int32_t spacingOption, int32_t spacing,
                                 const clsBoundingBox *confinementBox) {
    if (getNumberOfObjects() < 2) return false;
    const auto ordered = getOrderedObjectList(spacingOption);
    // Counted again because objects without a bounding box are missing from the sorted list, and a
    // single one leaves no gap to set.
    if (ordered.size() < 2) return false;
    for (size_t i = 1; i < ordered.size(); ++i) {
        const auto previous = ordered[i - 1]->getBoundingBox(); // read after its own move
        const auto own = ordered[i]->getBoundingBox();
        if (!previous || !own) return false;
        // The distance runs from the far edge of the previous object to the near edge of this one.
        // With spacing 5, a previous object ending at 20 and this one starting at 50, the offset
        // is 5 + 20 - 50 = -25, which brings the start to 25.
        const int64_t offset = spacingOption == 0
                                   ? int64_t(spacing) + previous->getXMax() - own->getXMin()
                                   : int64_t(spacing) + previous->getYMax() - own->getYMin();
        if (!fits32(offset)) return false;
        if (spacingOption == 0)
            ordered[i]->move(int32_t(offset), 0);
        else
            ordered[i]->move(0, int32_t(offset));
        // Confined before the next round reads its box, so the next gap is measured from where
        // this object really ended up.
        ordered[i]->confineTo(confinementBox);
    }
    return true;
}

// ---- Drawing, regions and questions ----

void clsCollObj::draw(clsDrawContext *context) {
    const auto all = members();
    // From the back to the front: position 1 is painted last and covers the others.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it) (*it)->draw(context);
}

void clsCollObj::correctColors(int32_t oldMaskColor, int32_t newMaskColor) {
    const auto all = members();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it) (*it)->correctColors(oldMaskColor, newMaskColor);
}

void clsCollObj::rescale(double widthRatio, double heightRatio) {
    if (widthRatio == 1.0 && heightRatio == 1.0) return;
    for (const auto &member : members())
        if (member) member->rescale(widthRatio, heightRatio);
}

bool clsCollObj::isPointOnAnyObject(int32_t x, int32_t y) const {
    for (const auto &member : members())
        if (member && member->isPointOnObject(x, y)) return true;
    return false;
}

// Null when no member has a box, as in an empty collection, so callers test the result before they
// use it.
std::shared_ptr<clsBoundingBox> clsCollObj::getBoundingBox() const {
    std::shared_ptr<clsBoundingBox> result;
    for (const auto &member : members()) {
        const auto box = member ? member->getBoundingBox() : nullptr;
        if (!box) continue;
        if (!result)
            result = box;
        else
            result->unionWith(box.get());
    }
    return result;
}

// This question and those like it below are answered with yes as soon as one member says yes; an
// empty collection answers no.
bool clsCollObj::isAutoGenerated() const {
    for (const auto &m : members())
        if (m && m->isAutoGenerated()) return true;
    return false;
}

bool clsCollObj::isSerialized() const {
    for (const auto &m : members())
        if (m && m->isSerialized()) return true;
    return false;
}

bool clsCollObj::needsSerialUpdate(int32_t sequencePosition) const {
    for (const auto &m : members())
        if (m && m->needsSerialUpdate(sequencePosition)) return true;
    return false;
}

bool clsCollObj::isLinkedWithDB(const clsDBSettings *settings) const {
    for (const auto &m : members())
        if (m && m->isLinkedWithDB(settings)) return true;
    return false;
}

bool clsCollObj::containsDBField(const QString &fieldName) const {
    for (const auto &m : members())
        if (m && m->containsDBField(fieldName)) return true;
    return false;
}

bool clsCollObj::containsAnyDBField() const {
    for (const auto &m : members())
        if (m && m->containsAnyDBField()) return true;
    return false;
}

bool clsCollObj::requiresPrompting() const {
    for (const auto &m : members())
        if (m && m->requiresPrompting()) return true;
    return false;
}

bool clsCollObj::isPropertyTrue(int32_t propertyId) const {
    for (const auto &m : members())
        if (m && isTrueValue(m->getProperty(propertyId))) return true;
    return false;
}

// Summed in 64 bits, and a total beyond the 32-bit range is reported as the largest 32-bit number.
int32_t clsCollObj::getNumberOfPrompts() const {
    int64_t sum = 0;
    for (const auto &m : members())
        if (m) sum += m->getNumberOfPrompts();
    return fits32(sum) ? int32_t(sum) : std::numeric_limits<int32_t>::max();
}

// The prompts of all members are joined in list order, those of the front object first.
std::shared_ptr<clsArrayList> clsCollObj::getPrompts() const {
    auto prompts = std::make_shared<clsArrayList>();
    for (const auto &m : members()) {
        if (!m) continue;
        const auto own = m->getPrompts();
        prompts->append(own.get());
    }
    return prompts;
}

// Every member is offered the value, even after one has accepted or refused it; the result is true
// when at least one took it.
bool clsCollObj::setProperty(int32_t propertyId, const QVariant &value) {
    bool taken = false;
    for (const auto &m : members())
        if (m && m->setProperty(propertyId, value)) taken = true;
    return taken;
}

// Here all members must agree, in contrast to the questions above. An empty collection or a null
// entry gives false.
bool clsCollObj::isPropertyEditable(int32_t propertyId) const {
    const auto all = members();
    if (all.empty()) return false;
    for (const auto &m : all)
        if (!m || !m->isPropertyEditable(propertyId)) return false;
    return true;
}

// The active object speaks for the whole collection, even where other members hold a different
// value. Without one the result is an invalid variant.
QVariant clsCollObj::getProperty(int32_t propertyId) const {
    if (getNumberOfObjects() == 0 || !m_activeObject) return QVariant();
    return m_activeObject->getProperty(propertyId);
}

// Builds one region from the front object backwards. The front object's region is the start and
// its own combine mode is not used; each later member is joined to the running result with the
// mode it carries. Without a front region there is nothing to start from and the result is null,
// while a later member without a region is passed over.
template <typename RegionOf>
gdi::RegionPtr clsCollObj::combineRegions(RegionOf regionOf, const char *procedure) const {
    const auto all = members();
    if (all.empty() || !all.front()) return nullptr;
    gdi::RegionPtr running = regionOf(*all.front());
    if (!running) return nullptr;
    for (size_t i = 1; i < all.size(); ++i) {
        if (!all[i]) continue;
        gdi::RegionPtr own = regionOf(*all[i]);
        if (!own) continue;
        const int32_t mode = all[i]->getCombineMode();
        // Handled apart from the other modes because a GDI copy yields its first source, which in
        // the call below is the running region. Here the member's own region has to replace
        // everything gathered so far.
        if (mode == gdi::RGN_COPY) {
            running = std::move(own);
            continue;
        }
        // The order of the operands matters for a difference: the member is cut out of the running
        // region and not the other way round.
        if (running->combine(*running, *own, mode) == gdi::RGN_ERROR) {
            modMisc::reportError(QString::fromLatin1(procedure), vb::errInvalidCall);
            return nullptr;
        }
    }
    return running;
}

gdi::RegionPtr clsCollObj::getWin32RegionInPixels(devices::Surface *device) const {
    return combineRegions([device](const clsObject &m) { return m.getWin32RegionInPixels(device); },
                          "Objects.getWin32RegionInPixels");
}

gdi::RegionPtr clsCollObj::getWin32Region() const {
    return combineRegions([](const clsObject &m) { return m.getWin32Region(); },
                          "Objects.getLogicalregion");
}

bool clsCollObj::fillWin32Region(devices::Surface *device, int fillPattern,
                                 int32_t fillColor) const {
    const gdi::RegionPtr region = getWin32RegionInPixels(device);
    if (!region) return false;
    return modGraphics::lbwFillRegion(device, region.get(), fillPattern, gdi::ColorRef(fillColor));
}

bool clsCollObj::drawWin32RegionOutline(devices::Surface *device, int fillPattern,
                                        int32_t fillColor) const {
    gdi::RegionPtr region = getWin32RegionInPixels(device);
    if (!region) return false;
    // The combined region is cut down to the front object's region before it is framed, so parts
    // that other members add outside the front object get no outline. When the front object gives
    // no region, this cut is left out.
    const auto first = getObjectItem(1);
    if (const gdi::RegionPtr outline = first ? first->getWin32RegionInPixels(device) : nullptr)
        region->combine(*outline, *region, gdi::RGN_AND);
    clsBoundingBox visible;
    // A second cut, to the bounds of the device, made only when those bounds can be read.
    if (visible.readDeviceBounds(device))
        if (const gdi::RegionPtr area = visible.getWin32RegionInPixels(device))
            region->combine(*area, *region, gdi::RGN_AND);
    return modGraphics::lbwFrameRegion(device, region.get(), fillPattern, gdi::ColorRef(fillColor),
                                       1, 1);
}

bool clsCollObj::drawObjectsOutline(clsDrawContext *context, int32_t drawPattern,
                                    int32_t lineColor) {
    // One scratch object is created on first use and kept for later calls, so the outline settings
    // are never written to the members themselves.
    if (!m_outlineHolder) m_outlineHolder = std::make_unique<clsObject>();
    for (const auto &member : members()) {
        if (!member) continue;
        // The copy has to come first: it brings in the member's own properties, which the three
        // settings below then override for this drawing only.
        m_outlineHolder->assignObject(*member);
        m_outlineHolder->setProperty(3, 1); // transparent fill
        m_outlineHolder->setProperty(2, drawPattern);
        m_outlineHolder->setProperty(0, lineColor);
        m_outlineHolder->draw(context);
    }
    return true;
}

// ---- Persistence ----

QString clsCollObj::writeObject() const {
    // The list's text is wrapped in this class's own save tag, the mark by which readObject later
    // recognises this form.
    return modStringHandler::writeTaggedObject(getSaveTag(),
                                               m_objects.writeObject() + QLatin1String("\r\n"));
}

namespace {
// The older form's list: objects between "<#OBJECTS:" and "<##OBJECTS##>", each ended by
// "<##OBJ##>". False when an object could not be read (a group nested past the cap).
bool readOlderList(clsCollObj &list, const QString &buffer) {
    static const QString kOpen = QStringLiteral("<#OBJECTS:");
    static const QString kClose = QStringLiteral("<##OBJECTS##>");
    static const QString kSeparator = QStringLiteral("<##OBJ##>");
    // Emptied before anything is looked for, so a text without the opening mark leaves an empty
    // list and still counts as read.
    list.clearAllObjects();
    const qsizetype open = buffer.indexOf(kOpen);
    if (open < 0) return true;
    const qsizetype close = buffer.indexOf(kClose, open);
    const qsizetype start = open + kOpen.size();
    // This also covers a missing closing mark, where the position is -1, and a closing mark
    // directly after the opening one.
    if (close <= start) return true;
    // Groups nest here too: the same cap as every nested list.
    const modReadingDepth::Level level;
    // The level is held until this function returns, so lists nested inside the objects read below
    // count on top of it. Past the cap the list stays empty and false is returned.
    if (!level.entered()) return false;
    const auto pieces = QStringView(buffer).mid(start, close - start).split(kSeparator);
    // The older form lists the objects front first. They are read and named from the last one
    // stored (the text after the final separator is not an object), the first one read taking
    // the first number, each added at the back; the list is turned round at the end (adding
    // each at the front would move all those before it, every time).
    bool read = true;
    // Text holding A and B, each followed by the separator, splits into A, B and an empty rest;
    // the size is 3, so k runs from 1 (B) down to 0 (A). Text without a separator gives one piece
    // and no object. A failed object does not end the loop, but it makes the final result false.
    for (qsizetype k = pieces.size() - 2; k >= 0; --k) {
        auto holder = std::make_shared<clsObject>();
        // Shared with the buffer, which outlives the call: nested groups cost their text once.
        read = holder->readObject(QString::fromRawData(pieces[k].data(), pieces[k].size())) && read;
        // The object is added even when its text could not be read in full, and it is given a name
        // here if it has none.
        list.addObjectToBottom(holder);
    }
    // Turned round in the list's own storage after all names are given, so B, A becomes A, B and
    // each object keeps the name it got while reading.
    auto &items = list.getObjects().getItems().getList();
    std::reverse(items.begin(), items.end());
    return read;
}
} // namespace

bool clsCollObj::readObject(const QString &buffer) {
    // The save tag decides between the two forms: text carrying it goes whole to the list's own
    // reader, and anything else is taken for the older form.
    if (modStringHandler::hasTaggedText(buffer, getSaveTag())) return m_objects.readObject(buffer);
    return readOlderList(*this, buffer);
}

// Goes straight to the older form without looking for the save tag.
void clsCollObj::readObjectVerR5(const QString &buffer) {
    readOlderList(*this, buffer);
}
