/*
 * Runs the print dialog: it shows a document's printer, copies, records and pages, writes changes
 * into that document at once, and starts the print task. setDocument fills the controls with
 * events locked; afterwards each handler stores its value and ends in commitSettingsChange, which
 * counts the pages again and notes the modification. Copies, start position and quantity field are
 * stored when the focus leaves their box. Print checks the values and starts the task, while
 * Cancel only closes. The functions at the end run the dialog for callers and connect it to the
 * print command.
 */
#include "frmPrint.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/shell/MainWindowServices.h"
#include "text/modCaptions.h"
#include "text/modL10.h"

#include "frmPrintOptions.h"
#include "frmPrintProgress.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabase.h"
#include "document/clsDocument.h"
#include "document/clsEditHistory.h"
#include "document/clsPageSettings.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsEventQueue.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modMisc.h"
#include "lwdesigner/dialogs/data/modDialogsRecords.h"
#include "lwdesigner/dialogs/data/modRecordPrinting.h"
#include "lwdesigner/docwindow/frmOUDoc.h"
#include "lwdesigner/shell/modCommands.h"
#include "lwdesigner/shell/modHelp.h"
#include "lwdesigner/shell/modMain.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "print/clsPrintOptions.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/modPrint.h"
#include "print/modLBD.h"
#include "print/modPrinterDriver.h"
#include "text/modMSGDB.h"
#include "text/modMessages.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"
#include "text/widgets/ucSpinText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

frmPrint::frmPrint(QWidget *parent) : QDialog(parent), m_events(std::make_shared<clsEventQueue>()) {
    ui.setupUi(this);
    // Short names for the form's widgets, which the form still owns.
    fraPrinter = ui.fraPrinter;
    fraPages = ui.fraPages;
    fraRecords = ui.fraRecords;
    fraQuantity = ui.fraQuantity;
    fraPrintAsGraphics = ui.fraPrintAsGraphics;
    fraRecordRange = ui.fraRecordRange;
    fraNoFieldsPresentNote = ui.fraNoFieldsPresentNote;
    fraStartPosition = ui.fraStartPosition;
    lblPrinter = ui.lblPrinter;
    lblType = ui.lblType;
    lblPort = ui.lblPort;
    lblPages = ui.lblPages;
    lblRecordsNote = ui.lblRecordsNote;
    chkAllPages = ui.chkAllPages;
    ucSpinText_StartPage = ui.ucSpinText_StartPage;
    ucSpinText_EndPage = ui.ucSpinText_EndPage;
    ucSpinText_Copies = ui.ucSpinText_Copies;
    ucSpinText_StartPrintingAt = ui.ucSpinText_StartPrintingAt;
    txtSelectedRecords = ui.txtSelectedRecords;
    cmdDBRecordSelection = ui.cmdDBRecordSelection;
    cmdPrintSetup = ui.cmdPrintSetup;
    cmdNumberOfCopies = ui.cmdNumberOfCopies;
    cmdPrint = ui.cmdPrint;
    cmdCancel = ui.cmdCancel;
    optFixedQuantity = ui.optFixedQuantity;
    optDBQuantity = ui.optDBQuantity;
    cboQuantityField = ui.cboQuantityField;
    // The start position's caption leads to the number box's text box (the box itself takes no
    // focus).
    ui.lblStartPosition->setBuddy(ucSpinText_StartPrintingAt->focusProxy());
    modAccessibility::nameAfter(ucSpinText_Copies, optFixedQuantity);
    modAccessibility::nameAfter(ui.cboQuantityField, optDBQuantity);
    // The first page's box is named after the pages' group, the last one's after "to".
    modAccessibility::nameAfter(ucSpinText_StartPage, fraPages);
    // Stays hidden until writeValuesToPrinterUI has found out whether the note applies.
    fraPrintAsGraphics->hide();

    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this,
            [] { modHelp::showContextHelp(kHelpContext); });
    connect(cmdPrintSetup, &QPushButton::clicked, this, [this] { cmdPrintSetup_Click(); });
    connect(cmdNumberOfCopies, &QPushButton::clicked, this, [this] { cmdNumberOfCopies_Click(); });
    connect(cmdDBRecordSelection, &QPushButton::clicked, this,
            [this] { cmdDBRecordSelection_Click(); });
    // Check boxes and option buttons act on their state, however it changed (a click, a key,
    // a screen reader's action).
    connect(chkAllPages, &QCheckBox::toggled, this, [this] { chkAllPages_Click(); });
    // A change of choice toggles both buttons, one off and one on. Acting only on the one switched
    // on runs a single handler for each change.
    connect(optDBQuantity, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optDBQuantity_Click();
    });
    connect(optFixedQuantity, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optFixedQuantity_Click();
    });
    // The Validate handlers run when the focus leaves their box.
    for (QWidget *box : std::initializer_list<QWidget *>{
             ucSpinText_Copies, ucSpinText_StartPrintingAt, cboQuantityField}) {
        box->installEventFilter(this);
        // The focus lies in an inner part of these boxes, such as the text box of a number box, so
        // the parts are watched as well as the box.
        for (QWidget *part : box->findChildren<QWidget *>()) part->installEventFilter(this);
    }
    modL10::localizeForm(this);
}

