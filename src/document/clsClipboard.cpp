/*
 * Replaces the clipboard's list with the given selection, clearing it first so that no selection
 * leaves it empty.
 */
#include "clsClipboard.h"

void clsClipboard::copySelection(const clsCollObj *selectedObjects, int32_t activePosition,
                                 const clsBoundingBox *) {
    m_copiedObjects->clearAllObjects();
    if (selectedObjects) m_copiedObjects->assignObject(*selectedObjects);
    m_copiedObjects->setActiveObjectIndex(activePosition);
}
