// The designer's fourteen named cursors: 32 x 32 two-colour pictures with their hot spots, loaded
// by name wherever a custom cursor is shown ("LINE", "ZOOMP", "HAND", ...).
#pragma once
#include <QCursor>
#include <QString>
#include <span>

namespace modCursors {
struct CursorEntry {
    const char *name;
    int hotX, hotY; // from the top left
};
std::span<const CursorEntry> cursorTable();
// The cursor of that name (exact, upper case); false and the arrow for a name not in the table.
bool loadCursor(const QString &name, QCursor &cursor);
QCursor getCursor(const QString &name);
} // namespace modCursors
