// The print run and the page walk.
#include "print/engine/clsPrintEngine.h"

#include "database/clsDBRecordset.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabase.h"
#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "foundation/modNumericHandler.h"
#include "graphics/modGraphics.h"
#include "objects/clsIDModules.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbError.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/modLBDSession.h"
#include "text/modMSGDB.h"
#include "text/modMessages.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int32_t kPrintMode = 1;
constexpr int32_t kPictureDevice = 0;
constexpr int32_t kPrinterDevice = 1;
constexpr int32_t kAdvanceSerialStart = 10;
constexpr int32_t kFargo = 1;
constexpr int32_t kZebraCard = 0;

clsPrintEngine::StopTest &stopTest() {
    static clsPrintEngine::StopTest test;
    return test;
}

clsPrintEngine::PreviewNotice &previewNotice() {
    static clsPrintEngine::PreviewNotice notice;
    return notice;
}

bool isStripeEnabled(const clsDocument &document) {
    const auto modules = std::dynamic_pointer_cast<clsIDModules>(document.getIDModules());
    return modules && modules->getMagStripe()->isAnyTrackEnabled();
}

// The device in a scale of mils over its whole extent for the length of a page walk; its own
// scale is put back afterwards.
class UserScaleInMils {
public:
    explicit UserScaleInMils(devices::Surface &device)
        : m_device(device), m_mode(device.scaleMode()), m_left(device.scaleLeft()),
          m_top(device.scaleTop()), m_width(device.scaleWidth()), m_height(device.scaleHeight()) {
        device.setUserScale(0, 0, 1000.0 * device.widthPixels() / device.dpiX(),
                            1000.0 * device.heightPixels() / device.dpiY());
    }
    ~UserScaleInMils() {
        if (m_mode == devices::vbUser)
            m_device.setUserScale(m_left, m_top, m_width, m_height);
        else
            m_device.setScaleMode(m_mode);
    }
    UserScaleInMils(const UserScaleInMils &) = delete;
    UserScaleInMils &operator=(const UserScaleInMils &) = delete;

private:
    devices::Surface &m_device;
    int m_mode;
    double m_left, m_top, m_width, m_height;
};
} // namespace

void clsPrintEngine::setStopTest(StopTest test) {
    stopTest() = std::move(test);
}

clsPrintEngine::StopTest clsPrintEngine::getStopTest() {
    return stopTest();
}

void clsPrintEngine::setPreviewNotice(PreviewNotice notice) {
    previewNotice() = std::move(notice);
}

clsPrintEngine::PreviewNotice clsPrintEngine::getPreviewNotice() {
    return previewNotice();
}

// ---- The run ----

bool clsPrintEngine::getPrintRecords(clsDocument &document,
                                     std::shared_ptr<clsDBRecordset> &records) {
    records = nullptr;
    clsDBSettings *settings = clsDocumentDBSettings::settingsOf(&document);
    // Settings that are not the data layer's have no records to position.
    if (!settings) return true;
    // A print filter that fell back to the whole table would print records the user filtered
    // out: the run stops with the filter's message, before or after the records are fetched.
    if (!modDatabase::checkPrintFilter(settings)) return false;
    records = settings->getDBRecordsetForPrinting();
    if (!records) {
        const QString failure = settings->readErrorMessage();
        if (failure.isEmpty())
            modMSGDB::showVerifyDatabaseSettingsMsg();
        else
            modMSGDB::showDatabaseErrorMsg(failure);
        return false;
    }
    if (!modDatabase::checkPrintFilter(settings)) {
        records = nullptr;
        return false;
    }
    return true;
}

