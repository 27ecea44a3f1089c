/*
 * Opens recordsets on small database files and checks moves, field data, edits and error texts;
 * one test feeds rows from a scripted source instead. A recordset is opened from a command with
 * connection, text and type, and the cursor and lock passed along decide which moves and writes it
 * accepts. Values set on a row wait for update before they are written, and a refused call returns
 * false, in many cases with its reason in lastError. Checks of written data mostly run a second
 * select, so that they see the database and not the recordset's own rows.
 */
#include "platform/ado/Recordset.h"
#include "AdoTestDatabase.h"

using namespace adotest;

namespace {
// Gives each test a fresh database and an open connection to it, so what one test writes does not
// reach another.
class AdoRecordset : public ::testing::Test {
protected:
    void SetUp() override {
        // The gap between IDs 2 and 5 makes the next autonumber 6, which a row count would not
        // give. One date carries a time and one does not, and 'AB  ' ends in spaces that must
        // survive. Log has no key and holds 'x' twice, for edits that cannot tell their row.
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
        // A fatal assertion needs a function that returns void, so a failed open is recorded here
        // and the recordset is returned all the same.
        EXPECT_TRUE(rows->open(command, ado::adOpenStatic, lock))
            << rows->lastError().toStdString();
        return rows;
    }
    // Members are destroyed in reverse order, so the fixture lets go of the connection before the
    // directory that holds its file is removed.
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<ado::Connection> connection;
};
} // namespace

TEST_F(AdoRecordset, StaticCursorMovesCountsAndPositions) {
    auto rows = select("select * from People order by ID");
    EXPECT_EQ(rows->recordCount(), 3);
    EXPECT_FALSE(rows->bof());
    // Positions count from 1, unlike the field indexes, which count from 0.
    EXPECT_EQ(rows->absolutePosition(), 1);
    EXPECT_TRUE(rows->moveLast());
    EXPECT_EQ(rows->absolutePosition(), 3);
    // The step past the last record succeeds and lands on the end. It is the next step from there
    // that fails.
    EXPECT_TRUE(rows->moveNext());
    EXPECT_TRUE(rows->eof());
    // The end has a negative code for its position, not the number 4.
    EXPECT_EQ(rows->absolutePosition(), -3);
    EXPECT_FALSE(rows->moveNext());
    EXPECT_TRUE(rows->lastError().startsWith("Either BOF or EOF is True"));
    EXPECT_FALSE(rows->value(0).isValid()) << "no current record: Empty";
    // An offset of 1 from the first record is the second one. The start is given by the bookmark,
    // so this works from the end, where there is no current record.
    EXPECT_TRUE(rows->move(1, ado::adBookmarkFirst));
    // The column was created as Name, so the lookup ignores case.
    EXPECT_EQ(rows->value(rows->fieldIndex("name")).toString(), "Bob");
    // From the second record to the first, then before it. Both steps succeed, just as the step
    // onto the end did.
    EXPECT_TRUE(rows->movePrevious() && rows->movePrevious());
    EXPECT_TRUE(rows->bof());
    EXPECT_TRUE(rows->setAbsolutePosition(3));
    EXPECT_EQ(rows->value(1).toString(), "Émile");
    // With three records, 4 is refused. An absolute position does not reach the end the way
    // moveNext does.
    EXPECT_FALSE(rows->setAbsolutePosition(4));
    EXPECT_TRUE(rows->supports(ado::adMovePrevious | ado::adApproxPosition | ado::adUpdate));

    // Without rows both ends are true at once, and even moveFirst has nowhere to go.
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
    // In the order of the create table statement. Name and Code take their sizes from the
    // declaration, 10 and 4.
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
    // The stored text has no time. A DATETIME column still gives a date with time, at midnight
    // UTC.
    EXPECT_EQ(rows->value(2), QVariant(QDateTime(QDate(1990, 5, 1), QTime(0, 0), Qt::UTC)));
    EXPECT_EQ(rows->value(3), QVariant(true));
    EXPECT_EQ(rows->value(4), QVariant(2.5));
    EXPECT_EQ(rows->value(5), QVariant(QByteArray("\x01\x02", 2)));
    EXPECT_EQ(rows->value(6), QVariant(QString("AB  ")));
    // The size of the value held, 3 for 'Ann', where definedSize gives the column's limit of 10. A
    // null has size 0, as checked below.
    EXPECT_EQ(rows->actualSize(1), 3);
    rows->moveNext();
    EXPECT_EQ(rows->value(2), QVariant(QDateTime(QDate(1985, 12, 24), QTime(8, 30), Qt::UTC)));
    EXPECT_TRUE(ado::isNull(rows->value(4)));
    EXPECT_EQ(rows->actualSize(4), 0);

    // Neither column is a plain table column with a declared type, yet the fields still need
    // types: integer for the count, text for the maximum.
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
    // SQLite's own LIKE folds just the ASCII letters, so "émile" would miss 'Émile' there. "%N%"
    // finds Ann, "%E" finds Émile and "_ob" finds Bob. "a" finds nothing, as a pattern without
    // wildcards must match the whole name.
    const LikeCase cases[] = {{"émile", 1}, {"ÉMI%", 1}, {"%N%", 1}, {"%E", 1},
                              {"_ob", 1},   {"a", 0},    {"%", 3}};
    for (const auto &c : cases) {
        auto rows = select(QString("select * from People where Name like '%1'").arg(c.pattern));
        EXPECT_EQ(rows->recordCount(), c.count) << c.pattern;
    }
    // Leaves Ann and Bob.
    auto notLike = select("select * from People where Name not like 'é%'");
    EXPECT_EQ(notLike->recordCount(), 2);
    // An escape clause passes LIKE a third argument, so this form is checked apart. The '%' has no
    // '!' before it and still matches all three lines.
    auto escaped = select("select * from Log where Line like '%' escape '!'");
    EXPECT_EQ(escaped->recordCount(), 3);
}

