#include "frmDBField.h"

#include "document/clsObject.h"
#include "foundation/clsEventLock.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "lwdesigner/controls/ucDimensions.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/editors/RichTextEdit.h"
#include "lwdesigner/editors/ucRTF.h"
#include "lwdesigner/editors/ucTextTransformation.h"
#include "objects/clsDBField.h"
#include "objects/clsText.h"
#include "text/modL10.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The control alone in the middle of its page.
QWidget *centred(QWidget *content) {
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(content, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return page;
}
} // namespace

frmDBField::frmDBField(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    setObjectName(QStringLiteral("frmDBField"));
    setWindowTitle(QStringLiteral("Text From Database"));
    setSizeGripEnabled(true);

    auto *textPage = new QWidget;
    ucRtf1 = new ucRTF(textPage);
    ucRtf1->setObjectName(QStringLiteral("ucRtf1"));
    cmdInsertDBField = new QPushButton(QStringLiteral("&Insert DB Field..."), textPage);
    cmdInsertDBField->setObjectName(QStringLiteral("cmdInsertDBField"));
    cmdInsertDBField->setAutoDefault(false);
    chkDiscardBlankLines = new QCheckBox(
        QStringLiteral("Don't print &blank lines when the fields are empty"), textPage);
    chkDiscardBlankLines->setObjectName(QStringLiteral("chkDiscardBlankLines"));
    lblMailMergeNote = new QLabel(
        QStringLiteral("Enter text and to add a database fie&ld, click on Insert DB Field"),
        textPage);
    lblMailMergeNote->setObjectName(QStringLiteral("lblMailMergeNote"));
    lblMailMergeNote->setBuddy(ucRtf1->box()); // its access key goes to the text
    // Longer than the window is wide in the other languages: wrapped there, one line in English.
    lblMailMergeNote->setWordWrap(modL10::isL10Active());
    auto *textLayout = new QVBoxLayout(textPage);
    textLayout->addWidget(ucRtf1, 1);
    auto *insertRow = new QHBoxLayout;
    insertRow->addWidget(cmdInsertDBField);
    insertRow->addStretch();
    textLayout->addLayout(insertRow);
    textLayout->addWidget(chkDiscardBlankLines);
    textLayout->addWidget(lblMailMergeNote);

    ucTextTransformation1 = new ucTextTransformation;
    ucTextTransformation1->setObjectName(QStringLiteral("ucTextTransformation1"));

    auto *fraDimensions = new QGroupBox(QStringLiteral("Dimensions"));
    fraDimensions->setObjectName(QStringLiteral("fraDimensions"));
    auto *dimensions = new QGridLayout(fraDimensions);
    const char *const labels[] = {"Left", "Top", "Width", "Height"};
    for (int row = 0; row < 4; ++row)
        dimensions->addWidget(new QLabel(QString::fromLatin1(labels[row]), fraDimensions), row, 0);
    ucDimensions1 = new ucDimensions(fraDimensions);
    ucDimensions1->setObjectName(QStringLiteral("ucDimensions1"));
    ucDimensions1->setShowLockWH(false);
    dimensions->addWidget(ucDimensions1, 0, 1, 4, 1);

    m_frame = buildDialogFrame(*this, {{QStringLiteral("&Text"), textPage},
                                       {QStringLiteral("&Options"), centred(ucTextTransformation1)},
                                       {QStringLiteral("Di&mensions"), centred(fraDimensions)}});
    setMinimumSize(layout()->minimumSize().expandedTo(QSize(kMinimumWidth, kMinimumHeight)));
    connect(ucRtf1, &ucRTF::textChanged, this, &frmDBField::ucRtf1_textChanged);
    connect(cmdInsertDBField, &QPushButton::clicked, this, [this] { cmdInsertDBField_Click(); });
    connectButtons(m_frame.cmdOk, m_frame.cmdCancel, m_frame.cmdApply, m_frame.cmdHelp,
                   m_frame.SSTab1);
}

void frmDBField::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto field = std::dynamic_pointer_cast<clsDBField>(object);
    if (!field) return;
    clsEventLock lock(m_events);
    const std::shared_ptr<clsText> text(field, &field->getTextProperties());
    m_frame.cmdOk->setEnabled(!modStringHandler::trimWhitespace(text->getTextStr()).isEmpty());
    ucRtf1->initializeValues(text->getTextRTF(), text->IsEditable(), true);
    ucTextTransformation1->writeValuesToUI(text);
    chkDiscardBlankLines->setChecked(field->getDiscardBlankLines());
    if (const auto bounds = text->getBoundingBox())
        ucDimensions1->setValues(displayUnit(), *bounds);
    // Set here only: choosing another style on "Options" leaves the boxes as they are.
    ucDimensions1->enableSize(text->getTextStyle() != clsText::kStraight);
}

void frmDBField::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto field = std::dynamic_pointer_cast<clsDBField>(object);
    if (!field) return;
    const std::shared_ptr<clsText> text(field, &field->getTextProperties());
    text->setTextRTF(ucRtf1->getTextRTF());
    ucTextTransformation1->readValuesFromUI(text);
    field->setDiscardBlankLines(chkDiscardBlankLines->isChecked());
    const clsBoundingBox *box = ucDimensions1->getBounds();
    if (!box) return;
    if (text->getTextStyle() == clsText::kStraight)
        text->setCoordinates(box->getXMin(), box->getYMin(), text->getWidth(), text->getHeight());
    else
        text->setCoordinates(box->getXMin(), box->getYMin(), box->getWidth(), box->getHeight());
}

void frmDBField::savePreferences() {
    ucRtf1->savePreferences();
    ucTextTransformation1->savePreferences();
}

void frmDBField::cmdInsertDBField_Click() {
    const QString tag = modDialogs::showInsertDBFieldDialog(m_document, false, this);
    if (!tag.isEmpty()) ucRtf1->insertText(tag);
    // The typing goes on in the text, the caret after the tag: Backspace, Return and letters
    // reach neither the button nor the canvas behind the dialog.
    activateWindow();
    ucRtf1->box()->setFocus(Qt::OtherFocusReason);
}

void frmDBField::ucRtf1_textChanged(const QString &text) {
    m_frame.cmdOk->setEnabled(!modStringHandler::trimWhitespace(text).isEmpty());
}
