// The colour launcher every colour field picks its colour through: the colour dialog shown
// modally on the given colour.
#pragma once
#include <cstdint>
#include <functional>

class frmColors;

namespace modDialogs {
// Shows the dialog on the colour and returns the colour chosen, or the given one when the user
// cancelled, through the reserved-colour correction. A system colour (a negative value) or a
// value above 0xFFFFFF starts as pure blue.
int32_t showColorsDialog(int64_t color);

// How the dialog is shown: through the designer's dialog runner unless this hook answers it.
using ColorsDialogRunner = std::function<void(frmColors &dialog)>;
void setColorsDialogRunner(ColorsDialogRunner runner); // empty: back to exec
} // namespace modDialogs
