// The main window's property band on a document window: a band value applied to the selected
// objects as one undo step, the colour swatches, the arrange toolbar, and the position boxes in
// each display unit, including texts that are not numbers.
#include "EditingTestSupport.h"
#include "MainWindowControls.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMeasurements.h"
#include "graphics/clsDrawProperties.h"
#include "graphics/clsFillProperties.h"
#include "lwdesigner/controls/ucDrawPattern.h"
#include "lwdesigner/controls/ucDrawWidth.h"
#include "lwdesigner/controls/ucFillPattern.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/mainwindow/modRefreshUIControls.h"
#include "objects/clsText.h"
#include "samples/modSampleDocuments.h"
#include "text/widgets/ucSpinText.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

using namespace edittest;

namespace {
clsRectangle *rectangleOf(const clsObjectPtr &holder) {
    return dynamic_cast<clsRectangle *>(holder->getObjectData().get());
}

class PropertyBar : public EditingFixture {
protected:
    int records() const { return history()->getBackwardHistoryCount(); }
    // The band shows the selection, as it does when the selection changes.
    void showBoxes() { main->propertyBand()->showState(); }
    // Types into the box and presses Enter, as the user does.
    void enter(QLineEdit *box, const QString &text) {
        box->selectAll();
        box->del();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
};
} // namespace

TEST_F(PropertyBar, ABandValueForSeveralObjectsIsOneLayerChangeThatUndoesWhole) {
    auto first = addRectangle(100, 100, 800, 400, 10);
    auto second = addRectangle(1200, 100, 800, 400, 10);
    select({1, 2});
    const QString before = saved();
    const int start = records();

    emit lwtest::bandControl<ucDrawWidth>(*main, "ucDrawWidth1")->drawWidthChanged(30);
    EXPECT_EQ(records(), start + 1);
    EXPECT_EQ(history()->getPreviousOperationType(), 3) << "one ModifyLayer record";
    EXPECT_EQ(rectangleOf(first)->getDrawProperties()->getDrawWidth(), 30);
    EXPECT_EQ(rectangleOf(second)->getDrawProperties()->getDrawWidth(), 30);
    EXPECT_EQ(modMisc::getPreferences()->getDrawWidth(), 30) << "the preference follows";
    modCommands::runHandler(QStringLiteral("EditUndo_Click"));
    EXPECT_EQ(saved(), before);

    // A value no selected object takes, or nothing selected: stored as the preference only.
    select({});
    emit lwtest::bandControl<ucFillPattern>(*main, "ucFillPattern1")->fillPatternChanged(5);
    EXPECT_EQ(modMisc::getPreferences()->getFillPattern(), 5);
    EXPECT_EQ(history()->getBackwardHistoryCount(), start);
    EXPECT_EQ(saved(), before);
}

TEST_F(PropertyBar, ColoursChangeOnlyWhenNewAndASwapIsTwoSteps) {
    auto box = addRectangle(100, 100, 800, 400, 10);
    select({1});
    main->setFGColor(0x000000);
    main->setBGColor(0xFFFFFF);
    const int start = records();
    main->setFGColor(main->foregroundColor());
    EXPECT_EQ(records(), start) << "the colour the swatch shows changes nothing";

    QTest::mouseClick(lwtest::windowPart<QLabel>(*main, "imgSwap"), Qt::LeftButton);
    EXPECT_EQ(main->foregroundColor(), 0xFFFFFF);
    EXPECT_EQ(main->backgroundColor(), 0x000000);
    EXPECT_EQ(rectangleOf(box)->getDrawProperties()->getDrawColor(), 0xFFFFFF);
    EXPECT_EQ(rectangleOf(box)->getFillProperties()->getFillColor(), 0x000000);
    EXPECT_EQ(records(), start + 2);
    EXPECT_EQ(modMisc::getPreferences()->getForegroundColor(), 0xFFFFFF);
}

TEST_F(PropertyBar, TheArrangeToolbarRunsItsMenuCommands) {
    auto left = addRectangle(100, 100, 400, 400);
    auto right = addRectangle(1500, 300, 400, 400);
    // The pointer, as the main window's first activation selects it (another tool clears the
    // selection at each refresh).
    modDocWindowSetup::selectTool(window->subWindow(), 1);
    select({1, 2});
    // The refresh the selection asks for, run as the program runs it (the fixture counts it):
    // it enables the arrange toolbar for two objects.
    modRefreshUIControls::refreshAllControls(main.get(), window);
    ASSERT_EQ(window->editor().getSelectedObjects()->getObjects().getNumberOfItems(), 2);
    QAction *button = lwtest::windowPart<QToolBar>(*main, "tlbProperties")
                          ->findChild<QAction *>(QStringLiteral("ALIGN OBJECT TOP"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Align Tops"));
    ASSERT_TRUE(button->isEnabled());
    ASSERT_NE(modDocumentManagement::activeDocumentWindow(), nullptr);
    button->trigger();
    EXPECT_EQ(boxOf(*right), QStringLiteral("1500,100 400x400"));
    EXPECT_EQ(boxOf(*left), QStringLiteral("100,100 400x400"));
}

// The boxes show the place and size rounded to two decimals; what is typed is taken exactly,
// in whole mils, with either decimal separator and a unit of the unit list, and the saved file
// holds it.
TEST_F(PropertyBar, PositionBoxesShowAndApplyValuesInEachUnit) {
    struct Case {
        int32_t unit;
        int32_t x, y, width, height;          // the object's, in mils
        const char *left, *top, *wide, *high; // as the boxes show them
        int box;
        const char *typed;
        const char *after;
    };
    const Case cases[] = {
        {0, 1000, 500, 2000, 1000, "1000.0", "500.0", "2000.0", "1000.0", 1, "2500",
         "1000,2500 2000x1000"},
        {1, 1000, 500, 2000, 1000, "1.0", "0.5", "2.0", "1.0", 2, "1.5", "1000,500 1500x1000"},
        {2, 1000, 500, 2000, 1000, "2.54", "1.27", "5.08", "2.54", 0, "5.08", "2000,500 2000x1000"},
        {3, 1000, 500, 2000, 1000, "25.4", "12.7", "50.8", "25.4", 3, "12.7", "1000,500 2000x500"},
        {4, 1000, 500, 2000, 1000, "72.0", "36.0", "144.0", "72.0", 0, "36", "500,500 2000x1000"},
        // A place the box shows rounded: the object goes where it is typed, not by the typed
        // value less the value shown.
        {1, 496, 496, 1996, 996, "0.5", "0.5", "2.0", "1.0", 0, "0.25", "250,496 1996x996"},
        {1, 496, 496, 1996, 996, "0.5", "0.5", "2.0", "1.0", 1, "-0.5", "496,-500 1996x996"},
        {1, 496, 496, 1996, 996, "0.5", "0.5", "2.0", "1.0", 0, "0.5", "500,496 1996x996"},
        {1, 496, 496, 1996, 996, "0.5", "0.5", "2.0", "1.0", 2, "2", "496,496 2000x996"},
        // A unit typed, a comma, a third decimal.
        {1, 1000, 500, 2000, 1000, "1.0", "0.5", "2.0", "1.0", 0, "2 cm", "787,500 2000x1000"},
        {1, 1000, 500, 2000, 1000, "1.0", "0.5", "2.0", "1.0", 2, "5,5 cm", "1000,500 2165x1000"},
        {1, 1000, 500, 2000, 1000, "1.0", "0.5", "2.0", "1.0", 3, "0.125", "1000,500 2000x125"},
        {1, 1000, 500, 2000, 1000, "1.0", "0.5", "2.0", "1.0", 1, "3 centimeters",
         "1000,1181 2000x1000"},
        {1, 1000, 500, 2000, 1000, "1.0", "0.5", "2.0", "1.0", 2, "2500 mils",
         "1000,500 2500x1000"},
        {3, 1000, 500, 2000, 1000, "25.4", "12.7", "50.8", "25.4", 1, "0,25 in",
         "1000,250 2000x1000"},
        {2, 1000, 500, 2000, 1000, "2.54", "1.27", "5.08", "2.54", 0, "12 pc",
         "2000,500 2000x1000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("unit %1, box %2, \"%3\"")
                         .arg(c.unit)
                         .arg(c.box)
                         .arg(QString::fromLatin1(c.typed))
                         .toStdString());
        objects()->clearAllObjects();
        history()->assignObject(clsEditHistory()); // no record yet: the undo levels never fill
        auto object = addRectangle(c.x, c.y, c.width, c.height);
        select({1});
        emit lwtest::bandControl<ucMeasuringUnit>(*main, "ucMeasuringUnit1")
            ->MeasuringUnitChanged(c.unit);
        ASSERT_EQ(window->document()->getDocumentSettings()->getDisplayUnit(), c.unit);
        EXPECT_EQ(lwtest::bandControl<QLabel>(*main, "lblWidthPosScale")->text(),
                  modMeasurements::getUnitAbbreviation(c.unit));
        QLineEdit *const boxes[] = {
            lwtest::bandBox(*main, "txtLeftPos"), lwtest::bandBox(*main, "txtTopPos"),
            lwtest::bandBox(*main, "txtWidth"), lwtest::bandBox(*main, "txtHeight")};
        const char *const shown[] = {c.left, c.top, c.wide, c.high};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(boxes[i]->text(), QString::fromLatin1(shown[i])) << "box " << i;
            EXPECT_TRUE(boxes[i]->isEnabled());
        }
        const int start = records();
        const QString before = boxOf(*object);
        enter(boxes[c.box], QString::fromLatin1(c.typed));
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_EQ(boxOf(*object), QString::fromLatin1(c.after));
        EXPECT_EQ(records(), start + (before == QString::fromLatin1(c.after) ? 0 : 1));
        // The file saved now holds the object where it was put.
        clsLBWFile file;
        ASSERT_EQ(file.readObject(saved()), 0);
        const auto read = file.getDocumentData()
                              ->getDesigns()
                              ->getCurrentDesign()
                              ->getCurrentLayers()
                              ->getCurrentLayer()
                              ->getObjects();
        ASSERT_EQ(read->getNumberOfObjects(), 1);
        EXPECT_EQ(boxOf(*read->getObjectItem(1)), QString::fromLatin1(c.after));
    }
}

// A box the user did not edit changes nothing when it is left or Enter is pressed, though it
// shows the place rounded; typing the value the object has already records nothing.
TEST_F(PropertyBar, ABoxLeftAsItWasOrTypedWithTheObjectsValueChangesNothing) {
    auto object = addRectangle(496, 496, 1996, 996);
    select({1});
    emit lwtest::bandControl<ucMeasuringUnit>(*main, "ucMeasuringUnit1")->MeasuringUnitChanged(1);
    const QString before = saved();
    const int start = records();
    for (QLineEdit *box :
         {lwtest::bandBox(*main, "txtLeftPos"), lwtest::bandBox(*main, "txtTopPos"),
          lwtest::bandBox(*main, "txtWidth"), lwtest::bandBox(*main, "txtHeight")}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &leaving); // as leaving it does
        EXPECT_EQ(records(), start);
        EXPECT_EQ(boxOf(*object), QStringLiteral("496,496 1996x996"));
    }
    enter(lwtest::bandBox(*main, "txtLeftPos"), QStringLiteral("0.496"));
    enter(lwtest::bandBox(*main, "txtWidth"), QStringLiteral("1996 ml"));
    EXPECT_EQ(records(), start);
    EXPECT_EQ(saved(), before);
    EXPECT_TRUE(messages->shown().empty());
}

