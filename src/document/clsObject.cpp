/*
 * Wraps one concrete label object, made by a creator registered for its type, and adds what
 * belongs to any kind: name, selection grips, combine mode and record. Most calls are passed to
 * the concrete object, with a neutral answer when there is none. Changing the type makes a new
 * concrete object, so methods that must keep the geometry read the box first and reshape
 * afterwards. The label outline and cutout methods use the same wrapper as a rectangle or an
 * ellipse. Reading settles the type first, also from older texts, and then lets the concrete
 * object read its own part.
 */
#include "clsObject.h"

#include "IPropertyEditor.h"
#include "IRoundedCorners.h"
#include "ObjectType.h"
#include "clsNamedList.h"
#include "clsObjectGroup.h"
#include "foundation/TaggedElements.h"
#include "foundation/clsArrayList.h"
#include "foundation/modEnumeratedFields.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsUpdateArea.h"
#include "modReadingPlace.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"

#include <map>
#include <utility>

namespace {
constexpr int32_t kEllipseShape = 2;
// Codes used by the outline methods; they are not the ObjectType values.
constexpr int32_t kRectangleShape = 0;
// The default label outline.
constexpr int32_t kOutlineWidth = 3500;
constexpr int32_t kOutlineHeight = 2000;
// What the corner rounding of an object that has none answers.
constexpr int32_t kNoRounding = 100;
// Passed to expandCentered for both directions when getCombinedUpdateArea is asked to grow.
constexpr int32_t kAreaGrowth = 250;
// Colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue.
constexpr gdi::ColorRef kBlue = 0xFF0000;
constexpr gdi::ColorRef kGreen = 0x00FF00;
constexpr gdi::ColorRef kWhite = 0xFFFFFF;

std::map<int32_t, clsObject::Creator> &creators() {
    // Built on the first call, so a registration that runs during static initialisation finds the
    // table ready whatever the order of the source files.
    static std::map<int32_t, clsObject::Creator> table;
    return table;
}
} // namespace

void clsObject::registerConcreteClass(int32_t objectType, Creator creator) {
    // Registering a type again replaces its creator.
    creators()[objectType] = std::move(creator);
}

// A new object starts as a line. It holds no concrete object if no creator is registered for
// lines, which is why the methods below test m_object.
clsObject::clsObject() {
    createConcreteObject(ObjectType::Line);
}

clsObject::~clsObject() {
    m_name.clear();
    // The concrete object still exists here, as members are destroyed after this body;
    // unloadSelectors does nothing without it.
    unloadSelectors();
}

// The type is stored first. If no creator is registered or it makes nothing, the concrete object
// held before stays. Otherwise a fresh one replaces it, even for the same type, and settings of
// the former one are lost unless the caller copies them.
void clsObject::createConcreteObject(int32_t objectType) {
    m_objectType = objectType;
    const auto it = creators().find(objectType);
    if (it == creators().end() || !it->second) return;
    if (auto created = it->second()) m_object = std::move(created);
}

void clsObject::setObjectData(int32_t objectType, const ILabelObject *data) {
    createConcreteObject(objectType);
    // The data is copied into the new object; the caller keeps its own.
    if (m_object && data) m_object->assignObject(*data);
}

void clsObject::setSelected(bool selected) {
    m_selected = selected;
    // Deselecting drops the grips, but selecting does not load them: that takes a call of
    // loadSelectors with the controls.
    if (!selected) unloadSelectors();
}

// ---- Grips ----

bool clsObject::loadSelectors(const std::shared_ptr<IImageControlArray> &controls, bool isActive,
                              bool showResizingCursors) {
    // Without a concrete object there is nothing to grip, which counts as success; missing
    // controls are an error.
    if (!m_object) return true;
    if (!controls) {
        modMisc::reportError(QStringLiteral("Object.loadSelectors"), vb::errObjectNotSet);
        return false;
    }
    // Resizing cursors need both the caller's wish and an object that can be resized.
    const bool resizing = showResizingCursors && m_object->isResizable();
    m_selectors.loadSelectors(controls, int32_t(kBlue), int32_t(isActive ? kGreen : kWhite),
                              resizing, m_objectType);
    return true;
}

