#include "platform/ado/Recordset.h"
#include "AdoTestDatabase.h"

using namespace adotest;

namespace {
class AdoRecordset : public ::testing::Test {
protected:
    void SetUp() override {
        path = makeDatabase(
            dir,
            {"create table People (ID INTEGER PRIMARY KEY, Name VARCHAR(10), "
             "Born DATETIME, Member BOOLEAN, Score DOUBLE, Photo BLOB, "
             "Code CHAR(4))",
             "insert into People values (1, 'Ann', '1990-05-01', 1, 2.5, x'0102', 'AB  ')",
             "insert into People values (2, 'Bob', '1985-12-24 08:30:00', 0, NULL, NULL, NULL)",
             "insert into People values (5, 'Émile', NULL, NULL, -1, NULL, 'C')",
             "create table Log (Line VARCHAR(20))", "insert into Log values ('x'), ('x'), ('y')"});
        connection = open(path);
    }
    std::shared_ptr<ado::Recordset> select(const QString &sql, int lock = ado::adLockOptimistic) {
        ado::Command command;
        command.activeConnection = connection;
        command.commandText = sql;
        command.commandType = ado::adCmdText;
        auto rows = std::make_shared<ado::Recordset>();
        EXPECT_TRUE(rows->open(command, ado::adOpenStatic, lock))
            << rows->lastError().toStdString();
        return rows;
    }
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<ado::Connection> connection;
};
} // namespace

TEST_F(AdoRecordset, StaticCursorMovesCountsAndPositions) {
    auto rows = select("select * from People order by ID");
    EXPECT_EQ(rows->recordCount(), 3);
    EXPECT_FALSE(rows->bof());
    EXPECT_EQ(rows->absolutePosition(), 1);
    EXPECT_TRUE(rows->moveLast());
    EXPECT_EQ(rows->absolutePosition(), 3);
    EXPECT_TRUE(rows->moveNext());
    EXPECT_TRUE(rows->eof());
    EXPECT_EQ(rows->absolutePosition(), -3);
    EXPECT_FALSE(rows->moveNext());
    EXPECT_TRUE(rows->lastError().startsWith("Either BOF or EOF is True"));
    EXPECT_FALSE(rows->value(0).isValid()) << "no current record: Empty";
    EXPECT_TRUE(rows->move(1, ado::adBookmarkFirst));
    EXPECT_EQ(rows->value(rows->fieldIndex("name")).toString(), "Bob");
    EXPECT_TRUE(rows->movePrevious() && rows->movePrevious());
    EXPECT_TRUE(rows->bof());
    EXPECT_TRUE(rows->setAbsolutePosition(3));
    EXPECT_EQ(rows->value(1).toString(), "Émile");
    EXPECT_FALSE(rows->setAbsolutePosition(4));
    EXPECT_TRUE(rows->supports(ado::adMovePrevious | ado::adApproxPosition | ado::adUpdate));

    auto empty = select("select * from People where ID > 99");
    EXPECT_TRUE(empty->bof() && empty->eof());
    EXPECT_EQ(empty->recordCount(), 0);
    EXPECT_FALSE(empty->moveFirst());
}

