// The layers window docked in the main window over a document window of three layers (Front,
// Middle, Back; Middle current, holding three rectangles): the layer buttons' states, opacity
// typed and stepped, renaming in place, showing and hiding, and the object list and the canvas
// choosing the same objects.
#include "DocWindowTestSupport.h"

#include "foundation/clsPreferences.h"
#include "lwdesigner/editing/modEditingSetup.h"
#include "lwdesigner/mainwindow/modRefreshUIControls.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/ui/templates/frmLayers.h"
#include "platform/uiwidgets/modIcons.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

using namespace doctest;

namespace {
class LayersWindow : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        // The buttons show their pictures, as in the program: captions alone overflow the bar.
        modIcons::installIconTheme();
        modEditingSetup::install();
        frmLayers::install();
        window = openWindow(makeThreeLayers());
        ASSERT_NE(window, nullptr);
        window->centerViewArea(100);
        window->redisplayCanvas(100, true);
        modToolboxImageControl::selectTool(frmOUDoc::editorOf(window),
                                           1); // the pointer, as the designer starts
        modMisc::getPreferences()->setShowLayers(true);
        frmLayers::refreshLayersWindow(window);
        modRefreshUIControls::refreshAllControls(main.get(), window);
        layers = frmLayers::instance();
        ASSERT_NE(layers, nullptr);
    }
    void TearDown() override {
        frmLayers::uninstall();
        QApplication::processEvents();
        modEditingSetup::uninstall();
        DesignerFixture::TearDown();
    }

    // Three layers, Front at position 1; Middle is current and holds three 400 x 400 mil
    // rectangles side by side (position 1 at the left).
    static std::shared_ptr<clsDocument> makeThreeLayers() {
        auto document = modSampleDocuments::makeDocument(
            modSampleDocuments::singleLabel(4000, 3000), QString());
        document->getDocumentSettings()->getGridSettings()->setGridVisibility(false);
        auto list = document->getDesigns()->getCurrentDesign()->getCurrentLayers();
        while (list->getNumberOfLayers() > 1) list->removeLayer(1);
        list->getLayerItem(1)->setLayerName(QStringLiteral("Back"));
        for (const char *name : {"Middle", "Front"}) {
            auto layer = std::make_shared<clsLayer>();
            layer->setLayerName(QString::fromLatin1(name));
            list->addLayerAtPosition(1, layer);
        }
        list->setCurrentLayerIndex(2);
        for (int i = 0; i < 3; ++i) {
            auto holder = modClasses::createObject(1);
            auto *box = dynamic_cast<clsRectangle *>(holder->getObjectData().get());
            box->setLeft(500 + 1000 * i);
            box->setTop(1000);
            box->setWidth(400);
            box->setHeight(400);
            list->getCurrentLayer()->getObjects()->addObjectToBottom(holder);
        }
        return document;
    }

    std::shared_ptr<clsCollLayers> docLayers() const { return window->editor().getDocLayers(); }
    std::shared_ptr<clsCollObj> objects() const {
        return docLayers()->getCurrentLayer()->getObjects();
    }
    // The selected positions of the current layer, "*" after the active one.
    QString selection() const {
        QStringList list;
        const auto all = objects();
        for (int32_t i = 1; i <= all->getNumberOfObjects(); ++i)
            if (all->getObjectItem(i)->isSelected())
                list << QString::number(i) + (all->getActiveObjectIndex() == i ? "*" : "");
        return list.join(' ');
    }
    // The object rows painted as selected, with the grid's current row the same way.
    QString markedRows() const {
        QStringList list;
        for (int r = 1; r < layers->grdObjects->rowCount(); ++r)
            if (frmLayers::isMarked(layers->grdObjects, r, 1))
                list << QString::number(r) + (layers->grdObjects->currentRow() == r ? "*" : "");
        return list.join(' ');
    }
    QString layerNames() const {
        QStringList list;
        for (int r = 1; r < layers->grdLayerList->rowCount(); ++r)
            list << layers->grdLayerList->item(r, 1)->text() +
                        (frmLayers::isMarked(layers->grdLayerList, r, 1) ? "*" : "");
        return list.join(' ');
    }
    void selectOnModel(std::initializer_list<int32_t> positions) {
        objects()->unselectSelection();
        for (int32_t p : positions) objects()->getObjectItem(p)->setSelected(true);
        objects()->setActiveObjectIndex(positions.size() ? *positions.begin() : 0);
    }

    frmOUDoc *window = nullptr;
    frmLayers *layers = nullptr;
};
} // namespace

