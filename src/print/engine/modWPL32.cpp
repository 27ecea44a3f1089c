#include "print/engine/modWPL32.h"

#include "document/clsDocument.h"
#include "foundation/modMisc.h"
#include "graphics/clsDrawContext.h"
#include "platform/spooler/Printer.h"
#include "platform/vb/VbError.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/modLBDSession.h"
#include "print/modLBD.h"
#include "text/modMessages.h"

#include <QImage>
#include <QSizeF>
#include <algorithm>
#include <limits>
#include <optional>

namespace modWPL32 {

bool wpl32StartDoc(clsDrawContext *context) {
    const auto document = modLBD::getContextDocument(context);
    const auto printer = modLBD::getContextPrinterObject(context);
    if (!document || !printer) return false;
    const auto settings = document->getPrinterSettings();
    // What the driver refuses stays as it was; the job goes on with the printer's own setting.
    modLBD::setPrinterBinNumber(printer, settings->getBinNumber());
    const int32_t paper = settings->getPaperNumber();
    if (paper < std::numeric_limits<int16_t>::min() ||
        paper > std::numeric_limits<int16_t>::max()) {
        modMisc::reportError(QStringLiteral("wpl32StartDoc"), vb::errOverflow);
        return false;
    }
    modLBD::setPrinterPaperNumber(printer, int16_t(paper));
    modLBD::setPrinterQuality(printer, settings->getPrintQuality());
    const auto page = document->getPageSettings();
    modLBD::setPrinterOrientation(printer, page->getPageOrientation());
    // The sheet held upright: a landscape page lies across it.
    std::optional<QSizeF> ownPaper;
    if (printer->driver().pagesFitTheDocument()) {
        constexpr double kHundredthsOfMmPerMil = 2.54;
        const double width = page->getPageWidth() * kHundredthsOfMmPerMil;
        const double height = page->getPageHeight() * kHundredthsOfMmPerMil;
        ownPaper = page->getPageOrientation() == 2 ? QSizeF(height, width) : QSizeF(width, height);
    }
    printer->setCustomPaper(ownPaper);
    printer->setDocumentName(document->getCaption());
    return true;
}

int32_t wpl32SetCopies(clsDrawContext *context) {
    const auto printer = modLBD::getContextPrinterObject(context);
    if (!printer) return 0;
    const int32_t wanted = context->getPrintContext()->getNumDuplicateCopies();
    const int32_t copies = std::min(wanted, modLBD::getMaxCopies(printer));
    if (copies < 1 || copies > std::numeric_limits<int16_t>::max()) return 1;
    printer->setCopies(copies);
    return printer->copies();
}

namespace {
// A job the printer or its driver did not take: which printer, why, and that nothing printed.
void reportRefusedJob(const modLBD::PrinterObject &printer) {
    const QString reason = spooler::takeJobFailure();
    modMessages::showPrintJobFailedMsg(modLBD::getPrinterName(printer),
                                       reason.isEmpty() ? modMessages::getNoReasonGivenText()
                                                        : reason);
}
} // namespace

bool wpl32StartPage(clsDrawContext *context) {
    const auto printer = modLBD::getContextPrinterObject(context);
    if (!printer) return false;
    // The first page opens the job: a job that cannot be opened is said to be refused.
    const bool opening = !printer->isDocumentOpen();
    if (printer->printText(QString())) return true;
    if (opening) reportRefusedJob(printer);
    return false;
}

bool wpl32PaintPicture(clsDrawContext *context, const QImage &picture, double x, double y,
                       double width, double height) {
    const auto printer = modLBD::getContextPrinterObject(context);
    // The printer object takes single-precision positions.
    return printer && printer->paintPicture(picture, float(x), float(y), width, height);
}

bool wpl32EndPage(clsDrawContext *context) {
    const auto printer = modLBD::getContextPrinterObject(context);
    return printer && printer->newPage();
}

bool wpl32AbortDoc(clsDrawContext *context) {
    const auto printer = modLBD::getContextPrinterObject(context);
    if (!printer) return false;
    // A job given up because its file could not be written on the way (a full disk) is said to
    // be refused, at the page where the write failed: nothing more was drawn.
    if (printer->isDocumentOpen() && printer->hasWriteFailed()) {
        spooler::setJobFailure(printer->failure());
        reportRefusedJob(printer);
    }
    printer->killDoc();
    return true;
}

bool wpl32EndDoc(clsDrawContext *context) {
    const auto printer = modLBD::getContextPrinterObject(context);
    if (!printer) return false;
    if (!printer->isDocumentOpen()) return true; // nothing was printed: nothing to send
    if (printer->endDoc()) return true;
    reportRefusedJob(printer);
    return false;
}

namespace {
class WindowsPrinterBackEnd : public IPrintSessionBackEnd {
public:
    bool startDoc(clsDrawContext *c) override { return wpl32StartDoc(c); }
    int32_t setCopies(clsDrawContext *c) override { return wpl32SetCopies(c); }
    bool startPage(clsDrawContext *c) override { return wpl32StartPage(c); }
    bool paintPicture(clsDrawContext *c, const QImage &picture, double x, double y, double w,
                      double h) override {
        return wpl32PaintPicture(c, picture, x, y, w, h);
    }
    bool endPage(clsDrawContext *c) override { return wpl32EndPage(c); }
    bool abortDoc(clsDrawContext *c) override { return wpl32AbortDoc(c); }
    bool endDoc(clsDrawContext *c) override { return wpl32EndDoc(c); }
};
} // namespace

IPrintSessionBackEnd &backEnd() {
    static WindowsPrinterBackEnd instance;
    return instance;
}

} // namespace modWPL32
