#include "platform/devices/PrinterDevice.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace devices {

namespace {
// The document's file, keeping the first write that failed: the PDF writer does not check its
// writes, and a later write that succeeds clears the file's own error.
class CheckedFile : public QFile {
public:
    using QFile::QFile;
    QString failure() const { return m_failure; }

protected:
    qint64 writeData(const char *data, qint64 length) override {
        // A write cut short (the disk filled up on the way) tells no reason: the rest is written
        // again, and that refusal gives it.
        qint64 written = 0;
        int error = 0;
        while (written < length) {
            errno = 0;
            const qint64 n = QFile::writeData(data + written, length - written);
            error = errno;
            if (n <= 0) break;
            written += n;
        }
        // The system's own reason ("File too large", "No space left on device") when it gave one.
        if (written != length && m_failure.isEmpty())
            m_failure = error != 0                ? QString::fromLocal8Bit(std::strerror(error))
                        : errorString().isEmpty() ? QStringLiteral("The file could not be written.")
                                                  : errorString();
        return written;
    }

private:
    QString m_failure;
};

QSize pagePixels(const QPageSize &size, int dpi) {
    return size.sizePixels(dpi);
}
int pointsToPixels(double points, int dpi) {
    return int(std::lround(points * dpi / 72.0));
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
    updatePixelSize();
}

void PrinterDevice::setPageLayout(const QPageSize &size, QPageLayout::Orientation orientation,
                                  const QMarginsF &marginsPoints) {
    m_pageSize = size;
    m_orientation = orientation;
    m_margins = marginsPoints;
    updatePixelSize();
}

void PrinterDevice::setResolution(int dpi) {
    if (m_writer || dpi <= 0) return;
    m_dpi = dpi;
    dc().setResolution(dpi, dpi);
    updatePixelSize();
}

QPageLayout PrinterDevice::pageLayout() const {
    // The margins are those of the portrait page; a landscape page turns them with it (the
    // portrait left edge becomes the bottom).
    QMarginsF m = m_margins;
    if (m_orientation == QPageLayout::Landscape)
        m = QMarginsF(m_margins.top(), m_margins.right(), m_margins.bottom(), m_margins.left());
    return QPageLayout(m_pageSize, m_orientation, m, QPageLayout::Point, QMarginsF());
}

int PrinterDevice::physicalWidth() const {
    const QSize px = pagePixels(m_pageSize, m_dpi);
    return m_orientation == QPageLayout::Landscape ? px.height() : px.width();
}

int PrinterDevice::physicalHeight() const {
    const QSize px = pagePixels(m_pageSize, m_dpi);
    return m_orientation == QPageLayout::Landscape ? px.width() : px.height();
}

int PrinterDevice::physicalOffsetX() const {
    return pointsToPixels(pageLayout().margins().left(), m_dpi);
}

int PrinterDevice::physicalOffsetY() const {
    return pointsToPixels(pageLayout().margins().top(), m_dpi);
}

void PrinterDevice::updatePixelSize() {
    const QMarginsF m = pageLayout().margins();
    const int w =
        physicalWidth() - pointsToPixels(m.left(), m_dpi) - pointsToPixels(m.right(), m_dpi);
    const int h =
        physicalHeight() - pointsToPixels(m.top(), m_dpi) - pointsToPixels(m.bottom(), m_dpi);
    setPixelSize(std::max(w, 1), std::max(h, 1));
}

bool PrinterDevice::startDoc(const QString &outputPath, const QString &title) {
    endDoc();
    m_failure.clear();
    m_outputPath = outputPath;
    // The file is the device's own, so a write that fails (the PDF writer does not tell) is seen.
    m_file = std::make_unique<CheckedFile>(outputPath);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_failure = m_file->errorString();
        m_file.reset();
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(m_dpi);
    m_writer->setPageLayout(pageLayout());
    m_writer->setCreator(QStringLiteral("Labelwright"));
    if (!title.isEmpty()) m_writer->setTitle(title);
    dc().setDevice(m_writer.get());
    return dc().painter() != nullptr;
}

bool PrinterDevice::newPage() {
    if (!m_writer) return false;
    if (!dc().painter()) return false;
    // A write of the document that failed (a full disk) ends it here, with its reason in
    // failure(): the pages after it would be drawn for nothing.
    if (hasWriteFailed()) return false;
    m_writer->setPageLayout(pageLayout()); // a paper or orientation set meanwhile
    return m_writer->newPage();
}

bool PrinterDevice::hasWriteFailed() {
    const auto *file = static_cast<const CheckedFile *>(m_file.get());
    if (!file || file->failure().isEmpty()) return false;
    m_failure = file->failure();
    return true;
}

bool PrinterDevice::endDoc() {
    if (!m_writer) return false;
    // A document without drawing still gets its page.
    QPainter *painter = dc().painter();
    bool ok = painter && (!painter->isActive() || painter->end());
    dc().setDevice(nullptr);
    m_writer.reset();
    if (!ok) m_failure = QStringLiteral("The PDF document could not be completed.");
    auto *file = static_cast<CheckedFile *>(m_file.get());
    const bool flushed = file->flush();
    file->close();
    if (ok && !file->failure().isEmpty()) {
        m_failure = file->failure();
        ok = false;
    }
    if (ok && (!flushed || file->error() != QFileDevice::NoError)) {
        m_failure = file->errorString();
        ok = false;
    }
    m_file.reset();
    return ok;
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
