#include "frmBarcode2d.h"
#include "text/modL10.h"

#include "barcode/clsBarcode2dDataMatrix.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "barcode/object/clsBarcode2d.h"
#include "document/IDocumentDBSettings.h"
#include "document/clsDocument.h"
#include "document/clsObject.h"
#include "foundation/clsEventLock.h"
#include "foundation/modMisc.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/modColor.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/dialogs/objects/DialogFrame.h"
#include "lwdesigner/editors/ucPromptedData.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "lwdesigner/editors/ucSelectDBField.h"
#include "lwdesigner/editors/ucSerializedData.h"
#include "objects/clsPromptedData.h"
#include "objects/clsSerializedData.h"
#include "objects/clsVariableData.h"
#include "text/modMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int32_t kPdf417 = 0;
constexpr int32_t kDataMatrix = 1;

QComboBox *dropDown(const char *name, const QStringList &entries, const QString &toolTip) {
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(entries);
    if (!toolTip.isEmpty()) combo->setToolTip(toolTip);
    return combo;
}

// Tagged so that translating the form leaves the entries as they are: numbers and the
// symbologies' own names, the few words among them put in the user's language when filled.
QComboBox *untranslated(QComboBox *combo) {
    combo->setProperty("Tag", QStringLiteral("DNT"));
    return combo;
}

QGroupBox *frame(const QString &caption, const QString &name) {
    auto *box = new QGroupBox(caption);
    box->setObjectName(name);
    return box;
}

