/*
 * Keeps one selection of record numbers in step with a paged grid, a text box and the buttons.
 * Mouse, typing and buttons change m_selection, paintSelection then colours the shown rows and
 * rewrites the text, and a signal tells the host. A drag works on a copy until it is released, so
 * the held selection changes once per gesture. Grid rows and record numbers are linked through the
 * page start: record = row + start - 1. After a page or filter change the grid has to be filled
 * before it is painted.
 */
#include "ucRecordRangeSelector.h"
#include "text/modL10.h"

#include "database/clsDBConnection.h"
#include "database/clsDBRecordset.h"
#include "database/clsDBSettings.h"
#include "database/widgets/modDatabaseGrids.h"
#include "database/widgets/modFlexGrid.h"
#include "database/widgets/modRecordsetGrid.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modDefaults.h"
#include "foundation/modMisc.h"
#include "lwdesigner/common/modCursors.h"
#include "text/modMSGDB.h"
#include "text/modMessages.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {
// One dialog serves all selectors in the program; while it is empty, the filter button does
// nothing.
ucRecordRangeSelector::FilterDialog &filterDialog() {
    static ucRecordRangeSelector::FilterDialog dialog;
    return dialog;
}

} // namespace

void ucRecordRangeSelector::setFilterDialog(FilterDialog dialog) {
    filterDialog() = std::move(dialog);
}

ucRecordRangeSelector::ucRecordRangeSelector(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    ui.msgRecords->setFillStyle(1);
    // Only the painted colours show the chosen records; the grid's own highlight stays off.
    ui.msgRecords->setSelectionMode(QAbstractItemView::NoSelection);
    // The grid must be able to take the keyboard focus, or the release of Shift that ends an
    // extended selection would not reach it.
    ui.msgRecords->setFocusPolicy(Qt::StrongFocus);
    // Three filters are needed: the viewport receives the mouse, the grid itself the keys, and the
    // text box its Enter key and focus changes.
    ui.msgRecords->viewport()->installEventFilter(this);
    ui.msgRecords->installEventFilter(this);
    ui.txtSelectedRecords->installEventFilter(this);
    ui.lblRefresh->setCursor(modCursors::getCursor(QStringLiteral("HAND")));
    connect(ui.lblRefresh, &QLabel::linkActivated, this, [this] { refreshRecordSet(); });
    connect(ui.cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(); });
    connect(ui.cmdUnselectAll, &QPushButton::clicked, this, [this] { cmdUnselectAll_Click(); });
    connect(ui.cmdNextPage, &QPushButton::clicked, this, [this] { cmdNextPage_Click(); });
    connect(ui.cmdPreviousPage, &QPushButton::clicked, this, [this] { cmdPreviousPage_Click(); });
    connect(ui.cmdFilter, &QPushButton::clicked, this, [this] { cmdFilter_Click(); });
    ui.lblRecordPosition->clear();
    updatePageButtons();
}

ucRecordRangeSelector::~ucRecordRangeSelector() = default;

QList<QWidget *> ucRecordRangeSelector::getControls() {
    return {ui.lblSelectedRecords, ui.txtSelectedRecords, ui.cmdFilter,      ui.lblRefresh,
            ui.msgRecords,         ui.cmdSelectAll,       ui.cmdUnselectAll, ui.lblRecordPosition,
            ui.cmdPreviousPage,    ui.cmdNextPage};
}

// Loads and shows the records but leaves the selection alone; the rows get their selection colours
// from setSelectRecords or when the control is shown.
void ucRecordRangeSelector::setDBSettings(clsDBSettings *settings, const clsDBFilter *filter) {
    if (!settings || !filter) return;
    m_dbSettings = settings;
    m_dbFilter.assignObject(*filter);
    reloadRecords();
}

void ucRecordRangeSelector::setSelectRecords(const clsSelectionList *selection) {
    if (!selection) return;
    m_selection.assignObject(*selection);
    // Written here as well as in paintSelection, which returns early when selection is off or
    // there is no connection and would then leave the old text standing.
    ui.txtSelectedRecords->setText(m_selection.getRangeList());
    paintSelection(m_selection);
}

void ucRecordRangeSelector::enableRecordSelection() {
    // The flag has to be set first, since both calls below combine it with their argument.
    m_selectionEnabled = true;
    showFilterButton(true);
    showSelectionControls(true);
}

