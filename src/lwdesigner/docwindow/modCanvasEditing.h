// The editing commands the canvas calls: the letter keys' Align, Make Same Size, Group,
// Ungroup, Make Symmetric and Stretch To (modProcessShortcutKeys) and the Delete key (the undo
// record a finished drag leaves is this library's own, modChangeRecords). They belong to the
// editing library, which works on the document windows and so lies above this one: it installs them
// at start-up (modEditingSetup::install). A command not installed is skipped.
#pragma once
#include <cstdint>
#include <functional>

class frmOUDoc;

namespace modCanvasEditing {
struct Commands {
    // modAlign: horizontal and vertical codes, reference 0 the label, 1 the active object.
    std::function<void(frmOUDoc *window, int32_t horizontal, int32_t vertical, int32_t reference)>
        alignSelection;
    // modAlign: 0 the active object's width, 1 its height.
    std::function<void(frmOUDoc *window, int32_t sizing)> sizeSelection;
    // modObjectArrangement.
    std::function<void(frmOUDoc *window)> groupSelectedObjects;
    std::function<void(frmOUDoc *window)> ungroupSelectedObject;
    std::function<void(frmOUDoc *window, bool heightFromWidth)> makeSelectedObjectSymmetric;
    std::function<void(frmOUDoc *window, int32_t mode)> stretchSelectedObject;
    // modEditOperations: Delete.
    std::function<void(frmOUDoc *window)> deleteSelection;
};
Commands &commands();
} // namespace modCanvasEditing
