/*
 * Sends a print request either to the installed Print dialog or, when there is none, straight to
 * the print engine. The direct way brings the database link and the printer settings up to date,
 * refuses when there are no records or pages, and then prints the full page range.
 */
#include "modRecordPrinting.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabase.h"
#include "document/clsDocument.h"
#include "foundation/clsArrayList.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/clsPrintEngine.h"
#include "text/modMSGDB.h"

namespace {
// A function-local static is built on first use, so a dialog can be installed at any point of
// program start.
modDialogs::PrintDialog &printDialog() {
    static modDialogs::PrintDialog dialog;
    return dialog;
}

} // namespace

namespace modDialogs {
bool printDocumentNow(const std::shared_ptr<clsDocument> &document) {
    if (!document) return false;
    clsDBSettings *settings = clsDocumentDBSettings::settingsOf(document.get());
    // Comes ahead of the checks below, which read the print filter and selection.
    if (settings && settings->holdsLink()) settings->synchronizeForPrinting();
    if (document->isLinkedWithDB() && settings) {
        if (!modDatabase::hasRecordsForFilter(settings, settings->getDBFilterForPrinting()))
            return false;
        if (settings->getPrintSelection()->getRangeList().isEmpty()) {
            modMSGDB::showNoRecordsSelectedToPrintMsg();
            return false;
        }
    }
    const auto printer = document->getPrinterSettings();
    if (!printer) return false;
    printer->synchronizeWithPrinter();
    const int64_t pages = document->getPagesToPrint();
    if (pages < 1) return false;
    clsPrintEngine engine;
    // Pages are numbered from 0 here: 3 pages to print give the range 0 to 2.
    return engine.printPages(document, 0, int32_t(pages - 1), printer->getPrintSide(),
                             printer->getPrintAsGraphics(), printer->getPrintDPI(),
                             printer->getSpoolEachPage(), true);
}

void setPrintDialog(PrintDialog dialog) {
    printDialog() = std::move(dialog);
}

bool showPrintDialog(const std::shared_ptr<clsDocument> &document, bool showRecordSelection,
                     bool *documentModified) {
    // Cleared first, because neither the null document nor the direct print writes it.
    if (documentModified) *documentModified = false;
    if (!document) return false;
    if (printDialog()) return printDialog()(document, showRecordSelection, documentModified);
    return printDocumentNow(document);
}
} // namespace modDialogs
