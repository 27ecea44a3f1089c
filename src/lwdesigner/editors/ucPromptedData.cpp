/*
 * Builds the identifier box and the repeat-count spin box in code and moves their values to and
 * from a clsPromptedData reached through a plain pointer. Until the host calls setPromptedData,
 * that pointer leads to the panel's own default object, so getPromptedData has something to fill
 * from the start. Nothing is stored while the user types: the controls reach the settings only
 * when getPromptedData is called. checkValues and proceedWithData judge the text in the box, not
 * the stored settings.
 */
#include "ucPromptedData.h"

#include "foundation/clsEventLock.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "objects/clsPromptedData.h"
#include "text/modMessages.h"
#include "text/widgets/ucSpinText.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

ucPromptedData::ucPromptedData(QWidget *parent)
    : QWidget(parent), m_own(std::make_unique<clsPromptedData>()) {
    setObjectName(QStringLiteral("ucPromptedData"));
    const auto label = [this](const char *name, const char *caption) {
        auto *l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblNote = label("lblNote", "Specify an identifier tag for this field whose data will be "
                               "entered at print-time.");
    lblNote->setWordWrap(true);
    lblFieldName = label("lblFieldName", "Field &Identifier");
    lblFieldName->setToolTip(
        QStringLiteral("A name for the prompted field (for example, date of birth)"));
    txtFieldName = new QLineEdit(QStringLiteral("prompt1"), this);
    txtFieldName->setObjectName(QStringLiteral("txtFieldName"));
    // The identifier is the user's own text: never translated.
    txtFieldName->setProperty("Tag", QStringLiteral("DNT"));
    lblFieldName->setBuddy(txtFieldName);
    lblPromptFrequency = label("lblPromptFrequency", "Ask &Every");
    lblPromptFrequency->setToolTip(QStringLiteral("How often the user should be prompted"));
    ucSpinText_PromptFrequency = new ucSpinText(this);
    ucSpinText_PromptFrequency->setObjectName(QStringLiteral("ucSpinText_PromptFrequency"));
    // The caption's Alt key goes to the spin box's focus proxy, so ucSpinText must have set that
    // proxy by the end of its constructor.
    lblPromptFrequency->setBuddy(ucSpinText_PromptFrequency->focusProxy());
    lblPromptFrequencyLabel = label("lblPromptFrequencyLabel", "Label(s)");
    ucHyperlink1 = new ucHyperlink(this);
    ucHyperlink1->setObjectName(QStringLiteral("ucHyperlink1"));
    ucHyperlink1->setLbwContextID(134);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblNote, 0, 0, 1, 3);
    grid->addWidget(ucHyperlink1, 0, 3, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(lblFieldName, 1, 0);
    grid->addWidget(txtFieldName, 1, 1, 1, 3);
    grid->addWidget(lblPromptFrequency, 2, 0);
    grid->addWidget(ucSpinText_PromptFrequency, 2, 1);
    grid->addWidget(lblPromptFrequencyLabel, 2, 2);
    grid->setColumnStretch(2, 1);
    // Row 3 holds no widget; it takes the spare height and keeps the other rows at the top.
    grid->setRowStretch(3, 1);

    txtFieldName->installEventFilter(this);

    writeValuesToUI(*m_own);
    ucSpinText_PromptFrequency->initializeValues(1, 100000, 1, false);
    // This object dies with the panel: a pointer taken from getPromptedData before the host set
    // its own must not outlive it.
    m_settings = m_own.get();
}

// Defined here because the header only forward-declares clsPromptedData, and unique_ptr needs the
// full type to delete it.
ucPromptedData::~ucPromptedData() = default;

// Hides QWidget::setEnabled, which is not virtual: a call through a QWidget pointer bypasses this
// one and leaves m_enabled as it was. Labels and hyperlink are not touched.
void ucPromptedData::setEnabled(bool enabled) {
    m_enabled = enabled;
    txtFieldName->setEnabled(enabled);
    ucSpinText_PromptFrequency->setEnabled(enabled);
    setProperty("Enabled", enabled);
}

void ucPromptedData::setPromptedData(clsPromptedData *settings) {
    m_settings = settings;
    // With null the controls keep what they showed, and getPromptedData then returns null without
    // reading them.
    if (m_settings) writeValuesToUI(*m_settings);
}

clsPromptedData *ucPromptedData::getPromptedData() {
    if (m_settings) readValuesFromUI(*m_settings);
    return m_settings;
}

void ucPromptedData::writeValuesToUI(const clsPromptedData &settings) {
    clsEventLock lock(m_events);
    txtFieldName->setText(settings.getFieldName());
    ucSpinText_PromptFrequency->setCurrentValue(settings.getPromptFrequency());
}

void ucPromptedData::readValuesFromUI(clsPromptedData &settings) const {
    // Stored as typed, blanks included: the check warns of a blank identifier, never trims it.
    settings.setFieldName(txtFieldName->text());
    settings.setPromptFrequency(ucSpinText_PromptFrequency->getCurrentValue());
}

QString ucPromptedData::checkValues() const {
    if (txtFieldName->text().trimmed().isEmpty())
        return QStringLiteral("* Please specify a field name!\r\n");
    return QString();
}

bool ucPromptedData::proceedWithData() {
    const QString line = checkValues();
    if (line.isEmpty()) return true;
    if (modMessages::showInvalidPromptDataMsg(line)) return true;
    // Back to the identifier when its page is shown; a hidden box cannot take the focus.
    if (txtFieldName->isVisible()) txtFieldName->setFocus(Qt::OtherFocusReason);
    return false;
}

QList<QWidget *> ucPromptedData::getControls() {
    return findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

bool ucPromptedData::eventFilter(QObject *watched, QEvent *event) {
    // Selecting waits for the event loop, because a mouse press that brings the focus goes on to
    // place the caret and would undo a selection made at once.
    if (watched == txtFieldName && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtFieldName, &QLineEdit::selectAll);
    return QWidget::eventFilter(watched, event);
}
