// The property band of the main window used as a user uses it: the object clicked on the canvas,
// a value typed into a position box and Enter. Values outside what an object can take are refused
// with their message and the box shows the object's value again; an edit leaves Undo, not Redo,
// enabled at once.
#include "DesignerAppFixture.h"
#include "MainWindowControls.h"
#include "PlatformIntervals.h"
#include "TestSupport.h"

#include "document/ObjectType.h"
#include "document/clsCollLayers.h"
#include "document/clsEditHistory.h"
#include "document/clsLBWFile.h"
#include "document/clsLayer.h"
#include "document/clsUnicodeData.h"
#include "foundation/modFilePaths.h"
#include "graphics/modAngle.h"
#include "lwdesigner/controls/ucDrawWidth.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucMeasuringUnit.h"
#include "lwdesigner/docwindow/DocPicture.h"
#include "objects/clsLine.h"
#include "objects/clsText.h"
#include "platform/uiwidgets/CaptionFont.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/modL10.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QRegion>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <QToolBar>
#include <algorithm>
#include <functional>

namespace {
using apptest::DesignerApp;

class PropertyBand : public DesignerApp {
protected:
    void SetUp() override {
        DesignerApp::SetUp();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
        window = openWindow(doctest::makeSampleLabel());
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        // The rectangle of the sample label (150, 500, 900 x 500 mils), clicked in its middle.
        const devices::Surface *canvas = window->editor().picDoc->surface();
        QTest::mouseClick(window->editor().picDoc, Qt::LeftButton, {},
                          QPoint(canvas->pixelX(600), canvas->pixelY(750)));
        QApplication::processEvents();
        ASSERT_EQ(window->editor().getSelectedObjects()->getNumberOfObjects(), 1);
        rectangle = window->editor().getSelectedObjects()->getObjectItem(1);
        ASSERT_TRUE(lwtest::bandBox(*main, "txtWidth")->isEnabled());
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
        return window->document()->getDocumentHistory()->getBackwardHistoryCount();
    }
    frmOUDoc *window = nullptr;
    clsObjectPtr rectangle;
};

// A refusal names the range the box takes, in the unit it shows.
TEST_F(PropertyBand, ValuesAnObjectCannotTakeAreRefusedWithTheirMessageAndTheBoxShowsItsValue) {
    emit lwtest::bandControl<ucMeasuringUnit>(*main, "ucMeasuringUnit1")
        ->MeasuringUnitChanged(1); // inches
    ASSERT_EQ(lwtest::bandBox(*main, "txtWidth")->text(), QStringLiteral("0.9"));
    const QString size = QStringLiteral("\"%1\" is out of range: a width or height must be from "
                                        "0.001 to 50.0 in.\r\nThe object has not been resized.");
    const QString place = QStringLiteral("\"%1\" is out of range: a position must be from -50.0 "
                                         "to 50.0 in.\r\nThe object has not been moved.");
    struct Case {
        QLineEdit *box;
        const char *typed;
        const char *title; // of the message; "" when the value is taken
        const QString *said;
        const char *after;
    };
    const Case cases[] = {
        {lwtest::bandBox(*main, "txtWidth"), "-5", "Invalid Width", &size, "150,500 900x500"},
        {lwtest::bandBox(*main, "txtWidth"), "0", "Invalid Width", &size, "150,500 900x500"},
        {lwtest::bandBox(*main, "txtWidth"), "0.0004", "Invalid Width", &size, "150,500 900x500"},
        {lwtest::bandBox(*main, "txtHeight"), "51", "Invalid Width", &size, "150,500 900x500"},
        {lwtest::bandBox(*main, "txtLeftPos"), "999999", "Invalid Position", &place,
         "150,500 900x500"},
        {lwtest::bandBox(*main, "txtTopPos"), "-51", "Invalid Position", &place, "150,500 900x500"},
        {lwtest::bandBox(*main, "txtTopPos"), "130 cm", "Invalid Position", &place,
         "150,500 900x500"},
        {lwtest::bandBox(*main, "txtWidth"), "50", "", nullptr,
         "150,500 50000x500"}, // the largest size
        {lwtest::bandBox(*main, "txtLeftPos"), "-50", "", nullptr,
         "-50000,500 50000x500"}, // and place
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
            EXPECT_EQ(messages->shown().front().text, c.said->arg(QString::fromLatin1(c.typed)));
            EXPECT_EQ(c.box->text(), shown) << "the object's value again";
            EXPECT_EQ(records(), before);
        } else {
            EXPECT_TRUE(messages->shown().empty());
            EXPECT_EQ(records(), before + 1);
        }
    }
    // In millimetres the range is named in millimetres.
    emit lwtest::bandControl<ucMeasuringUnit>(*main, "ucMeasuringUnit1")->MeasuringUnitChanged(3);
    messages->clear();
    type(lwtest::bandBox(*main, "txtHeight"), QStringLiteral("0"));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown().front().text,
              QStringLiteral("\"0\" is out of range: a width or height must be from 0.025 to "
                             "1270.0 mm.\r\nThe object has not been resized."));
}

