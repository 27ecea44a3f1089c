/*
 * Writes small Access files with a Jet writer, opens them through clsDBConnection and compares
 * what comes back with what went in. The fixture writes a two-table file afresh for each test, and
 * keeps the tables and picture bytes so that tests can write them again in another engine's form
 * or compare against them. Expected values come from two sides: mdbtools' programs, which first
 * vouch for the writer and then for the backend, and literals where mdbtools' text output is too
 * coarse. The later tests damage copies of the file or try to change it, and rely on the same rows
 * to show what still reads.
 */
#include "FileSourceFixture.h"
#include "JetDatabaseWriter.h"
#include "database/modAccessBitmapObject.h"
#include "database/modDataSource.h"
#include "database/modDatabaseDriver.h"
#include "platform/ado/Field.h"

#include "WaitBounds.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>

using namespace dbtest;

namespace {
// Encodes in memory: the buffer writes straight into bytes, and the format name picks the encoder,
// so the result is what a picture file on disk would hold.
QByteArray imageFile(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture of noise, so that its PNG file is too large for one long-value page.
QImage noise(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    // The seed is fixed, so each call with the same size gives the same pixels. The picture test
    // depends on this when it calls noise(48) again for its expected image.
    QRandomGenerator random(21);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image.setPixel(x, y, 0xFF000000u | random.generate());
    return image;
}

// UTC keeps the machine's time zone and daylight saving out of the comparisons. Without a time the
// value is midnight.
QDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss), Qt::UTC);
}

// What one of mdbtools' programs prints for the file.
QString mdbtool(const QString &program, const QStringList &arguments) {
    QProcess p;
    p.start(program, arguments);
    // False comes back for a program that could not be started as well as for one that ran too
    // long. The text returned then names the program, so the failed comparison says which tool was
    // the trouble.
    if (!p.waitForFinished(lwtest::kProgramWaitMs))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Comma-separated records: fields between double quotes may hold commas, line breaks and
// doubled quotes. An unquoted empty field is Null (a null QString).
std::vector<std::vector<QString>> parseCsv(const QString &text) {
    // One empty record is there from the start, so endField always has a record to append to.
    std::vector<std::vector<QString>> records(1);
    QString field;
    bool quoted = false, inQuotes = false;
    // Ends a field and keeps Null apart from empty text. clear() makes the field a null QString,
    // and it stays null until a character is added; quoted remembers that quotes were seen, even
    // after they closed. The record a,"", therefore gives "a", then an empty but non-null string,
    // then a null one.
    const auto endField = [&] {
        records.back().push_back(!quoted ? field : field.isNull() ? QStringLiteral("") : field);
        field.clear();
        quoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            // A doubled quote has to be tested before a closing one. Both characters are consumed
            // and one is kept: "5"" nut" reads as 5" nut.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // Two flags are needed: inQuotes ends at the closing quote, while quoted lasts until
            // the field ends.
            inQuotes = quoted = true;
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\n')) {
            endField();
            records.emplace_back();
        } else if (c != QLatin1Char('\r')) {
            // Carriage returns are dropped only outside quotes, so both styles of line end work.
            // Inside quotes they are kept, which the two-line Notes text needs to compare equal.
            field += c;
        }
    }
    // Ends a last line that has no line break after it.
    if (!records.back().empty() || !field.isEmpty()) endField();
    // After a final line break an empty record is left over, and empty text leaves the one from
    // the start; neither counts as a record.
    if (records.back().empty()) records.pop_back();
    return records;
}

