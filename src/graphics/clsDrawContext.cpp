/*
 * Copies drawing contexts, passes data faults from drawing code to the print run and decides
 * whether output goes to a thermal printer. The printer type comes from a query shared by all
 * contexts.
 */
#include "graphics/clsDrawContext.h"

namespace {
clsDrawContext::PrinterTypeOfDocument &printerTypeQuery() {
    // Created on first use, so installing the query during static initialisation of another source
    // file works.
    static clsDrawContext::PrinterTypeOfDocument query;
    return query;
}
constexpr int32_t kEpl2Thermal = 6; // the only printer type driven with raw thermal commands
} // namespace

void clsDrawContext::setPrinterTypeOfDocument(PrinterTypeOfDocument query) {
    printerTypeQuery() = std::move(query);
}

bool clsDrawContext::isThermalPrinter() const {
    if (m_drawMode != 1) return false;
    if (m_deviceInfo.getDeviceType() != 1) return false;
    if (!m_document || !printerTypeQuery()) return false;
    return printerTypeQuery()(*m_document) == kEpl2Thermal;
}

void clsDrawContext::assignObject(const clsDrawContext &source) {
    if (&source == this) return;
    m_deviceInfo.assignObject(source.m_deviceInfo);
    m_document = source.m_document;
    m_designContext.assignObject(source.m_designContext);
    m_printContext.assignObject(source.m_printContext);
    m_dataSet.assignObject(source.m_dataSet);
    m_drawMode = source.m_drawMode;
    // Copies the pointer, not the fault: both contexts now report into the same slot.
    m_dataFault = source.m_dataFault;
    m_drawnObjectName = source.m_drawnObjectName;
    m_labelShape = source.m_labelShape;
}

void clsDrawContext::reportDataFault(const DataFault &fault) {
    if (*m_dataFault) return;
    *m_dataFault = fault;
    if ((*m_dataFault)->object.isEmpty()) (*m_dataFault)->object = m_drawnObjectName;
}

std::optional<clsDrawContext::DataFault> clsDrawContext::takeDataFault() {
    std::optional<DataFault> fault;
    // Swapping empties the slot for every context that shares it.
    fault.swap(*m_dataFault);
    return fault;
}
