// Which buttons of the main toolbar and of the arrange toolbar are enabled and pressed, and
// whether the colour controls can be used, as data.
#pragma once
#include "ControlStates.h"

namespace modRefreshToolBars {
// No document: every main-toolbar button but New and Open, every arrange button and the four
// colour controls disabled.
ControlStates toolBarsForNoDocument();
// A document opened or activated: Save, the printing, view, side and data-source buttons and
// Lock Objects enabled (Undo, Redo and the clipboard buttons wait for the next refresh), and the
// colour controls.
ControlStates documentToolBars();
// After every change: the main toolbar (Layers, data-source, side and edit buttons) and the
// arrange toolbar with the Lock Objects tick of the menu. Without a selection collection the
// edit and arrange buttons are left as they are.
ControlStates toolBarState(const DesignerState &state);
// The four data-source buttons; none (no document window) disables them.
ControlStates databaseButtons(const DesignerState *state);
// The Front Side and Back Side buttons: usable and pressed by the document's sides; none (no
// document window) neither.
ControlStates sideButtons(const DesignerState *state);
// The Layers button pressed while the layers window is wanted.
ControlStates layersButton(bool showLayers);
// The Lock Objects tick of the Arrange menu and the pressed state of its button.
ControlStates lockObjectsState(bool locked);
} // namespace modRefreshToolBars