QColor toQColor(int32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int32_t fromQColor(const QColor &color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

std::shared_ptr<clsBarcode2dPdf417> pdf417Of(const clsBarcode2d &barcode) {
    return std::dynamic_pointer_cast<clsBarcode2dPdf417>(barcode.getBarcodeObject());
}
std::shared_ptr<clsBarcode2dDataMatrix> dataMatrixOf(const clsBarcode2d &barcode) {
    return std::dynamic_pointer_cast<clsBarcode2dDataMatrix>(barcode.getBarcodeObject());
}
} // namespace

frmBarcode2d::frmBarcode2d(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    setObjectName(QStringLiteral("frmBarcode2d"));
    setWindowTitle(QStringLiteral("2D Barcode"));

    // "&Data": the source and one frame per source.
    auto *dataPage = frame(QStringLiteral("Data"), QStringLiteral("fraDataTab"));
    auto *dataLayout = new QVBoxLayout(dataPage);
    lstDataSource = dropDown("lstDataSource",
                             {QStringLiteral("Fixed"), QStringLiteral("Database"),
                              QStringLiteral("Counter"), QStringLiteral("Prompt")},
                             QString());
    auto *sourceRow = new QFormLayout;
    auto *sourceLabel = new QLabel(QStringLiteral("Data Source"));
    sourceLabel->setBuddy(lstDataSource);
    sourceRow->addRow(sourceLabel, lstDataSource);
    dataLayout->addLayout(sourceRow);
    const QString dataCaptions[4] = {QStringLiteral("Fixed Data"), QStringLiteral("From Database"),
                                     QStringLiteral("Counter"), QStringLiteral("Prompt")};
    for (int i = 0; i < 4; ++i) {
        fraData[i] = frame(dataCaptions[i], QStringLiteral("fraData%1").arg(i));
        dataLayout->addWidget(fraData[i]);
    }
    {
        auto *layout = new QVBoxLayout(fraData[0]);
        auto *label = new QLabel(QStringLiteral("Enter data to be encoded:"));
        ucSCFixedData = new ucSCBox;
        ucSCFixedData->setObjectName(QStringLiteral("ucSCFixedData"));
        label->setBuddy(ucSCFixedData->box());
        layout->addWidget(label);
        layout->addWidget(ucSCFixedData);
    }
    {
        auto *layout = new QVBoxLayout(fraData[1]);
        ucSelectDBField1 = new ucSelectDBField;
        ucSelectDBField1->setObjectName(QStringLiteral("ucSelectDBField1"));
        ucSelectDBField1->setLbwIsSCAllowed(true);
        ucSelectDBField1->setLbwSFDataCaption(QStringLiteral("barcode data"));
        ucSelectDBField1->setLbwMFDataCaption(QStringLiteral("barcode data"));
        layout->addWidget(ucSelectDBField1);
        auto *links = new QHBoxLayout;
        ucHyperlink1 = new ucHyperlink;
        ucHyperlink1->setObjectName(QStringLiteral("ucHyperlink1"));
        ucHyperlink1->setLbwContextID(153);
        ucHyperlink2 = new ucHyperlink;
        ucHyperlink2->setObjectName(QStringLiteral("ucHyperlink2"));
        ucHyperlink2->setLbwContextID(154);
        links->addWidget(ucHyperlink1);
        links->addWidget(ucHyperlink2);
        links->addStretch();
        layout->addLayout(links);
    }
    {
        auto *layout = new QVBoxLayout(fraData[2]);
        ucSerializedData1 = new ucSerializedData;
        ucSerializedData1->setObjectName(QStringLiteral("ucSerializedData1"));
        layout->addWidget(ucSerializedData1);
    }
    {
        auto *layout = new QVBoxLayout(fraData[3]);
        ucPromptedData1 = new ucPromptedData;
        ucPromptedData1->setObjectName(QStringLiteral("ucPromptedData1"));
        layout->addWidget(ucPromptedData1);
    }
    dataLayout->addStretch();

    // "Code &Type": the symbology, its description and its options.
    auto *typePage = frame(QStringLiteral("Code Type"), QStringLiteral("fraCodeTypeTab"));
    auto *typeLayout = new QVBoxLayout(typePage);
    lstSymbology = untranslated(dropDown(
        "lstSymbology", {QStringLiteral("PDF417"), QStringLiteral("Data Matrix ECC200")}, {}));
    lstSymbology->setItemData(0, kPdf417);
    lstSymbology->setItemData(1, kDataMatrix);
    auto *symbologyRow = new QFormLayout;
    auto *symbologyLabel = new QLabel(QStringLiteral("&Symbology"));
    symbologyLabel->setBuddy(lstSymbology);
    symbologyRow->addRow(symbologyLabel, lstSymbology);
    typeLayout->addLayout(symbologyRow);
    const QString descriptions[2] = {
        QStringLiteral(
            "PDF417, or Portable Data File 417, is a two-dimensional stacked barcode symbology.  "
            "The built in error correction allows damaged symbols to be decoded successfully.  "
            "Probably the most commonly used 2D barcode format, PDF417 is suitable for use in "
            "many different applications where large amounts of data need to be reliably "
            "encoded and decoded."),
        QStringLiteral(
            "Data Matrix is a two-dimensional matrix symbology consisting of black and white "
            "square modules arranged in either a square or rectangular pattern.  The symbol "
            "utilizes Reed-Solomon error correction to ensure data reliability.")};
    for (int i = 0; i < 2; ++i) {
        fraSymbologyDescription[i] =
            frame(QString(), QStringLiteral("fraSymbologyDescription%1").arg(i));
        auto *layout = new QVBoxLayout(fraSymbologyDescription[i]);
        auto *label = new QLabel(descriptions[i]);
        label->setObjectName(QStringLiteral("lblDescription%1").arg(i));
        label->setWordWrap(true);
        layout->addWidget(label);
        typeLayout->addWidget(fraSymbologyDescription[i]);
        fraSymbologyOptions[i] = frame(QString(), QStringLiteral("fraSymbologyOptions%1").arg(i));
        typeLayout->addWidget(fraSymbologyOptions[i]);
    }
    {
        auto *layout = new QFormLayout(fraSymbologyOptions[0]);
        QStringList levels{modL10::localizeString(QStringLiteral("Auto"))};
        for (int level = 0; level <= 8; ++level) levels << QString::number(level);
        cboEccLevel =
            untranslated(dropDown("cboEccLevel", levels, QStringLiteral("Error Correction Level")));
        auto *label = new QLabel(QStringLiteral("Ecc Leve&l"));
        label->setBuddy(cboEccLevel);
        layout->addRow(label, cboEccLevel);
        chkTruncated = new QCheckBox(QStringLiteral("Truncate&d"));
        chkTruncated->setObjectName(QStringLiteral("chkTruncated"));
        layout->addRow(chkTruncated);
    }
    {
        auto *layout = new QFormLayout(fraSymbologyOptions[1]);
        cboPrefix = untranslated(dropDown(
            "cboPrefix",
            {modL10::localizeString(QStringLiteral("None")), QStringLiteral("UCC/EAN FNC1"),
             QStringLiteral("05 Macro"), QStringLiteral("06 Macro"),
             modL10::localizeString(QStringLiteral("Reader Programming"))},
            QStringLiteral("Prefix")));
        auto *label = new QLabel(QStringLiteral("Prefix"));
        label->setBuddy(cboPrefix);
        layout->addRow(label, cboPrefix);
    }
    typeLayout->addStretch();

    // "&Color".
    auto *colorPage = frame(QStringLiteral("Color"), QStringLiteral("fraColorTab"));
    auto *colorLayout = new QFormLayout(colorPage);
    const auto swatch = [](const char *name) {
        auto *button = new QPushButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        button->setFixedSize(48, 24);
        return button;
    };
    picBarcodeForeColor = swatch("picBarcodeForeColor");
    picBarcodeBackColor = swatch("picBarcodeBackColor");
    picBarcodeForeColor->setAccessibleName(QStringLiteral("Bar Color"));
    picBarcodeBackColor->setAccessibleName(QStringLiteral("Background"));
    auto *foreLabel = new QLabel(QStringLiteral("Ba&r Color"));
    foreLabel->setBuddy(picBarcodeForeColor);
    auto *backLabel = new QLabel(QStringLiteral("&Background"));
    backLabel->setBuddy(picBarcodeBackColor);
    chkBackTransparent = new QCheckBox(QStringLiteral("Tra&nsparent"));
    chkBackTransparent->setObjectName(QStringLiteral("chkBackTransparent"));
    colorLayout->addRow(foreLabel, picBarcodeForeColor);
    colorLayout->addRow(backLabel, picBarcodeBackColor);
    colorLayout->addRow(chkBackTransparent);
    setSwatch(picBarcodeForeColor, m_foreColor, 0);
    // Until a barcode shows its own, the background swatch has the window's colour.
    setSwatch(picBarcodeBackColor, m_backColor, fromQColor(palette().color(QPalette::Base)));

    // "Di&mensions".
    auto *sizePage = frame(QStringLiteral("Dimensions"), QStringLiteral("fraDimensionsTab"));
    auto *sizeLayout = new QVBoxLayout(sizePage);
    auto *sizeFrame = frame(QStringLiteral("Barcode Size"), QStringLiteral("fraBarcodeSize"));
    auto *sizeFrameLayout = new QFormLayout(sizeFrame);
    ucDimensions1 = new ucDimensions;
    ucDimensions1->setObjectName(QStringLiteral("ucDimensions1"));
    ucDimensions1->setShowLockWH(false);
    sizeFrameLayout->addRow(ucDimensions1);
    ucAngleBox1 = new ucAngleBox;
    ucAngleBox1->setObjectName(QStringLiteral("ucAngleBox1"));
    sizeFrameLayout->addRow(new QLabel(QStringLiteral("Angle")), ucAngleBox1);
    sizeLayout->addWidget(sizeFrame);
    auto *characteristics =
        frame(QStringLiteral("Characteristics"), QStringLiteral("fraCharacteristics"));
    auto *characteristicsLayout = new QFormLayout(characteristics);
    uctfModuleWidth = new ucTextbox;
    uctfModuleWidth->setObjectName(QStringLiteral("uctfModuleWidth"));
    uctfModuleWidth->setLbwToolTipText(QStringLiteral("Width Of One Module"));
    QStringList heights;
    for (int i = 1; i <= 10; ++i) heights << QStringLiteral("%1X").arg(i);
    cboRowHeight =
        untranslated(dropDown("cboRowHeight", heights, QStringLiteral("Module X to Y Ratio")));
    QStringList columns{modL10::localizeString(QStringLiteral("Auto"))};
    for (int i = 1; i <= 30; ++i) columns << QString::number(i);
    cboDataCols =
        untranslated(dropDown("cboDataCols", columns, QStringLiteral("Number of Data Columns")));
    QStringList zones{QStringLiteral("0")};
    for (int i = 1; i <= 5; ++i) zones << QStringLiteral("%1X").arg(i);
    cboQuietZone = untranslated(
        dropDown("cboQuietZone", zones, QStringLiteral("Width of Border Around Symbol")));
    characteristicsLayout->addRow(new QLabel(QStringLiteral("X-Dimension")), uctfModuleWidth);
    characteristicsLayout->addRow(new QLabel(QStringLiteral("Row Height")), cboRowHeight);
    characteristicsLayout->addRow(new QLabel(QStringLiteral("Data Columns")), cboDataCols);
    characteristicsLayout->addRow(new QLabel(QStringLiteral("Quiet Zone")), cboQuietZone);
    sizeLayout->addWidget(characteristics);
    auto *moduleSize = frame(QStringLiteral("Module Size"), QStringLiteral("fraModuleSize"));
    auto *moduleLayout = new QHBoxLayout(moduleSize);
    optAutoModuleSize = new QRadioButton(QStringLiteral("Auto"));
    optAutoModuleSize->setObjectName(QStringLiteral("optAutoModuleSize"));
    optFixedModuleSize = new QRadioButton(QStringLiteral("Fixed"));
    optFixedModuleSize->setObjectName(QStringLiteral("optFixedModuleSize"));
    optFixedModuleSize->setChecked(true);
    moduleLayout->addWidget(optAutoModuleSize);
    moduleLayout->addWidget(optFixedModuleSize);
    sizeLayout->addWidget(moduleSize);
    sizeLayout->addStretch();

    const DialogFrame frames = buildDialogFrame(*this, {{QStringLiteral("&Data"), dataPage},
                                                        {QStringLiteral("Code &Type"), typePage},
                                                        {QStringLiteral("&Color"), colorPage},
                                                        {QStringLiteral("Di&mensions"), sizePage}});
    SSTab1 = frames.SSTab1;

    // The load: the source Fixed until a barcode is given.
    {
        clsEventLock lock(m_events);
        lstDataSource->setCurrentIndex(0);
        for (int i = 0; i < 4; ++i) fraData[i]->setVisible(i == 0);
        showCodeTypeFrames(kPdf417);
    }

    connect(lstDataSource, &QComboBox::activated, this, [this] { lstDataSource_Click(); });
    connect(lstSymbology, &QComboBox::activated, this, [this] { lstSymbology_Click(); });
    connect(cboEccLevel, &QComboBox::activated, this, [this] { cboEccLevel_Click(); });
    connect(cboPrefix, &QComboBox::activated, this, [this](int index) {
        if (m_events->areEventsLocked()) return;
        if (const auto barcode = getWorkingBarcode())
            if (const auto symbology = dataMatrixOf(*barcode)) symbology->setPrefixOption(index);
    });
    connect(cboRowHeight, &QComboBox::activated, this, [this](int index) {
        if (m_events->areEventsLocked()) return;
        if (const auto barcode = getWorkingBarcode()) barcode->setRowHeightInModules(index + 1);
    });
    connect(cboDataCols, &QComboBox::activated, this, [this](int index) {
        if (m_events->areEventsLocked()) return;
        if (const auto barcode = getWorkingBarcode()) {
            barcode->setNumOfDataCodewordCols(index);
            barcode->setNumOfDataCodewordColsOption(index != 0 ? 1 : 0);
        }
    });
    connect(cboQuietZone, &QComboBox::activated, this, [this](int index) {
        if (m_events->areEventsLocked()) return;
        if (const auto barcode = getWorkingBarcode()) barcode->setQuietZoneInModules(index);
    });
    connect(uctfModuleWidth, &ucTextbox::Change, this, [this] {
        if (m_events->areEventsLocked()) return;
        if (const auto barcode = getWorkingBarcode())
            barcode->setModuleWidth(uctfModuleWidth->getValue());
    });
    connect(optAutoModuleSize, &QRadioButton::clicked, this, [this] { optModuleSize_Click(); });
    connect(optFixedModuleSize, &QRadioButton::clicked, this, [this] { optModuleSize_Click(); });
    connect(ucDimensions1, &ucDimensions::boundsChanged, this, [this](clsBoundingBox *box) {
        const auto barcode = getWorkingBarcode();
        if (!barcode || !box) return;
        barcode->setLeft(box->getX());
        barcode->setTop(box->getY());
        barcode->setWidth(box->getWidth());
        barcode->setHeight(box->getHeight());
    });
    connect(ucAngleBox1, &ucAngleBox::angleChanged, this, [this](double angle) {
        if (const auto barcode = getWorkingBarcode()) barcode->setAngle(angle);
    });
    connect(chkBackTransparent, &QCheckBox::clicked, this, [this] {
        if (!m_events->areEventsLocked()) updateBackColorVisibility();
    });
    connect(picBarcodeForeColor, &QPushButton::clicked, this, [this] {
        setSwatch(picBarcodeForeColor, m_foreColor, modDialogs::showColorsDialog(m_foreColor));
    });
    connect(picBarcodeBackColor, &QPushButton::clicked, this, [this] {
        setSwatch(picBarcodeBackColor, m_backColor, modDialogs::showColorsDialog(m_backColor));
    });
    connect(ucSCFixedData, &ucSCBox::enterPressed, this, [this] { cmdOk_Click(); });

    connectButtons(frames.cmdOk, frames.cmdCancel, frames.cmdApply, frames.cmdHelp, SSTab1);
}

frmBarcode2d::~frmBarcode2d() = default;

std::shared_ptr<clsBarcode2d> frmBarcode2d::getWorkingBarcode() const {
    return m_working ? std::dynamic_pointer_cast<clsBarcode2d>(m_working->getObjectData())
                     : nullptr;
}

int32_t frmBarcode2d::selectedCodeType() const {
    const QVariant item = lstSymbology->currentData();
    return item.isValid() ? item.toInt() : kPdf417;
}

void frmBarcode2d::setSwatch(QPushButton *swatch, int32_t &held, int32_t color) {
    held = color;
    swatch->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; }").arg(toQColor(color).name()));
}

