/*
 * Lets the user build the conditions and sort keys of one table in two grids, or type an SQL
 * statement instead, and turns the result into a clsDBFilter. Grid cells hold only display text: a
 * single editor at a time is laid over the current cell, its choice is written into the cell, and
 * reading the filter turns the words back into codes. m_filterCell and m_sortCell remember the
 * cell being edited in each grid. The connection has to be set before a filter is displayed, since
 * both grids take their field lists from it. After most edits the SQL text is generated again from
 * the grids, and OK accepts only what passes its checks.
 */
#include "frmDBFilter.h"

#include "lwdesigner/common/ShiftMask.h"

#include "database/clsDBConnection.h"
#include "database/clsDBFilter.h"
#include "database/clsDBRecordset.h"
#include "database/clsField.h"
#include "database/clsFilterCriteria.h"
#include "database/clsSortCriteria.h"
#include "database/widgets/FlexGrid.h"
#include "database/widgets/modFlexGrid.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsEventQueue.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modUtilities.h"
#include "lwdesigner/controls/modLengthText.h"
#include "modCriteriaTexts.h"
#include "platform/ui/HelpService.h"
#include "text/modL10.h"
#include "text/modMSGDB.h"
#include "text/modMessages.h"
#include "text/widgets/QtControlAdapters.h"
#include "text/widgets/modL10Forms.h"

#include "platform/uiwidgets/modAccessibility.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>
#include <QScrollBar>
#include <limits>
#include <optional>

using namespace modCriteriaTexts;

namespace {
constexpr int kHelpContext = 21;
constexpr int kEditorHeightTwips = 315;
constexpr int kTextStyleFlat = 0;
constexpr int kTextStyleInsetLight = 4;
constexpr int kAlignLeftCentre = 1;

// The header is the untranslated text; it goes through modL10 when the grid is set up.
struct ColumnSetup {
    const char *header;
    int32_t width; // twips
};
// The filter grid: Begin, Field Name, Criteria, Value, End, Combine.
constexpr ColumnSetup kFilterColumns[] = {{"Begin", 625},  {"Field Name", 2000}, {"Criteria", 1450},
                                          {"Value", 1200}, {"End", 625},         {"Combine", 750}};
// The sort code uses the bare column numbers 0, 1 and 2 for these entries, so a change of order
// here has to be followed there and in the DNTColumns property.
constexpr ColumnSetup kSortColumns[] = {{"Field Name", 4400}, {"Order", 1500}, {"Combine", 750}};
// The values are the grid's column numbers and must keep the order of kFilterColumns. The
// DNTColumns property of the filter grid repeats two of them as text: 1 is kFieldName and 3 is
// kValue.
enum FilterColumn { kBegin, kFieldName, kCriteria, kValue, kEnd, kCombine };

// With data, each entry carries its position, counted from 0; without, only the text matters to
// the reader of the cell.
void addItems(QComboBox *combo, std::initializer_list<const char *> texts, bool withData) {
    int data = 0;
    for (const char *t : texts) {
        if (withData)
            combo->addItem(QString::fromLatin1(t), data++);
        else
            combo->addItem(QString::fromLatin1(t));
    }
}

// An empty entry, then the words of codes 1 to last in the user's language (with the code as
// the entry's data when asked).
void addCodeItems(QComboBox *combo, QString (*textOf)(int32_t), int32_t last, bool withData) {
    // The empty entry carries 0 even when no codes are asked for. The handlers of the two Combine
    // lists treat that 0 like code 1: the row is the last one.
    combo->addItem(QString(), 0);
    for (int32_t code = 1; code <= last; ++code)
        if (withData)
            combo->addItem(textOf(code), code);
        else
            combo->addItem(textOf(code));
}

void selectFirstListItem(QComboBox *combo) {
    if (combo && combo->count() > 0) combo->setCurrentIndex(0);
}

// A missing list or one without a selection gives an empty text, so the caller can write the
// result into a cell without checking.
QString getComboSelectedText(const QComboBox *combo) {
    return combo && combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

// The key code the navigation goes by: Tab (Shift+Tab arrives as Backtab), Enter, Escape, Space.
int keyCode(const QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyEnter;
    case Qt::Key_Escape:
        return kKeyEscape;
    case Qt::Key_Space:
        return kKeySpace;
    default:
        // 0 marks a key that takes no part in the navigation and is left to the widget that has
        // the focus.
        return 0;
    }
}
} // namespace

namespace {
// The grid whose in-place editor a widget is.
constexpr const char *kEditorOf = "lwEditorOfGrid";

// Out of the layouts of its form: an editor is placed by hand over its cell.
void leaveLayouts(QWidget *editor) {
    // The search runs through nested layouts too, because the one that holds the editor is not
    // known here; removeWidget does nothing on a layout without it. An editor left in a layout
    // would be moved back whenever that layout is activated, undoing placeOverCell.
    QWidget *parent = editor->parentWidget();
    if (!parent) return;
    QList<QLayout *> layouts = parent->findChildren<QLayout *>();
    if (parent->layout()) layouts.prepend(parent->layout());
    for (QLayout *layout : layouts) layout->removeWidget(editor);
}
} // namespace

