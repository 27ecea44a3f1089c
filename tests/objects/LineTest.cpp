// The line object: its record and the older form, the box and direction its end points give,
// resizing and scaling, the hit test's fixed tolerance, its properties, and where it goes on
// an EPL2 printer.
#include "ShapeTestSupport.h"

#include "document/clsObject.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "objects/clsLine.h"

#include <gtest/gtest.h>

using namespace shapetest;

namespace {
class Line : public ShapeTest {};

// The ends go in as given, with no sorting, so a test can build a line that runs right to left or
// bottom to top. The stroke keeps its defaults; tests that depend on width, pattern or colour set
// them afterwards.
clsLine lineFrom(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    clsLine line;
    line.setX1(x1);
    line.setY1(y1);
    line.setX2(x2);
    line.setY2(y2);
    return line;
}

// Prints the first end before the second, so a swap of the two ends shows up here, where the box
// text would stay the same.
QString ends(const clsLine &line) {
    return QStringLiteral("(%1, %2) to (%3, %4)")
        .arg(line.getX1())
        .arg(line.getY1())
        .arg(line.getX2())
        .arg(line.getY2());
}

// Width and height count both end coordinates: x from 100 to 900 gives 801, not 800.
QString lineBoxText(const clsBoundingBox &b) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(b.getX())
        .arg(b.getY())
        .arg(b.getWidth())
        .arg(b.getHeight());
}
} // namespace

TEST_F(Line, ANewLineWritesItsEndPointsEachFollowedByAnEmptyLine) {
    clsLine line;
    // The stroke's record comes from the line itself, so this test fixes only the order, the
    // nesting and the line breaks around it.
    const QString stroke = line.getDrawProperties()->writeObject();
    EXPECT_EQ(line.writeObject(), "<Line><X1>0</X1>\r\n\r\n<Y1>0</Y1>\r\n\r\n<X2>0</X2>\r\n\r\n"
                                  "<Y2>0</Y2>\r\n\r\n" +
                                      stroke + "\r\n</Line>\r\n");
}

TEST_F(Line, RecordsReadBackInEveryForm) {
    // The ends run from right to left so that a reader which sorted them would fail here, and the
    // width has a fraction so that rounding it on the way would show.
    clsLine source = lineFrom(900, 50, 100, 75);
    source.getDrawProperties()->setDrawWidth(12.5);
    source.getDrawProperties()->setDrawPattern(2);
    source.getDrawProperties()->setDrawColor(0x123456);
    clsLine copy;
    copy.readObject(source.writeObject());
    EXPECT_EQ(ends(copy), "(900, 50) to (100, 75)");
    EXPECT_EQ(copy.getDrawProperties()->getDrawWidth(), 12.5);
    EXPECT_EQ(copy.getDrawProperties()->getDrawPattern(), 2);
    EXPECT_EQ(copy.getDrawProperties()->getDrawColor(), 0x123456);

    struct Older {
        const char *record;
        const char *ends;
    };
    const Older cases[] = {
        // The oldest form: X1|X2|Y1|Y2 under COORDI, the stroke under its older keys.
        {"<#COORDI#>100|900|50|50<##COORDI##><#LWidth#>7<##LWidth##>", "(100, 50) to (900, 50)"},
        // An empty "Line" element counts as the older form too.
        {"<Line></Line><#COORDI#>1|2|3|4<##COORDI##><#LWidth#>7<##LWidth##>", "(1, 3) to (2, 4)"},
        // A current record without "Y2" reads 0 there.
        {"<Line><X1>5</X1><Y1>6</Y1><X2>7</X2><DrawProperties><DrawWidth>7</DrawWidth>"
         "</DrawProperties></Line>",
         "(5, 6) to (7, 0)"},
    };
    for (const Older &c : cases) {
        // Every coordinate starts at -1, so one that the record leaves out must be overwritten to
        // pass: the missing "Y2" of the last case gives 0, not the old -1.
        clsLine line = lineFrom(-1, -1, -1, -1);
        line.readObject(QString::fromLatin1(c.record));
        EXPECT_EQ(ends(line), c.ends) << c.record;
        // All three records carry the width 7, two under the older key and one inside
        // "DrawProperties", so one expectation serves them all.
        EXPECT_EQ(line.getDrawProperties()->getDrawWidth(), 7) << c.record;
    }
}

