/*
 * Turns a label's size, a window's free space and a zoom into the part of the document to show,
 * and scroll bar positions into view edges and back. The static functions hold the arithmetic on
 * plain boxes; the members feed them the stored label, client space and view. The label and client
 * space have to be set before the questions are asked, because the limits, the maximum view and
 * the design area are worked out afresh on each call.
 */
#include "ViewArea.h"

#include "graphics/clsPoint.h"
#include "platform/vb/VbNumber.h"

#include <algorithm>

namespace {
// A label of 6000 by 3000 gives 6400000 / 6000 = 1066.666..., kept as a maximum zoom of 1066.667.
double round3(double value) {
    return vb::roundHalfEven(value * 1000) / 1000;
}

ViewArea::ScrollValues scroll(int32_t viewMin, int32_t viewLength, int32_t maxMin,
                              int32_t maxLength) {
    ViewArea::ScrollValues values;
    // Besides leaving the bar hidden, this keeps the division below from meeting a length
    // difference of zero or less.
    if (viewLength >= maxLength) return values;
    values.visible = true;
    // The place within the view's free travel, not within the whole length. With a maximum view
    // from -23000, 50000 long, and a view 10000 long at 0, this is 23000 / 40000 * 10000 = 5750.
    // The visible fraction is then 2000 and the steps 500 and 1000; a strongly magnified view
    // would round to a step of 0, hence the least of 1.
    values.value = vb::cLng(double(viewMin - maxMin) / double(maxLength - viewLength) * 10000);
    const double fraction = double(viewLength) / double(maxLength) * 10000;
    values.smallChange = std::max(vb::cLng(fraction / 4), 1);
    values.largeChange = std::max(vb::cLng(fraction / 2), 1);
    return values;
}
} // namespace

double ViewArea::getMinZoomValue(bool hasDocument, int32_t labelWidth, int32_t labelHeight) {
    if (!hasDocument) return 10;
    return round3(100.0 * 10 / std::max(std::min(labelWidth, labelHeight), 1));
}

double ViewArea::getMaxZoomValue(bool hasDocument, int32_t labelWidth, int32_t labelHeight) {
    if (!hasDocument) return 64000;
    return round3(100.0 * 64000 / std::max(std::max(labelWidth, labelHeight), 1));
}

double ViewArea::clipZoomValue(double zoom, double minimum, double maximum) {
    if (zoom < minimum) return minimum;
    if (zoom > maximum) return maximum;
    return zoom;
}

clsBoundingBox ViewArea::getMaxViewArea(const clsBoundingBox &labelBounds) {
    const auto centre = labelBounds.getCenterPoint();
    clsBoundingBox box;
    box.setCornerPoints(centre->getX() - 25000, centre->getY() - 25000, centre->getX() + 25000,
                        centre->getY() + 25000);
    return box;
}

clsBoundingBox ViewArea::getDesignArea(const ClientSpace &space, const clsBoundingBox &maxView) {
    clsBoundingBox design(0, 0, space.width, space.height);
    if (space.rulersVisible) {
        design.setWidth(design.getWidth() - space.rulerBand);
        design.setHeight(design.getHeight() - space.rulerBand);
    }
    // Keeps the horizontal bar's room from being taken twice. The last test is for a width that
    // sufficed until the vertical bar narrowed it: 50010 less a bar of 170 is 49840, below 50000,
    // so the horizontal bar is needed after all.
    bool heightReduced = false;
    if (design.getWidth() < maxView.getWidth()) {
        design.setHeight(design.getHeight() - space.hScrollHeight);
        heightReduced = true;
    }
    if (design.getHeight() < maxView.getHeight())
        design.setWidth(design.getWidth() - space.vScrollWidth);
    if (design.getWidth() < maxView.getWidth() && !heightReduced)
        design.setHeight(design.getHeight() - space.hScrollHeight);
    return design;
}

bool ViewArea::computeViewArea(double zoom, double cx, double cy, const clsBoundingBox &design,
                               const clsBoundingBox &maxView, clsBoundingBox &view) {
    // Written this way round so that a zoom that is not a number fails too.
    if (!(zoom > 0)) return false;
    clsBoundingBox next(vb::cLng(design.getX() * 100 / zoom), vb::cLng(design.getY() * 100 / zoom),
                        vb::cLng(design.getWidth() * 100 / zoom),
                        vb::cLng(design.getHeight() * 100 / zoom));
    // Limited before centring, because the half width and half height used next must belong to the
    // final size. Centring near an edge can push the box outside again, so it is limited a second
    // time.
    next.constrainToBoundingBox(&maxView);
    next.setX(vb::cLng(cx - next.getWidth() / 2.0));
    next.setY(vb::cLng(cy - next.getHeight() / 2.0));
    next.constrainToBoundingBox(&maxView);
    view = next;
    return true;
}

double ViewArea::getFitToScreenZoom(const clsBoundingBox &design, int32_t labelWidth,
                                    int32_t labelHeight) {
    if (labelWidth <= 0 || labelHeight <= 0) return 0;
    clsBoundingBox shrunk = design;
    shrunk.shrinkCenteredBy(10);
    const double ratio =
        std::min(double(shrunk.getWidth()) / labelWidth, double(shrunk.getHeight()) / labelHeight);
    // A shrunk area of 9000 by 6300 and a label of 12000 by 6000 give the smaller of 0.75 and
    // 1.05, so 75. A label smaller than the area stops at 100 and is not magnified.
    return std::clamp(vb::cLng(ratio * 100), 1, 100);
}