// The order matters: the locks exist before the signals are connected, as the scroll and focus
// handlers use them at once, and the grids have their columns before setCustomQueryMode reads them
// to make the first statement.
frmDBFilter::frmDBFilter(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    // createEventQueues
    m_fillLock = std::make_shared<clsEventQueue>();
    // m_fillLock is held while code rather than the user changes grids and lists, which silences
    // comboPicked and the scroll handler. m_hideLock is held while an editor is being hidden, so
    // that the focus change this causes is not taken for the user leaving it.
    m_hideLock = std::make_shared<clsEventQueue>();

    // The editors lie over the cells of their grid.
    const int editorHeight = kEditorHeightTwips / FlexGrid::kTwipsPerPixel;
    for (FlexGrid *grid : {ui.msgFilterCriteria, ui.msgSortCriteria}) {
        // One heading row and no fixed columns: data starts at row 1 and column 0, so a grid of n
        // conditions has n + 1 rows. The loops over rows and the click handling count on this.
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        // Tab belongs to the dialog: the view would otherwise move its current cell whenever a
        // hidden editor passes the focus on.
        grid->setTabKeyNavigation(false);
        grid->verticalHeader()->setMinimumSectionSize(editorHeight);
        grid->verticalHeader()->setDefaultSectionSize(editorHeight);
        // Three filters because the events arrive at different objects: mouse releases at the
        // viewport, clicks on the headings at the header, keys and focus at the grid itself.
        grid->viewport()->installEventFilter(this);
        grid->horizontalHeader()->installEventFilter(this);
        grid->installEventFilter(this);
        const Grid which = grid == ui.msgFilterCriteria ? Grid::Filter : Grid::Sort;
        // An editor is placed once and does not follow its cell, so scrolling by the user hides
        // it. Scrolling done by scrollCellIntoView holds the lock and leaves the editors alone.
        const auto onScroll = [this, which] {
            if (m_fillLock->areEventsLocked()) return;
            if (which == Grid::Filter)
                hideFilterEditControls();
            else
                hideSortEditControls();
        };
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, onScroll);
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, onScroll);
    }
    for (QWidget *editor :
         {static_cast<QWidget *>(ui.cboBegParanthesis), static_cast<QWidget *>(ui.cboFieldNames),
          static_cast<QWidget *>(ui.cboCompareMethod), static_cast<QWidget *>(ui.txtEditField),
          static_cast<QWidget *>(ui.cboBoolean), static_cast<QWidget *>(ui.cboEndParanthesis),
          static_cast<QWidget *>(ui.cboLogicalOperation)}) {
        // Beside their grid rather than inside its viewport, so that screen readers, which see
        // a grid as its cells alone, reach them while they are open.
        leaveLayouts(editor);
        // The parent changes only after leaveLayouts, which looks for the layouts under the
        // present parent. placeOverCell maps coordinates to this new parent, which must stay an
        // ancestor of the grid's viewport.
        editor->setParent(ui.msgFilterCriteria->parentWidget());
        // This property is what makes a widget an editor for eventFilter: isEditor tests that it
        // is there and gridOfEditor reads the grid from it. A new editor without it would get no
        // key or focus handling.
        editor->setProperty(kEditorOf, int(Grid::Filter));
        editor->setProperty("Tag", QStringLiteral("DNT"));
        editor->hide();
        editor->installEventFilter(this);
    }
    for (QComboBox *editor : {ui.cboSortFields, ui.cboSortOrder, ui.cboSortLogicalOperator}) {
        leaveLayouts(editor);
        editor->setParent(ui.msgSortCriteria->parentWidget());
        editor->setProperty(kEditorOf, int(Grid::Sort));
        editor->setProperty("Tag", QStringLiteral("DNT"));
        editor->hide();
        editor->installEventFilter(this);
    }
    // Qt sends activated for a choice made by the user, also when the same entry is picked again,
    // but not for setCurrentIndex. Selecting the entry that matches a cell therefore does not
    // write the cell again.
    for (QComboBox *combo : findChildren<QComboBox *>())
        connect(combo, &QComboBox::activated, this, [this, combo] { comboPicked(combo); });

    connect(ui.optUseCustomQuery, &QRadioButton::toggled, this,
            [this](bool custom) { setCustomQueryMode(custom); });
    connect(ui.chkApplyMatchCondition, &QCheckBox::toggled, this,
            [this](bool on) { enableCriteriaGrid(ui.msgFilterCriteria, on); });
    connect(ui.chkApplySortCondition, &QCheckBox::toggled, this,
            [this](bool on) { enableCriteriaGrid(ui.msgSortCriteria, on); });
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    // Push buttons in a QDialog are auto-default unless told otherwise, and one of them would then
    // take Enter. Here keyPressEvent and m_okIsDefault decide who gets it.
    ui.cmdOk->setAutoDefault(false);
    ui.cmdCancel->setAutoDefault(false);
    ui.cmdHelp->setAutoDefault(false);

    // Form_Load
    initializeSortCriteriaGrid();
    initializeFilterCriteriaGrid();
    // The field names and the values of the criteria are the user's.
    ui.msgFilterCriteria->setProperty("DNTColumns", QStringLiteral("1,3"));
    ui.msgSortCriteria->setProperty("DNTColumns", QStringLiteral("0"));
    // Called directly because toggled is sent only on a change: without this call the controls
    // would keep the enabled states of the form until the user first switched the option.
    setCustomQueryMode(false);
    modL10::localizeForm(this);
    // The panel of conditions shows the window's title; a reader hears it by the option that
    // switches it on, in the language.
    ui.fraFilterAndSort->setProperty("DNTAccessibleName", true);
    ui.fraFilterAndSort->setAccessibleName(
        modAccessibility::captionAsName(ui.optFilterAndSort->text()));
}

frmDBFilter::~frmDBFilter() = default;

// Filling and the result ----------------------------------------------------------------------

void frmDBFilter::initializeFilterData(std::shared_ptr<clsDBConnection> &connection,
                                       const clsDBFilter *filter) {
    // The pointer is the caller's own: when it is null, the new connection object is stored there
    // too, and dialog and caller share it from then on.
    if (!connection) connection = std::make_shared<clsDBConnection>();
    // Set before the filter is displayed, since both fill methods return at once without a
    // connection and would leave the grids empty.
    m_connection = connection;
    displayDBFilter(filter);
}

// A null filter changes nothing: title, grids and target table stay as they were.
void frmDBFilter::displayDBFilter(const clsDBFilter *filter) {
    if (!filter) return;
    m_targetTable = filter->getTargetTable();
    setWindowTitle(
        modL10::localizeText(QStringLiteral("Filter and Sort [Table: {%s}]"), m_targetTable));
    fillFilterCriteriaGrid(*filter);
    fillSortCriteriaGrid(*filter);
    ui.optUseCustomQuery->setChecked(filter->getUseCustomQuery());
    // Has to come last. Filling the grids and switching the option both end in
    // synchronizeSQLStatement, which overwrites this box, so a stored statement put in earlier
    // would be lost.
    ui.txtCustomQuery->setPlainText(filter->getCustomQuery());
}

// Each call builds a new filter from the controls as they stand, owned by the caller; changing it
// does not reach the dialog. The check at OK uses the same path, so what is tested is what the
// caller reads afterwards.
std::unique_ptr<clsDBFilter> frmDBFilter::getDBFilter() {
    auto filter = std::make_unique<clsDBFilter>();
    readDBFilterFromControls(*filter);
    return filter;
}

// Conditions, sort keys and the typed statement are all stored, whichever option is chosen, so the
// unused half is still there when the filter is displayed again.
void frmDBFilter::readDBFilterFromControls(clsDBFilter &filter) {
    filter.setTargetTable(m_targetTable);
    readFilterCriteriaFromGrid(filter);
    readSortCriteriaFromGrid(filter);
    filter.setUseCustomQuery(ui.optUseCustomQuery->isChecked());
    filter.setCustomQuery(ui.txtCustomQuery->toPlainText().trimmed());
}

// Goes through a scratch filter so that the statement is made from the cells as they are now. It
// replaces the whole text of the box, including anything typed there, so call it only where the
// grids are the source.
void frmDBFilter::synchronizeSQLStatement() {
    clsDBFilter scratch;
    scratch.setTargetTable(m_targetTable);
    readFilterCriteriaFromGrid(scratch);
    readSortCriteriaFromGrid(scratch);
    const QString prefix = m_connection ? m_connection->getIdentifierPrefix() : QString();
    const QString suffix = m_connection ? m_connection->getIdentifierSuffix() : QString();
    ui.txtCustomQuery->setPlainText(scratch.getSQLQuery(prefix, suffix));
}

// Modes, check boxes, buttons -----------------------------------------------------------------

bool frmDBFilter::isCustom() const {
    return ui.optUseCustomQuery->isChecked();
}

