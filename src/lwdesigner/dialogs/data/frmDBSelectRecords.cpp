/*
 * Lets the user choose the filter and records that a linked document prints with. The choice
 * travels from the document's database settings into the range selector through
 * loadRecordSelection, and back through saveRecordSelection. OK writes it back for good, while
 * Print writes it only for the length of the print dialog and then restores the earlier choice.
 * setDocument has to come first, because the settings are looked up through the document each time
 * they are needed.
 */
#include "frmDBSelectRecords.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabase.h"
#include "document/clsDocument.h"
#include "foundation/modMisc.h"
#include "modRecordPrinting.h"
#include "platform/ui/HelpService.h"
#include "text/modMSGDB.h"
#include "text/widgets/modL10Forms.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

namespace {
constexpr int kHelpContext = 26;
constexpr int kTwipsPerPixel = 15;
} // namespace

frmDBSelectRecords::frmDBSelectRecords(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The form's sizes are in twips, at 15 to a pixel: 7440 x 4845 becomes 496 x 323 pixels.
    setMinimumSize(7440 / kTwipsPerPixel, 4845 / kTwipsPerPixel);
    ui.cmdPrint->hide();
    connect(ui.cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { cmdHelp_Click(); });
    // Enter in the range box applies the typed list instead of closing the dialog.
    connect(ui.ucRecordRangeSelector1, &ucRecordRangeSelector::focusChanged, this,
            [this](bool hasFocus) { ui.cmdOK->setDefault(!hasFocus); });
    modL10::localizeForm(this);
}

clsDBSettings *frmDBSelectRecords::settings() const {
    return clsDocumentDBSettings::settingsOf(m_document.get());
}

void frmDBSelectRecords::setDocument(std::shared_ptr<clsDocument> &document) {
    // The pointer is taken by reference, so a caller that passes an empty one ends up sharing the
    // new document with the dialog.
    if (!document) document = std::make_shared<clsDocument>();
    m_document = document;
    loadRecordSelection(settings());
}

void frmDBSelectRecords::showPrintButton(bool show) {
    ui.cmdPrint->setVisible(show);
}

void frmDBSelectRecords::loadRecordSelection(clsDBSettings *dbSettings) {
    // The flag stops a load from starting again while the selector is still being filled by this
    // one.
    if (!dbSettings || m_loading) return;
    m_loading = true;
    // The stored selection is synchronized before it is read into the selector, and the selector
    // is filled only when the settings are linked.
    dbSettings->synchronizePrintSelection();
    if (dbSettings->isLinked()) {
        ui.ucRecordRangeSelector1->setDBSettings(dbSettings, dbSettings->getDBFilterForPrinting());
        ui.ucRecordRangeSelector1->setSelectRecords(dbSettings->getPrintSelection());
    }
    m_loading = false;
}

void frmDBSelectRecords::saveRecordSelection(clsDBSettings *dbSettings) {
    if (!dbSettings) return;
    dbSettings->setDBFilterForPrinting(ui.ucRecordRangeSelector1->getDBFilter());
    dbSettings->setPrintSelection(ui.ucRecordRangeSelector1->getSelectedRecords());
}

void frmDBSelectRecords::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown, so the flag limits the record check to the
    // first one.
    if (m_activated) return;
    m_activated = true;
    // The message comes after the dialog is on the screen, which stays usable afterwards.
    QTimer::singleShot(0, this, [this] {
        if (auto *s = settings()) modDatabase::hasRecordsForFilter(s, s->getDBFilterForPrinting());
    });
}

void frmDBSelectRecords::cmdOK_Click() {
    saveRecordSelection(settings());
    m_accepted = true;
    accept();
}

void frmDBSelectRecords::cmdCancel_Click() {
    m_accepted = false;
    reject();
}

void frmDBSelectRecords::cmdPrint_Click() {
    try {
        clsDBSettings *dbSettings = settings();
        if (!m_document || !dbSettings) return;
        if (!m_document->isLinkedWithDB()) {
            modMSGDB::showNoLinkedFieldsMsg();
            return;
        }
        // The check uses the filter now in the selector, which may differ from the one stored in
        // the settings until saveRecordSelection runs.
        if (!modDatabase::hasRecordsForFilter(dbSettings, ui.ucRecordRangeSelector1->getDBFilter()))
            return;
        if (ui.ucRecordRangeSelector1->getSelectedRecords()->getRangeList().isEmpty()) {
            modMSGDB::showNoRecordsSelectedToPrintMsg();
            return;
        }
        // The stored filter and selection are copied by content before saveRecordSelection
        // replaces them; keeping only their pointers would not preserve the old values.
        clsDBFilter keptFilter;
        keptFilter.assignObject(*dbSettings->getDBFilterForPrinting());
        clsSelectionList keptSelection;
        keptSelection.assignObject(*dbSettings->getPrintSelection());
        saveRecordSelection(dbSettings);
        bool modified = false;
        modDialogs::showPrintDialog(m_document, false, &modified);
        // Several prints can be made from one dialog, so a later print without changes must not
        // clear the flag set by an earlier one.
        m_documentModified = m_documentModified || modified;
        // Puts the document's own choice back once the print dialog has returned. Doing it earlier
        // would make the print use the old records.
        dbSettings->getDBFilterForPrinting()->assignObject(keptFilter);
        dbSettings->getPrintSelection()->assignObject(keptSelection);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmDBSelectRecords.cmdPrint_Click"), 5);
    }
}

void frmDBSelectRecords::cmdHelp_Click() {
    ui::showContextHelp(kHelpContext);
}
