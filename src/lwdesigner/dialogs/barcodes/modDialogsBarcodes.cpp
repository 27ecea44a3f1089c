/*
 * Runs the identifier list as a local dialog and reduces its outcome to one string, empty unless
 * OK was taken.
 */
#include "modDialogsBarcodes.h"

#include "frmUccAIList.h"
#include "platform/uiwidgets/DialogRunner.h"

namespace modDialogsBarcodes {
QString showUccAIListDialog(const QString &startingAI) {
    frmUccAIList list;
    list.initializeUI(startingAI);
    common::runDialog(list);
    return list.isOkClicked() ? list.getCode() : QString();
}
} // namespace modDialogsBarcodes
