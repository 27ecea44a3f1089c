/*
 * Checks how a cursor controller drives a drawing surface and the mouse capture and clip
 * rectangle, which are shared by the whole process. A fake surface records the pointer code, icon
 * and capture calls it receives, while the shared state is read back through modCursorCapture. The
 * tests follow a drag from capture and confinement to restoring or dropping the controller, and
 * cover a controller with no surface. The last test checks the built-in cursor images and hot
 * spots by themselves.
 */
#include "graphics/clsCursorControl.h"
#include "TestSupport.h"
#include "graphics/PointerTarget.h"
#include "graphics/modCursorCapture.h"
#include "graphics/modCursors.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// A drawing surface that records what the controller does to it.
class FakeSurface : public IPointerTarget {
public:
    int pointer = 0;
    // Counts the calls and ignores the cursor, which is enough to tell a replaced icon from one
    // left alone.
    int iconsSet = 0;
    bool captured = false;
    // Position and then size: it covers x from 100 to 399 and y from 200 to 349.
    QRect rect{100, 200, 300, 150};
    int mousePointer() const override { return pointer; }
    void setMousePointer(int code) override { pointer = code; }
    void setMouseIcon(const QCursor &) override { ++iconsSet; }
    QRect windowRect() const override { return rect; }
    void setMouseCapture(bool on) override { captured = on; }
};

class CursorControl : public ::testing::Test {
protected:
    // The shared capture may still refer to the fixture's surface, so it is released while that
    // surface exists, and a leftover clip would confine points in the next test.
    void TearDown() override {
        modCursorCapture::releaseCapture();
        modCursorCapture::clipCursor(std::nullopt);
    }
    FakeSurface box;
};

TEST_F(CursorControl, WithoutAPictureBoxNothingChangesButTheCaptureIsReleased) {
    FakeSurface other;
    // Capture and clip are set up from outside, so any change the controller made without a
    // surface would show.
    modCursorCapture::setCapture(&other);
    modCursorCapture::clipCursor(QRect(0, 0, 10, 10));
    clsCursorControl control;
    control.captureCursorEvents();
    control.restrictCursorMovement(1, 2, 3, 4);
    control.restrictCursorToPicBox();
    control.showNewPointer(15);
    control.showNewCustomPointer(QStringLiteral("ZOOM"));
    control.restoreToNormal();
    // Even restoreToNormal leaves the capture alone here, although with a surface set it releases
    // it.
    EXPECT_EQ(modCursorCapture::getCapture(), &other);
    EXPECT_EQ(modCursorCapture::getClipRect(), QRect(0, 0, 10, 10));
    EXPECT_EQ(control.getCurrentPointer(), 0);
    control.releaseCursorCapture();
    // Releasing does not ask who holds the capture: it ends that of another surface, which is told
    // so.
    EXPECT_EQ(modCursorCapture::getCapture(), nullptr);
    EXPECT_FALSE(other.captured);
}

TEST_F(CursorControl, DragShowsAPointerAndRestoreFreesAndUnconfinesTheMouse) {
    clsCursorControl control;
    control.setPictureBox(&box);
    control.captureCursorEvents();
    control.restrictCursorToPicBox();
    control.showNewPointer(15);
    EXPECT_TRUE(box.captured);
    EXPECT_EQ(box.pointer, 15);
    // Each coordinate is moved to the nearest one inside the surface: x 0 goes up to 100, and y
    // 1000 comes down to 349, the last row.
    EXPECT_EQ(modCursorCapture::confinePoint(QPoint(0, 1000)), QPoint(100, 349));
    EXPECT_EQ(modCursorCapture::confinePoint(QPoint(150, 250)), QPoint(150, 250));
    control.restoreToNormal();
    EXPECT_EQ(box.pointer, 0);
    EXPECT_FALSE(box.captured);
    EXPECT_EQ(modCursorCapture::getCapture(), nullptr);
    EXPECT_FALSE(modCursorCapture::getClipRect().has_value());
}

