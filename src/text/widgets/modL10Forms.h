// Window translation: a window's caption and the texts of its controls passed through the
// lookup. Each widget has a control-type name (its "ControlType" property when set, otherwise
// the name of its kind: "label", "commandbutton", "checkbox", "frame", "optionbutton",
// "textbox", "combobox", "listbox", "sstab", "tabstrip", "menu", "toolbar", "listview",
// "statusbar", "treeview", "richtextbox", "slider", "progressbar", "hscrollbar", "vscrollbar";
// else its class name). A control whose "Tag" property is exactly "DNT" keeps the texts it
// holds (a user control so tagged the texts of all its controls); tool tips and the names a
// form or the code gives controls for screen readers are translated, but for a name that is the
// user's data (a field's name, a colour's code), which says so with the property
// "DNTAccessibleName".
// The program's own user controls have class names starting with "uc".
#pragma once
#include <QList>
#include <QString>

class QAction;
class QComboBox;
class QObject;
class QWidget;

namespace modL10 {
// The property an action gets once its caption and tool tip are translated (a window that
// translates its remaining actions itself leaves those alone).
inline constexpr const char *kTranslatedProperty = "lbwTranslated";

void localizeForm(QWidget *form);
// A window whose smallest size is its own (set, not left to its layout) grows it to what its
// layout needs for its captions as they are now; localizeForm does so after translating.
void fitMinimumSizeToLayout(QWidget *form);
// An action's caption, and its tool tip when it has one of its own, translated once.
void localizeAction(QAction *action);
void localizeControls(const QList<QWidget *> &controls);
// Names the control for screen readers with the translation of an English name; a later window
// translation leaves it as it is.
void setAccessibleName(QWidget *control, const QString &english);
void localizeUserControl(QWidget *control);
bool isDoNotTranslate(const QObject *control);

// Empties the list and adds every language the programs speak, each in its own name ("English",
// "Français", "Español", "Nederlands": a user finds the language they read whatever the
// language shown), with its language number as the entry's data.
void fillLanguageList(QComboBox *list);

// The type name the translation goes by, in lower case.
QString getControlTypeName(const QObject *control);
// The controls of a window or user control, in creation order: its descendants, without the
// inner parts of other controls and without the controls inside user controls.
QList<QWidget *> getControls(QWidget *container);
} // namespace modL10
