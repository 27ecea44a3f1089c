/*
 * Computes zoom limits, visible boxes and scroll bar values from plain numbers and boxes, without
 * touching a window or keeping state. The usual path is getMaxViewArea from the label,
 * getDesignArea from the client space, a zoom from a fit or clip function, then computeViewArea,
 * whose box feeds the scroll functions. viewXFromScroll and viewYFromScroll go the other way, from
 * a bar's value to a view edge. Zooms are percentages, so 100 shows one document mil as one window
 * unit.
 */
#include "modViewArea.h"

#include "graphics/clsPoint.h"
#include "platform/vb/VbNumber.h"

#include <algorithm>

namespace {
double round3(double value) {
    return vb::roundHalfEven(value * 1000) / 1000;
}

// For a view of 10000 starting at 0 in a range of 50000 starting at -20000, value is 20000 / 40000
// * 10000 = 5000, with small change 500 and large change 1000.
modViewArea::ScrollValues scroll(int32_t viewMin, int32_t viewLength, int32_t maxMin,
                                 int32_t maxLength) {
    modViewArea::ScrollValues values;
    // Also keeps the divisor below above zero.
    if (viewLength >= maxLength) return values;
    values.visible = true;
    values.value = vb::cLng(double(viewMin - maxMin) / double(maxLength - viewLength) * 10000);
    const double fraction = double(viewLength) / double(maxLength) * 10000;
    // A tiny view would round to 0 and the bar could not move, hence at least 1.
    values.smallChange = std::max(vb::cLng(fraction / 4), 1);
    values.largeChange = std::max(vb::cLng(fraction / 2), 1);
    return values;
}
} // namespace

namespace modViewArea {
// A label of 4000 by 6000 gives 1000 / 4000 = 0.25. A side below 1 counts as 1, which avoids
// dividing by zero.
double getMinZoomValue(bool hasDocument, int32_t labelWidth, int32_t labelHeight) {
    if (!hasDocument) return 10;
    return round3(100.0 * 10 / std::max(std::min(labelWidth, labelHeight), 1));
}

// For the same 4000 by 6000 label the longer side decides: 6400000 / 6000 = 1066.667.
double getMaxZoomValue(bool hasDocument, int32_t labelWidth, int32_t labelHeight) {
    if (!hasDocument) return 64000;
    return round3(100.0 * 64000 / std::max(std::max(labelWidth, labelHeight), 1));
}

double clipZoomValue(double zoom, double minimum, double maximum) {
    if (zoom < minimum) return minimum;
    if (zoom > maximum) return maximum;
    return zoom;
}

clsBoundingBox getMaxViewArea(const clsBoundingBox &labelBounds) {
    const auto centre = labelBounds.getCenterPoint();
    clsBoundingBox box;
    box.setCornerPoints(centre->getX() - 25000, centre->getY() - 25000, centre->getX() + 25000,
                        centre->getY() + 25000);
    return box;
}

// The zoom plays no part here, so the design area keeps its size while zooming.
clsBoundingBox getDesignArea(const ClientSpace &space, const clsBoundingBox &maxView) {
    clsBoundingBox design(0, 0, space.width, space.height);
    if (space.rulersVisible) {
        design.setWidth(design.getWidth() - space.rulerBand);
        design.setHeight(design.getHeight() - space.rulerBand);
    }
    bool heightReduced = false;
    if (design.getWidth() < maxView.getWidth()) {
        design.setHeight(design.getHeight() - space.hScrollHeight);
        heightReduced = true;
    }
    if (design.getHeight() < maxView.getHeight())
        design.setWidth(design.getWidth() - space.vScrollWidth);
    // The vertical bar may have made the width too small after it passed the first test: 50100
    // less a bar of 250 is 49850, below 50000. The flag prevents taking the horizontal bar's
    // height twice.
    if (design.getWidth() < maxView.getWidth() && !heightReduced)
        design.setHeight(design.getHeight() - space.hScrollHeight);
    return design;
}

bool computeViewArea(double zoom, double cx, double cy, const clsBoundingBox &design,
                     const clsBoundingBox &maxView, clsBoundingBox &view) {
    if (!(zoom > 0)) return false;
    clsBoundingBox next(vb::cLng(design.getX() * 100 / zoom), vb::cLng(design.getY() * 100 / zoom),
                        vb::cLng(design.getWidth() * 100 / zoom),
                        vb::cLng(design.getHeight() * 100 / zoom));
    // Limits the size before centring, because the halves below must come from the final width and
    // height.
    next.constrainToBoundingBox(&maxView);
    next.setX(vb::cLng(cx - next.getWidth() / 2.0));
    next.setY(vb::cLng(cy - next.getHeight() / 2.0));
    // Centring near an edge can push the box outside again, so it is constrained a second time. A
    // width of 16000 centred on 3000 starts at -5000.
    next.constrainToBoundingBox(&maxView);
    view = next;
    return true;
}

// A design area of 10000 by 8000 shrinks to 9000 by 7200; a label of 20000 by 10000 then gives the
// smaller of 0.45 and 0.72, so 45. Small labels stop at 100.
double getFitToScreenZoom(const clsBoundingBox &design, int32_t labelWidth, int32_t labelHeight) {
    if (labelWidth <= 0 || labelHeight <= 0) return 0;
    clsBoundingBox shrunk = design;
    shrunk.shrinkCenteredBy(10);
    const double ratio =
        std::min(double(shrunk.getWidth()) / labelWidth, double(shrunk.getHeight()) / labelHeight);
    return std::clamp(vb::cLng(ratio * 100), 1, 100);
}

double getFitToAreaZoom(const clsBoundingBox &design, const clsBoundingBox &area, double minimum,
                        double maximum) {
    // The 0 is no usable zoom: computeViewArea refuses it.
    if (area.getWidth() <= 0 || area.getHeight() <= 0) return 0;
    clsBoundingBox shrunk = design;
    shrunk.shrinkCenteredBy(10);
    const double ratio = std::min(double(shrunk.getWidth()) / area.getWidth(),
                                  double(shrunk.getHeight()) / area.getHeight());
    // Unlike the label fit, this is neither rounded nor capped at 100: an area of 1000 by 500 in
    // 9000 by 7200 gives 900. Should the limits cross, the minimum wins.
    return std::max(minimum, std::min(ratio * 100, maximum));
}

ScrollValues horizontalScroll(const clsBoundingBox &view, const clsBoundingBox &maxView) {
    return scroll(view.getXMin(), view.getWidth(), maxView.getXMin(), maxView.getWidth());
}

ScrollValues verticalScroll(const clsBoundingBox &view, const clsBoundingBox &maxView) {
    return scroll(view.getYMin(), view.getHeight(), maxView.getYMin(), maxView.getHeight());
}

// Inverse of scroll: 5000 with 40000 mils of play from -20000 gives 0. One scroll unit is then 4
// mils, so a round trip can shift the edge by up to 2.
int32_t viewXFromScroll(int32_t value, const clsBoundingBox &view, const clsBoundingBox &maxView) {
    return vb::cLng(value / 10000.0 * (maxView.getWidth() - view.getWidth()) + maxView.getXMin());
}

int32_t viewYFromScroll(int32_t value, const clsBoundingBox &view, const clsBoundingBox &maxView) {
    return vb::cLng(value / 10000.0 * (maxView.getHeight() - view.getHeight()) + maxView.getYMin());
}
} // namespace modViewArea
