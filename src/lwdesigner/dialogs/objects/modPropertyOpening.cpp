/*
 * Keeps one pointer to the innermost opening's records; nested openings restore the previous one
 * in reverse order.
 */
#include "modPropertyOpening.h"

namespace modPropertyOpening {
namespace {
const Records *&held() {
    static const Records *open = nullptr;
    return open;
}
} // namespace

Opening::Opening(const Records &records) : m_previous(held()) {
    // Only the address is kept, so the records must outlive the Opening.
    held() = &records;
}

Opening::~Opening() {
    held() = m_previous;
}

const Records *current() {
    return held();
}
} // namespace modPropertyOpening
