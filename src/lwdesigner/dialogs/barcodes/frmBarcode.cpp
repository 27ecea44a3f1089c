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
#include "graphics/clsBoundingBox.h"
#include "graphics/modColor.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "lwdesigner/controls/ucAngleBox.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/controls/ucFilteredText.h"
#include "lwdesigner/controls/ucFontName.h"
#include "lwdesigner/controls/ucFontSize.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "lwdesigner/controls/ucTextbox.h"
#include "lwdesigner/editors/ucPromptedData.h"
#include "lwdesigner/editors/ucSCBox.h"
#include "lwdesigner/editors/ucSelectDBField.h"
#include "lwdesigner/editors/ucSerializedData.h"
#include "objects/clsPromptedData.h"
#include "objects/clsSerializedData.h"
#include "objects/clsVariableData.h"
#include "platform/uiwidgets/FocusValidation.h"
#include "text/modL10.h"
#include "text/modMessages.h"
#include "text/widgets/ucSpinText.h"
#include "ucUcc128Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int32_t kCodabar = 11;
constexpr int32_t kUcc128 = 12;
constexpr int32_t kUpcE = 13;
constexpr int kCounter = 2;

bool isCode128Type(const clsBarcode &barcode) {
    return barcode.getCodeType() == 8 || barcode.getCodeType() == kUcc128;
}

clsBarcodeCode128 *code128Of(const clsBarcode &barcode) {
    return dynamic_cast<clsBarcodeCode128 *>(barcode.getBarcodeObject().get());
}

QLabel *label(const QString &text, const char *name = nullptr) {
    auto *l = new QLabel(text);
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}

QComboBox *combo(const char *name, const QStringList &items) {
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    return c;
}

QCheckBox *check(const char *name, const QString &caption) {
    auto *c = new QCheckBox(caption);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

ucHyperlink *helpLink(const char *name, int topic) {
    auto *link = new ucHyperlink;
    link->setObjectName(QString::fromLatin1(name));
    link->setLbwContextID(topic);
    return link;
}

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

void selectIndex(QComboBox *box, int index) {
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}
} // namespace

frmBarcode::frmBarcode(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    setObjectName(QStringLiteral("frmBarcode"));
    setWindowTitle(QStringLiteral("Barcode Properties"));
    QWidget *pages[5];
    for (auto &page : pages) page = new QWidget;
    buildDataPage(pages[0]);
    buildCodeTypePage(pages[1]);
    buildReadablePage(pages[2]);
    buildColorPage(pages[3]);
    buildDimensionsPage(pages[4]);
    m_frame = buildDialogFrame(*this, {{QStringLiteral("&Data"), pages[0]},
                                       {QStringLiteral("Code &Type"), pages[1]},
                                       {QStringLiteral("&Human Readable"), pages[2]},
                                       {QStringLiteral("&Color"), pages[3]},
                                       {QStringLiteral("Di&mensions"), pages[4]}});

    // The form's own load: lists and limits, the barcode's values come with setOriginalObject.
    {
        clsEventLock lock(m_events);
        ImageComboStyle->addItems({QStringLiteral("Standard"), QStringLiteral("Extended")});
        clsBarcode scratch;
        for (int32_t type = 0; type <= 18; ++type) {
            scratch.setCodeType(type);
            auto *item = new QListWidgetItem(scratch.getBarcodeIdentifier());
            item->setData(Qt::UserRole, type);
            lstSymbology->addItem(item);
        }
        lstSymbology->sortItems();
        selectItemData(lstSymbology, 0);
        lstDataSource->setCurrentRow(0);
        cboEan13Ext->setCurrentIndex(0);
        cboCodabarStartChr->setCurrentText(QStringLiteral("A"));
        cboCodabarStopChr->setCurrentText(QStringLiteral("D"));
        ucFontName1->setFontName(modDefaults::getDefaultFontName());
        ucFontSize1->setFontSize(modDefaults::getDefaultFontSize());
        uctfBarWidth->setValues(1, 200, 1, 0, true);
        ucSpinText_BarReduction->initializeValues(0, 50, 1, false);
    }

    connect(lstSymbology, &QListWidget::currentRowChanged, this, [this] { lstSymbology_Click(); });
    connect(lstDataSource, &QListWidget::currentRowChanged, this,
            [this] { lstDataSource_Click(); });
    connect(cboCode128CodeSet, &QComboBox::activated, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) {
            if (auto *symbology = code128Of(*b))
                symbology->setCode128CodeSet(std::max(0, cboCode128CodeSet->currentIndex()));
            updateCheckDigitLabel(b.get());
        }
    });
    connect(cboEan13Ext, &QComboBox::activated, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) {
            b->getBarcodeProperties()->setEan13Ext(std::max(0, cboEan13Ext->currentIndex()));
            updateExtensionNotes(*b);
        }
    });
    connect(chkIncludeCheckDigit, &QCheckBox::clicked, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) {
            updateShowCheckDigitAvailability(*b);
            updateCheckDigitLabel(b.get());
        }
    });
    connect(chkShowText, &QCheckBox::clicked, this, [this] {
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
    connect(ImageComboStyle, &QComboBox::activated, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) updateTextAlignmentAvailability(*b);
    });
    connect(ucFontName1, &ucFontName::FontNameChanged, this, [this] { updatePreview(); });
    connect(ucFontSize1, &ucFontSize::FontSizeChanged, this, [this] { updatePreview(); });
    connect(ucAngleBox1, &ucAngleBox::angleChanged, this, [this](double angle) {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) b->getBarcodeProperties()->setAngle(angle);
    });
    connect(chkBackTransparent, &QCheckBox::clicked, this, [this] {
        if (locked()) return;
        updateBackColorVisibility();
        updatePreview();
    });
    connect(picBarcodeForeColor, &QPushButton::clicked, this,
            [this] { pickColor(picBarcodeForeColor); });
    connect(picBarcodeBackColor, &QPushButton::clicked, this,
            [this] { pickColor(picBarcodeBackColor); });
    connect(cboBarRatio, &QComboBox::activated, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode())
            b->getBarcodeProperties()->setBarRatio(getBarRatioFromUI());
    });
    connect(cboBarWidthOption, &QComboBox::currentIndexChanged, this, [this] {
        if (locked()) return;
        if (auto b = getWorkingBarcode()) {
            b->getBarcodeProperties()->setBarWidthOption(
                std::max(0, cboBarWidthOption->currentIndex()));
            updateBarWidthState(*b);
        }
    });
    connectButtons(m_frame.cmdOk, m_frame.cmdCancel, m_frame.cmdApply, m_frame.cmdHelp,
                   m_frame.SSTab1);
    ucUcc128Data->setDialogButtons(m_frame.cmdOk);
}

