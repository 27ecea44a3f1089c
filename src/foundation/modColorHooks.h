// The two reserved-colour services of the graphics core (modColor) that the preferences and the
// object defaults use. The graphics core lies above the foundation, so start-up installs them.
// Until then a colour passes unchanged, as modColor passes every colour before the screen is
// known, and the custom-colour table is left as it is.
#pragma once
#include <cstdint>

namespace modColorHooks {
struct Services {
    int32_t (*replaceReservedColor)(int32_t color) = nullptr;
    void (*initializeCustomColors)(int32_t (&colors)[16]) = nullptr;
};
void install(const Services &services);
int32_t replaceReservedColor(int32_t color);
void initializeCustomColors(int32_t (&colors)[16]);
} // namespace modColorHooks