void frmBarcode2d::showCodeTypeFrames(int32_t codeType) {
    for (int i = 0; i < 2; ++i) {
        fraSymbologyDescription[i]->setVisible(i == codeType);
        fraSymbologyOptions[i]->setVisible(i == codeType);
    }
}

// ---- Loading ----

void frmBarcode2d::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto barcode = std::dynamic_pointer_cast<clsBarcode2d>(object);
    if (barcode) writeBarcode2dToUI(*barcode);
}

void frmBarcode2d::writeBarcode2dToUI(clsBarcode2d &barcode) {
    clsEventLock lock(m_events);
    const auto variable = barcode.getVariableData();
    const auto working = getWorkingBarcode();
    const auto workingData = working ? working->getVariableData() : nullptr;
    if (m_document && m_document->getDBSettings() && m_document->getDBSettings()->isLinked())
        ucSelectDBField1->setControlData(m_document, 0, ucSelectDBField1->getDBText());
    const int32_t source = variable ? variable->getDataSource() : 0;
    lstDataSource->setCurrentIndex(source >= 0 && source < 4 ? source : -1);
    for (int i = 0; i < 4; ++i) fraData[i]->setVisible(i == lstDataSource->currentIndex());
    m_previousDataSource = lstDataSource->currentIndex();

    const int entry = lstSymbology->findData(barcode.getCodeType());
    if (entry >= 0) lstSymbology->setCurrentIndex(entry);
    m_previousCodeType = selectedCodeType();
    setWindowTitle(
        modL10::localizeText(QStringLiteral("2D Barcode: {%s}"), lstSymbology->currentText()));
    showCodeTypeFrames(barcode.getCodeType());

    ucSelectDBField1->setControlData(m_document, 0, variable ? variable->getDBText() : QString());
    // The counter and prompt panels write into the records they are given: the working copy's,
    // so that nothing reaches the edited object before OK or Apply.
    ucSerializedData1->setSerializedData(workingData ? workingData->getSerialDataProperties()
                                                     : nullptr);
    if (workingData) workingData->getPromptedDataProperties()->setDataFormat(0);
    ucPromptedData1->setPromptedData(workingData ? workingData->getPromptedDataProperties()
                                                 : nullptr);

    const QString fixed = variable ? variable->getFixedInputData() : QString();
    if (!fixed.isEmpty() && fixed.size() >= barcode.getMinimumLengthOfCode() &&
        fixed.size() <= barcode.getMaximumLengthOfCode())
        ucSCFixedData->insertText(fixed);

    writeBackColorToUI(barcode);
    updateBackColorVisibility();
    setSwatch(picBarcodeForeColor, m_foreColor, int32_t(barcode.getForeColor()));
    writeSymbologyOptionsToUI(barcode);
    writeSizeSettingsToUI(barcode);
}

