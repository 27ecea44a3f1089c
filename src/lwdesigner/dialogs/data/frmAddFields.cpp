/*
 * Collects the description of a new field and passes it to a creator callback. Choices cascade
 * downwards: a format refills the list of data types, and a type decides whether the size is shown
 * and which description appears. initializeAdd has to supply the table and the data source type
 * first, because the type lists depend on the latter and Add does nothing without a table. The
 * lists' handlers run on the user's choice alone, so code that fills a list calls the next handler
 * itself.
 */
#include "frmAddFields.h"

#include "database/modDBDataTypeCaption.h"
#include "database/modDBFieldTypes.h"
#include "foundation/modDBDataTypes.h"
#include "foundation/modMisc.h"
#include "platform/ui/HelpService.h"
#include "text/modCaptions.h"
#include "text/modL10.h"
#include "text/modMSGDB.h"
#include "text/widgets/modL10Forms.h"

#include <QKeySequence>
#include <QShortcut>

namespace {
constexpr int kHelpContext = 31;

// The lists are filled with their signals on: what a screen reader reads of a list follows its
// current item.
void fillList(QComboBox *box, const QStringList &texts) {
    box->clear();
    box->addItems(texts);
    if (!texts.isEmpty()) box->setCurrentIndex(0);
}

// The formats shown in the user's language, each with its English name, which the data types
// go by.
void fillFormats(QComboBox *box, const QStringList &formats) {
    box->clear();
    // The shown text changes with the language, so the English name travels as item data and
    // format() reads that instead of the text.
    for (const QString &format : formats) box->addItem(modL10::localizeString(format), format);
    if (!formats.isEmpty()) box->setCurrentIndex(0);
}
} // namespace

frmAddFields::frmAddFields(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    ui.ucstFieldSize->initializeValues(1, 255, 1, false);
    ui.ucstFieldSize->setCurrentValue(255);
    // activated is emitted for a choice by the user, not for setCurrentIndex. Filling a list
    // therefore starts no handler by itself.
    connect(ui.cboFieldFormat, &QComboBox::activated, this, [this] { cboFieldFormat_Click(); });
    connect(ui.cboFieldType, &QComboBox::activated, this, [this] { cboFieldType_Click(); });
    connect(ui.txtFieldName, &QLineEdit::textChanged, this, [this] { updateAddButton(); });
    connect(ui.cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { cmdHelp_Click(); });
    modL10::localizeForm(this);
}

void frmAddFields::initializeAdd(const QString &tableName, int32_t dataSourceType) {
    // With an empty name nothing is changed, so on a new dialog m_tableName stays empty and
    // cmdAdd_Click returns early.
    if (tableName.isEmpty()) return;
    m_tableName = tableName;
    m_dataSourceType = dataSourceType;
    setWindowTitle(modCaptions::getAddFieldToCaption(tableName));
    ui.txtFieldName->setText(modL10::localizeString(QStringLiteral("New Field")));
    ui.txtFieldName->selectAll();
    fillFormats(ui.cboFieldFormat, modDBDataTypes::getAvailableFieldTypes(dataSourceType));
    // Runs after m_dataSourceType is set, because the handler asks for the types of that data
    // source. It also fills in the descriptions and the size for the first entry.
    cboFieldFormat_Click();
    // The types of "Text", as the list of the first format (which is "Text" whenever the data
    // source offers text at all).
    if (format() != QLatin1String("Text")) {
        fillList(ui.cboFieldType,
                 modDBDataTypes::getFieldsOfType(dataSourceType, QStringLiteral("Text")));
        cboFieldType_Click();
    }
    // textChanged is not emitted when the name already had this text, so the button's state is set
    // here in either case.
    updateAddButton();
}

void frmAddFields::cboFieldFormat_Click() {
    // The refill selects the first type of the new format, whatever was chosen before. The size
    // and the descriptions are then brought in line through the type's handler.
    fillList(ui.cboFieldType, modDBDataTypes::getFieldsOfType(m_dataSourceType, format()));
    cboFieldType_Click();
}

void frmAddFields::cboFieldType_Click() {
    showFieldSize();
    showFormatDescription();
    showTypeDescription();
}

void frmAddFields::showFieldSize() {
    // Hiding the size box does not reset its value, so a size entered for one type is there again
    // when another sized type is chosen.
    const bool sized = modDBDataTypes::isSizedDataType(
        modDBDataTypes::getDataTypeFromName(ui.cboFieldType->currentText()));
    ui.lblFieldSize->setVisible(sized);
    ui.ucstFieldSize->setVisible(sized);
}

void frmAddFields::showFormatDescription() {
    const QString chosen = format();
    ui.lblFormatDescription->setText(
        chosen.isEmpty() ? QString() : modDBDataTypes::getFieldTypeCaption(chosen));
}

void frmAddFields::showTypeDescription() {
    const QString type = ui.cboFieldType->currentText();
    ui.lblTypeDescription->setText(type.isEmpty() ? QString()
                                                  : modDBDataTypes::getDataTypeCaption(type));
}

QString frmAddFields::format() const {
    return ui.cboFieldFormat->currentData().toString();
}

void frmAddFields::updateAddButton() {
    // getFieldName trims, so a name made of spaces alone leaves Add disabled. Whether the table
    // already has such a field is not checked here.
    ui.cmdAdd->setEnabled(!getFieldName().isEmpty());
}

void frmAddFields::cmdAdd_Click() {
    try {
        if (m_tableName.isEmpty()) return;
        const QString name = getFieldName();
        const int32_t type = modDBDataTypes::getDataTypeFromName(ui.cboFieldType->currentText());
        // The size goes to the creator for unsized types as well, with whatever value the hidden
        // box holds, 255 unless it was changed.
        const int32_t size = ui.ucstFieldSize->getCurrentValue();
        if (!modDBDataTypes::isSupportedDataType(type)) {
            modMSGDB::showInvalidFieldTypeMsg();
            return;
        }
        // Without a creator, or when it answers false, the dialog stays open with its entries, so
        // the user can correct them and try again. An exception from the creator is reported below
        // and also leaves it open.
        if (m_creator && m_creator(m_tableName, name, type, size)) accept();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmAddFields.cmdAdd_Click"), 5);
    }
}

void frmAddFields::cmdHelp_Click() {
    ui::showContextHelp(kHelpContext);
}
