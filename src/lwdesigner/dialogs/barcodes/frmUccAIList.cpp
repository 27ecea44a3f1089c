#include "frmUccAIList.h"

#include "FlexGridList.h"
#include "barcode/object/clsUccAIDB.h"
#include "database/widgets/FlexGrid.h"
#include "database/widgets/modFlexGrid.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "platform/ui/HelpService.h"
#include "text/widgets/modL10Forms.h"

#include <QMouseEvent>
#include <algorithm>

namespace {
constexpr int kHelpContext = 60;
} // namespace

frmUccAIList::frmUccAIList(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    // Laid out as the table leaves it without rows: the header and one empty row.
    ui.msgAI->setRows(2);
    ui.msgAI->setCols(2);
    ui.msgAI->setFixedRows(1);
    ui.msgAI->setFixedCols(0);
    ui.msgAI->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.msgAI->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.msgAI->viewport()->installEventFilter(this);
    connect(ui.cmdOk, &QPushButton::clicked, this, &frmUccAIList::cmdOk_Click);
    connect(ui.cmdCancel, &QPushButton::clicked, this, &frmUccAIList::cmdCancel_Click);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmUccAIList::cmdHelp_Click);
    connect(ui.msgAI, &QAbstractItemView::doubleClicked, this, &frmUccAIList::cmdOk_Click);
    m_okClicked = false;
    // The identifiers and their titles are GS1's, as its syntax dictionary writes them.
    ui.msgAI->setProperty("DNTColumns", QStringLiteral("0,1"));
    modL10::localizeForm(this);
}

void frmUccAIList::initializeUI(const QString &code) {
    const std::shared_ptr<clsUccAIDB> table = modMisc::getUccAIDB();
    if (!table) return;
    m_aiCode = code.isEmpty() ? QStringLiteral("00") : code;
    FlexGridList list(ui.msgAI);
    table->fillGridWithAIs(&list, m_aiCode);
    // No row holds the AI: the first identifier is offered rather than the header, whose text
    // is no AI.
    if (ui.msgAI->row() < 1 && ui.msgAI->rows() > 1) selectRow(1);
}

void frmUccAIList::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    modFlexGrid::setColWidth(ui.msgAI, 1,
                             std::max(0, ui.msgAI->widthTwips() - ui.msgAI->colWidth(0) - 200));
}

void frmUccAIList::selectRow(int row) {
    FlexGrid *grid = ui.msgAI;
    grid->setRow(row);
    grid->setCol(0);
    grid->setRowSel(row);
    grid->setColSel(1);
}

void frmUccAIList::cmdOk_Click() {
    const int row = ui.msgAI->row();
    if (row < 1) return;
    const QString code = ui.msgAI->textMatrix(row, 0);
    const std::shared_ptr<clsUccAIDB> table = modMisc::getUccAIDB();
    const std::shared_ptr<clsUccAIRow> spec = table ? table->getAISpec(code) : nullptr;
    if (!spec || spec->getAI() != code) return;
    m_okClicked = true;
    m_aiCode = code;
    saveAIPreference();
    accept();
}

void frmUccAIList::saveAIPreference() const {
    if (const std::shared_ptr<clsPreferences> preferences = modMisc::getPreferences())
        preferences->setAI(m_aiCode);
}

void frmUccAIList::cmdCancel_Click() {
    m_okClicked = false;
    reject();
}

void frmUccAIList::cmdHelp_Click() {
    ui::showContextHelp(kHelpContext);
}

bool frmUccAIList::eventFilter(QObject *watched, QEvent *event) {
    // Dragging with the left button held moves the current row with the pointer; the header
    // row is never taken.
    if (watched == ui.msgAI->viewport() && event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            const QModelIndex index = ui.msgAI->indexAt(mouse->position().toPoint());
            const int row = index.isValid() ? index.row() + ui.msgAI->fixedRows() : 0;
            if (row >= 1 && row != ui.msgAI->row()) selectRow(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
