/*
 * Lays out and fills two kinds of FlexGrid: a three-column list of fields and a record grid with
 * one column per field. Cell texts go through modFlexGrid, while row and column counts are set on
 * the grid itself. initializeFieldsGrid has to come first for a field list, because fillFieldsGrid
 * and addFieldToGrid write to columns 0 to 2 without setting the column count. The grid's tag is
 * the state those two share: it tells whether row 1 holds a field or the message that there are
 * none.
 */
#include "modDatabaseGrids.h"

#include "FlexGrid.h"
#include "database/clsDBConnection.h"
#include "database/clsDBRecordset.h"
#include "database/clsField.h"
#include "foundation/clsArrayList.h"
#include "foundation/modDBDataTypes.h"
#include "modFlexGrid.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"
#include "text/modMSGDB.h"

namespace modDatabase {
namespace {
// Set by fillFieldsGrid with the message row and tested by addFieldToGrid, which then overwrites
// row 1 instead of appending.
const char *const kNoFieldsTag = "NO FIELDS";

// Turns painting off for the time of a bulk change and back to what it was.
class RedrawOff {
public:
    // The grid is read in the initializer list, before the body turns painting off, so the caller
    // must have ruled out a null grid.
    explicit RedrawOff(FlexGrid *grid) : m_grid(grid), m_redraw(grid->redraw()) {
        modFlexGrid::setRedraw(m_grid, false);
    }
    // Putting back the saved state rather than true lets these guards nest: the one in
    // mergeColumnsForMessageInFlexGrid finds painting already off during fillFieldsGrid and leaves
    // it off for the outer one to end.
    ~RedrawOff() { modFlexGrid::setRedraw(m_grid, m_redraw); }
    // A copy would restore painting a second time, at the end of its own life.
    RedrawOff(const RedrawOff &) = delete;
    RedrawOff &operator=(const RedrawOff &) = delete;

private:
    FlexGrid *m_grid;
    bool m_redraw;
};
} // namespace

void initializeFieldsGrid(FlexGrid *grid) {
    if (!grid) return;
    grid->setCols(3);
    grid->setRows(2);
    grid->setFixedCols(0);
    grid->setFixedRows(1);
    // Has to follow the row, column and fixed counts, which bound the cells it visits.
    resetCellFormats(grid, 1);
    // The three shares add up to this reduced width: a grid of 6360 twips leaves 6000, split into
    // 3000, 2000 and 1000.
    const double width = vb::cLng(double(grid->widthTwips() - 360));
    modFlexGrid::setColWidth(grid, 0, vb::cLng(width * 0.5));
    modFlexGrid::setColWidth(grid, 1, vb::cLng(width * (2.0 / 3.0) * 0.5));
    modFlexGrid::setColWidth(grid, 2, vb::cLng(width * (1.0 / 3.0) * 0.5));
    modFlexGrid::setColumnHeader(grid, 0, modL10::localizeString(QStringLiteral("Name")));
    modFlexGrid::setColumnHeader(grid, 1, modL10::localizeString(QStringLiteral("Type")));
    modFlexGrid::setColumnHeader(grid, 2, modL10::localizeString(QStringLiteral("Size")));
}

void writeFieldToGridRow(FlexGrid *grid, int32_t row, const clsField *field) {
    if (!grid) return;
    if (!field) {
        // fillFieldsGrid also gets here when a list item is not a clsField, so the row does not
        // keep text from an earlier fill.
        modFlexGrid::clearRow(grid, row);
        return;
    }
    modFlexGrid::setCellText(grid, row, 0, field->getFieldName());
    modFlexGrid::setCellText(grid, row, 1, modDBDataTypes::getDataTypeName(field->getFieldType()));
    // The cell is written for unsized types too, so that the size of a field shown here before
    // does not remain.
    modFlexGrid::setCellText(grid, row, 2,
                             modDBDataTypes::isSizedDataType(field->getFieldType())
                                 ? QString::number(field->getFieldSize())
                                 : QString());
}

void fillFieldsGrid(FlexGrid *grid, clsDBConnection *connection, const clsDBFilter *filter) {
    if (!grid || !connection || !filter || !connection->isConnectionOpen()) return;
    std::shared_ptr<clsArrayList> fields;
    if (const auto records = connection->fetchDBRecordset(filter)) fields = records->getFieldList();
    // An empty list is dropped so that it takes the same message branch as a failed fetch.
    if (fields && fields->getNumberOfItems() == 0) fields.reset();
    RedrawOff redraw(grid);
    if (!fields) {
        grid->setRows(2);
        mergeColumnsForMessageInFlexGrid(grid, true);
        const QString message = modMSGDB::getNoFieldsInTableMsg();
        // All three cells get the same text, so that the merged row reads as one message.
        for (int32_t col = 0; col < 3; ++col) modFlexGrid::setCellText(grid, 1, col, message);
        grid->setTag(QString::fromLatin1(kNoFieldsTag));
        return;
    }
    const int32_t count = fields->getNumberOfItems();
    // Row 0 is the header and the list counts from 1, so item i lands in row i: four fields need
    // five rows, 1 to 4 for the fields.
    grid->setRows(count + 1);
    mergeColumnsForMessageInFlexGrid(grid, false);
    for (int32_t i = 1; i <= count; ++i)
        writeFieldToGridRow(grid, i, dynamic_cast<const clsField *>(fields->getItem(i).get()));
    grid->setTag(QString());
}

void mergeColumnsForMessageInFlexGrid(FlexGrid *grid, bool merge) {
    if (!grid) return;
    RedrawOff redraw(grid);
    if (merge) {
        grid->setMergeCells(2);
    } else {
        // Only column 0 was centred for the message, so only that cell needs its left alignment
        // back.
        modFlexGrid::setCellAlignment(grid, 1, 0, 1);
        grid->setMergeCells(0);
    }
    for (int32_t col = 0; col < 3; ++col) grid->setMergeCol(col, merge);
    grid->setMergeRow(1, merge);
    if (merge) modFlexGrid::setCellAlignment(grid, 1, 0, 4);
}

void addFieldToGrid(FlexGrid *grid, const clsField *field) {
    if (!grid) return;
    // The message row becomes the new field's row, so the row count stays; otherwise the grid
    // grows by one, for example from 4 rows to 5 with the field in row 4.
    if (grid->tag() == QLatin1String(kNoFieldsTag)) {
        mergeColumnsForMessageInFlexGrid(grid, false);
        grid->setTag(QString());
    } else {
        grid->setRows(grid->rows() + 1);
    }
    const int32_t last = grid->rows() - 1;
    writeFieldToGridRow(grid, last, field);
    // Each start is set before its end, because moving the start collapses the selection; the
    // result spans columns 0 to 2 of the new row.
    modFlexGrid::setRow(grid, last);
    modFlexGrid::setRowSel(grid, last);
    modFlexGrid::setCol(grid, 0);
    modFlexGrid::setColSel(grid, 2);
    // Scrolls only when the data rows are taller than the grid: at 300 twips a row, a grid of 1500
    // holds five rows and scrolls from the sixth.
    if (grid->heightTwips() < (grid->rows() - 1) * grid->cellHeight())
        modFlexGrid::setTopRow(grid, last);
    modFlexGrid::setLeftCol(grid, 0);
}

void resetGrid(FlexGrid *grid) {
    if (!grid) return;
    grid->clear();
    grid->setCols(2);
    grid->setRows(2);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
}

void initializeRecordsGrid(FlexGrid *grid, const clsArrayList *fields) {
    // Runs before the test of the list, so a null list still leaves an emptied grid.
    resetGrid(grid);
    if (!grid || !fields) return;
    const int32_t count = fields->getNumberOfItems();
    grid->setCols(count + 1);
    // Only row 1 exists below the header at this point; rows added later get their alignment from
    // the code that fills them.
    resetCellFormats(grid, 1);
    modFlexGrid::setRow(grid, 0);
    for (int32_t i = 1; i <= count; ++i) {
        const auto *field = dynamic_cast<const clsField *>(fields->getItem(i).get());
        // A skipped item leaves its column without header and type but does not shift the others,
        // so column i still belongs to list item i.
        if (!field) continue;
        modFlexGrid::setCellAlignment(grid, 0, i, 1);
        modFlexGrid::setColumnHeader(grid, i, field->getFieldName());
        modFlexGrid::setColData(grid, i, field->getFieldType());
    }
}

void resetCellFormats(FlexGrid *grid, int32_t alignment) {
    if (!grid) return;
    const QColor fore = grid->palette().color(QPalette::Text);
    const QColor back = grid->palette().color(QPalette::Base);
    const QFont font = grid->font();
    for (int32_t row = grid->fixedRows(); row < grid->rows(); ++row) {
        for (int32_t col = grid->fixedCols(); col < grid->cols(); ++col) {
            grid->setCellAlignment(row, col, alignment);
            grid->setCellForeColor(row, col, fore);
            grid->setCellBackColor(row, col, back);
            grid->setCellFont(row, col, font);
        }
    }
}
} // namespace modDatabase
