/*
 * Checks reading and writing of dBase and FoxPro tables on files built byte by byte in a temporary
 * folder. dbfFile and fptFile lay out the table and memo bytes, the fixture writes them to disk,
 * and a connection then opens them and is compared through its table list, field types and walked
 * rows. Written changes are checked three ways: in the raw bytes, through a second connection and
 * through shapelib's command line tools, which therefore have to be installed. Records are passed
 * as ready-made bytes, so their widths must agree with the column list.
 */
#include "FileSourceFixture.h"

#include "WaitBounds.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

using namespace dbtest;

namespace {
// A table file written byte by byte, as the dBase and FoxPro formats lay it out.
struct DbfColumn {
    // At most ten characters: the name is copied without a length check, and byte 11 of the
    // descriptor is then overwritten by the type.
    const char *name;
    char type;
    // Width in bytes within a record. The descriptor stores it in a single byte, so it cannot
    // exceed 255.
    int length;
    int decimals = 0;
    int flags = 0; // Visual FoxPro: 2 nullable, 4 binary
};

// Builds the header, a 32-byte descriptor per column, the 0x0D terminator, the records and the end
// mark. A record starts with its deletion flag, a space or '*', followed by the columns without
// separators.
QByteArray dbfFile(unsigned char version, const std::vector<DbfColumn> &columns,
                   const std::vector<QByteArray> &records, unsigned char codePage = 0x03,
                   unsigned char tableFlags = 0) {
    const bool vfp = version == 0x30 || version == 0x31;
    // Starts at 1 for the deletion flag. The six columns of the people table, 10+5+8+8+1+10, make
    // a record of 43 bytes.
    int recordLength = 1;
    for (const auto &c : columns) recordLength += c.length;
    // Six dBase columns give 32 + 192 + 1 = 225, the offset that the in-place test relies on.
    // Visual FoxPro tables carry 263 more bytes after the terminator, which have to be counted
    // here and written below.
    const int headerLength = 32 + 32 * int(columns.size()) + 1 + (vfp ? 263 : 0);
    QByteArray out(32, '\0');
    auto *h = reinterpret_cast<uchar *>(out.data());
    h[0] = version;
    // Bytes 1 to 3 are the date of the last update, with the year counted from 1900.
    h[1] = 124;
    h[2] = 5;
    h[3] = 6;
    qToLittleEndian<quint32>(quint32(records.size()), h + 4);
    qToLittleEndian<quint16>(quint16(headerLength), h + 8);
    qToLittleEndian<quint16>(quint16(recordLength), h + 10);
    h[28] = tableFlags;
    h[29] = codePage;
    // The first column lies behind the deletion flag, so offsets start at 1 and grow by each
    // column's width.
    int offset = 1;
    for (const auto &c : columns) {
        QByteArray d(32, '\0');
        memcpy(d.data(), c.name, strlen(c.name));
        d[11] = c.type;
        qToLittleEndian<quint32>(quint32(offset), reinterpret_cast<uchar *>(d.data()) + 12);
        d[16] = char(c.length);
        d[17] = char(c.decimals);
        d[18] = char(c.flags);
        out += d;
        offset += c.length;
    }
    out += '\x0D';
    if (vfp) out += QByteArray(263, '\0');
    for (const QByteArray &r : records) {
        // A wrong width is reported but the bytes are still added, so the records after it would
        // be read shifted. Look at this message first when later checks fail.
        EXPECT_EQ(r.size(), recordLength) << r.toStdString();
        out += r;
    }
    out += '\x1A';
    return out;
}

QByteArray le32(qint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, reinterpret_cast<uchar *>(b.data()));
    return b;
}
QByteArray le64(qint64 v) {
    QByteArray b(8, '\0');
    qToLittleEndian<qint64>(v, reinterpret_cast<uchar *>(b.data()));
    return b;
}
QByteArray leDouble(double v) {
    QByteArray b(8, '\0');
    qToLittleEndian<double>(v, reinterpret_cast<uchar *>(b.data()));
    return b;
}

