/*
 * Edits UCC/EAN-128 data in a grid whose own editing is off: a button over column 0 and a list
 * over column 1 are laid on the current cell instead. Clicks, Enter and navigation keys reach
 * eventFilter, which sets the edit cell (m_ucc128Row, m_ucc128Col); selectCell then corrects it
 * and showCellEditor places the editor. Three locks keep the handlers apart: m_eventQueue silences
 * them while code changes the grid, m_navigationEventQueue while an editor moves between cells,
 * and m_editorEventQueue while one is being hidden. Scrolling has to come before placing an
 * editor, because the editor's position is taken from the cell's visible rectangle.
 */
#include "ucUcc128Grid.h"
#include "text/modL10.h"

#include "lwdesigner/common/ShiftMask.h"

#include "database/widgets/FlexGrid.h"
#include "database/widgets/modFlexGrid.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsEventQueue.h"
#include "frmUccAIData.h"
#include "modUcc128Grid.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

using namespace modUcc128Grid;

namespace {
// Shift+Tab arrives as Backtab.
int keyCode(const QKeyEvent *event) {
    // Returns 0 for keys the grid has no use for, which callers take as "leave it to the widget".
    // The shift state is not part of the result and is passed on separately.
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyEnter;
    case Qt::Key_Escape:
        return kKeyEscape;
    default:
        return 0;
    }
}
} // namespace

ucUcc128Grid::ucUcc128Grid(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    // The queues come first because fillLogicalOperationBox locks one below, and the event filters
    // read them as soon as events arrive.
    m_eventQueue = std::make_shared<clsEventQueue>();
    m_navigationEventQueue = std::make_shared<clsEventQueue>();
    m_editorEventQueue = std::make_shared<clsEventQueue>();
    FlexGrid *grid = ui.msgUcc128Data;
    // The elements are the user's data; END and AND name the operators as the data writes them.
    grid->setProperty("DNTColumns", QStringLiteral("0,1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The editors lie over the cells and scroll with them.
    for (QWidget *editor : {static_cast<QWidget *>(ui.cmdUcc128ModifyData),
                            static_cast<QWidget *>(ui.cboLogicalOperator)}) {
        // visualRect answers in viewport coordinates, so an editor parented to the viewport can
        // take a cell's rectangle unchanged.
        editor->setParent(grid->viewport());
        editor->hide();
        editor->installEventFilter(this);
    }
    // A push button in a dialog is auto-default and would become the default button on getting the
    // focus, which would work against the key modes set here.
    ui.cmdUcc128ModifyData->setAutoDefault(false);
    // Over the grid, out of the form's reach when it is translated.
    ui.cmdUcc128ModifyData->setToolTip(modL10::localizeString(ui.cmdUcc128ModifyData->toolTip()));
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    initializeUcc128Grid(grid);
    fillLogicalOperationBox();
    connect(ui.cmdUcc128ModifyData, &QPushButton::clicked, this,
            &ucUcc128Grid::cmdUcc128ModifyData_Click);
    connect(ui.cboLogicalOperator, &QComboBox::activated, this,
            &ucUcc128Grid::cboLogicalOperator_Click);
    connect(grid, &QAbstractItemView::doubleClicked, this, &ucUcc128Grid::msgUcc128Data_DblClick);
    // The queue is looked up when the scroll happens, so a queue given later through setEventQueue
    // counts here too. Scrolls made under the lock, as in ensureCellVisible, leave the editors up.
    const auto hideOnScroll = [this] {
        if (!m_eventQueue->areEventsLocked()) hideCellEditors();
    };
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, hideOnScroll);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, hideOnScroll);
}

ucUcc128Grid::~ucUcc128Grid() = default;

void ucUcc128Grid::setDialogButtons(QPushButton *ok) {
    // The button stays the dialog's. Without one, the key modes are still kept in the two flags,
    // and just the default role is not moved.
    m_ok = ok;
}

void ucUcc128Grid::setEventQueue(std::shared_ptr<clsEventQueue> queue) {
    // A null queue is ignored, so m_eventQueue can be locked and queried without a check.
    if (queue) m_eventQueue = std::move(queue);
}

void ucUcc128Grid::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Column 0 takes the width left after 850 twips: a grid of 5000 twips gives it 4150. A grid
    // narrower than 850 gives 0 rather than a negative width.
    modFlexGrid::setColWidth(ui.msgUcc128Data, 0,
                             std::max(0, ui.msgUcc128Data->widthTwips() - 750 - 100));
}