void frmBarcode2d::writeBackColorToUI(const clsBarcode2d &barcode) {
    if (barcode.getBackColor() == modColor::reservedColor) {
        chkBackTransparent->setChecked(true);
    } else {
        chkBackTransparent->setChecked(false);
        setSwatch(picBarcodeBackColor, m_backColor, barcode.getBackColor());
    }
}

void frmBarcode2d::updateBackColorVisibility() {
    picBarcodeBackColor->setVisible(!chkBackTransparent->isChecked());
}

void frmBarcode2d::writeEccLevelToUI(clsBarcode2d &barcode) {
    if (const auto pdf = pdf417Of(barcode))
        cboEccLevel->setCurrentIndex(pdf->getEccLevelOption() == 0 ? 0 : pdf->getEccLevel() + 1);
}

void frmBarcode2d::writeSymbologyOptionsToUI(clsBarcode2d &barcode) {
    writeEccLevelToUI(barcode);
    if (const auto pdf = pdf417Of(barcode)) chkTruncated->setChecked(pdf->isTruncated());
    if (const auto matrix = dataMatrixOf(barcode)) {
        const int32_t prefix = matrix->getPrefixOption();
        cboPrefix->setCurrentIndex(prefix >= 0 && prefix < cboPrefix->count() ? prefix : 0);
    }
}

