/*
 * Loads a 2D barcode object into the dialog's controls, follows the user's picks in a working
 * copy, and writes the controls back into a barcode object. Loading runs under an event lock, so
 * filling the controls does not count as a pick. Reading back sets the code type first, because
 * the option and size steps after it depend on the symbology the barcode then holds. OK and Apply
 * check the data through the same path: fixed data is encoded by the working copy, and the error
 * correction and size controls are then reloaded from it.
 */
#include "frmBarcode2d.h"
#include "text/modL10.h"

#include "barcode/clsBarcode2dDataMatrix.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "barcode/object/clsBarcode2d.h"
#include "document/IDocumentDBSettings.h"
#include "document/clsDocument.h"
#include "document/clsObject.h"
#include "document/clsPageSettings.h"
#include "document/clsTemplateInfo.h"
#include "foundation/clsEventLock.h"
#include "foundation/modMisc.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/modColor.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/editors/ucPromptedData.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "lwdesigner/editors/ucSelectDBField.h"
#include "lwdesigner/editors/ucSerializedData.h"
#include "objects/clsPromptedData.h"
#include "objects/clsSerializedData.h"
#include "objects/clsVariableData.h"
#include "text/modMessages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace {
// These values are also the positions in fraSymbologyDescription and fraSymbologyOptions and the
// item data of lstSymbology, so the three must change together.
constexpr int32_t kPdf417 = 0;
constexpr int32_t kDataMatrix = 1;

