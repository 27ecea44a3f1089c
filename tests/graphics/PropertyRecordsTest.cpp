/*
 * Checks how the outline and fill records are read from tagged text, written back, copied and
 * colour-corrected. Most tests set a record's fields or hand it text, then compare the getters
 * with the expected values. A fill owns a nested gradient record, so reading, copying and
 * correcting a fill are followed into its gradient as well. The last test sends both kinds of
 * record through a list, which depends on the class factory having been registered first.
 */
#include "TestSupport.h"
#include "graphics/clsDrawProperties.h"
#include "graphics/clsFillProperties.h"
#include "graphics/modColor.h"

#include <gtest/gtest.h>

namespace {
class PropertyRecords : public ::testing::Test {
protected:
    // The depth and the reserved colours are shared by the whole program, so each test sets them
    // again. The depth goes first because the reserved colours are chosen from it.
    void SetUp() override {
        modColor::setScreenBitsPerPixel(32);
        modColor::initializeReservedColors();
    }
};

// A new outline has width 1 and a new fill is white, so the zeros show that reading overwrites the
// defaults when an element is missing, down to the nested gradient.
TEST_F(PropertyRecords, TextWithoutTheRecordsElementsReadsAllZero) {
    QString text = QStringLiteral("<Other>5</Other>\r\n");
    clsDrawProperties draw;
    draw.readObject(text);
    EXPECT_EQ(draw.getDrawPattern(), 0);
    EXPECT_EQ(draw.getDrawColor(), 0);
    EXPECT_EQ(draw.getDrawWidth(), 0);
    clsFillProperties fill;
    fill.readObject(text);
    EXPECT_EQ(fill.getFillPattern(), 0);
    EXPECT_EQ(fill.getFillColor(), 0);
    EXPECT_EQ(fill.getFillStyle(), 0);
    EXPECT_EQ(fill.getGradientProperties()->getGradientType(), 0);
    EXPECT_EQ(fill.getGradientProperties()->getStartColor(), 0);
}

TEST_F(PropertyRecords, OlderOutlineTextIsRewrittenInTheCallersVariable) {
    QString text = QStringLiteral("<#LStyle#>2<##LStyle##>\r\n<#LColor#>255<##LColor##>\r\n"
                                  "<#LWidth#>10<##LWidth##>\r\n");
    clsDrawProperties draw;
    // The argument is both input and output: the values are read, and the older element names in
    // the text are replaced by the current ones.
    draw.readObject(text);
    EXPECT_EQ(draw.getDrawPattern(), 2);
    EXPECT_EQ(draw.getDrawColor(), 255);
    EXPECT_EQ(draw.getDrawWidth(), 10);
    EXPECT_TRUE(text.contains(QStringLiteral("<DrawPattern>2</DrawPattern>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<DrawColor>255</DrawColor>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<DrawWidth>10</DrawWidth>")));

    // An empty record counts as absent: the older names are still read.
    QString empty = QStringLiteral("<DrawProperties></DrawProperties>\r\n<#LStyle#>3<##LStyle##>");
    // The same record is reused and still holds pattern 2, so the 3 can only come from this text.
    draw.readObject(empty);
    EXPECT_EQ(draw.getDrawPattern(), 3);
}

TEST_F(PropertyRecords, OlderFillStyleIsTheFillPattern) {
    QString text = QStringLiteral("<#FillColor#>65280<##FillColor##>\r\n"
                                  "<#FillStyle#>3<##FillStyle##>\r\n");
    clsFillProperties fill;
    // Set to 1 beforehand so that the 0 checked below proves the read cleared it. The older
    // element's 3 goes to the pattern, not to the style.
    fill.setFillStyle(1);
    fill.readObject(text);
    EXPECT_EQ(fill.getFillPattern(), 3);
    EXPECT_EQ(fill.getFillStyle(), 0);
    EXPECT_EQ(fill.getFillColor(), 65280);
}

TEST_F(PropertyRecords, WrittenRecordsReadBackWithTheirExactLayout) {
    clsDrawProperties draw;
    draw.setDrawPattern(4);
    draw.setDrawColor(0x123456);
    draw.setDrawWidth(12.5);
    // Numbers are written in decimal, so 0x123456 appears as 1193046, and each element ends with a
    // line break. The exact comparison fixes the element order too.
    EXPECT_EQ(draw.writeObject(),
              QStringLiteral("<DrawProperties><DrawPattern>4</DrawPattern>\r\n"
                             "<DrawColor>1193046</DrawColor>\r\n<DrawWidth>12.5</DrawWidth>\r\n"
                             "</DrawProperties>\r\n"));
    // readObject may change the text it is given, so the result is held in a variable first.
    QString written = draw.writeObject();
    clsDrawProperties drawBack;
    drawBack.readObject(written);
    EXPECT_EQ(drawBack.getDrawWidth(), 12.5);
    EXPECT_EQ(drawBack.getDrawColor(), 0x123456);

    clsFillProperties fill;
    fill.setFillPattern(5);
    fill.setFillColor(0xABCDEF);
    fill.setFillStyle(1);
    fill.getGradientProperties()->setGradientType(9);
    fill.getGradientProperties()->setStartColor(0x010203);
    fill.getGradientProperties()->setEndColor(0x0A0B0C);
    QString text = fill.writeObject();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<FillProperties><FillColor>11259375</FillColor>")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("<GradientProperties><StartColor>66051</StartColor>")));
    // The gradient type is stored under the element name GradientStyle. The blank line belongs to
    // the layout: the gradient record ends with its own line break and the fill adds another after
    // it.
    EXPECT_TRUE(text.contains(QStringLiteral("<GradientStyle>9</GradientStyle>\r\n"
                                             "</GradientProperties>\r\n\r\n</FillProperties>")));
    clsFillProperties back;
    back.readObject(text);
    EXPECT_EQ(back.getFillPattern(), 5);
    EXPECT_EQ(back.getFillColor(), 0xABCDEF);
    EXPECT_EQ(back.getFillStyle(), 1);
    EXPECT_EQ(back.getGradientProperties()->getGradientType(), 9);
    EXPECT_EQ(back.getGradientProperties()->getStartColor(), 0x010203);
    EXPECT_EQ(back.getGradientProperties()->getEndColor(), 0x0A0B0C);
}

TEST_F(PropertyRecords, ValueTooLargeForAWholeNumberKeepsTheField) {
    QString text = QStringLiteral("<DrawProperties><DrawPattern>1E20</DrawPattern>\r\n"
                                  "<DrawColor>7</DrawColor>\r\n</DrawProperties>\r\n");
    clsDrawProperties draw;
    // 1E20 does not fit a 32-bit whole number, so the earlier 3 has to survive. This differs from
    // a missing element, which reads as 0, and the colour after the bad value is still read.
    draw.setDrawPattern(3);
    draw.readObject(text);
    EXPECT_EQ(draw.getDrawPattern(), 3);
    EXPECT_EQ(draw.getDrawColor(), 7);
}

TEST_F(PropertyRecords, FillsNeverShareTheirGradient) {
    clsFillProperties a, b;
    a.getGradientProperties()->setGradientType(4);
    b.assignObject(a);
    EXPECT_EQ(b.getGradientProperties()->getGradientType(), 4);
    // Changing the source after the copy shows that assignObject copied the gradient's values;
    // with a shared gradient, b would now answer 7.
    a.getGradientProperties()->setGradientType(7);
    EXPECT_EQ(b.getGradientProperties()->getGradientType(), 4);
    EXPECT_NE(a.getGradientProperties(), b.getGradientProperties());

    // Given no record: the fill's gradient returns to the defaults and the caller gets one.
    std::shared_ptr<clsGradientProperties> none;
    // The pointer is passed by reference and filled in when empty. The caller receives a separate
    // object, so later changes to it do not reach the fill, whose type drops from 7 to 0.
    a.setGradientProperties(none);
    ASSERT_TRUE(none);
    EXPECT_EQ(a.getGradientProperties()->getGradientType(), 0);
    EXPECT_NE(none, a.getGradientProperties());
}

TEST_F(PropertyRecords, ColourCorrectionReachesEveryColourOfTheRecords) {
    // At 32 bits the reserved colour is 256 and its replacement 257. Only a colour equal to the
    // reserved one is changed, so the green end colour below stays as it was.
    const int32_t reserved = modColor::reservedColor, replacement = modColor::replacementColor;
    clsDrawProperties draw;
    draw.setDrawColor(reserved);
    draw.correctColors(0xFF0000, reserved);
    EXPECT_EQ(draw.getDrawColor(), replacement);

    clsFillProperties fill;
    fill.setFillColor(reserved);
    fill.getGradientProperties()->setStartColor(reserved);
    fill.getGradientProperties()->setEndColor(0x00FF00);
    fill.correctColors(0xFF0000, reserved);
    EXPECT_EQ(fill.getFillColor(), replacement);
    // The gradient's colours are shown as well: they are corrected with the fill.
    EXPECT_EQ(fill.getGradientProperties()->getStartColor(), replacement);
    EXPECT_EQ(fill.getGradientProperties()->getEndColor(), 0x00FF00);
}

TEST_F(PropertyRecords, NewRecordsStartFromTheDefaults) {
    clsDrawProperties draw;
    EXPECT_EQ(draw.getDrawWidth(), 1);
    EXPECT_EQ(draw.getDrawPattern(), 0);
    EXPECT_EQ(draw.getDrawColor(), 0);
    clsFillProperties fill;
    EXPECT_EQ(fill.getFillPattern(), 0);
    EXPECT_EQ(fill.getFillColor(), 0xFFFFFF);
    EXPECT_EQ(fill.getFillStyle(), 0);
    // Default foreground black and background white: the gradient runs between them.
    EXPECT_EQ(fill.getGradientProperties()->getStartColor(), 0);
    EXPECT_EQ(fill.getGradientProperties()->getEndColor(), 0xFFFFFF);
    // Starting from -1, which is neither expected answer, shows that the call writes both
    // variables.
    int32_t fore = -1, back = -1;
    modColor::getDefaultColors(fore, back);
    EXPECT_EQ(fore, 0);
    EXPECT_EQ(back, 0xFFFFFF);
}
} // namespace

