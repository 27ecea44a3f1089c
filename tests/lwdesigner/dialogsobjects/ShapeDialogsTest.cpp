// The line, rectangle and ellipse dialogs control by control: each row sets one control, presses
// OK, saves the document and reads it back; the reopened object holds the value. The ellipse's
// shape options and how the next opening reads them back have their own table.
#include "DialogTestSupport.h"
#include "WaitBounds.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsDrawProperties.h"
#include "graphics/clsFillProperties.h"
#include "graphics/clsGradientProperties.h"
#include "lwdesigner/controls/ucArcSpan.h"
#include "lwdesigner/controls/ucColorBox.h"
#include "lwdesigner/controls/ucDrawPattern.h"
#include "lwdesigner/controls/ucDrawWidth.h"
#include "lwdesigner/controls/ucFillPattern.h"
#include "lwdesigner/controls/ucGradientPattern.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "objects/clsEllipse.h"
#include "objects/clsLine.h"
#include "objects/clsRectangle.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/widgets/ucSpinText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <string>

namespace {
using dialogtest::click;
using dialogtest::typeInto;

// Gives null when the object holds another kind of data. The callers use the result without a
// check, so T has to match the type number the object was created with.
template <class T> std::shared_ptr<T> dataOf(const clsObjectPtr &object) {
    return std::dynamic_pointer_cast<T>(object->getObjectData());
}
// Searches the whole tree below the dialog by object name, so the control may sit on any tab. A
// wrong name gives null.
QWidget *child(QDialog &d, const char *name) {
    return d.findChild<QWidget *>(name);
}
// Sets the row and then emits activated, which QComboBox sends for a user's choice and not for a
// row set by code.
void pick(QComboBox *list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}
// The unit's number is its row in the list: 1 is inches here, and a document starts with 0.
void pickUnit(QDialog &d, const char *picker, int unit) {
    pick(d.findChild<ucMeasuringUnit *>(picker)->findChild<QComboBox *>(), unit);
}
// Writes into the editable part of the width list, as a width typed by hand would, without
// choosing one of its rows.
void typeWidthInPoints(QDialog &d, const QString &points) {
    d.findChild<ucDrawWidth *>("ucDrawWidth1")->box()->setEditText(points);
}

// One row of a control table: set works on the open dialog, check on the object read back from the
// saved file. The two share no state, so a value that reaches the object but not the file still
// fails.
struct ControlCase {
    const char *control;
    std::function<void(QDialog &)> set;
    std::function<void(const clsObjectPtr &reopened)> check;
};

class ShapeDialogs : public dialogtest::DialogFixture {
protected:
    // Opens the object's dialog, lets the row set its control, presses OK, saves and reopens.
    void runTable(const std::function<clsObjectPtr()> &make, const std::vector<ControlCase> &rows) {
        // A new document and object for each row, so a failure points to one control and no row
        // depends on what an earlier one stored.
        for (const ControlCase &row : rows) {
            SCOPED_TRACE(row.control);
            document = newDocument();
            const auto object = make();
            place(object);
            // Queued before the opener is called, since the opener waits for the dialog to end.
            // The row's change and OK happen in the same opening.
            answer([&](QDialog &d) {
                row.set(d);
                click(d, "cmdOk");
            });
            // A failed assertion in a helper returns from the helper alone: the remaining rows of
            // this table are skipped, and the calling test carries on after runTable.
            ASSERT_TRUE(modPropertyOpeners::editObjectProperties(
                document, object, modChangeRecords::propertyDialogRecords()));
            // The object is taken from the reopened document and not from the pointer above, so
            // the check covers writing and reading the file as well as the dialog.
            const auto reopened = frontObject(saveAndReopen());
            ASSERT_TRUE(reopened);
            row.check(reopened);
        }
    }
};

// The four coordinates all differ, so a dialog that mixed up two boxes would be noticed.
clsObjectPtr makeLine() {
    auto o = modClasses::createObject(0);
    auto line = dataOf<clsLine>(o);
    line->setX1(100);
    line->setY1(200);
    line->setX2(70000); // beyond the boxes' limit
    line->setY2(400);
    return o;
}

// The line properties shared by the three dialogs' outline panel.
std::vector<ControlCase>
drawRows(std::function<std::shared_ptr<clsDrawProperties>(const clsObjectPtr &)> outline,
         const char *tab) {
    // Brings up the page whose label matches exactly, ampersand included, because the outline
    // panel stands on "&General" for the line and on "&Border" for the other two. A label that
    // matches no tab leaves the current page open.
    auto onTab = [tab](QDialog &d) {
        auto *tabs = d.findChild<QTabWidget *>("SSTab1");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == tab) tabs->setCurrentIndex(i);
    };
    // The functions in these rows capture by value, since they are called after this function has
    // returned and its parameters are gone.
    return {
        {"draw colour",
         [=](QDialog &d) {
             onTab(d);
             // The box takes red, green and blue in that order, while the object keeps red in the
             // lowest byte: 3366CC is stored as 0xCC6633.
             d.findChild<ucColorBox *>("ucDrawColor")->setHexColor("3366CC");
         },
         [=](const clsObjectPtr &o) { EXPECT_EQ(outline(o)->getDrawColor(), 0xCC6633); }},
        {"draw width typed in points",
         [=](QDialog &d) {
             onTab(d);
             // Points become thousandths of an inch: 3.6 / 72 is 0.05 inch, stored as 50.
             typeWidthInPoints(d, "3.6");
         },
         [=](const clsObjectPtr &o) { EXPECT_NEAR(outline(o)->getDrawWidth(), 50, 1e-9); }},
        {"draw pattern",
         [=](QDialog &d) {
             onTab(d);
             // The check asks for a pattern other than 0 and not for 3, so it does not tie the row
             // in the list to the stored number.
             pick(d.findChild<ucDrawPattern *>("ucDrawPattern1")->list(), 3);
         },
         [=](const clsObjectPtr &o) { EXPECT_NE(outline(o)->getDrawPattern(), 0); }},
    };
}