TEST_F(AdoRecordset, AddNewShowsTheAutonumberAndUpdateWritesTheRow) {
    auto rows = select("select * from People order by ID");
    ASSERT_TRUE(rows->addNew());
    EXPECT_EQ(rows->editMode(), ado::adEditAdd);
    // One more than the highest ID, 5.
    EXPECT_EQ(rows->value(0), QVariant(6)) << "readable before the row is saved";
    EXPECT_TRUE(rows->setValue(1, "Dora"));
    // Month first: 15 March, as the second select confirms.
    EXPECT_TRUE(rows->setValue(2, "3/15/2005"));
    // Twenty characters for a column of ten. The refusal comes from setValue, before anything is
    // written, and leaves the earlier "Dora" in place for the update.
    EXPECT_FALSE(rows->setValue(1, "much too long a name"));
    EXPECT_EQ(rows->lastError(),
              "The field is too small to accept the amount of data you attempted to add. Try "
              "inserting or pasting less data.");
    ASSERT_TRUE(rows->update()) << rows->lastError().toStdString();
    EXPECT_EQ(rows->value(0), QVariant(6));
    // The added row comes after the three that were read and stays current once saved.
    EXPECT_EQ(rows->absolutePosition(), 4);

    // Read through a new recordset to show that the key and the converted date reached the table.
    auto again = select("select ID, Born from People where Name = 'Dora'");
    EXPECT_EQ(again->value(0), QVariant(6));
    EXPECT_EQ(again->value(1), QVariant(QDateTime(QDate(2005, 3, 15), QTime(0, 0), Qt::UTC)));
}

