/*
 * Classifies an AI by its last character; an empty one matches neither.
 */
#include "clsUccAIRow.h"

bool clsUccAIRow::containsLotNumber() const {
    return m_ai.endsWith(u'x', Qt::CaseInsensitive);
}

bool clsUccAIRow::containsDecimalInfo() const {
    return m_ai.endsWith(u'y', Qt::CaseInsensitive);
}