// What is typed into a position box is where the object goes, exactly, however the box rounds
// what it shows; the saved file holds it. The rectangle at 496 mils shows "0.5".
TEST_F(PropertyBand, ThePlaceAndSizeTypedAreTakenExactlyAndSaved) {
    emit lwtest::bandControl<ucMeasuringUnit>(*main, "ucMeasuringUnit1")
        ->MeasuringUnitChanged(1); // inches
    type(lwtest::bandBox(*main, "txtLeftPos"), QStringLiteral("0.496"));
    type(lwtest::bandBox(*main, "txtTopPos"), QStringLiteral("0.496"));
    type(lwtest::bandBox(*main, "txtWidth"), QStringLiteral("0.996"));
    type(lwtest::bandBox(*main, "txtHeight"), QStringLiteral("0.496"));
    ASSERT_EQ(bounds(), QStringLiteral("496,496 996x496"));
    ASSERT_EQ(lwtest::bandBox(*main, "txtLeftPos")->text(), QStringLiteral("0.5"));
    ASSERT_EQ(lwtest::bandBox(*main, "txtWidth")->text(), QStringLiteral("1.0"));
    struct Case {
        QLineEdit *box;
        const char *typed;
        const char *after;
    };
    const Case cases[] = {
        {lwtest::bandBox(*main, "txtLeftPos"), "0.25", "250,496 996x496"},
        {lwtest::bandBox(*main, "txtLeftPos"), "0.5", "500,496 996x496"},
        {lwtest::bandBox(*main, "txtTopPos"), "-0.5", "496,-500 996x496"},
        {lwtest::bandBox(*main, "txtTopPos"), "2 cm", "496,787 996x496"},
        {lwtest::bandBox(*main, "txtLeftPos"), "5,5 cm", "2165,496 996x496"},
        {lwtest::bandBox(*main, "txtWidth"), "1", "496,496 1000x496"},
        {lwtest::bandBox(*main, "txtHeight"), "0.125", "496,496 996x125"},
        {lwtest::bandBox(*main, "txtWidth"), "1.5 inches", "496,496 1500x496"},
        {lwtest::bandBox(*main, "txtHeight"), "300 mils", "496,496 996x300"},
    };
    QAction *undo = main->menuEntry(QStringLiteral("EditUndo"));
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
        const int before = records();
        type(c.box, QString::fromLatin1(c.typed));
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_EQ(bounds(), QString::fromLatin1(c.after));
        EXPECT_EQ(records(), before + 1);
        // The saved file opened again holds it.
        const QString name = QStringLiteral("typed-%1").arg(++row);
        saveAs(name);
        clsUnicodeData data;
        ASSERT_TRUE(data.readFromFile(temp.filePath(name + QStringLiteral(".lbw"))));
        clsLBWFile file;
        ASSERT_EQ(file.readObject(data.getOriginalData()), 0);
        const auto read = file.getDocumentData()
                              ->getDesigns()
                              ->getCurrentDesign()
                              ->getCurrentLayers()
                              ->getCurrentLayer()
                              ->getObjects();
        bool found = false;
        for (int32_t i = 1; i <= read->getNumberOfObjects(); ++i) {
            const auto box = read->getObjectItem(i)->getBoundingBox();
            found |= QStringLiteral("%1,%2 %3x%4")
                         .arg(box->getX())
                         .arg(box->getY())
                         .arg(box->getWidth())
                         .arg(box->getHeight()) == QString::fromLatin1(c.after);
        }
        EXPECT_TRUE(found) << "the saved rectangle";
        undo->trigger();
        settle();
        ASSERT_EQ(bounds(), QStringLiteral("496,496 996x496"));
    }
    // A box clicked into and left with Enter as it was changes nothing, nor does typing the
    // place the object already has.
    const int before = records();
    for (QLineEdit *box :
         {lwtest::bandBox(*main, "txtLeftPos"), lwtest::bandBox(*main, "txtTopPos"),
          lwtest::bandBox(*main, "txtWidth"), lwtest::bandBox(*main, "txtHeight")}) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    type(lwtest::bandBox(*main, "txtLeftPos"), QStringLiteral("496 ml"));
    EXPECT_EQ(bounds(), QStringLiteral("496,496 996x496"));
    EXPECT_EQ(records(), before);
}

// Tabbing through the four position boxes without typing, in every unit (centimetres show the
// rectangle's 0.381 cm left as "0.38"), moves nothing and leaves the saved document unchanged:
// no undo step, and closing the window asks no question.
TEST_F(PropertyBand, TabbingThroughThePositionBoxesLeavesTheDocumentUnchanged) {
    QLineEdit *left = lwtest::bandBox(*main, "txtLeftPos");
    for (int unit : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE(unit);
        // The unit is a setting of the document: chosen, then saved.
        emit lwtest::bandControl<ucMeasuringUnit>(*main, "ucMeasuringUnit1")
            ->MeasuringUnitChanged(unit);
        settle();
        saveAs(QStringLiteral("tabbed-%1").arg(unit));
        ASSERT_FALSE(window->document()->getDocumentHistory()->needToSave());
        QTest::mouseClick(left, Qt::LeftButton);
        ASSERT_TRUE(left->hasFocus());
        QStringList visited;
        for (int i = 0; i < 4; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
        }
        EXPECT_EQ(visited.join(u' '), QStringLiteral("txtLeftPos txtTopPos txtWidth txtHeight"));
        EXPECT_EQ(bounds(), QStringLiteral("150,500 900x500"));
        EXPECT_EQ(records(), 0);
        EXPECT_FALSE(window->document()->getDocumentHistory()->needToSave());
    }
    EXPECT_TRUE(messages->shown().empty());
    window->subWindow()->close();
    settle();
    EXPECT_TRUE(messages->shown().empty()) << "no question to save changes";
    EXPECT_TRUE(main->documentArea()->subWindowList().isEmpty());
}

