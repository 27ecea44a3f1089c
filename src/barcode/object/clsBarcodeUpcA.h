// UPC-A, code type 0: 11 digits and the check digit in 95 modules; in the extended style the
// number-system digit and the check digit stand beside the guard bars.
#pragma once
#include "clsEanUpcSymbology.h"

class clsBarcodeUpcA : public clsEanUpcSymbology {
public:
    clsBarcodeUpcA();
};
