// print/thermal/clsThermalDrawing.h: the thermal drawing entries the label objects call on an
// EPL2 print context, handed on to modThermal.
#pragma once
#include "graphics/IThermalDrawing.h"

// Holds no data of its own, so an instance keeps nothing between calls and the context passed in
// tells which job is meant.
class clsThermalDrawing : public IThermalDrawing {
public:
    bool drawLine(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t thickness) override;
    bool drawRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       double thickness) override;
    // Takes two corners, not a corner and a size as drawText and drawImage do.
    bool fillRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2,
                       int32_t y2) override;
    bool drawText(clsDrawContext *context, ITextLayout *layout, const QString &textRTF,
                  int32_t left, int32_t top, int32_t width, int32_t height) override;
    // In modEPL2::sendImage, keepAspect fits the picture inside the width and height; without it
    // the picture is painted to the full box.
    bool drawImage(clsDrawContext *context, const QImage &picture, int32_t x, int32_t y,
                   int32_t width, int32_t height, bool keepAspect) override;
    bool drawBarcode(clsDrawContext *context, ILabelObject *barcode) override;
    bool drawBarcode2d(clsDrawContext *context, ILabelObject *barcode2d) override;
};
