#include "modDialogsColors.h"

#include "frmColors.h"
#include "graphics/modColor.h"

#include <QApplication>

namespace modDialogs {
namespace {
ColorsDialogRunner &runner() {
    static ColorsDialogRunner r;
    return r;
}
constexpr int32_t kBlue = 0xFF0000;
} // namespace

void setColorsDialogRunner(ColorsDialogRunner r) {
    runner() = std::move(r);
}

int32_t showColorsDialog(int64_t color) {
    int32_t start = int32_t(color);
    if (color < 0)
        start = modColor::translateColor(color, kBlue);
    else if (color > 0xFFFFFF)
        start = kBlue;
    if (start < 0 || start > 0xFFFFFF) start = kBlue;
    int32_t chosen = start;
    {
        frmColors dialog(QApplication::activeWindow());
        dialog.setColorInRGBLong(start);
        if (runner())
            runner()(dialog);
        else
            dialog.exec();
        if (dialog.getExitStatus()) chosen = dialog.getColorInRGBLong();
    }
    return modColor::replaceReservedColor(chosen);
}
} // namespace modDialogs
