/*
 * Works out enabled, ticked and shown flags for menu entries as ControlStates values keyed by
 * control name, and leaves the widgets alone until the last two functions. menusForNoDocument and
 * documentMenus give blanket states for a document closing or opening, and menuState gives the
 * detailed ones from a DesignerState. The context menu gets its flags by copying: preparePopupMenu
 * reads the current main-menu states for popupTwinKeys, passes them to popupMenuState and applies
 * the result. The main menu therefore has to be up to date before the context menu is prepared, or
 * stale states are copied.
 */
#include "modRefreshMenuBars.h"

#include "MainWindowServices.h"
#include "modRefreshToolBoxes.h"
#include "modSetMenuIcons.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <utility>
#include <vector>

namespace {
constexpr const char *kAlignObjects[] = {"ObjectsAlignObjLeft",   "ObjectsAlignObjCentre",
                                         "ObjectsAlignObjRight",  "ObjectsAlignObjTop",
                                         "ObjectsAlignObjMiddle", "ObjectsAlignObjBottom"};
constexpr const char *kAlignDocument[] = {"ObjectsAlignDocLeft",   "ObjectsAlignDocCentre",
                                          "ObjectsAlignDocRight",  "ObjectsAlignDocTop",
                                          "ObjectsAlignDocMiddle", "ObjectsAlignDocBottom"};
constexpr const char *kDatabaseEntries[] = {"mnuDBEditor", "mnuDBAddNewRecord",
                                            "mnuDBRecordSelection"};
// The command entries of Insert > Text and Insert > Image (the others are separators).
constexpr int kTextEntries[] = {0, 2, 3, 4, 6, 7};
constexpr int kImageEntries[] = {0, 1, 2, 3, 5, 6};

QString key(const char *name) {
    return QString::fromLatin1(name);
}

// ObjectsText 6 and ObjectsImage 5 are set here along with the rest, and menuState sets them again
// from the data source. A call with true must therefore be applied before menuState's result, or
// it would enable them for a document without source tables.
void insertEntries(ControlStates &states, bool enabled) {
    states.setEnabled({"ObjectsLine", "ObjectsRect", "ObjectsEllipse"}, enabled);
    for (int i : kTextEntries) states.setEnabled(arrayKey("ObjectsText", i), enabled);
    for (int i : kImageEntries) states.setEnabled(arrayKey("ObjectsImage", i), enabled);
    states.setEnabled({"ObjectsBarcode", "ObjectsBarcode2d"}, enabled);
}

// The context menu's items and the main-menu entry each copies; "" for separators and headers.
struct PopupTwin {
    const char *array;
    int index;
    const char *twin;
    // A negative index means the twin is a single control found by its plain name. 0 is a real
    // array element, as in the ObjectsText 0 row, so it cannot serve as the default.
    int twinIndex = -1;
};
// Copied for every variant, since items 0 to 6 lie below the lowest index that hiddenItems
// returns.
constexpr PopupTwin kEditTwins[] = {
    {"popupMenuItem", 3, "EditCut"},   {"popupMenuItem", 4, "EditCopy"},
    {"popupMenuItem", 5, "EditPaste"}, {"popupMenuItem", 6, "EditDelete"},
    {"popupMenuItem", 0, "EditUndo"},  {"popupMenuItem", 1, "EditRedo"},
};
// No popupMenuItem row here falls in a range that One hides, so a change in hiddenItems needs a
// matching change here. Six items read ObjectsAlignDocBottom, which works because menuState and
// menusForNoDocument give the six align-to-document entries one shared flag; a separate rule for
// one of them would need its own twin.
constexpr PopupTwin kOneTwins[] = {
    {"popupMenuItem", 8, "EditBF"},
    {"popupMenuItem", 9, "EditSB"},
    {"popupMenuItem", 11, "EditMoveOneUp"},
    {"popupMenuItem", 12, "EditMoveOneDown"},
    {"alignSubMenu", 0, "ObjectsAlignObjLeft"},
    {"alignSubMenu", 1, "ObjectsAlignObjCentre"},
    {"alignSubMenu", 2, "ObjectsAlignObjRight"},
    {"alignSubMenu", 3, "ObjectsAlignObjTop"},
    {"alignSubMenu", 4, "ObjectsAlignObjMiddle"},
    {"alignSubMenu", 5, "ObjectsAlignObjBottom"},
    {"alignSubMenu", 7, "ObjectsAlignDocBottom"},
    {"alignSubMenu", 8, "ObjectsAlignDocBottom"},
    {"alignSubMenu", 9, "ObjectsAlignDocBottom"},
    {"alignSubMenu", 10, "ObjectsAlignDocBottom"},
    {"alignSubMenu", 11, "ObjectsAlignDocBottom"},
    {"alignSubMenu", 12, "ObjectsAlignDocBottom"},
    {"stretchSubMenu", 0, "EditStretchWidth"},
    {"stretchSubMenu", 1, "EditStretchHeight"},
    {"stretchSubMenu", 2, "EditStretchBoth"},
    {"symmetricSubMenu", 0, "mnuSymmetricWidth"},
    {"symmetricSubMenu", 1, "mnuSymmetricHeight"},
    {"popupMenuItem", 21, "mnuUngroup"},
    {"popupMenuItem", 23, "EditProperties"},
};
// The align rows repeat those of kOneTwins because popupMenuState applies one variant's table per
// call. With several objects selected menuState enables both align groups, while with one object
// the align-to-object rows copy a disabled state.
constexpr PopupTwin kSeveralTwins[] = {
    {"alignSubMenu", 0, "ObjectsAlignObjLeft"},    {"alignSubMenu", 1, "ObjectsAlignObjCentre"},
    {"alignSubMenu", 2, "ObjectsAlignObjRight"},   {"alignSubMenu", 3, "ObjectsAlignObjTop"},
    {"alignSubMenu", 4, "ObjectsAlignObjMiddle"},  {"alignSubMenu", 5, "ObjectsAlignObjBottom"},
    {"alignSubMenu", 7, "ObjectsAlignDocBottom"},  {"alignSubMenu", 8, "ObjectsAlignDocBottom"},
    {"alignSubMenu", 9, "ObjectsAlignDocBottom"},  {"alignSubMenu", 10, "ObjectsAlignDocBottom"},
    {"alignSubMenu", 11, "ObjectsAlignDocBottom"}, {"alignSubMenu", 12, "ObjectsAlignDocBottom"},
    {"spacingSubMenu", 0, "mnuSpacingHorizontal"}, {"spacingSubMenu", 1, "mnuSpacingVertical"},
    {"sameSizeSubMenu", 0, "mnuSizeWidth"},        {"sameSizeSubMenu", 1, "mnuSizeWidth"},
    {"sameSizeSubMenu", 2, "mnuSizeWidth"},        {"popupMenuItem", 20, "mnuGroup"},
};
// The Text and Image rows fill in twinIndex because their twins are elements of control arrays.
// Item and twin indexes agree, and the gaps at Text 1 and 5 and Image 4 are separators.
constexpr PopupTwin kNoneTwins[] = {
    {"popupMenuItem", 25, "mnuZoomIn"},       {"popupMenuItem", 26, "mnuZoomOut"},
    {"insertSubMenu", 0, "ObjectsLine"},      {"insertSubMenu", 1, "ObjectsRect"},
    {"insertSubMenu", 2, "ObjectsEllipse"},   {"insertSubMenu", 3, "ObjectsBarcode"},
    {"insertSubMenu", 8, "ObjectsBarcode2d"}, {"textSubMenu", 0, "ObjectsText", 0},
    {"textSubMenu", 2, "ObjectsText", 2},     {"textSubMenu", 3, "ObjectsText", 3},
    {"textSubMenu", 4, "ObjectsText", 4},     {"textSubMenu", 6, "ObjectsText", 6},
    {"textSubMenu", 7, "ObjectsText", 7},     {"imageSubMenu", 0, "ObjectsImage", 0},
    {"imageSubMenu", 1, "ObjectsImage", 1},   {"imageSubMenu", 2, "ObjectsImage", 2},
    {"imageSubMenu", 3, "ObjectsImage", 3},   {"imageSubMenu", 5, "ObjectsImage", 5},
    {"imageSubMenu", 6, "ObjectsImage", 6},   {"popupMenuItem", 30, "EditSelectAll"},
    {"popupMenuItem", 31, "EditUnSelectAll"},
};
// Items run from 0 to 33. The loops that show items rely on this count, and the ranges in
// hiddenItems must stay below it.
constexpr int kPopupItems = 34;
constexpr int kLockObjectsItem = 33;

QString twinKey(const PopupTwin &twin) {
    return twin.twinIndex < 0 ? key(twin.twin) : arrayKey(twin.twin, twin.twinIndex);
}

template <size_t N>
void copyTwins(ControlStates &states, const PopupTwin (&twins)[N], const ControlStates &mainMenu) {
    // The condition tests whether a state was read, not what it is: a disabled twin still gives a
    // value, and false is copied. A twin absent from mainMenu leaves its item without an enabled
    // flag in the result.
    for (const PopupTwin &twin : twins)
        if (const auto enabled = mainMenu.enabled(twinKey(twin)))
            states.setEnabled(arrayKey(twin.array, twin.index), *enabled);
}

// The items a variant hides, as inclusive ranges of indexes.
std::vector<std::pair<int, int>> hiddenItems(modRefreshMenuBars::PopupVariant variant) {
    using enum modRefreshMenuBars::PopupVariant;
    // What stays visible is 0 to 16, 19 and 21 to 23 for One, 0 to 7, 14 and 17 to 20 for Several,
    // and 0 to 7 and 25 to 33 for None.
    switch (variant) {
    case One:
        return {{17, 18}, {20, 20}, {24, 33}};
    case Several:
        return {{8, 13}, {15, 16}, {21, 33}};
    case None:
        break;
    }
    return {{8, 24}};
}
} // namespace

