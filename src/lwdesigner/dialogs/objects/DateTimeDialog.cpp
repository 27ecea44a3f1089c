/*
 * Edits a date or time pattern, its formula with an adjustment, and the text's look, while a
 * derived class supplies the access to the object and the generated text. The pattern that is
 * stored and previewed is the one in txtFormat; the preset list only writes into that box.
 * Settings travel from the object through Values to the controls with the change handlers locked
 * out, and back again on top of the stored values. User changes reach the preview through handlers
 * that do nothing while events are locked or once m_events is gone.
 */
#include "DateTimeDialog.h"

#include "foundation/clsEventLock.h"
#include "graphics/clsSystemData.h"
#include "lwdesigner/editors/ucTextProperties.h"
#include "objects/clsText.h"
#include "text/widgets/ucSpinText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// The aliasing constructor with an empty owner gives a pointer that counts nothing and deletes
// nothing. It is valid only as long as the object that owns the text, which the callers here hold
// through their own parameter for the length of the call.
std::shared_ptr<clsText> borrowed(clsText *text) {
    return std::shared_ptr<clsText>(std::shared_ptr<clsText>(), text);
}
} // namespace

DateTimeDialog::DateTimeDialog(const Kind &kind, QWidget *parent)
    : PropertyDialog(kind.objectType, kind.helpContext, parent), m_kind(kind) {}

void DateTimeDialog::initialize(const Controls &controls) {
    cboFormat = controls.cboFormat;
    chkCustomFormat = controls.chkCustomFormat;
    txtFormat = controls.txtFormat;
    chkCapitalize = controls.chkCapitalize;
    cboFormula = controls.cboFormula;
    ucSpinText_Adjustment = controls.ucSpinText_Adjustment;
    cboAdjustmentUnit = controls.cboAdjustmentUnit;
    lblPreviewValue = controls.lblPreviewValue;
    ucTextProperties1 = controls.ucTextProperties1;
    m_frame = controls.frame;
    lblPreviewValue->setBackgroundRole(QPalette::Base);
    lblPreviewValue->setForegroundRole(QPalette::Text);
    if (m_kind.doNotTranslate)
        for (QWidget *w : {static_cast<QWidget *>(cboFormat), static_cast<QWidget *>(txtFormat),
                           static_cast<QWidget *>(lblPreviewValue)})
            w->setProperty("Tag", QStringLiteral("DNT"));

    // Wraps a handler so that signals caused by the code's own filling are dropped. m_events is
    // tested as well because unload resets it, and a control may still signal after that.
    const auto unlessLocked = [this](void (DateTimeDialog::*handler)()) {
        return [this, handler] {
            if (m_events && !m_events->areEventsLocked()) (this->*handler)();
        };
    };
    connect(cboFormat, &QComboBox::currentIndexChanged, this,
            unlessLocked(&DateTimeDialog::cboFormat_Click));
    connect(chkCustomFormat, &QCheckBox::toggled, this,
            unlessLocked(&DateTimeDialog::chkCustomFormat_Click));
    connect(txtFormat, &QLineEdit::textChanged, this,
            unlessLocked(&DateTimeDialog::refreshPreview));
    if (chkCapitalize)
        connect(chkCapitalize, &QCheckBox::toggled, this,
                unlessLocked(&DateTimeDialog::refreshPreview));
    connect(cboFormula, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_events || m_events->areEventsLocked()) return;
        showAdjustmentControls(index);
        refreshPreview();
    });
    connect(ucSpinText_Adjustment, &ucSpinText::valueChanged, this,
            unlessLocked(&DateTimeDialog::refreshPreview));
    connect(cboAdjustmentUnit, &QComboBox::currentIndexChanged, this,
            unlessLocked(&DateTimeDialog::refreshPreview));

    // The connections are already live, and the first item added to an empty combo box moves its
    // index from -1 to 0. The lock lasts to the end of the method, so cboFormat_Click doesn't run
    // for that.
    clsEventLock lock(m_events);
    ucSpinText_Adjustment->initializeValues(1, 1000, 1, false);
    fillFormatList();
    connectButtons(m_frame.cmdOk, m_frame.cmdCancel, m_frame.cmdApply, m_frame.cmdHelp,
                   m_frame.SSTab1);
}

QString DateTimeDialog::getFormatString(int preset) const {
    // With five presets, -1 and 7 both give pattern 0. The list must hold at least one pattern,
    // because the fallback indexes entry 0.
    if (preset < 0 || preset >= m_kind.presets.size()) preset = 0;
    return m_kind.presets[preset];
}

