#include "print/engine/modLBDSession.h"

#include "document/clsDocument.h"
#include "graphics/clsDrawContext.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/modWPL32.h"

#include <QImage>

namespace modLBD {

namespace {
// Until the thermal back end is installed, an EPL2 printer has no session: every step fails,
// so a run on one stops at its first page instead of printing nothing as if it had printed.
class NoThermalBackEnd : public IPrintSessionBackEnd {
public:
    bool startDoc(clsDrawContext *) override { return false; }
    int32_t setCopies(clsDrawContext *) override { return 1; }
    bool startPage(clsDrawContext *) override { return false; }
    bool paintPicture(clsDrawContext *, const QImage &, double, double, double, double) override {
        return false;
    }
    bool endPage(clsDrawContext *) override { return false; }
    bool abortDoc(clsDrawContext *) override { return false; }
    bool endDoc(clsDrawContext *) override { return false; }
};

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
    static NoThermalBackEnd none;
    return none;
}

IPrintSessionBackEnd &getContextBackEnd(clsDrawContext &context) {
    return getBackEnd(context.isThermalPrinter() ? BackEnd::Thermal : BackEnd::WindowsPrinter);
}

std::shared_ptr<clsDocument> getContextDocument(clsDrawContext *context) {
    return context ? context->getDocument() : nullptr;
}

PrinterObject getContextPrinterObject(clsDrawContext *context) {
    const auto document = getContextDocument(context);
    const auto settings = document ? document->getPrinterSettings() : nullptr;
    return settings ? settings->getPrinterObject() : nullptr;
}

int32_t getContextPrinterType(clsDrawContext *context) {
    const auto document = getContextDocument(context);
    const auto settings = document ? document->getPrinterSettings() : nullptr;
    return settings ? settings->getPrinterType() : kNoPrinter;
}

bool lbdStartDoc(clsDrawContext *context) {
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

void lbdLabelPlaced(clsDrawContext *context, const PrintedLabel &label) {
    if (context) getContextBackEnd(*context).labelPlaced(context, label);
}

void lbdStripeCommandSent(clsDrawContext *context, const QString &command) {
    if (context) getContextBackEnd(*context).stripeCommandSent(context, command);
}

} // namespace modLBD
