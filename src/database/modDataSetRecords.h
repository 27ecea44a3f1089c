// The records of a draw context's data set as the variable data reads them (objects/IDBRecords.h):
// the data set's recordset answering through the field access of the data layer.
#pragma once
#include <memory>

class clsDBRecordset;
class IDBRecords;

namespace modDataSetRecords {
// Hands the variable data its reader of a data set's records (modDBRecords::setDataSetRecords)
// and of the records for printing of database settings (modDBRecords::setSettingsRecords).
void install();
// The recordset as the variable data reads records; none for no recordset.
std::shared_ptr<IDBRecords> makeRecords(std::shared_ptr<clsDBRecordset> recordset);
} // namespace modDataSetRecords
