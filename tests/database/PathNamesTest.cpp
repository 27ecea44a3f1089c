// Data sources in folders whose names hold the characters a connection string quotes with or
// separates by: every legal file name opens, while the stored connection string stays as written.
#include "FileSourceFixture.h"
#include "TestSupport.h"
#include "database/modDatabase.h"

#include <QDir>
#include <QtEndian>

using namespace dbtest;

namespace {
// A dBase III table of one character column NAME, ten wide.
QByteArray dbaseTable(const std::vector<QByteArray> &names) {
    // The three lengths written into this header must agree with the bytes appended below, since a
    // reader finds the records by them and not by searching.
    QByteArray out(32, '\0');
    out[0] = 0x03;
    qToLittleEndian<quint32>(quint32(names.size()), out.data() + 4);
    // The records start at byte 65: 32 bytes of header, 32 for the single column descriptor and 1
    // for the 0x0D that ends the descriptors.
    qToLittleEndian<quint16>(quint16(32 + 32 + 1), out.data() + 8);
    // A record takes 11 bytes, its deletion flag and the ten characters of NAME.
    qToLittleEndian<quint16>(quint16(1 + 10), out.data() + 10);
    QByteArray column(32, '\0');
    memcpy(column.data(), "NAME", 4);
    column[11] = 'C';
    column[16] = 10;
    out += column;
    out += '\x0D';
    // The leading space marks a record as not deleted. "Ann" is padded with seven spaces to fill
    // its ten bytes; leftJustified does not shorten, so a name of more than ten bytes would shift
    // the records after it.
    for (const QByteArray &name : names) out += ' ' + name.leftJustified(10, ' ');
    out += '\x1A';
    return out;
}

class PathNamesTest : public DatabaseTest {};
} // namespace

TEST_F(PathNamesTest, EveryKindOfFileOpensInFoldersNamedWithQuotesAndSemicolons) {
    // The last name holds both kinds of quote and semicolons, so neither quote character can
    // enclose it without meeting itself inside.
    const QString folders[] = {QStringLiteral("O'Brien's data"), QStringLiteral("a;b"),
                               QStringLiteral("say \"hi\""),
                               QStringLiteral("all 'three'; \"at once\";")};
    for (const QString &name : folders) {
        const QString folder = dir.filePath(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        // The file name has an apostrophe of its own, so the quoting is tried in the last part of
        // the path as well as in the folder.
        const QString sqlite =
            makeDatabase(folder + QStringLiteral("/people's.db"),
                         {"create table People (Name text)", "insert into People values ('Ann')"});
        const QString csv = folder + QStringLiteral("/people.csv");
        writeFile(csv, "Name\r\nAnn\r\n");
        const QString dbf = folder + QStringLiteral("/people.dbf");
        writeFile(dbf, dbaseTable({"Ann"}));
        const QString xls = folder + QStringLiteral("/products.xls");
        ASSERT_TRUE(QFile::copy(lwtest::buildPath(LW_FIXTURES_DIR "/products.xls"), xls));

        struct Case {
            const char *kind;
            clsDBAddress address;
            const char *table;
            const char *sql;
            QStringList rows;
        };
        // The Excel case alone passes a query, with the sheet name in brackets; its price
        // condition leaves one row, Nut.
        const Case cases[] = {
            {"SQLite", accessAddress(sqlite), "People", "", {"Ann"}},
            {"text", textAddress(csv), "people.csv", "", {"Ann"}},
            {"dBase", dbaseAddress(dbf), "people", "", {"Ann"}},
            {"Excel",
             excelAddress(xls),
             "Products$",
             "select Name from [Products$] where Price < 0.2",
             {"Nut"}},
        };
        // A new database made there opens too.
        const QString made = folder + QStringLiteral("/made \"new\"; it's.mdb");
        EXPECT_TRUE(modDatabase::createAccessDatabase(made)) << name.toStdString();
        clsDBConnection fresh;
        EXPECT_TRUE(fresh.openConnection(accessAddress(made)))
            << name.toStdString() << ": " << fresh.peekErrorMessage().toStdString();

        for (const Case &c : cases) {
            const std::string where = std::string(c.kind) + " in " + name.toStdString();
            // Each case gets its own connection, so nothing left from one kind of source can help
            // or hinder the next.
            clsDBConnection connection;
            ASSERT_TRUE(connection.openConnection(c.address))
                << where << ": " << connection.peekErrorMessage().toStdString();
            EXPECT_EQ(walk(connection, c.table, c.sql), c.rows) << where;
            // The string kept for the connection is the one the address writes.
            EXPECT_EQ(connection.getConnection()->connectionString(),
                      c.address.getConnectionString())
                << where;
        }
    }
}