void ucUcc128Grid::fillLogicalOperationBox() {
    clsEventLock lock(m_eventQueue);
    ui.cboLogicalOperator->clear();
    // Each item carries its operator code as data, which cboLogicalOperator_Click reads back.
    // OperatorNone has to stay first, since showCellEditor falls back to index 0.
    for (int32_t code : {OperatorNone, OperatorEnd, OperatorAnd})
        ui.cboLogicalOperator->addItem(getLogicalOperatorText(code), code);
}

void ucUcc128Grid::writeUcc128DataToGrid(const QString &elements) {
    // Under the lock, scroll bar changes caused by the refill do not hide the editors. This method
    // does not emit dataChanged; the signal comes from the two edit handlers.
    clsEventLock lock(m_eventQueue);
    modUcc128Grid::writeUcc128DataToGrid(ui.msgUcc128Data, elements);
}

QString ucUcc128Grid::readUcc128DataFromGrid() const {
    return modUcc128Grid::readUcc128DataFromGrid(ui.msgUcc128Data);
}

bool ucUcc128Grid::noUcc128DataSpecified() const {
    return modUcc128Grid::noUcc128DataSpecified(ui.msgUcc128Data);
}

bool ucUcc128Grid::isSufficientUcc128DataSpecified() {
    return modUcc128Grid::isSufficientUcc128DataSpecified(ui.msgUcc128Data);
}

// Editors ------------------------------------------------------------------------------------

void ucUcc128Grid::placeOverCell(QWidget *editor) const {
    const FlexGrid *grid = ui.msgUcc128Data;
    const QModelIndex index =
        grid->model()->index(grid->viewRow(grid->row()), grid->viewColumn(grid->col()));
    editor->setGeometry(grid->visualRect(index));
}

// Takes grid coordinates, fixed rows included, and converts them with viewRow and viewColumn for
// the model. The cell should already be scrolled into view. Columns other than 0 and 1 get no
// editor, though the key mode still changes.
void ucUcc128Grid::showCellEditor(int32_t row, int32_t col) {
    FlexGrid *grid = ui.msgUcc128Data;
    if (col == 0) {
        {
            clsEventLock lock(m_eventQueue);
            const QModelIndex index =
                grid->model()->index(grid->viewRow(row), grid->viewColumn(col));
            const QRect cell = grid->visualRect(index);
            QPushButton *button = ui.cmdUcc128ModifyData;
            // The button is as wide as the cell is high, but at least 24 pixels and no wider than
            // the cell. A cell 200 wide and 20 high, starting at x = 0, gets a button 24 wide at
            // 199 + 1 - 24 = 176, ending flush with the cell.
            const int width = std::min(cell.width(), std::max(24, cell.height()));
            // At the right end of the cell, the element's text left readable.
            button->setGeometry(cell.right() + 1 - width, cell.top(), width, cell.height());
        }
        QCoreApplication::processEvents();
        ui.cmdUcc128ModifyData->show();
        ui.cmdUcc128ModifyData->setFocus(Qt::OtherFocusReason);
    } else if (col == 1) {
        QComboBox *list = ui.cboLogicalOperator;
        {
            clsEventLock lock(m_eventQueue);
            const QString text = grid->textMatrix(row, col);
            placeOverCell(list);
            const int found = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            // A cell text that matches no operator exactly shows the first entry. Setting the
            // index from code does not emit activated, so the cell itself is not rewritten.
            list->setCurrentIndex(found >= 0 ? found : 0);
        }
        QCoreApplication::processEvents();
        list->show();
        list->setFocus(Qt::OtherFocusReason);
    }
    // Has no effect during keyboard navigation, where the mode set by the first editor stays in
    // force.
    setEditingKeyMode(true);
}

void ucUcc128Grid::hideCellEditor(QWidget *control) {
    if (!control) return;
    {
        // Hiding a focused editor moves the focus. Under this lock the resulting focus events
        // neither hide the editor a second time nor switch the key mode; pending events are
        // processed before the lock goes for the same reason.
        clsEventLock lock(m_editorEventQueue);
        control->hide();
        QCoreApplication::processEvents();
    }
    // Must stay outside the block above, because setEditingKeyMode returns at once while the
    // editor lock is held.
    setEditingKeyMode(false);
}

// Hides both editors without taking the editor lock or setting a key mode itself, unlike
// hideCellEditor.
void ucUcc128Grid::hideCellEditors() {
    ui.cmdUcc128ModifyData->hide();
    ui.cboLogicalOperator->hide();
}