// Red is in the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue. Bits above the low 24
// are ignored.
QColor toQColor(int32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The inverse of toQColor; alpha is dropped. Red 255, green 128, blue 0 gives 255 + 32768 = 33023.
int32_t fromQColor(const QColor &color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Null when the barcode holds another symbology. Callers use that null as the test for whether the
// PDF417 options apply; dataMatrixOf serves the same way for Data Matrix.
std::shared_ptr<clsBarcode2dPdf417> pdf417Of(const clsBarcode2d &barcode) {
    return std::dynamic_pointer_cast<clsBarcode2dPdf417>(barcode.getBarcodeObject());
}
std::shared_ptr<clsBarcode2dDataMatrix> dataMatrixOf(const clsBarcode2d &barcode) {
    return std::dynamic_pointer_cast<clsBarcode2dDataMatrix>(barcode.getBarcodeObject());
}
} // namespace

// The lists are filled and the starting state is set before the handlers are connected, as the
// handlers look up list positions that must already exist.
frmBarcode2d::frmBarcode2d(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    // The position here is the list position in lstDataSource and also the number stored as the
    // barcode's data source.
    fraData = {ui.fraData0, ui.fraData1, ui.fraData2, ui.fraData3};
    // The two links under the database options explain one option each.
    ui.ucHyperlink1->setCaptionControl(ui.ucSelectDBField1->fieldSourceOption(0));
    ui.ucHyperlink2->setCaptionControl(ui.ucSelectDBField1->fieldSourceOption(1));
    fraSymbologyDescription = {ui.fraSymbologyDescription0, ui.fraSymbologyDescription1};
    fraSymbologyOptions = {ui.fraSymbologyOptions0, ui.fraSymbologyOptions1};
    // A label's shortcut key moves the focus to its buddy, here the text box inside the editor
    // rather than the editor around it.
    ui.lblFixedData->setBuddy(ui.ucSCFixedData->box());
    // The code type travels as item data, so selectedCodeType does not depend on the order of the
    // entries.
    ui.lstSymbology->setItemData(0, kPdf417);
    ui.lstSymbology->setItemData(1, kDataMatrix);
    // The lists of numbers and names keep their entries when the form is translated: their few
    // words are put in the user's language here.
    const auto localizeEntry = [](QComboBox *list, int index) {
        list->setItemText(index, modL10::localizeString(list->itemText(index)));
    };
    localizeEntry(ui.cboEccLevel, 0);
    localizeEntry(ui.cboDataCols, 0);
    localizeEntry(ui.cboPrefix, 0);
    localizeEntry(ui.cboPrefix, 4);
    // Level n must land at index n + 1: one entry, the automatic choice, stands before these.
    // Level 2 is at index 3, and loading and reading back both count on that shift.
    for (int level = 0; level <= 8; ++level) ui.cboEccLevel->addItem(QString::number(level));
    // No entry stands before these, so the height in modules is the index plus one: index 0 is 1X,
    // index 9 is 10X.
    for (int i = 1; i <= 10; ++i) ui.cboRowHeight->addItem(QStringLiteral("%1X").arg(i));
    // Index 0 is the entry already in the list, which leaves the column count open; after it the
    // index equals the number of columns.
    for (int i = 1; i <= 30; ++i) ui.cboDataCols->addItem(QString::number(i));
    // Here the index is the quiet zone in modules itself, 0 to 5, with no shift.
    ui.cboQuietZone->addItem(QStringLiteral("0"));
    for (int i = 1; i <= 5; ++i) ui.cboQuietZone->addItem(QStringLiteral("%1X").arg(i));
    setSwatch(ui.picBarcodeForeColor, m_foreColor, 0);
    // Until a barcode shows its own, the background swatch has the window's colour.
    setSwatch(ui.picBarcodeBackColor, m_backColor, fromQColor(palette().color(QPalette::Base)));

    // The load: the source Fixed until a barcode is given.
    {
        clsEventLock lock(m_events);
        ui.lstDataSource->setCurrentIndex(0);
        for (int i = 0; i < 4; ++i) fraData[i]->setVisible(i == 0);
        // PDF417 is also what selectedCodeType falls back to when nothing is selected.
        showCodeTypeFrames(kPdf417);
    }

    // QComboBox::activated comes only from the user, not from setCurrentIndex, but also when the
    // same entry is picked again. The two click handlers therefore compare with the previous
    // choice.
    connect(ui.lstDataSource, &QComboBox::activated, this, [this] { lstDataSource_Click(); });
    connect(ui.lstSymbology, &QComboBox::activated, this, [this] { lstSymbology_Click(); });
    connect(ui.cboEccLevel, &QComboBox::activated, this, [this] { cboEccLevel_Click(); });
    connect(ui.cboPrefix, &QComboBox::activated, this, [this](int index) {
        if (m_events->areEventsLocked()) return;
        if (const auto barcode = getWorkingBarcode())
            if (const auto symbology = dataMatrixOf(*barcode)) symbology->setPrefixOption(index);
    });
    connect(ui.cboRowHeight, &QComboBox::activated, this, [this](int index) {
        if (m_events->areEventsLocked()) return;
        if (const auto barcode = getWorkingBarcode()) barcode->setRowHeightInModules(index + 1);
    });
    // Count and option are set as a pair: index 0 stores 0 columns with option 0, index 7 stores 7
    // columns with option 1. readBarcode2dProperties writes the same pair.
    connect(ui.cboDataCols, &QComboBox::activated, this, [this](int index) {
        if (m_events->areEventsLocked()) return;
        if (const auto barcode = getWorkingBarcode()) {
            barcode->setNumOfDataCodewordCols(index);
            barcode->setNumOfDataCodewordColsOption(index != 0 ? 1 : 0);
        }
    });
    connect(ui.cboQuietZone, &QComboBox::activated, this, [this](int index) {
        if (m_events->areEventsLocked()) return;
        if (const auto barcode = getWorkingBarcode()) barcode->setQuietZoneInModules(index);
    });
    connect(ui.uctfModuleWidth, &ucTextbox::Change, this, [this] {
        if (m_events->areEventsLocked()) return;
        if (const auto barcode = getWorkingBarcode())
            barcode->setModuleWidth(ui.uctfModuleWidth->getValue());
    });
    // Switching modes toggles both buttons, one off and one on. Only the one turned on goes
    // further, so a switch is handled once. setChecked emits toggled too, hence the lock test.
    for (QRadioButton *option : {ui.optAutoModuleSize, ui.optFixedModuleSize})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_events->areEventsLocked()) optModuleSize_Click();
        });
    connect(ui.ucDimensions1, &ucDimensions::boundsChanged, this, [this](clsBoundingBox *box) {
        const auto barcode = getWorkingBarcode();
        // Without a box the working copy keeps its bounds.
        if (!barcode || !box) return;
        barcode->setLeft(box->getX());
        barcode->setTop(box->getY());
        barcode->setWidth(box->getWidth());
        barcode->setHeight(box->getHeight());
    });
    connect(ui.ucAngleBox1, &ucAngleBox::angleChanged, this, [this](double angle) {
        if (const auto barcode = getWorkingBarcode()) barcode->setAngle(angle);
    });
    // The tick only shows or hides the swatch here; the background colour is settled when the
    // dialog is read back.
    connect(ui.chkBackTransparent, &QCheckBox::toggled, this, [this] {
        if (!m_events->areEventsLocked()) updateBackColorVisibility();
    });
    // A picked colour is held in m_foreColor and reaches a barcode only through
    // readBarcode2dProperties. The background swatch below works the same way with m_backColor.
    connect(ui.picBarcodeForeColor, &ucSwatch::clicked, this, [this](Qt::MouseButton button) {
        if (button != Qt::LeftButton) return;
        setSwatch(ui.picBarcodeForeColor, m_foreColor, modDialogs::showColorsDialog(m_foreColor));
    });
    connect(ui.picBarcodeBackColor, &ucSwatch::clicked, this, [this](Qt::MouseButton button) {
        if (button != Qt::LeftButton) return;
        setSwatch(ui.picBarcodeBackColor, m_backColor, modDialogs::showColorsDialog(m_backColor));
    });
    // Enter in the data editor acts as OK, with the same checks.
    connect(ui.ucSCFixedData, &ucSCBox::enterPressed, this, [this] { cmdOk_Click(); });

    connectButtons(ui.cmdOk, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
}

