/*
 * Keeps a stack of the objects being read and one noted failure, both per thread, so readers on
 * different threads do not mix. Reading objects push and pop in scope order.
 */
#include "modReadingPlace.h"

#include <vector>

namespace modReadingPlace {
namespace {
struct State {
    std::vector<const clsObject *> reading;
    const clsObject *failed = nullptr;
};

State &state() {
    thread_local State s;
    return s;
}
} // namespace

Reading::Reading(const clsObject *object) {
    state().reading.push_back(object);
}

Reading::~Reading() {
    state().reading.pop_back();
}

void noteFailure() {
    State &s = state();
    // The bottom of the stack is the outermost object: a failure in a member of a group notes the
    // group.
    if (!s.failed && !s.reading.empty()) s.failed = s.reading.front();
}

const clsObject *failedObject() {
    return state().failed;
}

void clear() {
    state().failed = nullptr;
}
} // namespace modReadingPlace
