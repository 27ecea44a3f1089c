// zbar kept in its own file: its C++ headers clash with zxing-cpp's.
#include "BarcodeTestSupport.h"

#include <zbar.h>

namespace bctest {
std::vector<ZbarSymbol> readWithZbar(const QImage &image) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray bytes;
    // QImage pads scan lines to a multiple of four bytes, so rows are copied at their bare width:
    // at a width of 101, 3 padding bytes a row would skew the picture.
    for (int y = 0; y < gray.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(gray.constScanLine(y)), gray.width());
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    scanner.set_config(zbar::ZBAR_UPCA, zbar::ZBAR_CFG_ENABLE, 1);
    scanner.set_config(zbar::ZBAR_UPCE, zbar::ZBAR_CFG_ENABLE, 1);
    scanner.set_config(zbar::ZBAR_EAN2, zbar::ZBAR_CFG_ENABLE, 1);
    scanner.set_config(zbar::ZBAR_EAN5, zbar::ZBAR_CFG_ENABLE, 1);
    // Y800 is one gray byte a pixel. The image refers to the buffer without copying it, so bytes
    // must outlive the scan.
    zbar::Image zimage(gray.width(), gray.height(), "Y800", bytes.constData(), bytes.size());
    scanner.scan(zimage);
    std::vector<ZbarSymbol> symbols;
    for (auto s = zimage.symbol_begin(); s != zimage.symbol_end(); ++s)
        symbols.push_back({s->get_type_name(), QString::fromStdString(s->get_data())});
    // Lets go of the buffer; the results are already copies.
    zimage.set_data(nullptr, 0);
    return symbols;
}

} // namespace bctest