TEST_F(AdoRecordset, EditsFindTheirRowByKeyOrByAllOriginalValues) {
    auto rows = select("select * from People where ID = 2");
    // The score was null, so this also covers an edit that starts from a null.
    ASSERT_TRUE(rows->setValue(rows->fieldIndex("Score"), 7.25));
    EXPECT_EQ(rows->editMode(), ado::adEditInProgress);
    ASSERT_TRUE(rows->update()) << rows->lastError().toStdString();
    EXPECT_EQ(select("select Score from People where ID = 2")->value(0), QVariant(7.25));

    // Without a key, the row is found by all its values; of two equal rows one is changed.
    auto log = select("select * from Log where Line = 'y'");
    ASSERT_TRUE(log->setValue(0, "z"));
    ASSERT_TRUE(log->update()) << log->lastError().toStdString();
    // The original value matches both 'x' rows and there is no key to choose between them. The
    // update is refused, and the count of 2 below shows that neither row was changed.
    auto duplicate = select("select * from Log where Line = 'x'");
    ASSERT_TRUE(duplicate->setValue(0, "w"));
    EXPECT_FALSE(duplicate->update());
    EXPECT_EQ(duplicate->lastError(),
              "Insufficient key column information for updating or refreshing.");
    // Gives up the edit that could not be written.
    duplicate->cancelUpdate();
    EXPECT_EQ(select("select count(*) from Log where Line = 'x'")->value(0), QVariant(2));

    // Changed behind the rowset's back: the edit is refused, not written over.
    auto stale = select("select * from People where ID = 1");
    ASSERT_TRUE(connection->execute("delete from People where ID = 1"));
    // Setting the value still succeeds, because the missing row is noticed when update looks for
    // it.
    ASSERT_TRUE(stale->setValue(1, "Anne"));
    EXPECT_FALSE(stale->update());
    EXPECT_TRUE(stale->lastError().startsWith("Row cannot be located for updating"));

    auto deleting = select("select * from People order by ID");
    // Row 1 is already gone, so this deletes ID 2 and leaves ID 5 alone in the table. The requery
    // must then count one row as well.
    ASSERT_TRUE(deleting->deleteCurrent()) << deleting->lastError().toStdString();
    EXPECT_EQ(select("select count(*) from People")->value(0), QVariant(1));
    EXPECT_TRUE(deleting->requery());
    EXPECT_EQ(deleting->recordCount(), 1);
}

TEST_F(AdoRecordset, EditedRowsReadBackBesideTheUntouchedOnes) {
    auto rows = select("select * from People order by ID");
    // Looked up once and used throughout, as edits, deletions and additions leave the columns as
    // they are.
    const int name = rows->fieldIndex("Name"), born = rows->fieldIndex("Born");
    ASSERT_TRUE(rows->moveNext());
    EXPECT_EQ(rows->value(name).toString(), "Bob") << "the row is read before it changes";
    ASSERT_TRUE(rows->setValue(name, "Bea"));
    ASSERT_TRUE(rows->update()) << rows->lastError().toStdString();
    EXPECT_EQ(rows->value(name).toString(), "Bea");
    // Back to Ann, so that the row deleted lies before the edited one and the rows behind it have
    // to move up.
    ASSERT_TRUE(rows->moveFirst());
    ASSERT_TRUE(rows->deleteCurrent()) << rows->lastError().toStdString();
    // The highest ID is still 5 after the deletion, so the new row gets 6.
    ASSERT_TRUE(rows->addNew());
    ASSERT_TRUE(rows->setValue(name, "Dora"));
    ASSERT_TRUE(rows->update()) << rows->lastError().toStdString();

    struct Row {
        int id;
        QVariant name, born, score;
    };
    // Bea keeps the birth date that was not edited. Émile's score was inserted as the whole number
    // -1 and comes back as a double, as its column is DOUBLE. The columns not set for Dora read as
    // null.
    const Row expected[] = {
        {2, "Bea", QDateTime(QDate(1985, 12, 24), QTime(8, 30), Qt::UTC), ado::null()},
        {5, "Émile", ado::null(), -1.0},
        {6, "Dora", ado::null(), ado::null()},
    };
    EXPECT_EQ(rows->recordCount(), 3);
    int at = 0;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++at) {
        // Guards the lookup in the array below should the walk give more rows than expected.
        ASSERT_LT(at, 3);
        const Row &row = expected[at];
        EXPECT_EQ(rows->value(0), QVariant(row.id)) << at;
        EXPECT_EQ(rows->value(name), row.name) << at;
        EXPECT_EQ(rows->value(born), row.born) << at;
        EXPECT_EQ(rows->value(rows->fieldIndex("Score")), row.score) << at;
    }
    // Catches the opposite case, a walk that ends too early.
    EXPECT_EQ(at, 3);
}

