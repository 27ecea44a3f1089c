#include "modDBRecords.h"

namespace modDBRecords {
namespace {
DataSetRecords &installedReader() {
    static DataSetRecords reader;
    return reader;
}
} // namespace

void setDataSetRecords(DataSetRecords reader) {
    installedReader() = std::move(reader);
}

std::shared_ptr<IDBRecords> getRecords(const clsDataSet &dataSet) {
    const DataSetRecords &reader = installedReader();
    return reader ? reader(dataSet) : nullptr;
}
} // namespace modDBRecords
