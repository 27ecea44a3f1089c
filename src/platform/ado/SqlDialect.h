// The program builds its statements in one dialect: names in "[" and "]" (a "]" inside a name
// doubled), texts between apostrophes (an apostrophe inside doubled), dates between "#" signs
// ("#3/15/2005#"), True and False, "like" with "%" and "_". This turns such a statement into
// what SQLite reads, changing only what SQLite reads differently and never the inside of a
// quoted text: a date becomes its ISO text ('2005-03-15'), a bracketed name holding a doubled
// "]" becomes a double-quoted name. Everything else SQLite reads as it is.
#pragma once
#include <QString>

namespace ado {
QString toSqliteDialect(const QString &sql);
} // namespace ado
