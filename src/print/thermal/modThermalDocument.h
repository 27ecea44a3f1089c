// print/thermal/modThermalDocument.h: what the thermal back end reads of the document a draw
// context carries: its printer settings (printer object, printer type, thermal job options) and
// its page size.
#pragma once
#include <cstdint>
#include <memory>

class clsDrawContext;
class clsPrinterSettings;

namespace modThermalDocument {
// None without a context, a document or printer settings.
std::shared_ptr<clsPrinterSettings> getContextPrinterSettings(clsDrawContext *context);
// The printer-type code of the context's document; 8 (no printer) when it has none.
int32_t getContextPrinterType(clsDrawContext *context);
// The page's width and height in mils; false when the context has no document or page settings.
bool getContextPageSize(clsDrawContext *context, double &width, double &height);
} // namespace modThermalDocument
