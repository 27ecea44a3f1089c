/*
 * Asks for a document's password until the typed text matches the stored one or the user gives up.
 * The caller sets path and password before showing the dialog, and a match sets the exit status
 * and closes it. A wrong answer shows a message and leaves the dialog open for another try.
 */
#include "frmVerifyPassword.h"

#include "foundation/modFileOperations.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QEvent>

frmVerifyPassword::frmVerifyPassword(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    connect(txtPassword, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdOk->setEnabled(!text.isEmpty()); });
    connect(cmdOk, &QPushButton::clicked, this, &frmVerifyPassword::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmVerifyPassword::reject);
    txtPassword->installEventFilter(this);
    Form_Load();
}

void frmVerifyPassword::Form_Load() {
    cmdOk->setEnabled(false);
    m_exitStatus = false;
    modL10::localizeForm(this);
    txtPassword->setFocus();
}

QString frmVerifyPassword::shownPath(const QString &path) {
    // Shortened before the ampersands are doubled, so the cut cannot split a doubled pair; 60
    // characters become 3 + 47 = 50.
    const QString shown = path.size() > 50 ? QStringLiteral("...") + path.right(47) : path;
    return modFileOperations::escapeAmpersands(shown);
}

void frmVerifyPassword::setFilePath(const QString &path) {
    m_path = path;
    lblFilePath->setText(shownPath(path));
}

bool frmVerifyPassword::eventFilter(QObject *watched, QEvent *event) {
    if (watched == txtPassword && event->type() == QEvent::FocusIn) txtPassword->selectAll();
    return QDialog::eventFilter(watched, event);
}

void frmVerifyPassword::cmdOk_Click() {
    // Exact comparison: letter case counts.
    if (txtPassword->text() == m_password) {
        m_exitStatus = true;
        // Closes through done, not reject, which would set the status back to false.
        done(QDialog::Accepted);
        return;
    }
    modMessages::showIncorrectPasswordMsg(m_path);
    txtPassword->selectAll();
    txtPassword->setFocus();
}

void frmVerifyPassword::reject() {
    m_exitStatus = false;
    QDialog::reject();
}
