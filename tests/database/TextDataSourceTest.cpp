#include "FileSourceFixture.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>
#include <sys/stat.h>

using namespace dbtest;

namespace {
class TextDataSourceTest : public DatabaseTest {
protected:
    QString file(const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeFile(path, bytes);
        return path;
    }
    void open(const QString &path) {
        ASSERT_TRUE(connection.openConnection(textAddress(path)))
            << connection.peekErrorMessage().toStdString();
    }
    clsDBConnection connection;
};
} // namespace

TEST_F(TextDataSourceTest, CommaSeparatedFileInCodePage1252WithoutSchema) {
    // No section: a header row, types guessed, code page 1252 since the bytes are no UTF-8.
    const QString path = file("people.csv", "Name,Qty,Price,Born,Zip\r\n"
                                            "\"M\xFCller, Jo\",3,2.50,1/2/2020,01234\r\n"
                                            "\"Line\r\nBreak\",12,10,12/31/1999,98765\r\n"
                                            "Ann,,7.25,,12345\r\n");
    open(path);
    EXPECT_EQ(connection.getTableList(), QStringList{"people.csv"});
    EXPECT_EQ(fieldTypes(connection, "people.csv"),
              QStringList({"Name:200", "Qty:3", "Price:5", "Born:135", "Zip:200"}))
        << "a postcode with a leading zero stays text";
    EXPECT_EQ(walk(connection, "people.csv",
                   "select Name, Qty, Born from [people.csv] where Price > 2 order by Name"),
              QStringList({"Ann|<null>|<null>", "Line\r\nBreak|12|1999-12-31",
                           QString::fromUtf8("Müller, Jo|3|2020-01-02")}));
}

// The encoding is told by every byte of the file, read in parts of a megabyte and looked at
// eight bytes at a time: one byte that is no UTF-8 far behind the scanned rows, at any place
// of its eight, makes the file code page 1252; a character cut by a part's end is still UTF-8.
TEST_F(TextDataSourceTest, TheEncodingIsToldByAByteAnywhereInTheFile) {
    struct Case {
        const char *name;
        QByteArray city;
        qsizetype at; // where the first byte above ASCII lands in the file
    };
    std::vector<Case> cases = {
        {"late1252.csv", "Z\xFCrich", (1 << 20) + 5},
        {"cututf8.csv", "Z\xC3\xBCrich", (1 << 20) - 1},
    };
    static const char *const names1252[] = {"w0.csv", "w1.csv", "w2.csv", "w3.csv",
                                            "w4.csv", "w5.csv", "w6.csv", "w7.csv"};
    for (int place = 0; place < 8; ++place) // each place of an eight
        cases.push_back({names1252[place], "Z\xFCrich", 1024 + place});
    cases.push_back({"wordutf8.csv", "Z\xE2\x82\xAC", 1030}); // a character across two eights
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The header, a row padded so the second row's city starts its byte above ASCII at c.at,
        // that row and one more.
        QByteArray bytes = "Id,City\r\n1,";
        bytes += QByteArray(c.at - bytes.size() - 2 - 3, 'x') + "\r\n2,Z";
        ASSERT_EQ(bytes.size(), c.at);
        bytes += c.city.mid(1) + "\r\n3,Bern\r\n";
        open(file(c.name, bytes));
        const QString city = c.city.endsWith("\xAC") ? QString::fromUtf8("Z\xE2\x82\xAC")
                                                     : QString::fromUtf8("Z\xC3\xBCrich");
        EXPECT_EQ(walk(connection, c.name,
                       QStringLiteral("select City from [%1] where Id > 1").arg(c.name)),
                  QStringList({city, "Bern"}));
        connection.closeConnection();
    }
}

TEST_F(TextDataSourceTest, Utf8FileWithQuotedLineBreaksAndDoubledQuotes) {
    const QString path = file("notes.txt", "Id,Text\n"
                                           "1,\"She said \"\"hi\"\"\"\n"
                                           "2,\"two\nlines, one comma\"\n"
                                           "\n"
                                           "3,  \xE2\x82\xAC 5 \n");
    open(path);
    EXPECT_EQ(
        walk(connection, "notes.txt", "select * from [notes.txt] order by Id desc"),
        QStringList({QString::fromUtf8("3|€ 5"), "2|two\nlines, one comma", "1|She said \"hi\""}))
        << "blank lines are skipped; unquoted values lose their blanks";
}

TEST_F(TextDataSourceTest, SchemaSectionsDescribeTabAndCustomDelimitedFiles) {
    file("schema.ini", "[orders.tab]\r\n"
                       "ColNameHeader=False\r\n"
                       "Format=TabDelimited\r\n"
                       "CharacterSet=ANSI\r\n"
                       "DateTimeFormat=dd.MM.yyyy\r\n"
                       "DecimalSymbol=,\r\n"
                       "CurrencySymbol=EUR\r\n"
                       "Col2=\"Full Name\" Text Width 30\r\n"
                       "Col1=Code Long\r\n"
                       "Col3=Paid Currency\r\n"
                       "Col4=When DateTime\r\n"
                       "Col5=Ok Bit\r\n"
                       "[semi.txt]\r\n"
                       "ColNameHeader=True\r\n"
                       "Format=Delimited(;)\r\n"
                       "TextDelimiter=none\r\n");
    const QString tab = file("orders.tab", "Zo\xEB\t7\t12,50 EUR\t03.04.2021\tTrue\r\n"
                                           "Al\t9\t(1,5)\t\tno\r\n");
    open(tab);
    EXPECT_EQ(fieldTypes(connection, "orders.tab"),
              QStringList({"Full Name:200", "Code:3", "Paid:6", "When:135", "Ok:11"}))
        << "columns in the order of their keys in the section";
    EXPECT_EQ(
        walk(connection, "orders.tab", "select * from [orders.tab] order by Code"),
        QStringList({QString::fromUtf8("Zoë|7|12.5|2021-04-03|true"), "Al|9|-1.5|<null>|false"}));

    const QString semi = file("semi.txt", "A;B\r\n\"x\";1;extra\r\n");
    open(semi);
    EXPECT_EQ(walk(connection, "semi.txt", ""), QStringList({"\"x\"|1"}))
        << "without a text qualifier quotes are text; fields beyond the columns are dropped";
}

