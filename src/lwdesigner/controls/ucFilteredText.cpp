/*
 * Holds a line edit to one character set, by one path for the user's changes and another for the
 * program's. A user's change reaches the textChanged handler, which either refuses it whole and
 * puts m_held back, or fits letter case, stores the new text in m_held and raises the signal. The
 * setters change the box under a lock on m_events, so that handler returns at once and characters
 * outside the set are dropped without a message. Whatever path changes the box or the set must
 * refresh m_held, because a later refusal restores it.
 */
#include "ucFilteredText.h"

#include "foundation/clsEventLock.h"
#include "text/modL10.h"
#include "text/modMessages.h"
#include "text/widgets/modL10Forms.h"

#include <QKeyEvent>
#include <algorithm>

namespace {
// These run in ascending code order, which describeSet relies on to shorten them to "0-9", "a-z"
// and "A-Z".
const QString kDigits = QStringLiteral("0123456789");
const QString kLower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kUpper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The printable ASCII characters: digits, letters, then the space and the punctuation from
// code 33 to 126 in ascending order.
QString printableAscii() {
    QString set = kDigits + kLower + kUpper + u' ';
    // Digits and letters are skipped here because they are already in the set, so each character
    // occurs once.
    for (char16_t c = 33; c <= 126; ++c)
        if (!QChar(c).isLetterOrNumber()) set += QChar(c);
    return set;
}

// UCC/EAN-128 data: digits, letters and the 18 punctuation characters the data boxes take.
QString uccEan128Set() {
    // The space is not in this set, so a typed one is refused.
    QString set = kDigits + kLower + kUpper;
    for (char16_t c : {33, 34, 37, 38, 39, 42, 43, 44, 45, 46, 47, 58, 59, 60, 61, 62, 63, 95})
        set += QChar(c);
    return set;
}

// The letter in the other case when that one is allowed; the character itself otherwise.
QChar allowedForm(QChar c, const QString &allowed) {
    // The exact character is tried first, so a set with both cases changes nothing. Only A to Z
    // and a to z are turned; an accented letter must be in the set itself. A null QChar means that
    // the set has no form of the character.
    if (allowed.contains(c)) return c;
    if (c >= u'A' && c <= u'Z' && allowed.contains(c.toLower())) return c.toLower();
    if (c >= u'a' && c <= u'z' && allowed.contains(c.toUpper())) return c.toUpper();
    return QChar();
}
} // namespace

// An empty result means that the type has no set of its own; setInForce then uses the stored
// string.
QString ucFilteredText::getFilterSet(int32_t filterType) {
    switch (filterType) {
    case 1:
        return kDigits;
    case 2:
        return kLower;
    case 3:
        return kUpper;
    case 4:
        return kLower + kUpper;
    case 5:
        return kDigits + kLower + kUpper;
    case 6:
        return kDigits + kUpper + QStringLiteral("-. $/+%"); // Code 39
    case 7:
        return printableAscii();
    case 8:
        return QStringLiteral("0123456789-$:/.+"); // Codabar
    case 9:
        return uccEan128Set();
    default:
        return QString();
    }
}

// An empty result means that the whole text can be taken. With the digits allowed, "a#1#" gives
// "a#".
QString ucFilteredText::refusedCharacters(const QString &text, const QString &allowed) {
    QString refused;
    for (const QChar c : text)
        if (allowedForm(c, allowed).isNull() && !refused.contains(c)) refused += c;
    return refused;
}

QString ucFilteredText::describeSet(const QString &allowed) {
    QStringList parts;
    for (qsizetype i = 0; i < allowed.size();) {
        qsizetype end = i + 1;
        // Stops one past the last character whose code follows its neighbour's. In "-. $/+%" the
        // codes 45 and 46 make a run of two, too short to join, so Code 39 reads "0-9 A-Z - .
        // space $ / + %".
        while (end < allowed.size() && allowed[end].unicode() == allowed[end - 1].unicode() + 1)
            ++end;
        // A run of three or more ("0-9", "A-Z") is named by its ends.
        if (end - i >= 3) {
            parts << QStringLiteral("%1-%2").arg(allowed[i]).arg(allowed[end - 1]);
            i = end;
        } else {
            parts << (allowed[i] == u' ' ? modL10::localizeString(QStringLiteral("space"))
                                         : QString(allowed[i]));
            // Moves on by one even in a run of two, so the second character gets its own entry.
            ++i;
        }
    }
    return parts.join(u' ');
}

// Order is kept and each character yields at most one, so the result is never longer than the
// text. With digits and capitals allowed, "aB-1" becomes "AB1".
QString ucFilteredText::filterText(const QString &text, const QString &allowed) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const QChar form = allowedForm(c, allowed);
        if (!form.isNull()) kept += form;
    }
    return kept;
}

