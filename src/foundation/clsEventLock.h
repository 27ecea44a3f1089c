// A scoped hold on one event queue: raises its count by exactly one while held, and lets go when
// unlocked, locked on another queue, or ended.
#pragma once
#include "clsEventQueue.h"

#include <memory>

class clsEventLock {
public:
    clsEventLock() = default;
    explicit clsEventLock(std::shared_ptr<clsEventQueue> queue) { lockEvents(std::move(queue)); }
    clsEventLock(const clsEventLock &) = delete;
    clsEventLock &operator=(const clsEventLock &) = delete;
    ~clsEventLock() { unlockEvents(); }

    void lockEvents(std::shared_ptr<clsEventQueue> queue);
    void unlockEvents();

private:
    std::shared_ptr<clsEventQueue> m_queue;
};
