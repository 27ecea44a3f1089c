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

// The texts of one language's column as windows and messages show them: the text itself, or
// the text with every "{%s}" filled by some value (or by nothing, when no value was given).
// The English column is the column of keys, which the lookup finds in any letter case; a key
// of one sense of its word ("&Edit|command") shows the word.
class L10Column {
public:
    L10Column(const std::vector<L10Row> &rows, int language);
    bool shows(const QString &text) const;

private:
    bool m_anyCase;
    QSet<QString> m_exact;
    std::vector<QRegularExpression> m_filled;
};
} // namespace lwtest
