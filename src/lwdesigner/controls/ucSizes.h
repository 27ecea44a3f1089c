// A width and a height typed in one shared unit: two length boxes (either can be hidden) and a
// measuring-unit picker. valuesChanged follows every user change of a length or of the unit.
#pragma once
#include "foundation/clsEventQueue.h"
#include "ui_ucSizes.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class ucSizes : public QWidget {
    Q_OBJECT

public:
    explicit ucSizes(QWidget *parent = nullptr);
    ~ucSizes() override;

    void setTextBoxEditable(bool editable);
    void showWidthBox(bool visible) { ui.txtWidth->setVisible(visible); }
    void showHeightBox(bool visible) { ui.txtHeight->setVisible(visible); }
    // Shows both lengths in the unit and selects the unit; raises nothing.
    void setValues(int32_t displayUnit, double widthMils, double heightMils);
    double getWidth() const { return ui.txtWidth->getValue(); }
    double getHeight() const { return ui.txtHeight->getValue(); }
    int32_t getDisplayUnit() const { return ui.txtWidth->getDisplayUnit(); }
    QList<QWidget *> getControls();

signals:
    void valuesChanged(int32_t displayUnit, double widthMils, double heightMils);

private:
    void onUnitChanged(int32_t unit);
    void raiseValuesChanged();

    Ui::ucSizes ui;
    std::shared_ptr<clsEventQueue> m_events;
};
