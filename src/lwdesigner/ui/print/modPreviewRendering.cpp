/*
 * Runs pages through the print engine's one-page preview onto a shared picture, with a wrapper put
 * in place of the installed stop test. The wrapper passes each question on to the test it found,
 * notes a discard, and gives way to that test again after the loop.
 */
#include "modPreviewRendering.h"

#include "document/clsDocument.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/clsPrintEngine.h"

namespace modPreviewRendering {
bool renderWithEngine(const std::shared_ptr<clsDocument> &document,
                      const std::shared_ptr<devices::Surface> &picture,
                      const std::shared_ptr<clsDBRecordset> &records, int32_t firstPage,
                      int32_t lastPage, int32_t side, bool showPrompts) {
    if (!document || !picture) return false;
    const clsPrintEngine::StopTest outer = clsPrintEngine::getStopTest();
    bool cancelled = false;
    // The installed test answers as in a print run; a discarded run is a cancelled render.
    clsPrintEngine::setStopTest([&](clsDrawContext &context, int32_t drawnSide,
                                    std::shared_ptr<clsCollLayers> &layers, bool &discardJob,
                                    bool &keepPromptedValues) {
        // Without an earlier test outer is empty and the answer is false, so drawing goes on.
        const bool stop =
            outer && outer(context, drawnSide, layers, discardJob, keepPromptedValues);
        // A stop without a discard leaves cancelled false, so the loop goes on to the next page.
        if (stop && discardJob) cancelled = true;
        return stop;
    });
    const auto settings = document->getPrinterSettings();
    const bool asGraphics = settings && settings->getPrintAsGraphics();
    clsPrintEngine engine;
    for (int32_t page = firstPage; page <= lastPage && !cancelled; ++page)
        engine.previewCurrentPage(picture, document, records, page, side, asGraphics, showPrompts);
    clsPrintEngine::setStopTest(outer);
    return !cancelled;
}
} // namespace modPreviewRendering
