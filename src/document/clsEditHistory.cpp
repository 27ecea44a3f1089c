/*
 * Keeps the undo and redo lists of a document and moves records between them. A new change goes on
 * top of the backward list; undo takes the top record, lets it change the document and puts the
 * same record on the forward list, and redo does the reverse. Each step that moves a record sets
 * the change flag, even when an undo leads back to the saved contents.
 */
#include "clsEditHistory.h"

#include "EditOperationType.h"
#include "clsCollDesigns.h"
#include "clsDesign.h"
#include "foundation/modDefaults.h"

namespace {
// List items count from 1; an empty list or an item of another class gives 0.
int32_t typeOfFirst(const clsArrayList &list) {
    if (list.getNumberOfItems() < 1) return 0;
    const auto first = std::dynamic_pointer_cast<clsEditOperation>(list.getItem(1));
    return first ? first->getOperationType() : 0;
}
} // namespace

void clsEditHistory::pushOperation(clsEditOperationPtr operation) {
    const int32_t count = m_backward->getNumberOfItems();
    // At level 20 with 20 records, item 20, the oldest, goes before the push, so the count is 20
    // again.
    const int32_t level = modDefaults::getDefaultUndoRedoLevel();
    // Exactly one record goes, however far a lowered level lies below the count.
    if (count >= level) m_backward->remove(count);
    m_backward->push(std::move(operation));
    // The undone records hold positions that were right before this change, so redoing them after
    // it could hit the wrong layer or object.
    m_forward->clear();
    m_needToSave = true;
}

void clsEditHistory::undoLastOperation() {
    const auto operation = std::dynamic_pointer_cast<clsEditOperation>(m_backward->pop());
    if (!operation) return;
    operation->undoOperation(); // moved on even when the undo failed half-way
    m_forward->push(operation);
    m_needToSave = true;
}

void clsEditHistory::redoLastUndo() {
    const auto operation = std::dynamic_pointer_cast<clsEditOperation>(m_forward->pop());
    if (!operation) return;
    operation->redoOperation();
    m_backward->push(operation);
    m_needToSave = true;
}

void clsEditHistory::assignObject(const clsEditHistory &other) {
    if (&other == this) return;
    // New lists instead of cleared ones: whoever holds a list from getBackwardHistory keeps its
    // old contents.
    m_backward = std::make_shared<clsArrayList>();
    m_forward = std::make_shared<clsArrayList>();
    m_backward->assignObject(*other.getBackwardHistory());
    m_forward->assignObject(*other.getForwardHistory());
    m_needToSave = other.needToSave();
}

int32_t clsEditHistory::getPreviousOperationType() const {
    return typeOfFirst(*m_backward);
}

int32_t clsEditHistory::getNextOperationType() const {
    return typeOfFirst(*m_forward);
}

bool clsEditHistory::setHeldProperty(int32_t design, int32_t side, int32_t propertyId,
                                     const QVariant &value) {
    bool taken = false;
    for (const auto &list : {m_backward, m_forward}) {
        for (int32_t i = 1; i <= list->getNumberOfItems(); ++i) {
            const auto record = std::dynamic_pointer_cast<clsEditOperation>(list->getItem(i));
            if (!record) continue;
            // A rescale keeps every design, the other records one side of one design.
            for (const auto &designs : {record->getOldDesigns(), record->getNewDesigns()}) {
                const auto *held = dynamic_cast<const clsCollDesigns *>(designs.get());
                const auto heldDesign = held ? held->getDesign(design) : nullptr;
                const auto layers = heldDesign ? heldDesign->getLayers(side) : nullptr;
                if (layers && layers->setProperty(propertyId, value)) taken = true;
            }
            // Defining a rescale sets no design index or side, and its designs were served above;
            // of the other types, only records of the asked side go on.
            if (record->getOperationType() == EditOperationType::RescaleDocument ||
                record->getDesignIndex() != design || record->getDesignSide() != side)
                continue;
            for (const auto &layer : {record->getOldLayerState(), record->getNewLayerState()})
                if (layer && layer->setProperty(propertyId, value)) taken = true;
            for (const auto &object : {record->getOldObjectState(), record->getNewObjectState()})
                if (object && object->setProperty(propertyId, value)) taken = true;
        }
    }
    return taken;
}
