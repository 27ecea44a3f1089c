/*
 * Drives the colour chooser and its parts as a user would, with synthetic mouse and key events,
 * and checks the colours that come back. The tests climb in layers: the hue, saturation and value
 * plane alone, then the whole dialog, then the function that opens it, then the colour field whose
 * swatch calls that function. Colours held as numbers have red in the lowest byte, while
 * hexadecimal texts have red first, so 0x404080 and "804040" are one colour. Tests that open the
 * chooser through a field or function install a runner first, which plays the user, and clear it
 * at the end.
 */
#include "lwdesigner/controls/frmColors.h"
#include "TestSupport.h"
#include "foundation/clsPreferences.h"
#include "foundation/modColorHooks.h"
#include "foundation/modMiscObjects.h"
#include "graphics/modColor.h"
#include "graphics/modColorGraphics.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/controls/ucColorBox.h"
#include "lwdesigner/controls/ucColorBoxes.h"
#include "lwdesigner/controls/ucColorPlane.h"
#include "lwdesigner/controls/ucHexBox.h"
#include "platform/devices/PictureBox.h"
#include "platform/uiwidgets/modAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// The plane's side in pixels. The positions used below rest on it being 204: x 102 is half of 360
// degrees, and y 51 is a quarter of the way down from full saturation, giving 0.75.
constexpr int kSize = ucColorPlane::kPlaneSize;

