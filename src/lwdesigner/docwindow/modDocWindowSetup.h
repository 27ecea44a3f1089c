// Puts the document windows into the designer at start-up: opening files creates them (through
// modFileOpen's IDocumentWindows), a closing window's save question saves through the shell's
// Save, and the main window's commands of this library (File > Open, the zoom commands, Grid,
// Ruler, Grid Properties, Window > Refresh) get their handlers. The main window opens files,
// selects tools and applies its zoom box through the functions below.
#pragma once

class QMdiArea;
class QMdiSubWindow;
class QString;

namespace modDocWindowSetup {
// The document or template of the path in its window; none opened. Before the main window is
// known (its load opening the file of its command line) the file opens in the next turn of the
// event loop.
QMdiSubWindow *openFile(const QString &path);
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
// Activation and deactivation of the area's document windows follow its active child.
void followActivation(QMdiArea *area);
} // namespace modDocWindowSetup
