// The grid: dots or lines from the document's origin every grid step, drawn only when a step
// is 5 canvas pixels or more; and the Grid Properties dialog's OK, Apply and Cancel.
#include "DocWindowTestSupport.h"

#include "document/clsEditHistory.h"
#include "foundation/clsPreferences.h"
#include "lwdesigner/controls/ucColorBox.h"
#include "lwdesigner/controls/ucSize.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/docwindow/frmGridProperties.h"
#include "lwdesigner/docwindow/modGrid.h"
#include "platform/devices/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace doctest;

namespace {
// The low byte is red here, so this is the same colour as the qRgb(255, 0, 0) that the pixel
// checks compare with.
constexpr gdi::ColorRef kGridColour = 0x0000FF; // red

// Only an exact match counts, so a pixel blended with the white background would be missed. The
// result serves both as "was anything drawn" and as an exact count of dots.
int gridPixels(const QImage &picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == qRgb(255, 0, 0)) ++count;
    return count;
}

// A 400 x 300 pixel canvas showing scaleWidth mils across from the origin.
QImage drawnGrid(int32_t style, int32_t size, double scaleWidth,
                 std::unique_ptr<devices::PictureBox> *keep = nullptr) {
    auto canvas = std::make_unique<devices::PictureBox>(400, 300, 96);
    canvas->setBackColor(0xFFFFFF);
    // The height keeps the canvas's 4:3 shape, so a step covers as many pixels down as across.
    canvas->setUserScale(0, 0, scaleWidth, scaleWidth * 300 / 400);
    clsDocumentSettings settings;
    const auto grid = settings.getGridSettings();
    grid->setGridStyle(style);
    grid->setGridSize(size);
    grid->setGridColor(kGridColour);
    grid->setGridVisibility(true);
    // The visible box is the whole canvas in whole mils. A fraction is cut off: a width of 3950
    // gives a height of 2962, not 2962.5.
    const clsBoundingBox visible(0, 0, int32_t(scaleWidth), int32_t(scaleWidth * 3 / 4));
    modGrid::drawGrid(canvas.get(), &settings, &visible);
    // The picture must be taken before the canvas is moved into keep, as the local pointer is null
    // after that.
    QImage picture = canvas->picture();
    // A caller that passes keep gets the canvas with its scale, which it needs to turn mils into
    // pixels with pixelX and pixelY.
    if (keep) *keep = std::move(canvas);
    return picture;
}

