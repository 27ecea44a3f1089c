/*
 * Treats an ordered list of objects as one object, with a cached bounding box kept next to the
 * list. Operations that add, remove, load or reshape members finish by rebuilding that box from
 * the members, and the next scaling operation reads it as its reference frame. Scaling turns one
 * set of edge offsets for the group into separate offsets per member, works them all out against
 * the old box, then applies them. Yes/no questions are folded over the members by two small
 * helpers, while drawing and region building depend on list order.
 */
#include "clsObjectGroup.h"

#include "ObjectType.h"
#include "clsCollObj.h"
#include "clsObject.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsDrawContext.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"

#include <cmath>
#include <limits>

namespace {
constexpr int32_t kTextBoxInitialSize = 11;

// The function-local static is built on first use, so a source can be registered during static
// initialisation of another unit. It stays empty until setPropertyEditorSource is called, and
// getPropertyEditor tests for that.
clsObjectGroup::PropertyEditorSource &editorSource() {
    static clsObjectGroup::PropertyEditorSource source;
    return source;
}

// Must be asked before a double is cast to int32_t, because casting an out-of-range value is
// undefined. NaN and infinities fail the isfinite test, and both limits are exactly representable
// as doubles, so the comparisons are exact.
bool fits32(double v) {
    return std::isfinite(v) && v >= std::numeric_limits<int32_t>::min() &&
           v <= std::numeric_limits<int32_t>::max();
}
} // namespace

void clsObjectGroup::setPropertyEditorSource(PropertyEditorSource source) {
    editorSource() = std::move(source);
}

// Entries that are not a clsObject come out as null instead of being dropped, so index i here
// still matches position i + 1 in getObjectItem. Callers therefore have to test for null. The
// pointers are shared with the list, so changing an object through them changes the group's
// member.
std::vector<std::shared_ptr<clsObject>> clsObjectGroup::members() const {
    std::vector<std::shared_ptr<clsObject>> out;
    for (const auto &item : m_members.getList())
        out.push_back(std::dynamic_pointer_cast<clsObject>(item));
    return out;
}

void clsObjectGroup::updateBoundingBox() {
    // Placeholder for a group without any readable member box. Its non-zero width and height also
    // keep the divisions in computeMemberOffsets defined.
    m_box.setBounds(0, 0, 1, 1);
    bool first = true;
    for (const auto &member : members()) {
        const auto box = member ? member->getBoundingBox() : nullptr;
        if (!box) continue; // a member whose box cannot be read is skipped
        // The first box replaces the placeholder rather than joining it. A union would stretch the
        // group to the origin: a lone member spanning 50 to 80 would give a group spanning 0 to
        // 80.
        if (first)
            m_box.assignObject(box.get());
        else
            m_box.unionWith(box.get());
        first = false;
    }
}

// ---- Members ----

void clsObjectGroup::addObject(const clsObject *holder) {
    if (!holder) return;
    // The list receives a new object filled from the holder, so the group never keeps the caller's
    // pointer.
    auto copy = std::make_shared<clsObject>();
    copy->assignObject(*holder);
    m_members.add(std::move(copy));
    updateBoundingBox();
}

void clsObjectGroup::removeObject(int32_t position) {
    if (!m_members.remove(position)) return;
    updateBoundingBox();
}

void clsObjectGroup::clear() {
    m_members.clear();
    updateBoundingBox();
}

// Replaces the current members instead of adding to them. A null collection leaves the group as it
// was, while an empty one empties it. Positions are 1-based, and the box is rebuilt once after the
// loop rather than per member.
void clsObjectGroup::addObjects(const clsCollObj *objects) {
    if (!objects) return;
    m_members.clear();
    for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
        const auto member = objects->getObjectItem(i);
        if (!member) continue;
        auto copy = std::make_shared<clsObject>();
        copy->assignObject(*member);
        m_members.add(std::move(copy));
    }
    updateBoundingBox();
}

std::shared_ptr<clsObject> clsObjectGroup::getObjectItem(int32_t position) const {
    return std::dynamic_pointer_cast<clsObject>(m_members.getItem(position));
}

