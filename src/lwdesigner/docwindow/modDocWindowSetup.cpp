/*
 * Connects the main window's zoom, grid, ruler, refresh and selection commands to the active
 * document window. install registers a handler under each command name; the handler looks up the
 * active window or editor when it runs, so one registration serves windows opened later too.
 * setDocumentArea hands the MDI area to DocumentEditor and starts following its activation, which
 * turns a change of active child into Form_Deactivate on the old window and Form_Activate on the
 * new one. The zoom functions take an MDI child and answer -1 when it has no document.
 */
#include "modDocWindowSetup.h"

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsGridSettings.h"
#include "document/clsRulerSettings.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "frmGridProperties.h"
#include "frmOUDoc.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsPoint.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/ToolCode.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMain.h"
#include "modDocumentManagement.h"
#include "modDocumentRefresh.h"
#include "modDrawingTools.h"
#include "modProcessEvents.h"
#include "modSelection.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using modDocumentManagement::activeDocumentWindow;

namespace {
// uninstall removes handlers by this list, so a name registered in install must stand here as
// well, or its handler stays registered after uninstall.
const char *const kHandlers[] = {"mnuZoomIn_Click",          "mnuZoomOut_Click",
                                 "mnuFitToScreen_Click",     "mnuGrid_Click",
                                 "mnuRuler_Click",           "mnuGridProperties_Click",
                                 "mnuRefreshDocument_Click", "EditSelectAll_Click",
                                 "EditUnSelectAll_Click"};

// Does nothing while there is no main window or the menu has no entry of that name.
void setMenuCheck(const char *name, bool checked) {
    if (MainWindowServices *main = modMain::getMainForm())
        if (QAction *entry = main->menuEntry(QString::fromLatin1(name))) entry->setChecked(checked);
}

// The zoom box shows the zoom the window's document now holds.
void showZoomInBox(frmOUDoc *window) {
    // Reads the zoom back from the document, so it must run after the zoom change; the value then
    // includes whatever the window made of the request.
    if (window && window->document()) emit window->zoomEntered(window->document()->getZoomValue());
}

// Commands are called with an int that none of these actions needs; the wrapper drops it and owns
// the action for as long as the handler is kept.
void handler(const char *name, std::function<void()> action) {
    modCommands::installHandler(QString::fromLatin1(name),
                                [action = std::move(action)](int) { action(); });
}

// Activation and deactivation of the area's document windows follow its active child.
void followActivation(QMdiArea *documents) {
    // The property marks the area as already followed. Without it, a second setDocumentArea with
    // the same area would connect again, and each switch would activate and deactivate the windows
    // twice.
    if (!documents || documents->property("followsDocumentWindows").toBool()) return;
    documents->setProperty("followsDocumentWindows", true);
    // The last active window outlives this call because the lambda shares it. The QPointer turns
    // null when that window is destroyed, so a closed window is not sent Form_Deactivate.
    auto previous = std::make_shared<QPointer<frmOUDoc>>();
    QObject::connect(documents, &QMdiArea::subWindowActivated, documents,
                     [previous](QMdiSubWindow *child) {
                         frmOUDoc *next = frmOUDoc::fromSubWindow(child);
                         // The signal can come again for the same window; only a real change goes
                         // on. With no active child, next is null: the old window is deactivated,
                         // and returning to it later activates it afresh.
                         if (*previous == next) return;
                         if (*previous && (*previous)->document()) (*previous)->Form_Deactivate();
                         *previous = next;
                         // The old window has been deactivated and next stored by now, so a nested
                         // signal for the same window raised during Form_Activate ends at the
                         // comparison above.
                         if (next && next->document()) {
                             next->Form_Activate();
                             emit next->zoomShown(next->document()->getZoomValue());
                         }
                     });
}
} // namespace

