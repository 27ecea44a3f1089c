/*
 * Both calls pass straight on to modRefreshUIControls; no state is kept here.
 */
#include "modMainWindowSetup.h"

#include "modRefreshUIControls.h"

namespace modMainWindowSetup {
void install() {
    modRefreshUIControls::install();
}

void uninstall() {
    modRefreshUIControls::uninstall();
}
} // namespace modMainWindowSetup
