// The barcode dialogs' side of the designer's start-up: their entries in the property-dialog
// table and the special-character chooser behind the data boxes' "Insert &Special Char..."
// buttons.
#pragma once

namespace modBarcodeDialogs {
// Called once at start-up, after modPropertyDialogs::registerPropertyDialogs.
void registerBarcodeDialogs();
// The special-character chooser taken back from the data boxes (their buttons open nothing).
void unregisterBarcodeDialogs();
} // namespace modBarcodeDialogs