void frmBarcode2d::writeSizeSettingsToUI(clsBarcode2d &barcode) {
    const bool automatic = barcode.getDimensionsSpecificationOption() == 1;
    optAutoModuleSize->setChecked(automatic);
    optFixedModuleSize->setChecked(!automatic);
    uctfModuleWidth->setValue(barcode.getModuleWidth());
    const bool matrix = barcode.getCodeType() == kDataMatrix;
    cboRowHeight->setCurrentIndex(matrix ? 0 : barcode.getRowHeightInModules() - 1);
    const bool fixedColumns = barcode.getNumOfDataCodewordColsOption() != 0 && !matrix;
    cboDataCols->setCurrentIndex(fixedColumns ? barcode.getNumOfDataCodewordCols() : 0);
    // A quiet zone wider than the list shows as its widest entry.
    cboQuietZone->setCurrentIndex(std::clamp(barcode.getQuietZoneInModules(), 0, 5));
    if (const auto box = barcode.getPhysicalBoundingBox())
        ucDimensions1->setValues(displayUnit(), *box);
    ucAngleBox1->setAngle(barcode.getAngle());
    updateSizeControlStates(barcode);
}

void frmBarcode2d::updateSizeControlStates(const clsBarcode2d &barcode) {
    const bool automatic = optAutoModuleSize->isChecked();
    const bool pdf = barcode.getCodeType() != kDataMatrix;
    uctfModuleWidth->setEnabled(!automatic);
    cboRowHeight->setEnabled(pdf && !automatic);
    ucDimensions1->enableWidth(pdf && automatic);
    ucDimensions1->enableHeight(pdf && automatic);
    cboDataCols->setEnabled(pdf);
}

