/*
 * Statements are rewritten by scanning once from left to right, copying what needs no change. The
 * SQLite and ODBC rewrites share the helpers for quoted runs, dates and line comments, and each
 * branch must move the index past what it consumed. The collation step works differently: it
 * splits a statement into tokens that carry offsets, gathers the offsets where a collation
 * belongs, and then inserts them all in one pass.
 */
#include "SqlDialect.h"

#include "FieldValues.h"

#include <algorithm>

namespace ado {
namespace {
// The QChar tests go by Unicode, so a name such as "größe" is one run of name characters.
bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The end of a quoted run starting at i (the quote at i), doubled quotes included; n when the
// run is not closed.
qsizetype endOfQuoted(const QString &sql, qsizetype i, QChar close) {
    qsizetype j = i + 1;
    const qsizetype n = sql.size();
    while (j < n) {
        if (sql[j] == close) {
            // In 'it''s' the quotes at 3 and 4 are skipped as a pair and the one at 6 ends the
            // run.
            if (j + 1 < n && sql[j + 1] == close) {
                j += 2;
                continue;
            }
            return j;
        }
        ++j;
    }
    // Callers then copy up to n + 1, which mid() clips to the text, and set their index to n + 1,
    // which ends their loops.
    return n;
}

// A #date# literal starting at i written as an ISO date text in quotes, i moved past it; false,
// nothing written, when no valid date closes it.
bool rewriteDateLiteral(const QString &sql, qsizetype &i, QString &out) {
    const qsizetype end = sql.indexOf(QLatin1Char('#'), i + 1);
    const QDateTime date = end < 0 ? QDateTime() : parseDateText(sql.mid(i + 1, end - i - 1));
    // Neither i nor out has changed here, so the caller's chain of conditions goes on and copies
    // the "#" as a plain character.
    if (!date.isValid()) return false;
    out += QLatin1Char('\'') + toIsoDateText(date) + QLatin1Char('\'');
    i = end + 1;
    return true;
}

// A "--" comment starting at i copied to the end of its line, i moved past it.
void copyLineComment(const QString &sql, qsizetype &i, QString &out) {
    const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
    // The line break is copied too; without it the next line would become part of the comment. A
    // length of -1 takes all the rest.
    out += sql.mid(i, end < 0 ? -1 : end + 1 - i);
    i = end < 0 ? sql.size() : end + 1;
}
} // namespace

QString toSqliteDialect(const QString &sql) {
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text or name: copied whole, its doubled quotes included.
            const qsizetype end = endOfQuoted(sql, i, c);
            out += sql.mid(i, end + 1 - i);
            i = end + 1;
        } else if (c == QLatin1Char('[')) {
            // The name is collected with its doubled brackets undone, but used only if there was
            // one; otherwise the source text is copied as it stands.
            qsizetype j = i + 1;
            QString name;
            bool doubled = false;
            while (j < n) {
                if (sql[j] == QLatin1Char(']')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char(']')) {
                        name += QLatin1Char(']');
                        doubled = true;
                        j += 2;
                        continue;
                    }
                    break;
                }
                name += sql[j++];
            }
            if (doubled) {
                // Double quotes now close the name, so those inside it are doubled: [x"]]y]
                // becomes "x""]y".
                name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                out += QLatin1Char('"') + name + QLatin1Char('"');
            } else {
                out += sql.mid(i, j + 1 - i);
            }
            i = j + 1;
        } else if (c == QLatin1Char('#') && rewriteDateLiteral(sql, i, out)) {
            // written as an ISO date
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            copyLineComment(sql, i, out);
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

namespace {
// Tokens hold offsets instead of text, so the end of a token serves directly as an insertion
// point. Spaces and comments give no token, which makes neighbours in the list neighbours in the
// grammar.
struct Token {
    enum Kind { Text, Name, Word, Compare, Open, Close, Comma, End, Other } kind;
    qsizetype start, end; // [start, end) in the statement
};

// Quoted names are of kind Name, so a column written [order] or "limit" is not taken for a
// keyword.
bool isWord(const QString &sql, const Token &t, const char *word) {
    return t.kind == Token::Word && QStringView(sql)
                                            .sliced(t.start, t.end - t.start)
                                            .compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

std::vector<Token> tokensOf(const QString &sql) {
    std::vector<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Skipped whole, so an apostrophe or a keyword inside a comment cannot mislead the steps
        // that follow.
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        Token::Kind kind = Token::Other;
        if (c == u'\'') {
            i = endOfQuoted(sql, i, c) + 1;
            kind = Token::Text;
        } else if (c == u'"' || c == u'`') {
            i = endOfQuoted(sql, i, c) + 1;
            kind = Token::Name;
        } else if (c == u'[') {
            const qsizetype end = sql.indexOf(QLatin1Char(']'), i);
            i = end < 0 ? n : end + 1;
            kind = Token::Name;
        } else if (isNameCharacter(c) || c == u'$' || c == u'@' || c == u':' || c == u'?') {
            ++i;
            while (i < n && (isNameCharacter(sql[i]) || sql[i] == u'.')) ++i;
            // A dotted name such as t.Name is one Word. Numbers and parameters are Other, so
            // ":limit" does not end an ORDER BY.
            kind = c.isLetter() || c == u'_' ? Token::Word : Token::Other;
        } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            // Operators of two characters become one token, so the text after "<>" or "<=" has a
            // Compare token directly before it.
            ++i;
            while (i < n && (sql[i] == u'=' || sql[i] == u'>' || sql[i] == u'<')) ++i;
            kind = Token::Compare;
        } else {
            ++i;
            kind = c == u'('   ? Token::Open
                   : c == u')' ? Token::Close
                   : c == u',' ? Token::Comma
                   : c == u';' ? Token::End
                               : Token::Other;
        }
        // An unclosed quoted run leaves i at n + 1; the end is held to n so that slicing by
        // offsets stays inside the statement.
        tokens.push_back({kind, start, qMin(i, n)});
    }
    return tokens;
}
} // namespace