frmBarcode2d::~frmBarcode2d() = default;

// Null when there is no working copy or it holds no 2D barcode; the handlers then leave without
// doing anything.
std::shared_ptr<clsBarcode2d> frmBarcode2d::getWorkingBarcode() const {
    return m_working ? std::dynamic_pointer_cast<clsBarcode2d>(m_working->getObjectData())
                     : nullptr;
}

// With no current entry the item data is invalid, and PDF417 is assumed.
int32_t frmBarcode2d::selectedCodeType() const {
    const QVariant item = ui.lstSymbology->currentData();
    return item.isValid() ? item.toInt() : kPdf417;
}

// The held value and the palette are set together, so the swatch shows what will be saved. Reading
// back uses the held value, not the palette.
void frmBarcode2d::setSwatch(ucSwatch *swatch, int32_t &held, int32_t color) {
    held = color;
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    swatch->setPalette(palette);
}

// A code type other than 0 or 1 hides both pairs of frames.
void frmBarcode2d::showCodeTypeFrames(int32_t codeType) {
    for (int i = 0; i < 2; ++i) {
        fraSymbologyDescription[i]->setVisible(i == codeType);
        fraSymbologyOptions[i]->setVisible(i == codeType);
    }
}

// ---- Loading ----

void frmBarcode2d::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    // An object of another type casts to null and leaves the controls alone.
    const auto barcode = std::dynamic_pointer_cast<clsBarcode2d>(object);
    if (barcode) writeBarcode2dToUI(*barcode);
}