// The check functions capture the local lambda by reference. That holds because runTable calls
// them before this test returns; rows handed on to outlive it would need copies.
TEST_F(ShapeDialogs, LineControlsSurviveOkSaveAndReopen) {
    auto line = [](const clsObjectPtr &o) { return dataOf<clsLine>(o); };
    // The two half values belong together: 2.5 is stored as 2 and 1.5 also as 2. Rounding halves
    // up would give 3 for the first, and cutting off the fraction would give 1 for the second. The
    // X2 row touches nothing, so OK alone turns 70000 into the limit of 50000.
    std::vector<ControlCase> rows = {
        {"X1", [](QDialog &d) { typeInto(child(d, "ucX1Box"), "1234"); },
         [&](const clsObjectPtr &o) { EXPECT_EQ(line(o)->getX1(), 1234); }},
        {"Y1 half a mil goes to even", [](QDialog &d) { typeInto(child(d, "ucY1Box"), "2.5"); },
         [&](const clsObjectPtr &o) { EXPECT_EQ(line(o)->getY1(), 2); }},
        {"X2 shown clamped is stored clamped", [](QDialog &) {},
         [&](const clsObjectPtr &o) { EXPECT_EQ(line(o)->getX2(), 50000); }},
        {"Y2 1.5 mil", [](QDialog &d) { typeInto(child(d, "ucY2Box"), "1.5"); },
         [&](const clsObjectPtr &o) { EXPECT_EQ(line(o)->getY2(), 2); }},
        {"Y2 in inches",
         [](QDialog &d) {
             // The unit is picked before the number is typed, so that 1 is read as one inch and
             // stored as 1000. Typed first, it would be one thousandth of an inch and merely be
             // shown differently afterwards.
             pickUnit(d, "ucMeasuringUnit1", 1);
             typeInto(child(d, "ucY2Box"), "1");
         },
         [&](const clsObjectPtr &o) { EXPECT_EQ(line(o)->getY2(), 1000); }},
    };
    for (auto &row :
         drawRows([](const clsObjectPtr &o) { return dataOf<clsLine>(o)->getDrawProperties(); },
                  "&General"))
        rows.push_back(row);
    runTable(makeLine, rows);
}

