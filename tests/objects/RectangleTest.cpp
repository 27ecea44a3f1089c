// The rectangle object: corner rounding (older roundness included), its record, flips and
// scaling, regions in pixels and in mils, the properties that follow a gradient fill, what an
// EPL2 printer gets, and what each fill looks like drawn.
#include "ShapeTestSupport.h"

#include "document/clsObject.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsGradientProperties.h"
#include "objects/clsRectangle.h"

#include <gtest/gtest.h>

using namespace shapetest;

namespace {
class Rectangle : public ShapeTest {};

// The edges are inclusive, so the far edge is x + width - 1: a width of 8 at x 3 spans 3 to 10.
// Several expected values in the tests rest on this.
clsRectangle rectangleAt(int32_t x, int32_t y, int32_t width, int32_t height) {
    clsRectangle r;
    r.reshape(x, y, width, height);
    return r;
}

// Joining the four numbers lets one comparison cover the whole box, and a failure prints all of it
// rather than a single coordinate.
QString boxText(const clsBoundingBox &b) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(b.getX())
        .arg(b.getY())
        .arg(b.getWidth())
        .arg(b.getHeight());
}
} // namespace

TEST_F(Rectangle, CornerSizesComeFromTheRecordOrFromAnOlderRoundness) {
    struct Case {
        const char *record;
        const char *box;
        int32_t rdw, rdh;
    };
    // An older roundness acts as a percentage of the shorter side and sets both corner sizes: 50
    // on a 1000 x 400 box gives 400 x 50 / 100 = 200, and 25 on 800 x 600 gives 150.
    const Case cases[] = {
        {"<Rectangle><BoundingBox><X>1</X><Y>2</Y><Width>1000</Width><Height>400</Height>"
         "</BoundingBox><RDW>40.5</RDW><RDH>-3</RDH></Rectangle>",
         "1,2,1000,400", 40, 0}, // halves to even; below 0 stored as 0
        {"<Rectangle><BoundingBox><X>0</X><Y>0</Y><Width>1000</Width><Height>400</Height>"
         "</BoundingBox><Roundness>50</Roundness></Rectangle>",
         "0,0,1000,400", 200, 200},
        // A stray roundness wins over the corner sizes.
        {"<Rectangle><BoundingBox><X>0</X><Y>0</Y><Width>1000</Width><Height>400</Height>"
         "</BoundingBox><RDW>40</RDW><RDH>40</RDH><Roundness>25</Roundness></Rectangle>",
         "0,0,1000,400", 100, 100},
        // The older form: Height|Width|X|Y under COORDI.
        {"<#COORDI#>600|800|10|20<##COORDI##><#Roundness#>25<##Roundness##>", "10,20,800,600", 150,
         150},
        {"<#COORDI#>600|800|10|20<##COORDI##>", "10,20,800,600", 0, 0},
    };
    for (const Case &c : cases) {
        clsRectangle r;
        // The stale 99 shows that reading replaces what the object held before: the last record
        // has neither corner sizes nor a roundness, and the width must still come out as 0.
        r.setRDW(99);
        r.readObject(QString::fromLatin1(c.record));
        EXPECT_EQ(boxText(*r.getBoundingBox()), c.box) << c.record;
        EXPECT_EQ(r.getRDW(), c.rdw) << c.record;
        EXPECT_EQ(r.getRDH(), c.rdh) << c.record;
    }
}

TEST_F(Rectangle, RecordsRoundTripThroughTheHolder) {
    clsRectangle source = rectangleAt(-5, 7, 300, 200);
    // The two corner sizes differ so that swapping them while writing or reading would show up in
    // the record.
    source.setRDW(30);
    source.setRDH(40);
    source.getFillProperties()->setFillStyle(1);
    source.getFillProperties()->getGradientProperties()->setGradientType(4);
    source.getDrawProperties()->setDrawWidth(3.25);
    const QString record = source.writeObject();
    EXPECT_TRUE(record.startsWith("<Rectangle><BoundingBox>"));
    EXPECT_TRUE(record.contains("</BoundingBox>\r\n\r\n<FillProperties>"));
    EXPECT_TRUE(record.endsWith("\r\n<RDW>30</RDW>\r\n<RDH>40</RDH>\r\n</Rectangle>\r\n"));
    EXPECT_FALSE(record.contains("Roundness"));

    // Types 1 and 3 both carry a rectangle, so the holder's record has to bring back the type
    // number as well as the shape inside it.
    for (int32_t type : {1, 3}) {
        clsObject holder;
        holder.setObjectData(type, &source);
        clsObject copy;
        copy.readObject(holder.writeObject());
        EXPECT_EQ(copy.getObjectType(), type);
        // The cast checks that the holder built a rectangle from the text alone. The ASSERT ends
        // the test on a null result, before the next line would dereference it.
        const auto *read = dynamic_cast<const clsRectangle *>(copy.getObjectData().get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->writeObject(), record);
        EXPECT_EQ(copy.getObjectIdentifier(), "rectangle");
    }
}

