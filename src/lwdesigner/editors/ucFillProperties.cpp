/*
 * Edits a fill as two groups of controls, pattern and gradient, with two option buttons deciding
 * which group is visible. Values are copied in by writeValuesToUI and out by readValuesFromUI, and
 * the properties object is not held between the calls. A change of option button only shows and
 * hides the groups, so the values of the hidden group survive and are still read back.
 */
#include "ucFillProperties.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsFillProperties.h"
#include "graphics/clsGradientProperties.h"
#include "text/widgets/modL10Forms.h"

ucFillProperties::ucFillProperties(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    ui.ucFillPattern1->setLbwAccessKeys(QStringLiteral("p"));
    ui.ucGradientPattern1->setLbwAccessKeys(QStringLiteral("t"));
    ui.lblFillColour->setBuddy(ui.ucFillColor);
    ui.lblFillPattern->setBuddy(ui.ucFillPattern1);
    ui.lblStartColour->setBuddy(ui.ucStartColor);
    ui.lblEndColour->setBuddy(ui.ucEndColor);
    ui.lblGradientType->setBuddy(ui.ucGradientPattern1);
    ui.imgSwap->setAccessibleName(ui.imgSwap->toolTip());
    for (int index = 0; index < 2; ++index)
        connect(optFillStyle(index), &QRadioButton::toggled, this, [this, index](bool on) {
            // A change of style toggles two buttons, one off and one on; only the one going on
            // decides what is shown.
            if (on) optFillStyle_Click(index);
        });
    connect(ui.imgSwap, &QToolButton::clicked, this, &ucFillProperties::imgSwap_Click);
    writeValuesToUI(std::make_shared<clsFillProperties>());
}

// Gives null for an index other than 0 and 1, which writeValuesToUI relies on to recognise a style
// without a button.
QRadioButton *ucFillProperties::optFillStyle(int index) const {
    return index == 0 ? ui.optFillStyle_0 : index == 1 ? ui.optFillStyle_1 : nullptr;
}

int ucFillProperties::selectedFillStyle() const {
    return ui.optFillStyle_1->isChecked() ? 1 : 0;
}

void ucFillProperties::writeValuesToUI(const std::shared_ptr<clsFillProperties> &properties) {
    if (!properties) return;
    const int32_t style = properties->getFillStyle();
    // Another style selects no button: the previous selection stays.
    if (auto *button = optFillStyle(style)) button->setChecked(true);
    ui.ucFillColor->setColor(properties->getFillColor());
    ui.ucFillPattern1->setFillPattern(properties->getFillPattern());
    if (const auto gradient = properties->getGradientProperties()) {
        ui.ucStartColor->setColor(gradient->getStartColor());
        ui.ucEndColor->setColor(gradient->getEndColor());
        ui.ucGradientPattern1->setGradientType(gradient->getGradientType());
    }
    // Set here as well as in optFillStyle_Click, because checking a button that is already checked
    // raises no toggled signal.
    ui.fraPattern->setVisible(style == 0);
    ui.fraGradient->setVisible(style != 0);
}

void ucFillProperties::readValuesFromUI(const std::shared_ptr<clsFillProperties> &properties) {
    if (!properties) return;
    properties->setFillStyle(selectedFillStyle());
    properties->setFillPattern(ui.ucFillPattern1->getFillPattern());
    properties->setFillColor(ui.ucFillColor->getColor());
    // Without a gradient object none is created, and the gradient values shown stay in the panel
    // only.
    if (const auto gradient = properties->getGradientProperties()) {
        gradient->setGradientType(ui.ucGradientPattern1->getGradientType());
        gradient->setStartColor(ui.ucStartColor->getColor());
        gradient->setEndColor(ui.ucEndColor->getColor());
    }
}

void ucFillProperties::savePreferences() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return;
    preferences->setBackgroundColor(ui.ucFillColor->getColor());
    preferences->setFillPattern(ui.ucFillPattern1->getFillPattern());
}

QList<QWidget *> ucFillProperties::getControls() {
    return modL10::getControls(this);
}

void ucFillProperties::optFillStyle_Click(int index) {
    ui.fraPattern->setVisible(index == 0);
    ui.fraGradient->setVisible(index != 0);
}

void ucFillProperties::imgSwap_Click() {
    // Kept first, because the next line overwrites the start picker: from start 1 and end 2, the
    // end would otherwise get 2 again instead of 1.
    const int32_t start = ui.ucStartColor->getColor();
    ui.ucStartColor->setColor(ui.ucEndColor->getColor());
    ui.ucEndColor->setColor(start);
}
