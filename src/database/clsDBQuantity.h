// Per-record print quantities: every selected record of the print recordset printed as many
// times as one of its fields (the quantity field) says. The quantities are read afresh before
// each run and never saved; during the run a label's sequence number goes to the index of the
// selected record it belongs to (getRecordIndex). Save tag "DBQuantity".
#pragma once
#include "foundation/IPersistentObject.h"

#include <cstdint>
#include <vector>

class clsDBConnection;
class clsDBFilter;
class clsDBRecordset;
class clsSelectionList;

class clsDBQuantity : public IPersistentObject {
public:
    // Replaces the quantities by those of the selected records, in record order (negative
    // values as 0). False, with the list empty, without a quantity field, recordset or
    // selection; false after showing the recordset's error text when it cannot read them.
    bool readQuantities(clsDBRecordset *recordset, const clsSelectionList *selection);
    bool getApplyToPrinting() const { return m_applyToPrinting; }
    void setApplyToPrinting(bool apply) { m_applyToPrinting = apply; }
    QString getQuantityField() const { return m_quantityField; }
    void setQuantityField(const QString &field) { m_quantityField = field; }
    // The quantity at the 1-based index; 0 outside 1 to the number of quantities.
    int32_t getQuantity(int32_t index) const;
    int32_t getNumOfQuantities() const { return int32_t(m_quantities.size()); }
    const std::vector<int32_t> &getQuantities() const { return m_quantities; }
    int64_t getTotalQuantity() const { return m_sums.empty() ? 0 : m_sums.back(); }
    // The first index at which the quantities summed from the first reach n; the number of
    // quantities plus 1 when they never do (1 when there are none).
    int32_t getRecordIndex(int64_t n) const;
    // The quantity field follows a renamed field (letter case ignored).
    void renameField(const QString &oldName, const QString &newName);
    // Checks the quantity field in the filter's records: a field that is missing, or neither
    // numeric nor text, is cleared and the quantities switched off. False, changing nothing,
    // when the records cannot be fetched.
    bool synchronize(clsDBConnection *connection, const clsDBFilter *filter);
    // The same in these records (false without them).
    bool synchronize(const clsDBRecordset *recordset);

    bool assignObject(const IPersistentObject &other) override;
    bool readObject(const QString &buffer) override;
    QString writeObject() const override;
    QString getSaveTag() const override { return QStringLiteral("DBQuantity"); }
    QString getClassName() const override { return QStringLiteral("clsDBQuantity"); }

private:
    void setQuantities(std::vector<int32_t> quantities);

    bool m_applyToPrinting = false;
    QString m_quantityField;
    std::vector<int32_t> m_quantities;
    // Running sums of the quantities, so that each label's lookup is a search.
    std::vector<int64_t> m_sums;
};
