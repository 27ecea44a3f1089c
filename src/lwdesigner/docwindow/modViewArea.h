// The arithmetic of a document window's view: zoom limits, the maximum view area about the
// label, the design area left for the canvas, the view area for a zoom and centre, the two fit
// zooms and the scroll bars' values. Lengths of the design area are window units (mils of the
// screen); every other box is document mils. Whole numbers round half to even.
#pragma once
#include "graphics/clsBoundingBox.h"

#include <cstdint>

namespace modViewArea {
// The window's free client space and what the layout takes from it, in window units.
struct ClientSpace {
    int32_t width = 0;
    int32_t height = 0;
    bool rulersVisible = true;
    int32_t rulerBand = 0;     // ruler height + 2 x three screen pixels
    int32_t hScrollHeight = 0; // the horizontal bar's height
    int32_t vScrollWidth = 0;  // the vertical bar's width
};

// Shorter side 10 window units at the minimum, longer side 64000 at the maximum (3 decimals);
// 10 and 64000 without a document.
double getMinZoomValue(bool hasDocument, int32_t labelWidth, int32_t labelHeight);
double getMaxZoomValue(bool hasDocument, int32_t labelWidth, int32_t labelHeight);
double clipZoomValue(double zoom, double minimum, double maximum);

// The square reaching 25000 mils from the centre of the label's box in each direction.
clsBoundingBox getMaxViewArea(const clsBoundingBox &labelBounds);
// The client area less the ruler band and the room of the scroll bars.
clsBoundingBox getDesignArea(const ClientSpace &space, const clsBoundingBox &maxView);
// The design area seen at the zoom, centred on (cx, cy) and kept inside the maximum view area.
// False (view untouched) for a zoom not above 0.
bool computeViewArea(double zoom, double cx, double cy, const clsBoundingBox &design,
                     const clsBoundingBox &maxView, clsBoundingBox &view);
// The whole zoom (1 to 100) at which the label fits 90 % of the design area; 0 for a label
// without width or height.
double getFitToScreenZoom(const clsBoundingBox &design, int32_t labelWidth, int32_t labelHeight);
// The zoom at which the area fits 90 % of the design area, within the limits; 0 for an empty
// area.
double getFitToAreaZoom(const clsBoundingBox &design, const clsBoundingBox &area, double minimum,
                        double maximum);

// One scroll bar: hidden when the view is as long as the maximum view area; otherwise the range
// 0 to 10000 and the view's place in it, with a quarter and a half of the visible fraction as
// small and large change.
struct ScrollValues {
    bool visible = false;
    int32_t value = 0;
    int32_t smallChange = 1;
    int32_t largeChange = 1;
};
ScrollValues horizontalScroll(const clsBoundingBox &view, const clsBoundingBox &maxView);
ScrollValues verticalScroll(const clsBoundingBox &view, const clsBoundingBox &maxView);
// The view's left (top) edge for a scroll value.
int32_t viewXFromScroll(int32_t value, const clsBoundingBox &view, const clsBoundingBox &maxView);
int32_t viewYFromScroll(int32_t value, const clsBoundingBox &view, const clsBoundingBox &maxView);
} // namespace modViewArea