// A FoxPro memo file: blocks of 64 bytes, each memo a type, a length and its bytes.
QByteArray fptFile(const std::vector<std::pair<int, QByteArray>> &memos) {
    // The 512 header bytes fill eight blocks of 64, so the first memo is block 8. Records refer to
    // memos by these block numbers.
    QByteArray out(512, '\0');
    for (const auto &[type, data] : memos) {
        QByteArray block(8, '\0');
        // Memo files store their numbers with the high byte first, unlike the table file.
        qToBigEndian<quint32>(quint32(type), reinterpret_cast<uchar *>(block.data()));
        qToBigEndian<quint32>(quint32(data.size()), reinterpret_cast<uchar *>(block.data()) + 4);
        block += data;
        // Rounds up to whole blocks so that the next memo starts on a boundary: 8 + 11 bytes
        // become 64, and so do 8 + 48.
        block.resize((block.size() + 63) / 64 * 64, '\0');
        out += block;
    }
    // The number of the next free block, taken from the final size: two one-block memos give 640 /
    // 64 = 10.
    qToBigEndian<quint32>(quint32(out.size() / 64), reinterpret_cast<uchar *>(out.data()));
    qToBigEndian<quint16>(64, reinterpret_cast<uchar *>(out.data()) + 6);
    return out;
}

// What shapelib's dbfdump reads from the file, one field a line.
QString dbfdump(const QString &path) {
    QProcess p;
    p.start(QStringLiteral("dbfdump"), {QStringLiteral("-m"), path});
    // If the program cannot run or is too slow, the text stays empty or incomplete and the
    // caller's contains checks fail; no error is raised here.
    p.waitForFinished(lwtest::kProgramWaitMs);
    return QString::fromLatin1(p.readAllStandardOutput());
}

class DbfDataSourceTest : public DatabaseTest {
protected:
    // Everything goes into the test's one folder, so a memo file lies beside the table with the
    // same base name.
    QString file(const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeFile(path, bytes);
        return path;
    }
    QString dbaseWithMemo() {
        QByteArray memo(512, '\0');
        memo[0] = 3; // next free block
        // Two 0x1A bytes end a memo text. Padding to 512 makes the next memo start at block 2, the
        // number stored in Bob's record.
        QByteArray first = "Likes tea\x1A\x1A";
        first.resize(512, '\0');
        // Longer than one 512-byte block, so the reader has to go on into the following block to
        // find the end.
        QByteArray second = QByteArray(600, 'x') + "\x1A\x1A";
        memo += first + second;
        file("people.dbt", memo);
        // The four records differ on purpose: Müller is complete, Gone is marked deleted by '*',
        // Bob has an undecided '?' as logical value, and Cy has blank numbers and a blank date.
        // The blanks and the '?' must read as null, not as zero or false.
        return file(
            "people.dbf",
            dbfFile(
                0x83,
                {{"NAME", 'C', 10},
                 {"QTY", 'N', 5},
                 {"PRICE", 'N', 8, 2},
                 {"BORN", 'D', 8},
                 {"OK", 'L', 1},
                 {"NOTES", 'M', 10}},
                {QByteArray(" M\xFCller    ") + "    3    2.50" + "20200102" + "T" + "         1",
                 QByteArray("*Gone      ") + "    9    9.99" + "        " + "F" + "          ",
                 QByteArray(" Bob       ") + "   12   10.00" + "19991231" + "?" + "         2",
                 QByteArray(" Cy        ") + "     " + "        " + "        " + "N" +
                     "          "}));
    }
    clsDBConnection connection;
};
} // namespace

