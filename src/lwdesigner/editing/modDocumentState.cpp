/*
 * Reads from a document window what decides which commands and controls are available.
 * readDesignerState fills one DesignerState, with most reads in a step of their own, so that one
 * failing read leaves its field at the default and the others go on. The separate predicates
 * answer a single question for callers that don't need the whole state. Both ways share the
 * helpers for raising, lowering and resizing, so they follow the same rules.
 */
#include "modDocumentState.h"

#include "database/clsDBConnection.h"
#include "database/clsDBSettings.h"
#include "document/IDocumentDBSettings.h"
#include "document/ObjectType.h"
#include "document/clsClipboard.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsEditHistory.h"
#include "document/clsGridSettings.h"
#include "document/clsObject.h"
#include "document/clsRulerSettings.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/docwindow/DocumentEditor.h"
#include "modEditOperations.h"

using modResumeNext::step;

namespace {
// Follows editor, document and history in turn; a null on the way gives null, which callers treat
// as nothing to undo or redo.
std::shared_ptr<clsEditHistory> historyOf(DocumentEditor *editor) {
    const auto document = editor ? editor->document() : nullptr;
    return document ? document->getDocumentHistory() : nullptr;
}

// A missing list counts as 0, so callers need not tell it from an empty one.
int32_t countOf(const std::shared_ptr<clsCollObj> &selection) {
    return selection ? selection->getNumberOfObjects() : 0;
}

// The three object predicates on a selection already taken from the window.
bool canRaise(DocumentEditor &editor, const std::shared_ptr<clsCollObj> &selection) {
    // The count comes from the selection, but the position from the layer's own list, where the
    // stacking order is kept. This relies on the layer's active object being the selected one.
    if (countOf(selection) != 1) return false;
    const auto objects = editor.currentObjects();
    return objects && !objects->isActiveObjectAtFront();
}

bool canLower(DocumentEditor &editor, const std::shared_ptr<clsCollObj> &selection) {
    if (countOf(selection) != 1) return false;
    const auto objects = editor.currentObjects();
    return objects && !objects->isActiveObjectAtBack();
}

bool canResize(const std::shared_ptr<clsCollObj> &selection) {
    if (countOf(selection) != 1) return false;
    // Items are numbered from 1, so this is the single selected object.
    const auto first = selection->getObjectItem(1);
    return first && first->isResizable();
}
} // namespace

namespace modDocumentState {
DesignerState readDesignerState(DocumentEditor &editor,
                                const std::shared_ptr<clsCollObj> &selection) {
    DesignerState s;
    // Kept apart from the count: a selection that exists but is empty gives true here and 0 below.
    s.selection = selection != nullptr;
    s.selected = countOf(selection);
    step([&] {
        const auto active = selection ? selection->getActiveObject() : nullptr;
        // True for a lone group only. With three objects selected, one of them an active group, it
        // is false.
        s.activeIsGroup =
            s.selected == 1 && active && active->getObjectType() == ObjectType::ObjectGroup;
    });
    s.layerObjects = countOf(editor.currentObjects());
    step([&] {
        if (const auto history = historyOf(&editor)) {
            s.canUndo = history->getBackwardHistoryCount() >= 1;
            s.canRedo = history->getForwardHistoryCount() >= 1;
        }
    });
    // The three tests have separate steps, so a failure in one does not take away the answers of
    // the others.
    step([&] { s.canRaise = canRaise(editor, selection); });
    step([&] { s.canLower = canLower(editor, selection); });
    step([&] { s.canResize = canResize(selection); });
    step([&] {
        if (const auto board = modEditOperations::clipboard())
            s.clipboardItems = board->getNumOfItems();
    });
    step([&] {
        if (const auto settings = editor.document()->getDocumentSettings())
            s.lockObjects = settings->getLockObjects();
    });
    step([&] {
        const auto db = editor.document()->getDBSettings();
        // Stored before the connection is looked at: if that fails, the document still counts as
        // linked and only sourceHasTables keeps its default.
        s.linked = db && db->isLinked();
        // Only an open connection is asked for its tables: a refresh never opens one.
        if (s.linked)
            if (auto *settings = const_cast<clsDBSettings *>(db->asDBSettings()))
                if (const auto connection = settings->getDBConnection())
                    s.sourceHasTables = connection->containsTables();
    });
    // Read outside a step, like the layer's object count above: an exception here reaches the
    // caller instead of leaving a default.
    s.doubleSided = editor.document()->getDocumentSettings()->getDoubleSided();
    step([&] {
        if (const auto design = editor.document()->getDesigns()->getCurrentDesign())
            s.side = design->getDesignSide();
    });
    step([&] {
        if (const auto grid = editor.document()->getDocumentSettings()->getGridSettings())
            s.grid = grid->getGridVisibility();
    });
    step([&] {
        if (const auto ruler = editor.document()->getDocumentSettings()->getRulerSettings())
            s.ruler = ruler->getVisibility();
    });
    step([&] {
        if (const auto preferences = modMisc::getPreferences())
            s.showLayers = preferences->getShowLayers();
    });
    // Each limit is read on its own, as they switch off different zoom commands.
    step([&] { s.atMaximumZoom = editor.hasReachedToMaximumZoomValue(); });
    step([&] { s.atMinimumZoom = editor.hasReachedToMinimumZoomValue(); });
    return s;
}

DesignerState readDesignerState(DocumentEditor &editor) {
    // The selection is taken once here and handed on, so that the count, the active object and the
    // predicates all describe the same list.
    return readDesignerState(editor, editor.getSelectedObjects());
}

// Uses the same test as canUndo in readDesignerState. A failure answers false, so the command is
// not offered when the history can't be read.
bool canUndoLastOperation(DocumentEditor *editor) {
    try {
        const auto history = historyOf(editor);
        return history && history->getBackwardHistoryCount() >= 1;
    } catch (...) {
        return false;
    }
}

bool canRedoLastUndo(DocumentEditor *editor) {
    try {
        const auto history = historyOf(editor);
        return history && history->getForwardHistoryCount() >= 1;
    } catch (...) {
        return false;
    }
}

bool canRaiseActiveObject(DocumentEditor *editor) {
    try {
        // The null test comes first, so the editor is dereferenced only when there is one.
        return editor && canRaise(*editor, editor->getSelectedObjects());
    } catch (...) {
        return false;
    }
}

bool canLowerActiveObject(DocumentEditor *editor) {
    try {
        return editor && canLower(*editor, editor->getSelectedObjects());
    } catch (...) {
        return false;
    }
}

bool canResizeSelectedObject(DocumentEditor *editor) {
    try {
        return editor && canResize(editor->getSelectedObjects());
    } catch (...) {
        return false;
    }
}
} // namespace modDocumentState