TEST_F(Rectangle, EdgesDraggedAcrossFlipTheBoxAndScalingScalesTheCorners) {
    clsRectangle r = rectangleAt(1000, 0, 1000, 100);
    // The far edge starts at 1000 + 1000 - 1 = 1999, and 1999 - 1500 = 499. Once swapped, the
    // width counts both edges: 1000 - 499 + 1 = 502.
    r.modify(0, 0, -1500, 0); // new edges 1000 and 499, swapped
    EXPECT_EQ(boxText(*r.getBoundingBox()), "499,0,502,100");
    // Moving by nothing must leave the flipped box alone, which shows that its edges were stored
    // in ascending order and that the flip is not applied a second time.
    r.modify(0, 0, 0, 0);
    EXPECT_EQ(boxText(*r.getBoundingBox()), "499,0,502,100");

    clsRectangle scaled = rectangleAt(10, 20, 300, 400);
    scaled.setRDW(50);
    scaled.setRDH(60);
    // The first factor applies to x, width and RDW, the second to y, height and RDH. Unequal
    // factors expose a mix-up: 50 x 2 = 100 but 60 x 3 = 180.
    scaled.rescale(2, 3);
    EXPECT_EQ(boxText(*scaled.getBoundingBox()), "20,60,600,1200");
    EXPECT_EQ(scaled.getRDW(), 100);
    EXPECT_EQ(scaled.getRDH(), 180);
    // An older rectangle in dots at 300 per inch: "Roundness" 50 of a 600 x 300 box is 150
    // dots, which become 500 mils with the box's 2000 x 1000.
    clsRectangle older;
    older.readObject(
        QStringLiteral("<#COORDI#>300|600|0|0<##COORDI##><#Roundness#>50<##Roundness##>"));
    // The roundness is already resolved into corner sizes when the record is read, so scaling
    // treats them like any others: 150 x 1000 / 300 = 500.
    older.rescale(1000.0 / 300, 1000.0 / 300);
    EXPECT_EQ(boxText(*older.getBoundingBox()), "0,0,2000,1000");
    EXPECT_EQ(older.getRDW(), 500);
    EXPECT_EQ(older.getRDH(), 500);
    const QString saved = older.writeObject();
    EXPECT_TRUE(saved.contains("<RDW>500</RDW>\r\n<RDH>500</RDH>")) << saved.toStdString();

    clsRectangle wide = rectangleAt(1000, 1000, 500, 300);
    wide.getDrawProperties()->setDrawWidth(20);
    // The line straddles the edge, so the area grows by half the draw width on each side: 1000 -
    // 10 = 990 for the position, 500 + 20 = 520 for the width.
    EXPECT_EQ(boxText(*wide.getUpdateArea()), "990,990,520,320");
}