// Fixture holding the shop file. Row 1 of Customers has its picture in an OLE wrapping, row 3 has
// a bare one, and rows 2 and 4 have none.
class AccessDataSource : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        bitmap = imageFile(swatch(), "BMP");
        photo = imageFile(noise(48), "PNG");
        // 48 x 48 pixels of three random bytes are 6,912 bytes that hardly compress. A smaller
        // picture might fit on one page, and then the tests of chained pages would have no chain
        // to follow.
        ASSERT_GT(photo.size(), 4096) << "the bare picture spans long-value pages";
        using namespace jetfile;
        // The values are chosen for the tests below: a comma and line breaks in Notes exercise the
        // CSV quoting, letters beyond ASCII the text decoding, and Nulls stand in the currency,
        // date, memo and OLE columns.
        const Table customersTable{
            QStringLiteral("Customers"),
            {{QStringLiteral("ID"), LongInteger},
             {QStringLiteral("Name"), Text, 40},
             {QStringLiteral("Balance"), Currency},
             {QStringLiteral("Rating"), Double},
             {QStringLiteral("Joined"), DateTime},
             {QStringLiteral("Active"), Boolean},
             {QStringLiteral("Notes"), Memo},
             {QStringLiteral("Photo"), OleObject}},
            {
                {1, QStringLiteral("Ada Lovelace"), 1250.5, 4.25, at(2024, 1, 2, 3, 4, 5), true,
                 QStringLiteral("Prefers letters, not calls"),
                 modAccessBitmapObject::wrapBitmapFile(bitmap)},
                {2, QString::fromUtf8("Ωmega GmbH"), -3.25, 0.1, at(1999, 12, 31), false,
                 QString::fromUtf8("Zahlt pünktlich.\r\nZweite Zeile. ").repeated(20), QVariant()},
                {3, QStringLiteral("Cyd Charisse"), QVariant(), 1.0 / 3.0, QVariant(), true,
                 QVariant(), photo},
                {4, QStringLiteral("Bo"), 0.0, -12345.678, at(2010, 6, 15, 12), false,
                 QString::fromUtf8("Jüngst"), QVariant()},
            }};
        // CustomerID points at customers 1 and 3, so a join finds one order for each. The Null in
        // the last column gives the export a record that ends in an empty field.
        const Table ordersTable{QStringLiteral("Orders"),
                                {{QStringLiteral("OrderNo"), LongInteger},
                                 {QStringLiteral("CustomerID"), LongInteger},
                                 {QStringLiteral("Item"), Text, 20},
                                 {QStringLiteral("Quantity"), Integer},
                                 {QStringLiteral("Weight"), Single},
                                 {QStringLiteral("Box"), Byte}},
                                {{7001, 1, QStringLiteral("Nut"), 500, 0.1, 3},
                                 {7002, 3, QStringLiteral("Bolt"), -2, 2.5, QVariant()}}};
        tables = {customersTable, ordersTable};
        // Without an engine argument the writer makes the JET4 form; tests that want the newer one
        // pass Ace12.
        const QByteArray file = jetfile::write(tables);
        ASSERT_FALSE(file.isEmpty());
        path = dir.filePath(QStringLiteral("shop.mdb"));
        writeFile(path, file);
    }
    // One white corner on a plain colour: a picture turned upside down or with red and blue
    // exchanged would not pass the pixel checks.
    static QImage swatch() {
        QImage image(8, 8, QImage::Format_RGB888);
        image.fill(0xFF3366CC);
        image.setPixelColor(0, 0, Qt::white);
        return image;
    }
    // The picture files as they were before storing: bitmap is wrapped on its way into the table,
    // photo is not.
    QByteArray bitmap, photo;
    std::vector<jetfile::Table> tables;
    QString path;
};

