/*
 * Checks how clsDBRecordset moves its cursor, counts, reads and lists fields, and adds records,
 * using small databases built by the tests themselves. DBRecordsetTest opens a People table of
 * five rows for its tests, while the last two tests build tables of their own. Two rowset doubles
 * are handed over through setRecordset, so that counting and positioning have to work without what
 * an ordinary static cursor offers. Outcomes are read from three places: return values, the
 * messages shown to the user, and the error text kept by the recordset.
 */
#include "DatabaseFixture.h"
#include "database/clsDBConnection.h"
#include "database/clsField.h"
#include "foundation/clsArrayList.h"
#include "platform/ado/Field.h"

using namespace dbtest;

namespace {
// A rowset whose cursor only moves forward and cannot tell its count or position, as some
// providers give: going back to the start means opening it again.
class ForwardOnlyRowset : public ado::Recordset {
public:
    int reopenings = 0;
    // The -1 stands for "unknown", so neither the count nor the position can be taken from the
    // rowset and both have to be found by stepping through the records.
    int64_t recordCount() const override { return -1; }
    int64_t absolutePosition() const override { return -1; }
    bool supports(int64_t options) const override {
        // One refused flag is enough to refuse the whole request, even when it is combined with
        // flags the base class would grant.
        return !(options & (ado::adMovePrevious | ado::adApproxPosition | ado::adBookmark)) &&
               Recordset::supports(options);
    }
    bool moveFirst() override { return false; }
    bool movePrevious() override { return false; }
    bool move(int64_t, int) override { return false; }
    bool setAbsolutePosition(int64_t) override { return false; }
    bool reopen() override {
        // Counted so that a test can prove the cursor got back to the start by reopening, since
        // moveFirst fails here.
        ++reopenings;
        return Recordset::reopen();
    }
};

// A rowset standing before its first record, as some providers open one, with a known count.
class BeforeTheFirstRowset : public ado::Recordset {
public:
    // BOF and EOF together normally mean an empty rowset. The count of 3 contradicts them, which
    // shows whether the recordset looks further before it calls itself empty.
    bool bof() const override { return true; }
    bool eof() const override { return true; }
    int64_t recordCount() const override { return 3; }
};

class DBRecordsetTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Insertion order gives the IDs 1 to 5, so record numbers and IDs agree. The Code values
        // differ in their padding, and the Qty texts cover two halves, a non-number, a negative
        // and a number above 32767. Columns left out of the insert, such as Born and Photo, are
        // Null in all five rows, and Dot's Code is Null too. Changing a row changes the numbers
        // expected in several tests.
        path = makeDatabase(
            dir.filePath("people.mdb"),
            {"create table People (ID INTEGER PRIMARY KEY, Name VARCHAR(20), Code CHAR(6), "
             "Qty VARCHAR(10), Born DATETIME, Member BOOLEAN, Score DOUBLE, Photo BLOB, Tag GUID, "
             "Notes MEMO)",
             "insert into People (Name, Code, Qty) values ('Ann', 'AB    ', '2.5'), "
             "('Bob', 'AB' || char(0) || char(0), '3.5'), ('Cid', ' AB  ' || char(0), 'x'), "
             "('Dot', NULL, '-7'), ('Eve', 'Z', '40000')"});
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an
        // open connection.
        ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    }
    std::shared_ptr<clsDBRecordset> people() {
        auto rows = connection.getDBRecordsetForTable("People");
        // EXPECT_TRUE is used because the ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_TRUE(rows);
        return rows;
    }
    // The same rows through a forward-only cursor.
    std::shared_ptr<ForwardOnlyRowset> forwardOnly(clsDBRecordset &records) {
        auto rowset = std::make_shared<ForwardOnlyRowset>();
        // The source has to be read from the old rowset before setRecordset replaces it. The new
        // rowset is returned as well as handed over, so the test can watch its reopenings counter
        // while the recordset uses it.
        rowset->open(records.getRecordset()->source(), ado::adOpenStatic, ado::adLockReadOnly);
        records.setRecordset(rowset);
        return rowset;
    }
    QString path;
    clsDBConnection connection;
};

