/*
 * Exercises three pattern pickers, each a widget around a combo box that turns list entries into
 * numeric codes and back. The tests set codes, send arrow keys to the list, and compare the
 * getter, the visible entry and the change signal. One test fills the shared preferences before
 * making its pickers, because a getter with nothing selected falls back on them and selects what
 * it finds. The last test makes no widget: it reads single pixels of the pictures returned by the
 * static picture() functions.
 */
#include "TestSupport.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/controls/ucDrawPattern.h"
#include "lwdesigner/controls/ucFillPattern.h"
#include "lwdesigner/controls/ucGradientPattern.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QStringList captions(const QComboBox *list) {
    // Reads the entries by index, so a comparison with the result also checks their order and
    // number; entries without text come back as empty strings.
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}

// The user opens nothing and moves through the list with the arrow keys, as a pick.
void pickWithKeys(QComboBox *list, int steps) {
    // Each key press goes through the combo box's own key handling, so every step that moves the
    // selection counts as a separate user pick.
    for (int i = 0; i < steps; ++i) QTest::keyClick(list, Qt::Key_Down);
}

TEST(PatternPickers, ListTheCaptionsOfTheirCodesInOrder) {
    ucFillPattern fill;
    ucDrawPattern line;
    ucGradientPattern gradient;
    EXPECT_EQ(captions(fill.list()),
              (QStringList{"Solid", "Transparent", "Horizontal Line", "Vertical Line",
                           "Upward Diagonal", "Downward Diagonal", "Cross", "Diagonal Cross"}));
    EXPECT_EQ(captions(line.list()),
              (QStringList{"Invisible", "Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"}));
    // The texts are compared exactly, including the blank at the end of "Diagonal Downward ".
    EXPECT_EQ(captions(gradient.list()),
              (QStringList{"Horizontal", "Vertical", "Centered Horizontal", "Centered Vertical",
                           "Radial", "Diagonal Upward", "Diagonal Downward ", "Top Left",
                           "Top Right", "Bottom Left", "Bottom Right"}));
    EXPECT_EQ(fill.list()->toolTip(), QStringLiteral("Fill Pattern"));
    EXPECT_EQ(line.list()->toolTip(), QStringLiteral("Line Pattern"));
    fill.setLbwShowText(false);
    line.setLbwShowText(false);
    // One empty string an entry: hiding the captions must leave the number of entries as it was.
    EXPECT_EQ(captions(fill.list()), QStringList(8, QString()));
    EXPECT_EQ(captions(line.list()), QStringList(6, QString()));
    fill.setFillPattern(6);
    EXPECT_EQ(fill.getFillPattern(), 6); // pictures only, the codes unchanged
}

TEST(PatternPickers, SettersSelectQuietlyAndAUserPickRaisesTheCode) {
    ucFillPattern fill;
    // The spy is connected before the first setter runs, so a signal raised by a setter would show
    // in the count.
    QSignalSpy fillSpy(&fill, &ucFillPattern::fillPatternChanged);
    fill.setFillPattern(3);
    EXPECT_EQ(fill.list()->currentText(), QStringLiteral("Vertical Line"));
    fill.setFillPattern(8); // no such entry: the selection stays
    EXPECT_EQ(fill.getFillPattern(), 3);
    EXPECT_EQ(fillSpy.count(), 0);
    // From code 3, two steps down pass through 4 and end on 5, with one signal for each step.
    pickWithKeys(fill.list(), 2);
    EXPECT_EQ(fillSpy.count(), 2);
    EXPECT_EQ(fillSpy.last().at(0).toInt(), 5);

    ucDrawPattern line;
    QSignalSpy lineSpy(&line, &ucDrawPattern::drawPatternChanged);
    line.setDrawPattern(6); // inside solid shows as Solid and reads back as 0
    EXPECT_EQ(line.list()->currentText(), QStringLiteral("Solid"));
    EXPECT_EQ(line.getDrawPattern(), 0);
    // Code 5 is the first entry, Invisible. The codes 0 to 4 sit one place below their number: 0
    // is Solid at index 1, 1 is Dash at index 2.
    line.setDrawPattern(5);
    EXPECT_EQ(line.list()->currentIndex(), 0);
    EXPECT_EQ(line.getDrawPattern(), 5);
    line.setDrawPattern(1);
    EXPECT_EQ(line.list()->currentText(), QStringLiteral("Dash"));
    EXPECT_EQ(lineSpy.count(), 0);
    pickWithKeys(line.list(), 1);
    ASSERT_EQ(lineSpy.count(), 1);
    EXPECT_EQ(lineSpy.last().at(0).toInt(), 2);

    ucGradientPattern gradient;
    QSignalSpy gradientSpy(&gradient, &ucGradientPattern::gradientTypeChanged);
    // 10 is the last gradient code, so 11 leaves it selected and one step up raises 9.
    gradient.setGradientType(10);
    gradient.setGradientType(11);
    EXPECT_EQ(gradient.getGradientType(), 10);
    QTest::keyClick(gradient.list(), Qt::Key_Up);
    ASSERT_EQ(gradientSpy.count(), 1);
    EXPECT_EQ(gradientSpy.last().at(0).toInt(), 9);
}

