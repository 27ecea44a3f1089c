// Welcome: how to begin (a new document, an existing one, a sample) and whether to be asked
// again at the next start. It answers; the launcher acts.
#pragma once
#include "ui_frmWelcome.h"

#include <QDialog>

class frmWelcome : public QDialog {
    Q_OBJECT
public:
    explicit frmWelcome(QWidget *parent = nullptr);
    ~frmWelcome() override;

    bool getExitStatus() const { return m_exitStatus; }
    bool isCreateNewSelected() const { return ui.optCreate->isChecked(); }
    bool isOpenDocumentSelected() const { return ui.optOpen->isChecked(); }
    bool isViewSamplesSelected() const { return ui.optSample->isChecked(); }
    // Before the launcher shows the dialog again: the answer of the last showing is spent; the
    // choice and the check box stay as the user left them.
    void prepareToShowAgain() { m_exitStatus = false; }

    void cmdNext_Click();
    void cmdCancel_Click();

private:
    Ui::frmWelcome ui;
    bool m_exitStatus = false;
};
