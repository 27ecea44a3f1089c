// The document window as screen readers and AT-SPI tools reach it: a document named as its
// window is titled, holding the canvas (and the rulers) as canvases.
#include "DocPicture.h"
#include "frmOUDoc.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMdiSubWindow>

namespace {
class AccessibleDocWindow : public QAccessibleWidget {
public:
    explicit AccessibleDocWindow(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Document) {}
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) {
            const QWidget *frame = widget()->parentWidget();
            text = qobject_cast<const QMdiSubWindow *>(frame) ? frame->windowTitle()
                                                              : widget()->windowTitle();
        }
        return text;
    }
};

QAccessibleInterface *docWindowFactory(const QString &className, QObject *object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("DocPicture"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Canvas);
    if (className == QLatin1String("frmOUDoc"))
        return new AccessibleDocWindow(static_cast<QWidget *>(object));
    return nullptr;
}
} // namespace

void installDocWindowAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(docWindowFactory);
        return true;
    }();
    (void)installed;
}
