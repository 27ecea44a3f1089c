// objects/modDBRecords.h: the records of a draw context's data set as the variable data reads
// them. The data set holds the data layer's recordset, which this library cannot see; the data
// layer installs the reader at start-up.
#pragma once
#include "IDBRecords.h"

#include <functional>
#include <memory>

class clsDataSet;
class clsDBSettings;

namespace modDBRecords {
// How the records of a data set are read; installed by the data layer. Until then a data set
// has no records.
using DataSetRecords = std::function<std::shared_ptr<IDBRecords>(const clsDataSet &)>;
void setDataSetRecords(DataSetRecords reader);
// The records of the data set, or none.
std::shared_ptr<IDBRecords> getRecords(const clsDataSet &dataSet);

// How the document's database settings give the records of their linked table for printing;
// installed by the data layer. Until then settings have no records.
using SettingsRecords = std::function<std::shared_ptr<IDBRecords>(const clsDBSettings &)>;
void setSettingsRecords(SettingsRecords reader);
// The records for printing of the settings, or none (also for no settings).
std::shared_ptr<IDBRecords> getRecordsForPrinting(const clsDBSettings *settings);
// The settings as the variable data and the tracks ask for their records: fetched through
// getRecordsForPrinting only when asked.
std::unique_ptr<IDBRecordsForPrinting> getPrintingRecordsOf(const clsDBSettings *settings);
} // namespace modDBRecords
