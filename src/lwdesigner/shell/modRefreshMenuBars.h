// Which entries of the main window's menu bar and of the canvas context menu are enabled and
// ticked, as data. The menu bar's rules read the document window's state; the context menu has
// no rule of its own: it copies the states its main-menu twins have when it opens.
#pragma once
#include "ControlStates.h"

class MainWindowServices;

namespace modRefreshMenuBars {
// The last document window closed: every entry of the document's commands disabled; Ruler,
// Grid, Front Side and Back Side unticked (Double Sided, Lock Objects and Layers keep theirs).
ControlStates menusForNoDocument();
// A document window opened or became active: the document's File, View, Insert, ID Module and
// Window entries and Lock Objects enabled, whatever the document (the data-source entries too).
// Edit and Arrange wait for the next refresh.
ControlStates documentMenus();
// After every change: File (data-source entries, the Double Sided tick), Edit, Arrange, View
// and the Insert menu's barcode and data-source entries with the toolbox's barcode buttons.
// Without a selection collection the Edit and Arrange entries are left as they are.
ControlStates menuState(const DesignerState &state);
// The four data-source entries; none (no document window) disables them.
ControlStates databaseMenuItems(const DesignerState *state);

// The canvas context menu's three forms: one object selected, several, none (layer level).
enum class PopupVariant { One, Several, None };
PopupVariant popupVariantFor(int32_t selected);
// The main-menu entries the context menu copies from (and their ticks).
QStringList popupTwinKeys();
// Each of the 34 items shown or hidden for the variant, and each shown item's enabled state
// (Lock Objects: its tick) copied from its twin in `mainMenu`, which holds the main-menu
// entries' current states. Sub-menu headers are never disabled.
ControlStates popupMenuState(PopupVariant variant, const ControlStates &mainMenu);

// The main window's hidden context menu made visible (all 34 items shown again) or hidden (the
// items keep the variant they had).
void setPopupMenuVisible(MainWindowServices &main, bool show);
// The variant's pictures attached while every item shows, then its items hidden and the states
// of the main-menu twins copied.
void preparePopupMenu(MainWindowServices &main, PopupVariant variant);
inline void prepareObjectPopupMenu(MainWindowServices &main) {
    preparePopupMenu(main, PopupVariant::One);
}
inline void prepareObjectsPopupMenu(MainWindowServices &main) {
    preparePopupMenu(main, PopupVariant::Several);
}
inline void prepareLayersPopupMenu(MainWindowServices &main) {
    preparePopupMenu(main, PopupVariant::None);
}
} // namespace modRefreshMenuBars
