// lwdesigner/ui/print/modPreviewLaunchers.h: what the print preview calls through a hook: the
// print task that renders one page, the Print dialog, and the database editor of a library above
// this one. The designer installs them at start-up (modPrintDialogs::installPrinting); a dialog
// not installed opens nothing and answers false. Page Setup, Print Options and the record
// dialogs the preview calls itself.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class clsDBRecordset;
class clsDocument;
class QWidget;
namespace devices {
class Surface;
}

namespace modPreviewLaunchers {
// The print task that renders pages first to last (0-based) of the side on the picture, its
// scale in mils: true unless the user cancelled the run or it could not be started. A run the
// user stopped answers true, keeping what was drawn.
using PageRenderer = std::function<bool(
    const std::shared_ptr<clsDocument> &document, const std::shared_ptr<devices::Surface> &picture,
    const std::shared_ptr<clsDBRecordset> &records, int32_t firstPage, int32_t lastPage,
    int32_t side, bool showPrompts)>;

struct Launchers {
    Launchers();
    // The page renderer; renderWithEngine until another is installed.
    PageRenderer renderPages;
    // The database editor (a library above this one); none installed opens nothing.
    std::function<void(const std::shared_ptr<clsDocument> &, QWidget *owner)> showDBEditorDialog;
    // Print: whether the document was printed; modified set when the dialog changed it.
    std::function<bool(const std::shared_ptr<clsDocument> &, bool recordButton, bool &modified,
                       QWidget *owner)>
        showPrintDialog;
};
Launchers &launchers();

// The page drawn by the print engine's preview of one page, the document's print-as-graphics
// setting applied, while the stop test installed now is asked per label: true unless that test
// discarded the run.
bool renderWithEngine(const std::shared_ptr<clsDocument> &document,
                      const std::shared_ptr<devices::Surface> &picture,
                      const std::shared_ptr<clsDBRecordset> &records, int32_t firstPage,
                      int32_t lastPage, int32_t side, bool showPrompts);
} // namespace modPreviewLaunchers
