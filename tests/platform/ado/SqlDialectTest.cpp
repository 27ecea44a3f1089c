/*
 * Checks the functions that turn one form of SQL into another: statements for SQLite, statements
 * for an ODBC source, quoted names, and the collation added to text comparisons. Most tests walk a
 * table whose rows pair an input with the exact result expected, so spaces and letter case count.
 * Reading and writing dates is checked beside them, because the date literals in the statements
 * follow the same two-digit year rule. The tests share no changing state, so their order does not
 * matter.
 */
#include "platform/ado/SqlDialect.h"
#include "platform/ado/FieldValues.h"
#include "platform/ado/SqliteBackend.h"

#include <gtest/gtest.h>

namespace {
// Where both texts are equal, the row demands that the rewriting leaves the statement alone.
struct DialectCase {
    const char *statement;
    const char *sqlite;
};
// Literals with slashes are read month first, those with dashes year first. They come out as
// quoted ISO text, whose text order is also date order. Midnight leaves the time off: #3/15/05#
// gives '2005-03-15', while 2:05 PM gives 14:05:00 and 12:00:01 AM gives 00:00:01.
const DialectCase kDialect[] = {
    {"select * from [T] where ([D] = #3/15/05#)", "select * from [T] where ([D] = '2005-03-15')"},
    {"select * from [T] where [D] > #12/31/1929#", "select * from [T] where [D] > '1929-12-31'"},
    {"where [D] < #1/2/30 2:05 PM#", "where [D] < '1930-01-02 14:05:00'"},
    {"where [D] = #12/31/1999 12:00:01 AM#", "where [D] = '1999-12-31 00:00:01'"},
    {"where [D] = #2024-01-05#", "where [D] = '2024-01-05'"},
    // Inside a text nothing changes, doubled apostrophes included.
    {"where [N] = 'O''Brien #1/2/2000# [x]]y]'", "where [N] = 'O''Brien #1/2/2000# [x]]y]'"},
    // A name holding a "]" becomes a double-quoted name; plain names stay bracketed.
    {"select * from [Sales]]2024] where [A\"B]]] = 1",
     "select * from \"Sales]2024\" where \"A\"\"B]\" = 1"},
    {"select [a b] from [t]", "select [a b] from [t]"},
    {"where [D] = #13/45/2000#", "where [D] = #13/45/2000#"}, // no date: left for SQLite to refuse
    {"-- #1/1/2000# ignored\nselect 1", "-- #1/1/2000# ignored\nselect 1"},
    {"where [F] = True and [G] like 'sm%'", "where [F] = True and [G] like 'sm%'"},
};
} // namespace

TEST(SqlDialect, RewritesOnlyWhatSQLiteReadsDifferently) {
    for (const auto &c : kDialect)
        EXPECT_EQ(ado::toSqliteDialect(QString::fromUtf8(c.statement)).toStdString(), c.sqlite)
            << c.statement;
}

