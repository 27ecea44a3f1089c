/*
 * Lets the user pick a resolution and shows the pixel size it gives for the document's page. The
 * constructor sets a provisional range; setDocument then narrows or widens it to the page and
 * fills the size labels, which follow the spin control from there on. The choice reaches the
 * preferences on Ok, before the dialog closes.
 */
#include "frmSaveDPI.h"

#include "document/clsDocument.h"
#include "document/clsPageSettings.h"
#include "foundation/clsPreferences.h"
#include "foundation/modDefaults.h"
#include "foundation/modMiscObjects.h"
#include "platform/ui/HelpService.h"
#include "text/widgets/modL10Forms.h"

#include <algorithm>
#include <cmath>

frmSaveDPI::frmSaveDPI(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui.ucSpinTextDPI, &ucSpinText::valueChanged, this, &frmSaveDPI::updateImageSize);
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] {
        m_exitStatus = true;
        savePreferences();
        accept();
    });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] {
        m_exitStatus = false;
        reject();
    });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    modL10::localizeForm(this);
    initializeResolutionRange(1000, 1000);
}

frmSaveDPI::~frmSaveDPI() = default;

void frmSaveDPI::initializeResolutionRange(double width, double height) {
    // A page 8500 by 11000 mils is 11 inches on its longer side: 4096 / 11 = 372.4, rounded down
    // to 372, and 11 x 372 = 4092 pixels.
    const double inches = std::max(width, height) / 1000;
    // A page of no size has no quotient: the floor of 72 stands.
    int32_t maximum = 0;
    // Rounded down: the longer side never takes more than 4096 pixels.
    if (inches > 0 && std::isfinite(4096 / inches))
        maximum = int32_t(std::floor(std::min(4096 / inches, 2147483647.0)));
    // Past about 56.9 inches the quotient drops below 72 and this minimum wins: 100 inches at 72
    // gives 7200 pixels.
    maximum = std::max(maximum, 72);
    ui.ucSpinTextDPI->initializeValues(50, maximum, 25, false);
    ui.ucSpinTextDPI->setCurrentValue(modDefaults::getDefaultSaveAsDPI());
}

void frmSaveDPI::setDocument(std::shared_ptr<clsDocument> document) {
    if (!document) return;
    m_document = std::move(document);
    const auto page = m_document->getPageSettings();
    if (page) initializeResolutionRange(page->getDocumentWidth(), page->getDocumentHeight());
    // The labels depend on the page as well as the resolution, so they are refreshed even when the
    // resolution stays the same.
    updateImageSize();
}

int32_t frmSaveDPI::getSaveDPI() const {
    return ui.ucSpinTextDPI->getCurrentValue();
}

void frmSaveDPI::savePreferences() {
    if (const auto preferences = modMisc::getPreferences()) preferences->setSaveAsDPI(getSaveDPI());
}

void frmSaveDPI::updateImageSize() {
    if (!m_document) return;
    const auto page = m_document->getPageSettings();
    if (!page) return;
    const double dpi = getSaveDPI();
    // Halves go to the even number: 8500 mils at 75 is 637.5, shown as 638; at 125 it is 1062.5,
    // shown as 1062.
    ui.lblWidth->setText(
        QString::number(qint64(std::nearbyint(page->getDocumentWidth() / 1000 * dpi))));
    ui.lblHeight->setText(
        QString::number(qint64(std::nearbyint(page->getDocumentHeight() / 1000 * dpi))));
}
