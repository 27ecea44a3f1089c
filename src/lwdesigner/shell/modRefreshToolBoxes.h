// The toolbox as data: which tool buttons can be used, and the Insert menu's entries that follow
// the data source. What the property band shows is the band's own (PropertyBand).
#pragma once
#include "ControlStates.h"

namespace modRefreshToolBoxes {
// Every toolbox button enabled or disabled.
ControlStates toolBoxState(bool enabled);

// The Insert menu's two "From Database" entries.
ControlStates insertDatabaseItems(bool sourceHasTables);
} // namespace modRefreshToolBoxes