// Changing the unit affects how lengths are shown while the dialog is open. After OK the line's X1
// must be unchanged and the document must keep its own display unit.
TEST_F(ShapeDialogs, TheUnitPickerChangesNeitherValuesNorTheDocument) {
    const auto object = makeLine();
    place(object);
    QString shown;
    answer([&](QDialog &d) {
        pickUnit(d, "ucMeasuringUnit1", 1);
        // The text is read while the dialog is open, after the unit has changed: an X1 of 100
        // thousandths must show as 0.1 inch.
        shown = child(d, "ucX1Box")->findChild<QLineEdit *>()->text();
        click(d, "cmdOk");
    });
    modPropertyOpeners::editObjectProperties(document, object,
                                             modChangeRecords::propertyDialogRecords());
    EXPECT_EQ(shown.toDouble(), 0.1);
    EXPECT_EQ(dataOf<clsLine>(object)->getX1(), 100);
    EXPECT_EQ(document->getDocumentSettings()->getDisplayUnit(), 0);
}

// Type 1 is the rectangle and 2 the ellipse, placed at (100, 150), 800 wide and 500 high. Tests
// below rely on the width of 800 when a typed one is refused.
clsObjectPtr makeShape(int32_t type) {
    auto o = modClasses::createObject(type);
    o->reshape(100, 150, 800, 500);
    return o;
}

std::vector<ControlCase>
fillAndBoxRows(std::function<std::shared_ptr<clsFillProperties>(const clsObjectPtr &)> fill) {
    // These rows serve both the rectangle and the ellipse; the function passed in is what finds
    // the fill of each. The box rows read the object's own bounding box, so they need no such
    // function.
    return {
        {"fill colour",
         [](QDialog &d) { d.findChild<ucColorBox *>("ucFillColor")->setHexColor("00FF80"); },
         [=](const clsObjectPtr &o) { EXPECT_EQ(fill(o)->getFillColor(), 0x80FF00); }},
        {"fill pattern",
         [](QDialog &d) { pick(d.findChild<ucFillPattern *>("ucFillPattern1")->list(), 4); },
         [=](const clsObjectPtr &o) { EXPECT_EQ(fill(o)->getFillPattern(), 4); }},
        {"gradient style, type and swapped colours",
         [](QDialog &d) {
             d.findChild<QAbstractButton *>("optFillStyle_1")->click();
             pick(d.findChild<ucGradientPattern *>("ucGradientPattern1")->list(), 5);
             d.findChild<ucColorBox *>("ucStartColor")->setHexColor("FF0000");
             d.findChild<ucColorBox *>("ucEndColor")->setHexColor("0000FF");
             // The swap exchanges the two colours just set. The start was red, stored as 0x0000FF,
             // and the end blue, stored as 0xFF0000, so afterwards the start must read 0xFF0000
             // and the end 0x0000FF.
             d.findChild<QAbstractButton *>("imgSwap")->click();
         },
         [=](const clsObjectPtr &o) {
             EXPECT_EQ(fill(o)->getFillStyle(), 1);
             const auto gradient = fill(o)->getGradientProperties();
             EXPECT_EQ(gradient->getGradientType(), 5);
             EXPECT_EQ(gradient->getStartColor(), 0xFF0000); // blue, red in the low byte
             EXPECT_EQ(gradient->getEndColor(), 0x0000FF);
         }},
        {"gradient and back keeps the pattern style and the gradient shown",
         [](QDialog &d) {
             d.findChild<QAbstractButton *>("optFillStyle_1")->click();
             pick(d.findChild<ucGradientPattern *>("ucGradientPattern1")->list(), 2);
             // Going back to the first style must not discard the gradient picked meanwhile: the
             // object ends with style 0 and still holds gradient type 2.
             d.findChild<QAbstractButton *>("optFillStyle_0")->click();
         },
         [=](const clsObjectPtr &o) {
             EXPECT_EQ(fill(o)->getFillStyle(), 0);
             EXPECT_EQ(fill(o)->getGradientProperties()->getGradientType(), 2);
         }},
        {"left", [](QDialog &d) { typeInto(child(d, "ucTextBoxX"), "321"); },
         [](const clsObjectPtr &o) { EXPECT_EQ(o->getBoundingBox()->getX(), 321); }},
        {"top", [](QDialog &d) { typeInto(child(d, "ucTextBoxY"), "432"); },
         [](const clsObjectPtr &o) { EXPECT_EQ(o->getBoundingBox()->getY(), 432); }},
        {"width", [](QDialog &d) { typeInto(child(d, "ucTextBoxW"), "1200"); },
         [](const clsObjectPtr &o) { EXPECT_EQ(o->getBoundingBox()->getWidth(), 1200); }},
        {"height", [](QDialog &d) { typeInto(child(d, "ucTextBoxH"), "90"); },
         [](const clsObjectPtr &o) { EXPECT_EQ(o->getBoundingBox()->getHeight(), 90); }},
    };
}

