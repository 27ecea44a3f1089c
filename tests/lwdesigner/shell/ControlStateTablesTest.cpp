// The rules of the main window's menu bar, toolbars, toolbox and context menu, as
// the data they give for the document states that matter: no document, an empty selection, one
// object, several, an object group, locked objects, the back side, a linked data source.
#include "TestSupport.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "lwdesigner/shell/modMenuTables.h"
#include "lwdesigner/shell/modRefreshMenuBars.h"
#include "lwdesigner/shell/modRefreshToolBars.h"
#include "lwdesigner/shell/modRefreshToolBoxes.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
// ControlStates is keyed by QString, while the tables here hold plain literals; the lookups go
// through this conversion.
QString k(const char *key) {
    return QString::fromLatin1(key);
}

// What a state makes usable, as one behaviour each: the menu bar and the toolbars follow the
// same rules, each through its own entries and buttons. Zoom In and Out are usable unless said.
struct Expect {
    // Flags default to false, so a case names only what its state turns on, and the flags left out
    // are checked as well.
    bool undo = false, redo = false;
    bool clip = false; // Cut, Copy, Delete (and Unselect All)
    bool paste = false;
    bool properties = false, selectAll = false;
    bool raise = false, lower = false;
    // The two differ in the number of objects needed: aligning to the document works from one
    // selected object, aligning objects with each other from two.
    bool alignObjects = false, alignDocument = false;
    bool several = false; // Group, Object Spacing, Make Same Size
    bool resize = false;  // Stretch To, Make Symmetric
    bool ungroup = false;
    // A link alone turns on database; fromDatabase also needs the source to have tables.
    bool database = false, fromDatabase = false;
    // sides is about being enabled, front and back are about the tick. With the back shown both
    // entries are enabled and only the back is ticked; a single-sided document has none of the
    // three, even with side 1.
    bool sides = false, front = false, back = false;
    // Both are ticks, checked through kTicks and not through the enabled rules.
    bool locked = false, layers = false;
    bool zoomIn = true, zoomOut = true;
};

// One document state with the behaviour it must produce. The name is printed with a failure, as
// the loop over the cases runs inside a single test.
struct ControlStateCase {
    const char *name;
    DesignerState state;
    Expect expect;
};

// A layer of three rectangles.
constexpr DesignerState kLayer{.layerObjects = 3};

// Fields a case leaves out keep DesignerState's defaults. By default the selection collection
// exists, and with nothing selected it is merely empty: Edit entries are then stated as disabled,
// whereas a missing collection leaves them out altogether.
const ControlStateCase kControlStates[] = {
    {"empty selection", kLayer, {.selectAll = true}},
    {"empty selection, clipboard full, empty layer", {.clipboardItems = 2}, {.paste = true}},
    {"one object between two others",
     {.selected = 1,
      .layerObjects = 3,
      .canUndo = true,
      .canRaise = true,
      .canLower = true,
      .canResize = true},
     {.undo = true,
      .clip = true,
      .properties = true,
      .selectAll = true,
      .raise = true,
      .lower = true,
      .alignDocument = true,
      .resize = true}},
    {"one object already at the front",
     {.selected = 1, .layerObjects = 3, .canLower = true, .canResize = true},
     {.clip = true,
      .properties = true,
      .selectAll = true,
      .lower = true,
      .alignDocument = true,
      .resize = true}},
    {"one object that cannot be resized, alone in its layer",
     {.selected = 1, .layerObjects = 1},
     {.clip = true, .properties = true, .selectAll = true, .alignDocument = true}},
    {"one object group",
     {.selected = 1, .activeIsGroup = true, .layerObjects = 2, .canRaise = true, .canResize = true},
     {.clip = true,
      .properties = true,
      .selectAll = true,
      .raise = true,
      .alignDocument = true,
      .resize = true,
      .ungroup = true}},
    {"two objects, one of them a group, with something to redo",
     {.selected = 2, .activeIsGroup = true, .layerObjects = 3, .canRedo = true},
     {.redo = true,
      .clip = true,
      .selectAll = true,
      .alignObjects = true,
      .alignDocument = true,
      .several = true}},
    {"locked objects",
     {.layerObjects = 3, .lockObjects = true},
     {.selectAll = true, .locked = true}},
    {"double sided, front shown", {.doubleSided = true}, {.sides = true, .front = true}},
    {"double sided, back shown", {.doubleSided = true, .side = 1}, {.sides = true, .back = true}},
    {"back side of a single-sided document", {.side = 1}, {}},
    {"linked data source with tables",
     {.linked = true, .sourceHasTables = true},
     {.database = true, .fromDatabase = true}},
    {"linked data source without a table", {.linked = true}, {.database = true}},
    {"largest zoom, layers window wanted",
     {.showLayers = true, .atMaximumZoom = true},
     {.layers = true, .zoomIn = false}},
    {"smallest zoom", {.atMinimumZoom = true}, {.zoomOut = false}},
};

