/*
 * Runs the dialog only when it accepts the path, and returns that acceptance rather than anything
 * from the run.
 */
#include "modDialogsTextFile.h"

#include "frmDefineTextFormat.h"
#include "platform/uiwidgets/DialogRunner.h"

namespace modDialogs {
bool showDefineTextFormatDialog(const QString &textFilePath, QWidget *owner) {
    frmDefineTextFormat dialog(owner);
    const bool prepared = dialog.setTextFileName(textFilePath);
    if (prepared) common::runDialog(dialog);
    return prepared;
}
} // namespace modDialogs
