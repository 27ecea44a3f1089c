/*
 * Holds how many labels each selected record gets and turns a label's sequence number back into
 * its record. Before a run, readQuantities fills the list from the recordset and setQuantities
 * derives the running sums that getRecordIndex searches, so the two vectors must change together.
 * Renaming, synchronising, loading and saving work on the field name and the on/off flag and leave
 * quantities already read as they are.
 */
#include "clsDBQuantity.h"

#include "clsDBConnection.h"
#include "clsDBFilter.h"
#include "clsDBRecordset.h"
#include "clsSelectionList.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modStringHandler.h"
#include "text/modMessages.h"

#include <algorithm>

using namespace modStringHandler;

// Replaces both vectors as one: quantities 2, 0, 3 give the sums 2, 2, 5. The sum is 64-bit
// because many 32-bit quantities together can pass the 32-bit range.
void clsDBQuantity::setQuantities(std::vector<int32_t> quantities) {
    m_quantities = std::move(quantities);
    m_sums.resize(m_quantities.size());
    int64_t sum = 0;
    for (size_t i = 0; i < m_quantities.size(); ++i) m_sums[i] = sum += m_quantities[i];
}

bool clsDBQuantity::readQuantities(clsDBRecordset *recordset, const clsSelectionList *selection) {
    // Emptied first, so that an early return does not leave the quantities of an earlier run in
    // use.
    setQuantities({});
    if (m_quantityField.isEmpty() || !recordset || !selection) return false;
    std::vector<int32_t> quantities;
    QString limited;
    const bool read = recordset->readQuantities(
        quantities, m_quantityField,
        [selection](int32_t record) { return selection->isSelected(record); }, &limited);
    // Done even when reading failed: the list then holds the records read up to the failure, so
    // callers go by the result, not by the list.
    setQuantities(std::move(quantities));
    // A quantity larger than a run takes is never printed as another number without a word.
    if (!limited.isEmpty()) modMessages::showErrorMsg(limited);
    if (read) return true;
    if (!recordset->peekErrorMessage().isEmpty())
        modMessages::showErrorMsg(recordset->readErrorMessage());
    return false;
}

int32_t clsDBQuantity::getQuantity(int32_t index) const {
    if (index < 1 || index > getNumOfQuantities()) return 0;
    return m_quantities[size_t(index) - 1];
}

// With the sums 2, 2, 5, label 2 gives index 1, label 3 gives index 3, and label 6, past the
// total, gives 4.
int32_t clsDBQuantity::getRecordIndex(int64_t n) const {
    // The running sums never fall, so the first one that reaches n is found by a search;
    // records of quantity 0 never are (the sum does not grow at them).
    const auto at = std::lower_bound(m_sums.begin(), m_sums.end(), n);
    return int32_t(at - m_sums.begin()) + 1;
}

void clsDBQuantity::renameField(const QString &oldName, const QString &newName) {
    if (isStringEqual(m_quantityField, oldName, true)) m_quantityField = newName;
}

bool clsDBQuantity::synchronize(clsDBConnection *connection, const clsDBFilter *filter) {
    if (!filter || !connection || !connection->isConnectionOpen()) return false;
    // Only the quantity field's type is asked: the field alone is read, a block of it at most.
    return synchronize(connection->probeDBRecordset(filter, {m_quantityField}).get());
}

bool clsDBQuantity::synchronize(const clsDBRecordset *recordset) {
    if (!recordset) return false;
    const auto field = recordset->getFieldObject(m_quantityField);
    // An empty field name finds no field either, so it too ends with the quantities switched off.
    if (!field || !(modDBDataTypes::isNumericDataType(field->getFieldType()) ||
                    modDBDataTypes::isTextDataType(field->getFieldType()))) {
        m_quantityField.clear();
        m_applyToPrinting = false;
    }
    return true;
}

bool clsDBQuantity::assignObject(const IPersistentObject &other) {
    const auto *quantity = dynamic_cast<const clsDBQuantity *>(&other);
    if (!quantity) return false;
    if (quantity == this) return true;
    m_applyToPrinting = quantity->m_applyToPrinting;
    m_quantityField = quantity->m_quantityField;
    m_quantities = quantity->m_quantities;
    m_sums = quantity->m_sums;
    return true;
}

bool clsDBQuantity::readObject(const QString &buffer) {
    m_quantityField = readTaggedString(buffer, u"QuantityField");
    m_applyToPrinting = readTaggedBoolean(buffer, u"ApplyToPrinting", false);
    return true;
}

QString clsDBQuantity::writeObject() const {
    return writeTaggedObject(getSaveTag(),
                             writeTaggedString(u"QuantityField", m_quantityField) +
                                 writeTaggedBoolean(u"ApplyToPrinting", m_applyToPrinting));
}
