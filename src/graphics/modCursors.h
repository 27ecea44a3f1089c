// The fourteen named pointers of the programs ("BARCODE", "LINE", "ZOOMP", ...): our own 32 x 32
// two-colour images with their hot spots, loaded by name as custom mouse pointers.
#pragma once
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace modCursors {
QStringList getCursorNames();
// The pointer's picture (black and white on transparent) and hot spot; false for an unknown name.
bool getCursorImage(const QString &name, QImage &image, QPoint &hotSpot);
// The named pointer as a cursor; false (and the cursor untouched) for an unknown name.
bool loadCursor(const QString &name, QCursor &cursor);
} // namespace modCursors
