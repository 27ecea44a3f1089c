/*
 * Wraps a named list so that its items are seen as designs and at least one is kept. The
 * constructor adds a first design, removeDesign refuses to drop the last and readObject repairs
 * what a record leaves behind. Calls meant for the whole document go through designs(), a vector
 * built anew per call, while drawing and property calls go to the current design and give false,
 * an empty value or no drawing when there is none. Loops skip empty entries, which the cast gives
 * for an item of some other class.
 */
#include "clsCollDesigns.h"

#include "foundation/clsArrayList.h"
#include "foundation/modStringHandler.h"

#include <algorithm>

clsCollDesigns::clsCollDesigns() {
    // The base name comes first, since the list names an unnamed design from it when it is added.
    m_designs.setBaseName(QStringLiteral("Design "));
    m_designs.addToBottom(std::make_shared<clsDesign>());
}

std::vector<clsDesignPtr> clsCollDesigns::designs() const {
    std::vector<clsDesignPtr> out;
    out.reserve(size_t(getNumberOfDesigns()));
    for (const auto &item : m_designs.getItems().getList())
        out.push_back(std::dynamic_pointer_cast<clsDesign>(item));
    return out;
}

// The vector holds shared pointers, so the designs stay alive while they are asked; empty entries
// count as a no.
template <typename Ask> bool clsCollDesigns::anyDesign(Ask ask) const {
    for (const auto &design : designs())
        if (design && ask(*design)) return true;
    return false;
}

clsDesignPtr clsCollDesigns::getCurrentDesign() const {
    return std::dynamic_pointer_cast<clsDesign>(m_designs.getCurrentItem());
}

clsDesignPtr clsCollDesigns::getDesign(int32_t position) const {
    return std::dynamic_pointer_cast<clsDesign>(m_designs.getItem(position));
}

bool clsCollDesigns::removeDesign(int32_t position) {
    // The count is tested before the position, so with one design left even a valid position is
    // refused.
    if (getNumberOfDesigns() < 2) return false;
    return m_designs.removeItem(position);
}

void clsCollDesigns::assignObject(const clsCollDesigns &other) {
    m_designs.assignObject(other.m_designs);
}

bool clsCollDesigns::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsCollDesigns *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsCollDesigns::writeObject() const {
    return modStringHandler::writeTaggedObject(getSaveTag(),
                                               m_designs.writeObject() + QLatin1String("\r\n"));
}

// The list reads the record first; the steps after it mend the result in a fixed order: drop empty
// entries, add a design if none is left, then check the current one. The entries are dropped from
// the last position down, so a removal does not shift those still to be tested: with entry 2 of 3
// empty, 3 is tested, 2 removed, then 1 tested.
bool clsCollDesigns::readObject(const QString &buffer) {
    m_designs.readObject(buffer);
    m_designs.setBaseName(QStringLiteral("Design "));
    // Items of an unknown class read as empty entries; a document always has a design.
    for (int32_t i = getNumberOfDesigns(); i >= 1; --i)
        if (!getDesign(i)) m_designs.getItems().remove(i);
    if (getNumberOfDesigns() == 0) m_designs.addToBottom(std::make_shared<clsDesign>());
    // A stored position outside the list would leave the design current before reading, which
    // is no longer one of the list: the first design becomes current then.
    const auto current = m_designs.getCurrentItem();
    const auto &items = m_designs.getItems().getList();
    // The search compares pointers, not contents; position 1 exists by now, as an emptied list has
    // just been given a design.
    if (std::find(items.begin(), items.end(), current) == items.end()) setCurrentDesignIndex(1);
    return true;
}

void clsCollDesigns::move(int32_t xOffset, int32_t yOffset) {
    for (const auto &design : designs())
        if (design) design->move(xOffset, yOffset);
}

bool clsCollDesigns::rescale(double horizontalFactor, double verticalFactor) {
    for (const auto &design : designs())
        if (design) design->rescale(horizontalFactor, verticalFactor);
    return true;
}

bool clsCollDesigns::isSerialized() const {
    return anyDesign([](const clsDesign &d) { return d.isSerialized(); });
}

bool clsCollDesigns::needsSerialUpdate(int32_t sequencePosition) const {
    return anyDesign([=](const clsDesign &d) { return d.needsSerialUpdate(sequencePosition); });
}

bool clsCollDesigns::isLinkedWithDB(const clsDBSettings *settings) const {
    return anyDesign([=](const clsDesign &d) { return d.isLinkedWithDB(settings); });
}

bool clsCollDesigns::containsDBField(const QString &fieldName) const {
    return anyDesign([&](const clsDesign &d) { return d.containsDBField(fieldName); });
}

bool clsCollDesigns::containsAnyDBField() const {
    return anyDesign([](const clsDesign &d) { return d.containsAnyDBField(); });
}

bool clsCollDesigns::requiresPrompting() const {
    return anyDesign([](const clsDesign &d) { return d.requiresPrompting(); });
}

int32_t clsCollDesigns::getNumberOfPrompts() const {
    // Summed in 64 bits and capped, so a total above INT32_MAX is given as INT32_MAX instead of
    // turning negative.
    int64_t sum = 0;
    for (const auto &design : designs())
        if (design) sum += design->getNumberOfPrompts();
    return int32_t(std::min<int64_t>(sum, INT32_MAX));
}

std::shared_ptr<clsArrayList> clsCollDesigns::getPrompts() const {
    auto prompts = std::make_shared<clsArrayList>();
    for (const auto &design : designs()) {
        if (!design) continue;
        const auto own = design->getPrompts();
        prompts->append(own.get());
    }
    return prompts;
}

void clsCollDesigns::correctColors(int32_t oldColor, int32_t newColor) {
    // Kept in a variable because rbegin and rend must belong to the same vector, and each call of
    // designs() returns another one.
    const auto all = designs();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it) (*it)->correctColors(oldColor, newColor);
}

bool clsCollDesigns::isTranslucent() const {
    const auto current = getCurrentDesign();
    return current && current->isTranslucent();
}

void clsCollDesigns::draw(clsDrawContext *context) {
    if (const auto current = getCurrentDesign()) current->draw(context);
}

bool clsCollDesigns::translucentDraw(clsDrawContext *context,
                                     std::shared_ptr<clsUpdateArea> &updateArea) {
    const auto current = getCurrentDesign();
    // Without a current design updateArea is left as it came.
    return current && current->translucentDraw(context, updateArea);
}

bool clsCollDesigns::setProperty(int32_t propertyId, const QVariant &value) {
    const auto current = getCurrentDesign();
    return current && current->setProperty(propertyId, value);
}

bool clsCollDesigns::isPropertyEditable(int32_t propertyId) const {
    const auto current = getCurrentDesign();
    return current && current->isPropertyEditable(propertyId);
}

QVariant clsCollDesigns::getProperty(int32_t propertyId) const {
    const auto current = getCurrentDesign();
    return current ? current->getProperty(propertyId) : QVariant();
}

bool clsCollDesigns::isPropertyTrue(int32_t propertyId) const {
    const auto current = getCurrentDesign();
    return current && current->isPropertyTrue(propertyId);
}