// Sums in 64 bits and caps the result, so two members reporting 2,000,000,000 prompts each give
// 2147483647 instead of a wrapped negative count.
int32_t clsObjectGroup::getNumberOfPrompts() const {
    int64_t sum = 0;
    for (const auto &m : members())
        if (m) sum += m->getNumberOfPrompts();
    return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : int32_t(sum);
}

std::shared_ptr<clsArrayList> clsObjectGroup::getPrompts() const {
    auto prompts = std::make_shared<clsArrayList>();
    for (const auto &m : members()) {
        if (!m) continue;
        const auto own = m->getPrompts();
        prompts->append(own.get());
    }
    return prompts;
}

// ---- Geometry ----

std::shared_ptr<clsBoundingBox> clsObjectGroup::getBoundingBox() const {
    return std::make_shared<clsBoundingBox>(m_box);
}

std::shared_ptr<clsBoundingBox> clsObjectGroup::getDrawnArea() const {
    auto area = getBoundingBox();
    for (const auto &member : members()) {
        const auto drawn = member ? member->getDrawnArea() : nullptr;
        if (drawn) area->unionWith(drawn.get());
    }
    return area;
}

std::shared_ptr<clsControlPoints> clsObjectGroup::getControlPoints() const {
    return m_box.getControlPoints();
}

// Converts offsets for the group's edges into offsets for one member, keeping its relative place
// and size. With a group at x 0, width 100, and a member at 50, width 25, widening the group by 20
// gives ratios 0.5 and 0.25: the left edge moves by 10 and the right by 0.25 * 20 + 10 = 15, so
// the member spans 60 to 90. On failure it returns false and leaves out untouched.
bool clsObjectGroup::computeMemberOffsets(int32_t position, const Offsets &group,
                                          Offsets &out) const {
    const auto member = getObjectItem(position);
    if (!member) return false;
    const auto m = member->getBoundingBox();
    if (!m || m_box.getWidth() == 0 || m_box.getHeight() == 0) return false;
    // The change is tried on a copy, because m_box must keep the old bounds for the differences
    // and ratios below.
    clsBoundingBox changed(m_box);
    changed.modifyBox(group.xMin, group.yMin, group.xMax, group.yMax);
    const double dX = double(changed.getXMin()) - m_box.getXMin();
    const double dY = double(changed.getYMin()) - m_box.getYMin();
    const double dW = double(changed.getWidth()) - m_box.getWidth();
    const double dH = double(changed.getHeight()) - m_box.getHeight();
    const double rx = (double(m->getXMin()) - m_box.getX()) / m_box.getWidth();
    const double ry = (double(m->getYMin()) - m_box.getY()) / m_box.getHeight();
    const double rw = double(m->getWidth()) / m_box.getWidth();
    const double rh = double(m->getHeight()) / m_box.getHeight();
    const double xMin = vb::roundHalfEven(dW * rx + dX);
    const double yMin = vb::roundHalfEven(dH * ry + dY);
    // Builds on the already rounded xMin, so the right edge follows the left edge's actual integer
    // shift and not its fractional one.
    const double xMax = vb::roundHalfEven(dW * rw + xMin);
    const double yMax = vb::roundHalfEven(dH * rh + yMin);
    if (!fits32(xMin) || !fits32(yMin) || !fits32(xMax) || !fits32(yMax)) return false;
    Offsets result{int32_t(xMin), int32_t(yMin), int32_t(xMax), int32_t(yMax)};
    if (member->getObjectType() == ObjectType::Line) {
        // A line's modify moves its first end point by the minimum offsets and its second by
        // the maximum ones: the end points decide which edge each follows.
        const auto points = member->getControlPoints();
        // Say the offsets are xMin 3 and xMax 9. If the first point lies to the right of the
        // second, it is on the right edge, so the values are swapped and it moves by 9. If both
        // share the same x, both move by 3 and a vertical line stays vertical. The y axis works
        // the same way.
        if (points && points->getNumberOfPoints() >= 2) {
            const auto p1 = points->getPoint(1), p2 = points->getPoint(2);
            if (p1->getX() > p2->getX())
                std::swap(result.xMin, result.xMax);
            else if (p1->getX() == p2->getX())
                result.xMax = result.xMin;
            if (p1->getY() > p2->getY())
                std::swap(result.yMin, result.yMax);
            else if (p1->getY() == p2->getY())
                result.yMax = result.yMin;
        }
    }
    out = result;
    return true;
}