// ---- Reading back ----

void frmBarcode2d::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto barcode = std::dynamic_pointer_cast<clsBarcode2d>(object);
    if (barcode) readBarcode2dFromUI(*barcode);
}

void frmBarcode2d::readBarcode2dFromUI(clsBarcode2d &barcode) {
    barcode.setCodeType(selectedCodeType());
    readBarcode2dProperties(barcode);
    if (const auto variable = barcode.getVariableData()) {
        variable->setFixedInputData(ucSCFixedData->getText());
        variable->setDataSource(lstDataSource->currentIndex());
        variable->setDBText(ucSelectDBField1->getDBText());
        if (const clsSerializedData *serial = ucSerializedData1->getSerializedData();
            serial && serial != variable->getSerialDataProperties())
            variable->getSerialDataProperties()->assignObject(*serial);
        if (const clsPromptedData *prompt = ucPromptedData1->getPromptedData();
            prompt && prompt != variable->getPromptedDataProperties())
            variable->getPromptedDataProperties()->assignObject(*prompt);
    }
    readSizeSettingsFromUI(barcode);
    if (const auto matrix = dataMatrixOf(barcode)) matrix->setAspectLocked(true);
}

void frmBarcode2d::readBarcode2dProperties(clsBarcode2d &barcode) {
    barcode.setQuietZoneInModules(cboQuietZone->currentIndex());
    if (const auto pdf = pdf417Of(barcode)) {
        const int columns = cboDataCols->currentIndex();
        barcode.setNumOfDataCodewordCols(columns);
        barcode.setNumOfDataCodewordColsOption(columns != 0 ? 1 : 0);
        const int level = cboEccLevel->currentIndex();
        if (level <= 0) {
            pdf->setEccLevelOption(0);
        } else {
            pdf->setEccLevel(level - 1);
            pdf->setEccLevelOption(1);
        }
        pdf->setTruncated(chkTruncated->isChecked());
    } else if (const auto matrix = dataMatrixOf(barcode)) {
        matrix->setPrefixOption(cboPrefix->currentIndex());
    } else {
        modMisc::reportError(QStringLiteral("frmBarcode2d.readBarcode2dProperties"), 91);
        return;
    }
    barcode.setBackColor(chkBackTransparent->isChecked() ? modColor::reservedColor : m_backColor);
    barcode.setForeColor(m_foreColor);
}