TEST_F(AdoRecordset, ReadOnlyLockRefusesEveryWrite) {
    // The cursor is the same static one as in the other tests, so the refusals come from the lock
    // alone.
    auto rows = select("select * from People", ado::adLockReadOnly);
    EXPECT_FALSE(rows->supports(ado::adUpdate));
    EXPECT_FALSE(rows->addNew());
    // Refused at the first step of an edit, without waiting for update.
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
        // The lower-case é checks that LIKE folds letters in each of the three encodings, beside
        // the plain reading.
        command.commandText = QString::fromUtf8("select * from T where Name like 'émile%'");
        command.commandType = ado::adCmdText;
        ado::Recordset rows;
        ASSERT_TRUE(rows.open(command, ado::adOpenStatic, ado::adLockReadOnly)) << encoding;
        EXPECT_EQ(rows.value(0).toString(), QString::fromUtf8("Émile 東京 😀")) << encoding;
    }
}

namespace {
// Rows that come a few at a time after the rowset opened, as a backend's thread hands them
// over; a given number of them come and then, with a reason, no more.
class ScriptedFeed : public ado::RowFeed {
public:
    // The rows go into the store that the recordset reads, so a call to more has nothing to hand
    // over. Numbering goes on from first and stops before total. An empty failure means a normal
    // end.
    ScriptedFeed(std::shared_ptr<ado::PackedRows> rows, int first, int total, int step,
                 QString failure)
        : m_rows(std::move(rows)), m_next(first), m_total(total), m_step(step),
          m_failure(std::move(failure)) {}
    // Returns true whenever it added rows, even a short last batch, and reports the end on the
    // call after that. With 3 rows present, a total of 20 and a step of 4, the calls reach 7, 11,
    // 15, 19 and 20, and the sixth returns false with the reason.
    bool more(QString &error) override {
        ++calls;
        if (m_next >= m_total) {
            error = m_failure;
            return false;
        }
        for (int end = qMin(m_next + m_step, m_total); m_next < end; ++m_next) add(*m_rows, m_next);
        return true;
    }
    // Static, so that the rows present at the open are packed in the same way as those that come
    // later.
    static void add(ado::PackedRows &rows, int r) {
        rows.beginRow();
        rows.addInteger(r);
        rows.addValue(QStringLiteral("row %1").arg(r));
    }
    int calls = 0;

private:
    std::shared_ptr<ado::PackedRows> m_rows;
    int m_next, m_total, m_step;
    QString m_failure;
};

std::shared_ptr<ScriptedFeed> openFed(ado::Recordset &rows, int total, const QString &failure) {
    // At most three rows are there at the open; the feed continues with the number after them.
    auto packed = std::make_shared<ado::PackedRows>();
    for (int r = 0; r < qMin(total, 3); ++r) ScriptedFeed::add(*packed, r);
    auto feed = std::make_shared<ScriptedFeed>(packed, qMin(total, 3), total, 4, failure);
    // This open takes a function that fills the rowset, so no command or database is involved. The
    // store and the feed are set together: the feed adds to the very store that the rowset reads.
    EXPECT_TRUE(rows.open([&](ado::RowsetData &data, QString &) {
        data.columns.resize(2);
        data.columns[0].name = QStringLiteral("N");
        data.columns[0].type = ado::adInteger;
        data.columns[1].name = QStringLiteral("Text");
        data.packed = packed;
        data.packedTypes = {ado::adInteger, ado::adVarWChar};
        data.feed = feed;
        data.returnsRows = true;
        return true;
    }));
    return feed;
}
} // namespace