frmBarcode::~frmBarcode() = default;

// ---- Building the pages ----

QWidget *frmBarcode::fixedFrame(int32_t codeType, const QStringList &captions) {
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("fraFixedData%1").arg(codeType));
    auto *layout = new QVBoxLayout(frame);
    for (const QString &caption : captions) layout->addWidget(label(caption));
    lblExtNote[codeType] = label(QString());
    lblExtNote[codeType]->setObjectName(QStringLiteral("lblExtNote%1").arg(codeType));
    lblExtNote[codeType]->hide();
    layout->addWidget(lblExtNote[codeType]);
    auto *chk = new QHBoxLayout;
    chk->addWidget(label(QStringLiteral("Chk")));
    lblCheckDigit[codeType] = label(QStringLiteral(" "));
    lblCheckDigit[codeType]->setObjectName(QStringLiteral("lblCheckDigit%1").arg(codeType));
    chk->addWidget(lblCheckDigit[codeType]);
    chk->addStretch();
    layout->addLayout(chk);
    lblChkNote[codeType] =
        label(QStringLiteral("[Check Digit will be placed between the code and extension]"));
    lblChkNote[codeType]->setObjectName(QStringLiteral("lblChkNote%1").arg(codeType));
    lblChkNote[codeType]->hide();
    layout->addWidget(lblChkNote[codeType]);
    layout->addStretch();
    frame->hide();
    return frame;
}

ucFilteredText *frmBarcode::addFilteredEditor(int32_t codeType, const char *name, int filterType,
                                              const QString &filter, int maxLength,
                                              const QStringList &captions) {
    auto *editor = new ucFilteredText;
    editor->setObjectName(QString::fromLatin1(name));
    editor->setLbwFilterType(filterType);
    if (filterType == 0) editor->setLbwFilterString(filter);
    if (maxLength > 0) editor->setLbwMaxLength(maxLength);
    fraFixedData[codeType] = fixedFrame(codeType, captions);
    static_cast<QVBoxLayout *>(fraFixedData[codeType]->layout())->insertWidget(0, editor);
    filteredEditor[codeType] = editor;
    return editor;
}

ucSCBox *frmBarcode::addSCEditor(int32_t codeType, const char *name, const QStringList &captions) {
    auto *editor = new ucSCBox;
    editor->setObjectName(QString::fromLatin1(name));
    fraFixedData[codeType] = fixedFrame(codeType, captions);
    static_cast<QVBoxLayout *>(fraFixedData[codeType]->layout())->insertWidget(0, editor);
    scEditor[codeType] = editor;
    connect(editor, &ucSCBox::textChanged, this, [this] { fixedData_textChanged(); });
    connect(editor, &ucSCBox::enterPressed, this, [this] { cmdOk_Click(); });
    return editor;
}

