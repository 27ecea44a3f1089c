// Reading one numeric value element of a record (internal to the property records).
#pragma once
#include "foundation/modStringHandler.h"
#include "platform/vb/VbNumber.h"

#include <cstdint>

namespace graphics_detail {
// The first element of the tag read as a number and rounded to a whole number (halves to even);
// a missing element reads 0. False, and the field kept, when the number does not fit.
inline bool readTaggedInt(const QString &text, const QString &tag, int32_t &field) {
    bool overflow = false;
    const int32_t value =
        vb::cLng(modStringHandler::readTaggedValue(text, tag).toDouble(), &overflow);
    if (overflow) return false;
    field = value;
    return true;
}
} // namespace graphics_detail
