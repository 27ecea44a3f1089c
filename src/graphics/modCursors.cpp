/*
 * Draws mouse pointers from outlines kept in a table and hands them out by name. A lookup finds
 * the table entry, its draw function adds lines, rectangles and curves to a path, and that path is
 * stroked twice onto a transparent image. Loading a cursor goes through the same image, so the
 * picture and the pointer agree. Nothing is cached: each request draws again.
 */
#include "modCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace modCursors {
namespace {
using Draw = std::function<void(QPainterPath &, QPoint hot)>;

// The hot spot counts pixels from the image's top left corner. The draw function receives the same
// point, so strokes placed relative to it follow when it is changed, while those with fixed
// coordinates stay put.
struct CursorDef {
    const char *name;
    int hotX, hotY;
    Draw draw;
};

// A cross hair at the hot spot and a small picture of the tool at the upper right.
void crossHair(QPainterPath &p, QPoint h) {
    // The arms start 2 pixels from the hot spot, which leaves its centre open. With BARCODE's hot
    // spot (11, 21) the upper arm begins at y = 14, just below the bars that end at y = 13.
    p.moveTo(h.x() - 7, h.y()), p.lineTo(h.x() - 2, h.y());
    p.moveTo(h.x() + 2, h.y()), p.lineTo(h.x() + 7, h.y());
    p.moveTo(h.x(), h.y() - 7), p.lineTo(h.x(), h.y() - 2);
    p.moveTo(h.x(), h.y() + 2), p.lineTo(h.x(), h.y() + 7);
}

// The sign picks the mark in the circle: 0 leaves it empty, a negative value draws a bar, and a
// positive one adds the upright that makes a plus. The handle starts at (5, 5) from the centre,
// about 7.07 away and so right on the rim of radius 7.
void lens(QPainterPath &p, QPoint h, int sign) {
    p.addEllipse(QPointF(h), 7, 7);
    p.moveTo(h.x() + 5, h.y() + 5), p.lineTo(h.x() + 12, h.y() + 12);
    if (sign != 0) p.moveTo(h.x() - 3, h.y()), p.lineTo(h.x() + 3, h.y());
    if (sign > 0) p.moveTo(h.x(), h.y() - 3), p.lineTo(h.x(), h.y() + 3);
}

// The order here is the order getCursorNames answers. Names must differ in more than case, because
// the lookup takes the first match.
const CursorDef kCursors[] = {
    {"BARCODE", 11, 21,
     [](QPainterPath &p, QPoint h) {
         crossHair(p, h);
         for (const int x : {19, 21, 24, 27, 29}) p.moveTo(x, 3), p.lineTo(x, 13);
     }},
    {"BARCODE2D", 10, 20,
     [](QPainterPath &p, QPoint h) {
         crossHair(p, h);
         p.addRect(18, 2, 11, 11);
         p.addRect(21, 5, 2, 2), p.addRect(25, 5, 2, 2), p.addRect(23, 9, 2, 2);
     }},
    {"COLORPICKER", 8, 19,
     [](QPainterPath &p, QPoint h) {
         p.moveTo(h), p.lineTo(h.x() + 9, h.y() - 9);
         p.addRect(h.x() + 9, h.y() - 15, 6, 6);
     }},
    {"ELLIPSE", 9, 17,
     [](QPainterPath &p, QPoint h) {
         crossHair(p, h);
         p.addEllipse(17, 3, 13, 9);
     }},
    {"HAND", 12, 7,
     [](QPainterPath &p, QPoint h) {
         p.addRect(h.x() - 1, h.y(), 3, 10);
         p.addRect(h.x() - 5, h.y() + 10, 13, 10);
     }},
    {"IMAGE", 10, 20,
     [](QPainterPath &p, QPoint h) {
         crossHair(p, h);
         p.addRect(17, 2, 13, 11);
         p.moveTo(18, 12), p.lineTo(22, 7), p.lineTo(25, 10), p.lineTo(27, 8), p.lineTo(29, 12);
     }},
    {"LINE", 9, 17,
     [](QPainterPath &p, QPoint h) {
         crossHair(p, h);
         p.moveTo(18, 13), p.lineTo(29, 2);
     }},
    {"LOCK", 16, 17,
     [](QPainterPath &p, QPoint h) {
         p.addRect(h.x() - 6, h.y() - 2, 12, 10);
         p.moveTo(h.x() - 4, h.y() - 2);
         // arcTo first joins the current point to the start of the arc, which gives the left leg
         // from y - 2 up to y - 4. Qt counts angles counter-clockwise, so -180 runs from the left
         // over the top to the right.
         p.arcTo(h.x() - 4, h.y() - 10, 8, 12, 180, -180);
     }},
    {"PROHIBIT", 12, 7,
     [](QPainterPath &p, QPoint h) {
         p.moveTo(h), p.lineTo(h.x(), h.y() + 12), p.lineTo(h.x() + 8, h.y() + 8), p.closeSubpath();
         p.addEllipse(QPointF(h.x() + 12, h.y() + 15), 6, 6);
         p.moveTo(h.x() + 8, h.y() + 11), p.lineTo(h.x() + 16, h.y() + 19);
     }},
    {"RECTANGLE", 9, 17,
     [](QPainterPath &p, QPoint h) {
         crossHair(p, h);
         p.addRect(17, 3, 12, 9);
     }},
    {"TEXT", 15, 16,
     [](QPainterPath &p, QPoint h) {
         p.moveTo(h.x() - 3, h.y() - 8), p.lineTo(h.x() + 3, h.y() - 8);
         p.moveTo(h.x(), h.y() - 8), p.lineTo(h.x(), h.y() + 8);
         p.moveTo(h.x() - 3, h.y() + 8), p.lineTo(h.x() + 3, h.y() + 8);
     }},
    {"ZOOM", 13, 14, [](QPainterPath &p, QPoint h) { lens(p, h, 0); }},
    {"ZOOMM", 13, 14, [](QPainterPath &p, QPoint h) { lens(p, h, -1); }},
    {"ZOOMP", 13, 14, [](QPainterPath &p, QPoint h) { lens(p, h, 1); }},
};

const CursorDef *find(const QString &name) {
    for (const auto &c : kCursors)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}
} // namespace

QStringList getCursorNames() {
    QStringList names;
    for (const auto &c : kCursors) names << QLatin1String(c.name);
    return names;
}

// Both outputs are written only once the name is found, so an unknown name leaves them as they
// were.
bool getCursorImage(const QString &name, QImage &image, QPoint &hotSpot) {
    const CursorDef *def = find(name);
    if (!def) return false;
    hotSpot = QPoint(def->hotX, def->hotY);
    QPainterPath path;
    def->draw(path, hotSpot);
    image = QImage(32, 32, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A white halo under a black stroke, so that the pointer shows on any background; no
    // anti-aliasing keeps the picture to two colours.
    painter.setBrush(Qt::NoBrush);
    // The wide pen has to come first; in the other order it would cover the black line instead of
    // leaving a white edge on both sides.
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(path);
    return true;
}

bool loadCursor(const QString &name, QCursor &cursor) {
    QImage image;
    QPoint hot;
    if (!getCursorImage(name, image, hot)) return false;
    // QPixmap needs a running QGuiApplication, so this call does too.
    cursor = QCursor(QPixmap::fromImage(image), hot.x(), hot.y());
    return true;
}
} // namespace modCursors
