// EAN-8, code type 17: 7 digits and the check digit in 67 modules.
#pragma once
#include "clsEanUpcSymbology.h"

class clsBarcodeEAN8 : public clsEanUpcSymbology {
public:
    clsBarcodeEAN8();
};
