// The main window following its document windows for real: after each command the actions,
// buttons, position boxes, property band and context menu of the window show the state of the
// active document, switching windows switches them, closing the last one empties them, and one
// refresh runs at a time, once for the requests of a turn.
#include "EditingTestSupport.h"
#include "MainWindowControls.h"

#include "barcode/object/clsBarcode.h"
#include "document/clsDocumentSettings.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucDrawPattern.h"
#include "lwdesigner/controls/ucDrawWidth.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/mainwindow/modRefreshUIControls.h"
#include "lwdesigner/shell/modRefreshMenuBars.h"
#include "objects/clsLine.h"
#include "objects/clsText.h"
#include "text/widgets/ucSpinText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {
using namespace edittest;

class MainWindowState : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        // The pointer, as the main window's first activation selects it (another tool clears
        // the selections at each refresh).
        modDocWindowSetup::selectTool(window->subWindow(), 1);
        refresh();
    }

    // The menus' refresh and the band's showing, as a change asks for them.
    void refresh() {
        modRefreshUIControls::refreshAllControls(main.get(), window);
        main->propertyBand()->showState();
    }
    QAction *entry(const char *name) const { return main->menuEntry(QString::fromLatin1(name)); }
    QAction *button(const char *key) const {
        for (QToolBar *bar : {lwtest::windowPart<QToolBar>(*main, "tlbMenuOptions"),
                              lwtest::windowPart<QToolBar>(*main, "tlbProperties")})
            for (QAction *b : bar->actions())
                if (b->data().toString() == QLatin1String(key)) return b;
        return nullptr;
    }
    // The band controls that show, in band order.
    QString shownBand() const {
        QStringList shown;
        for (const char *name : PropertyBand::kValueControls) {
            auto *control = main->findChild<QWidget *>(QString::fromLatin1(name));
            for (QAction *action : main->propertyBand()->actions())
                if (main->propertyBand()->widgetForAction(action) == control && action->isVisible())
                    shown << QString::fromLatin1(name);
        }
        return shown.join(QLatin1Char('|'));
    }
    // The four position boxes: their texts, then "+" enabled or "-" disabled for each.
    QString boxes() const {
        QStringList texts;
        QString flags;
        for (QLineEdit *box :
             {lwtest::bandBox(*main, "txtLeftPos"), lwtest::bandBox(*main, "txtTopPos"),
              lwtest::bandBox(*main, "txtWidth"), lwtest::bandBox(*main, "txtHeight")}) {
            texts << box->text();
            flags += box->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
            EXPECT_EQ(box->property("tag").toString(), box->text());
        }
        return texts.join(QLatin1Char(' ')) + QLatin1Char(' ') + flags;
    }
    QStringList visiblePopupItems() const {
        QStringList shown;
        for (QAction *item : main->popupMenu()->actions())
            if (item->isVisible())
                shown << (item->isSeparator() ? QStringLiteral("-")
                                              : item->text().remove(QLatin1Char('&')));
        return shown;
    }
    clsObjectPtr addLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double width) {
        auto holder = modClasses::createObject(0);
        auto *line = dynamic_cast<clsLine *>(holder->getObjectData().get());
        line->setX1(x1), line->setY1(y1), line->setX2(x2), line->setY2(y2);
        line->getDrawProperties()->setDrawWidth(width);
        line->getDrawProperties()->setDrawPattern(2);
        return addObject(holder);
    }
    clsText *addText(double angle, bool textBox) {
        modSampleDocuments::addText(*window->document(), QStringLiteral("Label"), 12, 100, 100,
                                    1500, 400);
        // Added at the back.
        auto *text = dynamic_cast<clsText *>(
            objects()->getObjectItem(objects()->getNumberOfObjects())->getObjectData().get());
        if (textBox) text->setTextStyle(clsText::kTextBox);
        text->setAngle(angle);
        return text;
    }
};
} // namespace

