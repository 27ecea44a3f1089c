// "Insert Symbol": the character grid of a font, the favourites kept in the preferences, what
// Insert and Close hand back, and how the launcher puts the chosen character into a rich-text
// box (in its own font, typing going on in the previous one).
#include "lwdesigner/dialogs/objects/frmSymbols.h"
#include "DialogTestSupport.h"
#include "WaitBounds.h"
#include "foundation/clsFavoriteSymbols.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/editors/ucRTF.h"
#include "objects/modFontNames.h"
#include "platform/richtext/RichTextBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {
using dialogtest::click;

// The favourites live in the preferences and not in a dialog, so within one test they outlast each
// dialog, and a test can prepare or inspect them directly.
class InsertSymbol : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        modFontNames::initializeFontNames();
        // A new dialog starts in the preferred font, so setting it here fixes the font name that
        // the tests expect.
        modMisc::getPreferences()->setFontName("Liberation Sans");
    }
    clsFavoriteSymbols &favorites() { return *modMisc::getPreferences()->getFavoriteSymbols(); }
    // The symbol goes straight into the stored list without a dialog. Later additions come first,
    // so the last call ends up at the front.
    void addFavorite(const QString &font, const QString &character) {
        auto symbol = std::make_shared<clsFontSymbol>();
        symbol->setFontName(font);
        symbol->setFontChar(character);
        favorites().addToFavorites(symbol);
    }
    // Symbols are numbered from 1. Each is given as font and character, such as "Liberation
    // Sans/A", so one list comparison checks content and order together.
    QStringList favoriteList() {
        QStringList out;
        for (int n = 1; n <= favorites().getNumberOfSymbols(); ++n)
            out << favorites().getSymbol(n)->getFontName() + "/" +
                       favorites().getSymbol(n)->getFontChar();
        return out;
    }
};

TEST_F(InsertSymbol, TheGridShowsTheFontsCodes0To255AndFollowsAnotherFont) {
    frmSymbols dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Insert Symbol");
    auto *grid = dialog.symbolGrid();
    ASSERT_EQ(grid->rowCount(), 16);
    ASSERT_EQ(grid->columnCount(), 16);
    // Code 16 r + c in code page 1252, control codes included.
    const struct {
        int row, column;
        QString shown;
    } cells[] = {
        {4, 1, "A"},
        {0, 0, QString(QChar(0))},
        {0, 9, "\t"},
        {6, 1, "a"},
        {8, 0, QString(QChar(0x20AC))},
        {9, 9, QString(QChar(0x2122))},
        {10, 9, QString(QChar(0xA9))},
        {15, 15, QString(QChar(0xFF))},
    };
    for (const auto &cell : cells)
        EXPECT_EQ(grid->item(cell.row, cell.column)->text(), cell.shown)
            << cell.row << "," << cell.column;
    // The dialog opens on the preferred font, 12 points, plain.
    EXPECT_EQ(dialog.fontPicker()->getFontName(), "Liberation Sans");
    EXPECT_EQ(grid->font().family(), "Liberation Sans");
    EXPECT_EQ(grid->font().pointSize(), 12);
    EXPECT_FALSE(grid->font().bold());

    grid->setCurrentCell(4, 1);
    EXPECT_EQ(dialog.symbolPreview()->text(), "A");
    EXPECT_EQ(dialog.symbolPreview()->font().pointSize(), 18);
    // Another font refills the grid in that font and keeps the same cell, the preview in it.
    dialog.fontPicker()->setFontName("DejaVu Serif");
    // The test raises the signal itself after setting the name, as it is the signal that makes the
    // dialog refill its grid.
    emit dialog.fontPicker()->FontNameChanged("DejaVu Serif");
    EXPECT_EQ(grid->font().family(), "DejaVu Serif");
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(dialog.symbolPreview()->font().family(), "DejaVu Serif");
    EXPECT_EQ(grid->item(4, 1)->text(), "A");
}

