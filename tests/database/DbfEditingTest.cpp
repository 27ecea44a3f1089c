// Record editing and structure edits on a FoxPro table file (".dbf" with its ".fpt" memo file):
// records are written into the file, structure changes are refused.
#include "FileSourceFixture.h"
#include "platform/ado/Field.h"

#include <QtEndian>

using namespace dbtest;

namespace {
struct EditedDbfColumn {
    const char *name;
    char type;
    int length;
    int decimals = 0;
};

// A FoxPro 2 table: header, field descriptors, records as given, end mark.
QByteArray foxProTable(const std::vector<EditedDbfColumn> &columns,
                       const std::vector<QByteArray> &records) {
    int recordLength = 1;
    for (const auto &c : columns) recordLength += c.length;
    QByteArray out(32, '\0');
    auto *h = reinterpret_cast<uchar *>(out.data());
    h[0] = 0xF5;
    h[1] = 124, h[2] = 5, h[3] = 6;
    qToLittleEndian<quint32>(quint32(records.size()), h + 4);
    qToLittleEndian<quint16>(quint16(32 + 32 * columns.size() + 1), h + 8);
    qToLittleEndian<quint16>(quint16(recordLength), h + 10);
    h[29] = 0x03;
    int offset = 1;
    for (const auto &c : columns) {
        QByteArray d(32, '\0');
        memcpy(d.data(), c.name, strlen(c.name));
        d[11] = c.type;
        qToLittleEndian<quint32>(quint32(offset), reinterpret_cast<uchar *>(d.data()) + 12);
        d[16] = char(c.length);
        d[17] = char(c.decimals);
        out += d;
        offset += c.length;
    }
    out += '\x0D';
    for (const QByteArray &r : records) out += r;
    out += '\x1A';
    return out;
}

// An empty FoxPro memo file of 64-byte blocks.
QByteArray emptyMemo() {
    QByteArray memo(512, '\0');
    qToBigEndian<quint32>(512 / 64, reinterpret_cast<uchar *>(memo.data()));
    qToBigEndian<quint16>(64, reinterpret_cast<uchar *>(memo.data()) + 6);
    return memo;
}

const std::vector<EditedDbfColumn> kColumns = {
    {"PART", 'C', 10}, {"QTY", 'N', 6},   {"PRICE", 'N', 8, 2}, {"SENT", 'D', 8},
    {"OK", 'L', 1},    {"NOTE", 'M', 10}, {"PIC", 'G', 10}};

class DbfEditingTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        writeFile(dir.filePath("parts.fpt"), emptyMemo());
        path = dir.filePath("parts.dbf");
        writeFile(path, foxProTable(kColumns, {QByteArray(" Bolt      ") + "     8" + "    1.25" +
                                               "20200102" + "T" + QByteArray(20, ' ')}));
        open();
    }
    void open() {
        connection = std::make_unique<clsDBConnection>();
        ASSERT_TRUE(connection->openConnection(fileAddress(5, path)))
            << connection->peekErrorMessage().toStdString();
    }
    std::unique_ptr<clsDBConnection> connection;
    QString path;
};
} // namespace

TEST_F(DbfEditingTest, RecordsAreWrittenIntoTheFileByFieldType) {
    auto rows = connection->getDBRecordsetForTable("parts");
    ASSERT_TRUE(rows && rows->isRecordsetUpdatable());
    QByteArray bitmap(300, '\x11');
    bitmap[0] = 'B', bitmap[1] = 'M';
    const QStringList names{"PART", "QTY", "PRICE", "SENT", "OK", "NOTE", "PIC"};
    QVariantList values{"A much too long name", "12", "3.75", "3/15/2005 14:30", "", "", bitmap};
    ASSERT_TRUE(rows->addRecord(names, values)) << rows->peekErrorMessage().toStdString();
    EXPECT_EQ(values[0], QVariant("A much too")) << "cut to the field's 10 characters";
    EXPECT_EQ(values[1].toDouble(), 12.0);
    EXPECT_EQ(values[2].toDouble(), 3.75);
    EXPECT_EQ(values[3], QVariant(QDate(2005, 3, 15))) << "a date field keeps the date alone";

    QVariantList changed{"", QString(700, 'n')};
    ASSERT_TRUE(rows->editRecord(1, {"QTY", "NOTE"}, changed));

    // What the file holds, read through a new connection.
    open();
    EXPECT_EQ(walk(*connection, "parts",
                   "select PART, QTY, PRICE, SENT, OK, NOTE, PIC from [parts] order by PART"),
              QStringList({"A much too|12|3.75|2005-03-15|<null>|<null>|<300 bytes>",
                           "Bolt|<null>|1.25|2020-01-02|true|" + QString(700, 'n') + "|<null>"}));
    rows = connection->getDBRecordsetForTable("parts");
    ASSERT_TRUE(rows->setRecordPosition(2));
    EXPECT_EQ(rows->getField("PIC")->value().toByteArray(), bitmap) << "the picture's bytes";

    ASSERT_TRUE(rows->deleteRecord(1));
    EXPECT_EQ(rows->getNumberOfRecords(), 1);
    open();
    EXPECT_EQ(connection->getNumOfRecordsForTable("parts"), 1);
}

