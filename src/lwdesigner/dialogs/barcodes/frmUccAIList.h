// "Select Application Identifier": the list of the application-identifier table, opened on the
// identifier the caller shows; OK hands back the chosen one and keeps it as the preferred AI of
// new UCC/EAN-128 elements.
#pragma once
#include "ui_frmUccAIList.h"

#include <QDialog>
#include <QString>

class frmUccAIList : public QDialog {
    Q_OBJECT
public:
    explicit frmUccAIList(QWidget *parent = nullptr);

    // Fills the list and selects the AI (its table form; "" means "00"). When the table has no
    // such AI the first identifier is offered.
    void initializeUI(const QString &code);
    // The chosen AI after OK, the starting one before.
    QString getCode() const { return m_aiCode; }
    bool isOkClicked() const { return m_okClicked; }

    // OK (and a double click) take the current row when it holds an AI of the table; on the
    // header row, or on a row that is none, the dialog stays open and nothing is saved.
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    Ui::frmUccAIList ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The description column takes the width the window gains or loses.
    void resizeEvent(QResizeEvent *event) override;

private:
    void selectRow(int row);
    void saveAIPreference() const;

    QString m_aiCode;
    bool m_okClicked = false;
};
