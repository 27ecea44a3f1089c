// The rich-text box as screen readers and AT-SPI tools reach it: editable text (read-only while
// locked) with its text, caret, selection, the places of its characters and edits that act as
// typing does (they raise Change).
#include "RichTextEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

namespace {
// One object serves as all three interfaces. Its offsets index the UTF-16 units of the box's text,
// so a "\r\n" break counts as two.
class AccessibleRichTextEdit : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit AccessibleRichTextEdit(RichTextEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    RichTextEdit *edit() const { return static_cast<RichTextEdit *>(object()); }
    QString all() const { return edit()->box()->Text(); }

    // The caller gets a bare void pointer and cannot adjust it, so each base has to be cast to
    // here: with several bases, their parts lie at different addresses inside the object.
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return all();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isLocked();
        s.readOnly = edit()->isLocked();
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // Text.
    void selection(int index, int *start, int *end) const override {
        // There is at most one selection, index 0. Another index, or an empty selection, gives 0
        // and 0.
        const auto *box = edit()->box();
        if (index == 0 && box->SelLength() > 0) {
            *start = box->SelStart();
            *end = box->SelStart() + box->SelLength();
        } else {
            *start = *end = 0;
        }
    }
    int selectionCount() const override { return edit()->box()->SelLength() > 0 ? 1 : 0; }
    // With a single selection to hold, adding one replaces the one there.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            // Collapses to the caret's end, so dropping the selection leaves the caret where it
            // was.
            const int caret = edit()->caretPosition();
            edit()->select(caret, caret);
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) edit()->select(clamped(start), clamped(end));
    }
    int cursorPosition() const override { return edit()->caretPosition(); }
    void setCursorPosition(int position) override {
        edit()->select(clamped(position), clamped(position));
    }
    QString text(int start, int end) const override {
        const QString t = all();
        start = clamped(start);
        // A negative end means the end of the text: for "hello", 2 and -1 give "llo".
        end = end < 0 ? int(t.size()) : clamped(end);
        return start < end ? t.mid(start, end - start) : QString();
    }
    int characterCount() const override { return int(all().size()); }
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) return {};
        // The width is the distance to the next caret place: carets at 10 and 17 give a right edge
        // of 16, 7 pixels wide. Where the next caret is on another line or at the same x, as at a
        // break, the caret's own width is used.
        const QRect here = edit()->caretRect(offset);
        const QRect next = edit()->caretRect(offset + 1);
        QRect rect = here;
        if (next.top() == here.top() && next.left() > here.left())
            rect.setRight(next.left() - 1);
        else
            rect.setWidth(std::max(1, here.width()));
        return QRect(edit()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        // Tested first because positionAt gives the nearest position for a point anywhere, even
        // outside the widget.
        if (!edit()->rect().contains(local)) return -1;
        return edit()->positionAt(local);
    }
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    QString attributes(int offset, int *start, int *end) const override {
        *start = 0;
        *end = std::max(offset, characterCount());
        return {};
    }

    // Editing, as typing does: nothing while locked.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    // Inserting comes here with an empty range and deleting with an empty text, so the one test of
    // the lock covers all three. That test is needed, as replaceSelection makes none itself; it
    // records the undo step and raises Change.
    void replaceText(int start, int end, const QString &text) override {
        if (edit()->isLocked()) return;
        edit()->select(clamped(start), clamped(end));
        edit()->replaceSelection(text);
    }

private:
    // The character count itself is allowed: it is the caret place after the last character.
    int clamped(int position) const { return std::clamp(position, 0, characterCount()); }
};

// Returning null lets Qt go on to its other factories. An interface returned here belongs to Qt,
// which deletes it.
QAccessibleInterface *richTextEditFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("RichTextEdit") && object && object->isWidgetType())
        return new AccessibleRichTextEdit(static_cast<RichTextEdit *>(object));
    return nullptr;
}
} // namespace

void installRichTextEditAccessibility() {
    // Each RichTextEdit constructed calls this; the static's initialiser runs at the first call
    // and not again.
    static const bool installed = [] {
        QAccessible::installFactory(richTextEditFactory);
        return true;
    }();
    (void)installed;
}
