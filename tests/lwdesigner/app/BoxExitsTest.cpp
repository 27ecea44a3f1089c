// Every way out of a box of the property band other than Tab and Enter, as a user takes it with
// the keyboard still in the box: a shortcut (Ctrl+S), a click on the toolbar's Save button and a
// click on the document window's close button. Each takes the typed text first, so that what it
// does acts on what the box shows, or refuses the text, saying why once, and does nothing else.
#include "DesignerAppFixture.h"
#include "MainWindowControls.h"

#include "document/clsCollLayers.h"
#include "document/clsLBWFile.h"
#include "document/clsLayer.h"
#include "document/clsUnicodeData.h"
#include "lwdesigner/controls/ucDrawWidth.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"

#include "WaitBounds.h"

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {
using apptest::DesignerApp;

class BoxExits : public DesignerApp {
protected:
    void SetUp() override {
        DesignerApp::SetUp();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
        window = openWindow(doctest::makeSampleLabel());
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        emit lwtest::bandControl<ucMeasuringUnit>(*main, "ucMeasuringUnit1")
            ->MeasuringUnitChanged(1); // inches
        settle();
    }
    // The object under the canvas point (mils), clicked.
    void select(int x, int y) {
        const devices::Surface *canvas = window->editor().picDoc->surface();
        QTest::mouseClick(window->editor().picDoc, Qt::LeftButton, {},
                          QPoint(canvas->pixelX(x), canvas->pixelY(y)));
        settle();
        ASSERT_EQ(window->editor().getSelectedObjects()->getNumberOfObjects(), 1);
    }
    // Clicked into, its text typed over key by key; the keyboard stays in the box.
    static void typeIn(QWidget *box, const QString &text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // The rectangle of the sample label (150, 500, 900 x 500 mils).
    clsObjectPtr rectangle() const {
        const auto objects = window->editor().getDocLayers()->getCurrentLayer()->getObjects();
        for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i)
            if (objects->getObjectItem(i)->getBoundingBox()->getY() == 500 &&
                objects->getObjectItem(i)->getBoundingBox()->getHeight() == 500 &&
                objects->getObjectItem(i)->getBoundingBox()->getWidth() != 700)
                return objects->getObjectItem(i);
        return nullptr;
    }
    // The left, top and line width of the saved file's objects, "x,y w" each.
    QStringList saved(const QString &path) const {
        clsUnicodeData data;
        if (!data.readFromFile(path)) return {};
        clsLBWFile file;
        if (file.readObject(data.getOriginalData()) != 0) return {};
        const auto objects = file.getDocumentData()
                                 ->getDesigns()
                                 ->getCurrentDesign()
                                 ->getCurrentLayers()
                                 ->getCurrentLayer()
                                 ->getObjects();
        QStringList all;
        for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
            const auto object = objects->getObjectItem(i);
            all << QStringLiteral("%1,%2 %3")
                       .arg(object->getBoundingBox()->getX())
                       .arg(object->getBoundingBox()->getY())
                       .arg(object->getProperty(9).toDouble(), 0, 'f', 1);
        }
        return all;
    }
    QWidget *saveButton() const {
        auto *bar = lwtest::windowPart<QToolBar>(*main, "tlbMenuOptions");
        return bar->widgetForAction(main->toolbarButton(QStringLiteral("SAVE")));
    }
    // The document window's own close button, clicked.
    void clickCloseButton() const {
        QMdiSubWindow *sub = window->subWindow();
        QStyleOptionTitleBar option;
        option.initFrom(sub);
        option.rect = QRect(0, 0, sub->width(),
                            sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
        option.subControls = QStyle::SC_All;
        option.titleBarFlags = sub->windowFlags();
        option.titleBarState = int(sub->windowState());
        option.text = sub->windowTitle();
        const QRect close = sub->style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                         QStyle::SC_TitleBarCloseButton, sub);
        ASSERT_TRUE(close.isValid());
        QTest::mouseClick(sub, Qt::LeftButton, {}, close.center());
        QApplication::processEvents();
    }

    frmOUDoc *window = nullptr;
};

