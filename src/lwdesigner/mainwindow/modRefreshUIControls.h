// The main window's menus, toolbars and toolbox follow the active document window: after every
// change they are worked out afresh from the window (nothing is kept between two refreshes) and
// applied; the transitions to an open document and to no document. The property band shows its
// own state (PropertyBand).
#pragma once

class MainWindowServices;
class frmOUDoc;

namespace modRefreshUIControls {
// Caption, menus, toolbars, arrange toolbar, layers window and the tool pointer, each step
// whatever the earlier ones did. Nothing for no window. Each acts on the main window it is given
// (none: nothing).
void refreshAllControls(MainWindowServices *main, frmOUDoc *window);
void enableDocumentControls(MainWindowServices *main);
void refreshUIForNoDocument(MainWindowServices *main);
void refreshDatabaseControls(MainWindowServices *main, frmOUDoc *window);
void refreshDocumentCaption(frmOUDoc *window);
// The view buttons: Front Side and Back Side for the window (or none), Show Layers for the
// preference.
void refreshDesignSideButtons(MainWindowServices &main, frmOUDoc *window);
void refreshLayersButton(MainWindowServices &main);

// How deep refreshes have run inside one another since the last reset: 1 whenever one ran, since
// what a refresh causes only asks for another one (frmMain::requestRefresh).
int deepestRefresh();
// How many refreshes began since the last reset.
int refreshCount();
void resetRefreshStatistics();
} // namespace modRefreshUIControls
