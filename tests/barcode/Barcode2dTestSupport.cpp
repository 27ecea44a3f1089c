/*
 * Draws two-dimensional symbols into pictures and reads them back with independent decoders, for
 * tests of the encoders and the drawing. Data goes through the symbology's encoder to a module
 * text, then through properties fitted to the grid, and is painted at one pixel a mil; a ready
 * module text can enter at the second step. ZXing and libdmtx turn the pictures back into bytes,
 * which are empty when nothing was read. libdmtx also encodes Data Matrix symbols for comparison,
 * and a random source supplies payloads of different kinds.
 */
#include "Barcode2dTestSupport.h"

#include "barcode/modBarcode2d.h"
#include "platform/codepage/Cp1252.h"
#include "platform/devices/PictureBox.h"

#include <ZXing/ReadBarcode.h>
#include <dmtx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace bctest {
namespace {
QImage drawBox(IBarcode2dSymbology &symbology, const Barcode2dProps &props, const QString &text,
               int orientation, bool &drawn) {
    const bool turned = orientation % 2 == 1;
    // One pixel more than the box each way, so its far edges still fall inside the picture. A
    // quarter turn swaps the sides.
    const int w = (turned ? props.height : props.width) + 1;
    const int h = (turned ? props.width : props.height) + 1;
    devices::PictureBox picture(w, h, 1000);
    // Whole mils fall on whole pixels with the origin half a unit left and up.
    picture.setUserScale(0.5, 0.5, w, h);
    drawn = modBarcode2d::drawSymbol(&picture, props, symbology, text);
    return picture.picture();
}

Barcode2dProps fittedProps(IBarcode2dSymbology &symbology, int rows, int columns, int moduleWidth,
                           int rowHeightInModules, int orientation) {
    Barcode2dProps props;
    props.moduleWidth = moduleWidth;
    // Clamped as the barcode clamps it: a Data Matrix row is one module high.
    props.rowHeightInModules =
        std::clamp(rowHeightInModules, symbology.getMinimumRowHeightInModules(),
                   symbology.getMaximumRowHeightInModules());
    props.rows = rows;
    props.columns = columns;
    props.angle = 90.0 * orientation;
    props.quietZone = 4;
    // Calculated last, because the sizes follow from the grid, module size and quiet zone set
    // above. Rounding to the nearest keeps a result just under a whole mil from losing one.
    props.width = int(std::nearbyint(modBarcode2d::calculateWidth(props, symbology)));
    props.height = int(std::nearbyint(modBarcode2d::calculateHeight(props, symbology)));
    return props;
}
} // namespace

Drawn2d drawSymbol2d(IBarcode2dSymbology &symbology, const QString &data, int moduleWidth,
                     int columns, int rowHeightInModules, int orientation) {
    Drawn2d out;
    int32_t rows = 0, cols = columns;
    // Zero columns asks for the automatic grid, any other number for exactly that many. The
    // encoder writes the grid it used to rows and cols, which the box is then fitted to.
    out.moduleText = symbology.encodeSymbol(rows, cols, columns == 0 ? 0 : 1, rowHeightInModules,
                                            data, out.message);
    out.props = fittedProps(symbology, rows, cols, moduleWidth, rowHeightInModules, orientation);
    // An empty module text means the encoding failed; the image stays null and out.message is what
    // the caller can look at.
    if (!out.moduleText.isEmpty())
        out.image = drawBox(symbology, out.props, out.moduleText, orientation, out.drawn);
    return out;
}

QImage drawModuleText2d(IBarcode2dSymbology &symbology, const QString &moduleText, int rows,
                        int columns, int moduleWidth, int rowHeightInModules, int orientation) {
    const Barcode2dProps props =
        fittedProps(symbology, rows, columns, moduleWidth, rowHeightInModules, orientation);
    bool drawn = false;
    QImage image = drawBox(symbology, props, moduleText, orientation, drawn);
    // Records a failure without ending the test, so the caller still gets the image.
    EXPECT_TRUE(drawn);
    return image;
}

ZxingRead readWithZxing(const QImage &image, bool pdf417) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into gray, which must live until the reading is done. The line length
    // is passed because QImage pads lines to 4 bytes: 189 pixels take 192.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Only the expected format is tried, so a picture can't pass by being read as something else.
    hints.setFormats(pdf417 ? ZXing::BarcodeFormat::PDF417 : ZXing::BarcodeFormat::DataMatrix);
    hints.setTryDownscale(false); // its downscaling can abort on an internal assertion
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    ZxingRead read;
    // An unreadable picture gives a default result, with no bytes.
    if (!result.isValid()) return read;
    const auto &bytes = result.bytes();
    read.bytes = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    read.text = QString::fromStdWString(result.text());
    read.symbologyIdentifier = QString::fromStdString(result.symbologyIdentifier());
    const auto ecLevel = result.ecLevel();
    read.ecLevel = QString::fromStdString(std::string(ecLevel.begin(), ecLevel.end()));
    read.readerInit = result.readerInit();
    return read;
}

