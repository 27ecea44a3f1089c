#include "platform/devices/Screen.h"

namespace devices {

Screen &screen() {
    static Screen s;
    return s;
}

} // namespace devices