// Works in two passes: first all offsets, then the changes. Merging the loops would be risky,
// since apply modifies members that the calculation reads. The caller rebuilds the box afterwards
// if members really changed.
template <typename Apply>
void clsObjectGroup::forEachMemberOffsets(const Offsets &group, bool backwards, Apply apply) {
    const auto all = members();
    const int32_t count = int32_t(all.size());
    // Every member's offsets are taken against the box as it is before the change.
    std::vector<Offsets> offsets(all.size());
    // A member whose offsets cannot be computed gets default offsets and is still passed to apply,
    // so the rest of the group goes on changing.
    for (int32_t i = 1; i <= count; ++i)
        if (!computeMemberOffsets(i, group, offsets[size_t(i - 1)])) offsets[size_t(i - 1)] = {};
    for (int32_t k = 0; k < count; ++k) {
        const size_t i = backwards ? size_t(count - 1 - k) : size_t(k);
        if (all[i]) apply(*all[i], offsets[i]);
    }
}

void clsObjectGroup::modify(int32_t xMinOffset, int32_t yMinOffset, int32_t xMaxOffset,
                            int32_t yMaxOffset) {
    forEachMemberOffsets(
        {xMinOffset, yMinOffset, xMaxOffset, yMaxOffset}, true,
        [](clsObject &m, const Offsets &o) { m.modify(o.xMin, o.yMin, o.xMax, o.yMax); });
    updateBoundingBox();
}

// Keeps the minimum edges in place by passing zero for them; the whole size difference goes to the
// maximum edges. The subtraction is done in 64 bits so it cannot wrap before the range check, and
// an overflow is reported before any member is touched.
void clsObjectGroup::resize(int32_t width, int32_t height) {
    const int64_t dw = int64_t(width) - m_box.getWidth(), dh = int64_t(height) - m_box.getHeight();
    if (!fits32(double(dw)) || !fits32(double(dh))) {
        modMisc::reportError(QStringLiteral("ObjectGroup.resize"), vb::errOverflow);
        return;
    }
    forEachMemberOffsets(
        {0, 0, int32_t(dw), int32_t(dh)}, true,
        [](clsObject &m, const Offsets &o) { m.modify(o.xMin, o.yMin, o.xMax, o.yMax); });
    updateBoundingBox();
}

// Expresses the wanted rectangle as four edge differences from the current box, so position and
// size change in one step. All four are checked before the first member is modified, which avoids
// a half-reshaped group. Unlike modify and resize, it visits members in list order.
void clsObjectGroup::reshape(int32_t x, int32_t y, int32_t width, int32_t height) {
    clsBoundingBox target;
    target.setBounds(x, y, width, height);
    const double offsets[4] = {
        double(target.getXMin()) - m_box.getXMin(), double(target.getYMin()) - m_box.getYMin(),
        double(target.getXMax()) - m_box.getXMax(), double(target.getYMax()) - m_box.getYMax()};
    for (double o : offsets) {
        if (!fits32(o)) {
            modMisc::reportError(QStringLiteral("ObjectGroup.reshape"), vb::errOverflow);
            return;
        }
    }
    forEachMemberOffsets(
        {int32_t(offsets[0]), int32_t(offsets[1]), int32_t(offsets[2]), int32_t(offsets[3])}, false,
        [](clsObject &m, const Offsets &o) { m.modify(o.xMin, o.yMin, o.xMax, o.yMax); });
    updateBoundingBox();
}

