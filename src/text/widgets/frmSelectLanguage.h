// The language page: a combo box of the languages, "Show At Startup", Help and Next. It
// preselects the preferred language and, on Next, stores whether the page is to be shown again.
// The caller shows it modally and afterwards reads getExitStatus and readLanguage.
#pragma once
#include "ui_frmSelectLanguage.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

class frmSelectLanguage : public QDialog {
    Q_OBJECT
public:
    // The dialog's help topic.
    static constexpr int kHelpContext = 1010;

    explicit frmSelectLanguage(QWidget *parent = nullptr);

    int readLanguage() const; // the selected entry's language number; 0 when none
    bool getExitStatus() const { return m_exitStatus; }

    Ui::frmSelectLanguage ui;
    QFrame *&fraTitle = ui.fraTitle;
    QLabel *&lblWelcome = ui.lblWelcome;
    QFrame *&fraBody = ui.fraBody;
    QLabel *&lblLanguage = ui.lblLanguage;
    QComboBox *&cboLanguage = ui.cboLanguage;
    QCheckBox *&chkShowAtStartup = ui.chkShowAtStartup;
    QPushButton *&cmdHelp = ui.cmdHelp;
    QPushButton *&cmdOk = ui.cmdOk;

public slots:
    void reject() override; // Escape: exit status false, hidden

protected:
    void closeEvent(QCloseEvent *event) override; // the close box keeps the exit status

private:
    void Form_Load();
    void fillLanguageList();
    void selectLanguage();
    void cmdOk_Click();
    void cmdHelp_Click();

    bool m_exitStatus = false;
};
