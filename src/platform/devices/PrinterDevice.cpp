#include "platform/devices/PrinterDevice.h"

#include <QPdfWriter>
#include <cmath>

namespace devices {

namespace {
QSize pagePixels(const QPageSize &size, int dpi) {
    return size.sizePixels(dpi);
}
} // namespace

PrinterDevice::PrinterDevice(const QString &deviceName, int dpi, const QPageSize &pageSize)
    : Surface(std::make_unique<gdi::Dc>(nullptr, dpi, dpi), pagePixels(pageSize, dpi).width(),
              pagePixels(pageSize, dpi).height()),
      m_deviceName(deviceName), m_dpi(dpi), m_pageSize(pageSize) {}

PrinterDevice::~PrinterDevice() {
    endDoc();
}

void PrinterDevice::setPageSize(const QPageSize &size) {
    m_pageSize = size;
    const QSize px = pagePixels(size, m_dpi);
    setPixelSize(px.width(), px.height());
}

bool PrinterDevice::startDoc(const QString &outputPath, const QString &title) {
    endDoc();
    m_writer = std::make_unique<QPdfWriter>(outputPath);
    m_writer->setResolution(m_dpi);
    m_writer->setPageSize(m_pageSize);
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer->setCreator(QStringLiteral("Labelwright"));
    if (!title.isEmpty()) m_writer->setTitle(title);
    m_outputPath = outputPath;
    dc().setDevice(m_writer.get());
    return dc().painter() != nullptr;
}

bool PrinterDevice::newPage() {
    if (!m_writer) return false;
    if (!dc().painter()) return false;
    return m_writer->newPage();
}

bool PrinterDevice::endDoc() {
    if (!m_writer) return false;
    dc().painter(); // a document without drawing still gets its page
    dc().setDevice(nullptr);
    m_writer.reset();
    return true;
}

namespace {
std::shared_ptr<PrinterDevice> &printerSlot() {
    static std::shared_ptr<PrinterDevice> printer;
    return printer;
}
} // namespace

std::shared_ptr<PrinterDevice> currentPrinter() {
    auto &p = printerSlot();
    if (!p) p = std::make_shared<PrinterDevice>();
    return p;
}

void setCurrentPrinter(std::shared_ptr<PrinterDevice> printer) {
    printerSlot() = std::move(printer);
}

} // namespace devices
