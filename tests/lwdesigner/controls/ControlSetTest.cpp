// What every control of the set offers its host: its constituents for the window translation,
// the ones that keep their texts, and a name for screen readers on each of them.
#include "lwdesigner/controls/ucAngle.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucArcSpan.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucFilteredText.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "lwdesigner/controls/ucListSelection.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/controls/ucSize.h"
#include "lwdesigner/controls/ucSizes.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "text/widgets/modL10Forms.h"
#include "text/widgets/ucSpinText.h"

#include "WaitBounds.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// One row of the table that the tests below loop over. The functions hide the widget's class, so
// one loop serves them all through QWidget; getControls must be given a widget that the same row's
// make produced.
struct ControlCase {
    const char *type;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<QList<QWidget *>(QWidget *)> getControls;
    QStringList constituents; // among getControls
    QStringList keepTheirTexts;
};

// T is fixed here for both functions, which is what makes the static_cast in the second one hold:
// the QWidget it gets was built as a T by the first.
template <typename T> ControlCase control(const char *type, QStringList parts, QStringList dnt) {
    return {type, [] { return std::make_unique<T>(); },
            [](QWidget *w) { return static_cast<T *>(w)->getControls(); }, parts, dnt};
}

// Building the table creates no widget; the tests do that through make. The strings in the lists
// are object names, and those in the last list must belong to children of the control, because
// findChild returns null for an unknown one.
std::vector<ControlCase> controlCases() {
    return {
        control<ucTextbox>("uctextbox", {"txtNumber", "lblGap", "lblUnit"},
                           {"txtNumber", "lblUnit"}),
        control<ucSpinText>("ucspintext", {"txtSpin"}, {"txtSpin"}),
        control<ucMeasuringUnit>("ucmeasuringunit", {"cboUnits"}, {}),
        control<ucSize>("ucsize", {"txtSize", "ucMeasuringUnit1"}, {}),
        control<ucSizes>("ucsizes", {"txtWidth", "txtHeight", "ucMeasuringUnit1"}, {}),
        control<ucDimensions>("ucdimensions",
                              {"ucTextBoxX", "ucTextBoxY", "ucTextBoxW", "ucTextBoxH",
                               "ucMeasuringUnit1", "chkLockWH"},
                              {}),
        control<ucAngle>("ucangle", {"ucSpinAngle", "picPreview"}, {}),
        control<ucArcSpan>("ucarcspan", {"ucSpinStart", "ucSpinEnd", "picPreview"}, {}),
        control<ucAngleBox>("ucanglebox", {"imgCboAngle"}, {}),
        control<ucFilteredText>("ucfilteredtext", {"txtFilter"}, {}),
        control<ucHyperlink>("uchyperlink", {"lblHelpContext"}, {}),
        control<ucListSelection>("uclistselection",
                                 {"lblSelectedList", "lstSelectedList", "fraButtons", "cmdAdd",
                                  "cmdRemove", "cmdAddAll", "cmdRemoveAll", "lblAvailableList",
                                  "lstAvailableList"},
                                 {"lstSelectedList", "fraButtons", "lstAvailableList"}),
    };
}

TEST(ControlSet, EachControlHandsOutItsConstituentsForTranslation) {
    for (const ControlCase &c : controlCases()) {
        const std::unique_ptr<QWidget> w = c.make();
        EXPECT_EQ(modL10::getControlTypeName(w.get()), c.type);
        QStringList names;
        for (QWidget *part : c.getControls(w.get())) names << part->objectName();
        // Only presence is tested, so a control may hand out further parts, in any order, without
        // failing here.
        for (const QString &part : c.constituents)
            EXPECT_TRUE(names.contains(part)) << c.type << " lacks " << part.toStdString();
        // An empty list checks nothing: it does not claim that the control has no such parts.
        for (const QString &part : c.keepTheirTexts)
            EXPECT_TRUE(modL10::isDoNotTranslate(w->findChild<QWidget *>(part)))
                << c.type << " " << part.toStdString();
    }
}

// Every part a reader meets has a name.
TEST(ControlSet, EveryControlAndConstituentHasAnAccessibleName) {
    for (const ControlCase &c : controlCases()) {
        const std::unique_ptr<QWidget> w = c.make();
        QList<QWidget *> parts = c.getControls(w.get());
        // The control itself goes through the same checks as its parts.
        parts.prepend(w.get());
        for (QWidget *part : parts) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(part);
            // The pointer is used below, so a null one ends the whole test and the remaining
            // controls go unvisited.
            ASSERT_NE(a, nullptr) << c.type;
            // The room between a length box's number and its unit is no part a reader meets.
            // Nor is the rotation picker's note of a file's angle while it names none (it is
            // named by the angle it shows).
            if (part->objectName() == QLatin1String("lblGap") ||
                part->objectName() == QLatin1String("lblFileAngle")) {
                // These two must have an interface like the rest, but be invisible and nameless;
                // the continue keeps them from the last check, which wants a name.
                EXPECT_TRUE(a->state().invisible);
                EXPECT_TRUE(a->text(QAccessible::Name).isEmpty());
                continue;
            }
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
                << c.type << " " << part->objectName().toStdString();
        }
    }
}
} // namespace

namespace {
TEST(ControlSet, AccessKeysMoveTheFocusAndEnteringABoxSelectsItsText) {
    QWidget window;
    auto *other = new QLineEdit(&window);
    auto *spin = new ucSpinText(&window);
    auto *length = new ucTextbox(&window);
    auto *layout = new QVBoxLayout(&window);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (QWidget *w : {static_cast<QWidget *>(other), static_cast<QWidget *>(spin),
                       static_cast<QWidget *>(length)})
        layout->addWidget(w);
    spin->setLbwAccessKeys("t");
    spin->setCurrentValue(42);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget has the focus only in an active window, so the test stops here if activation does
    // not come in time.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, lwtest::kStateWaitMs));
    // Starting from the other box shows that it is the key that moves the focus into the spin box.
    other->setFocus();
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    auto *spinText = spin->findChild<QLineEdit *>("txtSpin");
    EXPECT_TRUE(spinText->hasFocus());
    EXPECT_EQ(spinText->selectedText(), "42");

    auto *lengthText = length->findChild<QLineEdit *>("txtNumber");
    lengthText->setFocus();
    // No value was set on this box, so the selection is the text it starts with.
    EXPECT_EQ(lengthText->selectedText(), "0.0");
}
} // namespace