// The written file as mdbtools' own programs read it: the file writer is sound.
TEST_F(AccessDataSource, MdbtoolsReadTheWrittenFile) {
    const QString accdb = dir.filePath(QStringLiteral("shop.accdb"));
    // The same rows in the newer format, so that differences between the two files come from the
    // format alone.
    writeFile(accdb, jetfile::write(tables, jetfile::Engine::Ace12));
    EXPECT_EQ(mdbtool("mdb-ver", {path}), "JET4\n");
    EXPECT_EQ(mdbtool("mdb-ver", {accdb}), "ACE12\n");
    EXPECT_EQ(mdbtool("mdb-tables", {"-1", accdb}), "Customers\nOrders\n");
    EXPECT_EQ(mdbtool("mdb-tables", {"-1", path}), "Customers\nOrders\n");
    const QString schema = mdbtool("mdb-schema", {path});
    // The three Orders columns left out are Long Integer and Text, types already met in Customers.
    // The opening bracket keeps [ID] from matching within CustomerID.
    for (const char *column :
         {"[ID]\t\t\tLong Integer", "[Name]\t\t\tText (40)", "[Balance]\t\t\tCurrency",
          "[Rating]\t\t\tDouble", "[Joined]\t\t\tDateTime", "[Active]\t\t\tBoolean",
          "[Notes]\t\t\tMemo", "[Photo]\t\t\tOLE", "[Quantity]\t\t\tInteger",
          "[Weight]\t\t\tSingle", "[Box]\t\t\tByte"})
        EXPECT_TRUE(schema.contains(QLatin1String(column))) << column << "\n"
                                                            << schema.toStdString();
    const auto orders = parseCsv(mdbtool("mdb-export", {path, "Orders"}));
    // The header line and two orders.
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[1], std::vector<QString>({"7001", "1", "Nut", "500", "0.1", "3"}));
    EXPECT_EQ(orders[2], std::vector<QString>({"7002", "3", "Bolt", "-2", "2.5", QString()}));
}

TEST_F(AccessDataSource, OpensAsAnAccessFileWithJetTypes) {
    const QString accdb = dir.filePath(QStringLiteral("shop.accdb"));
    writeFile(accdb, jetfile::write(tables, jetfile::Engine::Ace12));
    // Both formats must look alike to the program, down to the provider's name. The trace names
    // the file when a check fails.
    for (const QString &file : {path, accdb}) {
        SCOPED_TRACE(file.toStdString());
        clsDBConnection connection;
        const clsDBAddress address = accessAddress(file);
        ASSERT_TRUE(modDataSource::isAccessDataSource(&address));
        ASSERT_TRUE(connection.openConnection(address))
            << connection.peekErrorMessage().toStdString();
        EXPECT_EQ(connection.getConnection()->backend()->providerName(), "Microsoft.Jet.OLEDB.4.0");
        EXPECT_EQ(connection.getTableList(), QStringList({"Customers", "Orders"}))
            << "the catalogue's own tables are left out";
        EXPECT_EQ(connection.getIdentifierPrefix(), "[");
        EXPECT_EQ(connection.getIdentifierSuffix(), "]");
        // Each entry is a column's name and its ADO type number. Text and Memo come out as
        // different types, 202 and 203, though both hold strings.
        EXPECT_EQ(fieldTypes(connection, "Customers"),
                  QStringList({"ID:3", "Name:202", "Balance:6", "Rating:5", "Joined:7", "Active:11",
                               "Notes:203", "Photo:205"}));
        // Orders adds the types Customers lacks: Integer, Single and Byte.
        EXPECT_EQ(fieldTypes(connection, "Orders"),
                  QStringList({"OrderNo:3", "CustomerID:3", "Item:202", "Quantity:2", "Weight:4",
                               "Box:17"}));
        const auto rows = connection.getDBRecordsetForTable("Customers");
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->getNumberOfRecords(), 4);
        // The width the column was declared with, not the length of the longest name stored.
        EXPECT_EQ(rows->getField("Name")->definedSize(), 40);
    }
}

