// One length typed in any unit: a length box and a measuring-unit picker. The value lives in the
// box in mils; a change of unit only shows it anew. valueChanged follows every user change of the
// length or of the unit.
#pragma once
#include "foundation/clsEventQueue.h"
#include "ui_ucSize.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class ucSize : public QWidget {
    Q_OBJECT

public:
    explicit ucSize(QWidget *parent = nullptr);
    ~ucSize() override;

    void setTextBoxEditable(bool editable) { ui.txtSize->setEnabled(editable); }
    // Shows the length in the unit and selects the unit; raises nothing.
    void setValues(int32_t displayUnit, double sizeMils);
    double getSize() const { return ui.txtSize->getValue(); }
    // The least length the box takes, in mils: a smaller one typed is refused naming the range.
    void setMinSize(double mils) { ui.txtSize->setMinValue(mils); }
    double getDisplayUnit() const { return ui.txtSize->getDisplayUnit(); }
    QList<QWidget *> getControls();

signals:
    void valueChanged(int32_t displayUnit, double sizeMils);

private:
    void onUnitChanged(int32_t unit);
    void raiseValueChanged();

    Ui::ucSize ui;
    std::shared_ptr<clsEventQueue> m_events;
};
