// Numbers typed for a record's number field: stored as typed, in the file's or the user's decimal
// form, when the field's type holds them; else refused naming the field and what it takes, and
// the data file left as it was.
#include "TypedNumbers.h"
#include "foundation/modLocale.h"
#include "text/modL10.h"

#include <QtEndian>
#include <cstring>

using namespace dbtest;

namespace {
class TypedNumbersTest : public DatabaseTest {
protected:
    void TearDown() override {
        modL10::setLookupTables(modL10::English, {}, {});
        modLocale::useLanguage(QLocale::AnyLanguage);
        DatabaseTest::TearDown();
    }
};
} // namespace

// A whole-number field and a double field of a SQLite file, for an English user (the decimal
// point, "," separating thousands) and then a French one (the decimal comma, the file's point
// too).
TEST_F(TypedNumbersTest, SqliteFieldsTakeWhatTheirTypesHold) {
    const QString file = makeDatabase(
        dir.filePath("stock.db"),
        {"create table Stock (ID INTEGER PRIMARY KEY, Qty INTEGER, Small SMALLINT, Price REAL, "
         "Amount NUMERIC(6,2))",
         "insert into Stock (Qty, Small, Price, Amount) values (1, 1, 1.5, 1.25)"});
    const QString point = ".";
    std::vector<Typed> english = {
        {"Qty", "12", "12", {}},
        {"Qty", " -4.0 ", "-4", {}},
        {"Qty", "2147483647", "2147483647", {}},
        {"Price", "2.5", "2.5", {}},
        {"Price", ".25", "0.25", {}},
        {"Price", "-3.", "-3", {}},
        {"Price", "2147483648", "2147483648", {}},
        {"Amount", "9999.99", "9999.99", {}},
        {"Qty", "2.5", {}, notWhole("2.5", "Qty")},
        {"Small", "32768", {}, outOfRange("32768", "Small", "-32768", "32767")},
        {"Qty", "2147483648", {}, outOfRange("2147483648", "Qty", "-2147483648", "2147483647")},
        {"Amount", "1.005", {}, tooManyDecimals("1.005", "Amount", 2)},
        {"Amount", "10000", {}, outOfRange("10000", "Amount", "-9999.99", "9999.99")},
    };
    // Once read as 1, 12, 7, 1.23, 1000, 16 and 16, or as 2.5 for the comma.
    for (const char *text : {"1,000", "12abc", "7 boxes", "1.2.3", "1e3", "0x10", "&H10", "2,5",
                             "abc", "1 000", "--1", "."})
        for (const char *field : {"Qty", "Price"})
            english.push_back({field, text, {}, notANumber(text, field, point)});
    typeEach(accessAddress(file), "Stock", file, english);

    modL10::setLookupTables(modL10::French, {}, {});
    modLocale::useLanguage(QLocale::French);
    const std::vector<Typed> french = {
        {"Price", "2,5", "2.5", {}},
        {"Price", "1,000", "1", {}},
        {"Price", "0.75", "0.75", {}},
        {"Qty", "3,0", "3", {}},
        {"Qty", "2,5", {}, notWhole("2,5", "Qty")},
        {"Amount", "-9999,99", "-9999.99", {}},
        {"Amount", "1,005", {}, tooManyDecimals("1,005", "Amount", 2)},
        {"Amount", "-10000", {}, outOfRange("-10000", "Amount", "-9999,99", "9999,99")},
        {"Price", "1 000", {}, notANumber("1 000", "Price", ",.")},
        {"Price", "1,5,0", {}, notANumber("1,5,0", "Price", ",.")},
        // The file's point before three digits: a thousand as much as one (stored as 1).
        {"Price", "1.000", {}, readsTwoWays("1.000", "Price", ",")},
        {"Price", "-12.500", {}, readsTwoWays("-12.500", "Price", ",")},
        {"Price", "0.125", "0.125", {}},
        {"Price", "1000.125", "1000.125", {}},
    };
    typeEach(accessAddress(file), "Stock", file, french);
}