TEST_F(AdoRecordset, FieldsCarryTypesSizesAttributesAndTypedValues) {
    auto rows = select("select * from People order by ID");
    struct Expect {
        const char *name;
        int type;
        int32_t size;
    };
    const Expect expected[] = {{"ID", 3, 4},      {"Name", 202, 10}, {"Born", 7, 8},
                               {"Member", 11, 2}, {"Score", 5, 8},   {"Photo", 205, 1073741823},
                               {"Code", 130, 4}};
    ASSERT_EQ(rows->fieldCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(rows->fieldInfo(i).name, expected[i].name);
        EXPECT_EQ(rows->fieldInfo(i).type, expected[i].type) << expected[i].name;
        EXPECT_EQ(rows->fieldInfo(i).definedSize, expected[i].size) << expected[i].name;
    }
    EXPECT_TRUE(rows->fieldInfo(6).attributes & ado::adFldFixed);
    EXPECT_TRUE(rows->fieldInfo(1).attributes & ado::adFldUpdatable);
    EXPECT_FALSE(rows->fieldInfo(0).attributes & ado::adFldUpdatable) << "the autonumber";
    EXPECT_EQ(rows->value(0), QVariant(1));
    EXPECT_EQ(rows->value(2), QVariant(QDateTime(QDate(1990, 5, 1), QTime(0, 0), Qt::UTC)));
    EXPECT_EQ(rows->value(3), QVariant(true));
    EXPECT_EQ(rows->value(4), QVariant(2.5));
    EXPECT_EQ(rows->value(5), QVariant(QByteArray("\x01\x02", 2)));
    EXPECT_EQ(rows->value(6), QVariant(QString("AB  ")));
    EXPECT_EQ(rows->actualSize(1), 3);
    rows->moveNext();
    EXPECT_EQ(rows->value(2), QVariant(QDateTime(QDate(1985, 12, 24), QTime(8, 30), Qt::UTC)));
    EXPECT_TRUE(ado::isNull(rows->value(4)));
    EXPECT_EQ(rows->actualSize(4), 0);

    auto expression = select("select count(*) as N, max(Name) as M from People");
    EXPECT_EQ(expression->fieldInfo(0).type, ado::adInteger);
    EXPECT_EQ(expression->fieldInfo(1).type, ado::adVarWChar);
    EXPECT_EQ(expression->value(0), QVariant(3));
    EXPECT_FALSE(expression->supports(ado::adUpdate)) << "no table to write to";
}

TEST_F(AdoRecordset, LikeIgnoresTheCaseOfEveryLetter) {
    struct LikeCase {
        const char *pattern;
        int count;
    };
    const LikeCase cases[] = {{"émile", 1}, {"ÉMI%", 1}, {"%N%", 1}, {"%E", 1},
                              {"_ob", 1},   {"a", 0},    {"%", 3}};
    for (const auto &c : cases) {
        auto rows = select(QString("select * from People where Name like '%1'").arg(c.pattern));
        EXPECT_EQ(rows->recordCount(), c.count) << c.pattern;
    }
    auto notLike = select("select * from People where Name not like 'é%'");
    EXPECT_EQ(notLike->recordCount(), 2);
    auto escaped = select("select * from Log where Line like '%' escape '!'");
    EXPECT_EQ(escaped->recordCount(), 3);
}

TEST_F(AdoRecordset, AddNewShowsTheAutonumberAndUpdateWritesTheRow) {
    auto rows = select("select * from People order by ID");
    ASSERT_TRUE(rows->addNew());
    EXPECT_EQ(rows->editMode(), ado::adEditAdd);
    EXPECT_EQ(rows->value(0), QVariant(6)) << "readable before the row is saved";
    EXPECT_TRUE(rows->setValue(1, "Dora"));
    EXPECT_TRUE(rows->setValue(2, "3/15/2005"));
    EXPECT_FALSE(rows->setValue(1, "much too long a name"));
    EXPECT_EQ(rows->lastError(),
              "The field is too small to accept the amount of data you attempted to add. Try "
              "inserting or pasting less data.");
    ASSERT_TRUE(rows->update()) << rows->lastError().toStdString();
    EXPECT_EQ(rows->value(0), QVariant(6));
    EXPECT_EQ(rows->absolutePosition(), 4);

    auto again = select("select ID, Born from People where Name = 'Dora'");
    EXPECT_EQ(again->value(0), QVariant(6));
    EXPECT_EQ(again->value(1), QVariant(QDateTime(QDate(2005, 3, 15), QTime(0, 0), Qt::UTC)));
}

