/*
 * Lays out, paints and edits the rich text held by m_box, which keeps the text, its formats and
 * the selection as a start and a length. The widget adds what the box does not know: which end of
 * the selection is the caret, the scroll offset, the names of embedded objects and the undo
 * history. Typing, deleting, pasting and input method commits go through editSelection, which
 * takes a snapshot, runs the edit, records the step and raises the signals. layout rebuilds
 * m_lines, and lineOf needs it to have run first. Positions are UTF-16 indexes into the box's
 * text.
 */
#include "RichTextEdit.h"

#include "platform/codepage/Cp1252.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RealizedFont.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kMargin = 3;
// Stands in the text for an embedded object; its place among such characters is the index of its
// name in m_objects.
constexpr QChar kObjectChar = QChar(0xFFFC);
const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMime2 = QStringLiteral("application/rtf");

// The font a character is drawn in on the 96-dpi screen, made as the label's text makes it.
gdi::LogFont screenFont(const richtext::CharFormat &f) {
    gdi::LogFont font;
    // Half points to pixels: 24 is 12 points, 12 * 96 / 72 = 16, so -16. A negative height asks
    // for the size of the characters rather than of the cell with its internal leading.
    font.height = -int(std::lround(std::max(1.0, f.halfPoints / 2.0 * 96.0 / 72.0)));
    // A GDI face name has room for 32 characters, the last being the terminator.
    font.faceName = f.fontName.left(31);
    font.weight = f.bold ? 700 : 400;
    font.italic = f.italic;
    font.underline = f.underline;
    font.strikeOut = f.strikeOut;
    font.charSet = uint8_t(f.charset);
    font.outPrecision = 4;
    font.clipPrecision = 16;
    return font;
}

bool isBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

// Whether the position lies between the two halves of a character beyond 16 bits.
bool splitsPair(const QString &t, int position) {
    return position > 0 && position < t.size() && t[position].isLowSurrogate() &&
           t[position - 1].isHighSurrogate();
}

// Text a key or an input method gives that is typed as it is: any character but a control
// character (format characters such as the joiners and direction marks included), characters
// beyond 16 bits whole.
bool isTypedText(const QString &text) {
    // Keys that give no text, such as the modifiers, end here, and so does an input method event
    // without a commit.
    if (text.isEmpty()) return false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) return false;
            ++i;
        } else if (c.isLowSurrogate() || c.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}
} // namespace

void installRichTextEditAccessibility(); // AccessibleRichTextEdit.cpp

RichTextEdit::RichTextEdit(QWidget *parent) : QWidget(parent) {
    installRichTextEditAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // Composed text (input methods of Chinese, Japanese or Korean, some dead keys) arrives as
    // the input method's commits.
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setCursor(Qt::IBeamCursor);
    setAutoFillBackground(false);
    // Screen readers are told what changed, and only that: a key typed is heard as the
    // character it put in, not as the whole text replaced.
    connect(this, &RichTextEdit::Change, this, [this] {
        // The text is remembered even while no screen reader listens, so the first announcement
        // after one starts compares with the latest text and not with an old one.
        const QString text = m_box.Text();
        if (QAccessible::isActive() && text != m_announcedText) announceChange(text);
        m_announcedText = text;
    });
    connect(this, &RichTextEdit::SelChange, this, [this] {
        if (!QAccessible::isActive()) return;
        QAccessibleTextCursorEvent event(this, caretPosition());
        QAccessible::updateAccessibility(&event);
    });
    clearUndo();
}