QByteArray readPdf417WithZxing(const QImage &image) {
    return readWithZxing(image, true).bytes;
}

QByteArray readDataMatrixWithZxing(const QImage &image) {
    return readWithZxing(image, false).bytes;
}

QByteArray readDataMatrixWithDmtx(const QImage &image) {
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    DmtxImage *img = dmtxImageCreate(rgb.bits(), rgb.width(), rgb.height(), DmtxPack24bppRGB);
    if (!img) return {};
    // The padding at each line's end, without which the lines would shift against each other: 189
    // pixels are 567 bytes in a line of 568.
    dmtxImageSetProp(img, DmtxPropRowPadBytes, int(rgb.bytesPerLine() - rgb.width() * 3));
    QByteArray out;
    if (DmtxDecode *dec = dmtxDecodeCreate(img, 1)) {
        // No time limit, and only the first region found is decoded.
        if (DmtxRegion *reg = dmtxRegionFindNext(dec, nullptr)) {
            if (DmtxMessage *msg = dmtxDecodeMatrixRegion(dec, reg, DmtxUndefined)) {
                // Copied out before the message is destroyed, as it owns the buffer. The objects
                // are then released in the reverse order of their creation.
                out = QByteArray(reinterpret_cast<const char *>(msg->output),
                                 qsizetype(msg->outputIdx));
                dmtxMessageDestroy(&msg);
            }
            dmtxRegionDestroy(&reg);
        }
        dmtxDecodeDestroy(&dec);
    }
    dmtxImageDestroy(&img);
    return out;
}

DmtxSymbol encodeDataMatrixWithDmtx(const QByteArray &bytes, int sizeIndex) {
    DmtxSymbol out;
    DmtxEncode *enc = dmtxEncodeCreate();
    if (!enc) return out;
    dmtxEncodeSetProp(enc, DmtxPropScheme, DmtxSchemeAscii);
    dmtxEncodeSetProp(enc, DmtxPropSizeRequest, sizeIndex);
    // One pixel a module and no margin make the picture the module grid itself, so it can be read
    // off without scaling.
    dmtxEncodeSetProp(enc, DmtxPropModuleSize, 1);
    dmtxEncodeSetProp(enc, DmtxPropMarginSize, 0);
    // A copy, since libdmtx takes a pointer to writable data.
    QByteArray data = bytes;
    if (dmtxEncodeDataMatrix(enc, int(data.size()),
                             reinterpret_cast<unsigned char *>(data.data())) == DmtxPass) {
        const DmtxMessage *msg = enc->message;
        // Data codewords followed by the error correction. The message belongs to the encoder, so
        // this and the modules are copied before it is destroyed.
        out.codewords.assign(msg->code, msg->code + msg->codeSize);
        // One pixel a module; libdmtx's pictures count their rows from the bottom.
        const int w = dmtxImageGetProp(enc->image, DmtxPropWidth);
        const int h = dmtxImageGetProp(enc->image, DmtxPropHeight);
        for (int y = h - 1; y >= 0; --y) {
            for (int x = 0; x < w; ++x) {
                int value = 0;
                dmtxImageGetPixelValue(enc->image, x, y, 0, &value);
                out.modules.push_back(value < 128 ? 1 : 0);
            }
        }
    }
    dmtxEncodeDestroy(&enc);
    return out;
}

QString dataOfBytes(const QByteArray &bytes) {
    return cp1252::toUnicode(bytes);
}

QByteArray Random2d::digits(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += char('0' + number(0, 9));
    return out;
}

QByteArray Random2d::text(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        const int c = number(0, 99);
        // Out of 100 draws 95 are printable, 32 to 126, then two are a carriage return, two a tab
        // and one a line feed.
        out += c < 95 ? char(32 + c) : c < 97 ? '\r' : c < 99 ? '\t' : '\n';
    }
    // Digits alone would be numeric compaction.
    if (std::all_of(out.begin(), out.end(), [](char c) { return c >= '0' && c <= '9'; }))
        out[0] = 'x';
    return out;
}

QByteArray Random2d::bytes(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += char(number(0, 255));
    // At least one byte is above 127, so the result is never plain ASCII. An empty result has no
    // place for it.
    if (count > 0) out[number(0, count - 1)] = char(number(128, 255));
    return out;
}

QByteArray Random2d::latin1Bytes(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        // The 224 values skip 0x80 to 0x9F, where Latin-1 and code page 1252 differ: 127 stays,
        // 128 becomes 0xA0 and 223 becomes 255.
        const int byte = number(0, 255 - 32);
        out += char(byte < 0x80 ? byte : byte + 32);
    }
    if (count > 0) out[number(0, count - 1)] = char(number(0xA0, 255));
    return out;
}
} // namespace bctest