// Sends the event straight to the widget and returns after it is handled, so a spy can be read on
// the next line. The position may lie outside the widget, which is how drags past an edge are
// made.
void sendMouse(QWidget *w, QEvent::Type type, QPointF pos) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // A release reports no button still held, while a press or move reports the left one.
    QMouseEvent event(type, pos, w->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

struct Hsv {
    double h, s, v;
};
// Reads hue, saturation and value from the newest signal. The spy must hold at least one, since
// the last item of an empty list is not valid to read.
Hsv lastHsv(const QSignalSpy &spy) {
    const auto &a = spy.last();
    return {a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble()};
}

TEST(ucColorPlane, DraggingOnThePlanePicksHueAndSaturationWithinItsEdges) {
    ucColorPlane plane;
    QSignalSpy spy(&plane, &ucColorPlane::colorChanged);
    sendMouse(plane.colorPlane(), QEvent::MouseButtonPress, QPointF(102, 51));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(lastHsv(spy).h, 180);
    EXPECT_DOUBLE_EQ(lastHsv(spy).s, 0.75);
    // setColor(240, 0.8, 0.8) at creation put the level at pixel 41 of 204.
    EXPECT_DOUBLE_EQ(lastHsv(spy).v, (kSize - 41.0) / kSize);

    // Still dragging, 40 pixels past the right edge and 30 above the top: both coordinates are
    // held to the edge, giving hue 360 and saturation 1.
    sendMouse(plane.colorPlane(), QEvent::MouseMove, QPointF(kSize + 40, -30));
    EXPECT_DOUBLE_EQ(lastHsv(spy).h, 360);
    EXPECT_DOUBLE_EQ(lastHsv(spy).s, 1);
    EXPECT_EQ(plane.circleCentre(), QPoint(kSize, 0));
    sendMouse(plane.colorPlane(), QEvent::MouseButtonRelease, QPointF(kSize + 40, -30));
    sendMouse(plane.colorPlane(), QEvent::MouseMove, QPointF(10, 10)); // no drag: nothing
    EXPECT_EQ(spy.count(), 2);
}

TEST(ucColorPlane, TheBarPicksValueAndItsMarkerNeverLeavesTheBar) {
    struct Case {
        double y, value;
    };
    // Positions past either end give the end's value, and y 51 gives 1 - 51 / 204 = 0.75.
    const Case cases[] = {{0, 1}, {kSize, 0}, {-25, 1}, {kSize + 25, 0}, {51, 0.75}};
    ucColorPlane plane;
    // Hue 0 with full saturation is pure red, so a change to either while the bar is dragged would
    // show in the checks below.
    plane.setColor(0, 1, 0.5);
    QSignalSpy spy(&plane, &ucColorPlane::colorChanged);
    // The press starts the drag. The moves in the loop rely on it, as a move without a press
    // raises nothing on the plane.
    sendMouse(plane.colorBar(), QEvent::MouseButtonPress, QPointF(5, 0));
    for (const auto &c : cases) {
        sendMouse(plane.colorBar(), QEvent::MouseMove, QPointF(5, c.y));
        EXPECT_DOUBLE_EQ(lastHsv(spy).v, c.value) << c.y;
        EXPECT_DOUBLE_EQ(plane.getColorBarLevel(), c.value) << c.y;
        EXPECT_DOUBLE_EQ(lastHsv(spy).h, 0) << c.y;
        EXPECT_DOUBLE_EQ(lastHsv(spy).s, 1) << c.y;
        // The plane is redrawn at the value: its top-left corner is red at that value.
        EXPECT_NEAR(qRed(plane.planeImage().pixel(0, 0)), 255 * c.value, 2) << c.y;
    }
    sendMouse(plane.colorBar(), QEvent::MouseButtonRelease, QPointF(5, 0));
}

TEST(ucColorPlane, SetColorQuantisesToPixelsRaisesNothingAndShowsBlackForBlack) {
    ucColorPlane plane;
    QSignalSpy spy(&plane, &ucColorPlane::colorChanged);
    // The level is kept as a whole pixel, so most values come back slightly changed: 0.1 lies at
    // 183.6, rounds to pixel 184 and reads back as 20 / 204, about 0.098.
    for (const double v : {0.0, 0.1, 0.333, 0.5, 0.8, 1.0}) {
        plane.setColor(120, 0.5, v);
        EXPECT_DOUBLE_EQ(plane.getColorBarLevel(),
                         (kSize - std::nearbyint((1 - v) * kSize)) / kSize)
            << v;
    }
    // Hue -1 stands for a colour without a hue. The circle's centre may therefore lie one pixel
    // left of the plane, and saturation 0 puts it at the bottom edge.
    plane.setColor(-1, 0, 0);
    EXPECT_EQ(plane.circleCentre(), QPoint(-1, kSize)); // -204 / 360 rounds to -1
    EXPECT_DOUBLE_EQ(plane.getColorBarLevel(), 0);
    const QImage image = plane.planeImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(100, 100), QPoint(kSize - 1, kSize - 1)})
        EXPECT_EQ(image.pixel(p) & 0xFFFFFF, 0u);
    EXPECT_EQ(spy.count(), 0);
}

TEST(ucColorPlane, TheCachedPlaneMatchesThePlaneDrawnAtEachValue) {
    ucColorPlane plane;
    for (const double v : {0.2, 0.5, 0.9}) {
        // The control's own redraw is compared with a plane drawn directly at the same value, so a
        // change to one way of drawing must be matched in the other.
        plane.redrawColorPlane(v);
        devices::PictureBox drawn(kSize, kSize);
        drawn.setScaleMode(devices::vbPixels);
        modColorGraphics::drawColorPlane(&drawn, v);
        const QImage a = plane.planeImage(), b = drawn.picture();
        // The largest difference found in a single channel over the whole picture. Up to 2 steps
        // of 255 are allowed for rounding.
        int worst = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(p) - qRed(q)),
                                  std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            }
        EXPECT_LE(worst, 2) << v;
    }
}

// The preferences with their default custom colours, as start-up makes them.
struct Preferences {
    // The hooks are installed first, so they are in place while the preferences are being created.
    Preferences() {
        modColorHooks::install({modColor::replaceReservedColor, modColor::initializeCustomColors});
        modMisc::createPreferences();
    }
    // Tests declare this before their dialog, so the dialog is destroyed first and the preferences
    // outlive it.
    ~Preferences() { modMisc::releasePreferences(); }
    clsPreferences &get() { return *modMisc::getPreferences(); }
};