ucFilteredText::ucFilteredText(QWidget *parent)
    : QWidget(parent), m_events(std::make_shared<clsEventQueue>()), m_accessKeys(this, this) {
    ui.setupUi(this);
    setFocusProxy(ui.txtFilter);
    ui.txtFilter->installEventFilter(this);
    // Cleared before the handler is connected, so no signal goes out and the still empty m_held
    // matches the box.
    ui.txtFilter->clear();
    connect(ui.txtFilter, &QLineEdit::textChanged, this, [this] {
        if (m_events->areEventsLocked()) return;
        // Must come before filterBox, which would silently drop the very characters the user is to
        // be told about. After a refusal m_held stands and nothing is raised.
        if (refuseCharacters()) return;
        filterBox();
        m_held = ui.txtFilter->text();
        raiseTextChanged();
    });
}

ucFilteredText::~ucFilteredText() = default;

// Types 1 to 9 also overwrite the stored string, so going from 3 back to 0 leaves A to Z as the
// custom set until another is given. The text is filtered at once, without a signal.
void ucFilteredText::setLbwFilterType(int filterType) {
    m_filterType = filterType;
    if (filterType >= 1 && filterType <= 9) m_filterString = getFilterSet(filterType);
    filterBox();
    m_held = ui.txtFilter->text();
}

void ucFilteredText::setLbwFilterString(const QString &filterString) {
    QString set = filterString;
    // A blank string, even one of spaces alone, leaves an existing set as it is. Other strings are
    // stored untrimmed, so a space among them allows spaces.
    if (set.trimmed().isEmpty()) {
        if (!m_filterString.isEmpty()) return;
        set = kDigits;
    }
    // A custom set is taken only while the type is 0, so a host must set the type first.
    if (m_filterType != 0) return;
    m_filterString = set;
    filterBox();
    m_held = ui.txtFilter->text();
}

void ucFilteredText::setText(const QString &text) {
    clsEventLock lock(m_events);
    ui.txtFilter->setText(text);
    filterBox();
    // Read back from the box rather than from the argument, since filtering and the maximum length
    // may have shortened it.
    m_held = ui.txtFilter->text();
}

// Typed, pasted or dropped characters the set has no form of are never dropped from what was
// typed: the text from before the change comes back and the user is told which they were.
bool ucFilteredText::refuseCharacters() {
    QLineEdit *box = ui.txtFilter;
    const QString refused = refusedCharacters(box->text(), setInForce());
    if (refused.isEmpty()) return false;
    {
        clsEventLock lock(m_events);
        // Takes the growth of the text off the cursor position. With "12" held and "#" typed after
        // the 1, the box has "1#2" with the cursor at 2; the growth is 1, so the cursor returns to
        // 1.
        const int at = box->cursorPosition() - int(box->text().size() - m_held.size());
        box->setText(m_held);
        box->setCursorPosition(std::clamp(at, 0, int(m_held.size())));
    }
    // Shown after the block above has released the lock, so events are not muted while the user
    // reads it.
    modMessages::showCharactersRefusedMsg(refused, describeSet(setInForce()));
    return true;
}

QList<QWidget *> ucFilteredText::getControls() {
    return modL10::getControls(this);
}

QString ucFilteredText::setInForce() const {
    return m_filterType >= 1 && m_filterType <= 9 ? getFilterSet(m_filterType) : m_filterString;
}

// Rewrites the box only when the filtering changed something, keeping the selection.
void ucFilteredText::filterBox() {
    clsEventLock lock(m_events);
    QLineEdit *box = ui.txtFilter;
    // Read before setText, which drops the selection and moves the cursor to the end.
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int length = box->hasSelectedText() ? int(box->selectedText().size()) : 0;
    const QString kept = filterText(box->text(), setInForce());
    if (kept == box->text()) return;
    box->setText(kept);
    if (length > 0)
        box->setSelection(start, length);
    else
        box->setCursorPosition(start);
}

void ucFilteredText::raiseTextChanged() {
    if (!m_events->areEventsLocked()) emit textChanged();
}

bool ucFilteredText::eventFilter(QObject *watched, QEvent *event) {
    if (watched != ui.txtFilter) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A letter allowed only in its other case is typed in that case.
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Arrows, Backspace and control combinations carry no single printable character and go on
        // to the line edit.
        if (text.size() != 1 || !text.front().isPrint()) return false;
        const QChar form = allowedForm(text.front(), setInForce());
        // A character without any form is also passed on, so that the textChanged handler refuses
        // it with its message.
        if (form.isNull() || form == text.front()) return false;
        // Replaces a selection as typing would, and sets off textChanged, so the handler stores
        // the new text.
        ui.txtFilter->insert(QString(form));
        return true;
    }
    case QEvent::FocusIn:
        // The line edit handles the event first, so its own focus handling cannot undo the
        // selectAll. Returning true prevents a second delivery.
        ui.txtFilter->event(event);
        ui.txtFilter->selectAll();
        return true;
    case QEvent::FocusOut:
        ui.txtFilter->event(event);
        filterBox();
        // Raised on leaving even when the text is unchanged, so a host may receive the same text
        // again.
        raiseTextChanged();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