TEST_F(LayersWindow, ListsLayersFrontFirstAndFollowsTheDocument) {
    EXPECT_EQ(layers->windowTitle(), "Layers of " + window->document()->getCaption());
    EXPECT_EQ(layers->grdLayerList->item(0, 0)->text(), QStringLiteral("Show"));
    EXPECT_EQ(layerNames(), QStringLiteral("Front Middle* Back"));
    EXPECT_EQ(layers->grdLayerList->rowHeight(1), qRound(layers->grdLayerList->rowHeight(0) * 3.5));
    // The preview of the layer with the rectangles shows more than its background.
    const QPixmap preview =
        layers->grdLayerList->item(2, 2)->data(Qt::DecorationRole).value<QPixmap>();
    ASSERT_FALSE(preview.isNull());
    const QImage image = preview.toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 0);
    // A click on another layer's name makes it current; the list follows.
    layers->grdLayerList_MouseDown(1, 0, 3, 1);
    settle();
    EXPECT_EQ(docLayers()->getCurrentLayerIndex(), 3);
    EXPECT_EQ(layerNames(), QStringLiteral("Front Middle Back*"));
}

TEST_F(LayersWindow, LayerButtonsFollowTheCurrentLayerAndItsPlace) {
    struct Case {
        int layerCount;
        int current;
        bool front, back, add, remove; // BRING TO FRONT and RAISE, SEND TO BACK and LOWER
    };
    const Case kCases[] = {
        {3, 1, false, true, true, true},
        {3, 2, true, true, true, true},
        {3, 3, true, false, true, true},
        {1, 1, false, false, true, false},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << c.layerCount << " layers, current " << c.current);
        while (docLayers()->getNumberOfLayers() > c.layerCount) docLayers()->removeLayer(1);
        docLayers()->setCurrentLayerIndex(c.current);
        modRefreshUIControls::refreshAllControls(main.get(), window);
        EXPECT_EQ(layers->layerButton("BRING TO FRONT")->isEnabled(), c.front);
        EXPECT_EQ(layers->layerButton("RAISE POSITION")->isEnabled(), c.front);
        EXPECT_EQ(layers->layerButton("SEND TO BACK")->isEnabled(), c.back);
        EXPECT_EQ(layers->layerButton("LOWER POSITION")->isEnabled(), c.back);
        EXPECT_EQ(layers->layerButton("ADD LAYER")->isEnabled(), c.add);
        EXPECT_EQ(layers->layerButton("DELETE")->isEnabled(), c.remove);
    }
    // With one layer left the Delete key in the list keeps it.
    layers->grdLayerList_KeyDown(46, 0);
    EXPECT_EQ(docLayers()->getNumberOfLayers(), 1);
}

TEST_F(LayersWindow, LayerButtonsRunTheUndoableLayerCommands) {
    const auto history = window->document()->getDocumentHistory();
    const int32_t before = history->getBackwardHistoryCount();
    layers->tlbLayersList_ButtonClick(QStringLiteral("BRING TO FRONT"));
    settle();
    EXPECT_EQ(layerNames(), QStringLiteral("Middle* Front Back"));
    layers->tlbLayersList_ButtonClick(QStringLiteral("ADD LAYER"));
    EXPECT_EQ(docLayers()->getNumberOfLayers(), 4);
    EXPECT_EQ(docLayers()->getCurrentLayerIndex(), 1);
    layers->grdLayerList_KeyDown(46, 0); // Delete in the list: the current layer goes
    settle();
    EXPECT_EQ(layerNames(), QStringLiteral("Middle* Front Back"));
    EXPECT_EQ(history->getBackwardHistoryCount(), before + 3);
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("EditUndo_Click")));
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("EditUndo_Click")));
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("EditUndo_Click")));
    settle();
    EXPECT_EQ(layerNames(), QStringLiteral("Front Middle* Back"));
}

