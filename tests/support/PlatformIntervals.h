// The intervals the platform measures between a user's events, made the test's own: a test's
// events come as fast as the machine runs, or as slowly as a loaded one lets them, while a user's
// come at a person's pace; a result must not depend on which.
//
// Type-ahead: a list (a closed drop-down list or a list view) joins the letters typed within the
// keyboard interval into one search. Typed by a test, the letters of one entry may reach the list
// further apart than the interval on a loaded machine, and the next entry's letters within it of
// the last ones on a fast machine; both would make the list find something else. So the search of
// the letters typed before is forgotten first, and the letters of the entry are one search however
// long they take.
#pragma once
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QString>
#include <QTest>
#include <QWidget>
#include <limits>

namespace lwtest {
// The list whose type-ahead a key typed into the control searches: the control itself (a list
// view), the drop-down list of a list that cannot be edited, or none.
inline QAbstractItemView *typeAheadList(QWidget *control) {
    if (auto *view = qobject_cast<QAbstractItemView *>(control)) return view;
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->isEditable() ? nullptr : combo->view();
    return nullptr;
}

// Forgets what the list's type-ahead has gathered, as the keyboard interval passing does; the
// list's current item stays where it is and no signal is sent.
inline void forgetTypeAhead(QAbstractItemView *list) {
    if (!list || !list->selectionModel()) return;
    const QSignalBlocker quiet(list->selectionModel());
    const QModelIndex current = list->currentIndex();
    list->keyboardSearch(QString()); // an empty search starts the next one afresh
    list->setCurrentIndex(current);
}

// Types the keys into the control as one new search of its type-ahead (the keys go to the widget
// that has the keyboard when the control is a list's frame, as a user's keys do).
inline void typeAhead(QWidget *control, const QString &keys) {
    forgetTypeAhead(typeAheadList(control));
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
    QTest::keyClicks(control, keys);
    QApplication::setKeyboardInputInterval(interval);
}

// Double clicks: the platform's double-click interval as long as the clock allows, for the life
// of the object, so that the two clicks a test sends are one double click however slowly the
// machine handles the first.
class LongDoubleClickInterval {
public:
    LongDoubleClickInterval() : m_saved(QApplication::doubleClickInterval()) {
        QApplication::setDoubleClickInterval(std::numeric_limits<int>::max());
    }
    ~LongDoubleClickInterval() { QApplication::setDoubleClickInterval(m_saved); }
    LongDoubleClickInterval(const LongDoubleClickInterval &) = delete;
    LongDoubleClickInterval &operator=(const LongDoubleClickInterval &) = delete;

private:
    int m_saved;
};
} // namespace lwtest
