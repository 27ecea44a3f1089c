// The file contents viewer: the raw contents of a file, one character per byte, for reading, in
// a sizable window of at least 4500 x 4500 twips. Close hides it; nothing typed is kept.
#pragma once
#include "ui_frmViewContents.h"

#include <QDialog>

class frmViewContents : public QDialog {
    Q_OBJECT
public:
    explicit frmViewContents(QWidget *parent = nullptr);
    // The caption as given (not translated) and the contents.
    void initializeUI(const QString &caption, const QString &contents);
    const ContentsView *contentsView() const { return ui.rtfContents; }

private:
    Ui::frmViewContents ui;
};
