// A user's own statement (a print filter, a document's custom query) reads records and never
// changes the data source: it is judged without running it and refused unrun when it is not one
// query, and a query is run where the source refuses every change. Each desktop kind is a file
// of the test's own, compared byte for byte afterwards.
#include "FileSourceFixture.h"
#include "database/clsFilterCriteria.h"
#include "database/clsSortCriteria.h"

#include <QDir>
#include <QtEndian>

using namespace dbtest;

namespace {
// A dBase III table with the character columns Name (10) and City (10).
QByteArray dbaseTable(const std::vector<std::pair<QByteArray, QByteArray>> &rows) {
    const int recordLength = 1 + 10 + 10;
    const int headerLength = 32 + 2 * 32 + 1;
    QByteArray out(32, '\0');
    auto *h = reinterpret_cast<uchar *>(out.data());
    h[0] = 0x03;
    h[1] = 124;
    h[2] = 5;
    h[3] = 6;
    qToLittleEndian<quint32>(quint32(rows.size()), h + 4);
    qToLittleEndian<quint16>(quint16(headerLength), h + 8);
    qToLittleEndian<quint16>(quint16(recordLength), h + 10);
    h[29] = 0x03;
    int offset = 1;
    for (const char *name : {"NAME", "CITY"}) {
        QByteArray d(32, '\0');
        memcpy(d.data(), name, strlen(name));
        d[11] = 'C';
        qToLittleEndian<quint32>(quint32(offset), reinterpret_cast<uchar *>(d.data()) + 12);
        d[16] = 10;
        out += d;
        offset += 10;
    }
    out += '\x0D';
    for (const auto &[name, city] : rows)
        out += ' ' + name.leftJustified(10, ' ') + city.leftJustified(10, ' ');
    out += '\x1A';
    return out;
}

struct Source {
    const char *kind;
    QString table;
    clsDBAddress address;
};

class UserQueryTest : public DatabaseTest {
protected:
    // The three kinds, each a table People (Name, City) of the rows Ann/Bern and Bob/Zurich.
    std::vector<Source> sources() {
        std::vector<Source> list;
        const QString sqlite = dir.filePath("people.db");
        makeDatabase(sqlite, {"create table People (Name text, City text)",
                              "insert into People values ('Ann', 'Bern'), ('Bob', 'Zurich')"});
        list.push_back({"SQLite", "People", accessAddress(sqlite)});

        QDir().mkpath(dir.filePath("text"));
        writeFile(dir.filePath("text/People.csv"), "Name;City\r\nAnn;Bern\r\nBob;Zurich\r\n");
        writeFile(dir.filePath("text/schema.ini"),
                  "[People.csv]\r\nFormat=Delimited(;)\r\nColNameHeader=True\r\n");
        list.push_back({"text", "People.csv", textAddress(dir.filePath("text/People.csv"))});

        QDir().mkpath(dir.filePath("dbase"));
        writeFile(dir.filePath("dbase/People.dbf"),
                  dbaseTable({{"Ann", "Bern"}, {"Bob", "Zurich"}}));
        list.push_back({"dBase", "People", dbaseAddress(dir.filePath("dbase/People.dbf"))});
        return list;
    }
    // Every file of the folder and below, with its bytes.
    std::map<QString, QByteArray> snapshot() const {
        std::map<QString, QByteArray> files;
        const QDir root(dir.path());
        for (const QString &name : root.entryList({"*"}, QDir::Files))
            files[name] = readFile(root.filePath(name));
        for (const char *sub : {"text", "dbase"}) {
            const QDir folder(root.filePath(sub));
            for (const QString &name : folder.entryList(QDir::Files))
                files[QString::fromLatin1(sub) + '/' + name] = readFile(folder.filePath(name));
        }
        return files;
    }
};

// Statements that would change the table, its structure or the file, one way each.
const char *const kChanging[] = {
    "delete from [People]",
    "update [People] set [City] = 'Gone'",
    "insert into [People] ([Name], [City]) values ('Eve', 'Nowhere')",
    "drop table [People]",
    "with d as (delete from [People] returning *) select * from d",
    "select * from [People]; delete from [People]",
    "select * from [People];\ndelete from [People];",
    "create table [Other] (A integer)",
};
} // namespace

