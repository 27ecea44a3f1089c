// The window kit below every window library: the scripted dialog runner, focus-out validation,
// the update freeze, and the icon table against what the icon theme holds.
#include "TestSupport.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/FocusValidation.h"
#include "platform/uiwidgets/ScopedUpdateFreeze.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "platform/uiwidgets/modIcons.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {
TEST(DialogRunner, ScriptedAnswersActOnTheShownDialogInTurn) {
    common::ScriptedDialogRunner runner;
    runner.addAnswer([](QDialog &dialog) {
        EXPECT_TRUE(dialog.isVisible()); // shown before it is answered
        dialog.findChild<QPushButton *>("cmdOk")->click();
    });
    QDialog dialog;
    dialog.setObjectName("frmSample");
    auto *ok = new QPushButton("OK", &dialog);
    ok->setObjectName("cmdOk");
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    EXPECT_EQ(runner.run(dialog), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(runner.run(dialog), QDialog::Rejected); // no answer left: as Esc
    EXPECT_EQ(runner.shownDialogs(), QStringList({"frmSample", "frmSample"}));
}

TEST(FocusValidation, ARefusedValueKeepsTheFocusAndBlocksValidateAll) {
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *number = new QLineEdit(&dialog);
    auto *other = new QLineEdit(&dialog);
    layout->addWidget(number);
    layout->addWidget(other);
    common::FocusValidation validation;
    int checks = 0;
    validation.watch(number, [&] {
        ++checks;
        bool ok = false;
        number->text().toInt(&ok);
        return ok;
    });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
    number->setFocus();
    number->setText("12x");
    QTest::keyClick(number, Qt::Key_Tab);
    // The Tab moves the keyboard on at once; the refused box takes it back in a later turn.
    EXPECT_TRUE(lwtest::waitUntil([&] { return number->hasFocus(); }));
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(validation.validateAll());
    number->setText("12");
    EXPECT_TRUE(validation.validateAll());
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_TRUE(lwtest::waitUntil([&] { return other->hasFocus(); }));
}

TEST(ScopedUpdateFreeze, NestedFreezesEndWithPaintingOnEvenAfterTheWindowIsGone) {
    QWidget window;
    {
        common::ScopedUpdateFreeze outer(&window);
        EXPECT_FALSE(window.updatesEnabled());
        { common::ScopedUpdateFreeze inner(&window); }
        EXPECT_FALSE(window.updatesEnabled()); // still frozen by the outer one
    }
    EXPECT_TRUE(window.updatesEnabled());
    auto *gone = new QWidget;
    {
        common::ScopedUpdateFreeze freeze(gone);
        delete gone; // the guard must not touch it afterwards
    }
    common::ScopedUpdateFreeze none(nullptr);
}

TEST(ScopedUpdateFreeze, AFreezeWhileTheParentIsOffLeavesTheChildFollowingItsParent) {
    QWidget parent;
    auto *child = new QWidget(&parent);
    parent.setUpdatesEnabled(false); // as a container does while it lays its children out
    { common::ScopedUpdateFreeze freeze(child); }
    parent.setUpdatesEnabled(true);
    EXPECT_TRUE(child->updatesEnabled());
    // A window its owner switched off itself stays off.
    child->setUpdatesEnabled(false);
    { common::ScopedUpdateFreeze freeze(child); }
    EXPECT_FALSE(child->updatesEnabled());
}

// A document window that freezes its painting while it lays itself out on every resize.
class SelfArranging : public QWidget {
protected:
    void resizeEvent(QResizeEvent *event) override {
        common::ScopedUpdateFreeze freeze(this);
        QWidget::resizeEvent(event);
    }
};

TEST(ScopedUpdateFreeze, WindowsOfAMaximisedMdiAreaPaintAfterEverySwitch) {
    QMdiArea area;
    area.resize(640, 480);
    std::vector<SelfArranging *> windows;
    for (int i = 0; i < 3; ++i) {
        windows.push_back(new SelfArranging);
        QMdiSubWindow *child = area.addSubWindow(windows.back());
        child->resize(300, 200);
        if (i == 0)
            child->showMaximized();
        else
            child->show();
    }
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area, lwtest::kStateWaitMs));
    for (int round = 0; round < 2; ++round)
        for (SelfArranging *window : windows) {
            area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
            QApplication::processEvents();
            EXPECT_TRUE(window->parentWidget()->isMaximized());
            for (SelfArranging *each : windows) EXPECT_TRUE(each->updatesEnabled());
        }
    area.tileSubWindows();
    QApplication::processEvents();
    for (SelfArranging *each : windows) EXPECT_TRUE(each->updatesEnabled());
}

TEST(Icons, EveryKeyHasABreezePicture) {
    modIcons::installIconTheme();
    std::set<std::string> keys;
    for (const auto &entry : modIcons::iconTable()) {
        EXPECT_TRUE(keys.insert(entry.key).second) << "twice: " << entry.key;
        EXPECT_TRUE(QIcon::hasThemeIcon(entry.themeName)) << entry.key << " -> " << entry.themeName;
        EXPECT_FALSE(modIcons::getIcon(entry.key).pixmap(16, 16).isNull()) << entry.key;
    }
    EXPECT_TRUE(modIcons::getIcon("NO SUCH KEY").isNull());
    EXPECT_TRUE(modIcons::getIconName("open").isEmpty()); // keys are exact upper case
}
} // namespace

// A caption's every access-key mark is gone from the name a screen reader reads, also where a
// caption marks two letters; a doubled mark stands for one ampersand.
TEST(AccessibleNames, ButtonsAreNamedByTheirCaptionsWithoutAccessKeyMarks) {
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    struct Case {
        const char *caption;
        const char *name;
    };
    const Case cases[] = {
        {"&Obtain image data from a sin&gle database field",
         "Obtain image data from a single database field"},
        {"&Build the path", "Build the path"},
        {"Save && &Close", "Save & Close"},
    };
    std::vector<QRadioButton *> buttons;
    for (const Case &c : cases) {
        buttons.push_back(new QRadioButton(QString::fromUtf8(c.caption), &dialog));
        layout->addWidget(buttons.back());
    }
    dialog.show();
    for (int showing = 1; showing <= 3; ++showing) { // named again at every showing
        modAccessibility::nameControls(&dialog);
        for (size_t i = 0; i < buttons.size(); ++i) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(buttons[i]);
            ASSERT_TRUE(face);
            EXPECT_EQ(face->text(QAccessible::Name).toStdString(), cases[i].name)
                << cases[i].caption << ", showing " << showing;
        }
    }
}
