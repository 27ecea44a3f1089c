// The main window's state follows the active document window: after every change the menus,
// toolbars, toolbox, property band, position boxes, zoom box and unit picker are worked out
// afresh from the window (nothing is kept between two refreshes) and applied; the transitions
// to an open document and to no document; the predicates the rules share.
#pragma once
#include "lwdesigner/shell/ControlStates.h"
#include "lwdesigner/shell/modRefreshToolBoxes.h"

class frmMain;
class frmOUDoc;

namespace modRefreshUIControls {
// What the property band reads: the selection's editable properties and the active object's
// values, or the pressed tool's kind when nothing is selected.
modRefreshToolBoxes::BandInput readBandInput(frmOUDoc &window, const frmMain &main);

// Caption, menus, toolbars, arrange toolbar with the position boxes and zoom, property band,
// unit picker, layers window and the tool pointer, each step whatever the earlier ones did.
// Nothing for no window. Each acts on the main window it is given (none: nothing).
void refreshAllControls(frmMain *main, frmOUDoc *window);
void enableDocumentControls(frmMain *main);
void refreshUIForNoDocument(frmMain *main);
void refreshDatabaseControls(frmMain *main, frmOUDoc *window);
void refreshPropertyControls(frmMain *main, frmOUDoc *window);
void refreshDocumentCaption(frmOUDoc *window);
// The docked pickers filled when the main window loads: the screen's font names, the angle box
// from 0 to 360 in steps of 5 around, the pattern pickers without names.
void fillDockedControls(frmMain &main);
// The view buttons: Front Side and Back Side for the window (or none), Show Layers for the
// preference.
void refreshDesignSideButtons(frmMain &main, frmOUDoc *window);
void refreshLayersButton(frmMain &main);

// How deep refreshes have run inside one another since the last reset: 1 whenever one ran, since
// what a refresh causes (the zoom box applying its value) only asks for another one
// (frmMain::requestRefresh).
int deepestRefresh();
// How many refreshes began since the last reset.
int refreshCount();
void resetRefreshStatistics();
} // namespace modRefreshUIControls
