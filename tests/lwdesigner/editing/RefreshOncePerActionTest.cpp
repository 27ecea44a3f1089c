// The program's own refresh of the main window, with two document windows open: a drag on the
// canvas, a size typed into the position boxes or the band and a value changed in a property
// dialog and OK each refresh the main window's controls once, in the turn after the action, and for
// the window acted on.
#include "EditingTestSupport.h"
#include "MainWindowControls.h"

#include "foundation/clsPreferences.h"
#include "graphics/clsFillProperties.h"
#include "lwdesigner/controls/ucFillPattern.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"
#include "lwdesigner/mainwindow/modRefreshUIControls.h"
#include "objects/clsRectangle.h"
#include "platform/devices/Surface.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <functional>

namespace {
using namespace edittest;

class RefreshOncePerAction : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        modPropertyDialogs::registerPropertyDialogs();
        modMisc::getPreferences()->setWelcomeWindowVisibililty(false);
        modMisc::getPreferences()->setTipsWindowVisibililty(false);
        main->show();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
        // A second window over the first one: the one the actions go to.
        first = window;
        window = openWindow(makeLabel());
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window, first);
        window->centerViewArea(100);
        window->redisplayCanvas(100, true);
        modDocWindowSetup::selectTool(window->subWindow(), 1); // the pointer
        addRectangle(1000, 1000, 1000, 500);
        modSampleDocuments::addText(*window->document(), QStringLiteral("Étiquette"), 12, 100, 2000,
                                    1500, 400);
        select({1});
        modRefreshUIControls::refreshAllControls(main.get(), window);
        settle();
    }
    // The turns of the event loop the action's own events and timers take, then the refresh
    // they asked for.
    void settle() const {
        for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
        EditingFixture::settle();
    }
    // One mouse event on the canvas at a point in mils, then the turn it ends.
    void mouse(QEvent::Type type, double x, double y, Qt::MouseButton button,
               Qt::MouseButtons held) {
        const devices::Surface *canvas = window->editor().picDoc->surface();
        const QPointF pixel(canvas->pixelX(x), canvas->pixelY(y));
        QMouseEvent event(type, pixel, window->editor().picDoc->mapToGlobal(pixel), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(window->editor().picDoc, &event);
        settle();
    }
    // A width typed into the band's width box over what it held, and Return.
    void typeWidth(const QString &typed) {
        QLineEdit *box = lwtest::bandBox(*main, "txtWidth");
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        box->del();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    int32_t left() const { return objects()->getObjectItem(1)->getBoundingBox()->getX(); }
    int32_t fillPattern() const {
        const auto rectangle =
            std::dynamic_pointer_cast<clsRectangle>(objects()->getObjectItem(1)->getObjectData());
        return rectangle ? rectangle->getFillProperties()->getFillPattern() : -1;
    }
    // A key that moves the list to another pattern: down, or up from the last.
    static Qt::Key fillPatternKey(const QComboBox *patterns) {
        return patterns->currentIndex() + 1 < patterns->count() ? Qt::Key_Down : Qt::Key_Up;
    }
    int32_t width() const { return objects()->getObjectItem(1)->getBoundingBox()->getWidth(); }

    frmOUDoc *first = nullptr;
    qsizetype dialogsBefore = 0;
    int32_t fillBefore = -1;
};

TEST_F(RefreshOncePerAction, EachUserActionRefreshesTheMainWindowOnce) {
    struct Action {
        const char *name;
        int32_t selected; // the object selected first: the rectangle 1 or the text 2
        std::function<void()> run;
        std::function<bool()> happened; // what the user sees of the action on the label
    };
    const Action actions[] = {
        {"a drag of the selected rectangle on the canvas", 1,
         [this] {
             mouse(QEvent::MouseButtonPress, 1500, 1250, Qt::LeftButton, Qt::LeftButton);
             for (int i = 1; i <= 4; ++i)
                 mouse(QEvent::MouseMove, 1500 + i * 150, 1250, Qt::NoButton, Qt::LeftButton);
             mouse(QEvent::MouseButtonRelease, 2100, 1250, Qt::LeftButton, Qt::NoButton);
         },
         [this] { return left() > 1400; }},
        {"a width typed into the position boxes and Return", 1,
         [this] { typeWidth(QStringLiteral("1,5")); }, [this] { return width() != 1000; }},
        {"a font size typed into the band and Return", 2,
         [this] {
             QComboBox *box = lwtest::bandControl<ucFontSize>(*main, "ucFontSize1")->box();
             box->setFocus(Qt::MouseFocusReason);
             box->lineEdit()->selectAll();
             QTest::keyClick(box, Qt::Key_9);
             QTest::keyClick(box, Qt::Key_Return);
         },
         [this] { return window->editor().getSelectedObjects()->getProperty(6).toInt() == 9; }},
        {"another fill pattern chosen in the rectangle's property dialog and OK", 1,
         [this] {
             fillBefore = fillPattern();
             runner->addAnswer([](QDialog &dialog) {
                 QComboBox *patterns =
                     dialog.findChild<ucFillPattern *>(QStringLiteral("ucFillPattern1"))->list();
                 patterns->setFocus(Qt::MouseFocusReason);
                 QTest::keyClick(patterns, fillPatternKey(patterns));
                 dialog.findChild<QAbstractButton *>(QStringLiteral("cmdOk"))->click();
             });
             main->menuEntry(QStringLiteral("EditProperties"))->trigger();
         },
         [this] {
             return runner->shownDialogs().size() == dialogsBefore + 1 &&
                    fillPattern() != fillBefore;
         }},
    };
    for (const Action &a : actions) {
        SCOPED_TRACE(a.name);
        select({a.selected});
        modRefreshUIControls::refreshAllControls(main.get(), window);
        settle();
        dialogsBefore = runner->shownDialogs().size();
        const int records = history()->getBackwardHistoryCount();
        modRefreshUIControls::resetRefreshStatistics();
        a.run();
        settle();

        EXPECT_TRUE(a.happened());
        EXPECT_EQ(history()->getBackwardHistoryCount(), records + 1) << "one undo step";
        EXPECT_EQ(modRefreshUIControls::refreshCount(), 1);
        EXPECT_EQ(modRefreshUIControls::deepestRefresh(), 1) << "nothing re-enters the refresh";
        // The refresh ran for the window acted on: its Undo entry names the new step.
        EXPECT_TRUE(main->menuEntry(QStringLiteral("EditUndo"))->isEnabled());
    }
}
} // namespace