void click(QWidget *w) {
    QTest::mouseClick(w, Qt::LeftButton);
}
// Finds a button by its object name; the result is null when the dialog has no such child, so
// these names must match the dialog's.
QPushButton *button(frmColors &dialog, const char *name) {
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}
QString rgbBoxes(frmColors &dialog) {
    QStringList out;
    for (const QLineEdit *box : dialog.colorBoxes()->txtRGB) out << box->text();
    return out.join(u' ');
}

TEST(frmColors, OpensOnItsLoadColourThenOnTheColourGivenAndOkReturnsIt) {
    frmColors dialog;
    EXPECT_EQ(dialog.getColorInRGBLong(), 0x66CC66); // red 102, green 204, blue 102
    EXPECT_FALSE(dialog.getExitStatus());
    // Black has no hue, yet the boxes must show 0 for it and not the -1 kept inside.
    dialog.setColorInRGBLong(0);
    EXPECT_EQ(rgbBoxes(dialog), QStringLiteral("0 0 0"));
    QStringList hsv;
    for (const QLineEdit *box : dialog.colorBoxes()->txtHSV) hsv << box->text();
    EXPECT_EQ(hsv.join(u' '), QStringLiteral("0 0 0"));
    EXPECT_DOUBLE_EQ(dialog.colorPlane()->getColorBarLevel(), 0);
    click(button(dialog, "cmdOK"));
    EXPECT_TRUE(dialog.getExitStatus());
    EXPECT_EQ(dialog.getColorInRGBLong(), 0);
}

TEST(frmColors, CellsPlaneBoxesAndOldSwatchAllSetTheNewColour) {
    frmColors dialog;
    dialog.setColorInRGBLong(0x123456);
    // Cells count from 0 with eight to a row, so 42 = 5 * 8 + 2 is the third cell of the sixth
    // row.
    click(dialog.basicCell(42)); // row 6, column 3: 804040
    EXPECT_EQ(dialog.getColorInRGBLong(), 0x404080);
    EXPECT_EQ(dialog.markedBasicCell(), 42);
    EXPECT_EQ(rgbBoxes(dialog), QStringLiteral("128 64 64"));

    // The plane follows the boxes and the boxes the plane, each painting the new colour.
    QLineEdit *hue = dialog.colorBoxes()->txtHSV[0];
    // Selecting the text first makes the typed digits replace it. The picked colour has equal
    // green and blue below its red, so its hue is 0, and 360 must give the same colour.
    hue->selectAll();
    QTest::keyClicks(hue, QStringLiteral("360"));
    const int32_t at360 = dialog.getColorInRGBLong();
    hue->selectAll();
    QTest::keyClicks(hue, QStringLiteral("0"));
    EXPECT_EQ(dialog.getColorInRGBLong(), at360);
    EXPECT_EQ(at360, 0x404080);
    // x 68 is 68 / 204 * 360 = hue 120, and y 0 is full saturation. The value comes from the bar:
    // 128 / 255 was rounded to pixel 102, which is 0.5, and 0.5 * 255 = 127.5 shows as 128.
    sendMouse(dialog.colorPlane()->colorPlane(), QEvent::MouseButtonPress, QPointF(68, 0));
    sendMouse(dialog.colorPlane()->colorPlane(), QEvent::MouseButtonRelease, QPointF(68, 0));
    EXPECT_EQ(rgbBoxes(dialog), QStringLiteral("0 128 0")); // hue 120 at the value of 102 pixels
    EXPECT_EQ(dialog.getColorInRGBLong(), 0x008000);

    // The old swatch still holds the colour the dialog was given, whatever was picked since, so a
    // click on it undoes all the picks above.
    click(dialog.findChild<QLabel *>(QStringLiteral("lblOldColor")));
    EXPECT_EQ(dialog.getColorInRGBLong(), 0x123456);
    EXPECT_EQ(rgbBoxes(dialog), QStringLiteral("86 52 18"));
    EXPECT_EQ(dialog.colorBoxes()->hexBox()->getHexColor(), QStringLiteral("563412"));
}

