/*
 * An event filter on the application turns a plain F1 that reaches a dialog into a click on its
 * cmdHelp button. One filter at most is installed at a time; the QPointer holding it becomes null
 * when the filter is deleted, by removeHelpKey or by the application as its parent.
 */
#include "HelpKey.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

namespace {
class HelpKeyFilter : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        // Only once the key has come up to the dialog itself: a control that takes F1 keeps it.
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog) return false;
        QAbstractButton *help = nullptr;
        // The search also goes down into child dialogs, so the window test keeps out buttons that
        // belong to another window.
        for (QAbstractButton *button :
             dialog->findChildren<QAbstractButton *>(QStringLiteral("cmdHelp")))
            if (button->window() == dialog && button->isVisibleTo(dialog) && button->isEnabled())
                help = button;
        if (!help) return false;
        help->click();
        // Answering true consumes the key, so it does not travel on to a parent.
        return true;
    }
};

QPointer<HelpKeyFilter> &installed() {
    static QPointer<HelpKeyFilter> filter;
    return filter;
}
} // namespace

namespace common {
void installHelpKey(QCoreApplication *application) {
    if (!application || installed()) return;
    installed() = new HelpKeyFilter;
    installed()->setParent(application);
    application->installEventFilter(installed());
}

void removeHelpKey(QCoreApplication *application) {
    if (!installed()) return;
    if (application) application->removeEventFilter(installed());
    // Deleting clears the QPointer, which lets installHelpKey install a new filter later.
    delete installed();
}
} // namespace common