TEST_F(ShapeDialogs, RectangleControlsSurviveOkSaveAndReopen) {
    auto rect = [](const clsObjectPtr &o) { return dataOf<clsRectangle>(o); };
    // Looks for the box inside the roundness control and not in the whole dialog, so a box of the
    // same name elsewhere cannot be picked by mistake.
    auto roundness = [](QDialog &d, const char *box) {
        return child(d, "ucSizes1_Roundness")->findChild<QWidget *>(box);
    };
    // The corner sizes go to the even neighbour at a half: 12.5 becomes 12 and 13.5 becomes 14.
    // The negative width is set by code instead of being typed, so the row tests what OK does with
    // -40 already in the box; it is stored as 0.
    std::vector<ControlCase> rows = {
        {"corner width 12.5", [&](QDialog &d) { typeInto(roundness(d, "txtWidth"), "12.5"); },
         [&](const clsObjectPtr &o) { EXPECT_EQ(rect(o)->getRDW(), 12); }},
        {"corner height 13.5", [&](QDialog &d) { typeInto(roundness(d, "txtHeight"), "13.5"); },
         [&](const clsObjectPtr &o) { EXPECT_EQ(rect(o)->getRDH(), 14); }},
        {"corner width negative",
         [&](QDialog &d) { dynamic_cast<ucTextbox *>(roundness(d, "txtWidth"))->setValue(-40); },
         [&](const clsObjectPtr &o) { EXPECT_EQ(rect(o)->getRDW(), 0); }},
    };
    for (auto &row : drawRows(
             [](const clsObjectPtr &o) { return dataOf<clsRectangle>(o)->getDrawProperties(); },
             "&Border"))
        rows.push_back(row);
    for (auto &row : fillAndBoxRows(
             [](const clsObjectPtr &o) { return dataOf<clsRectangle>(o)->getFillProperties(); }))
        rows.push_back(row);
    runTable([] { return makeShape(1); }, rows);
}

// Runs the shared outline and fill rows on an ellipse. None of them touches the shape options.
TEST_F(ShapeDialogs, EllipseControlsSurviveOkSaveAndReopen) {
    std::vector<ControlCase> rows;
    for (auto &row :
         drawRows([](const clsObjectPtr &o) { return dataOf<clsEllipse>(o)->getDrawProperties(); },
                  "&Border"))
        rows.push_back(row);
    for (auto &row : fillAndBoxRows(
             [](const clsObjectPtr &o) { return dataOf<clsEllipse>(o)->getFillProperties(); }))
        rows.push_back(row);
    runTable([] { return makeShape(2); }, rows);
}

