// The special-character chooser: its rows, what Insert, a double click, Cancel, Esc and the
// close box hand back, and the data boxes whose "Insert &Special Char..." button opens it.
#include "DialogTestSupport.h"

#include "database/widgets/FlexGrid.h"
#include "document/IDocumentDBSettings.h"
#include "lwdesigner/dialogs/barcodes/frmInsertCharacterCode.h"
#include "lwdesigner/dialogs/barcodes/modBarcodeDialogs.h"
#include "lwdesigner/editors/RichTextEdit.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "lwdesigner/editors/ucSelectDBField.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

namespace {
using dialogtest::click;

// The dialogs are registered before each test so that the launch calls and the boxes' buttons can
// open the chooser. The base fixture is set up first and taken down last, so its dialog support is
// there throughout.
class SpecialCharChooser : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        modBarcodeDialogs::registerBarcodeDialogs();
    }
    // Both launchers are static, so a value left by one test would still be in place for the next.
    // They are emptied before the base fixture goes.
    void TearDown() override {
        ucSCBox::setSpecialCharLauncher(nullptr);
        ucSelectDBField::setSpecialCharLauncher(nullptr);
        DialogFixture::TearDown();
    }
};

// The grid row of a mnemonic; 0 when none shows it.
int rowOf(const FlexGrid &grid, const QString &mnemonic) {
    // Row 0 holds the headings, so the search starts at 1 and 0 is free to mean "not found".
    for (int row = 1; row < grid.rows(); ++row)
        if (grid.textMatrix(row, 0) == mnemonic) return row;
    return 0;
}

// Makes the row current as a click on it does.
void clickRow(FlexGrid &grid, int row) {
    // Grid rows and model rows are counted differently, hence viewRow and viewColumn. The scroll
    // has to come before visualRect: the rectangle is relative to the viewport, and a row far down
    // the list would otherwise lie outside it and miss the click.
    const QModelIndex index = grid.model()->index(grid.viewRow(row), grid.viewColumn(0));
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
}

TEST_F(SpecialCharChooser, ListsTheControlCharactersDelTheFunctionsAndTheExtendedCodes) {
    frmInsertSpecialChar chooser;
    const FlexGrid &grid = *chooser.grid();
    EXPECT_EQ(chooser.windowTitle(), "Insert Special Character");
    // One heading row and 165 entries: 32 control characters in rows 1 to 32, DEL in 33, FNC1 to
    // FNC4 in 34 to 37, and the 128 codes from 128 to 255 in rows 38 to 165.
    ASSERT_EQ(grid.rows(), 166);
    ASSERT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.textMatrix(0, 0), "Character");
    EXPECT_EQ(grid.textMatrix(0, 1), "Description");
    const struct {
        int row;
        const char *mnemonic, *description;
    } rows[] = {
        {1, "NUL", "Null"},
        {2, "SOH", "Start of Heading"},
        {11, "LF", "Line Feed, NL New Line"},
        {16, "SI", "Shift in"},
        {30, "GS", "Group Separator"},
        {32, "US", "Unit Separator"},
        {33, "DEL", "Delete"},
        {34, "FNC1", "Function 1"},
        {37, "FNC4", "Function 4"},
        {38, "128", "Extended Code 128"},
        {110, "200", "Extended Code 200"},
        {165, "255", "Extended Code 255"},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(grid.textMatrix(r.row, 0), r.mnemonic) << r.row;
        EXPECT_EQ(grid.textMatrix(r.row, 1), r.description) << r.row;
    }
    // No printable character and nothing twice: the 165 entries are 165 different codes, the
    // extended ones in order.
    QSet<QString> seen;
    for (int row = 1; row <= 165; ++row) {
        const QString mnemonic = grid.textMatrix(row, 0);
        EXPECT_FALSE(mnemonic.isEmpty()) << row;
        EXPECT_FALSE(seen.contains(mnemonic)) << row;
        seen.insert(mnemonic);
        if (row >= 38) {
            // Row 38 carries 128 and each later row one more, so row 110 gives 128 + 110 - 38 =
            // 200.
            EXPECT_EQ(mnemonic, QString::number(128 + row - 38));
        }
    }
    // The first entry is current, selected across both columns.
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.rowSel(), 1);
    EXPECT_EQ(grid.colSel(), 1);
    EXPECT_EQ(chooser.getSelectedChar(), "NUL");
}