// Uses the same offsets and order as modify, so the preview matches what modify would be asked to
// do. The cached box is not rebuilt, as this only shows an image.
void clsObjectGroup::showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc, int32_t xMinOffset,
                                    int32_t yMinOffset, int32_t xMaxOffset, int32_t yMaxOffset) {
    forEachMemberOffsets({xMinOffset, yMinOffset, xMaxOffset, yMaxOffset}, true,
                         [canvas, screenDc](clsObject &m, const Offsets &o) {
                             m.showGhostImage(canvas, screenDc, o.xMin, o.yMin, o.xMax, o.yMax);
                         });
}

// A plain shift needs no ratios: each member takes the same offsets.
void clsObjectGroup::move(int32_t xOffset, int32_t yOffset) {
    for (const auto &m : members())
        if (m) m->move(xOffset, yOffset);
    updateBoundingBox();
}

void clsObjectGroup::rescale(double widthRatio, double heightRatio) {
    if (widthRatio == 1.0 && heightRatio == 1.0) return;
    for (const auto &m : members())
        if (m) m->rescale(widthRatio, heightRatio);
    updateBoundingBox();
}

// ---- Questions ----

namespace {
template <typename Ask>
bool anyMember(const std::vector<std::shared_ptr<clsObject>> &all, Ask ask) {
    for (const auto &m : all)
        if (m && ask(*m)) return true;
    return false;
}
// Stricter than anyMember: a null entry makes the answer false, and so does an empty group, which
// would otherwise count as resizable or editable with nothing in it.
template <typename Ask>
bool everyMember(const std::vector<std::shared_ptr<clsObject>> &all, Ask ask) {
    if (all.empty()) return false;
    for (const auto &m : all)
        if (!m || !ask(*m)) return false;
    return true;
}
} // namespace

bool clsObjectGroup::isPointOnObject(int32_t x, int32_t y) {
    return anyMember(members(), [=](const clsObject &m) { return m.isPointOnObject(x, y); });
}

bool clsObjectGroup::isRectOnObject(const clsBoundingBox *rect) {
    return anyMember(members(), [=](const clsObject &m) { return m.isRectOnObject(rect); });
}

bool clsObjectGroup::isAutoGenerated() {
    return anyMember(members(), [](const clsObject &m) { return m.isAutoGenerated(); });
}

// One member that cannot be resized blocks the whole group, whereas for the aspect and centre
// locks below a single locked member is enough to lock it.
bool clsObjectGroup::isResizable() {
    return everyMember(members(), [](const clsObject &m) { return m.isResizable(); });
}

bool clsObjectGroup::isAspectLocked() {
    return anyMember(members(), [](const clsObject &m) { return m.isAspectLocked(); });
}

bool clsObjectGroup::isCenterLocked() {
    return anyMember(members(), [](const clsObject &m) { return m.isCenterLocked(); });
}

bool clsObjectGroup::isSerialized() {
    return anyMember(members(), [](const clsObject &m) { return m.isSerialized(); });
}

bool clsObjectGroup::needsSerialUpdate(int32_t sequencePosition) {
    return anyMember(members(),
                     [=](const clsObject &m) { return m.needsSerialUpdate(sequencePosition); });
}

bool clsObjectGroup::isLinkedWithDB(const clsDBSettings *settings) {
    return anyMember(members(), [=](const clsObject &m) { return m.isLinkedWithDB(settings); });
}

bool clsObjectGroup::containsDBField(const QString &fieldName) {
    return anyMember(members(), [&](const clsObject &m) { return m.containsDBField(fieldName); });
}

bool clsObjectGroup::containsAnyDBField() {
    return anyMember(members(), [](const clsObject &m) { return m.containsAnyDBField(); });
}

bool clsObjectGroup::requiresPrompting() {
    return anyMember(members(), [](const clsObject &m) { return m.requiresPrompting(); });
}

// ---- Drawing and properties ----

void clsObjectGroup::draw(clsDrawContext *context) {
    // Runs from last to first, so the first member is painted last and ends up over the others.
    const auto all = members();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it) (*it)->draw(context);
}

void clsObjectGroup::correctColors(int32_t oldMaskColor, int32_t newMaskColor) {
    for (const auto &m : members())
        if (m) m->correctColors(oldMaskColor, newMaskColor);
}

