// The "Filter & Sort" dialog: which records of one table are used and in which order. Either
// conditions (a grid of filter criteria and a grid of sort keys, each switched on by its check
// box, the statement they make shown read-only) or a custom SQL statement typed by the user. It
// borrows the caller's open connection and hands back a new filter built from its controls.
// Both grids are edited in place: an editor is laid over the cell being edited, writes every
// change into the cell at once, and Tab, Shift+Tab and Enter move it from cell to cell.
#pragma once
#include "ui_frmDBFilter.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class QComboBox;
class clsDBConnection;
class clsDBFilter;
class clsDBRecordset;
class clsEventQueue;
class FlexGrid;

class frmDBFilter : public QDialog {
    Q_OBJECT
public:
    explicit frmDBFilter(QWidget *parent = nullptr);
    ~frmDBFilter() override;

    // Keeps the connection (an unopened one of its own when none is given) and shows the filter.
    void initializeFilterData(std::shared_ptr<clsDBConnection> &connection,
                              const clsDBFilter *filter);
    // -1 after an accepted OK, 0 otherwise.
    int16_t getExitStatus() const { return m_exitStatus; }
    // A new filter from the controls as they are now.
    std::unique_ptr<clsDBFilter> getDBFilter();
    // The statement box shows the statement of the current conditions.
    void synchronizeSQLStatement();

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // The row's ADO data type, kept with the filter grid's row.
    int getFilterRowDataType(int32_t row) const;

    Ui::frmDBFilter ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct EditCell {
        int32_t row = 0;
        int32_t col = 0;
    };
    enum class Grid { Filter, Sort };

    // Frame.
    void displayDBFilter(const clsDBFilter *filter);
    void readDBFilterFromControls(clsDBFilter &filter);
    void setCustomQueryMode(bool custom);
    void enableCriteriaGrid(FlexGrid *grid, bool enabled);
    bool noCriteriaSpecified(const FlexGrid *grid) const;
    // False at the first row without a field, a comparison or a value, saying which in
    // incomplete when given.
    bool isSufficientFilterCriteriaSpecified(QString *incomplete = nullptr);
    bool isSufficientSortCriteriaSpecified();
    bool isFilterCriteriaValid(clsDBFilter *filter);
    bool isSortCriteriaValid(clsDBFilter *filter);
    bool isDBFilterApplicable();
    bool isCustom() const;
    std::shared_ptr<clsDBRecordset> fetchFieldsRecordset(const clsDBFilter &filter);

    // Filter grid.
    void initializeFilterCriteriaGrid();
    void fillFilterCriteriaGrid(const clsDBFilter &filter);
    void readFilterCriteriaFromGrid(clsDBFilter &filter);
    void displayFilterCriteriaEditControl(int32_t row, int32_t col);
    void displayFieldEditText(int32_t row, int32_t col);
    void fillCompareMethodBox(int dataType, const QString &currentText);
    bool isValidFieldValue(int dataType, int32_t row, int32_t col) const;
    void hideFilterEditControls();
    void cboFieldNames_Click();
    void cboLogicalOperation_Click();
    void txtEditField_KeyUp();
    void txtEditField_LostFocus();
    // Takes the value typed for a number field: a number of the field's type, in its range, as
    // typed (either decimal separator); anything else is refused naming what the field takes,
    // the value the cell held put back. False when refused.
    bool takeEditFieldValue();

    // Sort grid.
    void initializeSortCriteriaGrid();
    void fillSortCriteriaGrid(const clsDBFilter &filter);
    void readSortCriteriaFromGrid(clsDBFilter &filter);
    void displaySortCriteriaEditControl(int32_t row, int32_t col);
    void hideSortEditControls();
    void cboSortLogicalOperator_Click();

    // In-place editing shared by both grids.
    void displayComboEditControl(FlexGrid *grid, QComboBox *combo, int32_t col, int32_t row);
    void placeOverCell(FlexGrid *grid, QWidget *editor);
    void hideEditControl(QWidget *editor);
    void suspendDefaultButtons(bool suspend);
    void releaseDefaultButton();
    void selectCell(FlexGrid *grid, int32_t row, int32_t col);
    void selectValidCell(FlexGrid *grid, int32_t &row, int32_t &col);
    void scrollCellIntoView(FlexGrid *grid, int32_t row, int32_t col);
    void displayEditControlForNavigation(Grid which, int keyCode, int shift, QWidget *editor);
    void comboPicked(QComboBox *combo);
    void openEditorOfGrid(Grid which, int32_t row, int32_t col);
    Grid gridOfEditor(const QObject *editor) const;
    FlexGrid *gridOf(Grid which) const;
    EditCell &editCellOf(Grid which);
    bool isEditor(const QObject *object) const;

    int16_t m_exitStatus = 0;
    std::shared_ptr<clsDBConnection> m_connection;
    QString m_targetTable;
    std::shared_ptr<clsEventQueue> m_fillLock;
    std::shared_ptr<clsEventQueue> m_hideLock;
    EditCell m_filterCell;
    EditCell m_sortCell;
    QString m_valueHeld; // the value cell's text when its editor opened or last took a value
    bool m_okIsDefault = true;
    bool m_cancelIsCancel = true;
};
