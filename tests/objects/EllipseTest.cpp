// The ellipse object: what its angles and inner radius make of it, its record and the older
// form, its regions and hit tests for every kind of shape in both directions, and how each kind
// is drawn, filled, thumbnailed and dragged.
#include "ShapeTestSupport.h"

#include "document/clsObject.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsGradientProperties.h"
#include "objects/clsEllipse.h"

#include <QtMath>
#include <gtest/gtest.h>

using namespace shapetest;

namespace {
class Ellipse : public ShapeTest {};

// A shape in the box (0, 0, 1001, 1001): centre (500, 500), radius 500.
clsEllipse shape(int32_t start, int32_t end, int32_t direction, double inner) {
    // A width of 1001 covers the coordinates 0 to 1000, so the centre falls on a whole number and
    // expected points need no half units.
    clsEllipse e;
    e.reshape(0, 0, 1001, 1001);
    e.setArcStartAngle(start);
    e.setArcEndAngle(end);
    e.setArcDirection(direction);
    e.setInnerRadiusPercentage(inner);
    return e;
}

// The point at the angle and distance from the centre (500, 500) as seen on the label.
QPoint polar(double degrees, double radius) {
    // Angles run counterclockwise from the right, while y grows downwards on the label, hence the
    // minus sign for the sine. For example, 45 degrees at radius 500 gives (854, 146), and 90
    // degrees at radius 300 gives (500, 200).
    const double a = qDegreesToRadians(degrees);
    return QPoint(int(std::lround(500 + radius * std::cos(a))),
                  int(std::lround(500 - radius * std::sin(a))));
}

// Joins x, y, width and height into one text, so a single comparison covers the whole box and a
// failure prints all four values.
QString boxText(const clsBoundingBox &b) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(b.getX())
        .arg(b.getY())
        .arg(b.getWidth())
        .arg(b.getHeight());
}
} // namespace

// Each case must satisfy exactly one of the three predicates, so the kinds exclude one another.
TEST_F(Ellipse, AnglesAndInnerRadiusDecideTheKindOfShape) {
    struct Case {
        int32_t start, end;
        double inner;
        char kind; // e ellipse, a arc, p pie (pie, ring segment or full ring)
    };
    // With equal angles, where 0 and 360 count as equal, the shape is an ellipse at an inner
    // radius of 0 or 100 and a full ring in between: 45 to 45 at 50 is a ring. With different
    // angles, 100 gives an open arc and a smaller radius a pie or ring segment.
    const Case cases[] = {
        {0, 360, 0, 'e'}, {0, 360, 100, 'e'}, {0, 90, 100, 'a'}, {0, 90, 0, 'p'},
        {0, 90, 50, 'p'}, {45, 45, 50, 'p'},  {10, 10, 0, 'e'},
    };
    for (const Case &c : cases) {
        const clsEllipse e = shape(c.start, c.end, 0, c.inner);
        EXPECT_EQ(e.isEllipse(), c.kind == 'e') << c.start << " " << c.end << " " << c.inner;
        EXPECT_EQ(e.isArc(), c.kind == 'a') << c.start << " " << c.end << " " << c.inner;
        EXPECT_EQ(e.isPie(), c.kind == 'p') << c.start << " " << c.end << " " << c.inner;
    }
    const clsEllipse fresh;
    EXPECT_TRUE(fresh.isEllipse());
    EXPECT_EQ(fresh.getArcEndAngle(), 360);
    EXPECT_TRUE(shape(0, 360, 0, 0).areArcAnglesEqual());
}

TEST_F(Ellipse, SettersKeepAnglesAndRadiusInRange) {
    struct AngleCase {
        int32_t given, start, end;
    };
    // Both setters wrap into one turn: -10 becomes 350 and 725 becomes 5. They differ only for
    // exactly 360, which the start angle turns into 0 but the end angle keeps, so that 0 to 360
    // can be stored as a whole turn. An end of 720 still becomes 0.
    const AngleCase angles[] = {{360, 0, 360},   {720, 0, 0}, {-10, 350, 350},
                                {-90, 270, 270}, {725, 5, 5}, {-360, 0, 0}};
    for (const AngleCase &c : angles) {
        clsEllipse e;
        e.setArcStartAngle(c.given);
        e.setArcEndAngle(c.given);
        EXPECT_EQ(e.getArcStartAngle(), c.start) << c.given;
        EXPECT_EQ(e.getArcEndAngle(), c.end) << c.given;
    }
    // The radius is clamped to 0 through 100 and not rounded, as 33.3 shows. NaN has its own case
    // because it fails every ordered comparison, so a plain range check could let it through; it
    // must be stored as 0.
    const std::pair<double, double> radii[] = {
        {-5, 0}, {150, 100}, {33.3, 33.3}, {std::nan(""), 0}, {100, 100}};
    for (const auto &[given, stored] : radii) {
        clsEllipse e;
        e.setInnerRadiusPercentage(given);
        EXPECT_EQ(e.getInnerRadiusPercentage(), stored) << given;
    }
}

