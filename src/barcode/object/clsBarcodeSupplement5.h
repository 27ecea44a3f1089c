// The 5-digit add-on of the EAN/UPC family, code type 6: 47 modules.
#pragma once
#include "clsBarcodeSupplement.h"

class clsBarcodeSupplement5 : public clsBarcodeSupplement {
public:
    clsBarcodeSupplement5();
};