void frmBarcode2d::writeBarcode2dToUI(clsBarcode2d &barcode) {
    // Held until the function returns, since check boxes and option buttons signal their changes
    // even when set by code.
    clsEventLock lock(m_events);
    const auto variable = barcode.getVariableData();
    const auto working = getWorkingBarcode();
    const auto workingData = working ? working->getVariableData() : nullptr;
    if (m_document && m_document->getDBSettings() && m_document->getDBSettings()->isLinked())
        ui.ucSelectDBField1->setControlData(m_document, 0, ui.ucSelectDBField1->getDBText());
    // A barcode without variable data counts as source 0. A number outside 0 to 3 selects no
    // entry, and then no data frame is visible.
    const int32_t source = variable ? variable->getDataSource() : 0;
    ui.lstDataSource->setCurrentIndex(source >= 0 && source < 4 ? source : -1);
    for (int i = 0; i < 4; ++i) fraData[i]->setVisible(i == ui.lstDataSource->currentIndex());
    // Remembered so that picking the source already shown counts as no change.
    m_previousDataSource = ui.lstDataSource->currentIndex();

    // An unknown code type leaves the list where it is. The title and m_previousCodeType follow
    // the list, while the frames follow the barcode's own code type.
    const int entry = ui.lstSymbology->findData(barcode.getCodeType());
    if (entry >= 0) ui.lstSymbology->setCurrentIndex(entry);
    m_previousCodeType = selectedCodeType();
    setWindowTitle(
        modL10::localizeText(QStringLiteral("2D Barcode: {%s}"), ui.lstSymbology->currentText()));
    showCodeTypeFrames(barcode.getCodeType());

    ui.ucSelectDBField1->setControlData(m_document, 0,
                                        variable ? variable->getDBText() : QString());
    // The counter and prompt panels write into the records they are given: the working copy's,
    // so that nothing reaches the edited object before OK or Apply.
    ui.ucSerializedData1->setSerializedData(workingData ? workingData->getSerialDataProperties()
                                                        : nullptr);
    if (workingData) workingData->getPromptedDataProperties()->setDataFormat(0);
    ui.ucPromptedData1->setPromptedData(workingData ? workingData->getPromptedDataProperties()
                                                    : nullptr);

    const QString fixed = variable ? variable->getFixedInputData() : QString();
    // Stored data goes into the editor only if its length is within the barcode's own limits, both
    // ends included; otherwise nothing is inserted.
    if (!fixed.isEmpty() && fixed.size() >= barcode.getMinimumLengthOfCode() &&
        fixed.size() <= barcode.getMaximumLengthOfCode())
        ui.ucSCFixedData->insertText(fixed);
    ui.ucSCFixedData->box()->clearUndo(); // the stored data is where Ctrl+Z stops

    writeBackColorToUI(barcode);
    updateBackColorVisibility();
    setSwatch(ui.picBarcodeForeColor, m_foreColor, int32_t(barcode.getForeColor()));
    writeSymbologyOptionsToUI(barcode);
    writeSizeSettingsToUI(barcode);
}

void frmBarcode2d::writeBackColorToUI(const clsBarcode2d &barcode) {
    // Transparent is stored as a reserved colour value, not as a flag. It is kept out of the
    // swatch, which holds its last real colour, so clearing the tick brings that colour back.
    if (barcode.getBackColor() == modColor::reservedColor) {
        ui.chkBackTransparent->setChecked(true);
    } else {
        ui.chkBackTransparent->setChecked(false);
        setSwatch(ui.picBarcodeBackColor, m_backColor, barcode.getBackColor());
    }
}

void frmBarcode2d::updateBackColorVisibility() {
    ui.picBarcodeBackColor->setVisible(!ui.chkBackTransparent->isChecked());
}

void frmBarcode2d::writeEccLevelToUI(clsBarcode2d &barcode) {
    // Option 0 shows the automatic entry whatever level is stored; otherwise level 5 shows at
    // index 6. A Data Matrix barcode leaves the list as it was.
    if (const auto pdf = pdf417Of(barcode))
        ui.cboEccLevel->setCurrentIndex(pdf->getEccLevelOption() == 0 ? 0 : pdf->getEccLevel() + 1);
}

void frmBarcode2d::writeSymbologyOptionsToUI(clsBarcode2d &barcode) {
    writeEccLevelToUI(barcode);
    if (const auto pdf = pdf417Of(barcode)) ui.chkTruncated->setChecked(pdf->isTruncated());
    if (const auto matrix = dataMatrixOf(barcode)) {
        const int32_t prefix = matrix->getPrefixOption();
        // A stored prefix outside the list shows as entry 0, so the box is not left blank.
        ui.cboPrefix->setCurrentIndex(prefix >= 0 && prefix < ui.cboPrefix->count() ? prefix : 0);
    }
}

