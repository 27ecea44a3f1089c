// The UCC/EAN-128 element grid as data: one element "(" AI ")" data a row in column 0, its
// operator ("AND" another element follows, "END" or "" the last) in column 1. The composed data
// is the elements one after the other; the operators only decide how many rows there are.
#pragma once
#include <QString>
#include <cstdint>

class FlexGrid;
class clsBarcode;
class QComboBox;
class QLabel;

namespace modUcc128Grid {
enum LogicalOperator : int32_t { OperatorNone = 0, OperatorEnd = 1, OperatorAnd = 2 };
constexpr int kKeyTab = 9, kKeyEnter = 13, kKeyEscape = 27, kKeyLeft = 37, kKeyRight = 39;

// Header "UCC/EAN 128 Data" and "Combine", widths and alignments; one empty row.
void initializeUcc128Grid(FlexGrid *grid);
// "", "END", "AND" for 0, 1, 2; "" for any other code.
QString getLogicalOperatorText(int32_t code);
// One row an element, "AND" on each but the last, which gets "END"; "" leaves the grid alone.
void writeUcc128DataToGrid(FlexGrid *grid, const QString &data);
QString readUcc128DataFromGrid(const FlexGrid *grid);
// The operator chosen on a row: "" and "END" drop the rows below it, "AND" on the last row
// appends one empty row.
void applyLogicalOperator(FlexGrid *grid, int32_t row, int32_t code);

// The checks of the grid's content: one row with nothing in it; a row without an element
// (empty operators of the rows that pass become "END").
bool noUcc128DataSpecified(const FlexGrid *grid);
bool isSufficientUcc128DataSpecified(FlexGrid *grid);
bool isMandatoryUcc128Specified(const FlexGrid *grid, int32_t row);
void completeLogicalOperator(FlexGrid *grid, int32_t row);

// Tab (shift state 0 or 1) and Enter (no modifier) move the in-place editor.
bool isNavigationKey(int32_t keyCode, int32_t shift);
// The cell Tab, Shift+Tab or Enter goes to from (row, col), wrapping from the last cell to the
// first data row and back.
void getNextCell(int32_t rows, int32_t cols, int32_t keyCode, int32_t shift, int32_t &row,
                 int32_t &col);

// The Code 128 code set list (0 Auto, 1 A, 2 B, 3 C) of Code 128 and UCC/EAN 128 barcodes.
bool isCode128Type(const clsBarcode *barcode);
void writeCode128CodeSetToUI(QComboBox *codeSets, QLabel *caption, const clsBarcode *barcode);
void readCode128CodeSetFromUI(const QComboBox *codeSets, clsBarcode *barcode);
} // namespace modUcc128Grid
