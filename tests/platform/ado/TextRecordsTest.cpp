/*
 * Checks how delimited and fixed-width text files become rows that can be queried. The first tests
 * feed the record parser directly; schema.ini sections, single values and dates are then tried one
 * at a time. The tests that load files write them to a temporary folder, open it through a
 * Connection and read the rows back with a Recordset, so that parsing, type guessing and storing
 * work together. The loading test for dates takes its expected results from convertValue and
 * toIsoDateText, which earlier tests hold to literal values.
 */
#include "platform/ado/AdoTypes.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/FieldValues.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TextBackend.h"
#include "platform/ado/TextFileFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ado::TextFileFormat;
using ado::TextRecordParser;

namespace {
// Each record as its fields joined by "|", a field left empty without qualifiers as "~".
QStringList parse(const TextFileFormat &format, const std::vector<QStringView> &pieces,
                  std::vector<int32_t> widths = {}) {
    // The pieces may end anywhere, even inside a value, since the parser keeps its place from one
    // feed to the next. Widths matter to the fixed layout and stay empty for delimited text.
    QStringList records;
    TextRecordParser parser(format, std::move(widths));
    // Called once for each finished record. The second list tells an empty value from a missing
    // one: "" in the file counts as present, nothing between two commas does not.
    const TextRecordParser::Sink sink = [&](const std::vector<QString> &fields,
                                            const std::vector<bool> &present) {
        QStringList shown;
        for (size_t i = 0; i < fields.size(); ++i)
            shown << (present[i] ? fields[i] : QStringLiteral("~"));
        records << shown.join(QLatin1Char('|'));
        return true;
    };
    for (const QStringView piece : pieces) parser.feed(piece, sink);
    // The parser cannot know by itself that the text is over, so a last record without a line end
    // comes out only here, such as the one starting with 4 below.
    parser.finish(sink);
    return records;
}
} // namespace

TEST(TextRecords, FieldsAreTheSameWhereverTheTextIsCut) {
    // Spaces around Name and before an opening quote are dropped, and a comma or line break inside
    // quotes belongs to the value. The blank line is no record, while CRLF, LF and CR alone each
    // end one. In x"y" the quote follows other text and is an ordinary character. The comma at the
    // very end opens a third, empty field.
    const QString text = QStringLiteral("Id, Name ,Note\r\n"
                                        "1,  \"Ann \"\"A\"\", Jr\",a b\r\n"
                                        "\r\n"
                                        "2,,\"two\r\nlines\"\n"
                                        "3,\"\",x\"y\"\r"
                                        "4,last,");
    const QStringList expected = {"Id|Name|Note", "1|Ann \"A\", Jr|a b", "2|~|two\r\nlines",
                                  "3||x\"y\"", "4|last|~"};
    // With the default format the heading line comes out like any other record; the parser gives
    // it no special treatment.
    TextFileFormat format;
    ASSERT_EQ(parse(format, {text}), expected);
    // The first cut falls at every position, so it also splits a CRLF, a doubled quote and a
    // quoted line break. When both cuts are equal the middle piece is empty, which must change
    // nothing.
    for (qsizetype cut = 1; cut < text.size(); ++cut)
        for (qsizetype second = cut; second < text.size(); second += 7)
            ASSERT_EQ(parse(format, {QStringView(text).first(cut),
                                     QStringView(text).sliced(cut, second - cut),
                                     QStringView(text).sliced(second)}),
                      expected)
                << "cut at " << cut << " and " << second;

    // Two columns of three characters: "ab  cd" splits into "ab " and " cd", whose blanks are
    // dropped. The line "xy" ends before the second column, which counts as missing.
    format.layout = TextFileFormat::Fixed;
    EXPECT_EQ(parse(format, {u"ab  cd\n", u"xy"}, {3, 3}), QStringList({"ab|cd", "xy|~"}));
}