// A text that is no length is refused, the message naming what the box takes, and the box shows
// the object's value again; an emptied box just shows it again.
TEST_F(PropertyBar, ATextThatIsNoLengthIsRefusedAndChangesNothing) {
    auto object = addRectangle(1000, 500, 2000, 1000);
    addRectangle(3000, 2000, 100, 100);
    select({1});
    emit lwtest::bandControl<ucMeasuringUnit>(*main, "ucMeasuringUnit1")->MeasuringUnitChanged(1);
    const QString before = saved();
    const int start = records();
    struct Case {
        const char *typed;
        const char *said; // the start of the message; "" for none
    };
    const Case cases[] = {
        {"", ""},
        {"-",
         "\"-\" is not a length: type a number of inches, or a number followed by one of these "
         "units: ml (mils), in (inches), cm (centimeters), mm (millimeters), pt (points), pc "
         "(picas), cc (ciceros), dd (didots).\r\nThe previous value has been put back."},
        {".", "\".\" is not a length"},
        {"-.", "\"-.\" is not a length"},
        {"1.2.3", "\"1.2.3\" is not a length"},
        {"1a.5", "\"1a.5\" names no unit of length: type a number of inches, or a number followed "
                 "by one of these units: ml (mils), in (inches), cm (centimeters), mm "
                 "(millimeters), pt (points), pc (picas), cc (ciceros), dd (didots)."},
        {"2 tw", "\"2 tw\" names no unit of length"},
        {"1,000", "\"1,000\" may be read two ways: type the number without a thousands separator, "
                  "with \".\" as its decimal sign."},
    };
    for (QLineEdit *box :
         {lwtest::bandBox(*main, "txtLeftPos"), lwtest::bandBox(*main, "txtTopPos"),
          lwtest::bandBox(*main, "txtWidth"), lwtest::bandBox(*main, "txtHeight")}) {
        const QString shown = box->text();
        for (const Case &c : cases) {
            SCOPED_TRACE(box->objectName().toStdString() + " '" + c.typed + "'");
            messages->clear();
            enter(box, QString::fromLatin1(c.typed));
            EXPECT_EQ(records(), start);
            EXPECT_EQ(boxOf(*object), QStringLiteral("1000,500 2000x1000"));
            EXPECT_EQ(box->text(), shown) << "the object's value is shown again";
            if (*c.said == 0) {
                EXPECT_TRUE(messages->shown().empty());
                continue;
            }
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_TRUE(messages->shown()[0].text.startsWith(QString::fromLatin1(c.said)))
                << messages->shown()[0].text.toStdString();
        }
    }
    EXPECT_EQ(saved(), before);

    // Several objects selected: the boxes are disabled.
    select({1, 2});
    showBoxes();
    EXPECT_FALSE(lwtest::bandBox(*main, "txtLeftPos")->isEnabled());
    EXPECT_FALSE(lwtest::bandBox(*main, "txtWidth")->isEnabled());
}

