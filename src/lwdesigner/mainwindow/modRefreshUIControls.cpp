/*
 * Turns the state of a document window into enabled, checked and visible flags through the rule
 * modules, merges them, and hands them to the main window in one applyControlStates call. No
 * window state is kept between calls; the counters are the only data here that outlives one. The
 * full refresh, the database refresh and the two document transitions run their work inside step,
 * so one that fails does not keep the next from running. The caption, side button and layers
 * button functions have no step of their own, so a failure there reaches their caller.
 */
#include "modRefreshUIControls.h"

#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDrawingTools.h"
#include "lwdesigner/editing/modDocumentState.h"
#include "lwdesigner/shell/ControlStates.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/modRefreshMenuBars.h"
#include "lwdesigner/shell/modRefreshToolBars.h"
#include "lwdesigner/shell/modRefreshToolBoxes.h"
#include "lwdesigner/ui/templates/frmLayers.h"

#include <QAction>
#include <QMdiSubWindow>

using modResumeNext::step;

namespace {
// g_depth is the number of RefreshDepth objects alive now, g_deepest its highest value since the
// last reset. They are plain integers without a lock, so refreshes belong on one thread.
int g_depth = 0;
int g_deepest = 0;
int g_refreshes = 0;

// One level of refresh for as long as it lives, for the statistics: the signals a refresh causes
// only ask for the next one, so none runs inside another.
class RefreshDepth {
public:
    RefreshDepth() {
        // A refresh begun inside another would take g_depth from 1 to 2 and raise g_deepest to 2;
        // one begun after the other ended goes from 0 to 1 again.
        ++g_refreshes;
        ++g_depth;
        if (g_depth > g_deepest) g_deepest = g_depth;
    }
    ~RefreshDepth() { --g_depth; }
    // A copy would not pass through the counting constructor but would still decrement g_depth
    // when destroyed.
    RefreshDepth(const RefreshDepth &) = delete;
    RefreshDepth &operator=(const RefreshDepth &) = delete;
};

void refreshLayersWindowFor(frmOUDoc *window, const MainWindowServices &main) {
    // The tick is read from the menu entry itself, so refreshAllControls calls this after
    // applyControlStates, when a tick set by that refresh is already in place.
    const QAction *layers = main.menuEntry(QStringLiteral("ViewLayers"));
    if (!layers || !layers->isChecked()) return;
    frmLayers::refreshLayersWindowControls(window);
}
} // namespace

namespace modRefreshUIControls {

void refreshAllControls(MainWindowServices *main, frmOUDoc *window) {
    if (!window) return;
    // Counted after the window test but before the main window test: a call without a window is no
    // refresh, one without a main window is.
    const RefreshDepth depth;
    if (!main) return;
    step([&] { refreshDocumentCaption(window); });
    // The selection is taken once: every rule below reads the same one.
    std::shared_ptr<clsCollObj> selection;
    step([&] { selection = window->editor().getSelectedObjects(); });
    DesignerState state;
    // If this step fails, state keeps the defaults of DesignerState (nothing selected, no undo or
    // redo) and the controls are still set from those.
    step([&] { state = modDocumentState::readDesignerState(window->editor(), selection); });
    step([&] {
        ControlStates states = modRefreshMenuBars::menuState(state);
        // Merged second, so a toolbar flag would win over a menu flag for the same key.
        states.merge(modRefreshToolBars::toolBarState(state));
        main->applyControlStates(states);
    });
    step([&] { refreshLayersWindowFor(window, *main); });
    step([&] { modDrawingTools::showToolPointer(frmOUDoc::editorOf(window), true); });
}

void enableDocumentControls(MainWindowServices *main) {
    if (!main) return;
    step([&] {
        ControlStates states = modRefreshMenuBars::documentMenus();
        states.merge(modRefreshToolBars::documentToolBars());
        states.merge(modRefreshToolBoxes::toolBoxState(true));
        main->applyControlStates(states);
    });
}

void refreshUIForNoDocument(MainWindowServices *main) {
    if (!main) return;
    step([&] {
        ControlStates states = modRefreshMenuBars::menusForNoDocument();
        states.merge(modRefreshToolBars::toolBarsForNoDocument());
        states.merge(modRefreshToolBoxes::toolBoxState(false));
        main->applyControlStates(states);
    });
}

void refreshDatabaseControls(MainWindowServices *main, frmOUDoc *window) {
    if (!main) return;
    step([&] {
        DesignerState state;
        if (window) state = modDocumentState::readDesignerState(window->editor());
        // Without a window the rules get a null pointer instead of the default state, so they can
        // tell "no window" from an empty document.
        ControlStates states = modRefreshMenuBars::databaseMenuItems(window ? &state : nullptr);
        states.merge(modRefreshToolBars::databaseButtons(window ? &state : nullptr));
        // A connected source without tables still gives false here.
        states.merge(modRefreshToolBoxes::insertDatabaseItems(window && state.linked &&
                                                              state.sourceHasTables));
        main->applyControlStates(states);
    });
}

void refreshDocumentCaption(frmOUDoc *window) {
    if (!window) return;
    const auto document = window->document();
    QMdiSubWindow *child = window->subWindow();
    // Written only when it differs, so a refresh that leaves the caption as it was does not touch
    // the child window.
    if (document && child && child->windowTitle() != document->getCaption())
        child->setWindowTitle(document->getCaption());
}

void refreshDesignSideButtons(MainWindowServices &main, frmOUDoc *window) {
    DesignerState state;
    if (window) state = modDocumentState::readDesignerState(window->editor());
    main.applyControlStates(modRefreshToolBars::sideButtons(window ? &state : nullptr));
}

void refreshLayersButton(MainWindowServices &main) {
    // Missing preferences count as Show Layers being off.
    const auto preferences = modMisc::getPreferences();
    main.applyControlStates(
        modRefreshToolBars::layersButton(preferences && preferences->getShowLayers()));
}

int deepestRefresh() {
    return g_deepest;
}

int refreshCount() {
    return g_refreshes;
}

void resetRefreshStatistics() {
    g_refreshes = 0;
    // Starts from the current depth, not 0: a reset made while one refresh runs leaves g_deepest
    // at 1, although that refresh is no longer in g_refreshes.
    g_deepest = g_depth;
}
} // namespace modRefreshUIControls