TEST_F(TextDataSourceTest, FixedWidthFileFromSchemaColumns) {
    file("schema.ini", "[stock.txt]\nFormat=FixedLength\nCol1=Id Integer Width 4\n"
                       "Col2=Name Text Width 10\nCol3=Amount Double Width 8\n");
    const QString path = file("stock.txt", "   1Bolts       12.5\n"
                                           "  22Nuts and s   3\n"
                                           "  40\n");
    open(path);
    EXPECT_EQ(fieldTypes(connection, "stock.txt"), QStringList({"Id:2", "Name:200", "Amount:5"}));
    EXPECT_EQ(walk(connection, "stock.txt", "select * from [stock.txt] where Id > 1"),
              QStringList({"22|Nuts and s|3", "40|<null>|<null>"}));
}

TEST_F(TextDataSourceTest, CharacterSetsOfTheSection) {
    file("schema.ini", "[wide.txt]\nColNameHeader=True\nCharacterSet=UNICODE\n"
                       "[dos.txt]\nColNameHeader=True\nCharacterSet=OEM\n");
    QByteArray wide("\xFF\xFE");
    const QString text = QString::fromUtf8("N\r\nŁódź\r\n");
    wide.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    open(file("wide.txt", wide));
    EXPECT_EQ(walk(connection, "wide.txt", ""), QStringList{QString::fromUtf8("Łódź")});
    open(file("dos.txt", "N\r\n\x84\x94\r\n")); // code page 437
    EXPECT_EQ(walk(connection, "dos.txt", ""), QStringList{QString::fromUtf8("äö")});

    // Windows code-page numbers read as the encodings they name.
    struct Case {
        const char *codePage;
        QByteArray bytes;
        const char *text;
    };
    const Case cases[] = {{"28591", "\xA4\xE9", "¤é"},
                          {"28605", "\xA4\xE9", "€é"},
                          {"20127", "Plain", "Plain"},
                          {"20866", "\xF0\xD2\xC9\xD7\xC5\xD4", "Привет"},
                          {"10000", "\x8A\x9F", "äü"},
                          {"65001",
                           "\xC5\x81\xC3\xB3"
                           "d\xC5\xBA",
                           "Łódź"},
                          {"1251", "\xCF\xF0\xE8", "При"},
                          {"1200", QByteArray("\x41\x01\xF3\x00", 4), "Łó"}};
    QByteArray schema;
    for (const Case &c : cases)
        schema += QByteArray("[cp") + c.codePage +
                  ".txt]\nColNameHeader=False\nCharacterSet=" + c.codePage + "\n";
    file("schema.ini", schema);
    for (const Case &c : cases) {
        const QByteArray name = QByteArray("cp") + c.codePage + ".txt";
        open(file(name.constData(), c.bytes));
        EXPECT_EQ(walk(connection, QString::fromLatin1(name), ""),
                  QStringList{QString::fromUtf8(c.text)})
            << c.codePage;
    }
}

TEST_F(TextDataSourceTest, MaxScanRowsDecidesHowManyRowsTheTypesComeFrom) {
    const QByteArray rows = "V\n1\n2\nthree\n";
    file("schema.ini", "[two.csv]\nColNameHeader=True\nMaxScanRows=2\n"
                       "[all.csv]\nColNameHeader=True\nMaxScanRows=0\n");
    open(file("two.csv", rows));
    EXPECT_EQ(fieldTypes(connection, "two.csv"), QStringList{"V:200"})
        << "a later value that is no number makes the column text";
    EXPECT_EQ(walk(connection, "two.csv", ""), QStringList({"1", "2", "three"}));
    open(file("all.csv", rows));
    EXPECT_EQ(fieldTypes(connection, "all.csv"), QStringList{"V:200"});
}

