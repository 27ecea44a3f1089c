// platform/devices/PrinterDevice.h: the printer object: pages of a chosen size at the printer's
// resolution, drawn through the same surface interface as pictures and written as a PDF
// document (the spooler layer hands the document on to a printer). The surface covers the
// printable area: its origin is the printable corner, as the platform's printer object has it.
#pragma once
#include "platform/devices/Surface.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

class QFile;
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
    // Takes effect at the next document or page (the page in pixels changes at once).
    void setPageSize(const QPageSize &size);
    // The page as the printer feeds it: its size, orientation and unprintable margins (in
    // points of the portrait page: left, top, right, bottom).
    void setPageLayout(const QPageSize &size, QPageLayout::Orientation orientation,
                       const QMarginsF &marginsPoints);
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QMarginsF margins() const { return m_margins; }
    int resolution() const { return m_dpi; }
    // A new resolution in dots per inch; ignored while a document is open.
    void setResolution(int dpi);

    // The whole page and its unprintable offsets in device pixels, as the page is turned.
    int physicalWidth() const;
    int physicalHeight() const;
    int physicalOffsetX() const;
    int physicalOffsetY() const;

    // A document written to the file; drawing before it, or after endDoc, draws nothing.
    bool startDoc(const QString &outputPath, const QString &title = QString());
    // Starts the next page: false, with the reason in failure(), when a write of the document
    // failed already (the pages after it would be drawn for nothing).
    bool newPage();
    // Whether a write of the document failed (a full disk, a file size limit); its reason is then
    // in failure().
    bool hasWriteFailed();
    // Ends the document: false, with the reason in failure(), when the file could not be written
    // whole (a full disk, a file size limit); the file is then incomplete.
    bool endDoc();
    // Why the last document could not be written ("" when it was).
    QString failure() const { return m_failure; }
    bool isPrinting() const { return m_writer != nullptr; }
    QString outputPath() const { return m_outputPath; }
    void cls() override {}

private:
    QPageLayout pageLayout() const;
    void updatePixelSize();

    QString m_deviceName;
    int m_dpi;
    QPageSize m_pageSize;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins; // points, of the portrait page
    QString m_outputPath;
    QString m_failure;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};

// The process-wide current printer.
std::shared_ptr<PrinterDevice> currentPrinter();
void setCurrentPrinter(std::shared_ptr<PrinterDevice> printer);

} // namespace devices
