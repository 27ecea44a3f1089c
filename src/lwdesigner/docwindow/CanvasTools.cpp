#include "CanvasTools.h"

namespace {
std::shared_ptr<ICanvasToolProcessing> &installed() {
    static std::shared_ptr<ICanvasToolProcessing> processing =
        std::make_shared<ICanvasToolProcessing>();
    return processing;
}
} // namespace

namespace modCanvasTools {
ICanvasToolProcessing &processing() {
    return *installed();
}

void setProcessing(std::shared_ptr<ICanvasToolProcessing> processing) {
    installed() = processing ? std::move(processing) : std::make_shared<ICanvasToolProcessing>();
}
} // namespace modCanvasTools