void ucRecordRangeSelector::disableRecordSelection() {
    m_selectionEnabled = false;
    showFilterButton(false);
    showSelectionControls(false);
}

void ucRecordRangeSelector::reloadRecords() {
    if (!m_dbSettings) return;
    const auto connection = m_dbSettings->getDBConnection();
    if (!connection) return;
    // The page is read before the counts are replaced and put back after them, so that a reload
    // aims for the page the user was looking at.
    const int32_t page = m_pageNavigation.getCurrentPage();
    m_pageNavigation.setNumOfItems(connection->getNumOfRecords(&m_dbFilter));
    m_pageNavigation.setItemsPerPage(modDefaults::getDefaultRecordsPerPage());
    m_pageNavigation.setCurrentPage(page);
    updatePageButtons();
    // With no records there is nothing to choose, so the selection controls are hidden even while
    // selection is enabled.
    showSelectionControls(m_pageNavigation.getNumOfItems() >= 1);
    fillPage();
}

// Fetches the records of the filter and writes only those between the page's start and end into
// the grid. It does not colour the selection, so callers that need it shown call paintSelection
// afterwards.
void ucRecordRangeSelector::fillPage() {
    if (!m_dbSettings) return;
    const auto connection = m_dbSettings->getDBConnection();
    if (!connection) return;
    clsMousePointer pointer;
    pointer.showWaitingState();
    const auto records = connection->fetchDBRecordset(&m_dbFilter);
    if (!records) {
        modDatabase::resetGrid(ui.msgRecords);
    } else {
        // A failed fill is reported only when the recordset carries an error text; otherwise no
        // message appears.
        if (!modRecordsetGrid::fillGridWithRecords(
                records.get(), ui.msgRecords, m_pageNavigation.getCurrentStart(),
                m_pageNavigation.getCurrentEnd(), false, false) &&
            !records->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(records->readErrorMessage());
    }
    // A page is shown from its first record and first field: filling leaves the grid's current
    // cell at its last one, which the view would scroll to.
    FlexGrid *grid = ui.msgRecords;
    // A grid with only fixed rows or columns has no first data cell to move to.
    if (grid->rows() > grid->fixedRows() && grid->cols() > grid->fixedCols()) {
        grid->setRow(grid->fixedRows());
        grid->setCol(grid->fixedCols());
        grid->setTopRow(grid->fixedRows());
        grid->setLeftCol(grid->fixedCols());
    }
    ui.lblRecordPosition->setText(m_pageNavigation.getPageRangeText());
    pointer.restorePreviousState();
}

// Shows the given list, which may be m_selection or the temporary copy of a drag, on the current
// page, in the text box and in the button states. The list itself is not changed.
void ucRecordRangeSelector::paintSelection(const clsSelectionList &list) {
    if (!m_selectionEnabled || !m_dbSettings) return;
    const auto connection = m_dbSettings->getDBConnection();
    if (!connection) return;
    const auto records = connection->fetchDBRecordset(&m_dbFilter);
    if (!records) return;
    if (!records->containsRecords()) {
        ui.txtSelectedRecords->clear();
        return;
    }
    FlexGrid *grid = ui.msgRecords;
    // Redrawing is off while cells are coloured one by one. The early returns all stand above this
    // line, so it is switched on again at the end.
    modFlexGrid::setRedraw(grid, false);
    // The grid's position is noted here and put back below, so painting does not scroll the page
    // or move the current cell.
    const int row = grid->row(), col = grid->col(), rowSel = grid->rowSel(),
              colSel = grid->colSel(), topRow = grid->topRow(), leftCol = grid->leftCol();
    const QColor fore = grid->palette().color(QPalette::Text);
    const QColor back = grid->palette().color(QPalette::Base);
    const QColor foreSel = grid->palette().color(QPalette::HighlightedText);
    const QColor backSel = grid->palette().color(QPalette::Highlight);
    const auto paintRows = [grid](int first, int last, const QColor &f, const QColor &b) {
        // Columns start at 1, which leaves column 0 with its own colours.
        for (int r = first; r <= last; ++r)
            for (int c = 1; c < grid->cols(); ++c) {
                grid->setCellForeColor(r, c, f);
                grid->setCellBackColor(r, c, b);
            }
    };
    // All rows go back to plain first, so a record that has left the list loses its highlight.
    paintRows(1, grid->rows() - 1, fore, back);
    const int32_t first = m_pageNavigation.getCurrentStart();
    const int32_t last = m_pageNavigation.getCurrentEnd();
    // Each range is cut to the page. With records 21 to 40 shown, 15-25 starts before the page and
    // gives rows 1 to 5; 35-60 runs past it and gives rows 15 to 20; 50-60 meets neither case,
    // both ends stay -1 and it is skipped.
    for (const clsSelectionRange &range : list.getRanges()) {
        const int32_t s = range.getStart(), e = range.getEnd();
        int top = -1, bottom = -1;
        if (first <= s && s <= last)
            top = s - first + 1;
        else if (s < first && first <= e)
            top = 1;
        if (first <= e && e <= last)
            bottom = e - first + 1;
        else if (s <= last && last < e)
            bottom = m_pageNavigation.getItemsPerPage();
        if (top < 0 || bottom < 0 || grid->rows() <= 1) continue;
        // The last page may hold fewer rows than a full one, so both ends are held to the rows
        // that exist.
        top = std::min(top, grid->rows() - 1);
        bottom = std::min(bottom, grid->rows() - 1);
        paintRows(top, bottom, foreSel, backSel);
    }
    if (grid->row() != row) grid->setRow(row);
    if (grid->col() != col) grid->setCol(col);
    if (grid->rowSel() != rowSel) grid->setRowSel(rowSel);
    if (grid->colSel() != colSel) grid->setColSel(colSel);
    if (grid->topRow() != topRow) grid->setTopRow(topRow);
    if (grid->leftCol() != leftCol) grid->setLeftCol(leftCol);
    ui.txtSelectedRecords->setText(list.getRangeList());
    modFlexGrid::setRedraw(grid, true);
    updateSelectButtons(list);
}

// The anchor's state decides for the whole drag: from an unselected record the rows are added,
// from a selected one removed. On a page starting at record 21, a drag from row 3 to row 6 covers
// records 23 to 26. The lower and higher row are sorted out first, so dragging upwards works the
// same.
void ucRecordRangeSelector::applyRowDrag(int anchor, int current, clsSelectionList &list,
                                         bool shift) {
    if (!m_selectionEnabled) return;
    const int32_t first = m_pageNavigation.getCurrentStart();
    bool anchorState = list.isSelected(anchor + first - 1);
    const int32_t low = std::min(anchor, current) + first - 1;
    const int32_t high = std::max(anchor, current) + first - 1;
    // With Shift the anchor has normally been toggled by the click that set it, so its state is
    // turned round to repeat that click's action. If the click selected record 23, the extension
    // selects too instead of removing.
    if (shift) anchorState = !anchorState;
    if (anchorState)
        list.deleteRange(low, high);
    else
        list.addRange(low, high);
    paintSelection(list);
}

void ucRecordRangeSelector::previewDrag(bool shift) {
    // Each preview starts from a fresh copy of the held selection, so rows the mouse passed over
    // and left again return to their former state.
    clsSelectionList preview;
    preview.assignObject(m_selection);
    applyRowDrag(m_anchorRow, m_currentRow, preview, shift);
}

void ucRecordRangeSelector::gridMouseDown(int row, bool shift) {
    // Refuses the header, and the -1 that gridRowAt gives below the last row.
    if (row < 1 || row >= ui.msgRecords->rows()) return;
    // With Shift the old anchor stays and only the far end moves; before any plain click the
    // anchor is row 1.
    if (!shift) m_anchorRow = row;
    m_currentRow = row;
    m_dragging = true;
    previewDrag(shift);
}

void ucRecordRangeSelector::gridMouseMove(int row) {
    // Movement within the same row is dropped, as each preview fetches records and repaints the
    // page.
    if (!m_dragging || row < 1 || row >= ui.msgRecords->rows() || row == m_currentRow) return;
    m_currentRow = row;
    // Shift is read afresh at each new row, so pressing or releasing it during the drag changes
    // the preview.
    previewDrag(QApplication::keyboardModifiers() == Qt::ShiftModifier);
}

void ucRecordRangeSelector::gridMouseUp(bool shift) {
    if (!m_dragging) return;
    m_dragging = false;
    // An extension is not taken over yet: it waits for Shift to be released. Until then further
    // Shift clicks can move its end, and only the last one counts, since each preview starts again
    // from the held selection.
    if (shift) {
        m_shiftReleasePending = true;
        return;
    }
    // A plain release drops an extension still waiting and commits its own drag instead.
    m_shiftReleasePending = false;
    applyRowDrag(m_anchorRow, m_currentRow, m_selection, false);
    emit selectionChanged(&m_selection);
}

// Commits the waiting extension once; without one, letting go of Shift does nothing.
void ucRecordRangeSelector::shiftReleased() {
    if (!m_shiftReleasePending) return;
    m_shiftReleasePending = false;
    applyRowDrag(m_anchorRow, m_currentRow, m_selection, true);
    emit selectionChanged(&m_selection);
}

// The view counts data rows from 0 and the grid counts its fixed rows too: with one fixed row,
// view row 0 is grid row 1. A point outside the rows stays -1, which the mouse methods refuse.
int ucRecordRangeSelector::gridRowAt(int y) const {
    const int view = ui.msgRecords->rowAt(y);
    return view < 0 ? -1 : view + ui.msgRecords->fixedRows();
}

// Only the records the text names among those there are: a part that names none, or cannot be
// read, is left out and the user is told, never moved onto the first or last record. A text
// that names no record at all is refused whole, and an emptied text is taken for none: the
// selection stays as it was.
void ucRecordRangeSelector::applyRangeText() {
    if (m_applyingText) return; // the message's own focus change
    m_applyingText = true;
    const int32_t count = m_pageNavigation.getNumOfItems();
    // Kept because selectRecordsNamed works directly on m_selection, and a refused text must be
    // undone.
    const clsSelectionList held = m_selection;
    const QStringList leftOut =
        m_selection.selectRecordsNamed(ui.txtSelectedRecords->text(), 1, count);
    // An emptied box, as every box, gets its value back without a word (Unselect All selects
    // nothing).
    if ((!leftOut.isEmpty() || ui.txtSelectedRecords->text().trimmed().isEmpty()) &&
        m_selection.getRanges().empty())
        m_selection = held;
    paintSelection(m_selection);
    // Replaces what was typed with the list's own wording, also when paintSelection returned
    // before reaching the box.
    ui.txtSelectedRecords->setText(m_selection.getRangeList());
    emit selectionChanged(&m_selection);
    // Told last, when the selection is settled and the host has been informed.
    if (!leftOut.isEmpty())
        modMSGDB::showRecordsLeftOutMsg(leftOut.join(QStringLiteral(", ")), count);
    m_applyingText = false;
}

void ucRecordRangeSelector::cmdSelectAll_Click() {
    m_selection.clear();
    // The count is asked of the connection under the current filter, so the range covers all pages
    // and not just the one shown. Without a connection the selection ends up empty.
    if (m_dbSettings)
        if (const auto connection = m_dbSettings->getDBConnection())
            m_selection.addRange(1, connection->getNumOfRecords(&m_dbFilter));
    paintSelection(m_selection);
    emit selectionChanged(&m_selection);
}

void ucRecordRangeSelector::cmdUnselectAll_Click() {
    m_selection.clear();
    paintSelection(m_selection);
    emit selectionChanged(&m_selection);
}

void ucRecordRangeSelector::cmdNextPage_Click() {
    m_pageNavigation.nextPage();
    // Filling comes before painting, because the colours belong to the rows of the new page. The
    // selection is held by record number and so survives paging.
    fillPage();
    updatePageButtons();
    paintSelection(m_selection);
}

void ucRecordRangeSelector::cmdPreviousPage_Click() {
    m_pageNavigation.previousPage();
    fillPage();
    updatePageButtons();
    paintSelection(m_selection);
}

void ucRecordRangeSelector::cmdFilter_Click() {
    try {
        if (!m_dbSettings) return;
        const auto connection = m_dbSettings->getDBConnection();
        const QString table = m_dbSettings->getLinkedTable();
        // A missing connection, no installed dialog and a cancelled dialog all end here with the
        // selection untouched. After OK, m_dbFilter already holds the edited filter.
        if (!connection || !filterDialog() || !filterDialog()(table, connection, &m_dbFilter))
            return;
        const int32_t count = connection->getNumOfRecords(&m_dbFilter);
        m_pageNavigation.setNumOfItems(count);
        updatePageButtons();
        showSelectionControls(count >= 1);
        // Record numbers are positions under the filter, so the old ones would now mean other
        // records. The selection starts again with every record the new filter finds: 42 records
        // give 1-42.
        m_selection.clear();
        if (count > 0) {
            m_selection.setLimits(1, count);
            m_selection.addRange(1, count);
        }
        fillPage();
        ui.txtSelectedRecords->setText(m_selection.getRangeList());
        paintSelection(m_selection);
        emit filterChanged(&m_selection, &m_dbFilter);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("filterRecords"), 5);
    }
}

