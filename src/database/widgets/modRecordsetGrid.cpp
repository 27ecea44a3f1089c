/*
 * Copies a range of records from an open recordset into a record grid, and words the result of a
 * filter's match condition. fillGridWithRecords has modDatabase lay out the columns from the field
 * list, then steps through the recordset once, sending each cell down a binary or a text path by
 * its field type. Grid column k stands for item k of the field list but for field k - 1 of the
 * recordset, and column 0 is the row header. Both functions change the recordset they are given:
 * the fill moves its position and the message reopens it.
 */
#include "modRecordsetGrid.h"

#include "FlexGrid.h"
#include "database/clsDBConnection.h"
#include "database/clsDBFilter.h"
#include "database/clsDBRecordset.h"
#include "database/clsField.h"
#include "database/modDatabaseDriver.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modLocale.h"
#include "foundation/modMeasurements.h"
#include "foundation/modStringHandler.h"
#include "modDatabaseGrids.h"
#include "modFlexGrid.h"
#include "platform/ado/AdoTypes.h"
#include "platform/ado/Field.h"
#include "platform/vb/VbNumber.h"
#include "text/modMSGDB.h"

#include <cmath>

namespace modRecordsetGrid {
namespace {
constexpr int32_t kTwipsUnit = 10;
constexpr int32_t kThumbnailWidthTwips = 300;
constexpr int32_t kAlignLeftCentre = 1;
constexpr int32_t kAlignCentre = 4;

int32_t twipsToMils(int32_t twips) {
    // A twip is 1/1440 inch and a mil 1/1000 inch, so the thumbnail width of 300 twips is 208.33
    // mils and becomes 208.
    return int32_t(std::nearbyint(modMeasurements::convertToMils(kTwipsUnit, twips)));
}

// The colour code of the picture routines: red in the low byte, blue in the third.
int32_t colorCode(const QColor &color) {
    // Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. QColor::rgb() orders red and blue
    // the other way round, so it cannot stand in for this.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Redraw is switched back on however the fill ends.
struct RedrawOff {
    explicit RedrawOff(FlexGrid *g) : grid(g) { modFlexGrid::setRedraw(grid, false); }
    // Painting goes on even if it was off before the fill, so a caller's own period without
    // painting ends here too.
    ~RedrawOff() { modFlexGrid::setRedraw(grid, true); }
    FlexGrid *grid;
};

void showBinaryCell(FlexGrid *grid, int32_t row, int32_t col, const QImage &picture, bool hasValue,
                    bool showThumbnails) {
    if (showThumbnails) {
        modFlexGrid::setCellPictureAlignment(grid, row, col, kAlignCentre);
        modFlexGrid::setCellPicture(grid, row, col, picture);
        // The text is emptied so that the wording of an earlier fill without thumbnails does not
        // show beside the picture.
        modFlexGrid::setCellText(grid, row, col, QString());
        return;
    }
    // Without thumbnails fillBinaryCell passes a null picture, so in practice hasValue decides
    // between the wording and an empty cell.
    if (!picture.isNull() || hasValue) {
        modFlexGrid::setCellForeColor(grid, row, col, grid->palette().color(QPalette::Text));
        modFlexGrid::setCellFontBold(grid, row, col, grid->font().bold());
        modFlexGrid::setCellText(grid, row, col, QStringLiteral("Binary Data"));
    } else {
        modFlexGrid::setCellText(grid, row, col, QString());
    }
    modFlexGrid::setCellPicture(grid, row, col, QImage());
}

void fillBinaryCell(clsDBRecordset &records, FlexGrid *grid, int32_t row, int32_t col,
                    bool showThumbnails) {
    const auto field = records.getField(col - 1);
    if (!field) return;
    if (ado::isNull(field->value())) {
        showBinaryCell(grid, row, col, QImage(), false, showThumbnails);
        return;
    }
    QImage thumbnail;
    // The picture is fetched only when it will be shown; otherwise knowing that the field is not
    // Null is enough.
    if (showThumbnails) {
        thumbnail = modDatabaseDriver::getFieldPicture(
            field.get(), false, twipsToMils(kThumbnailWidthTwips), twipsToMils(grid->cellHeight()),
            colorCode(grid->palette().color(QPalette::Base)), true);
    }
    showBinaryCell(grid, row, col, thumbnail, true, showThumbnails);
}

// The order of the tests matters: the unsupported type is settled before any type question is
// asked, and yes/no fields come before the Null test because their Null reads as false instead of
// an empty cell. Whatever is neither text nor date ends up formatted as a number.
QString cellText(clsDBRecordset &records, const clsField &field, int32_t col) {
    const int type = field.getFieldType();
    if (type == -1) return QStringLiteral("Unsupported Data");
    if (modDBDataTypes::isBooleanDataType(type)) {
        const auto f = records.getField(col - 1);
        const QVariant value = f ? f->value() : QVariant();
        return modStringHandler::formatBoolean(!ado::isNull(value) && value.isValid() &&
                                               value.toBool());
    }
    if (modDBDataTypes::isTextDataType(type)) return vb::toText(records.getFieldValue(col - 1));
    const auto f = records.getField(col - 1);
    const QVariant value = f ? f->value() : QVariant();
    if (ado::isNull(value) || !value.isValid()) return QString();
    // Dates in the general date form, which editing the cell reads back.
    if (modDBDataTypes::isDateDataType(type)) return modLocale::formatGeneralDate(value);
    // Numbers with the session's decimal separator, which editing the cell reads back.
    return modLocale::formatNumber(value);
}
} // namespace

bool fillGridWithRecords(clsDBRecordset *records, FlexGrid *grid, int32_t first, int32_t last,
                         bool showThumbnails, bool editable) {
    if (!grid || !records) return false;
    if (!records->isRecordsetOpen()) {
        records->setErrorMessage(modMSGDB::getRecordsetNotOpenMsg());
        // Only this failure resets the grid here; a recordset without fields leaves the grid's
        // content as it was.
        modDatabase::resetGrid(grid);
        return false;
    }
    clsMousePointer pointer;
    pointer.showWaitingState();
    RedrawOff redraw(grid);
    const auto fields = records->getFieldList();
    const int32_t count = fields ? fields->getNumberOfItems() : 0;
    if (count == 0) {
        records->setErrorMessage(modMSGDB::getNoFieldsInTableMsg());
        return false;
    }
    modDatabase::initializeRecordsGrid(grid, fields.get());
    // Set before the test for records, so that an empty recordset already has row 1 as its
    // new-record row. When there are records, the loop replaces the mark with a record number.
    if (editable) modFlexGrid::setRowData(grid, 1, -1);
    if (!records->containsRecords()) return true;

    // Records 11 to 20 need 20 - 11 + 2 = 11 rows, the header and ten records; an editable grid
    // gets a twelfth for the new record.
    grid->setRows(last - first + 2 + (editable ? 1 : 0));
    // On failure the grid keeps its headers and its empty rows.
    if (!records->setRecordPosition(first)) {
        records->setErrorMessage(modMSGDB::getRecordPositionNotSetMsg());
        return false;
    }
    for (int32_t n = first; n <= last; ++n) {
        // A range past the last record leaves the rows of missing records empty.
        if (!records->isPointingToValidRecord()) break;
        // Record numbers are positions in the whole recordset, rows are positions on the page:
        // with first at 11, record 13 goes to row 3.
        const int32_t row = n - first + 1;
        modFlexGrid::setCellAlignment(grid, row, 0, kAlignLeftCentre);
        modFlexGrid::setRowHeaderNumber(grid, row, n);
        if (editable) modFlexGrid::setRowData(grid, row, n);
        for (int32_t k = 1; k <= count; ++k) {
            const auto *field = dynamic_cast<const clsField *>(fields->getItem(k).get());
            if (!field) continue;
            modFlexGrid::setCellAlignment(grid, row, k, kAlignLeftCentre);
            // The test for -1 sends an unsupported field to cellText, which has the wording for
            // it, before it can be taken as binary.
            if (field->getFieldType() != -1 &&
                modDBDataTypes::isBinaryDataType(field->getFieldType())) {
                modFlexGrid::setRow(grid, row);
                modFlexGrid::setCol(grid, k);
                fillBinaryCell(*records, grid, row, k, showThumbnails);
            } else {
                modFlexGrid::setCellText(grid, row, k, cellText(*records, *field, k));
            }
        }
        // Marks the row below each record, and the next record overwrites the mark, so the
        // new-record row directly follows the last record even when the loop ends early. With
        // range 1 to 10 and only 7 records, row 8 holds -1 and rows 9 to 11 stay empty.
        if (editable) modFlexGrid::setRowData(grid, row + 1, -1);
        // The recordset has to advance in step with n, which is only counted and never checked
        // against the actual position.
        records->moveToNextRecord();
    }
    return true;
}

QString getFilterResultMessage(clsDBRecordset *records, clsDBConnection *connection,
                               clsDBFilter *filter, const clsDBAddress *address) {
    const QString invalid = QStringLiteral("Invalid database/filter");
    if (!records || !connection || !filter || !address) return invalid;
    int32_t total = 0;
    // The total comes from opening the records once with the match condition switched off.
    if (filter->getApplyMatchCondition()) {
        filter->setApplyMatchCondition(false);
        const bool opened = records->openDBFilterRecordset(connection, filter, address);
        if (opened) total = records->getNumberOfRecords();
        // The condition is switched on again before the result is looked at, so that a failed
        // opening does not hand the filter back changed.
        filter->setApplyMatchCondition(true);
        if (!opened) return invalid;
    }
    // This opening comes last because it is the one the caller keeps using.
    if (!records->openDBFilterRecordset(connection, filter, address)) return invalid;
    // Has to be tested before the total, which is still 0 when the counting pass was skipped.
    if (!filter->getApplyMatchCondition()) return QStringLiteral("No filter applied");
    if (total == 0) return QStringLiteral("No records to filter");
    const int32_t kept = records->getNumberOfRecords();
    if (kept < 0) return QStringLiteral("Error in filter");
    return QStringLiteral("Filtered %1 of %2").arg(kept).arg(total);
}
} // namespace modRecordsetGrid