TEST(Grid, DrawnOnlyAtFiveScreenPixelsAStepOrMore) {
    struct Case {
        const char *what;
        int32_t style, size;
        double scaleWidth;
        bool drawn;
    };
    // On 400 pixels, 10000 mils give 0.04 pixels a mil, so a step of 100 is 4 pixels; 8000 mils
    // give 0.05, so it is exactly 5. The step of 40000 would be 200 pixels wide, so the five-pixel
    // rule alone would let it through and its case tests the size limit by itself.
    const Case kCases[] = {
        {"100 mils are 4 pixels", 1, 100, 10000, false},
        {"100 mils are 5 pixels", 1, 100, 8000, true},
        {"lines at 4 pixels", 2, 100, 10000, false},
        {"lines at 5 pixels", 2, 100, 8000, true},
        {"a step of 0", 1, 0, 8000, false},
        {"a step beyond 16 bits", 1, 40000, 80000, false},
        {"no such style", 3, 100, 8000, false},
        {"style 0", 0, 100, 8000, false},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(gridPixels(drawnGrid(c.style, c.size, c.scaleWidth)) > 0, c.drawn) << c.what;
}

TEST(Grid, PositionsRunFromTheOriginOneMilShortOfEachStep) {
    std::unique_ptr<devices::PictureBox> canvas;
    const QImage dots = drawnGrid(1, 100, 4000, &canvas); // 10 pixels a step
    // The canvas is captured by reference, so each later drawnGrid call that refills it also
    // changes the scale used here. The lambda is valid for dots only while the canvas still has
    // the 4000 mil scale.
    auto at = [&](int32_t x, int32_t y) {
        return dots.pixel(canvas->pixelX(x), canvas->pixelY(y)) == qRgb(255, 0, 0);
    };
    EXPECT_TRUE(at(99, 99));
    EXPECT_TRUE(at(199, 299));
    EXPECT_FALSE(at(0, 0)) << "no grid point at the origin";
    EXPECT_FALSE(at(149, 99)) << "nothing between points";
    // Dots stop a step and a mil short of the right edge (4000): the last column is 3899.
    EXPECT_TRUE(at(3899, 99));
    // 3999 would be the fortieth column, on the last pixel of the canvas.
    EXPECT_FALSE(at(3999, 99));
    // Columns run from 99 to 3899, which is 39, and rows from 99 to 2899, which is 29. The product
    // holds only if each dot is a single pixel, so a larger dot fails here too.
    EXPECT_EQ(gridPixels(dots), 39 * 29);

    const QImage lines = drawnGrid(2, 100, 4000, &canvas);
    auto line = [&](int32_t x, int32_t y) {
        return lines.pixel(canvas->pixelX(x), canvas->pixelY(y)) == qRgb(255, 0, 0);
    };
    // The top edge lies on no horizontal line, the first being at 99, so only the vertical line
    // can colour this pixel.
    EXPECT_TRUE(line(99, 0));
    EXPECT_TRUE(line(99, 2990)) << "a vertical line runs the whole visible box";
    // 1234 is on no vertical line, so this pixel can be red only through the horizontal line at
    // 199.
    EXPECT_TRUE(line(1234, 199));
    EXPECT_FALSE(line(150, 150));

    // With the right edge at 3950 the dots end at 3799 (3950 - 1 - 100 and less) while the
    // lines go on to 3899 (up to 3948).
    const QImage shortDots = drawnGrid(1, 100, 3950, &canvas);
    // The limit for dots is 3950 - 1 - 100 = 3849, which lets 3799 in and keeps 3899 out. The
    // canvas now has the 3950 scale, so the pixels are looked up through it directly.
    EXPECT_EQ(shortDots.pixel(canvas->pixelX(3799), canvas->pixelY(99)), qRgb(255, 0, 0));
    EXPECT_NE(shortDots.pixel(canvas->pixelX(3899), canvas->pixelY(99)), qRgb(255, 0, 0));
    const QImage shortLines = drawnGrid(2, 100, 3950, &canvas);
    // A height of 50 falls between horizontal lines, which leaves the vertical line at 3899 as the
    // only one that can be red here.
    EXPECT_EQ(shortLines.pixel(canvas->pixelX(3899), canvas->pixelY(50)), qRgb(255, 0, 0));
}

// Starts each test with the document's grid and the preferences both at size 100 and style 1, so
// that a later difference shows which of the two a button wrote.
class GridProperties : public DesignerFixture {
protected:
    frmOUDoc *window = nullptr;
    void SetUp() override {
        DesignerFixture::SetUp();
        window = openWindow(makeSampleLabel());
        // A fatal failure in SetUp keeps the test body from running, so the tests may use window
        // without checking it again.
        ASSERT_NE(window, nullptr);
        const auto grid = window->document()->getDocumentSettings()->getGridSettings();
        grid->setGridSize(100);
        grid->setGridStyle(1);
        grid->setGridVisibility(true);
        modMisc::getPreferences()->setGridSize(100);
        modMisc::getPreferences()->setGridStyle(1);
    }
    // Fills in the dialog as a user would, with the size in mils (unit 0). The list starts at
    // index 0 while styles start at 1, so style 2 selects index 1.
    static void enter(frmGridProperties &dialog, double sizeMils, int32_t style) {
        dialog.ui.ucSize1->setValues(0, sizeMils);
        dialog.ui.imgCboGridStyle->setCurrentIndex(style - 1);
    }
};

// The size box refuses a grid smaller than a mil as it is left, naming the sizes it takes, the
// size from before kept (0 was taken and refused only at OK without saying what the box takes;
// 0.0001 in showed as "0.0" and was taken); OK then stores the grid and the preferences.
TEST_F(GridProperties, TheSizeBoxRefusesLessThanAMilThenOkStoresTheGridAndThePreferences) {
    QStringList shownAfter;
    // The answer has to be queued before the dialog is opened, as it runs while the dialog is
    // showing. What it records in shownAfter is compared once the dialog has closed.
    runner->addAnswer([&](QDialog &shown) {
        auto &dialog = dynamic_cast<frmGridProperties &>(shown);
        EXPECT_EQ(dialog.ui.ucSize1->getSize(), 100);
        EXPECT_EQ(dialog.ui.imgCboGridStyle->currentIndex(), 0) << "Use Dots";
        EXPECT_TRUE(dialog.ui.chkShowGrid->isChecked());
        // The unit changes but the size is still given in mils, so 100 reads as 0.1 in the box.
        dialog.ui.ucSize1->setValues(1, 100); // shown in inches
        QLineEdit *size = dialog.ui.ucSize1->findChild<ucTextbox *>()->findChild<QLineEdit *>();
        for (const char *typed : {"0", "0.0001", "-1", "0.25"}) {
            size->selectAll();
            QTest::keyClicks(size, typed);
            // The box checks its text when focus leaves it. Sending the event directly does this
            // at once and does not depend on the test window being active.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(size, &out);
            // Pairs the text with the size in mils: a refused entry must restore both, giving "0.1
            // 100", while 0.25 inches gives "0.25 250".
            shownAfter << size->text() + QStringLiteral(" ") +
                              QString::number(dialog.ui.ucSize1->getSize());
        }
        dialog.ui.imgCboGridStyle->setCurrentIndex(1);
        dialog.ui.uccbGridColor->setColor(0x00FF00);
        dialog.ui.cmdOk->click();
    });
    modDialogs::showGridPropertiesDialog(frmOUDoc::editorOf(window));
    EXPECT_EQ(shownAfter, QStringList({"0.1 100", "0.1 100", "0.1 100", "0.25 250"}));
    // Exactly three, as 0.25 is accepted without a message. The check is fatal because the loop
    // below indexes the first three.
    ASSERT_EQ(messages->shown().size(), 3u);
    for (const auto &[message, typed] : {std::pair{messages->shown()[0], "0"},
                                         {messages->shown()[1], "0.0001"},
                                         {messages->shown()[2], "-1"}})
        EXPECT_TRUE(message.text.startsWith(
            QStringLiteral("\"%1\" is out of range: the value must be from 0.001 to ")
                .arg(QLatin1String(typed))))
            << message.text.toStdString();
    const auto grid = window->document()->getDocumentSettings()->getGridSettings();
    EXPECT_EQ(grid->getGridSize(), 250);
    EXPECT_EQ(grid->getGridStyle(), 2);
    EXPECT_EQ(grid->getGridColor(), 0x00FF00);
    const auto preferences = modMisc::getPreferences();
    EXPECT_EQ(preferences->getGridSize(), 250);
    EXPECT_EQ(preferences->getGridStyle(), 2);
    EXPECT_EQ(preferences->getGridColor(), 0x00FF00);
    // The next new grid starts from the preferences.
    EXPECT_EQ(clsGridSettings().getGridSize(), 250);
}

TEST_F(GridProperties, ApplyChangesTheWindowAtOnceAndALaterCancelKeepsIt) {
    QImage beforeApply, afterApply;
    runner->addAnswer([&](QDialog &shown) {
        auto &dialog = dynamic_cast<frmGridProperties &>(shown);
        // Without this zoom the grid might not be drawn at all, and the pictures before and after
        // Apply could then be equal.
        window->redisplayCanvas(400, true); // 100 mils are well over 5 pixels
        beforeApply = window->editor().picDoc->picture();
        enter(dialog, 200, 2);
        dialog.ui.cmdApply->click();
        afterApply = window->editor().picDoc->picture();
        dialog.ui.cmdCancel->click();
    });
    modDialogs::showGridPropertiesDialog(frmOUDoc::editorOf(window));
    EXPECT_EQ(window->document()->getDocumentSettings()->getGridSettings()->getGridSize(), 200);
    EXPECT_EQ(window->document()->getDocumentSettings()->getGridSettings()->getGridStyle(), 2);
    EXPECT_NE(beforeApply, afterApply) << "the canvas shows the applied grid";
    EXPECT_EQ(modMisc::getPreferences()->getGridSize(), 100) << "Apply writes no preferences";
    EXPECT_EQ(modMisc::getPreferences()->getGridStyle(), 1);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(GridProperties, ApplyStoresTheGridAndCancelStoresNothingMore) {
    runner->addAnswer([&](QDialog &shown) {
        auto &dialog = dynamic_cast<frmGridProperties &>(shown);
        enter(dialog, 50, 1);
        dialog.ui.cmdApply->click();
        // This size is entered after Apply and never applied, so finding 50 afterwards shows that
        // Cancel dropped 75 without undoing the earlier change.
        enter(dialog, 75, 1);
        dialog.ui.cmdCancel->click();
    });
    modDialogs::showGridPropertiesDialog(frmOUDoc::editorOf(window));
    EXPECT_EQ(window->document()->getDocumentSettings()->getGridSettings()->getGridSize(), 50);
    EXPECT_TRUE(messages->shown().empty());

    // A grid whose style has no item opens with none selected; OK then stores style 0.
    window->document()->getDocumentSettings()->getGridSettings()->setGridSize(100);
    // Style 7 would need index 6, which the list lacks, so the index is -1; adding one on the way
    // back gives the stored 0.
    window->document()->getDocumentSettings()->getGridSettings()->setGridStyle(7);
    runner->addAnswer([&](QDialog &shown) {
        auto &dialog = dynamic_cast<frmGridProperties &>(shown);
        EXPECT_EQ(dialog.ui.imgCboGridStyle->currentIndex(), -1);
        dialog.ui.cmdOk->click();
    });
    modDialogs::showGridPropertiesDialog(frmOUDoc::editorOf(window));
    EXPECT_EQ(window->document()->getDocumentSettings()->getGridSettings()->getGridStyle(), 0);
}
// The file keeps the grid: OK with the grid changed marks the document (closing asks to save it);
// OK unedited leaves it unmarked.
TEST_F(GridProperties, OkMarksTheDocumentOnlyWhenTheGridChanged) {
    // The unedited round must come first: both rounds share one window, and the size of 300 stored
    // by the edited round would otherwise still be there when 100 is expected.
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "a new size" : "unedited");
        // Clears the marks left by setup or the round before, so that needToSave below answers for
        // this OK alone.
        window->document()->getDocumentHistory()->markSaved();
        runner->addAnswer([&](QDialog &shown) {
            auto &dialog = dynamic_cast<frmGridProperties &>(shown);
            if (edit) enter(dialog, 300, 1);
            dialog.ui.cmdOk->click();
        });
        modDialogs::showGridPropertiesDialog(frmOUDoc::editorOf(window));
        EXPECT_EQ(window->document()->getDocumentSettings()->getGridSettings()->getGridSize(),
                  edit ? 300 : 100);
        EXPECT_EQ(window->document()->getDocumentHistory()->needToSave(), edit);
    }
}
} // namespace