TEST_F(TextDataSourceTest, LateValuesThatWouldNotPrintAsWrittenMakeTheirColumnText) {
    // The first two rows make every column a number or a date; a later value in each column
    // would lose what the file says, so that column, and only it, is read again as text.
    struct Case {
        const char *column, *late;
    };
    const Case cases[] = {{"Zip", "02108"},
                          {"Post", "K1A 0B1"},
                          {"Code", "1E5"},
                          {"Phone", "+44"},
                          {"Card", "4929123456789012345"},
                          {"Whole", "2.5"},
                          {"When", "31/02/2024"}};
    QByteArray head = "Keep", first = "1", second = "2", late = "3";
    for (const Case &c : cases) {
        head += QByteArray(",") + c.column;
        first += std::strcmp(c.column, "When") == 0 ? ",1/2/2024" : ",12";
        second += std::strcmp(c.column, "When") == 0 ? ",3/4/2024" : ",34";
        late += QByteArray(",") + c.late;
    }
    file("schema.ini", "[late.csv]\nColNameHeader=True\nMaxScanRows=2\n");
    open(file("late.csv", head + "\n" + first + "\n" + second + "\n" + late + "\n"));
    EXPECT_EQ(fieldTypes(connection, "late.csv"),
              QStringList({"Keep:3", "Zip:200", "Post:200", "Code:200", "Phone:200", "Card:200",
                           "Whole:200", "When:200"}));
    EXPECT_EQ(walk(connection, "late.csv", "select * from [late.csv] where Keep = 3"),
              QStringList{"3|02108|K1A 0B1|1E5|+44|4929123456789012345|2.5|31/02/2024"});
    EXPECT_EQ(walk(connection, "late.csv", "select Zip, [When] from [late.csv] where Keep = 1"),
              QStringList{"12|1/2/2024"})
        << "earlier values of a column read again as text keep their own writing";

    // Values written as plainly as the column's type keep it.
    file("schema.ini", "[plain.csv]\nColNameHeader=True\nMaxScanRows=1\n");
    open(file("plain.csv", "N,D,Price\n10,1.5,$2\n0,0.05,$1.25\n-7,-12,(3)\n"));
    EXPECT_EQ(fieldTypes(connection, "plain.csv"), QStringList({"N:3", "D:5", "Price:6"}));
    EXPECT_EQ(walk(connection, "plain.csv", "select * from [plain.csv] order by N"),
              QStringList({"-7|-12|-3", "0|0.05|1.25", "10|1.5|2"}));
}

TEST_F(TextDataSourceTest, DatePatternsInTheDriversLettersAndNoOtherOrder) {
    // Each pattern as users write it in schema.ini; a value that does not match it is no date,
    // never the same digits read with day and month swapped.
    struct Case {
        const char *pattern, *value, *expected;
    };
    const Case cases[] = {
        {"dd.mm.yyyy", "13.05.2024", "2024-05-13"},
        {"dd.mm.yyyy", "05.13.2024", "<null>"},
        {"dd.mm.yyyy", "5/13/2024", "<null>"},
        {"DD.MM.YYYY", "03.04.2024", "2024-04-03"},
        {"d.m.yyyy", "3.4.2024", "2024-04-03"},
        {"d.m.yyyy", "2024-04-03", "2024-04-03"},
        {"dd-mmm-yy", "05-Mar-24", "2024-03-05"},
        {"dd-mmm-yy", "05-Mar-61", "1961-03-05"},
        {"dd/MM/yyyy hh:nn:ss", "13/05/2024 14:30:05", "2024-05-13 14:30:05"},
        {"dd/mm/yyyy hh:mm:ss", "13/05/2024 14:30:05", "2024-05-13 14:30:05"},
        {"yyyyThh", "2024T07", "2024-01-01 07:00:00"},
        {"\"Day\" d \"of\" m yyyy", "Day 9 of 12 2024", "2024-12-09"},
    };
    QByteArray schema;
    for (size_t i = 0; i < std::size(cases); ++i)
        schema += QStringLiteral("[d%1.txt]\nColNameHeader=False\nDateTimeFormat=%2\n"
                                 "Col1=D DateTime\n")
                      .arg(i)
                      .arg(QString::fromUtf8(cases[i].pattern).replace(u'"', u'\''))
                      .toUtf8();
    file("schema.ini", schema);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QByteArray name = "d" + QByteArray::number(qulonglong(i)) + ".txt";
        open(file(name.constData(), QByteArray(cases[i].value) + "\r\n"));
        EXPECT_EQ(walk(connection, QString::fromLatin1(name), "", true),
                  QStringList{cases[i].expected})
            << cases[i].pattern << " " << cases[i].value;
    }
}

TEST_F(TextDataSourceTest, DatesAreWrittenBackInTheFilesPattern) {
    file("schema.ini", "[log.txt]\nColNameHeader=True\nDateTimeFormat=dd.mm.yyyy hh:nn\n"
                       "Col1=Id Long\nCol2=At DateTime\n");
    const QString path = file("log.txt", "Id,At\r\n1,13.05.2024 09:15\r\n");
    open(path);
    ASSERT_TRUE(connection.getConnection()->execute(
        "insert into [log.txt] (Id, At) values (2, '2024-12-24 18:05:00')"))
        << connection.getConnection()->lastError().toStdString();
    EXPECT_EQ(readFile(path), QByteArray("Id,At\r\n1,13.05.2024 09:15\r\n2,24.12.2024 18:05\r\n"));
}

