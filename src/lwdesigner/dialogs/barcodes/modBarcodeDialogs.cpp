/*
 * Connects the barcode dialogs to the rest of the designer through callbacks. The property-dialog
 * table gets a maker for each barcode editor, and two data controls get the same launcher for the
 * special-character chooser.
 */
#include "modBarcodeDialogs.h"

#include "frmBarcode.h"
#include "frmBarcode2d.h"
#include "frmInsertCharacterCode.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "lwdesigner/editors/ucSelectDBField.h"

namespace modBarcodeDialogs {
void registerBarcodeDialogs() {
    // The table holds makers, not dialogs: each call of one creates a new dialog.
    modPropertyDialogs::addDialogMaker(modPropertyEditor::Editor::Barcode,
                                       [] { return std::make_shared<frmBarcode>(); });
    modPropertyDialogs::addDialogMaker(modPropertyEditor::Editor::Barcode2d,
                                       [] { return std::make_shared<frmBarcode2d>(); });
    ucSCBox::setSpecialCharLauncher(
        [](QWidget *owner) { return modDialogs::showInsertSpecialCharDialog(owner); });
    ucSelectDBField::setSpecialCharLauncher(
        [](QWidget *owner) { return modDialogs::showInsertSpecialCharDialog(owner); });
}

// Only the launchers are cleared; the two makers stay registered.
void unregisterBarcodeDialogs() {
    ucSCBox::setSpecialCharLauncher(nullptr);
    ucSelectDBField::setSpecialCharLauncher(nullptr);
}
} // namespace modBarcodeDialogs
