// The launcher of the database editor and the commands that open it: the main window's
// "Edit Database" and the data-source dialog's View Data and New.
#pragma once
#include <memory>

class clsDocument;

namespace modDialogs {
// Opens the editor modally on the document's data source. Nothing without a document or its
// settings; "Please verify the database settings." and no editor when no connection opens.
// When the editor closes its settings go back into the document's, which are then checked
// again for editing; no undo step is recorded and the document is not marked as changed.
void showDBEditorDialog(const std::shared_ptr<clsDocument> &document);
} // namespace modDialogs

namespace modDialogsDBEditor {
// Installs "mnuDBEditor_Click" and the data-source dialog's editor launcher.
void install();
} // namespace modDialogsDBEditor