TEST_F(Rectangle, RegionsRoundOnlyWhenBothCornerSizesAreSet) {
    // On this canvas ten mils make one pixel, so the rectangle's corner at 100 mils falls on pixel
    // 10.
    Canvas canvas(100, 1000, 1000);
    clsRectangle r = rectangleAt(100, 100, 500, 500);
    // A negative size is stored as 0, which leaves only RDH set below. One size alone must not
    // round anything, and the reverse case follows with RDH at 0.
    r.setRDW(-5);
    EXPECT_EQ(r.getRDW(), 0);
    r.setRDH(300);
    auto pixels = r.getWin32RegionInPixels(canvas.picture.get());
    EXPECT_TRUE(pixels->contains(10, 10)); // the corner pixel: square corners
    r.setRDW(100);
    r.setRDH(0);
    pixels = r.getWin32RegionInPixels(canvas.picture.get());
    EXPECT_EQ(pixels->qregion().rectCount(), 1); // a plain rectangle
    r.setRDH(300);
    pixels = r.getWin32RegionInPixels(canvas.picture.get());
    EXPECT_FALSE(pixels->contains(10, 10));
    // Pixel 30 is 20 pixels in from the left edge, past the 10 pixels that an RDW of 100 mils
    // covers, so the rounding cannot reach it.
    EXPECT_TRUE(pixels->contains(30, 30));

    // In mils each edge is edge + 0.5 rounded to even: 3 becomes 4, 10 stays.
    const clsRectangle small = rectangleAt(3, 3, 8, 8); // XMin 3, XMax 10
    // The left and top edges go from 3.5 to 4, the right and bottom ones from 10.5 to 10. The
    // region is therefore 10 - 4 = 6 wide, although the box itself is 8.
    EXPECT_EQ(clsRectangle(small).getWin32Region()->boundingRect(), QRect(4, 4, 6, 6));
    // Copies are deep: the copy's fill is its own.
    clsRectangle copy = small;
    copy.getFillProperties()->setFillPattern(6);
    EXPECT_NE(small.getFillProperties()->getFillPattern(), 6);
}

TEST_F(Rectangle, HitTestsUseTheBoxCornersIncluded) {
    clsRectangle r = rectangleAt(0, 0, 1000, 1000);
    r.setRDW(400);
    r.setRDH(400);
    EXPECT_TRUE(r.isPointOnObject(0, 0)); // outside the rounding, inside the box
    EXPECT_TRUE(r.isPointOnObject(999, 999));
    EXPECT_FALSE(r.isPointOnObject(1000, 500));
    EXPECT_FALSE(r.isRectOnObject(nullptr));
    // The box ends at 999, so the first rectangle shares exactly one point with it, while the
    // second starts one unit past the edge and misses.
    const clsBoundingBox touching(999, 999, 5, 5), apart(1000, 0, 5, 5);
    EXPECT_TRUE(r.isRectOnObject(&touching));
    EXPECT_FALSE(r.isRectOnObject(&apart));
}

TEST_F(Rectangle, ColourPropertiesFollowTheGradientWhileItIsUsed) {
    clsRectangle r;
    // Both handles refer to the rectangle's own properties, so changes made through them are seen
    // by r, and the other way round.
    auto fill = r.getFillProperties();
    auto outline = r.getDrawProperties();
    outline->setDrawColor(1);
    fill->setFillColor(2);
    // Without a gradient, property 0 is the line colour and property 1 the fill colour. Property
    // 12 tells whether the gradient is in use.
    EXPECT_TRUE(r.setProperty(0, 10));
    EXPECT_TRUE(r.setProperty(1, 20));
    EXPECT_EQ(outline->getDrawColor(), 10);
    EXPECT_EQ(fill->getFillColor(), 20);
    EXPECT_EQ(r.getProperty(12), QVariant(false));
    EXPECT_TRUE(r.isPropertyEditable(3));

    fill->setFillStyle(1);
    fill->setFillPattern(5);
    EXPECT_TRUE(r.setProperty(0, 30)); // the gradient's start colour, not the line colour
    EXPECT_TRUE(r.setProperty(1, 40));
    EXPECT_EQ(outline->getDrawColor(), 10);
    EXPECT_EQ(fill->getGradientProperties()->getStartColor(), 30);
    EXPECT_EQ(fill->getGradientProperties()->getEndColor(), 40);
    EXPECT_EQ(r.getProperty(0), QVariant(30));
    EXPECT_EQ(r.getProperty(12), QVariant(true));
    EXPECT_FALSE(r.isPropertyEditable(3));
    // Property 12 can be read but not set this way: the call is refused even though false differs
    // from the current value.
    EXPECT_FALSE(r.setProperty(12, false));

    outline->setDrawWidth(10);
    // The setter reports whether something changed: 10 equals the present draw width and gives
    // false, 10.5 gives true. Property 2 behaves the same way when given the pattern it already
    // has.
    EXPECT_FALSE(r.setProperty(9, 10));
    EXPECT_TRUE(r.setProperty(9, 10.5));
    EXPECT_FALSE(r.setProperty(2, outline->getDrawPattern()));
    // These ids mean nothing to a rectangle, so all three calls must decline: no change, an
    // invalid QVariant and not editable.
    for (int id : {4, 5, 6, 7, 8, 10, 11, 13}) {
        EXPECT_FALSE(r.setProperty(id, 1)) << id;
        EXPECT_FALSE(r.getProperty(id).isValid()) << id;
        EXPECT_FALSE(r.isPropertyEditable(id)) << id;
    }
    // Being editable and being settable are separate answers: property 0 accepted 30 earlier, yet
    // it is not reported as editable.
    EXPECT_FALSE(r.isPropertyEditable(0));
    EXPECT_TRUE(r.isPropertyEditable(2));
    EXPECT_TRUE(r.isPropertyEditable(9));
}

