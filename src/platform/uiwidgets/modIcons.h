// The designer's pictures by key: one table from the upper-case keys of the menus, toolbars and
// toolbox ("OPEN", "ALIGN DOC LEFT", "BARCODE 2D") to freedesktop icon names, drawn from the
// Breeze icon theme, which the program sets at start-up.
#pragma once
#include <QIcon>
#include <QString>
#include <span>

namespace modIcons {
struct IconEntry {
    const char *key;
    const char *themeName;
};
std::span<const IconEntry> iconTable();

// Makes Breeze the icon theme (the system's icon folders searched) and the fallback theme.
void installIconTheme();
// The freedesktop name of the key; "" for a key not in the table.
QString getIconName(const QString &key);
// The theme's picture of the key; a null icon for a key not in the table or a name the theme
// lacks.
QIcon getIcon(const QString &key);
} // namespace modIcons