// Ctrl+S and the toolbar's Save button take the band's left box and line width first: the file
// saved holds what the box shows (they once saved the place and width from before the typing).
TEST_F(BoxExits, CtrlSAndTheToolbarsSaveTakeTheBandsBoxesFirst) {
    select(600, 750);
    const QString path = temp.filePath(QStringLiteral("exits.lbw"));
    saveAs(QStringLiteral("exits"));
    ASSERT_TRUE(
        saved(path).contains(QStringLiteral("150,500 ") +
                             QString::number(rectangle()->getProperty(9).toDouble(), 'f', 1)));
    QWidget *left = lwtest::bandBox(*main, "txtLeftPos");
    QWidget *lineWidth = lwtest::bandControl<ucDrawWidth>(*main, "ucDrawWidth1")->box();
    struct Way {
        const char *name;
        std::function<void()> take;
    };
    const Way ways[] = {
        {"Ctrl+S",
         [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
        {"the toolbar's Save", [this] { QTest::mouseClick(saveButton(), Qt::LeftButton); }},
    };
    int step = 0;
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        ++step;
        messages->clear();
        const QString x = QStringLiteral("0.%1").arg(20 + step * 5); // 0.25, 0.3
        const QString width = QStringLiteral("%1 pt").arg(step + 1); // 2 pt, 3 pt
        typeIn(left, x);
        way.take();
        settle();
        typeIn(lineWidth, width);
        way.take();
        settle();
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_FALSE(window->document()->getDocumentHistory()->needToSave());
        const double mils = (step + 1) * 1000.0 / 72;
        EXPECT_TRUE(saved(path).contains(
            QStringLiteral("%1,500 %2").arg(200 + step * 50).arg(mils, 0, 'f', 1)))
            << saved(path).join(u'|').toStdString();
    }

    // Refused, the text keeps the save from acting: the file stays as it was.
    const QStringList before = saved(path);
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        messages->clear();
        typeIn(left, QStringLiteral("abc"));
        way.take();
        settle();
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(messages->shown()[0].text.startsWith(QStringLiteral("\"abc\" is not a length")))
            << messages->shown()[0].text.toStdString();
        EXPECT_EQ(saved(path), before);
        EXPECT_EQ(lwtest::bandBox(*main, "txtLeftPos")->text(), QStringLiteral("0.3"));
    }
}

// The font size box is taken before the toolbar's Save as well.
TEST_F(BoxExits, TheToolbarsSaveTakesTheFontSizeFirst) {
    select(1150, 250); // the text
    saveAs(QStringLiteral("font"));
    QWidget *fontSize = lwtest::bandControl<ucFontSize>(*main, "ucFontSize1")->focusProxy();
    typeIn(fontSize, QStringLiteral("21"));
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(lwtest::bandControl<ucFontSize>(*main, "ucFontSize1")->focusProxy()->hasFocus(),
              true);
    EXPECT_FALSE(window->document()->getDocumentHistory()->needToSave())
        << "the size was taken before the save, not after it";
    const auto objects = window->editor().getSelectedObjects();
    EXPECT_EQ(objects->getObjectItem(1)->getProperty(6).toDouble(), 21);
}

// The document window's close button takes the typed place first: the document has changed and
// the user is asked whether to save it (the window once closed with the typed place lost and no
// question); a text refused keeps the window open.
TEST_F(BoxExits, TheDocumentWindowsCloseButtonTakesTheTypedPlaceFirst) {
    select(600, 750);
    QWidget *left = lwtest::bandBox(*main, "txtLeftPos");
    typeIn(left, QStringLiteral("abc"));
    clickCloseButton();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith(QStringLiteral("\"abc\" is not a length")));
    ASSERT_EQ(main->documentArea()->subWindowList().size(), 1);

    messages->clear();
    typeIn(left, QStringLiteral("0.75"));
    messages->queueAnswer(ui::IDCANCEL);
    clickCloseButton();
    ASSERT_EQ(messages->shown().size(), 1u) << "the save question";
    EXPECT_EQ(main->documentArea()->subWindowList().size(), 1) << "cancelled";
    EXPECT_EQ(rectangle()->getBoundingBox()->getX(), 750);
    EXPECT_TRUE(window->document()->getDocumentHistory()->needToSave());
}
} // namespace
