// The drawing steps the symbology classes share: the band the bars take beside the readable
// text, the module width and margin of a stream in the barcode's box, and the whole sequence of
// the symbologies with a plain stream (bars centred in the box, each module the same whole width,
// then the text over the bars' extent).
#pragma once
#include <QString>
#include <cstdint>

namespace devices {
class Surface;
}
class clsBarcode;
class clsHRTextProperties;

namespace modLinearSymbolDrawing {
// Where the bars run across the box: the whole height without text; with the text below the
// bars (placement 1) from 0 to height - text height; above (any other placement) from the text
// height to the height.
struct BarBand {
    int32_t top = 0;
    int32_t bottom = 0;
};
BarBand getBarBand(int32_t height, const clsHRTextProperties &text, int32_t textHeight);

// The larger of 1 and width \ modules (whole mils).
int32_t getModuleWidth(int32_t width, qsizetype modules);
// Half the width the modules leave over, towards zero (negative when they overflow the box).
int32_t getLeftMargin(int32_t width, qsizetype modules, int32_t moduleWidth);
// start + modules x module width, held within 32 bits (a box of a file can be that large).
int32_t offsetBy(int32_t start, int64_t modules, int32_t moduleWidth);

// Draws the stream centred in the barcode's box and, when the text is shown, the text over the
// bars' extent with the barcode's alignment and placement. False for an empty stream or when a
// step fails (no text is drawn after failed bars).
bool renderStreamAndText(devices::Surface *device, int32_t x, int32_t y, const clsBarcode &barcode,
                         const QString &stream, const QString &text);

// The readable text of a plain symbology: the shown data, then the check characters when the
// barcode includes them and the text shows them, and the start/stop "*" around it when shown.
QString composeText(const QString &shownData, const QString &checkDigit, const clsBarcode &barcode,
                    bool hasStartStop);
} // namespace modLinearSymbolDrawing
