// objects/modDBRecords.h: the records of a draw context's data set as the variable data reads
// them. The data set holds the data layer's recordset, which this library cannot see; the data
// layer installs the reader at start-up.
#pragma once
#include "IDBRecords.h"

#include <functional>
#include <memory>

class clsDataSet;

namespace modDBRecords {
// How the records of a data set are read; installed by the data layer. Until then a data set
// has no records.
using DataSetRecords = std::function<std::shared_ptr<IDBRecords>(const clsDataSet &)>;
void setDataSetRecords(DataSetRecords reader);
// The records of the data set, or none.
std::shared_ptr<IDBRecords> getRecords(const clsDataSet &dataSet);
} // namespace modDBRecords