TEST_F(Ellipse, RecordsRoundTripAndOlderRecordsAreWholeEllipses) {
    clsEllipse source = shape(300, 60, 1, 33.5);
    source.reshape(10, 20, 3000, 2000);
    source.getFillProperties()->setFillPattern(4);
    source.getDrawProperties()->setDrawWidth(7.5);
    const QString record = source.writeObject();
    // The exact text pins the order of the fields, the tags and the line breaks, with the box
    // first and the arc's values after the drawing properties. A change here changes the file
    // format.
    EXPECT_TRUE(record.startsWith("<Ellipse><BoundingBox>"));
    EXPECT_TRUE(record.endsWith("</DrawProperties>\r\n\r\n<ArcDirection>1</ArcDirection>\r\n"
                                "<ArcStartAngle>300</ArcStartAngle>\r\n<ArcEndAngle>60"
                                "</ArcEndAngle>\r\n<InnerRadiusPercentage>33.5"
                                "</InnerRadiusPercentage>\r\n</Ellipse>\r\n"));
    clsObject holder;
    // Goes through a holder with type number 2, so the copy has to recreate an ellipse from the
    // record alone. Comparing the rewritten text then covers every field that is written.
    holder.setObjectData(2, &source);
    clsObject copy;
    copy.readObject(holder.writeObject());
    const auto *read = dynamic_cast<const clsEllipse *>(copy.getObjectData().get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->writeObject(), record);

    clsEllipse older = shape(10, 20, 1, 50);
    // The older form lists height, width, left and top, so 2000|3000|100|200 is a box at (100,
    // 200) that is 3000 wide and 2000 high. It carries no arc, so reading must reset the
    // direction, angles and radius this object had before; otherwise it would remain a ring
    // segment.
    older.readObject(QStringLiteral("<#COORDI#>2000|3000|100|200<##COORDI##>"));
    EXPECT_EQ(boxText(*older.getBoundingBox()), "100,200,3000,2000");
    EXPECT_TRUE(older.isEllipse());
    EXPECT_EQ(older.getArcDirection(), 0);
    EXPECT_EQ(older.getArcEndAngle(), 0);

    // Stored values go through the setters.
    clsEllipse odd;
    odd.readObject("<Ellipse><ArcStartAngle>-90</ArcStartAngle><ArcEndAngle>720</ArcEndAngle>"
                   "<InnerRadiusPercentage>250</InnerRadiusPercentage></Ellipse>");
    EXPECT_EQ(odd.getArcStartAngle(), 270);
    EXPECT_EQ(odd.getArcEndAngle(), 0);
    EXPECT_EQ(odd.getInnerRadiusPercentage(), 100);
}

TEST_F(Ellipse, BoxChangesLeaveTheArcAlone) {
    clsEllipse e = shape(30, 200, 1, 40);
    e.reshape(0, 0, 1000, 500);
    // The box spans 0 to 999, so the right edge moves to 999 - 3000 = -2001 and becomes the new
    // left. From -2001 to 0 inclusive is a width of 2002.
    e.modify(0, 0, -3000, 0); // the right edge dragged past the left: flipped
    EXPECT_EQ(boxText(*e.getBoundingBox()), "-2001,0,2002,500");
    e.reshape(10, 20, 100, 200);
    // Position and size are both scaled: x and width double, y and height halve.
    e.rescale(2, 0.5);
    EXPECT_EQ(boxText(*e.getBoundingBox()), "20,10,200,100");
    e.move(5, -5);
    EXPECT_EQ(boxText(*e.getBoundingBox()), "25,5,200,100");
    EXPECT_EQ(e.getArcStartAngle(), 30);
    EXPECT_EQ(e.getArcEndAngle(), 200);
    EXPECT_EQ(e.getArcDirection(), 1);
    EXPECT_EQ(e.getInnerRadiusPercentage(), 40);

    clsEllipse wide;
    wide.reshape(1000, 1000, 500, 300);
    wide.getDrawProperties()->setDrawWidth(20);
    EXPECT_EQ(boxText(*wide.getUpdateArea()), "990,990,520,320");
    wide.getBoundingBox()->setX(0); // a copy
    EXPECT_EQ(wide.getLeft(), 1000);
    wide.getFillProperties()->setFillPattern(6); // the ellipse's own
    EXPECT_EQ(wide.getProperty(3), QVariant(6));
}

