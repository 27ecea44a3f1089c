/*
 * Translates between a composed UCC/EAN-128 string and a grid with one element a row, and holds
 * the rules for adding, dropping and checking rows. Row 0 is the header, so data starts at row 1
 * and an empty grid still has two rows. Writing splits the string at each "(" and reading joins
 * column 0 again, while the operators in column 1 never enter the result. Separate helpers work
 * out where the in-place editor moves next and carry the Code 128 code set between a combo box and
 * the barcode object.
 */
#include "modUcc128Grid.h"
#include "text/modL10.h"

#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeCode128.h"
#include "database/widgets/FlexGrid.h"
#include "database/widgets/modFlexGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <algorithm>

namespace modUcc128Grid {
namespace {
constexpr int32_t kCombineWidth = 750;
constexpr int32_t kAlignLeftCentre = 1;
constexpr int32_t kCode128 = 8, kUcc128 = 12;
} // namespace

void initializeUcc128Grid(FlexGrid *grid) {
    if (!grid) return;
    grid->setRows(2);
    grid->setCols(2);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    modFlexGrid::setColumnHeader(
        grid, 0, modL10::localizeString(QStringLiteral("UCC/EAN 128") + QStringLiteral(" Data")));
    modFlexGrid::setColumnHeader(grid, 1, modL10::localizeString(QStringLiteral("Combine")));
    // "Combine" takes its width (its caption's, where a language makes that wider), the data
    // whatever the grid's viewport leaves, so that both captions show whole inside the grid.
    modFlexGrid::setColWidth(grid, 1, kCombineWidth);
    modFlexGrid::setColWidth(grid, 0, std::max(0, grid->widthTwips() - grid->colWidth(1) - 100));
    // The view column is looked up because it may differ from the grid's column number; a negative
    // answer leaves the width just set. Stretching makes the data column follow later changes of
    // the grid's width.
    if (const int data = grid->viewColumn(0); data >= 0)
        grid->horizontalHeader()->setSectionResizeMode(data, QHeaderView::Stretch);
    modFlexGrid::setColAlignment(grid, 0, kAlignLeftCentre);
    modFlexGrid::setColAlignment(grid, 1, kAlignLeftCentre);
}

QString getLogicalOperatorText(int32_t code) {
    switch (code) {
    case OperatorEnd:
        return QStringLiteral("END");
    case OperatorAnd:
        return QStringLiteral("AND");
    default:
        return QString();
    }
}

void writeUcc128DataToGrid(FlexGrid *grid, const QString &data) {
    if (!grid || data.isEmpty()) return;
    // Cutting back to the header discards the old elements, so the loop can append from row 1.
    grid->setRows(1);
    // "(01)123(10)AB" splits into "", "01)123" and "10)AB". The empty piece is skipped and "(" is
    // put back, giving "(01)123" with AND and "(10)AB", whose AND becomes END below.
    for (const QString &piece : data.split(u'(')) {
        if (piece.isEmpty()) continue;
        const int32_t row = grid->rows();
        grid->setRows(row + 1);
        modFlexGrid::setCellText(grid, row, 0, u'(' + piece);
        modFlexGrid::setCellText(grid, row, 1, getLogicalOperatorText(OperatorAnd));
    }
    // Data made of nothing but "(" yields no element, so the single empty row is restored for the
    // user to type in.
    if (grid->rows() == 1)
        grid->setRows(2);
    else
        modFlexGrid::setCellText(grid, grid->rows() - 1, 1, getLogicalOperatorText(OperatorEnd));
}

QString readUcc128DataFromGrid(const FlexGrid *grid) {
    QString data;
    if (!grid) return data;
    for (int32_t row = 1; row < grid->rows(); ++row) data += grid->textMatrix(row, 0);
    return data;
}

void applyLogicalOperator(FlexGrid *grid, int32_t row, int32_t code) {
    if (!grid || row < 1) return;
    if (code == OperatorAnd) {
        // AND on row 1 of a two-row grid makes three rows. On a row that already has a successor
        // it changes nothing.
        if (row + 1 >= grid->rows()) grid->setRows(row + 2);
    } else if (grid->rows() >= row) {
        // Row numbers start at the header, so keeping rows 0 to row takes row + 1 rows: END on row
        // 1 of four leaves two.
        grid->setRows(row + 1);
    }
}

// True only for the header plus one row whose cells are all empty; an operator alone already
// counts as content.
bool noUcc128DataSpecified(const FlexGrid *grid) {
    if (!grid || grid->rows() != 2) return false;
    for (int32_t col = 0; col < grid->cols(); ++col)
        if (!grid->textMatrix(1, col).isEmpty()) return false;
    return true;
}

bool isMandatoryUcc128Specified(const FlexGrid *grid, int32_t row) {
    return grid && !grid->textMatrix(row, 0).isEmpty();
}

void completeLogicalOperator(FlexGrid *grid, int32_t row) {
    if (grid && grid->textMatrix(row, 1).isEmpty())
        modFlexGrid::setCellText(grid, row, 1, getLogicalOperatorText(OperatorEnd));
}

// Checks and completes in one pass, which is why the grid is not const. When a row fails, the rows
// above it have already had their empty operators filled.
bool isSufficientUcc128DataSpecified(FlexGrid *grid) {
    if (!grid) return false;
    for (int32_t row = 1; row < grid->rows(); ++row) {
        if (!isMandatoryUcc128Specified(grid, row)) return false;
        completeLogicalOperator(grid, row);
    }
    return true;
}

bool isNavigationKey(int32_t keyCode, int32_t shift) {
    return (keyCode == kKeyTab && (shift == 0 || shift == 1)) ||
           (keyCode == kKeyEnter && shift == 0);
}

void getNextCell(int32_t rows, int32_t cols, int32_t keyCode, int32_t shift, int32_t &row,
                 int32_t &col) {
    if (rows < 2 || cols < 1) return;
    // Tab is turned into an arrow by its shift state; Enter moves right like a plain Tab.
    if (keyCode == kKeyTab) keyCode = shift == 1 ? kKeyLeft : kKeyRight;
    if (keyCode == kKeyLeft)
        --col;
    else if (keyCode == kKeyRight || keyCode == kKeyEnter)
        ++col;
    // A row outside the data is brought back first: one past the end becomes row 1, the header
    // becomes the last row.
    if (row == rows) row = 1;
    if (row == 0) row = rows - 1;
    // With 3 rows and 2 columns, Tab from (1, 1) goes to (2, 0) and from (2, 1) to (1, 0), while
    // Shift+Tab from (1, 0) goes to (2, 1).
    if (col == cols) {
        col = 0;
        row = row + 1 == rows ? 1 : row + 1;
    } else if (col == -1) {
        col = cols - 1;
        row = row == 1 ? rows - 1 : row - 1;
    }
}

namespace {
// Null for a missing barcode and for one whose object is of another class, so callers need a
// single test.
std::shared_ptr<clsBarcodeCode128> code128Of(const clsBarcode *barcode) {
    return barcode ? std::dynamic_pointer_cast<clsBarcodeCode128>(barcode->getBarcodeObject())
                   : nullptr;
}
} // namespace

bool isCode128Type(const clsBarcode *barcode) {
    return barcode && (barcode->getCodeType() == kCode128 || barcode->getCodeType() == kUcc128);
}

void writeCode128CodeSetToUI(QComboBox *codeSets, QLabel *caption, const clsBarcode *barcode) {
    if (!codeSets) return;
    // Filling the list from the barcode must not look like a choice by the user, so its signals
    // are held back until the function returns.
    const QSignalBlocker quiet(codeSets);
    if (const auto symbology = code128Of(barcode))
        codeSets->setCurrentIndex(symbology->getCode128CodeSet());
    const bool visible = isCode128Type(barcode);
    codeSets->setVisible(visible);
    if (caption) caption->setVisible(visible);
}

void readCode128CodeSetFromUI(const QComboBox *codeSets, clsBarcode *barcode) {
    if (!codeSets || !isCode128Type(barcode)) return;
    // A combo box without a selection reports -1, which is stored as 0, the Auto entry.
    if (const auto symbology = code128Of(barcode))
        symbology->setCode128CodeSet(std::max(0, codeSets->currentIndex()));
}
} // namespace modUcc128Grid
