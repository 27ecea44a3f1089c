// The opening of a property dialog under way: how the changes its dialog makes are shown and
// recorded, as the caller of an opener passes them (the document window passes modChangeRecords,
// which builds every undo record of the designer). Apply is pressed inside the dialog, which
// cannot name that caller in a library above this one, so its records are held here only while
// the opening runs; a group's member dialogs open inside it and repaint through the same.
#pragma once
#include <functional>
#include <memory>

class clsDocument;
class clsObject;

namespace modPropertyOpening {
// A record left empty is not made, and a change to record is then reported as a failure.
struct Records {
    // Apply: the area before and after repainted, nothing recorded.
    std::function<void(const std::shared_ptr<clsDocument> &document, const clsObject &before,
                       const clsObject &after)>
        repaint;
    // One modify-object record from the state before to the object's own, the area repainted.
    std::function<bool(const std::shared_ptr<clsDocument> &document, const clsObject &before,
                       const std::shared_ptr<clsObject> &object)>
        changed;
    // One add-object record of the object added at the front of the current layer, its area
    // repainted.
    std::function<bool(const std::shared_ptr<clsDocument> &document,
                       const std::shared_ptr<clsObject> &object)>
        added;
};

// Holds the records for as long as it lives; an opening inside another gives the outer one's
// back when it ends.
class Opening {
public:
    explicit Opening(const Records &records);
    ~Opening();
    Opening(const Opening &) = delete;
    Opening &operator=(const Opening &) = delete;

private:
    const Records *m_previous;
};

// The records of the opening under way; none outside an opening.
const Records *current();
} // namespace modPropertyOpening
