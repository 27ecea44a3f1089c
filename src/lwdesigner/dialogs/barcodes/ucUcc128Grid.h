// The UCC/EAN-128 data of a barcode edited as a table, for the barcode dialog's data page: one
// element a row, edited in the element dialog opened by an in-place "..." button over column 0,
// and an operator chosen in an in-place list over column 1. Tab, Shift+Tab and Enter move the
// editor from cell to cell (wrapping), Esc hides it and gives the grid the focus. While an
// editor is shown, Enter and Esc belong to it: the dialog's OK is not the default button and
// its Cancel not the cancel button (okIsDefault, cancelIsCancel).
#pragma once
#include "ui_ucUcc128Grid.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QPushButton;
class clsEventQueue;

class ucUcc128Grid : public QWidget {
    Q_OBJECT
public:
    explicit ucUcc128Grid(QWidget *parent = nullptr);
    ~ucUcc128Grid() override;

    // The dialog's OK button, whose default role the editors take while shown.
    void setDialogButtons(QPushButton *ok);
    // The dialog's own event lock: while it is held the grid's handlers do nothing.
    void setEventQueue(std::shared_ptr<clsEventQueue> queue);
    bool okIsDefault() const { return m_okIsDefault; }
    bool cancelIsCancel() const { return m_cancelIsCancel; }

    void writeUcc128DataToGrid(const QString &elements);
    QString readUcc128DataFromGrid() const;
    // The checks the barcode dialog runs before OK (it shows "Please verify the UCC/EAN 128
    // data." when the first answers true or the second false).
    bool noUcc128DataSpecified() const;
    bool isSufficientUcc128DataSpecified();

    // The editor of a cell: the button over column 0, the operator list over column 1.
    void showCellEditor(int32_t row, int32_t col);
    void hideCellEditor(QWidget *control);
    void hideCellEditors();
    bool isCellEditorVisible() const;
    // The cell whose editor is shown or about to be.
    int32_t editRow() const { return m_ucc128Row; }
    int32_t editCol() const { return m_ucc128Col; }

    // Opens the element dialog on the current row's element; OK there writes it into the cell.
    void cmdUcc128ModifyData_Click();
    // The operator picked in the list.
    void cboLogicalOperator_Click();

    Ui::ucUcc128Grid ui;

signals:
    // The composed data changed (an element or an operator): the check character is shown anew.
    void dataChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillLogicalOperationBox();
    void displayEditControlForNavigation(int32_t keyCode, int32_t shift, QWidget *control);
    void selectCell(int32_t &row, int32_t &col);
    void ensureCellVisible(int32_t row, int32_t col);
    void placeOverCell(QWidget *editor) const;
    void setGridKeyMode();
    void setEditingKeyMode(bool editing);
    void msgUcc128Data_DblClick();

    QPushButton *m_ok = nullptr;
    bool m_okIsDefault = true;
    bool m_cancelIsCancel = true;
    int32_t m_ucc128Row = 1;
    int32_t m_ucc128Col = 0;
    std::shared_ptr<clsEventQueue> m_eventQueue;
    std::shared_ptr<clsEventQueue> m_navigationEventQueue;
    std::shared_ptr<clsEventQueue> m_editorEventQueue;
};
