/*
 * Edits a tagged text on one of two pages: a list from which a single field is picked, or a free
 * text with field tags in it. setControlData stores the document and the field kind, fills the
 * list from the document's data source and then lets the text itself choose the page; getDBText
 * reads back from whichever page is chosen. Dialogs are reached through launcher functions shared
 * by all panels, and their result is either inserted as a tag or leads to a new fill of the list.
 * Code that loads the list or the text holds a lock on m_events, which the change handlers check,
 * so that loading is not taken for the user's editing.
 */
#include "ucSelectDBField.h"
#include "text/modL10.h"

#include "database/clsDBRecordset.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/clsField.h"
#include "database/modDatabase.h"
#include "document/clsDocument.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsEventLock.h"
#include "foundation/modTaggedField.h"
#include "objects/modDBRTF.h"
#include "objects/modRTB.h"
#include "objects/modTaggedFieldBox.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kSelectField = QStringLiteral("Select a database fie&ld");

// Each launcher lives in a function-local static, built on first use, so the program can install
// one before any panel exists and whatever the order of static initialisation. The reference
// returned lets the setters below replace it for all panels at once.
ucSelectDBField::InsertDBFieldLauncher &insertDBFieldLauncher() {
    static ucSelectDBField::InsertDBFieldLauncher launcher;
    return launcher;
}
ucSelectDBField::DBSettingsLauncher &dbSettingsLauncher() {
    static ucSelectDBField::DBSettingsLauncher launcher;
    return launcher;
}
ucSelectDBField::SpecialCharLauncher &specialCharLauncher() {
    static ucSelectDBField::SpecialCharLauncher launcher;
    return launcher;
}

// Auto-default is switched off because Qt turns it on for push buttons inside a dialog, where
// Enter could then press one of these instead of the dialog's own default button.
QPushButton *button(QWidget *parent, const char *name, const char *caption) {
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A caption of blanks only is "data".
QString dataCaption(const QString &caption) {
    return caption.trimmed().isEmpty() ? QStringLiteral("data") : caption;
}
} // namespace

void ucSelectDBField::setInsertDBFieldLauncher(InsertDBFieldLauncher launcher) {
    insertDBFieldLauncher() = std::move(launcher);
}
void ucSelectDBField::setDBSettingsLauncher(DBSettingsLauncher launcher) {
    dbSettingsLauncher() = std::move(launcher);
}
void ucSelectDBField::setSpecialCharLauncher(SpecialCharLauncher launcher) {
    specialCharLauncher() = std::move(launcher);
}