TEST_F(AccessDataSource, FiltersAndSortsRun) {
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    // The dates appear here without a time, although Ada's value also carries 03:04:05; the time
    // of day is checked against mdb-export instead.
    EXPECT_EQ(
        walk(connection, "Customers",
             "select Name, Balance, Joined, Active from [Customers] where Active = True "
             "order by Name desc"),
        QStringList({"Cyd Charisse|<null>|<null>|true", "Ada Lovelace|1250.5|2024-01-02|true"}));
    // Customer 2 joined one day before the limit, and customer 3's Null date satisfies no
    // comparison, which leaves 4 (2010) and 1 (2024).
    EXPECT_EQ(walk(connection, "Customers",
                   "select ID from [Customers] where Joined >= #1/1/2000# order by Joined"),
              QStringList({"4", "1"}));
    // Each half of the condition brings in one row: 'c%' finds Cyd whatever the case of the
    // letter, and a quantity of 500 finds Ada. The weight, a Single, must read 0.1 and not show
    // the extra digits of its widened value.
    EXPECT_EQ(
        walk(connection, "Customers",
             "select c.Name, o.Item, o.Weight from [Customers] c inner join [Orders] o on "
             "o.CustomerID = c.ID where c.Name like 'c%' or o.Quantity > 100 order by o.Item"),
        QStringList({"Cyd Charisse|Bolt|2.5", "Ada Lovelace|Nut|0.1"}))
        << "two tables of the file in one statement";
}

// Every value of the backend against what mdb-export prints for it.
TEST_F(AccessDataSource, ValuesAgreeWithMdbExport) {
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    for (const QString &table : {QStringLiteral("Customers"), QStringLiteral("Orders")}) {
        // Binary fields are asked for as hex, and dates in the same pattern as the toString call
        // below, so that both can be compared as text.
        const auto exported =
            parseCsv(mdbtool("mdb-export", {"-b", "hex", "-T", "%Y-%m-%d %H:%M:%S", path, table}));
        const auto rows = connection.getDBRecordsetForTable(table);
        ASSERT_TRUE(rows);
        auto &rowset = *rows->getRecordset();
        // The export has a header record in front, hence the one added here and r starting at 1.
        // Being an assertion, it also keeps exported[r] within range in the loop.
        ASSERT_EQ(size_t(rows->getNumberOfRecords()) + 1, exported.size()) << table.toStdString();
        size_t r = 1;
        for (rowset.moveFirst(); !rowset.eof(); rowset.moveNext(), ++r) {
            ASSERT_EQ(exported[r].size(), size_t(rowset.fieldCount()));
            for (int c = 0; c < rowset.fieldCount(); ++c) {
                const QString &e = exported[r][size_t(c)];
                const QVariant v = rowset.value(c);
                const int type = rowset.fieldInfo(c).type;
                const std::string where = QStringLiteral("%1 row %2 field %3: %4")
                                              .arg(table)
                                              .arg(r)
                                              .arg(rowset.fieldInfo(c).name, e.left(40))
                                              .toStdString();
                // A null QString in the export means Null, except in a Boolean column: there an
                // empty field goes on to the switch and counts as false.
                if (e.isNull() && type != ado::adBoolean) {
                    EXPECT_TRUE(ado::isNull(v)) << where;
                    continue;
                }
                switch (type) {
                case ado::adBoolean:
                    EXPECT_EQ(v.toBool(), e == QLatin1String("1")) << where;
                    break;
                case ado::adDouble:
                case ado::adSingle:
                case ado::adCurrency:
                    // The tolerance is relative, because the export prints fewer digits than a
                    // double holds: for 1250.5 it is about 0.00125. For zero it is nothing, so a
                    // zero must match exactly.
                    EXPECT_NEAR(v.toDouble(), e.toDouble(), std::abs(e.toDouble()) * 1e-6) << where;
                    break;
                case ado::adDate:
                    EXPECT_EQ(v.toDateTime().toString("yyyy-MM-dd hh:mm:ss"), e) << where;
                    break;
                case ado::adLongVarBinary:
                    EXPECT_EQ(v.toByteArray().toHex().toUpper(), e.toLatin1()) << where;
                    break;
                // Whole numbers and texts are compared through their string form.
                default:
                    EXPECT_EQ(v.toString(), e) << where;
                }
            }
        }
    }
}

