#include "modMainWindowSetup.h"

#include "modPropertyBar.h"
#include "modRefreshUIControls.h"

namespace modMainWindowSetup {
void install() {
    modRefreshUIControls::install();
    modPropertyBar::install();
}

void uninstall() {
    modRefreshUIControls::uninstall();
    modPropertyBar::uninstall();
}
} // namespace modMainWindowSetup
