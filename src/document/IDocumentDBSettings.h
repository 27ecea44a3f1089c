// What the document asks of its database settings (the DATABASE block: data source, linked table,
// filter, record selection and per-record quantities). The data-access library implements it
// with its settings class and installs a maker (clsDocument::setDBSettingsMaker); until then a
// document keeps the block as it was read (clsKeptDBSettings).
#pragma once
#include "foundation/IPersistentObject.h"

#include <cstdint>

class clsDBSettings;

class IDocumentDBSettings : public IPersistentObject {
public:
    // The settings hold a connection to their data source and it is open.
    virtual bool isLinked() const = 0;
    // The settings name a data source: the DATABASE block is written, reachable or not.
    virtual bool namesDataSource() const = 0;
    // The per-record quantities read from a field apply to printing.
    virtual bool getQuantityAppliesToPrinting() const = 0;
    // The sum of the per-record quantities.
    virtual int64_t getTotalQuantity() const = 0;
    // The first 1-based selection index at which the quantities summed from the first reach the
    // 1-based label number; the number of quantities plus 1 when they never do.
    virtual int32_t getRecordIndex(int64_t labelNumber) const = 0;
    // The records selected for printing: their number, and the record number at a 1-based
    // index of the selection.
    virtual int32_t getPrintSelectionCount() const = 0;
    virtual int32_t getPrintSelectionItem(int32_t index) const = 0;
    // Older files kept the record selection in the PRINT_CONTEXT block.
    virtual void readPrintSelectionVerR5(const QString &printContext) = 0;
    // Brings the settings of a newly opened document into the state the designer edits with.
    virtual void synchronizeForEditing() {}
    // The settings as the label objects' database questions take them; none until the
    // data-access library provides its own.
    virtual const clsDBSettings *asDBSettings() const { return nullptr; }
};