// A text file's numbers are written in its own form (schema.ini's DecimalSymbol): a comma file
// takes "2.5" from an English user and writes 2,5, but not "2,5", whose comma separates
// thousands to that user; a French user's comma is the file's own.
TEST_F(TypedNumbersTest, TextFilesTakeTheirOwnDecimalSymbolOrTheUsers) {
    writeFile(dir.filePath("schema.ini"),
              "[comma.csv]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\nDecimalSymbol=,\r\n"
              "Col1=Name Text\r\nCol2=Qty Long\r\nCol3=Price Double\r\n"
              "[point.csv]\r\nColNameHeader=True\r\nCol1=Name Text\r\nCol2=Qty Long\r\n"
              "Col3=Price Double\r\n");
    const QString comma = dir.filePath("comma.csv");
    const QString points = dir.filePath("point.csv");
    const auto reset = [&] {
        writeFile(comma, "Name;Qty;Price\r\n\"Zo\xC3\xAB\";1;1,5\r\nBob;2;3\r\n");
        writeFile(points, "Name,Qty,Price\r\n\"Zo\xC3\xAB\",1,1.5\r\nBob,2,3\r\n");
    };
    reset();
    typeEach(
        textAddress(comma), "comma.csv", comma,
        {{"Price", "2.5", "2.5", {}},
         {"Price", "2,5", {}, notANumber("2,5", "Price", ".")},
         {"Price", "1,000", {}, notANumber("1,000", "Price", ".")},
         {"Qty", "7 boxes", {}, notANumber("7 boxes", "Qty", ".")},
         {"Qty", "2147483648", {}, outOfRange("2147483648", "Qty", "-2147483648", "2147483647")}});
    EXPECT_EQ(readFile(comma), "Name;Qty;Price\r\n\"Zo\xC3\xAB\";1;2,5\r\nBob;2;3\r\n");
    typeEach(textAddress(points), "point.csv", points,
             {{"Price", "12.75", "12.75", {}},
              {"Price", "1,000", {}, notANumber("1,000", "Price", ".")},
              {"Qty", "1.5", {}, notWhole("1.5", "Qty")}});
    EXPECT_EQ(readFile(points), "Name,Qty,Price\r\n\"Zo\xC3\xAB\",1,12.75\r\nBob,2,3\r\n");

    reset();
    modL10::setLookupTables(modL10::French, {}, {});
    modLocale::useLanguage(QLocale::French);
    typeEach(textAddress(comma), "comma.csv", comma,
             {{"Price", "0,25", "0.25", {}},
              {"Price", "2.5", {}, notANumber("2.5", "Price", ",")},
              {"Qty", "1,5", {}, notWhole("1,5", "Qty")}});
    EXPECT_EQ(readFile(comma), "Name;Qty;Price\r\n\"Zo\xC3\xAB\";1;0,25\r\nBob;2;3\r\n");
    typeEach(textAddress(points), "point.csv", points,
             {{"Price", "2,5", "2.5", {}}, {"Price", "7.25", "7.25", {}}});
    EXPECT_EQ(readFile(points), "Name,Qty,Price\r\n\"Zo\xC3\xAB\",1,7.25\r\nBob,2,3\r\n");
}