// A behaviour's entries and buttons; each must be enabled exactly when it is expected.
struct Rule {
    // Printed nowhere; it labels the row for the reader.
    const char *what;
    // A pointer to a member of Expect, so one loop can read a different flag for each rule with
    // c.expect.*rule.flag.
    bool Expect::*flag;
    std::vector<const char *> entries;
    // Menu and toolbar keys are kept apart because they are looked up in two different results. An
    // empty list means that side is not checked for the behaviour, as with "select all", which has
    // no button here.
    std::vector<const char *> buttons;
};
// A new entry or button that follows one of these behaviours only needs its key added to the row;
// each case then covers it. Keys with a number in brackets, such as ObjectsText(6), name one
// element of an indexed group.
const Rule kRules[] = {
    {"undo", &Expect::undo, {"EditUndo"}, {"UNDO"}},
    {"redo", &Expect::redo, {"EditRedo"}, {"REDO"}},
    {"clip",
     &Expect::clip,
     {"EditCut", "EditCopy", "EditDelete", "EditUnSelectAll"},
     {"CUT", "COPY", "DELETE"}},
    {"paste", &Expect::paste, {"EditPaste"}, {"PASTE"}},
    {"properties", &Expect::properties, {"EditProperties"}, {}},
    {"select all", &Expect::selectAll, {"EditSelectAll"}, {}},
    {"raise", &Expect::raise, {"EditBF", "EditMoveOneUp"}, {"BRING TO FRONT", "RAISE OBJECT"}},
    {"lower", &Expect::lower, {"EditSB", "EditMoveOneDown"}, {"SEND TO BACK", "LOWER OBJECT"}},
    {"align objects",
     &Expect::alignObjects,
     {"ObjectsAlignObjLeft", "ObjectsAlignObjCentre", "ObjectsAlignObjRight", "ObjectsAlignObjTop",
      "ObjectsAlignObjMiddle", "ObjectsAlignObjBottom"},
     {"ALIGN OBJECT LEFT", "ALIGN OBJECT CENTER", "ALIGN OBJECT RIGHT", "ALIGN OBJECT TOP",
      "ALIGN OBJECT MIDDLE", "ALIGN OBJECT BOTTOM"}},
    {"align to document",
     &Expect::alignDocument,
     {"ObjectsAlignDocLeft", "ObjectsAlignDocCentre", "ObjectsAlignDocRight", "ObjectsAlignDocTop",
      "ObjectsAlignDocMiddle", "ObjectsAlignDocBottom"},
     {"ALIGN DOC LEFT", "ALIGN DOC CENTER", "ALIGN DOC RIGHT", "ALIGN DOC TOP", "ALIGN DOC MIDDLE",
      "ALIGN DOC BOTTOM"}},
    {"several",
     &Expect::several,
     {"mnuGroup", "mnuSpacingHorizontal", "mnuSpacingVertical", "mnuSizeWidth", "mnuSizeHeight",
      "mnuSizeBoth"},
     {"GROUP"}},
    {"resize",
     &Expect::resize,
     {"EditStretchWidth", "EditStretchHeight", "EditStretchBoth", "mnuSymmetricWidth",
      "mnuSymmetricHeight"},
     {"STRETCH TO WIDTH", "STRETCH TO HEIGHT", "STRETCH TO BOTH"}},
    {"ungroup", &Expect::ungroup, {"mnuUngroup"}, {"UNGROUP"}},
    {"database",
     &Expect::database,
     {"mnuDBEditor", "mnuDBAddNewRecord", "mnuDBRecordSelection"},
     {"EDIT DATABASE", "ADD RECORD", "RECORD SELECTION"}},
    {"from database", &Expect::fromDatabase, {"ObjectsText(6)", "ObjectsImage(5)"}, {}},
    {"sides", &Expect::sides, {"mnuFrontSide", "mnuBackSide"}, {"FRONT SIDE", "BACK SIDE"}},
    {"zoom in", &Expect::zoomIn, {"mnuZoomIn"}, {}},
    {"zoom out", &Expect::zoomOut, {"mnuZoomOut"}, {}},
};
// Ticks of the menu and pressed buttons.
const Rule kTicks[] = {
    {"front", &Expect::front, {"mnuFrontSide"}, {"FRONT SIDE"}},
    {"back", &Expect::back, {"mnuBackSide"}, {"BACK SIDE"}},
    {"locked", &Expect::locked, {"EditLockObjects"}, {"LOCK OBJECTS"}},
    {"layers", &Expect::layers, {"ViewLayers"}, {"LAYERS"}},
};
} // namespace

