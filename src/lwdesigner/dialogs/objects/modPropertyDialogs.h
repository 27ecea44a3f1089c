// The designer's table of object property dialogs behind modPropertyEditor: one dialog per kind,
// made when first asked for and forgotten when it unloads. Filled once at start-up with the
// dialogs of this library; the barcode dialogs, whose forms live in another library, are added
// by theirs. Opening a dialog from a document is modPropertyOpeners'.
#pragma once
#include "objects/modPropertyEditor.h"

#include <functional>
#include <memory>
#include <vector>

class PropertyDialog;

namespace modPropertyDialogs {
// Fills modPropertyEditor's table, and lets the object group and the editing panels reach
// their dialogs (modEditorLaunchers); called once at start-up.
void registerPropertyDialogs();
// Adds the dialog of a kind whose form lives in another library (the barcode dialogs).
using Maker = std::function<std::shared_ptr<PropertyDialog>()>;
void addDialogMaker(modPropertyEditor::Editor editor, Maker maker);
// The kinds that have a dialog here.
std::vector<modPropertyEditor::Editor> registeredEditors();
// Lets go of every dialog made (before the application ends).
void releaseDialogs();
// Lets go of every dialog made and empties what registerPropertyDialogs installed: the label
// objects then have no dialog, the editing panels' hooks open nothing.
void unregisterPropertyDialogs();
} // namespace modPropertyDialogs
