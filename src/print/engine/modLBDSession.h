// print/engine/modLBDSession.h: the session steps of a print run and what the back ends read of
// a draw context. Each step goes to the thermal back end when the context prints on an EPL2
// thermal printer (clsDrawContext::isThermalPrinter) and to the Windows-printer back end
// (modWPL32, the printer object) otherwise, and answers what the back end answered. The printer
// routines of the same name space are the print library's (print/modLBD.h).
#pragma once
#include "print/engine/IPrintSessionBackEnd.h"
#include "print/modLBD.h"

#include <cstdint>
#include <memory>

class QImage;
class clsDocument;
class clsDrawContext;

namespace modLBD {

// ---- What a draw context carries for the back ends (none reports a failure) ----
// None without a context or a document.
std::shared_ptr<clsDocument> getContextDocument(clsDrawContext *context);
// The printer object of the document's printer settings; none without one.
PrinterObject getContextPrinterObject(clsDrawContext *context);
// The printer type of the document's printer settings; 8 (no printer) without one.
int32_t getContextPrinterType(clsDrawContext *context);

// ---- Session steps. Without a context each answers false (lbdSetCopies 0) and sends nothing.
bool lbdStartDoc(clsDrawContext *context);
// The copies the back end makes; 1 when the back end fails.
int32_t lbdSetCopies(clsDrawContext *context);
bool lbdStartPage(clsDrawContext *context);
bool lbdPaintPicture(clsDrawContext *context, const QImage &picture, double x, double y,
                     double width, double height);
bool lbdEndPage(clsDrawContext *context);
bool lbdAbortDoc(clsDrawContext *context);
bool lbdEndDoc(clsDrawContext *context);
// What the engine tells the run's back end besides the steps.
void lbdLabelPlaced(clsDrawContext *context, const PrintedLabel &label);
void lbdStripeCommandSent(clsDrawContext *context, const QString &command);

// ---- The back ends ----
enum class BackEnd { WindowsPrinter, Thermal };
// Replaces a back end (a recording one in tests); nullptr puts back the built-in one. The caller
// keeps the object alive while it is installed.
void installBackEnd(BackEnd which, IPrintSessionBackEnd *backEnd);
// The installed back end of that kind.
IPrintSessionBackEnd &getBackEnd(BackEnd which);
// The back end the steps of this context go to.
IPrintSessionBackEnd &getContextBackEnd(clsDrawContext &context);

} // namespace modLBD
