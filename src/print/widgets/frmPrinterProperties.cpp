#include "frmPrinterProperties.h"

#include "foundation/modMisc.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/modL10.h"
#include "text/widgets/modL10Forms.h"

#include <algorithm>

namespace {
// Selects the entry whose data is the value; without one, the value is put first as it is.
void selectData(QComboBox *list, int value, const QString &textForUnlisted) {
    const int index = list->findData(value);
    if (index >= 0) {
        list->setCurrentIndex(index);
        return;
    }
    list->insertItem(0, textForUnlisted, value);
    list->setCurrentIndex(0);
}

int dataOf(const QComboBox *list, int fallback) {
    const QVariant data = list->currentData();
    return data.isValid() ? data.toInt() : fallback;
}
} // namespace

frmPrinterProperties::frmPrinterProperties(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] {
        m_exitStatus = true;
        accept();
    });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] {
        m_exitStatus = false;
        reject();
    });
    modL10::localizeForm(this);
}

frmPrinterProperties::~frmPrinterProperties() = default;

void frmPrinterProperties::setPrinter(const modLBD::PrinterObject &printer,
                                      const modDevMode::DevMode &settings) {
    m_settings = settings;
    const QString name = modLBD::getPrinterName(printer);
    setWindowTitle(modL10::localizeText(QStringLiteral("{%s} - Properties"), name));
    ui.lblPrinterName->setText(name);
    const auto caps = printer ? printer->capabilities() : std::nullopt;

    ui.cboMedia->clear();
    const QStringList paperNames = modLBD::getPrinterPaperNames(printer);
    const QStringList paperNumbers = modLBD::getPrinterPaperNumbers(printer);
    for (qsizetype i = 0; i < std::min(paperNames.size(), paperNumbers.size()); ++i)
        ui.cboMedia->addItem(paperNames[i], paperNumbers[i].toInt());
    selectData(ui.cboMedia, settings.paperSize, QString::number(settings.paperSize));

    ui.cboSource->clear();
    const QStringList binNames = modLBD::getPrinterBinNames(printer);
    const QStringList binNumbers = modLBD::getPrinterBinNumbers(printer);
    for (qsizetype i = 0; i < std::min(binNames.size(), binNumbers.size()); ++i)
        ui.cboSource->addItem(binNames[i], binNumbers[i].toInt());
    selectData(ui.cboSource, settings.defaultSource, QString::number(settings.defaultSource));

    ui.cboOrientation->clear();
    ui.cboOrientation->addItem(modL10::localizeString(QStringLiteral("Portrait")), 1);
    ui.cboOrientation->addItem(modL10::localizeString(QStringLiteral("Landscape")), 2);
    selectData(ui.cboOrientation, settings.orientation, QString::number(settings.orientation));

    ui.cboSides->clear();
    ui.cboSides->addItem(modL10::localizeString(QStringLiteral("One-Sided")), 1);
    if (caps && caps->duplexLongEdge)
        ui.cboSides->addItem(modL10::localizeString(QStringLiteral("Long Edge (Book)")), 2);
    if (caps && caps->duplexShortEdge)
        ui.cboSides->addItem(modL10::localizeString(QStringLiteral("Short Edge (Tablet)")), 3);
    selectData(ui.cboSides, settings.duplex, QString::number(settings.duplex));

    ui.cboResolution->clear();
    if (caps)
        for (const int dpi : caps->resolutions)
            ui.cboResolution->addItem(modL10::localizeText(QStringLiteral("{%s} dpi"), dpi), dpi);
    selectData(ui.cboResolution, settings.printQuality,
               modL10::localizeString(QStringLiteral("Printer Default")));

    const int maxCopies = std::max(1, caps ? caps->maxCopies : 1);
    // Typed copies are taken or refused naming the range, never cut to the digits a validator
    // keeps ("2.5" was 25).
    ui.spnCopies->initializeValues(1, std::max(maxCopies, settings.copies), 1, false);
    ui.spnCopies->setCurrentValue(std::max(1, settings.copies));
}

modDevMode::DevMode frmPrinterProperties::getSettings() const {
    modDevMode::DevMode out = m_settings;
    out.paperSize = dataOf(ui.cboMedia, out.paperSize);
    out.defaultSource = dataOf(ui.cboSource, out.defaultSource);
    out.orientation = dataOf(ui.cboOrientation, out.orientation);
    out.duplex = dataOf(ui.cboSides, out.duplex);
    out.printQuality = dataOf(ui.cboResolution, out.printQuality);
    out.copies = ui.spnCopies->getCurrentValue();
    return out;
}

namespace modPrinterProperties {

modDevMode::DevModePrompt makePrompt(const modLBD::PrinterObject &printer, QWidget *parent) {
    return [printer, parent](const QString &, const modDevMode::DevMode &in,
                             modDevMode::DevMode &out) {
        frmPrinterProperties form(parent);
        form.setPrinter(printer, in);
        common::runDialog(form);
        if (!form.getExitStatus()) return false;
        out = form.getSettings();
        return true;
    };
}

bool lbdShowPrinterPropertiesDialog(QWidget *parent, modLBD::PrinterObject &printer) {
    try {
        return modDevMode::lbdShowPrinterPropertiesDialog(makePrompt(printer, parent), printer);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("lbdShowPrinterPropertiesDialog"), 5);
        return false;
    }
}

} // namespace modPrinterProperties