void frmBarcode2d::writeSizeSettingsToUI(clsBarcode2d &barcode) {
    // Option 1 means the module size follows from the box; any other value means the module width
    // is given.
    const bool automatic = barcode.getDimensionsSpecificationOption() == 1;
    ui.optAutoModuleSize->setChecked(automatic);
    ui.optFixedModuleSize->setChecked(!automatic);
    ui.uctfModuleWidth->setValue(barcode.getModuleWidth());
    const bool matrix = barcode.getCodeType() == kDataMatrix;
    // Data Matrix has no separate row height, so it shows 1X. For PDF417 a height of 3 modules is
    // at index 2.
    ui.cboRowHeight->setCurrentIndex(matrix ? 0 : barcode.getRowHeightInModules() - 1);
    // A column count is shown only for PDF417 and only when the option says it is fixed; otherwise
    // the list shows entry 0.
    const bool fixedColumns = barcode.getNumOfDataCodewordColsOption() != 0 && !matrix;
    ui.cboDataCols->setCurrentIndex(fixedColumns ? barcode.getNumOfDataCodewordCols() : 0);
    // A quiet zone wider than the list shows as its widest entry.
    ui.cboQuietZone->setCurrentIndex(std::clamp(barcode.getQuietZoneInModules(), 0, 5));
    if (const auto box = barcode.getPhysicalBoundingBox())
        ui.ucDimensions1->setValues(displayUnit(), *box);
    ui.ucAngleBox1->setAngle(barcode.getAngle());
    // Must come after the option buttons are set, because the states are worked out from the
    // button and not from the barcode.
    updateSizeControlStates(barcode);
}

// For PDF417, automatic sizing opens width and height and closes module width and row height;
// fixed sizing does the reverse. For Data Matrix, width, height, row height and columns are closed
// in both modes, and only the module width depends on the mode.
void frmBarcode2d::updateSizeControlStates(const clsBarcode2d &barcode) {
    const bool automatic = ui.optAutoModuleSize->isChecked();
    const bool pdf = barcode.getCodeType() != kDataMatrix;
    ui.uctfModuleWidth->setEnabled(!automatic);
    ui.cboRowHeight->setEnabled(pdf && !automatic);
    ui.ucDimensions1->enableWidth(pdf && automatic);
    ui.ucDimensions1->enableHeight(pdf && automatic);
    ui.cboDataCols->setEnabled(pdf);
}

// ---- Reading back ----

void frmBarcode2d::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto barcode = std::dynamic_pointer_cast<clsBarcode2d>(object);
    if (barcode) readBarcode2dFromUI(*barcode);
}

void frmBarcode2d::readBarcode2dFromUI(clsBarcode2d &barcode) {
    // Has to come first: the property step picks its branch by the symbology object held, and the
    // size step asks for the code type to settle the row height.
    barcode.setCodeType(selectedCodeType());
    readBarcode2dProperties(barcode);
    if (const auto variable = barcode.getVariableData()) {
        variable->setFixedInputData(ui.ucSCFixedData->getText());
        variable->setDataSource(ui.lstDataSource->currentIndex());
        variable->setDBText(ui.ucSelectDBField1->getDBText());
        // The counter panel edits the working copy's own record. When the working copy is the
        // target, both pointers are the same and there is nothing to copy; another barcode gets
        // the contents by assignObject and keeps its own record. The prompt panel below is handled
        // alike.
        if (const clsSerializedData *serial = ui.ucSerializedData1->getSerializedData();
            serial && serial != variable->getSerialDataProperties())
            variable->getSerialDataProperties()->assignObject(*serial);
        if (const clsPromptedData *prompt = ui.ucPromptedData1->getPromptedData();
            prompt && prompt != variable->getPromptedDataProperties())
            variable->getPromptedDataProperties()->assignObject(*prompt);
    }
    readSizeSettingsFromUI(barcode);
    // Fits the closed width and height fields of Data Matrix: the proportions are not the user's
    // to change here.
    if (const auto matrix = dataMatrixOf(barcode)) matrix->setAspectLocked(true);
}

void frmBarcode2d::readBarcode2dProperties(clsBarcode2d &barcode) {
    barcode.setQuietZoneInModules(ui.cboQuietZone->currentIndex());
    if (const auto pdf = pdf417Of(barcode)) {
        // Column settings are written only for PDF417; a Data Matrix barcode keeps the ones it
        // had.
        const int columns = ui.cboDataCols->currentIndex();
        barcode.setNumOfDataCodewordCols(columns);
        barcode.setNumOfDataCodewordColsOption(columns != 0 ? 1 : 0);
        const int level = ui.cboEccLevel->currentIndex();
        // Covers both the automatic entry (0) and no selection (-1). The stored level is then left
        // as it is and only the option changes. Index 4 gives level 3 with option 1.
        if (level <= 0) {
            pdf->setEccLevelOption(0);
        } else {
            pdf->setEccLevel(level - 1);
            pdf->setEccLevelOption(1);
        }
        pdf->setTruncated(ui.chkTruncated->isChecked());
    } else if (const auto matrix = dataMatrixOf(barcode)) {
        matrix->setPrefixOption(ui.cboPrefix->currentIndex());
    } else {
        // Reached when the barcode holds neither symbology. The error is reported and the colours
        // stay unchanged, though the quiet zone has already been set.
        modMisc::reportError(QStringLiteral("frmBarcode2d.readBarcode2dProperties"), 91);
        return;
    }
    // The tick wins over the held colour, the counterpart of writeBackColorToUI.
    barcode.setBackColor(ui.chkBackTransparent->isChecked() ? modColor::reservedColor
                                                            : m_backColor);
    barcode.setForeColor(m_foreColor);
}

