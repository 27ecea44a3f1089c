// The two angles of an arc, pie or ring segment: a start-angle and an end-angle spin box (0 to
// 360, step 5, wrapping) and a preview of the whole ellipse as a dotted outline with the shape an
// ellipse object with these angles, direction and inner radius draws over it. It raises no event:
// the host reads the angles.
#pragma once
#include "foundation/clsEventQueue.h"
#include "ui_ucArcSpan.h"

#include <QWidget>
#include <cstdint>
#include <memory>

namespace devices {
class Surface;
}

class ucArcSpan : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString lbwToolTipText READ lbwToolTipText WRITE setLbwToolTipText)
    Q_PROPERTY(QString lbwStartAngleAccessKeys READ lbwStartAngleAccessKeys WRITE
                   setLbwStartAngleAccessKeys)
    Q_PROPERTY(
        QString lbwEndAngleAccessKeys READ lbwEndAngleAccessKeys WRITE setLbwEndAngleAccessKeys)

public:
    explicit ucArcSpan(QWidget *parent = nullptr);
    ~ucArcSpan() override;

    QString lbwToolTipText() const { return ui.ucSpinStart->lbwToolTipText(); }
    // The host's tooltip goes to both spin boxes.
    void setLbwToolTipText(const QString &text);
    QString lbwStartAngleAccessKeys() const { return ui.ucSpinStart->lbwAccessKeys(); }
    void setLbwStartAngleAccessKeys(const QString &keys) { ui.ucSpinStart->setLbwAccessKeys(keys); }
    QString lbwEndAngleAccessKeys() const { return ui.ucSpinEnd->lbwAccessKeys(); }
    void setLbwEndAngleAccessKeys(const QString &keys) { ui.ucSpinEnd->setLbwAccessKeys(keys); }

    // Each angle brought into 0..359 (0 and 360 kept), shown and drawn.
    void setArcSpan(int32_t startAngle, int32_t endAngle);
    void getArcSpan(int32_t &startAngle, int32_t &endAngle) const;
    // 0 counterclockwise, 1 clockwise; drawn again only when it differs.
    void setArcDirection(int32_t direction);
    // Percent of the outer radius, 100 for no inner edge; drawn again only when it differs.
    void setInnerRadius(int32_t innerRadius);
    int32_t getInnerRadius() const { return m_innerRadius; }
    void refreshArcPreview();
    QList<QWidget *> getControls();

    // Draws the preview of the span on a surface whose whole scale is the ellipse's box.
    static void drawArcPreview(devices::Surface &preview, int32_t startAngle, int32_t endAngle,
                               int32_t direction, int32_t innerRadius);

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::ucArcSpan ui;
    std::shared_ptr<clsEventQueue> m_events;
    int32_t m_direction = 0;
    int32_t m_innerRadius = 100;
};
