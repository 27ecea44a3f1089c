/*
 * Edits one application identifier with its data and composes both into an element string. The
 * current table row, m_aiSpec, drives everything: it sets the length and character filter of the
 * data box, shows or hides the lot or decimal digit, and decides whether a check character is
 * computed. Setting an element parses it into the boxes, and each later edit of the data
 * recomputes the derived digits unless the event queue is locked. OK settles the decimal digit,
 * checks the data, composes the element and only then accepts. The row may be null after a lookup,
 * so methods test it or rely on a caller that has.
 */
#include "frmUccAIData.h"

#include "barcode/modBarcodeUcc128.h"
#include "barcode/object/clsUccAIDB.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsEventQueue.h"
#include "foundation/modDefaults.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modNumericHandler.h"
#include "foundation/modStringHandler.h"
#include "lwdesigner/controls/modLengthText.h"
#include "modDialogsBarcodes.h"
#include "platform/ui/HelpService.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QTimer>
#include <optional>
#include <utility>

namespace {
constexpr int kHelpContext = 0;
constexpr int kLongestElement = 255;
constexpr int kFilterDigits = 1;
constexpr int kFilterUccCharacters = 9;
} // namespace

frmUccAIData::frmUccAIData(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    // The identifier and its description are GS1's, as the table of identifiers holds them.
    for (QWidget *named : std::initializer_list<QWidget *>{ui.lblApplicationIdentifier,
                                                           ui.lblTagAI_2, ui.ucftUcc128}) {
        named->setProperty("DNTToolTip", true);
        if (named != ui.ucftUcc128) named->setProperty("Tag", QStringLiteral("DNT"));
    }
    connect(ui.cmdAIBrowse, &QPushButton::clicked, this, &frmUccAIData::cmdAIBrowse_Click);
    connect(ui.cmdOK, &QPushButton::clicked, this, &frmUccAIData::cmdOk_Click);
    connect(ui.cmdCancel, &QPushButton::clicked, this, &frmUccAIData::cmdCancel_Click);
    connect(ui.cmdHelp, &QPushButton::clicked, this, &frmUccAIData::cmdHelp_Click);
    connect(ui.txtLotOrDecimal, &QLineEdit::editingFinished, this,
            &frmUccAIData::txtLotOrDecimal_Validate);
    connect(ui.ucftUcc128, &ucFilteredText::textChanged, this,
            &frmUccAIData::ucftUcc128_textChanged);
    // The row has to be chosen before it is shown. The explicit write is needed because the empty
    // element set during initialization returns before it touches the boxes.
    initializeDialogData();
    writeAISpecToUI();
    modL10::localizeForm(this);
}

// The digit box, losing the keyboard as the dialog goes, takes nothing from a dialog half gone.
frmUccAIData::~frmUccAIData() {
    disconnect(ui.txtLotOrDecimal, nullptr, this, nullptr);
}

void frmUccAIData::initializeDialogData() {
    m_eventQueue = std::make_shared<clsEventQueue>();
    // An empty row stands in when there is no table, so the pointer is set even then.
    m_aiSpec = std::make_shared<clsUccAIRow>();
    if (const std::shared_ptr<clsUccAIDB> table = modMisc::getUccAIDB())
        m_aiSpec = table->getAISpec(modDefaults::getDefaultAI());
    setBarcodeData(QString());
    m_exitStatus = false;
}

// The text is stored even when it is too long to be shown, so getBarcodeData can return an element
// the boxes do not display.
void frmUccAIData::setBarcodeData(const QString &element) {
    m_barcodeData = element;
    writeBarcodeDataToUI(element);
}

// Without a table the previous row stays in force; with one, the lookup's result replaces it
// whatever it is.
void frmUccAIData::updateAISpecForAI(const QString &ai) {
    if (const std::shared_ptr<clsUccAIDB> table = modMisc::getUccAIDB())
        m_aiSpec = table->getAISpec(ai);
}