TEST(frmColors, AddingFillsTheSlotsInTurnAndTheMarkFramesTheNextOne) {
    Preferences preferences;
    frmColors dialog;
    QPushButton *add = button(dialog, "cmdCustomColors");
    // One round more than the 16 slots, to see the wrap: after i = 15 the mark is back at 0, and i
    // = 16 fills slot 0 again and leaves the mark on 1.
    for (int i = 0; i < 17; ++i) {
        click(dialog.basicCell(i));
        click(add);
        EXPECT_EQ(dialog.markedCustomSlot(), (i + 1) % 16) << i;
    }
    EXPECT_EQ(dialog.customColor(0), frmColors::kBasicColors[16]); // the 17th overwrote slot 0
    for (int i = 1; i < 16; ++i) EXPECT_EQ(dialog.customColor(i), frmColors::kBasicColors[i]);

    click(dialog.customCell(15)); // picks its colour and makes it the slot to fill
    EXPECT_EQ(dialog.getColorInRGBLong(), frmColors::kBasicColors[15]);
    // The add button stores the current new colour, so a cell is picked first. Slot 15 is the
    // last, hence the mark goes to 0 afterwards.
    click(dialog.basicCell(40));
    click(add);
    EXPECT_EQ(dialog.customColor(15), frmColors::kBasicColors[40]);
    EXPECT_EQ(dialog.markedCustomSlot(), 0);
}

TEST(frmColors, CustomColoursReachThePreferencesOnlyOnOk) {
    Preferences preferences;
    preferences.get().setCustomColor(3, 0x00FF00);
    // Cancel runs first, while slot 0 still holds its default; after the OK round it would no
    // longer show whether Cancel had written anything. The new dialog in each round starts filling
    // at slot 0 again.
    for (const bool ok : {false, true}) {
        frmColors dialog;
        EXPECT_EQ(dialog.customColor(3), 0x00FF00);
        EXPECT_EQ(dialog.customColor(4), 0xB9B9B9); // the default grey of slot 4: 255 - 14 * 5
        click(dialog.basicCell(17));
        click(button(dialog, "cmdCustomColors")); // slot 0
        click(button(dialog, ok ? "cmdOK" : "cmdCancel"));
        EXPECT_EQ(dialog.getExitStatus(), ok);
        // Slot 0's default is 255 - 14 * 1 = 241, or F1 in each channel.
        EXPECT_EQ(preferences.get().getCustomColor(0), ok ? 0x0000FF : 0xF1F1F1) << ok;
        EXPECT_EQ(preferences.get().getCustomColor(3), 0x00FF00) << ok;
    }
    // Written to "lbw.ini" with the preferences, slot i under "Color" i of "CustomColors".
    ASSERT_TRUE(preferences.get().writeObject());
    // A second object reads the values back, so they must come from what was written and not from
    // the first object's memory.
    clsPreferences read;
    read.readPreferences();
    EXPECT_EQ(read.getCustomColor(0), 0x0000FF);
    EXPECT_EQ(read.getCustomColor(3), 0x00FF00);
    // The last slot was never touched and keeps its default through the file: 255 - 14 * 16 = 31,
    // or 1F.
    EXPECT_EQ(read.getCustomColor(15), 0x1F1F1F);
}

