// Reading one whole-number element of a print record (internal to the print records).
#pragma once
#include "foundation/modStringHandler.h"
#include "platform/vb/VbNumber.h"

#include <cstdint>

namespace print_detail {
// The element's number rounded to the nearest whole number (halves to even); the default when
// the element is missing or empty. False, and the field kept, when it does not fit 32 bits.
inline bool readTaggedInt(const QString &text, QStringView tag, int32_t &field,
                          double defaultValue = 0) {
    bool overflow = false;
    const int32_t value =
        vb::cLng(modStringHandler::readTaggedValue(text, tag, defaultValue).toDouble(), &overflow);
    if (overflow) return false;
    field = value;
    return true;
}
} // namespace print_detail
