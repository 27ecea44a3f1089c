// Waiting for the state of another process (a file it writes, a window it shows, a server's job),
// which this process's events do not bring.
#pragma once
#include "WaitBounds.h"

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace lwtest {
// Looks again and again, a pause between two looks that leaves the machine to the other process,
// until the condition holds, at most timeoutMs: whether it held.
inline bool pollUntil(const std::function<bool()> &condition, int timeoutMs = kStateWaitMs,
                      int pauseMs = 50) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(static_cast<unsigned long>(pauseMs));
    }
    return true;
}
} // namespace lwtest
