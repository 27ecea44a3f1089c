// The launcher of Insert DB Field and the routine the designer installs for the data-source
// dialogs: the editor of free connection strings (Database Settings is modDialogsDBSettings').
// Each dialog stands over the owner it is given (the active window when none is); the commands
// that open them on the active document are the editing library's (modDocumentCommands).
#pragma once
#include <QString>
#include <memory>

class clsDocument;
class QWidget;

namespace modDialogs {
// Shows Insert DB Field on the document's text fields, or on the fields that can hold a picture;
// the chosen field as a tag ("<<" name ">>"), or "" after Cancel, without a document or when no
// field was chosen. The dialog stands over the owner (the active window when none is given).
QString showInsertDBFieldDialog(const std::shared_ptr<clsDocument> &document, bool imageFieldsOnly,
                                QWidget *owner = nullptr);
} // namespace modDialogs

namespace modDialogsData {
// Installs the connection-string editor behind the Build button; uninstall empties it again.
void install();
void uninstall();
} // namespace modDialogsData