#include "foundation/clsArrayList.h"
#include "graphics/modGraphicsClasses.h"

namespace {
TEST_F(PropertyRecords, RecordsTravelInListsThroughTheClassFactory) {
    // Reading a list creates its items through the class factory, so the classes must be
    // registered before readObject runs.
    modGraphicsClasses::registerGraphicsClasses();
    auto fill = std::make_shared<clsFillProperties>();
    fill->setFillStyle(1);
    fill->getGradientProperties()->setGradientType(6);
    auto draw = std::make_shared<clsDrawProperties>();
    draw->setDrawWidth(2.5);
    clsArrayList list;
    list.add(fill);
    list.add(draw);
    clsArrayList back;
    ASSERT_TRUE(back.readObject(list.writeObject()));
    ASSERT_EQ(back.getNumberOfItems(), 2);
    // List items are counted from 1 and come back as base pointers. The cast gives null if the
    // factory made another class, which the next assertion catches.
    auto fillBack = std::dynamic_pointer_cast<clsFillProperties>(back.getItem(1));
    auto drawBack = std::dynamic_pointer_cast<clsDrawProperties>(back.getItem(2));
    ASSERT_TRUE(fillBack && drawBack);
    EXPECT_EQ(fillBack->getFillStyle(), 1);
    EXPECT_EQ(fillBack->getGradientProperties()->getGradientType(), 6);
    EXPECT_EQ(drawBack->getDrawWidth(), 2.5);
    clsArrayList copy;
    ASSERT_TRUE(copy.assignObject(back));
    // Assigning a list clones its items instead of sharing the pointers.
    EXPECT_NE(copy.getItem(1), back.getItem(1));
    // The cast to the interface selects the general overload, which answers false for a record of
    // another class.
    EXPECT_FALSE(fillBack->assignObject(static_cast<const IPersistentObject &>(*drawBack)));
}
} // namespace
