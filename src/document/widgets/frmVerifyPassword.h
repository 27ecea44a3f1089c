// The question for a protected document's password before it is opened. The caller gives the
// path and the stored password, shows the dialog modally and reads getExitStatus: true only
// once the right password was entered. Wrong answers may be tried again as often as wanted.
#pragma once
#include "ui_frmVerifyPassword.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmVerifyPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmVerifyPassword(QWidget *parent = nullptr);

    void setFilePath(const QString &path);
    void setFilePassword(const QString &password) { m_password = password; }
    bool getExitStatus() const { return m_exitStatus; }

    // The path as the label shows it: at most 50 characters ("..." and the last 47 of a longer
    // one), every "&" doubled so that it shows instead of marking an access key.
    static QString shownPath(const QString &path);

    Ui::frmVerifyPassword ui;
    QLabel *&lblPasswordMsg = ui.lblPasswordMsg;
    QLabel *&lblFilePath = ui.lblFilePath;
    QLineEdit *&txtPassword = ui.txtPassword;
    QPushButton *&cmdOk = ui.cmdOk;
    QPushButton *&cmdCancel = ui.cmdCancel;

public slots:
    void reject() override; // Cancel, Escape and the close box: exit status false

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void cmdOk_Click();

    QString m_path;
    QString m_password;
    bool m_exitStatus = false;
};