bool clsPrintEngine::computeCopies(const std::shared_ptr<clsDocument> &document, bool showPrompts,
                                   bool spoolEachPage, int32_t firstPage, int32_t lastPage,
                                   int32_t &pagesToSend, int32_t &copies) {
    if (!document) return false;
    const bool linked = document->isLinkedWithDB();
    const bool serialized = document->isSerialized();
    const bool prompting = showPrompts && document->requiresPrompting();
    const int64_t pages = document->getPagesToPrint();
    if (pages > std::numeric_limits<int32_t>::max()) {
        modMisc::reportError(QStringLiteral("computeCopies"), vb::errOverflow);
        return false;
    }
    const auto printer = document->getPrinterSettings()->getPrinterObject();
    // The driver copies one page only when every page of the run is that same page.
    if (!serialized && !prompting && !linked && !spoolEachPage &&
        document->getPrintOptions()->getStartPrintingAt() == 0 && document->isLastPageFull() &&
        pages < modLBD::getMaxCopies(printer) && lastPage == pages - 1 && firstPage == 0) {
        pagesToSend = 1;
        copies = int32_t(pages);
    } else {
        pagesToSend = int32_t(pages);
        copies = 1;
    }
    return true;
}

void clsPrintEngine::setUpDrawContext(clsDrawContext &context,
                                      const std::shared_ptr<clsDocument> &document,
                                      const std::shared_ptr<clsDBRecordset> &records,
                                      const std::shared_ptr<devices::Surface> &device,
                                      int32_t drawMode, int32_t deviceType) {
    context.setDocument(document);
    context.getDataSet()->setRecords(records);
    context.setDrawMode(drawMode);
    context.getDeviceInfo()->setDrawDevice(deviceType, device);
}

void clsPrintEngine::setPositionRange(clsPositionContext *position, int32_t start, int32_t end,
                                      int32_t current) {
    position->setStartPosition(start);
    position->setEndPosition(end);
    position->setTotal(end - start + 1);
    position->setCurrentPosition(current);
}

