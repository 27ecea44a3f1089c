/*
 * Keeps two process-wide reader functions, one for data sets and one for database settings, and
 * answers a request for records by calling the matching one. With no reader installed the answer
 * is null.
 */
#include "modDBRecords.h"

namespace modDBRecords {
namespace {
// Being a function-local static, the reader is constructed on first use, so it can be installed
// even during static initialisation.
DataSetRecords &installedReader() {
    static DataSetRecords reader;
    return reader;
}
SettingsRecords &installedSettingsReader() {
    static SettingsRecords reader;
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

void setSettingsRecords(SettingsRecords reader) {
    installedSettingsReader() = std::move(reader);
}

std::shared_ptr<IDBRecords> getRecordsForPrinting(const clsDBSettings *settings) {
    const SettingsRecords &reader = installedSettingsReader();
    return settings && reader ? reader(*settings) : nullptr;
}

namespace {
class PrintingRecords final : public IDBRecordsForPrinting {
public:
    explicit PrintingRecords(const clsDBSettings *settings) : m_settings(settings) {}
    std::shared_ptr<IDBRecords> getDBRecordsetForPrinting() const override {
        return getRecordsForPrinting(m_settings);
    }

private:
    // Not owned: the settings must outlive this object, which passes the pointer on at each
    // request. Null gives no records.
    const clsDBSettings *m_settings;
};
} // namespace

std::unique_ptr<IDBRecordsForPrinting> getPrintingRecordsOf(const clsDBSettings *settings) {
    return std::make_unique<PrintingRecords>(settings);
}
} // namespace modDBRecords
