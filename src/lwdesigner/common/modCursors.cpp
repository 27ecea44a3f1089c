/*
 * Finds a cursor by its exact name in a fixed table and builds it from the picture of that name in
 * the compiled-in resources, with the table's hot spot. A name not listed, or a picture that does
 * not load, gives the arrow instead.
 */
#include "modCursors.h"

#include <QPixmap>
#include <array>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that has to be found in
// the global one.
static void initCursorResources() {
    Q_INIT_RESOURCE(cursors);
}

namespace modCursors {
namespace {
constexpr std::array<CursorEntry, 14> kCursors{{
    {"LINE", 9, 17},
    {"RECTANGLE", 9, 17},
    {"ELLIPSE", 9, 17},
    {"ZOOMP", 13, 14},
    {"ZOOMM", 13, 14},
    {"ZOOM", 13, 14},
    {"COLORPICKER", 8, 19},
    {"IMAGE", 10, 20},
    {"TEXT", 15, 16},
    {"BARCODE", 11, 21},
    {"BARCODE2D", 10, 20},
    {"PROHIBIT", 12, 7},
    {"LOCK", 16, 17},
    {"HAND", 12, 7},
}};
} // namespace

std::span<const CursorEntry> cursorTable() {
    return kCursors;
}

bool loadCursor(const QString &name, QCursor &cursor) {
    // The static makes the resources register once, before the first picture is looked up.
    static const bool initialised = (initCursorResources(), true);
    (void)initialised;
    for (const CursorEntry &entry : kCursors) {
        if (name != QLatin1String(entry.name)) continue;
        const QPixmap picture(QStringLiteral(":/cursors/") + name + QStringLiteral(".png"));
        if (picture.isNull()) break;
        cursor = QCursor(picture, entry.hotX, entry.hotY);
        return true;
    }
    cursor = QCursor(Qt::ArrowCursor);
    return false;
}

QCursor getCursor(const QString &name) {
    QCursor cursor;
    loadCursor(name, cursor);
    return cursor;
}
} // namespace modCursors
