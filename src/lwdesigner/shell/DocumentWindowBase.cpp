/*
 * Finds the document window inside an MDI child with qobject_cast, which also gives null for a
 * child that holds no widget.
 */
#include "DocumentWindowBase.h"

#include <QMdiSubWindow>

DocumentWindowBase *DocumentWindowBase::fromSubWindow(QMdiSubWindow *window) {
    return window ? qobject_cast<DocumentWindowBase *>(window->widget()) : nullptr;
}