bool clsObject::showSelectors(bool visible) {
    if (!m_object) return false;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // A line goes by its end points because a box would lose its direction. From (100, 500) to
    // (400, 200) the box runs from (100, 200) to (400, 500), which is the other diagonal.
    if (m_objectType == ObjectType::Line) {
        // A line's control points are its two end points, first then second.
        const auto points = m_object->getControlPoints();
        if (!points || points->getNumberOfPoints() < 2) return false;
        x1 = points->getPoint(1)->getX();
        y1 = points->getPoint(1)->getY();
        x2 = points->getPoint(2)->getX();
        y2 = points->getPoint(2)->getY();
    } else {
        const auto box = m_object->getBoundingBox();
        if (!box) return false;
        x1 = box->getXMin();
        y1 = box->getYMin();
        x2 = box->getXMax();
        y2 = box->getYMax();
    }
    return m_selectors.showSelectors(visible, x1, y1, x2, y2, m_objectType);
}

bool clsObject::unloadSelectors() {
    if (!m_object) return false;
    return m_selectors.unloadSelectors();
}

// ---- Forwarded protocol ----

gdi::RegionPtr clsObject::getWin32RegionInPixels(devices::Surface *destDevice) const {
    return m_object ? m_object->getWin32RegionInPixels(destDevice) : nullptr;
}

gdi::RegionPtr clsObject::getWin32Region() const {
    return m_object ? m_object->getWin32Region() : nullptr;
}

std::shared_ptr<IPropertyEditor> clsObject::getPropertyEditor() const {
    return m_object ? m_object->getPropertyEditor() : nullptr;
}

void clsObject::setObjectName(const QString &name) {
    if (name == m_name) return;
    // The old name is handed on with the new one so that the lists holding this object can move
    // their count, for example from "text5" to "text9". The early return spares them a call when
    // nothing changed.
    const QString old = std::exchange(m_name, name);
    clsNamedList::noteRenamed(this, old, m_name);
}

QString clsObject::getObjectIdentifier() const {
    return m_object ? m_object->getObjectIdentifier() : QStringLiteral("object");
}

std::shared_ptr<clsBoundingBox> clsObject::getBoundingBox() const {
    return m_object ? m_object->getBoundingBox() : nullptr;
}

std::shared_ptr<clsBoundingBox> clsObject::getUpdateArea() const {
    return m_object ? m_object->getUpdateArea() : nullptr;
}

std::shared_ptr<clsBoundingBox> clsObject::getDrawnArea() const {
    return m_object ? m_object->getDrawnArea() : nullptr;
}

std::shared_ptr<clsControlPoints> clsObject::getControlPoints() const {
    return m_object ? m_object->getControlPoints() : nullptr;
}

void clsObject::move(int32_t xOffset, int32_t yOffset) {
    if (m_object) m_object->move(xOffset, yOffset);
}

void clsObject::modify(int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                       int32_t yMaxOffset) {
    if (m_object) m_object->modify(xMinOffset, yMinOffset, xMaxOffset, yMaxOffset);
}

void clsObject::resize(int32_t width, int32_t height) {
    if (m_object) m_object->resize(width, height);
}

void clsObject::reshape(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (m_object) m_object->reshape(x, y, width, height);
}

void clsObject::rescale(double widthRatio, double heightRatio) {
    // Ratios of exactly 1 do not reach the concrete object at all.
    if (widthRatio == 1.0 && heightRatio == 1.0) return;
    if (m_object) m_object->rescale(widthRatio, heightRatio);
}

void clsObject::showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc, int32_t xMinOffset,
                               int32_t yMinOffset, int32_t xMaxOffset, int32_t yMaxOffset) {
    if (m_object)
        m_object->showGhostImage(canvas, screenDc, xMinOffset, yMinOffset, xMaxOffset, yMaxOffset);
}

