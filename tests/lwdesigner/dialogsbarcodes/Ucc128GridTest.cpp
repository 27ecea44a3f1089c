// The UCC/EAN-128 element grid: data parsed into rows and composed back, the operators that add
// and drop rows, the checks before OK, moving the in-place editor with Tab, Shift+Tab, Enter
// and Esc, editing an element through the element dialog, and the Code 128 code set list.
#include "UccAITableFixture.h"

#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeCode128.h"
#include "database/widgets/FlexGrid.h"
#include "lwdesigner/dialogs/barcodes/frmUccAIData.h"
#include "lwdesigner/dialogs/barcodes/modUcc128Grid.h"
#include "lwdesigner/dialogs/barcodes/ucUcc128Grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace modUcc128Grid;

namespace {
using aifixture::UccAITableTest;
using Ucc128Grid = UccAITableTest;

// The defaulted comparison lets whole vectors of rows be checked in one expectation.
struct Row {
    QString element;
    QString op;
    bool operator==(const Row &) const = default;
};

// Copies the data rows, leaving out the heading in row 0. Column 0 is the element and column 1 the
// operator that joins it to the next.
std::vector<Row> rowsOf(const FlexGrid &grid) {
    std::vector<Row> rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows.push_back({grid.textMatrix(r, 0), grid.textMatrix(r, 1)});
    return rows;
}

// The test library finds this by argument-dependent lookup and uses it to show readable rows when
// a comparison fails.
void PrintTo(const Row &row, std::ostream *os) {
    *os << '{' << row.element.toStdString() << ", " << row.op.toStdString() << '}';
}

// A grid laid out as the barcode dialog lays it out, holding the data.
std::unique_ptr<FlexGrid> gridWith(const QString &data) {
    // The grid is laid out before the data goes in. Empty data adds nothing, so gridWith("")
    // yields the grid just as the layout leaves it.
    auto grid = std::make_unique<FlexGrid>();
    initializeUcc128Grid(grid.get());
    writeUcc128DataToGrid(grid.get(), data);
    return grid;
}

// The dialog that holds the grid, shown, with its OK and Cancel buttons.
struct Host {
    // The dialog is declared first because members are built in that order and the others take it
    // as their parent. As their parent it also deletes them, so the raw pointers need no cleanup.
    QDialog dialog;
    ucUcc128Grid *grid = new ucUcc128Grid(&dialog);
    QPushButton *ok = new QPushButton("Ok", &dialog);
    explicit Host(const QString &data) {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(grid);
        layout->addWidget(ok);
        ok->setDefault(true);
        // The grid is given the OK button because it takes the default role away from it while
        // Enter has to open or move an editor.
        grid->setDialogButtons(ok);
        grid->writeUcc128DataToGrid(data);
        dialog.resize(420, 240);
        dialog.show();
        // Keyboard focus is only given within the active window, so the dialog is shown and
        // activated before the grid asks for focus.
        QApplication::setActiveWindow(&dialog);
        grid->ui.msgUcc128Data->setFocus();
    }
    QPushButton *button() const { return grid->ui.cmdUcc128ModifyData; }
    QComboBox *list() const { return grid->ui.cboLogicalOperator; }
    // Which editor is shown, over which cell: "button 2" or "list 3"; "" for none.
    QString editor() const {
        if (button()->isVisible() && !list()->isVisible())
            return QStringLiteral("button %1").arg(grid->editRow());
        if (list()->isVisible() && !button()->isVisible())
            return QStringLiteral("list %1").arg(grid->editRow());
        return button()->isVisible() ? QStringLiteral("both") : QString();
    }
    void key(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(target, key, modifiers);
    }
    // Returns the list whenever the button is hidden, even if no editor is open, so callers use it
    // only while one is showing.
    QWidget *shownEditor() const {
        return button()->isVisible() ? static_cast<QWidget *>(button()) : list();
    }
};
} // namespace

