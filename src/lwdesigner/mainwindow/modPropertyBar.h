// What the main window's property band does to the active document window: a value of a band
// control (colour, pattern, width, font, angle) applied to the selected objects as one undoable
// change of the current layer, the four position boxes filled from the active object and their
// typed values applied as a move or a resize, and the display unit taken by the window.
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>

class frmMain;
class frmOUDoc;

namespace modPropertyBar {
// Every selected object gets the code and value; when at least one took it, one ModifyLayer
// record holds the layer before and after, and the canvas and grips are redrawn. Nothing is
// recorded when no selected object takes the code. The main window's position boxes then show
// the new place and size.
void setObjectProperty(frmMain *main, frmOUDoc *window, int32_t code, const QVariant &value);
// The four boxes show the active object's left, top, width and height in the window's display
// unit ("#0.0#", at least one and at most two decimals, the user's decimal separator), each
// box's tag the same text, and the unit labels that unit; enabled only with exactly one object
// selected, width and height only for a resizable one. No window or no active object: the boxes are
// cleared. `selected`, when not below 0, is the number of selected objects the caller already
// counted.
void updateObjectDimensions(frmMain *main, frmOUDoc *window, int32_t selected = -1);
// The four boxes and their tags emptied and disabled.
void clearObjectDimensions(frmMain *main);
void enableObjectDimensions(frmMain *main, bool enabled);
// A box's typed value (box 0 left, 1 top, 2 width, 3 height) applied to the active object: the
// text read as every length box reads it (modLengthText: "." or ",", a unit of the unit list)
// and the object put at that place or given that size exactly, in whole mils, as a move or a
// resize, each its own undo step. A box the user did not edit changes nothing. A text that is no
// length, or a place or size out of range, changes nothing and says why, naming what the box
// takes; the box shows the object's value again.
void validatePositionBox(frmMain *main, frmOUDoc *window, int box);
// The window takes the display unit; the boxes and rulers follow.
void setDisplayUnit(frmMain *main, frmOUDoc *window, int32_t unit);
// A value as the boxes show it: "#0.0#" with the user's decimal separator.
QString formatDimension(double value);
} // namespace modPropertyBar