TEST_F(Line, TheHolderCreatesLinesForTypeZeroAndCopiesThemWhole) {
    clsObject holder;
    clsLine line = lineFrom(10, 20, 30, 40);
    holder.setObjectData(0, &line);
    EXPECT_EQ(holder.getObjectIdentifier(), "line");
    clsObject copy;
    copy.readObject(holder.writeObject());
    // The copy starts without being told its type. The cast succeeds only if reading the holder's
    // record created a line, and the check must stop the test before the pointer is used.
    const auto *read = dynamic_cast<const clsLine *>(copy.getObjectData().get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ends(*read), "(10, 20) to (30, 40)");
}

TEST_F(Line, TheBoxIsSpannedByTheEndPointsWhichKeepTheirOrder) {
    struct Case {
        int32_t x1, y1, x2, y2;
        const char *box;
    };
    // Each side is the distance between the ends plus one: 900 - 100 + 1 = 801. Ends that share a
    // coordinate therefore still give a side of 1, so the box is not empty even for coinciding
    // ends.
    const Case cases[] = {
        {900, 50, 100, 50, "100,50,801,1"}, // right to left: one mil high
        {5, 5, 5, 5, "5,5,1,1"},            // coinciding ends
        {0, 300, 0, 100, "0,100,1,201"},
    };
    for (const Case &c : cases) {
        const clsLine line = lineFrom(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(lineBoxText(*line.getBoundingBox()), c.box);
        // The region is the box's, whatever the width: a horizontal line's is one mil thick.
        const auto region = lineFrom(c.x1, c.y1, c.x2, c.y2).getWin32Region();
        EXPECT_EQ(region->boundingRect(),
                  QRect(line.getBoundingBox()->getX(), line.getBoundingBox()->getY(),
                        line.getBoundingBox()->getWidth(), line.getBoundingBox()->getHeight()));
    }
    // The box before growing is 100,100,100,1. The width 20.4 counts as 20: both sides gain 20,
    // and the corner goes back by half of it, from 100 to 90.
    clsLine wide = lineFrom(100, 100, 199, 100);
    wide.getDrawProperties()->setDrawWidth(20.4);
    EXPECT_EQ(lineBoxText(*wide.getUpdateArea()), "90,90,120,21"); // grown by 20 about the centre
}

TEST_F(Line, ResizingMovesTheEndWithTheLargerCoordinate) {
    struct Case {
        int32_t x1, y1, x2, y2, width, height;
        const char *ends;
    };
    // The smaller coordinate stays and the larger becomes smaller + size - 1, as in 100 + 401 - 1
    // = 500. Each axis chooses its end separately: in the last case the second end moves in x (200
    // to 100) while the first moves in y (500 to 300).
    const Case cases[] = {
        {900, 50, 100, 50, 401, 1, "(500, 50) to (100, 50)"},
        {100, 50, 900, 50, 401, 1, "(100, 50) to (500, 50)"},
        {0, 0, 0, 0, 11, 21, "(10, 20) to (0, 0)"}, // coinciding: the first end moves
        {0, 500, 200, 100, 101, 201, "(0, 300) to (100, 100)"},
    };
    for (const Case &c : cases) {
        clsLine line = lineFrom(c.x1, c.y1, c.x2, c.y2);
        line.resize(c.width, c.height);
        EXPECT_EQ(ends(line), c.ends);
        EXPECT_EQ(line.getBoundingBox()->getWidth(), c.width);
        EXPECT_EQ(line.getBoundingBox()->getHeight(), c.height);
    }
    // Once the first end is at (0, 0), the second, still at (100, 50), has the larger coordinate
    // on both axes. The resize to 51 x 1 therefore moves that one to (50, 0), and the line that
    // ran right to left now runs left to right. Resizing before placing would have moved the first
    // end instead.
    clsLine reshaped = lineFrom(900, 50, 100, 50);
    reshaped.reshape(0, 0, 51, 1);
    EXPECT_EQ(ends(reshaped), "(0, 0) to (50, 0)"); // the first end placed, then resized
}

TEST_F(Line, MovingScalingAndModifyingChangeTheEndPointsOnly) {
    clsLine line = lineFrom(3, 5, 4, 7);
    line.getDrawProperties()->setDrawWidth(10);
    line.rescale(2, 0.5);
    EXPECT_EQ(ends(line), "(6, 2) to (8, 4)"); // 2.5 and 3.5 go to the even neighbours
    EXPECT_EQ(line.getDrawProperties()->getDrawWidth(), 10);
    line.move(-6, 10);
    EXPECT_EQ(ends(line), "(0, 12) to (2, 14)");
    // The first pair of numbers is added to the first end, (0, 12) to (1, 14), and the second pair
    // to the second end, (2, 14) to (5, 18).
    line.modify(1, 2, 3, 4);
    EXPECT_EQ(ends(line), "(1, 14) to (5, 18)");
    // A sum beyond 32 bits leaves that coordinate; the others still move.
    clsLine far = lineFrom(INT32_MAX, 0, 0, 0);
    far.move(1, 1);
    EXPECT_EQ(ends(far), QStringLiteral("(%1, 1) to (1, 1)").arg(INT32_MAX));
}

TEST_F(Line, HitsLieWithinTwentyMilsOfDetourWhateverTheWidth) {
    struct Case {
        int32_t x, y;
        bool on;
    };
    // The detour is the way from one end through the point to the other, less the line's length.
    // At (1010, 0) it is 1010 + 10 - 1000 = 20, at (1011, 0) it is 22. Beside the middle, 103 mils
    // off gives about 20.998 and still hits, while 104 gives about 21.4 and misses. The hit area
    // is thus an ellipse, far wider at the middle than past the ends.
    const Case cases[] = {
        {1010, 0, true},  {1011, 0, false},  {-10, 0, true},    {-11, 0, false},
        {500, 103, true}, {500, 104, false}, {500, -103, true}, {0, 0, true},
    };
    for (double width : {1.0, 200.0}) {
        clsLine line = lineFrom(0, 0, 1000, 0);
        line.getDrawProperties()->setDrawWidth(width);
        for (const Case &c : cases)
            EXPECT_EQ(line.isPointOnObject(c.x, c.y), c.on) << c.x << "," << c.y;
    }
    clsLine line = lineFrom(0, 0, 1000, 1000);
    EXPECT_FALSE(line.isRectOnObject(nullptr));
    // The second box lies inside the diagonal line's bounding box but away from the line itself,
    // so comparing the two boxes alone would wrongly report a hit.
    clsBoundingBox around(400, 400, 200, 200), beside(800, 0, 200, 200);
    EXPECT_TRUE(line.isRectOnObject(&around));
    EXPECT_FALSE(line.isRectOnObject(&beside));
}

TEST_F(Line, PropertiesAnswerOnlyWhenSomethingChanged) {
    clsLine line;
    line.getDrawProperties()->setDrawWidth(10);
    line.getDrawProperties()->setDrawColor(0);
    // The result tells whether the value changed, so width and colour are first set to known
    // values. Setting 10.0 over 10 answers false.
    EXPECT_FALSE(line.setProperty(9, 10.0));
    EXPECT_TRUE(line.setProperty(9, 12.5));
    EXPECT_EQ(line.getProperty(9), QVariant(12.5));
    EXPECT_TRUE(line.setProperty(0, 0xFF));
    EXPECT_FALSE(line.setProperty(0, 0xFF));
    EXPECT_EQ(line.getDrawProperties()->getDrawColor(), 0xFF);
    EXPECT_TRUE(line.setProperty(2, 3));
    EXPECT_EQ(line.getProperty(2), QVariant(3));
    EXPECT_FALSE(line.setProperty(2, QStringLiteral("dotted"))); // not a number
    // Property 1 can be read but not set, and property 5 gives an invalid variant. The loop below
    // finds exactly the three ids that accepted a value above to be editable.
    EXPECT_FALSE(line.setProperty(1, 0xFF));
    EXPECT_EQ(line.getProperty(1), QVariant(0xFFFFFF));
    EXPECT_FALSE(line.getProperty(5).isValid());
    for (int id = 0; id <= 13; ++id)
        EXPECT_EQ(line.isPropertyEditable(id), id == 0 || id == 2 || id == 9) << id;
}

TEST_F(Line, TheStrokeIsTheLinesOwnAndCopiesGetTheirOwn) {
    clsLine line;
    line.getDrawProperties()->setDrawPattern(4);
    EXPECT_EQ(line.getProperty(2), QVariant(4)); // changed through the object handed out
    clsLine copy;
    copy.assignObject(line);
    copy.getDrawProperties()->setDrawPattern(1);
    EXPECT_EQ(line.getDrawProperties()->getDrawPattern(), 4);
    // The setter takes the pointer by reference and writes to it. Passing null puts the line's
    // stroke, pattern 4 until now, back to the defaults and leaves a new stroke in the caller's
    // pointer. That one has the same pattern but is a separate object, so changing it does not
    // change the line.
    std::shared_ptr<clsDrawProperties> none;
    line.setDrawProperties(none);
    ASSERT_NE(none, nullptr); // a new default stroke handed back
    EXPECT_EQ(line.getDrawProperties()->getDrawPattern(), none->getDrawPattern());
    EXPECT_NE(line.getDrawProperties(), none);
}

TEST_F(Line, AnEpl2PrinterGetsTheEndPointsAndWholeMilWidthInsteadOfADrawing) {
    RecordingThermalPrinter printer;
    Canvas canvas;
    printer.makeThermal(canvas.context);
    clsLine line = lineFrom(100, 200, 900, 200);
    line.getDrawProperties()->setDrawWidth(12.5); // to the even neighbour
    line.getDrawProperties()->setDrawPattern(2);
    line.draw(&canvas.context);
    // The command carries the two ends and the width 12; pattern 2 has no place in it.
    EXPECT_EQ(printer.calls, QStringList{"line 100 200 900 200 12"});
    EXPECT_FALSE(canvas.isInkedAt(500, 200));

    Canvas screen; // design view: drawn, nothing sent
    line.draw(&screen.context);
    EXPECT_TRUE(screen.isInkedAt(500, 200));
    EXPECT_EQ(printer.calls.size(), 1);
}

TEST_F(Line, ALineOfNoLengthIsADotAndLinesHaveSquareEnds) {
    Canvas canvas(100);
    clsLine dot = lineFrom(500, 500, 500, 500);
    dot.getDrawProperties()->setDrawColor(0x0000FF);
    dot.draw(&canvas.context);
    EXPECT_EQ(canvas.colorAt(500, 500), 0xFF0000u); // red, in the image's byte order
    // A 100-mil line reaches half its width past each end point.
    Canvas wide(100);
    clsLine line = lineFrom(300, 300, 700, 300);
    line.getDrawProperties()->setDrawWidth(100);
    line.draw(&wide.context);
    // With half the width added, the stroke spans x from 250 to 750, so 260 and 740 are inked and
    // 800 is not.
    EXPECT_TRUE(wide.isInkedAt(260, 300));
    EXPECT_TRUE(wide.isInkedAt(740, 300));
    EXPECT_FALSE(wide.isInkedAt(800, 300));
    EXPECT_TRUE(shownMessages().isEmpty());
}
