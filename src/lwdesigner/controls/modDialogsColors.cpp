/*
 * Runs frmColors on a start colour within 24 bits, through the hook if one is set, and passes the
 * result through replaceReservedColor. The start colour is also what a cancel returns: -1 opens on
 * blue, and a cancel then yields that blue, not -1.
 */
#include "modDialogsColors.h"

#include "frmColors.h"
#include "graphics/modColor.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QApplication>

namespace modDialogs {
namespace {
ColorsDialogRunner &runner() {
    static ColorsDialogRunner r;
    return r;
}
// Pure blue in the order 0xBBGGRR.
constexpr int32_t kBlue = 0xFF0000;
} // namespace

void setColorsDialogRunner(ColorsDialogRunner r) {
    runner() = std::move(r);
}

int32_t showColorsDialog(int64_t color) {
    // A system colour (below 0) or a value beyond 24 bits opens on pure blue.
    const int32_t start = color < 0 || color > 0xFFFFFF ? kBlue : int32_t(color);
    int32_t chosen = start;
    {
        frmColors dialog(QApplication::activeWindow());
        dialog.setColorInRGBLong(start);
        if (runner())
            runner()(dialog);
        else
            common::runDialog(dialog);
        if (dialog.getExitStatus()) chosen = dialog.getColorInRGBLong();
    }
    return modColor::replaceReservedColor(chosen);
}
} // namespace modDialogs
