/*
 * Builds the editor for one track and carries values between its controls and a clsTrackData.
 * setDocument fills the controls from the track, the two click handlers react to the user's picks,
 * and readValuesFromUI writes the controls back. The row of the source list ties it together: it
 * is the stored data source code and the index of the page shown. Filling runs under a lock on
 * m_events, which the handlers check, so only picks made outside it switch pages or announce a new
 * standard. The ISO density has to be set before setDocument, which reads it.
 */
#include "ucTrackData.h"

#include "document/clsDocument.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsEventLock.h"
#include "lwdesigner/controls/ucFilteredText.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "objects/clsPromptedData.h"
#include "objects/clsTrackData.h"
#include "objects/clsVariableData.h"
#include "text/modL10.h"
#include "text/widgets/modL10Forms.h"
#include "text/widgets/ucSpinText.h"
#include "ucPromptedData.h"
#include "ucSelectDBField.h"
#include "ucSerializedData.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Both the index of "CUSTOM" in the encoding box and the code kept in the track, so the two must
// stay equal.
constexpr int32_t kCustom = 1;
constexpr int32_t kPromptSource = 3; // the list's "Prompt"
// What a single-field choice without a field used to give: it would print from a field "".
const QString kEmptyTag = QStringLiteral("<<>>");
} // namespace