// Enables one half of the dialog and disables the other. The calls of enableCriteriaGrid also
// rewrite the SQL box, so a user who switches to the custom statement starts from the one the
// grids describe.
void frmDBFilter::setCustomQueryMode(bool custom) {
    ui.fraFilterAndSort->setEnabled(!custom);
    ui.chkApplyMatchCondition->setEnabled(!custom);
    ui.chkApplySortCondition->setEnabled(!custom);
    // A grid needs both: the conditions option chosen and its own check box set. With the option
    // chosen and the box cleared it stays disabled, though its cells keep their texts.
    enableCriteriaGrid(ui.msgFilterCriteria, !custom && ui.chkApplyMatchCondition->isChecked());
    enableCriteriaGrid(ui.msgSortCriteria, !custom && ui.chkApplySortCondition->isChecked());
    ui.fraCustom->setEnabled(custom);
    ui.txtCustomQuery->setEnabled(custom);
    if (!custom) synchronizeSQLStatement();
}

// The statement is made again because the state of the check box is part of the filter it comes
// from, not only the texts in the cells.
void frmDBFilter::enableCriteriaGrid(FlexGrid *grid, bool enabled) {
    grid->setEnabled(enabled);
    modFlexGrid::setTextStyleFixed(grid, enabled ? kTextStyleFlat : kTextStyleInsetLight);
    synchronizeSQLStatement();
}

// Every check that fails shows its message and returns, which keeps the dialog open with the input
// as it is. The cheap checks of the controls come first and the one that reads from the data
// source comes last.
void frmDBFilter::cmdOk_Click() {
    if (isCustom()) {
        const QString statement = ui.txtCustomQuery->toPlainText();
        // No statement filters nothing and reads nothing: it is refused here, once, instead of
        // each read of the records failing later.
        if (statement.trimmed().isEmpty()) {
            modMSGDB::showEmptySQLStatementMsg();
            ui.txtCustomQuery->setFocus(Qt::OtherFocusReason);
            return;
        }
        {
            // Judged without running it: one read-only statement that returns rows.
            clsDBFilter check;
            // The reason for a refusal is kept in the filter object that judged the statement, so
            // it has to be read from this same object before it goes out of scope.
            if (!check.isSQLStatementValid(m_connection.get(), statement, false)) {
                // One message: why the data source refused it when it says, else the list of
                // what may be wrong.
                const QString reason = check.readErrorMessage();
                if (reason.isEmpty())
                    modMSGDB::showInvalidSQLStatementMsg();
                else
                    modMSGDB::showStatementRefusedMsg(reason);
                return;
            }
        }
    } else {
        // Only a grid that is switched on is judged; incomplete rows in the other one do not hold
        // up OK.
        if (ui.chkApplyMatchCondition->isChecked()) {
            // Asked before the check for incomplete rows: a single blank row would fail that one
            // too, and the user would be told about a missing cell instead of an empty grid.
            if (noCriteriaSpecified(ui.msgFilterCriteria)) {
                modMSGDB::showEmptyFilterCriteriaMsg();
                return;
            }
            if (QString incomplete; !isSufficientFilterCriteriaSpecified(&incomplete)) {
                modMSGDB::showInvalidFilterCriteriaMsg(incomplete);
                return;
            }
        }
        if (ui.chkApplySortCondition->isChecked()) {
            if (noCriteriaSpecified(ui.msgSortCriteria)) {
                modMSGDB::showEmptySortCriteriaMsg();
                return;
            }
            if (!isSufficientSortCriteriaSpecified()) {
                modMSGDB::showInvalidSortCriteriaMsg();
                return;
            }
        }
        if (!isDBFilterApplicable()) return;
    }
    // Set only when every check has passed; Cancel closes the dialog without touching it.
    m_exitStatus = -1;
    accept();
}

void frmDBFilter::cmdCancel_Click() {
    reject();
}

void frmDBFilter::cmdHelp_Click() {
    ui::showContextHelp(kHelpContext);
}

void frmDBFilter::keyPressEvent(QKeyEvent *event) {
    // Enter and Escape reach the buttons only while they are the default and the cancel button.
    const int key = keyCode(event);
    if (key == kKeyEnter && event->modifiers() == Qt::NoModifier) {
        if (m_okIsDefault) ui.cmdOk->click();
        event->accept();
        return;
    }
    if (key == kKeyEscape) {
        if (m_cancelIsCancel) ui.cmdCancel->click();
        // Accepted even when no button was pressed, so that the key does not travel on while an
        // editor or a grid holds it.
        event->accept();
        return;
    }
    // QWidget's handler on purpose: QDialog's own would close the window on Escape and press the
    // default button on Enter, bypassing the two flags.
    QWidget::keyPressEvent(event);
}

// The checks at OK --------------------------------------------------------------------------

bool frmDBFilter::noCriteriaSpecified(const FlexGrid *grid) const {
    // Two rows are the heading and one data row. A grid with more rows counts as filled even when
    // they are blank; the check for incomplete rows then names the first one that lacks something.
    if (grid->rows() != 2) return false;
    for (int32_t c = 0; c < grid->cols(); ++c)
        if (!grid->textMatrix(1, c).isEmpty()) return false;
    return true;
}

// Stops at the first row without a field name, criterion or value and describes it in incomplete,
// which may be null. Parentheses are optional. A row 2 holding only a field name is reported with
// the heading of the Criteria column, the first of the three found empty.
bool frmDBFilter::isSufficientFilterCriteriaSpecified(QString *incomplete) {
    FlexGrid *grid = ui.msgFilterCriteria;
    for (int32_t r = 1; r < grid->rows(); ++r) {
        for (int c : {kFieldName, kCriteria, kValue}) {
            if (!grid->textMatrix(r, c).isEmpty()) continue;
            if (incomplete) {
                // A row left as an AND or OR above added it is told as a whole.
                bool blank = r > 1;
                for (int32_t other = 0; blank && other < grid->cols(); ++other)
                    blank = grid->textMatrix(r, other).isEmpty();
                *incomplete = blank ? modMSGDB::getEmptyFilterRowMsg(r)
                                    : modMSGDB::getEmptyFilterCellMsg(r, grid->textMatrix(0, c));
            }
            return false;
        }
        // An empty Combine cell is no error: it gets the word of code 1, the code with which
        // cboLogicalOperation_Click ends the list. So this check also writes to the grid.
        if (grid->textMatrix(r, kCombine).isEmpty())
            modFlexGrid::setCellText(grid, r, kCombine, getFilterLogicalOperationText(1));
    }
    return true;
}

// Field and order are required in each row; an empty Combine cell is filled in as in the filter
// grid. There is no description of the faulty row here, only the result.
bool frmDBFilter::isSufficientSortCriteriaSpecified() {
    FlexGrid *grid = ui.msgSortCriteria;
    for (int32_t r = 1; r < grid->rows(); ++r) {
        if (grid->textMatrix(r, 0).isEmpty() || grid->textMatrix(r, 1).isEmpty()) return false;
        if (grid->textMatrix(r, 2).isEmpty())
            modFlexGrid::setCellText(grid, r, 2, getSortLogicalOperationText(1));
    }
    return true;
}

// Conditions that are switched off pass without being looked at. The message is read from the
// filter, which is where its own check left it, not from the connection.
bool frmDBFilter::isFilterCriteriaValid(clsDBFilter *filter) {
    if (!filter) return false;
    if (!ui.chkApplyMatchCondition->isChecked()) return true;
    if (filter->isFilterCriteriaValid(m_connection.get())) return true;
    modMessages::showErrorMsg(filter->readErrorMessage());
    return false;
}

