/*
 * Reads the localisation source table and decides whether a text seen on screen belongs to one
 * language's column of it. The rows from the file go into an L10Column, which keeps plain texts in
 * sets and turns texts with a placeholder into anchored patterns. A shown text is first given the
 * store's form of line breaks, then looked up exactly, then without regard to case for a short
 * list of words, and last against the patterns.
 */
#include "L10Source.h"

#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace lwtest {
std::vector<L10Row> l10SourceRows() {
    QFile file(sourceDir() + QStringLiteral("/data/l10/lbwL10.tsv"));
    // A file that does not open fails the test but does not stop it: the loop finds no lines and
    // the result is empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    std::vector<L10Row> rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Starts at 1, so the file's first line never becomes a row.
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        L10Row row;
        row.line = i + 1;
        // A line with too few tabs gives empty texts for its missing columns, which L10Column
        // passes over.
        for (int c = 0; c < 4; ++c) row.texts[c] = fields.value(c);
        rows.push_back(row);
    }
    return rows;
}

QString asStoreText(const QString &shown) {
    QString text = shown;
    // CR LF goes first: replacing the lone LF before it would leave a stray CR in front of each
    // mark.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("{\\n}"));
    return text;
}

bool sharesRowOfAnotherCase(const QString &text) {
    // Each the same word as its row's key, in any language.
    static const QSet<QString> shared = {
        QStringLiteral("End"),              // END
        QStringLiteral("Left"),             // LEFT
        QStringLiteral("Right"),            // RIGHT
        QStringLiteral("Landscape"),        // LANDSCAPE
        QStringLiteral("Portrait"),         // PORTRAIT
        QStringLiteral("OK"),               // Ok
        QStringLiteral("Font name"),        // Font Name
        QStringLiteral("Font size"),        // Font Size
        QStringLiteral("Re-type Password"), // Re-Type Password
        QStringLiteral("swap colors"),      // Swap Colors
        QStringLiteral("Scroll Down"),      // Scroll down
        QStringLiteral("Scroll Left"),      // Scroll left
        QStringLiteral("Scroll Right"),     // Scroll right
        QStringLiteral("Start angle"),      // Start Angle
        QStringLiteral("End angle"),        // End Angle
    };
    return shared.contains(text);
}

L10Column::L10Column(const std::vector<L10Row> &rows, int language) {
    const QString placeholder = QStringLiteral("{%s}");
    const QRegularExpression::PatternOptions options =
        QRegularExpression::DotMatchesEverythingOption;
    // A key of one sense of its word ("&Edit|command") shows as the word in English.
    static const QRegularExpression sense(QStringLiteral(R"(\|[a-z]+$)"));
    for (const L10Row &row : rows) {
        QString text = row.texts[language];
        if (language == 0) text.remove(sense);
        if (text.isEmpty()) continue;
        if (!text.contains(placeholder)) {
            m_exact.insert(text);
            // Filled for the keys alone, so in the other languages the lookup without regard to
            // case finds nothing.
            if (language == 0) m_anyCase.insert(text.toLower());
            continue;
        }
        // The pieces between placeholders are escaped so that their punctuation matches literally:
        // "a{%s}b" becomes "^a(.*)b$", which also takes "ab".
        QStringList pieces;
        for (const QString &piece : text.split(placeholder))
            pieces << QRegularExpression::escape(piece);
        m_filled.emplace_back(
            QLatin1Char('^') + pieces.join(QStringLiteral("(.*)")) + QLatin1Char('$'), options);
    }
}

bool L10Column::shows(const QString &text) const {
    const QString stored = asStoreText(text);
    if (m_exact.contains(stored)) return true;
    if (sharesRowOfAnotherCase(stored) && m_anyCase.contains(stored.toLower())) return true;
    for (const QRegularExpression &filled : m_filled)
        if (filled.match(stored).hasMatch()) return true;
    return false;
}
} // namespace lwtest
