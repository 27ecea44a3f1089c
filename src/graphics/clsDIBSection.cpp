/*
 * Holds a bitmap as header plus pixel buffer and moves pictures in and out of it. create and Load
 * first drop the old section, then createDIB fills the header, checks the size and allocates
 * zeroed storage; m_bits points into m_storage and is null while there is no section. toImage
 * turns the rows and channel order back for painting. The handles are mere numbers that tell
 * present from absent, with no system object behind them.
 */
#include "clsDIBSection.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstring>
#include <limits>

namespace {
// Handles are opaque non-zero numbers, unique for the life of the process.
intptr_t newHandle() {
    static intptr_t next = 0x1000;
    return ++next;
}
} // namespace

clsDIBSection::~clsDIBSection() {
    cleanUp();
}

int32_t clsDIBSection::bytesPerScanLine() const {
    // Adding 3 and clearing the two low bits rounds up to a multiple of 4: 5 pixels of 24 bits
    // need 15 bytes, 15 + 3 = 18, giving 16.
    const int64_t bytes = static_cast<int64_t>(m_info.bitCount) / 8 * m_info.width + 3;
    // A line no 32-bit size can hold has no size.
    if (bytes > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(bytes & ~int64_t(3));
}

bool clsDIBSection::createDIB(intptr_t deviceContext, int32_t width, int32_t height,
                              int32_t channels, intptr_t &dibHandle) {
    m_info.size = 40;
    m_info.width = width;
    m_info.height = height;
    m_info.planes = 1;
    m_info.bitCount = channels == 3 ? 24 : 32;
    m_info.compression = 0;
    // Sizes are multiplied in 64 bits: width and height may each fit where their product does
    // not.
    const int64_t bytes = static_cast<int64_t>(height) * bytesPerScanLine();
    m_info.sizeImage = bytes > 0 && bytes <= std::numeric_limits<uint32_t>::max()
                           ? static_cast<uint32_t>(bytes)
                           : 0;
    dibHandle = 0;
    if (deviceContext == 0 || width <= 0 || height <= 0) return false;
    // A line size of 0 ends here too. The limit is 2 GiB: 30000 x 30000 pixels at 32 bits take
    // 3,600,000,000 bytes, which sizeImage can hold, but are refused.
    if (bytes <= 0 || bytes > (int64_t(1) << 31)) return false;
    m_storage.assign(static_cast<size_t>(bytes), 0);
    // Valid until m_storage is next assigned or cleared, so pointers handed out by
    // DIBSectionBitsPtr end with the section.
    m_bits = m_storage.data();
    dibHandle = newHandle();
    return true;
}

bool clsDIBSection::create(int32_t width, int32_t height, int32_t channels) {
    cleanUp();
    m_hdc = newHandle();
    if (!createDIB(m_hdc, width, height, channels, m_hDib)) {
        // The header keeps the refused size, so m_bits rather than the width shows whether pixels
        // exist.
        m_hdc = 0;
        m_hDib = 0;
        m_bits = nullptr;
        m_storage.clear();
        return false;
    }
    m_previousBitmap = newHandle();
    return true;
}

bool clsDIBSection::Load(const QString &fileName) {
    cleanUp();
    m_hdc = newHandle();
    // Only bitmap files load, as the platform's bitmap loader reads them from a file.
    QImageReader reader(fileName, "bmp");
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        m_hdc = 0;
        return false;
    }
    // Whatever depth the file has, pixels now have three bytes in the order red, green, blue.
    loaded = loaded.convertToFormat(QImage::Format_RGB888);
    m_info.size = 40;
    m_info.compression = 0;
    m_info.clrUsed = 0;
    m_info.clrImportant = 0;
    if (!createDIB(m_hdc, loaded.width(), loaded.height(), 3, m_hDib)) {
        m_hdc = 0;
        m_hDib = 0;
        m_bits = nullptr;
        m_storage.clear();
        return false;
    }
    m_previousBitmap = newHandle();
    // Rows bottom-up, each pixel blue, green, red.
    const int stride = bytesPerScanLine();
    for (int y = 0; y < loaded.height(); ++y) {
        const uint8_t *src = loaded.constScanLine(y);
        // Of 10 rows, picture row 0 goes to buffer row 9. The padding at the end of a row keeps
        // its zeros.
        uint8_t *dst = m_bits + static_cast<size_t>(loaded.height() - 1 - y) * stride;
        for (int x = 0; x < loaded.width(); ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    return true;
}

QImage clsDIBSection::toImage() const {
    if (!m_bits || m_info.width <= 0 || m_info.height <= 0) return QImage();
    QImage image(m_info.width, m_info.height, QImage::Format_RGB32);
    const int stride = bytesPerScanLine();
    const int channels = dib_channels();
    for (int y = 0; y < m_info.height; ++y) {
        const uint8_t *src = m_bits + static_cast<size_t>(m_info.height - 1 - y) * stride;
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        // A fourth byte in 32-bit sections is stepped over; qRgb makes each pixel opaque.
        for (int x = 0; x < m_info.width; ++x)
            dst[x] = qRgb(src[channels * x + 2], src[channels * x + 1], src[channels * x]);
    }
    return image;
}

void clsDIBSection::PaintPicture(QPainter &destination, int32_t destLeft, int32_t destTop,
                                 int32_t destWidth, int32_t destHeight, int32_t sourceLeft,
                                 int32_t sourceTop, uint32_t rasterOp) {
    if (!m_bits) return;
    if (destWidth < 0) destWidth = m_info.width;
    if (destHeight < 0) destHeight = m_info.height;
    // toImage yields opaque pixels, so at full painter opacity SourceOver replaces the destination
    // like a plain copy.
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rasterOp) {
    case 0x8800C6:
        mode = QPainter::RasterOp_SourceAndDestination;
        break; // SRCAND
    case 0xEE0086:
        mode = QPainter::RasterOp_SourceOrDestination;
        break; // SRCPAINT
    case 0x660046:
        mode = QPainter::RasterOp_SourceXorDestination;
        break; // SRCINVERT
    default:
        break; // SRCCOPY
    }
    destination.save();
    destination.setCompositionMode(mode);
    // A block copy: one section pixel per device pixel, whatever the painter's scale.
    destination.resetTransform();
    // The whole section is converted again on each call, even for a small block.
    destination.drawImage(QPoint(destLeft, destTop), toImage(),
                          QRect(sourceLeft, sourceTop, destWidth, destHeight));
    destination.restore();
}

void clsDIBSection::cleanUp() {
    m_storage.clear();
    // clear keeps the capacity; this asks for the memory back.
    m_storage.shrink_to_fit();
    m_hdc = 0;
    m_hDib = 0;
    m_previousBitmap = 0;
    m_bits = nullptr;
    std::memset(m_colorEntry, 0, sizeof m_colorEntry);
    m_info.size = 40;
    m_info.width = 0;
    m_info.height = 0;
    m_info.planes = 0;
    m_info.bitCount = 0;
    m_info.compression = 0;
    m_info.clrUsed = 0;
    m_info.clrImportant = 0;
}
