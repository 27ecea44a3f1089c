// What the designer's libraries reach of a part above them, by name. Each is empty until the
// part that owns it installs it at start-up; an empty routine is skipped, as a failing step is.
// The parts call each other directly where the one called lies below the caller; a routine is
// left here only where the part that answers lies above the one that asks, which therefore
// cannot call it:
// - showSaveDPIDialog: saving a picture of the label (modFileSave, shell) asks its resolution in
//   a dialog of the picture widgets (images/widgets, built with the scanner library), which the
//   shell does not link; the program installs it.
#pragma once
#include <functional>
#include <memory>

class clsDocument;

namespace modShellRoutines {
struct Routines {
    // modDialogs.showSaveDPIDialog: the resolution of a picture of the label in dots per inch;
    // 0 when cancelled, below 0 on failure.
    std::function<int(const std::shared_ptr<clsDocument> &document)> showSaveDPIDialog;
};
Routines &routines();
} // namespace modShellRoutines

// The value the document windows and the shell share: the current tool code.
namespace modShellState {
int &currentTool();
} // namespace modShellState
