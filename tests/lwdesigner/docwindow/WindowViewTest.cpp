// A document window's view as the window asks it (ViewArea): the label and the client space it
// is told, the limits and steps of the zoom, the fits, the view centred and recentred, and the
// scroll bars' values taken back to the view. Plain arithmetic: no window is made.
#include "lwdesigner/docwindow/ViewArea.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// A 4 x 2 inch label.
ViewArea::Label label(int32_t width = 4000, int32_t height = 2000) {
    return {.present = true,
            .bounds = clsBoundingBox(0, 0, width, height),
            .width = width,
            .height = height};
}

// Client space leaving a design area of 10000 x 5000 window units: no rulers, both bars of 177.
constexpr ViewArea::ClientSpace kPlain{.width = 10177,
                                       .height = 5177,
                                       .rulersVisible = false,
                                       .rulerBand = 322,
                                       .hScrollHeight = 177,
                                       .vScrollWidth = 177};

struct ViewNumberCase {
    const char *what;
    double actual, expected;
};

struct ViewCentreCase {
    const char *what;
    double zoom;
    int32_t cx, cy;
    clsBoundingBox expected;
};

struct ViewScrollCase {
    double zoom;
    int32_t cx, cy;
};

ViewArea viewOf(const ViewArea::Label &l, const ViewArea::ClientSpace &space = kPlain) {
    ViewArea v;
    v.setLabel(l);
    v.setClientSpace(space);
    return v;
}

TEST(WindowView, ZoomLimitsClipsAndStepsFollowTheLabel) {
    const ViewArea a = viewOf(label());
    const ViewArea none = viewOf({});
    const ViewArea tall = viewOf(label(1000, 8000));
    const ViewNumberCase cases[] = {
        {"smallest: the shorter side 10 window units", a.minZoom(), 0.5},
        {"largest: the longer side 64 inches", a.maxZoom(), 1600},
        {"a tall label's limits come from its own sides", tall.minZoom(), 1},
        {"", tall.maxZoom(), 800},
        {"no document: 10", none.minZoom(), 10},
        {"no document: 64000", none.maxZoom(), 64000},
        {"clipped up", a.clipZoom(0.1), 0.5},
        {"clipped down", a.clipZoom(5000), 1600},
        {"kept", a.clipZoom(333), 333},
        {"zoom in", a.zoomIn(100), 125},
        {"zoom out", a.zoomOut(100), 80},
        {"zoom in stops at the largest", a.zoomIn(1500), 1600},
        {"zoom out stops at the smallest", a.zoomOut(0.55), 0.5},
        {"zoom in at the largest stays", a.zoomIn(1600), 1600},
    };
    for (const ViewNumberCase &c : cases) EXPECT_DOUBLE_EQ(c.actual, c.expected) << c.what;

    EXPECT_TRUE(a.atMaximum(1600));
    EXPECT_FALSE(a.atMaximum(1599.9));
    EXPECT_TRUE(a.atMinimum(0.5));
    EXPECT_FALSE(a.atMinimum(0.6));
    EXPECT_FALSE(none.atMinimum(1)) << "without a document no limit is reached";
    EXPECT_FALSE(none.atMaximum(1e9));
}

TEST(WindowView, FitsTakeTheDesignAreaLeftByRulersAndBars) {
    // 10322 x 5322 with the rulers shown: 9823 x 4823 for the canvas; hidden: 10145 x 5145.
    ViewArea::ClientSpace withRulers = kPlain;
    withRulers.width = 10322;
    withRulers.height = 5322;
    withRulers.rulersVisible = true;
    ViewArea::ClientSpace withoutRulers = withRulers;
    withoutRulers.rulersVisible = false;
    const ViewArea big = viewOf(label(20000, 10000), withRulers);
    const ViewArea bigNoRulers = viewOf(label(20000, 10000), withoutRulers);
    const ViewArea small = viewOf(label(), withRulers);
    const ViewNumberCase cases[] = {
        {"design area with the rulers", double(big.designArea().getWidth()), 9823},
        {"", double(big.designArea().getHeight()), 4823},
        {"90 % of 4823 for 10000 mils", big.fitToScreenZoom(), 43},
        {"hidden rulers leave more room", bigNoRulers.fitToScreenZoom(), 46},
        {"a small label is never enlarged", small.fitToScreenZoom(), 100},
        {"a label without height cannot fit", viewOf(label(4000, 0)).fitToScreenZoom(), 0},
        {"an area fits by its tighter side",
         std::round(small.fitToAreaZoom(clsBoundingBox(0, 0, 1000, 500))), 868},
        {"a tiny area: the largest zoom", small.fitToAreaZoom(clsBoundingBox(5, 5, 2, 2)), 1600},
        {"an empty area: none", small.fitToAreaZoom(clsBoundingBox(5, 5, 0, 2)), 0},
    };
    for (const ViewNumberCase &c : cases) EXPECT_DOUBLE_EQ(c.actual, c.expected) << c.what;
}