// Undo and Redo of each layer button are announced as the button's record was: the list shows
// the layers after each step.
TEST_F(LayersWindow, UndoAndRedoOfEachLayerButtonShowInTheList) {
    struct Case {
        const char *button;
        const char *after; // the list after the button, top first, * the current layer
    };
    const Case kCases[] = {
        {"BRING TO FRONT", "Middle* Front Back"},
        {"ADD LAYER", "Front Layer 1* Middle Back"},
        {"DELETE", "Front Back*"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.button);
        const QString before = layerNames();
        ASSERT_EQ(before, QStringLiteral("Front Middle* Back"));
        layers->tlbLayersList_ButtonClick(QString::fromLatin1(c.button));
        settle();
        ASSERT_EQ(layerNames(), QString::fromLatin1(c.after));
        ASSERT_TRUE(modCommands::runHandler(QStringLiteral("EditUndo_Click")));
        settle();
        EXPECT_EQ(layerNames(), before);
        ASSERT_TRUE(modCommands::runHandler(QStringLiteral("EditRedo_Click")));
        settle();
        EXPECT_EQ(layerNames(), QString::fromLatin1(c.after));
        // Back to the three layers for the next button.
        ASSERT_TRUE(modCommands::runHandler(QStringLiteral("EditUndo_Click")));
        settle();
    }
}

// A typed opacity is a whole percentage from 0 to 100, taken on Enter; anything else is refused
// naming the range and the layer's comes back (an emptied box silently), so that the layer never
// vanishes from the canvas through a text that is no opacity.
TEST_F(LayersWindow, TypedOpacityIsTakenOrRefusedNamingTheRange) {
    struct Case {
        const char *typed; // "\n" is Enter
        const char *boxAfter;
        int opacity;
        const char *said; // the refusal's beginning; "" when none
    };
    const char *outside = "is out of range: the value must be from 0 to 100.";
    const char *notWhole = "is not a whole number: the value must be a whole number from 0 to 100.";
    const Case kCases[] = {
        {"64\n", "64", 64, ""},
        {"250\n", "64", 64, outside},
        {"-1\n", "64", 64, outside},
        {"3x7\n", "64", 64, notWhole},
        {"2.5\n", "64", 64, notWhole},
        {"2,5\n", "64", 64, notWhole},
        {"abc\n", "64", 64, notWhole},
        {"1,000\n", "64", 64, "is not a whole number: type digits only"},
        {"\n", "64", 64, ""}, // emptied: the layer's opacity, silently
        {" 3 \n", "3", 3, ""},
        {"0\n", "0", 0, ""},
        {"100\n", "100", 100, ""},
    };
    main->show();
    QApplication::setActiveWindow(main.get());
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        layers->txtOpacityVal->setFocus();
        layers->txtOpacityVal->clear();
        for (const char *p = c.typed; *p; ++p)
            if (*p == '\n')
                QTest::keyClick(layers->txtOpacityVal, Qt::Key_Return);
            else
                QTest::keyClick(layers->txtOpacityVal, *p);
        EXPECT_EQ(layers->txtOpacityVal->text(), QString::fromLatin1(c.boxAfter));
        EXPECT_EQ(docLayers()->getCurrentLayer()->getOpacity(), c.opacity);
        EXPECT_EQ(layers->sldOpacity->value(), c.opacity);
        const QString said = QString::fromLatin1(c.said);
        ASSERT_EQ(messages->shown().size(), said.isEmpty() ? 0u : 1u);
        if (!said.isEmpty()) {
            EXPECT_TRUE(messages->shown()[0].text.startsWith(
                QStringLiteral("\"%1\" %2").arg(QString::fromLatin1(c.typed).trimmed(), said)))
                << messages->shown()[0].text.toStdString();
        }
    }
    // The other layers keep theirs; their rows show the current layer's when it changes.
    EXPECT_EQ(docLayers()->getLayerItem(1)->getOpacity(), 100);
    layers->grdLayerList_MouseDown(1, 0, 1, 1);
    settle();
    EXPECT_EQ(layers->txtOpacityVal->text(), QStringLiteral("100"));
}