TEST(ControlStateTables, MenuAndToolbarsFollowTheDocumentState) {
    for (const ControlStateCase &c : kControlStates) {
        // Both results come from the same state and are compared with the same expectation, which
        // is what keeps the menu bar and the toolbars in step.
        const ControlStates menus = modRefreshMenuBars::menuState(c.state);
        const ControlStates bars = modRefreshToolBars::toolBarState(c.state);
        for (const Rule &rule : kRules) {
            // The lookups below return an optional, and an empty optional is not equal to false. A
            // key must therefore be stated as disabled to pass; leaving it out of the result
            // fails.
            const bool expected = c.expect.*rule.flag;
            for (const char *entry : rule.entries)
                EXPECT_EQ(menus.enabled(k(entry)), expected) << c.name << ": " << entry;
            for (const char *button : rule.buttons)
                EXPECT_EQ(bars.enabled(k(button)), expected) << c.name << ": " << button;
        }
        // Same walk as above, but on checked instead of enabled. FRONT SIDE and BACK SIDE occur in
        // both tables, since whether they can be used and whether they are ticked are separate
        // answers.
        for (const Rule &rule : kTicks) {
            const bool expected = c.expect.*rule.flag;
            for (const char *entry : rule.entries)
                EXPECT_EQ(menus.checked(k(entry)), expected) << c.name << ": " << entry;
            for (const char *button : rule.buttons)
                EXPECT_EQ(bars.checked(k(button)), expected) << c.name << ": " << button;
        }
        // Always usable with a document; Double Sided ticked by the document.
        for (const char *always :
             {"mnuDBSettings", "ObjectsBarcode", "ObjectsBarcode2d", "BARCODE", "BARCODE 2D"})
            EXPECT_EQ(menus.enabled(k(always)), true) << c.name << ": " << always;
        EXPECT_EQ(bars.enabled(k("DATABASE SETTINGS")), true) << c.name;
        // Compared with the state directly, so Expect needs no flag for it.
        EXPECT_EQ(menus.checked(k("mnuDoubleSided")), c.state.doubleSided) << c.name;
    }
}