void clsObject::draw(clsDrawContext *context) {
    if (!m_object || !context) return;
    const auto device = context->getDeviceInfo()->getDrawDevice();
    if (!device) {
        modMisc::reportError(QStringLiteral("clsObject.draw"), vb::errObjectNotSet);
        return;
    }
    bool overflow = false;
    clsBoundingBox visible;
    // The visible part of the device, in its own scale, as left, top, width and height. If one of
    // them does not fit 32 bits, the error is reported and nothing is drawn.
    visible.setBounds(
        vb::cLng(device->scaleLeft(), &overflow), vb::cLng(device->scaleTop(), &overflow),
        vb::cLng(device->scaleWidth(), &overflow), vb::cLng(device->scaleHeight(), &overflow));
    if (overflow) {
        modMisc::reportError(QStringLiteral("clsObject.draw"), vb::errOverflow);
        return;
    }
    const auto box = m_object->getBoundingBox();
    // An object whose box lies wholly outside the visible part is skipped before its drawing is
    // begun.
    if (!box || !visible.intersectsWith(box.get())) return;
    // A value the object cannot print is told with its name (a group's member with its own).
    const QString outer = context->getDrawnObjectName();
    context->setDrawnObjectName(m_name);
    m_object->draw(context);
    // Drawing nests, so the outer name is put back. After a member "Text1" of a group "Logo" has
    // been drawn, the group goes on under "Logo".
    context->setDrawnObjectName(outer);
}

void clsObject::correctColors(int32_t oldMaskColor, int32_t newMaskColor) {
    if (m_object) m_object->correctColors(oldMaskColor, newMaskColor);
}

void clsObject::drawThumbnailPicture(clsDrawContext *context) {
    if (m_object) m_object->drawThumbnailPicture(context);
}

bool clsObject::isPointOnObject(int32_t x, int32_t y) const {
    return m_object && m_object->isPointOnObject(x, y);
}

bool clsObject::isRectOnObject(const clsBoundingBox *rect) const {
    return m_object && m_object->isRectOnObject(rect);
}

bool clsObject::isAutoGenerated() const {
    return m_object && m_object->isAutoGenerated();
}

bool clsObject::isResizable() const {
    return m_object && m_object->isResizable();
}

bool clsObject::isAspectLocked() const {
    return m_object && m_object->isAspectLocked();
}

bool clsObject::isCenterLocked() const {
    return m_object && m_object->isCenterLocked();
}

bool clsObject::isSerialized() const {
    return m_object && m_object->isSerialized();
}

bool clsObject::needsSerialUpdate(int32_t sequencePosition) const {
    if (!m_object) return false;
    // A group is asked directly, whether or not it calls itself serialized. Another kind must be
    // serialized before its answer counts.
    if (m_objectType == ObjectType::ObjectGroup)
        return m_object->needsSerialUpdate(sequencePosition);
    return m_object->isSerialized() && m_object->needsSerialUpdate(sequencePosition);
}

bool clsObject::isLinkedWithDB(const clsDBSettings *settings) const {
    return m_object && m_object->isLinkedWithDB(settings);
}

bool clsObject::containsDBField(const QString &fieldName) const {
    return m_object && m_object->containsDBField(fieldName);
}

bool clsObject::containsAnyDBField() const {
    return m_object && m_object->containsAnyDBField();
}

bool clsObject::requiresPrompting() const {
    return m_object && m_object->requiresPrompting();
}

int32_t clsObject::getNumberOfPrompts() const {
    if (!m_object) return 0;
    // A group can hold several prompts and gives its own count; another object counts as one or
    // none.
    if (m_objectType == ObjectType::ObjectGroup)
        if (const auto *group = dynamic_cast<const clsObjectGroup *>(m_object.get()))
            return group->getNumberOfPrompts();
    return m_object->requiresPrompting() ? 1 : 0;
}

// The list returned is never null. A group's prompts are appended one by one, so the caller gets a
// flat list; an object that requires prompting but gives no description adds nothing.
std::shared_ptr<clsArrayList> clsObject::getPrompts() const {
    auto prompts = std::make_shared<clsArrayList>();
    if (!m_object) return prompts;
    if (m_objectType == ObjectType::ObjectGroup) {
        if (const auto *group = dynamic_cast<const clsObjectGroup *>(m_object.get())) {
            const auto members = group->getPrompts();
            prompts->append(members.get());
        }
    } else if (m_object->requiresPrompting()) {
        if (auto description = m_object->getPromptedDataProperties())
            prompts->add(std::move(description));
    }
    return prompts;
}