// The keys typed in the opacity box of the floating window act there: Ctrl+A selects its text
// and the digits after it replace it, and Ctrl or AltGr let go alone neither takes the box's text
// nor hands the keyboard to the main window (whose canvas would take the digits). "½", typed with
// AltGr, is refused once, on Enter, and the box shows the layer's opacity again.
TEST_F(LayersWindow, KeysTypedInTheOpacityBoxStayInTheWindow) {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
    layers->setFloating(true);
    layers->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(layers, lwtest::kStateWaitMs));
    layers->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(layers, lwtest::kStateWaitMs));
    QLineEdit *box = layers->txtOpacityVal;
    box->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(box->hasFocus());
    const auto keyboardStaysInTheBox = [&] {
        // What a key asked of the window system (an activation) is carried out first.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), layers);
        EXPECT_TRUE(box->hasFocus());
    };
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("64"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(docLayers()->getCurrentLayer()->getOpacity(), 64);

    messages->clear();
    box->deselect();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    keyboardStaysInTheBox();
    EXPECT_EQ(box->selectedText(), QStringLiteral("64"));
    for (const Qt::Key key : {Qt::Key_Control, Qt::Key_AltGr, Qt::Key_Shift}) {
        SCOPED_TRACE(std::to_string(key));
        // A modifier alone has no text.
        QTest::sendKeyEvent(QTest::Click, box, key, QString(), Qt::NoModifier);
        keyboardStaysInTheBox();
    }
    QTest::keyClicks(box, QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Return);
    keyboardStaysInTheBox();
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    EXPECT_EQ(docLayers()->getCurrentLayer()->getOpacity(), 12);

    box->selectAll();
    QTest::sendKeyEvent(QTest::Press, box, Qt::Key_AltGr, QString(), Qt::NoModifier);
    // The key of a character outside ASCII, as the keyboard sends it: no Qt key, its text.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("½"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, box, Qt::Key_AltGr, QString(), Qt::NoModifier);
    keyboardStaysInTheBox();
    EXPECT_EQ(box->text(), QStringLiteral("½"));
    EXPECT_TRUE(messages->shown().empty());
    for (int enter = 0; enter < 3; ++enter) QTest::keyClick(box, Qt::Key_Return);
    keyboardStaysInTheBox();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith(QStringLiteral("\"½\" is not a whole number")))
        << messages->shown()[0].text.toStdString();
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    EXPECT_EQ(docLayers()->getCurrentLayer()->getOpacity(), 12);
    EXPECT_EQ(layers->sldOpacity->value(), 12);
}

TEST_F(LayersWindow, SliderStepsWithTheArrowsOnlyAndAppliesOnKeyUp) {
    docLayers()->getCurrentLayer()->setOpacity(1);
    modRefreshUIControls::refreshAllControls(main.get(), window);
    ASSERT_EQ(layers->sldOpacity->value(), 1);
    struct Case {
        int key;
        int slider;
        int opacity; // after the key is let go
    };
    const Case kCases[] = {{37, 0, 0}, {37, 0, 0}, {39, 1, 1}, {65, 1, 1}, {38, 1, 1}};
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.key);
        int key = c.key;
        layers->sldOpacity_KeyDown(key, 0);
        EXPECT_EQ(key, 0); // the slider itself never sees a key
        EXPECT_EQ(layers->sldOpacity->value(), c.slider);
        EXPECT_EQ(layers->txtOpacityVal->text(), QString::number(c.slider));
        layers->sldOpacity_KeyUp(c.key, 0);
        EXPECT_EQ(docLayers()->getCurrentLayer()->getOpacity(), c.opacity);
    }
}

TEST_F(LayersWindow, RenameInPlaceKeepsNamesUnique) {
    struct Case {
        const char *typed;
        const char *names; // afterwards, * the current one
        const char *message;
    };
    const Case kCases[] = {
        {"middle", "Front Middle* Back", nullptr},    // only the case changed
        {"  Middle ", "Front Middle* Back", nullptr}, // only blanks around it
        {"FRONT", "Front Middle* Back", "FRONT already exists\r\nPlease enter a unique layer name"},
        {"back", "Front Middle* Back", "back already exists\r\nPlease enter a unique layer name"},
        {"Labels", "Front Labels* Back", nullptr},
        {"   ", "Front    * Back", nullptr}, // blanks only: stored as typed
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.typed);
        docLayers()->getCurrentLayer()->setLayerName(QStringLiteral("Middle"));
        modRefreshUIControls::refreshAllControls(main.get(), window);
        messages->clear();
        layers->grdLayerList_DblClick(2, 1);
        ASSERT_TRUE(layers->isEditingLayerName());
        EXPECT_EQ(layers->txtEditLayer->text(), QStringLiteral("Middle"));
        layers->txtEditLayer->setText(QString::fromLatin1(c.typed));
        int enter = 13;
        layers->txtEditLayer_KeyPress(enter);
        EXPECT_EQ(enter, 0);
        settle();
        EXPECT_FALSE(layers->isEditingLayerName());
        EXPECT_EQ(layerNames(), QString::fromLatin1(c.names));
        if (c.message) {
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->shown()[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Layer Name Exists"));
        } else {
            EXPECT_TRUE(messages->shown().empty());
        }
    }
    // Escape leaves the name as it was.
    docLayers()->getCurrentLayer()->setLayerName(QStringLiteral("Middle"));
    modRefreshUIControls::refreshAllControls(main.get(), window);
    layers->grdLayerList_DblClick(2, 1);
    layers->txtEditLayer->setText(QStringLiteral("Other"));
    int escape = 27;
    layers->txtEditLayer_KeyPress(escape);
    EXPECT_FALSE(layers->isEditingLayerName());
    EXPECT_EQ(docLayers()->getCurrentLayer()->getLayerName(), QStringLiteral("Middle"));
}

