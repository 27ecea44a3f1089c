// graphics/clsDataSet.h: what variable objects print: the run's date and time, user-defined data
// and the database records of the run (shared, positioned by the print engine).
#pragma once
#include "graphics/clsSystemData.h"
#include "graphics/clsUserDefinedData.h"

#include <memory>

class clsDBRecordset;

class clsDataSet {
public:
    // The records become the source's (the same object), the date and time the source's.
    void assignObject(const clsDataSet &source);
    clsSystemData *getSystemData() { return &m_systemData; }
    void setSystemData(const clsSystemData *d) {
        if (d) m_systemData.assignObject(*d);
    }
    clsUserDefinedData *getUserDefinedData() { return &m_userData; }
    void setUserDefinedData(const clsUserDefinedData *d) {
        if (d) m_userData.assignObject(*d);
    }
    std::shared_ptr<clsDBRecordset> getRecords() const { return m_records; }
    void setRecords(std::shared_ptr<clsDBRecordset> records) { m_records = std::move(records); }

private:
    clsSystemData m_systemData;
    clsUserDefinedData m_userData;
    std::shared_ptr<clsDBRecordset> m_records;
};
