// print/thermal/modThermalDocument.h: what the thermal back end reads of the document a draw
// context carries: its printer settings (printer object, printer type, thermal job options) and
// its page size. The document layer lies above the draw context; the program installs how a
// document answers (start-up), tests install answers of their own.
#pragma once
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>

class clsDocument;
class clsDrawContext;
class clsPrinterSettings;

namespace modThermalDocument {
using PrinterSettingsOf = std::function<std::shared_ptr<clsPrinterSettings>(const clsDocument &)>;
// Page width and height in mils.
using PageSizeOf = std::function<QSizeF(const clsDocument &)>;
// Empty functions remove the answers.
void install(PrinterSettingsOf printerSettings, PageSizeOf pageSize);

// None without a context, a document or an installed answer.
std::shared_ptr<clsPrinterSettings> getContextPrinterSettings(clsDrawContext *context);
// The printer-type code of the context's document; 8 (no printer) when it has none.
int32_t getContextPrinterType(clsDrawContext *context);
// False when the context has no document or no page size can be read.
bool getContextPageSize(clsDrawContext *context, double &width, double &height);
} // namespace modThermalDocument
