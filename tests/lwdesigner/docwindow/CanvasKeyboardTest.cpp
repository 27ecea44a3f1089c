// The canvas from the keyboard: a frame shows that it has the keyboard, and the Menu key and
// Shift+F10 open the context menu at the selection, not where the mouse pointer was left.
#include "DocWindowTestSupport.h"

#include "document/clsCollLayers.h"
#include "document/clsLayer.h"
#include "foundation/clsPreferences.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/docwindow/DocPicture.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace doctest;

namespace {
class CanvasKeyboard : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        // The main window's first activation shows neither Welcome nor Tip of the Day.
        modMisc::getPreferences()->setWelcomeWindowVisibililty(false);
        modMisc::getPreferences()->setTipsWindowVisibililty(false);
        main->show();
        window = openWindow(makeSampleLabel());
        ASSERT_NE(window, nullptr);
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
        window->editor().picDoc->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(window->editor().picDoc->hasFocus());
    }
    // Where the context menu opens when the key is pressed on the canvas; it is closed at once.
    QPoint menuOpenedBy(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QPoint opened(-1, -1);
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                opened = menu->pos();
                menu->close();
            }
        });
        QTest::keyClick(window->editor().picDoc, key, modifiers);
        return opened;
    }
    frmOUDoc *window = nullptr;
};

TEST_F(CanvasKeyboard, TheMenuKeyAndShiftF10OpenTheContextMenuAtTheSelection) {
    DocPicture *canvas = window->editor().picDoc;
    const QPoint shown = canvas->mapToGlobal(canvas->visibleRegion().boundingRect().topLeft());
    // The pointer far from the label.
    QCursor::setPos(canvas->mapToGlobal(QPoint(650, 450)));
    // Nothing selected: at the canvas's visible top left corner.
    EXPECT_EQ(menuOpenedBy(Qt::Key_Menu), shown);
    // P puts the keyboard on an object and Space selects it: the menu opens at its corner.
    QTest::keyClick(canvas, Qt::Key_P);
    QTest::keyClick(canvas, Qt::Key_Space);
    const auto selection = window->editor().getSelectedObjects();
    ASSERT_EQ(selection->getNumberOfObjects(), 1);
    const auto box = selection->getObjectItem(1)->getBoundingBox();
    const QPoint corner =
        canvas->mapToGlobal(canvas->fromScale(QPointF(box->getXMin(), box->getYMin())).toPoint());
    for (const auto &[key, modifiers] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        const QPoint opened = menuOpenedBy(key, modifiers);
        EXPECT_LE((opened - corner).manhattanLength(), 2)
            << key << ": " << opened.x() << "," << opened.y() << " not " << corner.x() << ","
            << corner.y();
    }
}

} // namespace