namespace modDocWindowSetup {
QMdiArea *documentArea() {
    return DocumentEditor::documentArea();
}

void setDocumentArea(QMdiArea *area) {
    DocumentEditor::setDocumentArea(area);
    followActivation(area);
}

void selectTool(QMdiSubWindow *window, int toolCode) {
    modToolboxImageControl::selectTool(frmOUDoc::editorOf(frmOUDoc::fromSubWindow(window)),
                                       toolCode);
}

double applyZoom(QMdiSubWindow *child, double zoom) {
    frmOUDoc *window = frmOUDoc::fromSubWindow(child);
    if (!window || !window->document()) return -1;
    // Clipped before the redisplay and returned, so the caller can show the zoom really used
    // instead of the one typed.
    zoom = window->clipZoomValue(zoom);
    window->redisplayCanvas(zoom, false);
    return zoom;
}

double documentZoom(QMdiSubWindow *child) {
    frmOUDoc *window = frmOUDoc::fromSubWindow(child);
    return window && window->document() ? window->document()->getZoomValue() : -1;
}

void install() {
    handler("mnuZoomIn_Click", [] {
        if (frmOUDoc *window = activeDocumentWindow()) {
            // The centre is taken before zooming, while the view area still describes what the
            // user sees, and is passed on as the point to zoom about.
            const auto centre = window->editor().getViewArea()->getCenterPoint();
            window->increaseZoomLevel(centre->getX(), centre->getY());
            showZoomInBox(window);
        }
    });
    handler("mnuZoomOut_Click", [] {
        if (frmOUDoc *window = activeDocumentWindow()) {
            const auto centre = window->editor().getViewArea()->getCenterPoint();
            window->decreaseZoomLevel(centre->getX(), centre->getY());
            showZoomInBox(window);
        }
    });
    handler("mnuFitToScreen_Click", [] {
        if (frmOUDoc *window = activeDocumentWindow()) {
            window->displayFitToScreen();
            showZoomInBox(window);
        }
    });
    handler("mnuGrid_Click", [] {
        frmOUDoc *window = activeDocumentWindow();
        if (!window || !window->document()->getDocumentSettings()->getGridSettings()) return;
        // The new state is the opposite of what the document holds, not of the menu's check mark,
        // so a stale mark cannot turn the command round.
        const bool visible =
            !window->document()->getDocumentSettings()->getGridSettings()->getGridVisibility();
        window->document()->getDocumentSettings()->getGridSettings()->setGridVisibility(visible);
        if (const auto preferences = modMisc::getPreferences())
            preferences->setGridVisibility(visible);
        // Refreshed only after the setting is stored, so that the redraw sees the new visibility.
        modDocumentRefresh::refreshDocumentWindow(frmOUDoc::editorOf(window));
        setMenuCheck("mnuGrid", visible);
    });
    handler("mnuRuler_Click", [] {
        frmOUDoc *window = activeDocumentWindow();
        if (!window || !window->document()->getDocumentSettings()->getRulerSettings()) return;
        const bool visible =
            !window->document()->getDocumentSettings()->getRulerSettings()->getVisibility();
        window->setRulersVisible(visible);
        setMenuCheck("mnuRuler", visible);
    });
    handler("mnuGridProperties_Click",
            [] { modDialogs::showGridPropertiesDialog(modDocumentManagement::activeEditor()); });
    handler("mnuRefreshDocument_Click", [] {
        modDocumentRefresh::refreshDocumentWindow(modDocumentManagement::activeEditor());
    });
    handler("EditSelectAll_Click", [] {
        // What Select All selects is the pointer tool's to move.
        frmOUDoc *window = activeDocumentWindow();
        // The tool changes only when selectAllObjects answers true; otherwise the user keeps the
        // tool in hand.
        if (modSelection::selectAllObjects(frmOUDoc::editorOf(window)))
            modToolboxImageControl::selectTool(frmOUDoc::editorOf(window), ToolCode::Pointer);
    });
    handler("EditUnSelectAll_Click",
            [] { modSelection::unselectAllObjects(modDocumentManagement::activeEditor()); });
}

void uninstall() {
    // Once the area is cleared as well, documentArea answers null, but an area followed before
    // keeps its connection and its mark, so setting it again does not connect it twice.
    for (const char *name : kHandlers) modCommands::removeHandler(QString::fromLatin1(name));
    DocumentEditor::setDocumentArea(nullptr);
}
} // namespace modDocWindowSetup