TEST_F(Ellipse, PropertiesFollowTheGradient) {
    clsEllipse e;
    e.getDrawProperties()->setDrawColor(1);
    // Property 0 is a colour whose target depends on the fill style. Here it sets the line colour;
    // once the style is 1, the same call sets the gradient's start colour and leaves the line
    // colour as it was.
    EXPECT_TRUE(e.setProperty(0, 0x00FF00));
    EXPECT_EQ(e.getDrawProperties()->getDrawColor(), 0x00FF00);
    // Setting a value the object already has returns false, so the result tells whether anything
    // changed.
    EXPECT_FALSE(e.setProperty(2, e.getDrawProperties()->getDrawPattern()));
    EXPECT_TRUE(e.isPropertyEditable(3));
    e.getFillProperties()->setFillStyle(1);
    EXPECT_TRUE(e.setProperty(0, 0x0000FF));
    EXPECT_EQ(e.getDrawProperties()->getDrawColor(), 0x00FF00);
    EXPECT_EQ(e.getFillProperties()->getGradientProperties()->getStartColor(), 0x0000FF);
    EXPECT_FALSE(e.isPropertyEditable(3));
    EXPECT_EQ(e.getProperty(12), QVariant(true));
    // Being not editable does not make setProperty refuse: id 0 was set successfully above in this
    // same gradient state.
    for (int id : {0, 1, 5, 6, 7}) EXPECT_FALSE(e.isPropertyEditable(id)) << id;
}

TEST_F(Ellipse, PiesCoverTheirQuarterInTheirDirection) {
    struct Case {
        int32_t start, end, direction;
        double inside[2], outside[3]; // angles on the label, at radius 300
    };
    // Direction 1 measures the angles themselves clockwise, so an angle a lies at -a on the label.
    // That is why 0 to 90 then covers the lower right quarter and not the remaining three
    // quarters, and why 300 to 60, which is symmetric about 0, covers the same sector in both
    // directions.
    const Case cases[] = {
        {0, 90, 0, {45, 10}, {135, 225, 315}},   // the upper right quarter
        {0, 90, 1, {315, 350}, {45, 135, 225}},  // clockwise: the lower right one
        {300, 60, 0, {0, 30}, {90, 180, 240}},   // through 0 degrees: 120 degrees
        {300, 60, 1, {0, 330}, {270, 180, 120}}, // the same, counted clockwise
        {90, 270, 0, {180, 100}, {0, 45, 315}},  // the left half
    };
    for (const Case &c : cases) {
        clsEllipse pie = shape(c.start, c.end, c.direction, 0);
        for (double a : c.inside) {
            const QPoint p = polar(a, 300);
            EXPECT_TRUE(pie.isPointOnObject(p.x(), p.y()))
                << c.start << "-" << c.end << " at " << a;
        }
        for (double a : c.outside) {
            const QPoint p = polar(a, 300);
            EXPECT_FALSE(pie.isPointOnObject(p.x(), p.y()))
                << c.start << "-" << c.end << " at " << a;
        }
    }
}