frmPrint::~frmPrint() = default;

// Turns a loss of focus into the matching Validate call. The event itself is not consumed, so the
// widget still handles it.
bool frmPrint::eventFilter(QObject *watched, QEvent *event) {
    auto *widget = qobject_cast<QWidget *>(watched);
    // True for the box itself and for any widget inside it, matching the filters the constructor
    // installed on both.
    const auto within = [widget](QWidget *box) {
        return widget && (widget == box || box->isAncestorOf(widget));
    };
    if (event->type() == QEvent::FocusOut) {
        if (within(ucSpinText_Copies))
            ucSpinText_Copies_Validate();
        else if (within(ucSpinText_StartPrintingAt))
            ucSpinText_StartPrintingAt_Validate();
        else if (within(cboQuantityField))
            cboQuantityField_Validate();
    }
    return QDialog::eventFilter(watched, event);
}

// Codes without a case of their own, 8 and 9 among them, get the general Windows name.
QString frmPrint::printerTypeName(int32_t code) {
    switch (code) {
    case 0:
        return modL10::localizeString(QStringLiteral("Zebra / Eltron Card Printer"));
    case 1:
        return modL10::localizeString(QStringLiteral("Fargo Card Printer"));
    case 2:
        return modL10::localizeString(QStringLiteral("Ultra Magicard Card Printer"));
    case 3:
        return modL10::localizeString(QStringLiteral("Datacard Printer"));
    case 4:
        return modL10::localizeString(QStringLiteral("Matica Card Printer"));
    case 5:
        return modL10::localizeString(QStringLiteral("Evolis Card Printer"));
    case 6:
        return modL10::localizeString(QStringLiteral("Zebra / Eltron EPL2 Thermal Printer"));
    case 7:
        return modL10::localizeString(QStringLiteral("Zebra / Eltron ZPL2 Thermal Printer"));
    case 10:
        return modL10::localizeString(QStringLiteral("Javelin Card Printer"));
    default:
        return modL10::localizeString(QStringLiteral("Windows Compatible Printer"));
    }
}

void frmPrint::showRecordSelectionButton(bool show) {
    cmdDBRecordSelection->setVisible(show);
}

void frmPrint::setDocument(std::shared_ptr<clsDocument> document) {
    // No document is replaced by a new empty one, so the methods below can use m_document without
    // a test. A given document is shared and not copied, so changes in the dialog reach the
    // caller's document directly.
    m_document = document ? std::move(document) : std::make_shared<clsDocument>();
    writeValuesToUI();
}

// Fills all sections in a fixed order. The database settings are synchronized first because the
// records and quantities depend on them. The pages come last because filling the copies section
// can change the printing order, the page break and the start position.
void frmPrint::writeValuesToUI() {
    try {
        // Setting the quantity buttons sends the same signals as a click. While this lock is held
        // their handlers return at once, so filling the dialog does not count as a change by the
        // user.
        clsEventLock lock(m_events);
        setWindowTitle(
            modL10::localizeText(QStringLiteral("Print - {%s}"), m_document->getCaption()));
        if (clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get()))
            settings->synchronizeForPrinting();
        writeValuesToPrinterUI();
        writeValuesToCopiesUI();
        writeValuestoRecordsUI();
        writeValuesToPageUI(0, 0);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmPrint.writeValuesToUI"), 5);
    }
}

