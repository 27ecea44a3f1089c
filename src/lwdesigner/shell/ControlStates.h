// The main window's furniture as data: what a refresh reads of the active document window
// (DesignerState), and the enabled, checked and visible flags it decides for each control key
// (ControlStates). A key is a menu entry's control name ("EditCut", "ObjectsText(6)",
// "popupMenuItem(3)"), a toolbar or toolbox button's key ("CUT", "LOCK OBJECTS", "BARCODE 2D")
// or a control's name ("lblForegroundColor", "imgSwap"); the three kinds never share a name. A key
// that a state leaves out is not touched when the state is applied.
#pragma once
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

// The document window's state as the menu, toolbar and toolbox rules read it.
struct DesignerState {
    bool selection = true;        // the window has a selection collection
    int32_t selected = 0;         // objects in it
    bool activeIsGroup = false;   // the selection's active object is an object group (type 11)
    int32_t layerObjects = 0;     // objects of the current layer
    bool canUndo = false;         // the undo history holds an operation to undo
    bool canRedo = false;         // ... one to redo
    bool canRaise = false;        // one selected object, not at the front of its layer
    bool canLower = false;        // one selected object, not at the back of its layer
    bool canResize = false;       // one selected object, and it can be resized
    int32_t clipboardItems = 0;   // objects in the program's object clipboard
    bool lockObjects = false;     // the document's objects are locked
    bool linked = false;          // the data source is connected and open
    bool sourceHasTables = false; // ... and holds at least one table
    bool doubleSided = false;
    int32_t side = 0; // of the current design: 0 front, 1 back
    bool grid = false;
    bool ruler = false;
    bool showLayers = false; // the preference
    bool atMaximumZoom = false;
    bool atMinimumZoom = false;
};

struct ControlState {
    std::optional<bool> enabled;
    std::optional<bool> checked; // a menu entry's tick, a button's pressed state
    std::optional<bool> visible;
};

class ControlStates {
public:
    void setEnabled(const QString &key, bool enabled) { m_states[key].enabled = enabled; }
    void setChecked(const QString &key, bool checked) { m_states[key].checked = checked; }
    void setVisible(const QString &key, bool visible) { m_states[key].visible = visible; }
    // Each of the keys takes the flag.
    void setEnabled(std::initializer_list<const char *> keys, bool enabled);

    // What the state says of the key; empty when it leaves the flag alone.
    std::optional<bool> enabled(const QString &key) const;
    std::optional<bool> checked(const QString &key) const;
    std::optional<bool> visible(const QString &key) const;
    bool contains(const QString &key) const { return m_states.contains(key); }

    // The other's flags written over these, as a later step writes over an earlier one.
    void merge(const ControlStates &later);
    const QHash<QString, ControlState> &states() const { return m_states; }

private:
    QHash<QString, ControlState> m_states;
};

// A menu entry of a control array by name and index: "ObjectsText(6)".
QString arrayKey(const char *name, int index);