// Items are numbered from 1, and each must be a clsField: the cast result is used without a null
// check.
QStringList names(const std::shared_ptr<clsArrayList> &list) {
    QStringList out;
    for (int i = 1; i <= list->getNumberOfItems(); ++i)
        out << std::dynamic_pointer_cast<clsField>(list->getItem(i))->getFieldName();
    return out;
}
} // namespace

TEST_F(DBRecordsetTest, PositionsByNumberAndCountsOnAStaticCursor) {
    auto rows = people();
    EXPECT_TRUE(rows->containsRecords());
    EXPECT_EQ(rows->getNumberOfRecords(), 5);
    EXPECT_TRUE(rows->setRecordPosition(4));
    EXPECT_EQ(rows->getRecordPosition(), 4);
    EXPECT_EQ(rows->getFieldValue("Name").toString(), "Dot");
    // Valid positions run from 1 to the record count, so these are the nearest misses on both
    // sides of 1 to 5.
    for (int bad : {0, -1, 6}) EXPECT_FALSE(rows->setRecordPosition(bad)) << bad;
    EXPECT_TRUE(rows->isLinkedToTable("PEOPLE"));
    EXPECT_TRUE(rows->isRecordsetUpdatable());

    // The same request again is answered from the open rows: the current record stays.
    rows->setRecordPosition(3);
    EXPECT_EQ(connection.getDBRecordsetForTable("People"), rows);
    EXPECT_EQ(rows->getRecordPosition(), 3);

    // The loop needs no body: moveToNextRecord returns false once it steps past the last record,
    // which leaves the cursor at EOF.
    while (rows->moveToNextRecord()) {
    }
    EXPECT_TRUE(rows->isEOF());
    EXPECT_FALSE(rows->isPointingToValidRecord());
    // Positions start at 1, which leaves 0 free to mean "on no record".
    EXPECT_EQ(rows->getRecordPosition(), 0);
    EXPECT_FALSE(rows->getFieldValue("Name").isValid()) << "Empty on no record";
    // Running off the end and reading there are ordinary outcomes and leave no error text.
    EXPECT_EQ(rows->readErrorMessage(), "");
}

TEST_F(DBRecordsetTest, ForwardOnlyCursorsCountAndPositionByWalking) {
    auto rows = people();
    auto rowset = forwardOnly(*rows);
    ASSERT_TRUE(rows->setRecordPosition(3)) << "stepping forward from the first record";
    EXPECT_EQ(rows->getFieldValue("Name").toString(), "Cid");
    EXPECT_EQ(rows->getRecordPosition(), 3) << "found by walking to the end and back";
    EXPECT_EQ(rows->getFieldValue("Name").toString(), "Cid");
    EXPECT_EQ(rows->getNumberOfRecords(), 5);
    EXPECT_EQ(rows->getFieldValue("Name").toString(), "Cid") << "counting puts the cursor back";
    // Taken only here because the calls above may already have reopened the rowset. The test asks
    // for growth, not for an exact number.
    const int before = rowset->reopenings;
    ASSERT_TRUE(rows->setRecordPosition(1));
    EXPECT_GT(rowset->reopenings, before) << "the first record is reached by opening again";
    EXPECT_EQ(rows->getFieldValue("Name").toString(), "Ann");
    EXPECT_FALSE(rows->setRecordPosition(6));

    while (rows->moveToNextRecord()) {
    }
    EXPECT_EQ(rows->getNumberOfRecords(), 5);
    EXPECT_TRUE(rows->isEOF()) << "a cursor on no record is left after the last";
}

TEST_F(DBRecordsetTest, NullReadsAsTheNeutralValueOfItsType) {
    auto rows = people();
    // Dot is the row whose Code is Null, so both text kinds, fixed and long, can be checked on one
    // record.
    rows->setRecordPosition(4);
    struct NullCase {
        const char *field;
        QVariant value;
    };
    const NullCase cases[] = {{"Code", QString("")}, {"Born", QString("")},
                              {"Member", false},     {"Score", QVariant::fromValue<short>(0)},
                              {"Photo", QVariant()}, {"Notes", QString("")},
                              {"Tag", QString("")}};
    for (const auto &c : cases) {
        const QVariant v = rows->getFieldValue(c.field);
        // The type is compared apart from the value because QVariant can call two numbers of
        // different types equal, such as false and a short 0.
        EXPECT_EQ(v.typeId(), c.value.typeId()) << c.field;
        EXPECT_EQ(v, c.value) << c.field;
    }
    EXPECT_FALSE(rows->getFieldValue("Nothing").isValid());
    // A Null Photo and a missing field both read as an invalid QVariant; the message is what tells
    // them apart. The count of one also shows that the Null reads above reported nothing.
    ASSERT_EQ(messages->shown().size(), 1u) << "a missing field is reported";
    EXPECT_TRUE(messages->shown()[0].text.contains("getFieldValue"));
    // Ordinals start at 0, so 1 is Name, the column after ID.
    EXPECT_EQ(rows->getFieldValue(1).toString(), "Dot") << "by ordinal";
}

