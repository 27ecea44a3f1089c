// The record range selector: the records of the linked table, as the control's own filter and
// sort order deliver them, one page at a time in a grid; with selection switched on the user
// chooses the records to print by dragging over rows (Shift extends from the last anchor), by
// typing a list such as "2,5-9,12", or with Select All and Unselect All, and may change the
// filter through Filter & Sort. A record number is the 1-based position of a record in the
// filtered and sorted records. The control owns its selection and filter; the host copies them
// when the user accepts.
#pragma once
#include "ui_ucRecordRangeSelector.h"

#include "database/clsDBFilter.h"
#include "database/clsSelectionList.h"
#include "foundation/clsPageNavigation.h"

#include <QWidget>
#include <functional>
#include <memory>

class clsDBConnection;
class clsDBSettings;

class ucRecordRangeSelector : public QWidget {
    Q_OBJECT
public:
    // The filter and sort dialog on the linked table, the connection and the filter: true after
    // OK, with the edited filter copied into the given one.
    using FilterDialog = std::function<bool(
        const QString &table, std::shared_ptr<clsDBConnection> connection, clsDBFilter *filter)>;
    static void setFilterDialog(FilterDialog dialog);

    explicit ucRecordRangeSelector(QWidget *parent = nullptr);
    ~ucRecordRangeSelector() override;

    // The settings are held (shared with the host), the filter copied; then the records are
    // counted and the current page shown. Nothing when either is missing.
    void setDBSettings(clsDBSettings *settings, const clsDBFilter *filter);
    void setSelectRecords(const clsSelectionList *selection);
    void refreshRecordSet();
    // The control's own objects, not copies.
    clsSelectionList *getSelectedRecords() { return &m_selection; }
    clsDBFilter *getDBFilter() { return &m_dbFilter; }
    void enableRecordSelection();
    void disableRecordSelection();
    QList<QWidget *> getControls();
    const clsPageNavigation &pager() const { return m_pageNavigation; }

    // The user's actions, as the widgets deliver them.
    void cmdSelectAll_Click();
    void cmdUnselectAll_Click();
    void cmdNextPage_Click();
    void cmdPreviousPage_Click();
    void cmdFilter_Click();
    void applyRangeText();
    // Mouse selection on grid rows (rows of the grid, from 1); shift is exactly Shift alone.
    void gridMouseDown(int row, bool shift);
    void gridMouseMove(int row);
    void gridMouseUp(bool shift);
    void shiftReleased();

    Ui::ucRecordRangeSelector ui;

signals:
    void selectionChanged(clsSelectionList *selection);
    void filterChanged(clsSelectionList *selection, clsDBFilter *filter);
    void focusChanged(bool hasFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void reloadRecords();
    void fillPage();
    void paintSelection(const clsSelectionList &list);
    void applyRowDrag(int anchor, int current, clsSelectionList &list, bool shift);
    void previewDrag(bool shift);
    void updatePageButtons();
    void updateSelectButtons(const clsSelectionList &list);
    void showFilterButton(bool show);
    void showSelectionControls(bool show);
    int gridRowAt(int y) const;

    clsSelectionList m_selection;
    clsDBSettings *m_dbSettings = nullptr;
    clsDBFilter m_dbFilter;
    clsPageNavigation m_pageNavigation;
    bool m_selectionEnabled = true;
    int m_anchorRow = 1;
    int m_currentRow = 1;
    bool m_shiftReleasePending = false;
    bool m_dragging = false;
    bool m_applyingText = false;
};
