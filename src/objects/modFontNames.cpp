/*
 * Collects the screen's font names into one process-wide list and serves combo boxes and callers
 * from it; initializeFontNames has to run first.
 */
#include "modFontNames.h"

#include "foundation/clsMousePointer.h"
#include "foundation/modUtilities.h"
#include "platform/devices/Screen.h"

#include <optional>

namespace modFontNames {
namespace {
// The process-wide list: none until start-up builds it.
std::optional<QStringList> g_fontNames;
} // namespace

void initializeFontNames() {
    clsMousePointer pointer;
    pointer.showWaitingState();
    // Replaces any earlier list with an empty one, so a repeated call does not add the names
    // twice.
    g_fontNames.emplace();
    const int count = devices::Screen::FontCount();
    for (int i = 0; i < count; ++i) g_fontNames->append(devices::Screen::Fonts(i));
    pointer.restorePreviousState();
}

void fillFontNameList(controls::IListControl *combo) {
    if (!combo || !g_fontNames || g_fontNames->isEmpty()) return;
    modUtilities::fillListFromCollection(combo, *g_fontNames);
}

QStringList getFontNames() {
    return g_fontNames.value_or(QStringList());
}
} // namespace modFontNames
