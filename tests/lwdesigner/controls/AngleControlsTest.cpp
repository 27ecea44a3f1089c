// The angle editor's dial, the arc span editor's preview (both read back from what they paint)
// and the rotation picker.
#include "ControlTestSupport.h"
#include "lwdesigner/controls/PreviewPicture.h"
#include "lwdesigner/controls/ucAngle.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucArcSpan.h"
#include "text/widgets/ucSpinText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using controlstest::PaintRecord;
using controlstest::RecordingSurface;

namespace {
const QColor kGreen(0, 255, 0), kWhite(255, 255, 255), kGreyText(109, 109, 109),
    kGrey(128, 128, 128);

double angleDifference(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

QPointF firstPoint(const PaintRecord &r) {
    return r.path.elementAt(0);
}
QPointF lastPoint(const PaintRecord &r) {
    return r.path.elementAt(r.path.elementCount() - 1);
}
bool isCurve(const PaintRecord &r) {
    return r.path.elementCount() > 2;
}

// The dial drawn on a surface of 300 x 280 pixels with the widget's scale of 450 x 420 twips:
// centre (225, 210), radius 210, marker radius 52, which are (150, 140), 140 and 35 pixels.
struct DialCase {
    int angle, direction;
    bool arc;                  // a marker arc is drawn
    double arcStart, arcSweep; // degrees counterclockwise on the screen
    double lineAngle;          // where the angle's line points
};
const DialCase kDialCases[] = {
    {30, 0, true, 0, 30, 30},
    {30, 1, true, 330, 30, 330}, // the same figure mirrored below the reference
    {90, 0, true, 0, 90, 90},
    {360, 0, true, 0, 360, 0}, // a full circle, the line on the reference
    {360, 1, true, 0, 360, 0},
    {0, 0, false, 0, 0, 0}, // start and end coincide
    {0, 1, false, 0, 0, 0},
    {-30, 0, true, 0, 330, 330}, // brought into 0..359
    {400, 1, true, 320, 40, 320},
};

TEST(AngleDial, TheMarkerArcAndTheLineShowTheAngleInItsDirection) {
    const QPointF centre(150.5, 140.5);
    for (const DialCase &c : kDialCases) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees, direction " << c.direction);
        RecordingSurface dial(300, 280);
        dial.setUserScale(0, 0, 450, 420);
        ucAngle::drawDial(dial, c.angle, c.direction, false);

        const auto arcs = dial.strokesIn(kGreen);
        ASSERT_EQ(arcs.size(), c.arc ? 1u : 0u);
        if (c.arc) {
            const controlstest::Sweep s = controlstest::sweepAbout(arcs[0].path, centre);
            EXPECT_LT(angleDifference(s.start, c.arcStart), 2.0);
            EXPECT_NEAR(s.sweep, c.arcSweep, 2.0);
            EXPECT_NEAR(QLineF(centre, firstPoint(arcs[0])).length(), 35, 1.5);
        }
        const auto reference = dial.strokesIn(kWhite);
        ASSERT_EQ(reference.size(), 1u);
        EXPECT_EQ(firstPoint(reference[0]), QPointF(150, 140));
        EXPECT_EQ(lastPoint(reference[0]), QPointF(290, 140));

        const auto line = dial.strokesIn(kGreyText);
        ASSERT_EQ(line.size(), 1u);
        EXPECT_EQ(firstPoint(line[0]), QPointF(150, 140));
        EXPECT_LT(angleDifference(controlstest::screenAngle(QPointF(150, 140), lastPoint(line[0])),
                                  c.lineAngle),
                  1.0);
        EXPECT_NEAR(QLineF(firstPoint(line[0]), lastPoint(line[0])).length(), 140, 1.5);
    }
}

TEST(AngleDial, ASmallDialStillGetsAMarkerOfRadiusTwoAndTextOnlyWhenAsked) {
    // Scale 30 x 11: centre (15, 6), radius 5, a quarter of it 1, raised to 2 (20 pixels at 10
    // pixels a unit).
    RecordingSurface dial(300, 110);
    dial.setUserScale(0, 0, 30, 11);
    ucAngle::drawDial(dial, 90, 0, false);
    const auto arcs = dial.strokesIn(kGreen);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(QLineF(QPointF(155.5, 65.5), firstPoint(arcs[0])).length(), 20, 1.5);
    for (const PaintRecord &r : dial.records()) EXPECT_NE(r.kind, PaintRecord::Text);

    RecordingSurface withText(300, 280);
    withText.setUserScale(0, 0, 450, 420);
    ucAngle::drawDial(withText, 30, 0, true);
    int texts = 0;
    for (const PaintRecord &r : withText.records())
        if (r.kind == PaintRecord::Text) {
            ++texts;
            EXPECT_EQ(r.pen.rgb(), kGreyText.rgb());
        }
    EXPECT_GT(texts, 0);
}

// Green pixels of the widget's own dial.
int greenPixels(ucAngle &angle) {
    const QImage image = angle.findChild<PreviewPicture *>("picPreview")->picture().picture();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 255, 0)) ++count;
    return count;
}

