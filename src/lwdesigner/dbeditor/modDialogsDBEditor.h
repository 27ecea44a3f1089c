// The launcher of the database editor and the data-source dialog's View Data and New that open it
// (the main window's "Edit Database" is installed with the designer, app/modDesignerSetup).
#pragma once
#include <memory>

class clsDocument;
class QWidget;

namespace modDialogs {
// Opens the editor modally on the document's data source. Nothing without a document or its
// settings; "Please verify the database settings." and no editor when no connection opens.
// When the editor closes its settings go back into the document's, which are then checked
// again for editing; no undo step is recorded and the document is not marked as changed. The
// editor stands over the owner (the active window when none is given).
void showDBEditorDialog(const std::shared_ptr<clsDocument> &document, QWidget *owner = nullptr);
} // namespace modDialogs

namespace modDialogsDBEditor {
// Installs the data-source dialog's editor launcher; uninstall empties it again.
void install();
void uninstall();
} // namespace modDialogsDBEditor
