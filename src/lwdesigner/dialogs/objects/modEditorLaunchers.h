// The dialogs the editing panels open through their hooks, installed by the dialogs that hold
// those panels: the Insert Symbol dialog of the rich-text panel, and the Insert Database Field and
// Database Settings dialogs of the field picker. The panels live in a library below the dialogs
// they open, so they cannot call them.
#pragma once

namespace modEditorLaunchers {
void install();
// Every hook installed here emptied again.
void uninstall();
} // namespace modEditorLaunchers