// The note is needed when the document requires bitmap printing but the printer is not set to
// print as graphics.
bool frmPrint::isBitmapNoteNeeded() const {
    const auto printer = m_document ? m_document->getPrinterSettings() : nullptr;
    return printer && !printer->getPrintAsGraphics() &&
           modPrint::isBitmapPrintingRequired(m_document.get());
}

void frmPrint::writeValuesToPrinterUI() {
    try {
        const auto printer = m_document->getPrinterSettings();
        if (!printer) return;
        // The settings are matched with the printer first, so that the name, type and location
        // below are current.
        printer->synchronizeWithPrinter();
        lblPrinter->setText(
            modL10::localizeText(QStringLiteral("Printer: {%s}"), printer->getPrinterName()));
        lblType->setText(modL10::localizeText(QStringLiteral("Type: {%s}"),
                                              printerTypeName(printer->getPrinterType())));
        lblPort->setText(modL10::localizeText(QStringLiteral("Location: {%s}"),
                                              modLBD::getPrinterPort(printer->getPrinterObject())));
        fraPrintAsGraphics->setVisible(isBitmapNoteNeeded());
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmPrint.writeValuesToPrinterUI"), 5);
    }
}

// Fills the quantity and start position controls. It is called for a new document and again after
// the copies dialog, and does nothing when the database, page or print settings are absent.
void frmPrint::writeValuesToCopiesUI() {
    try {
        clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get());
        const auto page = m_document->getPageSettings();
        const auto options = m_document->getPrintOptions();
        if (!settings || !page || !options) return;
        // Needed here too, since cmdNumberOfCopies_Click calls this method without the lock of
        // writeValuesToUI.
        clsEventLock lock(m_events);
        ucSpinText_Copies->initializeValues(1, 1000000, 1, false);
        ucSpinText_Copies->setCurrentValue(options->getCopies());
        cboQuantityField->clear();
        QtListControl fields(cboQuantityField);
        modDatabase::fillBoxWithAsciiFields(&fields, settings);
        const bool linked = m_document->isLinkedWithDB();
        // The database quantity is selected only while the document is linked, even if the stored
        // setting still asks for it.
        optDBQuantity->setChecked(settings->getDBQuantity()->getApplyToPrinting() && linked);
        if (!optDBQuantity->isChecked()) optFixedQuantity->setChecked(true);
        // The upper limit is at least 1, so that the range stays valid when the page settings
        // report no labels per page.
        ucSpinText_StartPrintingAt->initializeValues(1, std::max(1, page->getLabelsPerPage()), 1,
                                                     false);
        // Must come before enableQuantityControls, which may write the box's value back into the
        // print options; with the old content still in the box, the stored start position would be
        // lost.
        setStartPosition(options->getStartPrintingAt());
        enableQuantityControls(linked);
        // Reads the page break only now, because enableQuantityControls may just have switched it
        // off.
        enableStartPosition(!options->getPageBreak());
        optDBQuantity->setVisible(true);
        cboQuantityField->setVisible(true);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmPrint.writeValuesToCopiesUI"), 5);
    }
}

// Shows the selection and the number of records as one text. With an empty selection out of 20
// records it reads "0 of 20" in English, and with no records "0 of 0".
void frmPrint::writeValuestoRecordsUI() {
    try {
        clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get());
        if (!settings) return;
        clsSelectionList *selection = settings->getPrintSelection();
        // Of the records the print filter yields now: a selection keeps its old limits (and a
        // full one its ranges) when the filter leaves none.
        const int32_t records = std::max(0, settings->getNumOfRecordsForPrinting());
        const QString list = records > 0 ? selection->getRangeList() : QString();
        txtSelectedRecords->setText((list.isEmpty() ? QStringLiteral("0") : list) +
                                    QLatin1Char(' ') +
                                    modL10::localizeString(QStringLiteral("of")) +
                                    QLatin1Char(' ') + QString::number(records));
        showRecordsSection();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmPrint.writeValuestoRecordsUI"), 5);
    }
}