void frmUccAIData::writeBarcodeDataToUI(const QString &element) {
    if (element.isEmpty() || element.size() > kLongestElement) return;
    // While the lock lives, ucftUcc128_textChanged returns at once. The two update calls at the
    // end do its work a single time, when the identifier, digit and data all belong together.
    clsEventLock lock(m_eventQueue);
    // Dropping "(" and splitting at ")" separates the two parts: "(3102)001234" becomes
    // "3102)001234", then "3102" and "001234". A text without ")" gives an identifier and empty
    // data.
    const QStringList pieces =
        modStringHandler::removeCharacter(element, QStringLiteral("(")).split(u')');
    const QString ai = pieces.value(0);
    QString text = pieces.value(1);
    updateAISpecForAI(ai);
    writeAISpecToUI();
    // This comes after writeAISpecToUI, which carries over the digit already in the box; the
    // element's own digit, "2" in 3102, then replaces it.
    if (m_aiSpec && m_aiSpec->containsDecimalInfo()) setUcc128LotOrDecimalText(ai.right(1));
    // The check character is the dialog's to compute: only the data before it is shown.
    if (m_aiSpec && m_aiSpec->getUsesDataCheckDigit()) text = text.left(m_aiSpec->getMaxLen() - 1);
    ui.ucftUcc128->setText(text);
    updateLotNumber();
    updateDataCheckChar();
}

// The format is written before the check and lot digits because it puts the data through the new
// filter, and both digits are computed from what remains.
void frmUccAIData::writeAISpecToUI() {
    if (!m_aiSpec) return;
    writeApplicationIdentifierToUI();
    ui.lblApplicationIdentifier->setToolTip(m_aiSpec->getDescription());
    ui.lblTagAI_2->setText(m_aiSpec->getDescription());
    writeDataFormatToUI();
    updateDataCheckChar();
    updateLotNumber();
}

// Uses m_aiSpec without a test of its own: writeAISpecToUI has already returned when there is
// none.
void frmUccAIData::writeApplicationIdentifierToUI() {
    if (!m_aiSpec->containsLotOrDecimalChar()) {
        ui.lblApplicationIdentifier->setText(m_aiSpec->getAI());
        showLotOrDecimal(false);
        return;
    }
    // The label leaves out the placeholder letter because readBarcodeDataFromUI appends the digit
    // box to it: "310" and "2" give "3102".
    ui.lblApplicationIdentifier->setText(modStringHandler::filterNumbers(m_aiSpec->getAI()));
    // Setting the box to its own text brings a digit left from the previous identifier into the
    // new one's range.
    setUcc128LotOrDecimalText(ui.txtLotOrDecimal->text());
    const bool lot = m_aiSpec->containsLotNumber();
    // A lot digit follows the data; only a decimal place is the user's to type.
    ui.txtLotOrDecimal->setReadOnly(lot);
    ui.txtLotOrDecimal->setFrame(!lot);
    ui.lblTagLot_2->setText(
        lot ? modMisc::localize(QStringLiteral("Calculated Lot Number (x) - 1 digit"))
            : modMisc::localize(QStringLiteral("Decimal Place (y) - 1 digit")));
    ui.txtLotOrDecimal->setToolTip(ui.lblTagLot_2->text());
    showLotOrDecimal(true);
}

void frmUccAIData::showLotOrDecimal(bool visible) {
    ui.txtLotOrDecimal->setVisible(visible);
    ui.lblTagLot_0->setVisible(visible);
    ui.lblTagLot_1->setVisible(visible);
    ui.lblTagLot_2->setVisible(visible);
}

