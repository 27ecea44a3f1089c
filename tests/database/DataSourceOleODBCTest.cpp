/*
 * Checks how ODBC data source names are listed, opened and edited, using names registered through
 * odbctest::Config or ado::odbc. The list tests fill a box that already holds a row, then compare
 * its rows and selection. One test carries a name from the box into a clsDBAddress, opens a
 * connection on it and walks filtered records. The last test replaces the dialogs by callbacks and
 * counts the messages kept by the fixture's scripted message service. Those callbacks belong to
 * the module, not to a test, so they have to be taken out again after each one.
 */
#include "DatabaseFixture.h"
#include "ListFixtures.h"
#include "OdbcTestConfig.h"
#include "database/clsDBConnection.h"
#include "database/modDataSourceOleODBC.h"
#include "platform/ado/OdbcAdministration.h"

#include <QFile>

using namespace dbtest;

namespace {
class DataSourceOleODBCTest : public DatabaseTest {
protected:
    void TearDown() override {
        // The callbacks set below capture locals of a test by reference, so one left installed
        // would point into a finished stack frame when the next test calls it.
        modDataSourceOleODBC::setAdministrator(nullptr);
        modDataSourceOleODBC::setDataLinkEditor(nullptr);
        DatabaseTest::TearDown();
    }
    // Names differ from test to test: the driver manager keeps what it read of a name.
    static QString unique(const QString &name) {
        // The count is shared by the whole test process, so the number a name gets depends on
        // which tests ran before. Compare with the returned string, not with a literal such as
        // Labels1.
        static int count = 0;
        return name + QString::number(++count);
    }
    // Rows come back in box order, so comparing the list checks the order of the names too.
    QStringList items(const lwtest::ListBox &box) {
        QStringList list;
        for (int i = 0; i < box.listCount(); ++i) list << box.list(i);
        return list;
    }
    // gtest builds a new fixture object for each test, so names added here belong to one test's
    // Config.
    odbctest::Config config;
};
} // namespace

TEST_F(DataSourceOleODBCTest, TheListHoldsUserAndSystemNamesAndSelectsTheOneAsked) {
    const QString user1 = unique("Labels"), user2 = unique("Stock"), system = unique("Central");
    // The description the driver manager gives is the driver's name: one too long for its
    // buffer answers "success with information", and the name is listed all the same, and so
    // is every name after it.
    const QString longDriver(200, QLatin1Char('d'));
    config.addDriver(longDriver, odbctest::driverLibrary("libsqlite3odbc.so"));
    config.addDataSource(user1, longDriver, {});
    config.addDataSource(user2, "SQLite3", {});
    // The last argument makes this a system name: kind 2 below lists it alone, and kind 1 leaves
    // it out.
    config.addDataSource(system, "PostgreSQL Unicode", {{"Description", "server"}}, true);

    struct Case {
        int32_t kind;
        QString select;
        QStringList listed;
        int selected;
    };
    // The rows cover a match that ignores letter case (the upper-cased second name selects index
    // 1), a name that exists but is not listed under kind 1, an empty name and an unknown one.
    // Without a match the first row, index 0, is selected. Kind 7 lists the same names as kind 0.
    const Case cases[] = {
        {0, user2.toUpper(), {user1, user2, system}, 1},
        {1, system, {user1, user2}, 0},
        {2, "", {system}, 0},
        {7, "none of them", {user1, user2, system}, 0},
    };
    for (const Case &c : cases) {
        // The row "stale" must be gone afterwards, which shows that filling replaces the old rows
        // instead of adding to them.
        lwtest::ListBox box({"stale"}, 0, 0, controls::ListKind::ComboBox);
        modDataSourceOleODBC::fillBoxWithODBCDataSources(&box, c.kind, c.select);
        EXPECT_EQ(items(box), c.listed) << c.kind;
        EXPECT_EQ(box.listIndex(), c.selected) << c.kind;
    }
    // Asking for user names leaves the system name out, hence two. The size is asserted because
    // the next line indexes the list; the 200 letters of the driver name come back as 128.
    const auto listed = ado::odbc::dataSources(ado::odbc::FetchFirstUser);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].description, QString(128, 'd')) << "cut to its buffer";

    EXPECT_EQ(modDataSourceOleODBC::getFetchDirection(1), 31);
    EXPECT_EQ(modDataSourceOleODBC::getFetchDirection(2), 32);
    // Zero and a negative kind get the same direction, in line with the unknown kind 7 above being
    // treated like 0.
    EXPECT_EQ(modDataSourceOleODBC::getFetchDirection(0), 2);
    EXPECT_EQ(modDataSourceOleODBC::getFetchDirection(-3), 2);
}

TEST_F(DataSourceOleODBCTest, AMachineWithoutNamesGivesAnEmptyBoxWithoutSelection) {
    lwtest::ListBox box({"stale"});
    // With row 0 selected beforehand, the -1 below can come only from the fill clearing the
    // selection.
    box.setListIndex(0);
    modDataSourceOleODBC::fillBoxWithODBCDataSources(&box, 0, "stale");
    EXPECT_EQ(box.listCount(), 0);
    EXPECT_EQ(box.listIndex(), -1);
    // There is nothing to compare here: the call passes if a null box is tolerated and it returns.
    modDataSourceOleODBC::fillBoxWithODBCDataSources(nullptr, 0, "");
}