// Chooses between a note and the record range: one note for a document without a database link,
// another for a linked table without records, and the range in the other cases.
void frmPrint::showRecordsSection() {
    fraRecords->setVisible(true);
    clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get());
    if (!m_document->isLinkedWithDB()) {
        fraNoFieldsPresentNote->setVisible(true);
        lblRecordsNote->setText(modCaptions::getNoDBLinkedFieldsCaption());
        fraRecordRange->setVisible(false);
    } else if (settings && settings->getNumOfRecordsForPrinting() <= 0 &&
               !settings->getDBFilterForPrinting()->getApplyMatchCondition()) {
        fraNoFieldsPresentNote->setVisible(true);
        lblRecordsNote->setText(modCaptions::getNoRecordsInLinkedTableCaption());
        fraRecordRange->setVisible(false);
    } else {
        fraNoFieldsPresentNote->setVisible(false);
        fraRecordRange->setVisible(true);
    }
}

// Counts the pages and sets both page boxes. A limit of 0 stands for the whole document: the first
// page becomes 1 and the last page the new count. The same happens whatever the arguments when
// "all pages" is checked.
void frmPrint::writeValuesToPageUI(int32_t firstPage, int32_t lastPage) {
    try {
        const int64_t pages = m_document->getPagesToPrint();
        // The label also serves as the store of the page count: chkAllPages_Click,
        // commitSettingsChange and cmdPrint_Click read it back from here.
        lblPages->setText(QString::number(pages));
        const int32_t n = lblPages->text().toInt();
        for (ucSpinText *box : {ucSpinText_StartPage, ucSpinText_EndPage}) {
            box->initializeValues(1, n, 1, false);
            box->setEnabled(!chkAllPages->isChecked());
        }
        const bool all = chkAllPages->isChecked();
        ucSpinText_StartPage->setCurrentValue(all || firstPage == 0 ? 1 : firstPage);
        ucSpinText_EndPage->setCurrentValue(all || lastPage == 0 ? n : lastPage);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmPrint.writeValuesToPageUI"), 5);
    }
}

// Both directions reset the range to the whole document, so unchecking the box offers all pages as
// the start for a narrower range.
void frmPrint::chkAllPages_Click() {
    const bool all = chkAllPages->isChecked();
    ucSpinText_StartPage->setEnabled(!all);
    ucSpinText_EndPage->setEnabled(!all);
    ucSpinText_StartPage->setCurrentValue(1);
    ucSpinText_EndPage->setCurrentValue(lblPages->text().toInt());
}

// The common end of each change made in the dialog. Callers pass true when records or database
// quantities may have changed and must be synchronized before the pages are counted.
void frmPrint::commitSettingsChange(bool synchronize) {
    if (synchronize)
        if (clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get()))
            settings->synchronizeForPrinting();
    // A range that was the whole document stays the whole document: more copies print more
    // pages, not the old count of them. A range the user narrowed is kept within the new count.
    const int32_t first = ucSpinText_StartPage->getCurrentValue();
    const int32_t last = ucSpinText_EndPage->getCurrentValue();
    // The label still holds the old count here. If it says 4 and the boxes say 1 to 4, a change to
    // 8 pages gives 1 to 8; a range of 2 to 3 is passed on as 2 and 3. The test must therefore run
    // before writeValuesToPageUI replaces the label.
    const bool whole = first <= 1 && last >= lblPages->text().toInt();
    writeValuesToPageUI(whole ? 0 : first, whole ? 0 : last);
    m_modified = true;
}

