/*
 * Edits one barcode object: its data and data source, symbology, readable text, bars, size and
 * colours. Loading copies the barcode into the controls under an event lock, and reading back
 * copies the controls into a barcode. In between, handlers keep a working copy up to date, because
 * which controls are open depends on what that copy says about its symbology. Editors, frames and
 * labels for fixed data stand in arrays indexed by code type, 0 to 18. OK and Apply validate the
 * data page first and then leave the storing to the base dialog.
 */
#include "frmBarcode.h"

#include "BarcodeDialogRules.h"
#include "barcode/modBarcode.h"
#include "barcode/modBarcodeCode128.h"
#include "barcode/modBarcodeUpcE.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcodeCode128.h"
#include "barcode/object/clsHRTextProperties.h"
#include "barcode/object/modBarcodeData.h"
#include "document/clsDocument.h"
#include "document/clsObject.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "foundation/clsEventLock.h"
#include "foundation/clsPreferences.h"
#include "foundation/modDefaults.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/modColor.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucFilteredText.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "lwdesigner/controls/ucSwatch.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/editors/ucPromptedData.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "lwdesigner/editors/ucSelectDBField.h"
#include "lwdesigner/editors/ucSerializedData.h"
#include "objects/clsPromptedData.h"
#include "objects/clsSerializedData.h"
#include "objects/clsVariableData.h"
#include "platform/uiwidgets/FocusValidation.h"
#include "platform/uiwidgets/modAccessibility.h"
#include "text/modL10.h"
#include "text/modMessages.h"
#include "text/widgets/ucSpinText.h"
#include "ucUcc128Grid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr int32_t kIsbn = 3;
constexpr int32_t kCodabar = 11;
constexpr int32_t kUcc128 = 12;
constexpr int32_t kUpcE = 13;
constexpr int kCounter = 2;

bool isCode128Type(const clsBarcode &barcode) {
    return barcode.getCodeType() == 8 || barcode.getCodeType() == kUcc128;
}

// Null when the barcode's symbology object is of another class, so callers test the result before
// using it.
clsBarcodeCode128 *code128Of(const clsBarcode &barcode) {
    return dynamic_cast<clsBarcodeCode128 *>(barcode.getBarcodeObject().get());
}

// Leaves the current row as it is when no item carries the value; the combo box version below
// falls back to its first item instead.
void selectItemData(QListWidget *list, int data) {
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toInt() == data) {
            list->setCurrentRow(i);
            return;
        }
    }
}

void selectItemData(QComboBox *box, int data) {
    const int index = box->findData(data);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

// An index outside the list clears the selection. The handlers that read such a box back use
// std::max(0, ...), so a cleared selection is stored as 0.
void selectIndex(QComboBox *box, int index) {
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}
} // namespace

