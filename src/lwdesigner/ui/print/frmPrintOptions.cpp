/*
 * Fills a two-tab dialog from a document's print options, database quantity and printer settings,
 * and writes the controls back when the user confirms. The show function compares the settings as
 * text before and after the run, so that an unchanged document is not marked for saving. While the
 * dialog is open, signals link the copies box, the start box and the page picture, each following
 * the others. The constructor wires those signals before any document is present; the handlers
 * that need one check for it. The tab mode decides which settings are loaded, and the same tests
 * decide which are saved.
 */
#include "frmPrintOptions.h"

#include "database/clsDBQuantity.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabase.h"
#include "document/clsDocument.h"
#include "document/clsDocumentSettings.h"
#include "document/clsEditHistory.h"
#include "document/clsPageSettings.h"
#include "foundation/modMisc.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modMain.h"
#include "lwdesigner/ui/print/ucPrinterSettings.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"
#include "text/modMessages.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

#include <QMainWindow>
#include <QSignalBlocker>
#include <algorithm>

frmPrintOptions::frmPrintOptions(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    // The copies box is named after the option before it.
    modAccessibility::nameAfter(ui.ucSpinText_Copies, ui.optFixedQuantity);
    modAccessibility::nameAfter(ui.cboQuantityField, ui.optDBQuantity);
    // Tab reads the window, the copies box (a composite) in its place after its option.
    modAccessibility::orderTabs(
        {ui.sstOptions, ui.optFixedQuantity, ui.ucSpinText_Copies, ui.optDBQuantity,
         ui.cboQuantityField, ui.chkCopiesThenItem, ui.ucHyperlinkCopiesThenItem, ui.chkPageBreak,
         ui.ucSpinText_StartPrintingAt, ui.optHorizontal, ui.optVertical, ui.ucPrinterSettings1,
         ui.cmdAutoSelect, ui.cmdHelp, ui.cmdOK, ui.cmdCancel});
    // This replaces the whole set of window flags, so a title bar button not listed here is not
    // asked for.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    fraTabs = {ui.fraTabs_0, ui.fraTabs_1};
    connect(ui.cmdOK, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    connect(ui.cmdAutoSelect, &QPushButton::clicked, this, [this] { cmdAutoSelect_Click(); });
    // A switch between the two quantity options toggles both, one off and one on; testing the flag
    // runs the rules once. Passing true fits a user's click, because the field option is enabled
    // only when a database is available. Loading corrects the state afterwards with the real link
    // state.
    connect(ui.optFixedQuantity, &QRadioButton::toggled, this, [this](bool on) {
        if (on) updateQuantityControls(true);
    });
    connect(ui.optDBQuantity, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        // The quantity from a field names one: the first, when none was stored.
        if (ui.cboQuantityField->currentIndex() < 0 && ui.cboQuantityField->count() > 0)
            ui.cboQuantityField->setCurrentIndex(0);
        updateQuantityControls(true);
    });
    connect(ui.chkPageBreak, &QCheckBox::toggled, this,
            [this](bool on) { enableStartPosition(on); });
    connect(ui.optHorizontal, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ui.ucPageCellSelector1->setVerticalMajor(false);
    });
    connect(ui.optVertical, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ui.ucPageCellSelector1->setVerticalMajor(true);
    });
    // Typing in either spin box redraws the marked cells, and picking cells writes both boxes
    // through takeOverSelection.
    connect(ui.ucSpinText_Copies, &ucSpinText::valueChanged, this,
            [this] { refreshCellSelection(); });
    connect(ui.ucSpinText_StartPrintingAt, &ucSpinText::valueChanged, this,
            [this] { refreshCellSelection(); });
    connect(ui.ucPageCellSelector1, &ucPageCellSelector::selectionChanged, this,
            [this](int32_t start, int32_t end) { takeOverSelection(start, end); });
    m_tabMode = BothTabs;
    modL10::localizeForm(this);
    // The printer settings control hands over its own controls, which are localized separately
    // from the form's.
    modL10::localizeControls(ui.ucPrinterSettings1->getControls());
}

frmPrintOptions::~frmPrintOptions() = default;

