// One device-independent bitmap in a known layout (uncompressed, 24 or 32 bits per pixel, rows
// bottom-up and padded to 4 bytes) whose pixel bits the JPEG export reads directly.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

class QImage;
class QPainter;

class clsDIBSection {
public:
    // The bitmap information header in the platform's layout.
    struct BitmapInfoHeader {
        uint32_t size = 40;
        int32_t width = 0;
        int32_t height = 0;
        uint16_t planes = 0;
        uint16_t bitCount = 0;
        uint32_t compression = 0;
        uint32_t sizeImage = 0;
        int32_t xPelsPerMeter = 0;
        int32_t yPelsPerMeter = 0;
        uint32_t clrUsed = 0;
        uint32_t clrImportant = 0;
    };

    clsDIBSection() = default;
    ~clsDIBSection();
    clsDIBSection(const clsDIBSection &) = delete;
    clsDIBSection &operator=(const clsDIBSection &) = delete;

    // Makes a section of width x height pixels, 24 bits per pixel for 3 channels and 32
    // otherwise, on the given memory context handle; dibHandle receives its handle.
    bool createDIB(intptr_t deviceContext, int32_t width, int32_t height, int32_t channels,
                   intptr_t &dibHandle);
    bool create(int32_t width, int32_t height, int32_t channels);
    // Reads a BMP file (any depth the format has) into a new 24-bit section.
    bool Load(const QString &fileName);
    int32_t bytesPerScanLine() const;
    int32_t dib_width() const { return m_info.width; }
    int32_t dib_height() const { return m_info.height; }
    int32_t dib_channels() const { return m_info.bitCount / 8; }
    // Copies a block of the section onto a painter's device at (destLeft, destTop); a negative
    // destination width or height stands for the section's own.
    void PaintPicture(QPainter &destination, int32_t destLeft, int32_t destTop, int32_t destWidth,
                      int32_t destHeight, int32_t sourceLeft, int32_t sourceTop,
                      uint32_t rasterOp = 0xCC0020);
    intptr_t hdc() const { return m_hdc; }
    intptr_t hDib() const { return m_hDib; }
    uint8_t *DIBSectionBitsPtr() const { return m_bits; }
    const BitmapInfoHeader &bitmapInfo() const { return m_info; }
    // The section's pixels as a picture (top row first).
    QImage toImage() const;
    void cleanUp();

private:
    intptr_t m_hDib = 0;
    intptr_t m_previousBitmap = 0;
    intptr_t m_hdc = 0;
    uint8_t *m_bits = nullptr;
    BitmapInfoHeader m_info;
    uint8_t m_colorEntry[4] = {};
    std::vector<uint8_t> m_storage;
};
