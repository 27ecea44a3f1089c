/*
 * A text box with a button that inserts special-character tags, where each tag is handled as one
 * unit. The button asks a launcher shared by all boxes for a tag and passes it to insertText.
 * Selection changes and the delete keys go through modTaggedField, so that a tag is selected whole
 * before anything happens to it. The lock on m_queue marks selection moves made by the box itself,
 * which must not be handled again.
 */
#include "ucSCBox.h"

#include "foundation/clsEventLock.h"
#include "objects/modTaggedFieldBox.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"
#include "ui_ucSCBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>

namespace {
// Created on first use and empty until a launcher is set; until then the button does nothing.
ucSCBox::SpecialCharLauncher &specialCharLauncher() {
    static ucSCBox::SpecialCharLauncher launcher;
    return launcher;
}
} // namespace

void ucSCBox::setSpecialCharLauncher(SpecialCharLauncher launcher) {
    specialCharLauncher() = std::move(launcher);
}

ucSCBox::ucSCBox(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::ucSCBox>()) {
    ui->setupUi(this);
    ui->rtbSpecialChar->setKeyDownHandler(
        [this](QKeyEvent *e) { return rtbSpecialChar_KeyDown(e); });
    connect(ui->rtbSpecialChar, &RichTextEdit::SelChange, this,
            [this] { rtbSpecialChar_SelChange(); });
    connect(ui->rtbSpecialChar, &RichTextEdit::Change, this, [this] { rtbSpecialChar_Change(); });
    connect(ui->cmdInsertSpecialChar, &QPushButton::clicked, this,
            [this] { cmdInsertSpecialChar_Click(); });
}

ucSCBox::~ucSCBox() = default;

RichTextEdit *ucSCBox::box() const {
    return ui->rtbSpecialChar;
}
QPushButton *ucSCBox::button() const {
    return ui->cmdInsertSpecialChar;
}

// Speaks for the text box alone; setEnabledBox likewise leaves the insert button as it is.
bool ucSCBox::Enabled() const {
    return ui->rtbSpecialChar->isEnabled();
}
void ucSCBox::setEnabledBox(bool enabled) {
    ui->rtbSpecialChar->setEnabled(enabled);
}
QString ucSCBox::lbwToolTipText() const {
    return ui->rtbSpecialChar->toolTip();
}
void ucSCBox::setLbwToolTipText(const QString &text) {
    ui->rtbSpecialChar->setToolTip(text);
}

void ucSCBox::insertText(const QString &text_) {
    auto *box = ui->rtbSpecialChar->box();
    box->setSelText(text_);
    box->setSelLength(0);
    ui->rtbSpecialChar->contentChanged(true);
}

QString ucSCBox::getText() const {
    return ui->rtbSpecialChar->box()->Text();
}

QList<QWidget *> ucSCBox::getControls() {
    return modL10::getControls(this);
}

void ucSCBox::cmdInsertSpecialChar_Click() {
    if (!specialCharLauncher()) return;
    const QString tag = specialCharLauncher()(this);
    // An empty tag leaves the text and the selection untouched; otherwise the tag replaces the
    // selection.
    if (!tag.isEmpty()) insertText(tag);
}

void ucSCBox::rtbSpecialChar_SelChange() {
    if (m_queue->areEventsLocked()) return;
    // Selecting the tag changes the selection again; without the lock this handler could call
    // itself.
    clsEventLock lock(m_queue);
    if (modTaggedField::selectSpecialCharTag(ui->rtbSpecialChar->box()))
        ui->rtbSpecialChar->contentChanged();
}

void ucSCBox::rtbSpecialChar_Change() {
    RichTextEdit *edit = ui->rtbSpecialChar;
    const QStringList objects = edit->embeddedObjects();
    if (!objects.isEmpty()) {
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        // Text on the clipboard takes the object's place; only without it does the user get the
        // message.
        if (mime && mime->hasText()) {
            edit->box()->setSelText(mime->text());
            edit->contentChanged();
        } else {
            modMessages::showOLEPasteNotSupportedMsg(objects.first());
        }
        edit->removeEmbeddedObject(0); // raises the next change, which finds no object
        return;
    }
    if (!m_queue->areEventsLocked()) emit textChanged(getText());
}

bool ucSCBox::rtbSpecialChar_KeyDown(QKeyEvent *event) {
    // Enter is used up even under the lock, when no signal goes out, so typing cannot start a new
    // line. It is tested before the modifiers, so Shift+Enter does the same.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!m_queue->areEventsLocked()) emit enterPressed();
        return true;
    }
    const auto modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto *box = ui->rtbSpecialChar->box();
    const bool back = event->key() == Qt::Key_Backspace;
    if (modifiers == Qt::NoModifier && box->SelLength() == 0 &&
        (back || event->key() == Qt::Key_Delete)) {
        // The lock covers the trial move of the caret, which would otherwise run
        // rtbSpecialChar_SelChange.
        clsEventLock lock(m_queue);
        const int position = box->SelStart();
        const int moved = position + (back ? -1 : 1);
        // Before the first character the caret cannot go: the key then acts as usual.
        if (moved >= 0 && moved <= box->Text().size()) {
            // One step in the key's direction shows whether a tag lies there. If so it is selected
            // whole, if not the caret returns. Delete at position 4 tries 5, Backspace tries 3.
            box->setSelStart(moved);
            if (modTaggedField::isSelectionInSpecialCharTag(box))
                modTaggedField::selectSpecialCharTag(box);
            else
                box->setSelStart(position);
        }
        ui->rtbSpecialChar->contentChanged();
    }
    // The deleting itself is left to the edit, which finds either the selected tag or the caret
    // where it was.
    return false;
}