bool ucUcc128Grid::isCellEditorVisible() const {
    return ui.cmdUcc128ModifyData->isVisible() || ui.cboLogicalOperator->isVisible();
}

void ucUcc128Grid::selectCell(int32_t &row, int32_t &col) {
    FlexGrid *grid = ui.msgUcc128Data;
    // A click outside the cells arrives as -1, -1 and is replaced by the grid's current cell, at
    // least row 1 and column 0. Both values are replaced even if one was valid. They are
    // references, so the caller's edit cell is corrected as well.
    if (row < 1 || col < 0) {
        row = std::max(1, grid->row());
        col = std::max(0, grid->col());
    }
    grid->setRow(row);
    grid->setCol(col);
    grid->setRowSel(row);
    grid->setColSel(col);
}

void ucUcc128Grid::ensureCellVisible(int32_t row, int32_t col) {
    // Without the lock, the scroll bars' valueChanged would hide the editor that is about to be
    // placed or is already up.
    clsEventLock lock(m_eventQueue);
    FlexGrid *grid = ui.msgUcc128Data;
    grid->scrollTo(grid->model()->index(grid->viewRow(row), grid->viewColumn(col)));
}

void ucUcc128Grid::setGridKeyMode() {
    // Hiding an editor can pass the focus to the grid for a moment; that FocusIn must not change
    // the mode.
    if (m_editorEventQueue->areEventsLocked()) return;
    // Enter in the grid opens the cell's editor; Esc still cancels the dialog.
    m_okIsDefault = false;
    m_cancelIsCancel = true;
    if (m_ok) m_ok->setDefault(false);
}

void ucUcc128Grid::setEditingKeyMode(bool editing) {
    // While navigating, the new editor is shown before the old one is hidden. If the hiding got
    // through here, it would make OK the default again with an editor still up.
    if (m_editorEventQueue->areEventsLocked() || m_navigationEventQueue->areEventsLocked()) return;
    m_okIsDefault = !editing;
    m_cancelIsCancel = !editing;
    if (m_ok) m_ok->setDefault(!editing);
}

void ucUcc128Grid::displayEditControlForNavigation(int32_t key, int32_t shift, QWidget *control) {
    // Esc is handled before the navigation lock is taken, so hiding the editor can end the editing
    // mode.
    if (key == kKeyEscape) {
        hideCellEditor(control);
        ui.msgUcc128Data->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!isNavigationKey(key, shift) && key != kKeyEnter) return;
    clsEventLock lock(m_navigationEventQueue);
    // The edit cell is passed on as the starting point and then used as the destination.
    // Selecting, scrolling and showing must follow in this order, since the editor is placed where
    // the cell lies after scrolling.
    getNextCell(ui.msgUcc128Data->rows(), ui.msgUcc128Data->cols(), key, shift, m_ucc128Row,
                m_ucc128Col);
    selectCell(m_ucc128Row, m_ucc128Col);
    ensureCellVisible(m_ucc128Row, m_ucc128Col);
    showCellEditor(m_ucc128Row, m_ucc128Col);
    QCoreApplication::processEvents();
    // The editor that had the key goes after the new one is up, unless both are the same.
    const QWidget *shown = m_ucc128Col == 0 ? static_cast<QWidget *>(ui.cmdUcc128ModifyData)
                                            : static_cast<QWidget *>(ui.cboLogicalOperator);
    // A move from column 0 to column 1 hides the button once the list is up. A move within a
    // column reuses the same widget, and hiding it would remove the editor just placed.
    if (control != shown) hideCellEditor(control);
    QCoreApplication::processEvents();
}

// Actions ------------------------------------------------------------------------------------

void ucUcc128Grid::cboLogicalOperator_Click() {
    QComboBox *list = ui.cboLogicalOperator;
    if (m_eventQueue->areEventsLocked() || list->count() == 0 || list->currentIndex() < 0) return;
    FlexGrid *grid = ui.msgUcc128Data;
    // The text and the operator are both applied before dataChanged goes out, so a slot that reads
    // the grid directly finds the finished state. The cell is then selected and scrolled to again
    // before the list is put back.
    modFlexGrid::setCellText(grid, m_ucc128Row, m_ucc128Col, list->currentText());
    applyLogicalOperator(grid, m_ucc128Row, list->currentData().toInt());
    emit dataChanged();
    selectCell(m_ucc128Row, m_ucc128Col);
    ensureCellVisible(m_ucc128Row, m_ucc128Col);
    showCellEditor(m_ucc128Row, m_ucc128Col);
}