TEST_F(UserQueryTest, StatementsThatChangeDataAreRefusedUnrunAndTheFilesStayAsTheyWere) {
    for (Source &source : sources()) {
        SCOPED_TRACE(source.kind);
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(source.address))
            << connection.peekErrorMessage().toStdString();
        const auto before = snapshot();
        for (const char *text : kChanging) {
            SCOPED_TRACE(text);
            QString statement =
                QString::fromUtf8(text).replace("[People]", '[' + source.table + ']');
            clsDBFilter filter;
            messages->clear();
            // The filter option's check: refused with the reason shown.
            EXPECT_FALSE(filter.isSQLStatementValid(&connection, statement));
            EXPECT_EQ(messages->shown().size(), 1u);

            // A document read with it as its custom query: synchronising switches it off.
            filter.setTargetTable(source.table);
            filter.setUseCustomQuery(true);
            filter.setCustomQuery(statement);
            EXPECT_TRUE(filter.synchronize(&connection, source.table));
            EXPECT_FALSE(filter.getUseCustomQuery());
            EXPECT_TRUE(filter.wasSwitchedOff());

            // Fetched without any check first, it is refused all the same.
            const QStringList fetched = walk(connection, source.table, statement);
            ASSERT_EQ(fetched.size(), 1);
            EXPECT_TRUE(fetched[0].startsWith("error: ")) << fetched[0].toStdString();
        }
        EXPECT_EQ(snapshot(), before);
        // The rows are all still there, as the source holds them.
        EXPECT_EQ(walk(connection, source.table, "").size(), 2);
    }
}

TEST_F(UserQueryTest, AQueryIsAcceptedAndReadsItsRows) {
    for (Source &source : sources()) {
        SCOPED_TRACE(source.kind);
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(source.address));
        messages->clear();
        const QString statement =
            "select [Name] from [" + source.table + "] where [City] like 'Z%' -- the second one\n;";
        clsDBFilter filter;
        EXPECT_TRUE(filter.isSQLStatementValid(&connection, statement)) << messages->shown().size();
        EXPECT_TRUE(messages->shown().empty());
        filter.setTargetTable(source.table);
        filter.setUseCustomQuery(true);
        filter.setCustomQuery(statement);
        EXPECT_TRUE(filter.synchronize(&connection, source.table));
        EXPECT_TRUE(filter.getUseCustomQuery());
        EXPECT_FALSE(filter.wasSwitchedOff());
        EXPECT_EQ(walk(connection, source.table, statement), QStringList{"Bob"});

        // A statement with a fault is refused with the source's own reason.
        messages->clear();
        EXPECT_FALSE(
            filter.isSQLStatementValid(&connection, "select * from [" + source.table + "] where"));
        EXPECT_EQ(messages->shown().size(), 1u);
    }
}

// Conditions the source cannot take are switched off while the sort stays: records the user
// filtered out would print, so the filter counts as switched off, for every kind.
TEST_F(UserQueryTest, ConditionsDroppedWhileTheSortStaysCountAsSwitchedOff) {
    for (Source &source : sources()) {
        SCOPED_TRACE(source.kind);
        clsDBConnection connection;
        ASSERT_TRUE(connection.openConnection(source.address));
        clsDBFilter filter;
        filter.setTargetTable(source.table);
        auto gone = std::make_shared<clsFilterCriteria>();
        gone->setFieldName("Missing");
        gone->setCompareMethod(15); // = 'Ann'
        gone->setFieldValue("Ann");
        gone->setLogicalOperation(1);
        gone->setBegParanthesis("(");
        gone->setEndParanthesis(")");
        filter.getFilterCriteria()->add(gone);
        auto byName = std::make_shared<clsSortCriteria>();
        byName->setSortOnField("Name");
        byName->setSortOrder(2);
        byName->setLogicalOperation(1);
        filter.getSortCriteria()->add(byName);
        filter.setApplyMatchCondition(true);
        filter.setApplySortCondition(true);
        EXPECT_TRUE(filter.synchronize(&connection, source.table));
        EXPECT_FALSE(filter.getApplyMatchCondition());
        EXPECT_TRUE(filter.getApplySortCondition());
        EXPECT_TRUE(filter.wasSwitchedOff());

        // Both parts taken: nothing switched off.
        gone->setFieldName("Name");
        filter.setApplyMatchCondition(true);
        EXPECT_TRUE(filter.synchronize(&connection, source.table));
        EXPECT_TRUE(filter.getApplyMatchCondition());
        EXPECT_FALSE(filter.wasSwitchedOff());
    }
}
