// What the control tests share: a drawing surface that records what is painted on it instead of
// making pixels, and small steps of a user at the keyboard.
#pragma once
#include "platform/devices/Surface.h"

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace controlstest {
// One drawing call as the paint engine received it, in device pixels.
struct PaintRecord {
    enum Kind { Stroke, Text, Image, Fill } kind = Stroke;
    QColor pen; // the pen's colour (strokes and text)
    Qt::PenStyle penStyle = Qt::SolidLine;
    QPainterPath path; // strokes: the outline as drawn; lines are two-point paths
    QString text;      // text items
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override;
    void drawPath(const QPainterPath &path) override;
    void drawLines(const QLineF *lines, int count) override;
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override;
    void drawRects(const QRectF *rects, int count) override;
    void drawEllipse(const QRectF &rect) override;
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;
    Type type() const override { return QPaintEngine::User; }

    std::vector<PaintRecord> records;

private:
    void addStroke(const QPainterPath &path);
    QPen m_pen;
    QTransform m_transform;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(int width, int height) : m_width(width), m_height(height) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    std::vector<PaintRecord> &records() { return m_engine.records; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width, m_height;
    mutable RecordingEngine m_engine;
};

struct RecordingDeviceHolder {
    RecordingDeviceHolder(int w, int h) : device(w, h) {}
    RecordingDevice device;
};

// A surface of the given pixel size over a recording device, at 96 dots per inch.
class RecordingSurface : private RecordingDeviceHolder, public devices::Surface {
public:
    RecordingSurface(int widthPx, int heightPx);
    ~RecordingSurface() override;
    std::vector<PaintRecord> &records() { return device.records(); }
    // The strokes drawn in one pen colour.
    std::vector<PaintRecord> strokesIn(QColor color);
};

// The sweep of a stroked curve about a centre, in degrees counterclockwise as seen on the screen
// (the y axis pointing down), from its first point, and the angle of that first point.
struct Sweep {
    double start = 0;
    double sweep = 0;
};
Sweep sweepAbout(const QPainterPath &path, QPointF centre);
// The angle of a point seen from a centre, degrees counterclockwise on the screen, in 0..360.
double screenAngle(QPointF centre, QPointF point);

// The user leaves a box (its focus goes elsewhere).
void leave(QWidget *box);
// The user enters a box.
void enter(QWidget *box);
} // namespace controlstest
