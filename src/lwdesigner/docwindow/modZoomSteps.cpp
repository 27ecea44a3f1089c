/*
 * Zooms a document window one step in or out about a point, or straight to a given zoom. Both step
 * functions share zoomStep, which moves the view first and then picks the lightest redraw that
 * shows the change.
 */
#include "modZoomSteps.h"

#include "DocPicture.h"
#include "document/clsDocument.h"
#include "foundation/modMisc.h"
#include "frmOUDoc.h"
#include "graphics/clsBoundingBox.h"

namespace {
bool zoomStep(frmOUDoc *window, int32_t x, int32_t y, bool in, const char *name) {
    if (!window || !window->document()) return false;
    bool done = false;
    try {
        // Taken before setViewArea, for the comparison at a zoom limit.
        const auto shown = window->getViewArea();
        const double from = window->document()->getZoomValue();
        const double zoom = in ? window->viewArea().zoomIn(from) : window->viewArea().zoomOut(from);
        window->setViewArea(zoom, x, y);
        if (zoom != window->document()->getZoomValue())
            window->redisplayCanvas(zoom, false);
        else if (!(*window->getViewArea() == *shown))
            window->forceRefresh(); // re-centred at a limit: show the moved view
        done = true;
    } catch (...) {
        modMisc::reportError(QString::fromLatin1(name), 5);
        done = false;
    }
    // Focus is set even after a failed step, and an exception here leaves the result unchanged.
    try {
        window->picDoc->setFocus();
    } catch (...) {
    }
    return done;
}
} // namespace

namespace modZoomSteps {
bool increaseZoomLevel(frmOUDoc *window, int32_t x, int32_t y) {
    return zoomStep(window, x, y, true, "frmMain.increaseZoomLevel");
}

bool decreaseZoomLevel(frmOUDoc *window, int32_t x, int32_t y) {
    return zoomStep(window, x, y, false, "frmMain.decreaseZoomLevel");
}

// Redisplays even when the clipped zoom equals the current one, and lets exceptions reach the
// caller.
void applyZoom(frmOUDoc *window, double zoom) {
    if (!window || !window->document()) return;
    window->redisplayCanvas(window->clipZoomValue(zoom), false);
}
} // namespace modZoomSteps