void frmBarcode::buildDataPage(QWidget *page) {
    auto *layout = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    auto *lblDataSource = label(QStringLiteral("Data Source"));
    left->addWidget(lblDataSource);
    lstDataSource = new QListWidget;
    lblDataSource->setBuddy(lstDataSource);
    lstDataSource->setObjectName(QStringLiteral("lstDataSource"));
    lstDataSource->addItems({QStringLiteral("Fixed"), QStringLiteral("Database"),
                             QStringLiteral("Counter"), QStringLiteral("Prompt")});
    left->addWidget(lstDataSource);
    layout->addLayout(left);
    auto *right = new QVBoxLayout;
    const char *captions[4] = {"Data", "From Database", "Serialized", "Interactive"};
    for (int i = 0; i < 4; ++i) {
        fraData[i] = new QGroupBox(QString::fromLatin1(captions[i]));
        fraData[i]->setObjectName(QStringLiteral("fraData%1").arg(i));
        new QVBoxLayout(fraData[i]);
        fraData[i]->setVisible(i == 0);
        right->addWidget(fraData[i]);
    }
    const QString digits;
    const QString standard = QStringLiteral("0123456789-");
    const QString chk = QStringLiteral("Check Digit  (1 Digit)");
    addFilteredEditor(0, "ucftUpcA", 1, digits, 11,
                      {QStringLiteral("Number System Character"),
                       QStringLiteral("+ Manufacturer's Number"),
                       QStringLiteral("+ Product Number"), chk});
    addFilteredEditor(1, "ucftPostnet", 1, digits, 11,
                      {QStringLiteral("Zip (5 Digit)"),
                       QStringLiteral("+ Mail Stop  (4 Digit) (Optional)"),
                       QStringLiteral("+ Delivery Point (2 Digit) (Optional)"), chk});
    addFilteredEditor(
        2, "ucftEan13", 1, digits, 12,
        {QStringLiteral("Country Code"), QStringLiteral("+ Product Specific Code"), chk});
    addFilteredEditor(3, "ucftIsbn", 0, standard, 11,
                      {QStringLiteral("Prefix 978"),
                       QStringLiteral("Group identifier (1 to 5 Digits)"),
                       QStringLiteral("+ Publisher prefix (1 to 7 Digits)"),
                       QStringLiteral("+ Title identifier (1 to 6 Digits)"), chk});
    addFilteredEditor(4, "ucftIssn", 0, standard, 11,
                      {QStringLiteral("Prefix 977"), QStringLiteral("Part I (4 Digits)"),
                       QStringLiteral("+ Part II (3 Digits)"),
                       QStringLiteral("+ Issue Code (2 Digits) [00 - for Normal Issues]"), chk});
    addFilteredEditor(5, "ucftCode39", 6, digits, 0,
                      {QStringLiteral("Code 39 "),
                       QStringLiteral("Check Digit Character  (1 Character) (Optional)")});
    addFilteredEditor(6, "ucftSupp5", 1, digits, 5,
                      {QStringLiteral("Five Digit Supplementary Code")});
    addFilteredEditor(7, "ucftSupp2", 1, digits, 2,
                      {QStringLiteral("Two Digit Supplementary Code ")});
    addSCEditor(
        8, "ucSCCode128",
        {QStringLiteral("Code 128"), QStringLiteral("Check Digit Character  (1 Character)")});
    addFilteredEditor(9, "ucftStd2Of5", 1, digits, 0,
                      {QStringLiteral("Industrial 2 of 5 code"),
                       QStringLiteral("Check Digit (1 Digit) (Optional)")});
    addFilteredEditor(10, "ucftInt2Of5", 1, digits, 0,
                      {QStringLiteral("Interleaved 2 of 5 code"),
                       QStringLiteral("Check Digit (1 Digit) (Optional)")});
    // Codabar: start list, code, stop list.
    addFilteredEditor(kCodabar, "ucftCodabar", 8, digits, 0, {QStringLiteral("Codabar code")});
    {
        cboCodabarStartChr = combo("cboCodabarStartChr", {"A", "B", "C", "D"});
        cboCodabarStopChr = combo("cboCodabarStopChr", {"A", "B", "C", "D"});
        cboCodabarStartChr->setProperty("Tag", QStringLiteral("DNT"));
        cboCodabarStopChr->setProperty("Tag", QStringLiteral("DNT"));
        auto *row = new QHBoxLayout;
        row->addWidget(label(QStringLiteral("Start Character")));
        row->addWidget(cboCodabarStartChr);
        row->addWidget(label(QStringLiteral("Stop Character")));
        row->addWidget(cboCodabarStopChr);
        static_cast<QVBoxLayout *>(fraFixedData[kCodabar]->layout())->insertLayout(0, row);
    }
    // UCC/EAN 128: the bracketed element string.
    // The grid says itself where to click: the frame adds no caption of its own.
    fraFixedData[kUcc128] = fixedFrame(kUcc128, {});
    ucUcc128Data = new ucUcc128Grid;
    ucUcc128Data->setObjectName(QStringLiteral("ucUcc128Data"));
    ucUcc128Data->setEventQueue(m_events);
    static_cast<QVBoxLayout *>(fraFixedData[kUcc128]->layout())->insertWidget(0, ucUcc128Data);
    connect(ucUcc128Data, &ucUcc128Grid::dataChanged, this, [this] { fixedData_textChanged(); });
    addFilteredEditor(kUpcE, "ucftUpcE", 1, digits, 10,
                      {QStringLiteral("Number System Character 0"),
                       QStringLiteral("Manufacturer's Number"), QStringLiteral("+ Product Number"),
                       QStringLiteral("Check Digit(1 Digit)")});
    addSCEditor(14, "ucSCCode39FullAScii",
                {QStringLiteral("Code 39 Full Ascii"),
                 QStringLiteral("Check Digit Character  (1 Character) (Optional)")});
    addFilteredEditor(
        15, "ucftCode93", 6, digits, 0,
        {QStringLiteral("Code 93"), QStringLiteral("Check Digit Character  (2 Characters)")});
    addFilteredEditor(
        16, "ucftMSI", 1, digits, 0,
        {QStringLiteral("MSI"), QStringLiteral("Check Digit Character  (1 Character)")});
    addFilteredEditor(
        17, "ucftEan8", 1, digits, 12,
        {QStringLiteral("Country Code"), QStringLiteral("+ Product Specific Code"), chk});
    addSCEditor(18, "ucSCCode93FullAscii",
                {QStringLiteral("Code 93 Full Ascii"),
                 QStringLiteral("Check Digit Character  (2 Characters)")});
    for (int32_t type = 0; type <= 18; ++type) {
        fraData[0]->layout()->addWidget(fraFixedData[type]);
        if (auto *editor = filteredEditor[type]) {
            // The supplements and Codabar refresh no check digit (they have none).
            if (type != 6 && type != 7 && type != kCodabar)
                connect(editor, &ucFilteredText::textChanged, this,
                        [this] { fixedData_textChanged(); });
        }
    }
    auto *validation = new common::FocusValidation(this);
    for (auto *editor : {filteredEditor[3], filteredEditor[4]}) {
        // The focus leaves the box inside the filtered editor.
        QWidget *box = editor->findChild<QLineEdit *>();
        validation->watch(box ? box : editor, [this, editor] {
            standardNumber_Validate(editor);
            return true;
        });
    }

    ucSelectDBField1 = new ucSelectDBField;
    ucSelectDBField1->setObjectName(QStringLiteral("ucSelectDBField1"));
    ucSelectDBField1->setLbwSFDataCaption(QStringLiteral("barcode data"));
    ucSelectDBField1->setLbwMFDataCaption(QStringLiteral("barcode data"));
    fraData[1]->layout()->addWidget(ucSelectDBField1);
    fraData[1]->layout()->addWidget(helpLink("ucHyperlinkDB1", 153));
    fraData[1]->layout()->addWidget(helpLink("ucHyperlinkDB2", 154));
    ucSerializedData1 = new ucSerializedData;
    ucSerializedData1->setObjectName(QStringLiteral("ucSerializedData1"));
    fraData[2]->layout()->addWidget(ucSerializedData1);
    ucPromptedData1 = new ucPromptedData;
    ucPromptedData1->setObjectName(QStringLiteral("ucPromptedData1"));
    fraData[3]->layout()->addWidget(ucPromptedData1);

    auto *note = new QHBoxLayout;
    lblUcc128Usage =
        label(QStringLiteral("Note: UCC.EAN 128 special formatting rules apply"), "lblUcc128Usage");
    ucHyperlinkUcc128Usage = helpLink("ucHyperlinkUcc128Usage", 137);
    note->addWidget(lblUcc128Usage);
    note->addWidget(ucHyperlinkUcc128Usage);
    lblUcc128Usage->hide();
    ucHyperlinkUcc128Usage->hide();
    right->addLayout(note);
    layout->addLayout(right, 1);
}

