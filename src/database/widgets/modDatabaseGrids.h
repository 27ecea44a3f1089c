// The database routines that build grids: the database editor's field grid (one row per field
// with its name, data type and size, or one message row when the table has no field) and the
// record grids (one column per field, the field's data type kept as the column's data).
#pragma once
#include <cstdint>

class FlexGrid;
class clsArrayList;
class clsDBConnection;
class clsDBFilter;
class clsField;

namespace modDatabase {
// An empty field grid: the headers "Name", "Type" and "Size" over one half, one third and one
// sixth of the grid's width, one data row, no fixed column.
void initializeFieldsGrid(FlexGrid *grid);
// The field's name, data type name and, for a sized type, its size; no field clears the row.
void writeFieldToGridRow(FlexGrid *grid, int32_t row, const clsField *field);
// The fields of the filter's records, one a row; without fields one centred message row and
// the grid's tag "NO FIELDS".
void fillFieldsGrid(FlexGrid *grid, clsDBConnection *connection, const clsDBFilter *filter);
// Row 1 shown as one centred message cell (merge), or as ordinary cells again.
void mergeColumnsForMessageInFlexGrid(FlexGrid *grid, bool merge);
// Appends the field (in place of the message row of a grid without fields), selects its row and
// brings it into view.
void addFieldToGrid(FlexGrid *grid, const clsField *field);
// Cleared, 2 columns and 2 rows, one of each fixed.
void resetGrid(FlexGrid *grid);
// One column per field of the list after the fixed row-header column, headed by the field's name
// and carrying its data type as the column's data.
void initializeRecordsGrid(FlexGrid *grid, const clsArrayList *fields);
// Every data cell takes the alignment and the grid's own colours and font.
void resetCellFormats(FlexGrid *grid, int32_t alignment);
} // namespace modDatabase
