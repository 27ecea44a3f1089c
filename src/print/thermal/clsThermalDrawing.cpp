/*
 * Forwards each drawing call, arguments unchanged, to the modThermal function of the same name and
 * returns that function's bool as its own. Nothing is checked, converted or remembered here, so
 * null pointers and empty sizes reach modThermal as the caller gave them.
 */
#include "print/thermal/clsThermalDrawing.h"

#include "print/thermal/modThermal.h"

bool clsThermalDrawing::drawLine(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2, int32_t thickness) {
    return modThermal::drawLine(context, x1, y1, x2, y2, thickness);
}

// The thickness is handed on as a double, unlike drawLine's whole number, so a fraction is not
// lost at this step.
bool clsThermalDrawing::drawRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2,
                                      int32_t y2, double thickness) {
    return modThermal::drawRectangle(context, x1, y1, x2, y2, thickness);
}

bool clsThermalDrawing::fillRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2,
                                      int32_t y2) {
    return modThermal::fillRectangle(context, x1, y1, x2, y2);
}

bool clsThermalDrawing::drawText(clsDrawContext *context, ITextLayout *layout,
                                 const QString &textRTF, int32_t left, int32_t top, int32_t width,
                                 int32_t height) {
    return modThermal::drawText(context, layout, textRTF, left, top, width, height);
}

bool clsThermalDrawing::drawImage(clsDrawContext *context, const QImage &picture, int32_t x,
                                  int32_t y, int32_t width, int32_t height, bool keepAspect) {
    return modThermal::drawImage(context, picture, x, y, width, height, keepAspect);
}

bool clsThermalDrawing::drawBarcode(clsDrawContext *context, ILabelObject *barcode) {
    return modThermal::drawBarcode(context, barcode);
}

// The object goes on without a cast; in modEPL2, sendBarcode2d returns false for one that is not a
// clsBarcode2d.
bool clsThermalDrawing::drawBarcode2d(clsDrawContext *context, ILabelObject *barcode2d) {
    return modThermal::drawBarcode2d(context, barcode2d);
}
