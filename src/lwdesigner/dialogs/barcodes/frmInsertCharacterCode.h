// "Insert Special Character": the small chooser of one special character for barcode data (a
// control character, DEL, FNC1 to FNC4 or an extended code 128 to 255), listed with its
// mnemonic and description. Insert (or a double click) takes the current row, Cancel, Esc and
// the close box take nothing.
#pragma once
#include "ui_frmInsertCharacterCode.h"

#include <QDialog>
#include <QString>

class frmInsertSpecialChar : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 68;

    explicit frmInsertSpecialChar(QWidget *parent = nullptr);

    bool getExitStatus() const { return m_exitStatus; }
    // The mnemonic of the grid's current row ("NUL", "FNC1", "200").
    QString getSelectedChar() const;

    FlexGrid *grid() const { return ui.msgInsertSpecialChar; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cmdInsert_Click();
    void cmdCancel_Click();

    bool m_exitStatus = false;
    Ui::frmInsertSpecialChar ui;
};

namespace modDialogs {
// The chooser shown modally: the chosen character as a tag ("[[" mnemonic "]]"), or "" when
// nothing was chosen. Each use gets a fresh chooser.
QString showInsertSpecialCharDialog(QWidget *owner = nullptr);
} // namespace modDialogs
