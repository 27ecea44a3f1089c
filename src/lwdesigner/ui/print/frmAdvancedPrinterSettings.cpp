/*
 * Shows the options of a thermal printer as lists, a gap value and a unit selector, and writes
 * them back into a settings object on request. The constructor fills the lists and leaves them
 * without a selection; setObject then selects the entries for the stored codes, and getObject
 * stores the selected positions. No settings object is kept between these two calls, so the caller
 * shows the dialog in between and calls getObject itself. The page mode decides whether the gap
 * controls can be used.
 */
#include "frmAdvancedPrinterSettings.h"

#include "foundation/clsEventLock.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "platform/ui/HelpService.h"
#include "print/clsAdvancedPrinterSettings.h"
#include "text/widgets/modL10Forms.h"

#include <cmath>

namespace {
// Adding entries to an empty combo box selects the first one, so the selection is taken away
// again. Otherwise a list that was never set would count as position 0 and overwrite the stored
// setting.
void fill(QComboBox *list, const QStringList &entries) {
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(-1);
}

// The entry at the position; a position the list does not hold leaves no entry selected.
void selectPosition(QComboBox *list, int32_t position) {
    // With three entries, position 2 is selected, while 3 or -1 clears the selection, which
    // updateObjectFromControls later reads as "leave the setting alone".
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

// Falls back to unit 1 when there are no preferences.
int32_t preferredUnit() {
    const auto preferences = modMisc::getPreferences();
    return preferences ? preferences->getMeasuringUnit() : 1;
}
} // namespace

frmAdvancedPrinterSettings::frmAdvancedPrinterSettings(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    // This replaces the whole set of window flags, so a button that is not named here does not
    // appear.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    // The signal comes for changes by the user and by code alike, so the gap controls follow the
    // page mode in both cases.
    connect(ui.cboPageModes, &QComboBox::currentIndexChanged, this, [this] { enableGapWidth(); });
    connect(ui.ucMeasuringUnit1, &ucMeasuringUnit::MeasuringUnitChanged, this,
            [this](int32_t unit) {
                clsEventLock lock(m_events);
                ui.uctfGapWidth->setDisplayUnit(unit);
            });
    {
        clsEventLock lock(m_events);
        fill(ui.cboPrintSpeed,
             {QStringLiteral("Slow"), QStringLiteral("Medium"), QStringLiteral("Fast")});
        fill(ui.cboPrintDarkness,
             {QStringLiteral("Light"), QStringLiteral("Medium"), QStringLiteral("Dark")});
        fill(ui.cboPageModes, {QStringLiteral("Normal"), QStringLiteral("Continuous")});
        fill(ui.cboPrintModes,
             {QStringLiteral("Direct Thermal"), QStringLiteral("Thermal Transfer")});
        fill(ui.cboPrintOrientations,
             {QStringLiteral("Top First"), QStringLiteral("Bottom First")});
        fill(ui.cboTapToPrint, {QStringLiteral("Disabled"), QStringLiteral("Enabled")});
        fill(ui.cboTopOfFormBackup, {QStringLiteral("Disabled"), QStringLiteral("Enabled")});
        // The entries of this list are not filled here; only its selection is cleared, so that it
        // starts out like the others.
        ui.cboLabelCutterOptions->setCurrentIndex(-1);
        // Runs after the lists are filled, so that their entries are there when the form is
        // localized.
        modL10::localizeForm(this);
    }
    ui.uctfGapWidth->setValues(0, 10000, 1, preferredUnit(), false);
}

frmAdvancedPrinterSettings::~frmAdvancedPrinterSettings() = default;

void frmAdvancedPrinterSettings::getObject(clsAdvancedPrinterSettings *settings) {
    if (settings) updateObjectFromControls(*settings);
}

void frmAdvancedPrinterSettings::setObject(std::shared_ptr<clsAdvancedPrinterSettings> &settings) {
    if (!settings) settings = std::make_shared<clsAdvancedPrinterSettings>();
    updateControlsFromObject(*settings);
}

// Selects each entry by its stored code. A code outside its list shows as no selection, and so
// survives a later getObject unchanged.
void frmAdvancedPrinterSettings::updateControlsFromObject(
    const clsAdvancedPrinterSettings &settings) {
    clsEventLock lock(m_events);
    selectPosition(ui.cboPrintSpeed, settings.getPrintSpeed());
    selectPosition(ui.cboPrintDarkness, settings.getPrintDarkness());
    selectPosition(ui.cboPrintModes, settings.getThermalPrintMode());
    selectPosition(ui.cboPageModes, settings.getThermalPageMode());
    const int32_t unit = preferredUnit();
    // The unit is read from the preferences again, since it may have changed after the dialog was
    // built. The limits and the unit are set before the value.
    ui.uctfGapWidth->setValues(0, 10000, 1, unit, false);
    ui.uctfGapWidth->setValue(double(settings.getGapHeight()));
    ui.ucMeasuringUnit1->setMeasuringUnit(unit);
    selectPosition(ui.cboPrintOrientations, settings.getPrintOrientation());
    selectPosition(ui.cboLabelCutterOptions, settings.getLabelCutter());
    // The flags map to the entries "Disabled" (0) and "Enabled" (1), so after setObject these two
    // lists have a selection whatever the object holds.
    ui.cboTapToPrint->setCurrentIndex(settings.getTapToPrint() ? 1 : 0);
    ui.cboTopOfFormBackup->setCurrentIndex(settings.getTopOfFormBackup() ? 1 : 0);
    // Called directly because the list sends no signal when the selected position stays the same,
    // as when a second object has the same page mode.
    enableGapWidth();
}

// Writes straight into the given object, one setting at a time. The gap is rounded to a whole
// number: 2.5 is stored as 2 and 3.5 as 4.
void frmAdvancedPrinterSettings::updateObjectFromControls(clsAdvancedPrinterSettings &settings) {
    // A list without a selected entry keeps the setting the object holds.
    const auto store = [](const QComboBox *list, auto setter) {
        if (list->currentIndex() >= 0) setter(list->currentIndex());
    };
    store(ui.cboPrintSpeed, [&](int32_t v) { settings.setPrintSpeed(v); });
    store(ui.cboPrintDarkness, [&](int32_t v) { settings.setPrintDarkness(v); });
    store(ui.cboPrintModes, [&](int32_t v) { settings.setThermalPrintMode(v); });
    store(ui.cboPageModes, [&](int32_t v) { settings.setThermalPageMode(v); });
    // Whole mils, halves to the even neighbour; written also while the box is disabled.
    settings.setGapHeight(int32_t(std::nearbyint(ui.uctfGapWidth->getValue())));
    store(ui.cboPrintOrientations, [&](int32_t v) { settings.setPrintOrientation(v); });
    store(ui.cboLabelCutterOptions, [&](int32_t v) { settings.setLabelCutter(v); });
    // Position 1 becomes true and position 0 false, the reverse of the mapping in
    // updateControlsFromObject.
    store(ui.cboTapToPrint, [&](int32_t v) { settings.setTapToPrint(v != 0); });
    store(ui.cboTopOfFormBackup, [&](int32_t v) { settings.setTopOfFormBackup(v != 0); });
}

// Position 1 is "Continuous". With "Normal" or with no selection the gap and its unit stay
// editable.
void frmAdvancedPrinterSettings::enableGapWidth() {
    const bool continuous = ui.cboPageModes->currentIndex() == 1;
    ui.uctfGapWidth->setEnabled(!continuous);
    ui.ucMeasuringUnit1->setEnabled(!continuous);
}

// The status is set before accept, so that code which runs when the dialog closes already reads
// the right value.
void frmAdvancedPrinterSettings::cmdOk_Click() {
    m_exitStatus = true;
    accept();
}

// Nothing has to be undone here: the controls reach a settings object only through getObject.
void frmAdvancedPrinterSettings::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}
