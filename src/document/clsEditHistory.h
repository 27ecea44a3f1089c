// The undoable changes of one document (backward: item 1 the most recent change; forward:
// item 1 the most recently undone one) and whether the document changed since it was saved.
// The backward list holds at most the preferred undo level of records. Memory only.
#pragma once
#include "clsEditOperation.h"
#include "foundation/clsArrayList.h"

#include <QVariant>
#include <cstdint>
#include <memory>

class clsEditHistory {
public:
    // Records the change just made (the record is kept, not copied); drops the oldest record
    // when the undo level is reached and empties the forward history.
    void pushOperation(clsEditOperationPtr operation);
    void undoLastOperation();
    void redoLastUndo();
    // Both lists copied record by record (the copies share their states) and the flag.
    void assignObject(const clsEditHistory &other);
    int32_t getBackwardHistoryCount() const { return m_backward->getNumberOfItems(); }
    int32_t getForwardHistoryCount() const { return m_forward->getNumberOfItems(); }
    std::shared_ptr<clsArrayList> getBackwardHistory() const { return m_backward; }
    std::shared_ptr<clsArrayList> getForwardHistory() const { return m_forward; }
    // A property one side of a design took outside the history (a print moving the side's
    // counters on, which no undo takes back; side 0 front, 1 back), given as well to what the
    // records keep of that side: the layers, the objects and, for a rescale, the designs. Undo
    // and redo then bring the objects back as they were but for that property. True when any
    // state took it.
    bool setHeldProperty(int32_t design, int32_t side, int32_t propertyId, const QVariant &value);
    // The type of the change Undo (Redo) would take back (make again); 0 when none.
    int32_t getPreviousOperationType() const;
    int32_t getNextOperationType() const;
    void markSaved() { m_needToSave = false; }
    bool needToSave() const { return m_needToSave; }
    void markNeedToSave() { m_needToSave = true; }

private:
    std::shared_ptr<clsArrayList> m_backward = std::make_shared<clsArrayList>();
    std::shared_ptr<clsArrayList> m_forward = std::make_shared<clsArrayList>();
    bool m_needToSave = false;
};
