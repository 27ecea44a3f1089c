// How a text is laid out: its style (straight text stretched to its box, text wrapped in a box,
// text along a circle) and the settings of each style's layout. Only the group of the chosen
// style is shown, but all three layouts are filled and read back whatever the style. Width
// scaling of straight text is possible only at a quarter turn; elsewhere, and for the other
// styles, it is switched off with the factor 1.
#pragma once
#include "foundation/clsEventQueue.h"
#include "ui_ucTextTransformation.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class clsText;
class QRadioButton;

class ucTextTransformation : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool lbwShowFitToBox READ lbwShowFitToBox WRITE setLbwShowFitToBox)
public:
    explicit ucTextTransformation(QWidget *parent = nullptr);
    ~ucTextTransformation() override;

    bool lbwShowFitToBox() const { return m_showFitToBox; }
    void setLbwShowFitToBox(bool show);

    // Keeps the text (not a copy) and, when there is one, fills the panel from it.
    void setTextObject(const std::shared_ptr<clsText> &text);
    std::shared_ptr<clsText> getTextObject();
    // "Text Style" and "Fit To Box" (whether the box is shown or not); nothing without
    // preferences.
    void savePreferences();
    void readValuesFromUI(const std::shared_ptr<clsText> &text);
    void writeValuesToUI(const std::shared_ptr<clsText> &text);
    QList<QWidget *> getControls();

    // The style buttons by style code (0 straight, 1 circular, 2 box).
    QRadioButton *optTextStyle(int style) const;
    // A stored angle as the angle controls show it: whole degrees from 0 to 360, a negative
    // angle taken modulo 360 (-30 shows 330).
    static int32_t shownAngle(double degrees);

signals:
    void textStyleChanged(int32_t style);

private:
    void optTextStyle_Click(int style);
    void ucAngle1_valueChanged();
    void chkScaleWidth_Click();
    void cboDirection_Click();
    void showStyleGroup(int32_t style);
    void updateWidthScaling(bool allowed);
    int32_t selectedStyle() const;

    Ui::ucTextTransformation ui;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    std::shared_ptr<clsText> m_text;
    bool m_showFitToBox = true;
    double m_shownWidthScaling = 1.0; // the factor the box showed for the text written to it
};
