// What the designer's libraries reach of a part above them, by name. Each is empty until the
// part that owns it installs it at start-up; an empty routine is skipped, as a failing step is.
// The main window calls the parts below it directly; each routine left here is reached from a
// library below the part that answers it, which therefore cannot call it directly:
// - refreshAllControls: the main window's pending refresh runs it (modRefreshUIControls). It is
//   not a direct call yet because others read whether it is installed: saving (modFileSave,
//   shell) asks the main window for the refresh after a save when it is, and otherwise sets the
//   window's caption itself; the main window's Close and Save follow the active window
//   themselves until it is (the shell's tests, which have only the shell's document views); and
//   the editing tests put a count in its place.
// - enableDocumentControls, refreshUIForNoDocument: a document window (docwindow) becoming
//   active, and the last one closing, change the main window's controls.
// - showLayersWindow, closeLayersWindow: editing's modDocumentState shows and closes the layers
//   window (frmLayers, ui/templates, which is built on editing).
// - documentWindow: saving reaches the document window of an MDI child (docwindow).
// - redrawCanvas: OK in Options (modDialogsOptions, shell) has the given document window's
//   canvas drawn again whole (frmOUDoc::forceRefresh, docwindow). The canvas shows a picture it
//   keeps, drawn from the document when the document changes, so a preference that changes how
//   objects are drawn (WYSIWYG text) shows only after a redraw: the window's update() would paint
//   the kept picture again. A routine, as the redraw is the launcher's own step after OK (which
//   only the launcher knows of); through the main window's services it would only be passed on.
// - showSaveDPIDialog: saving a picture of the label asks its resolution in a dialog of the
//   picture widgets (images/widgets, built with the scanner library), which the shell does not
//   link; the program installs it.
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

class QMdiSubWindow;
class QWidget;
class IFileSaveWindow;
class clsDocument;

namespace modShellRoutines {
struct Routines {
    // modRefreshUIControls: every control after a change, for the window.
    std::function<void(QMdiSubWindow *window)> refreshAllControls;
    // A document window opened or became active: menus, toolbars and toolbox for a document.
    std::function<void()> enableDocumentControls;
    // The last document window closed: the no-document state.
    std::function<void()> refreshUIForNoDocument;
    // The layers window: shown (made when needed) with its caption, closed. Until the layers
    // window installs them nothing is shown.
    std::function<void(const QString &caption)> showLayersWindow;
    std::function<void()> closeLayersWindow;
    // frmOUDoc::forceRefresh: the canvas of the MDI child's document window drawn again whole
    // from its document; nothing for a child without one.
    std::function<void(QMdiSubWindow *window)> redrawCanvas;
    // The document window behind an MDI child as saving sees it (modFileSave); none for a
    // child without a document. Until installed, the shell's own document views answer.
    std::function<std::shared_ptr<IFileSaveWindow>(QMdiSubWindow *window)> documentWindow;
    // modDialogs.showSaveDPIDialog: the resolution of a picture of the label in dots per inch;
    // 0 when cancelled, below 0 on failure.
    std::function<int(const std::shared_ptr<clsDocument> &document)> showSaveDPIDialog;
};
Routines &routines();
} // namespace modShellRoutines

// The value the document windows and the shell share: the current tool code.
namespace modShellState {
int &currentTool();
} // namespace modShellState