TEST_F(Ellipse, RingsHaveAHoleAndOpenArcsABandAlongTheirCurve) {
    const clsEllipse ring = shape(45, 45, 0, 50);
    clsEllipse r = ring;
    EXPECT_FALSE(r.isPointOnObject(500, 500));
    // The point is 375 from the centre, midway between the inner radius of 250 and the outer one
    // of 500.
    EXPECT_TRUE(r.isPointOnObject(875, 500)); // halfway between the two ellipses
    EXPECT_FALSE(r.isPointOnObject(1200, 500));

    clsEllipse arc = shape(0, 90, 0, 100);
    struct Case {
        double angle, radius;
        bool on;
    };
    // An open arc has no interior, so only a band around its curve can be hit. At 45 degrees the
    // distances 410 and 590 still count while 390 and 610 do not, which puts the limit near 100 on
    // either side of 500. Points at 180 and 270 degrees lie on the full circle but outside the
    // arc's quarter.
    const Case band[] = {
        {45, 500, true},  {45, 550, true}, {45, 590, true},   {45, 610, false},  {45, 410, true},
        {45, 390, false}, {0, 0, false},   {180, 500, false}, {270, 500, false}, {10, 460, true},
    };
    for (const Case &c : band) {
        const QPoint p = polar(c.angle, c.radius);
        EXPECT_EQ(arc.isPointOnObject(p.x(), p.y()), c.on) << c.angle << " " << c.radius;
    }

    clsEllipse transparent = shape(0, 360, 0, 0);
    // An ellipse with this fill pattern can still be picked by its middle, not just by its
    // outline.
    transparent.getFillProperties()->setFillPattern(1);
    EXPECT_TRUE(transparent.isPointOnObject(500, 500));
    // The nearest point of the corner box, about (99, 99), is some 567 from the centre and so
    // beyond the radius of 500. Overlapping the bounding box is therefore not enough for a hit.
    const clsBoundingBox corner(0, 0, 100, 100), across(400, 400, 20, 20);
    EXPECT_FALSE(transparent.isRectOnObject(&corner)); // the box's corner, outside the ellipse
    EXPECT_TRUE(transparent.isRectOnObject(&across));
    EXPECT_FALSE(transparent.isRectOnObject(nullptr));
}