QString withTextCollation(const QString &sql) {
    const std::vector<Token> tokens = tokensOf(sql);
    if (tokens.empty()) return sql;
    // Only statements that read rows: never one that defines something, and never one that
    // changes rows, whose conditions must find the rows they always found.
    bool reads = false;
    // The first token decides: a statement that begins with "explain", say, comes back unchanged.
    for (const char *word : {"select", "with", "values"})
        reads = reads || isWord(sql, tokens[0], word);
    // A statement that begins with WITH can still change rows, as in "with x as (...) delete from
    // t", so these words are looked for at every token.
    for (const Token &t : tokens)
        for (const char *word : {"insert", "update", "delete"})
            if (isWord(sql, t, word)) reads = false;
    if (!reads) return sql;

    const QString collate = QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
    std::vector<qsizetype> at;            // where the collation goes, in the statement
    const auto collated = [&](size_t k) { // the token after k names a collation
        return k + 1 < tokens.size() && isWord(sql, tokens[k + 1], "collate");
    };
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token &t = tokens[k];
        if (t.kind == Token::Text) {
            // The text may stand on either side, as in 'a' = Name or Name = 'a'. SQLite applies an
            // explicit collation on one operand to the whole comparison, so marking the text is
            // enough.
            const bool compared = (k > 0 && tokens[k - 1].kind == Token::Compare) ||
                                  (k + 1 < tokens.size() && tokens[k + 1].kind == Token::Compare);
            if (compared && !collated(k)) at.push_back(t.end);
            continue;
        }
        if (!isWord(sql, t, "order") || k + 1 >= tokens.size() || !isWord(sql, tokens[k + 1], "by"))
            continue;
        // The terms of this ORDER BY, up to what ends it at its own depth.
        int depth = 0;
        size_t first = k + 2;
        // j runs one past the last token so that the end of the statement closes the last term as
        // a comma would. There u is null, and atEnd is tested before u is used.
        for (size_t j = first; j <= tokens.size(); ++j) {
            const bool atEnd = j == tokens.size();
            const Token *u = atEnd ? nullptr : &tokens[j];
            if (u && u->kind == Token::Open) ++depth;
            // Worked out before depth is lowered: a ")" at depth 0 belongs to an enclosing
            // subquery and ends the list, while the one in "lower(a)" only brings depth back to 0.
            const bool closes = u && u->kind == Token::Close && depth == 0;
            if (u && u->kind == Token::Close && depth > 0) --depth;
            const bool ends =
                atEnd || closes || (depth == 0 && u->kind == Token::End) ||
                (depth == 0 && (isWord(sql, *u, "limit") || isWord(sql, *u, "offset")));
            // Commas inside parentheses do not split: "coalesce(a, b), c" has two terms, not
            // three.
            if (!ends && !(depth == 0 && u->kind == Token::Comma)) continue;
            // A term from first to j - 1: its collation goes before ASC, DESC and NULLS ...
            size_t last = j;
            // For "Name DESC NULLS LAST" this steps back over three words, and the collation lands
            // right after Name, where SQLite's grammar wants it.
            while (last > first) {
                const Token &v = tokens[last - 1];
                if (isWord(sql, v, "asc") || isWord(sql, v, "desc") || isWord(sql, v, "nulls") ||
                    isWord(sql, v, "first") || isWord(sql, v, "last"))
                    --last;
                else
                    break;
            }
            bool own = false;
            for (size_t m = first; m < last; ++m) own = own || isWord(sql, tokens[m], "collate");
            // An empty term, such as one after a trailing comma, has no token to attach a
            // collation to.
            if (last > first && !own) at.push_back(tokens[last - 1].end);
            first = j + 1;
            if (ends) {
                // With the loop's own increment, the outer scan goes on at the token that ended
                // the list, so what follows a subquery is still looked at.
                k = j == 0 ? 0 : j - 1;
                break;
            }
        }
    }
    if (at.empty()) return sql;
    // The copying below slices forward from one offset to the next, so offsets must rise; a
    // repeated one would write the collation twice.
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    QString out;
    out.reserve(sql.size() + qsizetype(at.size()) * collate.size());
    qsizetype from = 0;
    for (const qsizetype position : at) {
        out += QStringView(sql).sliced(from, position - from);
        out += collate;
        from = position;
    }
    out += QStringView(sql).sliced(from);
    return out;
}
} // namespace ado

