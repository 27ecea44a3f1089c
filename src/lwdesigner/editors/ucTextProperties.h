// Everything about a generated text's appearance and place on three pages: "Font" (the font
// properties panel), "Options" (the text transformation panel) and "Dimensions" (position and
// size). Straight text takes its size from its font, so only its left and top edges are edited
// there; circular and boxed text take all four edges from the size boxes.
#pragma once
#include "ui_ucTextProperties.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class clsText;

class ucTextProperties : public QWidget {
    Q_OBJECT
public:
    explicit ucTextProperties(QWidget *parent = nullptr);
    ~ucTextProperties() override;

    // An empty text is replaced by a new one, handed back through the argument; the panel holds
    // a copy of the text and is filled from it.
    void setTextObject(std::shared_ptr<clsText> &text, int32_t displayUnit);
    // The held copy with the panel's values taken into it.
    std::shared_ptr<clsText> getTextObject();
    void readValuesFromUI(const std::shared_ptr<clsText> &text);
    void writeValuesToUI(const std::shared_ptr<clsText> &text, int32_t displayUnit);
    void savePreferences();
    QList<QWidget *> getControls();

    ucFontProperties *fontPage() const { return ui.ucFontProperties1; }
    ucTextTransformation *optionsPage() const { return ui.ucTextTransformation1; }
    ucDimensions *dimensionsPage() const { return ui.ucDimensions1; }
    QWidget *fraProperties(int index) const;

private:
    void List1_Click();
    void ucTextTransformation1_textStyleChanged(int32_t style);

    Ui::ucTextProperties ui;
    std::shared_ptr<clsText> m_text;
};