TEST_F(Ellipse, TheInnerBoxIsConcentricInWholeMils) {
    const clsEllipse e;
    const clsBoundingBox bounds(0, 0, 1001, 401);
    // The margin on each side is a whole number and the inner size is what two margins leave. At
    // 50 percent, a width of 1001 has margins of 250 and keeps 501; at 0 percent a single unit
    // remains at the centre.
    EXPECT_EQ(boxText(*e.getInnerBoundingBox(bounds, 50)), "250,100,501,201");
    EXPECT_EQ(boxText(*e.getInnerBoundingBox(bounds, 0)), "500,200,1,1");
    EXPECT_EQ(boxText(*e.getInnerBoundingBox(bounds, 100)), "0,0,1001,401");
    // However large the box, the inner one is worked out: a ring never loses its hole.
    const clsBoundingBox huge(0, 0, 200000001, 200000001);
    // Multiplying this width by the percentage would exceed 32 bits, so the calculation needs a
    // wider type.
    EXPECT_EQ(boxText(*e.getInnerBoundingBox(huge, 50)), "50000000,50000000,100000001,100000001");
    // At 90 percent the margin is 5 percent of the width, 107374182, which leaves 1932735283. For
    // a height of 9 the margin is less than half a unit and becomes 0, so the height stays 9.
    EXPECT_EQ(boxText(*e.getInnerBoundingBox(clsBoundingBox(0, 0, INT32_MAX, 9), 90)),
              "107374182,0,1932735283,9");
    // Drawn, such a ring centred on the picture leaves it in its hole; a whole ellipse covers it.
    for (const double inner : {50.0, 0.0}) {
        Canvas canvas;
        clsEllipse big;
        // Places the centre at (500, 500) with a radius of 100000000. At 50 percent the hole alone
        // is far larger than the picture, so no ink may appear; at 0 percent the fill covers it.
        big.reshape(500 - 100000000, 500 - 100000000, 200000001, 200000001);
        big.setInnerRadiusPercentage(inner);
        big.getFillProperties()->setFillColor(0);
        big.draw(&canvas.context);
        EXPECT_EQ(canvas.isInkedAt(500, 500), inner == 0) << inner;
    }
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(Ellipse, InvisibleOutlinesLeaveOnlyTheFill) {
    Canvas canvas(100, 1200, 1200);
    clsEllipse pie = shape(0, 90, 0, 0);
    // Pattern 5 is the invisible outline. The line colour is black, so that any edge drawn in
    // spite of it would be found by the checks below.
    pie.getDrawProperties()->setDrawPattern(5);
    pie.getDrawProperties()->setDrawColor(0);
    pie.getFillProperties()->setFillPattern(0);
    pie.getFillProperties()->setFillColor(0x00FF00);
    // The result false reports that no arc was drawn; the fill is made separately by draw.
    EXPECT_FALSE(pie.drawArc(canvas.picture.get(), *pie.getBoundingBox()));
    EXPECT_EQ(canvas.image(), Canvas(100, 1200, 1200).image()); // drawArc drew nothing
    pie.draw(&canvas.context);
    EXPECT_EQ(canvas.colorAt(700, 300), 0x00FF00u);  // filled
    EXPECT_FALSE(canvas.hasColorNear(800, 500, 0));  // no edge along 0 degrees
    EXPECT_FALSE(canvas.hasColorNear(1000, 500, 0)); // no outline
    EXPECT_FALSE(canvas.isInkedAt(300, 300));
}

TEST_F(Ellipse, AGradientFillsExactlyTheShapesRegionAndTheFillPatternStays) {
    // Runs both directions, because a region and a gradient that treated the direction differently
    // would lie in different quarters.
    for (int32_t direction : {0, 1}) {
        Canvas canvas(100, 1200, 1200);
        clsEllipse pie = shape(0, 90, direction, 40);
        auto fill = pie.getFillProperties();
        fill->setFillStyle(1);
        fill->setFillPattern(2);
        // Blends of pure red and pure blue never reach white, so a painted pixel can't be mistaken
        // for the background in the count below.
        fill->getGradientProperties()->setStartColor(0x0000FF);
        fill->getGradientProperties()->setEndColor(0xFF0000);
        pie.getDrawProperties()->setDrawPattern(5); // no outline: only the gradient shows
        pie.draw(&canvas.context);
        EXPECT_EQ(fill->getFillPattern(), 2);
        // The region is in pixels of this picture, so it can be compared with the image pixel by
        // pixel. Both directions are counted: ink outside the region and gaps inside it.
        const auto region = pie.getWin32RegionInPixels(canvas.picture.get());
        const QImage image = canvas.image();
        int outside = 0, unpainted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool inked = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
                if (inked && !region->contains(x, y)) ++outside;
                if (!inked && region->contains(x, y)) ++unpainted;
            }
        EXPECT_EQ(outside, 0) << direction;
        EXPECT_EQ(unpainted, 0) << direction;
        // Guards against an empty region, with which a blank picture would pass both counts.
        EXPECT_GT(region->qregion().rectCount(), 0);
    }

    // An open arc with a gradient fill style draws its curve only.
    Canvas canvas(100, 1200, 1200);
    // An inner radius of 100 leaves no area between the curves, so the gradient has nothing to
    // fill and the point at radius 300 must stay blank.
    clsEllipse arc = shape(0, 90, 0, 100);
    arc.getFillProperties()->setFillStyle(1);
    arc.getDrawProperties()->setDrawColor(0);
    arc.getDrawProperties()->setDrawPattern(0);
    arc.getDrawProperties()->setDrawWidth(10);
    arc.draw(&canvas.context);
    const QPoint onCurve = polar(45, 500), within = polar(45, 300);
    EXPECT_TRUE(canvas.hasColorNear(onCurve.x(), onCurve.y(), 0));
    EXPECT_FALSE(canvas.isInkedNear(within.x(), within.y()));
}

TEST_F(Ellipse, PiesAndRingsAreDrawnWithTheirEdgesAndCurves) {
    Canvas canvas(100, 1200, 1200);
    clsEllipse segment = shape(0, 90, 0, 50);
    // Without a fill, the ink in the picture comes from the lines alone, so each curve and edge
    // can be checked by itself.
    segment.getFillProperties()->setFillPattern(1);
    segment.getDrawProperties()->setDrawPattern(0);
    segment.getDrawProperties()->setDrawColor(0);
    segment.getDrawProperties()->setDrawWidth(10);
    segment.draw(&canvas.context);
    // The points lie on the outer curve, on the inner curve at half the radius, and on both
    // straight edges at 375, midway between the curves. The one at radius 100 is in the hole,
    // where the edges must not reach.
    const QPoint outer = polar(45, 500), inner = polar(45, 250), edge = polar(0, 375),
                 startEdge = polar(90, 375), hole = polar(45, 100);
    for (const QPoint &p : {outer, inner, edge, startEdge})
        EXPECT_TRUE(canvas.hasColorNear(p.x(), p.y(), 0)) << p.x() << "," << p.y();
    EXPECT_FALSE(canvas.isInkedNear(hole.x(), hole.y()));
    EXPECT_FALSE(canvas.isInkedNear(polar(45, 375).x(), polar(45, 375).y())); // unfilled
}