bool clsPrintEngine::printPages(const std::shared_ptr<clsDocument> &document, int32_t firstPage,
                                int32_t lastPage, int32_t side, bool printAsGraphics,
                                int32_t printResolution, bool spoolEachPage, bool showPrompts) {
    if (!document) return false;
    // A text file changed while the run prints leaves the run with the records it started with.
    const clsDBSettings::ConnectionHold connection(
        clsDocumentDBSettings::settingsOf(document.get()));
    // The run's counts are read once, not label by label from the data source.
    const clsDocument::RunCountsHold counts(*document);
    clsDrawContext context;
    try {
        const auto settings = document->getPrinterSettings();
        const int32_t printerType = settings->getPrinterType();
        int32_t pagesToSend = 0, copies = 1;
        std::shared_ptr<clsDBRecordset> records;
        if (!computeCopies(document, showPrompts, spoolEachPage, firstPage, lastPage, pagesToSend,
                           copies))
            return false;
        // Data fields of a document whose data source is named but cannot give its records
        // would print empty: the run stops instead, saying why.
        const bool wantsRecords =
            document->isLinkedWithDB() ||
            (document->containsAnyDBField() && document->getDBSettings()->namesDataSource());
        if (wantsRecords && !getPrintRecords(*document, records)) return false;

        const auto printer = settings->getPrinterObject();
        setUpDrawContext(context, document, records, printer, kPrintMode, kPrinterDevice);
        clsPrintContext *print = context.getPrintContext();
        setPositionRange(print->getPageContext(), firstPage + 1, lastPage + 1, 1);
        setPositionRange(print->getLabelContext(), 1,
                         modNumericHandler::saturate32(document->getPrintQuantity()), 1);

        int32_t repetitions = copies;
        m_anyPageStarted = false;
        // Whether the open job holds a page. A thermal printer's job holds the printer's setup
        // from its start: stopped before its first page, it is dropped rather than sent (other
        // printers open their job at its first page and have nothing to send).
        bool jobHasPage = false;
        const auto endJob = [&](bool stoppedRun) {
            if (stoppedRun && !jobHasPage && context.isThermalPrinter()) {
                modLBD::lbdAbortDoc(&context);
                return true;
            }
            return modLBD::lbdEndDoc(&context);
        };
        // A job that could not be started prints nothing; nor does one whose paper the stock
        // does not fit (checked once the job has set the paper up, before its first page).
        bool stockChecked = false;
        const auto startJob = [&] {
            if (!modLBD::lbdStartDoc(&context)) return false;
            if (stockChecked) return true;
            stockChecked = true;
            if (stockFitsPaper(context, side)) return true;
            modLBD::lbdAbortDoc(&context);
            return false;
        };
        if (!spoolEachPage) {
            if (!startJob()) return false;
            print->setNumDuplicateCopies(copies);
            repetitions = copies - modLBD::lbdSetCopies(&context) + 1;
        }
        const bool stripe = isStripeEnabled(*document);
        // Every failure after the job has started abandons it: nothing half printed is sent.
        auto abandon = [&context] {
            modLBD::lbdAbortDoc(&context);
            return false;
        };
        bool ok = false;
        bool stopped = false;
        for (int32_t repetition = 0; repetition < repetitions && !stopped; ++repetition) {
            for (int32_t p = 0; p < pagesToSend && !stopped; ++p) {
                if (p < firstPage || p > lastPage) continue;
                print->getPageContext()->setCurrentPosition(p + 1);
                if (spoolEachPage) {
                    if (!startJob()) return false;
                    jobHasPage = false;
                    print->setNumDuplicateCopies(1);
                    modLBD::lbdSetCopies(&context);
                }
                modLBD::setPrinterDuplex(printer, (stripe && printerType == kFargo) || side == 2);
                // Each side's page is started at its first label (walkPage), so that a run
                // stopped before it adds no blank page.
                m_pageStarted = false;
                PageOutcome outcome = processPage(context, side == 2 ? 0 : side, printResolution,
                                                  printAsGraphics, showPrompts);
                jobHasPage = jobHasPage || m_pageStarted;
                if (outcome == PageOutcome::Done && side == 2) {
                    if (!modLBD::lbdEndPage(&context)) return abandon();
                    m_pageStarted = false;
                    outcome =
                        processPage(context, 1, printResolution, printAsGraphics, showPrompts);
                    jobHasPage = jobHasPage || m_pageStarted;
                }
                if (outcome == PageOutcome::Failed) return abandon();
                // Stopped by the user: the labels drawn so far are printed, nothing after them.
                stopped = outcome == PageOutcome::Stopped;
                ok = !stopped;
                // The copies asked of the printer were the whole run's: the labels drawn before
                // a stop print once.
                if (stopped && copies > 1 && !spoolEachPage) {
                    print->setNumDuplicateCopies(1);
                    modLBD::lbdSetCopies(&context);
                }
                if (m_pageStarted) {
                    if (stripe && printerType == kFargo && side != 2) {
                        // The Fargo family takes the stripe's data on a page of its own.
                        if (!modLBD::lbdEndPage(&context) || !modLBD::lbdStartPage(&context))
                            return abandon();
                    }
                    if (printerType != kZebraCard && !printMagStripe(context)) return abandon();
                    if (!modLBD::lbdEndPage(&context)) return abandon();
                }
                // A job the printer did not take printed nothing.
                if (spoolEachPage && !endJob(stopped)) return false;
            }
        }
        if (!spoolEachPage && !endJob(stopped)) return false;
        // The counters go on after the last label drawn; a stopped run ends before the label it
        // was stopped at, and one stopped before its first label leaves them (and the document)
        // as they were.
        if (!stopped || m_anyPageStarted)
            advanceSerialStarts(*document, side,
                                print->getLabelContext()->getCurrentPosition() - (stopped ? 2 : 1));
        return ok;
    } catch (...) {
        modMisc::reportError(QStringLiteral("printPages"), vb::errOutOfMemory);
        modLBD::lbdAbortDoc(&context);
        releaseCardPicture();
        return false;
    }
}

