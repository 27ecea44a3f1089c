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
template <typename Change> void changeSelection(DocumentEditor *window, Change &&change) {
    step([&] {
        modChangeRecords::changeCurrentLayer(window, [&] {
            bool changed = false;
            step([&] { changed = change(); });
            return changed;
        });
    });
}
} // namespace

void alignSelection(DocumentEditor *window, int32_t horizontal, int32_t vertical,
                    int32_t reference) {
    changeSelection(window, [&] {
        const auto selection = window->getSelectedObjects();
        return selection && selection->alignObject(
                                window->document()->getPageSettings()->getBoundingBox().get(),
                                horizontal, vertical, reference, window->getMaxViewArea().get());
    });
}

void sizeSelection(DocumentEditor *window, int32_t sizing) {
    changeSelection(window, [&] {
        const auto selection = window->getSelectedObjects();
        const auto page = window->document()->getPageSettings();
        return selection && page && selection->sizeSelection(page->getBoundingBox().get(), sizing);
    });
}
} // namespace modAlign