TEST_F(TextDataSourceTest, AddedRecordsAreAppendedAndChangesRewriteTheFile) {
    const QString path = file("list.csv", "Name,Qty\r\nAnn,1\r\nBob,2"); // no final line break
    open(path);
    auto rows = connection.getDBRecordsetForTable("list.csv");
    ASSERT_TRUE(rows);
    auto &rowset = *rows->getRecordset();
    ASSERT_TRUE(rowset.addNew());
    ASSERT_TRUE(rowset.setValue(0, QStringLiteral("Cy, \"the\" third")));
    ASSERT_TRUE(rowset.setValue(1, 3));
    ASSERT_TRUE(rowset.update()) << rowset.lastError().toStdString();
    EXPECT_EQ(readFile(path), "Name,Qty\r\nAnn,1\r\nBob,2\r\n\"Cy, \"\"the\"\" third\",3\r\n");

    rowset.moveFirst();
    ASSERT_TRUE(rowset.setValue(1, 10));
    ASSERT_TRUE(rowset.update()) << rowset.lastError().toStdString();
    ASSERT_TRUE(rowset.deleteCurrent()) << rowset.lastError().toStdString();
    EXPECT_EQ(readFile(path), "Name,Qty\r\nBob,2\r\n\"Cy, \"\"the\"\" third\",3\r\n");

    // What was written reads back the same through a fresh connection.
    clsDBConnection again;
    ASSERT_TRUE(again.openConnection(textAddress(path)));
    EXPECT_EQ(walk(again, "list.csv", ""), QStringList({"Bob|2", "Cy, \"the\" third|3"}));
}

