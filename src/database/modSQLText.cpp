/*
 * Turns names, texts and dates into pieces of an SQL statement. Each quoting function returns
 * false for input it will not write and then leaves the output argument untouched, so callers must
 * check the result before using it.
 */
#include "modSQLText.h"

namespace modSQLText {
namespace {
bool hasControlBreak(const QString &text) {
    return text.contains(QChar(0)) || text.contains(QLatin1Char('\r')) ||
           text.contains(QLatin1Char('\n'));
}
bool isBareName(const QString &name) {
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_')) return false;
    return !name.isEmpty() && !name[0].isDigit();
}
} // namespace

bool quoteName(const QString &name, const QString &prefix, const QString &suffix, QString &quoted) {
    if (name.isEmpty() || hasControlBreak(name)) return false;
    // Without both delimiters nothing can be quoted, so only letters, digits and underscores pass,
    // with no digit in front.
    if (prefix.isEmpty() || suffix.isEmpty()) {
        if (!isBareName(name)) return false;
        quoted = name;
        return true;
    }
    QString inner = name;
    // Doubling the suffix keeps it from ending the name early: a]b between [ and ] becomes [a]]b].
    inner.replace(suffix, suffix + suffix);
    quoted = prefix + inner + suffix;
    return true;
}

bool quoteText(const QString &value, QString &quoted) {
    if (value.contains(QChar(0))) return false;
    QString inner = value;
    // O'Brien becomes 'O''Brien'.
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    quoted = QLatin1Char('\'') + inner + QLatin1Char('\'');
    return true;
}

bool quoteDate(const QString &value, QString &quoted) {
    // Delimiters inside a date are refused, not doubled as in quoteText.
    if (value.contains(QLatin1Char('#')) || value.contains(QLatin1Char('\'')) ||
        hasControlBreak(value))
        return false;
    quoted = QLatin1Char('#') + value + QLatin1Char('#');
    return true;
}
} // namespace modSQLText