// Also the dialog's picture for review: with LW_SCREENSHOT_DIR set (tools/screenshots-controls)
// it is saved there as frmColors.png.
TEST(frmColors, RendersWithThePickedColourInItsNewSwatch) {
    Preferences preferences;
    frmColors dialog;
    dialog.setColorInRGBLong(0xCC6633); // red 33, green 66, blue CC
    click(dialog.basicCell(13));        // 80FFFF
    dialog.adjustSize();
    const QImage picture = dialog.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QLabel *swatch = dialog.findChild<QLabel *>(QStringLiteral("lblNewColor"));
    // The picture has the dialog's coordinates, so the swatch's centre is mapped from the label to
    // the dialog before the pixel is read.
    const QPoint centre = swatch->mapTo(&dialog, swatch->rect().center());
    EXPECT_EQ(QColor(picture.pixel(centre)), QColor(0x80, 0xFF, 0xFF));
    const QLabel *old = dialog.findChild<QLabel *>(QStringLiteral("lblOldColor"));
    EXPECT_EQ(QColor(picture.pixel(old->mapTo(&dialog, old->rect().center()))),
              QColor(0x33, 0x66, 0xCC));
    const QString folder = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    // Without the variable the folder is empty and no file is written; the pixel checks above run
    // either way.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(folder + QStringLiteral("/frmColors.png")));
    }
}

TEST(showColorsDialog, StartsOnTheResolvedColourAndReturnsItWhenCancelled) {
    struct Case {
        const char *name;
        int64_t given;
        int32_t start;
    };
    // Plain colours from 0 to 0xFFFFFF are taken as they are. System colours, which are negative
    // once cast to 32 bits, and numbers above that range all start the dialog on 0xFF0000, which
    // is blue.
    const Case cases[] = {
        {"a colour", 0x123456, 0x123456},
        {"black", 0, 0},
        {"white", 0xFFFFFF, 0xFFFFFF},
        {"the button face system colour", int32_t(0x8000000F), 0xFF0000},
        {"the window text system colour", int32_t(0x80000008), 0xFF0000},
        {"a system colour that does not exist", int32_t(0x800000FF), 0xFF0000},
        {"above 0xFFFFFF", 0x1000000, 0xFF0000},
    };
    for (const auto &c : cases) {
        // No valid start colour is -1, so the check on it below fails if the runner was not
        // called.
        int32_t shown = -1;
        modDialogs::setColorsDialogRunner([&](frmColors &dialog) {
            shown = dialog.oldColor();
            // Another colour is picked before Cancel, so returning the picked colour instead of
            // the start would be noticed.
            click(dialog.basicCell(3));
            click(button(dialog, "cmdCancel"));
        });
        EXPECT_EQ(modDialogs::showColorsDialog(c.given), c.start) << c.name;
        EXPECT_EQ(shown, c.start) << c.name;
        EXPECT_GE(c.start, 0) << c.name;
    }
    // The last runner refers to a variable of the finished loop, so it must be dropped before
    // anything else opens the chooser.
    modDialogs::setColorsDialogRunner({});
}

TEST(showColorsDialog, AColourFieldTakesTheChosenColourAndKeepsItsOwnOnCancel) {
    ucColorBox box;
    box.setColor(0x0080FF);
    // Created after the colour is set, so it counts only what the chooser causes.
    QSignalSpy hexSpy(box.hexBox(), &ucHexBox::colorChanged);
    modDialogs::setColorsDialogRunner([](frmColors &dialog) {
        EXPECT_EQ(dialog.oldColor(), 0x0080FF);
        click(dialog.basicCell(22)); // 0000FF
        click(button(dialog, "cmdCancel"));
    });
    click(box.swatch());
    EXPECT_EQ(box.getColor(), 0x0080FF);
    modDialogs::setColorsDialogRunner([](frmColors &dialog) {
        click(dialog.basicCell(22));
        click(button(dialog, "cmdOK"));
    });
    click(box.swatch());
    modDialogs::setColorsDialogRunner({});
    // The cell is 0000FF as red, green, blue, so the number has its FF in the highest byte.
    EXPECT_EQ(box.getColor(), 0xFF0000);
    EXPECT_EQ(box.getHexColor(), QStringLiteral("0000FF"));
    // A colour taken from the chooser is put into the hexadecimal box without that box raising its
    // own signal.
    EXPECT_EQ(hexSpy.count(), 0);
}

