// The symbology object of each code type, and the dialog's list of symbologies.
#pragma once
#include "IBarcodeSymbology.h"

#include <memory>

namespace controls {
class IListControl;
}

namespace modBarcodeSymbologies {
// A new object of the code type's class (0-18); none for any other code type.
std::shared_ptr<IBarcodeSymbology> createSymbology(int32_t codeType);
} // namespace modBarcodeSymbologies

namespace modBarcode {
// Fills the list with the identifiers of code types 0 to 18, each item's data its code type; in a
// sorted list the items stand in order of their names. Item 0 is selected when nothing is.
void fillSymbologyList(controls::IListControl *list);
} // namespace modBarcode