// Apply makes the outline and fill the defaults for new objects, through the shared preferences. A
// change made after Apply and then cancelled must not disturb them.
TEST_F(ShapeDialogs, OkKeepsTheShownOutlineAndFillAsDefaultsAndOnlyThose) {
    const auto preferences = modMisc::getPreferences();
    // Holds the fill pattern stored before the dialog opens; the check after Apply compares
    // against it, as the stored number need not equal the row picked.
    const int32_t gradientBefore = preferences->getFillPattern();
    const auto object = makeShape(1);
    place(object);
    answer([&](QDialog &d) {
        d.findChild<ucColorBox *>("ucFillColor")->setHexColor("102030");
        pick(d.findChild<ucFillPattern *>("ucFillPattern1")->list(), 3);
        d.findChild<ucColorBox *>("ucDrawColor")->setHexColor("405060");
        // 7.2 points are a tenth of an inch, so the stored default width must be 100.
        typeWidthInPoints(d, "7.2");
        pick(d.findChild<ucDrawPattern *>("ucDrawPattern1")->list(), 2);
        click(d, "cmdApply");
        // Made after Apply and then dropped by Cancel, so it tests that ending the dialog does not
        // undo or rewrite the defaults already stored.
        d.findChild<QAbstractButton *>("optFillStyle_1")->click();
        click(d, "cmdCancel");
    });
    modPropertyOpeners::editObjectProperties(document, object,
                                             modChangeRecords::propertyDialogRecords());
    // Apply stored them; Cancel afterwards leaves them.
    EXPECT_EQ(preferences->getBackgroundColor(), 0x302010);
    EXPECT_NE(preferences->getFillPattern(), gradientBefore);
    EXPECT_EQ(preferences->getForegroundColor(), 0x605040);
    EXPECT_NEAR(preferences->getDrawWidth(), 100, 1e-9);
    EXPECT_NE(preferences->getDrawPattern(), 0);
    // Without preferences the panels store nothing and the dialog still ends.
    modMisc::releasePreferences();
    answer([&](QDialog &d) { click(d, "cmdOk"); });
    EXPECT_TRUE(modPropertyOpeners::editObjectProperties(
        document, object, modChangeRecords::propertyDialogRecords()));
    // Puts the shared preferences back for whatever runs next. The check above is an expectation
    // and not an assertion, so a failure there still reaches this line.
    ASSERT_TRUE(modMisc::createPreferences());
}

// One ellipse taken through two openings: the first presses an option and stores, the second shows
// which option the stored angles and radius are read as. The option itself is not kept, so what
// reopens can differ from what was pressed.
struct ShapeCase {
    const char *name;
    int start, end;
    double innerBefore; // the object's inner radius when the dialog opens
    const char *option; // pressed in the dialog ("" to keep)
    int spin;           // the inner radius typed (-1 to keep)
    int storedStart, storedEnd;
    double storedInner;
    const char *reopensOn; // the option the next opening selects
};
// A start of 360 is stored as 0 and an end of 405 as 45, while an end of exactly 360 stays, so a
// full turn is 0 to 360. On reading back, equal angles give an ellipse, and so does a full turn
// with radius 100. Otherwise radius 100 gives an arc and a smaller one a pie, which is why the
// ring of 0 to 360 with radius 30 opens as a pie.
const ShapeCase kShapeCases[] = {
    {"ellipse ignores the angles shown", 30, 90, 40, "optEllipse", -1, 0, 360, 100, "optEllipse"},
    {"pie with inner radius 100 is an arc", 30, 90, 40, "optPie", 100, 30, 90, 100, "optArc"},
    {"arc with equal angles is an ellipse", 45, 45, 100, "optArc", -1, 45, 45, 100, "optEllipse"},
    {"pie with equal angles and radius 0 is an ellipse", 45, 405, 50, "optPie", 0, 45, 45, 0,
     "optEllipse"},
    {"pie keeps its inner radius", 30, 90, 100, "optPie", 40, 30, 90, 40, "optPie"},
    {"an end of 360 stays, a start of 360 is 0", 360, 360, 100, "optArc", -1, 0, 360, 100,
     "optEllipse"},
    {"arc read back as an arc", 10, 200, 100, "", -1, 10, 200, 100, "optArc"},
    {"a ring is a pie", 0, 360, 30, "", -1, 0, 360, 30, "optPie"},
};

