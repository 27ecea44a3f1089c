/*
 * Keeps a rich-text box and its tools in step in both directions. Tools, pickers and Ctrl letters
 * change the selection's format in the box; rtfFont_SelChange then reads the selection back and
 * sets the tools from it, so the box, not a button, holds the true state. The event lock on
 * m_queue separates the two directions: while it is held, the pickers' signals are not applied to
 * the text, rtfFont_SelChange returns at once and textChanged is not emitted. Code that changes
 * the box directly follows it with contentChanged on the edit.
 */
#include "ucRTF.h"

#include "foundation/clsEventLock.h"
#include "foundation/clsPreferences.h"
#include "foundation/modDefaults.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modStringHandler.h"
#include "graphics/modColor.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "objects/modRTB.h"
#include "objects/modRTF.h"
#include "objects/modTaggedFieldBox.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"
#include "ui_ucRTF.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <cmath>

namespace {
// Whether the picker shows the size as near as it can: the size in whole points, limited to the
// picker's range, as the selection refresh shows it.
bool showsAsNearAsItCan(const ucFontSize *picker, double size) {
    // A size of 10.5 rounds to 11, as lround takes halves away from zero; the answer is true when
    // the picker stands at what nearestSize gives for 11.
    return picker->getFontSize() == ucFontSize::nearestSize(double(std::lround(size)));
}

// The tools, left to right, with their tool tips, Ctrl letters and pictures (0: a separator).
struct Tool {
    // The key also names the action and, behind "tlb_", its button. rtfFont_SelChange looks
    // buttons up by these same strings, so a key changed here must be changed there too.
    const char *key;
    const char *toolTip;
    // Handed to runShortcut on a click, so each letter in the table needs a case in its switch.
    int letter;
    const char *icon;
    bool checkable;
};
constexpr std::array<Tool, 11> kTools{{
    {"BOLD", "Bold", Qt::Key_B, "format-text-bold", true},
    {"ITALIC", "Italic", Qt::Key_I, "format-text-italic", true},
    {"UNDERLINE", "Underline", Qt::Key_U, "format-text-underline", true},
    {nullptr, nullptr, 0, nullptr, false},
    {"ALIGN LEFT", "Align Left", Qt::Key_L, "format-justify-left", true},
    {"ALIGN CENTER", "Align Center", Qt::Key_M, "format-justify-center", true},
    {"ALIGN RIGHT", "Align Right", Qt::Key_R, "format-justify-right", true},
    {nullptr, nullptr, 0, nullptr, false},
    {"SYMBOL", "Insert Symbol", Qt::Key_S, "character-set", false},
    {nullptr, nullptr, 0, nullptr, false},
    {"TAB", "Insert TAB", Qt::Key_T, "format-indent-more", false},
}};

// One launcher serves all panels; it is empty until setSymbolLauncher is called.
ucRTF::SymbolLauncher &symbolLauncher() {
    static ucRTF::SymbolLauncher launcher;
    return launcher;
}

// Red sits in the lowest byte, the reverse of Qt's own QRgb order: 0xFF8000 gives red 0, green
// 128, blue 255.
QColor qColor(int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The panel's least size: 4065 by 2310 twips at 15 twips a pixel.
constexpr int kMinWidth = 271;
constexpr int kMinHeight = 154;
} // namespace

void ucRTF::setSymbolLauncher(SymbolLauncher launcher) {
    symbolLauncher() = std::move(launcher);
}

ucRTF::ucRTF(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::ucRTF>()) {
    // Held until the constructor ends, so that filling in the defaults below is not taken for the
    // user's choice and emits no textChanged.
    clsEventLock lock(m_queue);
    ui->setupUi(this);
    setMinimumSize(kMinWidth, kMinHeight);
    for (const Tool &tool : kTools) {
        if (!tool.key) {
            ui->tlbFont->addSeparator();
            continue;
        }
        QAction *action = ui->tlbFont->addAction(QIcon::fromTheme(tool.icon), tool.toolTip);
        action->setObjectName(tool.key);
        action->setData(QString::fromLatin1(tool.key));
        action->setToolTip(tool.toolTip);
        action->setCheckable(tool.checkable);
        const int letter = tool.letter;
        // Qt has already flipped a checkable action when triggered arrives, so the flip is taken
        // back first. setChecked does not raise triggered, hence no loop. runShortcut then works
        // from the selection, and the refresh sets the final state.
        connect(action, &QAction::triggered, this, [this, letter, action, tool] {
            // A click is the Ctrl shortcut: the shortcut decides the pressed state.
            if (tool.checkable) action->setChecked(!action->isChecked());
            runShortcut(letter);
            rtfFont_SelChange();
        });
        // setMixed makes the greyed picture from this copy and later restores it.
        action->setProperty("normalIcon", action->icon());
        if (auto *button = qobject_cast<QToolButton *>(ui->tlbFont->widgetForAction(action))) {
            button->setObjectName(QStringLiteral("tlb_") + tool.key);
            button->setAccessibleName(tool.toolTip);
        }
    }
    ui->picColor->installEventFilter(this);
    ui->picColor->setCursor(Qt::PointingHandCursor);
    ui->rtfFont->setKeyDownHandler([this](QKeyEvent *e) { return rtfFont_KeyDown(e); });
    connect(ui->rtfFont, &RichTextEdit::SelChange, this, [this] { rtfFont_SelChange(); });
    connect(ui->rtfFont, &RichTextEdit::Change, this, [this] { rtfFont_Change(); });
    connect(ui->rtfFont, &RichTextEdit::KeyDone, this, [this](int, Qt::KeyboardModifiers m) {
        if ((m & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
            Qt::ControlModifier)
            rtfFont_SelChange();
    });
    // Under the lock the name comes from the panel itself, for instance the empty one
    // rtfFont_SelChange shows for mixed fonts, and must not be written to the text. The size
    // picker below follows the same rule.
    connect(ui->ucFontName1, &ucFontName::FontNameChanged, this, [this](const QString &name) {
        if (m_queue->areEventsLocked()) return;
        ui->rtfFont->box()->setSelFontName(name);
        ui->rtfFont->contentChanged();
    });
    connect(ui->ucFontSize1, &ucFontSize::FontSizeChanged, this, [this](int size) {
        if (m_queue->areEventsLocked()) return;
        ui->rtfFont->box()->setSelFontSize(size);
        ui->rtfFont->contentChanged();
    });

    // The defaults of a new text.
    setShownColor(modDefaults::getDefaultForegroundColor());
    const QString name = modDefaults::getDefaultFontName();
    const int32_t size = modDefaults::getDefaultFontSize();
    auto *box = ui->rtfFont->box();
    richtext::CharFormat font = box->Font();
    font.fontName = name;
    // The format counts in half points: 12 points are stored as 24.
    font.halfPoints = size * 2;
    // Relies on setShownColor having put the default colour into m_color above.
    font.color = uint32_t(m_color);
    box->setFont(font);
    ui->ucFontName1->setFontName(name);
    ui->ucFontSize1->setFontSize(size);
    box->setTextRTF(QString());
    box->setText(QString());
    modRTB::selectAllText(box);
    box->setSelFontName(name);
    box->setSelFontSize(size);
    box->setSelColor(uint32_t(m_color));
    ui->rtfFont->contentChanged();
    // Without this, Ctrl+Z could step back into the set-up just done.
    ui->rtfFont->clearUndo();
}

ucRTF::~ucRTF() = default;

RichTextEdit *ucRTF::box() const {
    return ui->rtfFont;
}

QToolButton *ucRTF::toolButton(const QString &key) const {
    // The buttons are children of the tool bar, not of the panel; findChild searches all levels.
    // An unknown key gives null, which the callers test for.
    return findChild<QToolButton *>(QStringLiteral("tlb_") + key);
}

bool ucRTF::isMixed(const QString &key) const {
    const QToolButton *button = toolButton(key);
    return button && button->property("mixed").toBool();
}

void ucRTF::setMixed(const QString &key, bool mixed) {
    QToolButton *button = toolButton(key);
    // A button that was never marked has no such property and reads as false, so the first call
    // with false does nothing.
    if (!button || button->property("mixed").toBool() == mixed) return;
    button->setProperty("mixed", mixed);
    // Mixed is shown as the tool's picture greyed, the button released.
    QAction *action = button->defaultAction();
    // Starts from the kept picture rather than the current one, which may already be grey.
    const QIcon normal = action->property("normalIcon").value<QIcon>();
    action->setIcon(mixed ? QIcon(normal.pixmap(16, 16, QIcon::Disabled)) : normal);
}

// Only shows and remembers the colour; the caller applies it to the text.
void ucRTF::setShownColor(int32_t color) {
    m_color = color;
    QPalette p = ui->picColor->palette();
    p.setColor(QPalette::Window, qColor(color));
    ui->picColor->setPalette(p);
}

// ---- public operations -------------------------------------------------------------------------

void ucRTF::initializeValues(const QString &text_rtf_, bool is_editable_, bool contains_db_tags_) {
    {
        // The lock must end before selectAndRefresh is called, since rtfFont_SelChange does
        // nothing while it is held. The flags are set before that too, because the refresh depends
        // on both.
        clsEventLock lock(m_queue);
        ui->rtfFont->setTextRTF(text_rtf_);
        m_editable = is_editable_;
        m_taggedFields = contains_db_tags_;
    }
    selectAndRefresh(0, 0);
    // Taking in the first character for a moment lets rtfFont_SelChange read that character's
    // format into the tools, which an empty selection need not give.
    selectAndRefresh(0, 1);
    selectAndRefresh(0, 0);
    ui->rtfFont->setLocked(!m_editable);
    // Text in a single format is left wholly selected, so the next pick of font, size or colour
    // applies to all of it. Text in several formats is not selected here, so that such a pick does
    // not level it by accident.
    if (!modRTB::isMultiFormatText(ui->rtfFont->box())) {
        modRTB::selectAllText(ui->rtfFont->box());
        ui->rtfFont->contentChanged();
        rtfFont_SelChange();
    }
    // The text as loaded, with the tools' own adjustments, is where Ctrl+Z stops.
    ui->rtfFont->clearUndo();
}

void ucRTF::selectAndRefresh(int start, int length) {
    modRTB::selectRange(ui->rtfFont->box(), start, length);
    ui->rtfFont->contentChanged();
    rtfFont_SelChange();
}

void ucRTF::insertText(const QString &text_) {
    auto *box = ui->rtfFont->box();
    box->setSelText(text_);
    box->setSelLength(0);
    ui->rtfFont->contentChanged(true);
}

QString ucRTF::getTextRTF() {
    auto *box = ui->rtfFont->box();
    if (m_taggedFields) {
        // Unifying the tags changes the live box, not a copy, which is why this getter is not
        // const. The lock keeps that change from being reported as textChanged.
        clsEventLock lock(m_queue);
        modTaggedField::unifyTaggedFieldFormatting(box);
        ui->rtfFont->contentChanged();
    }
    return box->TextRTF();
}

bool ucRTF::isBlank() const {
    return modStringHandler::trimWhitespace(ui->rtfFont->box()->Text()).isEmpty();
}

void ucRTF::savePreferences() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return;
    preferences->setFontName(ui->ucFontName1->getFontName());
    preferences->setFontSize(ui->ucFontSize1->getFontSize());
    preferences->setForegroundColor(m_color);
}

QList<QWidget *> ucRTF::getControls() {
    return modL10::getControls(this);
}

void ucRTF::insertSymbol(const QString &fontName, const QString &character) {
    // No character chosen: the selection stays as it is.
    if (character.isEmpty()) return;
    auto *box = ui->rtfFont->box();
    // Must be read before the symbol's font is set on the selection, or the earlier font is lost.
    const auto selected = box->SelFontName();
    const QString remembered = selected.value_or(fontName);
    box->setSelFontName(fontName);
    box->setSelText(character);
    box->setSelLength(0);
    // The selection is empty by now, so this sets the font for further typing and leaves the
    // symbol in its own.
    box->setSelFontName(remembered);
    ui->rtfFont->contentChanged(true);
}

// ---- handlers ----------------------------------------------------------------------------------

void ucRTF::rtfFont_SelChange() {
    if (m_queue->areEventsLocked()) return;
    // Selecting a tag or the whole text below moves the selection again, and the pickers are set
    // as well; the lock stops both from coming back into this method or into the text.
    clsEventLock lock(m_queue);
    auto *box = ui->rtfFont->box();
    if (m_editable && m_taggedFields) modTaggedField::selectTaggedField(box);
    // In a text that is not editable the selection is always the whole, so tools and pickers act
    // on all of it.
    if (!m_editable) modRTB::selectAllText(box);
    ui->rtfFont->contentChanged();

    // A value that is absent means the selection mixes both states.
    auto showStyle = [this](const char *key, std::optional<bool> value) {
        QToolButton *button = toolButton(QString::fromLatin1(key));
        if (!button) return;
        setMixed(QString::fromLatin1(key), !value.has_value());
        button->defaultAction()->setChecked(value.value_or(false));
    };
    showStyle("BOLD", box->SelBold());
    showStyle("ITALIC", box->SelItalic());
    showStyle("UNDERLINE", box->SelUnderline());

    const auto color = box->SelColor();
    // With mixed colours the box keeps the last single colour it showed.
    if (color) setShownColor(int32_t(*color));

    const auto alignment = box->SelAlignment();
    const int shown = alignment.value_or(richtext::AlignLeft);
    for (const char *key : {"ALIGN LEFT", "ALIGN CENTER", "ALIGN RIGHT"}) {
        setMixed(QString::fromLatin1(key), !alignment.has_value());
        const int code = QByteArray(key) == "ALIGN LEFT"     ? richtext::AlignLeft
                         : QByteArray(key) == "ALIGN CENTER" ? richtext::AlignCenter
                                                             : richtext::AlignRight;
        // Justified paragraphs are placed as left ones.
        const int effective = shown == richtext::AlignJustify ? richtext::AlignLeft : shown;
        if (QToolButton *button = toolButton(QString::fromLatin1(key)))
            button->defaultAction()->setChecked(effective == code);
    }

    // Mixed sizes leave the picker as it was, while mixed font names below blank it.
    if (const auto size = box->SelFontSize()) {
        const int points = int(std::lround(*size));
        if (points != ui->ucFontSize1->getFontSize()) ui->ucFontSize1->setFontSize(points);
    }
    const auto name = box->SelFontName();
    if (!name)
        ui->ucFontName1->setFontName(QString());
    else if (*name != ui->ucFontName1->getFontName())
        ui->ucFontName1->setFontName(*name);

    // Writes to the text, so merely moving the selection can change a reserved colour. Mixed
    // colours are skipped, as one value would level them.
    if (color) box->setSelColor(uint32_t(modColor::replaceReservedColor(int32_t(*color))));
}

void ucRTF::rtfFont_Change() {
    RichTextEdit *edit = ui->rtfFont;
    // An embedded object is dealt with even under the lock, which is tested only before the signal
    // at the end. Text on the clipboard goes in instead of the object; without any, the user gets
    // a message.
    const QStringList objects = edit->embeddedObjects();
    if (!objects.isEmpty()) {
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        if (mime && mime->hasText()) {
            edit->box()->setSelText(mime->text());
            edit->contentChanged();
        } else {
            modMessages::showOLEPasteNotSupportedMsg(objects.first());
        }
        edit->removeEmbeddedObject(0); // raises the next change, which finds no object
        return;
    }
    if (!m_queue->areEventsLocked()) emit textChanged(edit->box()->Text());
}

bool ucRTF::rtfFont_KeyDown(QKeyEvent *event) {
    // Other bits, such as the one for the number pad, are dropped, so that its Del key counts as
    // unmodified.
    const auto modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto *box = ui->rtfFont->box();
    if (modifiers == Qt::ControlModifier) {
        // Ctrl keys without a case here are left to the edit.
        if (!runShortcut(event->key())) return false;
        rtfFont_SelChange();
        return true;
    }
    const bool back = event->key() == Qt::Key_Backspace;
    // Tries the caret one place in the key's direction. If that lands in a tag, the whole tag is
    // selected, and the key, still passed on with false, deletes it as one. With the caret at 7,
    // right behind a tag, Backspace tries 6. Otherwise the caret goes back. At either end of the
    // text there is nothing to try.
    if (m_taggedFields && modifiers == Qt::NoModifier && box->SelLength() == 0 &&
        (back || event->key() == Qt::Key_Delete)) {
        // Keeps the trial move from running rtfFont_SelChange, which would select tags and reset
        // the tools.
        clsEventLock lock(m_queue);
        const int position = box->SelStart();
        const int moved = position + (back ? -1 : 1);
        if (moved >= 0 && moved <= box->Text().size()) {
            box->setSelStart(moved);
            if (modTaggedField::isSelectionInTaggedField(box))
                modTaggedField::selectTaggedField(box);
            else
                box->setSelStart(position);
        }
        ui->rtfFont->contentChanged();
    }
    return false;
}

bool ucRTF::runShortcut(int key) {
    auto *box = ui->rtfFont->box();
    // Off or mixed turns on; only a selection that has the style throughout turns it off.
    auto toggle = [&](std::optional<bool> value, bool (richtext::RichTextBox::*set)(bool)) {
        (box->*set)(!value.has_value() || !*value);
    };
    switch (key) {
    case Qt::Key_B:
        toggle(box->SelBold(), &richtext::RichTextBox::setSelBold);
        break;
    case Qt::Key_I:
        toggle(box->SelItalic(), &richtext::RichTextBox::setSelItalic);
        break;
    case Qt::Key_U:
        toggle(box->SelUnderline(), &richtext::RichTextBox::setSelUnderline);
        break;
    case Qt::Key_L:
        box->setSelAlignment(richtext::AlignLeft);
        break;
    case Qt::Key_M:
        box->setSelAlignment(richtext::AlignCenter);
        break;
    case Qt::Key_R:
        box->setSelAlignment(richtext::AlignRight);
        break;
    case Qt::Key_S:
        // Without a launcher the key is still used up and nothing happens.
        if (symbolLauncher()) symbolLauncher()(*this);
        return true;
    case Qt::Key_T:
        modRTF::insertTab(box);
        ui->rtfFont->contentChanged(true);
        return true;
    default:
        return false;
    }
    // Reached by the format letters only. The tools are not refreshed here: both callers run
    // rtfFont_SelChange afterwards.
    ui->rtfFont->contentChanged();
    return true;
}

void ucRTF::picColor_Click() {
    const int32_t chosen = modDialogs::showColorsDialog(m_color);
    if (chosen == m_color) return;
    setShownColor(chosen);
    ui->rtfFont->box()->setSelColor(uint32_t(chosen));
    ui->rtfFont->contentChanged();
}

// ---- events ------------------------------------------------------------------------------------

bool ucRTF::eventFilter(QObject *watched, QEvent *event) {
    // A released left button counts as the click on the colour box, and goes no further.
    if (watched == ui->picColor && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        picColor_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// On each show the pickers win over the text: a single size, name or colour in the selection that
// differs from the one shown is replaced by it. Mixed values are left alone, and a blank font name
// is not applied. For example, text at 10.5 with the picker at 11 stays at 10.5.
void ucRTF::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    auto *box = ui->rtfFont->box();
    // A size the picker cannot show (above its largest, or with half a point) is the one it
    // shows as near as it can: it is not a different size and is not applied.
    if (const auto size = box->SelFontSize(); size && *size != ui->ucFontSize1->getFontSize() &&
                                              !showsAsNearAsItCan(ui->ucFontSize1, *size))
        box->setSelFontSize(ui->ucFontSize1->getFontSize());
    if (const auto name = box->SelFontName(); name && *name != ui->ucFontName1->getFontName() &&
                                              !ui->ucFontName1->getFontName().isEmpty())
        box->setSelFontName(ui->ucFontName1->getFontName());
    if (const auto color = box->SelColor(); color && int32_t(*color) != m_color)
        box->setSelColor(uint32_t(m_color));
    ui->rtfFont->contentChanged();
    // Comes after the corrections so that the tools show the selection as it now is.
    rtfFont_SelChange();
    ui->rtfFont->setFocus();
}