void RichTextEdit::announceChange(const QString &text) {
    const QString &was = m_announcedText;
    // What both texts begin and end with, never splitting a character beyond 16 bits.
    qsizetype head = 0;
    // Narrows the change to what lies between the common beginning and end: "cat" to "cart" has a
    // head of 2 and a tail of 1, so "r" is announced as inserted at 2.
    const qsizetype shorter = std::min(was.size(), text.size());
    while (head < shorter && was[head] == text[head]) ++head;
    if (head > 0 && (splitsPair(was, int(head)) || splitsPair(text, int(head)))) --head;
    qsizetype tail = 0;
    // The tail may not reach into the head: "aa" to "aaa" has a head of 2, which leaves no tail,
    // and one "a" is inserted at 2.
    while (tail < shorter - head && was[was.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    if (tail > 0 &&
        (splitsPair(was, int(was.size() - tail)) || splitsPair(text, int(text.size() - tail))))
        --tail;
    const QString removed = was.mid(head, was.size() - head - tail);
    const QString inserted = text.mid(head, text.size() - head - tail);
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, int(head), inserted);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, int(head), removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, int(head), removed, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

int RichTextEdit::caretPosition() const {
    // The owner may have moved the selection on the box itself, so the caret is brought up to date
    // before it is read.
    syncAnchor();
    return m_active;
}

void RichTextEdit::setTextRTF(const QString &rtf) {
    m_box.setTextRTF(rtf);
    // The names belong to the old text, and must go before clearUndo takes its snapshot, which
    // includes them. Loading a text is not a step that undo takes back.
    m_objects.clear();
    m_scroll = 0;
    syncAnchor();
    clearUndo();
    update();
    emit Change();
}

void RichTextEdit::replaceSelection(const QString &text) {
    // Taken before the box changes, since this is the state undo returns to.
    const Snapshot before = snapshot();
    m_box.setSelText(text);
    recordChange(before, false);
    syncAnchor();
    ensureCaretVisible();
    update();
    emit Change();
}

void RichTextEdit::contentChanged(bool textChanged) {
    syncAnchor();
    // The box has already been changed, so the last recorded state serves as the state before. The
    // argument is m_recorded itself, passed by reference: recordChange must finish with it before
    // overwriting m_recorded.
    recordChange(m_recorded, false);
    ensureCaretVisible();
    update();
    if (textChanged) emit Change();
}

// ---- layout ------------------------------------------------------------------------------------

void RichTextEdit::layout() const {
    // Nothing is kept from an earlier call, so no edit has to mark the layout as stale. Line tops
    // are measured without the scroll offset, and even an empty text gives one line.
    m_lines.clear();
    const auto &doc = m_box.document();
    const QString &t = doc.text();
    const int n = int(t.size());
    const int width = std::max(1, this->width() - 2 * kMargin);
    std::vector<int> advance(n, 0);
    std::vector<int> ascent(n, 0), descent(n, 0);
    for (int i = 0; i < n;) {
        // Characters of one format are measured together, so the font is realized once for the
        // run.
        const int index = doc.formatIndexAt(i);
        int j = i;
        while (j < n && doc.formatIndexAt(j) == index) ++j;
        auto font = gdi::RealizedFont::realize(screenFont(doc.format(index)));
        const auto adv = font->advances(t.mid(i, j - i));
        for (int k = i; k < j; ++k) {
            // Breaks take no room. The 48 of a tab is a placeholder, replaced below once its place
            // in the line is known.
            advance[k] = isBreak(t[k]) ? 0 : (t[k] == u'\t' ? 48 : adv[k - i]);
            ascent[k] = font->metrics().ascent;
            descent[k] = font->metrics().descent;
        }
        i = j;
    }
    auto endFont = gdi::RealizedFont::realize(screenFont(doc.endFormat()));
    int top = kMargin;
    int p = 0;
    while (true) {
        Line line;
        line.start = p;
        int w = 0, lastBlank = -1, i = p;
        for (; i < n && !isBreak(t[i]); ++i) {
            // A tab reaches to the next multiple of 48 pixels from the line's start: at 60 it is
            // 48 - 12 = 36 wide and ends at 96.
            if (t[i] == u'\t') advance[i] = 48 - (w % 48);
            // The first character stays on its line even if it is too wide; without that the line
            // would be empty and the loop would never advance.
            if (w + advance[i] > width && i > p) break;
            if (t[i] == u' ') lastBlank = i;
            w += advance[i];
        }
        if (i < n && !isBreak(t[i])) { // wrapped
            // The blank wrapped at belongs to neither line: "ab cd" with room for "ab c" ends the
            // first line at 2 and starts the next at 3. Without a blank the word is cut, and end
            // and next are the same position.
            if (lastBlank >= p) {
                line.end = lastBlank;
                line.next = lastBlank + 1;
            } else {
                line.end = i;
                line.next = i;
            }
        } else {
            line.end = i;
            // A break is two characters, "\r\n". At the end of the text next is n + 1, which marks
            // the last line. A text ending in a break gets one more, empty line: "a\r\n" gives
            // lines starting at 0 and 3.
            line.next = i < n ? std::min(n, i + 2) : n + 1;
        }
        int a = 0, d = 0;
        for (int k = line.start; k < line.end; ++k) {
            a = std::max(a, ascent[k]);
            d = std::max(d, descent[k]);
        }
        // A line without characters still needs a height for the caret: that of its break's
        // format, or of the end format at the end of the text.
        if (a == 0 && d == 0) {
            const bool atBreak = line.end < n;
            const auto &m =
                atBreak
                    ? gdi::RealizedFont::realize(screenFont(doc.charFormat(line.end)))->metrics()
                    : endFont->metrics();
            a = m.ascent;
            d = m.descent;
        }
        line.ascent = a;
        line.height = a + d;
        line.top = top;
        int lineWidth = 0;
        for (int k = line.start; k < line.end; ++k) lineWidth += advance[k];
        const int alignment = doc.paragraph(doc.paragraphAt(std::min(line.start, n))).alignment;
        int x = kMargin;
        if (alignment == richtext::AlignRight) x = kMargin + std::max(0, width - lineWidth);
        if (alignment == richtext::AlignCenter) x = kMargin + std::max(0, (width - lineWidth) / 2);
        // One more x than there are characters, so the place after the last one has an entry too:
        // two characters of 7 pixels from 3 give 3, 10 and 17.
        line.x.push_back(x);
        for (int k = line.start; k < line.end; ++k) line.x.push_back(x += advance[k]);
        top += line.height;
        const bool last = line.next > n;
        m_lines.push_back(std::move(line));
        if (last) break;
        p = m_lines.back().next;
    }
}

// A position inside the skipped break or blank counts with the line before it. Where a word was
// cut, the shared position goes to the upper line, as the first match wins.
int RichTextEdit::lineOf(int position) const {
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (position <= m_lines[i].end || position < m_lines[i].next) return int(i);
    return int(m_lines.size()) - 1;
}

int RichTextEdit::positionAt(const QPoint &point) const {
    layout();
    // The point is in widget coordinates and the lines are not scrolled. Points above or below the
    // text fall to the first or the last line.
    const int y = point.y() + m_scroll;
    size_t li = 0;
    while (li + 1 < m_lines.size() && y >= m_lines[li].top + m_lines[li].height) ++li;
    const Line &line = m_lines[li];
    int best = line.start;
    for (int k = line.start; k <= line.end; ++k) {
        const int xk = line.x[size_t(k - line.start)];
        if (k > line.start) {
            const int xPrev = line.x[size_t(k - 1 - line.start)];
            // The middle of a character decides: between 3 and 10 it is (3 + 10 + 1) / 2 = 7, so x
            // 6 gives the place before the character and x 7 the one after.
            if (point.x() < (xPrev + xk + 1) / 2) break;
        }
        best = k;
    }
    // Never between the two halves of one character.
    if (splitsPair(m_box.Text(), best)) ++best;
    return best;
}

QRect RichTextEdit::caretRect(int position) const {
    layout();
    const Line &line = m_lines[size_t(lineOf(position))];
    // A position between "\r" and "\n" lies beyond the line's x entries, so it is drawn at the
    // line's end.
    const int k = std::clamp(position, line.start, line.end) - line.start;
    return QRect(line.x[size_t(k)], line.top - m_scroll, 1, line.height);
}

// ---- selection ---------------------------------------------------------------------------------

void RichTextEdit::syncAnchor() const {
    // The box has no direction, so m_anchor and m_active are kept as long as they span the same
    // range: anchor 7 and active 3 still match a start of 3 and a length of 4. Any other range was
    // set on the box directly, and its end becomes the caret.
    const int s = m_box.SelStart(), e = s + m_box.SelLength();
    if (std::min(m_anchor, m_active) != s || std::max(m_anchor, m_active) != e) {
        m_anchor = s;
        m_active = e;
    }
}

void RichTextEdit::setSelection(int anchor, int active) {
    const int n = int(m_box.Text().size());
    anchor = std::clamp(anchor, 0, n);
    active = std::clamp(active, 0, n);
    const int oldStart = m_box.SelStart(), oldLength = m_box.SelLength();
    m_box.setSelStart(std::min(anchor, active));
    m_box.setSelLength(std::abs(active - anchor));
    m_anchor = anchor;
    m_active = active;
    ensureCaretVisible();
    update();
    // The range is compared, not its direction: swapping the two ends raises no signal.
    if (oldStart != m_box.SelStart() || oldLength != m_box.SelLength()) {
        m_typing = false; // typing elsewhere is a step of its own
        emit SelChange();
    }
}

void RichTextEdit::moveTo(int position, bool extend) {
    // Needed first, so that extending starts from the selection the box has now.
    syncAnchor();
    setSelection(extend ? m_anchor : position, position);
}

int RichTextEdit::stepLeft(int position) const {
    const QString &t = m_box.Text();
    if (position <= 0) return 0;
    // A break is crossed as one step, so the arrow keys do not stop inside it, and Backspace,
    // which uses this step, removes both characters.
    if (position >= 2 && t[position - 1] == u'\n' && t[position - 2] == u'\r') return position - 2;
    // A character beyond 16 bits is one step.
    if (splitsPair(t, position - 1)) return position - 2;
    return position - 1;
}

int RichTextEdit::stepRight(int position) const {
    const QString &t = m_box.Text();
    const int n = int(t.size());
    if (position >= n) return n;
    if (t[position] == u'\r' && position + 1 < n && t[position + 1] == u'\n') return position + 2;
    if (splitsPair(t, position + 1)) return position + 2;
    return position + 1;
}

void RichTextEdit::ensureCaretVisible() {
    layout();
    const Line &line = m_lines[size_t(lineOf(m_active))];
    // If the line is taller than the widget, the second test wins and its bottom is shown. With a
    // height of 100, a line at 120 that is 16 high scrolls to 36.
    if (line.top - m_scroll < 0) m_scroll = line.top - kMargin;
    if (line.top + line.height - m_scroll > height()) m_scroll = line.top + line.height - height();
    m_scroll = std::max(0, m_scroll);
}

// ---- editing -----------------------------------------------------------------------------------

void RichTextEdit::editSelection(const std::function<void()> &edit, bool typed) {
    // Callers leave the selection to be replaced in the box and pass the change as a function, run
    // at once between the two snapshots. Change is raised only when the text differs, SelChange
    // after each edit.
    const QString before = m_box.Text();
    syncAnchor();
    const Snapshot state = snapshot();
    edit();
    syncAnchor();
    recordChange(state, typed);
    // The column kept for Up and Down no longer fits after an edit.
    m_goalX = -1;
    ensureCaretVisible();
    update();
    if (m_box.Text() != before) emit Change();
    emit SelChange();
}

RichTextEdit::Snapshot RichTextEdit::snapshot() const {
    syncAnchor();
    return {m_box.TextRTF(), m_anchor, m_active, m_objects};
}

void RichTextEdit::recordChange(const Snapshot &before, bool typed) {
    Snapshot now = snapshot();
    // Only the RTF tells whether there is a step. A moved selection is stored, but leaves both
    // stacks as they are.
    if (now.rtf == m_recorded.rtf) {
        m_recorded = std::move(now); // the selection only
        return;
    }
    auto push = [this](const Snapshot &state) {
        // Two equal states in a row would make an undo that changes nothing.
        if (m_undo.empty() || m_undo.back().rtf != state.rtf) m_undo.push_back(state);
    };
    // A change the owner made without telling comes back as a step of its own.
    if (before.rtf != m_recorded.rtf) {
        push(m_recorded);
        m_typing = false;
    }
    // A run of typing is one step: typing "abc" after "x" pushes the state with "x" at the first
    // key and nothing for the next two, so one undo goes back to "x".
    if (!(typed && m_typing) && now.rtf != before.rtf) push(before);
    constexpr size_t kUndoSteps = 100;
    if (m_undo.size() > kUndoSteps) m_undo.erase(m_undo.begin());
    // The undone states no longer follow from the content, which has gone another way.
    m_redo.clear();
    m_typing = typed;
    m_recorded = std::move(now);
}

void RichTextEdit::clearUndo() {
    m_undo.clear();
    m_redo.clear();
    m_typing = false;
    // The present content becomes the base that the next change is compared with.
    m_recorded = snapshot();
}

void RichTextEdit::restore(const Snapshot &state) {
    m_box.setTextRTF(state.rtf);
    m_objects = state.objects;
    m_box.setSelStart(std::min(state.anchor, state.active));
    m_box.setSelLength(std::abs(state.active - state.anchor));
    m_anchor = state.anchor;
    m_active = state.active;
    // Taken afresh from the box, not copied from the state, so that recordChange later compares
    // with the RTF the box itself writes.
    m_recorded = snapshot();
    m_typing = false;
    m_goalX = -1;
    ensureCaretVisible();
    update();
    // A format taken back is a change of the content as well.
    emit Change();
    emit SelChange();
}

void RichTextEdit::undo() {
    if (m_undo.empty()) return;
    // The present state goes to the other stack before it is replaced; restore touches neither
    // stack.
    m_redo.push_back(snapshot());
    // Moved out before the pop, because restore takes a reference and its signals can run code
    // that changes the stack.
    const Snapshot state = std::move(m_undo.back());
    m_undo.pop_back();
    restore(state);
}

void RichTextEdit::redo() {
    if (m_redo.empty()) return;
    m_undo.push_back(snapshot());
    const Snapshot state = std::move(m_redo.back());
    m_redo.pop_back();
    restore(state);
}

QStringList RichTextEdit::embeddedObjects() const {
    const int held = int(m_box.Text().count(kObjectChar));
    // No more names than there are object characters in the text, as m_objects can hold more.
    return m_objects.mid(0, held);
}

bool RichTextEdit::removeEmbeddedObject(int index) {
    const QString t = m_box.Text();
    int seen = -1;
    for (int i = 0; i < t.size(); ++i) {
        // The count goes up at object characters alone. For index 1 in a text with such characters
        // at 1 and 3, it reaches 0 at 1 and 1 at 3, where the removal is done.
        if (t[i] != kObjectChar || ++seen != index) continue;
        const int s = m_box.SelStart(), l = m_box.SelLength();
        m_box.setSelStart(i);
        m_box.setSelLength(1);
        m_box.setSelText(QString());
        // The selection keeps its place in the text around the removed character.
        const int ns = s > i ? s - 1 : s;
        // With 4 characters selected from 2, removing the one at 3 leaves the start at 2 and the
        // length at 3; removing the one at 0 gives 1 and 4.
        const int nl = (s <= i && i < s + l) ? l - 1 : l;
        m_box.setSelStart(ns);
        m_box.setSelLength(nl);
        if (index < m_objects.size()) m_objects.removeAt(index);
        syncAnchor();
        // Part of the paste that brought the object: no step holds it, and a paste that left
        // the text as it was is no step either.
        m_recorded = snapshot();
        while (!m_undo.empty() &&
               (!m_undo.back().objects.isEmpty() || m_undo.back().rtf == m_recorded.rtf))
            m_undo.pop_back();
        update();
        emit Change();
        return true;
    }
    return false;
}

void RichTextEdit::paste() {
    pasteFrom(QApplication::clipboard()->mimeData());
}

void RichTextEdit::pasteFrom(const QMimeData *mime) {
    if (m_locked || !mime) return;
    editSelection([&] {
        // A picture wins over text offered with it. Data with neither text nor RTF is embedded
        // under its first format's name, and data with no formats changes nothing.
        if (mime->hasImage() || (!mime->hasText() && !mime->hasFormat(kRtfMime) &&
                                 !mime->hasFormat(kRtfMime2) && !mime->formats().isEmpty())) {
            // Embedded: counted among the objects before the caret.
            const QString before = m_box.Text().left(m_box.SelStart());
            // Keeps names and object characters in the same order: with one object before the
            // selection the new name goes in at index 1.
            m_objects.insert(int(before.count(kObjectChar)), mime->hasImage()
                                                                 ? QStringLiteral("Picture")
                                                                 : mime->formats().first());
            m_box.setSelText(QString(kObjectChar));
        } else if (mime->hasFormat(kRtfMime) || mime->hasFormat(kRtfMime2)) {
            const QByteArray bytes = mime->data(mime->hasFormat(kRtfMime) ? kRtfMime : kRtfMime2);
            // Read as the RTF reader takes it: a byte above ASCII is a character of code page
            // 1252, which the reader turns into the character of the font's own code page.
            m_box.setSelRTF(cp1252::toUnicode(bytes));
        } else if (mime->hasText()) {
            m_box.setSelText(mime->text());
        }
    });
}

void RichTextEdit::copySelection() const {
    // With nothing selected the clipboard keeps what it has.
    if (m_box.SelLength() == 0) return;
    auto *mime = new QMimeData;
    mime->setText(m_box.SelText());
    mime->setData(kRtfMime, m_box.SelRTF().toLatin1());
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
}

void RichTextEdit::keyPressEvent(QKeyEvent *event) {
    // The hook sees the key first. If it returns true the key goes no further, and KeyDone is not
    // raised for it.
    if (m_keyDown && m_keyDown(event)) {
        event->accept();
        return;
    }
    handleKey(event);
    emit KeyDone(event->key(), event->modifiers());
}

void RichTextEdit::handleKey(QKeyEvent *event) {
    syncAnchor();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int n = int(m_box.Text().size());
    const bool selected = m_box.SelLength() > 0;
    layout();
    auto lineMove = [&](int delta) {
        const int li = lineOf(m_active);
        const QRect caret = caretRect(m_active);
        // The x of the first Up or Down is kept through the following ones, so passing a short
        // line does not lose the column. A negative value means none is set.
        if (m_goalX < 0) m_goalX = caret.x();
        const int target = li + delta;
        int goal = m_goalX;
        // Up from the first line goes to the start of the text, and Down from the last line to its
        // end.
        if (target < 0) return moveTo(0, shift);
        if (target >= int(m_lines.size())) return moveTo(n, shift);
        const Line &line = m_lines[size_t(target)];
        // The line's numbers are read before the call; positionAt rebuilds m_lines, so the
        // reference is not to be used after it.
        const int position = positionAt(QPoint(m_goalX, line.top - m_scroll + line.height / 2));
        moveTo(position, shift);
        m_goalX = goal;
    };
    switch (event->key()) {
    case Qt::Key_Left:
        m_goalX = -1;
        // Without Shift a selection collapses to its edge instead of stepping: with 2 to 5
        // selected, Left gives 2 and Right 5.
        moveTo(!shift && selected ? m_box.SelStart() : stepLeft(m_active), shift);
        return;
    case Qt::Key_Right:
        m_goalX = -1;
        moveTo(!shift && selected ? m_box.SelStart() + m_box.SelLength() : stepRight(m_active),
               shift);
        return;
    case Qt::Key_Up:
        return lineMove(-1);
    case Qt::Key_Down:
        return lineMove(1);
    case Qt::Key_Home:
        m_goalX = -1;
        moveTo(ctrl ? 0 : m_lines[size_t(lineOf(m_active))].start, shift);
        return;
    case Qt::Key_End:
        m_goalX = -1;
        moveTo(ctrl ? n : m_lines[size_t(lineOf(m_active))].end, shift);
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::SelectAll)) return setSelection(0, n);
    if (event->matches(QKeySequence::Copy)) return copySelection();
    if (event->matches(QKeySequence::Cut)) {
        copySelection();
        // While locked, Cut still copies but removes nothing.
        if (!m_locked && selected) editSelection([&] { m_box.setSelText(QString()); });
        return;
    }
    if (event->matches(QKeySequence::Paste)) return paste();
    // Moving, selecting and copying come before this line and work while locked. Paste is tested
    // in pasteFrom.
    if (m_locked) return;
    if (event->matches(QKeySequence::Undo)) return undo();
    if (event->matches(QKeySequence::Redo) ||
        (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier))
        return redo();
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        if (!selected) {
            const int from = event->key() == Qt::Key_Backspace ? stepLeft(m_active) : m_active;
            const int to = event->key() == Qt::Key_Backspace ? m_active : stepRight(m_active);
            if (from == to) return;
            // Selects the one step to delete on the box itself, so no SelChange is raised for it.
            // The snapshot is taken after this, so undo brings the character back selected.
            m_box.setSelStart(from);
            m_box.setSelLength(to - from);
        }
        editSelection([&] { m_box.setSelText(QString()); });
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Both characters are needed: layout skips two at a break.
        editSelection([&] { m_box.setSelText(QStringLiteral("\r\n")); });
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!ctrl && isTypedText(text))
        editSelection([&] { m_box.setSelText(text); }, true);
    else
        QWidget::keyPressEvent(event);
}

