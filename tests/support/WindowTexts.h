// What a window shows its user, read from its widgets as they stand: captions, titles, tool tips,
// list entries, tab and column captions, menu entries, whether or not the control is on screen
// at this moment (a page of a tab control or a step of a wizard shows later). The guards of the
// windows' texts (translations, access keys) and of their accessibility walk windows through it.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace lwtest {
struct ShownText {
    enum class Kind {
        Title,   // a window's title
        Caption, // a label, button, check box, frame or tab caption, a menu or its entry
        ToolTip,
        Item,   // an entry of a list, a combo box, a tree or a table
        Header, // a column caption
        Hint,   // the grey text of an empty text box
        Name    // the name a form or the code gives a control for screen readers
    };
    QString text;
    Kind kind = Kind::Caption;
    QString where; // the window's objectName, then the control's objectName and what of it
    // The control, or a control it is part of, keeps the texts it holds as they are (tagged
    // "DNT"); a tool tip only when the control or one holding it says its tool tip names data
    // (property "DNTToolTip"); a name for screen readers only when it names the user's data
    // (property "DNTAccessibleName").
    bool doNotTranslate = false;
    // Captions with an access key that can be on screen together share a group: the group of a
    // control on a tab page, a wizard step or a menu extends the group of what holds it.
    QString keyGroup;
    bool canTakeAccessKey = false;
};

// Every text of the window and of everything in it: its controls and the names they are given
// for screen readers (not those the naming makes of their captions), the menus of its menu bar,
// of its buttons and of its document windows, its toolbars and status bar; a menu shown on its
// own is a window of its entries. Windows opened from it are not included;
// texts made only of digits, signs and blanks are left out, and so are the cells of the columns
// a list or table names in its property "DNTColumns" ("0,2"): names the program keeps as they
// are, or the user's data; their column captions are read all the same.
std::vector<ShownText> shownTexts(QWidget *window);

// The access key of a caption ("&File" -> 'f'), or a null character when it has none ("&&"
// writes one "&").
QChar accessKeyOf(const QString &caption);

// Two captions of one window that can be on screen together with the same access key.
struct AccessKeyClash {
    QChar key;
    ShownText first, second;
    QString toString() const; // "'x': first caption (where) / second caption (where)"
};
std::vector<AccessKeyClash> accessKeyClashes(const std::vector<ShownText> &texts);

// A caption its control shows only in part: wider than what the user sees of the control (a
// label, a button, a check box, an option button, a frame's title, a column caption, a table's
// cell outside its "DNTColumns", a tab, a toolbar button's text), cut off by what holds or covers
// it, a wrapping label's lines taller than it, a label whose drawn text inks past its room though
// it measures as fitting ("ink"). The controls on screen are measured, as they are laid out now (a
// page of a tab control that is not the current one is laid out only when it shows); a docked
// window is measured as the window given.
struct CutText {
    QString text;
    QString where;           // as ShownText::where
    int needed = 0, has = 0; // pixels wide, or high for a wrapping label
};
std::vector<CutText> cutTexts(QWidget *window);
} // namespace lwtest
