// lwdesigner/ui/print/modPreviewDialogs.h: the print preview's launcher, and what the designer
// installs at start-up for it: File > Print Preview on the active document window.
#pragma once
#include <memory>

class clsDocument;
class QWidget;

namespace modPreviewDialogs {
// Previews the document in a fresh Print Preview window shown modally; true when it was shown.
// The document the preview ended on (another one may have been opened there) is written back.
bool showPreviewDialog(std::shared_ptr<clsDocument> &document, QWidget *owner = nullptr);
// "mnuPagePreview_Click" in the shell's command table.
void install();
} // namespace modPreviewDialogs
