/*
 * Shows the tables, fields and records of a document's database and lets the user change them. It
 * works on its own copy of the document's settings, taken on opening and handed back on closing.
 * The table chosen in the list becomes the target of the edit filter, and the fields and records
 * grids are filled for it, the records page by page. A cell's editor writes through the recordset,
 * after which the grid is patched or refilled. While a lock on the shared event queue is held, the
 * table, thumbnail and selection handlers start no refresh of their own.
 */
#include "frmDBEditor.h"

#include "database/clsDBConnection.h"
#include "database/clsDBRecordset.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/clsField.h"
#include "database/modDataSource.h"
#include "database/widgets/FlexGrid.h"
#include "database/widgets/modDatabaseGrids.h"
#include "database/widgets/modFlexGrid.h"
#include "database/widgets/modRecordsetGrid.h"
#include "document/clsDocument.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsEventQueue.h"
#include "foundation/clsMousePointer.h"
#include "foundation/clsPageNavigation.h"
#include "foundation/clsPreferences.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modDefaults.h"
#include "foundation/modLocale.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modNumericHandler.h"
#include "foundation/modStringHandler.h"
#include "foundation/modUtilities.h"
#include "images/widgets/modDialogsImages.h"
#include "lwdesigner/dialogs/data/frmRecord.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"
#include "modDialogsDBFilter.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/vb/VbNumber.h"
#include "text/modCaptions.h"
#include "text/modL10.h"
#include "text/modMSGDB.h"
#include "text/modMessages.h"
#include "text/widgets/QtControlAdapters.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

namespace {
// The keys stand in the order of m_statusPanels: the status queries find a key's index here and
// read the panel of that index, so the two must be reordered together, and with them the tool tips
// in buildControls.
const char *const kPanelKeys[4] = {"TABLE_NAME", "FILTER_AND_SORT_STATUS", "RECORD_POSITION",
                                   "SHOW_THUMBNAILS"};
// The fields grid carries this tag when its rows stand for no field. refreshFieldButtons then
// counts 0 fields and selectedFieldRow finds no row, whatever the grid's row count is.
const QString kNoFields = QStringLiteral("NO FIELDS");

} // namespace

frmDBEditor::frmDBEditor(QWidget *parent) : QDialog(parent) {
    // Form_Load.
    m_events = std::make_shared<clsEventQueue>();
    // Held to the end of the constructor: buildControls has already connected the thumbnails check
    // box, and presetting it below must not count as the user's click.
    clsEventLock lock(m_events);
    buildControls();
    chkShowThumbNails->setChecked(modDefaults::getDefaultThumbnailsVisibility());
    showFilterAndSortStatus(QString());
    showTableNameStatus(QString());
    showRecordPositionStatus(QString());
    // The window's design size, 9765 by 4920 twips of client area, is its smallest, or the size
    // its captions need when that is more.
    setMinimumSize(9765 / FlexGrid::kTwipsPerPixel, 4920 / FlexGrid::kTwipsPerPixel);
    // Translated first and measured after, since the minimum size has to fit the captions in the
    // language shown.
    modL10::localizeForm(this);
    modL10::fitMinimumSizeToLayout(this);
}

// A page shown for the first time is measured then: the window grows to what its captions need.
bool frmDBEditor::event(QEvent *event) {
    const bool handled = QDialog::event(event);
    // expandedTo takes the larger of each dimension, so the minimum grows and does not shrink: a
    // minimum of 650 by 330 and a layout that needs 700 by 300 give 700 by 330.
    if (event->type() == QEvent::LayoutRequest && layout())
        setMinimumSize(minimumSize().expandedTo(layout()->minimumSize()));
    return handled;
}

frmDBEditor::~frmDBEditor() = default;