// The steps form one sequence on the same stored list, so each expected list builds on the step
// before. Reordering them or leaving one out would break those that follow.
TEST_F(InsertSymbol, FavouritesAreNewestFirstWithoutEqualsAndAtMost255) {
    struct Step {
        const char *what;
        std::function<void(frmSymbols &)> act;
        QStringList expected; // the first few favourites afterwards
        // The count doubles as the column of the first empty cell in the check below.
        int count;
    };
    // A symbol is chosen by its cell, so row 4, column 1 is code 65, "A", and row 6, column 1 is
    // code 97, "a".
    const auto pick = [](frmSymbols &d, int row, int column) {
        d.symbolGrid()->setCurrentCell(row, column);
        click(d, "cmdAddToFavorites");
    };
    const Step steps[] = {
        {"add A", [&](frmSymbols &d) { pick(d, 4, 1); }, {"Liberation Sans/A"}, 1},
        {"add a: letter case counts",
         [&](frmSymbols &d) { pick(d, 6, 1); },
         {"Liberation Sans/a", "Liberation Sans/A"},
         2},
        {"add A again: nothing changes, not even the order",
         [&](frmSymbols &d) { pick(d, 4, 1); },
         {"Liberation Sans/a", "Liberation Sans/A"},
         2},
        {"A of another font is another symbol",
         [&](frmSymbols &d) {
             d.fontPicker()->setFontName("DejaVu Serif");
             emit d.fontPicker()->FontNameChanged("DejaVu Serif");
             pick(d, 4, 1);
         },
         {"DejaVu Serif/A", "Liberation Sans/a", "Liberation Sans/A"},
         3},
        {"remove on an empty cell changes nothing",
         [&](frmSymbols &d) {
             // Cell (5, 5) would hold symbol 16 * 5 + 5 + 1 = 86, far beyond the three in the
             // list.
             d.favoritesGrid()->setCurrentCell(5, 5);
             click(d, "cmdRemoveFromFavorites");
         },
         {"DejaVu Serif/A", "Liberation Sans/a", "Liberation Sans/A"},
         3},
        {"remove the second cell",
         [&](frmSymbols &d) {
             // Cell (0, 1) is the second symbol, "Liberation Sans/a"; the one behind it moves up.
             d.favoritesGrid()->setCurrentCell(0, 1);
             click(d, "cmdRemoveFromFavorites");
         },
         {"DejaVu Serif/A", "Liberation Sans/A"},
         2},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // Each step gets a new dialog, so the favourites it starts with can only have come from
        // the preferences. It also begins in the preferred font again, whatever font the step
        // before had picked.
        frmSymbols dialog;
        dialog.show();
        step.act(dialog);
        EXPECT_EQ(favoriteList(), step.expected);
        // The grid shows the list in its cells, each in its own font.
        auto *grid = dialog.favoritesGrid();
        // No step has more than three favourites, so the first row is enough. Cells count from 0
        // and symbols from 1, hence n + 1.
        for (int n = 0; n < step.count; ++n) {
            const auto symbol = favorites().getSymbol(n + 1);
            EXPECT_EQ(grid->item(0, n)->text(), symbol->getFontChar());
            EXPECT_EQ(grid->item(0, n)->font().family(), symbol->getFontName());
        }
        // A cell without a favourite still has an item with empty text, so item() can be
        // dereferenced here.
        EXPECT_EQ(grid->item(0, step.count)->text(), "");
    }

    // A full list drops its oldest, the last cell, and shows the new one first.
    while (favorites().getNumberOfSymbols() > 0) favorites().removeFromFavorites(1);
    // The codes run from U+0100 to U+01FE and each new one goes to the front, so U+0100 ends up as
    // symbol 255. That is cell index 254, or row 15, column 14, which leaves the last cell of the
    // 256 empty.
    for (int code = 0; code < 255; ++code) addFavorite("DejaVu Sans", QString(QChar(0x100 + code)));
    ASSERT_EQ(favorites().getNumberOfSymbols(), 255);
    frmSymbols dialog;
    dialog.show();
    auto *grid = dialog.favoritesGrid();
    EXPECT_EQ(grid->item(15, 14)->text(), QString(QChar(0x100)));
    EXPECT_EQ(grid->item(15, 15)->text(), "");
    dialog.symbolGrid()->setCurrentCell(4, 1);
    click(dialog, "cmdAddToFavorites");
    EXPECT_EQ(favorites().getNumberOfSymbols(), 255);
    EXPECT_EQ(grid->item(0, 0)->text(), "A");
    // U+0100 has been dropped and U+0101 has moved into the last place. The dialog is the same one
    // as before, so its grid must have been refilled by the click.
    EXPECT_EQ(grid->item(15, 14)->text(), QString(QChar(0x101)));
}