bool frmDBFilter::isSortCriteriaValid(clsDBFilter *filter) {
    if (!filter) return false;
    if (!ui.chkApplySortCondition->isChecked()) return true;
    if (filter->isSortCriteriaValid(m_connection.get())) return true;
    modMessages::showErrorMsg(filter->readErrorMessage());
    return false;
}

// The final trial: the records are fetched with the filter, and the filter they came back with is
// compared with the one asked for. A connection that cannot apply the conditions may still deliver
// the table without them, so getting records is not enough.
bool frmDBFilter::isDBFilterApplicable() {
    // Built once and used for all the steps below, so that the criteria checked, the fetch and the
    // comparison speak of the same filter.
    const auto filter = getDBFilter();
    if (!filter) return false;
    if (!isFilterCriteriaValid(filter.get()) || !isSortCriteriaValid(filter.get())) return false;
    const auto records = m_connection ? m_connection->fetchDBRecordset(filter.get())
                                      : std::shared_ptr<clsDBRecordset>();
    if (!records) {
        // Nothing was reset: the records cannot be read at all. Say why and keep the conditions.
        const QString text = m_connection ? m_connection->readErrorMessage() : QString();
        if (!text.isEmpty())
            modMessages::showErrorMsg(text);
        else
            modMSGDB::showVerifyDatabaseSettingsMsg();
        return false;
    }
    if (records->hasSameDBFilter(filter.get())) return true;
    // The connection had to read the table without the conditions: they are switched off here
    // too before the user is told that the filter has been reset.
    if (m_connection) m_connection->readErrorMessage();
    // Clearing the boxes sends toggled, which disables the grids and makes the statement again.
    // The rows keep their texts, so the user can correct them and switch them back on.
    ui.chkApplyMatchCondition->setChecked(false);
    ui.chkApplySortCondition->setChecked(false);
    modMSGDB::showFilterNotAppliedMsg();
    // OK does not go through this time: the user sees the cleared boxes first and has to confirm
    // again.
    return false;
}

// The records whose fields the editors list: the table through the filter's own conditions, or
// the bare table when the connection cannot apply them. Conditions that cannot be written at all
// (an incomplete row of a stored filter) are left out before asking, so that opening the dialog
// shows no message about them; OK judges them.
std::shared_ptr<clsDBRecordset> frmDBFilter::fetchFieldsRecordset(const clsDBFilter &filter) {
    // Needs a connection; both callers return earlier when there is none. The work is done on a
    // copy because the filter passed in is the one being displayed.
    clsDBFilter plain;
    plain.assignObject(filter);
    // The lists must offer the fields of the table, not the columns a custom statement happens to
    // return.
    plain.setUseCustomQuery(false);
    if (plain.getSQLQuery(m_connection->getIdentifierPrefix(), m_connection->getIdentifierSuffix())
            .isEmpty())
        plain.setFilterToNone();
    auto records = m_connection->fetchDBRecordset(&plain);
    m_connection->readErrorMessage(); // the warning of a fallback is not the user's concern here
    return records;
}

// The filter grid ---------------------------------------------------------------------------

void frmDBFilter::initializeFilterCriteriaGrid() {
    FlexGrid *grid = ui.msgFilterCriteria;
    grid->setCols(int(std::size(kFilterColumns)));
    // The heading and one blank row, so that there is a cell to click for the first condition.
    grid->setRows(2);
    for (int c = 0; c < int(std::size(kFilterColumns)); ++c) {
        modFlexGrid::setColumnHeader(
            grid, c, modL10::localizeString(QString::fromLatin1(kFilterColumns[c].header)));
        modFlexGrid::setColWidth(grid, c, kFilterColumns[c].width);
        modFlexGrid::setColAlignment(grid, c, kAlignLeftCentre);
    }
}

void frmDBFilter::fillFilterCriteriaGrid(const clsDBFilter &filter) {
    if (!m_connection) return;
    FlexGrid *grid = ui.msgFilterCriteria;
    const bool apply = filter.getApplyMatchCondition();
    ui.chkApplyMatchCondition->setChecked(apply);
    // Called in addition to setChecked, which sends no signal when the box already has that state.
    enableCriteriaGrid(grid, apply);
    const clsArrayList *criteria = filter.getFilterCriteria();
    const int32_t n = criteria->getNumberOfItems();
    // Three conditions need 4 rows; none still needs 2, to keep a blank row for entry.
    grid->setRows(n > 0 ? n + 1 : 2);

    const auto records = fetchFieldsRecordset(filter);
    // The list counts from 1 and row 0 is the heading, so item i belongs to row i without any
    // shift.
    for (int32_t i = 1; i <= n; ++i) {
        const auto *c = dynamic_cast<const clsFilterCriteria *>(criteria->getItem(i).get());
        if (!c) continue;
        modFlexGrid::setCellText(grid, i, kBegin, c->getBegParanthesis());
        modFlexGrid::setCellText(grid, i, kFieldName, c->getFieldName());
        // The word in the user's language goes into the cell, not the code.
        // readFilterCriteriaFromGrid has to recognise that same word, so both directions must use
        // the same texts.
        modFlexGrid::setCellText(grid, i, kCriteria, getCompareMethodText(c->getCompareMethod()));
        modFlexGrid::setCellText(grid, i, kValue, c->getFieldValue());
        modFlexGrid::setCellText(grid, i, kEnd, c->getEndParanthesis());
        modFlexGrid::setCellText(grid, i, kCombine,
                                 getFilterLogicalOperationText(c->getLogicalOperation()));
        const auto field = records ? records->getFieldObject(c->getFieldName()) : nullptr;
        // The row's data is the type of its field and decides which criteria and which value
        // editor the row gets. 0 means the type is not known, either because the field was not
        // found or because no records could be fetched.
        modFlexGrid::setRowData(grid, i, field ? field->getFieldType() : 0);
    }

    // Held until the method ends, while the lists are emptied and refilled.
    clsEventLock lock(m_fillLock);
    if (records) {
        // fillFieldNamesBox: left without items when the table cannot be read.
        ui.cboFieldNames->clear();
        ui.cboFieldNames->addItem(QString(), 0);
        const auto fields = records->getFilterFieldList();
        // Each entry carries the type of its field, which cboFieldNames_Click copies into the
        // row's data when the field is picked.
        for (int32_t i = 1; i <= fields->getNumberOfItems(); ++i)
            if (const auto *f = dynamic_cast<const clsField *>(fields->getItem(i).get()))
                ui.cboFieldNames->addItem(f->getFieldName(), int(f->getFieldType()));
        selectFirstListItem(ui.cboFieldNames);
    }
    addItems(ui.cboBoolean, {"", "True", "False"}, false);
    selectFirstListItem(ui.cboBoolean);
    ui.cboLogicalOperation->clear();
    // The codes are needed as data here, because cboLogicalOperation_Click decides by them whether
    // a further row is needed.
    addCodeItems(ui.cboLogicalOperation, getFilterLogicalOperationText, 3, true);
    selectFirstListItem(ui.cboLogicalOperation);
    ui.cboBegParanthesis->clear();
    addItems(ui.cboBegParanthesis, {"", "(", "((", "(((", "((((", "((((("}, false);
    selectFirstListItem(ui.cboBegParanthesis);
    ui.cboEndParanthesis->clear();
    addItems(ui.cboEndParanthesis, {"", ")", "))", ")))", "))))", ")))))"}, false);
    selectFirstListItem(ui.cboEndParanthesis);
}

