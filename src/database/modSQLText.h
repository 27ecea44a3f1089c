// Names and values written into SQL text by the data-access classes. A name goes between the
// data source's identifier quotes with its closing quote doubled ("[O]]Brien]"); a text value
// between apostrophes with every apostrophe doubled; a date between "#" signs. What cannot be
// written safely is refused (false), never put into a statement: a name that is empty, holds a
// NUL or a line break, or needs quoting where the data source has no quote characters; a text
// holding a NUL; a date holding "#", an apostrophe or a line break.
#pragma once
#include <QString>

namespace modSQLText {
bool quoteName(const QString &name, const QString &prefix, const QString &suffix, QString &quoted);
bool quoteText(const QString &value, QString &quoted);
bool quoteDate(const QString &value, QString &quoted);
} // namespace modSQLText