TEST_F(ShapeDialogs, EllipseShapeOptionsAreStoredAndReadBack) {
    for (const ShapeCase &c : kShapeCases) {
        SCOPED_TRACE(c.name);
        document = newDocument();
        const auto object = makeShape(2);
        auto ellipse = dataOf<clsEllipse>(object);
        // Set directly on the data before the dialog opens, which allows starting values the
        // dialog would not itself store, such as an end of 405 or a start of 360.
        ellipse->setArcStartAngle(c.start);
        ellipse->setArcEndAngle(c.end);
        ellipse->setInnerRadiusPercentage(c.innerBefore);
        place(object);
        answer([&](QDialog &d) {
            // An empty name means the option stays as the dialog chose it, so those rows test
            // reading and storing alone.
            if (*c.option) d.findChild<QRadioButton *>(c.option)->click();
            // Zero is a real radius, used by one of the pies, which is why -1 means keep. The
            // option is pressed first, so the radius is entered with the chosen shape's controls
            // in place.
            if (c.spin >= 0)
                d.findChild<ucSpinText *>("ucSpinTextInnerRadius")->setCurrentValue(c.spin);
            click(d, "cmdOk");
        });
        ASSERT_TRUE(modPropertyOpeners::editObjectProperties(
            document, object, modChangeRecords::propertyDialogRecords()));
        const auto reopened = dataOf<clsEllipse>(frontObject(saveAndReopen()));
        EXPECT_EQ(reopened->getArcStartAngle(), c.storedStart);
        EXPECT_EQ(reopened->getArcEndAngle(), c.storedEnd);
        EXPECT_DOUBLE_EQ(reopened->getInnerRadiusPercentage(), c.storedInner);
        // The second opening uses the object still in the first document, after OK has stored into
        // it. It is closed without accepting, so it reads the shape and changes nothing.
        QString selected;
        answer([&](QDialog &d) {
            for (const char *name : {"optEllipse", "optArc", "optPie"})
                if (d.findChild<QRadioButton *>(name)->isChecked()) selected = name;
            d.close();
        });
        modPropertyOpeners::editObjectProperties(document, object,
                                                 modChangeRecords::propertyDialogRecords());
        EXPECT_EQ(selected, c.reopensOn);
    }
}

