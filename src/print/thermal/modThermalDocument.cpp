#include "print/thermal/modThermalDocument.h"

#include "document/clsDocument.h"
#include "graphics/clsDrawContext.h"
#include "print/clsPrinterSettings.h"
#include "print/modLBD.h"

namespace modThermalDocument {

std::shared_ptr<clsPrinterSettings> getContextPrinterSettings(clsDrawContext *context) {
    if (!context || !context->getDocument()) return nullptr;
    return context->getDocument()->getPrinterSettings();
}

int32_t getContextPrinterType(clsDrawContext *context) {
    const auto settings = getContextPrinterSettings(context);
    return settings ? settings->getPrinterType() : modLBD::kNoPrinter;
}

bool getContextPageSize(clsDrawContext *context, double &width, double &height) {
    if (!context || !context->getDocument()) return false;
    const auto page = context->getDocument()->getPageSettings();
    if (!page) return false;
    width = page->getPageWidth();
    height = page->getPageHeight();
    return true;
}

} // namespace modThermalDocument
