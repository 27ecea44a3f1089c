// The About box: product name and version, build number, the legal warning, the address and a
// link to the web site. Esc closes it, F1 opens its help topic.
#pragma once
#include "ui_frmAbout.h"

#include <QDialog>

class frmAbout : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1020;
    static constexpr int kBuildNumber = 13;
    static constexpr const char *kWebAddress = "https://labelwright.org";

    explicit frmAbout(QWidget *parent = nullptr);
    // A fresh box shown modally through the dialog runner (Help > About).
    static void showAbout(QWidget *parent);

    Ui::frmAbout ui;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void lblWWW_Click();
};
