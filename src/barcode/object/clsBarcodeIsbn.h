// ISBN, code type 3: a book number in three groups (up to 5, 7 and 6 digits, nine together) as an
// EAN-13 symbol with the prefix 978, under the title "ISBN" with the ISBN-10 check character.
#pragma once
#include "clsStandardNumberSymbology.h"

class clsBarcodeIsbn : public clsStandardNumberSymbology {
public:
    clsBarcodeIsbn();
};