TEST(AngleEditor, OnlyTheSpinBoxRaisesValueChangedAndTheDialFollows) {
    ucAngle angle;
    EXPECT_EQ(angle.getCurrentValue(), 30);
    EXPECT_GT(greenPixels(angle), 0);
    QSignalSpy changed(&angle, &ucAngle::valueChanged);
    angle.setCurrentValue(0);
    EXPECT_EQ(greenPixels(angle), 0);
    angle.setAngleDirection(1);
    angle.setCurrentValue(360);
    EXPECT_GT(greenPixels(angle), 0);
    EXPECT_EQ(changed.count(), 0);

    QLineEdit *text = angle.findChild<QLineEdit *>("txtSpin");
    QTest::keyClick(text, Qt::Key_Up); // 360 wraps to 5
    EXPECT_EQ(angle.getCurrentValue(), 5);
    EXPECT_EQ(changed.count(), 1);
    angle.setCurrentValue(0);
    QTest::keyClick(text, Qt::Key_Down);
    EXPECT_EQ(angle.getCurrentValue(), 355);
    EXPECT_EQ(changed.count(), 2);

    auto *dial = angle.findChild<PreviewPicture *>("picPreview");
    angle.setEnabled(false);
    EXPECT_TRUE(dial->isHidden());
    EXPECT_FALSE(text->isEnabled());
    angle.setEnabled(true);
    EXPECT_FALSE(dial->isHidden());
}

TEST(AngleEditor, ShowTextTakesEffectAtTheNextDrawing) {
    ucAngle angle;
    auto *dial = angle.findChild<PreviewPicture *>("picPreview");
    const QImage before = dial->picture().picture();
    angle.setLbwShowText(true);
    EXPECT_EQ(dial->picture().picture(), before);
    angle.setCurrentValue(30);
    EXPECT_NE(dial->picture().picture(), before);
}

// The preview of 390 x 390 pixels with the widget's scale of 585 twips: the ellipse's box is
// the whole picture, its centre near (195, 195).
struct ArcCase {
    int start, end, direction, innerRadius;
    std::size_t curves; // grey arcs: the outer one, and the inner one of a ring
    double from, span;  // what the outer arc covers, counterclockwise on the screen
    std::size_t edges;  // grey straight edges
};
const ArcCase kArcCases[] = {
    {0, 90, 0, 100, 1, 0, 90, 0},      // an open arc
    {0, 90, 1, 100, 1, 270, 90, 0},    // the same angles clockwise: the mirror image
    {0, 90, 0, 0, 1, 0, 90, 2},        // a pie
    {90, 270, 0, 50, 2, 90, 180, 2},   // a ring segment
    {45, 45, 0, 100, 1, 45, 360, 0},   // equal angles: the whole ellipse
    {0, 360, 0, 100, 1, 0, 360, 0},    // 360 kept as the end, on the start
    {-90, 450, 0, 100, 1, 270, 180, 0} // brought to 270 and 90
};