// Builds all widgets first, then connects them, and sets the properties last, because the property
// setters at the end reach into nearly every widget made here.
ucSelectDBField::ucSelectDBField(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ucSelectDBField"));
    fraUI = new QWidget(this);
    fraUI->setObjectName(QStringLiteral("fraUI"));
    fraOptions = new QGroupBox(fraUI);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    auto *optionsLayout = new QVBoxLayout(fraOptions);
    for (int i = 0; i < 2; ++i) {
        optFieldSource[i] = new QRadioButton(fraOptions);
        optFieldSource[i]->setObjectName(QStringLiteral("optFieldSource_%1").arg(i));
        optionsLayout->addWidget(optFieldSource[i]);
        // Switching the option raises toggled twice, off for one button and on for the other; the
        // "on" one alone acts. The lock check stops the setChecked inside setLbwFieldSource from
        // calling back into it.
        connect(optFieldSource[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_events->areEventsLocked()) setLbwFieldSource(i);
        });
    }
    optFieldSource[0]->setText(
        QStringLiteral("&Obtain data from a single database field")); // rebuilt below
    optFieldSource[1]->setText(
        QStringLiteral("&Build data by combining text and one or more database fields"));

    fraFieldSource[0] = new QGroupBox(kSelectField, fraUI);
    fraFieldSource[0]->setObjectName(QStringLiteral("fraFieldSource_0"));
    lstFields = new QListWidget(fraFieldSource[0]);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    lstFields->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdDatabaseSettings = button(fraFieldSource[0], "cmdDatabaseSettings", "Database &Settings...");
    auto *singleLayout = new QGridLayout(fraFieldSource[0]);
    singleLayout->addWidget(lstFields, 0, 0, 2, 1);
    singleLayout->addWidget(cmdDatabaseSettings, 0, 1, Qt::AlignTop);
    singleLayout->setRowStretch(1, 1);

    fraFieldSource[1] = new QGroupBox(
        QStringLiteral("Enter text and to add a database fie&ld, click on Insert DB Field"), fraUI);
    fraFieldSource[1]->setObjectName(QStringLiteral("fraFieldSource_1"));
    rtbDBText = new RichTextEdit(fraFieldSource[1]);
    rtbDBText->setObjectName(QStringLiteral("rtbDBText"));
    cmdInsertDBField = button(fraFieldSource[1], "cmdInsertDBField", "&Insert DB Field...");
    cmdInsertSpecialChar =
        button(fraFieldSource[1], "cmdInsertSpecialChar", "Insert &Special Char...");
    auto *combinedLayout = new QGridLayout(fraFieldSource[1]);
    combinedLayout->addWidget(rtbDBText, 0, 0, 3, 1);
    combinedLayout->addWidget(cmdInsertDBField, 0, 1);
    combinedLayout->addWidget(cmdInsertSpecialChar, 1, 1);
    combinedLayout->setRowStretch(2, 1);

    auto *uiLayout = new QVBoxLayout(fraUI);
    uiLayout->setContentsMargins(0, 0, 0, 0);
    uiLayout->addWidget(fraOptions);
    // The two pages lie on top of each other; only the chosen way's is visible.
    auto *pages = new QGridLayout;
    pages->addWidget(fraFieldSource[0], 0, 0);
    pages->addWidget(fraFieldSource[1], 0, 0);
    uiLayout->addLayout(pages, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fraUI);

    connect(cmdInsertDBField, &QPushButton::clicked, this, [this] { cmdInsertDBField_Click(); });
    connect(cmdInsertSpecialChar, &QPushButton::clicked, this,
            [this] { cmdInsertSpecialChar_Click(); });
    connect(cmdDatabaseSettings, &QPushButton::clicked, this,
            [this] { cmdDatabaseSettings_Click(); });
    // The key handler prepares the selection before the key takes effect and returns false in all
    // cases, so it does not claim the key for itself.
    rtbDBText->setKeyDownHandler([this](QKeyEvent *e) { return rtbDBText_KeyDown(e); });
    connect(rtbDBText, &RichTextEdit::SelChange, this, [this] { rtbDBText_SelChange(); });
    connect(rtbDBText, &RichTextEdit::Change, this, [this] { rtbDBText_Change(); });

    // The design-time properties, in the order they are read.
    setEnabledPanel(true);
    setLbwShowOptions(true);
    setLbwIsSCAllowed(false);
    // Checks the first option and hides the second page. Before this call neither option is
    // checked and neither page is hidden, although both occupy the same grid cell.
    setLbwFieldSource(0);
    rebuildCaptions();
}

ucSelectDBField::~ucSelectDBField() = default;

// Sets each control by itself instead of disabling the panel as a whole. In Qt a child that was
// disabled explicitly stays disabled when its parent is enabled again, so a control added to the
// panel belongs in this list for both directions to work.
void ucSelectDBField::setEnabledPanel(bool enabled) {
    m_enabled = enabled;
    QWidget *const controls[] = {fraUI,
                                 fraOptions,
                                 optFieldSource[0],
                                 optFieldSource[1],
                                 fraFieldSource[0],
                                 fraFieldSource[1],
                                 lstFields,
                                 cmdDatabaseSettings,
                                 rtbDBText,
                                 cmdInsertDBField,
                                 cmdInsertSpecialChar};
    for (QWidget *control : controls) control->setEnabled(enabled);
}

void ucSelectDBField::setLbwShowOptions(bool show) {
    m_showOptions = show;
    layoutPages();
}