frmBarcode::frmBarcode(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    // Fills the arrays of editors that the connecting loops below walk through, so it has to run
    // right after setupUi.
    collectFixedDataFrames();
    // The two links under the database options explain one option each.
    ui.ucHyperlinkDB1->setCaptionControl(ui.ucSelectDBField1->fieldSourceOption(0));
    ui.ucHyperlinkDB2->setCaptionControl(ui.ucSelectDBField1->fieldSourceOption(1));
    // The code sets keep their names; "Auto" is a word.
    ui.cboCode128CodeSet->setItemText(0, modL10::localizeString(ui.cboCode128CodeSet->itemText(0)));
    setPictureColor(ui.picBarcodeForeColor, 0x000000);
    setPictureColor(ui.picBarcodeBackColor, 0xFFFFFF);

    // The form's own load: lists and limits, the barcode's values come with setOriginalObject.
    {
        clsEventLock lock(m_events);
        // A throwaway barcode, switched through the types only to ask each one for its name.
        clsBarcode scratch;
        for (int32_t type = 0; type <= 18; ++type) {
            scratch.setCodeType(type);
            auto *item = new QListWidgetItem(scratch.getBarcodeIdentifier());
            // Sorting by name makes the row number differ from the code type, so the type travels
            // in the item's data, where selectedCodeType finds it.
            item->setData(Qt::UserRole, type);
            ui.lstSymbology->addItem(item);
        }
        ui.lstSymbology->sortItems();
        selectItemData(ui.lstSymbology, 0);
        ui.lstDataSource->setCurrentRow(0);
        ui.cboEan13Ext->setCurrentIndex(0);
        ui.cboCodabarStartChr->setCurrentText(QStringLiteral("A"));
        ui.cboCodabarStopChr->setCurrentText(QStringLiteral("D"));
        ui.ucFontName1->setFontName(modDefaults::getDefaultFontName());
        ui.ucFontSize1->setFontSize(modDefaults::getDefaultFontSize());
        ui.uctfBarWidth->setValues(1, 200, 1, 0, true);
        ui.ucSpinText_BarReduction->initializeValues(0, 50, 1, false);
    }

    for (int32_t type = 0; type <= 18; ++type) {
        if (auto *editor = filteredEditor[type]) {
            // Read out by the caption of the frame it stands in, as the other data boxes are.
            modAccessibility::nameAfter(editor, ui.fraData0);
            // The supplements and Codabar refresh no check digit (they have none).
            if (type != 6 && type != 7 && type != kCodabar)
                connect(editor, &ucFilteredText::textChanged, this,
                        [this] { fixedData_textChanged(); });
        }
        if (auto *editor = scEditor[type]) {
            connect(editor, &ucSCBox::textChanged, this, [this] { fixedData_textChanged(); });
            connect(editor, &ucSCBox::enterPressed, this, [this] { cmdOk_Click(); });
        }
    }
    ui.ucUcc128Data->setEventQueue(m_events);
    connect(ui.ucUcc128Data, &ucUcc128Grid::dataChanged, this, [this] { fixedData_textChanged(); });
    auto *validation = new common::FocusValidation(this);
    for (auto *editor : {ui.ucftIsbn, ui.ucftIssn}) {
        // The focus leaves the box inside the filtered editor.
        QWidget *box = editor->findChild<QLineEdit *>();
        validation->watch(box ? box : editor,
                          [this, editor] { return standardNumber_Validate(editor); });
    }
    // This signal also comes when code changes the row, which is why the handler tests the lock.
    // The activated signal of the combo boxes comes from the user's choice only.
    connect(ui.lstSymbology, &QListWidget::currentRowChanged, this,
            [this] { lstSymbology_Click(); });
    connect(ui.lstDataSource, &QListWidget::currentRowChanged, this,
            [this] { lstDataSource_Click(); });
    connect(ui.cboCode128CodeSet, &QComboBox::activated, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) {
            if (auto *symbology = code128Of(*b))
                symbology->setCode128CodeSet(std::max(0, ui.cboCode128CodeSet->currentIndex()));
            updateCheckDigitLabel(b.get());
        }
    });
    connect(ui.cboEan13Ext, &QComboBox::activated, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) {
            // The extension must be stored before the notes are updated, because the caption and
            // the editor's length are derived from the barcode and not from the list.
            b->getBarcodeProperties()->setEan13Ext(std::max(0, ui.cboEan13Ext->currentIndex()));
            updateExtensionNotes(*b);
        }
    });
    connect(ui.chkIncludeCheckDigit, &QCheckBox::toggled, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) {
            // Showing the check digit in the text depends on including it, so the second check box
            // opens or closes with the first.
            updateShowCheckDigitAvailability(*b);
            updateCheckDigitLabel(b.get());
        }
    });
    connect(ui.chkShowText, &QCheckBox::toggled, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) {
            updateShowCheckDigitAvailability(*b);
            updateShowStartStopBitAvailability(*b);
            updatePreview();
            updateTextStyleAvailability(*b);
            updateTextAlignmentAvailability(*b);
            updateTextPlacementAvailability(*b);
        }
    });
    connect(ui.ImageComboStyle, &QComboBox::activated, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) updateTextAlignmentAvailability(*b);
    });
    // No lock test is needed here: updatePreview only reads the controls and writes to the preview
    // label.
    connect(ui.ucFontName1, &ucFontName::FontNameChanged, this, [this] { updatePreview(); });
    connect(ui.ucFontSize1, &ucFontSize::FontSizeChanged, this, [this] { updatePreview(); });
    connect(ui.ucAngleBox1, &ucAngleBox::angleChanged, this, [this](double angle) {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) b->getBarcodeProperties()->setAngle(angle);
    });
    connect(ui.chkBackTransparent, &QCheckBox::toggled, this, [this] {
        if (locked()) return;
        updateBackColorVisibility();
        updatePreview();
    });
    for (ucSwatch *swatch : {ui.picBarcodeForeColor, ui.picBarcodeBackColor})
        connect(swatch, &ucSwatch::clicked, this, [this, swatch](Qt::MouseButton button) {
            if (button == Qt::LeftButton) pickColor(swatch);
        });
    connect(ui.cboBarRatio, &QComboBox::activated, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode())
            b->getBarcodeProperties()->setBarRatio(getBarRatioFromUI());
    });
    // Unlike activated, this signal also follows a change made by code. When a new symbology makes
    // writeBarWidthToUI select another option outside a lock, that option reaches the working copy
    // through this handler.
    connect(ui.cboBarWidthOption, &QComboBox::currentIndexChanged, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) {
            b->getBarcodeProperties()->setBarWidthOption(
                std::max(0, ui.cboBarWidthOption->currentIndex()));
            updateBarWidthState(*b);
        }
    });
    connectButtons(ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
    ui.ucUcc128Data->setDialogButtons(ui.cmdOk);
}

frmBarcode::~frmBarcode() = default;

// Gives each code type its data editor. Types 8, 14 and 18 take an scEditor and are null in the
// filtered list; type 12 has neither, as its data is typed in the grid.
void frmBarcode::collectFixedDataFrames() {
    fraData = {ui.fraData0, ui.fraData1, ui.fraData2, ui.fraData3};
    filteredEditor = {ui.ucftUpcA,    ui.ucftPostnet, ui.ucftEan13, ui.ucftIsbn, ui.ucftIssn,
                      ui.ucftCode39,  ui.ucftSupp5,   ui.ucftSupp2, nullptr,     ui.ucftStd2Of5,
                      ui.ucftInt2Of5, ui.ucftCodabar, nullptr,      ui.ucftUpcE, nullptr,
                      ui.ucftCode93,  ui.ucftMSI,     ui.ucftEan8,  nullptr};
    scEditor[8] = ui.ucSCCode128;
    scEditor[14] = ui.ucSCCode39FullAScii;
    scEditor[18] = ui.ucSCCode93FullAscii;
    for (int32_t type = 0; type <= 18; ++type) {
        // The name in the form ends in the code type. A frame must exist for every type from 0 to
        // 18, because showFixedDataFrame uses all of them without a null test; the labels are used
        // only for types that have a check digit or an extension.
        fraFixedData[type] = findChild<QWidget *>(QStringLiteral("fraFixedData%1").arg(type));
        lblCheckDigit[type] = findChild<QLabel *>(QStringLiteral("lblCheckDigit%1").arg(type));
        lblExtNote[type] = findChild<QLabel *>(QStringLiteral("lblExtNote%1").arg(type));
        lblChkNote[type] = findChild<QLabel *>(QStringLiteral("lblChkNote%1").arg(type));
    }
}

// ---- The working barcode, load and read-back ----

std::shared_ptr<clsBarcode> frmBarcode::getWorkingBarcode() const {
    // Null before there is a working object, or when it holds something other than a barcode;
    // callers have to allow for that.
    return m_working ? std::dynamic_pointer_cast<clsBarcode>(m_working->getObjectData()) : nullptr;
}

void frmBarcode::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    writeBarcodeToUI(std::dynamic_pointer_cast<clsBarcode>(object));
}

void frmBarcode::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    readBarcodeFromUI(std::dynamic_pointer_cast<clsBarcode>(object));
}