TEST_F(DbfDataSourceTest, DbaseThreeTableWithMemoFile) {
    const QString path = dbaseWithMemo();
    ASSERT_TRUE(connection.openConnection(dbaseAddress(path)))
        << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(connection.getTableList(), QStringList{"people"});
    // The number after each name is the data type code. A number column is 5 here even without
    // decimals, and a character column is 200.
    EXPECT_EQ(fieldTypes(connection, "people"),
              QStringList({"NAME:200", "QTY:5", "PRICE:5", "BORN:133", "OK:11", "NOTES:201"}));
    // The deleted record's price of 9.99 would pass the condition, so its absence shows that the
    // flag is respected. Cy's blank price does not pass.
    const QStringList rows =
        walk(connection, "people",
             "select NAME, QTY, BORN, OK, NOTES from [people] where PRICE > 1 order by QTY desc");
    ASSERT_EQ(rows.size(), 2) << "the deleted record is left out";
    EXPECT_EQ(rows[0], "Bob|12|1999-12-31|<null>|" + QString(600, 'x'));
    EXPECT_EQ(rows[1], QString::fromUtf8("Müller|3|2020-01-02|true|Likes tea"));
    EXPECT_EQ(walk(connection, "people", "select NAME from [people] where QTY is null"),
              QStringList{"Cy"});

    // shapelib reads the same records (the deleted one included, as it does not skip them).
    const QString dump = dbfdump(path);
    EXPECT_TRUE(dump.contains(QStringLiteral("NAME: M\xFCller"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QRegularExpression("PRICE: +10.00"))) << dump.toStdString();
}

TEST_F(DbfDataSourceTest, ChangesAreWrittenInPlaceAndAddedRecordsAppended) {
    const QString path = dbaseWithMemo();
    const qint64 sizeBefore = QFileInfo(path).size();
    ASSERT_TRUE(connection.openConnection(dbaseAddress(path)));
    auto rows = connection.getDBRecordsetForTable("people");
    ASSERT_TRUE(rows);
    auto &rowset = *rows->getRecordset();
    rowset.moveFirst();
    // Fields are counted from 0 here, in the order of the column list.
    ASSERT_TRUE(rowset.setValue(1, 4)); // Müller's QTY
    ASSERT_TRUE(rowset.update()) << rowset.lastError().toStdString();
    EXPECT_EQ(QFileInfo(path).size(), sizeBefore) << "a change rewrites its own record only";
    // The 11 is the deletion flag plus the ten bytes of NAME. The new value is right-aligned over
    // the full width of five, so no byte of the old number remains.
    EXPECT_EQ(readFile(path).mid(225 + 11, 5), "    4")
        << "record 1 starts after the 225 header bytes";

    // QTY, BORN and OK are left unset, and the later walk expects QTY to be null. The new note
    // must also reach the memo file.
    ASSERT_TRUE(rowset.addNew());
    ASSERT_TRUE(rowset.setValue(0, QStringLiteral("Dee")));
    ASSERT_TRUE(rowset.setValue(2, 1.5));
    ASSERT_TRUE(rowset.setValue(5, QStringLiteral("A new note")));
    ASSERT_TRUE(rowset.update()) << rowset.lastError().toStdString();
    rowset.moveFirst();
    // Two steps from Müller lead past Bob to Cy, because the deleted record is not counted as a
    // position.
    rowset.move(2, ado::adBookmarkCurrent); // Cy
    ASSERT_TRUE(rowset.deleteCurrent()) << rowset.lastError().toStdString();
    const QByteArray bytes = readFile(path);
    // Deleting only marks the record, so Cy still counts: four original records and the added one
    // make 5. The file grows by exactly one 43-byte record, and the end mark moves behind it.
    EXPECT_EQ(qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData()) + 4),
              5u);
    EXPECT_EQ(bytes.size(), sizeBefore + 43);
    EXPECT_EQ(bytes.back(), '\x1A');

    // Read back through a new connection and through shapelib.
    clsDBConnection again;
    ASSERT_TRUE(again.openConnection(dbaseAddress(path)));
    // Cy is missing now, Dee's unset quantity is null, and Bob's long memo is unchanged by the
    // note that was added.
    EXPECT_EQ(walk(again, "people", "select NAME, QTY, PRICE, NOTES from [people] order by NAME"),
              QStringList({"Bob|12|10|" + QString(600, 'x'), "Dee|<null>|1.5|A new note",
                           QString::fromUtf8("Müller|4|2.5|Likes tea")}));
    const QString dump = dbfdump(path);
    EXPECT_TRUE(dump.contains(QStringLiteral("NAME: Dee"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QRegularExpression("PRICE: +1.50"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QRegularExpression("QTY: +4\n"))) << dump.toStdString();
}

TEST_F(DbfDataSourceTest, TableMadeByShapelibReadsBack) {
    const QString stem = dir.filePath("made");
    // execute returns the exit code, or a negative value if the program cannot be started, so a
    // missing tool fails the test here.
    ASSERT_EQ(QProcess::execute("dbfcreate", {stem, "-s", "CITY", "12", "-n", "POP", "9", "0"}), 0);
    ASSERT_EQ(QProcess::execute("dbfadd", {stem, "Oslo", "709000"}), 0);
    ASSERT_EQ(QProcess::execute("dbfadd", {stem, "Rome", "2873000"}), 0);
    ASSERT_TRUE(connection.openConnection(dbaseAddress(stem + ".dbf")));
    EXPECT_EQ(fieldTypes(connection, "made"), QStringList({"CITY:200", "POP:5"}));
    EXPECT_EQ(walk(connection, "made", "select * from [made] where POP > 1000000"),
              QStringList{"Rome|2873000"});
}

TEST_F(DbfDataSourceTest, FoxProTableWithFptMemoAndGeneralField) {
    // The signature contains 0x1A, the byte that ends a dBase memo. FoxPro memos have a stored
    // length, so the picture must come back with all 48 bytes.
    const QByteArray picture = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(40, '\x07');
    file("parts.fpt", fptFile({{1, "Steel, 4 mm"}, {2, picture}}));
    // Bolt refers to blocks 8 and 9, where fptFile places the two memos. Nut's blank references
    // must read as null.
    const QString path =
        file("parts.dbf", dbfFile(0xF5, {{"PART", 'C', 6}, {"NOTE", 'M', 10}, {"PIC", 'G', 10}},
                                  {QByteArray(" Bolt  ") + "         8" + "         9",
                                   QByteArray(" Nut   ") + "          " + "          "}));
    ASSERT_TRUE(connection.openConnection(fileAddress(5, path)))
        << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(connection.getTableList(), QStringList{"parts"});
    // Character columns are 129 through this source type, while the dBase test above gets 200 for
    // the same column letter.
    EXPECT_EQ(fieldTypes(connection, "parts"), QStringList({"PART:129", "NOTE:201", "PIC:205"}));
    EXPECT_EQ(walk(connection, "parts", "select * from [parts] order by PART"),
              QStringList({"Bolt|Steel, 4 mm|<48 bytes>", "Nut|<null>|<null>"}));
    auto rows = connection.getDBRecordsetForTable("parts");
    ASSERT_TRUE(rows);
    rows->setRecordPosition(1);
    EXPECT_EQ(rows->getFieldValue(QStringLiteral("PIC")).toByteArray(), picture);
}

TEST_F(DbfDataSourceTest, VisualFoxProTableOfAContainer) {
    // The container is a table of its own objects; "items" is its one table.
    const QByteArray name = QByteArray("items").leftJustified(20, ' ');
    const QByteArray table = QByteArray("Table").leftJustified(10, ' ');
    // A memo file with a header and no memos. The container's records all refer to block 0,
    // meaning no memo.
    file("shop.dct", fptFile({}));
    // Object 2 is the table to be found. Object 3 is also a table, but its record is deleted, so
    // "dropped" must not be listed.
    const QString dbc = file(
        "shop.dbc",
        dbfFile(0x30,
                {{"OBJECTID", 'I', 4},
                 {"OBJECTTYPE", 'C', 10},
                 {"OBJECTNAME", 'C', 20},
                 {"PROPERTY", 'M', 4, 0, 4}},
                {" " + le32(1) + QByteArray("Database").leftJustified(10, ' ') +
                     QByteArray("Database").leftJustified(20, ' ') + le32(0),
                 " " + le32(2) + table + name + le32(0),
                 "*" + le32(3) + table + QByteArray("dropped").leftJustified(20, ' ') + le32(0)},
                0x03, 0x07));
    const QDate day(2024, 2, 29);
    // The file name is in capitals while the container says "items", so the table must be found
    // regardless of letter case. Gadget's zero day and time read as null, and the lowest bit of
    // its _NullFlags byte makes QTY, the one nullable column, null.
    file("ITEMS.DBF",
         dbfFile(0x30,
                 {{"ID", 'I', 4},
                  {"NAME", 'C', 8},
                  {"PRICE", 'Y', 8},
                  {"STAMP", 'T', 8},
                  {"WEIGHT", 'B', 8},
                  {"QTY", 'N', 4, 0, 2},
                  {"_NullFlags", '0', 1}},
                 {" " + le32(7) + "Widget  " + le64(123456) + le32(qint32(day.toJulianDay())) +
                      le32(13 * 3600000) + leDouble(0.25) + "  12" + QByteArray(1, '\0'),
                  " " + le32(8) + "Gadget  " + le64(-5000) + le32(0) + le32(0) + leDouble(2) +
                      "    " + QByteArray(1, '\x01')},
                 0x03, 0x01));
    ASSERT_TRUE(connection.openConnection(fileAddress(5, dbc)))
        << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(connection.getTableList(), QStringList{"items"});
    // _NullFlags is a helper column and must not appear among the fields. QTY is 131 here, where
    // the dBase test gets 5 for a number column.
    EXPECT_EQ(fieldTypes(connection, "items"),
              QStringList({"ID:3", "NAME:129", "PRICE:6", "STAMP:135", "WEIGHT:5", "QTY:131"}));
    // Widget is chosen by its weight of 0.25 and Gadget by its null quantity; a weight of 2 alone
    // would leave it out.
    EXPECT_EQ(
        walk(connection, "items",
             "select ID, NAME, PRICE, STAMP, WEIGHT, QTY from [items] "
             "where WEIGHT < 1 or QTY is null order by ID desc"),
        QStringList({"8|Gadget|-0.5|<null>|2|<null>", "7|Widget|12.3456|2024-02-29|0.25|12"}));
}

// The code page byte of the header tells how texts are read and written back.
TEST_F(DbfDataSourceTest, TextsAreReadAndWrittenInTheTablesCodePage) {
    struct Case {
        const char *name;
        unsigned char mark;
        // The text's bytes in the code page that mark selects; text holds the same characters in
        // UTF-8.
        QByteArray stored;
        const char *text;
    };
    const Case cases[] = {
        {"mac.dbf", 0x04, "Caf\x8E \xA5", "Café •"},             // Macintosh
        {"dos.dbf", 0x65, "\x8C\xAE\xE1\xAA\xA2\xA0", "Москва"}, // DOS Russian
        {"win.dbf", 0xC8, "\xA3\xF3\x64\x9F", "Łódź"},           // Windows Central European
        {"ansi.dbf", 0x03, "M\xFCller \x80", "Müller €"},        // Windows Latin
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name, dbfFile(0x03, {{"CITY", 'C', 10}},
                                                  {" " + c.stored.leftJustified(10, ' ')}, c.mark));
        ASSERT_TRUE(connection.openConnection(dbaseAddress(path)));
        // Removes ".dbf", because a table is addressed by its file's base name.
        const QString table = QString::fromLatin1(c.name).chopped(4);
        EXPECT_EQ(walk(connection, table, ""), QStringList{QString::fromUtf8(c.text)});
        auto rows = connection.getDBRecordsetForTable(table);
        ASSERT_TRUE(rows);
        // The exclamation mark is the same byte in these code pages, so the file must hold the
        // stored bytes followed by it. With it, the longest text here still fits the ten-byte
        // column.
        QVariantList again{QString::fromUtf8(c.text) + "!"};
        ASSERT_TRUE(rows->editRecord(1, {"CITY"}, again)) << rows->readErrorMessage().toStdString();
        EXPECT_TRUE(readFile(path).contains(" " + c.stored + "!")) << "as the code page writes it";
        // The fixture's connection is opened again for the next file in the loop.
        connection.closeConnection();
    }
}

