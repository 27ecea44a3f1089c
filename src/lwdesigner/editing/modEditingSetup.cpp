/*
 * Connects the Edit and Arrange menu commands to the functions that do the work, and carries out
 * undo and redo itself. A single table pairs each command name with an action; install and
 * uninstall both walk it, after calling their counterparts in modInsertObjects and
 * modDocumentCommands. Handlers look up the active window at each call and do nothing without one.
 * undoOrRedo steps the document's history and then rebuilds what the window shows: active objects,
 * canvas and selectors.
 */
#include "modEditingSetup.h"

#include "document/EditOperationType.h"
#include "document/clsClipboard.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "document/clsLayer.h"
#include "foundation/modMisc.h"
#include "frmSpacing.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/docwindow/modDocumentRefresh.h"
#include "lwdesigner/docwindow/modSelection.h"
#include "lwdesigner/shell/modCommands.h"
#include "modAlign.h"
#include "modDocumentCommands.h"
#include "modEditOperations.h"
#include "modInsertObjects.h"
#include "modObjectArrangement.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace {
using modDocumentManagement::activeDocumentWindow;

// One menu command. The action takes a window that must not be null, since the table's entries use
// it unchecked; the handler made in install sees to that.
struct Command {
    const char *name;
    std::function<void(frmOUDoc *)> action;
};

