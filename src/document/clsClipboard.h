// The designer's own clipboard for label objects: private deep copies of the objects last
// copied or cut, pasted any number of times into any open document. Nothing is exchanged with
// the platform's clipboard.
#pragma once
#include "clsCollObj.h"

#include <cstdint>
#include <memory>

class clsBoundingBox;

class clsClipboard {
public:
    // The copies replace the content; the member at the active position becomes active (an
    // out-of-range position leaves none). The document bounds are not used.
    void copySelection(const clsCollObj *selectedObjects, int32_t activePosition,
                       const clsBoundingBox *documentBounds);
    // The clipboard's own list, not a copy: pasting copies again.
    std::shared_ptr<clsCollObj> getCopiedObjects() const { return m_copiedObjects; }
    int32_t getNumOfItems() const { return m_copiedObjects->getNumberOfObjects(); }

private:
    std::shared_ptr<clsCollObj> m_copiedObjects = std::make_shared<clsCollObj>();
};
