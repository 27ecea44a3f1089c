/*
 * Fills a modal dialog once at construction and makes its link label work like a button. The
 * constructor puts an event filter on the label, so mouse and key events pass through eventFilter
 * first; a left release or an activating key ends in lblWWW_Click, and the rest goes on to
 * QDialog.
 */
#include "frmAbout.h"

#include "lwdesigner/common/modCursors.h"
#include "lwdesigner/common/modDesktop.h"
#include "modHelp.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/modL10.h"
#include "text/widgets/modL10Forms.h"

#include <QKeyEvent>
#include <QMouseEvent>

frmAbout::frmAbout(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    // showAbout keeps the box on the stack, so Qt must not delete it on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ui.imgLogo->setPixmap(modIcons::getIcon(QStringLiteral("BARCODE")).pixmap(64, 64));
    ui.lblWWW->installEventFilter(this);
    // The link is a Tab stop of its own, pressed with Enter or Space, heard as a link.
    ui.lblWWW->setFocusPolicy(Qt::StrongFocus);
    ui.lblWWW->setProperty("DNTAccessibleName", true);
    modAccessibility::actAsLink(ui.lblWWW);
    Form_Load();
}

void frmAbout::showAbout(QWidget *parent) {
    frmAbout box(parent);
    common::runDialog(box);
}

void frmAbout::Form_Load() {
    ui.lblBuild->setText(QStringLiteral("[build %1]").arg(kBuildNumber));
    // The address keeps its names as they are; the line of what the program does is translated.
    ui.txtAddress->setPlainText(
        QStringLiteral("Labelwright Project\n") +
        modL10::localizeString(QStringLiteral("Label and card printing for Linux")) +
        QStringLiteral("\nhttps://labelwright.org"));
    modL10::localizeForm(this);
    ui.lblWWW->setCursor(modCursors::getCursor(QStringLiteral("HAND")));
}

void frmAbout::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_F1:
        modHelp::showContextHelp(kHelpContext);
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        // QDialog's own key handling is not called, so Enter arriving here does not press a
        // default button.
        event->ignore();
    }
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui.lblWWW && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lblWWW_Click();
        return true;
    }
    if (watched == ui.lblWWW && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool pressing = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                              key->key() == Qt::Key_Space;
        // Enter on the numeric pad arrives with KeypadModifier set, so that bit is masked out;
        // Ctrl+Enter or Shift+Space leaves a bit over and is passed on.
        if (pressing && !(key->modifiers() & ~Qt::KeypadModifier)) {
            lblWWW_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::lblWWW_Click() {
    modDesktop::openUrl(QUrl(QString::fromLatin1(kWebAddress)));
}
