// One zoom step of a document window about a point, as Zoom In, Zoom Out, the zoom keys and the
// zoom tool ask for it: the zoom times or divided by 1.25, within the window's limits, the view
// area centred on the point. When the zoom stays (it was at its limit) but the view area moved,
// the window is redisplayed all the same.
#pragma once
#include <cstdint>

class frmOUDoc;

namespace modZoomSteps {
// True when the step was applied; the window's canvas takes the focus in any case.
bool increaseZoomLevel(frmOUDoc *window, int32_t x, int32_t y);
bool decreaseZoomLevel(frmOUDoc *window, int32_t x, int32_t y);
// Applies a zoom to the window: redisplayed when the zoom differs from the document's, or when
// the view area differs from the one shown before the step.
void applyZoom(frmOUDoc *window, double zoom);
} // namespace modZoomSteps