ucTrackData::ucTrackData(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ucTrackData"));
    setMinimumSize(kMinWidth, kMinHeight);
    const auto label = [this](QWidget *owner, const char *name, const char *caption) {
        auto *l = new QLabel(QString::fromLatin1(caption), owner);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblDataSource = label(this, "lblDataSource", "Data Source");
    lstDataSource = new QListWidget(this);
    lstDataSource->setObjectName(QStringLiteral("lstDataSource"));
    // The row number is stored as the track's data source, so the order is part of the saved data:
    // Fixed is 0, Database 1, Counter 2 and Prompt 3. A new source goes at the end and needs a
    // page of its own.
    lstDataSource->addItems({"Fixed", "Database", "Counter", "Prompt"});
    lstDataSource->setMaximumWidth(110);
    lblDataSource->setBuddy(lstDataSource);
    lblEncodingStandards = label(this, "lblEncodingStandards", "Encoding");
    cboEncodingStandard = new QComboBox(this);
    cboEncodingStandard->setObjectName(QStringLiteral("cboEncodingStandard"));
    // The index is stored as the encoding standard: 0 for ISO, 1 for CUSTOM.
    cboEncodingStandard->addItems({"ISO", "CUSTOM"});
    lblEncodingStandards->setBuddy(cboEncodingStandard);
    lblBitsPerInch = label(this, "lblBitsPerInch", "Bits Per Inch");
    ucSpinTextBPI = new ucSpinText(this);
    ucSpinTextBPI->setObjectName(QStringLiteral("ucSpinTextBPI"));
    lblBitsPerInch->setBuddy(ucSpinTextBPI->focusProxy());

    // One page for each row of the source list, under the same index. All start hidden, and
    // showPage reveals the one wanted.
    for (int i = 0; i < 4; ++i) {
        fraTrackData[i] = new QWidget(this);
        fraTrackData[i]->setObjectName(QStringLiteral("fraTrackData_%1").arg(i));
        fraTrackData[i]->setVisible(false);
    }
    // Fixed.
    auto *fixed = new QVBoxLayout(fraTrackData[0]);
    lblFixedData = label(fraTrackData[0], "lblFixedData", "Enter Data To Encode");
    txtFixedData = new ucFilteredText(fraTrackData[0]);
    txtFixedData->setObjectName(QStringLiteral("txtFixedData"));
    lblAllowedCharSet = label(fraTrackData[0], "lblAllowedCharSet",
                              "Usable characters: Space $ ( ) - /  0 - 9 A - Z (All Caps) ");
    lblAllowedCharSet->setWordWrap(true); // longer in other languages than the frame is wide
    lblMaxLength = label(fraTrackData[0], "lblMaxLength", "Maximum Characters : 106");
    lblSeparatorChar = label(fraTrackData[0], "lblSeparatorChar", "Separator character : ^");
    for (QWidget *w : std::initializer_list<QWidget *>{
             lblFixedData, txtFixedData, lblAllowedCharSet, lblMaxLength, lblSeparatorChar})
        fixed->addWidget(w);
    fixed->addStretch();
    // Database.
    auto *database = new QGridLayout(fraTrackData[1]);
    database->setContentsMargins(0, 0, 0, 0);
    ucSelectDBField1 = new ucSelectDBField(fraTrackData[1]);
    ucSelectDBField1->setObjectName(QStringLiteral("ucSelectDBField1"));
    ucSelectDBField1->setLbwSFDataCaption(QStringLiteral("track data"));
    ucSelectDBField1->setLbwMFDataCaption(QStringLiteral("track data"));
    ucHyperlink1 = new ucHyperlink(fraTrackData[1]);
    ucHyperlink1->setObjectName(QStringLiteral("ucHyperlink1"));
    ucHyperlink1->setLbwContextID(155);
    ucHyperlink2 = new ucHyperlink(fraTrackData[1]);
    ucHyperlink2->setObjectName(QStringLiteral("ucHyperlink2"));
    ucHyperlink2->setLbwContextID(156);
    // Beside the database options, one link for each.
    ucHyperlink1->setCaptionControl(ucSelectDBField1->fieldSourceOption(0));
    ucHyperlink2->setCaptionControl(ucSelectDBField1->fieldSourceOption(1));
    // The picker spans three rows so that the links can stand in the first two, while the empty
    // third takes the spare height and keeps the links at the top.
    database->addWidget(ucSelectDBField1, 0, 0, 3, 1);
    database->addWidget(ucHyperlink1, 0, 1, Qt::AlignTop);
    database->addWidget(ucHyperlink2, 1, 1, Qt::AlignTop);
    database->setRowStretch(2, 1);
    // Counter and prompt.
    ucSerializedData1 = new ucSerializedData(fraTrackData[2]);
    ucSerializedData1->setObjectName(QStringLiteral("ucSerializedData1"));
    (new QVBoxLayout(fraTrackData[2]))->addWidget(ucSerializedData1);
    ucPromptedData1 = new ucPromptedData(fraTrackData[3]);
    ucPromptedData1->setObjectName(QStringLiteral("ucPromptedData1"));
    (new QVBoxLayout(fraTrackData[3]))->addWidget(ucPromptedData1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblDataSource, 0, 0);
    grid->addWidget(lstDataSource, 1, 0);
    grid->addWidget(lblEncodingStandards, 2, 0);
    grid->addWidget(cboEncodingStandard, 3, 0);
    grid->addWidget(lblBitsPerInch, 4, 0);
    grid->addWidget(ucSpinTextBPI, 5, 0);
    // The four pages share one cell, which works because showPage leaves at most one visible. They
    // span seven rows, one more than the controls on the left fill, and that last row takes the
    // spare height.
    for (QWidget *page : fraTrackData) grid->addWidget(page, 0, 1, 7, 1);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);
    // Room for the widest page whichever is shown: hidden pages count for nothing in a layout.
    int widest = 0;
    // Each page's hint comes from its own layout, so this has to follow the filling of the pages.
    for (QWidget *page : fraTrackData) widest = std::max(widest, page->sizeHint().width());
    grid->setColumnMinimumWidth(1, widest);

    connect(lstDataSource, &QListWidget::currentRowChanged, this,
            [this] { lstDataSource_Click(); });
    connect(cboEncodingStandard, &QComboBox::activated, this,
            [this] { cboEncodingStandard_Click(); });

    // The handlers are already connected, so selecting row 0 below would reach
    // lstDataSource_Click. Under the lock it does nothing, and all pages stay hidden until
    // setDocument or a pick of the user shows one.
    clsEventLock lock(m_events);
    ucSpinTextBPI->initializeValues(0, 210, 1, true);
    cboEncodingStandard->setCurrentIndex(0);
    lstDataSource->setCurrentRow(0);
}

ucTrackData::~ucTrackData() = default;