// A date alone reads as midnight UTC, and seconds left out read as zero.
TEST(SqlDialect, DateTextsReadInBothForms) {
    EXPECT_EQ(ado::parseDateText("3/15/2005"), QDateTime(QDate(2005, 3, 15), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(ado::parseDateText("2005-03-15 13:04:05"),
              QDateTime(QDate(2005, 3, 15), QTime(13, 4, 5), Qt::UTC));
    EXPECT_EQ(ado::parseDateText("2005-03-15T13:04"),
              QDateTime(QDate(2005, 3, 15), QTime(13, 4), Qt::UTC));
    // Two-digit years turn over between 29 and 30: 29 is 2029, 30 is 1930.
    EXPECT_EQ(ado::parseDateText("12/1/29").date(), QDate(2029, 12, 1));
    EXPECT_EQ(ado::parseDateText("12/1/30").date(), QDate(1930, 12, 1));
    // Each text fails for its own reason: nothing at all, a day February lacks, a time without a
    // date, hour 13 next to PM, and a letter. The result is an invalid QDateTime, which isValid()
    // tells.
    for (const char *bad : {"", "2/30/2001", "13:00", "1/1/2001 13:00 PM", "x"})
        EXPECT_FALSE(ado::parseDateText(bad).isValid()) << bad;
    // Midnight is written as the date alone, so a date with time 00:00:00 and one without a time
    // share a text.
    EXPECT_EQ(ado::toIsoDateText(QDateTime(QDate(2001, 2, 3), QTime(0, 0), Qt::UTC)), "2001-02-03");
    EXPECT_EQ(ado::toIsoDateText(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC)),
              "2001-02-03 04:05:06");
}

namespace {
struct DeclaredType {
    const char *declared;
    int type;
    int32_t size;
    int32_t attributes;
};
// A length can change the type and not only the size: TEXT(20) is 202 with size 20, TEXT alone is
// 203. A varchar without a length gets 255. BIGINT is known by name and gives 20, but UNSIGNED BIG
// INT goes by its INT affinity and gives 3; NATIVE CHARACTER(5) goes by affinity too, and its 5 is
// dropped.
const DeclaredType kDeclared[] = {
    {"VARCHAR(40)", 202, 40, 0},
    {"varchar", 202, 255, 0},
    {"TEXT(20)", 202, 20, 0},
    {"TEXT", 203, 536870910, 128},
    {"MEMO", 203, 536870910, 128},
    {"CHAR(10)", 130, 10, 16},
    {"INTEGER", 3, 4, 16},
    {"SMALLINT", 2, 2, 16},
    {"BYTE", 17, 1, 16},
    {"DOUBLE", 5, 8, 16},
    {"REAL", 5, 8, 16},
    {"SINGLE", 4, 4, 16},
    {"CURRENCY", 6, 8, 16},
    {"DATETIME", 7, 8, 16},
    {"BOOLEAN", 11, 2, 16},
    {"BLOB", 205, 1073741823, 128},
    {"OLEOBJECT", 205, 1073741823, 128},
    {"NUMERIC(10,2)", 131, 19, 16},
    {"GUID", 72, 16, 16},
    {"BIGINT", 20, 8, 16},
    {"VARBINARY(16)", 204, 16, 0},
    {"UNSIGNED BIG INT", 3, 4, 16}, // SQLite's affinity rules for the rest
    {"NATIVE CHARACTER(5)", 203, 536870910, 128},
};
} // namespace

TEST(SqlDialect, DeclaredColumnTypesGiveDataTypesSizesAndAttributes) {
    for (const auto &c : kDeclared) {
        // Set to zero for each row, so that results of the row before cannot pass for this one's.
        int32_t size = 0, attributes = 0;
        EXPECT_EQ(ado::SqliteBackend::typeOfDeclaration(c.declared, size, attributes), c.type)
            << c.declared;
        EXPECT_EQ(size, c.size) << c.declared;
        EXPECT_EQ(attributes, c.attributes) << c.declared;
    }
}

namespace {
// The values are those to bind, in the order of the markers in the odbc text.
struct OdbcCase {
    const char *statement;
    const char *odbc;
    std::vector<QVariant> values;
};
} // namespace

TEST(SqlDialect, OdbcStatementsTakeTheSourcesQuotesAndPositionalMarkers) {
    // The order of this list decides what a plain ? takes; a named marker is looked up by name
    // instead.
    const std::vector<ado::Parameter> parameters = [] {
        std::vector<ado::Parameter> list(2);
        list[0].name = QStringLiteral("p0");
        list[0].value = QStringLiteral("O'Brien");
        list[1].name = QStringLiteral("Qty");
        list[1].value = 3;
        return list;
    }();
    // In the update, :QTY, :p0 and :qty bind 3, O'Brien and 3: a name used twice is bound twice,
    // since a ? has no name to share. Rows without markers still receive both parameters, so
    // unused ones must not be an error.
    const OdbcCase cases[] = {
        {"select * from [Sales]]2024] where [N] like 'o''b%' and [D] < #3/15/05#",
         "select * from \"Sales]2024\" where \"N\" ilike 'o''b%' and \"D\" < '2005-03-15'",
         {}},
        // Markers, named ones in any case, take their values in the order they stand.
        {"update \"T\" set \"A\" = :QTY where \"B\" = :p0 and \"C\" = :qty",
         "update \"T\" set \"A\" = ? where \"B\" = ? and \"C\" = ?",
         {3, QStringLiteral("O'Brien"), 3}},
        {"select ? , ?", "select ? , ?", {QStringLiteral("O'Brien"), 3}},
        // Nothing changes inside texts and quoted names; casts and times are no parameters.
        {"select 'a :p0 ? [x] like' as \"b :p0 ?\", x::int, '10:30'",
         "select 'a :p0 ? [x] like' as \"b :p0 ?\", x::int, '10:30'",
         {}},
        {"select [a\"b] from [t] where unlike = 1 and liked like 'x'",
         "select \"a\"\"b\" from \"t\" where unlike = 1 and liked ilike 'x'",
         {}},
    };
    // Opening quote, closing quote, and whether "like" has to become "ilike", as PostgreSQL's own
    // "like" minds letter case.
    ado::OdbcDialect postgres{QStringLiteral("\""), QStringLiteral("\""), true};
    for (const auto &c : cases) {
        QString out, error;
        std::vector<QVariant> values;
        // Ends the test at a refusal, after which comparing the statement and values would tell
        // nothing.
        ASSERT_TRUE(ado::toOdbcDialect(QString::fromUtf8(c.statement), postgres, parameters, out,
                                       values, error))
            << c.statement << error.toStdString();
        EXPECT_EQ(out.toStdString(), c.odbc);
        EXPECT_EQ(values, c.values) << c.statement;
    }

    // A source quoting with brackets or backticks keeps its own quotes; one minding no case
    // keeps "like".
    QString out, error;
    // The next two calls pass no parameters, so a colon inside a quoted name taken for a marker
    // would make them fail.
    std::vector<QVariant> values;
    ASSERT_TRUE(ado::toOdbcDialect("select [a]]b], [x:y] from t where n like 'a'",
                                   {QStringLiteral("["), QStringLiteral("]"), false}, {}, out,
                                   values, error));
    EXPECT_EQ(out, "select [a]]b], [x:y] from t where n like 'a'");
    ASSERT_TRUE(ado::toOdbcDialect("select `x:y` from [t]",
                                   {QStringLiteral("`"), QStringLiteral("`"), false}, {}, out,
                                   values, error));
    EXPECT_EQ(out, "select `x:y` from `t`");

    // A parameter without a value is refused.
    EXPECT_FALSE(ado::toOdbcDialect("select :missing", postgres, parameters, out, values, error));
    EXPECT_EQ(error, "No value given for one or more required parameters.");
    // Three markers for two parameters: the third finds nothing to take.
    EXPECT_FALSE(ado::toOdbcDialect("select ?, ?, ?", postgres, parameters, out, values, error));
}

TEST(SqlDialect, NamesAreQuotedWithTheClosingQuoteDoubledOrRefused) {
    struct Case {
        QString name, prefix, suffix;
        bool ok;
        QString quoted;
    };
    // Quotes let a name hold spaces or its own closing quote, which is doubled: a]b becomes
    // [a]]b]. Without quotes only a plain word passes, and empty names, line breaks and null
    // characters are refused even with them.
    const Case cases[] = {
        {"Order Lines", "[", "]", true, "[Order Lines]"},
        {"a]b", "[", "]", true, "[a]]b]"},
        {"x\"; drop table t; --", "\"", "\"", true, "\"x\"\"; drop table t; --\""},
        {"plain_name1", "", "", true, "plain_name1"},
        {"two words", "", "", false, ""},
        {"", "\"", "\"", false, ""},
        {"line\nbreak", "\"", "\"", false, ""},
        {QString("nul") + QChar(0), "[", "]", false, ""},
    };
    for (const Case &c : cases) {
        QString quoted, error;
        EXPECT_EQ(ado::quoteIdentifier(c.name, c.prefix, c.suffix, quoted, error), c.ok)
            << c.name.toStdString();
        if (c.ok)
            EXPECT_EQ(quoted, c.quoted);
        else
            EXPECT_FALSE(error.isEmpty());
    }
}

// In SQLite an explicit COLLATE on one operand decides the whole comparison, so marking the
// literal is enough. Sort keys have no literal, hence each key carries the clause, ahead of its
// asc, desc or nulls last.
TEST(SqlDialect, TextComparisonsAndSortKeysTakeTheTextCollation) {
    struct Case {
        const char *statement, *collated;
    };
    // Sort keys in subqueries and window definitions count too. A statement that changes rows is
    // left alone as a whole: with the delete inside "with", even the outer "order by n" gets
    // nothing.
    const Case cases[] = {
        {"select * from [T] where ([N] = 'zürich')",
         "select * from [T] where ([N] = 'zürich' COLLATE LWTEXT)"},
        {"select 1 where 'a'<>[N] and [N]>='b' or [N] != 'c'",
         "select 1 where 'a' COLLATE LWTEXT<>[N] and [N]>='b' COLLATE LWTEXT or [N] != 'c' "
         "COLLATE LWTEXT"},
        {"select * from t order by [N] ASC, \"A b\" desc nulls last, 2",
         "select * from t order by [N] COLLATE LWTEXT ASC, \"A b\" COLLATE LWTEXT desc nulls last, "
         "2 COLLATE LWTEXT"},
        {"select * from (select * from t order by a limit 3) order by lower(b), c; ",
         "select * from (select * from t order by a COLLATE LWTEXT limit 3) order by lower(b) "
         "COLLATE LWTEXT, c COLLATE LWTEXT; "},
        {"select row_number() over (order by a) from t",
         "select row_number() over (order by a COLLATE LWTEXT) from t"},
        // Their own collation, texts that are not compared, quoted look-alikes: unchanged.
        {"select * from t where n = 'a' collate nocase order by n collate binary",
         "select * from t where n = 'a' collate nocase order by n collate binary"},
        {"select 'x = ''order by'' y', [order by] from t where n like 'a%' and m in ('b')",
         "select 'x = ''order by'' y', [order by] from t where n like 'a%' and m in ('b')"},
        // Statements that change rows find the same rows as before.
        {"insert into t values ('a', 'b')", "insert into t values ('a', 'b')"},
        {"update t set n = 'b' where m = 'c'", "update t set n = 'b' where m = 'c'"},
        {"with d as (delete from t where n = 'a' returning *) select * from d order by n",
         "with d as (delete from t where n = 'a' returning *) select * from d order by n"},
        // Statements that define something never carry the collation into a schema.
        {"create view v as select * from t where n = 'a' order by n",
         "create view v as select * from t where n = 'a' order by n"},
        {"create table t (n text check (n <> ''))", "create table t (n text check (n <> ''))"},
        {"pragma table_info('t')", "pragma table_info('t')"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ado::withTextCollation(QString::fromUtf8(c.statement)).toStdString(), c.collated)
            << c.statement;
}