// What a screen reader meets in the two lists: every column it is told of shows, every cell of a
// layer or an object has a name (a picture alone is named after its column), and the box F2 lays
// over a layer's name is named for that column.
TEST_F(LayersWindow, AReaderMeetsShownColumnsNamedCellsAndANamedRenameBox) {
    for (QTableWidget *grid : {layers->grdLayerList, layers->grdObjects}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(grid);
        ASSERT_NE(face, nullptr);
        QAccessibleTableInterface *table = face->tableInterface();
        ASSERT_NE(table, nullptr);
        ASSERT_GT(grid->rowCount(), 1);
        EXPECT_EQ(table->columnCount(), grid->horizontalHeader()->count() -
                                            grid->horizontalHeader()->hiddenSectionCount());
        for (int column = 0; column < table->columnCount(); ++column) {
            EXPECT_FALSE(grid->isColumnHidden(column)) << column;
            for (int row = 1; row < table->rowCount(); ++row) {
                QAccessibleInterface *cell = table->cellAt(row, column);
                ASSERT_NE(cell, nullptr);
                EXPECT_FALSE(cell->text(QAccessible::Name).trimmed().isEmpty())
                    << "row " << row << ", column " << column;
            }
        }
    }
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    layers->grdLayerList->setFocus();
    layers->grdLayerList->setCurrentCell(2, 1);
    QTest::keyClick(layers->grdLayerList, Qt::Key_F2);
    ASSERT_TRUE(layers->isEditingLayerName());
    ASSERT_EQ(QApplication::focusWidget(), layers->txtEditLayer);
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(layers->txtEditLayer);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Layer"));
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    QTest::keyClick(layers->txtEditLayer, Qt::Key_Escape);
    EXPECT_FALSE(layers->isEditingLayerName());
}

TEST_F(LayersWindow, HidingTheCurrentLayerClearsTheSelection) {
    struct Case {
        const char *name;
        int button, row, col;
        bool middleVisible, frontVisible;
        const char *selectionAfter;
    };
    const Case kCases[] = {
        {"hide the current layer", 1, 2, 0, false, true, ""},
        {"hide another layer", 1, 1, 0, true, false, "1* 3"},
        {"the header row", 1, 0, 0, true, true, "1* 3"},
        {"the right button", 2, 2, 0, true, true, "1* 3"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        for (int32_t i = 1; i <= 3; ++i) docLayers()->getLayerItem(i)->setVisible(true);
        selectOnModel({1, 3});
        modRefreshUIControls::refreshAllControls(main.get(), window);
        layers->grdLayerList_MouseDown(c.button, 0, c.row, c.col);
        EXPECT_EQ(docLayers()->getLayerItem(2)->isVisible(), c.middleVisible);
        EXPECT_EQ(docLayers()->getLayerItem(1)->isVisible(), c.frontVisible);
        EXPECT_EQ(layers->showsVisiblePicture(2), c.middleVisible);
        EXPECT_EQ(layers->showsVisiblePicture(1), c.frontVisible);
        EXPECT_EQ(selection(), QString::fromLatin1(c.selectionAfter));
    }
    // Clicks on the objects of a hidden layer do nothing.
    layers->grdLayerList_MouseDown(1, 0, 2, 0);
    ASSERT_FALSE(docLayers()->getCurrentLayer()->isVisible());
    layers->grdObjects_MouseDown(1, 0, 2);
    EXPECT_EQ(selection(), QString());
}

TEST_F(LayersWindow, ObjectListAndCanvasChooseTheSameObjects) {
    // Chosen on the canvas: a click on the middle rectangle with the pointer.
    window->picDoc_MouseDown(1, 0, 1700, 1200);
    window->picDoc_MouseUp(1, 0, 1700, 1200);
    settle();
    EXPECT_EQ(selection(), QStringLiteral("2*"));
    EXPECT_EQ(markedRows(), QStringLiteral("2*"));

    // Chosen in the list.
    struct Case {
        int button, shift, row;
        const char *selection; // afterwards, in the model and in the list
    };
    const Case kCases[] = {
        {1, 0, 1, "1*"}, {1, 2, 3, "1 3*"}, // Ctrl adds and makes active
        {1, 1, 3, "1*"},                    // Shift on the active one: the next selected
        {1, 2, 1, ""},                      // the only selected one: none left
        {1, 0, 2, "2*"}, {1, 3, 3, "3*"},   // Shift and Ctrl together: a plain click
        {2, 0, 1, "3*"},                    // the right button keeps the selection
        {1, 0, 0, ""},                      // the header row clears it
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << c.button << "/" << c.shift << " on row " << c.row);
        layers->grdObjects_MouseDown(c.button, c.shift, c.row);
        QApplication::processEvents(); // the right button's menu pops up and goes again
        for (QWidget *popup = QApplication::activePopupWidget(); popup;
             popup = QApplication::activePopupWidget())
            popup->close();
        modRefreshUIControls::refreshAllControls(main.get(), window);
        EXPECT_EQ(selection(), QString::fromLatin1(c.selection));
        QString marked = QString::fromLatin1(c.selection);
        EXPECT_EQ(markedRows(), marked);
        // The canvas shows grips for what the list chose.
        EXPECT_EQ(window->editor().getSelectedObjects()->getNumberOfObjects(),
                  marked.isEmpty() ? 0 : marked.count(' ') + 1);
    }
}