double ViewArea::getFitToAreaZoom(const clsBoundingBox &design, const clsBoundingBox &area,
                                  double minimum, double maximum) {
    if (area.getWidth() <= 0 || area.getHeight() <= 0) return 0;
    clsBoundingBox shrunk = design;
    shrunk.shrinkCenteredBy(10);
    const double ratio = std::min(double(shrunk.getWidth()) / area.getWidth(),
                                  double(shrunk.getHeight()) / area.getHeight());
    // Unlike the zoom for the whole label this is not rounded and may go above 100.
    return std::max(minimum, std::min(ratio * 100, maximum));
}

ViewArea::ScrollValues ViewArea::horizontalScroll(const clsBoundingBox &view,
                                                  const clsBoundingBox &maxView) {
    return scroll(view.getXMin(), view.getWidth(), maxView.getXMin(), maxView.getWidth());
}

ViewArea::ScrollValues ViewArea::verticalScroll(const clsBoundingBox &view,
                                                const clsBoundingBox &maxView) {
    return scroll(view.getYMin(), view.getHeight(), maxView.getYMin(), maxView.getHeight());
}

int32_t ViewArea::viewXFromScroll(int32_t value, const clsBoundingBox &view,
                                  const clsBoundingBox &maxView) {
    // The inverse of the value in scroll: 5750 / 10000 * 40000 - 23000 = 0 for the example there.
    return vb::cLng(value / 10000.0 * (maxView.getWidth() - view.getWidth()) + maxView.getXMin());
}

int32_t ViewArea::viewYFromScroll(int32_t value, const clsBoundingBox &view,
                                  const clsBoundingBox &maxView) {
    return vb::cLng(value / 10000.0 * (maxView.getHeight() - view.getHeight()) + maxView.getYMin());
}

double ViewArea::minZoom() const {
    return getMinZoomValue(m_label.present, m_label.width, m_label.height);
}

double ViewArea::maxZoom() const {
    return getMaxZoomValue(m_label.present, m_label.width, m_label.height);
}

double ViewArea::clipZoom(double zoom) const {
    return clipZoomValue(zoom, minZoom(), maxZoom());
}

bool ViewArea::atMinimum(double zoom) const {
    return m_label.present && zoom <= minZoom();
}

bool ViewArea::atMaximum(double zoom) const {
    return m_label.present && zoom >= maxZoom();
}

double ViewArea::zoomIn(double zoom) const {
    return clipZoom(zoom * 1.25);
}

double ViewArea::zoomOut(double zoom) const {
    return clipZoom(zoom * (1 / 1.25));
}

double ViewArea::fitToScreenZoom() const {
    return getFitToScreenZoom(designArea(), m_label.width, m_label.height);
}

double ViewArea::fitToAreaZoom(const clsBoundingBox &area) const {
    return getFitToAreaZoom(designArea(), area, minZoom(), maxZoom());
}

clsBoundingBox ViewArea::maxView() const {
    return getMaxViewArea(m_label.bounds);
}

clsBoundingBox ViewArea::designArea() const {
    return getDesignArea(m_space, maxView());
}

bool ViewArea::centreOn(double zoom, double cx, double cy) {
    return computeViewArea(zoom, cx, cy, designArea(), maxView(), m_view);
}

bool ViewArea::centreOnLabel(double zoom) {
    return centreOn(zoom, m_label.width / 2, m_label.height / 2);
}

bool ViewArea::recentre(double zoom) {
    double cx = m_view.getX() + m_view.getWidth() / 2.0;
    double cy = m_view.getY() + m_view.getHeight() / 2.0;
    // A view moved elsewhere by scrolling or centreOn fails this comparison, and its own centre
    // counts again. Example: a view at 101, 333 wide, has its centre at 267.5. Widened to 334 it
    // starts at 100, with its own centre at 267. Narrowed again about the kept 267.5 it returns to
    // 101; about 267 it would land at 100.
    if (m_centred && m_view == m_centredView) {
        cx = m_centreX;
        cy = m_centreY;
    }
    const bool done = centreOn(zoom, cx, cy);
    m_centred = true;
    m_centredView = m_view;
    m_centreX = cx;
    m_centreY = cy;
    return done;
}

ViewArea::ScrollValues ViewArea::horizontalScroll() const {
    return horizontalScroll(m_view, maxView());
}

ViewArea::ScrollValues ViewArea::verticalScroll() const {
    return verticalScroll(m_view, maxView());
}

bool ViewArea::scrollHorizontally(int32_t value) {
    const clsBoundingBox limits = maxView();
    if (m_view.getWidth() >= limits.getWidth()) return false;
    m_view.setX(viewXFromScroll(value, m_view, limits));
    return true;
}

bool ViewArea::scrollVertically(int32_t value) {
    const clsBoundingBox limits = maxView();
    if (m_view.getHeight() >= limits.getHeight()) return false;
    m_view.setY(viewYFromScroll(value, m_view, limits));
    return true;
}