TEST(PatternPickers, WithoutASelectionTheyReadThePreferredCode) {
    // The preferences are filled before the pickers exist and differ from 0, so a code taken from
    // them cannot be mistaken for the plain default.
    modMisc::createPreferences();
    modMisc::getPreferences()->setFillPattern(4);
    modMisc::getPreferences()->setDrawPattern(2);
    ucFillPattern fill;
    ucDrawPattern line;
    ucGradientPattern gradient;
    EXPECT_EQ(fill.list()->currentIndex(), -1);
    EXPECT_EQ(fill.getFillPattern(), 4);
    EXPECT_EQ(fill.list()->currentText(), QStringLiteral("Upward Diagonal")); // now selected
    EXPECT_EQ(line.getDrawPattern(), 2);
    EXPECT_EQ(gradient.getGradientType(), 0);
    line.setDrawPattern(3);
    line.setLbwShowText(false); // a new list: the selection is gone
    EXPECT_EQ(line.list()->currentIndex(), -1);
    // The earlier choice of 3 went with the old list, so the preferred code 2 is read again. That
    // read also selects the entry, which is why index 3, the place of code 2, is current below.
    EXPECT_EQ(line.getDrawPattern(), 2);
    line.setLbwShowText(false); // unchanged: the selection stays
    EXPECT_EQ(line.list()->currentText(), QString());
    EXPECT_EQ(line.list()->currentIndex(), 3);
    modMisc::releasePreferences();
    // With the preferences released there is nothing to fall back on, and the getter gives 0.
    ucFillPattern withoutPreferences;
    EXPECT_EQ(withoutPreferences.getFillPattern(), 0);
}

TEST(PatternPickers, KeepTheirMinimumWidthAndAreOneListHigh) {
    ucFillPattern fill;
    ucDrawPattern line;
    ucGradientPattern gradient;
    for (auto [picker, minimum] :
         {std::pair<ucPatternPicker *, int>{&fill, 13}, {&line, 13}, {&gradient, 20}}) {
        picker->show();
        // 6 is below every minimum, and the height of 50 has to give way to the height of the
        // list.
        picker->resize(6, 50);
        EXPECT_EQ(picker->width(), minimum);
        EXPECT_EQ(picker->height(), picker->list()->height());
        picker->resize(120, 50);
        QApplication::processEvents();
        EXPECT_EQ(picker->list()->width(), 120);
        EXPECT_EQ(picker->height(), picker->list()->height());
    }
}