// Only the tabs in use are loaded, by the same mode tests that cmdOk_Click uses for saving. The
// two must stay in step: saving a tab that was not loaded would write the controls' initial values
// over the document's settings.
void frmPrintOptions::setDocument(std::shared_ptr<clsDocument> &document, int32_t tabMode) {
    if (!document) document = std::make_shared<clsDocument>();
    m_document = document;
    m_tabMode = tabMode;
    if (tabMode != PrintSetupOnly) loadPrintOptions();
    if (tabMode != CopiesOnly) loadPrinterSettings();
    switch (tabMode) {
    case BothTabs:
        ui.sstOptions->setTabVisible(0, true);
        ui.sstOptions->setTabVisible(1, true);
        break;
    case CopiesOnly:
        ui.sstOptions->setTabVisible(1, false);
        ui.sstOptions->setCurrentIndex(0);
        break;
    case PrintSetupOnly:
        ui.sstOptions->setCurrentIndex(1);
        ui.sstOptions->setTabVisible(0, false);
        break;
    default:
        break;
    }
}

// Moves the stored copies settings into the controls. The order matters, because several of the
// calls set off the handlers wired in the constructor. If one of the three settings objects is
// missing, the tab is left as it is.
void frmPrintOptions::loadPrintOptions() {
    const auto dbSettings = m_document->getDBSettings();
    const auto pageSettings = m_document->getPageSettings();
    const auto printOptions = m_document->getPrintOptions();
    if (!dbSettings || !pageSettings || !printOptions) return;
    // The boxes are set up before the stored values go in. The start limit is at least 1, even
    // when the page settings report 0 labels per page.
    ui.ucSpinText_Copies->initializeValues(1, 1000000, 1, false);
    ui.ucSpinText_StartPrintingAt->initializeValues(
        1, std::max<int32_t>(1, pageSettings->getLabelsPerPage()), 1, false);
    clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get());
    QtListControl fields(ui.cboQuantityField);
    if (settings) modDatabase::fillBoxWithAsciiFields(&fields, settings);
    // The stored field shows, or none: the list's first field is no choice of the user's.
    if (settings && ui.cboQuantityField->currentText().compare(
                        settings->getDBQuantity()->getQuantityField(), Qt::CaseInsensitive) != 0)
        ui.cboQuantityField->setCurrentIndex(-1);
    // Checking the option runs its toggled handler, which picks the first field when none is
    // current, so the list has to be filled by now.
    if (settings && settings->getDBQuantity()->getApplyToPrinting())
        ui.optDBQuantity->setChecked(true);
    ui.ucPageCellSelector1->setPageSettings(pageSettings);
    ui.ucSpinText_Copies->setCurrentValue(printOptions->getCopies());
    ui.chkCopiesThenItem->setChecked(printOptions->getPrintingOrder() == 0);
    // The document counts the start cell from 0 and the box from 1: a stored 3 shows as 4, and
    // savePrintOptions takes the 1 off again.
    ui.ucSpinText_StartPrintingAt->setCurrentValue(printOptions->getStartPrintingAt() + 1);
    ui.chkPageBreak->setChecked(printOptions->getPageBreak());
    if (printOptions->getPrintDirection() == 0)
        ui.optHorizontal->setChecked(true);
    else
        ui.optVertical->setChecked(true);
    // The toggled handlers run only when an option changes. If the right one was already checked,
    // no signal came, so the selector is told directly.
    ui.ucPageCellSelector1->setVerticalMajor(ui.optVertical->isChecked());
    refreshCellSelection();
    // The handler of the field option may have run with true during loading, so the real link
    // state is applied here. This can also clear the page break box, which is why the start
    // position is settled only afterwards, from the box as it then stands.
    updateQuantityControls(m_document->isLinkedWithDB());
    enableStartPosition(ui.chkPageBreak->isChecked());
    arrangeCopiesTab();
}

void frmPrintOptions::loadPrinterSettings() {
    const auto printerSettings = m_document->getPrinterSettings();
    if (!printerSettings) return;
    ui.ucPrinterSettings1->setPrinterSettings(printerSettings);
    const auto documentSettings = m_document->getDocumentSettings();
    // Without document settings the print side choice is treated as for a single-sided document.
    ui.ucPrinterSettings1->enablePrintSide(documentSettings && documentSettings->getDoubleSided());
}

