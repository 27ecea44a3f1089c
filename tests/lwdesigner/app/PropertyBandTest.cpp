// The property band of the main window used as a user uses it: the object clicked on the canvas,
// a value typed into a position box and Enter. Values outside what an object can take are refused
// with their message and the box shows the object's value again; an edit leaves Undo, not Redo,
// enabled at once.
#include "DesignerAppFixture.h"

#include "document/ObjectType.h"
#include "document/clsCollLayers.h"
#include "document/clsEditHistory.h"
#include "document/clsLBWFile.h"
#include "document/clsLayer.h"
#include "document/clsUnicodeData.h"
#include "graphics/modAngle.h"
#include "lwdesigner/controls/ucDrawWidth.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/docwindow/DocPicture.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolBar>

namespace {
using apptest::DesignerApp;

class PropertyBand : public DesignerApp {
protected:
    void SetUp() override {
        DesignerApp::SetUp();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), 5000));
        window = openWindow(doctest::makeSampleLabel());
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        // The rectangle of the sample label (150, 500, 900 x 500 mils), clicked in its middle.
        const devices::Surface *canvas = window->picDoc->surface();
        QTest::mouseClick(window->picDoc, Qt::LeftButton, {},
                          QPoint(canvas->pixelX(600), canvas->pixelY(750)));
        QApplication::processEvents();
        ASSERT_EQ(window->getSelectedObjects()->getNumberOfObjects(), 1);
        rectangle = window->getSelectedObjects()->getObjectItem(1);
        ASSERT_TRUE(main->txtWidth->isEnabled());
    }
    // Clicked into, its text typed over, then Enter: the keys go to the box with the focus.
    void type(QLineEdit *box, const QString &text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        box->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        settle();
    }
    QString bounds() const {
        const auto box = rectangle->getBoundingBox();
        return QStringLiteral("%1,%2 %3x%4")
            .arg(box->getX())
            .arg(box->getY())
            .arg(box->getWidth())
            .arg(box->getHeight());
    }
    int records() const {
        return window->getDocumentData()->getDocumentHistory()->getBackwardHistoryCount();
    }
    frmOUDoc *window = nullptr;
    clsObjectPtr rectangle;
};

TEST_F(PropertyBand, ValuesAnObjectCannotTakeAreRefusedWithTheirMessageAndTheBoxShowsItsValue) {
    emit main->ucMeasuringUnit1->MeasuringUnitChanged(1); // inches
    ASSERT_EQ(main->txtWidth->text(), QStringLiteral("0.9"));
    struct Case {
        QLineEdit *box;
        const char *typed;
        const char *title; // of the message; "" when the value is taken
        const char *after;
    };
    const Case cases[] = {
        {main->txtWidth, "-5", "Invalid Width", "150,500 900x500"},
        {main->txtWidth, "0", "Invalid Width", "150,500 900x500"},
        {main->txtHeight, "51", "Invalid Width", "150,500 900x500"},
        {main->txtLeftPos, "999999", "Invalid Position", "150,500 900x500"},
        {main->txtTopPos, "-51", "Invalid Position", "150,500 900x500"},
        {main->txtWidth, "50", "", "150,500 50000x500"},       // the largest size
        {main->txtLeftPos, "-50", "", "-50000,500 50000x500"}, // and place
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
        const QString shown = c.box->text();
        const int before = records();
        messages->clear();
        type(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(bounds(), QString::fromLatin1(c.after));
        if (*c.title) {
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->shown().front().title, QString::fromLatin1(c.title));
            EXPECT_EQ(c.box->text(), shown) << "the object's value again";
            EXPECT_EQ(records(), before);
        } else {
            EXPECT_TRUE(messages->shown().empty());
            EXPECT_EQ(records(), before + 1);
        }
    }
}

TEST_F(PropertyBand, AnEditThroughAPositionBoxEnablesUndoAndNotRedoAtOnce) {
    QAction *undo = main->menuEntry(QStringLiteral("EditUndo"));
    QAction *redo = main->menuEntry(QStringLiteral("EditRedo"));
    type(main->txtLeftPos, QStringLiteral("2")); // inches
    EXPECT_EQ(bounds(), QStringLiteral("2000,500 900x500"));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(main->toolbarButton(QStringLiteral("UNDO"))->isEnabled());
    EXPECT_FALSE(main->toolbarButton(QStringLiteral("REDO"))->isEnabled());
    // Undo, then the same through the band again.
    undo->trigger();
    settle();
    EXPECT_EQ(bounds(), QStringLiteral("150,500 900x500"));
    EXPECT_TRUE(redo->isEnabled());
    type(main->txtTopPos, QStringLiteral("0.7"));
    EXPECT_EQ(bounds(), QStringLiteral("150,700 900x500"));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
}
} // namespace