void frmBarcode2d::readSizeSettingsFromUI(clsBarcode2d &barcode) {
    if (const clsBoundingBox *box = ucDimensions1->getBounds()) {
        barcode.setLeft(box->getX());
        barcode.setTop(box->getY());
        barcode.setWidth(box->getWidth());
        barcode.setHeight(box->getHeight());
    }
    barcode.setDimensionsSpecificationOption(optAutoModuleSize->isChecked() ? 1 : 0);
    barcode.setRowHeightInModules(
        barcode.getCodeType() == kDataMatrix ? 1 : cboRowHeight->currentIndex() + 1);
    barcode.setModuleWidth(uctfModuleWidth->getValue());
    barcode.setAngle(ucAngleBox1->getAngle());
}

// ---- Handlers ----

void frmBarcode2d::lstDataSource_Click() {
    const int index = lstDataSource->currentIndex();
    if (m_events->areEventsLocked() || index == m_previousDataSource || index < 0) {
        m_previousDataSource = index;
        return;
    }
    if (m_previousDataSource >= 0 && m_previousDataSource < 4)
        fraData[m_previousDataSource]->setVisible(false);
    if (index < 4) fraData[index]->setVisible(true);
    m_previousDataSource = index;
}

void frmBarcode2d::lstSymbology_Click() {
    const bool selected = lstSymbology->currentIndex() >= 0;
    const int32_t codeType = selected ? selectedCodeType() : 0;
    if (m_events->areEventsLocked() || !selected || codeType == m_previousCodeType) {
        m_previousCodeType = codeType;
        return;
    }
    m_previousCodeType = codeType;
    const auto barcode = getWorkingBarcode();
    if (!barcode) return;
    barcode->setCodeType(codeType);
    setWindowTitle(
        modL10::localizeText(QStringLiteral("2D Barcode: {%s}"), lstSymbology->currentText()));
    showCodeTypeFrames(codeType);
    writeSymbologyOptionsToUI(*barcode);
    writeSizeSettingsToUI(*barcode);
    updateSizeControlStates(*barcode);
}

void frmBarcode2d::cboEccLevel_Click() {
    if (m_events->areEventsLocked()) return;
    const auto barcode = getWorkingBarcode();
    const auto pdf = barcode ? pdf417Of(*barcode) : nullptr;
    if (!pdf) return;
    const int index = cboEccLevel->currentIndex();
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
    barcode->setDimensionsSpecificationOption(optAutoModuleSize->isChecked() ? 1 : 0);
    updateSizeControlStates(*barcode);
}

// ---- OK, Apply and the checks ----

void frmBarcode2d::cmdOk_Click() {
    // Everything shown goes into the working copy, which is checked there: a refused OK leaves
    // the edited object untouched.
    fetchCurrentObject();
    if (!isValidData()) return;
    PropertyDialog::cmdOk_Click();
}

void frmBarcode2d::cmdApply_Click() {
    if (!isValidData()) return;
    PropertyDialog::cmdApply_Click();
}

bool frmBarcode2d::isValidData() {
    const int source = lstDataSource->currentIndex();
    if (source == clsVariableData::FixedSource && !isValidFixedData()) return false;
    if (source == clsVariableData::SerialSource) return ucSerializedData1->proceedWithData();
    return true;
}

bool frmBarcode2d::isValidFixedData() {
    const int32_t codeType = selectedCodeType();
    if (codeType != kPdf417 && codeType != kDataMatrix) {
        refreshAfterValidation();
        return true;
    }
    const QString title = lstSymbology->currentText();
    const QString fixed = ucSCFixedData->getText();
    if (fixed.isEmpty()) {
        modMessages::showEnterBarcodeDataMsg(title);
        refreshAfterValidation();
        return false;
    }
    const auto barcode = getWorkingBarcode();
    if (!barcode) return false;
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

void frmBarcode2d::refreshAfterValidation() {
    const auto barcode = getWorkingBarcode();
    if (!barcode) return;
    writeEccLevelToUI(*barcode);
    writeSizeSettingsToUI(*barcode);
}
