// The preview's arithmetic: the rendered page's size, the fit-to-screen level, the zoomed
// picture, and where the picture and its scroll bars go, so that every part of a page can be
// scrolled into view however large it is.
#include "lwdesigner/ui/print/modPreviewLayout.h"

#include <gtest/gtest.h>

using namespace modPreviewLayout;

TEST(PreviewLayout, PagesRenderAtTheirSizeWithTheLongerSideHeldToTwelveInches) {
    struct Case {
        double width, height;
        std::optional<QSize> twips;
    };
    const Case cases[] = {
        {8500, 11000, QSize(12240, 15840)},  // Letter, unchanged
        {13000, 19000, QSize(11823, 17280)}, // height held, width in proportion
        {19000, 13000, QSize(17280, 11823)}, // turned
        {2125, 3370, QSize(3060, 4853)},     // a card
        {0, 11000, std::nullopt},            // no width: nothing to render
        {8500, 0, std::nullopt},
    };
    for (const auto &c : cases) EXPECT_EQ(pageSizeInTwips(c.width, c.height), c.twips) << c.width;
}

TEST(PreviewLayout, FitToScreenPicksTheLargestLevelThatFitsTheScreensHeight) {
    struct Case {
        double pageHeight;
        int percent;
    };
    // A screen 11520 twips high under a toolbar of 420.
    const Case cases[] = {
        {15840, 50},  // Letter: target 70
        {4853, 200},  // a card: target 229
        {11100, 100}, // exactly fits
        {11200, 75},  // target 99
        {0, 100},     // no page yet
        {5000000, 0}, // nothing fits
    };
    for (const auto &c : cases)
        EXPECT_EQ(getFitToScreenPercent(11520, 420, c.pageHeight), c.percent) << c.pageHeight;
}

TEST(PreviewLayout, ZoomScalesThePagePicture) {
    EXPECT_EQ(zoomedSize(QSize(12240, 15840), 50), QSize(6120, 7920));
    EXPECT_EQ(zoomedSize(QSize(12240, 15840), 200), QSize(24480, 31680));
    EXPECT_EQ(zoomedSize(QSize(3060, 4853), 5), QSize(153, 243)); // 242.65
    EXPECT_EQ(twipsToPixels(15840), 1056);
    EXPECT_EQ(pictureResolution(600), 300);
    EXPECT_EQ(pictureResolution(203), 203);
    EXPECT_EQ(pictureResolution(0), 96);
}

TEST(PreviewLayout, ASmallPictureIsCentredWithoutBars) {
    const QRect view(0, 30, 800, 570);
    const Placement p = placePicture(view, QSize(400, 300), 16, 16, 0, 0);
    EXPECT_FALSE(p.horizontal);
    EXPECT_FALSE(p.vertical);
    EXPECT_EQ(p.picture, QPoint(200, 30 + 135));
}

TEST(PreviewLayout, ABarAppearsForEachWayThePictureOverflows) {
    struct Case {
        QSize picture;
        bool horizontal, vertical;
    };
    const QRect view(0, 30, 800, 570);
    const Case cases[] = {
        {QSize(900, 300), true, false},  // wider only
        {QSize(500, 700), false, true},  // taller only
        {QSize(795, 700), true, true},   // the vertical bar's room makes it too wide
        {QSize(900, 560), true, true},   // the horizontal bar's room makes it too tall
        {QSize(1632, 2112), true, true}, // Letter at 200 percent
    };
    for (const auto &c : cases) {
        const Placement p = placePicture(view, c.picture, 16, 16, 0, 0);
        EXPECT_EQ(p.horizontal, c.horizontal) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(p.vertical, c.vertical) << c.picture.width() << "x" << c.picture.height();
    }
}

// Scrolled to either end, the picture's edges meet the view's edges (or the bars): every part
// can be shown. The ranges are not held to 16 bits, so a page of 34560 twips at 200 percent in a
// small view still scrolls to its bottom.
TEST(PreviewLayout, ScrollingReachesEveryEdgeOfAnyPicture) {
    struct Case {
        QRect view;
        QSize picture;
    };
    const Case cases[] = {
        {QRect(0, 30, 800, 570), QSize(1632, 2112)},   // Letter at 200 percent
        {QRect(0, 30, 300, 120), QSize(1536, 2304)},   // 13 x 19 inches at 200 percent
        {QRect(0, 30, 200, 100), QSize(40000, 50000)}, // far beyond 32767 of anything
    };
    for (const auto &c : cases) {
        const Placement start = placePicture(c.view, c.picture, 16, 16, 0, 0);
        ASSERT_TRUE(start.horizontal && start.vertical);
        EXPECT_EQ(start.picture, c.view.topLeft());
        const Placement end =
            placePicture(c.view, c.picture, 16, 16, start.horizontalMax, start.verticalMax);
        EXPECT_EQ(end.picture.x() + c.picture.width(), end.verticalBar.left());
        EXPECT_EQ(end.picture.y() + c.picture.height(), end.horizontalBar.top());
        // Values beyond the range stay at its end.
        EXPECT_EQ(placePicture(c.view, c.picture, 16, 16, 1 << 30, 1 << 30).picture, end.picture);
        // Steps: a sixteenth and a quarter of the range, plus one.
        EXPECT_EQ(end.horizontalSmall, end.horizontalMax / 16 + 1);
        EXPECT_EQ(end.verticalLarge, end.verticalMax / 4 + 1);
        // The bars lie along the view's right and bottom edges without overlapping.
        EXPECT_EQ(end.verticalBar.right(), c.view.right());
        EXPECT_EQ(end.horizontalBar.bottom(), c.view.bottom());
        EXPECT_FALSE(end.verticalBar.intersects(end.horizontalBar));
    }
}
