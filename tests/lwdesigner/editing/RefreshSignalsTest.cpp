// The main window follows each document window through the window's signals: every user action
// on a window (a key on its canvas, a menu command, a zoom typed into the zoom box) refreshes the
// main window's state once, in the turn of the event loop after it, for that window and not
// another one.
#include "EditingTestSupport.h"
#include "MainWindowControls.h"

#include "foundation/clsPreferences.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

namespace {
using namespace edittest;

class RefreshSignals : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        modMisc::getPreferences()->setWelcomeWindowVisibililty(false);
        modMisc::getPreferences()->setTipsWindowVisibililty(false);
        main->show();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
        // A second window over the first one: the active one the actions go to.
        first = window;
        addRectangle(100, 100, 500, 400);
        window = openWindow(makeLabel());
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window, first);
        settle(); // what opening the windows asked for
    }
    // The main window's refreshes from here on: counted, and each shows its own window's caption
    // on that window's child window again, which this takes away.
    void forgetRefreshes() {
        for (frmOUDoc *w : {first, window}) w->subWindow()->setWindowTitle(QString());
        modRefreshUIControls::resetRefreshStatistics();
    }
    // The child windows a refresh ran for since forgetRefreshes.
    std::vector<QMdiSubWindow *> refreshed() const {
        std::vector<QMdiSubWindow *> children;
        for (frmOUDoc *w : {first, window})
            if (!w->subWindow()->windowTitle().isEmpty()) children.push_back(w->subWindow());
        return children;
    }
    // The keys go to the widget with the focus, as the user's do.
    static void press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        widget->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), widget);
        QTest::keyClick(widget, key, modifiers);
    }

    frmOUDoc *first = nullptr;
};

TEST_F(RefreshSignals, EachActionRefreshesTheMainWindowOnceForItsOwnWindow) {
    struct Action {
        const char *name;
        std::function<void()> run;
        std::function<bool()> happened; // what the user sees of the action
    };
    const Action actions[] = {
        {"Esc on the canvas clears the selection",
         [this] { press(window->editor().picDoc, Qt::Key_Escape); },
         [this] { return window->editor().selectedCount() == 0; }},
        {"Arrange > Align > Lefts from the menu",
         [this] { main->menuEntry(QStringLiteral("ObjectsAlignObjLeft"))->trigger(); },
         [this] {
             return objects()->getObjectItem(1)->getBoundingBox()->getX() ==
                    objects()->getObjectItem(2)->getBoundingBox()->getX();
         }},
        {"Delete from the menu",
         [this] { main->menuEntry(QStringLiteral("EditDelete"))->trigger(); },
         [this] { return objects()->getNumberOfObjects() == 0; }},
        {"A zoom typed into the zoom box",
         [this] {
             QComboBox *box = lwtest::zoomBox(*main);
             press(box, Qt::Key_A, Qt::ControlModifier); // the whole text, typed over
             QTest::keyClick(box, Qt::Key_Delete);
             QTest::keyClicks(box, QStringLiteral("250"));
             QTest::keyClick(box, Qt::Key_Return);
         },
         [this] { return window->document()->getZoomValue() == 250; }},
    };
    for (const Action &a : actions) {
        SCOPED_TRACE(a.name);
        objects()->clearAllObjects();
        addRectangle(100, 100, 500, 400);
        addRectangle(1000, 800, 600, 300);
        select({1, 2});
        window->editor().cancelInteraction();
        // The entries the program's refresh enables for two selected objects.
        for (const char *name : {"ObjectsAlignObjLeft", "EditDelete"})
            main->menuEntry(QString::fromLatin1(name))->setEnabled(true);
        settle();
        forgetRefreshes();
        a.run();
        settle();
        EXPECT_TRUE(a.happened());
        EXPECT_EQ(modRefreshUIControls::refreshCount(), 1);
        ASSERT_EQ(refreshed().size(), 1u);
        EXPECT_EQ(refreshed().front(), window->subWindow());
    }
}

TEST_F(RefreshSignals, EachWindowIsFollowedOnceWhateverIsActive) {
    // A change in the window behind refreshes for that window; each signal reaches the main
    // window once although the windows were made, activated and re-activated several times.
    main->documentArea()->setActiveSubWindow(first->subWindow());
    main->documentArea()->setActiveSubWindow(window->subWindow());
    settle();
    for (frmOUDoc *w : {first, window}) {
        for (void (frmOUDoc::*signal)() :
             {&frmOUDoc::documentChanged, &frmOUDoc::selectionChanged, &frmOUDoc::zoomChanged}) {
            forgetRefreshes();
            (w->*signal)();
            settle();
            EXPECT_EQ(modRefreshUIControls::refreshCount(), 1);
            ASSERT_EQ(refreshed().size(), 1u);
            EXPECT_EQ(refreshed().front(), w->subWindow());
        }
    }
}
} // namespace