// A value or a record past its bound stops the reading where it is, saying which record and
// field: the records before it were given whole, nothing of it or after it is given, and a
// value at its bound is read whole.
TEST(TextRecords, AValueOrRecordPastItsBoundStopsTheReading) {
    using Overflow = TextRecordParser::Overflow;
    // The expected sizes below spell this constant out as 1048576, so a change of it has to be
    // made there too.
    constexpr qsizetype field = TextRecordParser::kMaxField;
    const QString atBound(field, QLatin1Char('x'));
    // Two of these make kMaxField + 2 characters while each stays well within the bound, so the
    // length has to be counted across pieces.
    const QString half(field / 2 + 1, QLatin1Char('x'));
    QString wide; // a record of values each within the bound, longer than a record may be
    // Runs kMaxRecord / field + 1 times, which makes the values together longer than kMaxRecord
    // although each has just the allowed length.
    for (qsizetype i = 0; i <= TextRecordParser::kMaxRecord / field; ++i)
        wide += atBound + QLatin1Char(',');
    TextFileFormat fixed;
    fixed.layout = TextFileFormat::Fixed;
    // The defaults describe a reading without overflow, so a case names only what differs. Records
    // are counted from 1, without blank lines, and fields from 0. The pieces are views, so the
    // strings built above must outlive the cases.
    struct Case {
        const char *name;
        std::vector<QStringView> pieces;
        TextFileFormat format = {};
        std::vector<int32_t> widths = {};
        QStringList records = {}; // "fields:size of the last"
        Overflow overflow = Overflow::None;
        qsizetype record = 0;
        size_t field = 0;
    };
    // In the doubled quote case the value is already full, and the one character the pair stands
    // for is too many. The fixed-width line has 1048576 + 3 characters; 2 go to the first column
    // and 1048577 remain for the second. Its width of 2097152 would hold them, so it is the bound
    // on values that stops the reading.
    const Case cases[] = {
        {.name = "quoted value fed in pieces",
         .pieces = {u"1,2\n\nA,\"", half, half, u"\"\n3,4\n"},
         .records = {"2:1"},
         .overflow = Overflow::Field,
         .record = 2,
         .field = 1},
        {.name = "doubled quote past the bound",
         .pieces = {u"\"", atBound, u"\"\"\"\n"},
         .overflow = Overflow::Field,
         .record = 1},
        {.name = "value at the bound",
         .pieces = {u"a,\"", atBound, u"\"\nb,c"},
         .records = {"2:1048576", "2:1"}},
        {.name = "record past the bound",
         .pieces = {u"1\n", wide, u"\n2\n"},
         .records = {"1:1"},
         .overflow = Overflow::Record,
         .record = 2,
         .field = 16},
        {.name = "fixed-width value past the bound",
         .pieces = {u"ab\n", atBound, u"xyz\n"},
         .format = fixed,
         .widths = {2, 2 * int32_t(field)},
         .records = {"2:0"},
         .overflow = Overflow::Field,
         .record = 2,
         .field = 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList records;
        TextRecordParser parser(c.format, c.widths);
        // Keeps only the number of fields and the size of the last, so a failure does not print a
        // million characters. Taking the last field relies on a record having at least one.
        const TextRecordParser::Sink sink = [&](const std::vector<QString> &fields,
                                                const std::vector<bool> &) {
            records << QString::number(fields.size()) + QLatin1Char(':') +
                           QString::number(fields.back().size());
            return true;
        };
        bool read = true;
        // Once feed returns false, no further piece is fed and finish is not called, so the
        // position checked below is where the reading first stopped.
        for (const QStringView piece : c.pieces) read = read && parser.feed(piece, sink);
        read = read && parser.finish(sink);
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(read, c.overflow == Overflow::None);
        EXPECT_EQ(parser.overflow(), c.overflow);
        if (c.overflow == Overflow::None) continue;
        EXPECT_EQ(parser.overflowRecord(), c.record);
        EXPECT_EQ(parser.overflowField(), c.field);
    }
}

// A file's section of schema.ini: a key written twice has its first value, whatever its case,
// a column key without "=" defines nothing, a value in quotes is the text inside them, and the
// columns are taken up to the limit given, one more refusing the section.
TEST(TextRecords, ASchemaSectionTakesFirstValuesAndColumnsUpToTheLimit) {
    // Only schema.ini is written. Neither a.csv nor b.csv exists, so these formats come from their
    // sections alone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile schema(dir.filePath("schema.ini"));
    ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
    // The section of other.csv stands first to show that its columns are not taken for a.csv.
    // Taking the outer quotes off the value of col1 leaves "Name A" Text Width 10, where the inner
    // quotes hold a name with a space together.
    schema.write("[other.csv]\r\nCol1=X Long\r\n"
                 "[a.csv]\r\nColNameHeader=True\r\ncolnameheader=False\r\nFormat=Delimited(;)\r\n"
                 "Col2=B Long\r\ncol1 = \"\"Name A\" Text Width 10\"\r\nCOL2=C Text\r\nCol3\r\n"
                 "[b.csv]\r\nCol1=A Text\r\nCol2=B Text\r\nCol3=C Text\r\n");
    // Closing writes out what is still buffered, before forFile reads the file by its path.
    schema.close();
    const TextFileFormat a = TextFileFormat::forFile(dir.filePath("a.csv"));
    EXPECT_TRUE(a.header);
    EXPECT_EQ(a.delimiter, QLatin1Char(';'));
    // Col2 and col1 are left, as COL2 repeats a key and Col3 has no value. They keep the order of
    // their lines, not of their numbers, so B comes first.
    ASSERT_EQ(a.columns.size(), 2u);
    EXPECT_EQ(a.columns[0].name, "B");
    EXPECT_EQ(a.columns[0].type, ado::adInteger);
    EXPECT_EQ(a.columns[1].name, "Name A");
    EXPECT_EQ(a.columns[1].width, 10);
    EXPECT_TRUE(a.problem.isEmpty());
    EXPECT_EQ(TextFileFormat::forFile(dir.filePath("b.csv"), 3).columns.size(), 3u);
    // The section has three columns: a limit of 3 just holds them, while 2 is exceeded and sets
    // the problem text, which names both file and limit.
    EXPECT_EQ(TextFileFormat::forFile(dir.filePath("b.csv"), 2).problem,
              "Too many fields defined: the section of 'b.csv' in schema.ini has more than the "
              "2 columns a table can have.");
}

TEST(TextRecords, ValuesReadAsTheirColumnsTypes) {
    // The cases refer to these formats without copying them, so they have to outlive the table.
    // The last one uses the comma for decimals and thousands alike, and there the decimal reading
    // wins: 1,5 is 1.5 and not 15.
    TextFileFormat dot, comma, same;
    comma.decimalSymbol = QLatin1Char(',');
    comma.thousandSymbol = QLatin1Char('.');
    same.decimalSymbol = same.thousandSymbol = QLatin1Char(',');
    struct Case {
        const char *text;
        int type;
        const TextFileFormat &format;
        QVariant expected;
    };
    // Text that does not fit its column gives Null: 2147483648 is one more than a 32-bit integer
    // holds, and 1.2.3 has two decimal points. Thousands symbols are dropped without checking for
    // groups of three, so 1.5 gives 15 where the dot is that symbol. Parentheses or a minus at the
    // end make a number negative.
    const Case cases[] = {
        {"42", ado::adInteger, dot, 42},
        {"-42", ado::adInteger, dot, -42},
        {"007", ado::adInteger, dot, 7},
        {"2147483648", ado::adInteger, dot, ado::null()},
        {"0.1", ado::adDouble, dot, 0.1},
        {"-12.125", ado::adDouble, dot, -12.125},
        {"1,234.5", ado::adDouble, dot, 1234.5},
        {"$5", ado::adCurrency, dot, 5.0},
        {"(5)", ado::adDouble, dot, -5.0},
        {"5-", ado::adDouble, dot, -5.0},
        {"1e3", ado::adDouble, dot, 1000.0},
        {"1.2.3", ado::adDouble, dot, ado::null()},
        {"-", ado::adDouble, dot, ado::null()},
        {"1,5", ado::adDouble, comma, 1.5},
        {"1.234,5", ado::adDouble, comma, 1234.5},
        {"1.5", ado::adDouble, comma, 15.0},
        {"1,5", ado::adDouble, same, 1.5},
        {"1/2/2024", ado::adDBTimeStamp, dot, QDateTime(QDate(2024, 1, 2), QTime(0, 0), Qt::UTC)},
        {"12/31/99", ado::adDBTimeStamp, dot, QDateTime(QDate(1999, 12, 31), QTime(0, 0), Qt::UTC)},
        {"2/30/2024", ado::adDBTimeStamp, dot, ado::null()},
        {"123/1/2024", ado::adDBTimeStamp, dot, ado::null()},
        {"1/2/2024 1:05 PM", ado::adDBTimeStamp, dot,
         QDateTime(QDate(2024, 1, 2), QTime(13, 5), Qt::UTC)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ado::TextBackend::convertValue(QString::fromUtf8(c.text), c.type, c.format),
                  c.expected)
            << c.text;
}

// A file's date pattern, such as the user's short date the text format dialog writes by default,
// fixes the order of the parts and what stands between them; a day, month, hour or minute may
// still be written with one digit or two, and a year with two or four.
TEST(TextRecords, ADatePatternFixesTheOrderNotTheNumberOfDigits) {
    struct Case {
        const char *pattern, *text;
        const char *expected; // as the database stores it, or "Null"
    };
    // The month is mm and the minute nn. Under dd/mm/yy the text 1/2/26 is the first of February,
    // where the default format would take the 1 for the month. A wrong order is not turned around:
    // 31/12/2026 under MM/dd/yyyy is Null, because there is no month 31. A three-digit year such
    // as 226 fails as well.
    const Case cases[] = {
        {"dd/mm/yy", "31/12/2026", "2026-12-31"},
        {"dd/mm/yy", "1/2/26", "2026-02-01"},
        {"dd/mm/yy", "01/02/1999", "1999-02-01"},
        {"MM/dd/yyyy", "1/2/2026", "2026-01-02"},
        {"MM/dd/yyyy", "12/31/99", "1999-12-31"},
        {"M/d/yy", "12/31/2026", "2026-12-31"},
        {"dd-mm-yy", "5-3-2026", "2026-03-05"},
        {"dd.mm.yyyy hh:nn", "1.2.2026 9:05", "2026-02-01 09:05:00"},
        {"d-mmm-yy", "01-Feb-2026", "2026-02-01"},
        // Another order or separator, or no such day, is still no date.
        {"dd/mm/yy", "31.12.2026", "Null"},
        {"dd/mm/yy", "2026/12/31", "Null"},
        {"MM/dd/yyyy", "31/12/2026", "Null"},
        {"dd/mm/yyyy", "31/02/2026", "Null"},
        {"dd/mm/yyyy", "1/2/226", "Null"},
    };
    for (const Case &c : cases) {
        TextFileFormat format;
        format.dateFormat = QString::fromLatin1(c.pattern);
        const QVariant value =
            ado::TextBackend::convertValue(QString::fromLatin1(c.text), ado::adDBTimeStamp, format);
        // Null is turned into the word the table uses before a date text is asked for.
        const QString read =
            ado::isNull(value) ? QStringLiteral("Null") : ado::toIsoDateText(value.toDateTime());
        EXPECT_EQ(read.toStdString(), c.expected) << c.pattern << ' ' << c.text;
    }
}

TEST(TextRecords, DatesWrittenAsTheDatabaseStoresThem) {
    struct Case {
        QDateTime value;
        const char *text;
    };
    // Years are filled up to four digits. Without that, year 99 would be written with two and
    // could be read back as 1999.
    const Case cases[] = {
        {QDateTime(QDate(99, 1, 2), QTime(0, 0), Qt::UTC), "0099-01-02"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58), Qt::UTC), "2024-12-31 23:59:58"},
        {QDateTime(QDate(9999, 1, 1), QTime(0, 0, 1), Qt::UTC), "9999-01-01 00:00:01"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ado::toIsoDateText(c.value), c.text);
        // Reading the text again must give the same value, so storing a date and loading it loses
        // nothing down to the second.
        EXPECT_EQ(ado::parseDateText(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

TEST(TextRecords, DatePartsAndDigitsAgreeWithTheDateTimeReading) {
    // Loading a file reads and writes its dates as parts and bytes; each must give what the
    // QDateTime functions give, invalid and unusual forms included.
    const char *texts[] = {
        "1/2/2024",
        "12/28/2024",
        "2/29/2024",
        "2/29/2023",
        "13/1/2024",
        "1/1/29",
        "1/1/30",
        "123/1/2024",
        "2024-01-02",
        "2024-02-30",
        "0099-01-02",
        "0000-01-01",
        "2024-1-2",
        "2024-01-02 03:04:05",
        "2024-01-02T23:59:59",
        "2024-01-02 24:00:00",
        "2024-01-02 3:04",
        "1/2/2024 1:05 PM",
        "1/2/2024 12:00 AM",
        "1/2/2024 13:05 PM",
        " 3/4/2024 ",
        "",
        "abc",
        "1/2",
    };
    for (const char *text : texts) {
        // Both functions get the trimmed text, so the row with blanks around 3/4/2024 tests the
        // date and not the handling of blanks.
        const QString t = QString::fromUtf8(text).trimmed();
        const QDateTime expected = ado::parseDateText(t);
        QDate date;
        QTime time;
        // The date and time are filled in through the arguments and are compared only when the
        // function returns true.
        const bool read = ado::parseDateParts(t, date, time);
        EXPECT_EQ(read, expected.isValid()) << text;
        if (read) {
            EXPECT_EQ(QDateTime(date, time, Qt::UTC), expected) << text;
        }
    }
    // Values at the edges: the first and last years of four digits, year 10000, a year before 1,
    // an invalid date, and a time of five milliseconds, where both writers must agree on whether
    // there is a time to show.
    const struct {
        QDate date;
        QTime time;
    } values[] = {
        {QDate(2024, 12, 31), QTime(0, 0)},     {QDate(2024, 1, 2), QTime(13, 5, 9)},
        {QDate(1, 1, 1), QTime(0, 0, 1)},       {QDate(9999, 12, 31), QTime(23, 59, 59)},
        {QDate(2024, 1, 2), QTime(0, 0, 0, 5)}, {QDate(10000, 1, 1), QTime(0, 0)},
        {QDate(-5, 3, 1), QTime(0, 0)},         {QDate(), QTime(0, 0)},
    };
    for (const auto &v : values) {
        // The longest form takes 10 bytes for the date, 1 for the blank and 8 for the time. That
        // leaves no room for a terminating zero, so the text has to be built with the length
        // returned.
        char bytes[19];
        const qsizetype n = ado::writeIsoDate(v.date, v.time, bytes);
        const QString general = ado::toIsoDateText(QDateTime(v.date, v.time, Qt::UTC));
        // Outside the years 1 to 9999 no length above zero may come back, and the buffer is not
        // read.
        const bool fourDigits = v.date.isValid() && v.date.year() >= 1 && v.date.year() <= 9999;
        EXPECT_EQ(n > 0, fourDigits) << general.toStdString();
        if (n > 0) {
            EXPECT_EQ(QString::fromLatin1(bytes, n), general);
        }
    }
}

TEST(TextRecords, DatesOfAFileAreStoredAsTheirValuesWouldBe) {
    // The dates of a loaded file, with the column's type given and guessed, read back and as
    // the database holds them: what convertValue reads and toIsoDateText writes, or Null.
    const char *dates[] = {"1/2/2024",   "12/28/2024",          "2/29/2024",
                           "12/31/99",   "2024-01-02 03:04:05", "1/2/2024 1:05 PM",
                           "0099-01-02", "2024-01-02T23:59:59", "2024-1-2"};
    const char *notDates[] = {"2/30/2024", "13/1/2024", "2024-02-30", "soon"};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is closed, and so written out, when f goes out of scope. A failed ASSERT leaves
    // only this lambda; the test itself goes on.
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Each list of texts follows its file row by row, because the rows are later compared by
    // position.
    QByteArray given = "D\r\n", guessed = "D\r\n";
    QStringList givenTexts, guessedTexts;
    for (const char *d : dates) {
        given += QByteArray(d) + "\r\n";
        guessed += QByteArray(d) + "\r\n";
        givenTexts << QString::fromUtf8(d);
        guessedTexts << QString::fromUtf8(d);
    }
    // These go only into the file whose column type is given. The other holds nothing but dates,
    // and with no section in schema.ini its type must be found from the values.
    for (const char *d : notDates) {
        given += QByteArray(d) + "\r\n";
        givenTexts << QString::fromUtf8(d);
    }
    // A date in the file's own pattern, and one that does not match it.
    write("schema.ini", "[given.txt]\nColNameHeader=True\nCol1=D DateTime\n"
                        "[pattern.txt]\nColNameHeader=True\nDateTimeFormat=dd.mm.yyyy hh:nn\n"
                        "Col1=D DateTime\n");
    write("given.txt", given);
    write("guessed.txt", guessed);
    write("pattern.txt", "D\r\n13.05.2024 09:15\r\n5/13/2024\r\n01.01.2025 00:00\r\n");
    // The same rows as in pattern.txt. The middle one does not fit dd.mm.yyyy and becomes Null;
    // the last is at midnight and is stored as 2025-01-01 alone.
    const QStringList patternTexts = {"13.05.2024 09:15", "5/13/2024", "01.01.2025 00:00"};

    // DBQ names the folder, and each file in it is queried as a table under its file name.
    auto connection = std::make_shared<ado::Connection>();
    connection->setConnectionString(
        "Provider=MSDASQL.1;Extended Properties=\"DBQ=" + dir.path() +
        ";Driver={Microsoft Text Driver (*.txt; *.csv)};Extensions=txt;\"");
    ASSERT_TRUE(connection->open()) << connection->lastError().toStdString();
    const struct {
        const char *file;
        const QStringList &texts;
    } files[] = {
        {"given.txt", givenTexts}, {"guessed.txt", guessedTexts}, {"pattern.txt", patternTexts}};
    for (const auto &f : files) {
        // Comes from the same schema.ini as the loaded table, so convertValue below follows the
        // pattern of pattern.txt too.
        const TextFileFormat format = TextFileFormat::forFile(dir.filePath(f.file));
        ado::Command command;
        command.activeConnection = connection;
        // The two extra columns look behind the date type: typeof gives SQLite's storage class,
        // and joining an empty text gives the stored characters as they are.
        command.commandText =
            QStringLiteral("select D, typeof(D) as Kind, D || '' as Raw from [%1]")
                .arg(QString::fromLatin1(f.file));
        command.commandType = ado::adCmdText;
        ado::Recordset rows;
        ASSERT_TRUE(rows.open(command, ado::adOpenStatic, ado::adLockReadOnly))
            << f.file << ": " << rows.lastError().toStdString();
        EXPECT_EQ(rows.fieldInfo(0).type, ado::adDBTimeStamp) << f.file;
        qsizetype i = 0;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++i) {
            // Stops before the list is read past its end, should the table hold more rows than the
            // file.
            ASSERT_LT(i, f.texts.size()) << f.file;
            const QString &text = f.texts[i];
            const QVariant expected =
                ado::TextBackend::convertValue(text, ado::adDBTimeStamp, format);
            EXPECT_EQ(rows.value(0), expected) << f.file << ": " << text.toStdString();
            // A text that is no date must be stored as a real null and not as the text it had in
            // the file.
            if (ado::isNull(expected)) {
                EXPECT_EQ(rows.value(1).toString(), "null") << text.toStdString();
            } else {
                EXPECT_EQ(rows.value(1).toString(), "text") << text.toStdString();
                EXPECT_EQ(rows.value(2).toString(), ado::toIsoDateText(expected.toDateTime()))
                    << text.toStdString();
            }
        }
        // Finds rows lost at the end, which the loop alone would let pass.
        EXPECT_EQ(i, f.texts.size()) << f.file;
    }
}

TEST(TextRecords, EveryRowOfAFileIsLoadedInItsOrder) {
    // Rows are stored in batches: files of one row, and of rows just under, at and over a few
    // batches, read back whole and in order, a missing or empty value Null.
    const int counts[] = {1, 15, 16, 17, 33, 50};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Days stop at 28, so the date exists in every month: row 13 gives 14 February.
    const auto dateOf = [](int i) { return QDate(2024, 1 + i % 12, 1 + i % 28); };
    for (const int count : counts) {
        QFile f(dir.filePath(QStringLiteral("r%1.csv").arg(count)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Id,Name,Price,Added\r\n");
        // Row 1 has all four values, so even the file with a single row shows the type of each
        // column. It reads 1,"Name 1",0.5,2/2/2024.
        for (int i = 1; i <= count; ++i) {
            QByteArray line = QByteArray::number(i) + ",\"Name " + QByteArray::number(i) + "\"";
            // Every fifth row ends after the name, so its last two fields are missing and not just
            // empty. In the others each third row has an empty price and each fourth an empty
            // date; row 12 has both.
            if (i % 5 != 0) {
                const QDate d = dateOf(i);
                line += "," + (i % 3 == 0 ? QByteArray() : QByteArray::number(i * 0.5)) + "," +
                        (i % 4 == 0 ? QByteArray()
                                    : QByteArray::number(d.month()) + "/" +
                                          QByteArray::number(d.day()) + "/2024");
            }
            f.write(line + "\r\n");
        }
    }
    // Values so long that a batch is written before it is full.
    const auto longText = [](int i) { return QString(200000 + i, QChar(u'a' + i)); };
    {
        // The block closes the file before the query below reads it. Length and letter both differ
        // from row to row, so rows that change places or lose their ends show up.
        QFile f(dir.filePath(QStringLiteral("long.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Id,Note\r\n");
        for (int i = 1; i <= 12; ++i)
            f.write(QByteArray::number(i) + "," + longText(i).toLatin1() + "\r\n");
    }
    auto connection = std::make_shared<ado::Connection>();
    connection->setConnectionString(
        "Provider=MSDASQL.1;Extended Properties=\"DBQ=" + dir.path() +
        ";Driver={Microsoft Text Driver (*.txt; *.csv)};Extensions=csv;\"");
    ASSERT_TRUE(connection->open()) << connection->lastError().toStdString();
    for (const int count : counts) {
        ado::Command command;
        command.activeConnection = connection;
        command.commandText = QStringLiteral("select * from [r%1.csv]").arg(count);
        command.commandType = ado::adCmdText;
        ado::Recordset rows;
        ASSERT_TRUE(rows.open(command, ado::adOpenStatic, ado::adLockReadOnly))
            << count << ": " << rows.lastError().toStdString();
        EXPECT_EQ(rows.fieldInfo(3).type, ado::adDBTimeStamp);
        int i = 0;
        // No "order by" is given, so the rows must come back in the order of the file for the
        // counter to match the Id.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            ++i;
            ASSERT_LE(i, count);
            EXPECT_EQ(rows.value(0), QVariant(i)) << count;
            EXPECT_EQ(rows.value(1), QVariant(QStringLiteral("Name %1").arg(i))) << count;
            // Repeats the conditions used when the lines were written; the two places have to
            // change together.
            const bool noPrice = i % 5 == 0 || i % 3 == 0, noDate = i % 5 == 0 || i % 4 == 0;
            EXPECT_EQ(rows.value(2), noPrice ? ado::null() : QVariant(i * 0.5))
                << count << " " << i;
            EXPECT_EQ(rows.value(3),
                      noDate ? ado::null() : QVariant(QDateTime(dateOf(i), QTime(0, 0), Qt::UTC)))
                << count << " " << i;
        }
        // The ASSERT in the loop catches extra rows, this check missing ones.
        EXPECT_EQ(i, count);
    }

    // The file of values so long that a batch is written before it is full.
    ado::Command command;
    command.activeConnection = connection;
    command.commandText = QStringLiteral("select * from [long.csv]");
    command.commandType = ado::adCmdText;
    ado::Recordset rows;
    ASSERT_TRUE(rows.open(command, ado::adOpenStatic, ado::adLockReadOnly))
        << rows.lastError().toStdString();
    int i = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        ++i;
        ASSERT_LE(i, 12);
        EXPECT_EQ(rows.value(0), QVariant(i));
        // Compared inside EXPECT_TRUE, so a failure prints the row number and not two texts of
        // 200,000 characters.
        EXPECT_TRUE(rows.value(1).toString() == longText(i)) << i;
    }
    EXPECT_EQ(i, 12);
}