// A walk waits for rows still coming only as far as it goes; the count and the last record
// wait for them all. Rows that stop coming early fail the move past the last one that came,
// with the reason, and every row that came stays readable.
TEST(AdoRecordsetFed, RowsStillComingAreWaitedForOnlyAsFarAsTheWalkGoes) {
    ado::Recordset rows;
    auto feed = openFed(rows, 20, QString());
    EXPECT_FALSE(rows.bof());
    EXPECT_FALSE(rows.eof());
    // Three rows are already there, which is enough to tell that the recordset is at neither end.
    EXPECT_EQ(feed->calls, 0);
    ASSERT_TRUE(rows.setAbsolutePosition(6)); // rows 0-2 came with the open, 3-6 with a call
    EXPECT_EQ(rows.value(0), 5);
    EXPECT_EQ(feed->calls, 1);
    // From index 5 to index 7. Rows 0-6 are held by now, so one more call is needed, which brings
    // 7-10.
    ASSERT_TRUE(rows.move(2, ado::adBookmarkCurrent));
    EXPECT_EQ(rows.value(1), QStringLiteral("row 7"));
    EXPECT_EQ(feed->calls, 2);
    // A count needs the feed to finish, so this fetches the rest.
    EXPECT_EQ(rows.recordCount(), 20);
    EXPECT_TRUE(rows.moveLast());
    EXPECT_EQ(rows.value(0), 19);
    EXPECT_TRUE(rows.moveNext());
    EXPECT_TRUE(rows.eof());
    // The feed ended with an empty reason, so reaching the end is no error.
    EXPECT_TRUE(rows.lastError().isEmpty());

    const QString reason = QStringLiteral("The server closed the connection unexpectedly.");
    ado::Recordset broken;
    // Three rows at the open, then four, then two. The next call brings the reason instead of
    // rows.
    feed = openFed(broken, 9, reason);
    int walked = 0;
    bool failed = false;
    // A failed move breaks out before walked is increased, so the count covers the moves that
    // succeeded: eight, from row 0 to row 8.
    for (broken.moveFirst(); !broken.eof(); ++walked)
        if (!broken.moveNext()) {
            failed = true;
            break;
        }
    EXPECT_TRUE(failed);
    EXPECT_EQ(walked, 8); // the move from the ninth row, the last that came, failed
    EXPECT_EQ(broken.lastError(), reason);
    // Although the move failed, it leaves the recordset at the end, like a normal step past the
    // last row.
    EXPECT_TRUE(broken.eof());
    EXPECT_EQ(broken.recordCount(), 9);
    ASSERT_TRUE(broken.moveFirst());
    EXPECT_EQ(broken.value(1), QStringLiteral("row 0"));
    ASSERT_TRUE(broken.moveLast());
    EXPECT_EQ(broken.value(0), 8);
    // The reason is kept: going past the last row again fails with the same text and does not pass
    // for a normal end.
    EXPECT_FALSE(broken.moveNext());
    EXPECT_EQ(broken.lastError(), reason);
}