// Angles from 10 to 100 with a radius below 100 open as a pie, the shape that shows both the
// radius and the angles. The test then switches shapes within the same opening.
TEST_F(ShapeDialogs, EllipseShowsOnlyTheControlsOfItsShapeAndRoundsTheInnerRadius) {
    struct Row {
        double inner;
        int shown;
    };
    // The spin box holds whole numbers and rounds a half to the even neighbour: 37.5 shows 38 and
    // 42.5 shows 42.
    for (const Row r : {Row{37.5, 38}, Row{42.5, 42}}) {
        const auto object = makeShape(2);
        dataOf<clsEllipse>(object)->setArcStartAngle(10);
        dataOf<clsEllipse>(object)->setArcEndAngle(100);
        dataOf<clsEllipse>(object)->setInnerRadiusPercentage(r.inner);
        place(object);
        // The starting values are all wrong answers, so a script that did not run would fail the
        // checks below instead of passing them.
        int shown = -1;
        bool spinVisible = false, anglesVisible = false, anglesAfterEllipse = true;
        int previewRadiusAfterArc = 0;
        answer([&](QDialog &d) {
            shown = d.findChild<ucSpinText *>("ucSpinTextInnerRadius")->getCurrentValue();
            spinVisible = child(d, "ucSpinTextInnerRadius")->isVisible();
            anglesVisible = child(d, "ucArcSpan1")->isVisible();
            d.findChild<QRadioButton *>("optEllipse")->click();
            anglesAfterEllipse = child(d, "ucArcSpan1")->isVisible();
            d.findChild<QRadioButton *>("optArc")->click();
            // An arc has no inner part, so the preview must go to 100 even though the object still
            // holds the smaller radius it opened with.
            previewRadiusAfterArc = d.findChild<ucArcSpan *>("ucArcSpan1")->getInnerRadius();
            d.close();
        });
        modPropertyOpeners::editObjectProperties(document, object,
                                                 modChangeRecords::propertyDialogRecords());
        EXPECT_EQ(shown, r.shown);
        EXPECT_TRUE(spinVisible);
        EXPECT_TRUE(anglesVisible);
        EXPECT_FALSE(anglesAfterEllipse);
        EXPECT_EQ(previewRadiusAfterArc, 100);
    }
}
// Each angle's label stands at the left of its own box, on its row.
TEST_F(ShapeDialogs, EachAngleLabelStandsBesideItsBox) {
    const auto object = makeShape(2);
    dataOf<clsEllipse>(object)->setArcStartAngle(10);
    dataOf<clsEllipse>(object)->setArcEndAngle(100);
    place(object);
    // The label is known by its object name, the box by the name it gives to a screen reader.
    struct Pair {
        const char *label, *box;
    };
    // Both rectangles are mapped to the dialog's coordinates, since label and box may have
    // different parents and their own positions could not be compared.
    std::vector<std::pair<QRect, QRect>> shown;
    answer([&](QDialog &d) {
        for (const Pair &p :
             {Pair{"lblStartAngle", "Start angle"}, Pair{"lblEndAngle", "End angle"}}) {
            QWidget *label = child(d, p.label), *box = nullptr;
            for (QWidget *w : d.findChildren<QWidget *>())
                if (w->accessibleName() == p.box) box = w;
            // A missing label or box is skipped here and found by the count of two below, which
            // also stops the test before it compares incomplete pairs.
            if (!label || !box) continue;
            shown.emplace_back(QRect(label->mapTo(&d, QPoint(0, 0)), label->size()),
                               QRect(box->mapTo(&d, QPoint(0, 0)), box->size()));
        }
        d.close();
    });
    modPropertyOpeners::editObjectProperties(document, object,
                                             modChangeRecords::propertyDialogRecords());
    ASSERT_EQ(shown.size(), 2u);
    for (const auto &[label, box] : shown) {
        // QRect's right edge is the last pixel inside, so a label that touches its box without
        // overlapping passes. The next check keeps the gap under 40 pixels, so a label far to the
        // left does not count as beside it.
        EXPECT_LE(label.right(), box.left()); // at its left
        EXPECT_LT(box.left() - label.right(), 40);
        EXPECT_GE(label.center().y(), box.top()); // on its row
        EXPECT_LE(label.center().y(), box.bottom());
    }
}
// A length typed and not yet taken when a button's access key is pressed (Alt+A, Apply) is taken
// first, as leaving the box would take it; a length out of range is refused with its message and
// Apply does not act (it once applied 6000, the last number read while 60000 was typed).
TEST_F(ShapeDialogs, ALengthTypedBeforeAnAccessKeyIsTakenFirstOrTheKeyDoesNothing) {
    // Messages go to a scripted service, so a refusal is counted instead of opening a message box
    // that would wait for a user.
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    struct Case {
        const char *typed;
        int32_t width; // after Apply and Cancel
        bool refused;
    };
    // 1200 lies within the limit and Apply stores it. 60000 is beyond 50000, so the width stays at
    // 800, one message appears and Apply is not clicked.
    for (const Case &c : {Case{"1200", 1200, false}, Case{"60000", 800, true}}) {
        SCOPED_TRACE(c.typed);
        document = newDocument();
        messages->clear();
        const auto object = makeShape(1); // 800 wide
        place(object);
        int applied = 0;
        answer([&](QDialog &d) {
            // Qt matches access keys in the active window, so the dialog has to be active before
            // Alt+A can reach the button.
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d, lwtest::kStateWaitMs));
            auto *tabs = d.findChild<QTabWidget *>("SSTab1");
            tabs->setCurrentIndex(tabs->count() - 1); // Dimensions
            auto *edit = child(d, "ucTextBoxW")->findChild<QLineEdit *>();
            edit->setFocus();
            // Selects what the box holds, so the typed number replaces it instead of being added
            // to it.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, c.typed);
            QObject::connect(d.findChild<QAbstractButton *>("cmdApply"), &QAbstractButton::clicked,
                             [&] { ++applied; });
            // Sent while the keyboard is still in the box, so the number has not been taken by
            // leaving it. The wait below ends at the first click; when none is expected it runs
            // its full 300 ms, to give a wrong click time to arrive.
            QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
            // The button's press shows for a moment before it acts.
            (void)QTest::qWaitFor([&] { return applied > 0; },
                                  c.refused ? 300 : lwtest::kStateWaitMs);
            // Cancel stores nothing, so a width of 1200 afterwards can come from Apply alone.
            click(d, "cmdCancel");
        });
        modPropertyOpeners::editObjectProperties(document, object,
                                                 modChangeRecords::propertyDialogRecords());
        EXPECT_EQ(applied, c.refused ? 0 : 1);
        EXPECT_EQ(frontObject(document)->getBoundingBox()->getWidth(), c.width);
        EXPECT_EQ(messages->shown().size(), c.refused ? 1u : 0u);
    }
    // Takes the scripted service out again, so later tests do not report into this one.
    ui::setMessageService(nullptr);
}

// The showing control of the dialog a screen reader meets with that role and name.
QWidget *controlNamed(QDialog &d, QAccessible::Role role, const QString &name) {
    for (QWidget *w : d.findChildren<QWidget *>()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        if (w->isVisible() && face && face->role() == role && face->text(QAccessible::Name) == name)
            return w;
    }
    return nullptr;
}