TEST(ControlStateTables, WithoutASelectionCollectionEditAndArrangeStayAsTheyWere) {
    // The other fields are set to values that would enable or tick something: an undo step, a full
    // clipboard, the lock. What is missing from the results is then due to selection being false
    // and not to an otherwise idle state.
    DesignerState none{.selection = false,
                       .layerObjects = 3,
                       .canUndo = true,
                       .clipboardItems = 1,
                       .lockObjects = true,
                       .doubleSided = true};
    const ControlStates menus = modRefreshMenuBars::menuState(none);
    const ControlStates bars = modRefreshToolBars::toolBarState(none);
    // contains is asked here instead of enabled: a key that is absent leaves its control as it
    // was, while a key stated as false would disable it.
    for (const char *entry : {"EditUndo", "EditCut", "EditPaste", "EditSelectAll", "EditBF",
                              "ObjectsAlignDocLeft", "mnuGroup", "mnuUngroup", "EditStretchBoth"})
        EXPECT_FALSE(menus.contains(k(entry))) << entry;
    for (const char *button : {"UNDO", "CUT", "PASTE", "GROUP", "ALIGN DOC LEFT", "UNGROUP"})
        EXPECT_FALSE(bars.contains(k(button))) << button;
    // File and View still follow the document, and the lock tick comes with the arrange bar.
    EXPECT_EQ(menus.enabled(k("mnuFrontSide")), true);
    EXPECT_EQ(bars.checked(k("LOCK OBJECTS")), true);
    // The toolbar result also carries the key of a menu entry, so the lock tick in the menu is
    // settled from here too.
    EXPECT_EQ(bars.checked(k("EditLockObjects")), true);
}

// Follows three stages in turn: no document, a document just opened, and the toolbox, which knows
// only on and off.
TEST(ControlStateTables, NoDocumentAndAnOpenedDocument) {
    const ControlStates menus = modRefreshMenuBars::menusForNoDocument();
    // Every command entry of the tables is disabled: all Edit, Arrange and Insert commands.
    for (const auto &row : modMenuTables::menuRows()) {
        // A negative index marks a row that stands alone and is found by its bare name; other rows
        // need the name joined with their index, as in ObjectsText(6).
        const QString key = row.index < 0 ? k(row.name) : arrayKey(row.name, row.index);
        // Leaves out rows the table itself marks as enabled, the top-level menus at depth 0, and
        // separators, whose caption is "-".
        if (row.enabled || row.depth == 0 || qstrcmp(row.caption, "-") == 0) continue;
        // Recent-file rows are left out by prefix, which covers them whatever their index.
        if (key.startsWith(QLatin1String("mnuFilesRecent"))) continue;
        EXPECT_EQ(menus.enabled(key), false) << qPrintable(key);
    }
    // ViewLayers appears here as disabled and again below as having no tick stated: a key can
    // carry one of the two properties without the other.
    for (const char *entry : {"mnuPrint", "mnuDBSettings", "mnuZoomIn", "ViewLayers",
                              "mnuMagStripe", "WindowCascade", "mnuRefreshDocument"})
        EXPECT_EQ(menus.enabled(k(entry)), false) << entry;
    // These ticks are cleared outright, so the result must hold false for them and not merely
    // leave them out.
    for (const char *entry : {"mnuRuler", "mnuGrid", "mnuFrontSide", "mnuBackSide"})
        EXPECT_EQ(menus.checked(k(entry)), false) << entry;
    // The ticks of Double Sided, Lock Objects and Layers stay; New, Open, Exit, Options untouched.
    for (const char *entry : {"mnuDoubleSided", "EditLockObjects", "ViewLayers"})
        EXPECT_FALSE(menus.checked(k(entry)).has_value()) << entry;
    for (const char *entry : {"FileNew", "FileOpen", "FileExit", "mnuOptions", "ViewToolBars"})
        EXPECT_FALSE(menus.contains(k(entry))) << entry;

    const ControlStates bars = modRefreshToolBars::toolBarsForNoDocument();
    for (const auto &row : modMenuTables::mainToolbarRows()) {
        // Rows with an empty key have nothing to look up.
        if (!*row.key) continue;
        const bool firstTwo = qstrcmp(row.key, "NEW") == 0 || qstrcmp(row.key, "OPEN") == 0;
        // NEW and OPEN must be absent from the result, so they stay usable without a document; the
        // other keys must be stated as false. std::optional(false) is spelled out because a plain
        // false has no common type with std::nullopt.
        EXPECT_EQ(bars.enabled(k(row.key)), firstTwo ? std::nullopt : std::optional(false))
            << row.key;
    }
    for (const char *control : {"LOCK OBJECTS", "GROUP", "lblForegroundColor", "imgSwap"})
        EXPECT_EQ(bars.enabled(k(control)), false) << control;

    // Opening: the data-source entries are enabled whatever the link; Edit and Arrange wait.
    const ControlStates open = modRefreshMenuBars::documentMenus();
    // documentMenus takes no state, so it enables even entries that menuState would refuse, such
    // as mnuFrontSide for a single-sided document or ObjectsText(6) without tables. A refresh with
    // the real state has to follow to narrow them.
    for (const char *entry : {"mnuDBEditor", "mnuDBRecordSelection", "ObjectsText(6)",
                              "EditLockObjects", "mnuFrontSide", "WindowTVertical"})
        EXPECT_EQ(open.enabled(k(entry)), true) << entry;
    // Absent, not disabled: these depend on the selection and wait for the first menuState result.
    for (const char *entry : {"EditUndo", "EditCut", "mnuGroup", "ObjectsText(1)"})
        EXPECT_FALSE(open.contains(k(entry))) << entry;
    const ControlStates openBars = modRefreshToolBars::documentToolBars();
    for (const char *button : {"SAVE", "EDIT DATABASE", "LOCK OBJECTS", "HOME"})
        EXPECT_EQ(openBars.enabled(k(button)), true) << button;
    for (const char *button : {"UNDO", "CUT", "PASTE", "GROUP"})
        EXPECT_FALSE(openBars.contains(k(button))) << button;
    // Run with both values, because a result that ignored its argument would pass one of them.
    for (const bool enabled : {true, false}) {
        const ControlStates box = modRefreshToolBoxes::toolBoxState(enabled);
        for (const char *key : {"POINTER", "BARCODE 2D"})
            EXPECT_EQ(box.enabled(k(key)), enabled) << key;
    }
}

