// The "Database Editor": the tables of the data source a document is linked to (left column),
// the fields of the chosen table ("&Fields" tab) and its records, one page at a time ("&Records"
// tab), each cell edited in place. It works on its own copy of the document's database settings,
// sharing the document's open connection: tables, fields and records change in the data source
// at once; the copy goes back into the document's settings when the window closes.
#pragma once
#include "ui_frmDBEditor.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QVariant>
#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class FlexGrid;
class clsDBAddress;
class clsDBConnection;
class clsDBSettings;
class clsDocument;
class clsEventQueue;
class clsPageNavigation;

// What a kind of data source lets the editor do with its tables and fields.
struct DBEditorPermissions {
    bool tableColumn = false;  // the table list is shown
    bool tableButtons = false; // tables can be added, renamed and deleted
    bool fieldFrame = false;   // the field-button frame is shown (buttons or the message)
    bool fieldButtons = false; // fields can be added, renamed and deleted
};

class frmDBEditor : public QDialog {
    Q_OBJECT
public:
    explicit frmDBEditor(QWidget *parent = nullptr);
    ~frmDBEditor() override;

    static DBEditorPermissions getPermissions(const clsDBAddress &address);

    clsDBSettings *getDBSettings() const { return m_settings.get(); }
    void initializeEditor(const std::shared_ptr<clsDocument> &document);
    bool addTable(const QString &tableName);
    // fieldType: the ADO type asked for; on success the one the data source reports.
    bool addField(const QString &tableName, const QString &fieldName, int32_t &fieldType,
                  int32_t fieldSize);
    void writeValuesToRecordsTab(clsDBSettings *settings);
    // Reasons: 0 fresh display, 1 record added, 2 record edited, 3 record deleted, 4 in place.
    void fillRecordsGrid(clsDBSettings *settings, int32_t reason);
    void refreshTablesTab(clsDBSettings *settings, const QString &tableName);
    void refreshFieldsTab(clsDBSettings *settings, const QString &tableName);
    void refreshRecordsTab(clsDBSettings *settings, const QString &tableName);

    // Handlers of the window's controls, as a user's actions reach them.
    void lblRefresh_Click();
    void cmdTableToggle_Click();
    void lstTables_Click();
    void promptForTable();
    void editTable();
    void deleteTable();
    void cmdAddField_Click();
    void editField();
    void deleteField();
    void cmdFilter_Click();
    void cmdPreviousPage_Click();
    void cmdNextPage_Click();
    void chkShowThumbNails_Click();
    // The record dialog on the table: a new record ("&Add", or a double click on the blank row
    // under the records) or the selected one ("&Edit", or a double click on a record's row).
    void addRecord();
    void editRecord();
    void msgRecords_DblClick(int32_t row);
    void deleteRecord();
    // Opens the editor of the grid's current cell (a click, Enter or Space on the grid).
    void displayFieldEditText();

    // Status panels by key: "TABLE_NAME", "FILTER_AND_SORT_STATUS", "RECORD_POSITION",
    // "SHOW_THUMBNAILS".
    QString statusText(const QString &key) const;
    bool isStatusPanelShown(const QString &key) const;
    bool isStatusPanelEnabled(const QString &key) const;

    // The controls, named as the window names them: those of the form, then the status bar's
    // check box and the editors laid over a cell of the records grid, made by the window itself.
    Ui::frmDBEditor ui;
    QListWidget *&lstTables = ui.lstTables;
    QFrame *&fraTables = ui.fraTables;
    QFrame *&fraTablesButtons = ui.fraTablesButtons;
    QPushButton *&cmdAddTable = ui.cmdAddTable;
    QPushButton *&cmdRenameTable = ui.cmdRenameTable;
    QPushButton *&cmdDeleteTable = ui.cmdDeleteTable;
    QPushButton *&cmdTableToggle = ui.cmdTableToggle;
    QTabWidget *&sstOptions = ui.sstOptions;
    QFrame *&fraFieldsTab = ui.fraFieldsTab;
    QLabel *&lblFieldsTabMessage = ui.lblFieldsTabMessage;
    QFrame *&fraFieldButtons = ui.fraFieldButtons;
    QPushButton *&cmdAddField = ui.cmdAddField;
    QPushButton *&cmdRenameField = ui.cmdRenameField;
    QPushButton *&cmdDeleteField = ui.cmdDeleteField;
    QLabel *&lblFieldsButtonMessage = ui.lblFieldsButtonMessage;
    FlexGrid *&msgFields = ui.msgFields;
    QFrame *&fraRecordsTab = ui.fraRecordsTab;
    QLabel *&lblRecordsTabMessage = ui.lblRecordsTabMessage;
    FlexGrid *&msgRecords = ui.msgRecords;
    QFrame *&fraRecordsFilter = ui.fraRecordsFilter;
    QPushButton *&cmdFilter = ui.cmdFilter;
    QPushButton *&cmdPreviousPage = ui.cmdPreviousPage;
    QPushButton *&cmdNextPage = ui.cmdNextPage;
    QFrame *&fraRecords = ui.fraRecords;
    QPushButton *&cmdAddRecord = ui.cmdAddRecord;
    QPushButton *&cmdEditRecord = ui.cmdEditRecord;
    QPushButton *&cmdDeleteRecord = ui.cmdDeleteRecord;
    QLabel *&lblRefresh = ui.lblRefresh;
    QCheckBox *chkShowThumbNails = nullptr; // on the status bar
    QLineEdit *txtEditField = nullptr;
    QComboBox *cboBoolean = nullptr;
    QPushButton *cmdBrowse = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct PendingEdit {
        int32_t row = 0;
        int32_t col = 0;
        int32_t type = 0;
    };