void clsPrintEngine::advanceSerialStarts(clsDocument &document, int32_t side,
                                         int32_t lastSequence) {
    // The counters continue after the last label printed (its 1-based number plus one): those
    // of the sides printed (0 front, 1 back, 2 both), whichever side the designer shows, and
    // the stripe's. What the edit history keeps of those sides moves on too: no undo or redo
    // brings back a counter that would number its labels again.
    const QVariant next(modNumericHandler::saturate32(int64_t(lastSequence) + 2));
    bool moved = false;
    const auto designs = document.getDesigns();
    const auto design = designs ? designs->getCurrentDesign() : nullptr;
    const auto history = document.getDocumentHistory();
    for (int32_t printed = 0; printed <= 1 && design; ++printed) {
        if (side != 2 && printed != (side == 1 ? 1 : 0)) continue;
        const auto layers = design->getLayers(printed);
        if (layers && layers->setProperty(kAdvanceSerialStart, next)) moved = true;
        if (history)
            history->setHeldProperty(designs->getCurrentDesignIndex(), printed, kAdvanceSerialStart,
                                     next);
    }
    const auto modules = document.getIDModules();
    if (modules && modules->setProperty(kAdvanceSerialStart, next)) moved = true;
    if (moved && history) history->markNeedToSave();
}

// ---- The page walk ----

void clsPrintEngine::getPositionRange(const clsDocument &document, int32_t labelsOnPage,
                                      int32_t pageIndex, int32_t &first, int32_t &last) {
    // The empty start cells precede the first label of the run only, whatever the page breaks:
    // the same start the document counts its pages and labels with.
    first = pageIndex == 0 ? modNumericHandler::saturate32(document.getStartPosition()) : 0;
    last = labelsOnPage - 1;
}

bool clsPrintEngine::preparePageInfo(clsDrawContext &context, int32_t side, bool showPrompts,
                                     PageInfo &info) {
    const auto document = context.getDocument();
    if (!document) return false;
    const auto options = document->getPrintOptions();
    const auto records = context.getDataSet()->getRecords();
    info.hasRecords = records && document->isLinkedWithDB() && records->getNumberOfRecords() > 0;
    info.setsRepeated = options->getPrintingOrder() == 1;
    // Sets begin on new pages exactly when the document counts them so (never with per-record
    // quantities, whose labels run on from page to page).
    info.newPagePerSet = document->getPagesPerGroup() != 0;
    info.serialized = document->isSerialized();
    info.prompting = showPrompts && document->requiresPrompting();
    info.mirrored = side == 1;
    info.downFirst = options->getPrintDirection() == 1;
    const int32_t pageIndex = context.getPrintContext()->getPageContext()->getCurrentPosition() - 1;
    info.labelsOnPage = modNumericHandler::saturate32(document->getLabelsToPrint(pageIndex));
    getPositionRange(*document, info.labelsOnPage, pageIndex, info.firstPosition,
                     info.lastPosition);
    info.inverted = document->getPrinterSettings()->getPrintInverted();
    info.sideIndex = side == 1 ? 1 : 0;
    return true;
}

clsPrintEngine::PageOutcome clsPrintEngine::processPage(clsDrawContext &context, int32_t side,
                                                        int32_t printResolution,
                                                        bool printAsGraphics, bool showPrompts) {
    try {
        forgetPageWalk();
        const PageOutcome outcome =
            walkPage(context, side, printResolution, printAsGraphics, showPrompts);
        forgetPageWalk();
        releaseCardPicture();
        return outcome;
    } catch (...) {
        modMisc::reportError(QStringLiteral("processPage"), vb::errOutOfMemory);
        forgetPageWalk();
        releaseCardPicture();
        return PageOutcome::Failed;
    }
}

void clsPrintEngine::forgetPageWalk() {
    m_labelClip.reset();
    m_labelSheet.reset();
}