TEST_F(PropertyBar, WithoutADocumentWindowTheUnitChangesOnlyTheCaptions) {
    for (QMdiSubWindow *child : main->documentArea()->subWindowList()) {
        frmOUDoc::fromSubWindow(child)->document()->getDocumentHistory()->markSaved();
        child->close();
    }
    QCoreApplication::processEvents();
    window = nullptr;
    ASSERT_EQ(modDocumentManagement::activeDocumentWindow(), nullptr);
    emit lwtest::bandControl<ucMeasuringUnit>(*main, "ucMeasuringUnit1")->MeasuringUnitChanged(3);
    EXPECT_EQ(lwtest::bandControl<QLabel>(*main, "lblLeftPosScale")->text(),
              modMeasurements::getUnitAbbreviation(3));
    EXPECT_EQ(lwtest::bandControl<QLabel>(*main, "lblHeightPosScale")->text(),
              modMeasurements::getUnitAbbreviation(3));
}

// The band's angle, font size and line width boxes apply what the box takes, once, as one undo
// step: never a prefix of what is being typed, nor a text the box refuses.
TEST_F(PropertyBar, TheBandsNumberBoxesApplyOnlyWhatTheyTakeAsOneStep) {
    modSampleDocuments::addText(*window->document(), QStringLiteral("Label"), 12, 100, 100, 1500,
                                400);
    auto *text = dynamic_cast<clsText *>(objects()->getObjectItem(1)->getObjectData().get());
    ASSERT_NE(text, nullptr);
    text->setAngle(40);
    select({1});
    showBoxes();
    ASSERT_EQ(lwtest::bandControl<ucSpinText>(*main, "ucSpinText1")->getCurrentValue(), 40);
    auto *angle = lwtest::bandControl<ucSpinText>(*main, "ucSpinText1")->findChild<QLineEdit *>();
    ASSERT_NE(angle, nullptr);
    const int start = records();
    struct Case {
        const char *typed;
        double angle; // afterwards
        int steps;    // undo steps added
        bool said;
    };
    const Case cases[] = {
        {"400", 40, 0, true}, {"2.5", 40, 0, true},   {"361", 40, 0, true}, {"", 40, 0, false},
        {"40", 40, 0, false}, {"350", 350, 1, false}, {"45", 45, 1, false},
    };
    int steps = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        angle->setFocus();
        enter(angle, QString::fromLatin1(c.typed));
        steps += c.steps;
        EXPECT_DOUBLE_EQ(text->getAngle(), c.angle);
        EXPECT_EQ(records(), start + steps);
        EXPECT_EQ(messages->shown().size(), c.said ? 1u : 0u);
        EXPECT_EQ(lwtest::bandControl<ucSpinText>(*main, "ucSpinText1")->getCurrentValue(),
                  int(c.angle));
    }
}
