/*
 * Runs each password dialog from a local object and hands its result back after it closes.
 * Verifying answers with the text "True" or "False", while setting a password writes it straight
 * into the document's settings.
 */
#include "modPasswordDialogs.h"

#include "frmPassword.h"
#include "frmVerifyPassword.h"

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QApplication>

namespace modPasswordDialogs {
QString showVerifyPasswordDialog(const QString &path, const QString &password, QWidget *owner) {
    // The normal pointer while the user types, whatever the opening shows.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    frmVerifyPassword dialog(owner);
    dialog.setFilePath(path);
    dialog.setFilePassword(password);
    common::runDialog(dialog);
    const bool accepted = dialog.getExitStatus();
    // Override cursors form a stack, so this undoes exactly the one set above and brings back the
    // caller's.
    QApplication::restoreOverrideCursor();
    return accepted ? QStringLiteral("True") : QStringLiteral("False");
}

bool showPasswordDialog(const std::shared_ptr<clsDocument> &document, QWidget *owner) {
    if (!document || !document->getDocumentSettings()) return false;
    frmPassword dialog(owner);
    dialog.setPassword(document->getDocumentSettings()->getPassword());
    common::runDialog(dialog);
    // Leaving here on cancel keeps the stored password as it was.
    if (!dialog.getExitStatus()) return false;
    document->getDocumentSettings()->setPassword(dialog.getPassword());
    return true;
}
} // namespace modPasswordDialogs
