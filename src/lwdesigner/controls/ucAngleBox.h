// The picker of a quarter-turn rotation: four items 0, 90, 180 and 270 degrees with a picture
// each. Any angle given selects the nearest quarter turn, the one the object is drawn at; an
// angle between the quarter turns (a file's own) is named beside it, saying that the object is
// drawn at the quarter turn shown, and is the picker's angle until the user picks another: an
// untouched picker gives back the angle it was given. A pick by the user raises angleChanged.
#pragma once
#include "foundation/clsEventQueue.h"
#include "platform/uiwidgets/AccessKeys.h"
#include "ui_ucAngleBox.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class ucAngleBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double lbwAngle READ lbwAngle WRITE setAngle)
    Q_PROPERTY(QString lbwAccessKeys READ lbwAccessKeys WRITE setLbwAccessKeys)
    Q_PROPERTY(QString lbwToolTipText READ lbwToolTipText WRITE setLbwToolTipText)

public:
    explicit ucAngleBox(QWidget *parent = nullptr);
    ~ucAngleBox() override;

    double lbwAngle() const { return getAngle(); }
    QString lbwAccessKeys() const { return m_accessKeys.keys(); }
    void setLbwAccessKeys(const QString &keys) { m_accessKeys.setKeys(keys); }
    QString lbwToolTipText() const { return ui.imgCboAngle->toolTip(); }
    void setLbwToolTipText(const QString &text) { ui.imgCboAngle->setToolTip(text); }

    // Selects the nearest quarter turn, and names the angle beside it when it is another;
    // raises nothing.
    void setAngle(double angle);
    // The angle given, until the user picks a quarter turn (0, 90, 180 or 270); 0 while nothing
    // is selected.
    double getAngle() const;
    QList<QWidget *> getControls();

signals:
    void angleChanged(double angle);

private:
    // Names the angle given beside the quarter turn it is drawn at, or nothing.
    void showGivenAngle(double angle, int32_t drawn);

    Ui::ucAngleBox ui;
    double m_angle = 0;
    std::shared_ptr<clsEventQueue> m_events;
    AccessKeys m_accessKeys;
};