TEST_F(PropertyBand, AnEditThroughAPositionBoxEnablesUndoAndNotRedoAtOnce) {
    QAction *undo = main->menuEntry(QStringLiteral("EditUndo"));
    QAction *redo = main->menuEntry(QStringLiteral("EditRedo"));
    type(lwtest::bandBox(*main, "txtLeftPos"), QStringLiteral("2")); // inches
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
    type(lwtest::bandBox(*main, "txtTopPos"), QStringLiteral("0.7"));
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
    for (QAction *button : lwtest::windowPart<QToolBar>(*main, "tlbToolBoxObjects")->actions())
        EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(window->editor().picDoc->cursor().hotSpot(), QPoint(8, 19)) << "the picker's cursor";
    // The sample's rectangle is filled with 0x3080E0 (blue, green, red from the high byte).
    const devices::Surface *canvas = window->editor().picDoc->surface();
    QTest::mouseClick(window->editor().picDoc, Qt::LeftButton, {},
                      QPoint(canvas->pixelX(400), canvas->pixelY(700)));
    EXPECT_EQ(main->foregroundColor(), 0x3080E0);
}
} // namespace

namespace {
// The band's boxes as their texts need them: every box as tall as its neighbours, the widest
// text each box can show shown whole.
TEST_F(PropertyBand, TheBandsBoxesAreAsTallAsTheirNeighboursAndShowTheirTextsWhole) {
    // A line's width shows in the line-width box.
    lwtest::bandControl<ucDrawWidth>(*main, "ucDrawWidth1")->setDrawWidth(1); // 0.07 pt
    QApplication::processEvents();
    const auto textFits = [](QComboBox *box, const QString &text) {
        const QLineEdit *edit = box->lineEdit();
        return edit->fontMetrics().horizontalAdvance(text) <= edit->contentsRect().width() - 4;
    };
    QComboBox *width =
        lwtest::bandControl<ucDrawWidth>(*main, "ucDrawWidth1")->findChild<QComboBox *>();
    ASSERT_NE(width, nullptr);
    ASSERT_TRUE(width->currentText().endsWith(QStringLiteral("07 pt")));
    for (const QString &text : {width->currentText(), QStringLiteral("Hairline")})
        EXPECT_TRUE(textFits(width, text)) << text.toStdString() << " in " << width->width();
    QComboBox *name =
        lwtest::bandControl<ucFontName>(*main, "ucFontName1")->findChild<QComboBox *>();
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(textFits(name, QStringLiteral("Times New Roman"))) << name->width();
    // The boxes as the user sees them (each control's own combo box).
    const int height =
        lwtest::bandControl<ucFontSize>(*main, "ucFontSize1")->findChild<QComboBox *>()->height();
    EXPECT_EQ(name->height(), height);
    EXPECT_EQ(width->height(), height);
    EXPECT_EQ(lwtest::bandControl<ucMeasuringUnit>(*main, "ucMeasuringUnit1")
                  ->findChild<QComboBox *>()
                  ->height(),
              height);
}
// Tab and Shift+Tab leave the canvas for the band (the only other pane here), whose first control
// takes the keyboard; F12 there brings it back to the canvas.
TEST_F(PropertyBand, TabAndShiftTabTakeTheKeyboardFromTheCanvasIntoTheBand) {
    ASSERT_TRUE(main->propertyBand()->isVisible());
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        window->editor().picDoc->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(window->editor().picDoc->hasFocus());
        // The key comes up where the keyboard went, as a window system sends it.
        const Qt::Key key = modifiers ? Qt::Key_Backtab : Qt::Key_Tab;
        QTest::keyPress(window->editor().picDoc, key, modifiers);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyRelease(focus, key, modifiers);
        focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(main->propertyBand()->isAncestorOf(focus))
            << int(modifiers) << ": " << focus->objectName().toStdString();
        QTest::keyClick(focus, Qt::Key_F12);
        EXPECT_TRUE(window->editor().picDoc->hasFocus()) << int(modifiers);
    }
}

