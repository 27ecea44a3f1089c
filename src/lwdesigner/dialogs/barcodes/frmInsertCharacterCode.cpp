#include "frmInsertCharacterCode.h"

#include "barcode/object/IFlexGrid.h"
#include "barcode/object/modCharacterTags.h"
#include "database/widgets/FlexGrid.h"
#include "foundation/modTaggedField.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/widgets/modL10Forms.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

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
    int width() const override { return m_grid.widthTwips(); }
    int height() const override { return m_grid.heightTwips(); }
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
    setObjectName(QStringLiteral("frmInsertSpecialChar"));
    setWindowTitle(QStringLiteral("Insert Special Character"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    msgInsertSpecialChar = new FlexGrid(this);
    msgInsertSpecialChar->setObjectName(QStringLiteral("msgInsertSpecialChar"));
    msgInsertSpecialChar->setAccessibleName(QStringLiteral("Special characters"));
    msgInsertSpecialChar->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgInsertSpecialChar->setSelectionMode(QAbstractItemView::SingleSelection);
    msgInsertSpecialChar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgInsertSpecialChar->resize(420, 300);
    msgInsertSpecialChar->setMinimumSize(420, 300);
    layout->addWidget(msgInsertSpecialChar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    cmdInsert = button("cmdInsert", "Insert");
    cmdInsert->setDefault(true);
    cmdCancel = button("cmdCancel", "Cancel");
    cmdHelp = button("cmdHelp", "Help");
    layout->addLayout(buttons);
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { ui::showContextHelp(frmInsertSpecialChar::kHelpContext); });
    connect(msgInsertSpecialChar, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) {
                if (index.isValid()) cmdInsert_Click();
            });
    GridOperations operations(*msgInsertSpecialChar);
    modCharacterTags::fillSpecialCharGrid(&operations);
    // The first column names the characters as the barcode data writes them.
    msgInsertSpecialChar->setProperty("DNTColumns", QStringLiteral("0"));
    modL10::localizeForm(this);
}

QString frmInsertSpecialChar::getSelectedChar() const {
    return msgInsertSpecialChar->textMatrix(msgInsertSpecialChar->row(), 0);
}

void frmInsertSpecialChar::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1) {
        ui::showContextHelp(kHelpContext);
        return;
    }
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
    if (!dialog.getExitStatus()) return {};
    const QString chosen = dialog.getSelectedChar();
    return chosen.isEmpty() ? QString() : modTaggedField::getSpecialCharTag(chosen);
}
} // namespace modDialogs