// The dialog's three results are read after it has closed. The exit status tells only that Insert
// was used, not that there is a character.
TEST_F(InsertSymbol, InsertAndCloseHandBackTheChoice) {
    addFavorite("DejaVu Serif", QString(QChar(0x263A)));
    struct Ending {
        const char *what;
        std::function<void(frmSymbols &)> act;
        bool status;
        QString font, character;
    };
    const Ending endings[] = {
        {"Insert on the symbol grid",
         [](frmSymbols &d) {
             d.symbolGrid()->setCurrentCell(10, 9);
             click(d, "cmdInsert");
         },
         true, "Liberation Sans", QString(QChar(0xA9))},
        {"Insert on a favourite",
         [](frmSymbols &d) {
             // The current tab decides which grid Insert reads, so it has to be switched before
             // the button is clicked.
             d.findChild<QTabWidget *>("sstSymbols")->setCurrentIndex(1);
             d.favoritesGrid()->setCurrentCell(0, 0);
             click(d, "cmdInsert");
         },
         true, "DejaVu Serif", QString(QChar(0x263A))},
        {"Insert on an empty favourites cell",
         [](frmSymbols &d) {
             d.findChild<QTabWidget *>("sstSymbols")->setCurrentIndex(1);
             // Insert on a blank cell still ends with a true status but with empty font and
             // character, so a caller has to look at the character before inserting anything.
             d.favoritesGrid()->setCurrentCell(3, 3);
             click(d, "cmdInsert");
         },
         true, "", ""},
        {"Close", [](frmSymbols &d) { click(d, "cmdClose"); }, false, "", ""},
        {"Esc", [](frmSymbols &d) { QTest::keyClick(&d, Qt::Key_Escape); }, false, "", ""},
        {"the close box", [](frmSymbols &d) { d.close(); }, false, "", ""},
        {"Enter is Insert",
         [](frmSymbols &d) {
             d.symbolGrid()->setCurrentCell(4, 2);
             // The key is sent to the Insert button itself, so this covers Return while that
             // button is the target.
             QTest::keyClick(d.findChild<QPushButton *>("cmdInsert"), Qt::Key_Return);
         },
         true, "Liberation Sans", "B"},
    };
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.what);
        frmSymbols dialog;
        // The runner's own parameter is ignored, because the captured frmSymbols offers the grids
        // without a cast. The references stay valid, as runDialog() uses the answer before it
        // returns.
        answer([&](QDialog &) { e.act(dialog); });
        common::runDialog(dialog);
        EXPECT_EQ(dialog.getExitStatus(), e.status);
        EXPECT_EQ(dialog.getSelectedFont(), e.font);
        EXPECT_EQ(dialog.getSelectedChar(), e.character);
    }
}

// Extending the selection moves the current cell but not its start: from "A" at code 65, two steps
// to the right end on "C" at code 67. Both the favourites button and Insert take the end, while
// the preview still shows "A".
TEST_F(InsertSymbol, AShiftExtendedSelectionInsertsItsEndWhileThePreviewStaysOnTheStart) {
    frmSymbols dialog;
    dialog.show();
    auto *grid = dialog.symbolGrid();
    grid->setFocus();
    grid->setCurrentCell(4, 1);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(dialog.symbolPreview()->text(), "A");
    click(dialog, "cmdAddToFavorites");
    EXPECT_EQ(favoriteList(), QStringList{"Liberation Sans/C"});
    click(dialog, "cmdInsert");
    EXPECT_EQ(dialog.getSelectedChar(), "C");
}

