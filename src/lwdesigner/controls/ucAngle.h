// One angle in whole degrees: a spin box (0 to 360, step 5, wrapping) and a dial that shows the
// angle as a line from the centre, a green marker arc from the 0-degree reference to it and, on
// request, a small sample text turned by the angle. Direction 0 draws counterclockwise, any other
// value clockwise.
#pragma once
#include "foundation/clsEventQueue.h"
#include "ui_ucAngle.h"

#include <QWidget>
#include <cstdint>
#include <memory>

namespace devices {
class Surface;
}

class ucAngle : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString lbwToolTipText READ lbwToolTipText WRITE setLbwToolTipText)
    Q_PROPERTY(bool lbwShowText READ lbwShowText WRITE setLbwShowText)

public:
    explicit ucAngle(QWidget *parent = nullptr);
    ~ucAngle() override;

    QString lbwToolTipText() const { return ui.ucSpinAngle->lbwToolTipText(); }
    void setLbwToolTipText(const QString &text) { ui.ucSpinAngle->setLbwToolTipText(text); }
    bool lbwShowText() const { return m_showText; }
    void setLbwShowText(bool show) { m_showText = show; } // seen at the next drawing

    int32_t getCurrentValue() const { return ui.ucSpinAngle->getCurrentValue(); }
    // Neither raises valueChanged.
    void setCurrentValue(int32_t angle);
    void setAngleDirection(int32_t direction);
    QList<QWidget *> getControls();

    // Draws the dial of an angle on a surface, in the surface's own scale.
    static void drawDial(devices::Surface &dial, int32_t angle, int32_t direction, bool showText);

signals:
    void valueChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    Ui::ucAngle ui;
    std::shared_ptr<clsEventQueue> m_events;
    int32_t m_direction = 0;
    bool m_showText = false;
};
