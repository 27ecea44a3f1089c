// The print step the record dialogs share: their Print buttons print the document through the
// designer's Print dialog once it is installed (a library above this one), and at once until
// then.
#pragma once
#include <functional>
#include <memory>

class clsDocument;

namespace modDialogs {
// The Print dialog for the document, with or without its record selection button: true when
// something was printed; documentModified tells whether the dialog changed the document. Until
// a Print dialog is installed the document prints at once, every page of its present print
// filter and selection, on its printer, through the print engine.
using PrintDialog = std::function<bool(const std::shared_ptr<clsDocument> &document,
                                       bool showRecordSelection, bool *documentModified)>;
void setPrintDialog(PrintDialog dialog);
bool showPrintDialog(const std::shared_ptr<clsDocument> &document, bool showRecordSelection,
                     bool *documentModified);
// That direct print: every page of the document's present print filter and selection; false
// when nothing was printed (a message says why when the records are missing).
bool printDocumentNow(const std::shared_ptr<clsDocument> &document);
} // namespace modDialogs