namespace {
TEST_F(PropertyBand, TheColourChooserPicksTheColourClickedOnTheCanvas) {
    QLabel *chooser = main->findChild<QLabel *>(QStringLiteral("imgColorPicker"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->toolTip(), QStringLiteral("Color Chooser"));
    ASSERT_TRUE(chooser->isEnabled());
    QTest::mouseClick(chooser, Qt::LeftButton);
    EXPECT_EQ(modShellState::currentTool(), 7);
    for (QAction *button : main->tlbToolBoxObjects->actions()) EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(window->picDoc->cursor().hotSpot(), QPoint(8, 19)) << "the picker's cursor";
    // The sample's rectangle is filled with 0x3080E0 (blue, green, red from the high byte).
    const devices::Surface *canvas = window->picDoc->surface();
    QTest::mouseClick(window->picDoc, Qt::LeftButton, {},
                      QPoint(canvas->pixelX(400), canvas->pixelY(700)));
    EXPECT_EQ(main->foregroundColor(), 0x3080E0);
}
} // namespace

namespace {
// The band's boxes as their texts need them: every box as tall as its neighbours, the widest
// text each box can show shown whole.
TEST_F(PropertyBand, TheBandsBoxesAreAsTallAsTheirNeighboursAndShowTheirTextsWhole) {
    // A line's width shows in the line-width box.
    main->ucDrawWidth1->setDrawWidth(1); // 0.07 pt
    QApplication::processEvents();
    const auto textFits = [](QComboBox *box, const QString &text) {
        const QLineEdit *edit = box->lineEdit();
        return edit->fontMetrics().horizontalAdvance(text) <= edit->contentsRect().width() - 4;
    };
    QComboBox *width = main->ucDrawWidth1->findChild<QComboBox *>();
    ASSERT_NE(width, nullptr);
    ASSERT_TRUE(width->currentText().endsWith(QStringLiteral("07 pt")));
    for (const QString &text : {width->currentText(), QStringLiteral("Hairline")})
        EXPECT_TRUE(textFits(width, text)) << text.toStdString() << " in " << width->width();
    QComboBox *name = main->ucFontName1->findChild<QComboBox *>();
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(textFits(name, QStringLiteral("Times New Roman"))) << name->width();
    // The boxes as the user sees them (each control's own combo box).
    const int height = main->ucFontSize1->findChild<QComboBox *>()->height();
    EXPECT_EQ(name->height(), height);
    EXPECT_EQ(width->height(), height);
    EXPECT_EQ(main->ucMeasuringUnit1->findChild<QComboBox *>()->height(), height);
}
// Tab and Shift+Tab leave the canvas for the band (the only other pane here), whose first control
// takes the keyboard; F12 there brings it back to the canvas.
TEST_F(PropertyBand, TabAndShiftTabTakeTheKeyboardFromTheCanvasIntoTheBand) {
    ASSERT_TRUE(main->fraBand->isVisible());
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        window->picDoc->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(window->picDoc->hasFocus());
        // The key comes up where the keyboard went, as a window system sends it.
        const Qt::Key key = modifiers ? Qt::Key_Backtab : Qt::Key_Tab;
        QTest::keyPress(window->picDoc, key, modifiers);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyRelease(focus, key, modifiers);
        focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(main->fraBand->isAncestorOf(focus))
            << int(modifiers) << ": " << focus->objectName().toStdString();
        QTest::keyClick(focus, Qt::Key_F12);
        EXPECT_TRUE(window->picDoc->hasFocus()) << int(modifiers);
    }
}

// A text and a picture selected together, the text the active one, take an angle typed into the
// free angle box; the picture turns only by quarter turns and shows 1 degree unturned. Saved and
// opened again, each is as it showed: the picture was once opened a quarter turned, as an older
// document's count of quarter turns.
TEST_F(PropertyBand, AnAngleTypedForATextAndAPictureTogetherOpensAgainAsTheyShowed) {
    const devices::Surface *canvas = window->picDoc->surface();
    QTest::mouseClick(window->picDoc, Qt::LeftButton, {},
                      QPoint(canvas->pixelX(2400), canvas->pixelY(750))); // the picture
    QTest::mouseClick(window->picDoc, Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(canvas->pixelX(1150), canvas->pixelY(250))); // the text
    settle();
    const auto selection = window->getSelectedObjects();
    ASSERT_EQ(selection->getNumberOfObjects(), 2);
    // The band shows the free angle box for the active text, named as a reader hears it.
    QLineEdit *angle = nullptr;
    lwtest::waitUntil([&] {
        for (QLineEdit *box : main->fraBand->findChildren<QLineEdit *>()) {
            QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(box);
            if (box->isVisible() && seen && seen->role() == QAccessible::EditableText &&
                seen->text(QAccessible::Name) == QLatin1String("Angle"))
                angle = box;
        }
        return angle != nullptr;
    });
    ASSERT_NE(angle, nullptr) << "the free angle box for the active text";
    type(angle, QStringLiteral("1"));
    for (int i = 1; i <= 2; ++i)
        ASSERT_EQ(selection->getObjectItem(i)->getProperty(5).toDouble(), 1.0) << i;

    const QString path = temp.filePath(QStringLiteral("turned"));
    files->queueSave(path, 1);
    main->menuEntry(QStringLiteral("FileSaveAs"))->trigger();
    QApplication::processEvents();
    clsUnicodeData data;
    ASSERT_TRUE(data.readFromFile(path + QStringLiteral(".lbw")));
    clsLBWFile file;
    ASSERT_EQ(file.readObject(data.getOriginalData()), 0);
    auto reopened = file.getDocumentData();
    const auto objects = reopened->getDesigns()
                             ->getCurrentDesign()
                             ->getCurrentLayers()
                             ->getCurrentLayer()
                             ->getObjects();
    int pictures = 0;
    for (int i = 1; i <= objects->getNumberOfObjects(); ++i) {
        const auto object = objects->getObjectItem(i);
        const double read = object->getProperty(5).toDouble();
        if (object->getObjectType() == int32_t(ObjectType::Image)) {
            ++pictures;
            EXPECT_EQ(modAngle::getOrientationIndex(read), 0) << read << " degrees";
        } else if (object->getObjectType() == int32_t(ObjectType::Text)) {
            EXPECT_EQ(read, 1.0);
        }
    }
    EXPECT_EQ(pictures, 1);
    // And saved again from what was opened, the same bytes.
    clsLBWFile again;
    again.setDocumentData(reopened);
    EXPECT_TRUE(again.writeObject() == data.getOriginalData()) << "saved again, other bytes";
}

// The canvas and the room round it as the main window shows them (as far as its document window
// shows): the picture of that part of the screen, and how many of its pixels lie round the
// canvas and have the colour.
struct CanvasSurround {
    QImage shown;
    int ringPixelsOf(const QColor &colour) const {
        int found = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                found += !canvas.contains(x, y) && QColor(shown.pixel(x, y)) == colour;
        return found;
    }
    QImage canvasPicture() const { return shown.copy(canvas); }
    QRect canvas; // in the picture
};

CanvasSurround shownRound(frmMain *main, frmOUDoc *window, int margin) {
    QApplication::processEvents();
    const QRect canvas = window->picDoc->geometry();
    const QRect part =
        canvas.adjusted(-margin, -margin, margin, margin) & window->visibleRegion().boundingRect();
    const QPoint at = window->mapTo(main, part.topLeft());
    const QImage shown =
        main->screen()
            ->grabWindow(main->winId(), at.x(), at.y(), part.width(), part.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    return {shown, (canvas & part).translated(-part.topLeft())};
}

// A frame round the canvas, outside it, shows that the canvas has the keyboard: Tab takes the
// keyboard into the band and the frame goes, F12 brings it back and the frame with it; the
// canvas itself shows the same picture all along.
TEST_F(PropertyBand, AFrameRoundTheCanvasShowsWhileTheCanvasHasTheKeyboard) {
    DocPicture *canvas = window->picDoc;
    ASSERT_TRUE(canvas->hasFocus());
    const QColor highlight = canvas->palette().color(QPalette::Highlight);
    constexpr int kFrame = 2;
    const CanvasSurround focused = shownRound(main.get(), window, kFrame);
    ASSERT_FALSE(focused.shown.isNull());
    // The whole room round the canvas, as far as it shows.
    const int ring = focused.shown.width() * focused.shown.height() -
                     focused.canvas.width() * focused.canvas.height();
    ASSERT_GT(ring, 2 * kFrame * (canvas->width() / 2));
    EXPECT_EQ(focused.ringPixelsOf(highlight), ring);

    // The key comes up where the keyboard went, as a window system sends it.
    QTest::keyPress(canvas, Qt::Key_Tab);
    QWidget *band = QApplication::focusWidget();
    ASSERT_NE(band, nullptr);
    QTest::keyRelease(band, Qt::Key_Tab);
    ASSERT_TRUE(main->fraBand->isAncestorOf(band)) << band->objectName().toStdString();
    const CanvasSurround left = shownRound(main.get(), window, kFrame);
    EXPECT_EQ(left.ringPixelsOf(highlight), 0);
    EXPECT_EQ(left.canvasPicture(), focused.canvasPicture());

    QTest::keyClick(band, Qt::Key_F12);
    ASSERT_TRUE(canvas->hasFocus());
    const CanvasSurround back = shownRound(main.get(), window, kFrame);
    EXPECT_EQ(back.ringPixelsOf(highlight), ring);
    EXPECT_EQ(back.shown, focused.shown);
}
} // namespace
