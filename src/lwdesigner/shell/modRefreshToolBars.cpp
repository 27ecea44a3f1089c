/*
 * Builds toolbar flags as ControlStates values keyed by button name and returns them without
 * touching a widget. toolBarsForNoDocument and documentToolBars give blanket states for a document
 * closing or opening, and toolBarState gives the detailed ones from a DesignerState. toolBarState
 * is put together from layersButton, databaseButtons, sideButtons and lockObjectsState, so using
 * one of those alone follows the same rule as a full refresh. The blanket enabling has to come
 * before the detailed state, which may switch buttons off again.
 */
#include "modRefreshToolBars.h"

#include "modMenuTables.h"

namespace {
// These names also stand in kArrangeButtons, so a renamed button must change in both lists. The
// two align groups are kept apart because this one needs at least two selected objects and
// kAlignDocument needs one.
constexpr const char *kAlignObjects[] = {"ALIGN OBJECT LEFT",   "ALIGN OBJECT CENTER",
                                         "ALIGN OBJECT RIGHT",  "ALIGN OBJECT TOP",
                                         "ALIGN OBJECT MIDDLE", "ALIGN OBJECT BOTTOM"};
constexpr const char *kAlignDocument[] = {"ALIGN DOC LEFT", "ALIGN DOC CENTER", "ALIGN DOC RIGHT",
                                          "ALIGN DOC TOP",  "ALIGN DOC MIDDLE", "ALIGN DOC BOTTOM"};
// The arrange toolbar, in order.
constexpr const char *kArrangeButtons[] = {"BRING TO FRONT",
                                           "SEND TO BACK",
                                           "RAISE OBJECT",
                                           "LOWER OBJECT",
                                           "ALIGN OBJECT LEFT",
                                           "ALIGN OBJECT CENTER",
                                           "ALIGN OBJECT RIGHT",
                                           "ALIGN OBJECT TOP",
                                           "ALIGN OBJECT MIDDLE",
                                           "ALIGN OBJECT BOTTOM",
                                           "ALIGN DOC LEFT",
                                           "ALIGN DOC CENTER",
                                           "ALIGN DOC RIGHT",
                                           "ALIGN DOC TOP",
                                           "ALIGN DOC MIDDLE",
                                           "ALIGN DOC BOTTOM",
                                           "STRETCH TO WIDTH",
                                           "STRETCH TO HEIGHT",
                                           "STRETCH TO BOTH",
                                           "GROUP",
                                           "UNGROUP",
                                           "LOCK OBJECTS"};
constexpr const char *kColorControls[] = {"lblBackgroundColor", "imgColorPicker",
                                          "lblForegroundColor", "imgSwap"};

QString key(const char *name) {
    return QString::fromLatin1(name);
}
} // namespace

namespace modRefreshToolBars {
ControlStates toolBarsForNoDocument() {
    ControlStates s;
    // New and Open stay usable; every later button of the main toolbar is disabled.
    for (const auto &row : modMenuTables::mainToolbarRows())
        if (*row.key && qstrcmp(row.key, "NEW") != 0 && qstrcmp(row.key, "OPEN") != 0)
            s.setEnabled(key(row.key), false);
    for (const char *button : kArrangeButtons) s.setEnabled(key(button), false);
    for (const char *control : kColorControls) s.setEnabled(key(control), false);
    return s;
}

// SAVE, HOME, the page and print buttons and the colour controls get no flag from toolBarState, so
// they stay disabled after a closed document until this is applied. The side and data-source
// buttons are enabled here without looking at the document and corrected by toolBarState.
ControlStates documentToolBars() {
    ControlStates s;
    s.setEnabled({"SAVE", "PAGE SETUP", "PRINT OPTIONS", "PRINT PREVIEW", "PRINT", "HOME", "LAYERS",
                  "FRONT SIDE", "BACK SIDE", "DATABASE SETTINGS", "EDIT DATABASE", "ADD RECORD",
                  "RECORD SELECTION", "LOCK OBJECTS"},
                 true);
    for (const char *control : kColorControls) s.setEnabled(key(control), true);
    return s;
}

ControlStates databaseButtons(const DesignerState *state) {
    ControlStates s;
    s.setEnabled(key("DATABASE SETTINGS"), state != nullptr);
    // The null test guards the read of state->linked. A document without a link leaves these three
    // disabled while DATABASE SETTINGS is enabled.
    s.setEnabled({"EDIT DATABASE", "ADD RECORD", "RECORD SELECTION"},
                 state != nullptr && state->linked);
    return s;
}

ControlStates sideButtons(const DesignerState *state) {
    ControlStates s;
    // True only for a non-null state, so the reads of state->side behind d && below are never
    // reached through a null pointer. A single-sided document gives the same result as none: both
    // buttons disabled and not pressed.
    const bool d = state && state->doubleSided;
    s.setEnabled({"FRONT SIDE", "BACK SIDE"}, d);
    s.setChecked(key("FRONT SIDE"), d && state->side == 0);
    s.setChecked(key("BACK SIDE"), d && state->side == 1);
    return s;
}

ControlStates layersButton(bool showLayers) {
    ControlStates s;
    s.setChecked(key("LAYERS"), showLayers);
    return s;
}

// Writes the menu entry and the toolbar button in one result, so the two cannot show different
// lock states.
ControlStates lockObjectsState(bool locked) {
    ControlStates s;
    s.setChecked(key("EditLockObjects"), locked);
    s.setChecked(key("LOCK OBJECTS"), locked);
    return s;
}

ControlStates toolBarState(const DesignerState &st) {
    ControlStates s;
    // The main toolbar: Layers, data source, sides, edit buttons.
    s.merge(layersButton(st.showLayers));
    s.merge(databaseButtons(&st));
    s.merge(sideButtons(&st));
    const int32_t n = st.selected;
    if (st.selection) {
        s.setEnabled({"CUT", "COPY", "DELETE"}, n > 0);
        s.setEnabled(key("PASTE"), st.clipboardItems != 0);
        s.setEnabled(key("UNDO"), st.canUndo);
        s.setEnabled(key("REDO"), st.canRedo);
    }
    // The arrange toolbar.
    s.merge(lockObjectsState(st.lockObjects));
    // The lock state above is merged even without a selection collection, unlike the buttons in
    // this block. With n = 1 the align-to-document buttons are enabled and GROUP is not; UNGROUP
    // also needs the active object to be a group.
    if (st.selection) {
        s.setEnabled({"SEND TO BACK", "LOWER OBJECT"}, st.canLower);
        s.setEnabled({"BRING TO FRONT", "RAISE OBJECT"}, st.canRaise);
        for (const char *button : kAlignObjects) s.setEnabled(key(button), n > 1);
        for (const char *button : kAlignDocument) s.setEnabled(key(button), n > 0);
        s.setEnabled({"STRETCH TO WIDTH", "STRETCH TO HEIGHT", "STRETCH TO BOTH"}, st.canResize);
        s.setEnabled(key("GROUP"), n > 1);
        s.setEnabled(key("UNGROUP"), n == 1 && st.activeIsGroup);
    }
    return s;
}
} // namespace modRefreshToolBars