void frmBarcode2d::readSizeSettingsFromUI(clsBarcode2d &barcode) {
    // With no bounds from the control, the barcode keeps its position and size; the module
    // settings and angle below are still written.
    if (const clsBoundingBox *box = ui.ucDimensions1->getBounds()) {
        barcode.setLeft(box->getX());
        barcode.setTop(box->getY());
        barcode.setWidth(box->getWidth());
        barcode.setHeight(box->getHeight());
    }
    barcode.setDimensionsSpecificationOption(ui.optAutoModuleSize->isChecked() ? 1 : 0);
    // The counterpart of writeSizeSettingsToUI: index 2 is stored as 3 modules, and Data Matrix
    // gets 1 whatever the disabled list shows.
    barcode.setRowHeightInModules(
        barcode.getCodeType() == kDataMatrix ? 1 : ui.cboRowHeight->currentIndex() + 1);
    barcode.setModuleWidth(ui.uctfModuleWidth->getValue());
    barcode.setAngle(ui.ucAngleBox1->getAngle());
}

// ---- Handlers ----

void frmBarcode2d::lstDataSource_Click() {
    const int index = ui.lstDataSource->currentIndex();
    // While loading, on a repeated pick or with nothing selected, only the index is remembered and
    // the frames stay as they are.
    if (m_events->areEventsLocked() || index == m_previousDataSource || index < 0) {
        m_previousDataSource = index;
        return;
    }
    // Hiding the previous frame is enough, because loading leaves at most one visible. The new
    // source itself is not stored here but when the dialog is read back.
    if (m_previousDataSource >= 0 && m_previousDataSource < 4)
        fraData[m_previousDataSource]->setVisible(false);
    if (index < 4) fraData[index]->setVisible(true);
    m_previousDataSource = index;
}

void frmBarcode2d::lstSymbology_Click() {
    const bool selected = ui.lstSymbology->currentIndex() >= 0;
    const int32_t codeType = selected ? selectedCodeType() : 0;
    // Picking the same symbology again must not reload the option and size controls, so it ends
    // here.
    if (m_events->areEventsLocked() || !selected || codeType == m_previousCodeType) {
        m_previousCodeType = codeType;
        return;
    }
    m_previousCodeType = codeType;
    const auto barcode = getWorkingBarcode();
    if (!barcode) return;
    // The type is switched before the controls are refilled, since the writers below ask the
    // working copy which symbology it now holds and show that one's values.
    barcode->setCodeType(codeType);
    setWindowTitle(
        modL10::localizeText(QStringLiteral("2D Barcode: {%s}"), ui.lstSymbology->currentText()));
    showCodeTypeFrames(codeType);
    writeSymbologyOptionsToUI(*barcode);
    writeSizeSettingsToUI(*barcode);
    updateSizeControlStates(*barcode);
}

void frmBarcode2d::cboEccLevel_Click() {
    if (m_events->areEventsLocked()) return;
    const auto barcode = getWorkingBarcode();
    const auto pdf = barcode ? pdf417Of(*barcode) : nullptr;
    // There is no error correction level to store unless the working copy is a PDF417 symbol.
    if (!pdf) return;
    const int index = ui.cboEccLevel->currentIndex();
    if (index <= 0) {
        pdf->setEccLevelOption(0);
    } else {
        pdf->setEccLevel(index - 1);
        pdf->setEccLevelOption(1);
    }
}

void frmBarcode2d::optModuleSize_Click() {
    const auto barcode = getWorkingBarcode();
    if (!barcode) return;
    // Only the mode is stored; the module width and the box keep their values, and the controls
    // that belong to the mode are opened or closed.
    barcode->setDimensionsSpecificationOption(ui.optAutoModuleSize->isChecked() ? 1 : 0);
    updateSizeControlStates(*barcode);
}

