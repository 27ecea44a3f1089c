/*
 * Turns painting calls into records, measures the angles of recorded curves and sends focus events
 * to widgets. The painter reports a new pen or transform through updateState, and the draw methods
 * use the kept values to append records in device pixels, in painting order. A RecordingSurface
 * owns the device that holds them; tests pick strokes by colour with strokesIn and can pass their
 * paths to sweepAbout.
 */
#include "ControlTestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTextItem>
#include <QWidget>
#include <cmath>
#include <numbers>

namespace controlstest {
namespace {
PaintRecord record(PaintRecord::Kind kind, const QPainterPath &path, const QPen &pen = QPen(),
                   const QString &text = QString()) {
    PaintRecord r;
    r.kind = kind;
    r.pen = pen.color();
    r.penStyle = pen.style();
    r.path = path;
    r.text = text;
    return r;
}
} // namespace

// Only the parts flagged as changed are read, and they are kept because later draw calls rely on
// them. The engine declares all features, so QPainter leaves the transforming of coordinates to
// it.
void RecordingEngine::updateState(const QPaintEngineState &changed) {
    if (changed.state() & QPaintEngine::DirtyPen) m_pen = changed.pen();
    if (changed.state() & QPaintEngine::DirtyTransform) m_transform = changed.transform();
}

// Without a pen the shape counts as a fill. With one it is a single stroke, even if a brush fills
// it too.
void RecordingEngine::addStroke(const QPainterPath &path) {
    if (m_pen.style() == Qt::NoPen) {
        records.push_back(record(PaintRecord::Fill, m_transform.map(path)));
        return;
    }
    records.push_back(record(PaintRecord::Stroke, m_transform.map(path), m_pen));
}

void RecordingEngine::drawPath(const QPainterPath &path) {
    addStroke(path);
}

void RecordingEngine::drawLines(const QLineF *lines, int count) {
    for (int i = 0; i < count; ++i) {
        // One record a line, each path having two elements, which lets a test tell straight edges
        // from curves.
        QPainterPath path(lines[i].p1());
        path.lineTo(lines[i].p2());
        addStroke(path);
    }
}

// The mode is ignored and the path is not closed, so a polygon and a polyline with the same points
// give the same record.
void RecordingEngine::drawPolygon(const QPointF *points, int count, PolygonDrawMode) {
    QPainterPath path;
    for (int i = 0; i < count; ++i) i == 0 ? path.moveTo(points[i]) : path.lineTo(points[i]);
    addStroke(path);
}

// Recorded as fills whatever the pen, so strokesIn does not find them.
void RecordingEngine::drawRects(const QRectF *rects, int count) {
    for (int i = 0; i < count; ++i) {
        QPainterPath path;
        path.addRect(rects[i]);
        records.push_back(record(PaintRecord::Fill, m_transform.map(path)));
    }
}

void RecordingEngine::drawEllipse(const QRectF &rect) {
    QPainterPath path;
    path.addEllipse(rect);
    addStroke(path);
}

void RecordingEngine::drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) {
    QPainterPath path;
    path.addRect(r);
    records.push_back(record(PaintRecord::Image, m_transform.map(path)));
}

void RecordingEngine::drawImage(const QRectF &r, const QImage &, const QRectF &,
                                Qt::ImageConversionFlags) {
    QPainterPath path;
    path.addRect(r);
    records.push_back(record(PaintRecord::Image, m_transform.map(path)));
}

void RecordingEngine::drawTextItem(const QPointF &p, const QTextItem &textItem) {
    QPainterPath at(m_transform.map(p));
    records.push_back(record(PaintRecord::Text, at, m_pen, textItem.text()));
}

int RecordingDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return m_width;
    case PdmHeight:
        return m_height;
    case PdmWidthMM:
        return int(m_width * 25.4 / 96);
    case PdmHeightMM:
        return int(m_height * 25.4 / 96);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    // Qt divides this value by the same scale, which gives a ratio of 1.
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

// The holder is the first base, so the device exists before the Dc takes its address and outlives
// the Surface.
RecordingSurface::RecordingSurface(int widthPx, int heightPx)
    : RecordingDeviceHolder(widthPx, heightPx), devices::Surface(
                                                    std::make_unique<gdi::Dc>(&device, 96, 96),
                                                    widthPx, heightPx) {}

RecordingSurface::~RecordingSurface() {
    dc().end();
}

std::vector<PaintRecord> RecordingSurface::strokesIn(QColor color) {
    std::vector<PaintRecord> found;
    for (const PaintRecord &r : records())
        if (r.kind == PaintRecord::Stroke && r.pen.rgb() == color.rgb()) found.push_back(r);
    return found;
}

// The y difference is reversed because y points down: about (150, 140), the point (150, 0) is at
// 90, and (150, 280) gives -90, returned as 270.
double screenAngle(QPointF centre, QPointF point) {
    const double a =
        std::atan2(centre.y() - point.y(), point.x() - centre.x()) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}

// Adds up the steps between neighbouring points of the flattened path, so a full circle gives 360
// or -360 and not 0. Subpaths are chained as one curve, and an empty path leaves both values 0.
Sweep sweepAbout(const QPainterPath &path, QPointF centre) {
    Sweep s;
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    bool first = true;
    double previous = 0;
    for (const QPolygonF &polygon : polygons)
        for (const QPointF &p : polygon) {
            const double a = screenAngle(centre, p);
            if (first) {
                s.start = previous = a;
                first = false;
                continue;
            }
            double delta = a - previous;
            // A step across the reference direction is brought back to the short way round: from
            // 350 to 10 the difference is -340, counted as 20. Neighbouring points must therefore
            // lie less than half a turn apart.
            if (delta > 180) delta -= 360;
            if (delta < -180) delta += 360;
            s.sweep += delta;
            previous = a;
        }
    return s;
}

// The event goes straight to the box and is handled before the call returns. No active window is
// needed, and the application's focus widget stays as it was.
void leave(QWidget *box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

void enter(QWidget *box) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
}
} // namespace controlstest
