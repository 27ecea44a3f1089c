// The visible rich-text box of the text panels: a richtext::RichTextBox shown and edited in a
// window. The text is drawn as the label draws it (the same fonts, metrics and glyphs, through a
// drawing context on a picture), wrapped at the box's width, each paragraph in its alignment.
//
// The owner sees what the box does through two signals, SelChange after the user moved the
// caret or the selection, and Change after the text changed, and may take any key before the
// box acts on it (keyDownHandler). Operations the owner runs on box() itself raise nothing; the
// edit operations below raise Change as typing does.
//
// Typing takes any key text but control characters (format characters such as the joiners and
// direction marks included, characters beyond 16 bits whole) and an input method's commits; the
// caret steps over a character beyond 16 bits in one step.
//
// Locked, the box takes no typing, deleting, cutting or pasting; the caret still moves.
//
// Ctrl+Z takes back the last change of the content (characters typed one after the other go
// together; a change the owner made to box() counts once it told of it through contentChanged),
// Ctrl+Y or Ctrl+Shift+Z gives it again; a new content (setTextRTF) starts afresh, and
// clearUndo() forgets what came before.
//
// Screen readers reach it as editable text: its text, caret, selection, character places and
// edits (AccessibleRichTextEdit.cpp), with the toolkit told of every change of text and caret.
// Pasting: a picture (or any clipboard content that is neither text nor rich text) is embedded as
// an object, held in the text as U+FFFC and listed by embeddedObjects(); rich text keeps its
// formats; plain text takes the format at the caret.
#pragma once
#include "platform/richtext/RichTextBox.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QMimeData;

class RichTextEdit : public QWidget {
    Q_OBJECT
public:
    explicit RichTextEdit(QWidget *parent = nullptr);

    richtext::RichTextBox *box() { return &m_box; }
    const richtext::RichTextBox *box() const { return &m_box; }

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }

    // Whole content as RTF (raises Change); plain text replacing the selection (raises Change).
    void setTextRTF(const QString &rtf);
    void replaceSelection(const QString &text);
    // Puts the clipboard's (or the given) content in place of the selection as a paste does.
    void paste();
    void pasteFrom(const QMimeData *data);

    // The class names of the embedded objects in text order, and removal of one (with its
    // character); removing raises Change.
    QStringList embeddedObjects() const;
    bool removeEmbeddedObject(int index);

    // Taken before the box acts on a key: true consumes it.
    using KeyDownHandler = std::function<bool(QKeyEvent *)>;
    void setKeyDownHandler(KeyDownHandler handler) { m_keyDown = std::move(handler); }

    // Layout, for tests and painting: the caret position nearest to a point, and the rectangle
    // of the caret at a position (widget coordinates).
    int positionAt(const QPoint &point) const;
    QRect caretRect(int position) const;
    // The caret (the active end of the selection) and a selection from anchor to caret, as the
    // keys and the mouse make them (raises SelChange when it changed).
    int caretPosition() const;
    void select(int anchor, int caret) { setSelection(anchor, caret); }
    // Repaints after the owner changed box() itself; raises Change when the text changed.
    void contentChanged(bool textChanged = false);
    // What the box holds now is where undo stops.
    void clearUndo();

    QSize sizeHint() const override { return {300, 120}; }

signals:
    void SelChange();
    void Change();
    // After the box acted on a key that the key-down handler left to it.
    void KeyDone(int key, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Tells screen readers how the text they were last told of became this one.
    void announceChange(const QString &text);
    struct Line {
        int start = 0; // first character
        int end = 0;   // after the last character shown (a break or a wrapping blank excluded)
        int next = 0;  // first character of the next line
        int top = 0;
        int ascent = 0;
        int height = 0;
        std::vector<int> x; // the x of every caret position start..end
    };
    void layout() const;
    int lineOf(int position) const;
    // Moves the caret (with shift: the active end) and raises SelChange when it changed.
    void moveTo(int position, bool extend);
    void setSelection(int anchor, int active);
    void syncAnchor() const;
    // Position one step left or right, a CR LF pair being one step.
    int stepLeft(int position) const;
    int stepRight(int position) const;
    void editSelection(const std::function<void()> &edit, bool typed = false);
    void copySelection() const;
    void ensureCaretVisible();
    void handleKey(QKeyEvent *event);

    // The content and selection, as undo gives them back.
    struct Snapshot {
        QString rtf;
        int anchor = 0;
        int active = 0;
        QStringList objects;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot &state);
    // After a change of the content: what it was before becomes a step to undo.
    void recordChange(const Snapshot &before, bool typed);
    void undo();
    void redo();

    richtext::RichTextBox m_box;
    bool m_locked = false;
    KeyDownHandler m_keyDown;
    QStringList m_objects;
    mutable int m_anchor = 0;
    mutable int m_active = 0;
    int m_goalX = -1;
    int m_scroll = 0;
    mutable std::vector<Line> m_lines;
    std::vector<Snapshot> m_undo;
    std::vector<Snapshot> m_redo;
    Snapshot m_recorded;   // the content as last recorded
    bool m_typing = false; // the last step recorded was typing that may go on
    mutable bool m_layoutValid = false;
    mutable QString m_laidOutText;
    QString m_announcedText; // the text screen readers were last told of
    QString m_preedit;       // what an input method is composing, not yet in the text
};
