// graphics/IThermalDrawing.h: the drawing entries of an EPL2 thermal printer. A label object
// drawing through a context whose printer is one (clsDrawContext::isThermalPrinter) hands itself,
// or what it would draw, to these entries instead of drawing with the graphics layer; they write
// the object's command into the open raw job. The print library installs the implementation;
// until it does (and in programs without printing) no entry exists and objects send nothing.
// Lengths are mils, already moved by the label's position on the device.
#pragma once
#include <QString>
#include <cstdint>

class QImage;
class clsDrawContext;
class ILabelObject;
class ITextLayout;

class IThermalDrawing {
public:
    virtual ~IThermalDrawing() = default;
    // "LS": a line with its draw width in whole mils.
    virtual bool drawLine(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          int32_t thickness) = 0;
    // "X": a box outline (its corners) with its draw width, rounded to whole mils.
    virtual bool drawRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2,
                               int32_t y2, double thickness) = 0;
    // "LO": the box between the corners filled black (a solid fill that prints black).
    virtual bool fillRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2,
                               int32_t y2) = 0;
    // "GW": the text (RTF) drawn by the object's layout into the box, sent as a bitmap.
    virtual bool drawText(clsDrawContext *context, ITextLayout *layout, const QString &textRTF,
                          int32_t left, int32_t top, int32_t width, int32_t height) = 0;
    // "GW": a picture (already turned to its quarter turn) fitted into the box.
    virtual bool drawImage(clsDrawContext *context, const QImage &picture, int32_t x, int32_t y,
                           int32_t width, int32_t height, bool keepAspect) = 0;
    // "B": the printer's own linear barcode command for a barcode object.
    virtual bool drawBarcode(clsDrawContext *context, ILabelObject *barcode) = 0;
    // "b" for PDF417, "GW" for Data Matrix: a 2D barcode object.
    virtual bool drawBarcode2d(clsDrawContext *context, ILabelObject *barcode2d) = 0;
};

namespace modThermalDrawing {
// The entries objects call; nullptr removes them. The caller keeps the object alive.
void install(IThermalDrawing *entries);
// The installed entries, or nullptr.
IThermalDrawing *get();
} // namespace modThermalDrawing
