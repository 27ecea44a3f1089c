// What the tests of the shape objects and the magnetic stripe share: the classes registered,
// messages answered from a script, a white picture drawn on in mils, and an EPL2 thermal
// printer whose drawing entries are recorded.
#pragma once
#include "graphics/IThermalDrawing.h"
#include "graphics/clsDrawContext.h"
#include "platform/devices/PictureBox.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace shapetest {

// Every test starts with the classes registered and a scripted message service, so that a
// test can tell whether anything was reported.
class ShapeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The texts of the messages shown so far.
    QStringList shownMessages() const;
    std::shared_ptr<ui::ScriptedMessageService> messages;
};

// A white picture covering widthMils x heightMils at the resolution, whose own unit is the mil,
// and a design-view context drawing on it.
struct Canvas {
    explicit Canvas(int dpi = 96, int widthMils = 1000, int heightMils = 1000);
    QImage image() const { return picture->picture(); }
    // The colour (0xRRGGBB) of the pixel that holds the mil point.
    QRgb colorAt(int32_t xMils, int32_t yMils) const;
    bool isInkedAt(int32_t xMils, int32_t yMils) const { return colorAt(xMils, yMils) != 0xFFFFFF; }
    // Whether the pixel of the mil point or one of its eight neighbours has the colour: for
    // curves and edges, whose pixels the rounding of their ends may move by one.
    bool hasColorNear(int32_t xMils, int32_t yMils, QRgb color) const;
    bool isInkedNear(int32_t xMils, int32_t yMils) const;
    std::shared_ptr<devices::PictureBox> picture;
    clsDrawContext context;
};

// Installs itself as the thermal drawing entries for its lifetime and records every call as
// one line ("line 0 0 1000 0 20"); contexts it makes print to an EPL2 printer.
class RecordingThermalPrinter final : public IThermalDrawing {
public:
    RecordingThermalPrinter();
    ~RecordingThermalPrinter() override;
    RecordingThermalPrinter(const RecordingThermalPrinter &) = delete;
    RecordingThermalPrinter &operator=(const RecordingThermalPrinter &) = delete;

    // Print output to the printer (device type 1, here the canvas' picture) of a document
    // whose printer is an EPL2 printer.
    void makeThermal(clsDrawContext &context) const;

    bool drawLine(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t thickness) override;
    bool drawRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       double thickness) override;
    bool fillRectangle(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2,
                       int32_t y2) override;
    bool drawText(clsDrawContext *, ITextLayout *, const QString &, int32_t, int32_t, int32_t,
                  int32_t) override;
    bool drawImage(clsDrawContext *context, const QImage &picture, int32_t x, int32_t y,
                   int32_t width, int32_t height, bool keepAspect) override;
    bool drawBarcode(clsDrawContext *, ILabelObject *) override;
    bool drawBarcode2d(clsDrawContext *, ILabelObject *) override;

    QStringList calls;
    QImage lastPicture;

private:
    std::shared_ptr<int> m_documentToken;
};

// A small picture that shows which way it is turned: red top-left quarter, green top-right,
// blue bottom-left, white bottom-right, on a widthPx x heightPx image.
QImage quarterPicture(int widthPx = 40, int heightPx = 20);

} // namespace shapetest