TEST(ArcSpanPreview, DrawsTheDottedEllipseAndTheShapeOfTheSpan) {
    const QPointF centre(195, 195);
    for (const ArcCase &c : kArcCases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " direction " << c.direction
                                        << " inner " << c.innerRadius);
        RecordingSurface preview(390, 390);
        preview.setUserScale(0, 0, 585, 585);
        ucArcSpan::drawArcPreview(preview, c.start, c.end, c.direction, c.innerRadius);

        const auto outline = preview.strokesIn(kWhite);
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_NE(outline[0].penStyle, Qt::SolidLine); // dotted
        EXPECT_NEAR(outline[0].path.boundingRect().width(), 389, 2);
        EXPECT_NEAR(outline[0].path.boundingRect().height(), 389, 2);

        std::vector<PaintRecord> curves, edges;
        for (const PaintRecord &r : preview.strokesIn(kGrey))
            (isCurve(r) ? curves : edges).push_back(r);
        ASSERT_EQ(curves.size(), c.curves);
        EXPECT_EQ(edges.size(), c.edges);
        // Whichever way the curve runs, the part of the circle it covers.
        const controlstest::Sweep s = controlstest::sweepAbout(curves[0].path, centre);
        const double from = s.sweep < 0 ? s.start + s.sweep : s.start;
        EXPECT_NEAR(std::abs(s.sweep), c.span, 2.0);
        if (c.span < 360) {
            EXPECT_LT(angleDifference(from, c.from), 2.0);
        }
    }
}

TEST(ArcSpanEditor, SetsAndReadsTheAnglesAndRedrawsOnlyForANewValue) {
    ucArcSpan arc;
    arc.setArcSpan(-90, 450);
    int32_t start = 0, end = 0;
    arc.getArcSpan(start, end);
    EXPECT_EQ(start, 270);
    EXPECT_EQ(end, 90);
    arc.setArcSpan(0, 360);
    arc.getArcSpan(start, end);
    EXPECT_EQ(end, 360);

    devices::PictureBox &picture = arc.findChild<PreviewPicture *>("picPreview")->picture();
    auto cleared = [&picture] {
        picture.cls();
        return picture.picture();
    };
    const QImage blank = cleared();
    arc.setArcDirection(0); // already 0
    arc.setInnerRadius(100);
    EXPECT_EQ(picture.picture(), blank);
    arc.setArcDirection(1);
    EXPECT_NE(picture.picture(), blank);
    cleared();
    arc.setInnerRadius(0);
    EXPECT_NE(picture.picture(), blank);
    EXPECT_EQ(arc.getInnerRadius(), 0);
    cleared();
    QTest::keyClick(arc.findChildren<QLineEdit *>().front(), Qt::Key_Up);
    EXPECT_NE(picture.picture(), blank);

    arc.setEnabled(false);
    EXPECT_TRUE(arc.findChild<PreviewPicture *>("picPreview")->isHidden());
    for (ucSpinText *spin : arc.findChildren<ucSpinText *>()) EXPECT_FALSE(spin->isEnabled());
}

TEST(RotationPicker, SelectsTheNearestQuarterTurn) {
    struct Case {
        double angle;
        int selected;
    };
    const Case cases[] = {
        {90, 90},   {359, 0},    {-30, 0}, {200, 180}, {44, 0},    {44.5, 90}, // 89.5 rounds to 90
        {134, 90},  {135, 180},  {315, 0}, {404, 0},   {-90, 270}, {-135, 270}, {-200, 180},
        {-300, 90}, {-410, 270}, // turns like 310 degrees
    };
    for (const Case &c : cases) {
        ucAngleBox box;
        QSignalSpy changed(&box, &ucAngleBox::angleChanged);
        box.setAngle(c.angle);
        EXPECT_EQ(box.findChild<QComboBox *>("imgCboAngle")->currentData().toInt(), c.selected)
            << c.angle;
        // Untouched, the picker gives back the angle it was given.
        EXPECT_DOUBLE_EQ(box.getAngle(), c.angle);
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST(RotationPicker, AUserPickRaisesTheAngleAndTheStoredAngleIsRestored) {
    ucAngleBox box;
    auto *combo = box.findChild<QComboBox *>("imgCboAngle");
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(box.getAngle(), 0);
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(2), QString("180") + QChar(0xB0));
    EXPECT_FALSE(combo->itemIcon(3).isNull());

    QSignalSpy changed(&box, &ucAngleBox::angleChanged);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 90);

    box.setProperty("lbwAngle", 270.0);
    EXPECT_EQ(box.getAngle(), 270);
    EXPECT_EQ(box.property("lbwAngle").toDouble(), 270);
    EXPECT_EQ(box.lbwToolTipText(), "Select an angle");
}
} // namespace
