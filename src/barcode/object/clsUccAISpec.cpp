/*
 * Reads an AI's kind from its last character; an empty one matches neither.
 */
#include "clsUccAISpec.h"

bool clsUccAISpec::containsLotNumber() const {
    return m_ai.endsWith(u'x', Qt::CaseInsensitive);
}

bool clsUccAISpec::containsDecimalInfo() const {
    return m_ai.endsWith(u'y', Qt::CaseInsensitive);
}
