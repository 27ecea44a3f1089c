// The launchers of the data-source dialogs and the routines the designer installs for them: the
// Database Settings command of the main window and the editor of free connection strings.
#pragma once
#include <memory>

class clsDocument;

namespace modDialogs {
// Shows the Database Settings dialog on the document's settings; on OK the dialog's settings
// become the document's, are synchronised for editing and the document needs saving (no undo
// record). False at once without a document or settings, and after Cancel.
bool showDBSettingsDialog(const std::shared_ptr<clsDocument> &document);
} // namespace modDialogs

namespace modDialogsData {
// Installs the main window's "mnuDBSettings_Click", "mnuDBRecordSelection_Click" and
// "mnuDBAddNewRecord_Click", and the connection-string editor behind the Build button.
void install();
} // namespace modDialogsData