// The editor holds "abcd" in Liberation Sans 12 points, with a selection or a caret.
void loadEditor(ucRTF &editor, int selStart, int selLength) {
    editor.initializeValues("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 abcd}", true,
                            false);
    editor.box()->box()->setSelStart(selStart);
    editor.box()->box()->setSelLength(selLength);
}

// Each launch runs the whole path: the key press in the editor opens the dialog, the queued answer
// makes a choice and closes it, and the editor then inserts the character or leaves its text
// alone.
TEST_F(InsertSymbol, CtrlSInTheEditorInsertsInTheSymbolsFontAndTypingGoesOnInThePreviousOne) {
    addFavorite("DejaVu Serif", QString(QChar(0x263A)));
    struct Launch {
        const char *what;
        int selStart, selLength;
        std::function<void(QDialog &)> act;
        QString text;
        // The index counts characters in the resulting text. In "ab", symbol, "cd" the symbol is
        // at 2, so the formats at 1 and 3 belong to its neighbours.
        int symbolAt; // -1: nothing inserted
    };
    const auto insertFavorite = [](int row, int column) {
        // Row and column are captured by value because the returned function runs long after
        // insertFavorite() has ended.
        return [=](QDialog &d) {
            // The runner hands over a plain QDialog. The cast holds because Ctrl+S opens
            // frmSymbols, which the dialog name checked in the loop below confirms.
            auto &dialog = static_cast<frmSymbols &>(d);
            d.findChild<QTabWidget *>("sstSymbols")->setCurrentIndex(1);
            dialog.favoritesGrid()->setCurrentCell(row, column);
            click(d, "cmdInsert");
        };
    };
    const Launch launches[] = {
        {"a favourite replaces the selection", 1, 2, insertFavorite(0, 0),
         "a" + QString(QChar(0x263A)) + "d", 1},
        {"at the caret", 2, 0, insertFavorite(0, 0), "ab" + QString(QChar(0x263A)) + "cd", 2},
        {"a character of the grid", 2, 0,
         [](QDialog &d) {
             auto &dialog = static_cast<frmSymbols &>(d);
             dialog.fontPicker()->setFontName("DejaVu Serif");
             emit dialog.fontPicker()->FontNameChanged("DejaVu Serif");
             // Row 10, column 7 is code 16 * 10 + 7 = 167, which is 0xA7 and so U+00A7.
             dialog.symbolGrid()->setCurrentCell(10, 7);
             click(d, "cmdInsert");
         },
         "ab" + QString(QChar(0xA7)) + "cd", 2},
        {"an empty favourites cell keeps the selected text", 1, 2, insertFavorite(2, 2), "abcd",
         -1},
        {"Close keeps the selected text", 1, 2, [](QDialog &d) { click(d, "cmdClose"); }, "abcd",
         -1},
    };
    for (const Launch &l : launches) {
        SCOPED_TRACE(l.what);
        ucRTF editor;
        editor.show();
        loadEditor(editor, l.selStart, l.selLength);
        // The answer must be waiting before the key press, since the dialog is opened and closed
        // within it.
        answer(l.act);
        // The runner's list grows over all launches, so one more entry than before is the sign
        // that this key press opened exactly one dialog.
        const int shown = runner->shownDialogs().size();
        QTest::keyClick(editor.box(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(runner->shownDialogs().size(), shown + 1);
        EXPECT_EQ(runner->shownDialogs().last(), "frmSymbols");
        const auto *box = editor.box()->box();
        EXPECT_EQ(box->Text(), l.text);
        // When nothing was inserted, the selection must be back as it was, and the checks on the
        // symbol's format do not apply.
        if (l.symbolAt < 0) {
            EXPECT_EQ(box->SelStart(), l.selStart);
            EXPECT_EQ(box->SelLength(), l.selLength);
            continue;
        }
        // Only the symbol itself may carry its font; the character on each side must keep the
        // editor's font. Every inserting launch leaves text on both sides, so both indexes are
        // valid.
        EXPECT_EQ(box->document().charFormat(l.symbolAt).fontName, "DejaVu Serif");
        EXPECT_EQ(box->document().charFormat(l.symbolAt + 1).fontName, "Liberation Sans");
        EXPECT_EQ(box->document().charFormat(l.symbolAt - 1).fontName, "Liberation Sans");
        // The caret stands behind the symbol, and what is typed there is in the previous font.
        EXPECT_EQ(box->SelStart(), l.symbolAt + 1);
        EXPECT_EQ(box->SelLength(), 0);
        // The "x" lands just behind the symbol. Without a return to the previous format it would
        // take on the symbol's font, so both font and size are checked.
        QTest::keyClicks(editor.box(), "x");
        EXPECT_EQ(box->Text().mid(l.symbolAt + 1, 1), "x");
        EXPECT_EQ(box->document().charFormat(l.symbolAt + 1).fontName, "Liberation Sans");
        EXPECT_EQ(box->document().charFormat(l.symbolAt + 1).halfPoints, 24);
    }
    // Without an editor nothing is shown.
    const int shown = runner->shownDialogs().size();
    // A null editor is allowed and must return without opening a dialog; no answer is queued for
    // one.
    modDialogs::showInsertSymbolDialog(nullptr);
    EXPECT_EQ(runner->shownDialogs().size(), shown);
}
} // namespace

namespace {
// Also the dialog's two tabs for review: with LW_SCREENSHOT_DIR set (tools/screenshots) they are
// saved there as frmSymbols-symbols.png and frmSymbols-favorites.png.
// Tab and Shift+Tab leave the character grid for the dialog's other controls, as from any
// control: they never walk the grid's 256 cells.
TEST_F(InsertSymbol, TabLeavesTheCharacterGrid) {
    frmSymbols dialog;
    dialog.show();
    // Only the active window gives a widget keyboard focus. Without this wait hasFocus() would be
    // false from the start, and the checks below would pass without testing anything.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, lwtest::kStateWaitMs));
    auto *grid = dialog.symbolGrid();
    grid->setFocus();
    grid->setCurrentCell(4, 1);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_FALSE(grid->hasFocus());
    // The cell must not have moved either, which tells leaving the grid apart from stepping
    // through it.
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->currentColumn(), 1);
    grid->setFocus();
    // Qt reports Shift+Tab as its own key, Key_Backtab with the shift modifier, so that is what
    // has to be sent.
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(grid->hasFocus());
}

TEST_F(InsertSymbol, BothTabsShowTheirCharacters) {
    // The second symbol added becomes the first cell, so the favourites preview is later expected
    // to show U+00A7 and not the heart.
    addFavorite("DejaVu Sans", QString(QChar(0x2665)));
    addFavorite("DejaVu Serif", QString(QChar(0xA7)));
    frmSymbols dialog;
    dialog.show();
    dialog.symbolGrid()->setCurrentCell(4, 1);
    auto *tabs = dialog.findChild<QTabWidget *>("sstSymbols");
    // The grid and the buttons beside it do not overlap.
    const QRect grid = dialog.symbolGrid()->geometry();
    // geometry() is relative to the parent widget, so these comparisons mean something only for
    // widgets that share a parent.
    EXPECT_LE(grid.right(), dialog.findChild<QWidget *>("cmdAddToFavorites")->geometry().left());
    EXPECT_LE(grid.right(), dialog.symbolPreview()->geometry().left());
    // The picture has to be taken before the tab is switched, as grab() renders whatever page is
    // current.
    const QImage symbols = dialog.grab().toImage();
    tabs->setCurrentIndex(1);
    dialog.favoritesGrid()->setCurrentCell(0, 0);
    EXPECT_EQ(dialog.favoritePreview()->text(), QString(QChar(0xA7)));
    const QImage favourites = dialog.grab().toImage();
    EXPECT_NE(symbols, favourites);
    const QString shots = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        EXPECT_TRUE(symbols.save(shots + "/frmSymbols-symbols.png"));
        EXPECT_TRUE(favourites.save(shots + "/frmSymbols-favorites.png"));
    }
}
} // namespace