bool clsPrintEngine::reportDataFault(clsDrawContext &context, int32_t record) {
    const std::optional<clsDrawContext::DataFault> fault = context.takeDataFault();
    if (!fault) return false;
    const int32_t label = context.getPrintContext()->getLabelContext()->getCurrentPosition();
    // A preview shows the label without the object and goes on; when its notice asks for it,
    // it says, in the print's words, that printing will stop at that label.
    if (context.getDeviceInfo()->getDeviceType() != kPrinterDevice) {
        // A stripe is not previewed; its fault uses up no notice.
        if (fault->stripe || !previewNotice() || !previewNotice()()) return false;
        const bool byRecord = !fault->fields.isEmpty() && record >= 1;
        if (fault->counter)
            modMessages::showCounterLabelStopsPrintingMsg(label, fault->reason, fault->object);
        else if (fault->picture && byRecord)
            modMessages::showPictureRecordStopsPrintingMsg(record, fault->fields, fault->reason,
                                                           fault->object);
        else if (fault->picture)
            modMessages::showPictureLabelStopsPrintingMsg(label, fault->reason, fault->object);
        else if (byRecord)
            modMessages::showBarcodeRecordStopsPrintingMsg(record, fault->fields, fault->reason,
                                                           fault->object);
        else
            modMessages::showBarcodeLabelStopsPrintingMsg(label, fault->reason, fault->object);
        return false;
    }
    if (fault->counter) {
        modMessages::showCounterLabelNotPrintedMsg(label, fault->reason, fault->object);
    } else if (fault->picture) {
        if (fault->fields.isEmpty() || record < 1)
            modMessages::showPictureLabelNotPrintedMsg(label, fault->reason, fault->object);
        else
            modMessages::showPictureRecordNotPrintedMsg(record, fault->fields, fault->reason,
                                                        fault->object);
    } else if (fault->stripe) {
        if (fault->fields.isEmpty() || record < 1)
            modMessages::showStripeLabelNotEncodedMsg(label, fault->reason);
        else
            modMessages::showStripeRecordNotEncodedMsg(record, fault->fields, fault->reason);
    } else if (fault->fields.isEmpty() || record < 1) {
        modMessages::showBarcodeLabelNotPrintedMsg(label, fault->reason, fault->object);
    } else {
        modMessages::showBarcodeRecordNotPrintedMsg(record, fault->fields, fault->reason,
                                                    fault->object);
    }
    return true;
}

