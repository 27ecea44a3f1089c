/*
 * Finds, cuts, trims and fills texts and matches them against wildcard patterns, counting
 * positions from 1 on top of the 0-based QString calls. The position functions shift the index and
 * answer an out-of-range start with 0 or an empty text. Matching has two stages: compile turns the
 * pattern into a list of Token steps, then the loop in like walks text and tokens together.
 */
#include "VbText.h"

#include <vector>

namespace vb {
qsizetype inStr(qsizetype start, const QString &text, const QString &needle,
                Qt::CaseSensitivity cs) {
    // A start below 1 must stop here, because indexOf takes a negative position as counted from
    // the end. Two empty texts give 0, as the text is tested before the needle.
    if (start < 1 || text.isEmpty() || start > text.size()) return 0;
    if (needle.isEmpty()) return start;
    // The -1 of indexOf for no match becomes 0. With start 3, "abcabc" and "a", the search begins
    // at index 2, finds 3 and returns 4.
    return text.indexOf(needle, start - 1, cs) + 1;
}

QString mid(const QString &text, qsizetype start, qsizetype length) {
    if (start < 1 || start > text.size()) return QString();
    return text.mid(start - 1, length < 0 ? -1 : length);
}

namespace {
// One step of a compiled pattern.
struct Token {
    enum Kind { Literal, AnyChar, AnyRun, Digit, List } kind = Literal;
    char16_t ch = 0;
    bool negated = false;
    // Inclusive pairs, used by List alone; a single character is a pair with equal ends.
    std::vector<std::pair<char16_t, char16_t>> ranges;

    static Token of(Kind kind, char16_t ch = 0) {
        Token t;
        t.kind = kind;
        t.ch = ch;
        return t;
    }

    bool matches(char16_t c) const {
        switch (kind) {
        case Literal:
            return c == ch;
        case AnyChar:
            return true;
        case Digit:
            return c >= u'0' && c <= u'9';
        case List: {
            bool in = false;
            for (const auto &[lo, hi] : ranges)
                if (c >= lo && c <= hi) in = true;
            return in != negated;
        }
        default:
            return false;
        }
    }
};

bool compile(const QString &pattern, std::vector<Token> &tokens) {
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = pattern[i].unicode();
        if (c == u'?') {
            tokens.push_back(Token::of(Token::AnyChar));
        } else if (c == u'*') {
            if (tokens.empty() || tokens.back().kind != Token::AnyRun)
                tokens.push_back(Token::of(Token::AnyRun));
        } else if (c == u'#') {
            tokens.push_back(Token::of(Token::Digit));
        } else if (c == u'[') {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0) return false;
            Token t = Token::of(Token::List);
            qsizetype j = i + 1;
            if (j < close && pattern[j] == u'!') {
                t.negated = true;
                ++j;
            }
            if (j == close && !t.negated) {
                // "[]" stands for the empty text: it consumes nothing.
                i = close;
                continue;
            }
            while (j < close) {
                const char16_t lo = pattern[j].unicode();
                // A "-" makes a range only when a character follows it inside the list. In "[a-c]"
                // j is 1 and close is 4, giving one range; in "[a-]" close is 3, so "a" and "-"
                // become single entries.
                if (j + 2 < close && pattern[j + 1] == u'-') {
                    const char16_t hi = pattern[j + 2].unicode();
                    if (hi < lo) return false;
                    t.ranges.push_back({lo, hi});
                    j += 3;
                } else {
                    t.ranges.push_back({lo, lo});
                    ++j;
                }
            }
            tokens.push_back(std::move(t));
            i = close;
        } else {
            tokens.push_back(Token::of(Token::Literal, c));
        }
    }
    return true;
}
} // namespace

bool like(const QString &text, const QString &pattern, bool *invalid) {
    std::vector<Token> tokens;
    const bool ok = compile(pattern, tokens);
    if (invalid) *invalid = !ok;
    if (!ok) return false;
    // Every token but "*" consumes exactly one character, so backtracking to the last "*" is
    // enough (linear in practice, never exponential).
    const qsizetype n = text.size();
    const size_t m = tokens.size();
    qsizetype ti = 0;
    size_t pi = 0;
    size_t starToken = SIZE_MAX;
    qsizetype starText = 0;
    while (ti < n) {
        if (pi < m && tokens[pi].kind == Token::AnyRun) {
            starToken = pi++;
            starText = ti;
        } else if (pi < m && tokens[pi].matches(text[ti].unicode())) {
            ++pi;
            ++ti;
        } else if (starToken != SIZE_MAX) {
            // Lets the last "*" take one more character and retries the tokens after it. For "aab"
            // against "*ab", "b" fails at the second "a"; starText goes from 0 to 1 and "ab" then
            // matches.
            pi = starToken + 1;
            ti = ++starText;
        } else {
            return false;
        }
    }
    while (pi < m && tokens[pi].kind == Token::AnyRun) ++pi;
    // The text is used up and a token left over would need a character: "ab" fits "ab*" but not
    // "ab?".
    return pi == m;
}

QString trim(const QString &text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

QString fillPlaceholders(const QString &text, const QVariantList &values) {
    static const QString placeholder = QStringLiteral("{%s}");
    QString result = text;
    for (const QVariant &value : values) {
        // Searched from the front each time, not from behind the last insertion: "{%s}" with the
        // values "a{%s}" and "b" becomes "a{%s}" and then "ab".
        const qsizetype at = result.indexOf(placeholder);
        if (at < 0 || !value.canConvert<QString>()) break;
        result.replace(at, placeholder.size(), value.toString());
    }
    return result.remove(placeholder);
}
} // namespace vb