// Sets which quantity controls can be used; enable says whether a database quantity is possible at
// all. Besides the controls it can change the print options, so it is more than a display update.
void frmPrint::enableQuantityControls(bool enable) {
    const bool dbSelected = optDBQuantity->isChecked();
    // The fixed number of copies is locked only while a database field supplies the quantity.
    ucSpinText_Copies->setEnabled(!(dbSelected && enable));
    const auto options = m_document ? m_document->getPrintOptions() : nullptr;
    // Without a database link, or with a database quantity, the printing order goes back to 0 and
    // the page break is switched off, while the start position shown in the box is kept. With a
    // link and a fixed quantity the options stay as they are.
    if ((!enable || dbSelected) && options) {
        options->setPrintingOrder(0);
        enableStartPosition(true);
        options->setPageBreakAndStart(false, getStartPosition());
    }
    if (!enable) {
        optDBQuantity->setChecked(false);
        // Checking the other button is what really moves the choice: Qt does not let the checked
        // button of an exclusive group be unchecked by itself.
        optFixedQuantity->setChecked(true);
    }
    optDBQuantity->setEnabled(enable);
    // The button is read again here, since the lines above may have changed it.
    cboQuantityField->setEnabled(optDBQuantity->isChecked() && enable);
}

// Enabling touches only the box. Disabling means that a page break is in force: the box goes to 1,
// and the options get the page break with start position 0.
void frmPrint::enableStartPosition(bool enable) {
    if (enable) {
        ucSpinText_StartPrintingAt->setEnabled(true);
        return;
    }
    ucSpinText_StartPrintingAt->setEnabled(false);
    ucSpinText_StartPrintingAt->setCurrentValue(1);
    if (const auto options = m_document ? m_document->getPrintOptions() : nullptr)
        options->setPageBreakAndStart(true, 0);
}

// The options count label positions from 0 and the box counts from 1, so a stored 4 shows as 5 and
// getStartPosition turns it back into 4.
void frmPrint::setStartPosition(int32_t start) {
    ucSpinText_StartPrintingAt->setCurrentValue(start + 1);
}

int32_t frmPrint::getStartPosition() const {
    return std::max(0, ucSpinText_StartPrintingAt->getCurrentValue() - 1);
}

// Switches to the quantity from the database field. It is ignored while the controls are being
// filled.
void frmPrint::optDBQuantity_Click() {
    if (m_events->areEventsLocked() || !m_document) return;
    clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get());
    if (!settings) return;
    clsDBQuantity *quantity = settings->getDBQuantity();
    quantity->setApplyToPrinting(true);
    enableQuantityControls(true);
    // Synchronizing is needed only if the field differs from the stored one or no total is known
    // yet; otherwise the present total is kept and only the pages are counted again.
    if (quantity->getQuantityField() != cboQuantityField->currentText() ||
        quantity->getTotalQuantity() == 0) {
        // The field is stored before the commit, so that the synchronization reads the quantities
        // from the new field.
        quantity->setQuantityField(cboQuantityField->currentText());
        commitSettingsChange(true);
    } else {
        commitSettingsChange(false);
    }
}

void frmPrint::optFixedQuantity_Click() {
    if (m_events->areEventsLocked() || !m_document) return;
    if (clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get()))
        settings->getDBQuantity()->setApplyToPrinting(false);
    // Passes on the button's present state, so the database quantity remains available for a
    // linked document.
    enableQuantityControls(optDBQuantity->isEnabled());
    commitSettingsChange(false);
}

// Stores the field chosen in the list. An unchanged field returns early, so merely passing through
// the box neither synchronizes the records nor marks the document as modified.
void frmPrint::cboQuantityField_Validate() {
    clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get());
    if (!settings ||
        settings->getDBQuantity()->getQuantityField() == cboQuantityField->currentText())
        return;
    settings->getDBQuantity()->setQuantityField(cboQuantityField->currentText());
    commitSettingsChange(true);
}

void frmPrint::ucSpinText_Copies_Validate() {
    const auto options = m_document ? m_document->getPrintOptions() : nullptr;
    // The comparison keeps a mere change of focus from counting as a modification.
    if (!options || ucSpinText_Copies->getCurrentValue() == options->getCopies()) return;
    options->setCopies(ucSpinText_Copies->getCurrentValue());
    commitSettingsChange(false);
}

void frmPrint::ucSpinText_StartPrintingAt_Validate() {
    const auto options = m_document ? m_document->getPrintOptions() : nullptr;
    if (!options || options->getStartPrintingAt() == getStartPosition()) return;
    // The page break is passed back unchanged, because the call sets both values together.
    options->setPageBreakAndStart(options->getPageBreak(), getStartPosition());
    commitSettingsChange(false);
}

