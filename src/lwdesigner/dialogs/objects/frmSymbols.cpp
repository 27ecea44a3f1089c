/*
 * Lets the user pick one character from a grid of codes or a grid of favourites and passes on its
 * font and text. A cell's position carries its meaning: a character code in the first grid, a list
 * position counted from 1 in the second. The fill functions rewrite the cells with m_filling set,
 * which silences the cell-change handler, then refresh the preview themselves. The event filter
 * tells a moved current cell from an extended selection. Insert stores the choice in members,
 * which showInsertSymbolDialog reads once the dialog has ended.
 */
#include "frmSymbols.h"

#include "foundation/clsEventLock.h"
#include "foundation/clsFavoriteSymbols.h"
#include "foundation/clsMousePointer.h"
#include "foundation/clsPreferences.h"
#include "foundation/modDefaults.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/editors/ucRTF.h"
#include "platform/codepage/Cp1252.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/ScopedUpdateFreeze.h"
#include "text/widgets/modL10Forms.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

namespace {
constexpr int kGridPoints = 12;
// The cells' size in pixels: every column one sixteenth of the grid's width, every row one
// sixteenth of its height.
constexpr int kCellWidth = 28;
constexpr int kCellHeight = 26;
constexpr int kPreviewPoints = 18;

// Shared by grids and previews, so that both show a character in the same plain style. Empty
// favourites cells pass an empty family.
QFont plainFont(const QString &family, int points) {
    QFont font(family);
    font.setPointSize(points);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// The pointer is a member and lives as long as the struct, so one local variable spans a whole
// handler, early returns included.
struct WaitCursor {
    WaitCursor() { pointer.showWaitingState(); }
    clsMousePointer pointer;
};

// Looked up anew at each use instead of being kept in the dialog. Null without preferences, which
// the callers test for.
std::shared_ptr<clsFavoriteSymbols> favorites() {
    const auto preferences = modMisc::getPreferences();
    return preferences ? preferences->getFavoriteSymbols() : nullptr;
}

// Has to create an item for each of the 256 cells: the fill functions use grid->item(r, c) without
// a null test.
void setupGrid(QTableWidget *grid) {
    grid->setRowCount(frmSymbols::kGridSize);
    grid->setColumnCount(frmSymbols::kGridSize);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The smallest size a section may have. Lowered to 1 so that the style's own minimum cannot
    // widen the cells beyond the sizes set below.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setDefaultSectionSize(kCellWidth);
    grid->verticalHeader()->setDefaultSectionSize(kCellHeight);
    // The frame lies inside the widget's size on both sides, hence twice its width. The grid is 16
    // * 28 = 448 pixels wide and 16 * 26 = 416 high, plus the frame, so all cells fit without
    // scroll bars.
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(frmSymbols::kGridSize * kCellWidth + frame,
                       frmSymbols::kGridSize * kCellHeight + frame);
    for (int r = 0; r < frmSymbols::kGridSize; ++r)
        for (int c = 0; c < frmSymbols::kGridSize; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c, item);
        }
    // Gives selectionEnd a real cell from the start; with no current cell, row and column would
    // both be -1.
    grid->setCurrentCell(0, 0);
}
} // namespace

// Code 65 gives "A" and code 128 the euro sign. A code outside 0 to 255 gives an empty string.
QString frmSymbols::characterOfCode(int code) {
    if (code < 0 || code > 255) return {};
    return QString(QChar(cp1252::toUnicode(static_cast<unsigned char>(code))));
}

frmSymbols::frmSymbols(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    // Setting the font name below can emit FontNameChanged. While the lock is held the connected
    // lambda skips its fill, leaving it to the explicit call further down.
    clsEventLock lock(m_events);
    ui.lblFont->setBuddy(ui.ucFontName1);
    for (QWidget *w :
         {static_cast<QWidget *>(ui.ucFontName1), static_cast<QWidget *>(ui.msgSymbols),
          static_cast<QWidget *>(ui.lblSymbolPreview)})
        w->setProperty("Tag", QStringLiteral("DNT"));
    ui.msgSymbols->setAccessibleName(tr("Symbols"));
    ui.msgFavorites->setAccessibleName(tr("Favorites"));
    ui.lblSymbolPreview->setAccessibleName(tr("Preview"));
    ui.lblFavoritePreview->setAccessibleName(ui.lblFavoritePreview->toolTip());
    setupGrid(ui.msgSymbols);
    setupGrid(ui.msgFavorites);
    for (auto *grid : {ui.msgSymbols, ui.msgFavorites}) {
        // Mouse events arrive at the viewport and key events at the grid itself, so the filter has
        // to sit on both.
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
    }
    connect(ui.msgSymbols, &QTableWidget::currentCellChanged, this,
            [this] { onCurrentCellChanged(ui.msgSymbols, ui.lblSymbolPreview); });
    connect(ui.msgFavorites, &QTableWidget::currentCellChanged, this,
            [this] { onCurrentCellChanged(ui.msgFavorites, ui.lblFavoritePreview); });
    connect(ui.ucFontName1, &ucFontName::FontNameChanged, this, [this] {
        if (!m_events->areEventsLocked()) fillSymbolGrid();
    });
    connect(ui.sstSymbols, &QTabWidget::currentChanged, this, &frmSymbols::sstSymbols_Click);
    connect(ui.cmdAddToFavorites, &QPushButton::clicked, this,
            &frmSymbols::cmdAddToFavorites_Click);
    connect(ui.cmdRemoveFromFavorites, &QPushButton::clicked, this,
            &frmSymbols::cmdRemoveFromFavorites_Click);
    connect(ui.cmdInsert, &QPushButton::clicked, this, &frmSymbols::cmdInsert_Click);
    connect(ui.cmdClose, &QPushButton::clicked, this, &frmSymbols::cmdClose_Click);

    // Must come before the fill, which reads the family from the picker.
    ui.ucFontName1->setFontName(modDefaults::getDefaultFontName());
    fillSymbolGrid();
    fillFavoritesGrid();
    modL10::localizeForm(this);
}

