// Any barcode data through every linear encoder: refinement, check characters, patterns and bar
// streams must never crash, whatever the data, code set or ratio.
#include "barcode/IHRTextProperties.h"
#include "barcode/modBarcode.h"
#include "barcode/modBarcodeCodabar.h"
#include "barcode/modBarcodeCode128.h"
#include "barcode/modBarcodeCode39.h"
#include "barcode/modBarcodeCode39FullAscii.h"
#include "barcode/modBarcodeCode93.h"
#include "barcode/modBarcodeCode93FullAscii.h"
#include "barcode/modBarcodeEan13.h"
#include "barcode/modBarcodeEan8.h"
#include "barcode/modBarcodeInterleaved2Of5.h"
#include "barcode/modBarcodeMSI.h"
#include "barcode/modBarcodePostnet.h"
#include "barcode/modBarcodeStandard2Of5.h"
#include "barcode/modBarcodeSupplement2.h"
#include "barcode/modBarcodeSupplement5.h"
#include "barcode/modBarcodeUcc128.h"
#include "barcode/modBarcodeUpcA.h"
#include "barcode/modBarcodeUpcE.h"
#include "platform/codepage/Cp1252.h"

#include <cstddef>
#include <cstdint>

namespace {
// Fixed text settings for the EAN and UPC encoders, which take them beside the data. Text is
// reported as displayed, so whatever those encoders do for shown text can run as well.
struct Text : IHRTextProperties {
    bool isTextDisplayed() const override { return true; }
    int32_t getTextStyle() const override { return 1; }
    int32_t getTextAlignment() const override { return 1; }
    int32_t getTextPlacement() const override { return 1; }
    QString getFontName() const override { return {}; }
    float getFontSize() const override { return 8; }
    int32_t computeTextHeight() const override { return 35; }
};
} // namespace

// The first two bytes steer the numeric parameters and everything after them is the barcode data.
// Results are thrown away: an input fails only by crashing, hanging or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    // The static makes this run once per process, ahead of the first encoder call; later inputs
    // skip it.
    static const bool built = modBarcode::initializeBarcodeEncodingTables();
    (void)built;
    // Both steering bytes are read below, and size - 2 would wrap round for a shorter input. A
    // size of exactly 2 goes on with empty data.
    if (size < 2) return 0;
    const int codeSet = bytes[0] % 5; // 4 is no code set
    // Runs from -2.0 (byte 0) through 0.0 (byte 20) to 23.5 (byte 255), so zero and negative
    // ratios reach the encoders too.
    const double ratio = bytes[1] / 10.0 - 2.0;
    const QString data = cp1252::toUnicode(
        QByteArray(reinterpret_cast<const char *>(bytes + 2), qsizetype(size - 2)));
    const Text text;

    const QString refined = modBarcodeCode128::getRefinedData(data, codeSet);
    QString values = modBarcodeCode128::getSymbolValues(refined, codeSet);
    // The check value is worked out from the list before anything is appended to it; it and 106
    // then follow as further space-separated numbers.
    values += " " + QString::number(modBarcodeCode128::getCheckValue(values)) + " 106";
    modBarcodeCode128::getBarStream(values);
    // The raw text goes in as well, so the stream builder also meets input that is no list of
    // symbol values.
    modBarcodeCode128::getBarStream(data);
    modBarcodeCode128::getSymbolValues(data, codeSet);
    modBarcodeUcc128::getSymbolValues(data, codeSet);
    modBarcodeUcc128::getDataCheckDigit(data);

    // The check character is taken from the refined data alone; the framing asterisks, the start
    // and stop characters of Code 39, are added afterwards.
    const QString c39 = modBarcodeCode39::getRefinedData(data);
    modBarcodeCode39::getBarStream(modBarcodeCode39::getCharacterPatterns(
                                       "*" + c39 + modBarcodeCode39::getCheckDigit(c39) + "*"),
                                   ratio);
    const QString c39f = modBarcodeCode39FullAscii::translateToCode39Data(data);
    modBarcodeCode39FullAscii::getBarStream(modBarcodeCode39FullAscii::getCharacterPatterns(c39f),
                                            ratio);
    modBarcodeCode93::getBarStream(data + modBarcodeCode93::getCheckDigit(data));
    modBarcodeCode93FullAscii::getCheckDigit(data);
    // The full ASCII variant only translates here; its result goes through the bar stream of plain
    // Code 93.
    modBarcodeCode93::getBarStream(modBarcodeCode93FullAscii::translateToCode93Data(data));

    modBarcodeCodabar::getBarStream(
        modBarcodeCodabar::getCharacterPatterns(modBarcodeCodabar::getRefinedData(data)), ratio);
    modBarcodeInterleaved2Of5::getBarStream(modBarcodeInterleaved2Of5::getCharacterPatterns(data) +
                                                modBarcodeInterleaved2Of5::getCheckDigit(data),
                                            ratio);
    modBarcodeStandard2Of5::getBarStream(modBarcodeStandard2Of5::getCharacterPatterns(data), ratio);
    modBarcodeStandard2Of5::getCheckDigit(data);
    // The check digit joins the data before the translation, so it passes through
    // getCharacterPatterns like the other characters.
    modBarcodeMSI::getBarStream(
        modBarcodeMSI::getCharacterPatterns(data + modBarcodeMSI::getCheckDigit(data)), ratio);
    modBarcodePostnet::getBarStream(modBarcodePostnet::getCharacterPatterns(data));
    modBarcodePostnet::getCheckDigit(modBarcodePostnet::getRefinedData(data));

    modBarcodeEan13::getBarStream(data + modBarcodeEan13::getCheckDigit(data), text);
    modBarcodeEan8::getBarStream(data + modBarcodeEan8::getCheckDigit(data), text);
    modBarcodeUpcA::getBarStream(data + modBarcodeUpcA::getCheckDigit(data), text);
    modBarcodeUpcE::getBarStream(data, text);
    modBarcodeSupplement2::getBarStream(data);
    modBarcodeSupplement5::getBarStream(data);

    // The steering bytes are used again, so these arguments are tied to the code set and ratio:
    // bytes[0] = 7 gives code set 2 and here 7 and 1. The first argument is the raw data, not a
    // stream from an encoder.
    const auto bars = modBarcode::getBarRectangles(data, 0, bytes[0] % 20, 400, 100, bytes[1] % 60,
                                                   35, bytes[0] % 2);
    for (const auto &bar : bars) modBarcode::rotateBar(bar, 0, 0, 1000, 500, bytes[1] % 4);
    return 0;
}