TEST_F(DBRecordsetTest, FieldsAreReachedByOrdinalOfAnyWholeTypeOrByName) {
    auto rows = people();
    rows->setRecordPosition(2);
    struct KeyCase {
        QVariant key;
        QVariant value; // Empty: no such field, reported
    };
    // People has ten fields, so ordinals 0 to 9 are valid and 10 is the first one out of range.
    const KeyCase cases[] = {
        {0, 2},
        {1, QString("Bob")},
        {QVariant::fromValue<qlonglong>(1), QString("Bob")},
        {QVariant::fromValue<short>(1), QString("Bob")},
        {QVariant::fromValue<uint>(3), QString("3.5")},
        {9, QString("")}, // the last field, Null
        {QString("nAME"), QString("Bob")},
        {-1, QVariant()},
        {10, QVariant()},
        {QVariant::fromValue<qlonglong>(10), QVariant()},
        {QString("1"), QVariant()}, // a digit is a name, not an ordinal
    };
    // Shown messages accumulate, so the running count is compared after each key: a good key must
    // add none and a bad one exactly one.
    size_t reports = 0;
    for (const auto &c : cases) {
        const QVariant v = rows->getFieldValue(c.key);
        EXPECT_EQ(v, c.value) << c.key.toString().toStdString();
        EXPECT_EQ(v.typeId(), c.value.typeId()) << c.key.toString().toStdString();
        if (!c.value.isValid()) ++reports;
        EXPECT_EQ(messages->shown().size(), reports) << c.key.toString().toStdString();
    }
}

TEST_F(DBRecordsetTest, FixedLengthTextsLoseTheirPadding) {
    auto rows = people();
    // Blanks, NULs and blanks before NULs all go; leading blanks too.
    for (int record = 1; record <= 3; ++record) {
        rows->setRecordPosition(record);
        EXPECT_EQ(rows->getFieldValue("Code").toString(), "AB") << record;
    }
    rows->setRecordPosition(1);
    EXPECT_EQ(rows->getFieldValue("Qty").toString(), "2.5")
        << "variable-length texts are left alone";
}

TEST_F(DBRecordsetTest, FieldDescriptionsAndListsByClass) {
    auto rows = people();
    // getFieldObject ignores case and outer blanks, while doesFieldExist further down ignores case
    // only.
    auto code = rows->getFieldObject("  code ");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->getFieldName(), "Code");
    EXPECT_EQ(code->getFieldType(), 130);
    EXPECT_EQ(code->getFieldSize(), 6);
    EXPECT_EQ(rows->getFieldObject("Tag")->getFieldType(), -1) << "GUID is not supported";
    EXPECT_FALSE(rows->getFieldObject("nope"));
    EXPECT_TRUE(rows->doesFieldExist("name"));
    EXPECT_FALSE(rows->doesFieldExist(" Name")) << "not trimmed";
    EXPECT_FALSE(rows->isFieldUpdatable("ID"));
    EXPECT_TRUE(rows->isFieldUpdatable("Name"));
    EXPECT_TRUE(rows->isFieldNullable("Name"));
    EXPECT_TRUE(rows->arePictureFieldsPresent());

    EXPECT_EQ(names(rows->getFieldList()),
              QStringList({"ID", "Name", "Code", "Qty", "Born", "Member", "Score", "Photo", "Tag",
                           "Notes"}));
    // The lists narrow step by step: filtering leaves out Photo and Tag, sorting also drops
    // Member, and the ASCII list drops Born as well.
    EXPECT_EQ(names(rows->getFilterFieldList()),
              QStringList({"ID", "Name", "Code", "Qty", "Born", "Member", "Score", "Notes"}));
    EXPECT_EQ(names(rows->getTextFieldList()), names(rows->getFilterFieldList()));
    EXPECT_EQ(names(rows->getSortFieldList()),
              QStringList({"ID", "Name", "Code", "Qty", "Born", "Score", "Notes"}));
    EXPECT_EQ(names(rows->getAsciiFieldList()),
              QStringList({"ID", "Name", "Code", "Qty", "Score", "Notes"}));
    EXPECT_EQ(names(rows->getCharacterFieldList()), QStringList({"Name", "Code", "Qty", "Notes"}));
    EXPECT_EQ(names(rows->getBinaryFieldList()), QStringList({"Photo"}));
    // In the table Photo comes before Notes. Here it comes last, so the character fields are
    // listed first and the binary ones after them.
    EXPECT_EQ(names(rows->getPictureFieldList()),
              QStringList({"Name", "Code", "Qty", "Notes", "Photo"}));
    // After closing, the field list is still an object, just an empty one, so callers can ask for
    // its count.
    rows->closeRecordset();
    EXPECT_EQ(rows->getFieldList()->getNumberOfItems(), 0);
}