TEST_F(AdoRecordset, EditsFindTheirRowByKeyOrByAllOriginalValues) {
    auto rows = select("select * from People where ID = 2");
    ASSERT_TRUE(rows->setValue(rows->fieldIndex("Score"), 7.25));
    EXPECT_EQ(rows->editMode(), ado::adEditInProgress);
    ASSERT_TRUE(rows->update()) << rows->lastError().toStdString();
    EXPECT_EQ(select("select Score from People where ID = 2")->value(0), QVariant(7.25));

    // Without a key, the row is found by all its values; of two equal rows one is changed.
    auto log = select("select * from Log where Line = 'y'");
    ASSERT_TRUE(log->setValue(0, "z"));
    ASSERT_TRUE(log->update()) << log->lastError().toStdString();
    auto duplicate = select("select * from Log where Line = 'x'");
    ASSERT_TRUE(duplicate->setValue(0, "w"));
    EXPECT_FALSE(duplicate->update());
    EXPECT_EQ(duplicate->lastError(),
              "Insufficient key column information for updating or refreshing.");
    duplicate->cancelUpdate();
    EXPECT_EQ(select("select count(*) from Log where Line = 'x'")->value(0), QVariant(2));

    // Changed behind the rowset's back: the edit is refused, not written over.
    auto stale = select("select * from People where ID = 1");
    ASSERT_TRUE(connection->execute("delete from People where ID = 1"));
    ASSERT_TRUE(stale->setValue(1, "Anne"));
    EXPECT_FALSE(stale->update());
    EXPECT_TRUE(stale->lastError().startsWith("Row cannot be located for updating"));

    auto deleting = select("select * from People order by ID");
    ASSERT_TRUE(deleting->deleteCurrent()) << deleting->lastError().toStdString();
    EXPECT_EQ(select("select count(*) from People")->value(0), QVariant(1));
    EXPECT_TRUE(deleting->requery());
    EXPECT_EQ(deleting->recordCount(), 1);
}

TEST_F(AdoRecordset, EditedRowsReadBackBesideTheUntouchedOnes) {
    auto rows = select("select * from People order by ID");
    const int name = rows->fieldIndex("Name"), born = rows->fieldIndex("Born");
    ASSERT_TRUE(rows->moveNext());
    EXPECT_EQ(rows->value(name).toString(), "Bob") << "the row is read before it changes";
    ASSERT_TRUE(rows->setValue(name, "Bea"));
    ASSERT_TRUE(rows->update()) << rows->lastError().toStdString();
    EXPECT_EQ(rows->value(name).toString(), "Bea");
    ASSERT_TRUE(rows->moveFirst());
    ASSERT_TRUE(rows->deleteCurrent()) << rows->lastError().toStdString();
    ASSERT_TRUE(rows->addNew());
    ASSERT_TRUE(rows->setValue(name, "Dora"));
    ASSERT_TRUE(rows->update()) << rows->lastError().toStdString();

    struct Row {
        int id;
        QVariant name, born, score;
    };
    const Row expected[] = {
        {2, "Bea", QDateTime(QDate(1985, 12, 24), QTime(8, 30), Qt::UTC), ado::null()},
        {5, "Émile", ado::null(), -1.0},
        {6, "Dora", ado::null(), ado::null()},
    };
    EXPECT_EQ(rows->recordCount(), 3);
    int at = 0;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++at) {
        ASSERT_LT(at, 3);
        const Row &row = expected[at];
        EXPECT_EQ(rows->value(0), QVariant(row.id)) << at;
        EXPECT_EQ(rows->value(name), row.name) << at;
        EXPECT_EQ(rows->value(born), row.born) << at;
        EXPECT_EQ(rows->value(rows->fieldIndex("Score")), row.score) << at;
    }
    EXPECT_EQ(at, 3);
}

TEST_F(AdoRecordset, ReadOnlyLockRefusesEveryWrite) {
    auto rows = select("select * from People", ado::adLockReadOnly);
    EXPECT_FALSE(rows->supports(ado::adUpdate));
    EXPECT_FALSE(rows->addNew());
    EXPECT_FALSE(rows->setValue(1, "X"));
    EXPECT_FALSE(rows->deleteCurrent());
    EXPECT_EQ(select("select count(*) from People")->value(0), QVariant(3));
}

TEST(AdoTexts, ReadInTheEncodingTheFileStores) {
    QTemporaryDir dir;
    for (const char *encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
        const QString path = makeDatabase(
            dir,
            {QString("pragma encoding = '%1'").arg(encoding), "create table T (Name VARCHAR(20))",
             QString::fromUtf8("insert into T values ('Émile 東京 😀')")},
            QString(encoding) + ".mdb");
        auto connection = open(path);
        ado::Command command;
        command.activeConnection = connection;
        command.commandText = QString::fromUtf8("select * from T where Name like 'émile%'");
        command.commandType = ado::adCmdText;
        ado::Recordset rows;
        ASSERT_TRUE(rows.open(command, ado::adOpenStatic, ado::adLockReadOnly)) << encoding;
        EXPECT_EQ(rows.value(0).toString(), QString::fromUtf8("Émile 東京 😀")) << encoding;
    }
}
