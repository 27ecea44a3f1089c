// What the designer's parts below the main window use of it: its document area, its menu entries,
// toolbox buttons and context menu by name, the control states, the refresh it runs for a
// document window, the program's object clipboard, the file progress bar and the save dialog's
// settings. What a document window asks of it (popup menu, picked colour, tool, zoom box) are
// the window's signals (DocumentWindowBase). The main window is made by the library on top
// of the designer and implements these; the parts find it through modMain::getMainForm() alone and
// never name its class.
#pragma once
#include "foundation/widgets/FileDialogService.h"

#include <QString>
#include <QStringList>
#include <memory>

class ControlStates;
class DocumentWindowBase;
class QAction;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class clsClipboard;

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // The window itself: the parent of dialogs and docked windows.
    virtual QMainWindow *mainWidget() = 0;
    // The area that holds the document windows.
    virtual QMdiArea *documentArea() const = 0;
    // The menu entry by control name (and index in its control array); null when none.
    virtual QAction *menuEntry(const QString &name, int index = -1) const = 0;
    virtual QMenu *menu(const QString &name) const = 0;
    // One of the toolbox's buttons by key; null when none.
    virtual QAction *toolboxButton(const QString &key) const = 0;
    // The canvas context menu (hidden in the menu bar); null until built.
    virtual QMenu *popupMenu() const = 0;

    // Enables each entry, button and item whose handler is installed; run again when handlers
    // are installed after the window was made.
    virtual void applyCommandAvailability() = 0;
    // The entries, buttons and controls named by the states' keys take the flags the states
    // give; the flags these keys' entries and buttons have now.
    virtual void applyControlStates(const ControlStates &states) = 0;
    virtual ControlStates readControlStates(const QStringList &keys) const = 0;

    // The window's state follows a document window's signals (once for each window).
    virtual void followDocumentWindow(DocumentWindowBase *documentWindow) = 0;
    // The refresh of the controls for a document window, in the next turn of the event loop.
    virtual void requestRefresh(QMdiSubWindow *window) = 0;

    // The program's object clipboard; none before it is made or after it is released.
    virtual std::shared_ptr<clsClipboard> clipboard() const = 0;
    // The file progress bar on the main toolbar, shown only while a document is written or read.
    virtual QProgressBar *fileProgress() const = 0;
    virtual void setFileProgressVisible(bool visible) = 0;
    // The save dialog of Save and Save As, as the save routine sets it up.
    virtual SaveDialogRequest &saveDialog() = 0;
};

namespace modMain {
// The process-wide main window: what the parts below it use of it (its mainWidget() is the
// parent of the dialogs and docked windows they run); none before it is set or after it is gone.
MainWindowServices *getMainForm();
void setMainForm(MainWindowServices *main);
} // namespace modMain