void RichTextEdit::inputMethodEvent(QInputMethodEvent *event) {
    // What is being composed is shown at the caret; what the input method commits is typed.
    m_preedit = m_locked ? QString() : event->preeditString();
    // The composed text is kept out of the box, so neither the text nor the undo steps hold it
    // before the commit. Commits join a run of typing as keys do.
    if (!m_locked && isTypedText(event->commitString())) {
        syncAnchor();
        editSelection([&] { m_box.setSelText(event->commitString()); }, true);
    }
    update();
    event->accept();
}

QVariant RichTextEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return !m_locked;
    case Qt::ImCursorRectangle:
        return caretRect(m_active);
    case Qt::ImCursorPosition:
        // Caret and anchor count from the start of the whole text, which is also what is given as
        // the surrounding text; the three have to agree.
        return m_active;
    case Qt::ImAnchorPosition:
        return m_anchor;
    case Qt::ImSurroundingText:
        return m_box.Text();
    case Qt::ImCurrentSelection:
        return m_box.SelText();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void RichTextEdit::mousePressEvent(QMouseEvent *event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    m_goalX = -1;
    // Without Shift this sets the anchor that a drag then extends from.
    moveTo(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void RichTextEdit::mouseMoveEvent(QMouseEvent *event) {
    if (event->buttons() & Qt::LeftButton) moveTo(positionAt(event->position().toPoint()), true);
}

void RichTextEdit::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // A box filled before it had its size scrolled for that size: scrolled again for this one.
    ensureCaretVisible();
    update();
}

void RichTextEdit::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    // The caret is drawn only with the focus, so gaining or losing it needs a repaint.
    update();
}

