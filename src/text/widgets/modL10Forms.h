// Window translation: a window's caption and the texts of its controls passed through the
// lookup. Each widget has a control-type name (its "ControlType" property when set, otherwise
// the name of its kind: "label", "commandbutton", "checkbox", "frame", "optionbutton",
// "textbox", "combobox", "listbox", "sstab", "tabstrip", "menu", "toolbar", "listview",
// "statusbar", "treeview", "richtextbox", "slider", "progressbar", "hscrollbar", "vscrollbar";
// else its class name). A control whose "Tag" property is exactly "DNT" is left alone.
// The program's own user controls have class names starting with "uc".
#pragma once
#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace modL10 {
void localizeForm(QWidget *form);
void localizeControls(const QList<QWidget *> &controls);
void localizeUserControl(QWidget *control);
bool isDoNotTranslate(const QObject *control);

// The type name the translation goes by, in lower case.
QString getControlTypeName(const QObject *control);
// The controls of a window or user control, in creation order: its descendants, without the
// inner parts of other controls and without the controls inside user controls.
QList<QWidget *> getControls(QWidget *container);
} // namespace modL10