// Without a track, or with one that has no variable data, the document is still kept but the
// controls stay as they were.
void ucTrackData::setDocument(std::shared_ptr<clsDocument> &document_, clsTrackData *track_data_) {
    if (!document_) document_ = std::make_shared<clsDocument>();
    m_document = document_;
    const auto variable = track_data_ ? track_data_->getVariableData() : nullptr;
    if (!variable) return;
    clsEventLock lock(m_events);
    const int32_t source = variable->getDataSource();
    // A source code outside the list, such as 7, leaves the row already selected, and the page
    // shown below follows that row rather than the code.
    if (source >= 0 && source < lstDataSource->count()) lstDataSource->setCurrentRow(source);
    // The lock silences the list's handler, so the page has to be switched by hand.
    showPage(lstDataSource->currentRow());
    txtFixedData->setText(variable->getFixedInputData());
    ucSelectDBField1->setControlData(m_document, 0, variable->getDBText());
    ucSerializedData1->setSerializedData(variable->getSerialDataProperties());
    // A track that asks nothing yet, whose prompt name another prompt of the document has,
    // proposes the first name none has, for when it is made to ask.
    if (clsPromptedData *prompt = variable->getPromptedDataProperties();
        prompt && source != kPromptSource) {
        // The names are compared trimmed and in lower case, so " Name" clashes with "name". The
        // track's own prompt may be in the collection too and is skipped by its address, otherwise
        // it would clash with itself. Items count from 1. The new name goes straight into the
        // track's prompt settings, so this must come before the prompt panel is given them.
        const auto prompts = m_document->getPrompts();
        const QString taken = prompt->getFieldName().trimmed().toLower();
        for (int32_t i = 1; i <= prompts->getNumberOfItems(); ++i) {
            const auto *other = dynamic_cast<const clsPromptedData *>(prompts->getItem(i).get());
            if (other && other != prompt && other->getFieldName().trimmed().toLower() == taken) {
                prompt->setFieldName(clsPromptedData::getFreeFieldName(*prompts));
                break;
            }
        }
    }
    ucPromptedData1->setPromptedData(variable->getPromptedDataProperties());
    const int32_t standard = track_data_->getEncodingStandard();
    if (standard >= 0 && standard < cboEncodingStandard->count())
        cboEncodingStandard->setCurrentIndex(standard);
    m_currentStandard = standard;
    // Only a CUSTOM track shows its own density. Otherwise the box takes m_isoBPI, which is 0
    // until setISOBPI is called.
    ucSpinTextBPI->setCurrentValue(
        cboEncodingStandard->currentIndex() == kCustom ? track_data_->getBitsPerInch() : m_isoBPI);
    showByStandard(standard);
}

// Limits the fixed text alone; counter, prompt and database values are not cut by it.
void ucTrackData::setMaxLength(int32_t max_length_) {
    txtFixedData->setLbwMaxLength(max_length_);
}

void ucTrackData::setUsableChars(const QString &usable_chars_) {
    // A counter's prefix and suffix keep what is typed: the stripe dialog's OK refuses what the
    // track cannot take, and a counter's number is checked when it prints.
    txtFixedData->setLbwFilterString(usable_chars_);
}

// The caption is translated here, so callers pass the untranslated text.
void ucTrackData::setUsableCharCaption(const QString &caption_) {
    lblAllowedCharSet->setText(modL10::localizeString(caption_));
}

void ucTrackData::setMaxLengthCaption(const QString &max_length_caption_) {
    lblMaxLength->setText(modL10::localizeString(max_length_caption_));
}

void ucTrackData::setSeparatorCharCaption(const QString &separator_char_caption_) {
    lblSeparatorChar->setText(modL10::localizeString(separator_char_caption_));
}

// Both the stored value and the empty check go through here, so a bare "<<>>" counts as no field
// in both.
QString ucTrackData::dbText() const {
    const QString text = ucSelectDBField1->getDBText();
    return text == kEmptyTag ? QString() : text;
}

