// Tip of the Day: one tip of the language folder's "tipoftheday.txt" (UTF-8, a tip a line,
// empty lines and lines starting with "#" skipped), the next one at each start. The number of
// the tip shown last is kept in the per-user settings store ("lbw", "options", "tip count").
// OK stores "Show Tips at Startup" as the Tips preference; the close box leaves it alone.
#pragma once
#include "ui_frmTooltip.h"

#include <QDialog>
#include <QStringList>

class frmTooltip : public QDialog {
    Q_OBJECT
public:
    explicit frmTooltip(QWidget *parent = nullptr);
    // A fresh dialog shown modally through the dialog runner (the launcher of the first
    // activation).
    static void showTooltipDialog(QWidget *parent);

    bool loadTips(const QString &path);
    void showCurrentTip();
    void showNextTip();
    void showPreviousTip();
    int currentTip() const { return m_currentTip; }
    int tipCount() const { return int(m_tips.size()); }

    Ui::frmTooltip ui;

private:
    void Form_Load();
    void cmdOk_Click();

    QStringList m_tips;
    int m_currentTip = 0;
};
