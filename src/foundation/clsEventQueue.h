// A form's lock count: while it is above 0 the form's change handlers ignore the changes the
// form makes to its own controls.
#pragma once
#include <cstdint>

class clsEventQueue {
public:
    void lockEvents();   // the count stops at the largest 32-bit value
    void unlockEvents(); // no floor at 0: an unlock at 0 makes the count negative
    bool areEventsLocked() const { return m_count > 0; }

private:
    int32_t m_count = 0;
};