TEST_F(Ucc128Grid, DataParsesIntoRowsAndComposesBack) {
    struct Case {
        const char *data;
        std::vector<Row> rows;
        const char *composed;
    };
    // Each opening bracket starts a row; the last row gets "END" and those before it "AND".
    // Composing joins the element cells alone. "ABC(10)X" therefore comes back as "(ABC(10)X",
    // with the bracket added to its first row, and "((" leaves one blank row that composes to
    // nothing.
    const Case cases[] = {
        {"(00)000000", {{"(00)000000", "END"}}, "(00)000000"},
        {"(00)000000(10)ABC123(21)XYZ",
         {{"(00)000000", "AND"}, {"(10)ABC123", "AND"}, {"(21)XYZ", "END"}},
         "(00)000000(10)ABC123(21)XYZ"},
        {"(00)106141412345678908(233)1234567(3102)001234",
         {{"(00)106141412345678908", "AND"}, {"(233)1234567", "AND"}, {"(3102)001234", "END"}},
         "(00)106141412345678908(233)1234567(3102)001234"},
        // Text before the first bracket still makes a row of its own.
        {"ABC(10)X", {{"(ABC", "AND"}, {"(10)X", "END"}}, "(ABC(10)X"},
        {"((", {{"", ""}}, ""},
    };
    for (const Case &c : cases) {
        const auto grid = gridWith(c.data);
        EXPECT_EQ(rowsOf(*grid), c.rows) << c.data;
        EXPECT_EQ(readUcc128DataFromGrid(grid.get()), c.composed) << c.data;
    }
    // Empty data leaves the grid as it was.
    const auto grid = gridWith("(10)A(21)B");
    writeUcc128DataToGrid(grid.get(), "");
    EXPECT_EQ(readUcc128DataFromGrid(grid.get()), "(10)A(21)B");
    EXPECT_EQ(grid->textMatrix(0, 0), "UCC/EAN 128 Data");
    EXPECT_EQ(grid->textMatrix(0, 1), "Combine");
}

// "AND" on the last row appends a blank row, and on an earlier row changes nothing. "END" or no
// operator drops all rows below: on row 1 of three, only "(00)000000" is left. The blank row adds
// nothing to the composed text, so the row count is checked as well.
TEST_F(Ucc128Grid, OperatorsAddAndDropRows) {
    const QString three = "(00)000000(10)ABC123(21)XYZ";
    struct Case {
        int row;
        int32_t code;
        int rowsAfter;
        const char *composed;
    };
    const Case cases[] = {
        {3, OperatorAnd, 4, "(00)000000(10)ABC123(21)XYZ"}, // one empty row appended
        {1, OperatorAnd, 3, "(00)000000(10)ABC123(21)XYZ"}, // none on another row
        {1, OperatorEnd, 1, "(00)000000"},
        {1, OperatorNone, 1, "(00)000000"},
        {2, OperatorEnd, 2, "(00)000000(10)ABC123"},
    };
    for (const Case &c : cases) {
        const auto grid = gridWith(three);
        // A new grid is made for each case, since applying an operator changes the rows.
        applyLogicalOperator(grid.get(), c.row, c.code);
        // The heading is taken off, so rowsAfter counts data rows only.
        EXPECT_EQ(grid->rows() - 1, c.rowsAfter) << c.row << ' ' << c.code;
        EXPECT_EQ(readUcc128DataFromGrid(grid.get()), c.composed) << c.row << ' ' << c.code;
    }
}

TEST_F(Ucc128Grid, ChecksRefuseEmptyRowsAndCompleteTheOperators) {
    // The two checks ask different things: the first whether there is no data at all, the second
    // whether the rows are complete. An empty grid has none and so fails the second too.
    const auto empty = gridWith("");
    EXPECT_TRUE(noUcc128DataSpecified(empty.get()));
    EXPECT_FALSE(isSufficientUcc128DataSpecified(empty.get()));

    // "AND" on the last row leaves an empty row that fails the check.
    const auto open = gridWith("(10)A");
    // A single parsed element ends with "END", so the cell is set to "AND" by hand before the
    // operator is applied. One filled and one blank row then count as data, but not as sufficient
    // data.
    open->setTextMatrix(1, 1, "AND");
    applyLogicalOperator(open.get(), 1, OperatorAnd);
    EXPECT_FALSE(noUcc128DataSpecified(open.get()));
    EXPECT_FALSE(isSufficientUcc128DataSpecified(open.get()));

    // A passing check writes "END" into the empty operator cells.
    const auto blank = gridWith("(10)A(21)B");
    blank->setTextMatrix(1, 1, "");
    blank->setTextMatrix(2, 1, "");
    EXPECT_FALSE(noUcc128DataSpecified(blank.get()));
    EXPECT_TRUE(isSufficientUcc128DataSpecified(blank.get()));
    EXPECT_EQ(rowsOf(*blank), (std::vector<Row>{{"(10)A", "END"}, {"(21)B", "END"}}));
}