void clsObjectGroup::drawThumbnailPicture(clsDrawContext *context) {
    if (!context) return;
    const auto picture = context->getDeviceInfo()->getPicDevice();
    // A picture box prints from its top-left corner until told otherwise.
    if (picture)
        picture->print(picture->scaleLeft(), picture->scaleTop(), QStringLiteral("Object Group"));
}

bool clsObjectGroup::setProperty(int32_t propertyId, const QVariant &value) {
    bool taken = propertyId == kTextBoxInitialSize;
    // The loop does not stop at the first member that accepts, so the value is offered to the
    // whole group. The box is rebuilt because a property may alter a member's extent.
    for (const auto &m : members())
        if (m && m->setProperty(propertyId, value)) taken = true;
    if (taken) updateBoundingBox();
    return taken;
}

// The first member speaks for the group, even when others hold different values. An empty group
// yields an invalid QVariant.
QVariant clsObjectGroup::getProperty(int32_t propertyId) {
    const auto first = getObjectItem(1);
    return first ? first->getProperty(propertyId) : QVariant();
}

bool clsObjectGroup::isPropertyEditable(int32_t propertyId) {
    return everyMember(members(),
                       [=](const clsObject &m) { return m.isPropertyEditable(propertyId); });
}

std::shared_ptr<IPropertyEditor> clsObjectGroup::getPropertyEditor() {
    return editorSource() ? editorSource()() : nullptr;
}

// Folds the members' regions in list order, starting from the first member's region, whose own
// combine mode is not consulted. Without that starting region the result is null. Later members
// without a region are skipped.
template <typename RegionOf>
gdi::RegionPtr clsObjectGroup::combineRegions(RegionOf regionOf, const char *procedure) const {
    const auto all = members();
    if (all.empty() || !all.front()) return nullptr;
    gdi::RegionPtr running = regionOf(*all.front());
    if (!running) return nullptr;
    for (size_t i = 1; i < all.size(); ++i) {
        if (!all[i]) continue;
        gdi::RegionPtr own = regionOf(*all[i]);
        if (!own) continue;
        const int32_t mode = all[i]->getCombineMode();
        // Copy mode discards what has been gathered so far, so it is handled by taking over the
        // member's region. Other modes combine into running, with running as the left operand,
        // which matters for modes such as difference.
        if (mode == gdi::RGN_COPY) {
            running = std::move(own);
        } else if (running->combine(*running, *own, mode) == gdi::RGN_ERROR) {
            modMisc::reportError(QString::fromLatin1(procedure), vb::errInvalidCall);
            return nullptr;
        }
    }
    return running;
}

gdi::RegionPtr clsObjectGroup::getWin32RegionInPixels(devices::Surface *destDevice) {
    return combineRegions(
        [destDevice](const clsObject &m) { return m.getWin32RegionInPixels(destDevice); },
        "ObjectGroup.getWin32RegionInPixels");
}

gdi::RegionPtr clsObjectGroup::getWin32Region() {
    return combineRegions([](const clsObject &m) { return m.getWin32Region(); },
                          "ObjectGroup.getLogicalregion");
}

// ---- Persistence ----

void clsObjectGroup::assignObject(const clsObjectGroup &other) {
    // Guards against copying the list onto itself. The box is then copied along with the members,
    // not recalculated.
    if (&other == this) return;
    m_members.assignObject(other.m_members);
    m_box.assignObject(other.getBoundingBox().get());
}

// Accepts only another group; for a different type it returns false and changes nothing.
bool clsObjectGroup::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsObjectGroup *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

// Only the member list is written. The box is left out because readObject derives it again from
// the members.
QString clsObjectGroup::writeObject() const {
    return modStringHandler::writeTaggedObject(getSaveTag(),
                                               m_members.writeObject() + QLatin1String("\r\n"));
}

bool clsObjectGroup::readObject(const QString &buffer) {
    const bool read = m_members.readObject(buffer);
    // Runs even when reading failed, so the box matches whatever members the list holds at that
    // point.
    updateBoundingBox();
    return read;
}