TEST_F(DbfDataSourceTest, DamagedFilesAreRefusedWithAMessage) {
    // Four bytes are less than the 32-byte header, so not even the column list can be read.
    const QString path = file("bad.dbf", QByteArray("\x03\x01\x02\x03", 4));
    ASSERT_TRUE(connection.openConnection(dbaseAddress(path)))
        << "the folder opens; its tables are read when used";
    // walk returns a failure as a row that starts with "error: ". Asking for value(0) gives an
    // empty string if there are no rows, so the check fails without reading outside the list.
    EXPECT_TRUE(
        walk(connection, "bad", "select * from [bad]")
            .value(0)
            .startsWith(QStringLiteral("error: External table is not in the expected format.")));

    // A table cut short, and one whose memo file is gone, give no records at all: what is left
    // would print as if it were everything.
    QByteArray whole = dbfFile(0x03, {{"NAME", 'C', 4}}, {" Ann ", " Bob ", " Cy  "});
    // Six bytes are the end mark and one complete five-byte record. The header still announces 3
    // records while 2 remain, which the message repeats.
    file("short.dbf", whole.left(whole.size() - 6));
    file("whole.dbf", whole);
    // The record refers to memo block 1, but no notes.dbt is written.
    file("notes.dbf", dbfFile(0x83, {{"NAME", 'C', 4}, {"NOTE", 'M', 10}}, {" Ann          1"}));
    clsDBConnection again; // the folder's tables as they are now
    ASSERT_TRUE(again.openConnection(dbaseAddress(dir.filePath("whole.dbf"))));
    EXPECT_EQ(walk(again, "short", "select * from [short]"),
              QStringList{"error: The table file '" + dir.filePath("short.dbf") +
                          "' is damaged: it holds 2 of its 3 records."});
    // The intact table in the same folder still reads in full, so damage to one table does not
    // block its neighbours.
    EXPECT_EQ(walk(again, "whole", "select * from [whole]"), (QStringList{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(
        walk(again, "notes", "select * from [notes]"),
        QStringList{"error: The memo file of '" + dir.filePath("notes.dbf") + "' is missing."});
}

// A whole number of a number column that a double cannot hold exactly (an SSCC, an article
// number) is read with every digit, as a label prints it; other numbers read as before.
TEST_F(DbfDataSourceTest, WholeNumbersOfNumberColumnsKeepEveryDigit) {
    // Numbers are stored as right-aligned text. The leading space is the deletion flag, giving 1 +
    // 20 + 8 = 29 bytes.
    const auto record = [](const QByteArray &sscc, const QByteArray &kg) {
        return ' ' + sscc.rightJustified(20, ' ') + kg.rightJustified(8, ' ');
    };
    // 9007199254740993 is 2^53 + 1, which a double would turn into ...992. The first number is
    // written with leading zeros that must not appear in the value read, and 3.00 must still read
    // as 3.
    const QString path =
        file("pallets.dbf", dbfFile(0x03, {{"SSCC", 'N', 20}, {"KG", 'N', 8, 2}},
                                    {record("00340123450000000018", "12.50"),
                                     record("-9007199254740993", "3.00"), record("12", "0.25")}));
    ASSERT_TRUE(connection.openConnection(dbaseAddress(path)))
        << connection.peekErrorMessage().toStdString();
    auto rows = connection.getDBRecordsetForTable("pallets");
    ASSERT_TRUE(rows);
    expectPalletsReadWhole(*rows, "KG");
}
