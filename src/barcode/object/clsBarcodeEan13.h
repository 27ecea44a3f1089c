// EAN-13, code type 2: 12 digits and the check digit in 95 modules, the first digit given by the
// parity of the next six; in the extended style it stands left of the guard bars. The ISBN and
// ISSN symbologies draw through an inner object of this class.
#pragma once
#include "clsEanUpcSymbology.h"

class clsBarcodeEan13 : public clsEanUpcSymbology {
public:
    clsBarcodeEan13();
};