void ucUcc128Grid::cmdUcc128ModifyData_Click() {
    if (m_eventQueue->areEventsLocked()) return;
    FlexGrid *grid = ui.msgUcc128Data;
    {
        frmUccAIData element(this);
        // The element is read from column 0 but written to m_ucc128Col, so the edit column must be
        // 0 here. That holds because the button is shown over that column alone.
        element.setBarcodeData(grid->textMatrix(m_ucc128Row, 0));
        common::runDialog(element);
        if (element.getExitStatus()) {
            modFlexGrid::setCellText(grid, m_ucc128Row, m_ucc128Col, element.getBarcodeData());
            emit dataChanged();
        }
    }
    // The button may have been hidden by its FocusOut while the dialog was open, so it is placed
    // again whether or not the element was accepted.
    showCellEditor(m_ucc128Row, m_ucc128Col);
}

void ucUcc128Grid::msgUcc128Data_DblClick() {
    if (ui.cboLogicalOperator->isVisible()) hideCellEditor(ui.cboLogicalOperator);
    m_ucc128Row = ui.msgUcc128Data->row();
    // A double click on the operator column opens the element of that row too, which is why a
    // visible list is put away first.
    m_ucc128Col = 0;
    selectCell(m_ucc128Row, m_ucc128Col);
    if (!ui.cmdUcc128ModifyData->isVisible()) showCellEditor(m_ucc128Row, m_ucc128Col);
    cmdUcc128ModifyData_Click();
}

bool ucUcc128Grid::eventFilter(QObject *watched, QEvent *event) {
    FlexGrid *grid = ui.msgUcc128Data;
    const auto type = event->type();
    if (watched == grid) {
        if (type == QEvent::FocusIn) {
            setGridKeyMode();
        } else if (type == QEvent::FocusOut) {
            // Leaving the grid for anything but its editors gives OK and Cancel their roles back.
            QWidget *next = QApplication::focusWidget();
            if (!isCellEditorVisible() && next != ui.cmdUcc128ModifyData &&
                next != ui.cboLogicalOperator)
                setEditingKeyMode(false);
        } else if (type == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Enter with a modifier is left to the grid. A plain Enter is consumed here, so it
            // opens the editor and goes no further.
            if (keyCode(key) == kKeyEnter && common::shiftMask(key->modifiers()) == 0) {
                m_ucc128Row = grid->rowSel();
                m_ucc128Col = grid->colSel();
                selectCell(m_ucc128Row, m_ucc128Col);
                showCellEditor(m_ucc128Row, m_ucc128Col);
                return true;
            }
        }
        return false;
    }
    if ((watched == grid->viewport()) && type == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QModelIndex index = grid->indexAt(mouse->position().toPoint());
        // The view counts rows without the fixed ones: with one fixed row, view row 0 is grid row
        // 1. A click beside the cells gives -1, which selectCell resolves.
        m_ucc128Row = index.isValid() ? index.row() + grid->fixedRows() : -1;
        m_ucc128Col = index.isValid() ? index.column() + grid->fixedCols() : -1;
        selectCell(m_ucc128Row, m_ucc128Col);
        showCellEditor(m_ucc128Row, m_ucc128Col);
        return false;
    }
    auto *editor = qobject_cast<QWidget *>(watched);
    if (editor != ui.cmdUcc128ModifyData && editor != ui.cboLogicalOperator)
        return QWidget::eventFilter(watched, event);
    switch (type) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int code = keyCode(key);
        if (code == 0) return false;
        displayEditControlForNavigation(code, common::shiftMask(key->modifiers()), editor);
        return true;
    }
    case QEvent::ShortcutOverride: {
        // Tab, Enter and Esc are the editor's while it is shown, never a shortcut's.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (keyCode(key) != 0) event->accept();
        return false;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening the list's own drop-down takes the focus with the popup reason, and hiding the
        // list then would close what the user just opened. The locks mark focus changes that the
        // hiding and navigation code causes itself.
        if (reason == Qt::PopupFocusReason || m_editorEventQueue->areEventsLocked() ||
            m_navigationEventQueue->areEventsLocked() || !editor->isVisible())
            return false;
        hideCellEditor(editor);
        // Hiding has just made OK the default, so the grid's mode is set after it when the focus
        // went from the button to the grid.
        if (editor == ui.cmdUcc128ModifyData && QApplication::focusWidget() == grid)
            setGridKeyMode();
        return false;
    }
    default:
        return false;
    }
}
