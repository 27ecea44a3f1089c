// "Run a step, report a failure, go on": for routines whose failing steps are skipped so that the
// rest still runs. A step that throws is dropped (false); debug builds log where it was and what it
// threw. A caller that reports the failure takes its error number as well.
#pragma once
#include <exception>
#include <source_location>
#include <utility>

namespace modResumeNext {
// A failure that names the error number it is reported with.
struct Failure : std::exception {
    explicit Failure(int number = 5) : errorNumber(number) {}
    const char *what() const noexcept override { return "a failure with its error number"; }
    int errorNumber;
};

// Debug builds: one debug line naming the step's place and, when known, what it threw.
void logSkipped(const std::source_location &where, const char *what);

// As step below; errorNumber is then the failure's: a Failure's own, 5 (invalid procedure call)
// for anything else thrown, 0 when the step ran.
template <typename Step>
bool step(Step &&action, int &errorNumber,
          const std::source_location &where = std::source_location::current()) {
    errorNumber = 0;
    try {
        action();
        return true;
    } catch (const Failure &failure) {
        errorNumber = failure.errorNumber;
        logSkipped(where, failure.what());
    } catch (const std::exception &failure) {
        errorNumber = 5;
        logSkipped(where, failure.what());
    } catch (...) {
        errorNumber = 5;
        logSkipped(where, nullptr);
    }
    return false;
}

template <typename Step>
bool step(Step &&action, const std::source_location &where = std::source_location::current()) {
    int errorNumber = 0;
    return step(std::forward<Step>(action), errorNumber, where);
}
} // namespace modResumeNext