TEST_F(DataSourceOleODBCTest, ASQLiteDataSourceNameIsListedOpenedFilteredAndWalked) {
    const QString database = makeDatabase(
        dir.filePath("labels.db"),
        {"create table Labels (ID INTEGER PRIMARY KEY, Name VARCHAR(30), Qty INTEGER)",
         "insert into Labels (Name, Qty) values ('O''Hara', 3), ('Ames', 1), ('Otto', 2), "
         "('Berg', 5)"});
    const QString dsn = unique("Labels");
    QString error;
    // The false asks for a user name, which is why kind 1 finds it below and why removal passes
    // false as well.
    ASSERT_TRUE(ado::odbc::writeDataSource(dsn, "SQLite3", {{"Database", database}}, false, error))
        << error.toStdString();
    lwtest::ListBox box;
    modDataSourceOleODBC::fillBoxWithODBCDataSources(&box, 1, dsn);
    ASSERT_EQ(box.listIndex(), 0);
    EXPECT_EQ(box.list(0), dsn);

    clsDBAddress address;
    address.setDataSourceType(8);
    // The bare name taken from the box serves as the whole connection setting for source type 8.
    address.setConnectionSettings(box.list(box.listIndex()));
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(address)) << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(connection.getTableList(), QStringList{"Labels"});
    EXPECT_EQ(connection.getIdentifierPrefix(), "\"");

    clsDBFilter filter;
    filter.setTargetTable("Labels");
    filter.setUseCustomQuery(true);
    // O'Hara meets both conditions yet must appear once. Ordered by falling Qty, O'Hara with 3
    // comes before Otto with 2, while Ames and Berg match neither condition.
    filter.setCustomQuery("select [Name], [Qty] from [Labels] where [Name] like 'O%' or "
                          "[Name] = 'O''Hara' order by [Qty] desc");
    const auto records = connection.fetchDBRecordset(&filter);
    ASSERT_TRUE(records) << connection.peekErrorMessage().toStdString();
    QStringList walked;
    // Positions count from 1, and the walk ends when moving on from the last record sets EOF.
    for (records->setRecordPosition(1); !records->isEOF(); records->moveToNextRecord())
        walked << records->getFieldValue("Name").toString() + "=" +
                      records->getFieldValue("Qty").toString();
    EXPECT_EQ(walked, (QStringList{"O'Hara=3", "Otto=2"}));

    // A custom query that would change the file is refused unrun, even fetched unchecked, and
    // a query hidden behind it does not run either: the file stays as it was.
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed so that the same QFile can be opened again after the loop and read from its start.
    file.close();
    for (const char *changing :
         {"delete from [Labels]", "update [Labels] set [Qty] = 0",
          "select * from [Labels]; delete from [Labels]", "drop table [Labels]"}) {
        filter.setUseCustomQuery(true);
        filter.setCustomQuery(changing);
        EXPECT_FALSE(filter.isSQLStatementValid(&connection, changing)) << changing;
        EXPECT_FALSE(connection.fetchDBRecordset(&filter)) << changing;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(connection.getNumOfRecordsForTable("Labels"), 4);

    // Gone from the list once removed.
    ASSERT_TRUE(ado::odbc::removeDataSource(dsn, false, error)) << error.toStdString();
    modDataSourceOleODBC::fillBoxWithODBCDataSources(&box, 1, dsn);
    EXPECT_EQ(box.listCount(), 0);
    // A closing bracket would end the section header that holds the name in an ini file, so such a
    // name is refused.
    EXPECT_FALSE(ado::odbc::writeDataSource("bad]name", "SQLite3", {}, false, error));
}

TEST_F(DataSourceOleODBCTest, TheDataLinkEditorChangesTheStringOnlyWhenItReallyChanged) {
    QString text = "DSN=Labels;UID=ann";
    EXPECT_FALSE(modDataSourceOleODBC::showOleDBPrompt(0, text)) << "no editor installed";
    EXPECT_EQ(text, "DSN=Labels;UID=ann");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.contains("showOleDBPrompt"));

    struct Case {
        QString edited;
        bool changed;
    };
    const Case cases[] = {{"DSN=Labels;UID=ann", false}, // cancelled
                          {"dsn=LABELS;uid=ANN", false}, // letter case only
                          {"DSN=Stock;UID=ann", true}};
    // The editor returns true in each case, so the result has to come from comparing the strings
    // without regard to letter case. Where they count as equal, the caller keeps its own spelling.
    for (const Case &c : cases) {
        modDataSourceOleODBC::setDataLinkEditor([&](quintptr owner, QString &s) {
            EXPECT_EQ(owner, quintptr(42));
            s = c.edited;
            return true;
        });
        QString connectionString = "DSN=Labels;UID=ann";
        EXPECT_EQ(modDataSourceOleODBC::showOleDBPrompt(42, connectionString), c.changed);
        EXPECT_EQ(connectionString, c.changed ? c.edited : QString("DSN=Labels;UID=ann"));
    }

    // Without a dialog of ours the driver manager's administrator is asked, given the owner
    // window inside the description it expects: a machine without its plugin says so.
    const QByteArray oldUi = qgetenv("ODBCINSTUI");
    qputenv("ODBCINSTUI", "lw-no-such-administrator");
    const bool shown = modDataSourceOleODBC::showDSNAdmin(42);
    // The variable is put back before the checks, because a failing ASSERT leaves the test at
    // once. A null array means it was not set, which differs from set but empty.
    oldUi.isNull() ? qunsetenv("ODBCINSTUI") : qputenv("ODBCINSTUI", oldUi);
    EXPECT_FALSE(shown);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_TRUE(messages->shown()[1].text.contains("showDSNAdmin"));

    int asked = 0;
    // The callback agrees on its first call and declines on the second. Both answers are passed
    // on, and declining adds no message, so the count stays at 2.
    modDataSourceOleODBC::setAdministrator([&](quintptr) { return ++asked == 1; });
    EXPECT_TRUE(modDataSourceOleODBC::showDSNAdmin(7));
    EXPECT_FALSE(modDataSourceOleODBC::showDSNAdmin(7));
    EXPECT_EQ(messages->shown().size(), 2u);
}