TEST_F(Ucc128Grid, NavigationWalksTheCellsAndWraps) {
    // The second argument is the shift state. Tab navigates with 0 and 1, Enter only with 0, and
    // Escape is not a navigation key at all.
    EXPECT_TRUE(isNavigationKey(kKeyTab, 0));
    EXPECT_TRUE(isNavigationKey(kKeyTab, 1));
    EXPECT_FALSE(isNavigationKey(kKeyTab, 2));
    EXPECT_TRUE(isNavigationKey(kKeyEnter, 0));
    EXPECT_FALSE(isNavigationKey(kKeyEnter, 1));
    EXPECT_FALSE(isNavigationKey(kKeyEscape, 0));
    struct Case {
        int key, shift, row, col, nextRow, nextCol;
    };
    // Three data rows: 4 grid rows, 2 columns.
    const Case cases[] = {
        {kKeyTab, 0, 1, 0, 1, 1}, {kKeyTab, 0, 1, 1, 2, 0},   {kKeyTab, 0, 3, 0, 3, 1},
        {kKeyTab, 0, 3, 1, 1, 0}, {kKeyTab, 1, 1, 0, 3, 1},   {kKeyTab, 1, 2, 1, 2, 0},
        {kKeyTab, 1, 2, 0, 1, 1}, {kKeyEnter, 0, 3, 1, 1, 0}, {kKeyEnter, 0, 2, 0, 2, 1},
    };
    for (const Case &c : cases) {
        int32_t row = c.row, col = c.col;
        // The position is passed in and changed in place, so copies are used and the table keeps
        // the starting cell for the failure message. Row 0 is the heading and is skipped when
        // wrapping: with 4 rows and 2 columns, Tab from row 3, column 1 goes to row 1, column 0,
        // and Shift+Tab makes the same move backwards. Enter moves as Tab does.
        getNextCell(4, 2, c.key, c.shift, row, col);
        EXPECT_EQ(std::pair(row, col), std::pair(c.nextRow, c.nextCol))
            << c.key << '/' << c.shift << " from " << c.row << ',' << c.col;
    }
}

TEST_F(Ucc128Grid, KeysMoveTheInPlaceEditorAndTakeOkAndCancel) {
    Host host("(00)106141412345678908(10)ABC123(21)XYZ");
    EXPECT_FALSE(host.grid->okIsDefault()); // the grid has the focus: Enter opens an editor
    EXPECT_TRUE(host.grid->cancelIsCancel());

    host.key(host.grid->ui.msgUcc128Data, Qt::Key_Return);
    EXPECT_EQ(host.editor(), "button 1");
    aifixture::saveScreenshot(host.dialog, "ucUcc128Grid");
    // While an editor is open, OK and Cancel give up their keys, so that Enter moves to the next
    // cell and Esc closes the editor rather than the dialog.
    EXPECT_FALSE(host.ok->isDefault());
    EXPECT_FALSE(host.grid->cancelIsCancel());

    // The steps form one walk, each starting where the last one ended, so their order matters.
    // Return moves on just as Tab does, from the button to the list of row 2, and the walk wraps
    // from list 3 to button 1 and back again. Shift+Tab is sent as Backtab, the key Qt reports for
    // it.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *then;
    } steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, "list 1"},
        {Qt::Key_Tab, Qt::NoModifier, "button 2"},
        {Qt::Key_Return, Qt::NoModifier, "list 2"},
        {Qt::Key_Tab, Qt::NoModifier, "button 3"},
        {Qt::Key_Tab, Qt::NoModifier, "list 3"},
        {Qt::Key_Tab, Qt::NoModifier, "button 1"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "list 3"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "button 3"},
    };
    for (const auto &step : steps) {
        // The target is looked up anew at each step because the button and the list take turns as
        // the visible editor.
        host.key(host.shownEditor(), step.key, step.modifiers);
        EXPECT_EQ(host.editor(), step.then) << step.then;
        // The grid's current row has to follow the editor.
        EXPECT_EQ(host.grid->ui.msgUcc128Data->row(), host.grid->editRow()) << step.then;
        EXPECT_FALSE(host.grid->okIsDefault()) << step.then;
    }
    // Esc hides the editor and gives the focus back to the grid; OK and Cancel have their keys
    // again, then the grid takes Enter from OK once more.
    host.key(host.shownEditor(), Qt::Key_Escape);
    EXPECT_EQ(host.editor(), "");
    // Esc was used up by the editor, so the dialog must still be open.
    EXPECT_TRUE(host.dialog.isVisible());
    EXPECT_TRUE(host.grid->cancelIsCancel());
    EXPECT_EQ(QApplication::focusWidget(), host.grid->ui.msgUcc128Data);
    EXPECT_FALSE(host.grid->okIsDefault());
    // Nothing moved the data.
    EXPECT_EQ(host.grid->readUcc128DataFromGrid(), "(00)106141412345678908(10)ABC123(21)XYZ");
}