// A dBase numeric field keeps the decimals of its definition and what its width can write: an
// N(6,0) field once took "1.5" and "2.5" and wrote 2 and 3 into the file.
TEST_F(TypedNumbersTest, DbaseFieldsKeepTheirDecimalsAndWidth) {
    // A dBase III table: PART C(10), QTY N(6,0), PRICE N(8,2); one record.
    const auto table = [] {
        QByteArray out(32, '\0');
        auto *h = reinterpret_cast<uchar *>(out.data());
        h[0] = 0x03;
        h[1] = 124, h[2] = 5, h[3] = 6;
        qToLittleEndian<quint32>(1, h + 4);
        qToLittleEndian<quint16>(quint16(32 + 32 * 3 + 1), h + 8);
        qToLittleEndian<quint16>(quint16(1 + 10 + 6 + 8), h + 10);
        const struct {
            const char *name;
            char type;
            int length, decimals;
        } fields[] = {{"PART", 'C', 10, 0}, {"QTY", 'N', 6, 0}, {"PRICE", 'N', 8, 2}};
        for (const auto &f : fields) {
            QByteArray d(32, '\0');
            memcpy(d.data(), f.name, strlen(f.name));
            d[11] = f.type;
            d[16] = char(f.length);
            d[17] = char(f.decimals);
            out += d;
        }
        return out + '\x0D' + " Bolt           8    1.25" + '\x1A';
    }();
    const QString file = dir.filePath("parts.dbf");
    writeFile(file, table);
    const clsDBAddress address = dbaseAddress(file);
    typeEach(address, "parts", file,
             {{"QTY", "1.5", {}, notWhole("1.5", "QTY")},
              {"QTY", "2.5", {}, notWhole("2.5", "QTY")},
              {"QTY", "1234567", {}, outOfRange("1234567", "QTY", "-99999", "999999")},
              {"QTY", "-100000", {}, outOfRange("-100000", "QTY", "-99999", "999999")},
              {"QTY", "7 boxes", {}, notANumber("7 boxes", "QTY", ".")},
              {"PRICE", "12.345", {}, tooManyDecimals("12.345", "PRICE", 2)},
              {"PRICE", "100000", {}, outOfRange("100000", "PRICE", "-9999.99", "99999.99")},
              {"PRICE", "1,000", {}, notANumber("1,000", "PRICE", ".")},
              {"QTY", "-99999", "-99999", {}},
              {"PRICE", "99999.99", "99999.99", {}}});
    EXPECT_TRUE(readFile(file).endsWith(" Bolt      -9999999999.99\x1A"));
    typeEach(address, "parts", file,
             {{"QTY", "999999", "999999", {}}, {"PRICE", "-9999.5", "-9999.5", {}}});
    EXPECT_TRUE(readFile(file).endsWith(" Bolt      999999-9999.50\x1A"));

    // A write hands back the numbers the fields now hold; written again as numbers, as they
    // stand, they are taken (a price of 0.5 was once refused by its own field as having more
    // decimals than it keeps).
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(address));
    const auto rows = connection.getDBRecordsetForTable("parts");
    ASSERT_TRUE(rows);
    QVariantList values{"12", "0.5"};
    ASSERT_TRUE(rows->editRecord(1, {"QTY", "PRICE"}, values));
    EXPECT_EQ(values, QVariantList({12.0, 0.5}));
    values[1] = 0.25;
    ASSERT_TRUE(rows->editRecord(1, {"QTY", "PRICE"}, values))
        << rows->readErrorMessage().toStdString();
    EXPECT_TRUE(readFile(file).endsWith(" Bolt          12    0.25\x1A"));
    values[1] = 0.125;
    EXPECT_FALSE(rows->editRecord(1, {"QTY", "PRICE"}, values));
    EXPECT_EQ(rows->readErrorMessage(), tooManyDecimals("0.125", "PRICE", 2));
}

// Whole numbers past 2^53 (an SSCC has 18 digits) keep every digit, read and typed: a SQLite
// BIGINT (9007199254740995 was stored as ...996), a dBase N(18,0) field (123456789012345683
// read as ...680, not written back when typed again since the old and new values compared as
// doubles, and 999999999999999999 refused as too wide once rounded to 10^18). A text file's
// double is written as the shortest text that reads back as the same number, without an
// exponent (1234567.891234567 was written 1234567.89123457, 123456789012345678 as
// 1.23456789012346e+17).
TEST_F(TypedNumbersTest, WholeNumbersPastTwoToThe53KeepEveryDigit) {
    const auto read = [](const clsDBAddress &address, const QString &table, const QString &sql) {
        clsDBConnection connection;
        if (!connection.openConnection(address)) return QStringList{"cannot open"};
        return walk(connection, table, sql);
    };
    const QString db = makeDatabase(dir.filePath("codes.db"),
                                    {"create table Codes (ID INTEGER PRIMARY KEY, Big BIGINT)",
                                     "insert into Codes (Big) values (9007199254740995)"});
    EXPECT_EQ(read(accessAddress(db), "Codes", "select Big from Codes"),
              QStringList{"9007199254740995"});
    typeEach(accessAddress(db), "Codes", db,
             {{"Big", "9007199254740997", "9007199254740997", {}},
              {"Big", "-9223372036854775807", "-9223372036854775807", {}}});

    // A dBase III table: SSCC N(18,0), PART C(4); one record.
    QByteArray table(32, '\0');
    auto *h = reinterpret_cast<uchar *>(table.data());
    h[0] = 0x03;
    qToLittleEndian<quint32>(1, h + 4);
    qToLittleEndian<quint16>(quint16(32 + 32 * 2 + 1), h + 8);
    qToLittleEndian<quint16>(quint16(1 + 18 + 4), h + 10);
    const struct {
        const char *name;
        char type;
        int length;
    } fields[] = {{"SSCC", 'N', 18}, {"PART", 'C', 4}};
    for (const auto &f : fields) {
        QByteArray d(32, '\0');
        memcpy(d.data(), f.name, strlen(f.name));
        d[11] = f.type;
        d[16] = char(f.length);
        table += d;
    }
    table += QByteArray("\x0D 123456789012345683Bolt\x1A");
    const QString dbf = dir.filePath("pallets.dbf");
    writeFile(dbf, table);
    EXPECT_EQ(read(dbaseAddress(dbf), "pallets", "select SSCC from pallets"),
              QStringList{"123456789012345683"});
    typeEach(dbaseAddress(dbf), "pallets", dbf,
             {{"PART", "Nut", "Nut", {}},
              {"SSCC", "999999999999999999", "999999999999999999", {}},
              {"SSCC", "123456789012345683", "123456789012345683", {}}});
    EXPECT_TRUE(readFile(dbf).endsWith(" 123456789012345683Nut \x1A"))
        << readFile(dbf).toStdString();
    typeEach(dbaseAddress(dbf), "pallets", dbf,
             {{"SSCC", "999999999999999999", "999999999999999999", {}}});
    EXPECT_TRUE(readFile(dbf).endsWith(" 999999999999999999Nut \x1A"))
        << readFile(dbf).toStdString();

    writeFile(dir.filePath("schema.ini"), "[prices.csv]\r\nColNameHeader=True\r\n"
                                          "Col1=Name Text\r\nCol2=Price Double\r\n");
    const QString csv = dir.filePath("prices.csv");
    writeFile(csv, "Name,Price\r\nBolt,1.5\r\n");
    typeEach(textAddress(csv), "prices.csv", csv, {{"Price", "1234567.891234567", {}, {}}});
    EXPECT_EQ(readFile(csv), "Name,Price\r\nBolt,1234567.891234567\r\n");
    typeEach(textAddress(csv), "prices.csv", csv, {{"Price", "123456789012345678", {}, {}}});
    EXPECT_EQ(readFile(csv), "Name,Price\r\nBolt,123456789012345680\r\n");
    typeEach(textAddress(csv), "prices.csv", csv, {{"Price", "0.0000001", {}, {}}});
    EXPECT_EQ(readFile(csv), "Name,Price\r\nBolt,0.0000001\r\n");
}

