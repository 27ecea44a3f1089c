// The program builds its statements in one dialect: names in "[" and "]" (a "]" inside a name
// doubled), texts between apostrophes (an apostrophe inside doubled), dates between "#" signs
// ("#3/15/2005#"), True and False, "like" with "%" and "_". This turns such a statement into
// what SQLite reads, changing only what SQLite reads differently and never the inside of a
// quoted text: a date becomes its ISO text ('2005-03-15'), a bracketed name holding a doubled
// "]" becomes a double-quoted name. Everything else SQLite reads as it is.
#pragma once
#include "Parameter.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace ado {
QString toSqliteDialect(const QString &sql);

// The collation that compares texts as the program's engine does: letter case ignored, accents
// and the user's language minded ("Zürich" = "zürich", "de Vries" before "Wolf").
inline constexpr char kTextCollation[] = "LWTEXT";

// A statement in SQLite's dialect with its text comparisons and sort keys in kTextCollation: a
// quoted text compared with =, <>, <, >, <= or >= and every term of an ORDER BY take
// "COLLATE LWTEXT" unless they name a collation of their own. Numbers compare as before. Only
// statements that read rows change: one that defines something (CREATE, ALTER, PRAGMA ...)
// is left as it is, so the collation never enters a database's schema, and one that changes
// rows (INSERT, UPDATE, DELETE) keeps finding exactly the rows it always found.
QString withTextCollation(const QString &sql);

// A name between a data source's identifier quotes, a closing quote inside the name doubled.
// False with error set, and nothing quoted, for a name that is empty, holds a NUL or a line
// break, or needs quotes on a source that has none (anything but letters, digits and "_").
bool quoteIdentifier(const QString &name, const QString &prefix, const QString &suffix,
                     QString &quoted, QString &error);

// What an ODBC data source reads differently from the program's dialect.
struct OdbcDialect {
    QString quotePrefix; // the source's identifier quotes ("" when it has none)
    QString quoteSuffix;
    bool caseSensitiveLike = false; // "like" tells capitals apart: the program's "like" does not
};

// The same statement for an ODBC data source, changing nothing inside quoted texts and names:
// a bracketed name goes between the source's quotes, a "#" date becomes its ISO text
// ('2005-03-15'), "like" becomes "ilike" where the source's "like" minds letter case, and the
// named parameters (":name", letter case ignored) and "?" markers become "?" markers whose
// values are handed out in order. False with error set when a parameter has no value.
bool toOdbcDialect(const QString &sql, const OdbcDialect &dialect,
                   const std::vector<Parameter> &parameters, QString &out,
                   std::vector<QVariant> &values, QString &error);
} // namespace ado
