// What the main window and the shell call of the designer's other parts during the load, first
// activation and window commands, by name. Each is empty until the part that owns it installs
// it at start-up; an empty routine is skipped, as a failing step is. Only openFile has a routine
// of the shell's own meanwhile (modDocumentWindows::openDocumentView). A part below the main
// window asks for some of them: the refresh (saving), enableDocumentControls (the document
// window becoming active), the layers window's show and close (editing's modDocumentState), the
// canvas's redraw (the Options dialog), the document window and the resolution dialog (saving).
// The main window's own tests run it without the parts, so its load and activation steps, the
// zoom box's apply, the tool selection, the side, layers and data source refreshes are still
// reached here too: a direct call would make those tests run the document window's and the
// layers window's real handlers, which they do not set up. The property band calls
// modPropertyBar itself, and the colour swatches show the colours dialog themselves.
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
    // Load steps 2 to 4: the docked pickers filled (font names, angle spin box, patterns).
    std::function<void()> fillDockedControls;
    // modFileSave.updateRecentFilesList: the recent-documents list into the File menu.
    std::function<void(const QString &path)> updateRecentFilesList;
    // cboZooming.ListIndex = 0 and frmMain.applyPreferencesToControls.
    std::function<void()> selectFirstZoomPreset;
    std::function<void()> applyPreferencesToControls;
    // modRefreshUIControls: the no-document state, and every control after a change.
    std::function<void()> refreshUIForNoDocument;
    std::function<void(QMdiSubWindow *window)> refreshAllControls;
    // A document window opened or became active: menus, toolbars and toolbox for a document.
    std::function<void()> enableDocumentControls;
    // After the window's data source changed.
    std::function<void(QMdiSubWindow *window)> refreshDatabaseControls;
    // The layers window: shown (made when needed) with its caption, refreshed for a document
    // window, closed. Until the layers window installs them nothing is shown.
    std::function<void(const QString &caption)> showLayersWindow;
    std::function<void(QMdiSubWindow *window)> refreshLayersWindowControls;
    std::function<void()> closeLayersWindow;
    // frmMain.refreshViewButtons's two steps (side and layers buttons).
    std::function<void(QMdiSubWindow *window)> refreshDesignSideButtons;
    std::function<void()> refreshLayersButton;
    // modFileOpen.openFile: the document or template of the path in its window; none opened.
    std::function<QMdiSubWindow *(const QString &path)> openFile;
    // modToolboxImageControl.selectTool (window or none, tool code).
    std::function<void(QMdiSubWindow *window, int toolCode)> selectTool;
    // frmOUDoc.forceRefresh: the window's canvas redrawn whole.
    std::function<void(QMdiSubWindow *window)> forceRefresh;
    // The zoom box's apply steps on a document window: the zoom clipped to the window's limits,
    // the canvas redisplayed at it; the zoom used, or below 0 for a child without a document.
    std::function<double(QMdiSubWindow *window, double zoom)> applyZoom;
    // The zoom the window's document holds; below 0 for a child without a document.
    std::function<double(QMdiSubWindow *window)> documentZoom;
    // modDialogs.showWelcomeDialog.
    std::function<void()> showWelcomeDialog;
    // The document window behind an MDI child as saving sees it (modFileSave); none for a
    // child without a document. Until installed, the shell's own document views answer.
    std::function<std::shared_ptr<IFileSaveWindow>(QMdiSubWindow *window)> documentWindow;
    // modDialogs.showSaveDPIDialog: the resolution of a picture of the label in dots per inch;
    // 0 when cancelled, below 0 on failure.
    std::function<int(const std::shared_ptr<clsDocument> &document)> showSaveDPIDialog;
};
Routines &routines();
} // namespace modShellRoutines

// The two values the document windows and the shell share: the count of open document windows
// (the main window sets it to 0 when it loads) and the current tool code.
namespace modShellState {
int &openDocumentWindowCount();
int &currentTool();
} // namespace modShellState