void RichTextEdit::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}

// ---- painting ----------------------------------------------------------------------------------

void RichTextEdit::paintEvent(QPaintEvent *) {
    layout();
    const auto &doc = m_box.document();
    const QString &t = doc.text();
    QImage image(size(), QImage::Format_RGB32);
    const uint32_t back = m_box.BackColor();
    // The lowest byte of the colour is red, then green, then blue: 0x0000FF is pure red.
    image.fill(QColor(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF)));
    {
        // The inner block ends the Dc before the image is drawn on the widget.
        gdi::Dc dc(&image);
        dc.setBkMode(gdi::TRANSPARENT);
        dc.setTextAlign(gdi::TA_BASELINE);
        for (const Line &line : m_lines) {
            for (int i = line.start; i < line.end;) {
                const int index = doc.formatIndexAt(i);
                // A piece stops at a tab as well as at a change of format, so the text after a tab
                // starts at its own x from the layout.
                int j = i;
                while (j < line.end && doc.formatIndexAt(j) == index && t[j] != u'\t') ++j;
                if (j == i) { // a tab: nothing to draw
                    ++i;
                    continue;
                }
                const auto &f = doc.format(index);
                dc.selectFont(screenFont(f));
                dc.setTextColor(f.color);
                // Drawn from the line's common baseline, so characters of different sizes stand on
                // one level.
                dc.textOut(line.x[size_t(i - line.start)], line.top + line.ascent - m_scroll,
                           t.mid(i, j - i));
                i = j;
            }
        }
    }
    QPainter p(this);
    p.drawImage(0, 0, image);
    const int s = m_box.SelStart(), e = s + m_box.SelLength();
    if (e > s) {
        // The selection drawn inverted, as the box shows it.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (const Line &line : m_lines) {
            const int a = std::max(s, line.start), b = std::min(e, line.end);
            // A selected break, or the blank dropped at a wrap, shows as 4 more pixels. For a line
            // from 0 to 5 with next 7, a selection from 2 to 7 is drawn from 2 to 5 plus 4 pixels,
            // and a selected empty line is a 4-pixel bar. A line cut inside a word drops nothing
            // and gets none.
            const bool takesBreak = e > line.end && s <= line.end && line.next > line.end;
            if (a > b || (a == b && !takesBreak)) continue;
            const int x0 = line.x[size_t(a - line.start)];
            const int x1 = line.x[size_t(b - line.start)] + (takesBreak ? 4 : 0);
            p.fillRect(QRect(x0, line.top - m_scroll, x1 - x0, line.height), Qt::white);
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (hasFocus()) {
        p.fillRect(caretRect(s), Qt::black);
    }
    if (!m_preedit.isEmpty()) {
        // The text being composed, underlined at the caret until the input method commits it.
        const QRect caret = caretRect(m_active);
        const QFontMetrics metrics(font());
        const QRect area(caret.x(), caret.y(), metrics.horizontalAdvance(m_preedit) + 2,
                         caret.height());
        // The text after the caret is already painted here, so it is covered before the composed
        // text goes over it.
        p.fillRect(area, palette().color(QPalette::Base));
        p.setPen(palette().color(QPalette::Text));
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, m_preedit);
        p.drawLine(area.bottomLeft(), area.bottomRight());
    }
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
    // reduced to keep the right and bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
