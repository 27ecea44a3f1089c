#include "DateTimeDialog.h"

#include "foundation/clsEventLock.h"
#include "graphics/clsSystemData.h"
#include "lwdesigner/editors/ucTextProperties.h"
#include "objects/clsText.h"
#include "text/widgets/ucSpinText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
QLabel *label(QWidget *parent, const QString &name, const QString &caption, QWidget *buddy) {
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    if (buddy) l->setBuddy(buddy);
    return l;
}
std::shared_ptr<clsText> borrowed(clsText *text) {
    return std::shared_ptr<clsText>(std::shared_ptr<clsText>(), text);
}
} // namespace

DateTimeDialog::DateTimeDialog(const Kind &kind, QWidget *parent)
    : PropertyDialog(kind.objectType, kind.helpContext, parent), m_kind(kind) {
    const QString n = kind.name;
    setObjectName("frm" + n);
    setWindowTitle(n);
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    cboFormat = new QComboBox(page);
    cboFormat->setObjectName("cbo" + n + "Format");
    chkCustomFormat = new QCheckBox(QStringLiteral("Customi&ze"), page);
    chkCustomFormat->setObjectName("chkCustom" + n + "Format");
    txtFormat = new QLineEdit(kind.defaultPattern, page);
    txtFormat->setObjectName("txt" + n + "Format");
    cboFormula = new QComboBox(page);
    cboFormula->setObjectName("cbo" + n + "Formula");
    cboFormula->addItems(kind.formulas);
    ucSpinText_Adjustment = new ucSpinText(page);
    ucSpinText_Adjustment->setObjectName(QStringLiteral("ucSpinText_Adjustment"));
    cboAdjustmentUnit = new QComboBox(page);
    cboAdjustmentUnit->setObjectName(QStringLiteral("cboAdjustmentUnit"));
    cboAdjustmentUnit->addItems(kind.units);
    lblPreviewValue = new QLabel(page);
    lblPreviewValue->setObjectName("lbl" + n + "Preview");
    lblPreviewValue->setTextFormat(Qt::PlainText);
    lblPreviewValue->setAutoFillBackground(true);
    lblPreviewValue->setBackgroundRole(QPalette::Base);
    lblPreviewValue->setForegroundRole(QPalette::Text);
    lblPreviewValue->setFrameShape(QFrame::StyledPanel);
    if (kind.doNotTranslate)
        for (QWidget *w : {static_cast<QWidget *>(cboFormat), static_cast<QWidget *>(txtFormat),
                           static_cast<QWidget *>(lblPreviewValue)})
            w->setProperty("Tag", QStringLiteral("DNT"));

    grid->addWidget(label(page, "lbl" + n + "Format", QStringLiteral("Forma&t"), cboFormat), 0, 0);
    grid->addWidget(cboFormat, 0, 1, 1, 3);
    grid->addWidget(chkCustomFormat, 0, 4);
    grid->addWidget(
        label(page,
              n == "Date" ? QStringLiteral("lblFormatString") : QStringLiteral("lblTimePattern"),
              QStringLiteral("Patter&n"), txtFormat),
        1, 0);
    grid->addWidget(txtFormat, 1, 1, 1, 3);
    if (kind.capitals) {
        chkCapitalize = new QCheckBox(QStringLiteral("All &Caps"), page);
        chkCapitalize->setObjectName("chkCapitalize" + n);
        grid->addWidget(chkCapitalize, 1, 4);
    }
    grid->addWidget(label(page, n == "Date" ? QStringLiteral("Label1") : QStringLiteral("lblTime"),
                          kind.formulaLabel, cboFormula),
                    2, 0);
    grid->addWidget(cboFormula, 2, 1);
    grid->addWidget(ucSpinText_Adjustment, 2, 2);
    grid->addWidget(cboAdjustmentUnit, 2, 3);
    grid->addWidget(label(page, QStringLiteral("lblPreview"), QStringLiteral("Preview"), nullptr),
                    3, 0);
    grid->addWidget(lblPreviewValue, 3, 1, 1, 4);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    ucTextProperties1 = new ucTextProperties;
    ucTextProperties1->setObjectName(QStringLiteral("ucTextProperties1"));
    m_frame = buildDialogFrame(
        *this, {{kind.tabCaption, page}, {QStringLiteral("&Properties"), ucTextProperties1}});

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
}

void DateTimeDialog::initialize() {
    clsEventLock lock(m_events);
    ucSpinText_Adjustment->initializeValues(1, 1000, 1, false);
    fillFormatList();
    connectButtons(m_frame.cmdOk, m_frame.cmdCancel, m_frame.cmdApply, m_frame.cmdHelp,
                   m_frame.SSTab1);
}

QString DateTimeDialog::getFormatString(int preset) const {
    if (preset < 0 || preset >= m_kind.presets.size()) preset = 0;
    return m_kind.presets[preset];
}

void DateTimeDialog::fillFormatList() {
    const clsSystemData now; // one reading of the clock for the whole list
    cboFormat->clear();
    Values values;
    values.unit = m_kind.unitCodes.value(0);
    for (int preset = 0; preset < m_kind.presets.size(); ++preset) {
        values.formatString = getFormatString(preset);
        cboFormat->addItem(generate(values, now), preset);
    }
}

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
    if (!readData(object, stored)) return;
    writeData(object, valuesFromUI(stored));
    ucTextProperties1->readValuesFromUI(borrowed(textOf(object)));
}

void DateTimeDialog::savePreferences() {
    ucTextProperties1->savePreferences();
}

void DateTimeDialog::refreshPreview() {
    Values fresh;
    fresh.unit = m_kind.unitCodes.value(0);
    lblPreviewValue->setText(generate(valuesFromUI(fresh), clsSystemData()));
}

void DateTimeDialog::cboFormat_Click() {
    if (cboFormat->currentIndex() >= 0)
        txtFormat->setText(getFormatString(cboFormat->currentData().toInt()));
}

void DateTimeDialog::chkCustomFormat_Click() {
    if (!chkCustomFormat->isChecked() && cboFormat->currentIndex() >= 0)
        txtFormat->setText(getFormatString(cboFormat->currentData().toInt()));
    enableCustomFormat(chkCustomFormat->isChecked());
}
