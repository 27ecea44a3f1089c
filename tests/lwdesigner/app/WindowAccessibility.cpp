#include "WindowAccessibility.h"

#include "lwdesigner/editors/RichTextEdit.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

namespace apptest {
QStringList accessibilityFaults(QWidget &window) {
    QStringList faults;
    QMap<QString, QString> named; // role and name -> the control that has them
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Reached by the user: shown in this window, taking the focus itself.
        if (widget->window() != &window || !widget->isVisible()) continue;
        if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy()) continue;
        QString control =
            QString::fromLatin1(widget->metaObject()->className()) + " " + widget->objectName();
        if (widget->parentWidget() && widget->objectName().startsWith(QLatin1String("txt")))
            control += " of " + widget->parentWidget()->objectName();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        if (!face) {
            faults << control + ": not accessible";
            continue;
        }
        // Found by role and name, as screen readers and AT-SPI tools find them.
        const QString name = face->text(QAccessible::Name).trimmed();
        const QString key = QString::number(face->role()) + ':' + name;
        // The names the number boxes' forms give them say what they are, not what they hold. A
        // row of tabs is named by its current tab's caption, which may be "Number" too.
        static const QStringList generic = {"Number", "Number box", "Length box"};
        if (name.isEmpty())
            faults << control + ": no name";
        else if (generic.contains(name) && face->role() != QAccessible::PageTabList)
            faults << control + ": only the generic name \"" + name + "\"";
        else if (named.contains(key))
            faults << control + ": the name \"" + name + "\" of " + named.value(key) + " too";
        else
            named.insert(key, control);
        if (face->role() == QAccessible::Client || face->role() == QAccessible::NoRole)
            faults << control + " \"" + name + "\": no role";
        const bool text =
            qobject_cast<QLineEdit *>(widget) || qobject_cast<QTextEdit *>(widget) ||
            qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget) ||
            qobject_cast<RichTextEdit *>(widget) || face->role() == QAccessible::EditableText;
        if (text && !face->textInterface())
            faults << control + " \"" + name + "\": no text interface";
        // A drop-down list reads the text it shows as its value, itself (an editable one the
        // text in its box, its box named as the list is), and the item of its list that shows
        // that text is the selected one (none when the typed text is no item's).
        const auto *combo = qobject_cast<QComboBox *>(widget);
        if (combo && (combo->isEditable() || combo->currentIndex() >= 0)) {
            const QString shown = combo->isEditable() && combo->lineEdit()
                                      ? combo->lineEdit()->text()
                                      : combo->currentText();
            QAccessibleTextInterface *reading = face->textInterface();
            if (!reading || reading->text(0, -1) != shown)
                faults << control + " \"" + name + "\": its value \"" + shown + "\" is not read";
            if (const QString value = face->text(QAccessible::Value); value != shown)
                faults << control + " \"" + name + "\": its value reads \"" + value + "\", not \"" +
                              shown + "\"";
            QAccessibleInterface *list = face->childCount() > 0 ? face->child(0) : nullptr;
            QStringList selected;
            for (int i = 0; list && i < list->childCount(); ++i)
                if (QAccessibleInterface *item = list->child(i); item && item->state().selected)
                    selected << item->text(QAccessible::Name);
            const QStringList showing =
                combo->findText(shown, Qt::MatchExactly) >= 0 ? QStringList{shown} : QStringList{};
            if (selected != showing)
                faults << control + " \"" + name + "\": its list selects \"" +
                              selected.join("\", \"") + "\", not \"" + shown + "\"";
            QAccessibleInterface *box = combo->isEditable() ? face->child(1) : nullptr;
            if (box && box->text(QAccessible::Name).trimmed().isEmpty())
                faults << control + " \"" + name + "\": its box has no name";
        }
    }
    return faults;
}

QStringList faultsOnEveryPage(QWidget &window) {
    QStringList faults = accessibilityFaults(window);
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        if (!tabs->isVisible()) continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabEnabled(page)) continue;
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            faults << accessibilityFaults(window);
        }
        tabs->setCurrentIndex(shown);
    }
    faults.removeDuplicates();
    return faults;
}

QAccessibleInterface *findControl(QAccessibleInterface *node, QAccessible::Role role,
                                  const QString &name, bool hiddenToo) {
    if (!node || (node->state().invisible && !hiddenToo)) return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name) return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface *found = findControl(node->child(i), role, name, hiddenToo))
            return found;
    return nullptr;
}
} // namespace apptest
