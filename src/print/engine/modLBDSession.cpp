/*
 * Routes each step of a print run to one of two back ends. A step tests the context for null, asks
 * it whether it prints on a thermal printer and calls the same step on the back end of that kind,
 * where an installed replacement wins over the built-in object. The kind is looked up again on
 * every step, so the context's answer must stay the same from start to end of a job. The
 * getContext lookups go the other way: back ends use them to reach the document's printer and
 * settings.
 */
#include "print/engine/modLBDSession.h"

#include "document/clsDocument.h"
#include "graphics/clsDrawContext.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/modWPL32.h"
#include "print/thermal/modThermal.h"

#include <QImage>

namespace modLBD {

namespace {
// The raw EPL2 job of thermal label printers.
class ThermalBackEnd : public IPrintSessionBackEnd {
public:
    bool startDoc(clsDrawContext *c) override { return modThermal::startDoc(c); }
    int32_t setCopies(clsDrawContext *c) override { return modThermal::setCopies(c); }
    bool startPage(clsDrawContext *c) override { return modThermal::startPage(c); }
    bool paintPicture(clsDrawContext *c, const QImage &picture, double x, double y, double w,
                      double h) override {
        return modThermal::paintPicture(c, picture, x, y, w, h);
    }
    bool endPage(clsDrawContext *c) override { return modThermal::endPage(c); }
    bool abortDoc(clsDrawContext *c) override { return modThermal::abortDoc(c); }
    bool endDoc(clsDrawContext *c) override { return modThermal::endDoc(c); }
};

// Returns a reference to the slot itself, so one function serves both to read and to replace it.
// Both slots start out null, which getBackEnd reads as "use the built-in one".
IPrintSessionBackEnd *&installed(BackEnd which) {
    static IPrintSessionBackEnd *windowsPrinter = nullptr;
    static IPrintSessionBackEnd *thermal = nullptr;
    return which == BackEnd::Thermal ? thermal : windowsPrinter;
}
} // namespace

void installBackEnd(BackEnd which, IPrintSessionBackEnd *backEnd) {
    installed(which) = backEnd;
}

IPrintSessionBackEnd &getBackEnd(BackEnd which) {
    if (IPrintSessionBackEnd *b = installed(which)) return *b;
    if (which == BackEnd::WindowsPrinter) return modWPL32::backEnd();
    // Built on first use and kept for the rest of the program, so the returned reference stays
    // valid after the call.
    static ThermalBackEnd thermal;
    return thermal;
}

IPrintSessionBackEnd &getContextBackEnd(clsDrawContext &context) {
    return getBackEnd(context.isThermalPrinter() ? BackEnd::Thermal : BackEnd::WindowsPrinter);
}

std::shared_ptr<clsDocument> getContextDocument(clsDrawContext *context) {
    return context ? context->getDocument() : nullptr;
}

PrinterObject getContextPrinterObject(clsDrawContext *context) {
    const auto document = getContextDocument(context);
    // A missing link anywhere in the chain passes on as null, so callers test only the final
    // result.
    const auto settings = document ? document->getPrinterSettings() : nullptr;
    return settings ? settings->getPrinterObject() : nullptr;
}

int32_t getContextPrinterType(clsDrawContext *context) {
    const auto document = getContextDocument(context);
    const auto settings = document ? document->getPrinterSettings() : nullptr;
    return settings ? settings->getPrinterType() : kNoPrinter;
}

bool lbdStartDoc(clsDrawContext *context) {
    // The null test has to come first, because the right-hand side dereferences the context.
    return context && getContextBackEnd(*context).startDoc(context);
}

int32_t lbdSetCopies(clsDrawContext *context) {
    return context ? getContextBackEnd(*context).setCopies(context) : 0;
}

bool lbdStartPage(clsDrawContext *context) {
    return context && getContextBackEnd(*context).startPage(context);
}

bool lbdPaintPicture(clsDrawContext *context, const QImage &picture, double x, double y,
                     double width, double height) {
    return context &&
           getContextBackEnd(*context).paintPicture(context, picture, x, y, width, height);
}

bool lbdEndPage(clsDrawContext *context) {
    return context && getContextBackEnd(*context).endPage(context);
}

bool lbdAbortDoc(clsDrawContext *context) {
    return context && getContextBackEnd(*context).abortDoc(context);
}

bool lbdEndDoc(clsDrawContext *context) {
    return context && getContextBackEnd(*context).endDoc(context);
}

// ThermalBackEnd does not override labelPlaced or stripeCommandSent, so for it both notices run
// the interface's own bodies.
void lbdLabelPlaced(clsDrawContext *context, const PrintedLabel &label) {
    if (context) getContextBackEnd(*context).labelPlaced(context, label);
}

void lbdStripeCommandSent(clsDrawContext *context, const QString &command) {
    if (context) getContextBackEnd(*context).stripeCommandSent(context, command);
}

} // namespace modLBD