TEST_F(DBRecordsetTest, QuantitiesOfTheSelectedRecords) {
    auto rows = people();
    std::vector<int32_t> quantities;
    // The function receives the record number and decides whether that record is read. Leaving out
    // record 2 removes Bob's 3.5, so four values remain for five rows.
    ASSERT_TRUE(rows->readQuantities(quantities, "Qty", [](int32_t n) { return n != 2; }));
    // 2.5 rounds to 2, "x" has no number, -7 is below nothing, 40000 is limited.
    EXPECT_EQ(quantities, (std::vector<int32_t>{2, 0, 0, 32767}));
    ASSERT_TRUE(
        rows->readQuantities(quantities, "Qty", [](int32_t n) { return n == 2 || n == 4; }));
    // Bob's 3.5 gives 4 while Ann's 2.5 gave 2: halves go to the even neighbour. The two values
    // also show that a call replaces the vector's earlier content instead of adding to it.
    EXPECT_EQ(quantities, (std::vector<int32_t>{4, 0}));
    EXPECT_FALSE(rows->readQuantities(quantities, "", nullptr));
    clsDBFilter none;
    none.setTargetTable("People");
    none.setUseCustomQuery(true);
    none.setCustomQuery("select * from People where ID > 99");
    auto empty = connection.fetchDBRecordset(&none);
    ASSERT_TRUE(empty);
    // Having no records is a success with an empty list, unlike the missing field name above,
    // which returns false.
    EXPECT_TRUE(empty->readQuantities(quantities, "Qty", [](int32_t) { return true; }));
    EXPECT_TRUE(quantities.empty());
}

TEST_F(DBRecordsetTest, AddNewShowsTheAutonumber) {
    auto rows = people();
    ASSERT_TRUE(rows->executeActionAddNew());
    // The new ID can be read before executeActionUpdate stores the record; five rows exist, so it
    // is 6.
    EXPECT_EQ(rows->getFieldValue("ID").toInt(), 6);
    ASSERT_TRUE(rows->getField("Name")->setValue("Fay"));
    ASSERT_TRUE(rows->executeActionUpdate()) << rows->peekErrorMessage().toStdString();
    EXPECT_EQ(connection.getNumOfRecordsForTable("People"), 6);

    clsDBRecordset closed;
    EXPECT_FALSE(closed.executeActionAddNew());
    // A closed recordset refuses without leaving an error text, whereas the schema rows below
    // refuse and leave one.
    EXPECT_EQ(closed.peekErrorMessage(), "");
    auto literals = std::make_shared<clsDBRecordset>();
    ASSERT_TRUE(literals->openSchemaRecordset(&connection, 31, nullptr));
    EXPECT_FALSE(literals->executeActionAddNew());
    EXPECT_FALSE(literals->readErrorMessage().isEmpty());
    // readErrorMessage hands the text over and clears it; peekErrorMessage is the call for looking
    // without clearing.
    EXPECT_EQ(literals->readErrorMessage(), "") << "read once";
}