// Adds one criterion per data row, blank rows included: an untouched grid gives a list with one
// empty criterion, not an empty list. Callers that need to know whether anything was entered use
// noCriteriaSpecified.
void frmDBFilter::readFilterCriteriaFromGrid(clsDBFilter &filter) {
    const FlexGrid *grid = ui.msgFilterCriteria;
    filter.setApplyMatchCondition(ui.chkApplyMatchCondition->isChecked());
    clsArrayList *list = filter.getFilterCriteria();
    // The list is rebuilt from the cells, so whatever the filter held before is dropped.
    list->clear();
    for (int32_t r = 1; r < grid->rows(); ++r) {
        auto c = std::make_shared<clsFilterCriteria>();
        c->setBegParanthesis(grid->textMatrix(r, kBegin));
        c->setFieldName(grid->textMatrix(r, kFieldName));
        c->setCompareMethod(readCompareMethod(grid->textMatrix(r, kCriteria)));
        c->setFieldValue(grid->textMatrix(r, kValue));
        c->setEndParanthesis(grid->textMatrix(r, kEnd));
        c->setLogicalOperation(readFilterLogicalOperation(grid->textMatrix(r, kCombine)));
        list->add(c);
    }
}

// The type is the one stored by fillFilterCriteriaGrid or by the last pick in the field list, 0
// when it is not known.
int frmDBFilter::getFilterRowDataType(int32_t row) const {
    return modFlexGrid::getRowData(ui.msgFilterCriteria, row);
}

// Opens the editor that fits the column. The cell must already be the grid's current one, because
// placeOverCell goes by that, and must be stored in m_filterCell, because the Criteria branch and
// the later handlers write there.
void frmDBFilter::displayFilterCriteriaEditControl(int32_t row, int32_t col) {
    FlexGrid *grid = ui.msgFilterCriteria;
    switch (col) {
    case kBegin:
        displayComboEditControl(grid, ui.cboBegParanthesis, col, row);
        break;
    case kFieldName:
        displayComboEditControl(grid, ui.cboFieldNames, col, row);
        break;
    case kCriteria:
        displayComboEditControl(grid, ui.cboCompareMethod, col, row);
        // The criteria depend on the type of the row's field, so the list is filled anew each time
        // it opens and the cell's criterion is selected again in the new list.
        fillCompareMethodBox(getFilterRowDataType(row),
                             grid->textMatrix(m_filterCell.row, m_filterCell.col));
        break;
    case kValue:
        displayFieldEditText(row, col);
        break;
    case kEnd:
        displayComboEditControl(grid, ui.cboEndParanthesis, col, row);
        break;
    case kCombine:
        displayComboEditControl(grid, ui.cboLogicalOperation, col, row);
        break;
    default:
        break;
    }
    // Last on purpose: giving the new editor the focus can make the previous one close, and
    // hideEditControl then hands Enter and Escape back to the buttons.
    suspendDefaultButtons(true);
}

// Chooses the editor for a value by the type of the row's field: a text box for numbers, texts and
// dates, a list of True and False for a Boolean field.
void frmDBFilter::displayFieldEditText(int32_t row, int32_t col) {
    FlexGrid *grid = ui.msgFilterCriteria;
    int type = getFilterRowDataType(row);
    if (type == 0) type = 129; // an unknown field takes text
    if (modDBDataTypes::isNumericDataType(type) || modDBDataTypes::isTextDataType(type) ||
        modDBDataTypes::isDateDataType(type)) {
        ui.txtEditField->setText(grid->textMatrix(row, col));
        // Kept as the value to return to: takeEditFieldValue puts it back when a number typed over
        // it is refused.
        m_valueHeld = ui.txtEditField->text();
        placeOverCell(grid, ui.txtEditField);
        ui.txtEditField->show();
        ui.txtEditField->setFocus(Qt::OtherFocusReason);
    } else if (modDBDataTypes::isBooleanDataType(type)) {
        displayComboEditControl(grid, ui.cboBoolean, col, row);
    }
    // A binary field opens no editor: the cell stays selected.
}

// Offers only the criteria that suit the type and tries to keep the current one selected. If the
// new type does not have it, the empty entry stays selected, and a caller that copies the
// selection back clears the cell.
void frmDBFilter::fillCompareMethodBox(int dataType, const QString &currentText) {
    clsEventLock lock(m_fillLock);
    QComboBox *combo = ui.cboCompareMethod;
    combo->clear();
    combo->addItem(QString(), -1);
    for (const int32_t code : getCompareMethodsForType(dataType))
        combo->addItem(getCompareMethodText(code), code);
    selectFirstListItem(combo);
    const int exact = combo->findText(currentText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0) combo->setCurrentIndex(exact);
    if (combo->findText(currentText, Qt::MatchFixedString) < 0) selectFirstListItem(combo);
}

// Tells whether a value can stay when the row gets a field of another type. The text is compared
// in lower case, so TRUE fits a Boolean field while yes does not; types other than Boolean, number
// and date accept any text.
bool frmDBFilter::isValidFieldValue(int dataType, int32_t row, int32_t col) const {
    const QString text = ui.msgFilterCriteria->textMatrix(row, col).toLower();
    if (modDBDataTypes::isBooleanDataType(dataType))
        return text == QLatin1String("true") || text == QLatin1String("false");
    if (modDBDataTypes::isNumericDataType(dataType))
        return modLengthText::readNumber(text).isNumber();
    if (modDBDataTypes::isDateDataType(dataType)) return clsFilterCriteria::readsAsDate(text);
    return true;
}

void frmDBFilter::hideFilterEditControls() {
    for (QWidget *editor :
         {static_cast<QWidget *>(ui.cboBegParanthesis), static_cast<QWidget *>(ui.cboFieldNames),
          static_cast<QWidget *>(ui.cboCompareMethod), static_cast<QWidget *>(ui.txtEditField),
          static_cast<QWidget *>(ui.cboBoolean), static_cast<QWidget *>(ui.cboEndParanthesis),
          static_cast<QWidget *>(ui.cboLogicalOperation)})
        editor->hide();
}

// Brings the rest of the row in line with the field just picked, whose name comboPicked has
// already written. Going from a text field to a number field, a value of 12 stays and abc is
// cleared.
void frmDBFilter::cboFieldNames_Click() {
    FlexGrid *grid = ui.msgFilterCriteria;
    const int32_t row = m_filterCell.row;
    ui.txtEditField->clear();
    const int type = ui.cboFieldNames->currentData().toInt();
    modFlexGrid::setRowData(grid, row, type);
    // The old criterion is read from the cell before the next step overwrites it with what the
    // refilled list has selected.
    fillCompareMethodBox(type, grid->textMatrix(row, kCriteria));
    modFlexGrid::setCellText(grid, row, kCriteria, ui.cboCompareMethod->currentText());
    if (!isValidFieldValue(type, row, kValue))
        modFlexGrid::setCellText(grid, row, kValue, QString());
}

