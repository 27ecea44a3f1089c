/*
 * Carries pattern, width and colour between a clsDrawProperties object and three pickers. The
 * object is not held after a call, so an edit reaches it only when the host passes it to
 * readValuesFromUI. Filling records the exact width beside the text the width picker showed for
 * it. Both ways out, to the object and to the preferences, first let the picker take typed text
 * and then ask shownWidth which width counts.
 */
#include "ucDrawProperties.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsDrawProperties.h"
#include "text/widgets/modL10Forms.h"

#include <QComboBox>

ucDrawProperties::ucDrawProperties(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    ui.ucDrawWidth1->setLbwAccessKeys(QStringLiteral("w"));
    ui.ucDrawPattern1->setLbwAccessKeys(QStringLiteral("p"));
    ui.lblSelectColor->setBuddy(ui.ucDrawColor);
    ui.lblDrawwidth->setBuddy(ui.ucDrawWidth1);
    ui.lblPattern->setBuddy(ui.ucDrawPattern1);
    // Filling from default properties also gives shownWidth a recorded text and width before the
    // host's first fill.
    writeValuesToUI(std::make_shared<clsDrawProperties>());
}

void ucDrawProperties::writeValuesToUI(const std::shared_ptr<clsDrawProperties> &properties) {
    if (!properties) return;
    ui.ucDrawPattern1->setDrawPattern(properties->getDrawPattern());
    ui.ucDrawWidth1->setDrawWidth(properties->getDrawWidth());
    m_width = properties->getDrawWidth();
    // Read after setDrawWidth, since it must be the picker's own wording of the new width.
    m_widthText = ui.ucDrawWidth1->box()->currentText();
    ui.ucDrawColor->setColor(properties->getDrawColor());
}

void ucDrawProperties::readValuesFromUI(const std::shared_ptr<clsDrawProperties> &properties) {
    if (!properties) return;
    ui.ucDrawWidth1->takeText(); // a width typed and not yet taken
    properties->setDrawPattern(ui.ucDrawPattern1->getDrawPattern());
    properties->setDrawWidth(shownWidth());
    properties->setDrawColor(ui.ucDrawColor->getColor());
}

void ucDrawProperties::savePreferences() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return;
    ui.ucDrawWidth1->takeText();
    preferences->setDrawPattern(ui.ucDrawPattern1->getDrawPattern());
    preferences->setDrawWidth(shownWidth());
    preferences->setForegroundColor(ui.ucDrawColor->getColor());
}

double ucDrawProperties::shownWidth() const {
    // Unchanged text means the exact width still holds: 0.754 shown as 0.75 comes back as 0.754.
    // Any other text is read from the picker.
    return ui.ucDrawWidth1->box()->currentText() == m_widthText ? m_width
                                                                : ui.ucDrawWidth1->getDrawWidth();
}

QList<QWidget *> ucDrawProperties::getControls() {
    return modL10::getControls(this);
}