TEST_F(MainWindowState, UndoAndRedoBecomeUsableWithTheHistoryOfEachCommand) {
    addRectangle(500, 500, 1000, 800);
    addRectangle(2000, 500, 1000, 800);
    select({1});
    refresh();
    EXPECT_FALSE(entry("EditUndo")->isEnabled());
    EXPECT_FALSE(button("UNDO")->isEnabled());
    EXPECT_EQ(entry("EditUndo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));

    entry("EditDelete")->trigger(); // the command ends asking for the refresh
    settle();
    EXPECT_EQ(objects()->getNumberOfObjects(), 1);
    EXPECT_TRUE(entry("EditUndo")->isEnabled());
    EXPECT_TRUE(button("UNDO")->isEnabled());
    EXPECT_FALSE(entry("EditRedo")->isEnabled());
    EXPECT_FALSE(entry("EditCut")->isEnabled()) << "the deleted object was the selection";

    entry("EditUndo")->trigger();
    settle();
    EXPECT_EQ(objects()->getNumberOfObjects(), 2);
    EXPECT_FALSE(entry("EditUndo")->isEnabled());
    EXPECT_TRUE(entry("EditRedo")->isEnabled());
    EXPECT_TRUE(button("REDO")->isEnabled());
    entry("EditRedo")->trigger();
    settle();
    EXPECT_EQ(objects()->getNumberOfObjects(), 1);
    EXPECT_TRUE(entry("EditUndo")->isEnabled());
}

TEST_F(MainWindowState, TheSelectionDecidesArrangeCommandsAndPositionBoxes) {
    window->document()->getDocumentSettings()->setDisplayUnit(1); // inches
    addRectangle(250, 0, 1500, 1000);
    addRectangle(2000, 500, 1000, 800);
    addRectangle(500, 1500, 700, 700);
    auto holder = modClasses::createObject(7);
    auto *barcode = dynamic_cast<clsBarcode *>(holder->getObjectData().get());
    barcode->setCodeType(1); // a symbol of fixed size
    barcode->setLeft(3000), barcode->setTop(2000), barcode->setWidth(900), barcode->setHeight(600);
    addObject(holder);
    ASSERT_FALSE(holder->isResizable());
    struct Case {
        const char *name;
        std::vector<int32_t> selected; // the first one is the active object
        const char *boxes;
        bool bringToFront, sendToBack, alignObjects, group, stretch;
    };
    const Case cases[] = {
        {"nothing selected, no active object", {}, "    ----", false, false, false, false, false},
        {"the front object", {1}, "0.25 0.0 1.5 1.0 ++++", false, true, false, false, true},
        {"an object in the middle", {2}, "2.0 0.5 1.0 0.8 ++++", true, true, false, false, true},
        {"two objects", {2, 3}, "2.0 0.5 1.0 0.8 ----", false, false, true, true, false},
        {"a symbol of fixed size at the back",
         {4},
         "3.0 2.0 0.9 0.6 ++--",
         true,
         false,
         false,
         false,
         false},
    };
    for (const Case &c : cases) {
        objects()->unselectSelection();
        objects()->setActiveObject(nullptr);
        for (int32_t p : c.selected) objects()->getObjectItem(p)->setSelected(true);
        if (!c.selected.empty()) objects()->setActiveObjectIndex(c.selected.front());
        refresh();
        EXPECT_EQ(boxes(), QString::fromLatin1(c.boxes)) << c.name;
        EXPECT_EQ(entry("EditBF")->isEnabled(), c.bringToFront) << c.name;
        EXPECT_EQ(button("BRING TO FRONT")->isEnabled(), c.bringToFront) << c.name;
        EXPECT_EQ(entry("EditSB")->isEnabled(), c.sendToBack) << c.name;
        EXPECT_EQ(button("LOWER OBJECT")->isEnabled(), c.sendToBack) << c.name;
        EXPECT_EQ(entry("ObjectsAlignObjMiddle")->isEnabled(), c.alignObjects) << c.name;
        EXPECT_EQ(button("ALIGN OBJECT LEFT")->isEnabled(), c.alignObjects) << c.name;
        EXPECT_EQ(entry("mnuGroup")->isEnabled(), c.group) << c.name;
        EXPECT_EQ(entry("EditStretchBoth")->isEnabled(), c.stretch) << c.name;
        EXPECT_EQ(button("STRETCH TO HEIGHT")->isEnabled(), c.stretch) << c.name;
        EXPECT_EQ(entry("EditCopy")->isEnabled(), !c.selected.empty()) << c.name;
        EXPECT_EQ(button("ALIGN DOC TOP")->isEnabled(), !c.selected.empty()) << c.name;
    }
    // Grouping the two: the group can be ungrouped, not grouped again; ungrouped, the reverse.
    select({2, 3});
    refresh();
    entry("mnuGroup")->trigger();
    settle();
    ASSERT_EQ(objects()->getNumberOfObjects(), 3);
    EXPECT_TRUE(entry("mnuUngroup")->isEnabled());
    EXPECT_TRUE(button("UNGROUP")->isEnabled());
    EXPECT_FALSE(entry("mnuGroup")->isEnabled());
    entry("mnuUngroup")->trigger();
    settle();
    EXPECT_FALSE(entry("mnuUngroup")->isEnabled());
    EXPECT_TRUE(entry("mnuGroup")->isEnabled());
    // An entry whose command is not installed stays disabled whatever its rule says.
    select({1});
    refresh();
    EXPECT_TRUE(entry("EditProperties")->isEnabled());
    modCommands::removeHandler(QStringLiteral("EditProperties_Click"));
    refresh();
    EXPECT_FALSE(entry("EditProperties")->isEnabled());
}

TEST_F(MainWindowState, TheContextMenuOpensInTheVariantOfTheSelection) {
    addRectangle(250, 0, 1500, 1000);
    addRectangle(2000, 500, 1000, 800);
    auto open = [&](std::initializer_list<int32_t> positions) {
        select(positions);
        refresh();
        modRefreshMenuBars::setPopupMenuVisible(*main, true);
        modRefreshMenuBars::preparePopupMenu(
            *main, modRefreshMenuBars::popupVariantFor(int32_t(positions.size())));
        return visiblePopupItems().join(QLatin1Char('|'));
    };
    EXPECT_EQ(open({1, 2}), "Undo|Redo|-|Cut|Copy|Paste|Delete|-|Align|Object Spacing|"
                            "Make Same Size|-|Group");
    EXPECT_TRUE(main->menuEntry(QStringLiteral("popupMenuItem"), 20)->isEnabled()); // Group
    modRefreshMenuBars::setPopupMenuVisible(*main, false);
    EXPECT_FALSE(main->popupMenu()->menuAction()->isVisible());
    // One object after several: the one-object items show again, each as its twin is.
    EXPECT_EQ(open({1}), "Undo|Redo|-|Cut|Copy|Paste|Delete|-|Bring To Front|Send To Back|-|"
                         "Raise|Lower|-|Align|Stretch To|Make Symmetric|-|Ungroup|-|"
                         "Properties...");
    for (const auto &[index, twin] : {std::pair{8, "EditBF"}, {9, "EditSB"}, {21, "mnuUngroup"}})
        EXPECT_EQ(main->menuEntry(QStringLiteral("popupMenuItem"), index)->isEnabled(),
                  entry(twin)->isEnabled())
            << twin;
    EXPECT_FALSE(main->menuEntry(QStringLiteral("popupMenuItem"), 8)->isEnabled());
    EXPECT_TRUE(main->menuEntry(QStringLiteral("popupMenuItem"), 9)->isEnabled());
    window->document()->getDocumentSettings()->setLockObjects(true);
    EXPECT_EQ(open({}), "Undo|Redo|-|Cut|Copy|Paste|Delete|-|Zoom In|Zoom Out|-|Insert|-|"
                        "Select All|Unselect All|-|Lock Objects");
    EXPECT_TRUE(main->menuEntry(QStringLiteral("popupMenuItem"), 33)->isChecked());
    EXPECT_TRUE(main->menuEntry(QStringLiteral("popupMenuItem"), 30)->isEnabled()); // Select All
}

TEST_F(MainWindowState, ACommandFromTheMenusEndsWithItsRefreshForTheNextCommand) {
    addRectangle(250, 0, 1500, 1000);
    addRectangle(2000, 500, 1000, 800);
    select({1, 2});
    refresh();
    settle();
    ASSERT_FALSE(entry("EditProperties")->isEnabled()) << "two objects have no one dialog";
    // Group, then Properties in the same turn (a key already waiting, a script): Properties is
    // usable for the group as soon as Group returns, after one refresh.
    modRefreshUIControls::resetRefreshStatistics();
    entry("mnuGroup")->trigger();
    EXPECT_FALSE(main->isRefreshPending());
    EXPECT_EQ(modRefreshUIControls::refreshCount(), 1);
    EXPECT_TRUE(entry("EditProperties")->isEnabled());
    EXPECT_TRUE(entry("mnuUngroup")->isEnabled());
}

TEST_F(MainWindowState, TheMenuKeyRightAfterAClickOpensTheMenuOfWhatTheClickSelected) {
    main->show();
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(lwtest::waitUntil([this] { return main->isActiveWindow(); }));
    addRectangle(250, 250, 1500, 1000);
    addRectangle(2000, 500, 1000, 800);
    select({});
    refresh();
    settle();
    ASSERT_FALSE(entry("EditDelete")->isEnabled());
    // The click on the first rectangle and the menu key in the same turn of the event loop: the
    // menu the window asks for shows the entries of the click's selection.
    QStringList items;
    bool deleteUsable = false;
    QTimer::singleShot(0, main.get(), [&] {
        items = visiblePopupItems();
        deleteUsable = main->menuEntry(QStringLiteral("popupMenuItem"), 6)->isEnabled();
        main->popupMenu()->close();
    });
    window->picDoc_MouseDown(1, 0, 1000, 750);
    window->picDoc_MouseUp(1, 0, 1000, 750);
    window->editor().picDoc->setFocus();
    QTest::keyClick(window->editor().picDoc, Qt::Key_Menu);
    EXPECT_EQ(window->editor().selectedCount(), 1);
    EXPECT_EQ(items.join(QLatin1Char('|')),
              "Undo|Redo|-|Cut|Copy|Paste|Delete|-|Bring To Front|Send To Back|-|Raise|Lower|-|"
              "Align|Stretch To|Make Symmetric|-|Ungroup|-|Properties...");
    EXPECT_TRUE(deleteUsable);
    EXPECT_FALSE(main->popupMenu()->menuAction()->isVisible()) << "hidden again once closed";
}

TEST_F(MainWindowState, ThePropertyBandShowsWhatEverySelectedObjectCanEdit) {
    addRectangle(250, 0, 1500, 1000, 20);
    addLine(100, 2000, 2000, 2500, 5);
    // Line and rectangle, the line active: patterns and width, no fill; the line's values.
    select({2, 1});
    refresh();
    EXPECT_EQ(shownBand(), "ucDrawPattern1|ucDrawWidth1");
    EXPECT_EQ(lwtest::bandControl<ucDrawWidth>(*main, "ucDrawWidth1")->getDrawWidth(), 5);
    EXPECT_EQ(lwtest::bandControl<ucDrawPattern>(*main, "ucDrawPattern1")->getDrawPattern(), 2);
    // The rectangle alone: its fill too.
    select({1});
    refresh();
    EXPECT_EQ(shownBand(), "ucFillPattern1|ucDrawPattern1|ucDrawWidth1");
    EXPECT_EQ(lwtest::bandControl<ucDrawWidth>(*main, "ucDrawWidth1")->getDrawWidth(), 20);

    // A straight text turned 44.5 degrees: font controls and the free angle, rounded to even.
    addText(44.5, false);
    select({3});
    refresh();
    EXPECT_EQ(shownBand(), "ucFontSize1|ucFontName1|fraAngle");
    EXPECT_EQ(lwtest::bandControl<ucSpinText>(*main, "ucSpinText1")->getCurrentValue(), 44);
    EXPECT_EQ(lwtest::bandControl<ucFontSize>(*main, "ucFontSize1")->getFontSize(), 12);
    EXPECT_EQ(main->foregroundColor(), 0x000000);
    EXPECT_EQ(main->backgroundColor(), 0xFFFFFF);
    // The text with the line: nothing both can edit but colours.
    select({3, 2});
    refresh();
    EXPECT_EQ(shownBand(), "");
    // A text box turns by right angles: the angle picker instead of the free angle.
    addText(90, true);
    select({4});
    refresh();
    EXPECT_EQ(shownBand(), "ucFontSize1|ucFontName1|ucAngleBox1");
    EXPECT_EQ(lwtest::bandControl<ucAngleBox>(*main, "ucAngleBox1")->getAngle(), 90);

    // Nothing selected: the pressed tool's controls with the preferred values, which filling
    // the band does not apply to anything.
    const int32_t recorded = history()->getBackwardHistoryCount();
    select({});
    main->toolboxButton(QStringLiteral("LINE"))->trigger();
    refresh();
    EXPECT_EQ(shownBand(), "ucDrawPattern1|ucDrawWidth1");
    main->toolboxButton(QStringLiteral("POINTER"))->trigger();
    refresh();
    EXPECT_EQ(shownBand(), "");
    EXPECT_EQ(history()->getBackwardHistoryCount(), recorded);
}

TEST_F(MainWindowState, OneRefreshRunsAtATimeAndOncePerRequestedTurn) {
    addRectangle(250, 0, 1500, 1000);
    select({1});
    settle();
    modRefreshUIControls::resetRefreshStatistics();
    refresh();
    EXPECT_EQ(modRefreshUIControls::deepestRefresh(), 1) << "nothing re-enters the refresh";
    settle();
    EXPECT_EQ(modRefreshUIControls::refreshCount(), 1);
    // A zoom the box shows rounded to three decimals: the redisplay asks for the refresh, which
    // runs in the next turn and shows the zoom without applying its rounded copy.
    modRefreshUIControls::resetRefreshStatistics();
    window->redisplayCanvas(195.3125, true);
    EXPECT_EQ(modRefreshUIControls::refreshCount(), 0) << "asked for, not run at once";
    EXPECT_TRUE(main->isRefreshPending());
    settle();
    EXPECT_EQ(modRefreshUIControls::refreshCount(), 1);
    EXPECT_EQ(modRefreshUIControls::deepestRefresh(), 1);
    EXPECT_EQ(lwtest::zoomBox(*main)->currentText(), "195.312%");
    EXPECT_DOUBLE_EQ(window->document()->getZoomValue(), 195.3125);
    EXPECT_FALSE(main->isRefreshPending());
    // Many requests in one turn, from both windows: one refresh each, the one asked for last
    // last, so the controls show the active window.
    frmOUDoc *other = openWindow(makeLabel());
    ASSERT_NE(other, nullptr);
    settle();
    window->document()->getDocumentSettings()->setLockObjects(true);
    modRefreshUIControls::resetRefreshStatistics();
    for (frmOUDoc *w : {other, window, other, window, other}) {
        emit w->documentChanged();
        emit w->selectionChanged();
        emit w->zoomChanged();
    }
    settle();
    EXPECT_EQ(modRefreshUIControls::refreshCount(), 2);
    EXPECT_EQ(modRefreshUIControls::deepestRefresh(), 1);
    EXPECT_FALSE(entry("EditLockObjects")->isChecked()) << "the other window's state, asked last";
    // A window closed while its refresh waits is not refreshed.
    other->document()->getDocumentHistory()->markSaved();
    emit other->documentChanged();
    modRefreshUIControls::resetRefreshStatistics();
    other->subWindow()->close();
    settle();
    EXPECT_EQ(modRefreshUIControls::refreshCount(), 1) << "the window left active, once";
    EXPECT_TRUE(entry("EditLockObjects")->isChecked());
}

// The toolbox's buttons in their order, each selecting its tool for the active document window:
// its button pressed, the window's and the program's tool; without a document window nothing.
TEST_F(MainWindowState, ToolboxSelectsToolsOnlyWithADocumentWindow) {
    const std::pair<const char *, int> kTools[] = {
        {"POINTER", 1},  {"ZOOM", 6}, {"LINE", 2},  {"RECTANGLE", 3},  {"ELLIPSE", 4},
        {"BARCODE", 11}, {"TEXT", 9}, {"IMAGE", 8}, {"BARCODE 2D", 12}};
    QStringList keys, expectedKeys;
    for (QAction *b : lwtest::windowPart<QToolBar>(*main, "tlbToolBoxObjects")->actions())
        keys.append(b->data().toString());
    for (const auto &[key, code] : kTools) expectedKeys.append(QString::fromLatin1(key));
    EXPECT_EQ(keys, expectedKeys);

    for (const auto &[key, code] : kTools) {
        SCOPED_TRACE(key);
        QAction *tool = main->toolboxButton(QString::fromLatin1(key));
        ASSERT_TRUE(tool->isEnabled());
        tool->trigger();
        settle();
        EXPECT_EQ(window->editor().getToolSelected(), code);
        EXPECT_EQ(modShellState::currentTool(), code);
        EXPECT_TRUE(tool->isChecked());
    }

    window->document()->getDocumentHistory()->markSaved();
    window->subWindow()->close();
    window = nullptr;
    settle();
    EXPECT_FALSE(main->toolboxButton(QStringLiteral("LINE"))->isEnabled());
    main->tlbToolBoxObjects_ButtonClick(QStringLiteral("LINE"));
    EXPECT_EQ(modShellState::currentTool(), 12) << "no tool selected without a document window";
}

TEST_F(MainWindowState, ActivatingAnotherWindowAndClosingTheLastSwitchTheWholeWindow) {
    addRectangle(250, 0, 1500, 1000);
    select({1});
    refresh();
    entry("EditDelete")->trigger();
    settle();
    window->document()->getDocumentSettings()->setLockObjects(true);
    refresh();
    EXPECT_TRUE(entry("EditLockObjects")->isChecked());
    EXPECT_TRUE(button("LOCK OBJECTS")->isChecked());

    frmOUDoc *other = openWindow(makeLabel()); // becomes active: enable, then refresh
    ASSERT_NE(other, nullptr);
    settle();
    EXPECT_FALSE(entry("EditLockObjects")->isChecked());
    EXPECT_FALSE(button("LOCK OBJECTS")->isChecked());
    EXPECT_FALSE(button("UNDO")->isEnabled()) << "the new window's history is empty";
    EXPECT_TRUE(lwtest::zoomBox(*main)->isEnabled());
    EXPECT_TRUE(lwtest::bandControl<ucFontName>(*main, "ucFontName1")->isEnabled());
    EXPECT_TRUE(lwtest::bandControl<QWidget>(*main, "ucMeasuringUnit1")->isEnabled());
    main->documentArea()->setActiveSubWindow(window->subWindow());
    settle();
    EXPECT_TRUE(entry("EditLockObjects")->isChecked());
    EXPECT_TRUE(button("UNDO")->isEnabled());

    // Closing one of two keeps the document state; closing the last empties the window.
    other->subWindow()->close();
    settle();
    EXPECT_TRUE(button("SAVE")->isEnabled());
    window->document()->getDocumentHistory()->markSaved();
    window->subWindow()->close();
    window = nullptr;
    settle();
    // Open stays (New too, once the new-document dialog installs its command).
    EXPECT_TRUE(button("OPEN")->isEnabled());
    for (const char *key : {"SAVE", "UNDO", "PASTE", "PRINT", "LAYERS", "LOCK OBJECTS", "GROUP"})
        EXPECT_FALSE(button(key)->isEnabled()) << key;
    for (const char *name : {"FileSave", "EditUndo", "EditLockObjects", "mnuZoomIn", "ObjectsLine"})
        EXPECT_FALSE(entry(name)->isEnabled()) << name;
    EXPECT_TRUE(entry("EditLockObjects")->isChecked()) << "the tick stays";
    EXPECT_FALSE(lwtest::zoomBox(*main)->isEnabled());
    EXPECT_EQ(lwtest::zoomBox(*main)->currentText(), "10%");
    EXPECT_FALSE(main->toolboxButton(QStringLiteral("POINTER"))->isEnabled());
    EXPECT_FALSE(lwtest::bandControl<ucFontName>(*main, "ucFontName1")->isEnabled());
    EXPECT_FALSE(lwtest::bandControl<QWidget>(*main, "ucMeasuringUnit1")->isEnabled());
    EXPECT_EQ(lwtest::bandBox(*main, "txtWidth")->text(), "");
    EXPECT_FALSE(lwtest::bandBox(*main, "txtLeftPos")->isEnabled());
}

// The band's rules alone: with nothing selected, the controls and defaults of the pressed tool.
TEST(PropertyBandRules, WithNothingSelectedTheBandShowsThePressedToolsDefaults) {
    const auto k = [](const char *text) { return QString::fromLatin1(text); };
    modMisc::createPreferences();
    const auto preferences = modMisc::getPreferences();
    preferences->setDrawPattern(3);
    preferences->setFillPattern(6);
    preferences->setDrawWidth(12.4);
    preferences->setFontName(QStringLiteral("Courier New"));
    preferences->setFontSize(14);
    preferences->setBarcodeFontName(QStringLiteral("Times New Roman"));
    preferences->setBarcodeFontSize(9);
    preferences->setForegroundColor(0x0000C0);
    preferences->setBackgroundColor(0xE0FFFF);
    struct ToolCase {
        const char *pressed; // the toolbox button held down
        const char *kind;
        const char *shown; // the band controls that show
        std::optional<int32_t> fill, draw, size;
        std::optional<double> width, angle;
        const char *font;
    };
    const ToolCase cases[] = {
        {"POINTER", "None", "", {}, {}, {}, {}, {}, nullptr},
        {"ZOOM", "None", "", {}, {}, {}, {}, {}, nullptr},
        {"RECTANGLE",
         "Shape",
         "ucFillPattern1|ucDrawPattern1|ucDrawWidth1",
         6,
         3,
         {},
         12,
         {},
         nullptr},
        {"ELLIPSE",
         "Shape",
         "ucFillPattern1|ucDrawPattern1|ucDrawWidth1",
         6,
         3,
         {},
         12,
         {},
         nullptr},
        {"LINE", "Line", "ucDrawPattern1|ucDrawWidth1", {}, 3, {}, 12, {}, nullptr},
        {"TEXT", "Text", "ucFontSize1|ucFontName1|fraAngle", {}, {}, 14, {}, 0, "Courier New"},
        {"IMAGE", "Image", "ucAngleBox1", {}, {}, {}, {}, 0, nullptr},
        {"BARCODE",
         "Barcode",
         "ucFontSize1|ucFontName1|ucAngleBox1",
         {},
         {},
         9,
         {},
         0,
         "Times New Roman"},
        {"BARCODE 2D", "Barcode 2D", "ucAngleBox1", {}, {}, {}, {}, 0, nullptr},
    };
    for (const ToolCase &c : cases) {
        PropertyBand::Reading in;
        in.toolKind = PropertyBand::toolKind(
            [&c](const QString &key) { return key == QLatin1String(c.pressed); });
        EXPECT_EQ(in.toolKind, k(c.kind)) << c.pressed;
        const auto band = PropertyBand::showingFor(in);
        QStringList shown;
        for (const char *control : PropertyBand::kValueControls)
            if (band.controls.visible(k(control)).value_or(false)) shown << k(control);
        EXPECT_EQ(shown.join(QLatin1Char('|')), k(c.shown)) << c.pressed;
        EXPECT_EQ(band.fillPattern, c.fill) << c.pressed;
        EXPECT_EQ(band.drawPattern, c.draw) << c.pressed;
        EXPECT_EQ(band.fontSize, c.size) << c.pressed;
        EXPECT_EQ(band.drawWidth, c.width) << c.pressed;
        EXPECT_EQ(band.angle, c.angle) << c.pressed;
        EXPECT_EQ(band.fontName, c.font ? std::optional(k(c.font)) : std::nullopt) << c.pressed;
        EXPECT_EQ(band.foreground, 0x0000C0) << c.pressed;
        EXPECT_EQ(band.background, 0xE0FFFF) << c.pressed;
    }
    modMisc::releasePreferences();
}
