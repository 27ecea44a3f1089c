// The launcher of the Database Settings dialog on a document's data source. The dialog stands
// over the owner it is given (the active window when none is).
#pragma once
#include <memory>

class clsDocument;
class QWidget;

namespace modDialogs {
// Shows the Database Settings dialog on the document's settings; on OK the dialog's settings
// become the document's, are synchronised for editing and the document needs saving (no undo
// record). False at once without a document or settings, and after Cancel.
bool showDBSettingsDialog(const std::shared_ptr<clsDocument> &document, QWidget *owner = nullptr);
} // namespace modDialogs
