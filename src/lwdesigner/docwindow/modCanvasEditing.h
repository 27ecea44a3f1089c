// The editing commands the canvas calls: the letter keys' Align, Make Same Size, Group,
// Ungroup, Make Symmetric and Stretch To (modProcessShortcutKeys), the Delete key, and the undo
// record a finished move or resize drag leaves (modProcessEvents). They belong to the editing
// library, which works on the document windows and so lies above this one: it installs them at
// start-up (modEditingSetup::install). A command not installed is skipped.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class clsLayer;
class clsObject;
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
    // modEditOperations: Delete, and the record of a change already made.
    std::function<void(frmOUDoc *window)> deleteSelection;
    std::function<void(frmOUDoc *window, const clsObject *before,
                       const std::shared_ptr<clsObject> &object, bool refreshUI)>
        defineOperationModifyObject;
    std::function<void(frmOUDoc *window, const clsLayer *before, const clsLayer *after,
                       bool refreshUI)>
        defineOperationModifyLayer;
};
Commands &commands();
} // namespace modCanvasEditing