// A change or a delete writes only that record anew: every other byte of the file stays as it
// was, also what the table does not show (a value that does not read as the column's type, a
// field beyond the header's, blanks, blank lines, the header's own spelling).
TEST_F(TextDataSourceTest, AChangeRewritesOnlyItsOwnRecord) {
    file("schema.ini", "[typed.csv]\nColNameHeader=True\nFormat=CSVDelimited\n"
                       "Col1=Name Text\nCol2=Qty Long\n"
                       "[fixed.txt]\nColNameHeader=False\nFormat=FixedLength\n"
                       "Col1=Id Long Width 3\nCol2=Qty Long Width 3\nCol3=Name Text Width 6\n");
    struct Case {
        const char *name;
        QByteArray before;
        int row;         // from 0
        const char *qty; // the new value of the second field; nullptr deletes the row
        QByteArray after;
    };
    const std::vector<Case> cases = {
        {"typed.csv", "Name,Qty\nAnn,n/a\nBob, 7 \nCy,3\n", 2, "4",
         "Name,Qty\nAnn,n/a\nBob, 7 \nCy,4\n"},
        // In the changed record too, the fields not changed keep their text.
        {"kept.csv", "Name,Price,Born,Ok,Note\r\nAnn,2.50,1/2/2020,yes,\"a, \"\"b\"\"\",x\r\n", 0,
         "3", "Name,Price,Born,Ok,Note\r\nAnn,3,1/2/2020,yes,\"a, \"\"b\"\"\",x\r\n"},
        {"guessed.csv",
         "\xEF\xBB\xBF"
         "Stra\xC3\x9F"
         "e,Preis,,Stra\xC3\x9F"
         "e\r\n"
         "Gr\xC3\xBCnweg,2.50,x,1\r\n\r\n"
         "\"Caf\xC3\xA9, \"\"Bar\"\"\",1.00,y,2,extra\r\nLast,3,z,3",
         2, "9.5",
         "\xEF\xBB\xBF"
         "Stra\xC3\x9F"
         "e,Preis,,Stra\xC3\x9F"
         "e\r\n"
         "Gr\xC3\xBCnweg,2.50,x,1\r\n\r\n"
         "\"Caf\xC3\xA9, \"\"Bar\"\"\",1.00,y,2,extra\r\nLast,9.5,z,3"},
        // Their qualifiers too, and the blanks around them: "x" stays "x", not x.
        {"quoted.csv",
         "Name,Qty,Note,Code\r\n\"Ann\" , 1 ,\"x\",\"07\"\r\n\"Bob\",\"2\", \"y \"\"z\"\"\" ,\r\n",
         1, "5",
         "Name,Qty,Note,Code\r\n\"Ann\" , 1 ,\"x\",\"07\"\r\n\"Bob\",5, \"y \"\"z\"\"\" ,\r\n"},
        {"fixed.txt", "  1  7  Ann \n  2 12 Bob  \n", 0, "8", "  18    Ann \n  2 12 Bob  \n"},
        {"deleted.csv", "A,B\r\nx,1\r\n\"two\r\nlines\",2\r\nz,3\r\n", 1, nullptr,
         "A,B\r\nx,1\r\nz,3\r\n"},
        {"latin.csv",
         "Pr\xE9nom,N\r\nA\xEF"
         "da,01\r\nZo\xE9,02\r\n",
         0, "1",
         "Pr\xE9nom,N\r\nA\xEF"
         "da,\"1\"\r\nZo\xE9,02\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name, c.before);
        open(path);
        auto rows = connection.getDBRecordsetForTable(QString::fromLatin1(c.name));
        ASSERT_TRUE(rows && rows->getRecordset());
        auto &rowset = *rows->getRecordset();
        rowset.moveFirst();
        for (int r = 0; r < c.row; ++r) rowset.moveNext();
        if (c.qty) {
            ASSERT_TRUE(rowset.setValue(1, QString::fromLatin1(c.qty)));
            ASSERT_TRUE(rowset.update()) << rowset.lastError().toStdString();
        } else {
            ASSERT_TRUE(rowset.deleteCurrent()) << rowset.lastError().toStdString();
        }
        EXPECT_EQ(readFile(path), c.after);
        connection.closeConnection();
    }
}

// Records added, changed and deleted one after the other in one session each find their own
// line, wherever the earlier writes moved it.
TEST_F(TextDataSourceTest, SuccessiveWritesFindTheirRecords) {
    const QString path = file("seq.csv", "Nom,Qt\xC3\xA9\nA,1\nB,2");
    open(path);
    const auto ado = connection.getConnection();
    for (const char *sql :
         {"insert into [seq.csv] values ('C', 3)",
          "update [seq.csv] set Nom = 'Bé' where Nom = 'B'",
          "insert into [seq.csv] values ('D', 4)", "delete from [seq.csv] where Nom = 'A'",
          "update [seq.csv] set [Qté] = 30 where Nom = 'C'"})
        ASSERT_TRUE(ado->execute(QString::fromUtf8(sql))) << sql << ado->lastError().toStdString();
    EXPECT_EQ(readFile(path), "Nom,Qt\xC3\xA9\n\"B\xC3\xA9\",2\n\"C\",30\n\"D\",4\n");
    clsDBConnection again;
    ASSERT_TRUE(again.openConnection(textAddress(path)));
    EXPECT_EQ(walk(again, "seq.csv", ""), QStringList({QString::fromUtf8("Bé|2"), "C|30", "D|4"}));
}

// A value the file's character set cannot hold is refused, and the file stays as it was,
// instead of a "?" being written in place of the character.
TEST_F(TextDataSourceTest, ACharacterTheFilesCharacterSetLacksIsRefused) {
    file("schema.ini", "[dos.txt]\r\nColNameHeader=True\r\nCharacterSet=OEM\r\n");
    struct Case {
        const char *name;
        QByteArray before;
        const char *refused; // a statement with a character the file cannot hold
        const char *taken;   // one the file can hold
        QByteArray after;
        const char *missing; // the characters named as missing
    };
    const Case cases[] = {
        {"latin.csv", "Name,Qty\r\nZo\xEB,1\r\n", "update [latin.csv] set Name = 'Łukasz'",
         "insert into [latin.csv] values ('Émile €', 2)",
         "Name,Qty\r\nZo\xEB,1\r\n\"\xC9mile \x80\",2\r\n", "Ł"},
        {"latin2.csv", "Name,Qty\r\nZo\xEB,1\r\n", "insert into [latin2.csv] values ('Jiří', 2)",
         "update [latin2.csv] set Qty = 3", "Name,Qty\r\nZo\xEB,3\r\n", "ř"},
        {"dos.txt", "Name,Qty\r\nZo\x89,1\r\n", "update [dos.txt] set Name = 'Zoë €'",
         "update [dos.txt] set Name = 'Zoë ½'", "Name,Qty\r\n\"Zo\x89 \xAB\",1\r\n", "€"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name, c.before);
        open(path);
        const auto ado = connection.getConnection();
        EXPECT_FALSE(ado->execute(QString::fromUtf8(c.refused)));
        EXPECT_TRUE(ado->lastError().startsWith(
            QStringLiteral("The characters \"%1\" cannot").arg(QString::fromUtf8(c.missing))))
            << ado->lastError().toStdString();
        EXPECT_EQ(readFile(path), c.before);
        ASSERT_TRUE(ado->execute(QString::fromUtf8(c.taken))) << ado->lastError().toStdString();
        EXPECT_EQ(readFile(path), c.after);
        connection.closeConnection();
    }
}

// A file another program changed or removed after the table was read is never written over
// from the table: the records that program added or removed stay as it left them, and the
// statement is refused. Records added to a removed file do not make a file of their own
// without its header.
TEST_F(TextDataSourceTest, AFileChangedByAnotherProgramIsNotWrittenOver) {
    const QByteArray before = "Name,Qty\r\nZo\xC3\xAB,1\r\nBob,2\r\n";
    struct Case {
        const char *name;
        QByteArray meanwhile; // what the other program leaves; empty: the file is removed
        const char *sql;
    };
    const Case cases[] = {
        {"added.csv", before + "\"K\xC3\xB6ln, Cy\",3\r\n",
         "update [added.csv] set Qty = 10 where Qty = 1"},
        {"removed.csv", "Name,Qty\r\nZo\xC3\xAB,1\r\n", "delete from [removed.csv] where Qty = 1"},
        {"gone.csv", {}, "update [gone.csv] set Qty = 10 where Qty = 1"},
        {"gone2.csv", {}, "insert into [gone2.csv] values ('Ann', 4)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name, before);
        open(path);
        EXPECT_EQ(walk(connection, c.name, "").size(), 2);
        if (c.meanwhile.isEmpty())
            ASSERT_TRUE(QFile::remove(path));
        else
            writeFile(path, c.meanwhile);
        const auto ado = connection.getConnection();
        EXPECT_FALSE(ado->execute(QString::fromLatin1(c.sql)));
        EXPECT_TRUE(ado->lastError().contains(path)) << ado->lastError().toStdString();
        if (c.meanwhile.isEmpty())
            EXPECT_FALSE(QFile::exists(path));
        else
            EXPECT_EQ(readFile(path), c.meanwhile);
        connection.closeConnection();
    }
}

// Statements that would change the structure would change only the copy in memory.
TEST_F(TextDataSourceTest, StatementsChangingTheStructureAreRefused) {
    const QString path = file("list.csv", "Name,Qty\r\nAnn,1\r\n");
    open(path);
    const auto ado = connection.getConnection();
    for (const char *sql :
         {"drop table [list.csv]", "alter table [list.csv] add column Extra INTEGER",
          "create table [more.csv] (A INTEGER)", "create view V as select * from [list.csv]",
          "create index I on [list.csv] (Name)", "attach database ':memory:' as other"}) {
        EXPECT_FALSE(ado->execute(QString::fromLatin1(sql))) << sql;
        EXPECT_EQ(ado->lastError(), "The structure of this data source cannot be changed.") << sql;
    }
    EXPECT_EQ(walk(connection, "list.csv", ""), QStringList{"Ann|1"});
    EXPECT_TRUE(ado->execute("insert into [list.csv] (Name, Qty) values ('Bo', 2)"))
        << "rows still change";
    EXPECT_EQ(readFile(path), "Name,Qty\r\nAnn,1\r\n\"Bo\",2\r\n");
}

TEST_F(TextDataSourceTest, ReadOnlyAddressAndMissingFiles) {
    const QString path = file("ro.csv", "A\r\n1\r\n");
    clsDBAddress address = textAddress(path);
    address.setIsReadOnly(true);
    ASSERT_TRUE(connection.openConnection(address));
    EXPECT_FALSE(connection.getConnection()->execute("insert into [ro.csv] values (2)"));
    EXPECT_EQ(connection.getConnection()->lastError(),
              "Cannot update. Database or object is read-only.");
    EXPECT_EQ(readFile(path), "A\r\n1\r\n");

    clsDBConnection missing;
    EXPECT_FALSE(missing.openConnection(textAddress(dir.filePath("none.csv"))));
    EXPECT_TRUE(missing.peekErrorMessage().contains(dir.filePath("none.csv")));
    EXPECT_FALSE(missing.openConnection(textAddress(dir.filePath("no folder/x.csv"))));
}

TEST_F(TextDataSourceTest, AHeaderOfMoreColumnsThanATableTakesIsRefusedAtOnce) {
    QByteArray wide;
    for (int c = 1; c <= 100000; ++c) wide += "Column" + QByteArray::number(c) + ',';
    wide.chop(1);
    file("wide.csv", wide + "\r\n1,2,3\r\n");
    // Names equal but for their case stay apart, each column keeping a name of its own.
    QByteArray same;
    for (int c = 0; c < 1000; ++c) same += c % 2 ? "NAME," : "name,";
    same.chop(1);
    file("same.csv", same + "\r\n");
    open(dir.filePath("same.csv"));

    QElapsedTimer timer;
    timer.start();
    const QStringList refused = fieldTypes(connection, "wide.csv");
    EXPECT_LT(timer.elapsed(), 30000) << "the header is refused before its names are made";
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith("Too many fields defined")) << refused[0].toStdString();
    EXPECT_TRUE(refused[0].contains("100000")) << refused[0].toStdString();

    const QStringList names = fieldTypes(connection, "same.csv");
    ASSERT_EQ(names.size(), 1000) << names.value(0).toStdString();
    QSet<QString> distinct;
    for (const QString &n : names) distinct.insert(n.section(QLatin1Char(':'), 0, 0).toLower());
    EXPECT_EQ(distinct.size(), 1000);
    EXPECT_EQ(names.mid(0, 3), QStringList({"name:200", "NAME1:200", "name2:200"}));
}

// A data file is read only when it is a regular file: a pipe, or a link to a device, is refused
// at once for what it is, whichever kind names it; beside the linked file one is no table.
TEST_F(TextDataSourceTest, DevicesAndPipesAreRefusedForWhatTheyAre) {
    for (const char *name : {"pipe.csv", "pipe.dbf", "pipe.xls"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(name)).constData(), 0600), 0) << name;
    for (const char *name : {"zero.csv", "zero.dbf"})
        ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath(name))) << name;
    struct Case {
        const char *file;
        clsDBAddress address;
    };
    const Case cases[] = {
        {"pipe.csv", textAddress(dir.filePath("pipe.csv"))},
        {"zero.csv", textAddress(dir.filePath("zero.csv"))},
        {"pipe.dbf", dbaseAddress(dir.filePath("pipe.dbf"))},
        {"zero.dbf", dbaseAddress(dir.filePath("zero.dbf"))},
        {"pipe.xls", excelAddress(dir.filePath("pipe.xls"))},
    };
    for (const Case &c : cases) {
        clsDBConnection refused;
        EXPECT_FALSE(refused.openConnection(c.address)) << c.file;
        EXPECT_EQ(refused.readErrorMessage(),
                  "'" + dir.filePath(c.file) +
                      "' is not a regular file: a data source is read only from a file, never "
                      "from a device or a pipe.")
            << c.file;
    }
    open(file("people.csv", "Name\r\nAnn\r\n"));
    EXPECT_EQ(walk(connection, "people.csv", "select * from [zero.csv]"),
              QStringList{"error: no such table: zero.csv"});
}

