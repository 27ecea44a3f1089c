// "Run a step, report a failure, go on": for routines whose failing steps are skipped so that the
// rest still runs. A step that throws is dropped (false); debug builds log where it was and what it
// threw.
#pragma once
#include <exception>
#include <source_location>

namespace modResumeNext {
// Debug builds: one debug line naming the step's place and, when known, what it threw.
void logSkipped(const std::source_location &where, const char *what);

template <typename Step>
bool step(Step &&action, const std::source_location &where = std::source_location::current()) {
    try {
        action();
        return true;
    } catch (const std::exception &failure) {
        logSkipped(where, failure.what());
    } catch (...) {
        logSkipped(where, nullptr);
    }
    return false;
}
} // namespace modResumeNext