TEST_F(Ucc128Grid, ClicksOpenTheEditorOfTheCell) {
    Host host("(10)A(21)B");
    FlexGrid *grid = host.grid->ui.msgUcc128Data;
    // This is the operator cell of row 2. The right button must open nothing there, and the left
    // button must open the list rather than the element button.
    const QRect cell =
        grid->visualRect(grid->model()->index(grid->viewRow(2), grid->viewColumn(1)));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(host.editor(), "");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(host.editor(), "list 2");
}

TEST_F(Ucc128Grid, OperatorChosenInTheListReshapesTheRows) {
    Host host("(00)000000(10)ABC123(21)XYZ");
    QSignalSpy changed(host.grid, &ucUcc128Grid::dataChanged);
    host.key(host.grid->ui.msgUcc128Data, Qt::Key_Return);
    host.key(host.button(), Qt::Key_Tab); // the list of row 1
    ASSERT_EQ(host.editor(), "list 1");
    EXPECT_EQ(host.list()->currentText(), "AND");
    host.list()->setCurrentIndex(1);
    // Setting the index in code does not emit activated, which Qt sends only for a user's choice,
    // so the signal is emitted by hand after the index is set.
    emit host.list()->activated(1); // "END", as picked by the user
    EXPECT_EQ(rowsOf(*host.grid->ui.msgUcc128Data), (std::vector<Row>{{"(00)000000", "END"}}));
    EXPECT_EQ(host.editor(), "list 1");
    // Dropping two rows still counts as a single change.
    EXPECT_EQ(changed.count(), 1);
    host.list()->setCurrentIndex(2);
    emit host.list()->activated(2); // "AND" on the last row: one empty row to fill
    // The new row has neither element nor operator, so the data is not sufficient until it is
    // filled.
    EXPECT_EQ(rowsOf(*host.grid->ui.msgUcc128Data),
              (std::vector<Row>{{"(00)000000", "AND"}, {"", ""}}));
    EXPECT_FALSE(host.grid->isSufficientUcc128DataSpecified());
}

