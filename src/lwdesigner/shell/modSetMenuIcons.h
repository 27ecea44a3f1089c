// The pictures beside the most used menu entries, put there by position in their menu
// (separators counted), one procedure per menu or sub-menu; the main menus get theirs when the
// main window loads, the context menu each time it is prepared. A key missing from the icon
// table ends that procedure and is reported under its name; a position that holds no command
// entry (out of range, a separator, a sub-menu) gets nothing and is not reported.
#pragma once

class QMenu;

namespace modSetMenuIcons {
void setFileMenuIcons(QMenu *fileMenu);
void setDatabaseMenuIcons(QMenu *fileMenu);
void setPrintMenuIcons(QMenu *fileMenu);
void setEditMenuIcons(QMenu *editMenu);
void setArrangeMenuIcons(QMenu *arrangeMenu);
void setAlignSubMenuIcons(QMenu *alignMenu);
void setStretchToSubMenuIcons(QMenu *stretchMenu);
void setInsertMenuIcon(QMenu *insertMenu);
void setTextMenuIcon(QMenu *textMenu);
void setImageMenuIcon(QMenu *imageMenu);
void setObjectOperationsMenuIcons(QMenu *popupMenu);
void setObjectPopupMenuIcons(QMenu *popupMenu);
void setObjectsPopupMenuIcons(QMenu *popupMenu);
void setLayersPopupMenuIcons(QMenu *popupMenu);

// The error number of a key the icon table lacks (the image list's "element not found").
constexpr int kKeyNotFound = 35601;
} // namespace modSetMenuIcons