void frmBarcode::writeBarcodeToUI(const std::shared_ptr<clsBarcode> &barcode) {
    if (!barcode) return;
    // Held to the end of the load. Without it, the handlers would react to each control as it is
    // filled and write half-loaded values into the working copy.
    clsEventLock lock(m_events);
    const auto variable = barcode->getVariableData();
    const int source = variable ? variable->getDataSource() : 0;
    // A source outside 0 to 3 has no frame and is shown as 0, fixed data.
    ui.lstDataSource->setCurrentRow(source >= 0 && source <= 3 ? source : 0);
    m_previousDataSource = ui.lstDataSource->currentRow();
    for (int i = 0; i < 4; ++i) fraData[i]->setVisible(i == m_previousDataSource);

    const int32_t codeType = barcode->getCodeType();
    // The list selection comes before showSymbologyInfo, which takes the name for the window title
    // from the current item.
    selectItemData(ui.lstSymbology, codeType);
    m_previousCodeType = codeType;
    showFixedDataFrame(codeType);
    showSymbologyInfo(codeType);

    if (variable) {
        auto document = m_document;
        ui.ucSelectDBField1->setControlData(document, 0, variable->getDBText());
        // The counter and prompt panels edit the working copy's records, so that Cancel leaves
        // the edited barcode as it was.
        const auto working = getWorkingBarcode();
        const auto workingData = working ? working->getVariableData() : nullptr;
        ui.ucSerializedData1->setSerializedData(workingData ? workingData->getSerialDataProperties()
                                                            : nullptr);
        variable->getPromptedDataProperties()->setDataFormat(0);
        if (workingData) workingData->getPromptedDataProperties()->setDataFormat(0);
        ui.ucPromptedData1->setPromptedData(workingData ? workingData->getPromptedDataProperties()
                                                        : nullptr);
        // The fixed editor shows the fixed variable whatever the source: the source's own variable
        // (a default or the counter's first value) would otherwise replace it on OK.
        writeFixedDataToUI(*barcode, barcode->getFormattedData(variable->getFixedInputData(),
                                                               QStringLiteral("-")));
    }
    updateUcc128UsageNote();
    // False shows the stored text settings; a change of symbology passes true and shows the new
    // type's defaults.
    refreshTextControls(*barcode, false);
    const auto &props = barcode->getProperties();
    writeBackColorToUI(*barcode);
    updateBackColorVisibility();
    setPictureColor(ui.picBarcodeForeColor, static_cast<int32_t>(props.getForeColor()));
    // The control takes whole numbers, so a stored 2.6 is shown as 3, and 3 is what is read back.
    ui.ucSpinText_BarReduction->setCurrentValue(
        static_cast<int32_t>(std::lround(props.getBarReduction())));
    const auto &text = props.getHRTextProperties();
    ui.ucFontName1->setFontName(text.getFontName());
    ui.ucFontSize1->setFontSize(static_cast<int>(std::lround(text.getFontSize())));
    ui.ucAngleBox1->setAngle(props.getAngle());
    writeBarRatioToUI(barcode.get());
    writeBarWidthToUI(*barcode);
    writeExtensionTypeToUI(*barcode);
    writeCode128CodeSetToUI(*barcode);
    writeDimensionsToUI(*barcode);
    updatePreview();
}

void frmBarcode::readBarcodeFromUI(const std::shared_ptr<clsBarcode> &barcode) {
    if (!barcode) return;
    const int32_t codeType = selectedCodeType();
    // The type goes first: the extension, the fixed data and the code set read below all depend on
    // what type the barcode has by then.
    if (codeType != barcode->getCodeType()) barcode->setCodeType(codeType);
    barcode->includeCheckDigit(ui.chkIncludeCheckDigit->isChecked());
    readBarcodeProperties(*barcode);
    // Without bounds from the control, the barcode keeps its position and size.
    if (const clsBoundingBox *box = ui.ucDimensions1->getBounds()) {
        barcode->setLeft(box->getX());
        barcode->setTop(box->getY());
        barcode->setWidth(box->getWidth());
        barcode->setHeight(box->getHeight());
    }
    if (const auto variable = barcode->getVariableData()) {
        // Stored whatever the source is, so a fixed text survives while the barcode takes its data
        // from somewhere else.
        variable->setFixedInputData(readFixedDataFromUI(barcode->getCodeType()));
        variable->setDataSource(std::max(0, ui.lstDataSource->currentRow()));
        variable->setDBText(ui.ucSelectDBField1->getDBText());
        // The counter and prompt panels edit the working copy's own records. When that copy is
        // being read into, both pointers are the same and nothing needs copying; any other barcode
        // gets the values assigned.
        if (const clsSerializedData *serial = ui.ucSerializedData1->getSerializedData())
            if (serial != variable->getSerialDataProperties())
                variable->getSerialDataProperties()->assignObject(*serial);
        if (const clsPromptedData *prompted = ui.ucPromptedData1->getPromptedData())
            if (prompted != variable->getPromptedDataProperties())
                variable->getPromptedDataProperties()->assignObject(*prompted);
    }
    barcode->getBarcodeProperties()->setAngle(ui.ucAngleBox1->getAngle());
    readCode128CodeSetFromUI(*barcode);
}

void frmBarcode::readBarcodeProperties(clsBarcode &barcode) {
    auto props = barcode.getBarcodeProperties();
    auto &text = props->getHRTextProperties();
    text.setFontName(ui.ucFontName1->getFontName());
    text.setFontSize(static_cast<float>(ui.ucFontSize1->getFontSize()));
    props->setBarRatio(getBarRatioFromUI());
    props->setBarWidthOption(std::max(0, ui.cboBarWidthOption->currentIndex()));
    props->setBarWidth(ui.uctfBarWidth->getValue());
    props->setEan13Ext(getExtensionTypeFromUI(barcode));
    // Transparency has no field of its own: it is stored as the reserved colour in place of the
    // swatch's colour.
    props->setBackColor(ui.chkBackTransparent->isChecked() ? modColor::reservedColor
                                                           : pictureColor(ui.picBarcodeBackColor));
    props->setForeColor(pictureColor(ui.picBarcodeForeColor));
    props->setBarReduction(ui.ucSpinText_BarReduction->getCurrentValue());
    text.setTextDisplayed(ui.chkShowText->isChecked());
    text.setShowCheckdigit(ui.chkShowCheckdigit->isChecked());
    text.setShowStartStopBit(ui.chkShowStopBit->isChecked());
    text.setTextStyle(std::max(0, ui.ImageComboStyle->currentIndex()));
    text.setTextPlacement(std::max(0, ui.cboPlacement->currentIndex()));
    text.setTextAlignment(std::max(0, ui.cboAlignment->currentIndex()));
}