// ---- OK, Apply and the checks ----

void frmBarcode2d::cmdOk_Click() {
    // Everything shown goes into the working copy, which is checked there: a refused OK leaves
    // the edited object untouched.
    fetchCurrentObject();
    // Leaving before the base handler runs is what keeps the edited object unchanged on a refusal.
    if (!isValidData()) return;
    PropertyDialog::cmdOk_Click();
    // Only a notice: the object has been accepted by now and the message does not undo it.
    // isAccepted keeps it from appearing when the base handler did not accept.
    if (isAccepted() && crossesLabelEdge()) modMessages::showBarcodeLargerThanLabelMsg();
}

// The symbol as it prints (its box fitted to its data) runs past the label's outline on some
// side, where the print cuts it off.
bool frmBarcode2d::crossesLabelEdge() const {
    // Looks at the edited object, not the working copy, so the check belongs after OK has gone
    // through.
    const auto original = getOriginalObject();
    const auto barcode =
        original ? std::dynamic_pointer_cast<clsBarcode2d>(original->getObjectData()) : nullptr;
    const auto document = getDocument();
    const auto page = document ? document->getPageSettings() : nullptr;
    const auto stock = page ? page->getTemplateInfo() : nullptr;
    const auto outline = stock ? stock->getOutlineObject() : nullptr;
    // Without a label outline there is nothing to compare with, and no crossing is reported.
    if (!barcode || !outline) return false;
    // The fitting changes the bounds, so it is done on a local copy and the edited object keeps
    // its own.
    clsBarcode2d fitted;
    fitted.assignObject(*barcode);
    fitted.adjustBounds(fitted.getStaticData());
    const auto box = fitted.getDisplayBoundingBox();
    if (!box) return false;
    const double left = box->getX(), top = box->getY();
    // Ending exactly on the edge is not a crossing: on a label 100 wide, a symbol at 60 with width
    // 40 ends at 100 and fits, while width 41 crosses.
    return left < 0 || top < 0 || left + box->getWidth() > outline->getLabelWidth() ||
           top + box->getHeight() > outline->getLabelHeight();
}

void frmBarcode2d::cmdApply_Click() {
    if (!isValidData()) return;
    PropertyDialog::cmdApply_Click();
}

// Fixed data is checked here and a counter by its own panel, whose answer is passed on. The other
// sources have no data to encode yet and pass.
bool frmBarcode2d::isValidData() {
    const int source = ui.lstDataSource->currentIndex();
    if (source == clsVariableData::FixedSource && !isValidFixedData()) return false;
    if (source == clsVariableData::SerialSource) return ui.ucSerializedData1->proceedWithData();
    return true;
}

bool frmBarcode2d::isValidFixedData() {
    const int32_t codeType = selectedCodeType();
    if (codeType != kPdf417 && codeType != kDataMatrix) {
        refreshAfterValidation();
        return true;
    }
    const QString title = ui.lstSymbology->currentText();
    const QString fixed = ui.ucSCFixedData->getText();
    // Empty data gets its own message and is not encoded.
    if (fixed.isEmpty()) {
        modMessages::showEnterBarcodeDataMsg(title);
        refreshAfterValidation();
        return false;
    }
    const auto barcode = getWorkingBarcode();
    if (!barcode) return false;
    // The check is a real encoding by the working copy, using the symbology and options it holds.
    // An empty error message means success; otherwise the text is shown under the symbology's
    // name.
    barcode->encodeSymbol(fixed);
    const QString message = barcode->getErrorMessage();
    if (!message.isEmpty()) {
        modMessages::showTitledMsg(message, title);
        refreshAfterValidation();
        return false;
    }
    refreshAfterValidation();
    return true;
}

// Encoding runs on the working copy, so the error correction and size controls are reloaded from
// it, after a refusal as well as a success. The typed data, source, prefix and colours are not
// touched.
void frmBarcode2d::refreshAfterValidation() {
    const auto barcode = getWorkingBarcode();
    if (!barcode) return;
    writeEccLevelToUI(*barcode);
    writeSizeSettingsToUI(*barcode);
}