// dBase N fields wider than 64 bits, or with more digits than a double keeps: each is read
// exactly or the table is refused naming the field, the file and the number, in the user's
// language. "12345678901234567890" in an N(20,0) field was merged as 12345678901234567168 and
// "1234567890123456.78" in an N(20,2) as 1234567890123456.75, without a word.
TEST_F(TypedNumbersTest, DbaseNumbersWiderThanADoubleAreReadExactlyOrRefused) {
    struct Case {
        int length, decimals;
        const char *stored;
        const char *read; // the value read, or none: refused
    };
    const Case cases[] = {
        {20, 0, "12345678901234567890", nullptr},
        {20, 0, "-9223372036854775808", "-9223372036854775808"},
        {20, 0, "00000000000000000042", "42"},
        {20, 2, "1234567890123456.78", nullptr},
        {20, 2, "123456789012345.67", "123456789012345.67"},
        {20, 18, "0.123456789012345678", nullptr},
        {20, 4, "    1.5000", "1.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // A dBase III table: AMOUNT N(length, decimals); one record.
        QByteArray table(32, '\0');
        auto *h = reinterpret_cast<uchar *>(table.data());
        h[0] = 0x03;
        qToLittleEndian<quint32>(1, h + 4);
        qToLittleEndian<quint16>(quint16(32 + 32 + 1), h + 8);
        qToLittleEndian<quint16>(quint16(1 + c.length), h + 10);
        QByteArray d(32, '\0');
        memcpy(d.data(), "AMOUNT", 6);
        d[11] = 'N';
        d[16] = char(c.length);
        d[17] = char(c.decimals);
        table += d;
        table += "\x0D " + QByteArray(c.stored).rightJustified(c.length, ' ') + "\x1A";
        const QString dbf = dir.filePath("ledger.dbf");
        writeFile(dbf, table);
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(dbaseAddress(dbf)));
        const QStringList read = walk(connection, "ledger", "select AMOUNT from ledger");
        if (c.read)
            EXPECT_EQ(read, QStringList{c.read});
        else
            EXPECT_EQ(read, QStringList{QStringLiteral("error: The field 'AMOUNT' of 'ledger.dbf' "
                                                       "holds %1, a number of more digits than "
                                                       "can be read exactly.")
                                            .arg(QString::fromLatin1(c.stored).trimmed())});
    }
}