// ---- Data page ----

QString frmBarcode::readFixedDataFromUI(int32_t codeType) const {
    if (codeType < 0 || codeType > 18) return QString();
    // Start and stop characters are part of the data: start A, digits 123 and stop D give "A123D".
    // With an empty editor the result is still "AD", so an emptiness test has to look at the
    // editor itself.
    if (codeType == kCodabar)
        return ui.cboCodabarStartChr->currentText() + filteredEditor[kCodabar]->getText() +
               ui.cboCodabarStopChr->currentText();
    if (codeType == kUcc128) return readUcc128DataFromGrid();
    if (scEditor[codeType]) return scEditor[codeType]->getText();
    if (filteredEditor[codeType]) return filteredEditor[codeType]->getText();
    return QString();
}

void frmBarcode::writeFixedDataToUI(const clsBarcode &barcode, const QString &value) {
    // Comes before the text is written, so that the editor's length limit already fits the type
    // and its extension.
    updateExtensionNotes(barcode);
    const int32_t codeType = barcode.getCodeType();
    const QString shown = modBarcodeDialogRules::fixedEditorText(barcode, value);
    // Null means that the data does not suit this symbology or is empty, and the editor keeps what
    // it shows.
    if (shown.isNull()) return;
    if (codeType == kCodabar) {
        const auto [start, stop] = modBarcodeDialogRules::codabarStartStop(value);
        ui.cboCodabarStartChr->setCurrentText(start);
        ui.cboCodabarStopChr->setCurrentText(stop);
        filteredEditor[kCodabar]->setText(shown);
    } else if (codeType == kUcc128) {
        writeUcc128DataToGrid(shown);
    } else if (codeType >= 0 && codeType <= 18 && scEditor[codeType]) {
        scEditor[codeType]->insertText(shown);
        scEditor[codeType]->box()->clearUndo(); // the stored data is where Ctrl+Z stops
    } else if (codeType >= 0 && codeType <= 18 && filteredEditor[codeType]) {
        filteredEditor[codeType]->setText(shown);
    }
}

void frmBarcode::writeUcc128DataToGrid(const QString &value) {
    ui.ucUcc128Data->writeUcc128DataToGrid(value);
}

QString frmBarcode::readUcc128DataFromGrid() const {
    return ui.ucUcc128Data->readUcc128DataFromGrid();
}

bool frmBarcode::noUcc128DataSpecified() const {
    return ui.ucUcc128Data->noUcc128DataSpecified();
}

bool frmBarcode::isSufficientUcc128DataSpecified() const {
    return ui.ucUcc128Data->isSufficientUcc128DataSpecified();
}

void frmBarcode::fixedData_textChanged() {
    if (locked()) return;
    // The result may be null; updateCheckDigitLabel then does nothing.
    const auto b = getWorkingBarcode();
    updateCheckDigitLabel(b.get());
}

void frmBarcode::updateCheckDigitLabel(const clsBarcode *barcode) {
    // Types without a check digit leave here, so the label below has to exist only for types that
    // have one.
    if (!barcode || !barcode->isCheckDigitAvailable()) return;
    const int32_t codeType = barcode->getCodeType();
    if (codeType < 0 || codeType > 18) return;
    // No data has no check digit (the symbology would compute one of its start code alone).
    const QString typed = readFixedDataFromUI(codeType);
    lblCheckDigit[codeType]->setText(ui.chkIncludeCheckDigit->isChecked() && !typed.isEmpty()
                                         ? barcode->getCheckDigit(typed)
                                         : QStringLiteral(" "));
}

// False means refused, after isEncodable has shown the reason. An accepted number is rewritten in
// its hyphenated form, but only when that differs from what was typed, so that an already
// formatted number is not set again.
bool frmBarcode::standardNumber_Validate(ucFilteredText *editor) {
    const auto b = getWorkingBarcode();
    if (!b) return true;
    const QString typed = editor->getText();
    // A short number is completed with zeros in front, as ever; one with all its digits or
    // more must be the symbol's as it stands (an ISBN-13 becomes its nine digits).
    if (modStringHandler::filterNumbers(typed).size() >= b->getMaximumLengthOfCode() &&
        !isEncodable(*b, typed))
        return false;
    const QString formatted = b->getFormattedData(typed, QStringLiteral("-"));
    if (formatted != typed) {
        editor->setText(formatted);
        updateCheckDigitLabel(b.get());
    }
    return true;
}

void frmBarcode::updateUcc128UsageNote() {
    // Looks at the working copy and not at the list, so after a change of symbology it gives the
    // right answer only once setCodeType has run.
    const auto b = getWorkingBarcode();
    const bool shown = b && b->getCodeType() == kUcc128;
    ui.lblUcc128Usage->setVisible(shown);
    ui.ucHyperlinkUcc128Usage->setVisible(shown);
}

void frmBarcode::showFixedDataFrame(int32_t codeType) {
    // Only one frame stays visible. The stack switches by page, and the page is the frame's parent
    // widget, so frames that share a page are told apart by their visibility alone.
    for (int32_t t = 0; t <= 18; ++t) fraFixedData[t]->setVisible(t == codeType);
    if (codeType >= 0 && codeType <= 18)
        ui.stkFixedData->setCurrentWidget(fraFixedData[codeType]->parentWidget());
}

