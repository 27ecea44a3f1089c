/*
 * Holds the one command table that installer and canvas share.
 */
#include "modCanvasEditing.h"

namespace modCanvasEditing {
Commands &commands() {
    static Commands installed;
    return installed;
}
} // namespace modCanvasEditing
