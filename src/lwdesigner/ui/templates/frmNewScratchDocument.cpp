/*
 * Lets the user pick a template group and product, previews the page and creates a new document
 * window from the choice. The group list and the label control can each change the group, and both
 * paths end in the same state: the current group, the template base and the category and product
 * remembered for each group row. The chosen product's data goes into m_currentTemplate, which
 * feeds the size captions, the preview and finally the new document. An event lock keeps changes
 * made by the code from being handled as user choices. initializeUI has to run before the dialog
 * is used, because it fills the list and creates m_currentTemplate.
 */
#include "frmNewScratchDocument.h"

#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsObject.h"
#include "document/clsPageSettings.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsPreferences.h"
#include "foundation/modDefaults.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modUtilities.h"
#include "frmLabelProduct.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocumentOpener.h"
#include "modLibraryNames.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "print/clsPrinterSettings.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

#include <QLocale>
#include <cmath>

namespace {
// Compared with the group name to choose template base 1 instead of 0, and also passed as the
// category name when a customized product has been added.
const QString kCustomTemplates = QStringLiteral("Custom Templates");

// Two decimals at most, in the user's number format, without trailing zeros (8.5, 11, 3.14).
QString sizeText(double mils, int32_t unit) {
    // Rounding happens on the converted value, not on the mils: 3.14159 becomes 314.159, then 314,
    // then 3.14. The 'g' format below then drops trailing zeros, so 8.50 shows as 8.5.
    const double value = std::round(modMeasurements::convertFromMils(mils, unit) * 100.0) / 100.0;
    return QLocale().toString(value, 'g', 15);
}
} // namespace