// Every case opens a new chooser through the public call and leaves it in one way. The chosen
// mnemonic comes back in double square brackets; leaving without a choice gives an empty string.
TEST_F(SpecialCharChooser, HandsBackTheTagOfTheChosenRowAndNothingWhenLeft) {
    const struct {
        const char *name;
        std::function<void(frmInsertSpecialChar &)> act;
        const char *expected;
    } cases[] = {
        {"Insert at once", [](frmInsertSpecialChar &d) { click(d, "cmdInsert"); }, "[[NUL]]"},
        {"Enter at once",
         [](frmInsertSpecialChar &d) { QTest::keyClick(d.grid(), Qt::Key_Return); }, "[[NUL]]"},
        {"double click on FNC1",
         [](frmInsertSpecialChar &d) {
             FlexGrid &grid = *d.grid();
             const int row = rowOf(grid, "FNC1");
             clickRow(grid, row);
             const QModelIndex index = grid.model()->index(grid.viewRow(row), grid.viewColumn(0));
             // The rectangle is worked out again here because clickRow may have scrolled the grid
             // and moved the row within the viewport.
             QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                                grid.visualRect(index).center());
         },
         "[[FNC1]]"},
        {"row 200 then Insert",
         [](frmInsertSpecialChar &d) {
             FlexGrid &grid = *d.grid();
             const int row = rowOf(grid, "200");
             clickRow(grid, row);
             click(d, "cmdInsert");
         },
         "[[200]]"},
        {"a row then Cancel",
         [](frmInsertSpecialChar &d) {
             // Another row is made current first, so the empty result shows that Cancel drops a
             // choice already made.
             clickRow(*d.grid(), 5);
             click(d, "cmdCancel");
         },
         ""},
        {"Esc", [](frmInsertSpecialChar &d) { QTest::keyClick(&d, Qt::Key_Escape); }, ""},
        {"the close box", [](frmInsertSpecialChar &d) { d.close(); }, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        // The answer is queued before the dialog is opened, since the call below returns only once
        // the chooser has closed. The object name is kept in a local so it can be compared
        // afterwards.
        answer([&](QDialog &d) {
            shown = d.objectName();
            c.act(static_cast<frmInsertSpecialChar &>(d));
        });
        EXPECT_EQ(modDialogs::showInsertSpecialCharDialog(), c.expected);
        EXPECT_EQ(shown, "frmInsertSpecialChar");
    }
}

TEST_F(SpecialCharChooser, HelpOpensItsTopic) {
    // The button and F1 must each ask for the same topic, so it is recorded twice. Neither closes
    // the chooser, which is why Cancel is still needed to end the call.
    answer([](QDialog &d) {
        click(d, "cmdHelp");
        QTest::keyClick(&d, Qt::Key_F1);
        click(d, "cmdCancel");
    });
    EXPECT_EQ(modDialogs::showInsertSpecialCharDialog(), "");
    EXPECT_EQ(helpAsked, std::vector<int>({68, 68}));
}

// Both data boxes insert the chosen tag at the caret, and nothing when the chooser is left.
TEST_F(SpecialCharChooser, TheDataBoxesButtonsInsertTheTagAtTheCaret) {
    ucSCBox fixed;
    fixed.insertText("AB");
    ucSelectDBField fields;
    fields.setLbwIsSCAllowed(true);
    auto empty = std::shared_ptr<clsDocument>();
    fields.setControlData(empty, 0, "<<Part>>-");
    const struct {
        const char *name;
        // The two boxes name their text getters differently, so each entry wraps its own and the
        // loop can treat both alike.
        std::function<QString()> text;
        RichTextEdit *box;
        QPushButton *button;
    } boxes[] = {
        {"ucSCBox", [&] { return fixed.getText(); }, fixed.box(), fixed.button()},
        {"ucSelectDBField", [&] { return fields.getDBText(); }, fields.textBox(),
         fields.findChild<QPushButton *>("cmdInsertSpecialChar")},
    };
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.name);
        ASSERT_TRUE(b.button);
        const QString before = b.text();
        b.box->setFocus();
        // Ctrl+End puts the caret behind the existing text, which makes the expected result simply
        // the old text followed by the tag.
        QTest::keyClick(b.box, Qt::Key_End, Qt::ControlModifier);
        answer([](QDialog &d) {
            auto &chooser = static_cast<frmInsertSpecialChar &>(d);
            clickRow(*chooser.grid(), rowOf(*chooser.grid(), "GS"));
            click(d, "cmdInsert");
        });
        b.button->click();
        EXPECT_EQ(b.text(), before + "[[GS]]");
        // The second round leaves by Cancel and compares with the same string: the first tag stays
        // and no second one is added.
        answer([](QDialog &d) { click(d, "cmdCancel"); });
        b.button->click();
        EXPECT_EQ(b.text(), before + "[[GS]]");
    }
    // Two boxes, each opening the chooser twice.
    EXPECT_EQ(runner->shownDialogs().size(), 4);
}
} // namespace