// A whole number typed into a pie's inner radius or angle and not yet taken when a button's
// access key is pressed (Alt+A, Apply) is taken first, as leaving the box would take it; one the
// box refuses is refused with its message and Apply does not act (it once applied the held 50 with
// 150 shown in the box, and said nothing).
TEST_F(ShapeDialogs, AWholeNumberTypedBeforeAnAccessKeyIsTakenFirstOrTheKeyDoesNothing) {
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    struct Case {
        const char *box; // as its label says
        Qt::Key key;     // the box's access key, with Alt
        const char *typed;
        const char *shows; // the box's text after the key: a refused number gives way to the held
        int start;         // the pie's start angle after Apply and Cancel (30 before)
        double inner;      // its inner radius (50 before)
        bool refused;
    };
    // 40 and 45 are taken. 150 and 400 are out of range and 2.5 is not a whole number, so those
    // boxes return to the held 50 or 30, one message appears and the object keeps both values.
    const Case cases[] = {{"Inside Radius", Qt::Key_R, "40", "40", 30, 40, false},
                          {"Inside Radius", Qt::Key_R, "150", "50", 30, 50, true},
                          {"Inside Radius", Qt::Key_R, "2.5", "50", 30, 50, true},
                          {"Start angle", Qt::Key_T, "45", "45", 45, 50, false},
                          {"Start angle", Qt::Key_T, "400", "30", 30, 50, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        document = newDocument();
        messages->clear();
        const auto object = makeShape(2);
        auto ellipse = dataOf<clsEllipse>(object);
        // Angles 30 to 90 with a radius of 50 make a pie, so the radius box and both angle boxes
        // are on show when the dialog opens.
        ellipse->setArcStartAngle(30);
        ellipse->setArcEndAngle(90);
        ellipse->setInnerRadiusPercentage(50);
        place(object);
        int applied = 0;
        QString shown;
        answer([&](QDialog &d) {
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d, lwtest::kStateWaitMs));
            d.findChild<QTabWidget *>("SSTab1")->setCurrentIndex(0); // Shape
            // Found by role and name as a screen reader would find it, so the button must also
            // carry the accessible name "Apply".
            auto *apply =
                qobject_cast<QAbstractButton *>(controlNamed(d, QAccessible::Button, "Apply"));
            ASSERT_TRUE(apply);
            // The box's access key takes the keyboard into it.
            QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
            // Asked for again after the key, since the focus has moved. The assertions make sure
            // it reached a text field, as typing into another control would make the results below
            // meaningless.
            QWidget *box = QApplication::focusWidget();
            ASSERT_TRUE(box);
            ASSERT_EQ(QAccessible::queryAccessibleInterface(box)->role(),
                      QAccessible::EditableText);
            QObject::connect(apply, &QAbstractButton::clicked, [&] { ++applied; });
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, c.typed);
            // Goes to the widget that has the focus at this moment, as a real key press would, and
            // not to the box remembered above.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
            // The button's press shows for a moment before it acts.
            (void)QTest::qWaitFor([&] { return applied > 0; },
                                  c.refused ? 300 : lwtest::kStateWaitMs);
            // Read before Cancel ends the dialog. If the focused widget were not a line edit, the
            // text would stay empty and fail the comparison below.
            if (auto *edit = qobject_cast<QLineEdit *>(box)) shown = edit->text();
            click(d, "cmdCancel");
        });
        modPropertyOpeners::editObjectProperties(document, object,
                                                 modChangeRecords::propertyDialogRecords());
        EXPECT_EQ(applied, c.refused ? 0 : 1);
        // Read from the saved file, so an applied value has to survive Cancel, saving and
        // reopening, and a refused one must not have reached the file.
        const auto saved = dataOf<clsEllipse>(frontObject(saveAndReopen()));
        EXPECT_EQ(saved->getArcStartAngle(), c.start);
        EXPECT_DOUBLE_EQ(saved->getInnerRadiusPercentage(), c.inner);
        EXPECT_EQ(messages->shown().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(shown, QString(c.shows));
    }
    ui::setMessageService(nullptr);
}
} // namespace
