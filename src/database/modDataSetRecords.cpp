/*
 * Adapts a database recordset to the interfaces through which the variable data reads records and
 * fields. install registers two callbacks, one for a data set and one for database settings, and
 * both end in makeRecords. The resulting adapter forwards lookups to the recordset and wraps a
 * found field in a second adapter.
 */
#include "modDataSetRecords.h"

#include "clsDBRecordset.h"
#include "clsDBSettings.h"
#include "foundation/modDBDataTypes.h"
#include "graphics/clsDataSet.h"
#include "modDatabaseDriver.h"
#include "objects/modDBRecords.h"
#include "platform/ado/Field.h"

namespace modDataSetRecords {
namespace {
// Shares ownership of the field, so the field object lives at least as long as this adapter. The
// pointer is used unchecked and must not be null, which getField ensures.
class RecordsetField : public IDBField {
public:
    explicit RecordsetField(std::shared_ptr<ado::Field> field) : m_field(std::move(field)) {}
    int32_t getType() const override { return m_field->type(); }
    QVariant getDriverValue() const override {
        return modDatabaseDriver::getFieldValue(m_field.get());
    }

private:
    std::shared_ptr<ado::Field> m_field;
};

class RecordsetRecords : public IDBRecords {
public:
    explicit RecordsetRecords(std::shared_ptr<clsDBRecordset> records)
        : m_records(std::move(records)) {}
    bool doesFieldExist(const QString &name) const override {
        return m_records->doesFieldExist(name);
    }
    QVariant getFieldValue(const QString &name) const override {
        // A field that holds nothing merges as nothing: an empty number is no 0, an unknown
        // yes/no no False.
        return m_records->getMergedFieldValue(name);
    }
    std::shared_ptr<IDBField> getField(const QString &name) const override {
        auto field = m_records->getField(name);
        // A missing field stays a null pointer, so callers can test the result before reading a
        // type or value.
        return field ? std::make_shared<RecordsetField>(std::move(field)) : nullptr;
    }

private:
    std::shared_ptr<clsDBRecordset> m_records;
};
} // namespace

std::shared_ptr<IDBRecords> makeRecords(std::shared_ptr<clsDBRecordset> recordset) {
    // RecordsetRecords dereferences its recordset without a test, so null is stopped here.
    return recordset ? std::make_shared<RecordsetRecords>(std::move(recordset)) : nullptr;
}

void install() {
    modDBRecords::setDataSetRecords(
        [](const clsDataSet &dataSet) { return makeRecords(dataSet.getRecords()); });
    // Settings given as const still open their connection when asked for records.
    modDBRecords::setSettingsRecords([](const clsDBSettings &settings) {
        return makeRecords(const_cast<clsDBSettings &>(settings).getDBRecordsetForPrinting());
    });
}
} // namespace modDataSetRecords
