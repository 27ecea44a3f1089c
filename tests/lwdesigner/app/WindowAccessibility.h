// What a screen reader meets in a window: every control a user can reach has a name that says
// what it is, no two of one window share a role and a name, every text control offers the text
// interface that reads and sets what it holds, and a drop-down list, editable or not, reads the
// text it shows as its value, its list selecting the item that shows it. The walk of every window
// checks each window it shows.
#pragma once
#include <QAccessible>
#include <QStringList>

class QWidget;

namespace apptest {
// What is wrong with the controls a user reaches in the window as it shows now.
QStringList accessibilityFaults(QWidget &window);

// The faults of the window with each page of its tabs shown in turn; the pages shown before
// show again.
QStringList faultsOnEveryPage(QWidget &window);

// The control of that role and name under the node, walked as screen readers walk: a showing one,
// or with hiddenToo one hidden now as well (under showing or hidden nodes); nullptr when none.
QAccessibleInterface *findControl(QAccessibleInterface *node, QAccessible::Role role,
                                  const QString &name, bool hiddenToo = false);
} // namespace apptest