void frmBarcode::lstDataSource_Click() {
    const int index = ui.lstDataSource->currentRow();
    // During a load, or when the row did not change, only the row is remembered, so that the next
    // real change hides the right frame.
    if (locked() || index == m_previousDataSource || index < 0) {
        m_previousDataSource = index;
        return;
    }
    if (m_previousDataSource >= 0 && m_previousDataSource < 4)
        fraData[m_previousDataSource]->hide();
    if (index < 4) fraData[index]->show();
    // The barcode is not touched here: the chosen source is taken from the list when the controls
    // are read back.
    m_previousDataSource = index;
    updateUcc128UsageNote();
}

bool frmBarcode::isValidDataPage() {
    // Only fixed data is checked here; what the other sources deliver is not known from this
    // page's editors. A failure brings up the first tab, where the data is typed.
    if (ui.lstDataSource->currentRow() != 0) return true;
    if (isValidFixedData()) return true;
    ui.SSTab1->setCurrentIndex(0);
    return false;
}

// Tells the user what is wrong before it returns false, except when there is no working barcode,
// which is refused without a message. The text comes from the controls, while the rules come from
// the working copy, whose type and code set the handlers keep current.
bool frmBarcode::isValidFixedData() {
    const auto b = getWorkingBarcode();
    if (!b) return false;
    const int32_t codeType = selectedCodeType();
    const QString typed = readFixedDataFromUI(codeType);
    switch (codeType) {
    case 8: {
        if (typed.isEmpty()) {
            modMessages::showEnterBarcodeDataMsg(b->getBarcodeIdentifier());
            return false;
        }
        const QString refined = b->getFormattedData(typed, QStringLiteral("-"));
        // The formatted text must equal the typed one exactly. If formatting drops or changes a
        // character, the chosen code set cannot take the data as typed, and the message names that
        // set.
        if (refined.isEmpty() || refined != typed) {
            const auto *symbology = code128Of(*b);
            modMessages::showInvalidCode128DataMsg(symbology ? symbology->getCode128CodeSet() : 0);
            return false;
        }
        return true;
    }
    case kUcc128:
        // An empty grid and an incomplete one get the same message.
        if (noUcc128DataSpecified() || !isSufficientUcc128DataSpecified()) {
            modMessages::showVerifyUcc128DataMsg();
            return false;
        }
        return true;
    case kUpcE:
        // The digits are tested as a UPC-A number first, because only some of those can be
        // shortened to UPC-E; an empty result means this one cannot. What passes still has to be
        // encodable.
        if (modBarcodeUpcE::compressUpcAData(typed).isEmpty()) {
            modMessages::showUpcEProductCodeMsg(b->getBarcodeIdentifier());
            return false;
        }
        return isEncodable(*b, typed);
    case kCodabar:
        // Tests the digits alone, as the combined text always carries the start and stop
        // characters and would not look empty.
        if (filteredEditor[kCodabar]->getText().isEmpty()) {
            modMessages::showEnterBarcodeDataMsg(b->getBarcodeIdentifier());
            return false;
        }
        return isEncodable(*b, typed);
    default:
        if (typed.isEmpty()) {
            modMessages::showEnterBarcodeDataMsg(b->getBarcodeIdentifier());
            return false;
        }
        return isEncodable(*b, typed);
    }
}

// The check the prompt and the print run make too: nothing is printed but the data as given.
bool frmBarcode::isEncodable(const clsBarcode &barcode, const QString &typed) {
    // The check answers with a reason, so an empty reason is the good case; a refusal is shown to
    // the user here, and callers add no message of their own.
    const QString reason = modBarcodeData::whyNotEncodable(barcode, typed);
    if (reason.isEmpty()) return true;
    modMessages::showInvalidBarcodeDataMsg(barcode.getBarcodeIdentifier(), reason);
    return false;
}

// ---- Code type page ----

