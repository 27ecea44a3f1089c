// The view arithmetic of a document window: zoom limits, fit to screen and to an area, zoom
// steps, the scroll bars' values and the view area held within 25,000 mils of the label's
// centre, as one table; then the same rules seen through a window.
#include "DocWindowTestSupport.h"

#include <functional>

using namespace doctest;

namespace {
const clsBoundingBox kLabel(0, 0, 4000, 2000); // 4 x 2 inches
const clsBoundingBox kMax = ViewArea::getMaxViewArea(kLabel);
const clsBoundingBox kDesign(0, 0, 10000, 5000);

double minZoom() {
    return ViewArea::getMinZoomValue(true, 4000, 2000);
}
double maxZoom() {
    return ViewArea::getMaxZoomValue(true, 4000, 2000);
}
double step(double zoom, double factor) {
    return ViewArea::clipZoomValue(zoom * factor, minZoom(), maxZoom());
}
clsBoundingBox view(double zoom, int32_t cx, int32_t cy, const clsBoundingBox &design = kDesign) {
    clsBoundingBox v;
    EXPECT_TRUE(ViewArea::computeViewArea(zoom, cx, cy, design, kMax, v));
    return v;
}
// A view 10,001 mils wide whose left edge lies 20,000 mils right of the maximum's.
const clsBoundingBox kScrolled(kMax.getX() + 20000, kMax.getY(), 10001, 8000);

struct Case {
    const char *what;
    std::function<double()> actual;
    double expected;
};

const Case kCases[] = {
    {"minimum zoom: the shorter side 10 window units", minZoom, 0.5},
    {"maximum zoom: the longer side 64 inches", maxZoom, 1600},
    {"minimum without a document", [] { return ViewArea::getMinZoomValue(false, 0, 0); }, 10},
    {"maximum without a document", [] { return ViewArea::getMaxZoomValue(false, 0, 0); }, 64000},
    {"limits round to 3 decimals", [] { return ViewArea::getMinZoomValue(true, 3000, 7000); },
     0.333},
    {"a zero-sized label counts as 1 mil", [] { return ViewArea::getMaxZoomValue(true, 0, 0); },
     6400000},
    {"clip below", [] { return ViewArea::clipZoomValue(0.1, minZoom(), maxZoom()); }, 0.5},
    {"clip above", [] { return ViewArea::clipZoomValue(5000, minZoom(), maxZoom()); }, 1600},
    {"clip within", [] { return ViewArea::clipZoomValue(250, minZoom(), maxZoom()); }, 250},
    {"fit to screen never enlarges",
     [] { return ViewArea::getFitToScreenZoom(kDesign, 4000, 2000); }, 100},
    {"fit to screen: 90 % of the area",
     [] { return ViewArea::getFitToScreenZoom(kDesign, 12000, 4000); }, 75},
    {"fit to screen: at least 1", [] { return ViewArea::getFitToScreenZoom(kDesign, 9000000, 10); },
     1},
    {"fit to screen: rounded", [] { return ViewArea::getFitToScreenZoom(kDesign, 13000, 1000); },
     69},
    {"fit to area: a fraction",
     [] {
         return ViewArea::getFitToAreaZoom(kDesign, clsBoundingBox(0, 0, 7000, 1000), minZoom(),
                                           maxZoom());
     },
     9000.0 / 7000 * 100},
    {"fit to area: at most the maximum",
     [] {
         return ViewArea::getFitToAreaZoom(kDesign, clsBoundingBox(5, 5, 2, 2), minZoom(),
                                           maxZoom());
     },
     1600},
    {"fit to area: at least the minimum",
     [] {
         return ViewArea::getFitToAreaZoom(kDesign, clsBoundingBox(0, 0, 9000000, 4500000),
                                           minZoom(), maxZoom());
     },
     0.5},
    {"zoom in from 100", [] { return step(100, 1.25); }, 125},
    {"zoom in twice", [] { return step(step(100, 1.25), 1.25); }, 156.25},
    {"zoom in stops at the maximum", [] { return step(1500, 1.25); }, 1600},
    {"zoom out stops at the minimum", [] { return step(0.55, 1 / 1.25); }, 0.5},
    {"scroll value: the view's place in the free travel",
     [] { return ViewArea::horizontalScroll(kScrolled, kMax).value; }, 5000},
    {"small change: a quarter of the visible fraction",
     [] { return ViewArea::horizontalScroll(kScrolled, kMax).smallChange; }, 500},
    {"large change: a half", [] { return ViewArea::horizontalScroll(kScrolled, kMax).largeChange; },
     1000},
    {"scrolling back to 5000 puts the view where it was",
     [] { return ViewArea::viewXFromScroll(5000, kScrolled, kMax) - kMax.getX(); }, 20000},
    {"vertical value at the top", [] { return ViewArea::verticalScroll(kScrolled, kMax).value; },
     0},
    {"vertical value at the bottom",
     [] {
         return ViewArea::viewYFromScroll(10000, kScrolled, kMax) + kScrolled.getHeight() - 1 -
                kMax.getYMax();
     },
     0},
    {"a view as wide as the maximum hides its bar",
     [] { return ViewArea::horizontalScroll(view(1, 2000, 1000), kMax).visible ? 1 : 0; }, 0},
    {"the maximum view area is 50,001 mils square", [] { return kMax.getWidth(); }, 50001},
    {"about the label's centre", [] { return kMax.getX() + 25000; }, 2000},
    {"far zoomed out the view is cut to the maximum", [] { return view(1, 2000, 1000).getWidth(); },
     50001},
    {"and lies on it", [] { return view(1, 2000, 1000).getX() - kMax.getX(); }, 0},
    {"at 100 the view is the design area", [] { return view(100, 2000, 1000).getWidth(); }, 10000},
    {"centred on the point", [] { return view(200, 2000, 1000).getX(); }, 2000 - 2500},
    // The box constraint moves a box that overshoots to outer XMax - Width: one mil short.
    {"pushed back inside at the far right",
     [] {
         const clsBoundingBox v = view(100, 1000000, 1000);
         return v.getXMax() - kMax.getXMax();
     },
     -1},
    {"pushed back inside at the top", [] { return view(400, 0, -900000).getY() - kMax.getY(); }, 0},
    {"design area less the ruler band and both bars",
     [] {
         const ViewArea::ClientSpace space{10000, 6000, true, 322, 177, 177};
         const clsBoundingBox d = ViewArea::getDesignArea(space, kMax);
         return d.getWidth() * 100000.0 + d.getHeight();
     },
     9501 * 100000.0 + 5501},
    {"without rulers only the bars",
     [] {
         const ViewArea::ClientSpace space{10000, 6000, false, 322, 177, 177};
         const clsBoundingBox d = ViewArea::getDesignArea(space, kMax);
         return d.getWidth() * 100000.0 + d.getHeight();
     },
     9823 * 100000.0 + 5823},
};

TEST(ViewArea, ZoomLimitsFitsStepsScrollValuesAndTheMaximumViewAsATable) {
    for (const Case &c : kCases) EXPECT_DOUBLE_EQ(c.actual(), c.expected) << c.what;
    clsBoundingBox unchanged(1, 2, 3, 4);
    EXPECT_FALSE(ViewArea::computeViewArea(0, 0, 0, kDesign, kMax, unchanged));
    EXPECT_EQ(unchanged, clsBoundingBox(1, 2, 3, 4)) << "a zoom of 0 leaves the view";
}

class ViewOfAWindow : public DesignerFixture {};

TEST_F(ViewOfAWindow, ZoomingKeepsTheCentreAndTheBarsFollowTheView) {
    frmOUDoc *window = openWindow(makeSampleLabel(), 700, 500);
    ASSERT_NE(window, nullptr);
    window->setViewArea(100, 1000, 700);
    window->redisplayCanvas(100, true);
    const auto centre = window->editor().getViewArea()->getCenterPoint();
    window->redisplayCanvas(250, false);
    EXPECT_EQ(window->document()->getZoomValue(), 250);
    const auto zoomed = window->editor().getViewArea();
    EXPECT_NEAR(zoomed->getCenterPoint()->getX(), centre->getX(), 1);
    EXPECT_NEAR(zoomed->getCenterPoint()->getY(), centre->getY(), 1);
    // The canvas is the view at the zoom, in screen pixels (96 a zoomed inch).
    EXPECT_NEAR(window->editor().picDoc->width(), zoomed->getWidth() * 2.5 * 0.096, 1);
    ASSERT_FALSE(window->hsbOUDoc->isHidden());
    EXPECT_EQ(window->hsbOUDoc->maximum(), 10000);
    EXPECT_EQ(window->hsbOUDoc->value(),
              ViewArea::horizontalScroll(*zoomed, *window->editor().getMaxViewArea()).value);

    // Moving a bar moves the view: the bar's value gives the left edge.
    window->hsbOUDoc->setValue(2500);
    const auto scrolled = window->editor().getViewArea();
    // (the redisplay centres the view again on its own centre: a mil of rounding)
    EXPECT_NEAR(scrolled->getX(),
                ViewArea::viewXFromScroll(2500, *zoomed, *window->editor().getMaxViewArea()), 1);
    EXPECT_EQ(scrolled->getWidth(), zoomed->getWidth());

    // The same zoom again without force changes nothing.
    window->editor().picDoc->surface()->cls();
    const QImage cleared = window->editor().picDoc->picture();
    window->redisplayCanvas(250, false);
    EXPECT_EQ(window->editor().picDoc->picture(), cleared);
}

// As document windows take turns as the active one, each is resized to the area's size and back
// to its own: its view and its bar come back the same, at every zoom and whatever whole mil the
// view was centred on.
TEST_F(ViewOfAWindow, ResizedAndBackAWindowShowsTheSameView) {
    frmOUDoc *window = openWindow(makeSampleLabel(), 970, 546);
    ASSERT_NE(window, nullptr);
    for (const double zoom : {250.0, 100.0, 62.5})
        for (const int x : {1000, 1001, 1002, 1003}) {
            SCOPED_TRACE(testing::Message() << zoom << " % about " << x);
            window->resize(970, 546);
            window->setViewArea(zoom, x, x - 299);
            window->redisplayCanvas(zoom, true);
            ASSERT_FALSE(window->hsbOUDoc->isHidden());
            const int bars = window->hsbOUDoc->value();
            const clsBoundingBox shown = *window->editor().getViewArea();
            // (the window's resize handler: the fixture's windows are not on a screen)
            for (int turn = 0; turn < 3; ++turn)
                for (const QSize size : {QSize(632, 452), QSize(970, 546)}) {
                    window->resize(size);
                    window->forceRefresh();
                }
            EXPECT_EQ(*window->editor().getViewArea(), shown)
                << window->editor().getViewArea()->getX() << ","
                << window->editor().getViewArea()->getY() << " from " << shown.getX() << ","
                << shown.getY();
            EXPECT_EQ(window->hsbOUDoc->value(), bars);
        }
}

// Zoom In at the maximum zoom about a point away from the centre: the zoom cannot grow, but the
// view moves to the point and the canvas shows the moved view.
TEST_F(ViewOfAWindow, AZoomStepAtTheLimitStillShowsTheViewMovedToThePoint) {
    frmOUDoc *window = openWindow(makeSampleLabel(), 700, 500);
    ASSERT_NE(window, nullptr);
    const double maximum = window->editor().viewArea().maxZoom();
    window->setViewArea(maximum, 1500, 1000);
    window->redisplayCanvas(maximum, true);
    ASSERT_TRUE(window->editor().hasReachedToMaximumZoomValue());
    const QImage before = window->editor().picDoc->picture();
    const auto shown = window->editor().getViewArea();

    EXPECT_TRUE(window->increaseZoomLevel(300, 1400));
    EXPECT_EQ(window->document()->getZoomValue(), maximum);
    const auto moved = window->editor().getViewArea();
    EXPECT_NEAR(moved->getCenterPoint()->getX(), 300, 1);
    EXPECT_NEAR(moved->getCenterPoint()->getY(), 1400, 1);
    // The canvas was redrawn for the moved view: its scale and its picture follow it.
    EXPECT_NEAR(window->editor().picDoc->surface()->scaleLeft(), moved->getX(), 1);
    EXPECT_NE(window->editor().picDoc->picture(), before);
    EXPECT_NE(*moved, *shown);

    // Zoom Out from there steps down and keeps the point in the middle.
    EXPECT_TRUE(window->decreaseZoomLevel(300, 1400));
    EXPECT_DOUBLE_EQ(window->document()->getZoomValue(), maximum / 1.25);
}

TEST_F(ViewOfAWindow, FitToScreenShowsTheWholeLabelCentredAtAtMostFullSize) {
    frmOUDoc *window = openWindow(makeSampleLabel(), 700, 500);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->displayFitToScreen());
    const double zoom = window->document()->getZoomValue();
    EXPECT_EQ(zoom, std::floor(zoom));
    EXPECT_LE(zoom, 100);
    const auto v = window->editor().getViewArea();
    EXPECT_LE(v->getXMin(), 0);
    EXPECT_GE(v->getXMax(), 2999);
    EXPECT_LE(v->getYMin(), 0);
    EXPECT_GE(v->getYMax(), 1999);
    EXPECT_NEAR(v->getCenterPoint()->getX(), 1500, 1);

    // A small window: the label is shrunk to fit.
    window->resize(200, 150);
    ASSERT_TRUE(window->displayFitToScreen());
    EXPECT_LT(window->document()->getZoomValue(), 50);
}
} // namespace