// A file whose bytes are no text (a picture, a program) chosen as a text data source is said to
// be no readable text file, naming it, instead of reading its control bytes as field names
// (which SQLite refused with its raw token error). Text with a tab or an escape is still text.
TEST_F(TextDataSourceTest, AFileOfBytesThatAreNoTextIsSaidToBeNone) {
    static const char pngBytes[] =
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
    static const char programBytes[] = "\x7f"
                                       "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3e\0\x01";
    const QByteArray png(pngBytes, sizeof pngBytes - 1);
    const QByteArray program(programBytes, sizeof programBytes - 1);
    for (const QByteArray &bytes : {png, program}) {
        const QString path = file("picture.csv", bytes);
        QString failure;
        if (connection.openConnection(textAddress(path)))
            failure = walk(connection, "picture.csv", QString()).value(0);
        else
            failure = "error: " + connection.readErrorMessage();
        EXPECT_EQ(failure, "error: '" + path + "' is not a readable text file.");
        connection.closeConnection();
    }
    const QString text = file("tabs.txt", "Name\tNote\r\nAnn\t\x1b[1mbold\x1b[0m\r\n");
    file("schema.ini", "[tabs.txt]\r\nColNameHeader=True\r\nFormat=TabDelimited\r\n");
    open(text);
    EXPECT_EQ(walk(connection, "tabs.txt", QString()), QStringList{"Ann|\x1b[1mbold\x1b[0m"});
}