void frmUccAIData::writeDataFormatToUI() {
    if (!m_aiSpec) return;
    // Read before the limit and filter change, so that the user's data can be put back under the
    // new rules.
    const QString kept = ui.ucftUcc128->getText();
    const bool check = m_aiSpec->getUsesDataCheckDigit();
    // The table's length counts the check digit, which is not typed: a maximum of 14 leaves 13
    // characters for the box.
    const int32_t maxLength = check ? m_aiSpec->getMaxLen() - 1 : m_aiSpec->getMaxLen();
    ui.ucftUcc128->setLbwMaxLength(maxLength);
    const bool numeric = m_aiSpec->getIsDataNumeric();
    ui.ucftUcc128->setLbwFilterType(numeric ? kFilterDigits : kFilterUccCharacters);
    QString length;
    if (m_aiSpec->isVariableLen())
        length = modMisc::localize(numeric ? QStringLiteral("Len: {%s} to {%s} digits")
                                           : QStringLiteral("Len: {%s} to {%s} chars"),
                                   {m_aiSpec->getMinLen(), maxLength});
    else
        length = modMisc::localize(numeric ? QStringLiteral("Len: {%s} digits")
                                           : QStringLiteral("Len: {%s} chars"),
                                   {maxLength});
    // The finished length text is wrapped as a whole, so a fixed maximum of 14 reads "Len: 13
    // digits + data check digit" in English.
    if (check) length = modMisc::localize(QStringLiteral("{%s} + data check digit"), {length});
    const QString characters = modMisc::localize(
        numeric ? QStringLiteral("Character set: 0 to 9")
                : QStringLiteral("Character set: Alphanumeric and some punctuation"));
    ui.lblTagData1_2->setText(length + QStringLiteral("\r\n") + characters);
    ui.ucftUcc128->setLbwToolTipText(m_aiSpec->getDescription());
    // Characters outside the new set go; a text longer than the new maximum stays as it is.
    ui.ucftUcc128->setText(kept);
}

// Does nothing for a decimal identifier, whose digit is the user's and must not be overwritten
// when the data changes.
void frmUccAIData::updateLotNumber() {
    if (!m_aiSpec || !m_aiSpec->containsLotNumber()) return;
    setUcc128LotOrDecimalText(
        modBarcodeUcc128::getDefaultLotOrDecimalDigit(ui.ucftUcc128->getText()));
}

void frmUccAIData::setUcc128LotOrDecimalText(const QString &text) {
    if (!m_aiSpec || !m_aiSpec->containsLotOrDecimalChar()) return;
    // The digit is part of the identifier (3102: AI 310y with two decimals), so its range is
    // the identifier family's own, never the data's length range.
    const int32_t low = m_aiSpec->getDigitMin(), high = m_aiSpec->getDigitMax();
    const int32_t value = modNumericHandler::getLongFromString(text);
    // With a range of 0 to 5, an empty text shows 0, "7" shows 5 and "3" stays as it is.
    QString shown = text;
    if (text.isEmpty() || value < low)
        shown = QString::number(low);
    else if (value > high)
        shown = QString::number(high);
    // QLineEdit::setText resets the cursor and the undo history, so an unchanged digit is not
    // written again.
    if (ui.txtLotOrDecimal->text() != shown) ui.txtLotOrDecimal->setText(shown);
    // Remembered as the value to return to when a typed digit is refused, and as the sign that the
    // box holds nothing new.
    m_heldDigit = shown;
}

void frmUccAIData::updateDataCheckChar() {
    if (!m_aiSpec) return;
    const bool check = m_aiSpec->getUsesDataCheckDigit();
    ui.txtDataCheckChar->setVisible(check);
    ui.lblTagDataCheckChar->setVisible(check);
    ui.fraDataCheckChar->setVisible(check);
    if (!check) return;
    const int32_t width = m_aiSpec->getMaxLen() - 1;
    ui.ucftUcc128->setLbwMaxLength(width);
    // Data still being typed is padded with zeros to the full width, so the check character can be
    // shown at every stage. The data box itself is not changed.
    const QString digits =
        modStringHandler::padString(ui.ucftUcc128->getText(), 0, width, modStringHandler::PadZeros);
    ui.txtDataCheckChar->setText(modBarcodeUcc128::getDataCheckDigit(digits));
}