void frmBarcode::buildCodeTypePage(QWidget *page) {
    auto *layout = new QGridLayout(page);
    auto *symbologyLabel = label(QStringLiteral("&Symbology"));
    layout->addWidget(symbologyLabel, 0, 0);
    lstSymbology = new QListWidget;
    symbologyLabel->setBuddy(lstSymbology);
    lstSymbology->setObjectName(QStringLiteral("lstSymbology"));
    lstSymbology->setProperty("Tag", QStringLiteral("DNT"));
    lstSymbology->setSortingEnabled(true);
    layout->addWidget(lstSymbology, 1, 0, 6, 1);
    lblSymbologyInfo = label(QStringLiteral("Note:"), "lblSymbologyInfo");
    lblSymbologyInfo->setWordWrap(true);
    layout->addWidget(lblSymbologyInfo, 1, 1, 1, 2);
    chkIncludeCheckDigit = check("chkIncludeCheckDigit", QStringLiteral("&Include Check Digit"));
    ucHyperlinkIncludeCheckDigit = helpLink("ucHyperlinkIncludeCheckDigit", 126);
    layout->addWidget(chkIncludeCheckDigit, 2, 1);
    layout->addWidget(ucHyperlinkIncludeCheckDigit, 2, 2);
    lblCode128CodeSet = label(QStringLiteral("Code Set"), "lblCode128CodeSet");
    // The code sets keep their names; "Auto" is a word.
    cboCode128CodeSet =
        combo("cboCode128CodeSet", {modL10::localizeString(QStringLiteral("Auto")),
                                    QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    cboCode128CodeSet->setProperty("Tag", QStringLiteral("DNT"));
    lblCode128CodeSet->setBuddy(cboCode128CodeSet);
    layout->addWidget(lblCode128CodeSet, 3, 1);
    layout->addWidget(cboCode128CodeSet, 3, 2);
    lblExtensionType = label(QStringLiteral("UPC/EAN &EXT"), "lblExtensionType");
    cboEan13Ext = combo("cboEan13Ext", {"None", "2-Digit", "5-Digit"});
    lblExtensionType->setBuddy(cboEan13Ext);
    layout->addWidget(lblExtensionType, 4, 1);
    layout->addWidget(cboEan13Ext, 4, 2);
    layout->setRowStretch(5, 1);
}

void frmBarcode::buildReadablePage(QWidget *page) {
    auto *layout = new QHBoxLayout(page);
    auto *display = new QGroupBox(QStringLiteral("Display"));
    auto *d = new QGridLayout(display);
    chkShowText = check("chkShowText", QStringLiteral("&Readable Text"));
    chkShowCheckdigit = check("chkShowCheckdigit", QStringLiteral("Chec&k Digit"));
    chkShowStopBit = check("chkShowStopBit", QStringLiteral("Start/Stop &Bits"));
    ucHyperlinkShowCheckDigit = helpLink("ucHyperlinkShowCheckDigit", 124);
    ucHyperlinkShowStopBit = helpLink("ucHyperlinkShowStopBit", 125);
    d->addWidget(chkShowText, 0, 0);
    d->addWidget(chkShowCheckdigit, 1, 0);
    d->addWidget(ucHyperlinkShowCheckDigit, 1, 1);
    d->addWidget(chkShowStopBit, 2, 0);
    d->addWidget(ucHyperlinkShowStopBit, 2, 1);
    layout->addWidget(display);
    auto *arrangement = new QGroupBox(QStringLiteral("Arrangement"));
    auto *a = new QFormLayout(arrangement);
    lblAlignment = label(QStringLiteral("A&lignment"), "lblAlignment");
    cboAlignment = combo("cboAlignment", {"Left", "Center", "Right", "Justified"});
    lblPlacement = label(QStringLiteral("&Placement"), "lblPlacement");
    cboPlacement = combo("cboPlacement", {"Top", "Bottom"});
    lblTextStyle = label(QStringLiteral("&Style"), "lblTextStyle");
    ImageComboStyle = combo("ImageComboStyle", {});
    lblAlignment->setBuddy(cboAlignment);
    lblPlacement->setBuddy(cboPlacement);
    lblTextStyle->setBuddy(ImageComboStyle);
    a->addRow(lblAlignment, cboAlignment);
    a->addRow(lblPlacement, cboPlacement);
    a->addRow(lblTextStyle, ImageComboStyle);
    layout->addWidget(arrangement);
    auto *font = new QGroupBox(QStringLiteral("Font"));
    auto *f = new QVBoxLayout(font);
    ucFontName1 = new ucFontName;
    ucFontName1->setObjectName(QStringLiteral("ucFontName1"));
    ucFontSize1 = new ucFontSize;
    ucFontSize1->setObjectName(QStringLiteral("ucFontSize1"));
    lblPreview = label(QStringLiteral("ABC123"), "lblPreview");
    lblPreview->setProperty("Tag", QStringLiteral("DNT")); // sample data in the chosen font
    lblPreview->setAutoFillBackground(true);
    f->addWidget(ucFontName1);
    f->addWidget(ucFontSize1);
    f->addWidget(lblPreview);
    layout->addWidget(font);
}

void frmBarcode::buildColorPage(QWidget *page) {
    auto *layout = new QFormLayout(page);
    picBarcodeForeColor = new QPushButton;
    picBarcodeForeColor->setObjectName(QStringLiteral("picBarcodeForeColor"));
    picBarcodeBackColor = new QPushButton;
    picBarcodeBackColor->setObjectName(QStringLiteral("picBarcodeBackColor"));
    for (auto *p : {picBarcodeForeColor, picBarcodeBackColor}) {
        p->setFixedSize(48, 24);
        p->setAutoDefault(false);
    }
    setPictureColor(picBarcodeForeColor, 0x000000);
    setPictureColor(picBarcodeBackColor, 0xFFFFFF);
    chkBackTransparent = check("chkBackTransparent", QStringLiteral("Tra&nsparent"));
    auto *foreLabel = label(QStringLiteral("Ba&r Color"));
    auto *backLabel = label(QStringLiteral("&Background"));
    foreLabel->setBuddy(picBarcodeForeColor);
    backLabel->setBuddy(picBarcodeBackColor);
    layout->addRow(foreLabel, picBarcodeForeColor);
    layout->addRow(backLabel, picBarcodeBackColor);
    layout->addRow(QString(), chkBackTransparent);
}

void frmBarcode::buildDimensionsPage(QWidget *page) {
    auto *layout = new QGridLayout(page);
    ucDimensions1 = new ucDimensions;
    ucDimensions1->setObjectName(QStringLiteral("ucDimensions1"));
    ucDimensions1->setShowLockWH(false);
    layout->addWidget(ucDimensions1, 0, 0, 4, 1);
    ucAngleBox1 = new ucAngleBox;
    ucAngleBox1->setObjectName(QStringLiteral("ucAngleBox1"));
    layout->addWidget(ucAngleBox1, 4, 0);
    lblBarWidth = label(QStringLiteral("Bar Width"), "lblBarWidth");
    cboBarWidthOption = combo("cboBarWidthOption", {"Stretch To Fit", "Fixed"});
    uctfBarWidth = new ucTextbox;
    uctfBarWidth->setObjectName(QStringLiteral("uctfBarWidth"));
    uctfBarWidth->setLbwToolTipText(QStringLiteral("Width Of Narrowest Bar"));
    lblBarWidth->setBuddy(cboBarWidthOption);
    layout->addWidget(lblBarWidth, 0, 1);
    layout->addWidget(cboBarWidthOption, 0, 2);
    layout->addWidget(uctfBarWidth, 0, 3);
    lblBarRatio = label(QStringLiteral("Bar Ratio"), "lblBarRatio");
    cboBarRatio = combo("cboBarRatio", {});
    cboBarRatio->setToolTip(QStringLiteral("Wide-to-Narrow Bar Width Ratio"));
    ucHyperlinkBarRatio = helpLink("ucHyperlinkBarRatio", 122);
    lblBarRatio->setBuddy(cboBarRatio);
    layout->addWidget(lblBarRatio, 1, 1);
    layout->addWidget(cboBarRatio, 1, 2);
    layout->addWidget(ucHyperlinkBarRatio, 1, 3);
    ucSpinText_BarReduction = new ucSpinText;
    ucSpinText_BarReduction->setObjectName(QStringLiteral("ucSpinText_BarReduction"));
    ucSpinText_BarReduction->setLbwToolTipText(QStringLiteral("Bar Width Reduction Percentage"));
    ucHyperlinkBarReduction = helpLink("ucHyperlinkBarReduction", 123);
    auto *lblBarReduction = label(QStringLiteral("Bar Reduction"));
    lblBarReduction->setBuddy(ucSpinText_BarReduction);
    layout->addWidget(lblBarReduction, 2, 1);
    layout->addWidget(ucSpinText_BarReduction, 2, 2);
    layout->addWidget(label(QStringLiteral("%"), "lblBarReductionPercent"), 2, 3);
    layout->addWidget(ucHyperlinkBarReduction, 2, 4);
    layout->setRowStretch(5, 1);
}

// ---- The working barcode, load and read-back ----

std::shared_ptr<clsBarcode> frmBarcode::getWorkingBarcode() const {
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
    clsEventLock lock(m_events);
    const auto variable = barcode->getVariableData();
    const int source = variable ? variable->getDataSource() : 0;
    lstDataSource->setCurrentRow(source >= 0 && source <= 3 ? source : 0);
    m_previousDataSource = lstDataSource->currentRow();
    for (int i = 0; i < 4; ++i) fraData[i]->setVisible(i == m_previousDataSource);

    const int32_t codeType = barcode->getCodeType();
    selectItemData(lstSymbology, codeType);
    m_previousCodeType = codeType;
    for (int32_t t = 0; t <= 18; ++t) fraFixedData[t]->setVisible(t == codeType);
    showSymbologyInfo(codeType);

    if (variable) {
        auto document = m_document;
        ucSelectDBField1->setControlData(document, 0, variable->getDBText());
        // The counter and prompt panels edit the working copy's records, so that Cancel leaves
        // the edited barcode as it was.
        const auto working = getWorkingBarcode();
        const auto workingData = working ? working->getVariableData() : nullptr;
        ucSerializedData1->setSerializedData(workingData ? workingData->getSerialDataProperties()
                                                         : nullptr);
        variable->getPromptedDataProperties()->setDataFormat(0);
        if (workingData) workingData->getPromptedDataProperties()->setDataFormat(0);
        ucPromptedData1->setPromptedData(workingData ? workingData->getPromptedDataProperties()
                                                     : nullptr);
        // The fixed editor shows the fixed variable whatever the source: the source's own variable
        // (a default or the counter's first value) would otherwise replace it on OK.
        writeFixedDataToUI(*barcode, barcode->getFormattedData(variable->getFixedInputData(),
                                                               QStringLiteral("-")));
    }
    updateUcc128UsageNote();
    refreshTextControls(*barcode, false);
    const auto &props = barcode->getProperties();
    writeBackColorToUI(*barcode);
    updateBackColorVisibility();
    setPictureColor(picBarcodeForeColor, static_cast<int32_t>(props.getForeColor()));
    ucSpinText_BarReduction->setCurrentValue(
        static_cast<int32_t>(std::lround(props.getBarReduction())));
    const auto &text = props.getHRTextProperties();
    ucFontName1->setFontName(text.getFontName());
    ucFontSize1->setFontSize(static_cast<int>(std::lround(text.getFontSize())));
    ucAngleBox1->setAngle(props.getAngle());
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
    if (codeType != barcode->getCodeType()) barcode->setCodeType(codeType);
    barcode->includeCheckDigit(chkIncludeCheckDigit->isChecked());
    readBarcodeProperties(*barcode);
    if (const clsBoundingBox *box = ucDimensions1->getBounds()) {
        barcode->setLeft(box->getX());
        barcode->setTop(box->getY());
        barcode->setWidth(box->getWidth());
        barcode->setHeight(box->getHeight());
    }
    if (const auto variable = barcode->getVariableData()) {
        variable->setFixedInputData(readFixedDataFromUI(barcode->getCodeType()));
        variable->setDataSource(std::max(0, lstDataSource->currentRow()));
        variable->setDBText(ucSelectDBField1->getDBText());
        if (const clsSerializedData *serial = ucSerializedData1->getSerializedData())
            if (serial != variable->getSerialDataProperties())
                variable->getSerialDataProperties()->assignObject(*serial);
        if (const clsPromptedData *prompted = ucPromptedData1->getPromptedData())
            if (prompted != variable->getPromptedDataProperties())
                variable->getPromptedDataProperties()->assignObject(*prompted);
    }
    barcode->getBarcodeProperties()->setAngle(ucAngleBox1->getAngle());
    readCode128CodeSetFromUI(*barcode);
}

void frmBarcode::readBarcodeProperties(clsBarcode &barcode) {
    auto props = barcode.getBarcodeProperties();
    auto &text = props->getHRTextProperties();
    text.setFontName(ucFontName1->getFontName());
    text.setFontSize(static_cast<float>(ucFontSize1->getFontSize()));
    props->setBarRatio(getBarRatioFromUI());
    props->setBarWidthOption(std::max(0, cboBarWidthOption->currentIndex()));
    props->setBarWidth(uctfBarWidth->getValue());
    props->setEan13Ext(getExtensionTypeFromUI(barcode));
    props->setBackColor(chkBackTransparent->isChecked() ? modColor::reservedColor
                                                        : pictureColor(picBarcodeBackColor));
    props->setForeColor(pictureColor(picBarcodeForeColor));
    props->setBarReduction(ucSpinText_BarReduction->getCurrentValue());
    text.setTextDisplayed(chkShowText->isChecked());
    text.setShowCheckdigit(chkShowCheckdigit->isChecked());
    text.setShowStartStopBit(chkShowStopBit->isChecked());
    text.setTextStyle(std::max(0, ImageComboStyle->currentIndex()));
    text.setTextPlacement(std::max(0, cboPlacement->currentIndex()));
    text.setTextAlignment(std::max(0, cboAlignment->currentIndex()));
}

// ---- Data page ----

QString frmBarcode::readFixedDataFromUI(int32_t codeType) const {
    if (codeType < 0 || codeType > 18) return QString();
    if (codeType == kCodabar)
        return cboCodabarStartChr->currentText() + filteredEditor[kCodabar]->getText() +
               cboCodabarStopChr->currentText();
    if (codeType == kUcc128) return readUcc128DataFromGrid();
    if (scEditor[codeType]) return scEditor[codeType]->getText();
    if (filteredEditor[codeType]) return filteredEditor[codeType]->getText();
    return QString();
}

void frmBarcode::writeFixedDataToUI(const clsBarcode &barcode, const QString &value) {
    updateExtensionNotes(barcode);
    const int32_t codeType = barcode.getCodeType();
    const QString shown = modBarcodeDialogRules::fixedEditorText(barcode, value);
    if (shown.isNull()) return;
    if (codeType == kCodabar) {
        const auto [start, stop] = modBarcodeDialogRules::codabarStartStop(value);
        cboCodabarStartChr->setCurrentText(start);
        cboCodabarStopChr->setCurrentText(stop);
        filteredEditor[kCodabar]->setText(shown);
    } else if (codeType == kUcc128) {
        writeUcc128DataToGrid(shown);
    } else if (codeType >= 0 && codeType <= 18 && scEditor[codeType]) {
        scEditor[codeType]->insertText(shown);
    } else if (codeType >= 0 && codeType <= 18 && filteredEditor[codeType]) {
        filteredEditor[codeType]->setText(shown);
    }
}

void frmBarcode::writeUcc128DataToGrid(const QString &value) {
    ucUcc128Data->writeUcc128DataToGrid(value);
}

QString frmBarcode::readUcc128DataFromGrid() const {
    return ucUcc128Data->readUcc128DataFromGrid();
}

bool frmBarcode::noUcc128DataSpecified() const {
    return ucUcc128Data->noUcc128DataSpecified();
}

bool frmBarcode::isSufficientUcc128DataSpecified() const {
    return ucUcc128Data->isSufficientUcc128DataSpecified();
}

void frmBarcode::fixedData_textChanged() {
    if (locked()) return;
    const auto b = getWorkingBarcode();
    updateCheckDigitLabel(b.get());
}

void frmBarcode::updateCheckDigitLabel(const clsBarcode *barcode) {
    if (!barcode || !barcode->isCheckDigitAvailable()) return;
    const int32_t codeType = barcode->getCodeType();
    if (codeType < 0 || codeType > 18) return;
    // No data has no check digit (the symbology would compute one of its start code alone).
    const QString typed = readFixedDataFromUI(codeType);
    lblCheckDigit[codeType]->setText(chkIncludeCheckDigit->isChecked() && !typed.isEmpty()
                                         ? barcode->getCheckDigit(typed)
                                         : QStringLiteral(" "));
}

void frmBarcode::standardNumber_Validate(ucFilteredText *editor) {
    const auto b = getWorkingBarcode();
    if (!b) return;
    const QString formatted = b->getFormattedData(editor->getText(), QStringLiteral("-"));
    if (formatted != editor->getText()) {
        editor->setText(formatted);
        updateCheckDigitLabel(b.get());
    }
}

void frmBarcode::updateUcc128UsageNote() {
    const auto b = getWorkingBarcode();
    const bool shown = b && b->getCodeType() == kUcc128;
    lblUcc128Usage->setVisible(shown);
    ucHyperlinkUcc128Usage->setVisible(shown);
}

void frmBarcode::lstDataSource_Click() {
    const int index = lstDataSource->currentRow();
    if (locked() || index == m_previousDataSource || index < 0) {
        m_previousDataSource = index;
        return;
    }
    if (m_previousDataSource >= 0 && m_previousDataSource < 4)
        fraData[m_previousDataSource]->hide();
    if (index < 4) fraData[index]->show();
    m_previousDataSource = index;
    updateUcc128UsageNote();
}

bool frmBarcode::isValidDataPage() {
    if (lstDataSource->currentRow() != 0) return true;
    if (isValidFixedData()) return true;
    m_frame.SSTab1->setCurrentIndex(0);
    return false;
}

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
        if (refined.isEmpty() || refined != typed) {
            const auto *symbology = code128Of(*b);
            modMessages::showInvalidCode128DataMsg(symbology ? symbology->getCode128CodeSet() : 0);
            return false;
        }
        return true;
    }
    case kUcc128:
        if (noUcc128DataSpecified() || !isSufficientUcc128DataSpecified()) {
            modMessages::showVerifyUcc128DataMsg();
            return false;
        }
        return true;
    case kUpcE:
        if (modBarcodeUpcE::compressUpcAData(typed).isEmpty()) {
            modMessages::showUpcEProductCodeMsg(b->getBarcodeIdentifier());
            return false;
        }
        return isEncodable(*b, typed);
    case kCodabar:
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
    const QString reason = modBarcodeData::whyNotEncodable(barcode, typed);
    if (reason.isEmpty()) return true;
    modMessages::showInvalidBarcodeDataMsg(barcode.getBarcodeIdentifier(), reason);
    return false;
}