namespace modRefreshMenuBars {
ControlStates menusForNoDocument() {
    ControlStates s;
    s.setEnabled({"FileClose", "FileSave", "FileSaveAs", "mnuPassword", "mnuRefreshDocument"},
                 false);
    // The null state makes databaseMenuItems disable its four entries, so this case and menuState
    // share one rule for them.
    s.merge(databaseMenuItems(nullptr));
    s.setEnabled(
        {"mnuPageSetup", "mnuPrintOptions", "mnuPagePreview", "mnuPrint", "mnuDoubleSided"}, false);
    s.setEnabled({"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditDelete",
                  "EditProperties", "EditSelectAll", "EditUnSelectAll", "EditLockObjects"},
                 false);
    s.setEnabled({"EditBF", "EditSB", "EditMoveOneUp", "EditMoveOneDown"}, false);
    for (const char *entry : kAlignObjects) s.setEnabled(key(entry), false);
    for (const char *entry : kAlignDocument) s.setEnabled(key(entry), false);
    s.setEnabled({"mnuSpacingHorizontal", "mnuSpacingVertical", "mnuSizeWidth", "mnuSizeHeight",
                  "mnuSizeBoth", "EditStretchWidth", "EditStretchHeight", "EditStretchBoth",
                  "mnuSymmetricWidth", "mnuSymmetricHeight", "mnuGroup", "mnuUngroup"},
                 false);
    s.setEnabled({"mnuZoomIn", "mnuZoomOut", "mnuFitToScreen", "mnuRuler", "mnuGrid",
                  "mnuGridProperties", "ViewLayers", "mnuFrontSide", "mnuBackSide"},
                 false);
    // Disabling an entry does not clear its tick, so these four are unticked separately; otherwise
    // a greyed entry would still show the closed document's setting.
    for (const char *entry : {"mnuRuler", "mnuGrid", "mnuFrontSide", "mnuBackSide"})
        s.setChecked(key(entry), false);
    insertEntries(s, false);
    s.setEnabled({"mnuMagStripe", "WindowCascade", "WindowTHorizontal", "WindowTVertical"}, false);
    return s;
}

// Has to be applied before menuState, which may switch entries off again for a missing link, a
// single side or a source without tables. Applied afterwards it would, for example, enable
// mnuDBEditor for an unlinked document. FileSave and mnuPrint get no flag from menuState, so they
// depend on this call.
ControlStates documentMenus() {
    ControlStates s;
    s.setEnabled({"FileClose", "FileSave", "FileSaveAs", "mnuPassword", "mnuDBSettings",
                  "mnuDBEditor", "mnuDBAddNewRecord", "mnuDBRecordSelection", "mnuPageSetup",
                  "mnuPagePreview", "mnuPrint", "mnuPrintOptions", "mnuDoubleSided",
                  "EditLockObjects"},
                 true);
    s.setEnabled({"mnuZoomIn", "mnuZoomOut", "mnuFitToScreen", "mnuRuler", "mnuGrid",
                  "mnuGridProperties", "ViewLayers", "mnuFrontSide", "mnuBackSide"},
                 true);
    insertEntries(s, true);
    s.setEnabled({"mnuMagStripe", "mnuRefreshDocument", "WindowCascade", "WindowTHorizontal",
                  "WindowTVertical"},
                 true);
    return s;
}

ControlStates databaseMenuItems(const DesignerState *state) {
    ControlStates s;
    s.setEnabled(key("mnuDBSettings"), state != nullptr);
    // The null test stands first in the && so that state->linked is not read without a document.
    // With a document but no link, mnuDBSettings is enabled and these three are disabled.
    for (const char *entry : kDatabaseEntries)
        s.setEnabled(key(entry), state != nullptr && state->linked);
    return s;
}

ControlStates menuState(const DesignerState &st) {
    ControlStates s = databaseMenuItems(&st);
    s.setChecked(key("mnuDoubleSided"), st.doubleSided);
    // With n = 1, EditProperties and the align-to-document entries are enabled, while
    // align-to-object, spacing, size and mnuGroup are disabled because they need n > 1. With n = 2
    // the latter come on and EditProperties goes off.
    const int32_t n = st.selected;
    // Skipping this block leaves its entries out of the result altogether, which is not the same
    // as setting them to false.
    if (st.selection) {
        s.setEnabled(key("EditUndo"), st.canUndo);
        s.setEnabled(key("EditRedo"), st.canRedo);
        s.setEnabled({"EditCut", "EditCopy", "EditDelete", "EditUnSelectAll"}, n > 0);
        s.setEnabled(key("EditPaste"), st.clipboardItems != 0);
        s.setEnabled(key("EditProperties"), n == 1);
        s.setEnabled(key("EditSelectAll"), st.layerObjects > 0);
        s.setChecked(key("EditLockObjects"), st.lockObjects);

        s.setEnabled({"EditBF", "EditMoveOneUp"}, st.canRaise);
        s.setEnabled({"EditSB", "EditMoveOneDown"}, st.canLower);
        s.setEnabled({"EditStretchWidth", "EditStretchHeight", "EditStretchBoth",
                      "mnuSymmetricWidth", "mnuSymmetricHeight"},
                     st.canResize);
        // Each align group takes one rule; its six entries share the state.
        for (const char *entry : kAlignObjects) s.setEnabled(key(entry), n > 1);
        for (const char *entry : kAlignDocument) s.setEnabled(key(entry), n > 0);
        s.setEnabled({"mnuSpacingHorizontal", "mnuSpacingVertical", "mnuSizeWidth", "mnuSizeHeight",
                      "mnuSizeBoth", "mnuGroup"},
                     n > 1);
        s.setEnabled(key("mnuUngroup"), n == 1 && st.activeIsGroup);
    }
    s.setEnabled(key("mnuZoomIn"), !st.atMaximumZoom);
    s.setEnabled(key("mnuZoomOut"), !st.atMinimumZoom);
    s.setChecked(key("mnuRuler"), st.ruler);
    s.setChecked(key("mnuGrid"), st.grid);
    // A single-sided document gets both side entries disabled and unticked whatever st.side holds.
    // With two sides, side 1 ticks mnuBackSide and unticks mnuFrontSide, and a value other than 0
    // or 1 ticks neither.
    const bool d = st.doubleSided;
    s.setEnabled({"mnuFrontSide", "mnuBackSide"}, d);
    s.setChecked(key("mnuFrontSide"), d && st.side == 0);
    s.setChecked(key("mnuBackSide"), d && st.side == 1);
    s.setChecked(key("ViewLayers"), st.showLayers);
    // The barcode entries and buttons, and Insert's two data-source entries.
    s.merge(modRefreshToolBoxes::insertDatabaseItems(st.linked && st.sourceHasTables));
    // Unlike the two data-source entries above, these are enabled whatever the link or the
    // selection.
    s.setEnabled({"ObjectsBarcode", "BARCODE", "ObjectsBarcode2d", "BARCODE 2D"}, true);
    return s;
}

// Zero and negative counts both give None, 1 gives One, and 2 or more gives Several.
PopupVariant popupVariantFor(int32_t selected) {
    return selected <= 0   ? PopupVariant::None
           : selected == 1 ? PopupVariant::One
                           : PopupVariant::Several;
}

// Collects the keys of all the twin tables, whatever variant is wanted, so a new table row is read
// without a change here. ObjectsAlignDocBottom is added twelve times, six from each of two tables,
// and removeDuplicates leaves one.
QStringList popupTwinKeys() {
    QStringList keys;
    for (const PopupTwin &twin : kEditTwins) keys << twinKey(twin);
    for (const PopupTwin &twin : kOneTwins) keys << twinKey(twin);
    for (const PopupTwin &twin : kSeveralTwins) keys << twinKey(twin);
    for (const PopupTwin &twin : kNoneTwins) keys << twinKey(twin);
    // Named by hand because popupMenuState reads its tick directly and no twin table lists it.
    // Without this key the tick would not be among the states read.
    keys << key("EditLockObjects");
    keys.removeDuplicates();
    return keys;
}

ControlStates popupMenuState(PopupVariant variant, const ControlStates &mainMenu) {
    ControlStates s;
    // Every item is shown first and the variant's ranges are hidden afterwards, so each item gets
    // an explicit visibility and none stays hidden from the variant used before. The order
    // matters: the later write has to win.
    for (int i = 0; i < kPopupItems; ++i) s.setVisible(arrayKey("popupMenuItem", i), true);
    for (const auto &[first, last] : hiddenItems(variant))
        for (int i = first; i <= last; ++i) s.setVisible(arrayKey("popupMenuItem", i), false);
    copyTwins(s, kEditTwins, mainMenu);
    switch (variant) {
    case PopupVariant::One:
        copyTwins(s, kOneTwins, mainMenu);
        break;
    case PopupVariant::Several:
        copyTwins(s, kSeveralTwins, mainMenu);
        break;
    case PopupVariant::None:
        copyTwins(s, kNoneTwins, mainMenu);
        // Item 33 takes a tick, where the table rows take enabled flags. One and Several hide this
        // item, so only None copies it.
        if (const auto locked = mainMenu.checked(key("EditLockObjects")))
            s.setChecked(arrayKey("popupMenuItem", kLockObjectsItem), *locked);
        break;
    }
    return s;
}

void setPopupMenuVisible(MainWindowServices &main, bool show) {
    if (!main.popupMenu()) return;
    main.popupMenu()->menuAction()->setVisible(show);
    // Hiding the menu ends here, before any item is touched. When showing, the batch below carries
    // visibility alone, with no enabled flags or ticks.
    if (!show) return;
    ControlStates all;
    for (int i = 0; i < kPopupItems; ++i) all.setVisible(arrayKey("popupMenuItem", i), true);
    main.applyControlStates(all);
}

void preparePopupMenu(MainWindowServices &main, PopupVariant variant) {
    if (!main.popupMenu()) return;
    // An exception while attaching pictures is swallowed so that it cannot stop the update below;
    // the menu may lack pictures but still gets its visibility and enabled flags.
    try {
        switch (variant) {
        case PopupVariant::One:
            modSetMenuIcons::setObjectPopupMenuIcons(main.popupMenu());
            break;
        case PopupVariant::Several:
            modSetMenuIcons::setObjectsPopupMenuIcons(main.popupMenu());
            break;
        case PopupVariant::None:
            modSetMenuIcons::setLayersPopupMenuIcons(main.popupMenu());
            break;
        }
    } catch (...) {
    }
    main.applyControlStates(popupMenuState(variant, main.readControlStates(popupTwinKeys())));
}
} // namespace modRefreshMenuBars