void ucSelectDBField::layoutPages() {
    // Hidden options leave the pages alone in the panel; the layout centres nothing more.
    fraOptions->setVisible(m_showOptions);
}

void ucSelectDBField::setLbwIsSCAllowed(bool allowed) {
    m_scAllowed = allowed;
    cmdInsertSpecialChar->setVisible(allowed);
}

// Reads the first option only, so the answer is 1 also when neither button is checked.
int ucSelectDBField::lbwFieldSource() const {
    return optFieldSource[0]->isChecked() ? 0 : 1;
}

// Checks the option and swaps the pages in one step: source 0 shows page 0 and hides page 1 - 0 =
// 1. showText and setControlData call this while they hold a lock of their own and go on relying
// on it afterwards.
void ucSelectDBField::setLbwFieldSource(int source) {
    if (source != 0 && source != 1) return;
    clsEventLock lock(m_events);
    optFieldSource[source]->setChecked(true);
    fraFieldSource[source]->setVisible(true);
    fraFieldSource[1 - source]->setVisible(false);
}

// Gives null for a value other than 0 or 1, so a caller passing an unchecked number has to test
// the result.
QAbstractButton *ucSelectDBField::fieldSourceOption(int source) const {
    return source == 0 || source == 1 ? optFieldSource[source] : nullptr;
}

void ucSelectDBField::setLbwSFDataCaption(const QString &caption) {
    m_sfCaption = dataCaption(caption);
    rebuildCaptions();
}

void ucSelectDBField::setLbwMFDataCaption(const QString &caption) {
    m_mfCaption = dataCaption(caption);
    rebuildCaptions();
}

// Has to run after either caption changes, as the option texts are put together here and not
// updated elsewhere. Both captions are written each time, whichever one changed.
void ucSelectDBField::rebuildCaptions() {
    optFieldSource[0]->setText(QStringLiteral("&Obtain ") + m_sfCaption +
                               QStringLiteral(" from a sin&gle database field"));
    optFieldSource[1]->setText(
        QStringLiteral("&Build ") + m_mfCaption +
        QStringLiteral(" by combining text and one or more database fields"));
}

// Looked up from the document at each call and not kept, so that cmdDatabaseSettings_Click sees
// the settings as they stand after its dialog. Before setControlData there is no document, and a
// null pointer is passed on.
clsDBSettings *ucSelectDBField::settings() const {
    return clsDocumentDBSettings::settingsOf(m_document.get());
}

// The document is an in-out argument: a null one is replaced in the caller's own pointer, so host
// and panel share the same new document. Document and category are stored before anything else
// because settings() reads the first and fillFieldList the second.
void ucSelectDBField::setControlData(std::shared_ptr<clsDocument> &document,
                                     int32_t field_category_, const QString &db_text_) {
    if (!document) document = std::make_shared<clsDocument>();
    m_document = document;
    m_category = field_category_;
    // An empty tag names no field: it is no text at all.
    const QString text =
        db_text_ == modTaggedField::getDBFieldTag(QString()) ? QString() : db_text_;
    clsDBSettings *dbSettings = settings();
    if (!dbSettings || !dbSettings->getDBConnection()) {
        // No field can be listed while the data source is away, but the host's text must come
        // back as it came: it is shown as a combined text.
        if (!text.isEmpty()) {
            clsEventLock lock(m_events);
            // With the options hidden the host has fixed the way itself, so the page is left as it
            // is.
            if (m_showOptions) setLbwFieldSource(1);
            rtbDBText->box()->setText(text);
            rtbDBText->box()->setSelStart(0);
            rtbDBText->contentChanged(true);
            rtbDBText->clearUndo(); // the text as it came is no step to take back
        }
        return;
    }
    // The list must be filled before the text is shown, since showText finds a single field by
    // looking up its name among the list's items.
    fillFieldList(dbSettings);
    showText(text);
}