// Undo and Redo announce the change they give back as the record did: the controls a user reads
// (the position boxes, the band, the Arrange entries, Undo and Redo themselves) show the state
// after each step, refreshed once.
TEST_F(RefreshOncePerAction, UndoAndRedoOfEachKindOfRecordBringTheControlsUpToDate) {
    struct Kind {
        const char *name;
        int32_t selected; // the rectangle 1 or the text 2
        std::function<void()> run;
        std::function<QString()> shown; // what a control shows of the change
    };
    const Kind kinds[] = {
        {"an object changed: a width typed into the position boxes", 1,
         [this] { typeWidth(QStringLiteral("1,5")); },
         [this] { return lwtest::bandBox(*main, "txtWidth")->text(); }},
        {"a layer changed: a font size typed into the band", 2,
         [this] {
             QComboBox *box = lwtest::bandControl<ucFontSize>(*main, "ucFontSize1")->box();
             box->setFocus(Qt::MouseFocusReason);
             box->lineEdit()->selectAll();
             QTest::keyClick(box, Qt::Key_9);
             QTest::keyClick(box, Qt::Key_Return);
         },
         [this] {
             return lwtest::bandControl<ucFontSize>(*main, "ucFontSize1")->box()->currentText();
         }},
        {"an object moved in the stacking: Bring To Front", 2,
         [this] { main->menuEntry(QStringLiteral("EditBF"))->trigger(); },
         [this] {
             return main->menuEntry(QStringLiteral("EditBF"))->isEnabled() ? QStringLiteral("can")
                                                                           : QStringLiteral("top");
         }},
    };
    const auto entry = [this](const char *name) {
        return main->menuEntry(QString::fromLatin1(name))->isEnabled();
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        history()->assignObject(clsEditHistory());
        select({k.selected});
        modRefreshUIControls::refreshAllControls(main.get(), window);
        main->propertyBand()->showState();
        settle();
        const QString before = k.shown();
        k.run();
        settle();
        ASSERT_EQ(history()->getBackwardHistoryCount(), 1);
        const QString after = k.shown();
        ASSERT_NE(after, before);

        modRefreshUIControls::resetRefreshStatistics();
        main->menuEntry(QStringLiteral("EditUndo"))->trigger();
        settle();
        EXPECT_EQ(k.shown(), before);
        EXPECT_FALSE(entry("EditUndo"));
        EXPECT_TRUE(entry("EditRedo"));
        EXPECT_EQ(modRefreshUIControls::refreshCount(), 1);

        modRefreshUIControls::resetRefreshStatistics();
        main->menuEntry(QStringLiteral("EditRedo"))->trigger();
        settle();
        EXPECT_EQ(k.shown(), after);
        EXPECT_TRUE(entry("EditUndo"));
        EXPECT_FALSE(entry("EditRedo"));
        EXPECT_EQ(modRefreshUIControls::refreshCount(), 1);
    }
}