TEST_F(LayersWindow, ObjectButtonsFollowTheSelection) {
    struct Case {
        std::vector<int32_t> selected; // the first is active
        bool front, back, edit, remove;
    };
    const Case kCases[] = {
        {{}, false, false, false, false}, {{1, 2}, false, false, false, true},
        {{1}, false, true, true, true},   {{3}, true, false, true, true},
        {{2}, true, true, true, true},
    };
    for (const Case &c : kCases) {
        objects()->unselectSelection();
        for (int32_t p : c.selected) objects()->getObjectItem(p)->setSelected(true);
        objects()->setActiveObjectIndex(c.selected.empty() ? 0 : c.selected.front());
        modRefreshUIControls::refreshAllControls(main.get(), window);
        SCOPED_TRACE(selection().toStdString());
        EXPECT_EQ(layers->objectButton("BRING TO FRONT")->isEnabled(), c.front);
        EXPECT_EQ(layers->objectButton("RAISE POSITION")->isEnabled(), c.front);
        EXPECT_EQ(layers->objectButton("SEND TO BACK")->isEnabled(), c.back);
        EXPECT_EQ(layers->objectButton("LOWER POSITION")->isEnabled(), c.back);
        EXPECT_EQ(layers->objectButton("EDIT")->isEnabled(), c.edit);
        EXPECT_EQ(layers->objectButton("DELETE")->isEnabled(), c.remove);
    }
    // The buttons run the Edit menu's commands: the front object sent to the back.
    const auto first = objects()->getObjectItem(1);
    selectOnModel({1});
    modRefreshUIControls::refreshAllControls(main.get(), window);
    layers->tlbObjects_ButtonClick(QStringLiteral("SEND TO BACK"));
    EXPECT_EQ(objects()->getObjectItem(3), first);
    layers->tlbObjects_ButtonClick(QStringLiteral("DELETE"));
    EXPECT_EQ(objects()->getNumberOfObjects(), 2);
}

TEST_F(LayersWindow, AnEmptyLayerShowsTheMessageInsteadOfTheList) {
    layers->grdLayerList_MouseDown(1, 0, 3, 1); // Back holds nothing
    settle();
    EXPECT_FALSE(layers->lblObjectMessage->isHidden());
    EXPECT_EQ(layers->lblObjectMessage->text(),
              QStringLiteral("No objects present in layer \"Back\"."));
    EXPECT_TRUE(layers->grdObjects->isHidden());
    EXPECT_TRUE(layers->tlbObjects->isHidden());
    // An object added brings the list back at the next refresh.
    objects()->addObject(modClasses::createObject(1));
    modRefreshUIControls::refreshAllControls(main.get(), window);
    EXPECT_TRUE(layers->lblObjectMessage->isHidden());
    EXPECT_FALSE(layers->grdObjects->isHidden());
    EXPECT_EQ(layers->grdObjects->item(1, 1)->text(), QStringLiteral("rectangle"));
    EXPECT_EQ(layers->lblLayerName->text(), QStringLiteral(" Back "));
}