// The swatch of a colour field from the keyboard and a screen reader: a button Tab reaches after
// the field's text, named as the field is (by its caption, else by the field's own name) and
// telling its colour's code; Space and Enter open the colour chooser, whose colour it takes on
// OK and not on Cancel; Tab goes on from it to the next control.
TEST(ucColorBox, TheSwatchIsAButtonTabReachesAndSpaceOrEnterOpensTheChooser) {
    modAccessibility::install(); // as the designer does at its start
    // The name drops the caption's shortcut mark and its colon: "Fill &Color:" is read as "Fill
    // Color".
    const struct {
        QString caption; // the label before the field, when it has one
        QString own;     // the field's own name
        QString name;    // what the swatch and the text are named
    } cases[] = {
        {QStringLiteral("Fill &Color:"), {}, QStringLiteral("Fill Color")},
        {{}, QStringLiteral("Mask Color"), QStringLiteral("Mask Color")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        layout->addWidget(before);
        auto *box = new ucColorBox(&window);
        if (!c.caption.isEmpty()) {
            auto *caption = new QLabel(c.caption, &window);
            // The buddy link ties the caption to the field, which has an empty name of its own in
            // this case.
            caption->setBuddy(box);
            layout->addWidget(caption);
        }
        box->setAccessibleName(c.own);
        layout->addWidget(box);
        auto *after = new QLineEdit(&window);
        layout->addWidget(after);
        box->setColor(0x0080FF);
        window.show();
        // Keyboard focus moves as expected only in an active window, so the test waits for that
        // and stops if it does not happen.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, lwtest::kStateWaitMs));

        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), box->hexBox()->textBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), box->swatch());
        // Fetched once and asked again after the key presses, so its description has to follow the
        // field's colour.
        QAccessibleInterface *swatch = QAccessible::queryAccessibleInterface(box->swatch());
        QAccessibleInterface *text =
            QAccessible::queryAccessibleInterface(box->hexBox()->textBox());
        ASSERT_TRUE(swatch && text);
        EXPECT_EQ(swatch->role(), QAccessible::Button);
        EXPECT_EQ(swatch->text(QAccessible::Name), c.name);
        EXPECT_EQ(swatch->text(QAccessible::Description), QStringLiteral("#FF8000"));
        EXPECT_EQ(text->text(QAccessible::Name), c.name);

        int shown = 0;
        // The rows build on each other, since the field is not reset between them: the last Cancel
        // keeps 804040, which the row before it chose.
        const struct {
            Qt::Key key;
            int cell;           // of the chooser's basic colours, clicked
            const char *button; // of the chooser, then pressed
            int32_t color;      // of the field after
            QString code;       // what the swatch tells
        } presses[] = {
            {Qt::Key_Space, 22, "cmdCancel", 0x0080FF, "#FF8000"},
            {Qt::Key_Space, 22, "cmdOK", 0xFF0000, "#0000FF"},     // 0000FF
            {Qt::Key_Return, 42, "cmdOK", 0x404080, "#804040"},    // 804040
            {Qt::Key_Enter, 22, "cmdCancel", 0x404080, "#804040"}, // the keypad's
        };
        for (const auto &p : presses) {
            modDialogs::setColorsDialogRunner([&](frmColors &dialog) {
                ++shown;
                click(dialog.basicCell(p.cell));
                click(button(dialog, p.button));
            });
            // The keypad's Enter is a different key from Return and comes with the keypad
            // modifier, so both are tried.
            QTest::keyClick(box->swatch(), p.key,
                            p.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(box->getColor(), p.color) << p.key << " " << p.button;
            EXPECT_EQ(box->getHexColor(), p.code.mid(1)) << p.key << " " << p.button;
            EXPECT_EQ(swatch->text(QAccessible::Description), p.code) << p.key;
        }
        modDialogs::setColorsDialogRunner({});
        // Four presses, four openings: a key handled twice, or not at all, would change the count.
        EXPECT_EQ(shown, 4);

        // The focus must be back on the swatch after the chooser closes for this Tab to reach the
        // next field.
        QTest::keyClick(box->swatch(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);
    }
    modAccessibility::uninstall();
}
} // namespace
