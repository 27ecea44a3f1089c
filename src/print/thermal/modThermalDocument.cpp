#include "print/thermal/modThermalDocument.h"

#include "graphics/clsDrawContext.h"
#include "print/clsPrinterSettings.h"
#include "print/modLBD.h"

namespace {
struct Answers {
    modThermalDocument::PrinterSettingsOf printerSettings;
    modThermalDocument::PageSizeOf pageSize;
};
Answers &answers() {
    static Answers a;
    return a;
}
} // namespace

namespace modThermalDocument {

void install(PrinterSettingsOf printerSettings, PageSizeOf pageSize) {
    answers() = {std::move(printerSettings), std::move(pageSize)};
}

std::shared_ptr<clsPrinterSettings> getContextPrinterSettings(clsDrawContext *context) {
    if (!context || !context->getDocument() || !answers().printerSettings) return nullptr;
    return answers().printerSettings(*context->getDocument());
}

int32_t getContextPrinterType(clsDrawContext *context) {
    const auto settings = getContextPrinterSettings(context);
    return settings ? settings->getPrinterType() : modLBD::kNoPrinter;
}

bool getContextPageSize(clsDrawContext *context, double &width, double &height) {
    if (!context || !context->getDocument() || !answers().pageSize) return false;
    const QSizeF size = answers().pageSize(*context->getDocument());
    width = size.width();
    height = size.height();
    return true;
}

} // namespace modThermalDocument
