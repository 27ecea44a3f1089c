// The 2-digit add-on of the EAN/UPC family, code type 7: 20 modules.
#pragma once
#include "clsBarcodeSupplement.h"

class clsBarcodeSupplement2 : public clsBarcodeSupplement {
public:
    clsBarcodeSupplement2();
};