// The choice in the Combine column sets the length of the grid: ending the list removes the rows
// below, joining on makes sure there is a next row.
void frmDBFilter::cboLogicalOperation_Click() {
    FlexGrid *grid = ui.msgFilterCriteria;
    ui.txtEditField->clear();
    int32_t &row = m_filterCell.row;
    int32_t &col = m_filterCell.col;
    const int picked = ui.cboLogicalOperation->currentData().toInt();
    // The row becomes the last one and the conditions under it are deleted, not just hidden:
    // picking the ending word in row 1 of a grid with 4 rows leaves 2.
    if (picked == 0 || picked == 1) {
        if (grid->rows() >= row) grid->setRows(row + 1);
    } else if (grid->rows() <= row + 1) {
        grid->setRows(row + 2);
        // The new row has no field yet, so its type is marked as unknown.
        modFlexGrid::setRowData(grid, row + 1, 0);
    }
    selectValidCell(grid, row, col);
    scrollCellIntoView(grid, row, col);
    displayFilterCriteriaEditControl(row, col);
}

void frmDBFilter::txtEditField_KeyUp() {
    // The cell shows what is typed as it is typed; a number is read when the editor is left.
    modFlexGrid::setCellText(ui.msgFilterCriteria, m_filterCell.row, m_filterCell.col,
                             ui.txtEditField->text());
}

// Takes over what was typed and returns false only for a number that is refused; box and cell then
// show the earlier value again. Called on Enter, Tab, Escape and when the focus leaves.
bool frmDBFilter::takeEditFieldValue() {
    const int type = getFilterRowDataType(m_filterCell.row);
    const QString typed = ui.txtEditField->text();
    // Text and dates are not checked here. A number field may be emptied, since a blank value is
    // legal while editing; the check at OK asks for one.
    if (!modDBDataTypes::isNumericDataType(type) || typed.trimmed().isEmpty()) {
        m_valueHeld = typed;
        return true;
    }
    // A numeric type without a known range is limited only by what a double can hold, in both
    // directions.
    const std::optional<modUtilities::DataTypeRange> range = modUtilities::dataTypeRange(type);
    const double most = std::numeric_limits<double>::max();
    // Written with the session's decimal sign, as the numbers typed are read.
    const QString mostText =
        QLocale::c().toString(most, 'g', 3).replace(u'.', modLengthText::decimalSeparator());
    // The value cell shows the value held again before the user is told why.
    const std::optional<double> value = modLengthText::takeNumber(
        typed, range ? range->minimum : -most, range ? range->maximum : most,
        !modDBDataTypes::isFractionalDataType(type),
        range ? range->minimumText : QLatin1Char('-') + mostText,
        range ? range->maximumText : mostText, [this] {
            clsEventLock lock(m_fillLock);
            ui.txtEditField->setText(m_valueHeld);
            modFlexGrid::setCellText(ui.msgFilterCriteria, m_filterCell.row, m_filterCell.col,
                                     m_valueHeld);
        });
    if (!value) return false;
    // The text is kept as typed, only trimmed, rather than the number written anew, so 1e3 stays
    // 1e3 in the cell.
    m_valueHeld = typed.trimmed();
    clsEventLock lock(m_fillLock);
    ui.txtEditField->setText(m_valueHeld);
    modFlexGrid::setCellText(ui.msgFilterCriteria, m_filterCell.row, m_filterCell.col, m_valueHeld);
    return true;
}

// The result of the check is not needed: a refused number has already been replaced by the value
// held before, so the editor can close in either case.
void frmDBFilter::txtEditField_LostFocus() {
    takeEditFieldValue();
    FlexGrid *grid = ui.msgFilterCriteria;
    // No valid value cell is remembered, as the Value column is number 3, so the grid's current
    // cell is used instead.
    if (m_filterCell.row < 1 || m_filterCell.col < 1) {
        m_filterCell.row = grid->row();
        m_filterCell.col = grid->col();
    }
    selectCell(grid, m_filterCell.row, m_filterCell.col);
    hideEditControl(ui.txtEditField);
}

// The sort grid -----------------------------------------------------------------------------

void frmDBFilter::initializeSortCriteriaGrid() {
    FlexGrid *grid = ui.msgSortCriteria;
    grid->setCols(int(std::size(kSortColumns)));
    grid->setRows(2);
    for (int c = 0; c < int(std::size(kSortColumns)); ++c) {
        modFlexGrid::setColumnHeader(
            grid, c, modL10::localizeString(QString::fromLatin1(kSortColumns[c].header)));
        modFlexGrid::setColWidth(grid, c, kSortColumns[c].width);
        modFlexGrid::setColAlignment(grid, c, kAlignLeftCentre);
    }
}

// Works like the filter grid, with one difference in what the rows keep: no field type is stored,
// since no editor of the sort grid depends on it.
void frmDBFilter::fillSortCriteriaGrid(const clsDBFilter &filter) {
    if (!m_connection) return;
    FlexGrid *grid = ui.msgSortCriteria;
    const clsArrayList *keys = filter.getSortCriteria();
    const int32_t n = keys->getNumberOfItems();
    {
        clsEventLock lock(m_fillLock);
        // As in the filter grid, a blank row remains for entry when there are no sort keys.
        grid->setRows(n > 0 ? n + 1 : 2);
        for (int32_t i = 1; i <= n; ++i) {
            const auto *k = dynamic_cast<const clsSortCriteria *>(keys->getItem(i).get());
            if (!k) continue;
            modFlexGrid::setCellText(grid, i, 0, k->getSortOnField());
            modFlexGrid::setCellText(grid, i, 1, getSortOrderText(k->getSortOrder()));
            modFlexGrid::setCellText(grid, i, 2,
                                     getSortLogicalOperationText(k->getLogicalOperation()));
        }
    }
    const bool apply = filter.getApplySortCondition();
    ui.chkApplySortCondition->setChecked(apply);
    enableCriteriaGrid(grid, apply);

    const auto records = fetchFieldsRecordset(filter);
    clsEventLock lock(m_fillLock);
    if (records) {
        ui.cboSortFields->clear();
        ui.cboSortFields->addItem(QString(), 0);
        const auto fields = records->getSortFieldList();
        for (int32_t i = 1; i <= fields->getNumberOfItems(); ++i)
            if (const auto *f = dynamic_cast<const clsField *>(fields->getItem(i).get()))
                ui.cboSortFields->addItem(f->getFieldName(), int(f->getFieldType()));
        selectFirstListItem(ui.cboSortFields);
    }
    ui.cboSortLogicalOperator->clear();
    addCodeItems(ui.cboSortLogicalOperator, getSortLogicalOperationText, 2, true);
    // Nothing is selected until the list is opened over a cell; displayComboEditControl then picks
    // the entry that matches the cell's text.
    ui.cboSortLogicalOperator->setCurrentIndex(-1);
    ui.cboSortOrder->clear();
    // No codes as data here: the order is read back from the word in the cell by readSortOrder.
    addCodeItems(ui.cboSortOrder, getSortOrderText, 2, false);
    selectFirstListItem(ui.cboSortOrder);
}