// Runs when the box finishes editing and again from OK. A digit equal to the held one passes at
// once, so a value already settled is not examined twice.
bool frmUccAIData::txtLotOrDecimal_Validate() {
    if (!m_aiSpec || !m_aiSpec->containsDecimalInfo()) return true;
    const QString typed = ui.txtLotOrDecimal->text();
    if (typed == m_heldDigit) return true;
    const int32_t low = m_aiSpec->getDigitMin(), high = m_aiSpec->getDigitMax();
    const std::optional<double> taken = modLengthText::takeNumber(
        typed, low, high, true, QString::number(low), QString::number(high),
        [this] { ui.txtLotOrDecimal->setText(m_heldDigit); });
    if (taken) {
        setUcc128LotOrDecimalText(QString::number(int32_t(*taken)));
        return true;
    }
    // The test uses the copy taken at the start, since the callback may have put the held digit
    // back into the box by now.
    if (typed.trimmed().isEmpty()) {
        ui.txtLotOrDecimal->setText(m_heldDigit);
        return true;
    }
    // Return refused here goes on to the default button in the same turn: it does not act.
    m_digitRefused = true;
    // A zero timer fires once control is back in the event loop, so the flag outlasts a click
    // handled in the same turn and is cleared for the next one.
    QTimer::singleShot(0, this, [this] { m_digitRefused = false; });
    return false;
}

void frmUccAIData::ucftUcc128_textChanged() {
    if (m_eventQueue->areEventsLocked()) return;
    updateLotNumber();
    updateDataCheckChar();
}

bool frmUccAIData::isValidUcc128Data() {
    if (!m_aiSpec) return false;
    // The minimum also counts the check digit: a table minimum of 14 asks for 13 typed characters.
    const int32_t minimum =
        m_aiSpec->getUsesDataCheckDigit() ? m_aiSpec->getMinLen() - 1 : m_aiSpec->getMinLen();
    const QString text = ui.ucftUcc128->getText();
    if (text.isEmpty()) {
        modMessages::showEnterBarcodeDataMsg(QStringLiteral("UCC/EAN 128 Data"));
        return false;
    }
    if (text.size() < minimum) {
        modMessages::showMinimumDataLengthMsg(minimum);
        return false;
    }
    return true;
}

// Composes, for example, "(" + "310" + "2" + ")" + "001234" into "(3102)001234". Passing it to
// setBarcodeData also parses it back into the boxes, where a check character is cut off again and
// recomputed.
void frmUccAIData::readBarcodeDataFromUI() {
    if (!m_aiSpec) return;
    QString ai = ui.lblApplicationIdentifier->text();
    if (m_aiSpec->containsLotOrDecimalChar()) ai += ui.txtLotOrDecimal->text();
    QString element = u'(' + ai + u')' + ui.ucftUcc128->getText();
    if (m_aiSpec->getUsesDataCheckDigit()) element += ui.txtDataCheckChar->text();
    setBarcodeData(element);
}

void frmUccAIData::cmdAIBrowse_Click() {
    if (!modMisc::getUccAIDB() || !m_aiSpec) return;
    const QString chosen = modDialogsBarcodes::showUccAIListDialog(m_aiSpec->getAI());
    // An empty answer means the list was not confirmed, so the current identifier and its data
    // stay untouched.
    if (chosen.isEmpty()) return;
    updateAISpecForAI(chosen);
    writeAISpecToUI();
}

void frmUccAIData::cmdOk_Click() {
    // A decimal place still being typed is taken first, or refused and OK does nothing.
    if (std::exchange(m_digitRefused, false) || !txtLotOrDecimal_Validate()) return;
    if (!isValidUcc128Data()) return;
    readBarcodeDataFromUI();
    m_exitStatus = true;
    accept();
}

void frmUccAIData::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}

void frmUccAIData::cmdHelp_Click() {
    ui::showContextHelp(kHelpContext);
}