// Refills the list while trying to keep the user's choice. If "City" was selected and the new
// table has "Zip" and "City", "City" stays selected; if the new table lacks it, the first row is
// selected instead. Missing settings, connection, records or field list all end in an empty list.
void ucSelectDBField::fillFieldList(clsDBSettings *dbSettings) {
    clsEventLock lock(m_events);
    const QListWidgetItem *current = lstFields->currentItem();
    // The name is copied before clear(), which deletes the items and leaves the pointer dangling.
    // A current item need not be selected, hence the extra test.
    const QString remembered = current && current->isSelected() ? current->text() : QString();
    lstFields->clear();
    std::shared_ptr<clsDBRecordset> records;
    if (dbSettings && dbSettings->getDBConnection())
        records = dbSettings->getDBRecordsetForPrinting();
    if (records) {
        const auto fields =
            m_category != 0 ? records->getPictureFieldList() : records->getTextFieldList();
        // Entries that are not a clsField are skipped, and a null field list is walked as an empty
        // one.
        for (const auto &item : fields ? fields->getList() : clsArrayList::List()) {
            if (const auto field = std::dynamic_pointer_cast<clsField>(item))
                lstFields->addItem(field->getFieldName());
        }
        if (!remembered.isEmpty() && records->doesFieldExist(remembered)) {
            // The match is exact and case-sensitive: a remembered "city" does not select "City".
            const auto found =
                lstFields->findItems(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!found.isEmpty()) lstFields->setCurrentItem(found.first());
        }
    }
    // The first row is chosen only when restoring the old name selected nothing. The list's
    // enabled state follows the panel's, so a fill does not wake a disabled panel. Without fields
    // the frame's title carries the message, and the next successful fill puts the normal title
    // back.
    if (lstFields->count() > 0) {
        if (lstFields->selectedItems().isEmpty()) lstFields->setCurrentRow(0);
        lstFields->setEnabled(m_enabled);
        fraFieldSource[0]->setTitle(modL10::localizeString(kSelectField));
    } else {
        fraFieldSource[0]->setTitle(modDatabase::getNoFieldsMessage(m_category != 0));
    }
}

// Chooses the page from the text, then loads that page only. "<<City>>" alone goes to the list,
// "Dear <<City>>" to the text box. An empty text leaves the page as it was, and a field name
// missing from the list leaves the selection made by fillFieldList.
void ucSelectDBField::showText(const QString &text) {
    clsEventLock lock(m_events);
    if (!text.isEmpty() && m_showOptions)
        setLbwFieldSource(modDBRTF::isSingleDBFieldTag(text) ? 0 : 1);
    // The page is asked for again, not taken from the test above, because an empty text or hidden
    // options skip that test.
    if (lbwFieldSource() == 0) {
        const QString name = modTaggedField::getDBFieldName(text);
        const auto found = lstFields->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty()) lstFields->setCurrentItem(found.first());
    } else {
        rtbDBText->box()->setText(text);
        rtbDBText->box()->setSelStart(0); // shown from its start, whatever the box's size now
        rtbDBText->contentChanged(true);
        rtbDBText->clearUndo(); // the text as it came is no step to take back
    }
}

// Current and selected are separate states in a QListWidget: a Ctrl+click can deselect the current
// item. Both are therefore tested, and a missing choice gives an empty string instead of a tag
// around nothing.
QString ucSelectDBField::getDBText() const {
    if (lbwFieldSource() == 0) {
        const QListWidgetItem *current = lstFields->currentItem();
        if (!current || !current->isSelected() || current->text().isEmpty()) return QString();
        return modTaggedField::getDBFieldTag(current->text());
    }
    return rtbDBText->box()->Text();
}

QList<QWidget *> ucSelectDBField::getControls() {
    return modL10::getControls(this);
}

// Used by both insert buttons as well as by the host. Dropping the selection length afterwards
// keeps the next typed character from overwriting what was just inserted.
void ucSelectDBField::insertText(const QString &text_) {
    auto *box = rtbDBText->box();
    box->setSelText(text_);
    box->setSelLength(0);
    rtbDBText->contentChanged(true);
}

