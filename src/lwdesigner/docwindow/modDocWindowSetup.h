// Puts the document windows into the designer at start-up: the main window's commands of this
// library (the zoom commands, Grid, Ruler, Grid Properties, Window > Refresh, Select All) get
// their handlers. The
// main window selects tools and applies its zoom box through the functions below; it opens
// files through modDocumentOpener.
#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace modDocWindowSetup {
// The main window's area that holds the document windows, set where the main window is made;
// none before.
QMdiArea *documentArea();
// The area new document windows go into, its activation followed (none: windows go into none).
void setDocumentArea(QMdiArea *area);
// The toolbox's tool (a ToolCode) for the MDI child's document window, or for none.
void selectTool(QMdiSubWindow *window, int toolCode);
// The zoom box's value applied to the child's document window: clipped to the window's limits,
// the canvas redisplayed at it; the zoom used, or below 0 for a child without a document.
double applyZoom(QMdiSubWindow *window, double zoom);
// The zoom the child's document holds; below 0 for a child without a document.
double documentZoom(QMdiSubWindow *window);

void install();
// The handlers and routines taken out again (tests).
void uninstall();
} // namespace modDocWindowSetup
