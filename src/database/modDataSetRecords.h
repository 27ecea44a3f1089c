// The records of a draw context's data set as the variable data reads them (objects/IDBRecords.h):
// the data set's recordset answering through the field access of the data layer.
#pragma once

namespace modDataSetRecords {
// Hands the variable data its reader of a data set's records (modDBRecords::setDataSetRecords).
void install();
} // namespace modDataSetRecords