TEST_F(Ellipse, EllipsesAreDrawnAlsoForAThermalPrinter) {
    RecordingThermalPrinter printer;
    Canvas canvas(100);
    printer.makeThermal(canvas.context);
    // Makes sure the context really counts as thermal; otherwise the test would only repeat the
    // ordinary case.
    ASSERT_TRUE(canvas.context.isThermalPrinter());
    clsEllipse e = shape(0, 360, 0, 0);
    e.getFillProperties()->setFillPattern(0);
    e.getFillProperties()->setFillColor(0);
    e.draw(&canvas.context);
    EXPECT_TRUE(canvas.isInkedAt(500, 500));
    // The ellipse is painted into the picture and no call reaches the printer's own recorder.
    EXPECT_TRUE(printer.calls.isEmpty());
}

TEST_F(Ellipse, ThumbnailsAreInsetAndLeaveThePicturesSettings) {
    Canvas canvas(96, 1000, 500);
    auto &box = *canvas.picture;
    canvas.context.getDeviceInfo()->setPicDevice(canvas.picture);
    // These settings differ from what the thumbnail needs, so a setting that drawing changes and
    // does not restore is noticed afterwards.
    box.setFillStyle(1);
    box.setFillColor(0x123456);
    box.setDrawStyle(2);
    box.setForeColor(0x654321);
    box.setDrawWidth(3);
    clsEllipse e = shape(0, 360, 0, 0);
    e.getFillProperties()->setFillPattern(0);
    e.getFillProperties()->setFillColor(0x0000FF);
    e.drawThumbnailPicture(&canvas.context);
    EXPECT_EQ(box.fillStyle(), 1);
    EXPECT_EQ(box.fillColor(), 0x123456u);
    EXPECT_EQ(box.drawStyle(), 2);
    EXPECT_EQ(box.foreColor(), 0x654321u);
    EXPECT_EQ(box.drawWidth(), 3);
    // Colours are set with red in the low byte but read from the image with red in the high byte,
    // so the fill 0x0000FF comes back as 0xFF0000.
    EXPECT_EQ(canvas.colorAt(500, 250), 0xFF0000u); // the centre of the inset ellipse
    EXPECT_FALSE(canvas.isInkedAt(20, 20));
    EXPECT_EQ(e.getLeft(), 0); // the object itself is not moved
}

TEST_F(Ellipse, GhostsShowOutlinesAndEdgesAndDrawingThemTwiceErasesThem) {
    struct Case {
        double inner;
        int32_t start, end;
        bool edge, innerCurve;
    };
    // The two flags say whether the straight edges and the inner curve are expected. An open arc
    // has neither, since its inner and outer curves coincide.
    const Case cases[] = {
        {0, 0, 90, true, false},    // pie: the curve and two edges to the centre
        {50, 0, 90, true, true},    // ring segment: the inner curve too
        {100, 0, 90, false, false}, // open arc: the curve alone
    };
    for (const Case &c : cases) {
        Canvas canvas(100, 1200, 1200);
        const QImage before = canvas.image();
        clsObject holder;
        clsEllipse e = shape(c.start, c.end, 0, c.inner);
        holder.setObjectData(2, &e);
        // With these zeros the ghost appears at the shape's own place, which the points below rely
        // on.
        holder.showGhostImageOnScreen(canvas.picture.get(), 0, 0, 0, 0);
        const QPoint outer = polar(45, 500), edge = polar(0, 375), inner = polar(45, 250);
        EXPECT_TRUE(canvas.isInkedNear(outer.x(), outer.y())) << c.inner;
        EXPECT_EQ(canvas.isInkedNear(edge.x(), edge.y()), c.edge) << c.inner;
        EXPECT_EQ(canvas.isInkedNear(inner.x(), inner.y()), c.innerCurve) << c.inner;
        EXPECT_FALSE(canvas.isInkedNear(polar(45, 400).x(), polar(45, 400).y())); // not filled
        // The second, identical call must undo the first. Comparing with the whole earlier image
        // proves that no stray pixel remains, for instance where edges and curves meet.
        holder.showGhostImageOnScreen(canvas.picture.get(), 0, 0, 0, 0);
        EXPECT_EQ(canvas.image(), before) << c.inner;
    }
}