bool clsObject::setProperty(int32_t propertyId, const QVariant &value) {
    return m_object && m_object->setProperty(propertyId, value);
}

QVariant clsObject::getProperty(int32_t propertyId) const {
    return m_object ? m_object->getProperty(propertyId) : QVariant();
}

bool clsObject::isPropertyEditable(int32_t propertyId) const {
    return m_object && m_object->isPropertyEditable(propertyId);
}

bool clsObject::showPropertyEditor(std::shared_ptr<clsDocument> document, bool hideApply) {
    const auto editor = getPropertyEditor();
    if (!editor) return false;
    // The editor is given shared ownership of this object, so the object must itself be held by a
    // shared pointer. One that is not gives an empty handle here and is reported.
    auto self = weak_from_this().lock();
    if (!self) {
        modMisc::reportError(QStringLiteral("showPropertyEditor"), vb::errObjectNotSet);
        return false;
    }
    // The document and the object are set before the editor is shown, and its answer is fetched
    // before unload.
    editor->setDocument(std::move(document));
    editor->setOriginalObject(self);
    editor->hideApply(hideApply);
    editor->show();
    const bool accepted = editor->isAccepted();
    editor->unload();
    return accepted;
}

// ---- Label outline ----

void clsObject::setLabelBoxValue(double value, void (clsBoundingBox::*setter)(int32_t)) {
    // Shared by the four label setters, which differ only in the box setter they pass.
    // setLabelWidth(4000) calls setWidth on the box and then hands all its values to reshape,
    // which is what changes the object. A value that does not fit 32 bits changes nothing.
    const auto box = getBoundingBox();
    if (!box) return;
    bool overflow = false;
    const int32_t mils = vb::cLng(value, &overflow);
    if (overflow) return;
    (box.get()->*setter)(mils);
    reshape(box->getX(), box->getY(), box->getWidth(), box->getHeight());
}

void clsObject::setLabelXPos(double x) {
    setLabelBoxValue(x, &clsBoundingBox::setX);
}

void clsObject::setLabelYpos(double y) {
    setLabelBoxValue(y, &clsBoundingBox::setY);
}

void clsObject::setLabelWidth(double width) {
    setLabelBoxValue(width, &clsBoundingBox::setWidth);
}

void clsObject::setLabelHeight(double height) {
    setLabelBoxValue(height, &clsBoundingBox::setHeight);
}

double clsObject::getLabelXPos() const {
    const auto box = getBoundingBox();
    return box ? box->getX() : 0;
}

double clsObject::getLabelYpos() const {
    const auto box = getBoundingBox();
    return box ? box->getY() : 0;
}

double clsObject::getLabelWidth() const {
    const auto box = getBoundingBox();
    // Without a box the size of the default outline is answered, while the position getters answer
    // 0.
    return box ? box->getWidth() : kOutlineWidth;
}

double clsObject::getLabelHeight() const {
    const auto box = getBoundingBox();
    return box ? box->getHeight() : kOutlineHeight;
}

int32_t clsObject::getLabelShapeType() const {
    switch (m_objectType) {
    case ObjectType::Rectangle:
    case ObjectType::ObjectGroup:
        // A group passes for a rectangle here. Kinds that are no label shape answer -1, which
        // matches neither wanted shape, so setLabelShapeType replaces them.
        return kRectangleShape;
    case ObjectType::Ellipse:
        return kEllipseShape;
    default:
        return -1;
    }
}

void clsObject::setLabelShapeType(int32_t shape) {
    // Codes 0 and 1 both name the rectangle: asking a rectangle for either keeps its rounding.
    const int32_t wanted = shape == kEllipseShape ? kEllipseShape : kRectangleShape;
    // Returning here keeps the concrete object with all its settings. Asking a group for a
    // rectangle also ends here and leaves the group whole.
    if (wanted == getLabelShapeType()) return;
    // The box must be taken before the new object is made, since the old one goes with its
    // geometry. Only position and size are carried over.
    const auto box = getBoundingBox();
    createConcreteObject(wanted == kEllipseShape ? ObjectType::Ellipse : ObjectType::Rectangle);
    if (box) reshape(box->getX(), box->getY(), box->getWidth(), box->getHeight());
}