// The form holds the window's controls; the editors laid over the records grid (children of its
// viewport) and the status bar's panels are made here, as a form cannot hold them.
void frmDBEditor::buildControls() {
    // This has to come first: it makes the grids, lists and buttons that the rest of the method
    // connects and lays editors over.
    ui.setupUi(this);
    connect(lblRefresh, &QLabel::linkActivated, this, [this] { lblRefresh_Click(); });

    // The in-place editors, hidden over the records grid.
    txtEditField = new QLineEdit(msgRecords->viewport());
    txtEditField->setObjectName(QStringLiteral("txtEditField"));
    cboBoolean = new QComboBox(msgRecords->viewport());
    cboBoolean->setObjectName(QStringLiteral("cboBoolean"));
    // The order matters: displayFieldEditText picks index 0 for false and 1 for true, while
    // cboBoolean_Activated parses the text of the chosen entry.
    cboBoolean->addItems({QStringLiteral("False"), QStringLiteral("True")});
    cmdBrowse = new QPushButton(QStringLiteral("..."), msgRecords->viewport());
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    // Inside the records grid, which keeps its texts: translated here.
    cmdBrowse->setToolTip(modL10::localizeString(QStringLiteral("Modify")));
    cmdBrowse->setFixedWidth(24);
    // The filter sees an editor's keys and its loss of focus before the editor does. Typed text is
    // saved, and the keys lead from cell to cell, by way of eventFilter.
    for (QWidget *editor : std::initializer_list<QWidget *>{txtEditField, cboBoolean, cmdBrowse}) {
        editor->hide();
        editor->installEventFilter(this);
    }
    msgRecords->installEventFilter(this);
    msgFields->installEventFilter(this);

    // Status bar, with the thumbnails check box over its last panel.
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    const char *const tips[4] = {"Selected Table", "Filter & sort status", "Records Displayed",
                                 "Show Thumbnails For Image Fields"};
    for (int i = 0; i < 4; ++i) {
        m_statusPanels[i] = new QLabel(status);
        m_statusPanels[i]->setObjectName(QString::fromLatin1(kPanelKeys[i]));
        m_statusPanels[i]->setToolTip(QString::fromLatin1(tips[i]));
        // The fourth panel gets no place in the bar. The check box stands there instead, and the
        // hidden label keeps the text and the enabled state that statusText and
        // isStatusPanelEnabled report.
        if (i < 3) status->addWidget(m_statusPanels[i], 1);
    }
    // On the status bar, whose own panels are translated with the window: translated here.
    chkShowThumbNails = new QCheckBox(modL10::localizeString(QStringLiteral("Thumbnails")), status);
    chkShowThumbNails->setToolTip(
        modL10::localizeString(QStringLiteral("Show thumbnail images for the picture fields")));
    m_statusPanels[3]->hide();
    status->addPermanentWidget(chkShowThumbNails);
    m_statusBar = status;
    ui.layoutForm->addWidget(status);

    // Buttons showing a sign or a cut word ("+", "Ren", "-", "<<", ">>") are named by what they
    // do, their tool tip.
    for (QPushButton *button :
         {cmdAddTable, cmdRenameTable, cmdDeleteTable, cmdPreviousPage, cmdNextPage})
        button->setAccessibleName(button->toolTip());
    // These two are named in the language here, as their tool tips are: the table list's button
    // by what it does next.
    for (QPushButton *button : {cmdBrowse, cmdTableToggle})
        button->setProperty("DNTAccessibleName", true);
    cmdBrowse->setAccessibleName(cmdBrowse->toolTip());
    cmdTableToggle->setAccessibleName(modL10::localizeString(QStringLiteral("Hide Tables")));
    connect(cmdTableToggle, &QPushButton::clicked, this, [this] { cmdTableToggle_Click(); });
    connect(lstTables, &QListWidget::itemSelectionChanged, this, [this] { lstTables_Click(); });
    connect(cmdAddTable, &QPushButton::clicked, this, [this] { promptForTable(); });
    connect(cmdRenameTable, &QPushButton::clicked, this, [this] { editTable(); });
    connect(cmdDeleteTable, &QPushButton::clicked, this, [this] { deleteTable(); });
    connect(cmdAddField, &QPushButton::clicked, this, [this] { cmdAddField_Click(); });
    connect(cmdRenameField, &QPushButton::clicked, this, [this] { editField(); });
    connect(cmdDeleteField, &QPushButton::clicked, this, [this] { deleteField(); });
    connect(msgFields, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // The view counts its rows from 0 below the header, while the grid's own numbers give the
        // header row 0: the view's row 0 is the grid's row 1. The double click handlers below add
        // 1 for the same reason.
        modFlexGrid::selectRow(msgFields, index.row() + 1);
    });
    connect(cmdFilter, &QPushButton::clicked, this, [this] { cmdFilter_Click(); });
    connect(cmdPreviousPage, &QPushButton::clicked, this, [this] { cmdPreviousPage_Click(); });
    connect(cmdNextPage, &QPushButton::clicked, this, [this] { cmdNextPage_Click(); });
    connect(chkShowThumbNails, &QCheckBox::toggled, this, [this] { chkShowThumbNails_Click(); });
    connect(cmdAddRecord, &QPushButton::clicked, this, [this] { addRecord(); });
    connect(cmdEditRecord, &QPushButton::clicked, this, [this] { editRecord(); });
    connect(cmdDeleteRecord, &QPushButton::clicked, this, [this] { deleteRecord(); });
    // A double click on a record's row: on one of its cells (a cell whose editor opened with the
    // first click passes the double click on) or on its number.
    connect(msgRecords, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { msgRecords_DblClick(index.row() + 1); });
    connect(msgRecords->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { msgRecords_DblClick(section + 1); });
    connect(cboBoolean, qOverload<int>(&QComboBox::activated), this,
            [this] { cboBoolean_Activated(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(msgRecords, &QAbstractItemView::clicked, this, [this] {
        // The clicked cell is stored before it is selected and its editor opened, as both steps
        // work from m_currentRow and m_currentCol. The timer starts last: eventFilter uses it to
        // tell the second click of a double click, which lands on the new editor, from a later
        // one.
        m_currentRow = msgRecords->row();
        m_currentCol = msgRecords->col();
        synchronizeSelectedCell();
        displayFieldEditText();
        m_editorClicked.start();
    });
    connect(msgRecords, &FlexGrid::selectionMoved, this, [this] {
        // Moves made by code under a lock are skipped. Otherwise the grid's passing position would
        // replace the cell that the code has stored and still needs.
        if (m_events->areEventsLocked()) return;
        m_currentRow = msgRecords->row();
        m_currentCol = msgRecords->col();
        refreshEditDeleteRecordButtons();
    });
    for (QScrollBar *bar : {msgRecords->verticalScrollBar(), msgRecords->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            // Scrolling moves the cell away from under the list or the button, so these close
            // without writing. The text editor stays: closing it here, with m_pending cleared,
            // would drop the text typed so far.
            if (!m_pending || txtEditField->isVisible()) return;
            m_pending = false;
            hideEditors();
        });
    // The tables, the records and the fields' names and types are the data source's; the
    // Boolean editor's "False" and "True" are the values it writes.
    for (QWidget *kept : std::initializer_list<QWidget *>{lstTables, msgRecords, cboBoolean})
        kept->setProperty("Tag", QStringLiteral("DNT"));
    msgFields->setProperty("DNTColumns", QStringLiteral("0,1"));
}

// Permissions -------------------------------------------------------------------------------

DBEditorPermissions frmDBEditor::getPermissions(const clsDBAddress &address) {
    // Decides from the type and the read-only flag what the window offers. Tables and fields can
    // be altered for types 0 and 1 alone, and then only when the source is writable. The table
    // column is left out for type 6 and for folder sources, whatever the read-only flag says.
    DBEditorPermissions p;
    const int32_t type = address.getDataSourceType();
    const bool readOnly = address.getIsReadOnly();
    const bool access = type == 0 || type == 1;
    p.tableColumn =
        type != 6 && !modDataSource::isFolderDataSource(type, modDataSource::getFileType(&address));
    p.tableButtons = access && !readOnly;
    p.fieldFrame = !readOnly;
    p.fieldButtons = access && !readOnly;
    return p;
}

bool frmDBEditor::isWritableAccessDataSource(clsDBSettings *settings) const {
    // Asks for the right to alter tables, so a writable source of a type other than 0 and 1 gives
    // false here and true in isDataSourceWritable.
    return settings && getPermissions(*settings->getDBAddress()).tableButtons;
}

bool frmDBEditor::isDataSourceWritable(clsDBSettings *settings) const {
    // Looks at the read-only flag alone. A writable source that cannot have its fields altered so
    // keeps the frame of the field buttons, in which refreshFieldsTabForTableName puts an
    // explanation.
    return settings && !settings->getDBAddress()->getIsReadOnly();
}

std::shared_ptr<clsDBConnection> frmDBEditor::getEditorConnection(clsDBSettings *settings) const {
    // Null stands both for missing settings and for a missing connection, so callers need a single
    // test.
    return settings ? settings->getDBConnection() : nullptr;
}

QString frmDBEditor::selectedTable() const {
    // An empty name means that no row is selected; callers take it as having no table to work on.
    const auto items = lstTables->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

// Window --------------------------------------------------------------------------------------

void frmDBEditor::initializeEditor(const std::shared_ptr<clsDocument> &document) {
    // A null document, or one without database settings, leaves m_settings empty. This is why the
    // handlers test m_settings before they use it.
    if (!document) return;
    const clsDBSettings *held = clsDocumentDBSettings::settingsOf(document.get());
    if (!held) return;
    m_document = document;
    m_settings = std::make_unique<clsDBSettings>();
    // A copy, so that changes to filters and links stay inside the editor until Form_Unload
    // assigns them back to the document's settings. Changes to tables, fields and records go to
    // the database at once.
    m_settings->assignObject(*held);
    writeValuesToUI(m_settings.get());
    sstOptions->setCurrentIndex(1);
}

void frmDBEditor::writeValuesToUI(clsDBSettings *settings) {
    if (!settings) return;
    // Filling the table list changes its selection. Under the lock lstTables_Click notes the new
    // table but leaves the two other tabs alone, and each is refreshed once by the calls below.
    clsEventLock lock(m_events);
    setWindowTitle(getEditorCaption(settings));
    // The filter is brought in line before its target table is read, as that name decides what all
    // three tabs show.
    settings->synchronizeEditFilter();
    const QString table = settings->getDBFilterForEditing()->getTargetTable();
    refreshTablesTab(settings, table);
    refreshFieldsTab(settings, table);
    writeValuesToRecordsTab(settings);
}

QString frmDBEditor::getEditorCaption(clsDBSettings *settings) const {
    QString text = modDataSource::getDataSourcePath(settings->getDBAddress());
    if (text.isEmpty())
        text = modL10::localizeString(
            modDataSource::getDataSourceTypeName(settings->getDBAddress()->getDataSourceType()));
    return modCaptions::getDatabaseEditorCaption(text);
}

void frmDBEditor::cmdTableToggle_Click() {
    toggleTableList();
}

void frmDBEditor::toggleTableList() {
    // The button's own text is the state: \"<\" means that the list is shown and the next click
    // hides it. No other flag is kept, so the text must change together with the visibility.
    if (cmdTableToggle->text() == QLatin1String("<")) {
        lstTables->hide();
        fraTablesButtons->hide();
        cmdTableToggle->setText(QStringLiteral(">"));
        cmdTableToggle->setToolTip(modL10::localizeString(QStringLiteral("Show Tables")));
        cmdTableToggle->setAccessibleName(cmdTableToggle->toolTip());
    } else {
        lstTables->show();
        // The buttons come back with the list only where tables can be altered; for other sources
        // they stay hidden.
        fraTablesButtons->setVisible(isWritableAccessDataSource(m_settings.get()));
        cmdTableToggle->setText(QStringLiteral("<"));
        cmdTableToggle->setToolTip(modL10::localizeString(QStringLiteral("Hide Tables")));
        cmdTableToggle->setAccessibleName(cmdTableToggle->toolTip());
    }
}

void frmDBEditor::lblRefresh_Click() {
    if (!modMSGDB::showRefreshDatabaseMsg()) return;
    // The connection is dropped first, so that the tabs are filled again over a fresh one. Without
    // settings both this and the fill do nothing.
    if (m_settings) m_settings->resetConnection();
    writeValuesToUI(m_settings.get());
}

void frmDBEditor::closeEvent(QCloseEvent *event) {
    Form_Unload();
    QDialog::closeEvent(event);
}

// The field grid's columns keep their shares of its width: a half, a third and a sixth.
void frmDBEditor::sizeFieldColumns() {
    // Widths are in twips, with 360 kept free. A viewport of 6360 twips leaves 6000 and gives
    // columns of 3000, 2000 and 1000. A viewport too narrow, or a grid that does not have its 3
    // columns yet, is left as it is.
    const int width = msgFields->viewport()->width() * FlexGrid::kTwipsPerPixel - 360;
    if (width <= 0 || msgFields->cols() != 3) return;
    modFlexGrid::setColWidth(msgFields, 0, width / 2);
    modFlexGrid::setColWidth(msgFields, 1, width / 3);
    modFlexGrid::setColWidth(msgFields, 2, width / 6);
}

void frmDBEditor::Form_Unload() {
    // m_unloaded makes the hand-over happen once, however often the window is closed. An editor
    // that was never given a document has nothing to hand back.
    if (m_unloaded || !m_document || !m_settings) return;
    m_unloaded = true;
    // Text still in a cell is written first, while the copy of the settings and its recordset are
    // in full use; it would be lost with the window.
    if (txtEditField->isVisible()) endTextEdit();
    // The document's settings are looked up again rather than remembered from the opening, and the
    // hand-over is skipped when there are none.
    if (clsDBSettings *held = clsDocumentDBSettings::settingsOf(m_document.get()))
        held->assignObject(*m_settings);
    if (const auto preferences = modMisc::getPreferences())
        preferences->setThumbnailsVisibility(chkShowThumbNails->isChecked());
}

// Status bar ------------------------------------------------------------------------------------

void frmDBEditor::showTableNameStatus(const QString &text) {
    m_statusPanels[0]->setText(modL10::localizeText(
        QStringLiteral("Table: {%s}"),
        text.isEmpty() ? modL10::localizeString(QStringLiteral("None")) : text));
}

void frmDBEditor::showFilterAndSortStatus(const QString &text) {
    m_statusPanels[1]->setText(modL10::localizeText(
        QStringLiteral("Filter & Sort: {%s}"),
        text.isEmpty() ? modL10::localizeString(QStringLiteral("OFF")) : text));
}

void frmDBEditor::showRecordPositionStatus(const QString &text) {
    m_statusPanels[2]->setText(modL10::localizeText(
        QStringLiteral("Record: {%s}"),
        text.isEmpty() ? modL10::localizeString(QStringLiteral("None")) : text));
}

// A page of several records is plural in the translations ("Registros: 1-50 de 50"), one
// record alone singular; English keeps "Record:" for both.
void frmDBEditor::showRecordPositionStatus(int32_t first, int32_t last, int32_t count) {
    // No records, or a page without a first record, reads as \"None\", which the overload for
    // plain text puts in for an empty string.
    if (count <= 0 || first <= 0) {
        showRecordPositionStatus(QString());
        return;
    }
    if (first == last) {
        // For record 7 of 50 the text \"7-7 of 50\" is built first and then set into \"Record:
        // {%s}\" by the other overload. Several records use one whole template below, so that a
        // translation can put the leading word in the plural.
        showRecordPositionStatus(
            modL10::localizeText(QStringLiteral("{%s}-{%s} of {%s}"), first, last, count));
        return;
    }
    m_statusPanels[2]->setText(
        modL10::localizeText(QStringLiteral("Record: {%s}-{%s} of {%s}"), first, last, count));
}

void frmDBEditor::showThumbnailsStatus(bool enabled) {
    // The hidden panel is kept in step with the check box because isStatusPanelEnabled reads the
    // panel, while the user sees the box.
    m_statusPanels[3]->setText(modL10::localizeString(QStringLiteral("Thumbnails")));
    m_statusPanels[3]->setEnabled(enabled);
    chkShowThumbNails->setEnabled(enabled);
}

void frmDBEditor::refreshFilterAndSortStatus() {
    if (!m_settings) return;
    // Left empty when the source is not linked, which showFilterAndSortStatus shows as OFF. The
    // filter is asked only when there is a link.
    QString text;
    if (m_settings->isLinked())
        text = modL10::localizeString(m_settings->getDBFilterForEditing()->isFilterOn()
                                          ? QStringLiteral("ON")
                                          : QStringLiteral("OFF"));
    showFilterAndSortStatus(text);
}

QString frmDBEditor::statusText(const QString &key) const {
    for (int i = 0; i < 4; ++i)
        if (key == QLatin1String(kPanelKeys[i])) return m_statusPanels[i]->text();
    return QString();
}

bool frmDBEditor::isStatusPanelShown(const QString &key) const {
    for (int i = 0; i < 4; ++i)
        if (key == QLatin1String(kPanelKeys[i])) return !m_statusPanels[i]->isHidden() || i == 3;
    return false;
}

bool frmDBEditor::isStatusPanelEnabled(const QString &key) const {
    for (int i = 0; i < 4; ++i)
        if (key == QLatin1String(kPanelKeys[i])) return m_statusPanels[i]->isEnabled();
    return false;
}

// Tables -----------------------------------------------------------------------------------------

void frmDBEditor::refreshTablesTab(clsDBSettings *settings, const QString &tableName) {
    if (!settings) return;
    // Under the lock the list can be cleared and filled without a refresh for each change of
    // selection. lstTables_Click still stores the table's name and shows it in the status bar.
    clsEventLock lock(m_events);
    fraTablesButtons->setVisible(isWritableAccessDataSource(settings));
    QtListControl list(lstTables);
    if (settings->isLinked())
        settings->getDBConnection()->fillBoxWithTableList(&list, tableName);
    else
        lstTables->clear();
    // The selection made under the lock has set the current table; an empty list clears it.
    if (lstTables->count() == 0) {
        m_currentTable.clear();
        showTableNameStatus(QString());
    }
    // The selection is read back from the list instead of using tableName, as the name asked for
    // may be empty or not in the list.
    refreshTableUIControls(settings, selectedTable());
}

void frmDBEditor::lstTables_Click() {
    const QString table = selectedTable();
    // Several selection signals for one table would otherwise close the cell editor and fill the
    // grids again for nothing.
    if (table == m_currentTable) return;
    m_currentTable = table;
    showTableNameStatus(table);
    // The name and the status are set even under a lock, since refreshTablesTab relies on it. Only
    // the refresh of the other tabs is held back.
    if (m_events->areEventsLocked() || !m_settings) return;
    // An open cell is finished before the filter gets its new target, so that its text goes to the
    // table in which it was typed.
    closeCellEditor();
    m_settings->getDBFilterForEditing()->setTargetTable(table);
    refreshTableUIControls(m_settings.get(), table);
    refreshFieldsTab(m_settings.get(), table);
    refreshRecordsTab(m_settings.get(), table);
}

void frmDBEditor::refreshTableUIControls(clsDBSettings *settings, const QString &) {
    if (!settings) return;
    const DBEditorPermissions permissions = getPermissions(*settings->getDBAddress());
    fraTables->setVisible(permissions.tableColumn);
    cmdTableToggle->setVisible(permissions.tableColumn);
    m_statusPanels[0]->setVisible(permissions.tableColumn);
    // Without a table column the remaining steps would only set controls that are hidden.
    if (!permissions.tableColumn) return;
    const bool linked = settings->isLinked();
    const bool readOnly = settings->getDBAddress()->getIsReadOnly();
    // The connection is asked for its tables only when there is a link; without one the count is 0
    // and the buttons that need a table are disabled.
    const int tables = linked ? int(settings->getDBConnection()->getTableList().size()) : 0;
    lstTables->setEnabled(linked);
    cmdTableToggle->setEnabled(linked && tables > 0);
    cmdAddTable->setEnabled(linked && !readOnly);
    cmdRenameTable->setEnabled(linked && !readOnly && tables > 0);
    // A rename needs one table, a deletion two: with a single table left, rename is enabled and
    // delete is not, in keeping with the refusal in deleteTable.
    cmdDeleteTable->setEnabled(linked && !readOnly && tables > 1);
}

void frmDBEditor::promptForTable() {
    QtListControl list(lstTables);
    const QString name = modUtilities::promptForUniqueName(
        &list, QStringLiteral("Table"), QStringLiteral("Enter a new table name."),
        QStringLiteral("Add Table"), 255);
    if (!name.isEmpty()) addTable(name);
}

bool frmDBEditor::addTable(const QString &tableName) {
    const auto connection = getEditorConnection(m_settings.get());
    if (!connection) return false;
    // Read before the list is refreshed, because afterwards the new table is in it and the first
    // table could not be told from a later one.
    const bool wasEmpty = lstTables->count() == 0;
    if (!connection->addTable(tableName)) {
        if (!connection->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(connection->readErrorMessage());
        return false;
    }
    const QString name = tableName.trimmed();
    // The first table of an empty database becomes the linked one. With other tables present the
    // link stays where it was, and the new table is only shown.
    if (wasEmpty) m_settings->linkToTable(name);
    refreshTablesTab(m_settings.get(), name);
    refreshFieldsTab(m_settings.get(), name);
    refreshRecordsTab(m_settings.get(), name);
    return true;
}

void frmDBEditor::editTable() {
    const auto connection = getEditorConnection(m_settings.get());
    if (!connection) return;
    const QString oldName = selectedTable();
    const QString newName = modMessages::showInputBox(QStringLiteral("Enter a new name for table."),
                                                      QStringLiteral("Rename Table"), oldName)
                                .trimmed();
    // Names are compared without regard to case, so turning \"Orders\" into \"orders\" counts as
    // no change and is not sent to the database.
    if (newName.isEmpty() || oldName.isEmpty() ||
        newName.compare(oldName, Qt::CaseInsensitive) == 0 || !connection->containsTables())
        return;
    if (!connection->editTable(oldName, newName)) {
        if (!connection->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(connection->readErrorMessage());
        return;
    }
    // The settings take the new name only after the database has accepted it; a refused rename
    // returns above and leaves them untouched. The fields and records are the same as before, so
    // the table list alone is refreshed.
    m_settings->renameTable(oldName, newName);
    refreshTablesTab(m_settings.get(), newName);
}

void frmDBEditor::deleteTable() {
    const auto connection = getEditorConnection(m_settings.get());
    if (!m_document || !connection) return;
    const QString table = selectedTable();
    if (table.isEmpty()) {
        modMSGDB::showNoTableSelectedMsg();
        return;
    }
    if (lstTables->count() <= 1) {
        modMSGDB::showCannotDeleteLastTableMsg();
        return;
    }
    // Settled before the deletion, since synchronizeForEditing may change the linked table later.
    // It chooses the question to ask now and, after the deletion, decides whether the settings are
    // synchronized and the user is told of the new linked table.
    const bool linked = table.compare(m_settings->getLinkedTable(), Qt::CaseInsensitive) == 0;
    bool yes = false;
    if (linked && m_document->isLinkedWithDB())
        yes = modMSGDB::showDeleteTableWithLinkedObjectsMsg(table);
    else if (linked)
        yes = modMSGDB::showDeleteLinkedTableMsg(table);
    else
        yes = modMSGDB::showDeleteTableMsg(table);
    if (!yes) return;
    if (!connection->deleteTable(table)) {
        if (!connection->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(connection->readErrorMessage());
        return;
    }
    if (linked) m_settings->synchronizeForEditing();
    // No name is asked for, as the old one is gone. Whatever the list then has selected becomes
    // the filter's target and fills the other tabs.
    refreshTablesTab(m_settings.get(), QString());
    m_settings->getDBFilterForEditing()->setTargetTable(selectedTable());
    refreshFieldsTab(m_settings.get(), selectedTable());
    refreshRecordsTab(m_settings.get(), selectedTable());
    if (linked) modMSGDB::showAssociatedTableChangedMsg(m_settings->getLinkedTable());
}

// Fields ------------------------------------------------------------------------------------------

void frmDBEditor::refreshFieldsTab(clsDBSettings *settings, const QString &tableName) {
    // Covers the whole fill. The frame is decided here by the read-only flag, and the buttons
    // inside it by the method called below.
    clsEventLock lock(m_events);
    fraFieldButtons->setVisible(isDataSourceWritable(settings));
    refreshFieldsTabForTableName(settings, tableName);
}

void frmDBEditor::refreshFieldsTabForTableName(clsDBSettings *settings, const QString &tableName) {
    if (!settings) return;
    // Set before the grid is filled, because fillFieldsGrid is given this filter along with the
    // connection.
    settings->getDBFilterForEditing()->setTargetTable(tableName);
    const bool linked = settings->isLinked();
    const auto connection = linked ? settings->getDBConnection() : nullptr;
    if (connection && connection->doesTableExist(tableName)) {
        showFieldsTabMessage(false, QString());
        modDatabase::initializeFieldsGrid(msgFields);
        modDatabase::fillFieldsGrid(msgFields, connection.get(), settings->getDBFilterForEditing());
        sizeFieldColumns();
        // For a read-only source the whole frame is hidden by refreshFieldsTab, so its contents
        // need no update. For a writable one either the three buttons or the message that names
        // the source's type is visible, not both.
        if (!settings->getDBAddress()->getIsReadOnly()) {
            const bool access = modDataSource::isAccessDataSourceOrNone(settings->getDBAddress());
            lblFieldsButtonMessage->setVisible(!access);
            for (auto *b : {cmdAddField, cmdRenameField, cmdDeleteField}) b->setVisible(access);
            if (access)
                refreshFieldButtons(settings);
            else
                lblFieldsButtonMessage->setText(
                    modCaptions::getFieldManipulationNotSupportedCaption(
                        modL10::localizeString(modDataSource::getDataSourceTypeName(
                            settings->getDBAddress()->getDataSourceType()))));
        }
        return;
    }
    // Three cases without a table to show: no link at all, a database that has tables but not this
    // one, and a database with no tables. The records tab tells them apart in the same way.
    if (!linked)
        showFieldsTabMessage(true, modMSGDB::getCheckConnectionSettingsMsg());
    else if (connection && connection->containsTables())
        showFieldsTabMessage(true, modCaptions::getUnknownDatabaseErrorCaption());
    else
        showFieldsTabMessage(true, modCaptions::getNoTablesPresentCaption());
}

void frmDBEditor::showFieldsTabMessage(bool show, const QString &text) {
    // An empty text never hides the tab: there would be a blank label in place of the controls.
    const bool message = show && !text.isEmpty();
    fraFieldsTab->setVisible(!message);
    lblFieldsTabMessage->setVisible(message);
    if (message) lblFieldsTabMessage->setText(text);
}

void frmDBEditor::refreshFieldButtons(clsDBSettings *settings) {
    const bool writable = settings && settings->isLinked() &&
                          !settings->getDBAddress()->getIsReadOnly() && !selectedTable().isEmpty();
    // The header row does not count. A grid of 2 rows holds one field, which can be renamed but
    // not deleted; deleting takes at least 2 fields, that is 3 rows.
    const int fields = msgFields->tag() == kNoFields ? 0 : msgFields->rows() - 1;
    cmdAddField->setEnabled(writable);
    cmdRenameField->setEnabled(writable && fields >= 1);
    cmdDeleteField->setEnabled(writable && fields >= 2);
}

int32_t frmDBEditor::selectedFieldRow() const {
    // The selection may run from one row to another; the larger number is used. 0, the header's
    // row, stands for no field, so that callers can test the result as a condition.
    const int32_t row = std::max(msgFields->row(), msgFields->rowSel());
    return row >= 1 && row < msgFields->rows() && msgFields->tag() != kNoFields ? row : 0;
}

void frmDBEditor::cmdAddField_Click() {
    if (!m_settings) return;
    // The "Add Field" dialog makes the field through this editor, which shows it at once.
    modDialogs::promptForField(
        m_settings->getDBAddress()->getDataSourceType(), selectedTable(),
        [this](const QString &table, const QString &field, int32_t dataType, int32_t size) {
            return addField(table, field, dataType, size);
        },
        this);
}

// fieldType comes in by reference, and the grid's new row is built from its value after the
// connection's call, not before. The row is added in place, while the records tab is filled again,
// as every record has gained a column.
bool frmDBEditor::addField(const QString &tableName, const QString &fieldName, int32_t &fieldType,
                           int32_t fieldSize) {
    const auto connection = getEditorConnection(m_settings.get());
    if (!connection) return false;
    if (!connection->addField(tableName, fieldName, fieldType, fieldSize)) {
        if (!connection->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(connection->readErrorMessage());
        return false;
    }
    clsField field;
    field.setFieldName(fieldName);
    field.setFieldType(int16_t(fieldType));
    field.setFieldSize(fieldSize);
    modDatabase::addFieldToGrid(msgFields, &field);
    refreshFieldButtons(m_settings.get());
    refreshRecordsTabForTableName(m_settings.get(), tableName);
    return true;
}

void frmDBEditor::editField() {
    const auto connection = getEditorConnection(m_settings.get());
    const QString table = selectedTable();
    if (!m_document || !connection || table.isEmpty()) return;
    const int32_t row = selectedFieldRow();
    const QString oldName = row ? msgFields->textMatrix(row, 0) : QString();
    if (oldName.isEmpty()) return;
    const QString newName =
        modMSGDB::promptForFieldName(nullptr, oldName).trimmed().left(255).trimmed();
    if (newName.isEmpty() || newName.compare(oldName, Qt::CaseInsensitive) == 0) return;
    const bool linked = table.compare(m_settings->getLinkedTable(), Qt::CaseInsensitive) == 0;
    // The user is asked only when the document really uses the field and the table is the linked
    // one. In another table a field of the same name is a different field and is renamed without
    // this question.
    if (linked && m_document->containsDBField(oldName) &&
        !modMSGDB::showChangeLinkedFieldMsg(oldName))
        return;
    if (!connection->editField(oldName, newName, table)) {
        if (!connection->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(connection->readErrorMessage());
        return;
    }
    // The database has taken the new name, and for the linked table the two filters and the
    // quantity must follow, as they refer to fields by name and would go on looking for the old
    // one.
    if (linked) {
        m_settings->getDBFilterForEditing()->renameField(oldName, newName);
        m_settings->getDBFilterForPrinting()->renameField(oldName, newName);
        m_settings->getDBQuantity()->renameField(oldName, newName);
    }
    msgFields->setTextMatrix(row, 0, newName);
    // The headings are changed in place, which keeps the page and the selected cell. The search
    // starts at column 1, past the record numbers, and stops at the first match, compared without
    // blanks or case.
    for (int c = 1; c < msgRecords->cols(); ++c)
        if (msgRecords->textMatrix(0, c).trimmed().compare(oldName.trimmed(),
                                                           Qt::CaseInsensitive) == 0) {
            msgRecords->setTextMatrix(0, c, newName);
            break;
        }
}

void frmDBEditor::deleteField() {
    const auto connection = getEditorConnection(m_settings.get());
    if (!m_document || !connection || !connection->containsTables()) return;
    const QString table = selectedTable();
    const int32_t row = selectedFieldRow();
    const QString field = row ? msgFields->textMatrix(row, 0) : QString();
    if (table.isEmpty()) {
        modMSGDB::showSelectTableBeforeDeletingFieldsMsg();
        return;
    }
    if (field.isEmpty()) {
        modMSGDB::showSelectFieldBeforeDeletingRecordsMsg();
        return;
    }
    // The header and one field make 2 rows, so this refuses to delete the table's last field. It
    // repeats the rule of refreshFieldButtons for calls that do not come from the button.
    if (msgFields->rows() <= 2) {
        modMSGDB::showCannotDeleteLastFieldMsg();
        return;
    }
    const bool linked = table.compare(m_settings->getLinkedTable(), Qt::CaseInsensitive) == 0;
    const bool yes = linked && m_document->containsDBField(field)
                         ? modMSGDB::showDeleteLinkedFieldMsg(field)
                         : modMSGDB::showDeleteFieldMsg(field);
    if (!yes) return;
    if (!connection->deleteField(field, table)) {
        if (!connection->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(connection->readErrorMessage());
        return;
    }
    // The table may be gone along with the field. Patching the grids would then show something
    // that no longer exists, so the whole window is filled again.
    if (!connection->doesTableExist(table)) {
        writeValuesToUI(m_settings.get());
        return;
    }
    // The edit filter is synchronized with the changed table before the row and the column are
    // taken out of the two grids.
    m_settings->synchronizeEditFilter();
    modFlexGrid::removeRow(msgFields, row);
    modFlexGrid::removeColumnWithHeader(msgRecords, field);
    refreshFieldButtons(m_settings.get());
}

// Records tab
// --------------------------------------------------------------------------------------

void frmDBEditor::writeValuesToRecordsTab(clsDBSettings *settings) {
    if (settings) refreshRecordsTab(settings, settings->getDBFilterForEditing()->getTargetTable());
}

void frmDBEditor::refreshRecordsTab(clsDBSettings *settings, const QString &tableName) {
    clsEventLock lock(m_events);
    refreshRecordsTabForTableName(settings, tableName);
}

void frmDBEditor::refreshRecordsTabForTableName(clsDBSettings *settings, const QString &tableName) {
    if (!settings) return;
    fraRecords->setVisible(!settings->getDBAddress()->getIsReadOnly());
    const bool linked = settings->isLinked();
    const auto connection = linked ? settings->getDBConnection() : nullptr;
    if (connection && connection->doesTableExist(tableName)) {
        settings->getDBFilterForEditing()->setTargetTable(tableName);
        // Asked for after the target table is set, since the recordset for editing belongs to the
        // edit filter's table.
        const auto records = settings->getDBRecordsetForEditing();
        const auto fields = records ? records->getFieldList() : nullptr;
        // A table without fields cannot hold a record, so the user is asked to define fields
        // first. Here, as on the way out below, m_recordsEditable is cleared so that no cell
        // editor or record dialog opens.
        if (!fields || fields->getNumberOfItems() == 0) {
            showRecordsTabMessage(true, modMSGDB::getDefineFieldsToAddRecordsMsg());
            showThumbnailsStatus(false);
            m_recordsEditable = false;
            return;
        }
        showRecordsTabMessage(false, QString());
        // Set before the grid is filled: fillRecordsGrid ends by updating the edit and delete
        // buttons, which read this flag.
        m_recordsEditable = areRecordsEditable(settings);
        fillRecordsGrid(settings, 0);
        refreshRecordButtons();
        return;
    }
    QString text;
    if (!linked)
        text = modMSGDB::getCheckConnectionSettingsMsg();
    else if (connection && connection->containsTables())
        text = modCaptions::getUnknownDatabaseErrorCaption();
    else
        text = modCaptions::getNoTablesPresentCaption();
    showRecordsTabMessage(true, text);
    showThumbnailsStatus(false);
    m_recordsEditable = false;
}

void frmDBEditor::showRecordsTabMessage(bool show, const QString &text) {
    const bool message = show && !text.isEmpty();
    fraRecordsTab->setVisible(!message);
    lblRecordsTabMessage->setVisible(message);
    if (message) lblRecordsTabMessage->setText(text);
}

bool frmDBEditor::areRecordsEditable(clsDBSettings *settings) {
    if (!settings) return false;
    const auto connection = settings->getDBConnection();
    // Tables must exist and the source must be writable before a recordset is asked for. The
    // recordset has the last word, as one over a writable table may still not be updatable.
    if (!connection || !connection->containsTables() || settings->getDBAddress()->getIsReadOnly())
        return false;
    const auto records = settings->getDBRecordsetForEditing();
    return records && records->isRecordsetUpdatable();
}

// Refills the grid and picks the page and cell by the reason: 0 starts afresh, 1 follows an added
// record, 2 an edited one, 3 a deleted one, and 4 keeps the place. With a sort on, 1 and 2 start
// afresh too, because the record may now stand on any page.
void frmDBEditor::fillRecordsGrid(clsDBSettings *settings, int32_t reason) {
    if (!settings) return;
    refreshFilterAndSortStatus();
    const auto records = settings->getDBRecordsetForEditing();
    if (!records) {
        if (!settings->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(settings->readErrorMessage());
        refreshEditDeleteRecordButtons();
        return;
    }
    const int32_t count = records->getNumberOfRecords();
    // The old place is read before m_pages is replaced and before filling the grid can change the
    // stored cell.
    const int32_t oldPage = m_pages ? m_pages->getCurrentPage() : 1;
    const int32_t oldRow = m_currentRow;
    const int32_t oldCol = m_currentCol;
    m_pages = std::make_unique<clsPageNavigation>();
    m_pages->setItemsPerPage(std::max(1, modDefaults::getDefaultRecordsPerPage()));
    m_pages->setNumOfItems(count);
    const bool sorted = settings->getDBFilterForEditing()->getApplySortCondition();
    bool pageKept = true;
    if (reason == 1 && !sorted)
        m_pages->lastPage();
    else if ((reason == 2 && !sorted) || reason == 4)
        m_pages->setCurrentPage(oldPage);
    else if (reason == 3) {
        // Deleting record 101 at 50 a page leaves 100 records and 2 pages; page 3 no longer
        // exists, so the last page is shown.
        pageKept = oldPage <= m_pages->getNumOfPages();
        if (pageKept)
            m_pages->setCurrentPage(oldPage);
        else
            m_pages->lastPage();
    }
    if (m_pages->getCurrentPage() < 1) m_pages->firstPage();
    fillRecordsPage(settings);
    const int32_t rows = msgRecords->rows();
    // 0 means no row chosen yet. The bottom row is the one for a new record, so rows - 2 is the
    // last record on the page: 50 records with the header and the new row make 52 rows, and 52 - 2
    // is row 50.
    int32_t row = 0;
    if (reason == 1 && !sorted && rows > 2)
        row = rows - 2;
    else if ((reason == 2 && !sorted) || reason == 4)
        row = oldRow;
    else if (reason == 3 && pageKept)
        row = oldRow < rows - 1 ? oldRow : oldRow - 1;
    else if (reason == 3 && rows > 2)
        row = rows - 2;
    // Deleting the only record gives row 0, which falls to the first cell here. So does a stored
    // column of 0, as that column holds the record numbers.
    if (row >= 1 && oldCol != 0) {
        m_currentRow = row;
        m_currentCol = oldCol;
    } else {
        m_currentRow = 1;
        m_currentCol = 1;
    }
    synchronizeSelectedCell();
    scrollCellIntoView(m_currentRow, m_currentCol);
    refreshEditDeleteRecordButtons();
}

// Fills the grid with the current page and sets what depends on it: the position, the page buttons
// and the thumbnails box. It chooses no cell; fillRecordsGrid does that after calling it, while
// the page buttons call it alone.
void frmDBEditor::fillRecordsPage(clsDBSettings *settings) {
    if (!settings || !m_pages) return;
    clsMousePointer pointer;
    pointer.showWaitingState();
    showRecordPositionStatus(m_pages->getCurrentStart(), m_pages->getCurrentEnd(),
                             m_pages->getNumOfItems());
    // With no records both page buttons are disabled, whatever page the navigation object reports.
    const bool empty = m_pages->getNumOfItems() == 0;
    cmdPreviousPage->setEnabled(!empty && !m_pages->onFirstPage());
    cmdNextPage->setEnabled(!empty && !m_pages->onLastPage());
    const auto records = settings->getDBRecordsetForEditing();
    // Filling the grid moves its selection, and the lock keeps those moves from overwriting the
    // stored cell.
    clsEventLock lock(m_events);
    if (!records) {
        showThumbnailsStatus(false);
        modDatabase::resetGrid(msgRecords);
    } else {
        showThumbnailsStatus(records->arePictureFieldsPresent());
        if (!modRecordsetGrid::fillGridWithRecords(
                records.get(), msgRecords, m_pages->getCurrentStart(), m_pages->getCurrentEnd(),
                chkShowThumbNails->isChecked(), true) &&
            !records->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(records->readErrorMessage());
    }
    pointer.restorePreviousState();
}

void frmDBEditor::refreshRecordButtons() {
    cmdAddRecord->setEnabled(m_recordsEditable);
    refreshEditDeleteRecordButtons();
}

void frmDBEditor::refreshEditDeleteRecordButtons() {
    const bool onRecord =
        m_recordsEditable && modFlexGrid::getRowHeaderNumber(msgRecords, msgRecords->row()) != 0;
    cmdEditRecord->setEnabled(onRecord);
    cmdDeleteRecord->setEnabled(onRecord && m_pages && m_pages->getNumOfItems() > 0);
}

void frmDBEditor::synchronizeSelectedCell() {
    // A stored position below 1 in either direction is no data cell, so the grid's own position is
    // taken instead. Otherwise the stored cell wins and the grid follows it.
    if (m_currentRow < 1 || m_currentCol < 1) {
        m_currentRow = msgRecords->row();
        m_currentCol = msgRecords->col();
    }
    selectCell(m_currentRow, m_currentCol);
    refreshEditDeleteRecordButtons();
}

void frmDBEditor::selectCell(int32_t row, int32_t col) {
    // Row and column are set one after the other. Without the lock, a move from row 5, column 3 to
    // row 6, column 1 could be reported halfway, and the handler would store row 6 with column 3.
    clsEventLock lock(m_events);
    modFlexGrid::setRow(msgRecords, row);
    modFlexGrid::setCol(msgRecords, col);
    modFlexGrid::setRowSel(msgRecords, row);
    modFlexGrid::setColSel(msgRecords, col);
}

void frmDBEditor::scrollCellIntoView(int32_t row, int32_t col) {
    const int vr = msgRecords->viewRow(row);
    const int vc = msgRecords->viewColumn(col);
    // The grid's numbers are turned into the view's, which are negative where the view has no such
    // cell, as for the header. There is nothing to scroll to then.
    if (vr >= 0 && vc >= 0) msgRecords->scrollTo(msgRecords->model()->index(vr, vc));
}

void frmDBEditor::cmdPreviousPage_Click() {
    if (selectedTable().isEmpty()) {
        modMSGDB::showNoTableSelectedMsg();
        return;
    }
    if (!m_pages) return;
    // The open cell belongs to a row of the page still shown, so its text is written before the
    // page changes. This may refill the grid and replace m_pages, so the page is moved only
    // afterwards.
    closeCellEditor();
    m_pages->previousPage();
    fillRecordsPage(m_settings.get());
}

void frmDBEditor::cmdNextPage_Click() {
    if (selectedTable().isEmpty()) {
        modMSGDB::showNoTableSelectedMsg();
        return;
    }
    if (!m_pages) return;
    // Written before the move, as for the previous page: the row stored in m_edit means another
    // record once the next page is in the grid.
    closeCellEditor();
    m_pages->nextPage();
    fillRecordsPage(m_settings.get());
}

void frmDBEditor::cmdFilter_Click() {
    if (!m_settings) return;
    closeCellEditor();
    // The dialog works on the edit filter itself. When it returns true the records may differ in
    // number and order, so the old page and cell mean nothing and the grid starts afresh.
    if (modDialogs::showDBFilterDialog(selectedTable(), m_settings->getDBConnection(),
                                       m_settings->getDBFilterForEditing()))
        fillRecordsGrid(m_settings.get(), 0);
}

void frmDBEditor::chkShowThumbNails_Click() {
    if (m_events->areEventsLocked() || !m_settings) return;
    closeCellEditor();
    // Reason 4 returns to the same page and cell, since the records are the same and only their
    // pictures appear or vanish.
    fillRecordsGrid(m_settings.get(), 4);
}

// Cell editing
// --------------------------------------------------------------------------------------

bool frmDBEditor::isNewRecordRow(int32_t row) const {
    // The row's data value of -1 marks the row in which a new record is typed; writing there adds
    // a record instead of changing one.
    return modFlexGrid::getRowData(msgRecords, row) == -1;
}

// Opens the editor that suits the stored cell: a text box for numbers, texts and dates, the
// False/True list for Booleans, the browse button for binary fields. For other types, or when the
// records cannot be edited, none opens.
void frmDBEditor::displayFieldEditText() {
    if (!m_settings || !m_recordsEditable) return;
    const auto connection = m_settings->getDBConnection();
    if (!connection || !connection->doesTableExist(selectedTable())) return;
    const auto records = m_settings->getDBRecordsetForEditing();
    if (!records) return;
    if (m_currentRow < 1 || m_currentCol < 1) return;
    const auto field =
        records->getFieldObject(modFlexGrid::getColumnHeader(msgRecords, m_currentCol));
    if (!field) return;
    const int type = field->getFieldType();
    hideEditors();
    // The cell and its type are kept apart from the current cell, which may move on while the
    // editor is closing. The value is written to the cell in m_edit.
    m_edit = {m_currentRow, m_currentCol, type};
    const QString text = msgRecords->textMatrix(m_currentRow, m_currentCol);
    if (modDBDataTypes::isNumericDataType(type) || modDBDataTypes::isTextDataType(type) ||
        modDBDataTypes::isDateDataType(type)) {
        // Set before the editor is shown. The flag says that an open editor still has a value to
        // deliver; every way of closing clears it, so that the value is written at most once.
        m_pending = true;
        txtEditField->setMaxLength(32767);
        txtEditField->setText(text);
        positionEditor(txtEditField, true, false);
        txtEditField->selectAll();
    } else if (modDBDataTypes::isBooleanDataType(type)) {
        m_pending = true;
        cboBoolean->setCurrentIndex(modStringHandler::parseBoolean(text, true) ? 1 : 0);
        positionEditor(cboBoolean, false, false);
    } else if (modDBDataTypes::isBinaryDataType(type)) {
        m_pending = true;
        positionEditor(cmdBrowse, true, true);
    }
}

void frmDBEditor::positionEditor(QWidget *editor, bool fullHeight, bool atRightEnd) {
    const QRect cell = msgRecords->visualRect(msgRecords->model()->index(
        msgRecords->viewRow(m_currentRow), msgRecords->viewColumn(m_currentCol)));
    QRect r = cell;
    // A list keeps its natural height even in a taller row, such as one with thumbnails; text box
    // and button fill the cell.
    if (!fullHeight) r.setHeight(editor->sizeHint().height());
    if (atRightEnd)
        r = QRect(cell.right() - editor->width(), cell.top(), editor->width(), cell.height());
    editor->setGeometry(r);
    editor->show();
    editor->raise();
    // The focus comes last, once the editor is visible, so that the keys go to it and its later
    // loss of focus can end the edit.
    editor->setFocus();
}

void frmDBEditor::hideEditors() {
    // Hides without writing and leaves m_pending alone, so callers that mean to drop an edit clear
    // the flag first.
    for (QWidget *editor : std::initializer_list<QWidget *>{txtEditField, cboBoolean, cmdBrowse})
        editor->hide();
}

void frmDBEditor::endTextEdit() {
    if (m_pending && txtEditField->isVisible()) {
        // Cleared before the editor is hidden: hiding takes the focus away, and eventFilter
        // answers that by calling this method again. The second call then finds nothing pending
        // and does not write the text twice.
        m_pending = false;
        // Copied because the write may refill the grid and open the way for another edit to change
        // m_edit.
        const PendingEdit edit = m_edit;
        txtEditField->hide();
        updateTableRecords(txtEditField->text(), edit.row, edit.col, edit.type);
    }
    txtEditField->hide();
}

void frmDBEditor::closeCellEditor() {
    // Only text is written on closing. The list and the button write at the moment a value is
    // chosen, so closing them drops nothing but the editor itself.
    if (txtEditField->isVisible()) {
        endTextEdit();
        return;
    }
    m_pending = false;
    hideEditors();
}

bool frmDBEditor::isCellNavigationKey(int key, Qt::KeyboardModifiers modifiers) const {
    // Keypad keys count like the others. Up, Down and Tab leave the cell directly; Left, Right and
    // Enter do so here with Alt alone, as plain Left and Right move the cursor in the text. Plain
    // Enter is handled by eventFilter.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return mods == Qt::NoModifier || mods == Qt::ShiftModifier;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return mods == Qt::AltModifier;
    default:
        return false;
    }
}

void frmDBEditor::getNextCellPosition(int key, Qt::KeyboardModifiers modifiers, int32_t &row,
                                      int32_t &col) const {
    // Tab counts as Right and Shift+Tab as Left, so the wrapping below is written once for both.
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)))
        key = Qt::Key_Left;
    else if (key == Qt::Key_Tab)
        key = Qt::Key_Right;
    switch (key) {
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ++col;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    default:
        return;
    }
    const int32_t rows = msgRecords->rows();
    const int32_t cols = msgRecords->cols();
    // Rows and columns run from 1, as 0 is the header. With 4 rows and 3 columns, Right from row
    // 3, column 2 goes to row 1, column 1, and Left from there goes back to row 3, column 2. Up
    // from row 1 keeps its column and goes to row 3.
    if (row >= rows) row = 1;
    if (row <= 0) row = rows - 1;
    if (col >= cols) {
        col = 1;
        row = row + 1 >= rows ? 1 : row + 1;
    } else if (col <= 0) {
        col = cols - 1;
        row = row - 1 <= 0 ? rows - 1 : row - 1;
    }
}

void frmDBEditor::moveToNextCell(int key, Qt::KeyboardModifiers modifiers) {
    int32_t row = m_currentRow;
    int32_t col = m_currentCol;
    getNextCellPosition(key, modifiers, row, col);
    m_currentRow = row;
    m_currentCol = col;
    // Select, scroll, then open. The editor is placed over the cell's visible rectangle, so the
    // cell must be in view first; scrolling later would also close a list or button that had just
    // opened.
    synchronizeSelectedCell();
    scrollCellIntoView(row, col);
    displayFieldEditText();
}

// Handles the events of both grids and of the three cell editors. True swallows an event, false
// lets the widget have it. The grids return early, so what follows their branches concerns the
// editors alone.
bool frmDBEditor::eventFilter(QObject *watched, QEvent *event) {
    if (watched == msgFields) {
        if (event->type() == QEvent::Resize) sizeFieldColumns();
        return false;
    }
    if (watched == msgRecords) {
        if (event->type() == QEvent::KeyPress) {
            // Plain Enter or Space opens the editor on the grid's current cell, so that cells can
            // be edited without the mouse. The cell is stored first, as on a click.
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                 key->key() == Qt::Key_Space) &&
                key->modifiers() == Qt::NoModifier) {
                m_currentRow = msgRecords->row();
                m_currentCol = msgRecords->col();
                synchronizeSelectedCell();
                displayFieldEditText();
                return true;
            }
        }
        return false;
    }
    // The second click of a double click on a cell lands on the editor that its first click
    // opened: the double click is the grid's.
    if (event->type() == QEvent::MouseButtonDblClick && m_editorClicked.isValid() &&
        m_editorClicked.elapsed() <= QApplication::doubleClickInterval()) {
        // The timer is made invalid, so that one first click leads to one double click at most.
        // m_edit holds the row whose editor that click opened.
        m_editorClicked.invalidate();
        msgRecords_DblClick(m_edit.row);
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A popup, such as the list's own drop-down or a context menu, and a change to another
        // window take the focus for a while only; the editor stays open for its return.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        if (watched == txtEditField) {
            endTextEdit();
        } else if (watched == cboBoolean || watched == cmdBrowse) {
            // Leaving the list or the button without a choice changes nothing in the record. The
            // flag goes first, so that no later event takes the edit for an open one.
            m_pending = false;
            static_cast<QWidget *>(watched)->hide();
        }
        return false;
    }
    if (event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && m_pending &&
        (watched == cboBoolean || watched == cmdBrowse)) {
        // Delete stands for the empty value of the type: False for a Boolean, an empty string for
        // a picture. writeCellValue then moves on to the next cell, as after any other choice.
        writeCellValue(watched == cboBoolean ? QVariant(false) : QVariant(QString()));
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const int code = key->key();
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    if (code == Qt::Key_Escape) {
        // Cleared before hiding, or the loss of focus would write the very text the user wants to
        // give up.
        m_pending = false;
        hideEditors();
        msgRecords->setFocus();
        return true;
    }
    if (watched == txtEditField) {
        if (enter || isCellNavigationKey(code, key->modifiers())) {
            {
                // The grid taking the focus back may move its own current cell: the move
                // starts from the cell that was edited, or where a refill put it.
                clsEventLock lock(m_events);
                endTextEdit();
                QApplication::processEvents();
            }
            // Moved after the lock has ended and the waiting events have run, so that no late
            // change of focus shuts the editor opened in the next cell.
            moveToNextCell(code, key->modifiers());
            return true;
        }
        // Keys without a printable character, such as Backspace or the cursor keys, go to the text
        // box unchanged.
        if (!m_pending || key->text().isEmpty() || !key->text().at(0).isPrint()) return false;
        // A number cell keeps every character as typed, and a number past its field's range
        // stays as typed too: the record refuses what its field does not hold, naming the
        // field and what it takes, where letters, a second decimal sign or the excess once
        // went unseen ("7 boxes" stored as 7, "1.2.3" as 1.23).
        if (modDBDataTypes::isNumericDataType(m_edit.type)) return false;
        int ascii = key->text().at(0).unicode();
        QtTextBox box(txtEditField);
        // The character goes in by reference and comes back as 0 when it is refused, as another
        // one when it is replaced, and unchanged when it may be typed. A replacement is inserted
        // here and the key swallowed, or both characters would appear.
        modUtilities::filterKeyPressForDataType(m_edit.type, ascii, &box);
        if (ascii == 0) return true;
        if (ascii != key->text().at(0).unicode()) {
            txtEditField->insert(QString(QChar(ascii)));
            return true;
        }
        return false;
    }
    if (watched == cboBoolean) {
        // In the list Up and Down change the choice, so they are not used to leave the cell,
        // though isCellNavigationKey would accept them.
        const bool upDown = code == Qt::Key_Up || code == Qt::Key_Down;
        if (enter || (!upDown && isCellNavigationKey(code, key->modifiers()))) {
            {
                clsEventLock lock(m_events);
                // Leaving with a key writes nothing: a choice from the list has already been
                // written by cboBoolean_Activated.
                m_pending = false;
                cboBoolean->hide();
                QApplication::processEvents();
            }
            moveToNextCell(enter ? Qt::Key_Return : code, key->modifiers());
            return true;
        }
        return false;
    }
    if (watched == cmdBrowse) {
        if (enter) {
            cmdBrowse_Click();
            return true;
        }
        if (isCellNavigationKey(code, key->modifiers())) {
            {
                clsEventLock lock(m_events);
                m_pending = false;
                cmdBrowse->hide();
                QApplication::processEvents();
            }
            moveToNextCell(code, key->modifiers());
        }
        // Every other key is swallowed too, so that Space, for instance, does not press the
        // button.
        return true;
    }
    return false;
}

// Writes the chosen value of the Boolean or picture editor and moves on as with Enter.
void frmDBEditor::writeCellValue(const QVariant &value) {
    if (!m_pending) return;
    // Cleared first, so that the loss of focus caused by hiding the editor cannot end or write the
    // edit a second time.
    m_pending = false;
    const PendingEdit edit = m_edit;
    {
        // Hiding the editor gives the focus back and may move the grid's own cell. Under the lock
        // the stored cell stays, and the move below starts from it or from where a refill put it.
        clsEventLock lock(m_events);
        hideEditors();
        updateTableRecords(value, edit.row, edit.col, edit.type);
        QApplication::processEvents();
    }
    // Return without a modifier means one cell to the right, or the first cell of the next row
    // after the last column.
    moveToNextCell(Qt::Key_Return, Qt::NoModifier);
}

void frmDBEditor::cboBoolean_Activated() {
    // The list can still report a choice after its edit was closed. There is then no cell to write
    // to, so it only hides and the grid gets the focus.
    if (!m_pending) {
        cboBoolean->hide();
        msgRecords->setFocus();
        return;
    }
    writeCellValue(modStringHandler::parseBoolean(cboBoolean->currentText(), true));
}

void frmDBEditor::cmdBrowse_Click() {
    if (!m_pending) {
        cmdBrowse->hide();
        msgRecords->setFocus();
        return;
    }
    // The picture is read from the record, as the grid's cell does not hold its bytes. In the row
    // for a new record the number is below 1 and the dialog starts with an empty value.
    QVariant value = getRecordFieldValue(modFlexGrid::getRowHeaderNumber(msgRecords, m_edit.row),
                                         modFlexGrid::getColumnHeader(msgRecords, m_edit.col));
    // The dialog changes value in place. When it is cancelled, or leaves an empty or null value,
    // the record is not touched and the editor just closes.
    if (modDialogs::showImagePreviewDialog(value, this) &&
        !modNumericHandler::isVariantArrayEmpty(value) && !value.isNull()) {
        writeCellValue(value);
        return;
    }
    m_pending = false;
    cmdBrowse->hide();
    msgRecords->setFocus();
}

QVariant frmDBEditor::getRecordFieldValue(int32_t record, const QString &fieldName) {
    if (!m_settings) return {};
    const auto records = m_settings->getDBRecordsetForEditing();
    // Checked before moving, so that a row without a record gives an empty string quietly. The
    // message below is for a record that should be there but cannot be reached.
    if (record < 1 || !records || !records->containsRecords() ||
        records->getNumberOfRecords() < record)
        return QString();
    if (!records->setRecordPosition(record)) {
        modMSGDB::showRecordPositionNotSetMsg();
        return QString();
    }
    return records->getFieldValue(fieldName);
}

bool frmDBEditor::isCellValueChanged(const QVariant &value, int32_t row, int32_t col,
                                     int32_t type) {
    if (!m_settings) return false;
    const bool blank = !value.isValid() || value.isNull() ||
                       (value.typeId() == QMetaType::QString && value.toString().isEmpty()) ||
                       (value.typeId() == QMetaType::QByteArray && value.toByteArray().isEmpty());
    // Passing through the row for a new record without typing must not add an empty record.
    if (isNewRecordRow(row) && blank) return false;
    const auto connection = m_settings->getDBConnection();
    if (!connection || !connection->doesTableExist(selectedTable())) {
        modMessages::showUnexpectedErrorMsg();
        return false;
    }
    // A binary cell has no text to compare with, so a chosen value always counts as a change.
    if (modDBDataTypes::isBinaryDataType(type)) return true;
    const QString cell = msgRecords->textMatrix(row, col);
    if (modDBDataTypes::isBooleanDataType(type))
        return modStringHandler::formatBoolean(value.toBool()) != cell;
    // The texts are compared, not the values: \"7.0\" typed over a cell that shows 7 counts as a
    // change and is written.
    return value.toString() != cell;
}

void frmDBEditor::updateTableRecords(QVariant value, int32_t row, int32_t col, int32_t type) {
    if (!m_settings || !isCellValueChanged(value, row, col, type)) return;
    const QString fieldName = modFlexGrid::getColumnHeader(msgRecords, col);
    const QStringList names{fieldName};
    QVariantList values{value};
    const auto records = m_settings->getDBRecordsetForEditing();
    if (!records) return;
    // The new row has no record to edit, so one is added with this single field filled. The grid
    // is refilled even when that fails, which clears the text from the row.
    if (isNewRecordRow(row)) {
        if (!records->addRecord(names, values) && !records->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(records->readErrorMessage());
        fillRecordsGrid(m_settings.get(), 1);
        return;
    }
    // The number in the row's header is the record's place in the whole set and not on the page:
    // with 50 a page, the first row of page 2 is record 51.
    const int32_t record = modFlexGrid::getRowHeaderNumber(msgRecords, row);
    if (!records->editRecord(record, names, values)) {
        // Refused: the reason is shown and the cell shows what the record still holds.
        if (!records->peekErrorMessage().isEmpty())
            modMessages::showErrorMsg(records->readErrorMessage());
        // A picture cannot be put back as text, so its page is filled again in place; for other
        // types one cell is enough.
        if (modDBDataTypes::isBinaryDataType(type))
            fillRecordsGrid(m_settings.get(), 4);
        else
            updateRecordsGridCell(getRecordFieldValue(record, fieldName), row, col, type);
        return;
    }
    // The edit went through but left a message. The grid is then refilled to show what the records
    // hold now.
    if (!records->peekErrorMessage().isEmpty()) {
        modMessages::showErrorMsg(records->readErrorMessage());
        fillRecordsGrid(m_settings.get(), 2);
        return;
    }
    const clsDBFilter *filter = m_settings->getDBFilterForEditing();
    // When the records are sorted by the field just changed, this one may belong elsewhere.
    // Changing the cell alone would leave it in the wrong place.
    if (filter->getApplySortCondition() && filter->isSortFieldPresent(fieldName)) {
        fillRecordsGrid(m_settings.get(), 2);
        return;
    }
    if (modDBDataTypes::isBinaryDataType(type))
        fillRecordsGrid(m_settings.get(), 4);
    else
        updateRecordsGridCell(values.value(0), row, col, type);
}

void frmDBEditor::updateRecordsGridCell(const QVariant &value, int32_t row, int32_t col,
                                        int32_t type) {
    QString text;
    // The text must have the same form as when the grid was filled, because isCellValueChanged
    // compares the next edit with it.
    if (modDBDataTypes::isBooleanDataType(type))
        text = modStringHandler::formatBoolean(value.toBool());
    else if (modDBDataTypes::isDateDataType(type))
        text = modLocale::formatGeneralDate(value); // as the grid shows every date
    else
        text = value.isNull() ? QString() : modLocale::formatNumber(value);
    modFlexGrid::setCellText(msgRecords, row, col, text);
}

void frmDBEditor::msgRecords_DblClick(int32_t row) {
    if (!m_recordsEditable || row < 1 || row >= msgRecords->rows()) return;
    m_currentRow = row;
    if (m_currentCol < 1) m_currentCol = 1;
    // The row is selected here because a double click on its number does not go through the cell's
    // click handler, and editRecord works on the grid's selected row.
    selectCell(m_currentRow, m_currentCol);
    if (isNewRecordRow(row))
        addRecord();
    else
        editRecord();
}

void frmDBEditor::addRecord() {
    if (!m_document || !m_settings) return;
    // Text in an open cell is saved before the dialog opens. It may itself add a record, and the
    // dialog should start from the table as it then is.
    closeCellEditor();
    const QString table = selectedTable();
    if (table.isEmpty()) return;
    if (!m_recordsEditable) {
        modMSGDB::showRecordsCannotBeModifiedMsg();
        return;
    }
    const auto records = m_settings->getDBRecordsetForEditing();
    if (!records) return;
    try {
        frmRecord dialog(this);
        // Each record added shows at once, on the last page unless a sort places it.
        dialog.setRecordsChanged(
            [this](int reason) { fillRecordsGrid(m_settings.get(), int32_t(reason)); });
        dialog.initializeAdd(m_document, m_settings.get(), records, table);
        common::runDialog(dialog);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("addRecord"), 5);
    }
    // Whether the dialog added records, was cancelled or failed, the focus ends on the bottom row,
    // the one for a new record, at its first column.
    m_currentRow = msgRecords->rows() - 1;
    m_currentCol = 1;
    synchronizeSelectedCell();
    scrollCellIntoView(m_currentRow, m_currentCol);
    msgRecords->setFocus();
}

void frmDBEditor::editRecord() {
    if (!m_settings) return;
    closeCellEditor();
    const QString table = selectedTable();
    if (table.isEmpty() || !m_recordsEditable) return;
    // Remembered before the dialog opens, since a refill during the dialog can change both the
    // selection and the number of rows.
    const int32_t row = msgRecords->rowSel();
    if (row < 1) {
        modMSGDB::showSelectRowToEditMsg();
        return;
    }
    const auto records = m_settings->getDBRecordsetForEditing();
    if (!records) return;
    if (!records->containsRecords()) {
        modMSGDB::showTableHasNoRecordsMsg();
        return;
    }
    const int32_t record = modFlexGrid::getRowHeaderNumber(msgRecords, row);
    // The row for a new record has no number, so there is nothing to edit, and no message is shown
    // for it.
    if (record == 0) return;
    try {
        frmRecord dialog(this);
        dialog.setRecordsChanged(
            [this](int reason) { fillRecordsGrid(m_settings.get(), int32_t(reason)); });
        dialog.initializeEdit(m_document, m_settings.get(), records, table, record);
        common::runDialog(dialog);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("editRecord"), 5);
    }
    m_currentCol = 1;
    // A refill normally leaves a usable row. Only when that lies outside the grid is the row from
    // before the dialog taken.
    if (m_currentRow < 1 || m_currentRow >= msgRecords->rows()) m_currentRow = row;
    synchronizeSelectedCell();
    scrollCellIntoView(m_currentRow, m_currentCol);
    msgRecords->setFocus();
}

void frmDBEditor::deleteRecord() {
    if (!m_settings) return;
    closeCellEditor();
    if (selectedTable().isEmpty()) {
        modMSGDB::showSelectTableBeforeDeletingRecordsMsg();
        return;
    }
    const int32_t row = msgRecords->rowSel();
    // The bottom row is the one for a new record. It is tested before the missing selection, so
    // that deleting on it does nothing, without a message.
    if (row == msgRecords->rows() - 1) return;
    if (row < 1) {
        modMSGDB::showSelectRowBeforeDeletingRecordsMsg();
        return;
    }
    const auto records = m_settings->getDBRecordsetForEditing();
    if (!records) return;
    if (!records->containsRecords()) {
        modMSGDB::showTableHasNoRecordsMsg();
        return;
    }
    if (!modMSGDB::showDeleteRecordMsg()) return;
    // The user has agreed by now. The header's number names the record in the whole set, so the
    // right one goes on any page.
    if (!records->deleteRecord(modFlexGrid::getRowHeaderNumber(msgRecords, row)) &&
        !records->peekErrorMessage().isEmpty())
        modMessages::showErrorMsg(records->readErrorMessage());
    // Refilled whether or not the deletion worked, so the grid shows what the table holds; reason
    // 3 keeps the selection near the deleted row.
    fillRecordsGrid(m_settings.get(), 3);
}
