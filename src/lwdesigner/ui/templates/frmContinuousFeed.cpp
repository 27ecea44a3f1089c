/*
 * Runs a three-page wizard that turns a label size, a printer and a paper into a one-column page
 * layout. The two size boxes and the printer list stay the source of truth: later pages read them
 * again, so going back and changing one takes effect on the next visit to the paper page. That
 * page reselects m_printer and refills the papers, and the count of labels down is worked out from
 * the paper chosen there. initializeValuesForContinuousFeed belongs before the dialog is run,
 * since it fills the boxes; after that the description is next written by Finish.
 */
#include "frmContinuousFeed.h"

#include "document/clsObject.h"
#include "foundation/modUtilities.h"
#include "platform/ui/HelpService.h"
#include "platform/vb/VbNumber.h"
#include "text/modL10.h"
#include "text/modMSGTemplate.h"
#include "text/modMessages.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

#include <utility>

namespace {
// Heights are made whole before they are divided, so the integer division that follows drops a
// part label at the foot of the page instead of rounding it up.
int64_t wholeNumber(double value) {
    return static_cast<int64_t>(vb::roundHalfEven(value));
}
} // namespace

frmContinuousFeed::frmContinuousFeed(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    for (ucTextbox *box : {ui.uctxtLabelWidth, ui.uctxtLabelHeight}) box->setShowDisplayUnit(true);
    connect(ui.cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(ui.cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(ui.cmdFinish, &QPushButton::clicked, this, [this] { cmdFinish_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    // QComboBox::activated comes from the user's choice, not from changes made in code, so
    // loadPaperSizes has to call updateLabelsDown itself.
    connect(ui.cboPaperSize, &QComboBox::activated, this, [this] { updateLabelsDown(); });
    // The unit menu changes how both boxes show their lengths; the layout code takes the boxes'
    // getValue and never asks for the unit.
    connect(ui.ucmuUnits, &ucMeasuringUnit::MeasuringUnitChanged, this, [this](int32_t unit) {
        ui.uctxtLabelWidth->setDisplayUnit(unit);
        ui.uctxtLabelHeight->setDisplayUnit(unit);
    });
    m_step = 0;
    showStep(0);
    ui.cmdBack->setVisible(false);
    ui.cmdFinish->setVisible(false);
    loadPrinterNames();
    modL10::localizeForm(this);
}

frmContinuousFeed::~frmContinuousFeed() = default;

void frmContinuousFeed::loadPrinterNames() {
    const QStringList names = modLBD::lbdGetPrinterNames();
    ui.cboPrinterName->clear();
    ui.cboPrinterName->addItems(names);
    QtListControl list(ui.cboPrinterName);
    modUtilities::selectListItemByText(&list, modLBD::lbdGetDefaultPrinterName());
    // When the default printer could not be picked, the first one is taken. With no printers the
    // index stays at -1, and cmdNext_Click ends the wizard on the printer page.
    if (ui.cboPrinterName->currentIndex() < 0 && ui.cboPrinterName->count() > 0)
        ui.cboPrinterName->setCurrentIndex(0);
}

void frmContinuousFeed::initializeValuesForContinuousFeed(clsTemplateInfoPtr &templateInfo,
                                                          int32_t unit,
                                                          const QString &printerName) {
    if (!templateInfo) templateInfo = std::make_shared<clsTemplateInfo>();
    if (!m_templateInfo) m_templateInfo = std::make_shared<clsTemplateInfo>();
    m_templateInfo->assignObject(*templateInfo);
    // The label size is handed back unchanged; the call serves to clear margins and gaps and set
    // one column. The 0 by 0 page also makes the row count 0 (unless the label height rounds to
    // 0), and it stays so until Finish supplies a real paper.
    if (const auto outline = m_templateInfo->getOutlineObject())
        applyContinuousFeedLayout(*m_templateInfo, outline->getLabelWidth(),
                                  outline->getLabelHeight(), 0, 0);
    setLabelSizeControls(*m_templateInfo, unit);
    // Exact letter case: a name not installed leaves the default printer chosen.
    const int index =
        ui.cboPrinterName->findText(printerName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) ui.cboPrinterName->setCurrentIndex(index);
    modLBD::PrinterObject printer;
    // A failed selection leaves m_printer as it was. Either way loadPaperSizes selects again from
    // the printer shown in the list.
    if (modLBD::lbdSelectPrinter(printer, printerName)) m_printer = printer;
}

void frmContinuousFeed::setLabelSizeControls(const clsTemplateInfo &templateInfo, int32_t unit) {
    ui.ucmuUnits->setMeasuringUnit(unit);
    // Without an outline both boxes get 0, a size that cmdNext_Click refuses, so the user has to
    // enter one.
    const auto outline = templateInfo.getOutlineObject();
    ui.uctxtLabelHeight->setDisplayUnit(unit);
    ui.uctxtLabelHeight->setValue(outline ? outline->getLabelHeight() : 0);
    ui.uctxtLabelWidth->setDisplayUnit(unit);
    ui.uctxtLabelWidth->setValue(outline ? outline->getLabelWidth() : 0);
}

// A negative answer, no unit chosen, is reported as unit 0 so that callers never get a negative
// number.
int32_t frmContinuousFeed::getMeasuringUnit() const {
    const int32_t unit = ui.ucmuUnits->getMeasuringUnit();
    return unit < 0 ? 0 : unit;
}

void frmContinuousFeed::applyContinuousFeedLayout(clsTemplateInfo &templateInfo, double labelWidth,
                                                  double labelHeight, double pageWidth,
                                                  double pageHeight) {
    templateInfo.setLeftMargin(0);
    templateInfo.setTopMargin(0);
    templateInfo.setRowSeparation(0);
    templateInfo.setColumnSeparation(0);
    templateInfo.setColumns(1);
    templateInfo.setPageWidth(pageWidth);
    templateInfo.setPageHeight(pageHeight);
    // A label 1500 high on a page 11000 high gives 11000 / 1500 = 7 rows, the remaining 500 left
    // blank. A height that rounds to 0 would divide by zero, so the row count is then left as it
    // was.
    const int64_t pitch = wholeNumber(labelHeight);
    if (pitch != 0) templateInfo.setRows(static_cast<int32_t>(wholeNumber(pageHeight) / pitch));
    // The label size lives on the outline object, so a description without one gets the page
    // settings alone.
    if (const auto outline = templateInfo.getOutlineObject()) {
        outline->setLabelWidth(labelWidth);
        outline->setLabelHeight(labelHeight);
    }
}

void frmContinuousFeed::showStep(int step) {
    ui.fraWizard0->setVisible(step == 0);
    ui.fraWizard1->setVisible(step == 1);
    ui.fraWizard2->setVisible(step == 2);
}

void frmContinuousFeed::cmdNext_Click() {
    if (m_step >= 2) return;
    // A label without a width or a height fits no paper: the size page says what its box takes.
    if (m_step == 0) {
        // Width is tested before height, and the first box that is not above 0 gets the message
        // and the focus while the wizard stays on this page.
        for (const auto &[label, box] : {std::pair{ui.lblLabelWidth, ui.uctxtLabelWidth},
                                         std::pair{ui.lblLabelHeight, ui.uctxtLabelHeight}}) {
            if (box->getValue() > 0) continue;
            // The message names the box by its own caption, already localized, without the
            // shortcut mark and colon: "&Width:" becomes "Width".
            modMSGTemplate::showLayoutSizeMsg(
                label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
            box->setFocus();
            return;
        }
    }
    ++m_step;
    showStep(m_step);
    ui.cmdBack->setVisible(true);
    // With no printer there is nothing to choose here or on the paper page, so the dialog closes
    // with m_exitStatus still false.
    if (m_step == 1 && ui.cboPrinterName->count() == 0) {
        modMessages::showNoPrintersInstalledMsg();
        reject();
        return;
    }
    if (m_step == 2) {
        // This has to come first: it enables or disables Finish, and the choice of default button
        // below depends on that.
        loadPaperSizes();
        ui.cmdNext->setVisible(false);
        ui.cmdFinish->setVisible(true);
        // When no paper fits, Finish is disabled and could take neither Enter nor the focus, so
        // Back gets both.
        QPushButton *next = ui.cmdFinish->isEnabled() ? ui.cmdFinish : ui.cmdBack;
        ui.cmdNext->setDefault(false);
        next->setDefault(true);
        next->setFocus();
    }
}

void frmContinuousFeed::cmdBack_Click() {
    if (m_step <= 0) return;
    --m_step;
    showStep(m_step);
    // These lines undo what entering the paper page did to the buttons. On the way from page 1 to
    // page 0 they change nothing visible.
    ui.cmdNext->setVisible(true);
    ui.cmdFinish->setVisible(false);
    ui.cmdFinish->setDefault(false);
    ui.cmdBack->setDefault(false);
    ui.cmdNext->setDefault(true);
    if (m_step == 0) {
        ui.cmdBack->setVisible(false);
        ui.cmdNext->setFocus();
    }
}

void frmContinuousFeed::loadPaperSizes() {
    // The papers are listed anew at every visit because size or printer may have changed. The
    // earlier choice is kept by its text and picked again below if it is still offered.
    const QString remembered = ui.cboPaperSize->currentText();
    ui.cboPaperSize->clear();
    modLBD::PrinterObject printer;
    if (modLBD::lbdSelectPrinter(printer, ui.cboPrinterName->currentText())) m_printer = printer;
    QStringList numbers, names;
    if (!modLBD::getPapersFittingLabelPitch(m_printer, getLabelWidthValue(), getLabelHeightValue(),
                                            numbers, names) ||
        numbers.isEmpty()) {
        // The list has been cleared and stays empty here, so getSelectedPaperNumber would answer
        // 0; Finish is disabled along with it.
        showNoPaperMatch(true);
        return;
    }
    // The two lists run in parallel, and the loop stops at the shorter one. The paper number
    // travels as the item's data, where getSelectedPaperNumber finds it.
    for (int i = 0; i < numbers.size() && i < names.size(); ++i)
        ui.cboPaperSize->addItem(names.at(i).trimmed(), numbers.at(i).trimmed().toInt());
    showNoPaperMatch(false);
    if (!remembered.isEmpty()) {
        QtListControl list(ui.cboPaperSize);
        modUtilities::selectListItemByText(&list, remembered);
    }
    if (ui.cboPaperSize->currentIndex() < 0) ui.cboPaperSize->setCurrentIndex(0);
    updateLabelsDown();
}

void frmContinuousFeed::showNoPaperMatch(bool noMatch) {
    // The printer chosen on the page before, whichever it is.
    if (noMatch)
        ui.lblNoPaperMatch->setText(modL10::localizeText(
            QStringLiteral("The printer \"{%s}\" does not support a paper size appropriate for "
                           "continuous labels of the specified size."),
            ui.cboPrinterName->currentText()));
    // The paper choice and the message replace each other, and Finish can be used only while there
    // is a paper to choose.
    ui.fraPaper->setVisible(!noMatch);
    ui.cmdFinish->setEnabled(!noMatch);
    ui.lblNoPaperMatch->setVisible(noMatch);
}

int frmContinuousFeed::getSelectedPaperNumber() const {
    const int index = ui.cboPaperSize->currentIndex();
    return index < 0 ? 0 : ui.cboPaperSize->itemData(index).toInt();
}

// Uses the same rounding and division as applyContinuousFeedLayout, so the number shown matches
// the rows Finish will set for that paper. Change both together. A label height that rounds to 0
// leaves the old number standing.
void frmContinuousFeed::updateLabelsDown() {
    double width = 0, height = 0;
    modLBD::getPaperSize(m_printer, static_cast<int16_t>(getSelectedPaperNumber()), width, height);
    const int64_t pitch = wholeNumber(getLabelHeightValue());
    if (pitch == 0) return;
    ui.lblLabelsDownValue->setText(QString::number(wholeNumber(height) / pitch));
}

void frmContinuousFeed::cmdFinish_Click() {
    double width = 0, height = 0;
    // If the paper's size cannot be read, the page becomes 0 by 0 and the layout gets 0 rows, not
    // a count from half-filled values.
    if (!modLBD::getPaperSize(m_printer, static_cast<int16_t>(getSelectedPaperNumber()), width,
                              height))
        width = height = 0;
    // Covers a wizard run without initializeValuesForContinuousFeed, which would have made the
    // copy.
    if (!m_templateInfo) m_templateInfo = std::make_shared<clsTemplateInfo>();
    applyContinuousFeedLayout(*m_templateInfo, getLabelWidthValue(), getLabelHeightValue(), width,
                              height);
    // Set before accept, so whoever waits on the dialog finds it true as soon as the dialog
    // returns.
    m_exitStatus = true;
    accept();
}

void frmContinuousFeed::cmdCancel_Click() {
    m_exitStatus = false;
    // Dropping the copy makes getProductInfo answer null, so edits from a cancelled run cannot be
    // picked up by mistake.
    m_templateInfo.reset();
    reject();
}