void clsObject::setLabelRDW(int32_t width) {
    // The rounding applies to rectangles that offer IRoundedCorners; a call for another kind is
    // ignored.
    if (m_objectType != ObjectType::Rectangle) return;
    if (auto *corners = dynamic_cast<IRoundedCorners *>(m_object.get())) corners->setRDW(width);
}

int32_t clsObject::getLabelRDW() const {
    if (m_objectType == ObjectType::Rectangle)
        if (const auto *corners = dynamic_cast<const IRoundedCorners *>(m_object.get()))
            return corners->getRDW();
    return kNoRounding;
}

void clsObject::setLabelRDH(int32_t height) {
    if (m_objectType != ObjectType::Rectangle) return;
    if (auto *corners = dynamic_cast<IRoundedCorners *>(m_object.get())) corners->setRDH(height);
}

int32_t clsObject::getLabelRDH() const {
    if (m_objectType == ObjectType::Rectangle)
        if (const auto *corners = dynamic_cast<const IRoundedCorners *>(m_object.get()))
            return corners->getRDH();
    return kNoRounding;
}

void clsObject::initializeForOutline(int32_t shape) {
    // The shape comes first because it may replace the concrete object, and with it a size or
    // rounding set earlier. The rounding is cleared explicitly, since an object that already is a
    // rectangle keeps its own.
    setLabelShapeType(shape);
    reshape(0, 0, kOutlineWidth, kOutlineHeight);
    setLabelRDW(0);
    setLabelRDH(0);
    setCombineMode(5);
}

void clsObject::initializeForCutout(int32_t shape) {
    setLabelShapeType(shape);
    // A cutout starts empty at the origin, where the outline starts at its default size; the order
    // of the steps matters for the same reason.
    reshape(0, 0, 0, 0);
    setLabelRDW(0);
    setLabelRDH(0);
    setCombineMode(4);
}

// ---- Placement ----

bool clsObject::isPointInsideBoundingBox(int32_t x, int32_t y) const {
    const auto box = getBoundingBox();
    return box && box->isPointInsideBoundingBox(x, y);
}

// Brings an object that lies wholly outside the view back to the view's left or top edge, each
// axis on its own. With a view from 0 to 1000 and an object from 1500 to 1800, dx is -1500 and the
// object ends at 0 to 300. One that overlaps or just touches the view stays.
void clsObject::repositionToViewArea(const clsBoundingBox *viewArea) {
    if (!viewArea) {
        modMisc::reportError(QStringLiteral("Object.repositionToViewArea"), vb::errObjectNotSet);
        return;
    }
    const auto b = getBoundingBox();
    if (!b) return;
    // Differences of two 32-bit values can need 33 bits, so they are formed in 64 and checked
    // before the move.
    int64_t dx = 0, dy = 0;
    if (viewArea->getXMax() < b->getXMin() || b->getXMax() < viewArea->getXMin())
        dx = int64_t(viewArea->getXMin()) - b->getXMin();
    if (viewArea->getYMax() < b->getYMin() || b->getYMax() < viewArea->getYMin())
        dy = int64_t(viewArea->getYMin()) - b->getYMin();
    if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX) {
        modMisc::reportError(QStringLiteral("Object.repositionToViewArea"), vb::errOverflow);
        return;
    }
    if (dx != 0 || dy != 0) move(int32_t(dx), int32_t(dy));
}