// Reopens the recordset, then counts and shows it again, and only then fits the selection, because
// the new count comes from the pager that reloadRecords has just updated.
void ucRecordRangeSelector::refreshRecordSet() {
    try {
        if (!m_dbSettings || !m_dbSettings->isLinked()) return;
        const auto connection = m_dbSettings->getDBConnection();
        const auto records = connection ? connection->fetchDBRecordset(&m_dbFilter) : nullptr;
        if (!records || !records->reOpenRecordset()) return;
        reloadRecords();
        m_selection.synchronize(1, m_pageNavigation.getNumOfItems());
        ui.txtSelectedRecords->setText(m_selection.getRangeList());
        paintSelection(m_selection);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("RecordRangeSelector.refreshRecordSet"), 5);
    }
}

void ucRecordRangeSelector::updatePageButtons() {
    // Without records both buttons are off, whatever the pager says about its first and last page.
    const bool none = m_pageNavigation.getNumOfItems() < 1;
    ui.cmdPreviousPage->setEnabled(!none && !m_pageNavigation.onFirstPage());
    ui.cmdNextPage->setEnabled(!none && !m_pageNavigation.onLastPage());
}

// With 10 of 42 records chosen both buttons are on; at 42 Select All goes off, at 0 Unselect All
// does. Taking the list as an argument lets the buttons follow a drag before it is committed.
void ucRecordRangeSelector::updateSelectButtons(const clsSelectionList &list) {
    const int64_t items = list.getNumberOfItems();
    ui.cmdSelectAll->setEnabled(items < m_pageNavigation.getNumOfItems());
    ui.cmdUnselectAll->setEnabled(items >= 1);
}

