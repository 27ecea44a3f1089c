// objects/modFontNames.h: the names of the installed screen fonts, collected once at start-up so
// that every font-name picker is filled from one list without asking the platform again.
#pragma once
#include "foundation/ControlAdapters.h"

#include <QStringList>

namespace modFontNames {
// Builds the list anew (each screen font once, in the screen's order).
void initializeFontNames();
// Clears the combo box and fills it with the names, the first selected; leaves it as it was
// when there is no box, the list was never built, or it holds no name.
void fillFontNameList(controls::IListControl *combo);
// The names as built; empty before the first initializeFontNames.
QStringList getFontNames();
} // namespace modFontNames