// The area to repaint for two objects, or for two states of one. Without both boxes it stays
// empty.
std::shared_ptr<clsUpdateArea> clsObject::getCombinedUpdateArea(const clsObject *a,
                                                                const clsObject *b, bool grow) {
    auto area = std::make_shared<clsUpdateArea>();
    const auto boxA = a ? a->getUpdateArea() : nullptr;
    const auto boxB = b ? b->getUpdateArea() : nullptr;
    if (!boxA || !boxB) return area;
    // Boxes that meet become one tile covering both; boxes apart stay two tiles, which leaves the
    // space between them out. The test is made before growing, so two boxes that meet only once
    // grown still give two tiles.
    if (boxA->intersectsWith(boxB.get())) {
        boxA->unionWith(boxB.get());
        if (grow) boxA->expandCentered(kAreaGrowth, kAreaGrowth);
        area->addTile(boxA);
        return area;
    }
    if (grow) {
        boxA->expandCentered(kAreaGrowth, kAreaGrowth);
        boxB->expandCentered(kAreaGrowth, kAreaGrowth);
    }
    area->addTile(boxA);
    area->addTile(boxB);
    return area;
}

// Moves an object that lies wholly outside the box just far enough to touch it, unlike
// repositionToViewArea, which brings it in. With a box from 0 to 1000, an object from 1500 to 1800
// moves by -500 to 1000 to 1300, and one from -400 to -100 moves by 100 to -300 to 0.
void clsObject::confineTo(const clsBoundingBox *box) {
    if (!box) {
        modMisc::reportError(QStringLiteral("Object.confineTo"), vb::errObjectNotSet);
        return;
    }
    const auto b = getBoundingBox();
    if (!b) return; // nothing held: nothing to move
    int64_t dx = 0, dy = 0;
    if (b->getXMax() < box->getXMin())
        dx = int64_t(box->getXMin()) - b->getXMax();
    else if (box->getXMax() < b->getXMin())
        dx = int64_t(box->getXMax()) - b->getXMin();
    if (b->getYMax() < box->getYMin())
        dy = int64_t(box->getYMin()) - b->getYMax();
    else if (box->getYMax() < b->getYMin())
        dy = int64_t(box->getYMax()) - b->getYMin();
    if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX) {
        modMisc::reportError(QStringLiteral("Object.confineTo"), vb::errOverflow);
        return;
    }
    if (dx != 0 || dy != 0) move(int32_t(dx), int32_t(dy));
}

void clsObject::showGhostImageOnScreen(devices::Surface *canvas, int32_t leftOffset,
                                       int32_t topOffset, int32_t rightOffset,
                                       int32_t bottomOffset) {
    // The mix mode set below has a meaning on raster devices only.
    if (!m_object || !canvas || !canvas->dc().isRaster()) return;
    gdi::Dc &dc = canvas->dc();
    const gdi::Pen oldPen = dc.selectPen({gdi::PS_SOLID, 1, kBlue});
    const gdi::Brush oldBrush = dc.selectBrush(gdi::Brush::hollow());
    // With this mix, drawing the same ghost a second time at the same place restores the pixels
    // beneath, so it can be erased without a repaint.
    const int oldMix = dc.setROP2(gdi::R2_NOTXORPEN);
    showGhostImage(canvas, &dc, leftOffset, topOffset, rightOffset, bottomOffset);
    // The surface is shared with other drawing, so mix, brush and pen are put back as they were
    // found.
    dc.setROP2(oldMix);
    dc.selectBrush(oldBrush);
    dc.selectPen(oldPen);
}

// ---- Persistence ----

void clsObject::assignObject(const clsObject &other) {
    if (&other == this) return;
    // A new concrete object of the other's type is made and filled, so the two objects share
    // nothing through it.
    createConcreteObject(other.getObjectType());
    if (m_object && other.m_object) m_object->assignObject(*other.m_object);
    // The setters are used on purpose: a changed name reaches the lists, and a copy from an
    // unselected object unloads the grips this one had.
    setObjectName(other.getObjectName());
    setSelected(other.isSelected());
    setHightlighted(other.isHightlighted());
    setCombineMode(other.getCombineMode());
}

bool clsObject::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsObject *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsObject::writeObject() const {
    using namespace modStringHandler;
    QString content = writeTaggedValue(u"ObjectType", m_objectType);
    content += writeTaggedString(u"ObjectName", m_name);
    content += writeTaggedValue(u"CombineMode", m_combineMode);
    // The concrete object's own record goes inside this one, after the common values. Selection
    // and highlighting are not written.
    if (m_object) content += m_object->writeObject();
    return writeTaggedObject(getSaveTag(), content);
}

