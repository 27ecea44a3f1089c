// ISSN, code type 4: a serial number in three groups (4, 3 and 2 digits) as an EAN-13 symbol with
// the prefix 977, under the title "ISSN" with the ISSN check character of its first seven digits.
#pragma once
#include "clsStandardNumberSymbology.h"

class clsBarcodeIssn : public clsStandardNumberSymbology {
public:
    clsBarcodeIssn();
};