TEST_F(LayersWindow, ViewMenuDocksAndClosesTheWindowAndEscapeTurnsThePreferenceOff) {
    EXPECT_EQ(layers->parentWidget(), main.get());
    EXPECT_EQ(main->dockWidgetArea(layers), Qt::RightDockWidgetArea);
    EXPECT_TRUE(main->menuEntry(QStringLiteral("ViewLayers"))->isChecked());
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("ViewLayers_Click")));
    EXPECT_EQ(frmLayers::instance(), nullptr);
    EXPECT_FALSE(modMisc::getPreferences()->getShowLayers());
    settle();
    EXPECT_FALSE(main->menuEntry(QStringLiteral("ViewLayers"))->isChecked());
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("ViewLayers_Click")));
    layers = frmLayers::instance();
    ASSERT_NE(layers, nullptr);
    EXPECT_TRUE(modMisc::getPreferences()->getShowLayers());
    settle();
    EXPECT_TRUE(main->menuEntry(QStringLiteral("ViewLayers"))->isChecked());
    EXPECT_EQ(main->dockWidgetArea(layers), Qt::RightDockWidgetArea);
    layers->Form_KeyDown(27, 0);
    EXPECT_EQ(frmLayers::instance(), nullptr);
    EXPECT_FALSE(modMisc::getPreferences()->getShowLayers());
    // The next document does not open it.
    frmLayers::refreshLayersWindow(window);
    modRefreshUIControls::refreshAllControls(main.get(), window);
    EXPECT_EQ(frmLayers::instance(), nullptr);
    // With the preference on, the refresh of an activated document window brings it back.
    modMisc::getPreferences()->setShowLayers(true);
    modRefreshUIControls::refreshAllControls(main.get(), window);
    ASSERT_NE(frmLayers::instance(), nullptr);
    EXPECT_EQ(frmLayers::instance()->grdLayerList->rowCount(), 4);
}

TEST_F(LayersWindow, ClosesItselfWithTheLastDocumentWindowOnly) {
    frmOUDoc *second = openWindow(makeThreeLayers());
    ASSERT_NE(second, nullptr);
    settle();
    ASSERT_EQ(frmLayers::instance(), layers);
    EXPECT_EQ(layers->lblLayerName->text(), QStringLiteral(" Middle "));
    struct Step {
        frmOUDoc *closed;
        bool layersLeft;
    };
    for (const Step &s : {Step{second, true}, Step{window, false}}) {
        s.closed->document()->getDocumentHistory()->markSaved();
        s.closed->subWindow()->close();
        settle();
        EXPECT_EQ(frmLayers::instance() != nullptr, s.layersLeft);
    }
    EXPECT_FALSE(main->menuEntry(QStringLiteral("ViewLayers"))->isEnabled());
    // Unloaded as its close box unloads it: the preference is off for the next document.
    EXPECT_FALSE(modMisc::getPreferences()->getShowLayers());
}

TEST_F(LayersWindow, KeysTypedInTheListReachTheCanvasFirst) {
    // Delete in the layer list: the main window deletes the selection, then the list the layer.
    selectOnModel({2});
    modRefreshUIControls::refreshAllControls(main.get(), window);
    layers->grdLayerList->setFocus();
    QTest::keyClick(layers->grdLayerList, Qt::Key_Delete);
    EXPECT_EQ(docLayers()->getNumberOfLayers(), 2);
    EXPECT_EQ(docLayers()->getLayerItem(2)->getLayerName(), QStringLiteral("Back"));
    const auto history = window->document()->getDocumentHistory();
    ASSERT_TRUE(modCommands::runHandler(QStringLiteral("EditUndo_Click")));
    EXPECT_EQ(layerNames(), QStringLiteral("Front Middle* Back"));
    EXPECT_EQ(objects()->getNumberOfObjects(), 2); // the object went before the layer
}

