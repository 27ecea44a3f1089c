/*
 * Forwards two colour services to function pointers held in one static Services. install replaces
 * both at once, so a pointer left null in the new set turns that service back into a pass-through
 * or a no-op.
 */
#include "modColorHooks.h"

namespace modColorHooks {
namespace {
Services &installed() {
    static Services services;
    return services;
}
} // namespace

void install(const Services &services) {
    installed() = services;
}

int32_t replaceReservedColor(int32_t color) {
    const auto replace = installed().replaceReservedColor;
    return replace ? replace(color) : color;
}

void initializeCustomColors(int32_t (&colors)[16]) {
    if (const auto initialize = installed().initializeCustomColors) initialize(colors);
}
} // namespace modColorHooks