frmSymbols::~frmSymbols() = default;

void frmSymbols::showEvent(QShowEvent *event) {
    // The tabs take the room of their fixed-size grids and the buttons beside them, measured in
    // the style the dialog is shown in.
    for (int tab = 0; tab < ui.sstSymbols->count(); ++tab)
        ui.sstSymbols->widget(tab)->setMinimumSize(ui.sstSymbols->widget(tab)->minimumSizeHint());
    layout()->activate();
    QDialog::showEvent(event);
    // Called directly, because showing the dialog does not change the current tab and so emits no
    // currentChanged.
    sstSymbols_Click(ui.sstSymbols->currentIndex());
    ui.msgSymbols->setFocus();
}

void frmSymbols::fillSymbolGrid() {
    auto *grid = ui.msgSymbols;
    // Read before the cells are rewritten, to be restored afterwards. Having no current cell gives
    // -1, which becomes 0 below.
    const int row = grid->currentRow(), column = grid->currentColumn();
    {
        common::ScopedUpdateFreeze freeze(this);
        m_filling = true;
        grid->setFont(plainFont(ui.ucFontName1->getFontName(), kGridPoints));
        // Row 4, column 1 holds code 16 * 4 + 1 = 65, the letter "A".
        for (int r = 0; r < kGridSize; ++r)
            for (int c = 0; c < kGridSize; ++c)
                grid->item(r, c)->setText(characterOfCode(kGridSize * r + c));
        m_filling = false;
    }
    // The remembered cell again: the preview shows it in the new font.
    grid->setCurrentCell(std::max(row, 0), std::max(column, 0));
    // Needed as well as setCurrentCell, which emits no change when the cell is already the current
    // one.
    updatePreview(grid, ui.lblSymbolPreview);
}

void frmSymbols::fillFavoritesGrid() {
    const auto list = favorites();
    if (!list) return;
    auto *grid = ui.msgFavorites;
    const int row = grid->currentRow(), column = grid->currentColumn();
    {
        common::ScopedUpdateFreeze freeze(this);
        m_filling = true;
        for (int r = 0; r < kGridSize; ++r)
            for (int c = 0; c < kGridSize; ++c) {
                // Row 1, column 2 shows symbol 16 + 2 + 1 = 19. Cells past the end of the list are
                // emptied, so nothing stale remains after a removal.
                const int n = kGridSize * r + c + 1;
                const auto symbol = n <= list->getNumberOfSymbols() ? list->getSymbol(n) : nullptr;
                auto *item = grid->item(r, c);
                item->setFont(plainFont(symbol ? symbol->getFontName() : QString(), kGridPoints));
                // The text alone does not tell its font. The preview and Insert read the family
                // from this role, not from the item's font.
                item->setData(Qt::UserRole, symbol ? symbol->getFontName() : QString());
                item->setText(symbol ? symbol->getFontChar() : QString());
            }
        m_filling = false;
    }
    // Restores the position, not the symbol: after an addition or a removal this cell may hold a
    // different one.
    grid->setCurrentCell(std::max(row, 0), std::max(column, 0));
    updatePreview(grid, ui.lblFavoritePreview);
}

void frmSymbols::updatePreview(QTableWidget *grid, QLabel *preview) {
    const auto *item = grid->currentItem();
    if (!item) return;
    // The symbol grid has one font, the picker's, while each favourite carries its own.
    const QString family =
        grid == ui.msgSymbols ? ui.ucFontName1->getFontName() : item->data(Qt::UserRole).toString();
    preview->setFont(plainFont(family, kPreviewPoints));
    preview->setText(item->text());
    // Paints at once instead of waiting for the event loop.
    preview->repaint();
}

void frmSymbols::onCurrentCellChanged(QTableWidget *grid, QLabel *preview) {
    if (m_filling) return;
    // Shift and an arrow key extend the selection: the preview stays on the cell it started at.
    if (m_extending) return;
    updatePreview(grid, preview);
}