void DateTimeDialog::fillFormatList() {
    const clsSystemData now; // one reading of the clock for the whole list
    cboFormat->clear();
    Values values;
    // value(0) gives an empty string when there are no unit codes, where indexing would be out of
    // range.
    values.unit = m_kind.unitCodes.value(0);
    for (int preset = 0; preset < m_kind.presets.size(); ++preset) {
        values.formatString = getFormatString(preset);
        // The preset number goes along as item data, because the item shows generated text from
        // which the pattern can't be recovered.
        cboFormat->addItem(generate(values, now), preset);
    }
}

// Compares patterns, not the texts shown, and takes the first match. A pattern that is no preset
// selects entry 0; it isn't lost, since writeValuesToUI puts it into txtFormat separately.
void DateTimeDialog::selectFormat(const QString &pattern) {
    for (int i = 0; i < cboFormat->count(); ++i) {
        if (getFormatString(cboFormat->itemData(i).toInt()) == pattern) {
            cboFormat->setCurrentIndex(i);
            return;
        }
    }
    cboFormat->setCurrentIndex(0);
}

void DateTimeDialog::enableCustomFormat(bool custom) {
    txtFormat->setEnabled(custom);
    cboFormat->setEnabled(!custom);
}

// Formula 0 uses no adjustment, so both the amount and its unit are hidden for it.
void DateTimeDialog::showAdjustmentControls(int32_t formula) {
    ucSpinText_Adjustment->setVisible(formula != 0);
    cboAdjustmentUnit->setVisible(formula != 0);
}

void DateTimeDialog::selectAdjustmentUnit(const QString &code) {
    const int index = m_kind.unitCodes.indexOf(code);
    if (index >= 0) cboAdjustmentUnit->setCurrentIndex(index);
}

void DateTimeDialog::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    Values values;
    if (!readData(object, values)) return;
    // Keeps the handlers from rendering previews of half-filled controls. The refreshPreview call
    // at the end is direct, so the lock doesn't stop it and it shows the finished state.
    clsEventLock lock(m_events);
    ucTextProperties1->writeValuesToUI(borrowed(textOf(object)), 1);
    chkCustomFormat->setChecked(values.custom == 1);
    selectFormat(values.formatString);
    txtFormat->setText(values.formatString);
    enableCustomFormat(chkCustomFormat->isChecked());
    if (chkCapitalize) chkCapitalize->setChecked(values.capitals);
    if (values.formula >= 0 && values.formula < cboFormula->count())
        cboFormula->setCurrentIndex(values.formula);
    ucSpinText_Adjustment->setCurrentValue(values.adjustment);
    selectAdjustmentUnit(values.unit);
    showAdjustmentControls(values.formula);
    refreshPreview();
}

DateTimeDialog::Values DateTimeDialog::valuesFromUI(const Values &stored) const {
    // Starting from the stored values keeps what the controls can't supply: the capitals setting
    // when there is no check box for it, and the unit when the selected index has no code, such as
    // -1.
    Values values = stored;
    values.formatString = txtFormat->text();
    values.custom = chkCustomFormat->isChecked() ? 1 : 0;
    if (chkCapitalize) values.capitals = chkCapitalize->isChecked();
    values.formula = cboFormula->currentIndex();
    values.adjustment = ucSpinText_Adjustment->getCurrentValue();
    const int unit = cboAdjustmentUnit->currentIndex();
    if (unit >= 0 && unit < m_kind.unitCodes.size()) values.unit = m_kind.unitCodes[unit];
    return values;
}

void DateTimeDialog::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    Values stored;
    // When readData fails, nothing is written, neither the values nor the text properties.
    if (!readData(object, stored)) return;
    writeData(object, valuesFromUI(stored));
    ucTextProperties1->readValuesFromUI(borrowed(textOf(object)));
}

void DateTimeDialog::savePreferences() {
    ucTextProperties1->savePreferences();
}

void DateTimeDialog::refreshPreview() {
    // Starts from defaults and not from the object, so the preview depends on the controls alone.
    // The clock is read anew at each refresh, while the preset list keeps the moment at which it
    // was filled.
    Values fresh;
    fresh.unit = m_kind.unitCodes.value(0);
    lblPreviewValue->setText(generate(valuesFromUI(fresh), clsSystemData()));
}

void DateTimeDialog::cboFormat_Click() {
    // No refresh is needed here: a changed text makes txtFormat signal, and that updates the
    // preview. The index is -1 when nothing is selected.
    if (cboFormat->currentIndex() >= 0)
        txtFormat->setText(getFormatString(cboFormat->currentData().toInt()));
}

void DateTimeDialog::chkCustomFormat_Click() {
    // Leaving custom mode replaces the typed pattern with the selected preset's. Entering it keeps
    // the current pattern as the starting point for typing.
    if (!chkCustomFormat->isChecked() && cboFormat->currentIndex() >= 0)
        txtFormat->setText(getFormatString(cboFormat->currentData().toInt()));
    enableCustomFormat(chkCustomFormat->isChecked());
}