// Tab moves the focus on from the window's controls as in any window, and Shift+Tab back from
// the layer list: they are no keys for the canvas, which never takes the focus from them, and
// the document and its selection stay as they were.
TEST_F(LayersWindow, TabMovesTheFocusOnInsteadOfReachingTheCanvas) {
    selectOnModel({2});
    modRefreshUIControls::refreshAllControls(main.get(), window);
    const QString names = layerNames();
    const QString selected = selection();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
    const struct {
        QWidget *control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {layers->grdLayerList, Qt::Key_Tab, Qt::NoModifier},
        {layers->grdLayerList, Qt::Key_Backtab, Qt::ShiftModifier},
        {layers->sldOpacity, Qt::Key_Tab, Qt::NoModifier},
        {layers->txtOpacityVal, Qt::Key_Tab, Qt::NoModifier},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString() + " " + std::to_string(c.key));
        c.control->setFocus();
        ASSERT_TRUE(c.control->hasFocus());
        QTest::keyClick(c.control, c.key, c.modifiers);
        const QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_NE(focus, c.control);
        EXPECT_FALSE(window->isAncestorOf(focus)) << focus->objectName().toStdString();
    }
    EXPECT_EQ(layerNames(), names);
    EXPECT_EQ(selection(), selected);
}

// The layer buttons are reached from the list with Tab as the push buttons their tool tips name,
// and Space presses the one that has the keyboard: Tab to "Add Layer", Space adds a layer.
TEST_F(LayersWindow, TabReachesTheLayerButtonsAndSpacePressesThem) {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
    layers->grdLayerList->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(layers->grdLayerList->hasFocus());
    QStringList heard; // each control Tab gave the keyboard to, as a reader names it
    QWidget *addLayer = nullptr;
    for (int step = 0; step < 12 && !addLayer; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(focus);
        ASSERT_NE(face, nullptr);
        const QString name = face->text(QAccessible::Name);
        heard << name;
        if (face->role() == QAccessible::Button && name == QLatin1String("Add Layer"))
            addLayer = focus;
    }
    ASSERT_NE(addLayer, nullptr) << heard.join(" | ").toStdString();
    EXPECT_TRUE(heard.contains(QStringLiteral("Raise Layer"))) << heard.join(" | ").toStdString();
    QTest::keyClick(addLayer, Qt::Key_Space);
    settle();
    // The new layer, above the current one, is current.
    EXPECT_EQ(layerNames(), QStringLiteral("Front Layer 1* Middle Back"));
}

// Shift, Ctrl or Alt pressed in the floating window, the first half of Shift+F12 or Ctrl+Z, leaves
// the keyboard where it is: the main window is not made the active one under the key it goes with.
TEST_F(LayersWindow, AShiftCtrlOrAltPressedAloneKeepsTheKeyboardInTheWindow) {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));
    layers->setFloating(true);
    layers->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(layers, lwtest::kStateWaitMs));
    for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) {
        SCOPED_TRACE(std::to_string(key));
        layers->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(layers, lwtest::kStateWaitMs));
        layers->grdLayerList->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(layers->grdLayerList->hasFocus());
        QTest::keyPress(layers->grdLayerList, key);
        // What the key asked of the window system (an activation) is carried out first.
        QApplication::processEvents();
        QApplication::processEvents();
        QTest::keyRelease(layers->grdLayerList, key);
        EXPECT_EQ(QApplication::activeWindow(), layers);
        EXPECT_TRUE(layers->grdLayerList->hasFocus());
    }
}

// A layer of one document being renamed in place when Ctrl+W closes that document (unchanged, so
// nothing is asked): the typed name goes with it. The document shown next keeps the names of its
// layers, and the list shows them.
TEST_F(LayersWindow, ARenameInPlaceNeverRenamesALayerOfTheDocumentShownNext) {
    main->show();
    frmOUDoc *first = window;
    const QString firstLayers = first->editor().getDocLayers()->writeObject();
    frmOUDoc *second = openWindow(makeThreeLayers());
    ASSERT_NE(second, nullptr);
    window = second;
    modToolboxImageControl::selectTool(frmOUDoc::editorOf(second), 1);
    second->document()->getDocumentHistory()->markSaved();
    modRefreshUIControls::refreshAllControls(main.get(), second);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), lwtest::kStateWaitMs));

    layers->grdLayerList_DblClick(2, 1);
    ASSERT_TRUE(layers->isEditingLayerName());
    layers->txtEditLayer->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), layers->txtEditLayer);
    QTest::keyClicks(layers->txtEditLayer, QStringLiteral("Lots"));
    QTest::keyClick(layers->txtEditLayer, Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();

    ASSERT_EQ(main->documentArea()->subWindowList().size(), 1)
        << "the renamed layer's document closed";
    window = first;
    EXPECT_EQ(first->editor().getDocLayers()->writeObject(), firstLayers);
    EXPECT_FALSE(layers->isEditingLayerName());
    EXPECT_EQ(layerNames(), QStringLiteral("Front Middle* Back"));
    EXPECT_TRUE(messages->shown().empty());
}