TEST(WindowView, TheViewIsTheDesignAreaAtTheZoomCentredWithinTheMaximum) {
    const ViewCentreCase cases[] = {
        {"at 100 the design area itself", 100, 2000, 1000,
         clsBoundingBox(-3000, -1500, 10000, 5000)},
        {"at 200 half of it", 200, 2000, 1000, clsBoundingBox(-500, -250, 5000, 2500)},
        {"at 400 about another point", 400, 0, 0, clsBoundingBox(-1250, -625, 2500, 1250)},
        // The maximum view: 25,000 mils about the label's centre (2000, 1000).
        {"far left: against the maximum's left edge", 100, -900000, 1000,
         clsBoundingBox(-23000, -1500, 10000, 5000)},
        {"far zoomed out: cut to the maximum", 1, 2000, 1000,
         clsBoundingBox(-23000, -24000, 50001, 50001)},
    };
    for (const ViewCentreCase &c : cases) {
        ViewArea v = viewOf(label());
        ASSERT_TRUE(v.centreOn(c.zoom, c.cx, c.cy)) << c.what;
        EXPECT_EQ(v.view(), c.expected)
            << c.what << ": " << v.view().getX() << "," << v.view().getY() << " "
            << v.view().getWidth() << "x" << v.view().getHeight();
    }

    // Far right and far down: the view stays inside the maximum, its size kept.
    ViewArea v = viewOf(label());
    ASSERT_TRUE(v.centreOn(100, 900000, 900000));
    EXPECT_LE(v.view().getXMax(), v.maxView().getXMax());
    EXPECT_LE(v.view().getYMax(), v.maxView().getYMax());
    EXPECT_EQ(v.view().getWidth(), 10000);

    // The label's middle in whole mils: a 4001 x 2001 label centres on (2000, 1000).
    ViewArea odd = viewOf(label(4001, 2001));
    ASSERT_TRUE(odd.centreOnLabel(200));
    EXPECT_EQ(odd.view(), clsBoundingBox(-500, -250, 5000, 2500));

    // A zoom of 0 is refused and leaves the view.
    EXPECT_FALSE(odd.centreOn(0, 0, 0));
    EXPECT_EQ(odd.view(), clsBoundingBox(-500, -250, 5000, 2500));
}

// As windows take turns as the active one, each is resized to the area and back to its own size:
// recentred each time, its view comes back the same, whatever whole mil it was centred on.
TEST(WindowView, RecentredThroughAnotherSizeAndBackTheViewComesBack) {
    ViewArea::ClientSpace other = kPlain;
    other.width = 6600;
    other.height = 4700;
    for (const double zoom : {300.0, 250.0, 62.5})
        for (const int32_t x : {1000, 1001, 1002, 1003}) {
            ViewArea v = viewOf(label());
            ASSERT_TRUE(v.centreOn(zoom, x, x - 299));
            ASSERT_TRUE(v.recentre(zoom));
            const clsBoundingBox shown = v.view();
            for (int turn = 0; turn < 3; ++turn) {
                v.setClientSpace(other);
                ASSERT_TRUE(v.recentre(zoom));
                v.setClientSpace(kPlain);
                ASSERT_TRUE(v.recentre(zoom));
            }
            EXPECT_EQ(v.view(), shown)
                << zoom << " % about " << x << ": " << v.view().getX() << "," << v.view().getY()
                << " from " << shown.getX() << "," << shown.getY();
        }
}

TEST(WindowView, AScrollBarsValueTakesTheViewBackToWhereItWas) {
    const ViewScrollCase cases[] = {
        {100, 2000, 1000}, {250, -20000, 26000}, {400, 26999, -23999}, {62.5, 0, 0}, {800, 13, 7},
    };
    for (const ViewScrollCase &c : cases) {
        ViewArea v = viewOf(label());
        ASSERT_TRUE(v.centreOn(c.zoom, c.cx, c.cy));
        const clsBoundingBox shown = v.view();
        const auto h = v.horizontalScroll();
        const auto vertical = v.verticalScroll();
        ASSERT_TRUE(h.visible && vertical.visible) << c.zoom;
        EXPECT_GE(h.value, 0);
        EXPECT_LE(h.value, 10000);
        // Moved away by the other end of the bars, then back by their values.
        ASSERT_TRUE(v.scrollHorizontally(10000 - h.value));
        ASSERT_TRUE(v.scrollVertically(10000 - vertical.value));
        ASSERT_TRUE(v.scrollHorizontally(h.value));
        ASSERT_TRUE(v.scrollVertically(vertical.value));
        // A value is a ten-thousandth of the travel: within 3 mils of 40,000.
        EXPECT_NEAR(v.view().getX(), shown.getX(), 3) << c.zoom << " about " << c.cx;
        EXPECT_NEAR(v.view().getY(), shown.getY(), 3) << c.zoom << " about " << c.cy;
        EXPECT_EQ(v.view().getWidth(), shown.getWidth());
    }

    // The ends of the bars are the ends of the maximum view.
    ViewArea v = viewOf(label());
    ASSERT_TRUE(v.centreOn(200, 2000, 1000));
    ASSERT_TRUE(v.scrollHorizontally(0));
    EXPECT_EQ(v.view().getXMin(), v.maxView().getXMin());
    ASSERT_TRUE(v.scrollVertically(10000));
    EXPECT_NEAR(v.view().getYMax(), v.maxView().getYMax(), 1);

    // A view as large as the maximum has no bar, and a value moves nothing.
    ASSERT_TRUE(v.centreOn(1, 2000, 1000));
    EXPECT_FALSE(v.horizontalScroll().visible);
    EXPECT_FALSE(v.verticalScroll().visible);
    const clsBoundingBox whole = v.view();
    EXPECT_FALSE(v.scrollHorizontally(5000));
    EXPECT_FALSE(v.scrollVertically(5000));
    EXPECT_EQ(v.view(), whole);
}
} // namespace