// Values mdbtools' text forms lose or spoil: every digit of a double, the extreme dates of
// Access, times that round to the next day, memos longer than the library's bind buffer.
TEST_F(AccessDataSource, ValuesKeepEveryDigitAndEveryDate) {
    // The date expected back is held as text of its own, since it may differ from the one written.
    struct Case {
        double number;
        float single;
        double currency;
        QDateTime when;
        QString memo;
        const char *expectedWhen;
    };
    // 22,000 characters, with one outside Latin-1; the second memo is 9,800 characters of plain
    // ASCII.
    const QString longMemo = QString::fromUtf8("Zeile ü Ω. ").repeated(2000);
    const QString latinMemo = QStringLiteral("Line of text. ").repeated(700);
    // The dates include the first and last that Access takes. Before 30 December 1899 a date is a
    // negative number whose fraction still counts forward: 1850-06-01 18:00 is -18109.75, and
    // simply adding that to the base date would give 06:00 on 31 May. In the last case
    // 23:59:59.500 rounds up into the next day. The numbers include Currency's smallest step,
    // 0.0001, a value close to its lower limit, and a double too small for the normal range.
    const std::vector<Case> cases = {
        {123456789.123456789, 0.1f, 0.0001, at(9999, 12, 31, 23, 59, 59), longMemo,
         "9999-12-31 23:59:59"},
        {1.0 / 3.0, 3.4e38f, -922337203685477.0, at(1850, 6, 1, 18), QStringLiteral("x"),
         "1850-06-01 18:00:00"},
        {1e300, -1.5f, 0.5, at(100, 1, 1), latinMemo, "0100-01-01 00:00:00"},
        {-2.5e-310, 1e-30f, 1e10, QDateTime(QDate(2024, 1, 2), QTime(23, 59, 59, 500), Qt::UTC),
         QString(), "2024-01-03 00:00:00"},
    };
    jetfile::Table table{QStringLiteral("Edge"),
                         {{QStringLiteral("D"), jetfile::Double},
                          {QStringLiteral("S"), jetfile::Single},
                          {QStringLiteral("C"), jetfile::Currency},
                          {QStringLiteral("T"), jetfile::DateTime},
                          {QStringLiteral("M"), jetfile::Memo}},
                         {}};
    // A null memo goes in as an invalid QVariant, so the column holds Null and not empty text.
    // Rows are added in the order of the cases, which lets one index serve both when reading back.
    for (const Case &c : cases)
        table.rows.push_back({c.number, c.single, c.currency, c.when,
                              c.memo.isNull() ? QVariant() : QVariant(c.memo)});
    const QString edge = dir.filePath(QStringLiteral("edge.mdb"));
    writeFile(edge, jetfile::write({table}));

    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(edge)));
    const auto rows = connection.getDBRecordsetForTable("Edge");
    ASSERT_TRUE(rows);
    auto &rowset = *rows->getRecordset();
    size_t i = 0;
    for (rowset.moveFirst(); !rowset.eof(); rowset.moveNext(), ++i) {
        // Stops at a surplus row before cases is read past its end.
        ASSERT_LT(i, cases.size());
        const Case &c = cases[i];
        // Compared exactly, unlike in the mdb-export test: a double must come back with its last
        // bit.
        EXPECT_EQ(rowset.value(0).toDouble(), c.number) << i;
        // QString::number gives six significant digits, so 0.1f is expected as 0.1 and not as its
        // widened value 0.10000000149.
        EXPECT_EQ(rowset.value(1).toDouble(), QString::number(c.single).toDouble()) << i;
        EXPECT_EQ(rowset.value(2).toDouble(), c.currency) << i;
        EXPECT_EQ(rowset.value(3).toDateTime().toString("yyyy-MM-dd hh:mm:ss"), c.expectedWhen)
            << i;
        if (c.memo.isNull())
            EXPECT_TRUE(ado::isNull(rowset.value(4))) << i;
        else
            EXPECT_EQ(rowset.value(4).toString(), c.memo) << i;
    }
    // Without this count, a rowset that ended early or held no rows would pass.
    EXPECT_EQ(i, cases.size());
}

