// What screen readers and AT-SPI tools hear of the windows: every control a user reaches has a
// name. When its window shows, a control takes the caption that stands for it: the caption given
// with nameAfter, else that of the label whose buddy it is (or leads to through focus proxies),
// else the caption or the name of a composite it is the only reachable part of (a number box
// and its unit), else that of its row's label in a form layout; that name wins over a name the
// control's form gave it. A control with none and no name of its own takes its tool tip, else
// the title of its group box. Names set that way are set again at
// every showing, so they follow the language of the captions. A combo box is named like any
// other control (its current text is its value, not its name).
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace modAccessibility {
// Installs the combo box interface, the naming at every showing and the rule that a control is
// heard gaining the focus only when it has the keyboard; uninstall takes them back.
void install();
void uninstall();

// The control (or the composite whose focus it takes) is named after the caption of another
// widget (a label, a button, a group box), e.g. the option button before a number box.
void nameAfter(QWidget *control, QWidget *caption);

// A part of a composite beside the one the composite hands its focus to (a colour box's swatch
// beside its text) is named as that main part is, by the composite's caption; it does not keep
// the composite from standing for the main part.
void nameAsComposite(QWidget *part);

// A widget that only makes room (a spacer inside a composite) is hidden from screen readers: it
// tells no name and no role, and its state is invisible. Call before the widget is first shown.
void hideFromReaders(QWidget *widget);

// A widget that opens a page when pressed (a label showing a web address) is a link to screen
// readers, named by its text; their press action is Enter on it. Call before it first shows.
void actAsLink(QWidget *widget);

// Tab goes through the controls in the order given. A composite that takes no focus itself
// (a number box) stands for the part it hands its focus to, which the toolkit's own ordering
// would pass over.
void orderTabs(const QList<QWidget *> &controls);

// Names the unnamed controls of the widget and its children now.
void nameControls(QWidget *root);

// A caption as a name: without its access-key marks ("&") and a closing colon.
QString captionAsName(const QString &caption);
} // namespace modAccessibility
