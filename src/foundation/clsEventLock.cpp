/*
 * Releases the held queue before taking another, so one lock never holds two.
 */
#include "clsEventLock.h"

void clsEventLock::lockEvents(std::shared_ptr<clsEventQueue> queue) {
    unlockEvents();
    if (!queue) return;
    m_queue = std::move(queue);
    m_queue->lockEvents();
}

void clsEventLock::unlockEvents() {
    if (!m_queue) return;
    m_queue->unlockEvents();
    m_queue.reset();
}