TEST_F(Rectangle, CopiesOwnTheirFillAndOutline) {
    clsRectangle source = rectangleAt(1, 2, 3, 4);
    source.setRDW(5);
    source.setRDH(6);
    source.getFillProperties()->setFillPattern(3);
    clsRectangle copy;
    copy.assignObject(source);
    EXPECT_EQ(copy.writeObject(), source.writeObject());
    copy.getFillProperties()->setFillPattern(4);
    EXPECT_EQ(source.getFillProperties()->getFillPattern(), 3);
    // A null argument must not leave the rectangle without a fill, because the next line uses the
    // result of getFillProperties straight away.
    copy.setFillProperties(nullptr); // back to a new fill's defaults
    EXPECT_EQ(copy.getFillProperties()->writeObject(), clsFillProperties().writeObject());
    // The colour correction reaches the fill only.
    source.getDrawProperties()->setDrawColor(7);
    source.correctColors(0, 0);
    EXPECT_EQ(source.getDrawProperties()->getDrawColor(), 7);
}

TEST_F(Rectangle, AnEpl2PrinterGetsOnlyTheOutlineBoxAndItsWidth) {
    RecordingThermalPrinter printer;
    Canvas canvas;
    printer.makeThermal(canvas.context);
    // The sizes are chosen for inclusive edges: 100 + 501 - 1 = 600 and 200 + 301 - 1 = 500. The
    // recorded call carries these far edges, not the width and height.
    clsRectangle r = rectangleAt(100, 200, 501, 301);
    r.setRDW(50);
    r.setRDH(50);
    r.getFillProperties()->setFillStyle(1);
    r.getDrawProperties()->setDrawWidth(12.5);
    r.draw(&canvas.context);
    EXPECT_EQ(printer.calls, QStringList{"box 100 200 600 500 12.5"});
    EXPECT_FALSE(canvas.isInkedAt(350, 350)); // no gradient, no hatch, nothing drawn
}

TEST_F(Rectangle, GradientsShowThroughAnUnfilledOutlineAndRoundedCornersStayClear) {
    Canvas canvas(100, 1000, 1000);
    clsRectangle r = rectangleAt(100, 100, 800, 800);
    r.setRDW(300);
    r.setRDH(300);
    auto fill = r.getFillProperties();
    fill->setFillStyle(1);
    fill->setFillPattern(0); // would paint the inside solid if it were used
    fill->setFillColor(0x00FF00);
    fill->getGradientProperties()->setStartColor(0x0000FF);
    fill->getGradientProperties()->setEndColor(0xFF0000);
    r.getDrawProperties()->setDrawColor(0);
    r.getDrawProperties()->setDrawWidth(10);
    r.draw(&canvas.context);
    // This point lies 20 mils inside the box on both axes, so ink here would mean the gradient had
    // been painted over the full box rather than the rounded shape.
    EXPECT_FALSE(canvas.isInkedAt(120, 120)); // outside the rounded corner
    const QRgb inside = canvas.colorAt(500, 500);
    EXPECT_NE(inside, 0xFFFFFFu);
    EXPECT_NE(inside, 0x00FF00u);            // the gradient, not the solid fill
    // The point is the middle of the top edge, well away from the rounded corners, so it can only
    // be black if the outline is drawn after the gradient.
    EXPECT_EQ(canvas.colorAt(500, 100), 0u); // the outline on top
    EXPECT_TRUE(shownMessages().isEmpty());
}
