#include "frmPassword.h"

#include "platform/ui/HelpService.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit *maskedBox(QWidget *parent, const char *name, QLabel *label) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setEchoMode(QLineEdit::Password);
    label->setBuddy(box);
    return box;
}
} // namespace

frmPassword::frmPassword(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("File Password"));
    chkUsePassword = new QCheckBox(QStringLiteral("Protect file with a password"), this);
    chkUsePassword->setObjectName(QStringLiteral("chkUsePassword"));
    lblPassword1 = new QLabel(QStringLiteral("Password"), this);
    lblPassword1->setObjectName(QStringLiteral("lblPassword1"));
    txtPassword1 = maskedBox(this, "txtPassword1", lblPassword1);
    lblPassword2 = new QLabel(QStringLiteral("Re-type Password"), this);
    lblPassword2->setObjectName(QStringLiteral("lblPassword2"));
    txtPassword2 = maskedBox(this, "txtPassword2", lblPassword2);
    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    auto *fields = new QGridLayout;
    fields->addWidget(lblPassword1, 0, 0);
    fields->addWidget(txtPassword1, 0, 1);
    fields->addWidget(lblPassword2, 1, 0);
    fields->addWidget(txtPassword2, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chkUsePassword);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(chkUsePassword, &QCheckBox::clicked, this, &frmPassword::chkUsePassword_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmPassword::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPassword::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    txtPassword1->installEventFilter(this);
    txtPassword2->installEventFilter(this);
    Form_Load();
}

void frmPassword::Form_Load() {
    chkUsePassword->setChecked(false);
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
    chkUsePassword->setChecked(protect);
    enablePasswordFields(protect);
    txtPassword1->setText(password);
    txtPassword2->setText(password);
}

QString frmPassword::getPassword() const {
    return chkUsePassword->isChecked() ? txtPassword1->text() : QString();
}

bool frmPassword::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtPassword1) txtPassword1->selectAll();
        if (watched == txtPassword2) txtPassword2->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

void frmPassword::chkUsePassword_Click() {
    const bool checked = chkUsePassword->isChecked();
    enablePasswordFields(checked);
    if (checked) txtPassword1->setFocus();
}

void frmPassword::cmdOk_Click() {
    const QString first = txtPassword1->text();
    const QString second = txtPassword2->text();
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
