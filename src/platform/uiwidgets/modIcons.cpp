/*
 * Maps picture keys to icon names through one constant table and sets up the theme those names are
 * drawn from. A key goes through getIconName to a theme name, and getIcon then asks QIcon whether
 * the current theme has it before loading it. The result therefore depends on the theme in force
 * at the time of the call, so installIconTheme has to run before the first getIcon. The table
 * itself never changes; the only state touched is QIcon's application-wide search paths and theme
 * names.
 */
#include "modIcons.h"

#include <QDir>
#include <QStringList>
#include <array>

namespace modIcons {
namespace {
// The menu pictures' 47 keys first, in their image list's order, then the keys only the
// toolbars and the toolbox use.
constexpr std::array<IconEntry, 84> kIcons{{
    {"OPEN", "document-open"},
    {"NEW", "document-new"},
    {"CLOSE", "document-close"},
    {"SAVE", "document-save"},
    {"UNDO", "edit-undo"},
    {"REDO", "edit-redo"},
    {"CUT", "edit-cut"},
    {"COPY", "edit-copy"},
    {"PASTE", "edit-paste"},
    {"DELETE", "edit-delete"},
    {"BRING TO FRONT", "object-order-front"},
    {"SEND TO BACK", "object-order-back"},
    {"LINE", "draw-line"},
    {"RECTANGLE", "draw-rectangle"},
    {"ELLIPSE", "draw-ellipse"},
    {"ALIGN OBJECT LEFT", "align-horizontal-left"},
    {"ALIGN OBJECT RIGHT", "align-horizontal-right"},
    {"ALIGN OBJECT CENTER", "align-horizontal-center"},
    {"ALIGN OBJECT MIDDLE", "align-vertical-center"},
    {"ALIGN OBJECT TOP", "align-vertical-top"},
    {"ALIGN OBJECT BOTTOM", "align-vertical-bottom"},
    {"STRETCH TO WIDTH", "zoom-fit-width"},
    {"STRETCH TO HEIGHT", "zoom-fit-height"},
    {"STRETCH TO BOTH", "zoom-fit-page"},
    {"ZOOM", "zoom"},
    {"LOCK OBJECTS", "object-locked"},
    {"ALIGN DOC TOP", "align-vertical-top-to-anchor"},
    {"ALIGN DOC CENTER", "distribute-horizontal-page"},
    {"ALIGN DOC LEFT", "align-horizontal-left-to-anchor"},
    {"ALIGN DOC MIDDLE", "distribute-vertical-page"},
    {"ALIGN DOC RIGHT", "align-horizontal-right-to-anchor"},
    {"ALIGN DOC BOTTOM", "align-vertical-bottom-to-anchor"},
    {"PAGE SETUP", "page-simple"},
    {"DATABASE SETTINGS", "server-database"},
    {"DATABASE EDITOR", "table"},
    {"RECORD SELECTION", "view-filter"},
    {"TEXT", "draw-text"},
    {"IMAGE", "insert-image"},
    {"BARCODE", "view-barcode"},
    {"PRINT OPTIONS", "document-properties"},
    {"PRINT PREVIEW", "document-print-preview"},
    {"PRINT", "document-print"},
    {"LOWER OBJECT", "object-order-lower"},
    {"RAISE OBJECT", "object-order-raise"},
    {"GROUP", "object-group"},
    {"UNGROUP", "object-ungroup"},
    {"BARCODE 2D", "view-barcode-qr"},
    // Main toolbar.
    {"EDIT DATABASE", "table"},
    {"ADD RECORD", "edit-table-insert-row-below"},
    {"FRONT SIDE", "go-previous"},
    {"BACK SIDE", "go-next"},
    {"HOME", "zoom-fit-best"},
    {"LAYERS", "layer-visible-on"},
    // The print preview's toolbar.
    {"PREVIOUS PAGE", "go-up"},
    {"NEXT PAGE", "go-down"},
    {"ZOOM OUT", "zoom-out"},
    {"ZOOM IN", "zoom-in"},
    // Toolbox, the colour controls and the ID module.
    {"POINTER", "tool-pointer"},
    {"COLOR PICKER", "color-picker"},
    {"SWAP COLORS", "view-refresh"},
    {"MAGNETIC STRIPE", "view-financial-account-credit-card"},
    // Help and the window's own commands.
    {"HELP", "help-contents"},
    {"ABOUT", "help-about"},
    {"EXIT", "application-exit"},
    {"OPTIONS", "configure"},
    // The Acquire Image dialog's toolbar and the image fetch buttons.
    {"ACQUIRE", "scanner"},
    {"ROTATE", "object-rotate-left"},
    {"FLIP HORIZONTAL", "object-flip-horizontal"},
    {"FLIP VERTICAL", "object-flip-vertical"},
    {"CROP TOOL", "transform-crop"},
    {"CROP", "transform-crop-and-resize"},
    {"REVERT", "document-revert"},
    {"REFRESH", "view-refresh"},
    // The text panels' toolbars.
    {"BOLD", "format-text-bold"},
    {"ITALIC", "format-text-italic"},
    {"UNDERLINE", "format-text-underline"},
    {"ALIGN LEFT", "format-justify-left"},
    {"ALIGN CENTER", "format-justify-center"},
    {"ALIGN RIGHT", "format-justify-right"},
    // The field buttons of the text-file format dialog.
    {"ADD FIELD", "list-add"},
    {"DELETE FIELD", "list-remove"},
    {"RENAME FIELD", "edit-rename"},
    {"MOVE UP", "go-up"},
    {"MOVE DOWN", "go-down"},
}};
} // namespace

// The span points into a constexpr array with static storage, so callers may keep it for the life
// of the program. The array's size is written out as 84: a new row needs that number raised to
// compile, and a number larger than the rows given would leave entries with null key and themeName
// pointers at the end.
std::span<const IconEntry> iconTable() {
    return kIcons;
}

void installIconTheme() {
    // Without a desktop's platform theme (offscreen, a bare X server) Qt searches no system
    // folder: the freedesktop folders are added here.
    QStringList paths = QIcon::themeSearchPaths();
    // Read once, at this call; a later change of the variable has no effect on the paths. An unset
    // and an empty variable are treated alike, and both take the two default folders.
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    // The user's own folder goes first, so it is searched before the system folders added after
    // it. With the default value the list becomes ~/.local/share/icons, /usr/local/share/icons,
    // /usr/share/icons.
    QStringList folders{QDir::homePath() + QStringLiteral("/.local/share/icons")};
    for (const QString &folder : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.append(folder + QStringLiteral("/icons"));
    // Folders are appended behind the paths Qt already has, which keep their precedence. The
    // contains test stops a folder from being listed twice, also when this function runs again.
    for (const QString &folder : folders)
        if (!paths.contains(folder) && QDir(folder).exists()) paths.append(folder);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("breeze"));
    // The fallback is consulted for names the current theme lacks, so Breeze pictures can still be
    // found if the theme name is changed afterwards.
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
}

// A linear search that compares exactly, case included: "OPEN" gives "document-open" while "open"
// gives nothing. The first match wins, so a repeated key further down would never be reached.
// Different keys may share a picture, as "SWAP COLORS" and "REFRESH" do.
QString getIconName(const QString &key) {
    for (const IconEntry &entry : kIcons)
        if (key == QLatin1String(entry.key)) return QString::fromLatin1(entry.themeName);
    return QString();
}

QIcon getIcon(const QString &key) {
    const QString name = getIconName(key);
    // Both misses end in the same null icon, so a caller can't tell an unknown key from a picture
    // the theme lacks; getIconName tells them apart.
    if (name.isEmpty() || !QIcon::hasThemeIcon(name)) return QIcon();
    return QIcon::fromTheme(name);
}
} // namespace modIcons