TEST_F(DBRecordsetTest, RecordsAreCountedWhenTheCursorStandsOnNone) {
    clsDBRecordset records;
    auto rowset = std::make_shared<BeforeTheFirstRowset>();
    ado::Command command;
    command.activeConnection = connection.getConnection();
    command.commandText = "select * from People";
    ASSERT_TRUE(rowset->open(command, ado::adOpenStatic, ado::adLockReadOnly));
    records.setRecordset(rowset);
    EXPECT_TRUE(records.containsRecords()) << "both BOF and EOF, but a count above 0";
    // The query itself yields five people, so 3 can only have come from the rowset's own
    // recordCount.
    EXPECT_EQ(records.getNumberOfRecords(), 3);
    EXPECT_EQ(records.getRecordPosition(), 0);
}

TEST_F(DBRecordsetTest, TheLinkedTableIsTheLastFilterOpenings) {
    auto rows = people();
    ASSERT_TRUE(rows->isLinkedToTable("people"));
    // The schema rows replace the People rows in the same object, yet the table name remembered
    // from the filter survives.
    ASSERT_TRUE(rows->openSchemaRecordset(&connection, 20, nullptr));
    EXPECT_TRUE(rows->isLinkedToTable("People")) << "a schema opening keeps the filter's table";
    EXPECT_FALSE(rows->isLinkedToTable("Tables"));
    rows->closeRecordset();
    EXPECT_FALSE(rows->isLinkedToTable("People")) << "closed";
    EXPECT_FALSE(rows->reOpenRecordset()) << "a closed recordset has dropped its rows";
}

// A whole number a SQLite file holds in a number column (an SSCC in a NUMERIC column) is read
// with every digit, as a label prints it; smaller ones read as before.
TEST_F(DatabaseTest, WholeNumbersOfNumberColumnsKeepEveryDigit) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, and the SSCC is
    // far larger. Reading either through a double would change its last digits.
    const QString path = makeDatabase(
        dir.filePath("pallets.mdb"),
        {"create table Pallets (ID INTEGER PRIMARY KEY, SSCC NUMERIC(18,0), Weight DOUBLE)",
         "insert into Pallets values (1, 340123450000000018, 12.5), (2, -9007199254740993, 3), "
         "(3, 12, 0.25)"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    auto rows = connection.getDBRecordsetForTable("Pallets");
    ASSERT_TRUE(rows);
    expectPalletsReadWhole(*rows, "Weight");
}

// A time written as text in a date column reads as that time of day; a text that is no time of
// day (an hour past 23, a minute past 59) stays as written instead of printing as midnight.
TEST_F(DatabaseTest, TimesWrittenAsTextAreReadOnlyWhenTheyAreTimesOfDay) {
    const QString path = makeDatabase(dir.filePath("shifts.db"),
                                      {"create table Shifts (ID INTEGER PRIMARY KEY, Starts TIME)",
                                       "insert into Shifts values (1, '13:45'), (2, '7:05:09'), "
                                       "(3, '25:00'), (4, '12:60'), (5, '23:59:60')"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    auto rows = connection.getDBRecordsetForTable("Shifts");
    ASSERT_TRUE(rows);
    // Day zero of the OLE Automation calendar, used for a time without a date. The comparison
    // below looks at the time of day alone.
    const QDate zero(1899, 12, 30);
    const QVariant expected[] = {QDateTime(zero, QTime(13, 45)), QDateTime(zero, QTime(7, 5, 9)),
                                 QString("25:00"), QString("12:60"), QString("23:59:60")};
    int i = 0;
    for (rows->setRecordPosition(1); !rows->isEOF(); rows->moveToNextRecord(), ++i) {
        // Stops the loop before it reads past the five expected values; the check after the loop
        // catches too few rows.
        ASSERT_LT(i, 5);
        const QVariant value = rows->getFieldValue("Starts");
        EXPECT_EQ(value.typeId(), expected[i].typeId()) << i;
        if (value.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(value.toDateTime().time(), expected[i].toDateTime().time()) << i;
        else
            EXPECT_EQ(value, expected[i]) << i;
    }
    EXPECT_EQ(i, 5);
}
