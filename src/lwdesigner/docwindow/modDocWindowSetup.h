// Puts the document windows into the designer at start-up: opening files creates them (through
// modFileOpen's IDocumentWindows), the shell's open and tool routines reach them, and the main
// window's commands of this library (File > Open, the zoom commands, Grid, Ruler, Grid
// Properties, Window > Refresh) get their handlers.
#pragma once

class QMdiArea;

namespace modDocWindowSetup {
void install();
// The handlers and routines taken out again (tests).
void uninstall();
// Activation and deactivation of the area's document windows follow its active child.
void followActivation(QMdiArea *area);
} // namespace modDocWindowSetup
