#include "CanvasTools.h"

#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "frmOUDoc.h"

namespace {
// Until the editing side installs its tools, clearing the selection is what the window itself
// can do: every object of the side being edited unselected, no drag under way.
class WindowOnlyProcessing : public ICanvasToolProcessing {
public:
    void unselectAllObjects(frmOUDoc &window, bool refresh) override {
        try {
            if (const auto layers = window.getDocLayers())
                for (int32_t i = 1; i <= layers->getNumberOfLayers(); ++i)
                    if (const auto layer = layers->getLayerItem(i))
                        layer->getObjects()->unselectSelection();
            window.setDragState(0);
            if (refresh) emit window.selectionChanged();
        } catch (...) {
        }
    }
};

std::shared_ptr<ICanvasToolProcessing> &installed() {
    static std::shared_ptr<ICanvasToolProcessing> processing =
        std::make_shared<WindowOnlyProcessing>();
    return processing;
}
} // namespace

namespace modCanvasTools {
ICanvasToolProcessing &processing() {
    return *installed();
}

void setProcessing(std::shared_ptr<ICanvasToolProcessing> processing) {
    installed() = processing ? std::move(processing) : std::make_shared<WindowOnlyProcessing>();
}
} // namespace modCanvasTools
