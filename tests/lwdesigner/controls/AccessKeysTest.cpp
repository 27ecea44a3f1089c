// The access keys of every control that offers them: Alt with one of the keys, pressed anywhere
// in the window, moves the focus into the control's working part.
#include "lwdesigner/controls/ucAngle.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucArcSpan.h"
#include "lwdesigner/controls/ucColorBox.h"
#include "lwdesigner/controls/ucColorBoxes.h"
#include "lwdesigner/controls/ucColorCells.h"
#include "lwdesigner/controls/ucColorPlane.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucDrawPattern.h"
#include "lwdesigner/controls/ucDrawWidth.h"
#include "lwdesigner/controls/ucFillPattern.h"
#include "lwdesigner/controls/ucFilteredText.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucGradientPattern.h"
#include "lwdesigner/controls/ucHexBox.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "lwdesigner/controls/ucListSelection.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/controls/ucSize.h"
#include "lwdesigner/controls/ucSizes.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "text/widgets/ucSpinText.h"

#include "WaitBounds.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {
using Maker = std::function<QWidget *(QWidget *parent)>;
template <typename T> Maker make() {
    return [](QWidget *parent) { return new T(parent); };
}

TEST(AccessKeys, EveryControlWithAccessKeysTakesTheFocusOnAlt) {
    const std::vector<Maker> controls = {
        make<ucAngle>(),         make<ucAngleBox>(),    make<ucArcSpan>(),
        make<ucColorBox>(),      make<ucColorBoxes>(),  make<ucColorCells>(),
        make<ucColorPlane>(),    make<ucDimensions>(),  make<ucDrawPattern>(),
        make<ucDrawWidth>(),     make<ucFillPattern>(), make<ucFilteredText>(),
        make<ucFontName>(),      make<ucFontSize>(),    make<ucGradientPattern>(),
        make<ucHexBox>(),        make<ucHyperlink>(),   make<ucListSelection>(),
        make<ucMeasuringUnit>(), make<ucSize>(),        make<ucSizes>(),
        make<ucSpinText>(),      make<ucTextbox>(),
    };
    int withKeys = 0;
    for (const Maker &maker : controls) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QLineEdit(&window);
        layout->addWidget(other);
        QWidget *control = maker(&window);
        layout->addWidget(control);
        const char *type = control->metaObject()->className();
        if (control->metaObject()->indexOfProperty("lbwAccessKeys") < 0) continue;
        ++withKeys;
        ASSERT_TRUE(control->setProperty("lbwAccessKeys", QStringLiteral("kq"))) << type;
        EXPECT_EQ(control->property("lbwAccessKeys").toString(), "kq") << type;
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, lwtest::kStateWaitMs));
        for (const Qt::Key key : {Qt::Key_K, Qt::Key_Q}) {
            other->setFocus();
            QTest::keyClick(&window, key, Qt::AltModifier);
            const QWidget *focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && control->isAncestorOf(focus)) << type;
        }
        // Other keys leave the focus where it is; cleared keys do nothing.
        other->setFocus();
        QTest::keyClick(&window, Qt::Key_J, Qt::AltModifier);
        EXPECT_TRUE(other->hasFocus()) << type;
        control->setProperty("lbwAccessKeys", QString());
        QTest::keyClick(&window, Qt::Key_K, Qt::AltModifier);
        EXPECT_TRUE(other->hasFocus()) << type;
    }
    // The spin box, filtered text, rotation picker, hex and colour boxes, line-width and the
    // three pattern pickers.
    EXPECT_EQ(withKeys, 9);
}

// A caption's access key, and the Tab key from the control before, lead into the part of a
// control the user types or chooses in, never to a composite that takes no keys itself (the
// windows are named and their captions led into their controls as the programs do it).
TEST(AccessKeys, ACaptionsAccessKeyAndTabLeadIntoTheControl) {
    modAccessibility::install();
    const std::vector<Maker> controls = {
        make<ucAngle>(),      make<ucAngleBox>(),  make<ucArcSpan>(),       make<ucColorBox>(),
        make<ucDimensions>(), make<ucDrawWidth>(), make<ucFilteredText>(),  make<ucFontName>(),
        make<ucFontSize>(),   make<ucHexBox>(),    make<ucMeasuringUnit>(), make<ucSize>(),
        make<ucSizes>(),      make<ucSpinText>(),  make<ucTextbox>(),
    };
    for (const Maker &maker : controls) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QLineEdit(&window);
        layout->addWidget(other);
        auto *caption = new QLabel(QStringLiteral("&Value"), &window);
        layout->addWidget(caption);
        QWidget *control = maker(&window);
        layout->addWidget(control);
        caption->setBuddy(control);
        const char *type = control->metaObject()->className();
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, lwtest::kStateWaitMs));
        const auto reachedControl = [&] {
            const QWidget *focus = QApplication::focusWidget();
            return focus && (focus == control || control->isAncestorOf(focus)) &&
                   focus->focusPolicy() != Qt::NoFocus;
        };
        other->setFocus();
        QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
        EXPECT_TRUE(reachedControl()) << type << " by its caption";
        other->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(reachedControl()) << type << " by Tab";
    }
    modAccessibility::uninstall();
}
} // namespace
