// The launchers of the data-source dialogs and the routines the designer installs for them: the
// Database Settings command of the main window and the editor of free connection strings.
#pragma once
#include <QString>
#include <memory>

class clsDocument;
class QWidget;

namespace modDialogs {
// Shows the Database Settings dialog on the document's settings; on OK the dialog's settings
// become the document's, are synchronised for editing and the document needs saving (no undo
// record). False at once without a document or settings, and after Cancel.
bool showDBSettingsDialog(const std::shared_ptr<clsDocument> &document);
// Shows Insert DB Field on the document's text fields, or on the fields that can hold a picture;
// the chosen field as a tag ("<<" name ">>"), or "" after Cancel, without a document or when no
// field was chosen. The dialog stands over the owner (the main window when none is given).
QString showInsertDBFieldDialog(const std::shared_ptr<clsDocument> &document, bool imageFieldsOnly,
                                QWidget *owner = nullptr);
} // namespace modDialogs

namespace modDialogsData {
// Installs the main window's "mnuDBSettings_Click", "mnuDBRecordSelection_Click" and
// "mnuDBAddNewRecord_Click", and the connection-string editor behind the Build button.
void install();
} // namespace modDialogsData
