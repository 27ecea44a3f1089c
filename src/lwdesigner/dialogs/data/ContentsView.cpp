/*
 * Splits a text into display lines once, in setText, and keeps just the index at which each line
 * starts. Painting and displayLine cut single lines out of the untouched text by these indexes and
 * swap control characters for symbols at that moment. The vertical scroll bar counts lines and the
 * horizontal one pixels, and paintEvent relies on both units. Screen readers receive the original
 * text through an accessibility interface installed with the first view.
 */
#include "ContentsView.h"
#include "platform/uiwidgets/ReadOnlyAccessibleText.h"

#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {
// What a screen reader meets: a read-only document whose text is the file's, every character of
// it, from its first.
class AccessibleContentsView : public QAccessibleWidget, public ReadOnlyAccessibleText {
public:
    explicit AccessibleContentsView(ContentsView *view)
        : QAccessibleWidget(view, QAccessible::Document) {}
    void *interface_cast(QAccessible::InterfaceType type) override {
        // The result is a void pointer, so the cast has to pick the text interface's own base
        // part; returning this directly would point at a different base.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }
    QString wholeText() const override { return view()->text(); }

private:
    const ContentsView *view() const { return static_cast<const ContentsView *>(widget()); }
};

QAccessibleInterface *contentsViewFactory(const QString &, QObject *object) {
    // The factory is asked about objects of other classes too; null leaves those to the remaining
    // factories.
    if (auto *view = qobject_cast<ContentsView *>(object)) return new AccessibleContentsView(view);
    return nullptr;
}
} // namespace

ContentsView::ContentsView(QWidget *parent) : QAbstractScrollArea(parent) {
    // The static initialiser runs once per process, so further views do not install the factory
    // again.
    static const bool accessible = [] {
        QAccessible::installFactory(contentsViewFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    // Even an empty text gets one line start, so the line list is valid before a file is loaded.
    setText(QString());
}

QChar ContentsView::displayChar(QChar c) {
    const char16_t u = c.unicode();
    // Each character is replaced by exactly one other, so positions in a line stay the same. A
    // tab, 0x09, becomes U+2409 and a NUL becomes U+2400.
    if (u < 0x20) return QChar(char16_t(0x2400 + u)); // the control pictures
    if (u == 0x7F) return QChar(char16_t(0x2421));
    if (u >= 0x80 && u < 0xA0) return QChar(char16_t(0x00B7)); // C1 controls
    return c;
}

// Leaves m_lineStarts ascending, never empty and beginning with 0. For "ab", CR LF, "cd" the
// starts are 0 and 4: the CR at index 2 ends the line and the LF is skipped with it.
void ContentsView::setText(const QString &text) {
    m_text = text;
    m_lineStarts.clear();
    m_longestLine = 0;
    const qsizetype size = m_text.size();
    const QChar *chars = m_text.constData();
    qsizetype start = 0;
    m_lineStarts.push_back(0);
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = chars[i].unicode();
        bool breakHere = false;
        qsizetype next = i + 1;
        if (u == u'\n') {
            breakHere = true;
        } else if (u == u'\r') {
            breakHere = true;
            // CR LF counts as one break; taken separately, the LF would add an empty line.
            if (i + 1 < size && chars[i + 1].unicode() == u'\n') next = i + 2;
        } else if (i + 1 - start >= kLineWidth && i + 1 < size) {
            breakHere = true;
        }
        if (!breakHere) continue;
        // The length includes the LF or CR that ends the line, so it can be one more than what is
        // shown. The cut above keeps it from exceeding kLineWidth.
        m_longestLine = std::max(m_longestLine, i + 1 - start);
        if (next < size || u == u'\n' || u == u'\r') m_lineStarts.push_back(next);
        start = next;
        // The loop's own increment then lands on next, past the LF of a CR LF.
        i = next - 1;
    }
    m_longestLine = std::max(m_longestLine, size - start);
    // A text ending with a line break has no empty last line to show.
    if (m_lineStarts.size() > 1 && m_lineStarts.back() >= size) m_lineStarts.pop_back();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

qsizetype ContentsView::lineEnd(qsizetype line) const {
    const qsizetype next = line + 1 < lineCount() ? m_lineStarts[size_t(line + 1)] : m_text.size();
    qsizetype end = next;
    // Drop the line's break (LF, CR or CR LF) from what it shows.
    if (end > m_lineStarts[size_t(line)] && m_text[end - 1] == QLatin1Char('\n')) --end;
    if (end > m_lineStarts[size_t(line)] && m_text[end - 1] == QLatin1Char('\r')) --end;
    return end;
}

QString ContentsView::displayLine(qsizetype line) const {
    if (line < 0 || line >= lineCount()) return {};
    const qsizetype start = m_lineStarts[size_t(line)];
    QString shown = m_text.mid(start, lineEnd(line) - start);
    for (QChar &c : shown) c = displayChar(c);
    return shown;
}

void ContentsView::updateScrollBars() {
    const QFontMetrics metrics(font());
    const int lineHeight = std::max(metrics.lineSpacing(), 1);
    const int visibleLines = std::max(viewport()->height() / lineHeight, 1);
    const qsizetype lines = lineCount();
    // The scroll value is the first line shown: 100 lines with 25 visible give a maximum of 75, so
    // the last page is full. A text that fits gives 0.
    verticalScrollBar()->setRange(0, int(std::max<qsizetype>(lines - visibleLines, 0)));
    verticalScrollBar()->setPageStep(visibleLines);
    verticalScrollBar()->setSingleStep(1);
    // Reckons with the width of "M", which suits a fixed-pitch font. The 8 extra pixels include
    // the 4 that paintEvent leaves at the left.
    const int width = metrics.horizontalAdvance(QLatin1Char('M')) * int(m_longestLine) + 8;
    horizontalScrollBar()->setRange(0, std::max(width - viewport()->width(), 0));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(metrics.horizontalAdvance(QLatin1Char('M')) * 4);
}

void ContentsView::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ContentsView::paintEvent(QPaintEvent *) {
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics(font());
    const int lineHeight = std::max(metrics.lineSpacing(), 1);
    const qsizetype first = verticalScrollBar()->value();
    const int x = 4 - horizontalScrollBar()->value();
    int y = metrics.ascent() + 2;
    // y is the baseline, so y minus the ascent is the line's top. Drawing stops once that top is
    // below the viewport, which still paints a last line that is partly visible.
    for (qsizetype line = first; line < lineCount() && y - metrics.ascent() < viewport()->height();
         ++line, y += lineHeight)
        painter.drawText(x, y, displayLine(line));
}

void ContentsView::keyPressEvent(QKeyEvent *event) {
    QScrollBar *vertical = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) vertical->setValue(0);
        horizontalScrollBar()->setValue(0);
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) vertical->setValue(vertical->maximum());
        break;
    // Other keys, such as the arrows and the page keys, go to the base class, which also decides
    // whether the event counts as handled.
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}
