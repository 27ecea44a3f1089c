// The rows of the localisation store as its source holds them (data/l10/lbwL10.tsv): the English
// key, then the French, Spanish and Dutch texts, a line break written "{\n}".
#pragma once
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <array>
#include <vector>

namespace lwtest {
struct L10Row {
    int line = 0;                 // the line of the source file
    std::array<QString, 4> texts; // by language number: English, French, Spanish, Dutch
};
std::vector<L10Row> l10SourceRows();

// A text as the store writes it: CR LF and lone LF as "{\n}".
QString asStoreText(const QString &shown);

// Whether the text shares the row of another letter case on purpose, the same word in both
// places ("Left" of a place and "LEFT" of the page alignment). The lookup finds any text through
// a row of another letter case, whose translation may be another word's ("On" of a date would
// be "ACTIVÉ", the switch "ON"): any other text found only that way has no row of its own.
bool sharesRowOfAnotherCase(const QString &text);

// The texts of one language's column as windows and messages show them: the text itself, or
// the text with every "{%s}" filled by some value (or by nothing, when no value was given).
// The English column is the column of keys; a key of one sense of its word ("&Edit|command")
// shows the word. A text counts only in its own letter case, but for the texts that share the
// row of another case (sharesRowOfAnotherCase).
class L10Column {
public:
    L10Column(const std::vector<L10Row> &rows, int language);
    bool shows(const QString &text) const;

private:
    QSet<QString> m_exact;
    QSet<QString> m_anyCase; // the keys in small letters
    std::vector<QRegularExpression> m_filled;
};
} // namespace lwtest