    void buildControls();
    void sizeFieldColumns();
    void Form_Unload();
    void writeValuesToUI(clsDBSettings *settings);
    QString getEditorCaption(clsDBSettings *settings) const;
    void toggleTableList();
    void showTableNameStatus(const QString &text);
    void showFilterAndSortStatus(const QString &text);
    void showRecordPositionStatus(const QString &text);
    void showRecordPositionStatus(int32_t first, int32_t last, int32_t count);
    void showThumbnailsStatus(bool enabled);
    void refreshFilterAndSortStatus();
    std::shared_ptr<clsDBConnection> getEditorConnection(clsDBSettings *settings) const;
    bool isWritableAccessDataSource(clsDBSettings *settings) const;
    bool isDataSourceWritable(clsDBSettings *settings) const;
    void refreshTableUIControls(clsDBSettings *settings, const QString &tableName);
    void refreshFieldsTabForTableName(clsDBSettings *settings, const QString &tableName);
    void showFieldsTabMessage(bool show, const QString &text);
    void refreshFieldButtons(clsDBSettings *settings);
    int32_t selectedFieldRow() const;
    QString selectedTable() const;

    void refreshRecordsTabForTableName(clsDBSettings *settings, const QString &tableName);
    void showRecordsTabMessage(bool show, const QString &text);
    void fillRecordsPage(clsDBSettings *settings);
    void refreshRecordButtons();
    void refreshEditDeleteRecordButtons();
    void synchronizeSelectedCell();
    void selectCell(int32_t row, int32_t col);
    void scrollCellIntoView(int32_t row, int32_t col);
    bool areRecordsEditable(clsDBSettings *settings);

    void positionEditor(QWidget *editor, bool fullHeight, bool atRightEnd);
    bool isCellNavigationKey(int key, Qt::KeyboardModifiers modifiers) const;
    void getNextCellPosition(int key, Qt::KeyboardModifiers modifiers, int32_t &row,
                             int32_t &col) const;
    void moveToNextCell(int key, Qt::KeyboardModifiers modifiers);
    void endTextEdit();
    void closeCellEditor();
    void hideEditors();
    void cboBoolean_Activated();
    void cmdBrowse_Click();
    void writeCellValue(const QVariant &value);
    void updateTableRecords(QVariant value, int32_t row, int32_t col, int32_t type);
    bool isCellValueChanged(const QVariant &value, int32_t row, int32_t col, int32_t type);
    void updateRecordsGridCell(const QVariant &value, int32_t row, int32_t col, int32_t type);
    bool isNewRecordRow(int32_t row) const;
    QVariant getRecordFieldValue(int32_t record, const QString &fieldName);

    std::shared_ptr<clsDocument> m_document;
    std::unique_ptr<clsDBSettings> m_settings;
    std::shared_ptr<clsEventQueue> m_events;
    std::unique_ptr<clsPageNavigation> m_pages;
    QString m_currentTable;
    int32_t m_currentRow = 0;
    int32_t m_currentCol = 0;
    bool m_recordsEditable = false;
    bool m_pending = false;
    PendingEdit m_edit;
    bool m_unloaded = false;
    QElapsedTimer m_editorClicked; // since a click on a cell opened its editor
    QWidget *m_statusBar = nullptr;
    QLabel *m_statusPanels[4] = {};
};
