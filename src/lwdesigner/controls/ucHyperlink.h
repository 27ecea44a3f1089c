// The small help button: a white question mark on a grey square under a transparent label that
// takes the clicks; a click opens the help at the topic of lbwContextID (0 the default topic).
// Tab reaches it (its square then takes the highlight colour) and Space or Enter opens the help;
// screen readers meet a link named "Help" with the caption it stands beside, or that of the
// control it is said to help with.
#pragma once
#include "ui_ucHyperlink.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>

class ucHyperlink : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int lbwContextID READ lbwContextID WRITE setLbwContextID)
    Q_PROPERTY(QString lbwToolTipText READ lbwToolTipText WRITE setLbwToolTipText)

public:
    explicit ucHyperlink(QWidget *parent = nullptr);

    int lbwContextID() const { return m_contextId; }
    void setLbwContextID(int contextId) { m_contextId = contextId; }
    QString lbwToolTipText() const { return ui.lblHelpContext->toolTip(); }
    void setLbwToolTipText(const QString &text) { ui.lblHelpContext->setToolTip(text); }
    QList<QWidget *> getControls();
    // The control whose caption the link helps with, when it is not the caption it stands beside
    // (a link under the options it explains).
    void setCaptionControl(QWidget *control) { m_captionControl = control; }
    QWidget *captionControl() const { return m_captionControl; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::ucHyperlink ui;
    int32_t m_contextId = 0;
    QPointer<QWidget> m_captionControl;
};