// Copies-then-item order and page break can be chosen only for a fixed quantity on a document with
// a database. Otherwise both are forced to their defaults as well as disabled, and confirming
// stores those defaults. For example, a document with no link but the field option stored comes
// out with the fixed option checked, the copies box enabled, order checked and page break off.
void frmPrintOptions::updateQuantityControls(bool databaseAvailable) {
    const bool fromField = ui.optDBQuantity->isChecked();
    ui.ucSpinText_Copies->setEnabled(!(fromField && databaseAvailable));
    ui.ucPageCellSelector1->setEnabled(!(fromField && databaseAvailable));
    const bool allowed = !fromField && databaseAvailable;
    if (!allowed) ui.chkCopiesThenItem->setChecked(true);
    ui.chkCopiesThenItem->setEnabled(allowed);
    // Clearing the box also runs enableStartPosition through its signal, which makes the start box
    // editable again.
    if (!allowed) ui.chkPageBreak->setChecked(false);
    ui.chkPageBreak->setEnabled(allowed);
    if (!databaseAvailable && ui.optDBQuantity->isChecked()) {
        // Neither quantity option runs its rules for this.
        const QSignalBlocker quietFixed(ui.optFixedQuantity);
        const QSignalBlocker quietField(ui.optDBQuantity);
        // With signals on, the fixed option's handler would call this method again with true and
        // leave the order and page break boxes enabled for a document without a database.
        ui.optFixedQuantity->setChecked(true);
    }
    // The field option is disabled only after the check has moved off it, and the field list
    // follows the option's final state.
    ui.optDBQuantity->setEnabled(databaseAvailable);
    ui.cboQuantityField->setEnabled(ui.optDBQuantity->isChecked() && databaseAvailable);
    // The page cells can be picked only without a database, whichever quantity option is checked;
    // this replaces the state set further up.
    ui.ucPageCellSelector1->setEnabled(!databaseAvailable);
}

// With a page break, printing starts at the first cell, so the box is set to 1 and locked. Turning
// the page break off unlocks the box but does not bring back the earlier number.
void frmPrintOptions::enableStartPosition(bool pageBreak) {
    if (!pageBreak) {
        ui.ucSpinText_StartPrintingAt->setEnabled(true);
        return;
    }
    ui.ucSpinText_StartPrintingAt->setEnabled(false);
    ui.ucSpinText_StartPrintingAt->setCurrentValue(1);
    refreshCellSelection();
}

// Marks the cells the copies take on the first sheet, cut off at its last label. With 24 labels,
// start 23 and 5 copies, the range is 23 to min(24, 27) = 24, passed on as cells 22 to 23 counted
// from 0. With 0 labels both ends become -1. The early return covers signals that arrive before a
// document is set.
void frmPrintOptions::refreshCellSelection() {
    if (!m_document || !m_document->getPageSettings()) return;
    const int64_t labels = m_document->getPageSettings()->getLabelsPerPage();
    const int64_t start = ui.ucSpinText_StartPrintingAt->getCurrentValue();
    const int64_t copies = ui.ucSpinText_Copies->getCurrentValue();
    const int64_t first = std::min(labels, start);
    const int64_t last = std::min(labels, start + copies - 1);
    ui.ucPageCellSelector1->selectCells(int32_t(first - 1), int32_t(last - 1));
}

// Turns a range of cells into the two numbers: cells 4 to 9 give start 5 and 6 copies. A change to
// the first box may redraw with the old number of copies, so the last call marks the cells again
// from both final values.
void frmPrintOptions::takeOverSelection(int32_t startCell, int32_t endCell) {
    ui.ucSpinText_StartPrintingAt->setCurrentValue(startCell + 1);
    ui.ucSpinText_Copies->setCurrentValue(endCell - startCell + 1);
    refreshCellSelection();
}

void frmPrintOptions::arrangeCopiesTab() {
    // The layouts place the frames; only the controls the tab may hide are shown.
    for (QWidget *w :
         {static_cast<QWidget *>(ui.chkCopiesThenItem),
          static_cast<QWidget *>(ui.ucHyperlinkCopiesThenItem),
          static_cast<QWidget *>(ui.chkPageBreak), static_cast<QWidget *>(ui.optDBQuantity),
          static_cast<QWidget *>(ui.cboQuantityField)})
        w->setVisible(true);
}

void frmPrintOptions::savePrintOptions() {
    if (!m_document) return;
    const auto dbSettings = m_document->getDBSettings();
    const auto printOptions = m_document->getPrintOptions();
    if (!dbSettings || !printOptions) return;
    if (clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get())) {
        settings->getDBQuantity()->setApplyToPrinting(ui.optDBQuantity->isChecked());
        // A stored field the list does not show stays, but where the source gives no fields.
        if (ui.cboQuantityField->currentIndex() >= 0 || ui.cboQuantityField->count() == 0)
            settings->getDBQuantity()->setQuantityField(ui.cboQuantityField->currentText());
    }
    printOptions->setCopies(ui.ucSpinText_Copies->getCurrentValue());
    printOptions->setPrintingOrder(ui.chkCopiesThenItem->isChecked() ? 0 : 1);
    // The start goes back to counting from 0. With a page break the box is held at 1, so 0 is
    // stored.
    printOptions->setPageBreakAndStart(ui.chkPageBreak->isChecked(),
                                       ui.ucSpinText_StartPrintingAt->getCurrentValue() - 1);
    printOptions->setPrintDirection(ui.optHorizontal->isChecked() ? 0 : 1);
}