// A text and a picture selected together, the text the active one, take an angle typed into the
// free angle box; the picture turns only by quarter turns and shows 1 degree unturned. Saved and
// opened again, each is as it showed: the picture was once opened a quarter turned, as an older
// document's count of quarter turns.
TEST_F(PropertyBand, AnAngleTypedForATextAndAPictureTogetherOpensAgainAsTheyShowed) {
    const devices::Surface *canvas = window->editor().picDoc->surface();
    QTest::mouseClick(window->editor().picDoc, Qt::LeftButton, {},
                      QPoint(canvas->pixelX(2400), canvas->pixelY(750))); // the picture
    QTest::mouseClick(window->editor().picDoc, Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(canvas->pixelX(1150), canvas->pixelY(250))); // the text
    settle();
    const auto selection = window->editor().getSelectedObjects();
    ASSERT_EQ(selection->getNumberOfObjects(), 2);
    // The band shows the free angle box for the active text, named as a reader hears it.
    QLineEdit *angle = nullptr;
    lwtest::waitUntil([&] {
        for (QLineEdit *box : main->propertyBand()->findChildren<QLineEdit *>()) {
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

// The document window as the main window shows it: the picture of that part of the screen and,
// in it, the part of the canvas that shows (no scroll bar over it).
struct ShownWindow {
    QImage shown;
    QRect canvas;

    // The picture's pixels within `reach` of the side of the canvas (inside or outside it), along
    // the side but for its corners.
    enum Side { Left, Top, Right, Bottom };
    static constexpr Side kSides[] = {Left, Top, Right, Bottom};
    static const char *nameOf(Side side) {
        return side == Left ? "left" : side == Top ? "top" : side == Right ? "right" : "bottom";
    }
    QRect band(Side side, int reach) const {
        const QRect c = canvas.adjusted(reach + 1, reach + 1, -reach - 1, -reach - 1);
        QRect band;
        switch (side) {
        case Left:
            band = QRect(canvas.left() - reach, c.top(), 2 * reach + 1, c.height());
            break;
        case Right:
            band = QRect(canvas.right() - reach, c.top(), 2 * reach + 1, c.height());
            break;
        case Top:
            band = QRect(c.left(), canvas.top() - reach, c.width(), 2 * reach + 1);
            break;
        case Bottom:
            band = QRect(c.left(), canvas.bottom() - reach, c.width(), 2 * reach + 1);
            break;
        }
        return band & shown.rect();
    }
    // Whether a whole line of the colour runs along the side in its band.
    bool lineAlong(Side side, int reach, const QColor &colour) const {
        const QRect b = band(side, reach);
        const bool upright = side == Left || side == Right;
        for (int across = 0; across < (upright ? b.width() : b.height()); ++across) {
            bool whole = true;
            for (int along = 0; whole && along < (upright ? b.height() : b.width()); ++along) {
                const QPoint at = upright ? QPoint(b.left() + across, b.top() + along)
                                          : QPoint(b.left() + along, b.top() + across);
                whole = QColor(shown.pixel(at)) == colour;
            }
            if (whole) return true;
        }
        return false;
    }
    int pixelsOf(Side side, int reach, const QColor &colour) const {
        const QRect b = band(side, reach);
        int found = 0;
        for (int y = b.top(); y <= b.bottom(); ++y)
            for (int x = b.left(); x <= b.right(); ++x)
                found += QColor(shown.pixel(x, y)) == colour;
        return found;
    }
    // The pixels that differ from the other picture's farther than `reach` from the canvas's
    // edges (the rest of the canvas and everything round it).
    int differingAwayFromEdges(const ShownWindow &other, int reach) const {
        if (other.shown.size() != shown.size()) return -1;
        const QRegion edges = QRegion(canvas.adjusted(-reach, -reach, reach, reach))
                                  .subtracted(canvas.adjusted(reach, reach, -reach, -reach));
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing +=
                    !edges.contains(QPoint(x, y)) && shown.pixel(x, y) != other.shown.pixel(x, y);
        return differing;
    }
};

ShownWindow shownWindow(frmMain *main, frmOUDoc *window) {
    // Drawn: the repaints asked for are events of the next turns of the event loop.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const QRect part = window->rect();
    const QPoint at = window->mapTo(main, part.topLeft());
    const QImage shown =
        main->screen()
            ->grabWindow(main->winId(), at.x(), at.y(), part.width(), part.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QRect canvas = window->editor().picDoc->visibleRegion().boundingRect().translated(
        window->editor().picDoc->mapTo(window, QPoint()) - part.topLeft());
    return {shown, canvas};
}

// A frame of the highlight colour on each side of the canvas shows that the canvas has the
// keyboard, with the rulers shown or hidden and whether the zoomed canvas fills its room up to
// the scroll bars or lies inside it: Tab takes the keyboard into the band and the frame goes,
// F12 brings it back and the frame with it; nothing else in the window changes.
TEST_F(PropertyBand, AFrameOnEverySideOfTheCanvasShowsWhileTheCanvasHasTheKeyboard) {
    // As a document opens, its window filling the area: all of it shows.
    window->subWindow()->showMaximized();
    settle();
    const QRect area = main->documentArea()->viewport()->rect();
    ASSERT_TRUE(area.contains(
        QRect(window->mapTo(main->documentArea()->viewport(), QPoint()), window->size())));
    DocPicture *canvas = window->editor().picDoc;
    const QColor highlight = canvas->palette().color(QPalette::Highlight);
    constexpr int kReach = 3; // the frame, two pixels wide, and a pixel more
    auto key = [](Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), pressed, modifiers);
        QApplication::processEvents();
    };
    auto barsShown = [this] {
        return !window->hsbOUDoc->isHidden() && !window->vsbOUDoc->isHidden();
    };
    auto barsHidden = [this] {
        return window->hsbOUDoc->isHidden() && window->vsbOUDoc->isHidden();
    };
    struct Case {
        const char *name;
        bool rulers;
        bool zoomedIn;
    };
    for (const Case &c :
         {Case{"rulers, zoomed in", true, true}, Case{"rulers, zoomed out", true, false},
          Case{"no rulers, zoomed in", false, true}, Case{"no rulers, zoomed out", false, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(canvas->hasFocus());
        if (window->document()->getDocumentSettings()->getRulerSettings()->getVisibility() !=
            c.rulers)
            key(Qt::Key_F7);
        ASSERT_EQ(window->document()->getDocumentSettings()->getRulerSettings()->getVisibility(),
                  c.rulers);
        // Zoomed until the canvas fills its room and more, or lies inside it.
        key(Qt::Key_F11); // fit to the screen
        for (int i = 0; i < 20 && (i == 0 || !(c.zoomedIn ? barsShown() : barsHidden())); ++i)
            key(c.zoomedIn ? Qt::Key_Plus : Qt::Key_Minus,
                Qt::ControlModifier | Qt::KeypadModifier);
        ASSERT_TRUE(c.zoomedIn ? barsShown() : barsHidden());
        settle();

        const ShownWindow focused = shownWindow(main.get(), window);
        ASSERT_GT(focused.canvas.width(), 100);
        ASSERT_GT(focused.canvas.height(), 100);
        for (auto side : ShownWindow::kSides)
            EXPECT_TRUE(focused.lineAlong(side, kReach, highlight)) << ShownWindow::nameOf(side);

        // The key comes up where the keyboard went, as a window system sends it.
        QTest::keyPress(canvas, Qt::Key_Tab);
        QWidget *band = QApplication::focusWidget();
        ASSERT_NE(band, nullptr);
        QTest::keyRelease(band, Qt::Key_Tab);
        ASSERT_TRUE(main->propertyBand()->isAncestorOf(band)) << band->objectName().toStdString();
        const ShownWindow left = shownWindow(main.get(), window);
        for (auto side : ShownWindow::kSides)
            EXPECT_EQ(left.pixelsOf(side, kReach, highlight), 0) << ShownWindow::nameOf(side);
        EXPECT_EQ(left.canvas, focused.canvas);
        EXPECT_EQ(left.differingAwayFromEdges(focused, kReach), 0);

        QTest::keyClick(band, Qt::Key_F12);
        ASSERT_TRUE(canvas->hasFocus());
        const ShownWindow back = shownWindow(main.get(), window);
        EXPECT_EQ(back.shown, focused.shown);
    }
}
} // namespace

namespace {
// A text in a box drawn on a label, turned through the band as a user turns it: picked in the
// rotation picker when it is selected alone, typed into the free angle box when a straight text
// selected with it is the active one. Saved, printed by the print program and read back from the
// page, its words stay on the label where they were and print as the canvas shows them; Undo
// gives back the file saved before the turn.
class TurnedTextBox : public DesignerApp {
protected:
    static constexpr int32_t kLeft = 1000, kTop = 500, kWidth = 1400, kHeight = 700; // mils
    static std::shared_ptr<clsDocument> labelWithATextBox() {
        auto document = modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(3000, 2000), QString());
        modSampleDocuments::addText(*document, QStringLiteral("Gr\u00f6\u00dfe \u00dcn\u00efcode"),
                                    10, kLeft, kTop, kWidth, kHeight);
        modSampleDocuments::addText(*document, QStringLiteral("Ab"), 10, 200, 1600, 300, 200);
        auto *box =
            dynamic_cast<clsText *>(objects(*document).getObjectItem(1)->getObjectData().get());
        box->setTextStyle(clsText::kTextBox);
        box->setCoordinates(kLeft, kTop, kWidth, kHeight);
        box->recalculateBounds();
        document->getDocumentSettings()->getGridSettings()->setGridVisibility(false);
        return document;
    }
    static clsCollObj &objects(const clsDocument &document) {
        return *document.getDesigns()
                    ->getCurrentDesign()
                    ->getCurrentLayers()
                    ->getCurrentLayer()
                    ->getObjects();
    }
    // The visible control of the band a reader hears by that name and role.
    QWidget *bandControl(QAccessible::Role role, const QString &name) const {
        QWidget *found = nullptr;
        lwtest::waitUntil([&] {
            for (QWidget *control : main->propertyBand()->findChildren<QWidget *>()) {
                QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(control);
                if (control->isVisible() && seen && seen->role() == role &&
                    seen->text(QAccessible::Name) == name)
                    found = control;
            }
            return found != nullptr;
        });
        return found;
    }
    void click(int32_t x, int32_t y, Qt::KeyboardModifiers modifiers = {}) {
        const devices::Surface *canvas = window->editor().picDoc->surface();
        QTest::mouseClick(window->editor().picDoc, Qt::LeftButton, modifiers,
                          QPoint(canvas->pixelX(x), canvas->pixelY(y)));
        settle();
    }
    struct Turn {
        int angle;
        bool free;          // typed into the free angle box with a straight text, else picked
        bool right, bottom; // the corner of the box where the first line starts
    };
    // One document turned, saved, printed and read back, compared with the canvas and undone.
    void turnPrintAndUndo(const Turn &c);
    frmOUDoc *window = nullptr;
};

// The pixels darker than mid-grey of a picture, as a set of points.
QRegion inkOf(const QImage &picture) {
    QRegion ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) ink += QRect(x, y, 1, 1);
    return ink;
}
// The points of a not within one pixel of a point of b.
int unmatched(const QRegion &a, const QRegion &b) {
    int n = 0;
    for (const QRect &r : a)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += !b.intersects(QRect(x - 1, y - 1, 3, 3));
    return n;
}

void TurnedTextBox::turnPrintAndUndo(const Turn &c) {
    const QString name = QStringLiteral("turned-%1").arg(c.angle);
    SCOPED_TRACE(name.toStdString());
    QApplication::setActiveWindow(main.get());
    window = openWindow(labelWithATextBox());
    ASSERT_NE(window, nullptr);
    const auto document = window->document();
    const QByteArray unturned = saveAs(name + QStringLiteral("-before"));
    const auto history = document->getDocumentHistory();
    const int32_t recorded = history->getBackwardHistoryCount();
    const auto box = objects(*document).getObjectItem(1);
    ASSERT_EQ(box->getProperty(8).toInt(), 0) << "a text in a box";
    click(kLeft + kWidth / 2, kTop + kHeight / 2);
    if (c.free) click(350, 1700, Qt::ShiftModifier); // the straight text, now the active one
    ASSERT_EQ(window->editor().getSelectedObjects()->getNumberOfObjects(), c.free ? 2 : 1);

    if (c.free) {
        auto *angle = qobject_cast<QLineEdit *>(bandControl(QAccessible::EditableText, "Angle"));
        ASSERT_NE(angle, nullptr) << "the free angle box";
        QTest::mouseClick(angle, Qt::LeftButton);
        ASSERT_TRUE(angle->hasFocus());
        angle->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::number(c.angle));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else {
        QWidget *rotation = bandControl(QAccessible::ComboBox, "Rotation");
        ASSERT_NE(rotation, nullptr) << "the rotation picker";
        rotation->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(rotation->hasFocus());
        // A new search of the list's type-ahead, not the last case's letters continued.
        lwtest::typeAhead(QApplication::focusWidget(), QString::number(c.angle));
    }
    QApplication::processEvents();
    settle();
    ASSERT_EQ(box->getProperty(5).toDouble(), double(c.angle));
    const QByteArray turned = saveAs(name);

    // The saved file opened again holds the box where it was drawn, of the same size.
    clsUnicodeData data;
    ASSERT_TRUE(data.readFromFile(temp.filePath(name + QStringLiteral(".lbw"))));
    clsLBWFile file;
    ASSERT_EQ(file.readObject(data.getOriginalData()), 0);
    const auto read = objects(*file.getDocumentData()).getObjectItem(1)->getBoundingBox();
    EXPECT_EQ(QStringLiteral("%1,%2 %3x%4")
                  .arg(read->getX())
                  .arg(read->getY())
                  .arg(read->getWidth())
                  .arg(read->getHeight()),
              QStringLiteral("1000,500 1400x700"));

    // Printed by the print program to its PDF printer, in a new process.
    const QString folder = temp.filePath(name + QStringLiteral("-printed"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LABELWRIGHT_HOME", folder + QStringLiteral("/home"));
    environment.insert("LABELWRIGHT_PDF_DIR", folder);
    environment.insert("CUPS_SERVER", folder + QStringLiteral("/no-print-server.sock"));
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    environment.remove("DISPLAY");
    const QByteArray printed =
        doctest::runProgram(modFilePaths::getApplicationFolder() + QStringLiteral("/lwprint"),
                            {temp.filePath(name + QStringLiteral(".lbw"))}, environment);
    EXPECT_TRUE(printed.contains("File printed successfully")) << printed.toStdString();
    const QStringList pdfs = QDir(folder).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << printed.toStdString();
    const QString pdf = folder + QLatin1Char('/') + pdfs.first();

    // Every word of the box is on the page; turned by quarter turns, within its box, the
    // first one from the corner where the turned box starts.
    const QString words = QString::fromUtf8(doctest::runProgram("pdftotext", {"-bbox", pdf, "-"}));
    const QRegularExpression word(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QStringList found;
    for (const auto &m : word.globalMatch(words)) {
        const QString text = m.captured(5);
        if (text == QLatin1String("Ab")) continue;
        found << text;
        if (c.angle % 90) continue;
        // Points (72 to the inch) to mils, a few mils spare for the font's side bearings.
        const QRectF in(m.captured(1).toDouble() * 1000 / 72, m.captured(2).toDouble() * 1000 / 72,
                        (m.captured(3).toDouble() - m.captured(1).toDouble()) * 1000 / 72,
                        (m.captured(4).toDouble() - m.captured(2).toDouble()) * 1000 / 72);
        EXPECT_TRUE(QRectF(kLeft - 20, kTop - 20, kWidth + 40, kHeight + 40).contains(in))
            << text.toStdString() << " at " << in.x() << "," << in.y() << " " << in.width() << "x"
            << in.height();
        if (found.size() > 1) continue;
        const QPointF start(c.right ? in.right() : in.left(), c.bottom ? in.bottom() : in.top());
        const QPointF corner(c.right ? kLeft + kWidth : kLeft, c.bottom ? kTop + kHeight : kTop);
        EXPECT_LE((start - corner).manhattanLength(), 60)
            << text.toStdString() << " starts at " << start.x() << "," << start.y();
    }
    // The reader puts the words of a text turned by a free angle in an order of its own:
    // then every letter is there.
    const QString expected = QStringLiteral("Gr\u00f6\u00dfe \u00dcn\u00efcode");
    const auto letters = [](QString text) {
        text.remove(QLatin1Char(' '));
        std::sort(text.begin(), text.end());
        return text;
    };
    if (c.angle % 90 == 0) {
        EXPECT_EQ(found.join(QLatin1Char(' ')), expected);
    } else {
        EXPECT_EQ(letters(found.join(QString())), letters(expected));
    }

    // The page at 96 dots to the inch against the canvas at 100 %, nothing selected.
    doctest::runProgram("pdftoppm",
                        {"-r", "96", "-png", "-singlefile", pdf, folder + QStringLiteral("/page")});
    const QImage page(folder + QStringLiteral("/page.png"));
    ASSERT_EQ(page.size(), QSize(288, 192));
    click(2800, 200); // nothing there
    ASSERT_EQ(window->editor().getSelectedObjects()->getNumberOfObjects(), 0);
    window->centerViewArea(100);
    window->redisplayCanvas(100, true);
    const devices::Surface *surface = window->editor().picDoc->surface();
    // Inside the label's frame (the canvas draws an outline of its own on its edge).
    const QRect inside(3, 3, 288 - 6, 192 - 6);
    const QRegion shown = inkOf(window->editor().picDoc->picture().copy(
        inside.translated(surface->pixelX(0), surface->pixelY(0))));
    const QRegion paper = inkOf(page.copy(inside));
    int paperInk = 0;
    for (const QRect &r : paper) paperInk += r.width() * r.height();
    ASSERT_GT(paperInk, 200) << "the words are printed";
    const QRect a = shown.boundingRect(), b = paper.boundingRect();
    EXPECT_LE((a.topLeft() - b.topLeft()).manhattanLength(), 2) << "canvas and page apart";
    EXPECT_LE((a.bottomRight() - b.bottomRight()).manhattanLength(), 2);
    EXPECT_LE(unmatched(shown, paper), paperInk / 20);
    EXPECT_LE(unmatched(paper, shown), paperInk / 20);

    // Undo gives back the angle, the place and the size: the file saved before the turn. A
    // pick is one step; the free angle box turns the selection at every key typed.
    const int32_t steps = history->getBackwardHistoryCount() - recorded;
    if (!c.free) {
        EXPECT_EQ(steps, 1);
    }
    for (int i = 0; i < steps; ++i) {
        main->menuEntry(QStringLiteral("EditUndo"))->trigger();
        settle();
    }
    EXPECT_EQ(objects(*document).getObjectItem(1)->getProperty(5).toDouble(), 0.0);
    EXPECT_TRUE(saveAs(name + QStringLiteral("-undone")) == unturned)
        << "undone, other bytes than before the turn";
    EXPECT_FALSE(turned == unturned);
}

TEST_F(TurnedTextBox, ATextBoxTurnedInTheBandStaysWhereItWasAndPrintsAsTheCanvasShowsIt) {
    const Turn turns[] = {{90, false, false, true},
                          {180, false, true, true},
                          {270, false, true, false},
                          {45, true, false, false}};
    for (const Turn &c : turns) {
        turnPrintAndUndo(c);
        closeDocuments();
    }
}
// The main window in a language, with the fonts and icons the program starts with, and the small
// label with a line added between its ellipse and its barcodes.
class PropertyBandLayout : public DesignerApp, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        uiFont = QApplication::font();
        QFont font = uiFont;
        font.setFamilies({QStringLiteral("DejaVu Sans")});
        QApplication::setFont(font);
        ui::useUnkernedLabelFont();
        modIcons::installIconTheme();
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), GetParam());
        DesignerApp::SetUp();
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
        auto document = doctest::makeSampleLabel();
        auto line = modClasses::createObject(ObjectType::Line);
        auto *stroke = dynamic_cast<clsLine *>(line->getObjectData().get());
        ASSERT_NE(stroke, nullptr);
        stroke->setX1(1200);
        stroke->setY1(1100);
        stroke->setX2(1900);
        stroke->setY2(1100);
        doctest::addToFront(*document, line);
        window = openWindow(document);
        ASSERT_NE(window, nullptr);
        window->subWindow()->showMaximized();
        settle();
    }
    void TearDown() override {
        DesignerApp::TearDown();
        modL10::closeL10Database();
        modL10::setLookupTables(modL10::English, {}, {});
        QApplication::setFont(uiFont);
    }
    // A click on the canvas at a place of the label (mils).
    void clickAt(int x, int y) {
        const devices::Surface *canvas = window->editor().picDoc->surface();
        QTest::mouseClick(window->editor().picDoc, Qt::LeftButton, {},
                          QPoint(canvas->pixelX(x), canvas->pixelY(y)));
        settle();
    }
    frmOUDoc *window = nullptr;
    QFont uiFont;
};

// Where a widget's drawn pixels lie, in the main window's coordinates: the columns and rows in
// which its picture differs from its background. Empty when it shows nothing.
QRect inkOf(QWidget *widget, QWidget *main) {
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = widget->palette().color(widget->backgroundRole()).rgb();
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink.isEmpty() ? ink : ink.translated(widget->mapTo(main, QPoint()));
}

QRect inWindow(QWidget *widget, QWidget *main) {
    return QRect(widget->mapTo(main, QPoint()), widget->size());
}

// Each position box has its caption just left of it and its unit just right of it on its row, at
// the widths users' screens give the window and whatever the selection shows in the band; the
// band's controls stand together in their order, the zoom box at the end, every one shown whole
// (none moved into the band's overflow menu) and none over another.
TEST_P(PropertyBandLayout, EachPositionBoxHasItsCaptionAndUnitBesideItAndNothingOverlaps) {
    struct Selection {
        const char *name;
        std::function<void()> select;
        int32_t type; // of the selected object, when there is one
        int count;
    };
    const Selection selections[] = {
        {"nothing", [this] { clickAt(1500, 1850); }, -1, 0},
        {"a text", [this] { clickAt(1150, 250); }, ObjectType::Text, 1},
        {"a barcode", [this] { clickAt(400, 1300); }, ObjectType::Barcode, 1},
        {"a line", [this] { clickAt(1550, 1100); }, ObjectType::Line, 1},
        {"a picture", [this] { clickAt(2400, 750); }, ObjectType::Image, 1},
        {"everything",
         [this] {
             clickAt(1500, 1850);
             QTest::keyClick(window->editor().picDoc, Qt::Key_A, Qt::ControlModifier);
             settle();
         },
         -1, 7},
    };
    // The captions as the language shows them (the store's key names the sense of a letter
    // after a "|"), with the box each stands before.
    const auto captionOf = [](const char *key) {
        return modL10::localizeString(QString::fromLatin1(key)).section(QLatin1Char('|'), 0, 0);
    };
    const struct {
        QLineEdit *box;
        QLabel *unit;
        QString caption;
    } positions[] = {
        {lwtest::bandBox(*main, "txtLeftPos"),
         lwtest::bandControl<QLabel>(*main, "lblLeftPosScale"), QStringLiteral("x")},
        {lwtest::bandBox(*main, "txtTopPos"), lwtest::bandControl<QLabel>(*main, "lblTopPosScale"),
         QStringLiteral("y")},
        {lwtest::bandBox(*main, "txtWidth"), lwtest::bandControl<QLabel>(*main, "lblWidthPosScale"),
         captionOf("w|width")},
        {lwtest::bandBox(*main, "txtHeight"),
         lwtest::bandControl<QLabel>(*main, "lblHeightPosScale"), captionOf("h|height")},
    };
    for (const int width : {1024, 1600, 2560}) {
        main->resize(width, 768);
        QApplication::processEvents();
        ASSERT_EQ(main->width(), width);
        for (const Selection &s : selections) {
            SCOPED_TRACE(QStringLiteral("%1 px, %2").arg(width).arg(s.name).toStdString());
            s.select();
            const auto selected = window->editor().getSelectedObjects();
            ASSERT_EQ(selected->getNumberOfObjects(), s.count);
            if (s.count == 1) {
                ASSERT_EQ(selected->getObjectItem(1)->getObjectType(), s.type);
            }
            QApplication::processEvents();

            // The band's controls as the user sees them: each shown whole within the band.
            const QRect band = inWindow(main->propertyBand(), main.get());
            std::vector<std::pair<QString, QRect>> shown;
            std::vector<QWidget *> controls; // from the band's start
            for (QAction *action : main->propertyBand()->actions()) {
                QWidget *control = main->propertyBand()->widgetForAction(action);
                if (!control || !action->isVisible()) continue;
                const QString name = control->objectName();
                EXPECT_TRUE(control->isVisible()) << name.toStdString() << " in the overflow menu";
                if (!control->isVisible()) continue;
                const QRect at = inWindow(control, main.get());
                EXPECT_TRUE(band.contains(at)) << name.toStdString();
                EXPECT_GE(control->width(), control->minimumSizeHint().width())
                    << name.toStdString();
                shown.emplace_back(name, at);
                controls.push_back(control);
            }
            // The controls stand together in their order: what one draws ends a few pixels
            // before the next begins. Only the zoom box stands apart, at the band's end.
            for (size_t i = 1; i < controls.size(); ++i) {
                if (controls[i] == lwtest::zoomBox(*main)) continue;
                const int gap = inkOf(controls[i], main.get()).left() -
                                inkOf(controls[i - 1], main.get()).right();
                EXPECT_GT(gap, 0) << controls[i]->objectName().toStdString();
                EXPECT_LE(gap, 12) << "from " << controls[i - 1]->objectName().toStdString()
                                   << " to " << controls[i]->objectName().toStdString();
            }
            // Within the frame of the position boxes: captions, boxes and units.
            for (QWidget *part : lwtest::bandBox(*main, "txtLeftPos")
                                     ->parentWidget()
                                     ->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (part->isVisible())
                    shown.emplace_back(part->objectName() + QLatin1Char('/') +
                                           (qobject_cast<QLabel *>(part)
                                                ? qobject_cast<QLabel *>(part)->text()
                                                : QString()),
                                       inWindow(part, main.get()));
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    const bool nested = shown[i].second.contains(shown[j].second) ||
                                        shown[j].second.contains(shown[i].second);
                    EXPECT_TRUE(nested || !shown[i].second.intersects(shown[j].second))
                        << shown[i].first.toStdString() << " overlaps "
                        << shown[j].first.toStdString();
                }

            for (const auto &p : positions) {
                SCOPED_TRACE(p.box->objectName().toStdString());
                QLabel *caption = nullptr;
                for (QLabel *label : p.box->parentWidget()->findChildren<QLabel *>())
                    if (label->text() == p.caption) caption = label;
                ASSERT_NE(caption, nullptr) << p.caption.toStdString();
                const QRect box = inWindow(p.box, main.get());
                const QRect before = inkOf(caption, main.get());
                const QRect after = inkOf(p.unit, main.get());
                ASSERT_FALSE(before.isEmpty());
                ASSERT_FALSE(after.isEmpty()) << p.unit->text().toStdString();
                // Beside the box: its caption's last column and its unit's first a few pixels
                // from the box's edges, each on the box's row.
                EXPECT_LE(before.right(), box.left());
                EXPECT_GE(before.right(), box.left() - 6)
                    << "the caption " << before.right() << ", the box from " << box.left();
                EXPECT_GE(after.left(), box.right());
                EXPECT_LE(after.left(), box.right() + 6)
                    << "the unit from " << after.left() << ", the box to " << box.right();
                for (const QRect &text : {before, after}) {
                    EXPECT_GE(text.center().y(), box.top());
                    EXPECT_LE(text.center().y(), box.bottom());
                }
                // The caption and the unit shown whole.
                for (QLabel *label : {caption, p.unit})
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                              label->contentsRect().width())
                        << label->text().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PropertyBandLayout,
                         ::testing::Values(modL10::English, modL10::French, modL10::Spanish,
                                           modL10::Dutch),
                         [](const ::testing::TestParamInfo<int> &language) {
                             return modL10::getLanguageName(language.param).toStdString();
                         });
} // namespace
