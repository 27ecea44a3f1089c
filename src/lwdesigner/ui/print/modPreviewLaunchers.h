// lwdesigner/ui/print/modPreviewLaunchers.h: what the print preview calls outside itself: the
// print task that renders one page, and the dialogs its document commands open. The designer
// installs the dialogs it has at start-up (modPreviewDialogs::install); a dialog not installed
// opens nothing and answers false.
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
    // The page renderer; renderWithEngine until another is installed.
    PageRenderer renderPages;
    // Page Setup: true when the user changed the page.
    std::function<bool(const std::shared_ptr<clsDocument> &, QWidget *owner)> showPageSetupDialog;
    // Print Options with its tab mode (0 both tabs): true after OK.
    std::function<bool(const std::shared_ptr<clsDocument> &, int tabMode, QWidget *owner)>
        showPrintOptionsDialog;
    // Record selection (with its own Print button when asked): true after OK.
    std::function<bool(const std::shared_ptr<clsDocument> &, bool printButton, QWidget *owner)>
        showDBRecordSelectionDialog;
    std::function<void(const std::shared_ptr<clsDocument> &, QWidget *owner)> showDBAddNewRecord;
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