namespace {
// The captions of the context menu's items a state leaves visible, in menu order.
QStringList visiblePopupItems(const ControlStates &states) {
    QStringList shown;
    for (const auto &row : modMenuTables::menuRows()) {
        // Only the items of the context menu itself are wanted; the entries of its sub-menus have
        // other names, such as alignSubMenu.
        if (qstrcmp(row.name, "popupMenuItem") != 0) continue;
        // An item the state says nothing about counts as visible, so a variant only has to hide
        // items. The ampersands that mark mnemonics in captions are removed to match the plain
        // texts of the test.
        if (states.visible(arrayKey("popupMenuItem", row.index)).value_or(true))
            shown << QString::fromUtf8(row.caption).remove(QLatin1Char('&'));
    }
    return shown;
}

// Separators are words too: "Undo|Redo|-" gives three, the last being "-". A separator left over
// or missing between groups therefore fails the comparison.
QStringList words(const char *text) {
    return QString::fromLatin1(text).split(QLatin1Char('|'));
}
} // namespace

TEST(ControlStateTables, TheContextMenuShowsItsVariantAndCopiesItsTwins) {
    // A variant and the captions it must show, joined with bars in menu order.
    struct PopupCase {
        modRefreshMenuBars::PopupVariant variant;
        const char *shown;
    };
    using enum modRefreshMenuBars::PopupVariant;
    // The three variants filter one shared table of items. The expected texts give order and
    // separators as well, so an item inserted into that table needs its place here in each variant
    // that shows it.
    const PopupCase cases[] = {
        {None, "Undo|Redo|-|Cut|Copy|Paste|Delete|-|Zoom In|Zoom Out|-|Insert|-|Select All|"
               "Unselect All|-|Lock Objects"},
        {One, "Undo|Redo|-|Cut|Copy|Paste|Delete|-|Bring To Front|Send To Back|-|Raise|Lower|-|"
              "Align|Stretch To|Make Symmetric|-|Ungroup|-|Properties..."},
        {Several, "Undo|Redo|-|Cut|Copy|Paste|Delete|-|Align|Object Spacing|Make Same Size|-|"
                  "Group"},
    };
    // The main menu as a refresh left it for one resizable object at the front of its layer.
    const DesignerState one{.selected = 1,
                            .layerObjects = 2,
                            .canUndo = true,
                            .canLower = true,
                            .canResize = true,
                            .lockObjects = true};
    // The context menu does not work out its own rules but copies from the main menu's result, so
    // that result has to be computed first and passed in.
    const ControlStates twins = modRefreshMenuBars::menuState(one);
    // All variants get the same twins, so the differences in what is shown come from the variant
    // alone.
    for (const auto &c : cases)
        EXPECT_EQ(visiblePopupItems(modRefreshMenuBars::popupMenuState(c.variant, twins)),
                  words(c.shown))
            << c.shown;

    const ControlStates item = modRefreshMenuBars::popupMenuState(One, twins);
    // Follows from the state above: Undo (0) is on and Redo (1) off; canLower without canRaise
    // turns Send To Back (9) on and Bring To Front (8) off; no group is active, so Ungroup (21) is
    // off, while Properties (23) is on. With one object selected, aligning objects with each other
    // is off and aligning to the document on.
    const std::pair<const char *, bool> copied[] = {
        {"popupMenuItem(0)", true},   {"popupMenuItem(1)", false},  {"popupMenuItem(8)", false},
        {"popupMenuItem(9)", true},   {"popupMenuItem(21)", false}, {"popupMenuItem(23)", true},
        {"alignSubMenu(0)", false},   {"alignSubMenu(12)", true},   {"stretchSubMenu(2)", true},
        {"symmetricSubMenu(1)", true}};
    for (const auto &[key, enabled] : copied) EXPECT_EQ(item.enabled(k(key)), enabled) << key;
    // Sub-menu headers are never disabled.
    for (const char *header : {"popupMenuItem(14)", "popupMenuItem(15)", "popupMenuItem(28)"})
        EXPECT_FALSE(item.enabled(k(header)).has_value()) << header;

    // Several: the six document-align items share the Bottom entry's state, the three same-size
    // items the Width entry's.
    ControlStates mixed;
    // Built by hand with contradictory values, which a real refresh would not give since it treats
    // the six alike. Bottom is false and Left true, so false for items 7 to 12 shows that Bottom
    // was the source.
    mixed.setEnabled(k("ObjectsAlignDocBottom"), false);
    mixed.setEnabled(k("ObjectsAlignDocLeft"), true);
    // Same trick with the opposite sign: Width is true and Height false, so all three same-size
    // items must come out true.
    mixed.setEnabled(k("mnuSizeWidth"), true);
    mixed.setEnabled(k("mnuSizeHeight"), false);
    const ControlStates several = modRefreshMenuBars::popupMenuState(Several, mixed);
    for (int i = 7; i <= 12; ++i) EXPECT_EQ(several.enabled(arrayKey("alignSubMenu", i)), false);
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(several.enabled(arrayKey("sameSizeSubMenu", i)), true);

    // None: Lock Objects takes only the tick, never the enabled state.
    ControlStates locked;
    // A value is stated on purpose: had it been left out, a menu that wrongly copied the enabled
    // state would go unnoticed.
    locked.setEnabled(k("EditLockObjects"), false);
    locked.setChecked(k("EditLockObjects"), true);
    const ControlStates layer = modRefreshMenuBars::popupMenuState(None, locked);
    EXPECT_EQ(layer.checked(k("popupMenuItem(33)")), true);
    EXPECT_FALSE(layer.enabled(k("popupMenuItem(33)")).has_value());
    // The variant depends on the number of selected objects: none, exactly one, or more, for which
    // 5 stands.
    EXPECT_EQ(modRefreshMenuBars::popupVariantFor(0), None);
    EXPECT_EQ(modRefreshMenuBars::popupVariantFor(1), One);
    EXPECT_EQ(modRefreshMenuBars::popupVariantFor(5), Several);
}
