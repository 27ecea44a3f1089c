// The picker of the unit in which lengths are shown: the list position is the unit code, and
// only codes 0 (mils) to 7 (didots) are offered. Every selection of an entry, by the user or by
// setMeasuringUnit, raises MeasuringUnitChanged; the picker has no event lock of its own.
#pragma once
#include "ui_ucMeasuringUnit.h"

#include <QWidget>
#include <cstdint>

class ucMeasuringUnit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString lbwToolTipText READ lbwToolTipText WRITE setLbwToolTipText)

public:
    explicit ucMeasuringUnit(QWidget *parent = nullptr);

    QString lbwToolTipText() const { return ui.cboUnits->toolTip(); }
    void setLbwToolTipText(const QString &text) { ui.cboUnits->setToolTip(text); }
    // -1 leaves no entry selected and raises nothing; a code outside -1..7 changes nothing.
    void setMeasuringUnit(int32_t unit);
    // -1 when nothing is selected.
    int32_t getMeasuringUnit() const { return ui.cboUnits->currentIndex(); }
    QList<QWidget *> getControls();

signals:
    void MeasuringUnitChanged(int32_t unit);

private:
    Ui::ucMeasuringUnit ui;
};