// The current cell is the end that moves while a selection grows, so one cell counts even when
// several are selected. The column is in x and the row in y.
QPoint frmSymbols::selectionEnd(const QTableWidget *grid) {
    return {grid->currentColumn(), grid->currentRow()};
}

// Hides before it shows, so the page stays visible when both tabs are the same, as on the first
// call from showEvent.
void frmSymbols::sstSymbols_Click(int tab) {
    if (auto *previous = ui.sstSymbols->widget(m_previousTab)) previous->setVisible(false);
    if (auto *current = ui.sstSymbols->widget(tab)) current->setVisible(true);
    m_previousTab = tab;
}

void frmSymbols::cmdAddToFavorites_Click() {
    WaitCursor wait;
    const auto list = favorites();
    if (!list) return;
    // Not necessarily the previewed character: after an extension with Shift the preview still
    // shows the cell it started at.
    const QPoint end = selectionEnd(ui.msgSymbols);
    const auto *item = ui.msgSymbols->item(end.y(), end.x());
    if (!item) return;
    auto symbol = std::make_shared<clsFontSymbol>();
    symbol->setFontName(ui.ucFontName1->getFontName());
    symbol->setFontChar(item->text());
    list->addToFavorites(symbol);
    fillFavoritesGrid();
}

void frmSymbols::cmdRemoveFromFavorites_Click() {
    WaitCursor wait;
    const auto list = favorites();
    if (!list) return;
    const QPoint end = selectionEnd(ui.msgFavorites);
    // Turns the cell back into the list position fillFavoritesGrid used: row 1, column 2 gives 19.
    list->removeFromFavorites(kGridSize * end.y() + end.x() + 1);
    fillFavoritesGrid();
}

// An empty favourites cell is accepted too, with an empty character, so a caller must test the
// character as well as the exit status.
void frmSymbols::cmdInsert_Click() {
    m_exitStatus = true;
    if (ui.sstSymbols->currentIndex() == 0) {
        const QPoint end = selectionEnd(ui.msgSymbols);
        const auto *item = ui.msgSymbols->item(end.y(), end.x());
        m_selectedFont = ui.ucFontName1->getFontName();
        m_selectedChar = item ? item->text() : QString();
    } else {
        const QPoint end = selectionEnd(ui.msgFavorites);
        const auto *item = ui.msgFavorites->item(end.y(), end.x());
        m_selectedFont = item ? item->data(Qt::UserRole).toString() : QString();
        m_selectedChar = item ? item->text() : QString();
    }
    accept();
}

// Runs for the Close button. Escape goes straight to QDialog::reject, where m_exitStatus still has
// its initial false.
void frmSymbols::cmdClose_Click() {
    m_selectedFont.clear();
    m_selectedChar.clear();
    m_exitStatus = false;
    reject();
}

bool frmSymbols::eventFilter(QObject *watched, QEvent *event) {
    for (auto *grid : {ui.msgSymbols, ui.msgFavorites}) {
        if (watched == grid && event->type() == QEvent::KeyPress) {
            // Set before the grid handles the key, so the flag is already right when the current
            // cell changes. Returning false lets the key through.
            m_extending = static_cast<QKeyEvent *>(event)->modifiers() & Qt::ShiftModifier;
            return false;
        }
        if (watched == grid && event->type() == QEvent::KeyRelease) {
            // The release of any key clears the flag; with Shift still down, the next key press
            // sets it again.
            m_extending = false;
            return false;
        }
        if (watched != grid->viewport()) continue;
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_extending = mouse->modifiers() & Qt::ShiftModifier;
            if (mouse->button() == Qt::LeftButton) {
                const QModelIndex index = grid->indexAt(mouse->position().toPoint());
                // Remembered so that small movements inside the pressed cell do not set it again.
                if (index.isValid()) m_lastMouseCell = {index.column(), index.row()};
            }
        } else if (event->type() == QEvent::MouseMove) {
            // Dragging with the left button held moves the current cell along, so the preview
            // follows the mouse.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) return false;
            const QModelIndex index = grid->indexAt(mouse->position().toPoint());
            const QPoint cell{index.column(), index.row()};
            if (index.isValid() && cell != m_lastMouseCell) {
                grid->setCurrentCell(index.row(), index.column());
                m_lastMouseCell = cell;
            }
            // Consumed, as the grid would otherwise turn the drag into an extended selection.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace modDialogs {
void showInsertSymbolDialog(ucRTF *editor) {
    if (!editor) return;
    // Covers building and running the dialog as well as the insertion.
    try {
        frmSymbols dialog;
        common::runDialog(dialog);
        // An empty favourites cell chose nothing: the selected text stays as it is.
        if (!dialog.getExitStatus() || dialog.getSelectedChar().isEmpty()) return;
        editor->insertSymbol(dialog.getSelectedFont(), dialog.getSelectedChar());
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showInsertSymbolDialog"), 5);
    }
}
} // namespace modDialogs