TEST_F(Ucc128Grid, ModifyEditsTheElementThroughItsDialog) {
    Host host("(00)000000(10)ABC123");
    // Return opens the button of row 1, the first Tab moves to the list of that row and the second
    // to the button of row 2.
    host.key(host.grid->ui.msgUcc128Data, Qt::Key_Return);
    host.key(host.button(), Qt::Key_Tab);
    host.key(host.list(), Qt::Key_Tab); // the button of row 2
    ASSERT_EQ(host.editor(), "button 2");
    QSignalSpy changed(host.grid, &ucUcc128Grid::dataChanged);

    // Cancel leaves the cell alone; the button comes back over it.
    QString opened;
    // The answer is queued before the click because the click does not return until the element
    // dialog has closed.
    runner->addAnswer([&](QDialog &dialog) {
        opened = static_cast<frmUccAIData &>(dialog).ui.ucftUcc128->getText();
        dialog.reject();
    });
    QTest::mouseClick(host.button(), Qt::LeftButton);
    // The dialog's box receives only the data behind the bracketed identifier: "(10)ABC123" opens
    // as "ABC123".
    EXPECT_EQ(opened, "ABC123");
    EXPECT_EQ(host.grid->readUcc128DataFromGrid(), "(00)000000(10)ABC123");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(host.editor(), "button 2");

    // OK writes the element composed by the dialog.
    runner->addAnswer([](QDialog &dialog) {
        auto &element = static_cast<frmUccAIData &>(dialog);
        QLineEdit *box = element.ui.ucftUcc128->findChild<QLineEdit *>();
        // The box still holds the old data, so it is cleared before typing. The identifier is left
        // alone, and the cell becomes "(10)lot-7".
        box->clear();
        QTest::keyClicks(box, "lot-7");
        QTest::mouseClick(element.ui.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(host.button(), Qt::LeftButton);
    EXPECT_EQ(host.grid->readUcc128DataFromGrid(), "(00)000000(10)lot-7");
    // The spy has watched both rounds, so a count of one means that only OK reported a change.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(runner->shownDialogs(), QStringList({"frmUccAIData", "frmUccAIData"}));
}

TEST_F(Ucc128Grid, CodeSetListBelongsToCode128Types) {
    QWidget window;
    QComboBox &codeSets = *new QComboBox(&window);
    codeSets.addItems({"Auto", "A", "B", "C"});
    QLabel &caption = *new QLabel("Code Set", &window);
    // A child widget counts as visible only when its window is shown, so without this the
    // visibility checks below would fail for the Code 128 types.
    window.show();
    for (int32_t type = 0; type <= 18; ++type) {
        clsBarcode barcode;
        barcode.setCodeType(type);
        writeCode128CodeSetToUI(&codeSets, &caption, &barcode);
        // Of the types 0 to 18 only 8 and 12 have a code set; for the rest both the list and its
        // caption are hidden. One pair of widgets serves the whole loop, so they must also
        // reappear after being hidden.
        const bool code128 = type == 8 || type == 12;
        EXPECT_EQ(codeSets.isVisible(), code128) << type;
        EXPECT_EQ(caption.isVisible(), code128) << type;
    }
    clsBarcode barcode;
    barcode.setCodeType(12);
    // The pointer shares the barcode's own symbology object, so a code set written here is seen by
    // the list, and one read from the list is seen here.
    const auto symbology = std::dynamic_pointer_cast<clsBarcodeCode128>(barcode.getBarcodeObject());
    ASSERT_TRUE(symbology);
    // The code set number is the list index: 3 selects "C" in Auto, A, B, C, and going the other
    // way index 0 stores 0.
    symbology->setCode128CodeSet(3);
    writeCode128CodeSetToUI(&codeSets, &caption, &barcode);
    EXPECT_EQ(codeSets.currentText(), "C");
    codeSets.setCurrentIndex(0);
    readCode128CodeSetFromUI(&codeSets, &barcode);
    EXPECT_EQ(symbology->getCode128CodeSet(), 0);
}

TEST_F(Ucc128Grid, ScrollingHidesTheEditorAndADoubleClickOpensTheElement) {
    QString many;
    // Thirty rows do not fit into the low dialog, so the scroll bar has a range to move through.
    // With too few rows its maximum would be its present value and no scrolling would happen.
    for (int i = 0; i < 30; ++i) many += QStringLiteral("(21)S%1").arg(i);
    Host host(many);
    FlexGrid *grid = host.grid->ui.msgUcc128Data;
    host.key(grid, Qt::Key_Return);
    ASSERT_EQ(host.editor(), "button 1");
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    EXPECT_EQ(host.editor(), "");

    // A double click on an operator cell opens the element of its row all the same.
    grid->verticalScrollBar()->setValue(0);
    QString opened;
    runner->addAnswer([&](QDialog &dialog) {
        opened = static_cast<frmUccAIData &>(dialog).ui.ucftUcc128->getText();
        dialog.reject();
    });
    const QRect cell =
        grid->visualRect(grid->model()->index(grid->viewRow(2), grid->viewColumn(1)));
    // A single click comes first, as in a real double click, and opens the list over this operator
    // cell before the double click arrives.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // Elements are numbered from 0, so row 2 holds "(21)S1". After the dialog is left, the editor
    // is the element button and no longer the list.
    EXPECT_EQ(opened, "S1");
    EXPECT_EQ(host.editor(), "button 2");
}