// A byte-order mark says the character set, whichever the file is saved in: UTF-32 in either
// byte order (once read as UTF-16, every record two of ":" and "\"1\":\"NAME01\""), UTF-16 and
// UTF-8. A record added or changed is written in it, behind the mark, and reads back the same.
TEST_F(TextDataSourceTest, AByteOrderMarkSaysTheCharacterSet) {
    struct Case {
        const char *name;
        QByteArray mark;
        QStringConverter::Encoding encoding;
    };
    const Case cases[] = {
        {"utf32le.csv", QByteArray("\xFF\xFE\0\0", 4), QStringConverter::Utf32LE},
        {"utf32be.csv", QByteArray("\0\0\xFE\xFF", 4), QStringConverter::Utf32BE},
        {"utf16le.csv", QByteArray("\xFF\xFE", 2), QStringConverter::Utf16LE},
        {"utf16be.csv", QByteArray("\xFE\xFF", 2), QStringConverter::Utf16BE},
        {"utf8.csv", QByteArray("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    };
    const QString text = QString::fromUtf8("Name,Qty\r\n\"Zo\xC3\xAB\",1\r\n"
                                           "\xF0\x9D\x84\x9E clef,2\r\n\xC5\x81\xC3\xB3"
                                           "d\xC5\xBA,3\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringEncoder encoder(c.encoding);
        const QString path = file(c.name, c.mark + QByteArray(encoder.encode(text)));
        open(path);
        EXPECT_EQ(fieldTypes(connection, c.name), QStringList({"Name:200", "Qty:3"}));
        EXPECT_EQ(walk(connection, c.name, ""),
                  QStringList({QString::fromUtf8("Zo\xC3\xAB|1"),
                               QString::fromUtf8("\xF0\x9D\x84\x9E clef|2"),
                               QString::fromUtf8("\xC5\x81\xC3\xB3"
                                                 "d\xC5\xBA|3")}));
        const auto ado = connection.getConnection();
        for (const char *sql :
             {"update [%1] set Qty = 20 where Qty = 2", "insert into [%1] values ('Ça €', 4)"})
            ASSERT_TRUE(ado->execute(QString::fromUtf8(sql).arg(QString::fromLatin1(c.name))))
                << ado->lastError().toStdString();
        const QByteArray bytes = readFile(path);
        ASSERT_TRUE(bytes.startsWith(c.mark));
        QStringDecoder decoder(c.encoding);
        EXPECT_EQ(QString(decoder.decode(bytes.mid(c.mark.size()))),
                  QString::fromUtf8("Name,Qty\r\n\"Zo\xC3\xAB\",1\r\n\xF0\x9D\x84\x9E clef,20\r\n"
                                    "\xC5\x81\xC3\xB3"
                                    "d\xC5\xBA,3\r\n\"\xC3\x87\x61 \xE2\x82\xAC\",4\r\n"));
        connection.closeConnection();
    }
}

// Text of one byte a character behind the mark of UTF-16 is said not to be UTF-16, where it
// read as one line of other characters and a table without records.
TEST_F(TextDataSourceTest, EightBitTextBehindAUtf16MarkIsSaidToBeNoUtf16) {
    for (const QByteArray &text : {QByteArray("Name,Qty\r\nAnn,1\r\nBob,2\r\n"),
                                   QByteArray("Name;Ville\nZo\xEB;K\xF6ln\n")}) {
        const QString path = file("marked.csv", QByteArray("\xFF\xFE", 2) + text);
        QString failure;
        if (connection.openConnection(textAddress(path)))
            failure = walk(connection, "marked.csv", QString()).value(0);
        else
            failure = "error: " + connection.readErrorMessage();
        EXPECT_EQ(failure, "error: '" + path +
                               "' begins with the mark of UTF-16 text, but its text is not "
                               "UTF-16: save it again as UTF-16, or without the mark.");
        connection.closeConnection();
    }
}

// A file is read strictly in the character set its mark or its section names, or the one its
// bytes show: a sequence that is not of that set, or a NUL anywhere, refuses the table naming
// the file, the line and the set, where each printed as "\uFFFD" or dropped the NUL. A file of
// UTF-8 text with one stray byte is said to be mostly UTF-8, where every character of it read
// as two of code page 1252.
TEST_F(TextDataSourceTest, BytesThatAreNotOfTheFilesCharacterSetRefuseItNamingTheLine) {
    const auto utf16le = [](const QString &text) {
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    QByteArray late = "Name\r\n";
    while (late.size() < 76 * 1024) late += "Ann\r\n";
    const qsizetype lateLines = late.count('\n') + 1;
    late += QByteArray("LAST\0ROW\r\n", 10);
    QByteArray mostly = "Name\r\n";
    for (int n = 0; n < 3; ++n) mostly += "Zo\xC3\xAB\r\n\xC3\x91\x61nd\xC3\xBA\r\n";
    mostly += "Stra\xDF\x65\r\nZo\xC3\xAB\r\n";
    QByteArray wide32; // "N\r\nAnn\r\n" in UTF-32 big-endian, without a mark
    for (const char c : QByteArray("N\r\nAnn\r\n")) wide32 += QByteArray(3, '\0') + c;
    struct Case {
        const char *name, *characterSet; // "" for none
        QByteArray bytes;
        QString why;
    };
    const QString notSet = QStringLiteral("' cannot be read: line %1 is not %2.");
    const QString nul =
        QStringLiteral("' cannot be read: line %1 holds a NUL character, which is no text in %2.");
    const Case cases[] = {
        {"marked1252.csv", "", "\xEF\xBB\xBFName\r\nAnn\r\nZo\xEB\r\n", notSet.arg(3).arg("UTF-8")},
        {"marked1252ansi.csv", "ANSI", "\xEF\xBB\xBFName\r\nStra\xDF\x65\r\n",
         notSet.arg(2).arg("UTF-8")},
        {"cafe.csv", "65001", "Name\r\ncaf\xE9\r\n", notSet.arg(2).arg("UTF-8")},
        {"overlong.csv", "UTF-8", "Name\nA\nB\n\xC0\xAF\n", notSet.arg(4).arg("UTF-8")},
        {"surrogate.csv", "65001", "Name\r\n\xED\xA0\x80x\r\n", notSet.arg(2).arg("UTF-8")},
        {"cut.csv", "UTF-8", "Name\r\nAnn\r\ncaf\xC3", notSet.arg(3).arg("UTF-8")},
        {"lone16.csv", "",
         QByteArray("\xFF\xFE", 2) + utf16le(QStringLiteral("Name\r\nAnn\r\n")) +
             QByteArray("\x00\xD8x\0\r\0\n\0", 8),
         notSet.arg(3).arg("UTF-16LE")},
        {"far32.csv", "", QByteArray("\xFF\xFE\0\0N\0\0\0\n\0\0\0\0\0\x11\0\n\0\0\0", 20),
         notSet.arg(2).arg("UTF-32LE")},
        {"seven.csv", "UTF-7", "Name\r\nZo\xEB\r\n", notSet.arg(2).arg("UTF-7")},
        {"late.csv", "", late, nul.arg(lateLines).arg("UTF-8")},
        {"wide32.csv", "1201", wide32, nul.arg(1).arg("UTF-16BE")},
        {"mostly.csv", "", mostly,
         QStringLiteral("' is mostly UTF-8 text, but line 8 is not UTF-8: save it again as "
                        "UTF-8, or name its character set in schema.ini.")},
    };
    QByteArray schema;
    for (const Case &c : cases)
        if (*c.characterSet)
            schema += QByteArray("[") + c.name +
                      "]\r\nColNameHeader=True\r\nCharacterSet=" + c.characterSet + "\r\n";
    file("schema.ini", schema);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name, c.bytes);
        QString failure;
        if (connection.openConnection(textAddress(path)))
            failure = walk(connection, c.name, QString()).value(0);
        else
            failure = "error: " + connection.readErrorMessage();
        EXPECT_EQ(failure, "error: '" + path + c.why);
        connection.closeConnection();
    }
    // A character cut by the end of a chunk of the reading, and the same bytes whole, still read.
    QByteArray across = "Name\r\n";
    across += QByteArray((1 << 20) - across.size() - 1, 'x') + "\xE2\x82\xAC\r\n";
    open(file("across.csv", across));
    EXPECT_EQ(walk(connection, "across.csv", "").value(0).right(2), QString::fromUtf8("x€"));
}

// A change or an added record that the disk has no room for leaves the file as it was and says
// why, naming the file, where a change emptied the file to 0 bytes and the editor showed it
// as saved.
TEST_F(TextDataSourceTest, AWriteTheDiskHasNoRoomForKeepsTheFileAndSaysWhy) {
    QByteArray before = "Name,Qty\r\n";
    for (int n = 1; n <= 100; ++n) before += "Zo\xC3\xAB " + QByteArray::number(n) + ",1\r\n";
    const QString path = file("full.csv", before);
    open(path);
    auto rows = connection.getDBRecordsetForTable("full.csv");
    ASSERT_TRUE(rows);
    auto &rowset = *rows->getRecordset();
    const QString why = "The file '" + path +
                        "' could not be written: File too large. It keeps "
                        "what it held.";
    rowset.moveFirst();
    {
        const lwtest::FileSizeLimit full(before.size() / 2); // the new file gets half way
        ASSERT_TRUE(rowset.setValue(1, 10));
        EXPECT_FALSE(rowset.update());
    }
    EXPECT_EQ(rowset.lastError(), why);
    EXPECT_EQ(readFile(path), before);
    rowset.cancelUpdate();
    {
        const lwtest::FileSizeLimit full(before.size() + 4); // the added line gets cut
        ASSERT_TRUE(rowset.addNew());
        ASSERT_TRUE(rowset.setValue(0, QStringLiteral("Ann")));
        ASSERT_TRUE(rowset.setValue(1, 2));
        EXPECT_FALSE(rowset.update());
    }
    EXPECT_EQ(rowset.lastError(), why);
    EXPECT_EQ(readFile(path), before);
}
