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
std::shared_ptr<clsEditHistory> historyOf(DocumentEditor *window) {
    const auto document = window ? window->document() : nullptr;
    return document ? document->getDocumentHistory() : nullptr;
}

int32_t countOf(const std::shared_ptr<clsCollObj> &selection) {
    return selection ? selection->getNumberOfObjects() : 0;
}

// The three object predicates on a selection already taken from the window.
bool canRaise(DocumentEditor &window, const std::shared_ptr<clsCollObj> &selection) {
    if (countOf(selection) != 1) return false;
    const auto objects = window.currentObjects();
    return objects && !objects->isActiveObjectAtFront();
}

bool canLower(DocumentEditor &window, const std::shared_ptr<clsCollObj> &selection) {
    if (countOf(selection) != 1) return false;
    const auto objects = window.currentObjects();
    return objects && !objects->isActiveObjectAtBack();
}

bool canResize(const std::shared_ptr<clsCollObj> &selection) {
    if (countOf(selection) != 1) return false;
    const auto first = selection->getObjectItem(1);
    return first && first->isResizable();
}
} // namespace

namespace modDocumentState {
DesignerState readDesignerState(DocumentEditor &window,
                                const std::shared_ptr<clsCollObj> &selection) {
    DesignerState s;
    s.selection = selection != nullptr;
    s.selected = countOf(selection);
    step([&] {
        const auto active = selection ? selection->getActiveObject() : nullptr;
        s.activeIsGroup =
            s.selected == 1 && active && active->getObjectType() == ObjectType::ObjectGroup;
    });
    s.layerObjects = countOf(window.currentObjects());
    step([&] {
        if (const auto history = historyOf(&window)) {
            s.canUndo = history->getBackwardHistoryCount() >= 1;
            s.canRedo = history->getForwardHistoryCount() >= 1;
        }
    });
    step([&] { s.canRaise = canRaise(window, selection); });
    step([&] { s.canLower = canLower(window, selection); });
    step([&] { s.canResize = canResize(selection); });
    step([&] {
        if (const auto board = modEditOperations::clipboard())
            s.clipboardItems = board->getNumOfItems();
    });
    step([&] {
        if (const auto settings = window.document()->getDocumentSettings())
            s.lockObjects = settings->getLockObjects();
    });
    step([&] {
        const auto db = window.document()->getDBSettings();
        s.linked = db && db->isLinked();
        // Only an open connection is asked for its tables: a refresh never opens one.
        if (s.linked)
            if (auto *settings = const_cast<clsDBSettings *>(db->asDBSettings()))
                if (const auto connection = settings->getDBConnection())
                    s.sourceHasTables = connection->containsTables();
    });
    s.doubleSided = window.document()->getDocumentSettings()->getDoubleSided();
    step([&] {
        if (const auto design = window.document()->getDesigns()->getCurrentDesign())
            s.side = design->getDesignSide();
    });
    step([&] {
        if (const auto grid = window.document()->getDocumentSettings()->getGridSettings())
            s.grid = grid->getGridVisibility();
    });
    step([&] {
        if (const auto ruler = window.document()->getDocumentSettings()->getRulerSettings())
            s.ruler = ruler->getVisibility();
    });
    step([&] {
        if (const auto preferences = modMisc::getPreferences())
            s.showLayers = preferences->getShowLayers();
    });
    step([&] { s.atMaximumZoom = window.hasReachedToMaximumZoomValue(); });
    step([&] { s.atMinimumZoom = window.hasReachedToMinimumZoomValue(); });
    return s;
}

DesignerState readDesignerState(DocumentEditor &window) {
    return readDesignerState(window, window.getSelectedObjects());
}

bool canUndoLastOperation(DocumentEditor *window) {
    try {
        const auto history = historyOf(window);
        return history && history->getBackwardHistoryCount() >= 1;
    } catch (...) {
        return false;
    }
}

bool canRedoLastUndo(DocumentEditor *window) {
    try {
        const auto history = historyOf(window);
        return history && history->getForwardHistoryCount() >= 1;
    } catch (...) {
        return false;
    }
}

bool canRaiseActiveObject(DocumentEditor *window) {
    try {
        return window && canRaise(*window, window->getSelectedObjects());
    } catch (...) {
        return false;
    }
}

bool canLowerActiveObject(DocumentEditor *window) {
    try {
        return window && canLower(*window, window->getSelectedObjects());
    } catch (...) {
        return false;
    }
}

bool canResizeSelectedObject(DocumentEditor *window) {
    try {
        return window && canResize(window->getSelectedObjects());
    } catch (...) {
        return false;
    }
}
} // namespace modDocumentState
