// The special characters of barcode data, written as tags "[[" mnemonic "]]": the control
// characters 0-31 and 127 ("NUL" ... "US", "DEL"), the function characters FNC1 to FNC4 (codes
// -1 to -4) and the extended codes 128-255 (their number as mnemonic). Mnemonics compare with
// their case.
#pragma once
#include <QString>
#include <cstdint>

class IFlexGrid;

namespace modCharacterTags {
// The code of a mnemonic; a number from 128 to 255 is itself; anything else 0.
int32_t getSpecialCharCode(const QString &mnemonic);
// The mnemonic of a code given in decimal ("13" -> "CR", "-1" -> "FNC1", "200" -> "200"); "" for
// any other code.
QString getSpecialCharMnemonic(const QString &code);
// "Carriage Return", "Function 1", "Extended Code 200"; "" for any other code.
QString getSpecialCharDescription(const QString &code);
// True for the codes that are written as tags (false when the helper library cannot tell).
bool isSpecialChar(int32_t code);
// The list to pick a special character from: "Character" and "Description" for the 165 codes
// 0-31, 127, -1 to -4 and 128-255 in this order, the first row selected.
void fillSpecialCharGrid(IFlexGrid *grid);
} // namespace modCharacterTags
