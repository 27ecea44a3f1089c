// platform/devices/PrinterDevice.h: the printer object: pages of a chosen size at the printer's
// resolution, drawn through the same surface interface as pictures and written as a PDF
// document (the spooler layer hands the document on to a printer).
#pragma once
#include "platform/devices/Surface.h"

#include <QPageSize>
#include <QString>
#include <memory>

class QPdfWriter;

namespace devices {

class PrinterDevice : public Surface {
public:
    explicit PrinterDevice(const QString &deviceName = QStringLiteral("PDF"), int dpi = 300,
                           const QPageSize &pageSize = QPageSize(QPageSize::Letter));
    ~PrinterDevice() override;

    bool isPrinter() const override { return true; }
    QString deviceName() const { return m_deviceName; }
    QPageSize pageSize() const { return m_pageSize; }
    // Takes effect at the next document (the page in pixels changes at once).
    void setPageSize(const QPageSize &size);
    int resolution() const { return m_dpi; }

    // A document written to the file; drawing before it, or after endDoc, draws nothing.
    bool startDoc(const QString &outputPath, const QString &title = QString());
    bool newPage();
    bool endDoc();
    bool isPrinting() const { return m_writer != nullptr; }
    QString outputPath() const { return m_outputPath; }
    void cls() override {}

private:
    QString m_deviceName;
    int m_dpi;
    QPageSize m_pageSize;
    QString m_outputPath;
    std::unique_ptr<QPdfWriter> m_writer;
};

// The process-wide current printer.
std::shared_ptr<PrinterDevice> currentPrinter();
void setCurrentPrinter(std::shared_ptr<PrinterDevice> printer);

} // namespace devices