frmNewScratchDocument::frmNewScratchDocument(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    connect(ui.cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdCustomize, &QPushButton::clicked, this, [this] { cmdCustomize_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    // currentRowChanged also fires when code moves the row, so code that fills or selects in this
    // list holds the event lock.
    connect(ui.lstDocumentGroup, &QListWidget::currentRowChanged, this,
            [this] { lstDocumentGroup_Click(); });
    connect(ui.ucLabelDB, &ucLabel::labelSelectionChanged, this,
            [this](const QString &category, clsTemplateInfoPtr info, bool) {
                ucLabelDB_labelSelectionChanged(category, info);
            });
    connect(ui.ucLabelDB, &ucLabel::groupChanged, this,
            [this](const QString &group) { ucLabelDB_groupChanged(group); });
    connect(ui.ucMeasuringUnit1, &ucMeasuringUnit::MeasuringUnitChanged, this,
            [this] { updateLabelSizeCaptions(); });
    m_exitStatus = false;
    modL10::localizeForm(this);
    modL10::localizeControls(ui.ucLabelDB->getControls());
}

frmNewScratchDocument::~frmNewScratchDocument() = default;

void frmNewScratchDocument::initializeUI(const QString &group, const QString &category,
                                         const QString &product) {
    initializeControls(group, category, product);
}

QString frmNewScratchDocument::selectedGroupText() const {
    return modLibraryNames::currentName(ui.lstDocumentGroup);
}

// The lock spans the whole method, so rows selected while the list fills do not reach
// setUIForDocument through the click handler. The last line makes that call itself, once the
// remembered names and the template exist.
void frmNewScratchDocument::initializeControls(const QString &group, const QString &category,
                                               const QString &product) {
    clsEventLock lock(m_events);
    QtListControl groups(ui.lstDocumentGroup);
    m_manager.fillBoxWithBothGroups(&groups, group, false, false);
    modLibraryNames::showGroupNames(ui.lstDocumentGroup);
    const int count = ui.lstDocumentGroup->count();
    // Both lists run parallel to the rows of the group list: entry 2 belongs to row 2. Just the
    // selected row starts with the caller's category and product; the others start empty.
    m_categoryNames = QStringList(count, QString());
    m_productNames = QStringList(count, QString());
    const int index = selectedGroupIndex();
    if (index >= 0 && index < count) {
        m_categoryNames[index] = category;
        m_productNames[index] = product;
    }
    // Created before the unit is set, because a unit change runs updateLabelSizeCaptions, which
    // dereferences this pointer.
    m_currentTemplate = std::make_shared<clsTemplateInfo>();
    ui.ucMeasuringUnit1->setMeasuringUnit(modDefaults::getDefaultMeasuringUnit());
    updateLabelSizeCaptions();
    setUIForDocument(selectedGroupText());
}

// Both callers hold the event lock, so selection signals from the label control are ignored while
// it loads. A group equal to m_currentGroup returns at once and leaves the current product alone.
void frmNewScratchDocument::setUIForDocument(const QString &group) {
    try {
        if (group == m_currentGroup) return;
        m_currentGroup = group;
        m_manager.setTemplateBase(group == kCustomTemplates ? 1 : 0);
        const int index = selectedGroupIndex();
        const bool known = index >= 0 && index < m_categoryNames.size();
        ui.ucLabelDB->initializeUI(group, known ? m_categoryNames.at(index) : QString(),
                                   known ? m_productNames.at(index) : QString());
        // Reads back what the label control actually settled on, which may differ from the
        // remembered names passed in, and stores that for the row.
        setDBDataForUI(ui.ucLabelDB->getCategoryName(), ui.ucLabelDB->getProductName());
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmNewScratchDocument.setUIForDocument"), 5);
    }
}

// Remembers the choice under the selected group row, so returning to that group restores it. With
// no valid row nothing is remembered, but the template is still looked up, by product name alone,
// and shown.
void frmNewScratchDocument::setDBDataForUI(const QString &category, const QString &product) {
    try {
        const int index = selectedGroupIndex();
        if (index >= 0 && index < m_categoryNames.size()) {
            m_categoryNames[index] = category;
            m_productNames[index] = product;
        }
        const clsTemplateInfoPtr info = m_manager.getLabelData(product);
        setTemplateDataToUI(info.get());
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmNewScratchDocument.setDBDataForUI"), 5);
    }
}

// A null info falls back to a default-constructed one. The data is assigned into the existing
// object, and the captions and preview follow because both read m_currentTemplate.
void frmNewScratchDocument::setTemplateDataToUI(const clsTemplateInfo *templateInfo) {
    const clsTemplateInfo empty;
    m_currentTemplate->assignObject(templateInfo ? *templateInfo : empty);
    updateLabelSizeCaptions();
    showTemplatePreview(m_currentTemplate.get());
}

void frmNewScratchDocument::showTemplatePreview(const clsTemplateInfo *templateInfo) {
    // Declared at function level because templateInfo may point to it until the end of the method.
    const clsTemplateInfo empty;
    if (!templateInfo) templateInfo = &empty;
    const QImage picture = templateInfo->generatePagePreview(false, -1, -1, false, false);
    m_preview = picture;
    if (picture.isNull()) {
        ui.imgPreview->clear();
        return;
    }
    // Leaves a margin inside the frame: contents of 216 x 224 give 200 x 200, and a 400 x 800
    // picture is then drawn at 100 x 200. If either side is not positive, 200 x 200 is used
    // instead.
    const QSize area = ui.fraPreview->contentsRect().size() - QSize(16, 24);
    const QSize size = area.width() > 0 && area.height() > 0 ? area : QSize(200, 200);
    ui.imgPreview->setPixmap(
        QPixmap::fromImage(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void frmNewScratchDocument::updateLabelSizeCaptions() {
    // A negative unit from the control is replaced by 1 for the captions.
    const int32_t unit =
        ui.ucMeasuringUnit1->getMeasuringUnit() < 0 ? 1 : ui.ucMeasuringUnit1->getMeasuringUnit();
    const QString abbreviation = modMeasurements::getUnitAbbreviation(unit);
    // Without an outline object the label width and height show as 0, while the page size still
    // comes from the template.
    const auto outline = m_currentTemplate->getOutlineObject();
    const double width = outline ? outline->getLabelWidth() : 0;
    const double height = outline ? outline->getLabelHeight() : 0;
    ui.lblWidth->setText(sizeText(width, unit) + QLatin1Char(' ') + abbreviation);
    ui.lblHeight->setText(sizeText(height, unit) + QLatin1Char(' ') + abbreviation);
    ui.lblPageSize->setText(sizeText(m_currentTemplate->getPageWidth(), unit) + QLatin1Char(' ') +
                            abbreviation + QStringLiteral(" x ") +
                            sizeText(m_currentTemplate->getPageHeight(), unit) + QLatin1Char(' ') +
                            abbreviation);
}

void frmNewScratchDocument::lstDocumentGroup_Click() {
    if (m_events->areEventsLocked()) return;
    clsEventLock lock(m_events);
    setUIForDocument(selectedGroupText());
}

// Runs for choices made in the label control itself, so the control is not reloaded. A null info
// is passed on as an empty product name.
void frmNewScratchDocument::ucLabelDB_labelSelectionChanged(const QString &category,
                                                            const clsTemplateInfoPtr &info) {
    if (m_events->areEventsLocked()) return;
    setDBDataForUI(category, info ? info->getProductName() : QString());
}

// Falls back to the first row just when the name is not found and no row is selected; an existing
// selection stays. Callers hold the event lock, otherwise the row change would reload the label
// control.
void frmNewScratchDocument::selectGroup(const QString &group) {
    if (!modLibraryNames::selectName(ui.lstDocumentGroup, group) &&
        ui.lstDocumentGroup->count() > 0 && ui.lstDocumentGroup->currentRow() < 0)
        ui.lstDocumentGroup->setCurrentRow(0);
}

// The label control has already switched group, so this brings the list and the state in line
// without calling setUIForDocument, which would initialize the control again.
void frmNewScratchDocument::ucLabelDB_groupChanged(const QString &group) {
    clsEventLock lock(m_events);
    selectGroup(group);
    m_currentGroup = group;
    m_manager.setTemplateBase(group == kCustomTemplates ? 1 : 0);
}

void frmNewScratchDocument::cmdCustomize_Click() {
    try {
        frmLabelProduct product(this);
        product.initializeValuesForCustomize(m_currentTemplate.get(), 1);
        common::runDialog(product);
        if (!product.getExitStatus()) return;
        if (product.isAddToCustomChecked()) {
            clsEventLock lock(m_events);
            selectGroup(kCustomTemplates);
            // Set by hand because the lock keeps the row change from doing it. The label control
            // is then initialized with the new product's name rather than the one remembered for
            // the row.
            m_currentGroup = kCustomTemplates;
            m_manager.setTemplateBase(1);
            const QString name = product.getProductName();
            ui.ucLabelDB->initializeUI(kCustomTemplates, kCustomTemplates, name);
            setDBDataForUI(kCustomTemplates, name);
        } else {
            // Changes m_currentTemplate alone: the selected product and the remembered names stay
            // as they were. Choosing a product afterwards overwrites these customized values.
            m_currentTemplate->assignObject(*product.getProductInfo());
            updateLabelSizeCaptions();
            showTemplatePreview(m_currentTemplate.get());
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmNewScratchDocument.cmdCustomize_Click"), 5);
    }
}

// Writes the choices into the new window's document before showNewDocument is called, so the
// template, unit and sides are set by then. Returns false, with nothing written, if no window
// could be created.
bool frmNewScratchDocument::createDocument() {
    const QString group = selectedGroupText();
    frmOUDoc *window = modDocumentOpener::createDocumentWindow(group);
    if (!window) return false;
    const auto document = window->document();
    const auto pageSettings = window->document()->getPageSettings();
    if (pageSettings) {
        pageSettings->setDocumentGroup(group);
        // Uses m_currentTemplate rather than a new lookup by product name, so values customized
        // for this document alone are kept.
        pageSettings->getTemplateInfo()->assignObject(*m_currentTemplate);
    }
    if (document) {
        const bool doubleSided = ui.chkDoubleSided->isChecked();
        if (const auto settings = document->getDocumentSettings()) {
            settings->setDisplayUnit(ui.ucMeasuringUnit1->getMeasuringUnit());
            settings->setDoubleSided(doubleSided);
        }
        // The double-sided choice is kept in two places, the document settings and the printer
        // settings, and both are set from the same check box.
        if (const auto printer = document->getPrinterSettings())
            printer->setPrintSide(doubleSided ? 2 : 0);
    }
    modDocumentOpener::showNewDocument(window);
    return true;
}

void frmNewScratchDocument::cmdCreate_Click() {
    try {
        // Without a new window the dialog stays, so the user can try again or cancel.
        if (!createDocument()) return;
        savePreferences();
        // Set before accept() so that the status is already true when the dialog closes; Cancel
        // leaves it false.
        m_exitStatus = true;
        accept();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmNewScratchDocument.cmdCreate_Click"), 5);
    }
}

void frmNewScratchDocument::cmdCancel_Click() {
    reject();
}

// Called after a document has been created, so cancelling stores nothing. The names come from the
// label control, so a customized but not added template is stored under the product selected
// there.
void frmNewScratchDocument::savePreferences() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return;
    preferences->setMeasuringUnit(ui.ucMeasuringUnit1->getMeasuringUnit());
    preferences->setDocumentGroup(selectedGroupText());
    preferences->setCategoryName(ui.ucLabelDB->getCategoryName());
    preferences->setProductName(ui.ucLabelDB->getProductName());
}
