// Registers the barcode object library: the linear barcode as the label object of type 7 and the
// 2D barcode as that of type 16, their persistent classes with the class factory ("clsBarcode",
// "clsBarcodeProperties", "clsHRTextProperties", "clsBarcode2d"), the maker of the process-wide
// application-identifier table, that table for the UCC/EAN-128 encoder, and the special-character
// codes for the string helpers. The programs (at start-up) and tests call it once.
#pragma once

namespace modBarcodeClasses {
void registerBarcodeClasses();
}
