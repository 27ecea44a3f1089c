// The main window's menu tree, main toolbar, toolbox and context menu as data: names, captions
// ("&" marks the access key), shortcuts, first states, help topics and the handler each entry
// calls. The main window (lw_mainwindow) builds its actions from these tables; the command
// handlers are found by name in modCommands.
#pragma once
#include <span>

namespace modMenuTables {
// One entry of the menu tree, in menu order. depth 0 is a top-level menu; an entry followed by
// entries one level deeper is a sub-menu header. Separators have the caption "-".
struct MenuRow {
    int depth = 1;
    const char *name = "";
    const char *caption = "";
    int index = -1;            // the entry's index in a control array; -1 for a single control
    const char *shortcut = ""; // portable key text ("Ctrl+N", "F11", "Ctrl+Ins")
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool visible = true;
    int helpTopic = 0;
    const char *tag = ""; // "DNT": not translated
};
std::span<const MenuRow> menuRows();

// The handler an entry calls: its name (and, for a control array, the array's name) followed
// by "_Click".
const char *const kClickSuffix = "_Click";

// The main toolbar's buttons, in order; a key of "" is a separator.
struct ButtonRow {
    const char *key;
    const char *toolTip;
    const char *handler; // "" for a separator; "setDesignSide" takes the side as its index
    int index = -1;
};
std::span<const ButtonRow> mainToolbarRows();
// The order in which a clicked key is compared with the keys; the first exact match runs.
std::span<const char *const> mainToolbarDispatchOrder();

struct ToolRow {
    const char *key;
    const char *toolTip;
    int toolCode;
};
std::span<const ToolRow> toolboxRows();
// The order in which a clicked toolbox key is compared.
std::span<const char *const> toolboxDispatchOrder();

// The context menu ("popupMenus", a menu of its own, its rows after the Help menu's) routes each
// item of its control arrays to a menu handler: the array, the item's index, and the handler with
// its index.
struct PopupRoute {
    const char *array;
    int index;
    const char *handler;
    int handlerIndex = -1;
};
std::span<const PopupRoute> popupRoutes();
} // namespace modMenuTables