void ucRecordRangeSelector::showFilterButton(bool show) {
    ui.cmdFilter->setVisible(m_selectionEnabled && show);
}

void ucRecordRangeSelector::showSelectionControls(bool show) {
    const bool visible = m_selectionEnabled && show;
    ui.lblSelectedRecords->setVisible(visible);
    ui.txtSelectedRecords->setVisible(visible);
    ui.cmdSelectAll->setVisible(visible);
    ui.cmdUnselectAll->setVisible(visible);
    // The hint about dragging is removed together with the controls, while the grid and the page
    // buttons stay.
    ui.msgRecords->setToolTip(
        visible ? modL10::localizeString(QStringLiteral("Drag mouse to select records"))
                : QString());
}

void ucRecordRangeSelector::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Colours are read from the palette at painting time, so each showing brings the rows up to
    // date with it and with the selection.
    paintSelection(m_selection);
}

bool ucRecordRangeSelector::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui.txtSelectedRecords) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                applyRangeText();
                // Enter is consumed here; passed on, it could also press the default button of the
                // surrounding dialog.
                return true;
            }
            // Every character typed reaches the list: what it cannot read is named when the
            // list is taken.
            break;
        }
        case QEvent::FocusIn:
            emit focusChanged(true);
            break;
        case QEvent::FocusOut:
            // The text is taken before the signal goes out, so a listener told of the lost focus
            // finds the selection settled.
            applyRangeText();
            emit focusChanged(false);
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == ui.msgRecords->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            // Taking the focus also makes the text box lose it, so a typed list is applied before
            // the drag copies the selection. It lets the grid hear the later release of Shift as
            // well.
            ui.msgRecords->setFocus();
            gridMouseDown(gridRowAt(int(mouse->position().y())),
                          mouse->modifiers() == Qt::ShiftModifier);
            // Handled presses, moves and releases stop here, so the grid's own mouse handling does
            // not act on them.
            return true;
        }
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A move event names no single button, so the set of buttons held down is tested
            // instead.
            if (!(mouse->buttons() & Qt::LeftButton)) return false;
            gridMouseMove(gridRowAt(int(mouse->position().y())));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            gridMouseUp(mouse->modifiers() == Qt::ShiftModifier);
            return true;
        }
        default:
            return false;
        }
    }
    if (watched == ui.msgRecords && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Shift)
        shiftReleased();
    return false;
}
