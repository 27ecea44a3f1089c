// The text interface a screen reader reads of a control that shows a text the user cannot edit
// (a drop-down list's current text, a file's contents): the whole text from its first character,
// no selection and no caret to move. The control's accessible interface derives from it and says
// what its text is.
#pragma once
#include <QAccessible>
#include <QRect>
#include <QString>
#include <algorithm>

class ReadOnlyAccessibleText : public QAccessibleTextInterface {
public:
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString all = wholeText();
        start = std::clamp(start, 0, int(all.size()));
        end = end < 0 ? int(all.size()) : std::clamp(end, 0, int(all.size()));
        return start < end ? all.mid(start, end - start) : QString();
    }
    int characterCount() const override { return int(wholeText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override {
        *start = 0;
        *end = std::max(offset, characterCount());
        return {};
    }

protected:
    // The text the control shows.
    virtual QString wholeText() const = 0;
};
