/*
 * Lines up or resizes the selected objects of a document window. Both commands hand their work to
 * changeSelection as a callback, which answers whether anything changed and runs inside
 * modChangeRecords::changeCurrentLayer. The selection and the page's box are fetched within that
 * callback, so a failure there counts as no change.
 */
#include "modAlign.h"
#include "document/clsDocument.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsPageSettings.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/common/modResumeNext.h"
#include "lwdesigner/docwindow/DocumentEditor.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "lwdesigner/docwindow/modProcessEvents.h"
#include "modEditOperations.h"

using modResumeNext::step;

namespace modAlign {
namespace {
// A change that fails is one that changed nothing.
template <typename Change> void changeSelection(DocumentEditor *editor, Change &&change) {
    // Two steps are needed: the inner one turns an exception of the change into false, so that
    // changeCurrentLayer still gets an answer and can finish; the outer one stops failures of the
    // recording itself.
    step([&] {
        modChangeRecords::changeCurrentLayer(editor, [&] {
            bool changed = false;
            step([&] { changed = change(); });
            return changed;
        });
    });
}
} // namespace

void alignSelection(DocumentEditor *editor, int32_t horizontal, int32_t vertical,
                    int32_t reference) {
    changeSelection(editor, [&] {
        const auto selection = editor->getSelectedObjects();
        // Without a selection the answer is false and alignObject is not called.
        return selection && selection->alignObject(
                                editor->document()->getPageSettings()->getBoundingBox().get(),
                                horizontal, vertical, reference, editor->getMaxViewArea().get());
    });
}

void sizeSelection(DocumentEditor *editor, int32_t sizing) {
    changeSelection(editor, [&] {
        const auto selection = editor->getSelectedObjects();
        const auto page = editor->document()->getPageSettings();
        return selection && page && selection->sizeSelection(page->getBoundingBox().get(), sizing);
    });
}
} // namespace modAlign