// Does nothing without a track or its variable data. The track may be another than the one shown
// by setDocument: the settings of the counter and prompt are then copied into it.
void ucTrackData::readValuesFromUI(clsTrackData *track_data_) {
    const auto variable = track_data_ ? track_data_->getVariableData() : nullptr;
    if (!variable) return;
    // With no row selected Qt gives -1, which is stored as 0, the fixed source.
    variable->setDataSource(lstDataSource->currentRow() < 0 ? 0 : lstDataSource->currentRow());
    variable->setFixedInputData(txtFixedData->getText());
    variable->setDBText(dbText());
    // When the panel holds this track's own settings object, its edits are already there and
    // copying it onto itself is skipped. The prompt below is treated the same way.
    if (const clsSerializedData *serial = ucSerializedData1->getSerializedData();
        serial && serial != variable->getSerialDataProperties())
        variable->getSerialDataProperties()->assignObject(*serial);
    if (const clsPromptedData *prompt = ucPromptedData1->getPromptedData();
        prompt && prompt != variable->getPromptedDataProperties())
        variable->getPromptedDataProperties()->assignObject(*prompt);
    track_data_->setBitsPerInch(ucSpinTextBPI->getCurrentValue());
    track_data_->setEncodingStandard(
        cboEncodingStandard->currentIndex() < 0 ? 0 : cboEncodingStandard->currentIndex());
}

// Only the chosen source is looked at: text left in the fixed box does not make a database track
// count as filled. With no row selected the answer is false, as for a counter or a prompt.
bool ucTrackData::isDataEmpty() const {
    switch (lstDataSource->currentRow()) {
    case clsVariableData::FixedSource:
        return txtFixedData->getText().isEmpty();
    case clsVariableData::DatabaseSource:
        return dbText().isEmpty();
    default:
        return false;
    }
}

// Hides QWidget::setEnabled, which is not virtual, so a call through a QWidget pointer bypasses
// this one. The controls are switched one by one and the panel widget itself stays enabled, so ask
// isPanelEnabled for the state set here.
void ucTrackData::setEnabled(bool enabled) {
    m_enabled = enabled;
    lstDataSource->setEnabled(enabled);
    txtFixedData->setEnabled(enabled);
    ucSelectDBField1->setEnabledPanel(enabled);
    ucSerializedData1->setEnabled(enabled);
    ucPromptedData1->setEnabled(enabled);
    cboEncodingStandard->setEnabled(enabled);
    // Decided here only: a later change of standard shows or hides the box as it is.
    ucSpinTextBPI->setEnabled(enabled && cboEncodingStandard->currentIndex() == kCustom);
    setProperty("Enabled", enabled);
}

QList<QWidget *> ucTrackData::getControls() {
    return modL10::getControls(this);
}

// An index that fits no page, such as -1, hides all four.
void ucTrackData::showPage(int index) {
    for (int i = 0; i < 4; ++i) fraTrackData[i]->setVisible(i == index);
}

// Every code but 1 is treated as ISO. The labels naming the usable characters, the length and the
// separator describe ISO limits and go away under CUSTOM.
void ucTrackData::showByStandard(int32_t code) {
    const bool iso = code != kCustom;
    ucSpinTextBPI->setVisible(iso);
    lblBitsPerInch->setVisible(iso);
    lblAllowedCharSet->setVisible(iso);
    lblMaxLength->setVisible(iso);
    lblSeparatorChar->setVisible(iso);
}

void ucTrackData::lstDataSource_Click() {
    if (m_events->areEventsLocked() || lstDataSource->currentRow() < 0) return;
    showPage(lstDataSource->currentRow());
}

void ucTrackData::cboEncodingStandard_Click() {
    const int32_t code = cboEncodingStandard->currentIndex();
    // The box reports a pick even when the same entry is chosen again. Without the comparison,
    // picking ISO on an ISO track would wipe the fixed text.
    if (m_events->areEventsLocked() || code < 0 || code == m_currentStandard) return;
    m_currentStandard = code;
    ucSpinTextBPI->setVisible(code != kCustom);
    lblBitsPerInch->setVisible(code != kCustom);
    ucSpinTextBPI->setCurrentValue(m_isoBPI);
    // Text typed under the old standard may not fit the new one's characters or length, so it is
    // cleared, but only while the fixed source is the chosen one.
    if (lstDataSource->currentRow() == clsVariableData::FixedSource)
        txtFixedData->setText(QString());
    showByStandard(code);
    // Sent last, so a listener finds the panel already switched and can set new limits and
    // captions at once. A density it sets now does not reach the box until the next change of
    // standard or setDocument.
    emit encodingStdChanged(code);
}
