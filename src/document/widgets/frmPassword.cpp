/*
 * Runs the password dialog: a check box switches two entry fields on and off, and OK closes the
 * dialog only when the box is unchecked or both fields hold the same non-empty text. The exit
 * status starts false, turns true only on an accepted OK and is put back to false by reject, so
 * the caller reads the password only after checking it.
 */
#include "frmPassword.h"

#include "platform/ui/HelpService.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QEvent>

frmPassword::frmPassword(QWidget *parent) : QDialog(parent) {
    // Must come first: the widget members are references to pointers in ui, which hold no widgets
    // until setupUi creates them.
    ui.setupUi(this);
    connect(chkUsePassword, &QCheckBox::toggled, this, &frmPassword::chkUsePassword_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmPassword::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPassword::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    txtPassword1->installEventFilter(this);
    txtPassword2->installEventFilter(this);
    Form_Load();
}

void frmPassword::Form_Load() {
    chkUsePassword->setChecked(false);
    // Called explicitly because toggled is emitted only when the state changes; unchecking a box
    // already unchecked would leave the fields as they were.
    enablePasswordFields(false);
    m_exitStatus = false;
    modL10::localizeForm(this);
}

void frmPassword::enablePasswordFields(bool enabled) {
    lblPassword1->setEnabled(enabled);
    txtPassword1->setEnabled(enabled);
    lblPassword2->setEnabled(enabled);
    txtPassword2->setEnabled(enabled);
}

void frmPassword::fillPasswordFields(const QString &password) {
    const bool protect = !password.isEmpty();
    // An empty password unchecks the box and clears both fields; any other fills both alike, so OK
    // pressed without an edit passes the comparison.
    chkUsePassword->setChecked(protect);
    enablePasswordFields(protect);
    txtPassword1->setText(password);
    txtPassword2->setText(password);
}

QString frmPassword::getPassword() const {
    // Text left in the fields does not count once the box is unchecked.
    return chkUsePassword->isChecked() ? txtPassword1->text() : QString();
}

bool frmPassword::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtPassword1) txtPassword1->selectAll();
        if (watched == txtPassword2) txtPassword2->selectAll();
    }
    // The event is still passed on, so selecting the text does not replace normal focus handling.
    return QDialog::eventFilter(watched, event);
}

void frmPassword::chkUsePassword_Click() {
    const bool checked = chkUsePassword->isChecked();
    enablePasswordFields(checked);
    // While the dialog is still hidden, as when the caller fills it beforehand, checking the box
    // leaves the focus alone.
    if (checked && isVisible()) txtPassword1->setFocus();
}

void frmPassword::cmdOk_Click() {
    const QString first = txtPassword1->text();
    const QString second = txtPassword2->text();
    // An unchecked box skips every test, which is how a password is removed.
    if (chkUsePassword->isChecked()) {
        if (first.isEmpty()) {
            modMessages::showSpecifyPasswordMsg();
            txtPassword1->setFocus();
            return;
        }
        if (second.isEmpty()) {
            modMessages::showRetypePasswordMsg();
            txtPassword2->setFocus();
            return;
        }
        if (first != second) { // letter case counts
            modMessages::showPasswordMismatchMsg();
            txtPassword2->setFocus();
            return;
        }
    }
    m_exitStatus = true;
    done(QDialog::Accepted);
}

void frmPassword::reject() {
    m_exitStatus = false;
    QDialog::reject();
}
