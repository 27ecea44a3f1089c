// The five-answer replace question of template import and export: "&Yes", "Y&es to all", "&No"
// (Enter, first in the tab order), "N&o to all" and "&Cancel" (Esc). The answer is the pressed
// button's index; any other way of closing the box answers Cancel (4).
#pragma once
#include "ui_frmReplaceFiles.h"

#include <QDialog>
#include <cstdint>

class frmReplaceFiles : public QDialog {
    Q_OBJECT
public:
    explicit frmReplaceFiles(QWidget *parent = nullptr);
    ~frmReplaceFiles() override;

    int32_t getMessageBoxResult() const { return m_result; }
    // The caption becomes the title; each text is trimmed and shown as it is.
    void initializeUI(const QString &message, const QString &question, const QString &title);
    void cmdMsgButtons_Click(int index);

private:
    Ui::frmReplaceFiles ui;
    int32_t m_result = 4;
};

// The launcher: 5 without showing anything when a text is blank, 6 when showing fails,
// otherwise the answer (0 Yes ... 4 Cancel).
int32_t showReplaceFilesDialog(const QString &message, const QString &question,
                               const QString &title, QWidget *parent = nullptr);
