/*
 * Takes date and time from one process-wide replaceable clock, or from the system clock while none
 * is set; existing objects keep their values.
 */
#include "graphics/clsSystemData.h"

namespace {
clsSystemData::Clock &clockSlot() {
    static clsSystemData::Clock clock;
    return clock;
}
} // namespace

clsSystemData::clsSystemData() {
    const QDateTime now = clockSlot() ? clockSlot()() : QDateTime::currentDateTime();
    m_date = now.date();
    m_time = now.time();
}

void clsSystemData::setClock(Clock clock) {
    clockSlot() = std::move(clock);
}