// ---- Code type page ----

int32_t frmBarcode::selectedCodeType() const {
    const auto *item = lstSymbology->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void frmBarcode::showSymbologyInfo(int32_t codeType) {
    lblSymbologyInfo->setText(modBarcodeDialogRules::getBarcodeSymbologyInfoString(codeType));
    const auto *item = lstSymbology->currentItem();
    setWindowTitle(modL10::localizeText(QStringLiteral("Barcode Properties: {%s}"),
                                        item ? item->text() : QString()));
}

void frmBarcode::lstSymbology_Click() {
    const int32_t codeType = selectedCodeType();
    if (locked() || !lstSymbology->currentItem() || codeType == m_previousCodeType) {
        m_previousCodeType = codeType;
        return;
    }
    if (m_previousCodeType >= 0 && m_previousCodeType <= 18)
        fraFixedData[m_previousCodeType]->hide();
    fraFixedData[codeType]->show();
    m_previousCodeType = codeType;
    showSymbologyInfo(codeType);
    const auto b = getWorkingBarcode();
    if (!b) return;
    b->setCodeType(codeType);
    writeBarRatioToUI(b.get());
    writeBarWidthToUI(*b);
    updateDimensionAvailability(*b);
    updateExtensionNotes(*b);
    writeExtensionTypeToUI(*b);
    writeCode128CodeSetToUI(*b);
    refreshTextControls(*b, true);
    updateUcc128UsageNote();
}

void frmBarcode::writeExtensionTypeToUI(const clsBarcode &barcode) {
    clsEventLock lock(m_events);
    const bool family = barcode.isEan13Type();
    lblExtensionType->setVisible(family);
    cboEan13Ext->setVisible(family);
    selectIndex(cboEan13Ext, family ? barcode.getProperties().getEan13Ext() : 0);
}

int32_t frmBarcode::getExtensionTypeFromUI(const clsBarcode &barcode) const {
    const int index = cboEan13Ext->currentIndex();
    return index >= 0 && barcode.isEan13Type() ? index : 0;
}

void frmBarcode::updateExtensionNotes(const clsBarcode &barcode) {
    if (!barcode.isEan13Type()) return;
    const int32_t codeType = barcode.getCodeType();
    const QString caption = modBarcode::getExtensionCaption(barcode.getProperties().getEan13Ext());
    auto *editor = filteredEditor[codeType];
    if (editor) {
        int length = static_cast<int>(barcode.getDefaultData().size());
        if (codeType == kUpcE) --length;
        editor->setLbwMaxLength(length);
    }
    lblExtNote[codeType]->setText(caption);
    lblExtNote[codeType]->setVisible(!caption.isEmpty());
    lblChkNote[codeType]->setVisible(!caption.isEmpty());
    updateTextAlignmentAvailability(barcode);
}

void frmBarcode::writeCode128CodeSetToUI(const clsBarcode &barcode) {
    clsEventLock lock(m_events);
    if (const auto *symbology = code128Of(barcode))
        selectIndex(cboCode128CodeSet, symbology->getCode128CodeSet());
    lblCode128CodeSet->setVisible(isCode128Type(barcode));
    cboCode128CodeSet->setVisible(isCode128Type(barcode));
}

void frmBarcode::readCode128CodeSetFromUI(clsBarcode &barcode) {
    if (!isCode128Type(barcode)) return;
    if (auto *symbology = code128Of(barcode))
        symbology->setCode128CodeSet(std::max(0, cboCode128CodeSet->currentIndex()));
}

// ---- Readable text ----

void frmBarcode::writeHRTextPropertiesToUI(const clsBarcode &barcode, bool useDefaults) {
    clsEventLock lock(m_events);
    const auto &text = barcode.getProperties().getHRTextProperties();
    const bool available = barcode.isCheckDigitAvailable();
    chkShowText->setChecked(useDefaults || text.isTextDisplayed());
    chkIncludeCheckDigit->setChecked(
        available &&
        (useDefaults ? barcode.isCheckDigitPresentByDefault() : barcode.isCheckDigitIncluded()));
    const bool switchable = barcode.isShowCheckDigitInHRTextAvailable();
    if (!available || (!switchable && !barcode.isCheckDigitIncludedInHRText()))
        chkShowCheckdigit->setChecked(false);
    else
        chkShowCheckdigit->setChecked(useDefaults || !switchable || text.getShowCheckdigit());
    chkShowStopBit->setChecked(barcode.isShowStartStopBitInHRTextAvailable() &&
                               (useDefaults || text.getShowStartStopBit()));
    const int style = useDefaults || !barcode.isTextStyleAvailable() ? barcode.getDefaultTextStyle()
                                                                     : text.getTextStyle();
    selectIndex(ImageComboStyle, style);
    int alignment = barcode.getDefaultTextAlignment();
    if (!useDefaults) {
        const int selectedStyle = ImageComboStyle->currentIndex();
        if (selectedStyle == 0 ||
            (selectedStyle == 1 &&
             (barcode.isTextAlignmentAvailableForExtendedStyle() ||
              (barcode.isEan13Type() && barcode.getProperties().getEan13Ext() != 0))))
            alignment = text.getTextAlignment();
    }
    selectIndex(cboAlignment, alignment);
    selectIndex(cboPlacement, useDefaults || !barcode.isTextPlacementAvailable()
                                  ? barcode.getDefaultTextPlacement()
                                  : text.getTextPlacement());
}

void frmBarcode::refreshTextControls(const clsBarcode &barcode, bool useDefaults) {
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
    chkIncludeCheckDigit->setEnabled(barcode.isCheckDigitAvailable() &&
                                     barcode.isCheckDigitOptional());
    ucHyperlinkIncludeCheckDigit->setVisible(true);
}

void frmBarcode::updateShowCheckDigitAvailability(const clsBarcode &barcode) {
    chkShowCheckdigit->setEnabled(
        barcode.isCheckDigitAvailable() && chkIncludeCheckDigit->isChecked() &&
        barcode.isShowCheckDigitInHRTextAvailable() && chkShowText->isChecked() &&
        barcode.isCheckDigitIncludedInHRText());
    ucHyperlinkShowCheckDigit->setVisible(true);
}

void frmBarcode::updateShowStartStopBitAvailability(const clsBarcode &barcode) {
    chkShowStopBit->setEnabled(barcode.isShowStartStopBitInHRTextAvailable() &&
                               chkShowText->isChecked());
    ucHyperlinkShowStopBit->setVisible(true);
}

void frmBarcode::updateTextStyleAvailability(const clsBarcode &barcode) {
    const bool on = chkShowText->isChecked() && barcode.isTextStyleAvailable();
    lblTextStyle->setEnabled(on);
    ImageComboStyle->setEnabled(on);
}

void frmBarcode::updateTextPlacementAvailability(const clsBarcode &barcode) {
    const bool on = chkShowText->isChecked() && barcode.isTextPlacementAvailable();
    lblPlacement->setEnabled(on);
    cboPlacement->setEnabled(on);
}

void frmBarcode::updateTextAlignmentAvailability(const clsBarcode &barcode) {
    const bool shown = chkShowText->isChecked();
    const bool open = !barcode.isTextStyleAvailable() || ImageComboStyle->currentIndex() != 1 ||
                      barcode.isTextAlignmentAvailableForExtendedStyle() ||
                      (barcode.isEan13Type() && barcode.getProperties().getEan13Ext() != 0);
    if (shown && !open) selectIndex(cboAlignment, barcode.getDefaultTextAlignment());
    lblAlignment->setEnabled(shown && open);
    cboAlignment->setEnabled(shown && open);
}

// ---- Bars and dimensions ----

void frmBarcode::writeBarRatioToUI(const clsBarcode *barcode) {
    clsEventLock lock(m_events);
    cboBarRatio->clear();
    const int32_t codeType = barcode ? barcode->getCodeType() : 0;
    for (const auto &[text, tenths] : modBarcodeDialogRules::barRatioItems(codeType))
        cboBarRatio->addItem(text, tenths);
    if (!barcode) {
        cboBarRatio->setCurrentIndex(0);
        return;
    }
    const bool allowed = barcode->isBarRatioAllowed();
    lblBarRatio->setEnabled(allowed);
    cboBarRatio->setEnabled(allowed);
    selectItemData(cboBarRatio, modBarcodeDialogRules::barRatioSelection(
                                    codeType, allowed, barcode->getProperties().getBarRatio()));
}

double frmBarcode::getBarRatioFromUI() const {
    if (cboBarRatio->currentIndex() < 0) return 3.0;
    return cboBarRatio->currentData().toInt() / 10.0;
}

void frmBarcode::writeBarWidthToUI(const clsBarcode &barcode) {
    const bool constant = barcode.isBarWidthConstant();
    cboBarWidthOption->setEnabled(!constant);
    lblBarWidth->setEnabled(!constant);
    selectIndex(cboBarWidthOption, constant ? 1 : barcode.getProperties().getBarWidthOption());
    uctfBarWidth->setValue(barcode.getProperties().getBarWidth());
    updateBarWidthState(barcode);
}

void frmBarcode::updateBarWidthState(const clsBarcode &barcode) {
    const bool fixed = cboBarWidthOption->currentIndex() == 1 && cboBarWidthOption->isEnabled();
    uctfBarWidth->setVisible(fixed);
    ucDimensions1->enableWidth(fixed ? false : !barcode.isBarWidthConstant());
}

void frmBarcode::updateDimensionAvailability(const clsBarcode &barcode) {
    ucDimensions1->enableWidth(!barcode.isBarWidthConstant());
    ucDimensions1->enableHeight(!barcode.isBarHeightConstant());
}

void frmBarcode::writeDimensionsToUI(const clsBarcode &barcode) {
    if (const auto box = barcode.getPhysicalBoundingBox())
        ucDimensions1->setValues(displayUnit(), *box);
    updateDimensionAvailability(barcode);
}

// ---- Colours and preview ----

void frmBarcode::writeBackColorToUI(const clsBarcode &barcode) {
    const int32_t back = barcode.getProperties().getBackColor();
    const bool transparent = back == modColor::reservedColor;
    chkBackTransparent->setChecked(transparent);
    if (!transparent) setPictureColor(picBarcodeBackColor, back);
}

void frmBarcode::updateBackColorVisibility() {
    picBarcodeBackColor->setVisible(!chkBackTransparent->isChecked());
}

void frmBarcode::setPictureColor(QPushButton *picture, int32_t color) {
    picture->setProperty("lbwColor", color);
    // Stored colours hold red in the low byte.
    const QColor shown(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    picture->setStyleSheet(QStringLiteral("background-color: %1;").arg(shown.name()));
}

int32_t frmBarcode::pictureColor(const QPushButton *picture) const {
    return picture->property("lbwColor").toInt();
}

void frmBarcode::pickColor(QPushButton *picture) {
    setPictureColor(picture, modDialogs::showColorsDialog(pictureColor(picture)));
    updatePreview();
}

void frmBarcode::updatePreview() {
    QFont font = lblPreview->font();
    font.setFamily(ucFontName1->getFontName());
    if (ucFontSize1->getFontSize() > 0) font.setPointSize(ucFontSize1->getFontSize());
    lblPreview->setFont(font);
    lblPreview->setText(chkShowText->isChecked() ? QStringLiteral("ABC123") : QString());
    QPalette palette = lblPreview->palette();
    const auto qcolor = [](int32_t c) {
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    palette.setColor(QPalette::WindowText, qcolor(pictureColor(picBarcodeForeColor)));
    palette.setColor(QPalette::Window, chkBackTransparent->isChecked()
                                           ? this->palette().color(QPalette::Window)
                                           : qcolor(pictureColor(picBarcodeBackColor)));
    lblPreview->setPalette(palette);
}

// ---- OK, Apply and the preferences ----

void frmBarcode::cmdOk_Click() {
    if (!isValidDataPage()) return;
    if (lstDataSource->currentRow() == kCounter && !ucSerializedData1->proceedWithData()) return;
    PropertyDialog::cmdOk_Click();
    if (isLargerThanLabel()) modMessages::showBarcodeLargerThanLabelMsg();
}

// The symbol as it prints (its box fitted to its data) runs past the label's outline, where the
// print cuts it off.
bool frmBarcode::isLargerThanLabel() const {
    const auto original = getOriginalObject();
    const auto barcode =
        original ? std::dynamic_pointer_cast<clsBarcode>(original->getObjectData()) : nullptr;
    const auto document = getDocument();
    const auto page = document ? document->getPageSettings() : nullptr;
    const auto stock = page ? page->getTemplateInfo() : nullptr;
    const auto outline = stock ? stock->getOutlineObject() : nullptr;
    if (!barcode || !outline) return false;
    clsBarcode fitted;
    fitted.assignObject(*barcode);
    fitted.fitSizeToData(fitted.getStaticData());
    const auto box = fitted.getBoundingBox();
    return box && (box->getWidth() > outline->getLabelWidth() ||
                   box->getHeight() > outline->getLabelHeight());
}

void frmBarcode::cmdApply_Click() {
    if (!isValidDataPage()) return;
    if (lstDataSource->currentRow() == kCounter && !ucSerializedData1->proceedWithData()) return;
    PropertyDialog::cmdApply_Click();
}

void frmBarcode::savePreferences() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences || !lstSymbology->currentItem()) return;
    preferences->setBarcodeType(selectedCodeType());
    preferences->setEan13Ext(std::max(0, cboEan13Ext->currentIndex()));
    preferences->setCode128CodeSet(std::max(0, cboCode128CodeSet->currentIndex()));
    preferences->setBarRatio(getBarRatioFromUI());
    preferences->setBarWidth(uctfBarWidth->getValue());
    preferences->setBarWidthOption(std::max(0, cboBarWidthOption->currentIndex()));
    preferences->setBarReduction(ucSpinText_BarReduction->getCurrentValue());
    preferences->setBarcodeFontName(ucFontName1->getFontName());
    preferences->setBarcodeFontSize(ucFontSize1->getFontSize());
    preferences->setForegroundColor(pictureColor(picBarcodeForeColor));
    preferences->setBackgroundColor(pictureColor(picBarcodeBackColor));
}
