// How a closed shape is filled: a pattern in one colour, or a gradient from a start colour to an
// end colour in one of the gradient types. Both groups are edited and kept whatever the style;
// only the group of the chosen style is shown. The host hands the shape's own fill properties
// in to fill the panel and again to read it back; savePreferences keeps the fill colour and
// pattern as the defaults of new shapes.
#pragma once
#include "ui_ucFillProperties.h"

#include <QWidget>
#include <memory>

class clsFillProperties;

class ucFillProperties : public QWidget {
    Q_OBJECT
public:
    explicit ucFillProperties(QWidget *parent = nullptr);

    void writeValuesToUI(const std::shared_ptr<clsFillProperties> &properties);
    // The shown values into the object given and its own gradient, in place.
    void readValuesFromUI(const std::shared_ptr<clsFillProperties> &properties);
    // "Background Color" and "Fill Pattern" only; nothing without preferences.
    void savePreferences();
    QList<QWidget *> getControls();

    // The fill style option buttons by index (0 pattern, 1 gradient).
    QRadioButton *optFillStyle(int index) const;

private:
    void optFillStyle_Click(int index);
    void imgSwap_Click();
    int selectedFillStyle() const;

    Ui::ucFillProperties ui;
};
