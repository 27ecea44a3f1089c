// Setting, changing or removing the active document's password. The caller gives the current
// password (setPassword), shows the dialog modally and, when getExitStatus is true, stores
// getPassword (empty: no password) in the document settings.
#pragma once
#include "ui_frmPassword.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPassword : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 28;

    explicit frmPassword(QWidget *parent = nullptr);

    QString getPassword() const; // empty while the box is unchecked
    void setPassword(const QString &password) { fillPasswordFields(password); }
    bool getExitStatus() const { return m_exitStatus; }

    Ui::frmPassword ui;
    QCheckBox *&chkUsePassword = ui.chkUsePassword;
    QLabel *&lblPassword1 = ui.lblPassword1;
    QLineEdit *&txtPassword1 = ui.txtPassword1;
    QLabel *&lblPassword2 = ui.lblPassword2;
    QLineEdit *&txtPassword2 = ui.txtPassword2;
    QPushButton *&cmdOk = ui.cmdOk;
    QPushButton *&cmdCancel = ui.cmdCancel;
    QPushButton *&cmdHelp = ui.cmdHelp;

public slots:
    void reject() override; // Cancel, Escape and the close box: exit status false

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void enablePasswordFields(bool enabled);
    void fillPasswordFields(const QString &password);
    void chkUsePassword_Click();
    void cmdOk_Click();

    bool m_exitStatus = false;
};