namespace ado {

bool quoteIdentifier(const QString &name, const QString &prefix, const QString &suffix,
                     QString &quoted, QString &error) {
    if (name.isEmpty()) {
        error = QStringLiteral("A name must not be empty.");
        return false;
    }
    for (const QChar c : name)
        if (c == QChar(0) || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // The NUL becomes a space and simplified() folds line breaks into spaces, which keeps
            // the message on one readable line.
            error = QStringLiteral("The name '%1' holds a character no name may hold.")
                        .arg(QString(name).replace(QChar(0), QLatin1Char(' ')).simplified());
            return false;
        }
    // Without quotes the name goes out bare, so "Order Items" is refused for its space while
    // Order_Items passes.
    if (prefix.isEmpty()) {
        for (const QChar c : name)
            if (!isNameCharacter(c)) {
                error = QStringLiteral("The name '%1' cannot be written for this data source, "
                                       "which has no quotes for names.")
                            .arg(name);
                return false;
            }
        quoted = name;
        return true;
    }
    QString inner = name;
    // Only the closing quote can end the name early: between "[" and "]", a]b becomes [a]]b].
    if (!suffix.isEmpty()) inner.replace(suffix, suffix + suffix);
    quoted = prefix + inner + suffix;
    return true;
}

bool toOdbcDialect(const QString &sql, const OdbcDialect &dialect,
                   const std::vector<Parameter> &parameters, QString &out,
                   std::vector<QVariant> &values, QString &error) {
    // Both outputs are filled as the scan goes, so after a false return they may hold part of the
    // statement and its values.
    out.clear();
    out.reserve(sql.size() + 16);
    values.clear();
    size_t positional = 0;
    // Writes the marker and stores its value together, which keeps the nth "?" in out matched with
    // values[n - 1]. A missing parameter and an invalid QVariant both fail; a typed null QVariant
    // is valid and passes.
    const auto take = [&](const Parameter *p) {
        if (!p || !p->value.isValid()) {
            error = QStringLiteral("No value given for one or more required parameters.");
            return false;
        }
        values.push_back(p->value);
        out += QLatin1Char('?');
        return true;
    };
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') ||
            (c == QLatin1Char('[') && dialect.quotePrefix == QLatin1String("["))) {
            // Brackets come this way only where the source itself quotes with "["; for other
            // sources a later branch rewrites them.
            const qsizetype end = endOfQuoted(sql, i, c == QLatin1Char('[') ? QLatin1Char(']') : c);
            out += sql.mid(i, end + 1 - i);
            i = end + 1;
        } else if (!dialect.quotePrefix.isEmpty() && c == dialect.quotePrefix[0] &&
                   !dialect.quoteSuffix.isEmpty()) {
            // A name between the source's own quotes ("`", say) passes unchanged.
            const qsizetype end = endOfQuoted(sql, i, dialect.quoteSuffix[0]);
            out += sql.mid(i, end + 1 - i);
            i = end + 1;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = endOfQuoted(sql, i, QLatin1Char(']'));
            // The doubling is undone before the name is quoted afresh: with "`" as the quotes,
            // [a]]b] becomes `a]b`.
            const QString name =
                sql.mid(i + 1, end - i - 1).replace(QStringLiteral("]]"), QStringLiteral("]"));
            QString quoted;
            if (dialect.quotePrefix.isEmpty())
                quoted = name;
            else if (!quoteIdentifier(name, dialect.quotePrefix, dialect.quoteSuffix, quoted,
                                      error))
                return false;
            out += quoted;
            i = end + 1;
        } else if (c == QLatin1Char('#') && rewriteDateLiteral(sql, i, out)) {
            // written as an ISO date
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            copyLineComment(sql, i, out);
        } else if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            // Both colons are consumed together; copied singly, the second one in "x::int" would
            // begin a parameter named int.
            out += QStringLiteral("::"); // a type cast, never a parameter
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameCharacter(sql[i + 1]) &&
                   !sql[i + 1].isDigit()) {
            // A colon before a digit does not come here, so the ":30" of an unquoted 12:30 is
            // copied as plain text.
            qsizetype j = i + 1;
            while (j < n && isNameCharacter(sql[j])) ++j;
            const QString wanted = sql.mid(i + 1, j - i - 1);
            const Parameter *found = nullptr;
            // The first parameter of that name wins. A name used twice in the statement gives two
            // markers and its value twice.
            for (const Parameter &p : parameters)
                if (p.name.compare(wanted, Qt::CaseInsensitive) == 0) {
                    found = &p;
                    break;
                }
            if (!take(found)) return false;
            i = j;
        } else if (c == QLatin1Char('?')) {
            // Only "?" markers advance the position; named ones do not. In ":a ... ?" the "?"
            // therefore takes parameters[0].
            if (!take(positional < parameters.size() ? &parameters[positional] : nullptr))
                return false;
            ++positional;
            ++i;
        } else if (isNameCharacter(c)) {
            // Whole words are taken at once, so "like" is replaced only when it stands alone and
            // "dislike" or "like_count" stay as they are.
            qsizetype j = i;
            while (j < n && isNameCharacter(sql[j])) ++j;
            const QString word = sql.mid(i, j - i);
            if (dialect.caseSensitiveLike &&
                word.compare(QLatin1String("like"), Qt::CaseInsensitive) == 0)
                out += QStringLiteral("ilike");
            else
                out += word;
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return true;
}
} // namespace ado
