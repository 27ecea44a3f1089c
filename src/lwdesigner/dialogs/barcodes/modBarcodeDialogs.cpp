#include "modBarcodeDialogs.h"

#include "frmBarcode.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"

namespace modBarcodeDialogs {
void registerBarcodeDialogs() {
    modPropertyDialogs::addDialogMaker(modPropertyEditor::Editor::Barcode,
                                       [] { return std::make_shared<frmBarcode>(); });
}
} // namespace modBarcodeDialogs
