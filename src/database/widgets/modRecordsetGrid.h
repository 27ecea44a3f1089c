// One page of a recordset's records shown in a record grid, and the short report of how many
// records a filter keeps. The database editor's records page shows its page editable, with
// thumbnails of picture fields when asked; the record range selector shows its page read-only.
#pragma once
#include <QString>
#include <cstdint>

class FlexGrid;
class clsDBAddress;
class clsDBConnection;
class clsDBFilter;
class clsDBRecordset;

namespace modRecordsetGrid {
// The records from first to last position (from 1), one row each under the field names, the
// record number in the row header. Editable: each row's data is its record number and one more
// row, with data -1, takes a new record (row 1 when there are no records). Cells: "Unsupported
// Data" for a field of no supported type, "True"/"False" for a yes/no field (Null "False"),
// "Binary Data" or the thumbnail for a filled binary field, the value as text otherwise (Null
// empty). False, with the recordset's error text, when it is not open (the grid reset), has no
// fields or cannot reach the first record. Painting is always switched back on.
bool fillGridWithRecords(clsDBRecordset *records, FlexGrid *grid, int32_t first, int32_t last,
                         bool showThumbnails, bool editable);
// "Filtered 7 of 120" for a filter with a match condition that keeps 7 of 120 records; "No
// filter applied" without a match condition; "No records to filter" for an empty table;
// "Invalid database/filter" when something is missing or the records cannot be opened; "Error
// in filter" for any other failure. The recordset stays open through the filter as given.
QString getFilterResultMessage(clsDBRecordset *records, clsDBConnection *connection,
                               clsDBFilter *filter, const clsDBAddress *address);
} // namespace modRecordsetGrid
