/*
 * Checks the procedures that edit RTF strings, and the pool of scratch rich text boxes they borrow
 * from. Most tests build a small document with rtfDocument, pass it through a procedure, then load
 * the result into a local RichTextBox to read back text, sizes, colours or alignment. Those local
 * boxes are separate from the pool, whose count of free boxes is state shared by the tests.
 * Several tests repeat a call while the pool is fully lent, and the fixture checks after each test
 * that the boxes came back.
 */
#include "TestSupport.h"
#include "TextFixtures.h"

#include "foundation/modDefaults.h"
#include "graphics/clsPictureBox.h"
#include "graphics/frmScratchPicBoxes.h"
#include "graphics/modColor.h"
#include "objects/clsRtfBox.h"
#include "objects/modRTB.h"
#include "objects/modRTF.h"
#include "platform/richtext/RichTextBoxPool.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using richtext::RichTextBox;
using richtext::RichTextBoxPool;
using texttest::EveryBoxLent;

namespace {
// The header's last blank ends the control word \fs20, so a body such as "ab" stays text instead
// of running into the number. In the colour table \cf1 is red 0, green 1, blue 0 and \cf2 is pure
// red; text without its own size is 10 points.
QString rtfDocument(const char16_t *body) {
    return QStringLiteral(
               "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}{\\colortbl;\\red0\\green1"
               "\\blue0;\\red255\\green0\\blue0;}\\f0\\fs20 ") +
           QString::fromUtf16(body) + u'}';
}

// The sizes (points) of the characters of an RTF, breaks left out.
std::vector<double> sizesOf(const QString &text) {
    // RTF stores sizes in half points, so \fs15 would come back as 7.5. Dividing by 2.0 keeps such
    // a half visible, where an integer division would hide a missing rounding.
    RichTextBox b;
    b.setTextRTF(text);
    std::vector<double> sizes;
    for (int i = 0; i < b.document().length(); ++i)
        if (b.Text()[i] != u'\r' && b.Text()[i] != u'\n')
            sizes.push_back(b.document().charFormat(i).halfPoints / 2.0);
    return sizes;
}

class modRTFTest : public ::testing::Test {
protected:
    // Runs after the locals of the test body are destroyed, so handles declared there have already
    // returned their boxes. A shortfall here means that a box is still held somewhere else.
    void TearDown() override {
        // Every procedure gives its scratch box back.
        EXPECT_EQ(RichTextBoxPool::instance().freeCount(), RichTextBoxPool::instance().boxCount());
    }
};

TEST_F(modRTFTest, PlainTextOfRichAndPlainText) {
    EXPECT_EQ(modRTF::getPlainText(rtfDocument(uR"(one\par two\par)")), "one\r\ntwo");
    EXPECT_EQ(modRTF::getPlainText("plain <<tag>>"), "plain <<tag>>");
    // With every box lent the pool lends one more: the text is never lost for want of a box.
    EveryBoxLent lent;
    EXPECT_EQ(modRTF::getPlainText(rtfDocument(u"one")), "one");
}

TEST_F(modRTFTest, FontSizesScaleToWholePointsOfAtLeastOne) {
    struct Case {
        const char16_t *body;
        double factor;
        std::vector<double> sizes;
    };
    // The factor applies to each run's own size: \fs20 is 10 points, and 10 * 0.5 = 5. With 0.01
    // the result would be 0.1, which is raised to 1.
    const Case cases[] = {
        {uR"(\fs20 ab)", 0.5, {5, 5}},
        {uR"(\fs20 ab)", 0.01, {1, 1}},
        {uR"(\fs30 ab)", 0.5, {8, 8}}, // 7.5 to the even 8
        {uR"(\fs26 ab)", 0.5, {6, 6}}, // 6.5 to the even 6
        {uR"(\fs20 a\fs40 b\par\fs20 c)", 2, {20, 40, 20}},
    };
    for (const auto &c : cases) {
        QString text = rtfDocument(c.body);
        EXPECT_TRUE(modRTF::scaleFontSizes(text, c.factor));
        EXPECT_EQ(sizesOf(text), c.sizes) << QString::fromUtf16(c.body).toStdString();
        // scaleFontSizes changes its argument in place, so the unscaled text has to be built
        // afresh for this comparison.
        EXPECT_EQ(modRTF::getPlainText(text), modRTF::getPlainText(rtfDocument(c.body)));
    }
    QString text = rtfDocument(u"ab");
    EveryBoxLent lent;
    EXPECT_TRUE(modRTF::scaleFontSizes(text, 2));
    EXPECT_EQ(sizesOf(text), std::vector<double>({20, 20}));
}

TEST_F(modRTFTest, TextColoursEqualToTheReservedColourAreReplaced) {
    modColor::setScreenBitsPerPixel(32);
    modColor::initializeReservedColors();
    // The colour table in rtfDocument is fixed, so the test means something only while its entry 1
    // equals the reserved colour.
    ASSERT_EQ(modColor::reservedColor, 0x000100);
    // Colour 1 of the table is the reserved colour (green 1), colour 2 red.
    QString text = rtfDocument(uR"(\cf2 red \cf1 reserved)");
    ASSERT_TRUE(modRTF::correctTextColors(text));
    RichTextBox b;
    b.setTextRTF(text);
    // The text is "red reserved": the red run's word covers 0 to 2, and the reserved run starts at
    // 4 with 8 letters. Colours hold red in the low byte, hence 0x0000FF.
    modRTB::selectRange(&b, 0, 3);
    EXPECT_EQ(b.SelColor(), 0x0000FFu);
    modRTB::selectRange(&b, 4, 8);
    EXPECT_EQ(b.SelColor(), uint32_t(modColor::replacementColor));
    // If the two colours were equal, the check above would pass even when nothing had been
    // replaced.
    EXPECT_NE(modColor::replacementColor, modColor::reservedColor);

    QString untouched = rtfDocument(uR"(\cf2 red)");
    ASSERT_TRUE(modRTF::correctTextColors(untouched));
    EXPECT_EQ(modRTF::getPlainText(untouched), "red");
    b.setTextRTF(untouched);
    modRTB::selectAllText(&b);
    EXPECT_EQ(b.SelColor(), 0x0000FFu);

    EveryBoxLent lent;
    QString reserved = rtfDocument(uR"(\cf1 x)");
    EXPECT_TRUE(modRTF::correctTextColors(reserved));
    b.setTextRTF(reserved);
    modRTB::selectAllText(&b);
    EXPECT_EQ(b.SelColor(), uint32_t(modColor::replacementColor));
}

TEST_F(modRTFTest, ReplacedTextKeepsFormatAndAlignment) {
    const QString replaced =
        modRTF::replacePlainText(rtfDocument(uR"(\pard\qc\b old\par)"), "new\r\nlines");
    RichTextBox b;
    b.setTextRTF(replaced);
    EXPECT_EQ(b.Text(), "new\r\nlines");
    modRTB::selectAllText(&b);
    EXPECT_EQ(b.SelAlignment(), richtext::AlignCenter);
    EXPECT_EQ(b.SelBold(), true);
    EveryBoxLent lent;
    EXPECT_EQ(modRTF::getPlainText(modRTF::replacePlainText(rtfDocument(u"old"), "new")), "new");
}

TEST_F(modRTFTest, TabReplacesTheSelection) {
    RichTextBox b;
    b.setText("abcdef");
    // Start 1 and length 3 select "bcd". The tab takes their place, and the caret ends behind it
    // at 1 + 1 = 2 with nothing selected.
    modRTB::selectRange(&b, 1, 3);
    modRTF::insertTab(&b);
    EXPECT_EQ(b.Text(), "a\tef");
    EXPECT_EQ(b.SelStart(), 2);
    EXPECT_EQ(b.SelLength(), 0);
    // A null box must be accepted; the test passes here simply by returning.
    modRTF::insertTab(nullptr);
}

TEST_F(modRTFTest, ScratchBoxesStartInThePreferredFont) {
    clsRtfBox handle;
    ASSERT_NE(handle.getRtfBox(), nullptr);
    handle.getRtfBox()->setText("x");
    const richtext::CharFormat &f = handle.getRtfBox()->document().charFormat(0);
    EXPECT_EQ(f.fontName, modDefaults::getDefaultFontName());
    EXPECT_EQ(f.halfPoints, 2 * modDefaults::getDefaultFontSize());
    EXPECT_EQ(int32_t(f.color), modDefaults::getDefaultTextColor());
}

TEST_F(modRTFTest, APictureBoxTakenLaterLeavesLentRichTextBoxesAlone) {
    frmScratchPicBoxes::unload(); // as in a program that has not used the scratch form yet
    clsRtfBox held;
    ASSERT_NE(held.getRtfBox(), nullptr);
    held.getRtfBox()->setText("kept");
    {
        clsPictureBox picture; // the first picture box
        EXPECT_NE(picture.getPicBox(), nullptr);
    }
    EXPECT_EQ(held.getRtfBox()->Text(), "kept");
    clsRtfBox other;
    // The first handle still holds its box, so the pool must lend a different one.
    EXPECT_NE(other.getRtfBox(), held.getRtfBox());
}

TEST_F(modRTFTest, ScratchHandlesGiveTheirBoxBack) {
    {
        clsRtfBox handle;
        ASSERT_NE(handle.getRtfBox(), nullptr);
        EXPECT_EQ(handle.getRtfBox()->BackColor(), uint32_t(modColor::reservedColor));
        handle.getRtfBox()->setText("dirty");
        handle.refresh(0x123456);
        EXPECT_EQ(handle.getRtfBox()->BackColor(), 0x123456u);
        handle.reset();
        EXPECT_EQ(handle.getRtfBox()->Text(), "");
        // reset empties the box but keeps it on loan, so exactly one box is missing from the free
        // count until the handle goes out of scope.
        EXPECT_EQ(RichTextBoxPool::instance().freeCount(),
                  RichTextBoxPool::instance().boxCount() - 1);
    }
    clsRtfBox handle;
    EXPECT_TRUE(handle.freeRtfBox());
    EXPECT_EQ(handle.getRtfBox(), nullptr);
    // The first release cleared the handle, so a second one has nothing to return and reports
    // false. This keeps one box from being given back twice.
    EXPECT_FALSE(handle.freeRtfBox());
    EveryBoxLent lent;
    clsRtfBox extra;
    ASSERT_NE(extra.getRtfBox(), nullptr);
    for (const auto &held : lent.held) EXPECT_NE(held->getRtfBox(), extra.getRtfBox());
    EXPECT_TRUE(extra.freeRtfBox());
    // The boxes in lent are still out, so the one just released is the only free box.
    EXPECT_EQ(RichTextBoxPool::instance().freeCount(), 1);
}
} // namespace
