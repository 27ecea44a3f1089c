/*
 * Lets the user pick one special character from a grid and turns the pick into a tag for barcode
 * data. The constructor fills the grid through a small adapter, so the shared table code needs to
 * know only the IFlexGrid interface. Insert and a double click on a valid cell end in the same
 * handler, Cancel and Esc in another, and both record the outcome in m_exitStatus before closing.
 * The launcher at the end reads that flag first and asks for the current row only when it is set.
 */
#include "frmInsertCharacterCode.h"

#include "barcode/object/IFlexGrid.h"
#include "barcode/object/modCharacterTags.h"
#include "database/widgets/FlexGrid.h"
#include "foundation/modTaggedField.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/widgets/modL10Forms.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {
// The character table's filling goes through the grid operations it knows.
class GridOperations : public IFlexGrid {
public:
    explicit GridOperations(FlexGrid &grid) : m_grid(grid) {}
    void setRows(int rows) override { m_grid.setRows(rows); }
    void setCols(int cols) override { m_grid.setCols(cols); }
    void setFixedRows(int rows) override { m_grid.setFixedRows(rows); }
    void setFixedCols(int cols) override { m_grid.setFixedCols(cols); }
    void setTextMatrix(int row, int col, const QString &text) override {
        m_grid.setTextMatrix(row, col, text);
    }
    void setColAlignment(int col, int alignment) override {
        m_grid.setColAlignment(col, alignment);
    }
    void setColWidth(int col, int twips) override { m_grid.setColWidth(col, twips); }
    // Both sizes are handed over in twips, the unit setColWidth takes, so widths worked out from
    // them need no conversion.
    int width() const override { return m_grid.widthTwips(); }
    int height() const override { return m_grid.heightTwips(); }
    // The row asked for is ignored: one cell height stands for the whole grid.
    int rowHeight(int) const override { return m_grid.cellHeight(); }
    void setRow(int row) override { m_grid.setRow(row); }
    void setCol(int col) override { m_grid.setCol(col); }
    void setRowSel(int row) override { m_grid.setRowSel(row); }
    void setColSel(int col) override { m_grid.setColSel(col); }
    void setTopRow(int row) override { m_grid.setTopRow(row); }

private:
    FlexGrid &m_grid;
};
} // namespace

frmInsertSpecialChar::frmInsertSpecialChar(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui.cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this,
            [] { ui::showContextHelp(frmInsertSpecialChar::kHelpContext); });
    connect(ui.msgInsertSpecialChar, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) {
                if (index.isValid()) cmdInsert_Click();
            });
    // The adapter is a local that refers to the grid, so the filling has to be finished with it
    // when the call returns.
    GridOperations operations(*ui.msgInsertSpecialChar);
    modCharacterTags::fillSpecialCharGrid(&operations);
    modL10::localizeForm(this);
}

// Column 0 of the current row is the answer. Nothing here tells whether the user confirmed it, so
// callers check getExitStatus first.
QString frmInsertSpecialChar::getSelectedChar() const {
    return ui.msgInsertSpecialChar->textMatrix(ui.msgInsertSpecialChar->row(), 0);
}

void frmInsertSpecialChar::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1) {
        ui::showContextHelp(kHelpContext);
        return;
    }
    // Esc goes through the Cancel handler so that the flag and the dialog's result agree. Other
    // keys keep QDialog's handling, such as Enter for the default button.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmInsertSpecialChar::cmdInsert_Click() {
    m_exitStatus = true;
    accept();
}

void frmInsertSpecialChar::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}

namespace modDialogs {
QString showInsertSpecialCharDialog(QWidget *owner) {
    frmInsertSpecialChar dialog(owner);
    common::runDialog(dialog);
    // The flag starts as false, so a dialog closed without either button also ends here with "".
    if (!dialog.getExitStatus()) return {};
    const QString chosen = dialog.getSelectedChar();
    return chosen.isEmpty() ? QString() : modTaggedField::getSpecialCharTag(chosen);
}
} // namespace modDialogs