// Finds the type in texts that name it by a word instead of a number. The tags are renamed in the
// caller's text itself, so readObject goes on with the changed text. A missing or unknown word
// gives 0, the same as "line".
int32_t clsObject::readOlderObjectType(QString &text) {
    using namespace modStringHandler;
    text = replacePoundTags(text, u"OBJTYPE", u"ObjectType");
    const QString value = readTaggedString(text, u"ObjectType").trimmed().toLower();
    if (value.isEmpty()) return 0;
    if (value == u"line") return 0;
    if (value == u"shape") {
        text = replacePoundTags(text, u"Sstyle", u"OldShapeObjectType");
        const double style = readTaggedValue(text, u"OldShapeObjectType").toDouble();
        // For a shape the style decides: 0 gives type 1, 2 gives type 2 and another style gives 0.
        return style == 0 ? 1 : style == 2 ? 2 : 0;
    }
    if (value == u"image") {
        text = replacePoundTags(text, u"FLAGBARCODE", u"OldImageObjectType");
        // An image marked as a barcode becomes type 7, a plain one type 4.
        return readTaggedString(text, u"OldImageObjectType").toLower() == u"true" ? 7 : 4;
    }
    if (value == u"text") {
        text = replacePoundTags(text, u"DBF", u"OldDBFieldObject");
        text = replacePoundTags(text, u"FLAT", u"OldCounterObject");
        // The database mark is tested before the counter mark, so a text carrying both becomes
        // type 8 and not 6; without either it is 5.
        if (readTaggedString(text, u"OldDBFieldObject").toLower() == u"true") return 8;
        if (readTaggedString(text, u"OldCounterObject").toLower() == u"true") return 6;
        return 5;
    }
    if (value == u"grad") return 1;
    return 0;
}

bool clsObject::readObject(const QString &buffer) {
    using namespace modStringHandler;
    // Stays in place until the method returns, so it also covers what the concrete object reads
    // below.
    const modReadingPlace::Reading reading(this);
    QString text = buffer;
    double type = 0;
    bool typeRead = true;
    // Three forms are told apart: a record with the "Object" tag holds a number, an older one may
    // hold a number under "OBTYP", and one without that goes to readOlderObjectType.
    if (hasTaggedText(text, u"Object")) {
        type = readTaggedValue(text, u"ObjectType").toDouble();
    } else {
        text = replacePoundTags(text, u"OBTYP", u"ObjectType");
        const QString stored = readTaggedString(text, u"ObjectType");
        if (stored.isEmpty())
            type = readOlderObjectType(text);
        else
            typeRead = vb::toNumber(stored, type);
    }
    bool overflow = false;
    const int32_t objectType = vb::cLng(type, &overflow);
    // A type that cannot be read keeps the concrete object already held, which then reads its part
    // of the text. A valid one starts from a fresh object.
    if (typeRead && !overflow) createConcreteObject(objectType);
    // The name is set before the concrete object reads, because a damaged field is reported under
    // it afterwards.
    setObjectName(readTaggedString(text, u"ObjectName"));
    const int32_t mode = vb::cLng(readTaggedValue(text, u"CombineMode").toDouble(), &overflow);
    // A mode that does not fit 32 bits becomes 0.
    setCombineMode(overflow ? 0 : mode);
    // A member that cannot be read (a group nested past the cap) fails its holder. A field
    // outside its values is told with the object's name (or, without one, its kind).
    if (!m_object) return true;
    // The count is taken before and compared after, since a damaged field is told apart from a
    // failed read: the first is reported with a name, the second is this method's answer.
    const int64_t damages = modEnumeratedFields::damageCount();
    const bool read =
        m_object->readObject(readTaggedObjectTextShared(text, m_object->getSaveTag()));
    if (modEnumeratedFields::damageCount() != damages)
        modEnumeratedFields::nameDamagedObject(m_name.isEmpty() ? m_object->getObjectIdentifier()
                                                                : m_name);
    return read;
}