// Like the filter's criteria, the keys are rebuilt from the cells, one per data row in grid order,
// and a blank row gives an empty key.
void frmDBFilter::readSortCriteriaFromGrid(clsDBFilter &filter) {
    const FlexGrid *grid = ui.msgSortCriteria;
    filter.setApplySortCondition(ui.chkApplySortCondition->isChecked());
    clsArrayList *list = filter.getSortCriteria();
    list->clear();
    for (int32_t r = 1; r < grid->rows(); ++r) {
        auto k = std::make_shared<clsSortCriteria>();
        k->setSortOnField(grid->textMatrix(r, 0));
        k->setSortOrder(readSortOrder(grid->textMatrix(r, 1)));
        k->setLogicalOperation(readSortLogicalOperation(grid->textMatrix(r, 2)));
        list->add(k);
    }
}

// The counterpart of displayFilterCriteriaEditControl, with the same precondition: the cell is
// selected before the call.
void frmDBFilter::displaySortCriteriaEditControl(int32_t row, int32_t col) {
    FlexGrid *grid = ui.msgSortCriteria;
    if (col == 0)
        displayComboEditControl(grid, ui.cboSortFields, col, row);
    else if (col == 1)
        displayComboEditControl(grid, ui.cboSortOrder, col, row);
    else if (col == 2)
        displayComboEditControl(grid, ui.cboSortLogicalOperator, col, row);
    suspendDefaultButtons(true);
}

void frmDBFilter::hideSortEditControls() {
    for (QComboBox *editor : {ui.cboSortFields, ui.cboSortOrder, ui.cboSortLogicalOperator})
        editor->hide();
}

// Sets the length of the sort grid as the Combine column does for the filter: codes 0 and 1 cut it
// off after this row, so row 1 of 4 rows leaves 2, while the other code adds a blank row if this
// is the last.
void frmDBFilter::cboSortLogicalOperator_Click() {
    FlexGrid *grid = ui.msgSortCriteria;
    int32_t &row = m_sortCell.row;
    int32_t &col = m_sortCell.col;
    const int picked = ui.cboSortLogicalOperator->currentData().toInt();
    if (picked == 0 || picked == 1)
        grid->setRows(row + 1);
    else if (grid->rows() <= row + 1)
        grid->setRows(row + 2);
    selectValidCell(grid, row, col);
    scrollCellIntoView(grid, row, col);
    displaySortCriteriaEditControl(row, col);
}

// In-place editing --------------------------------------------------------------------------

FlexGrid *frmDBFilter::gridOf(Grid which) const {
    return which == Grid::Filter ? ui.msgFilterCriteria : ui.msgSortCriteria;
}

// Returns a reference, so navigation and clicks move the remembered cell itself.
frmDBFilter::EditCell &frmDBFilter::editCellOf(Grid which) {
    return which == Grid::Filter ? m_filterCell : m_sortCell;
}

frmDBFilter::Grid frmDBFilter::gridOfEditor(const QObject *editor) const {
    return editor->property(kEditorOf).toInt() == int(Grid::Sort) ? Grid::Sort : Grid::Filter;
}

bool frmDBFilter::isEditor(const QObject *object) const {
    return object->property(kEditorOf).isValid();
}

void frmDBFilter::openEditorOfGrid(Grid which, int32_t row, int32_t col) {
    if (which == Grid::Filter)
        displayFilterCriteriaEditControl(row, col);
    else
        displaySortCriteriaEditControl(row, col);
}

// Uses the grid's current cell, not a cell passed in, so selectCell must have run first. Any
// scrolling also has to be done by then, because the position is worked out only once.
void frmDBFilter::placeOverCell(FlexGrid *grid, QWidget *editor) {
    const QModelIndex index =
        grid->model()->index(grid->viewRow(grid->row()), grid->viewColumn(grid->col()));
    // Over the cell where the grid shows it, no farther than the grid's viewport.
    const QWidget *viewport = grid->viewport();
    const QRect cell = grid->visualRect(index).intersected(viewport->rect());
    // The cell's rectangle is in viewport coordinates, but the editor is a sibling of the grid, so
    // the corner is mapped to their common parent.
    editor->setGeometry(
        QRect(viewport->mapTo(editor->parentWidget(), cell.topLeft()), cell.size()));
    editor->raise();
}

// Selects the entry that equals the cell's text, then shows the list and gives it the focus. It
// does not write to the cell; that happens in comboPicked.
void frmDBFilter::displayComboEditControl(FlexGrid *grid, QComboBox *combo, int32_t col,
                                          int32_t row) {
    clsEventLock lock(m_fillLock);
    const QString text = grid->textMatrix(row, col);
    placeOverCell(grid, combo);
    const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) combo->setCurrentIndex(found);
    if (text.isEmpty()) selectFirstListItem(combo);
    // Events still waiting are dealt with under the lock, before the list appears, so a pending
    // scroll does not hide the editor just being opened.
    QCoreApplication::processEvents();
    combo->show();
    combo->setFocus(Qt::OtherFocusReason);
}

// The regular way to close an editor: it hides the widget, gives Enter and Escape back to the
// buttons and brings the SQL text up to date with the edited cell.
void frmDBFilter::hideEditControl(QWidget *editor) {
    if (!editor) return;
    {
        // No events are let through here: the editor is often hidden because a click moved the
        // focus, and that click's release must reach its button after its press, not before.
        clsEventLock lock(m_hideLock);
        editor->hide();
    }
    // Outside the block above, because suspendDefaultButtons does nothing while m_hideLock is
    // held.
    suspendDefaultButtons(false);
    synchronizeSQLStatement();
}

// With an editor open, Enter and Escape belong to it and neither button reacts; once it is closed,
// both do again. The call is ignored during a hide, when focus is only passing through.
void frmDBFilter::suspendDefaultButtons(bool suspend) {
    if (m_hideLock->areEventsLocked()) return;
    m_okIsDefault = !suspend;
    m_cancelIsCancel = !suspend;
    ui.cmdOk->setDefault(m_okIsDefault);
}

// The state between the two, for a grid with the focus: Enter opens a cell's editor and must not
// press OK, while Escape cancels the dialog.
void frmDBFilter::releaseDefaultButton() {
    if (m_hideLock->areEventsLocked()) return;
    m_okIsDefault = false;
    m_cancelIsCancel = true;
    ui.cmdOk->setDefault(false);
}

// Sets both ends of the selection so that it is exactly one cell; eventFilter reads the selected
// end when Enter opens an editor.
void frmDBFilter::selectCell(FlexGrid *grid, int32_t row, int32_t col) {
    modFlexGrid::setRow(grid, row);
    modFlexGrid::setCol(grid, col);
    modFlexGrid::setRowSel(grid, row);
    modFlexGrid::setColSel(grid, col);
}

// A position in the heading or outside the cells is replaced by the grid's current cell, and the
// corrected numbers go back to the caller. A click on a heading arrives as 0, 0 and so opens the
// editor of the current cell.
void frmDBFilter::selectValidCell(FlexGrid *grid, int32_t &row, int32_t &col) {
    if (row < 1 || col < 0) {
        row = grid->row();
        col = grid->col();
    }
    selectCell(grid, row, col);
}

