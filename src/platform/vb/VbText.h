// The runtime's text functions with their 1-based positions, and its "Like" pattern match.
#pragma once
#include <QString>
#include <QVariantList>

namespace vb {
// Position (from 1) of the first occurrence of needle in text at or after start, 0 when there
// is none. An empty text, or a start beyond its end, gives 0; an empty needle gives start.
// A start below 1 is an invalid call and gives 0.
qsizetype inStr(qsizetype start, const QString &text, const QString &needle,
                Qt::CaseSensitivity cs = Qt::CaseSensitive);
inline qsizetype inStr(const QString &text, const QString &needle,
                       Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    return inStr(1, text, needle, cs);
}

// The characters from position start (from 1) on, at most length of them (all when length is
// negative). A start beyond the end gives the empty text; a start below 1 is an invalid call
// and gives the empty text.
QString mid(const QString &text, qsizetype start, qsizetype length = -1);

// The "Like" operator with exact case: "?" any one character, "*" any run of characters (none
// included), "#" one digit 0-9, "[list]" one character of the list, "[!list]" one character not
// in it. A list holds characters and ascending ranges ("a-z"); "-" first or last in a list, and
// "!" anywhere but first, stand for themselves; "[*]", "[?]", "[#]" and "[[]" match those
// characters; "]" outside a list is an ordinary character; "[]" matches nothing (no character).
// A pattern with an unclosed "[" or a descending range is invalid: the result is false and
// *invalid (when given) is set.
bool like(const QString &text, const QString &pattern, bool *invalid = nullptr);

// The text without the space characters at both ends (tabs and line breaks stay).
QString trim(const QString &text);

// A message text with its places ("{%s}", as the language store writes them) filled: each value
// in turn goes in place of the first place of the text as it then stands, so a value that holds
// a place itself is filled by the next value. Filling stops at the last value, at the first
// value that is not text-like, or when no place is left; the places still left are deleted.
QString fillPlaceholders(const QString &text, const QVariantList &values);
} // namespace vb
