/*
 * Puts icons on menu entries found by their position. Each public procedure wraps its work in run
 * and hands rows of position and key to attach, which throws KeyMissing when the icon table has no
 * name for a key. Larger menus call the procedures of their sub-menus, and each nested call has
 * its own run, so a missing key ends just the procedure that listed it and the caller carries on.
 */
#include "modSetMenuIcons.h"

#include "foundation/modMisc.h"
#include "platform/uiwidgets/modIcons.h"

#include <QAction>
#include <QMenu>
#include <initializer_list>
#include <utility>

namespace modSetMenuIcons {
namespace {
using Row = std::pair<int, const char *>; // position, key

struct KeyMissing {};

// Gives null for a missing menu or a position out of range, so callers need no check of their own.
// QMenu::actions includes hidden actions and separators, so hiding items does not shift the
// positions.
QAction *entryAt(QMenu *menu, int position) {
    if (!menu) return nullptr;
    const auto actions = menu->actions();
    return position >= 0 && position < actions.size() ? actions.at(position) : nullptr;
}

// Also null when the entry has no sub-menu; the result can go straight to a procedure below, which
// then sets nothing.
QMenu *subMenuAt(QMenu *menu, int position) {
    QAction *entry = entryAt(menu, position);
    return entry ? entry->menu() : nullptr;
}

void attach(QMenu *menu, int position, const char *key) {
    const QString name = QString::fromLatin1(key);
    // The key is checked before the position, so a missing key is reported even when the menu is
    // null or the position holds no command.
    if (modIcons::getIconName(name).isEmpty()) throw KeyMissing{};
    QAction *entry = entryAt(menu, position);
    if (!entry || entry->isSeparator() || entry->menu()) return;
    entry->setIcon(modIcons::getIcon(name));
}

// Runs the rows in order; the first missing key ends the procedure with its report.
template <typename Steps> void run(const char *procedure, Steps steps) {
    // Catches KeyMissing alone; any other exception passes through to the caller. Icons attached
    // before the missing key stay in place.
    try {
        steps();
    } catch (const KeyMissing &) {
        modMisc::reportError(QString::fromLatin1(procedure), kKeyNotFound);
    }
}

void attachAll(QMenu *menu, std::initializer_list<Row> rows) {
    for (const auto &[position, key] : rows) attach(menu, position, key);
}
} // namespace

// The database and print icons are set outside this run, so a missing OPEN or SAVE key does not
// keep them from being attached.
void setFileMenuIcons(QMenu *fileMenu) {
    run("setFileMenuIcons", [&] { attachAll(fileMenu, {{1, "OPEN"}, {6, "SAVE"}}); });
    setDatabaseMenuIcons(fileMenu);
    setPrintMenuIcons(fileMenu);
}

void setDatabaseMenuIcons(QMenu *fileMenu) {
    run("setDatabaseMenuIcons", [&] { attachAll(fileMenu, {{14, "RECORD SELECTION"}}); });
}

void setPrintMenuIcons(QMenu *fileMenu) {
    run("setPrintMenuIcons", [&] { attachAll(fileMenu, {{19, "PRINT"}}); });
}

void setEditMenuIcons(QMenu *editMenu) {
    run("setEditMenuIcons", [&] {
        attachAll(editMenu,
                  {{0, "UNDO"}, {1, "REDO"}, {3, "CUT"}, {4, "COPY"}, {5, "PASTE"}, {6, "DELETE"}});
    });
}

void setArrangeMenuIcons(QMenu *arrangeMenu) {
    run("setArrangeMenuIcons", [&] {
        attachAll(
            arrangeMenu,
            {{0, "BRING TO FRONT"}, {1, "SEND TO BACK"}, {3, "RAISE OBJECT"}, {4, "LOWER OBJECT"}});
        // A missing key among the align icons is caught and reported inside this call, so the
        // stretch icons and the rows from GROUP on are still attached.
        setAlignSubMenuIcons(subMenuAt(arrangeMenu, 6));
        setStretchToSubMenuIcons(subMenuAt(arrangeMenu, 9));
        attachAll(arrangeMenu, {{12, "GROUP"}, {13, "UNGROUP"}, {15, "LOCK OBJECTS"}});
    });
}

void setAlignSubMenuIcons(QMenu *alignMenu) {
    run("setAlignSubMenuIcons", [&] {
        attachAll(alignMenu, {{0, "ALIGN OBJECT LEFT"},
                              {1, "ALIGN OBJECT CENTER"},
                              {2, "ALIGN OBJECT RIGHT"},
                              {3, "ALIGN OBJECT TOP"},
                              {4, "ALIGN OBJECT MIDDLE"},
                              {5, "ALIGN OBJECT BOTTOM"},
                              {7, "ALIGN DOC LEFT"},
                              {8, "ALIGN DOC CENTER"},
                              {9, "ALIGN DOC RIGHT"},
                              {10, "ALIGN DOC TOP"},
                              {11, "ALIGN DOC MIDDLE"},
                              {12, "ALIGN DOC BOTTOM"}});
    });
}

void setStretchToSubMenuIcons(QMenu *stretchMenu) {
    run("setStretchToSubMenuIcons", [&] {
        attachAll(stretchMenu,
                  {{0, "STRETCH TO WIDTH"}, {1, "STRETCH TO HEIGHT"}, {2, "STRETCH TO BOTH"}});
    });
}

// Serves both an Insert menu and the context menu's sub-menu at position 28, so the two must keep
// the same order of entries.
void setInsertMenuIcon(QMenu *insertMenu) {
    run("setInsertMenuIcon", [&] {
        attachAll(
            insertMenu,
            {{0, "LINE"}, {1, "RECTANGLE"}, {2, "ELLIPSE"}, {3, "BARCODE"}, {8, "BARCODE 2D"}});
        setTextMenuIcon(subMenuAt(insertMenu, 5));
        setImageMenuIcon(subMenuAt(insertMenu, 6));
    });
}

void setTextMenuIcon(QMenu *textMenu) {
    run("setTextMenuIcon", [&] { attachAll(textMenu, {{0, "TEXT"}}); });
}

void setImageMenuIcon(QMenu *imageMenu) {
    run("setImageMenuIcon", [&] { attachAll(imageMenu, {{0, "IMAGE"}}); });
}

// Shared by the three context menu variants. Position 33 gets its icon even for the variants that
// hide that item, because attach does not look at visibility.
void setObjectOperationsMenuIcons(QMenu *popupMenu) {
    run("setObjectOperationsMenuIcons", [&] {
        attachAll(popupMenu, {{0, "UNDO"},
                              {1, "REDO"},
                              {3, "CUT"},
                              {4, "COPY"},
                              {5, "PASTE"},
                              {6, "DELETE"},
                              {8, "BRING TO FRONT"},
                              {9, "SEND TO BACK"},
                              {11, "RAISE OBJECT"},
                              {12, "LOWER OBJECT"},
                              {33, "LOCK OBJECTS"}});
    });
}

// Positions 14 and 15 must hold the align and stretch sub-menus; if an entry there has no
// sub-menu, its icons are skipped without a report. Position 21 is the item that copies
// mnuUngroup.
void setObjectPopupMenuIcons(QMenu *popupMenu) {
    run("setObjectPopupMenuIcons", [&] {
        setObjectOperationsMenuIcons(popupMenu);
        setAlignSubMenuIcons(subMenuAt(popupMenu, 14));
        setStretchToSubMenuIcons(subMenuAt(popupMenu, 15));
        attachAll(popupMenu, {{21, "UNGROUP"}});
    });
}

void setObjectsPopupMenuIcons(QMenu *popupMenu) {
    run("setObjectsPopupMenuIcons", [&] {
        setObjectOperationsMenuIcons(popupMenu);
        setAlignSubMenuIcons(subMenuAt(popupMenu, 14));
        // Position 20 is the item that copies mnuGroup, and the variant for several objects keeps
        // it visible.
        attachAll(popupMenu, {{20, "GROUP"}});
    });
}

void setLayersPopupMenuIcons(QMenu *popupMenu) {
    run("setLayersPopupMenuIcons", [&] {
        setObjectOperationsMenuIcons(popupMenu);
        setInsertMenuIcon(subMenuAt(popupMenu, 28));
    });
}
} // namespace modSetMenuIcons