int32_t frmBarcode::selectedCodeType() const {
    // No selection also gives 0, which is a real code type. Code that must tell the two apart
    // tests currentItem itself, as lstSymbology_Click and savePreferences do.
    const auto *item = ui.lstSymbology->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void frmBarcode::showSymbologyInfo(int32_t codeType) {
    ui.lblSymbologyInfo->setText(modBarcodeDialogRules::getBarcodeSymbologyInfoString(codeType));
    const auto *item = ui.lstSymbology->currentItem();
    setWindowTitle(modL10::localizeText(QStringLiteral("Barcode Properties: {%s}"),
                                        item ? item->text() : QString()));
}

void frmBarcode::lstSymbology_Click() {
    const int32_t codeType = selectedCodeType();
    // While the dialog loads, or when the type is the same, the type is only remembered; the
    // controls are left to the loading code.
    if (locked() || !ui.lstSymbology->currentItem() || codeType == m_previousCodeType) {
        m_previousCodeType = codeType;
        return;
    }
    showFixedDataFrame(codeType);
    m_previousCodeType = codeType;
    showSymbologyInfo(codeType);
    const auto b = getWorkingBarcode();
    if (!b) return;
    // Must come before the updates below: they ask the working copy which ratios, widths,
    // extensions and text options its type allows.
    b->setCodeType(codeType);
    writeBarRatioToUI(b.get());
    writeBarWidthToUI(*b);
    updateDimensionAvailability(*b);
    updateExtensionNotes(*b);
    writeExtensionTypeToUI(*b);
    writeCode128CodeSetToUI(*b);
    // True replaces the readable-text settings with the new symbology's defaults, since the old
    // choices may not exist there.
    refreshTextControls(*b, true);
    updateUcc128UsageNote();
}

void frmBarcode::writeExtensionTypeToUI(const clsBarcode &barcode) {
    clsEventLock lock(m_events);
    const bool family = barcode.isEan13Type();
    ui.lblExtensionType->setVisible(family);
    ui.cboEan13Ext->setVisible(family);
    // A type without extensions shows item 0, although the list is hidden, so no leftover choice
    // from the previous type remains.
    selectIndex(ui.cboEan13Ext, family ? barcode.getProperties().getEan13Ext() : 0);
}

int32_t frmBarcode::getExtensionTypeFromUI(const clsBarcode &barcode) const {
    const int index = ui.cboEan13Ext->currentIndex();
    // A type outside the EAN-13 family gives 0 whatever the hidden list holds.
    return index >= 0 && barcode.isEan13Type() ? index : 0;
}

void frmBarcode::updateExtensionNotes(const clsBarcode &barcode) {
    // Past this line both note labels and the code type's place in the arrays are used without a
    // test, so every type for which isEan13Type holds needs its labels in the form.
    if (!barcode.isEan13Type()) return;
    const int32_t codeType = barcode.getCodeType();
    const QString caption = modBarcode::getExtensionCaption(barcode.getProperties().getEan13Ext());
    auto *editor = filteredEditor[codeType];
    if (editor) {
        int length = static_cast<int>(barcode.getDefaultData().size());
        // For this type fixedEditorText drops a leading 0, so the editor gets one place fewer than
        // the default data has.
        if (codeType == kUpcE) --length;
        // A book's number without an add-on may be typed or pasted in its 13-digit form, hyphens
        // and all ("978-0-306-40615-7"): the editor keeps it whole to group its nine digits.
        if (codeType == kIsbn && barcode.getProperties().getAddOnDigits() == 0)
            length = std::max(length, 17);
        // The 17 is the length of the hyphenated sample above; other cases keep the length of the
        // default data.
        editor->setLbwMaxLength(length);
    }
    lblExtNote[codeType]->setText(caption);
    lblExtNote[codeType]->setVisible(!caption.isEmpty());
    lblChkNote[codeType]->setVisible(!caption.isEmpty());
    updateTextAlignmentAvailability(barcode);
}

void frmBarcode::writeCode128CodeSetToUI(const clsBarcode &barcode) {
    clsEventLock lock(m_events);
    // Other symbologies have no code set, so the hidden list keeps its last selection.
    if (const auto *symbology = code128Of(barcode))
        selectIndex(ui.cboCode128CodeSet, symbology->getCode128CodeSet());
    ui.lblCode128CodeSet->setVisible(isCode128Type(barcode));
    ui.cboCode128CodeSet->setVisible(isCode128Type(barcode));
}

void frmBarcode::readCode128CodeSetFromUI(clsBarcode &barcode) {
    if (!isCode128Type(barcode)) return;
    if (auto *symbology = code128Of(barcode))
        symbology->setCode128CodeSet(std::max(0, ui.cboCode128CodeSet->currentIndex()));
}

// ---- Readable text ----

void frmBarcode::writeHRTextPropertiesToUI(const clsBarcode &barcode, bool useDefaults) {
    clsEventLock lock(m_events);
    const auto &text = barcode.getProperties().getHRTextProperties();
    const bool available = barcode.isCheckDigitAvailable();
    // With useDefaults the text is switched on and the symbology's own defaults are shown;
    // otherwise the stored settings are, as far as the symbology allows them.
    ui.chkShowText->setChecked(useDefaults || text.isTextDisplayed());
    ui.chkIncludeCheckDigit->setChecked(
        available &&
        (useDefaults ? barcode.isCheckDigitPresentByDefault() : barcode.isCheckDigitIncluded()));
    const bool switchable = barcode.isShowCheckDigitInHRTextAvailable();
    // Three cases: without a check digit, or when it can neither be switched nor is part of the
    // text, the box is clear. When it is always part of the text and cannot be switched, the box
    // is ticked whatever is stored. Only a switchable one follows the stored setting.
    if (!available || (!switchable && !barcode.isCheckDigitIncludedInHRText()))
        ui.chkShowCheckdigit->setChecked(false);
    else
        ui.chkShowCheckdigit->setChecked(useDefaults || !switchable || text.getShowCheckdigit());
    ui.chkShowStopBit->setChecked(barcode.isShowStartStopBitInHRTextAvailable() &&
                                  (useDefaults || text.getShowStartStopBit()));
    const int style = useDefaults || !barcode.isTextStyleAvailable() ? barcode.getDefaultTextStyle()
                                                                     : text.getTextStyle();
    selectIndex(ui.ImageComboStyle, style);
    int alignment = barcode.getDefaultTextAlignment();
    if (!useDefaults) {
        // Reads the style from the list, so the style must have been selected above. The stored
        // alignment counts for style 0, and for style 1 only if the symbology allows it there or
        // an EAN-13 type has an extension. For example, style 1 on an EAN-13 type with extension 0
        // shows the default alignment unless the symbology allows its own.
        const int selectedStyle = ui.ImageComboStyle->currentIndex();
        if (selectedStyle == 0 ||
            (selectedStyle == 1 &&
             (barcode.isTextAlignmentAvailableForExtendedStyle() ||
              (barcode.isEan13Type() && barcode.getProperties().getEan13Ext() != 0))))
            alignment = text.getTextAlignment();
    }
    selectIndex(ui.cboAlignment, alignment);
    selectIndex(ui.cboPlacement, useDefaults || !barcode.isTextPlacementAvailable()
                                     ? barcode.getDefaultTextPlacement()
                                     : text.getTextPlacement());
}

void frmBarcode::refreshTextControls(const clsBarcode &barcode, bool useDefaults) {
    // Values first, availability second: the update methods read the check boxes and the style
    // list that this call has just set, and the check digit label depends on the include box.
    writeHRTextPropertiesToUI(barcode, useDefaults);
    updateIncludeCheckDigitAvailability(barcode);
    updateShowCheckDigitAvailability(barcode);
    updateShowStartStopBitAvailability(barcode);
    updateTextStyleAvailability(barcode);
    updateTextAlignmentAvailability(barcode);
    updateTextPlacementAvailability(barcode);
    updateCheckDigitLabel(&barcode);
    updatePreview();
}

void frmBarcode::updateIncludeCheckDigitAvailability(const clsBarcode &barcode) {
    // A mandatory check digit leaves the box ticked but closed, and a symbology without one leaves
    // it clear and closed.
    ui.chkIncludeCheckDigit->setEnabled(barcode.isCheckDigitAvailable() &&
                                        barcode.isCheckDigitOptional());
    ui.ucHyperlinkIncludeCheckDigit->setVisible(true);
}

void frmBarcode::updateShowCheckDigitAvailability(const clsBarcode &barcode) {
    // Only the box's availability changes. Its tick stays and is still read back by
    // readBarcodeProperties, so hiding the text and showing it again loses nothing.
    ui.chkShowCheckdigit->setEnabled(
        barcode.isCheckDigitAvailable() && ui.chkIncludeCheckDigit->isChecked() &&
        barcode.isShowCheckDigitInHRTextAvailable() && ui.chkShowText->isChecked() &&
        barcode.isCheckDigitIncludedInHRText());
    ui.ucHyperlinkShowCheckDigit->setVisible(true);
}

void frmBarcode::updateShowStartStopBitAvailability(const clsBarcode &barcode) {
    ui.chkShowStopBit->setEnabled(barcode.isShowStartStopBitInHRTextAvailable() &&
                                  ui.chkShowText->isChecked());
    ui.ucHyperlinkShowStopBit->setVisible(true);
}

void frmBarcode::updateTextStyleAvailability(const clsBarcode &barcode) {
    const bool on = ui.chkShowText->isChecked() && barcode.isTextStyleAvailable();
    ui.lblTextStyle->setEnabled(on);
    ui.ImageComboStyle->setEnabled(on);
}

void frmBarcode::updateTextPlacementAvailability(const clsBarcode &barcode) {
    const bool on = ui.chkShowText->isChecked() && barcode.isTextPlacementAvailable();
    ui.lblPlacement->setEnabled(on);
    ui.cboPlacement->setEnabled(on);
}

void frmBarcode::updateTextAlignmentAvailability(const clsBarcode &barcode) {
    const bool shown = ui.chkShowText->isChecked();
    // Style 1 fixes the alignment unless the symbology makes an exception or an EAN-13 type
    // carries an extension. A symbology without a choice of styles is never held back by the style
    // list.
    const bool open = !barcode.isTextStyleAvailable() || ui.ImageComboStyle->currentIndex() != 1 ||
                      barcode.isTextAlignmentAvailableForExtendedStyle() ||
                      (barcode.isEan13Type() && barcode.getProperties().getEan13Ext() != 0);
    // A closed list must not keep an alignment that the style rules out, because
    // readBarcodeProperties reads it even when it is disabled.
    if (shown && !open) selectIndex(ui.cboAlignment, barcode.getDefaultTextAlignment());
    ui.lblAlignment->setEnabled(shown && open);
    ui.cboAlignment->setEnabled(shown && open);
}

// ---- Bars and dimensions ----

void frmBarcode::writeBarRatioToUI(const clsBarcode *barcode) {
    clsEventLock lock(m_events);
    // The list is rebuilt each time, since the ratios offered depend on the code type.
    ui.cboBarRatio->clear();
    const int32_t codeType = barcode ? barcode->getCodeType() : 0;
    for (const auto &[text, tenths] : modBarcodeDialogRules::barRatioItems(codeType))
        ui.cboBarRatio->addItem(text, tenths);
    if (!barcode) {
        ui.cboBarRatio->setCurrentIndex(0);
        return;
    }
    const bool allowed = barcode->isBarRatioAllowed();
    ui.lblBarRatio->setEnabled(allowed);
    ui.cboBarRatio->setEnabled(allowed);
    // The item is found by its tenths. A stored 3.5 gives 35, which no item has, so the first one,
    // 2.0 : 1, is selected.
    selectItemData(ui.cboBarRatio, modBarcodeDialogRules::barRatioSelection(
                                       codeType, allowed, barcode->getProperties().getBarRatio()));
}

double frmBarcode::getBarRatioFromUI() const {
    // The fallback when nothing is selected; otherwise item data 25 gives 2.5.
    if (ui.cboBarRatio->currentIndex() < 0) return 3.0;
    return ui.cboBarRatio->currentData().toInt() / 10.0;
}

void frmBarcode::writeBarWidthToUI(const clsBarcode &barcode) {
    const bool constant = barcode.isBarWidthConstant();
    // Set before updateBarWidthState is called, which takes the enabled state as part of its
    // answer.
    ui.cboBarWidthOption->setEnabled(!constant);
    ui.lblBarWidth->setEnabled(!constant);
    selectIndex(ui.cboBarWidthOption, constant ? 1 : barcode.getProperties().getBarWidthOption());
    ui.uctfBarWidth->setValue(barcode.getProperties().getBarWidth());
    updateBarWidthState(barcode);
}

void frmBarcode::updateBarWidthState(const clsBarcode &barcode) {
    // A symbology of constant bar width also shows option 1, but in a disabled list. Testing the
    // enabled state keeps the width box hidden there, where the user has nothing to choose.
    const bool fixed =
        ui.cboBarWidthOption->currentIndex() == 1 && ui.cboBarWidthOption->isEnabled();
    ui.uctfBarWidth->setVisible(fixed);
    // With a bar width typed by the user the overall width is not free as well, so its box is
    // closed.
    ui.ucDimensions1->enableWidth(fixed ? false : !barcode.isBarWidthConstant());
}

void frmBarcode::updateDimensionAvailability(const clsBarcode &barcode) {
    ui.ucDimensions1->enableWidth(!barcode.isBarWidthConstant());
    ui.ucDimensions1->enableHeight(!barcode.isBarHeightConstant());
}

void frmBarcode::writeDimensionsToUI(const clsBarcode &barcode) {
    // Without a bounding box the size controls keep their values, but their availability is still
    // set.
    if (const auto box = barcode.getPhysicalBoundingBox())
        ui.ucDimensions1->setValues(displayUnit(), *box);
    updateDimensionAvailability(barcode);
}

// ---- Colours and preview ----

void frmBarcode::writeBackColorToUI(const clsBarcode &barcode) {
    const int32_t back = barcode.getProperties().getBackColor();
    const bool transparent = back == modColor::reservedColor;
    ui.chkBackTransparent->setChecked(transparent);
    // The reserved colour is no real colour, so the swatch keeps its last one, which appears again
    // when transparency is switched off.
    if (!transparent) setPictureColor(ui.picBarcodeBackColor, back);
}

void frmBarcode::updateBackColorVisibility() {
    ui.picBarcodeBackColor->setVisible(!ui.chkBackTransparent->isChecked());
}

void frmBarcode::setPictureColor(ucSwatch *picture, int32_t color) {
    // The stored number is kept as a property, because pictureColor reads it back from there; the
    // palette is only what the user sees. A value of 0x0000FF is shown as pure red.
    picture->setProperty("lbwColor", color);
    // Stored colours hold red in the low byte.
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window,
                     QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    picture->setPalette(palette);
}

int32_t frmBarcode::pictureColor(const ucSwatch *picture) const {
    return picture->property("lbwColor").toInt();
}

void frmBarcode::pickColor(ucSwatch *picture) {
    // Changes the swatch only; the barcode receives the colour when the controls are read back.
    setPictureColor(picture, modDialogs::showColorsDialog(pictureColor(picture)));
    updatePreview();
}

void frmBarcode::updatePreview() {
    QFont font = ui.lblPreview->font();
    font.setFamily(ui.ucFontName1->getFontName());
    // A font needs a point size above 0, so while the size box holds none the preview keeps its
    // previous size.
    if (ui.ucFontSize1->getFontSize() > 0) font.setPointSize(ui.ucFontSize1->getFontSize());
    ui.lblPreview->setFont(font);
    ui.lblPreview->setText(ui.chkShowText->isChecked() ? QStringLiteral("ABC123") : QString());
    QPalette palette = ui.lblPreview->palette();
    const auto qcolor = [](int32_t c) {
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    palette.setColor(QPalette::WindowText, qcolor(pictureColor(ui.picBarcodeForeColor)));
    // A transparent background is previewed in the dialog's own window colour. The qualifier this
    // is needed because the local palette hides the method of that name.
    palette.setColor(QPalette::Window, ui.chkBackTransparent->isChecked()
                                           ? this->palette().color(QPalette::Window)
                                           : qcolor(pictureColor(ui.picBarcodeBackColor)));
    ui.lblPreview->setPalette(palette);
}

// ---- OK, Apply and the preferences ----

void frmBarcode::cmdOk_Click() {
    // A refusal by the data page, or by the counter panel when the counter is the source, ends
    // here and the dialog stays open with nothing stored.
    if (!isValidDataPage()) return;
    if (ui.lstDataSource->currentRow() == kCounter && !ui.ucSerializedData1->proceedWithData())
        return;
    PropertyDialog::cmdOk_Click();
    // Comes last because it looks at the original object, not the working copy. It only warns; the
    // accepted values stay.
    if (crossesLabelEdge()) modMessages::showBarcodeLargerThanLabelMsg();
}

// The symbol as it prints (its box fitted to its data) runs past the label's outline on some
// side, where the print cuts it off.
bool frmBarcode::crossesLabelEdge() const {
    const auto original = getOriginalObject();
    const auto barcode =
        original ? std::dynamic_pointer_cast<clsBarcode>(original->getObjectData()) : nullptr;
    const auto document = getDocument();
    const auto page = document ? document->getPageSettings() : nullptr;
    const auto stock = page ? page->getTemplateInfo() : nullptr;
    const auto outline = stock ? stock->getOutlineObject() : nullptr;
    // Without a barcode or a label outline there is nothing to compare, which counts as not
    // crossing.
    if (!barcode || !outline) return false;
    // The fitting changes the size, so it is done on a copy and the document's barcode keeps its
    // own box.
    clsBarcode fitted;
    fitted.assignObject(*barcode);
    fitted.fitSizeToData(fitted.getStaticData());
    const auto box = fitted.getBoundingBox();
    if (!box) return false;
    const double left = box->getX(), top = box->getY();
    // Touching the edge is allowed: a box from 10 with width 90 ends at 100 and fits a label 100
    // wide, while a width of 91 crosses it.
    return left < 0 || top < 0 || left + box->getWidth() > outline->getLabelWidth() ||
           top + box->getHeight() > outline->getLabelHeight();
}

void frmBarcode::cmdApply_Click() {
    // The same checks as for OK, but without the warning about the label's edge.
    if (!isValidDataPage()) return;
    if (ui.lstDataSource->currentRow() == kCounter && !ui.ucSerializedData1->proceedWithData())
        return;
    PropertyDialog::cmdApply_Click();
}

void frmBarcode::savePreferences() {
    const auto preferences = modMisc::getPreferences();
    // Without a selected symbology nothing is saved, as selectedCodeType would report 0 and that
    // would be stored as the user's choice.
    if (!preferences || !ui.lstSymbology->currentItem()) return;
    preferences->setBarcodeType(selectedCodeType());
    preferences->setEan13Ext(std::max(0, ui.cboEan13Ext->currentIndex()));
    preferences->setCode128CodeSet(std::max(0, ui.cboCode128CodeSet->currentIndex()));
    preferences->setBarRatio(getBarRatioFromUI());
    preferences->setBarWidth(ui.uctfBarWidth->getValue());
    preferences->setBarWidthOption(std::max(0, ui.cboBarWidthOption->currentIndex()));
    preferences->setBarReduction(ui.ucSpinText_BarReduction->getCurrentValue());
    preferences->setBarcodeFontName(ui.ucFontName1->getFontName());
    preferences->setBarcodeFontSize(ui.ucFontSize1->getFontSize());
    preferences->setForegroundColor(pictureColor(ui.picBarcodeForeColor));
    // The swatch's colour is saved even when the background is transparent; the transparency
    // itself is not passed on here.
    preferences->setBackgroundColor(pictureColor(ui.picBarcodeBackColor));
}