void frmPrintOptions::savePrinterSettings() {
    if (!m_document) return;
    const auto printerSettings = m_document->getPrinterSettings();
    if (!printerSettings) return;
    const auto chosen = ui.ucPrinterSettings1->getPrinterSettings();
    // A type the list does not hold (none detected) shows as its first entry: on the same printer
    // with that entry still shown the user chose no type, and the stored one stays.
    const int32_t storedType = printerSettings->getPrinterType();
    // Types are compared by the list entry they show as, not by code, so a stored type outside the
    // list equals the first entry. Another printer name, or another entry, makes the chosen type
    // count.
    const bool typeKept = chosen->getPrinterName() == printerSettings->getPrinterName() &&
                          ucPrinterSettings::printerTypeEntry(chosen->getPrinterType()) ==
                              ucPrinterSettings::printerTypeEntry(storedType);
    // The stored type was read before this copy and is put back after it; in any other order it
    // would be lost.
    printerSettings->assignObject(*chosen);
    if (typeKept) printerSettings->setPrinterType(storedType);
    // The document keeps its own thermal settings object, which the control has been editing.
    printerSettings->setAdvancedPrinterSettings(chosen->getAdvancedPrinterSettings());
}

void frmPrintOptions::cmdOk_Click() {
    if (m_tabMode != PrintSetupOnly) savePrintOptions();
    if (m_tabMode != CopiesOnly) savePrinterSettings();
    // The show function reads this flag after the dialog closes. It starts as false, so closing
    // the window from its title bar counts as a cancel.
    m_exitStatus = true;
    accept();
}

void frmPrintOptions::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}

// Paper is selected on the document itself, after the user agrees to the message. The new paper
// number then has to be shown in the control, or confirming would write the old one back.
void frmPrintOptions::cmdAutoSelect_Click() {
    if (!modMessages::showAutoSelectPaperSizeMsg()) return;
    if (!m_document) return;
    if (!m_document->autoSelectPaper()) {
        modMessages::showAutoSelectFailedMsg();
        return;
    }
    if (const auto printerSettings = m_document->getPrinterSettings())
        ui.ucPrinterSettings1->setPaperNumber(printerSettings->getPaperNumber());
}

namespace modPrintDialogs {

// The result tells whether the user confirmed, not whether something changed. An exception derived
// from std::exception is reported and gives false.
bool showPrintOptionsDialog(std::shared_ptr<clsDocument> &document, int32_t tabMode,
                            QWidget *parent) {
    if (!document) return false;
    try {
        // What the dialog may change, as the file holds it: only a change asks to be saved.
        const auto settingsText = [&document] {
            QString text;
            if (const auto options = document->getPrintOptions()) text += options->writeObject();
            if (clsDBSettings *settings = clsDocumentDBSettings::settingsOf(document.get()))
                text += settings->getDBQuantity()->writeObject();
            if (const auto printer = document->getPrinterSettings()) text += printer->writeObject();
            return text;
        };
        // Taken before the dialog opens, so a paper stored by Auto Select during the run also
        // counts as a change once the user confirms.
        const QString before = settingsText();
        frmPrintOptions form(parent);
        form.setDocument(document, tabMode);
        common::runDialog(form);
        const bool accepted = form.getExitStatus();
        if (accepted && document->getDocumentHistory() && settingsText() != before)
            document->getDocumentHistory()->markNeedToSave();
        return accepted;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showPrintOptionsDialog"), 5);
        return false;
    }
}

void install() {
    modCommands::installHandler(QStringLiteral("mnuPrintOptions_Click"), [](int) {
        try {
            MainWindowServices *form = modMain::getMainForm();
            QWidget *main = form ? form->mainWidget() : nullptr;
            frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
            if (!window) return;
            // A local shared pointer keeps the document alive while the dialog runs, and gives the
            // call the modifiable argument it asks for.
            auto document = window->document();
            showPrintOptionsDialog(document, frmPrintOptions::BothTabs, main);
        } catch (const std::exception &) {
            modMisc::reportError(QStringLiteral("MainForm.mnuPrintOptions_Click"), 5);
        }
    });
}

} // namespace modPrintDialogs