void frmPrint::cmdDBRecordSelection_Click() {
    if (!m_document) return;
    // Only a confirmed selection updates the display; the commit then synchronizes the records and
    // counts the pages again.
    if (modDialogs::showDBRecordSelectionDialog(m_document, false)) {
        writeValuestoRecordsUI();
        commitSettingsChange(true);
    }
}

void frmPrint::cmdNumberOfCopies_Click() {
    if (!m_document) return;
    // The options dialog is limited to the copies here. It works on the same document, so the
    // section is read again from the document before the commit.
    if (modPrintDialogs::showPrintOptionsDialog(m_document, frmPrintOptions::CopiesOnly, this)) {
        writeValuesToCopiesUI();
        commitSettingsChange(true);
    }
}

void frmPrint::cmdPrintSetup_Click() {
    if (!m_document) return;
    if (modPrintDialogs::showPrintOptionsDialog(m_document, frmPrintOptions::PrintSetupOnly,
                                                this)) {
        writeValuesToPrinterUI();
        // Another printer can show or hide the note about graphics, which changes the space the
        // dialog needs.
        adjustSize();
        commitSettingsChange(false);
    }
}

// Takes over pending input, checks the values in turn and then starts the task. A check that fails
// returns with the dialog still open, so the user can correct the value.
void frmPrint::cmdPrint_Click() {
    clsMousePointer pointer;
    try {
        // A value just typed into the box that has the focus (Print by its access key) is taken
        // by the box first, as leaving it would: a text it refuses prints nothing.
        const QWidget *focus = QApplication::focusWidget();
        for (ucSpinText *box : {ucSpinText_Copies, ucSpinText_StartPrintingAt, ucSpinText_StartPage,
                                ucSpinText_EndPage})
            if (focus && box->isAncestorOf(focus) && !box->takeText()) return;
        // The accepted value must also reach the document, and this has to happen before the pages
        // are read below, since the commit may change their number. The page boxes need no such
        // step, as their values are read directly.
        if (focus && ucSpinText_Copies->isAncestorOf(focus))
            ucSpinText_Copies_Validate();
        else if (focus && ucSpinText_StartPrintingAt->isAncestorOf(focus))
            ucSpinText_StartPrintingAt_Validate();
        else if (focus == cboQuantityField || (focus && cboQuantityField->isAncestorOf(focus)))
            cboQuantityField_Validate();
        // A saved number of copies that the box cannot show printed another count silently.
        if (const auto options = m_document->getPrintOptions();
            options && !options->areCopiesPrintable()) {
            modMessages::showInvalidCopiesMsg(options->getCopies(), clsPrintOptions::kMaxCopies);
            // The box is disabled while a database field gives the quantity, and then it cannot
            // take the focus.
            if (ucSpinText_Copies->isEnabled()) ucSpinText_Copies->setFocus();
            return;
        }
        if (lblPages->text().toInt() <= 0) {
            modMessages::showNothingToPrintMsg();
            return;
        }
        const int32_t first = ucSpinText_StartPage->getCurrentValue();
        const int32_t last = ucSpinText_EndPage->getCurrentValue();
        // Each box keeps to its own limits, but nothing in them stops a range such as 5 to 2.
        if (first > last) {
            modMessages::showInvalidPageRangeMsg();
            ucSpinText_StartPage->setFocus();
            return;
        }
        // A linked document also needs records that pass the print filter, a selection that is not
        // empty and, when a field gives the quantity, a total of at least 1.
        if (m_document->isLinkedWithDB()) {
            clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get());
            if (!settings ||
                !modDatabase::hasRecordsForFilter(settings, settings->getDBFilterForPrinting())) {
                m_printed = false;
                return;
            }
            // An empty range list means that no record is selected, even though the filter yields
            // some.
            if (settings->getPrintSelection()->getRangeList().isEmpty()) {
                modMSGDB::showNoRecordsSelectedToPrintMsg();
                m_printed = false;
                return;
            }
            clsDBQuantity *quantity = settings->getDBQuantity();
            if (quantity->getApplyToPrinting() && quantity->getTotalQuantity() < 1) {
                modMessages::showQuantitiesAreZeroMsg();
                m_printed = false;
                return;
            }
        }
        pointer.showWaitingState();
        const auto printer = m_document->getPrinterSettings();
        // The boxes count pages from 1 and the task from 0, so pages 2 to 5 are passed as 1 to 4.
        // No picture or record set is given, unlike for a preview. The print side is 0 when there
        // are no printer settings.
        frmPrintProgress::spawnPrintTask(frmPrintProgress::PrintTask, m_document, nullptr, nullptr,
                                         first - 1, last - 1, printer ? printer->getPrintSide() : 0,
                                         true, this);
        pointer.restorePreviousState();
        m_printed = true;
        hide();
        done(QDialog::Accepted);
    } catch (const std::exception &) {
        // The waiting pointer must not outlive a failure. The dialog stays open after the error is
        // reported.
        pointer.restorePreviousState();
        modMisc::reportError(QStringLiteral("cmdPrint_Click"), 5);
    }
}