// A cursor that reads forward only gives every row of a table far larger than the rows it holds
// at a time, in order and whole (the binary values too); it tells no count, refuses moves back
// (but to the first row before any was left behind) and changes; closing the connection while
// it reads ends its rows with the reason.
TEST(AdoForwardOnly, EveryRowComesInOrderAndNoMoveGoesBack) {
    QTemporaryDir dir;
    QStringList statements{"create table Big (ID INTEGER PRIMARY KEY, Name VARCHAR(20), "
                           "Photo LONGBINARY, Undeclared)"};
    // Ten inserts of a hundred rows.
    for (int from = 1; from <= 1000; from += 100) {
        QStringList rows;
        // Each value depends on the ID, so a value taken from another row would show: the blob of
        // row 1 has 2001 bytes, that of row 1000 has 3000. The column without a declared type gets
        // text in odd rows and a number in even ones.
        for (int id = from; id < from + 100; ++id)
            rows << QStringLiteral("(%1, 'Zoë %1', zeroblob(%2), %3)")
                        .arg(id)
                        .arg(2000 + id)
                        .arg(id % 2 ? QStringLiteral("'odd'") : QString::number(id));
        statements << "insert into Big values " + rows.join(", ");
    }
    const auto connection = open(makeDatabase(dir, statements));
    ado::Command command;
    command.activeConnection = connection;
    command.commandText = QStringLiteral("select ID, Name, Photo, Undeclared from Big order by ID");
    command.commandType = ado::adCmdText;

    ado::Recordset rows;
    // Asks for a lock that would permit edits. The forward-only cursor still refuses them, as the
    // checks below show.
    ASSERT_TRUE(rows.open(command, ado::adOpenForwardOnly, ado::adLockOptimistic))
        << rows.lastError().toStdString();
    EXPECT_TRUE(rows.isForwardOnly());
    // The count is unknown while rows are read as they come, and -1 says so.
    EXPECT_EQ(rows.recordCount(), -1);
    EXPECT_FALSE(rows.supports(ado::adMovePrevious));
    EXPECT_FALSE(rows.supports(ado::adUpdate));
    EXPECT_FALSE(rows.setValue(1, QStringLiteral("x")));
    ASSERT_TRUE(rows.moveNext());
    EXPECT_TRUE(rows.moveFirst()) << "the first row is still held";
    int id = 0;
    // Starts from the first row, to which moveFirst has just returned.
    for (; !rows.eof(); rows.moveNext()) {
        ++id;
        ASSERT_EQ(rows.value(0).toInt(), id);
        ASSERT_EQ(rows.value(1).toString(), QStringLiteral("Zoë %1").arg(id));
        ASSERT_EQ(rows.value(2).toByteArray().size(), 2000 + id);
        ASSERT_EQ(rows.absolutePosition(), id);
    }
    EXPECT_EQ(id, 1000);
    // By now the first row has been left behind, so going back to it is refused. moveLast is
    // refused too.
    EXPECT_FALSE(rows.moveFirst());
    EXPECT_FALSE(rows.movePrevious());
    EXPECT_FALSE(rows.moveLast());
    // Reopening runs the query afresh, which is the way back to row 1 with this cursor.
    EXPECT_TRUE(rows.reopen());
    EXPECT_EQ(rows.value(0).toInt(), 1);
    // 599 steps on from row 1. The rows passed over must still be counted in order.
    ASSERT_TRUE(rows.move(599, ado::adBookmarkCurrent));
    EXPECT_EQ(rows.value(1).toString(), QStringLiteral("Zoë 600"));
    EXPECT_FALSE(rows.move(-1, ado::adBookmarkCurrent));

    // The connection closes while rows are still to come.
    connection->close();
    bool failed = false;
    // Rows already read ahead may still be walked, so the failure need not come with the first
    // move. The step limit keeps the loop finite, and an end reached without a failed move would
    // leave failed false.
    for (int step = 0; step < 1000 && !rows.eof() && !failed; ++step) failed = !rows.moveNext();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(rows.lastError().isEmpty());
}

// Texts sort in the session's language (the locale the program makes the default), whatever the
// system's is: "ñ" is a letter of its own after "n" in Spanish, a marked "n" in English.
TEST_F(AdoRecordset, TextsSortInTheSessionsLanguageNotTheSystems) {
    ASSERT_TRUE(connection->execute("create table Words (Word VARCHAR(20))"));
    ASSERT_TRUE(connection->execute("insert into Words values ('Nube'), ('Mañana'), ('Manzana')"));
    // The cases below open connections of their own, after they have set the locale.
    connection.reset();
    struct Case {
        const char *locale;
        QStringList sorted;
    };
    // In Spanish "Manzana" comes first because n sorts before ñ. In English the two letters count
    // alike at first, and the a of "Mañana" comes before the z. Spanish is repeated to show that
    // an earlier session's language does not stick.
    const Case cases[] = {
        {"es_ES", {"Manzana", "Mañana", "Nube"}},
        {"en_US", {"Mañana", "Manzana", "Nube"}},
        {"es_ES", {"Manzana", "Mañana", "Nube"}},
    };
    // A default-constructed QLocale holds the current default. That setting belongs to the whole
    // process, so it is put back at the end for the tests that follow.
    const QLocale kept;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // Must come before the open, as the session takes its language from the default locale.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        connection = open(path);
        QStringList sorted;
        // The recordset lives just as long as the loop, so it no longer holds the connection when
        // that is reset below.
        for (auto rows = select("select Word from Words order by Word"); !rows->eof();
             rows->moveNext())
            sorted << rows->value(0).toString();
        EXPECT_EQ(sorted, c.sorted);
        connection.reset();
    }
    QLocale::setDefault(kept);
}