// The header's date of the last update counts its year from 1900 (126 for 2026), as every reader
// of the format takes it: a year written as 26 reads as 1926.
TEST_F(DbfEditingTest, ASavedTableDatesItsHeaderWithTheYearSince1900) {
    auto rows = connection->getDBRecordsetForTable("parts");
    ASSERT_TRUE(rows);
    QVariantList values{"", "9"};
    ASSERT_TRUE(rows->editRecord(1, {"QTY", "NOTE"}, values));
    const QByteArray head = readFile(path).left(4);
    const QDate today = QDate::currentDate();
    ASSERT_EQ(head.size(), 4);
    EXPECT_EQ(1900 + uchar(head[1]), today.year());
    EXPECT_EQ(uchar(head[2]), today.month());
    EXPECT_EQ(uchar(head[3]), today.day());
}

TEST_F(DbfEditingTest, StructureChangesAreRefusedAndTheFileStaysAsItWas) {
    const QByteArray before = readFile(path);
    const QString refused = "The structure of this data source cannot be changed.";
    int32_t type = ado::adVarChar;
    EXPECT_FALSE(connection->addField("parts", "EXTRA", type, 10));
    EXPECT_EQ(connection->readErrorMessage(), refused);
    EXPECT_FALSE(connection->editField("PART", "NAME", "parts"));
    EXPECT_EQ(connection->readErrorMessage(), refused);
    EXPECT_FALSE(connection->deleteField("NOTE", "parts"));
    EXPECT_EQ(connection->readErrorMessage(), refused);
    EXPECT_FALSE(connection->addTable("other"));
    EXPECT_EQ(connection->readErrorMessage(), refused);
    EXPECT_FALSE(connection->deleteTable("parts"));
    EXPECT_EQ(connection->getTableList(), QStringList{"parts"});
    EXPECT_EQ(readFile(path), before);
}

// An edit writes the fields the user changed; the others keep their bytes, also where the table
// shows them otherwise: more digits than a Double holds, a number field's overflow stars, a
// logical field never set, a date that is none.
TEST_F(DbfEditingTest, AnEditedRecordKeepsTheBytesOfItsOtherFields) {
    const std::vector<EditedDbfColumn> columns = {{"NAME", 'C', 8},  {"SSCC", 'N', 20},
                                                  {"STOCK", 'N', 5}, {"SEEN", 'D', 8},
                                                  {"OK", 'L', 1},    {"PRICE", 'N', 6, 2}};
    const QByteArray others = QByteArray("00340123450000000018") + "*****" + "20230230" + " ";
    const QString other = dir.filePath("pallets.dbf");
    writeFile(other, foxProTable(columns, {" M\xFCller  " + others + "  1.25"}));
    clsDBConnection source;
    ASSERT_TRUE(source.openConnection(fileAddress(5, other)));
    auto rows = source.getDBRecordsetForTable("pallets");
    ASSERT_TRUE(rows);
    QVariantList changed{QString::fromUtf8("Zoë")};
    ASSERT_TRUE(rows->editRecord(1, {"NAME"}, changed)) << rows->peekErrorMessage().toStdString();
    EXPECT_EQ(readFile(other).right(50), " Zo\xEB     " + others + "  1.25\x1A");
    QVariantList price{"2.5"};
    ASSERT_TRUE(rows->editRecord(1, {"PRICE"}, price)) << rows->peekErrorMessage().toStdString();
    EXPECT_EQ(readFile(other).right(50), " Zo\xEB     " + others + "  2.50\x1A");
}

// A text the table's code page cannot hold is refused with the characters it lacks, and the
// record keeps its bytes; the memo's text too.
TEST_F(DbfEditingTest, ACharacterTheCodePageLacksIsRefused) {
    const QByteArray before = readFile(path);
    auto rows = connection->getDBRecordsetForTable("parts");
    ASSERT_TRUE(rows);
    for (const char *field : {"PART", "NOTE"}) {
        SCOPED_TRACE(field);
        QVariantList refused{QString::fromUtf8("Łódź")};
        EXPECT_FALSE(rows->editRecord(1, {field}, refused));
        EXPECT_TRUE(rows->readErrorMessage().startsWith("The characters \"Łź\" cannot"))
            << rows->readErrorMessage().toStdString();
        EXPECT_EQ(readFile(path), before);
    }
    QVariantList taken{QString::fromUtf8("Café €")};
    ASSERT_TRUE(rows->editRecord(1, {"PART"}, taken)) << rows->readErrorMessage().toStdString();
    EXPECT_TRUE(readFile(path).contains(" Caf\xE9 \x80    "));
}