TEST_F(CursorControl, OnlyOnePreviousPointerIsRemembered) {
    clsCursorControl control;
    control.setPictureBox(&box);
    control.showNewPointer(15);
    // The second call moves 15 into the previous slot and the 0 from before the first call is
    // lost, so restoring gives 15 again.
    control.showNewPointer(15);
    control.restorePreviousPointer();
    EXPECT_EQ(box.pointer, 15);
    // Current equals previous now: restoring leaves the pointer and only frees the mouse.
    box.pointer = 7;
    // The 7 was set behind the controller's back, so it would be overwritten if restoring wrote
    // any pointer at all.
    control.captureCursorEvents();
    control.restoreToNormal();
    EXPECT_EQ(box.pointer, 7);
    EXPECT_FALSE(box.captured);
}

TEST_F(CursorControl, ConfinementRectangleExcludesItsRightAndBottomEdges) {
    clsCursorControl control;
    control.setPictureBox(&box);
    control.restrictCursorMovement(10, 20, 30, 40);
    // The arguments are left, top, right and bottom. With right 30 and bottom 40 excluded, the
    // last point inside is (29, 39).
    EXPECT_EQ(modCursorCapture::confinePoint(QPoint(100, 100)), QPoint(29, 39));
    EXPECT_EQ(modCursorCapture::confinePoint(QPoint(-5, 25)), QPoint(10, 25));
}

TEST_F(CursorControl, DroppingAControllerFreesAConfinedPointer) {
    {
        // Held by pointer so that the block's end destroys the controller while the surface lives
        // on to be checked.
        auto control = std::make_unique<clsCursorControl>();
        control->setPictureBox(&box);
        control->captureCursorEvents();
        control->restrictCursorToPicBox();
        control->showNewCustomPointer(QStringLiteral("LOCK"));
        EXPECT_EQ(box.pointer, 99);
        EXPECT_EQ(box.iconsSet, 1);
    }
    EXPECT_FALSE(modCursorCapture::getClipRect().has_value());
    EXPECT_FALSE(box.captured);
    EXPECT_EQ(box.pointer, 0);
}

TEST_F(CursorControl, AnUnknownCursorNameKeepsTheFormerIcon) {
    clsCursorControl control;
    control.setPictureBox(&box);
    control.showNewCustomPointer(QStringLiteral("NOSUCHCURSOR"));
    // The code for a custom pointer is set even though no icon was found, so the surface goes on
    // showing the icon it had.
    EXPECT_EQ(box.pointer, 99);
    EXPECT_EQ(box.iconsSet, 0);
    EXPECT_EQ(control.getCurrentPointer(), 99);
}

TEST(Cursors, FourteenTwoColourPointersWithTheirHotSpots) {
    struct Case {
        const char *name;
        int x, y;
    };
    const Case cases[] = {{"BARCODE", 11, 21},  {"BARCODE2D", 10, 20}, {"COLORPICKER", 8, 19},
                          {"ELLIPSE", 9, 17},   {"HAND", 12, 7},       {"IMAGE", 10, 20},
                          {"LINE", 9, 17},      {"LOCK", 16, 17},      {"PROHIBIT", 12, 7},
                          {"RECTANGLE", 9, 17}, {"TEXT", 15, 16},      {"ZOOM", 13, 14},
                          {"ZOOMM", 13, 14},    {"ZOOMP", 13, 14}};
    EXPECT_EQ(modCursors::getCursorNames().size(), 14);
    for (const auto &c : cases) {
        QImage image;
        QPoint hot;
        // Stops the test on failure, because the pixel loops below need a filled 32 x 32 image.
        ASSERT_TRUE(modCursors::getCursorImage(QLatin1String(c.name), image, hot)) << c.name;
        EXPECT_EQ(hot, QPoint(c.x, c.y)) << c.name;
        EXPECT_EQ(image.size(), QSize(32, 32));
        int black = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) == 0) continue;
                // Both colours are fully opaque, so a half-transparent pixel fails here as well as
                // a grey one.
                EXPECT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << c.name;
                black += p == qRgb(0, 0, 0);
            }
        // Guards against an image that is blank or wholly white, which would pass the colour
        // check.
        EXPECT_GT(black, 10) << c.name;
    }
    QCursor cursor;
    EXPECT_FALSE(modCursors::loadCursor(QStringLiteral("NONE"), cursor));
    EXPECT_TRUE(modCursors::loadCursor(QStringLiteral("ZOOMP"), cursor));
    EXPECT_EQ(cursor.hotSpot(), QPoint(13, 14));
}
} // namespace
