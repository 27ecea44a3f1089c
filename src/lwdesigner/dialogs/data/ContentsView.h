// The read-only box of the file contents viewer: the text of a file, one character per byte,
// shown in a fixed-pitch font. Only the lines in view are drawn, and a line longer than
// kLineWidth characters continues on the next display line, so a large file or one without line
// breaks (a binary file) opens at once. Characters that draw nothing (control characters) are
// shown as visible symbols; the line breaks themselves end their lines.
#pragma once
#include <QAbstractScrollArea>
#include <QString>
#include <vector>

class ContentsView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr qsizetype kLineWidth = 1024;

    explicit ContentsView(QWidget *parent = nullptr);

    void setText(const QString &text);
    // The text as given, every character of it.
    const QString &text() const { return m_text; }
    // The display lines: their number and the characters each shows.
    qsizetype lineCount() const { return qsizetype(m_lineStarts.size()); }
    QString displayLine(qsizetype line) const;
    // The symbol shown for a character.
    static QChar displayChar(QChar c);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateScrollBars();
    qsizetype lineEnd(qsizetype line) const; // one past its last shown character

    QString m_text;
    std::vector<qsizetype> m_lineStarts;
    qsizetype m_longestLine = 0;
};