clsPrintEngine::PageOutcome clsPrintEngine::walkPage(clsDrawContext &context, int32_t side,
                                                     int32_t printResolution, bool printAsGraphics,
                                                     bool showPrompts) {
    const auto document = context.getDocument();
    if (!document) return PageOutcome::Failed;
    const int32_t printerType = document->getPrinterSettings()->getPrinterType();
    PageInfo info;
    if (!preparePageInfo(context, side, showPrompts, info)) return PageOutcome::Failed;
    const auto design = document->getDesigns()->getCurrentDesign();
    std::shared_ptr<clsCollLayers> layers = design ? design->getLayers(info.sideIndex) : nullptr;
    if (!layers) return PageOutcome::Failed;
    if (printAsGraphics && !resizePicCard(*document, printResolution)) return PageOutcome::Failed;
    const auto device = context.getDeviceInfo()->getDrawDevice();
    if (!device) return PageOutcome::Failed;
    UserScaleInMils scale(*device);

    clsPrintContext *print = context.getPrintContext();
    const int32_t pageIndex = print->getPageContext()->getCurrentPosition() - 1;
    const auto records = context.getDataSet()->getRecords();
    int32_t previousRecord = -1;
    for (int32_t pos = info.firstPosition; pos <= info.lastPosition; ++pos) {
        print->getLabelContext()->setCurrentPosition(
            modNumericHandler::saturate32(document->getCopyNumber(pageIndex, pos) + 1));
        print->getLabelPosition()->setCurrentPosition(pos + 1);
        const int32_t record = document->getRecordNumber(pageIndex, pos);
        bool discardJob = false, keepPromptedValues = false;
        if (stopTest() && stopTest()(context, side, layers, discardJob, keepPromptedValues))
            return discardJob ? PageOutcome::Failed : PageOutcome::Stopped;
        if (!layers) return PageOutcome::Failed;
        if (!m_pageStarted && context.getDeviceInfo()->getDeviceType() == kPrinterDevice) {
            if (!modLBD::lbdStartPage(&context)) return PageOutcome::Failed;
            m_pageStarted = true;
            m_anyPageStarted = true;
        }
        const bool changedSerial =
            info.serialized && document->needsSerialUpdate(context.getSequencePos());
        const bool prepare = pos == info.firstPosition || (info.hasRecords && info.setsRepeated) ||
                             changedSerial || (info.prompting && !keepPromptedValues) ||
                             (info.hasRecords && !info.newPagePerSet && record != previousRecord);
        if (prepare) {
            if (info.hasRecords) {
                if (!records->setRecordPosition(record)) {
                    modMSGDB::showRecordPositionNotSetMsg();
                    return PageOutcome::Failed;
                }
                previousRecord = record;
            }
            if (printAsGraphics) updateCardPicture(context, pos == info.firstPosition, layers);
        }
        m_walkSide = side;
        m_walkRecord = record;
        m_walkHasRecords = info.hasRecords;
        bool ok = true;
        if (printerType == kZebraCard && side == 0 &&
            context.getDeviceInfo()->getDeviceType() == kPrinterDevice)
            ok = printMagStripe(context);
        if (ok)
            ok = positionAndProcessLabel(context, layers, info.mirrored, info.downFirst,
                                         printAsGraphics, info.inverted);
        // A label whose data could not be drawn as it stands stops the run: no symbol of other
        // data than given is ever printed.
        if (reportDataFault(context, info.hasRecords ? record : 0)) return PageOutcome::Failed;
        if (!ok) return PageOutcome::Failed;
    }
    // A page without a cell to print (a run without labels) is a failed page.
    return info.lastPosition >= info.firstPosition ? PageOutcome::Done : PageOutcome::Failed;
}

// ---- Preview ----

bool clsPrintEngine::previewCurrentPage(const std::shared_ptr<devices::Surface> &pictureBox,
                                        const std::shared_ptr<clsDocument> &document,
                                        const std::shared_ptr<clsDBRecordset> &records,
                                        int32_t page, int32_t side, bool printAsGraphics,
                                        bool showPrompts) {
    if (!document) return false;
    try {
        const clsDocument::RunCountsHold counts(*document);
        clsDrawContext context;
        setUpDrawContext(context, document, records, pictureBox, kPrintMode, kPictureDevice);
        clsPrintContext *print = context.getPrintContext();
        setPositionRange(print->getPageContext(), page + 1, page + 1, page + 1);
        setPositionRange(print->getLabelContext(), 1,
                         modNumericHandler::saturate32(document->getPrintQuantity()), 1);
        // The screen's resolution: 1000 mils in screen pixels.
        const int32_t resolution = int32_t(std::lround(modMeasurements::convertMilsToPixels(1000)));
        return processPage(context, side, resolution, printAsGraphics, showPrompts) ==
               PageOutcome::Done;
    } catch (...) {
        modMisc::reportError(QStringLiteral("previewCurrentPage"), vb::errOutOfMemory);
        return false;
    }
}

void clsPrintEngine::drawBorderForPrintableArea(const clsPaperMetrics *metrics,
                                                devices::Surface *pictureBox) {
    if (!metrics) return;
    if (!pictureBox) {
        modMisc::reportError(QStringLiteral("drawBorderForPrintableArea"), vb::errObjectNotSet);
        return;
    }
    auto mils = [](double v) { return int32_t(std::nearbyint(v)); };
    modGraphics::lbwRectangle(pictureBox, mils(metrics->left_offset()), mils(metrics->top_offset()),
                              mils(pictureBox->scaleWidth() - metrics->right_offset()),
                              mils(pictureBox->scaleHeight() - metrics->bottom_offset()), 2, 1,
                              0xC0C0C0, 1, 0xFFFFFF);
}