TEST(PatternPickers, ThePicturesDrawWhatTheirCaptionsSay) {
    // Fill pictures, 16 square, framed: the middle row and column of each hatch.
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(ucFillPattern::picture(0).pixel(7, 7), black);
    EXPECT_EQ(ucFillPattern::picture(1).pixel(7, 7), white);
    EXPECT_EQ(ucFillPattern::picture(1).pixel(0, 7), black); // the frame
    // The inner area is 14 by 14, or 196 pixels. A hatch must ink more than 20 and fewer than 176
    // of them, so neither a blank nor a filled square passes.
    for (int code = 2; code < 8; ++code) {
        const QImage p = ucFillPattern::picture(code);
        int inked = 0;
        for (int y = 1; y < 15; ++y)
            for (int x = 1; x < 15; ++x) inked += p.pixel(x, y) == black;
        EXPECT_GT(inked, 20) << code;
        EXPECT_LT(inked, 14 * 14 - 20) << code;
    }
    EXPECT_EQ(ucFillPattern::picture(2).pixel(5, 6), black); // every third row
    EXPECT_EQ(ucFillPattern::picture(2).pixel(5, 7), white);
    EXPECT_EQ(ucFillPattern::picture(3).pixel(6, 5), black); // every third column
    EXPECT_EQ(ucFillPattern::picture(3).pixel(7, 5), white);

    // Line pictures: the runs of ink along the stroke's upper row, from x = 2 to 28.
    struct LineCase {
        int position;
        const char *runs; // one letter a pixel: x ink, . gap
        QRgb ink;
    };
    // Positions count from 1 in list order: 1 is Invisible, drawn as an unbroken grey stroke, and
    // 2 is Solid. A pattern is cut off after 27 pixels, so the repeated "xx.." of position 4 ends
    // on a single gap pixel.
    const LineCase lines[] = {
        {1, "xxxxxxxxxxxxxxxxxxxxxxxxxxx", qRgb(132, 132, 132)},
        {2, "xxxxxxxxxxxxxxxxxxxxxxxxxxx", black},
        {3, "xxxxx..xxxxx..xxxxx..xxxxx.", black},
        {4, "xx..xx..xx..xx..xx..xx..xx.", black},
        {5, "xxxxx..xx..xxxxx..xx..xxxxx", black},
        {6, "xxxxx..xx..xx..xxxxx..xx..x", black},
    };
    for (const auto &c : lines) {
        const QImage p = ucDrawPattern::picture(c.position);
        ASSERT_EQ(p.size(), QSize(31, 10));
        QString runs;
        for (int x = 2; x < 29; ++x) runs += p.pixel(x, 4) == c.ink ? u'x' : u'.';
        EXPECT_EQ(runs, QLatin1String(c.runs)) << c.position;
        // These three pixels bound the stroke: white to the left of x = 2, white above row 4, and
        // ink again in row 5.
        EXPECT_EQ(p.pixel(1, 4), white) << c.position;
        EXPECT_EQ(p.pixel(10, 3), white) << c.position;
        EXPECT_EQ(p.pixel(2, 5), c.ink) << c.position; // two pixels high
    }

    // Gradient pictures: where each is dark (below 128) and where white-ish, inside the frame.
    struct GradientCase {
        int code;
        QPoint dark, light;
    };
    // The points lie between 1 and 16, inside the frame of the 18 pixel square. The centred types
    // are light in the middle at 9, the plain ones at the far edge.
    const GradientCase gradients[] = {
        {0, {1, 9}, {16, 9}},  {1, {9, 1}, {9, 16}},  {2, {1, 9}, {9, 9}},    {3, {9, 1}, {9, 9}},
        {4, {1, 1}, {9, 9}},   {5, {1, 1}, {16, 1}},  {6, {16, 1}, {1, 1}},   {7, {1, 1}, {16, 16}},
        {8, {16, 1}, {1, 16}}, {9, {1, 16}, {16, 1}}, {10, {16, 16}, {1, 1}},
    };
    for (const auto &c : gradients) {
        const QImage p = ucGradientPattern::picture(c.code);
        ASSERT_EQ(p.size(), QSize(18, 18));
        EXPECT_LT(qRed(p.pixel(c.dark)), 128) << c.code;
        EXPECT_GT(qRed(p.pixel(c.light)), 200) << c.code;
        EXPECT_EQ(p.pixel(0, 0), white) << c.code;
    }
}
} // namespace