// The entries of the Edit and Arrange menus and what each calls on the active window.
const std::vector<Command> &commands() {
    using namespace modAlign;
    using namespace modObjectArrangement;
    // Built at the first call and kept, so install and uninstall work from the same names. The
    // align entries pass horizontal, vertical and reference: 1, 0, 1 lines up left edges with the
    // active object, and 1, 0, 0 does so with the label. An entry added here needs no change
    // elsewhere in this file.
    static const std::vector<Command> table = {
        {"EditUndo_Click", [](frmOUDoc *w) { modEditingSetup::undoOrRedo(w, false); }},
        {"EditRedo_Click", [](frmOUDoc *w) { modEditingSetup::undoOrRedo(w, true); }},
        {"EditCut_Click",
         [](frmOUDoc *w) { modEditOperations::copyToClipboard(&w->editor(), true); }},
        {"EditCopy_Click",
         [](frmOUDoc *w) { modEditOperations::copyToClipboard(&w->editor(), false); }},
        {"EditPaste_Click",
         [](frmOUDoc *w) {
             // Without a clipboard nothing happens; an empty or missing list of copied objects is
             // turned away by pasteObjects.
             if (const auto board = modEditOperations::clipboard())
                 modEditOperations::pasteObjects(&w->editor(), board->getCopiedObjects());
         }},
        {"EditDelete_Click", [](frmOUDoc *w) { modEditOperations::deleteSelection(&w->editor()); }},
        {"ObjectsAlignObjLeft_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 1, 0, 1); }},
        {"ObjectsAlignObjCentre_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 2, 0, 1); }},
        {"ObjectsAlignObjRight_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 3, 0, 1); }},
        {"ObjectsAlignObjTop_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 0, 1, 1); }},
        {"ObjectsAlignObjMiddle_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 0, 2, 1); }},
        {"ObjectsAlignObjBottom_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 0, 3, 1); }},
        {"ObjectsAlignDocLeft_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 1, 0, 0); }},
        {"ObjectsAlignDocCentre_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 2, 0, 0); }},
        {"ObjectsAlignDocRight_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 3, 0, 0); }},
        {"ObjectsAlignDocTop_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 0, 1, 0); }},
        {"ObjectsAlignDocMiddle_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 0, 2, 0); }},
        {"ObjectsAlignDocBottom_Click", [](frmOUDoc *w) { alignSelection(&w->editor(), 0, 3, 0); }},
        {"mnuSizeWidth_Click", [](frmOUDoc *w) { sizeSelection(&w->editor(), 0); }},
        {"mnuSizeHeight_Click", [](frmOUDoc *w) { sizeSelection(&w->editor(), 1); }},
        {"mnuSizeBoth_Click", [](frmOUDoc *w) { sizeSelection(&w->editor(), 2); }},
        {"mnuSpacingHorizontal_Click",
         [](frmOUDoc *w) { modDialogs::showInterspacingDialog(&w->editor(), 0); }},
        {"mnuSpacingVertical_Click",
         [](frmOUDoc *w) { modDialogs::showInterspacingDialog(&w->editor(), 1); }},
        {"EditBF_Click", [](frmOUDoc *w) { bringSelectedObjectToTop(&w->editor()); }},
        {"EditSB_Click", [](frmOUDoc *w) { sendSelectedObjectToBottom(&w->editor()); }},
        {"EditMoveOneUp_Click", [](frmOUDoc *w) { raiseSelectedObject(&w->editor()); }},
        {"EditMoveOneDown_Click", [](frmOUDoc *w) { lowerSelectedObject(&w->editor()); }},
        {"mnuGroup_Click", [](frmOUDoc *w) { groupSelectedObjects(&w->editor()); }},
        {"mnuUngroup_Click", [](frmOUDoc *w) { ungroupSelectedObject(&w->editor()); }},
        {"mnuSymmetricWidth_Click",
         [](frmOUDoc *w) { makeSelectedObjectSymmetric(&w->editor(), false); }},
        {"mnuSymmetricHeight_Click",
         [](frmOUDoc *w) { makeSelectedObjectSymmetric(&w->editor(), true); }},
        {"EditStretchWidth_Click", [](frmOUDoc *w) { stretchSelectedObject(&w->editor(), 0); }},
        {"EditStretchHeight_Click", [](frmOUDoc *w) { stretchSelectedObject(&w->editor(), 1); }},
        {"EditStretchBoth_Click", [](frmOUDoc *w) { stretchSelectedObject(&w->editor(), 2); }},
    };
    return table;
}

// After an undo or redo the layer's active object must be one of its selected objects.
void resetLayerActiveObject(frmOUDoc &window) {
    // Goes through all layers, not just the current one, as a history step need not concern the
    // current layer. Layers are numbered from 1; without a layer list the loop does not run.
    const auto layers = window.editor().getDocLayers();
    for (int32_t i = 1; layers && i <= layers->getNumberOfLayers(); ++i)
        if (const auto layer = layers->getLayerItem(i)) layer->getObjects()->resetActiveObject();
}
} // namespace

namespace modEditingSetup {
void install() {
    modInsertObjects::install();
    modDocumentCommands::install();
    for (const Command &command : commands()) {
        // A copy for the handler to own, so it does not depend on the loop's reference.
        auto action = command.action;
        modCommands::installHandler(QString::fromLatin1(command.name), [action](int) {
            // Asked for when the command runs, so one handler serves whichever document is active
            // then. This test is also what lets the table's actions skip their own.
            if (frmOUDoc *window = activeDocumentWindow()) action(window);
        });
    }
}

void uninstall() {
    // Takes away what install added, group by group, so the two functions have to be kept in step.
    modInsertObjects::uninstall();
    modDocumentCommands::uninstall();
    for (const Command &command : commands())
        modCommands::removeHandler(QString::fromLatin1(command.name));
}

void undoOrRedo(frmOUDoc *window, bool redo) {
    if (!window) return;
    try {
        const auto document = window->document();
        const auto history = document ? document->getDocumentHistory() : nullptr;
        if (!history) throw std::runtime_error("no history");
        // An empty history in the chosen direction is a normal case and ends quietly, before the
        // selectors are touched. A missing history is an error and is reported.
        if ((redo ? history->getForwardHistoryCount() : history->getBackwardHistoryCount()) == 0)
            return;
        // Must be read before stepHistory, which moves the position in the history: afterwards the
        // same call would describe a different operation.
        const int32_t type =
            redo ? history->getNextOperationType() : history->getPreviousOperationType();
        DocumentEditor &editor = window->editor();
        // The selectors come off first, because the step can replace the objects they belong to.
        modSelection::unloadSelectorsFromForm(&editor);
        modChangeRecords::stepHistory(editor, redo);
        // Placed between the step and the loading of selectors, so that these are built on a valid
        // active object.
        resetLayerActiveObject(*window);
        // Undoing or redoing a rescale can change the document's zoom, so the canvas is
        // redisplayed at that zoom, clipped to what the window allows. For other operations a
        // repaint at the present zoom is enough.
        if (type == EditOperationType::RescaleDocument)
            window->redisplayCanvas(window->clipZoomValue(document->getZoomValue()), true);
        else
            modDocumentRefresh::refreshWholeDocument(editor.picDoc, &editor);
        // Loaded last, from the selection as the step left it and over a canvas already redrawn.
        modSelection::loadSelectorsOnForm(&editor);
        modSelection::refreshSelectors(&editor, true);
    } catch (...) {
        // Reported under the menu command's name, so that a failed undo and a failed redo can be
        // told apart.
        modMisc::reportError(
            redo ? QStringLiteral("EditRedo_Click") : QStringLiteral("EditUndo_Click"), 5);
    }
}
} // namespace modEditingSetup