TEST_F(AccessDataSource, PicturesComeFromOleFieldsWrappedOrBare) {
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    const auto rows = connection.getDBRecordsetForTable("Customers");
    ASSERT_TRUE(rows);
    // Positions count from 1, so this is Ada's row with the wrapped bitmap.
    rows->setRecordPosition(1);
    EXPECT_EQ(modDatabaseDriver::getFieldValue(rows->getField("Photo").get()).toByteArray(), bitmap)
        << "the bitmap file, the OLE wrapping removed";
    const QImage wrapped = modDatabaseDriver::getFieldPicture(rows->getField("Photo").get(), true,
                                                              0, 0, 0xFFFFFF, true);
    ASSERT_EQ(wrapped.size(), QSize(8, 8));
    // The mask drops the alpha byte, leaving only the colour to compare.
    EXPECT_EQ(wrapped.pixelColor(0, 0).rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(wrapped.pixelColor(5, 6).rgb() & 0xFFFFFF, 0x3366CCu);

    rows->setRecordPosition(3);
    EXPECT_EQ(modDatabaseDriver::getFieldValue(rows->getField("Photo").get()).toByteArray(), photo)
        << "a bare picture, read over a chain of long-value pages";
    const QImage bare = modDatabaseDriver::getFieldPicture(rows->getField("Photo").get(), true, 0,
                                                           0, 0xFFFFFF, true);
    const QImage expected = noise(48);
    ASSERT_EQ(bare.size(), expected.size());
    // Corners and an inner point are enough on noise: a row or column out of place would almost
    // surely change one of them.
    for (const QPoint p : {QPoint(0, 0), QPoint(47, 0), QPoint(23, 31), QPoint(47, 47)})
        EXPECT_EQ(bare.pixel(p) & 0xFFFFFF, expected.pixel(p) & 0xFFFFFF) << p.x() << "," << p.y();

    // Going back from row 3 to a Null picture also shows that the earlier picture is not handed
    // out again.
    rows->setRecordPosition(2);
    EXPECT_FALSE(modDatabaseDriver::getFieldValue(rows->getField("Photo").get()).isValid())
        << "Null";
}

// Damaged files end in an error text, never a crash or a read that goes round for ever.
TEST_F(AccessDataSource, DamagedFilesGiveAnError) {
    constexpr int page = 4096;
    const QByteArray good = readFile(path);
    const auto u16 = [](const QByteArray &b, qsizetype at) {
        return int(qFromLittleEndian<quint16>(b.constData() + at));
    };
    // The first record of the first page of a chained long value: its pointer to the next.
    qsizetype chainLink = -1;
    // Page 0 is passed over, and the search ends at the first match.
    for (qsizetype p = 1; p < good.size() / page && chainLink < 0; ++p) {
        const qsizetype at = p * page;
        // A page of a chain carries the LVAL mark at offset 4 and one record, counted at offset
        // 12; offset 14 tells where in the page the record starts.
        if (good.mid(at + 4, 4) != "LVAL" || u16(good, at + 12) != 1) continue;
        const qsizetype record = at + u16(good, at + 14);
        // The record's first four bytes point to the next page. Zero marks the end of a chain, and
        // such a page has no link to redirect.
        if (qFromLittleEndian<quint32>(good.constData() + record) != 0) chainLink = record;
    }
    ASSERT_GT(chainLink, 0);
    // Works on a copy, so each case starts from the undamaged bytes and differs in this one
    // pointer.
    const auto linkTo = [&](quint32 target) {
        QByteArray bytes = good;
        qToLittleEndian<quint32>(target, bytes.data() + chainLink);
        return bytes;
    };
    // Whole division turns the byte offset back into the page number.
    const quint32 ownPage = quint32(chainLink / page);
    struct Case {
        const char *what;
        QByteArray bytes;
        // Whether the connection still opens. Damage to the catalogue stops it at once; damage
        // within one table shows only when that table is read.
        bool opens;
    };
    QByteArray noCatalog = good;
    // Blanks page 2, bytes 8192 to 12287, where the catalogue is defined; the file keeps its
    // length.
    noCatalog.replace(2 * page, page, QByteArray(page, '\0'));
    QByteArray manyColumns = good;
    // Overwrites the column count in the table definition on page 3.
    qToLittleEndian<quint16>(60000, manyColumns.data() + 3 * page + 45);
    // A long-value pointer has the page number above its low byte and the record's number in that
    // byte, hence the shift by 8: record 0 of page 12 would be 0xC00. Cutting after three pages
    // leaves 12,288 bytes, the catalogue's definition but nothing it leads to.
    const std::vector<Case> cases = {
        {"cut after the catalogue's definition", good.left(3 * page), false},
        {"the catalogue's definition blank", noCatalog, false},
        {"a chain of long-value pages that comes back to itself", linkTo(ownPage << 8), true},
        {"a long value on a page past the end", linkTo(900u << 8), true},
        {"a table definition of 60000 columns", manyColumns, true},
    };
    for (const Case &c : cases) {
        const QString damaged = dir.filePath(QStringLiteral("damaged.mdb"));
        writeFile(damaged, c.bytes);
        // Declared inside the loop, so each connection is gone before the next case overwrites the
        // file.
        clsDBConnection connection;
        const bool opened = connection.openConnection(accessAddress(damaged));
        EXPECT_EQ(opened, c.opens) << c.what;
        if (!opened) {
            EXPECT_FALSE(connection.readErrorMessage().isEmpty()) << c.what;
            continue;
        }
        // The failure has to stay with the damaged table: Customers gives no recordset and an
        // error text, while Orders reads in full over the same connection.
        EXPECT_FALSE(connection.getDBRecordsetForTable("Customers")) << c.what;
        EXPECT_FALSE(connection.readErrorMessage().isEmpty()) << c.what;
        EXPECT_EQ(walk(connection, "Orders", "select OrderNo from [Orders]"),
                  QStringList({"7001", "7002"}))
            << c.what << ": the other table reads";
    }
}

TEST_F(AccessDataSource, WritesAreRefusedAndTheFileStaysAsItWas) {
    const QByteArray before = readFile(path);
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    const auto rows = connection.getDBRecordsetForTable("Customers");
    ASSERT_TRUE(rows);
    // The refusal is tested at two levels: first through the recordset, which reports itself as
    // not updatable, then with SQL sent straight to the connection below it.
    EXPECT_FALSE(rows->isRecordsetUpdatable());
    EXPECT_FALSE(rows->isFieldUpdatable("Name"));
    EXPECT_FALSE(rows->executeActionAddNew());
    EXPECT_EQ(rows->readErrorMessage(), "Current Recordset does not support updating. This may be "
                                        "a limitation of the provider, or of the selected "
                                        "locktype.");
    const auto ado = connection.getConnection();
    // One statement each for removing, changing and adding rows and for dropping a table; all must
    // fail with the same message.
    for (const char *sql : {"delete from [Customers]", "update [Customers] set Name = 'X'",
                            "insert into [Orders] (OrderNo) values (1)", "drop table [Orders]"}) {
        EXPECT_FALSE(ado->execute(QString::fromLatin1(sql))) << sql;
        EXPECT_EQ(ado->lastError(), "Cannot update. Database or object is read-only.") << sql;
    }
    EXPECT_EQ(walk(connection, "Customers", "select count(*) from [Customers]"), QStringList{"4"});
    // Compares every byte, which would also catch a change that leaves the row count at 4.
    EXPECT_EQ(readFile(path), before);
}
} // namespace