// Calling an empty std::function throws, so the button does nothing until a launcher is installed.
// A cancelled dialog returns an empty tag: nothing is inserted and the selection stays, but the
// focus still goes back to the text.
void ucSelectDBField::cmdInsertDBField_Click() {
    if (!insertDBFieldLauncher()) return;
    const QString tag = insertDBFieldLauncher()(this, m_document, m_category != 0);
    if (!tag.isEmpty()) insertText(tag);
    focusText();
}

void ucSelectDBField::cmdInsertSpecialChar_Click() {
    if (!specialCharLauncher()) return;
    const QString tag = specialCharLauncher()(this);
    if (!tag.isEmpty()) insertText(tag);
    focusText();
}

// After a dialog the typing goes on in the text, the caret after what was inserted.
void ucSelectDBField::focusText() {
    // Qt gives a widget the keyboard focus only inside the active window, so the window is
    // activated first in case the dialog left another one active.
    if (QWidget *top = window()) top->activateWindow();
    rtbDBText->setFocus(Qt::OtherFocusReason);
}

// The list is refilled only when the dialog reports new settings. The combined text is not
// touched, even if it names fields the new table lacks.
void ucSelectDBField::cmdDatabaseSettings_Click() {
    if (!dbSettingsLauncher() || !m_document) return;
    if (dbSettingsLauncher()(m_document)) fillFieldList(settings());
}

void ucSelectDBField::rtbDBText_SelChange() {
    if (m_events->areEventsLocked()) return;
    // Selecting the whole tag changes the selection again, which would re-enter this handler
    // without the lock.
    clsEventLock lock(m_events);
    if (modTaggedField::selectTaggedField(rtbDBText->box())) rtbDBText->contentChanged();
}

// Cleans up after a change by the user. Nothing here tells a paste from typing, so the clipboard
// is looked at on each unlocked change: when it holds text, mixed formatting is removed, and when
// an embedded object has arrived, the first one is taken out.
void ucSelectDBField::rtbDBText_Change() {
    if (m_events->areEventsLocked()) return;
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    const bool clipboardText = mime && mime->hasText();
    const QStringList objects = rtbDBText->embeddedObjects();
    // Both clean-up steps change the text themselves, so the lock has to be in place before them
    // or they would come back here.
    clsEventLock lock(m_events);
    if (!objects.isEmpty()) {
        // A copy from a word processor can put an object and its text on the clipboard together.
        // In that case the object goes without a message; the message is for a clipboard that has
        // no text to offer.
        if (!clipboardText) modMessages::showOLEPasteNotSupportedMsg(objects.first());
        rtbDBText->removeEmbeddedObject(0);
    }
    if (clipboardText) {
        modRTB::removeMixedFormatting(rtbDBText->box());
        rtbDBText->contentChanged();
    }
}

// Makes a plain Backspace or Delete next to a tag act on the whole tag by selecting it first. The
// modifier mask leaves out the keypad flag, so the keypad's Delete counts as plain too. With a
// selection already present nothing is done.
bool ucSelectDBField::rtbDBText_KeyDown(QKeyEvent *event) {
    const auto modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto *box = rtbDBText->box();
    const bool back = event->key() == Qt::Key_Backspace;
    if (modifiers == Qt::NoModifier && box->SelLength() == 0 &&
        (back || event->key() == Qt::Key_Delete)) {
        clsEventLock lock(m_events);
        const int position = box->SelStart();
        // The caret is moved one step as a probe. In "Ab<<City>>", ten characters long, Backspace
        // at 10 probes 9 and Delete at 2 probes 3, both inside the tag. Backspace at 0 gives -1
        // and Delete at 10 gives 11, which the range test rejects. A probe that meets no tag puts
        // the caret back; the lock hides these moves from rtbDBText_SelChange.
        const int moved = position + (back ? -1 : 1);
        if (moved >= 0 && moved <= box->Text().size()) {
            box->setSelStart(moved);
            if (modTaggedField::isSelectionInTaggedField(box))
                modTaggedField::selectTaggedField(box);
            else
                box->setSelStart(position);
        }
        rtbDBText->contentChanged();
    }
    return false;
}
