/*
 * Counts locks and unlocks, stopping at the 32-bit limits to avoid signed overflow.
 */
#include "clsEventQueue.h"

#include <limits>

void clsEventQueue::lockEvents() {
    if (m_count < std::numeric_limits<int32_t>::max()) ++m_count;
}

void clsEventQueue::unlockEvents() {
    if (m_count > std::numeric_limits<int32_t>::min()) --m_count;
}