// Cancels only the printing. Settings changed in the dialog are already in the document and remain
// there, and m_modified still tells the caller about them.
void frmPrint::cmdCancel_Click() {
    m_printed = false;
    hide();
    done(QDialog::Rejected);
}

namespace modPrintDialogs {
// Runs the dialog and returns whether the document was printed. The modified argument is separate
// from that: it can be true after Cancel, because the dialog writes its changes into the document
// at once.
bool showPrintDialog(const std::shared_ptr<clsDocument> &document, bool recordButton,
                     bool &modified, QWidget *owner) {
    // Without a document or a printer nothing is shown and the out argument is left alone.
    if (!document) return false;
    // Checked before the dialog is built, so that without a printer the user gets only the
    // message.
    if (!modPrinterDriver::isPrinterInstalled()) {
        modMessages::showNoPrintersInstalledMsg();
        return false;
    }
    modified = false;
    try {
        frmPrint form(owner);
        form.setDocument(document);
        form.showRecordSelectionButton(recordButton);
        common::runDialog(form);
        modified = form.isDocumentModified();
        const bool printed = form.isDocumentPrinted();
        // Printing itself changes nothing to save: only settings changed in the dialog do (and
        // counters the run moved on, which the print engine marks).
        if (modified && document->getDocumentHistory())
            document->getDocumentHistory()->markNeedToSave();
        return printed;
    } catch (const std::exception &) {
        return false; // silent: the dialog reports its own failures
    }
}

// Registers the dialog in two places: as the print dialog that other dialogs can ask for, and as
// the handler of the print command. uninstallPrinting takes back both.
void installPrinting() {
    modDialogs::setPrintDialog([](const std::shared_ptr<clsDocument> &document, bool recordButton,
                                  bool *documentModified) {
        bool modified = false;
        MainWindowServices *main = modMain::getMainForm();
        // Without a main window the dialog is shown with no owner.
        const bool printed =
            showPrintDialog(document, recordButton, modified, main ? main->mainWidget() : nullptr);
        // The caller may pass null when it does not need to know about changes.
        if (documentModified) *documentModified = modified;
        return printed;
    });
    // File > Print (Ctrl+P) on the active document window.
    modCommands::installHandler(QStringLiteral("mnuPrint_Click"), [](int) {
        try {
            MainWindowServices *main = modMain::getMainForm();
            frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
            // The command does nothing when no document window is active or the window has no
            // document.
            if (!window || !window->document()) return;
            bool modified = false;
            // Counters that go on after printing show the value the next print starts with.
            if (showPrintDialog(window->document(), true, modified,
                                main ? main->mainWidget() : nullptr))
                window->forceRefresh();
        } catch (const std::exception &) {
            modMisc::reportError(QStringLiteral("MainForm.mnuPrint_Click"), 5);
        }
    });
}

// Counterpart of installPrinting; the command name must match the one registered there.
void uninstallPrinting() {
    modDialogs::setPrintDialog(nullptr);
    modCommands::removeHandler(QStringLiteral("mnuPrint_Click"));
}
} // namespace modPrintDialogs