void frmDBFilter::scrollCellIntoView(FlexGrid *grid, int32_t row, int32_t col) {
    // Keeps the scroll handler from hiding the editors for a scroll that was not the user's.
    clsEventLock lock(m_fillLock);
    if (grid->heightTwips() < grid->cellHeight() * row) modFlexGrid::setTopRow(grid, row);
    if (grid->widthTwips() < grid->colWidth(col) * col) modFlexGrid::setLeftCol(grid, col);
}

// Moves the editing on by keyboard: Escape closes the editor and returns to the grid, Enter and
// the navigation keys go to the next cell and open its editor.
void frmDBFilter::displayEditControlForNavigation(Grid which, int keyCode, int shift,
                                                  QWidget *editor) {
    FlexGrid *grid = gridOf(which);
    EditCell &cell = editCellOf(which);
    // Escape does not undo: typed text and picked entries are already in the cell by now.
    if (keyCode == kKeyEscape) {
        hideEditControl(editor);
        grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!isCellNavigationKey(keyCode, shift) && keyCode != kKeyEnter) return;
    hideEditControl(editor);
    getNextCellPosition(grid->rows(), grid->cols(), keyCode, shift, cell.row, cell.col);
    // Select, scroll, open, in this order: the editor is placed over the grid's current cell where
    // it lies at that moment.
    selectValidCell(grid, cell.row, cell.col);
    scrollCellIntoView(grid, cell.row, cell.col);
    openEditorOfGrid(which, cell.row, cell.col);
}

// Writes the picked entry into the remembered cell, then runs the follow-up of lists whose choice
// affects more than that cell. The value, sort field and sort order lists need only the text.
void frmDBFilter::comboPicked(QComboBox *combo) {
    if (m_fillLock->areEventsLocked() || combo->count() == 0 || combo->currentIndex() < 0) return;
    const Grid which = gridOfEditor(combo);
    const EditCell cell = editCellOf(which);
    modFlexGrid::setCellText(gridOf(which), cell.row, cell.col, getComboSelectedText(combo));
    if (combo == ui.cboBegParanthesis || combo == ui.cboEndParanthesis ||
        combo == ui.cboCompareMethod)
        ui.txtEditField->clear();
    else if (combo == ui.cboFieldNames)
        cboFieldNames_Click();
    else if (combo == ui.cboLogicalOperation)
        cboLogicalOperation_Click();
    else if (combo == ui.cboSortLogicalOperator)
        cboSortLogicalOperator_Click();
}

// Returning true keeps an event from its widget, false lets it through. Events of the grids are
// handled first, then those of the editors; anything else goes to QDialog.
bool frmDBFilter::eventFilter(QObject *watched, QEvent *event) {
    const auto type = event->type();
    // The grids: Enter (and Space on the filter grid) opens the editor of the selected cell, a
    // left click the editor of the clicked cell; getting the focus frees Escape for Cancel.
    for (const Grid which : {Grid::Filter, Grid::Sort}) {
        FlexGrid *grid = gridOf(which);
        EditCell &cell = editCellOf(which);
        if (watched == grid && type == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const int code = keyCode(key);
            const int shift = common::shiftMask(key->modifiers());
            if (shift == 0 && (code == kKeyEnter || (code == kKeySpace && which == Grid::Filter))) {
                cell = {grid->rowSel(), grid->colSel()};
                selectValidCell(grid, cell.row, cell.col);
                openEditorOfGrid(which, cell.row, cell.col);
                // The key is used up, so the grid does not act on it as well and it does not
                // travel on to keyPressEvent.
                return true;
            }
            return false;
        }
        if (watched == grid && type == QEvent::FocusIn) {
            releaseDefaultButton();
            return false;
        }
        if ((watched == grid->viewport() || watched == grid->horizontalHeader()) &&
            type == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            if (watched == grid->viewport()) {
                const QModelIndex index = grid->indexAt(mouse->position().toPoint());
                // The view counts data rows from 0 and the grid counts its heading too: a click on
                // the third data row has index 2 and becomes row 3. A click beside the cells gives
                // -1, which selectValidCell replaces by the current cell.
                cell = index.isValid() ? EditCell{index.row() + grid->fixedRows(),
                                                  index.column() + grid->fixedCols()}
                                       : EditCell{-1, -1};
            } else {
                cell = {0, 0};
            }
            selectValidCell(grid, cell.row, cell.col);
            openEditorOfGrid(which, cell.row, cell.col);
            return false;
        }
    }
    if (!isEditor(watched)) return QDialog::eventFilter(watched, event);
    auto *editor = static_cast<QWidget *>(watched);
    const Grid which = gridOfEditor(editor);
    switch (type) {
    case QEvent::FocusIn:
        // The old value is selected whole, so typing replaces it.
        if (editor == ui.txtEditField) ui.txtEditField->selectAll();
        return false;
    case QEvent::FocusOut: {
        // The combo's own list taking the focus is no leaving; a hide in progress is handled.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || m_hideLock->areEventsLocked() || !editor->isVisible())
            return false;
        // Nor is its list opening (Alt+Down, Space, F4), which hands the focus on with no popup
        // reason: the keyboard comes back to the editor when the list closes.
        if (const auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->view()) {
            const QWidget *list = combo->view()->window();
            const QWidget *focus = QApplication::focusWidget();
            if (list->isVisible() || (focus && list->isAncestorOf(focus))) return false;
        }
        // The text box needs its value checked and taken before it closes; a list has written its
        // choice already when it was picked.
        if (editor == ui.txtEditField)
            txtEditField_LostFocus();
        else
            hideEditControl(editor);
        return false;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int code = keyCode(key);
        const int shift = common::shiftMask(key->modifiers());
        // These keys are always kept from the editor and the dialog: Tab would otherwise move the
        // focus to another control, and Enter or Escape would reach keyPressEvent.
        if (code == kKeyEscape || code == kKeyEnter || code == kKeyTab) {
            // A value refused keeps the editor where it is, showing the value the cell held.
            if (editor == ui.txtEditField && !takeEditFieldValue()) return true;
            displayEditControlForNavigation(which, code, shift, editor);
            return true;
        }
        if (editor != ui.txtEditField || key->text().isEmpty()) return false;
        const QChar c = key->text().at(0);
        // Control characters such as Backspace pass unfiltered, so editing keys keep working.
        if (!c.isPrint()) return false;
        // A number field's value keeps every character typed: it is read when the editor is
        // left ("1e3" was 13, "12abc" 12). A text's brackets never reach the statement.
        const int rowType = getFilterRowDataType(m_filterCell.row);
        if (modDBDataTypes::isNumericDataType(rowType)) return false;
        int ascii = c.unicode();
        QtTextBox box(ui.txtEditField);
        modUtilities::filterKeyPressForDataType(rowType == 0 ? 129 : rowType, ascii, &box);
        // The filter function sets the character to 0 to refuse it, and the key is then swallowed
        // before the box sees it.
        return ascii == 0;
    }
    case QEvent::KeyRelease:
        // Done on release because the filter sees a key press before the box has processed it; by
        // now the box holds the new text.
        if (editor == ui.txtEditField && ui.txtEditField->isVisible()) txtEditField_KeyUp();
        return false;
    default:
        return false;
    }
}
