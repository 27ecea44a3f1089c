// Puts the barcode dialogs into the designer's table of property dialogs.
#pragma once

namespace modBarcodeDialogs {
void registerBarcodeDialogs();
} // namespace modBarcodeDialogs
