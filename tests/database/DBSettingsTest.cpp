/*
 * Checks how document settings tie a label to a database table: linking, the print filter, the
 * selected records, the quantities, and the block of text that stores them all. Most tests run on
 * a fresh copy of the sample database, and some change that file behind the settings' back to see
 * what they notice. The order of calls matters: settings get an address first, asking whether they
 * are linked picks a table, synchronising then fits filter and quantities to the source, and only
 * after that are records selected. Filters, quantities and selection are reached through pointers
 * into the settings, so changing them changes the settings directly.
 */
#include "DatabaseFixture.h"
#include "FileSourceFixture.h"
#include "ListFixtures.h"
#include "TestSupport.h"
#include "database/clsDBConnection.h"
#include "database/clsDBSettings.h"
#include "database/clsFilterCriteria.h"
#include "database/clsSortCriteria.h"
#include "database/modDatabase.h"
#include "foundation/modLocale.h"
#include "foundation/modTaggedField.h"
#include "objects/clsDBPicture.h"
#include "objects/clsMagStripe.h"
#include "objects/clsTrackData.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

using namespace dbtest;

namespace {
// Builds one comparison for a filter list. Method 4 is written as ">", and link 2 puts AND after
// the condition while link 1 ends the list. No parentheses are set here, yet the statement checked
// further down reads ([Quantity] > 1).
std::shared_ptr<clsFilterCriteria> filterCondition(const QString &field, int32_t method,
                                                   const QString &value, int32_t link = 1) {
    auto c = std::make_shared<clsFilterCriteria>();
    c->setFieldName(field);
    c->setCompareMethod(method);
    c->setFieldValue(value);
    c->setLogicalOperation(link);
    return c;
}

// Document settings linked to a copy of the sample database (an Access file address).
class Settings : public DatabaseTest {
protected:
    // The base set-up has to run first, before dir is used. Only the address is set here; no table
    // is linked until a test asks for it.
    void SetUp() override {
        DatabaseTest::SetUp();
        path = dir.filePath("LabelwrightSample.mdb");
        ASSERT_TRUE(QFile::copy(lwtest::buildPath(LW_SAMPLE_DB_PATH), path));
        // QFile::copy carries the permissions of its source over, so a sample that is read-only
        // would give a read-only copy, and the tests that alter tables or delete rows could not
        // write to it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const clsDBAddress address = accessAddress(path);
        settings.setDBAddress(&address);
    }
    // Links the Customers table; the print filter keeps the customers with a quantity above 1,
    // sorted by last name descending; records 2 to 5 and 9 are chosen; quantities apply.
    void linkAndFilter() {
        // Asking isLinked is what links the first table, so it comes before the filter is touched.
        // An ASSERT in a helper ends only the helper; the calling test runs on.
        ASSERT_TRUE(settings.isLinked()) << settings.peekErrorMessage().toStdString();
        ASSERT_EQ(settings.getLinkedTable(), "Customers");
        clsDBFilter *filter = settings.getDBFilterForPrinting();
        // Of the 50 customers 31 have a quantity above 1, so later counts of 31 mean the filter
        // was applied and counts of 50 mean it was not.
        filter->getFilterCriteria()->add(filterCondition("Quantity", 4, "1"));
        auto key = std::make_shared<clsSortCriteria>();
        key->setSortOnField("LastName");
        key->setSortOrder(2);
        filter->getSortCriteria()->add(key);
        filter->setApplyMatchCondition(true);
        filter->setApplySortCondition(true);
        settings.getDBQuantity()->setQuantityField("Quantity");
        settings.getDBQuantity()->setApplyToPrinting(true);
        settings.synchronizeForPrinting();
        // Selected numbers are positions in the filtered and sorted rowset, not Ids: record 2 is
        // the second customer by last name descending among the 31. The selection is therefore
        // made after filter and sort are in place.
        settings.getPrintSelection()->selectRangeList("2-5,9");
    }
    QString path;
    clsDBSettings settings;
};
} // namespace

// Comparing the whole text after a round trip catches a lost or reordered element that single
// getters would miss. The blank lines are checked on their own because they belong to the stored
// form.
TEST_F(DatabaseTest, NewSettingsAreWrittenAndReadBackTheSame) {
    clsDBSettings settings;
    const QString text = settings.writeObject();
    EXPECT_TRUE(text.startsWith("<DBSettings><DBFilterForPrinting><DBFilter><TargetTable>"));
    // Empty lines after the quantity, the selection and the address.
    EXPECT_TRUE(
        text.contains("</DBQuantity>\r\n\r\n<LinkedTable></LinkedTable>\r\n<SelectionList>"));
    EXPECT_TRUE(text.contains("</SelectionList>\r\n\r\n<DBAddress>"));
    EXPECT_TRUE(text.endsWith("</DBAddress>\r\n\r\n</DBSettings>\r\n"));
    clsDBSettings back;
    back.readObject(text);
    EXPECT_EQ(back.writeObject(), text);
    EXPECT_FALSE(back.holdsLink());
}

// Each block is read without its database existing, so these checks cover only what is taken from
// the text. The second case shows that element names are matched in any letter case.
TEST_F(DatabaseTest, OlderBlocksNameTheirDatabaseAndTable) {
    struct Case {
        const char *block;
        const char *database;
        const char *table;
    };
    const Case cases[] = {
        {"<DSDP>/old/orders.mdb</DSDP>\r\n<DSTN>Orders</DSTN>", "/old/orders.mdb", "Orders"},
        {"<dsdp>/old/x.mdb</dsdp><DsTn>Items</DsTn>", "/old/x.mdb", "Items"},
        // A settings element without an address: the Access file of MDBFilePath, or none.
        {"<DBSettings><MDBFilePath>/f.mdb</MDBFilePath><LinkedTable>T</LinkedTable></DBSettings>",
         "/f.mdb", "T"},
        {"<DBSettings><LinkedTable>T</LinkedTable></DBSettings>", "", "T"},
    };
    for (const Case &c : cases) {
        clsDBSettings settings;
        settings.readObject(c.block);
        EXPECT_EQ(settings.getDBAddress()->getDataSourceType(), 1) << c.block;
        EXPECT_EQ(settings.getDBAddress()->getConnectionSettings(), c.database) << c.block;
        EXPECT_EQ(settings.getLinkedTable(), c.table) << c.block;
        // A link is held as soon as a table is named: the last case has an empty database path and
        // still counts, whereas brand-new settings, with neither, hold none.
        EXPECT_TRUE(settings.holdsLink());
        EXPECT_FALSE(settings.isLinked()); // the files do not exist
        EXPECT_FALSE(settings.readErrorMessage().isEmpty());
        // readErrorMessage hands the text over and empties it, so a second call gives nothing. Use
        // peekErrorMessage where the text must stay for a later reader.
        EXPECT_EQ(settings.readErrorMessage(), "");
    }
}

// Linking resets the selection to all records, which makes the range list a handy witness: it is
// narrowed to "2" first, and a return to "1-50" shows that the table was really linked again.
TEST_F(Settings, LinkingChecksTheFilterAndSelectsEveryRecord) {
    ASSERT_TRUE(settings.isLinked());
    EXPECT_EQ(settings.getLinkedTable(), "Customers"); // the first table, as none was linked
    clsSelectionList *selection = settings.getPrintSelection();
    EXPECT_EQ(selection->getRangeList(), "1-50");
    EXPECT_EQ(selection->getListMax(), 50);

    selection->selectRangeList("2");
    settings.linkToTable("Customers"); // the same name: nothing happens
    EXPECT_EQ(selection->getRangeList(), "2");
    settings.linkToTable("CUSTOMERS"); // another spelling is stored and synchronised
    EXPECT_EQ(settings.getLinkedTable(), "CUSTOMERS");
    EXPECT_EQ(selection->getRangeList(), "1-50");

    // Renaming follows the linked table only for its own old name; the editing filter is asked
    // in any case.
    settings.getDBFilterForPrinting()->setTargetTable("CUSTOMERS");
    // The two filters are given different tables so that a rename can be seen to reach one and
    // leave the other alone.
    settings.getDBFilterForEditing()->setTargetTable("Orders");
    settings.renameTable("orders", "Sales");
    EXPECT_EQ(settings.getLinkedTable(), "CUSTOMERS");
    EXPECT_EQ(settings.getDBFilterForEditing()->getTargetTable(), "Sales");
    // The old name matches in any letter case, here against the stored CUSTOMERS, and one call
    // updates both the linked table and the print filter.
    settings.renameTable("customers", "Clients");
    EXPECT_EQ(settings.getLinkedTable(), "Clients");
    EXPECT_EQ(settings.getDBFilterForPrinting()->getTargetTable(), "Clients");

    // The editing filter of a table the source does not have turns to the linked table.
    settings.linkToTable("Customers");
    // The editing filter still names Sales at this point, a name that exists only in the settings.
    // Synchronising finds no such table and falls back to Customers, whose 50 records are then
    // counted.
    EXPECT_TRUE(settings.synchronizeEditFilter());
    EXPECT_EQ(settings.getDBFilterForEditing()->getTargetTable(), "Customers");
    EXPECT_EQ(settings.getNumOfRecordsForEditing(), 50);
}

// makeDatabase runs its statements on the copy that is already there, so Archive joins the
// sample's tables. Customers still counts as the first table although Archive comes earlier in the
// alphabet.
TEST_F(Settings, AStoredTableThatIsGoneLinksTheFirstTable) {
    makeDatabase(path, {"create table Archive (ID INTEGER)"});
    // The block is written before anything asks for a link, so its LinkedTable element is empty.
    // The replacement below depends on that, as it would find nothing to replace in the block of
    // linked settings.
    QString block = settings.writeObject();
    block.replace("<LinkedTable></LinkedTable>", "<LinkedTable>Vanished</LinkedTable>");
    clsDBSettings reopened;
    reopened.readObject(block);
    EXPECT_EQ(reopened.getLinkedTable(), "Customers");
    EXPECT_TRUE(reopened.isLinked());
    // Recorded, so that printing refuses the other table's records; also in a copy.
    EXPECT_EQ(reopened.getReplacedLinkedTable(), "Vanished");
    clsDBSettings copy;
    // The copy must take the replaced name along: a print run working on a copy would otherwise
    // not know that its records come from a different table than the one stored.
    copy.assignObject(reopened);
    EXPECT_EQ(copy.getReplacedLinkedTable(), "Vanished");
    // A copy opening its own connection keeps it; another table the user links clears it.
    EXPECT_TRUE(copy.isLinked());
    EXPECT_EQ(copy.getReplacedLinkedTable(), "Vanished");
    // Choosing a table explicitly settles the matter, so the record of the vanished one is
    // dropped.
    ASSERT_TRUE(reopened.linkToTable("Archive"));
    EXPECT_EQ(reopened.getReplacedLinkedTable(), "");
    // A stored table that exists replaces nothing.
    block.replace("<LinkedTable>Vanished</LinkedTable>", "<LinkedTable>Archive</LinkedTable>");
    clsDBSettings kept;
    kept.readObject(block);
    EXPECT_TRUE(kept.isLinked());
    EXPECT_EQ(kept.getLinkedTable(), "Archive");
    EXPECT_EQ(kept.getReplacedLinkedTable(), "");
}

// Follows the quantities through three states of the source: the field present, the field renamed,
// and the table empty. The same settings are used throughout, so what each step leaves behind is
// the starting point of the next.
TEST_F(Settings, PrintingReadsTheQuantitiesOnlyWhenTheyApply) {
    ASSERT_TRUE(settings.isLinked());
    clsDBQuantity *quantity = settings.getDBQuantity();
    quantity->setQuantityField("Quantity");
    settings.synchronizeForPrinting();
    EXPECT_EQ(quantity->getNumOfQuantities(), 0) << "not applied: nothing read";
    quantity->setApplyToPrinting(true);
    settings.synchronizeForPrinting();
    EXPECT_EQ(quantity->getNumOfQuantities(), 50);
    EXPECT_EQ(quantity->getTotalQuantity(), 147);

    makeDatabase(path, {"alter table Customers rename column Quantity to Copies"});
    // The column was renamed through another connection. Resetting makes the settings connect anew
    // before they look for the quantity field again.
    settings.resetConnection();
    settings.synchronizeForPrinting();
    // A quantity field the table no longer has is cleared and switched off together, so that
    // printing does not apply quantities from a field that is gone. The 50 values read earlier
    // stay, because nothing is read while quantities are off.
    EXPECT_EQ(quantity->getQuantityField(), "");
    EXPECT_FALSE(quantity->getApplyToPrinting());
    EXPECT_EQ(quantity->getNumOfQuantities(), 50) << "nothing read again";

    // No records: the selection keeps its limits and holds record 1 alone.
    makeDatabase(path, {"delete from Customers"});
    settings.resetConnection();
    // The spelling differs from the linked name on purpose: linking to exactly the same name does
    // nothing, and the selection would keep its old range.
    settings.linkToTable("customers");
    EXPECT_EQ(settings.getPrintSelection()->getRangeList(), "1");
    EXPECT_EQ(settings.getPrintSelection()->getListMax(), 50);
}

// assignObject hands on the open connection instead of opening a second one. Closing it through
// either object therefore closes it for both, and the next request must bring a different
// connection rather than the closed one.
TEST_F(Settings, CopiesShareTheirConnection) {
    linkAndFilter();
    clsDBSettings copy;
    copy.assignObject(settings);
    EXPECT_EQ(copy.writeObject(), settings.writeObject());
    const auto connection = copy.getDBConnection();
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection, settings.getDBConnection());
    connection->closeConnection();
    EXPECT_FALSE(settings.getDBConnection() == connection) << "closed for both: reopened anew";
}

TEST_F(Settings, LinkFilterSortSelectionAndQuantitiesSurviveTheBlock) {
    linkAndFilter();
    ASSERT_EQ(settings.getNumOfRecordsForPrinting(), 31);
    // The total covers all 31 filtered records, not the five chosen, because the quantities were
    // read before the selection was narrowed. The whole table adds up to 147, so the 19 records
    // left out account for 13.
    ASSERT_EQ(settings.getDBQuantity()->getTotalQuantity(), 134);
    const QString saved = settings.writeObject();

    // Each call reads the block into new settings, so nothing remembered by an earlier object can
    // make a check pass.
    const auto reopen = [](const QString &block) {
        auto read = std::make_shared<clsDBSettings>();
        read->readObject(block);
        return read;
    };
    // Looks only at what the settings hold themselves. The statement is built from the criteria
    // and the given brackets without a connection, so the same checks work with the database
    // present or moved away.
    const auto check = [](clsDBSettings &s, const char *when) {
        EXPECT_EQ(s.getLinkedTable(), "Customers") << when;
        EXPECT_EQ(s.getPrintSelection()->getRangeList(), "2-5,9") << when;
        EXPECT_EQ(s.getDBQuantity()->getQuantityField(), "Quantity") << when;
        EXPECT_TRUE(s.getDBQuantity()->getApplyToPrinting()) << when;
        EXPECT_EQ(s.getDBFilterForPrinting()->getSQLQuery("[", "]"),
                  "select * from [Customers] where ([Quantity] > 1) Order By [LastName] DESC")
            << when;
    };
    auto back = reopen(saved);
    check(*back, "source present");
    EXPECT_EQ(back->writeObject(), saved);
    // Synchronising reads quantities for the selection 2-5,9 of the block, so five values are
    // expected this time instead of 31.
    back->synchronizeForPrinting();
    EXPECT_FALSE(back->isPrintFilterReset());
    // The quantities of the chosen records, in the filter's order.
    const auto records = back->getDBRecordsetForPrinting();
    std::vector<int32_t> chosen;
    for (const int32_t record : {2, 3, 4, 5, 9}) {
        // The positions are visited in ascending order, as the quantities are listed, and are
        // looked up in the filtered rowset to give an independent reading to compare with.
        ASSERT_TRUE(records->setRecordPosition(record));
        chosen.push_back(records->getFieldValue("Quantity").toInt());
    }
    EXPECT_EQ(back->getDBQuantity()->getQuantities(), chosen);

    // The source missing when reading and when saving again: the block keeps everything.
    QFile::rename(path, path + ".away");
    auto away = reopen(saved);
    EXPECT_FALSE(away->isLinked());
    // holdsLink tells that a link is stored, isLinked that its source can be reached. Code
    // deciding whether there is something to save needs the first; with the second, a document
    // opened away from its database would lose its link.
    EXPECT_TRUE(away->holdsLink());
    check(*away, "source missing");
    away->synchronizeForPrinting(); // nothing to synchronise with, nothing lost
    check(*away, "after a failed synchronisation");
    const QString offline = away->writeObject();
    // Byte equality matters here: a document saved while its database is away must open later with
    // the same table, filter, selection and quantities.
    EXPECT_EQ(offline, saved);
    QFile::rename(path + ".away", path);
    auto present = reopen(offline);
    check(*present, "source back");
    EXPECT_TRUE(present->isLinked());
}

TEST_F(Settings, AFilterTheSourceRefusesIsReportedBeforePrinting) {
    linkAndFilter();
    EXPECT_FALSE(settings.isPrintFilterReset());
    EXPECT_TRUE(modDatabase::checkPrintFilter(&settings));

    // A last condition linked by AND is refused by the source: the table comes back without
    // the filter, which is switched off. Printing must not go on without saying so.
    clsDBFilter refused;
    // Works on a copy so that the filter inside the settings stays valid until the copy is set.
    refused.assignObject(*settings.getDBFilterForPrinting());
    // Link 2 on the last condition leaves an AND with nothing after it: where ([Quantity] > 1) AND
    // Order By [LastName] DESC. The criteria themselves remain well formed, so only running the
    // statement brings the refusal.
    dynamic_cast<clsFilterCriteria *>(refused.getFilterCriteria()->getItem(1).get())
        ->setLogicalOperation(2);
    settings.setDBFilterForPrinting(&refused);
    // 50 instead of 31: the count alone looks like a success, which is why the reset has to be
    // asked for separately.
    EXPECT_EQ(settings.getNumOfRecordsForPrinting(), 50);
    EXPECT_TRUE(settings.isPrintFilterReset()) << "records read without the filter";
    messages->clear();
    // False means stop this print run and goes with one message. The call also uses up the report,
    // so the next one returns true and lets the user print without the filter.
    EXPECT_FALSE(modDatabase::checkPrintFilter(&settings));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith("The filter could not be applied"));
    EXPECT_TRUE(modDatabase::checkPrintFilter(&settings)) << "said once";

    // The same object can be set and refused a second time, which works only because switching off
    // the filter of the settings left this one switched on.
    settings.setDBFilterForPrinting(&refused);
    EXPECT_FALSE(settings.isPrintFilterReset()) << "a new filter starts afresh";
    settings.synchronizeForPrinting();
    EXPECT_TRUE(settings.isPrintFilterReset());
    EXPECT_FALSE(settings.getDBFilterForPrinting()->isFilterOn());
    EXPECT_EQ(settings.getPrintSelection()->getListMax(), 50);

    // Read from a document, the reset is found at once (a printing program opens and prints).
    clsDBSettings reopened;
    QString block = settings.writeObject();
    // The settings were saved with the filter already switched off, so the text is altered to look
    // like a document saved with it on. QString::replace changes each occurrence in the block, not
    // just the first.
    block.replace("<ApplyMatchCondition>False", "<ApplyMatchCondition>True");
    reopened.readObject(block);
    EXPECT_TRUE(reopened.isPrintFilterReset());
    EXPECT_FALSE(modDatabase::checkPrintFilter(&reopened));
}

// An object counts as linked when the field its text names exists in the linked table; a tag alone
// is not enough, as NoSuchField shows.
TEST_F(Settings, LabelObjectsAskTheRecordsForPrinting) {
    ASSERT_TRUE(settings.isLinked());
    clsDBPicture picture;
    picture.setDBText(modTaggedField::getDBFieldTag("Picture"));
    EXPECT_TRUE(picture.isLinkedWithDB(&settings));
    picture.setDBText(modTaggedField::getDBFieldTag("NoSuchField"));
    EXPECT_FALSE(picture.isLinkedWithDB(&settings));

    clsMagStripe stripe;
    const auto track = stripe.getTrackData(2);
    // The track has to be enabled, take its data from the database and name a field before the
    // stripe is asked. The same stripe is then tried with settings that reach no database, where
    // it is not linked.
    track->setTrackEnabled(true);
    track->getVariableData()->setDataSource(clsVariableData::DatabaseSource);
    track->getVariableData()->setDBText(modTaggedField::getDBFieldTag("PostalCode"));
    EXPECT_TRUE(stripe.isLinkedWithDB(&settings));
    clsDBSettings unlinked;
    const clsDBAddress nowhere = accessAddress(dir.filePath("none.mdb"));
    unlinked.setDBAddress(&nowhere);
    EXPECT_FALSE(stripe.isLinkedWithDB(&unlinked));
}

TEST_F(Settings, HelpersOfTheDialogsAndThePrintPaths) {
    // The box starts with an entry so that an empty list afterwards proves it was cleared, not
    // merely left unfilled.
    lwtest::ListBox box({"left over"}, 0, 0, controls::ListKind::ComboBox);
    clsDBSettings unreachable;
    const clsDBAddress nowhere = accessAddress(dir.filePath("none.mdb"));
    unreachable.setDBAddress(&nowhere);
    modDatabase::fillBoxWithAsciiFields(&box, &unreachable);
    EXPECT_EQ(box.listCount(), 0) << "no connection: an empty box";
    ASSERT_TRUE(settings.isLinked());
    settings.getDBQuantity()->setQuantityField("Quantity");
    modDatabase::fillBoxWithAsciiFields(&box, &settings);
    EXPECT_EQ(box.list(0), "ID");
    EXPECT_EQ(box.text(), "Quantity");
    EXPECT_EQ(box.itemData(box.listIndex()), 3);
    for (int i = 0; i < box.listCount(); ++i)
        EXPECT_NE(box.list(i), "Picture") << "numbers and texts only";
    // A quantity field the table lacks cannot be shown as chosen, so the first entry is selected
    // instead.
    settings.getDBQuantity()->setQuantityField("Gone");
    modDatabase::fillBoxWithAsciiFields(&box, &settings);
    EXPECT_EQ(box.listIndex(), 0);

    clsDBFilter *filter = settings.getDBFilterForPrinting();
    EXPECT_TRUE(modDatabase::canFetchRecordset(&settings, filter));
    EXPECT_FALSE(modDatabase::canFetchRecordset(&settings, nullptr));
    EXPECT_TRUE(modDatabase::hasRecordsForFilter(&settings, filter));
    // Missing settings give a plain false without a message; the check for no messages below
    // covers this call too. Only a filter that really finds nothing is reported to the user.
    EXPECT_FALSE(modDatabase::hasRecordsForFilter(nullptr, filter));
    EXPECT_TRUE(messages->shown().empty());
    // No customer has a quantity above 100, so this condition leaves no records. It has no effect
    // until the match condition is switched on in the next line.
    filter->getFilterCriteria()->add(filterCondition("Quantity", 4, "100"));
    filter->setApplyMatchCondition(true);
    EXPECT_FALSE(modDatabase::hasRecordsForFilter(&settings, filter));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, "No Records Present");
    EXPECT_TRUE(messages->shown()[0].text.contains("filtered table"));
}

TEST(DatabaseHelpers, TextsAndDefaultValues) {
    EXPECT_EQ(modDatabase::getNoFieldsMessage(true), "No image data/path fields present");
    EXPECT_EQ(modDatabase::getNoFieldsMessage(false), "No data fields present");
    // Today's date only, date and time, the time only, in the session's formats.
    const QLocale locale = modLocale::sessionLocale();
    const QString today = modLocale::formatGeneralDate(QDate::currentDate());
    for (const int type : {7, 133})
        EXPECT_EQ(modDatabase::getDefaultFieldValue(type).toString(), today) << type;
    // The clock may tick between the call and the check, so each second from before onwards is
    // tried. The extra second is needed because t keeps its milliseconds: with before at
    // 10:00:00.9 and the check at 10:00:01.1, the text for 10:00:01 is tried at 10:00:01.9, which
    // lies past the current time.
    const auto isNow = [&](const QString &text, const QTime &before) {
        for (QTime t = before; t <= QTime::currentTime().addSecs(1); t = t.addSecs(1))
            if (text == locale.toString(t, QLocale::LongFormat)) return true;
        return false;
    };
    // Does the same for date and time together. The time is rebuilt from hour, minute and second
    // so that leftover milliseconds cannot influence the formatted text.
    const auto isNowInFull = [&](const QString &text, const QTime &before) {
        for (QTime t = before; t <= QTime::currentTime().addSecs(1); t = t.addSecs(1))
            if (text == modLocale::formatGeneralDate(QDateTime(
                            QDate::currentDate(), QTime(t.hour(), t.minute(), t.second()))))
                return true;
        return false;
    };
    for (const int type : {64, 135}) {
        // Taken before the value is made, as the search in isNowInFull only goes forward from
        // here.
        const QTime before = QTime::currentTime();
        const QString value = modDatabase::getDefaultFieldValue(type).toString();
        ASSERT_TRUE(value.startsWith(today + " ")) << value.toStdString();
        EXPECT_TRUE(isNowInFull(value, before)) << value.toStdString();
    }
    const QTime before = QTime::currentTime();
    EXPECT_TRUE(isNow(modDatabase::getDefaultFieldValue(134).toString(), before));
    // Other types give a QVariant holding an empty string, which is not equal to an invalid
    // QVariant, so callers can treat the result as text.
    for (const int type : {200, 3, 11, 205})
        EXPECT_EQ(modDatabase::getDefaultFieldValue(type), QVariant(QString())) << type;
}

// A text file has one table, named after the file itself, so linking needs no choice of table.
TEST_F(DatabaseTest, ATextFileLinksItselfAsTheTable) {
    const QString path = dir.filePath("people.csv");
    writeFile(path, "Name,Qty\r\nAnn,2\r\nBob,0\r\nCy,3\r\n");
    clsDBSettings settings;
    const clsDBAddress text = textAddress(path);
    settings.setDBAddress(&text);
    ASSERT_TRUE(settings.isLinked()) << settings.peekErrorMessage().toStdString();
    EXPECT_EQ(settings.getLinkedTable(), "people.csv");
    EXPECT_EQ(settings.getPrintSelection()->getRangeList(), "1-3");
    settings.getDBQuantity()->setQuantityField("Qty");
    settings.getDBQuantity()->setApplyToPrinting(true);
    settings.synchronizeForPrinting();
    // The 0 for Bob stays in the list. Quantities line up with the selected records by position,
    // and leaving it out would give Cy's 3 to Bob.
    EXPECT_EQ(settings.getDBQuantity()->getQuantities(), (std::vector<int32_t>{2, 0, 3}));

    // A file that is gone: no connection, its text once, the settings as they were.
    clsDBSettings gone;
    const clsDBAddress missing = textAddress(dir.filePath("gone.csv"));
    gone.setDBAddress(&missing);
    EXPECT_EQ(gone.getDBConnection(), nullptr);
    EXPECT_TRUE(gone.readErrorMessage().contains("gone.csv"));
    EXPECT_EQ(gone.readErrorMessage(), "");
    EXPECT_EQ(gone.getLinkedTable(), "");
}

// Records printed after another program saved the text file are the file's records then, not
// those of the copy read before: a record added, a name put right, the file gone.
TEST_F(DatabaseTest, PrintingAfterTheTextFileChangedReadsItAgain) {
    const QString path = dir.filePath("labels.csv");
    writeFile(path, "Name,Qty\r\nZoe,2\r\nBob,0\r\n");
    clsDBSettings settings;
    const clsDBAddress text = textAddress(path);
    settings.setDBAddress(&text);
    ASSERT_TRUE(settings.isLinked()) << settings.peekErrorMessage().toStdString();
    // Asks the settings for a recordset on each call, which is the moment a changed file is
    // noticed. A failure comes back as a single entry starting with "error: ", so it can be
    // compared like a list of names.
    const auto names = [&] {
        QStringList list;
        const auto records = settings.getDBRecordsetForPrinting();
        if (!records) return QStringList{"error: " + settings.readErrorMessage()};
        for (records->setRecordPosition(1); !records->isEOF(); records->moveToNextRecord())
            list << records->getFieldValue("Name").toString();
        return list;
    };
    ASSERT_EQ(names(), QStringList({"Zoe", "Bob"}));
    // A record added through the document's own connection is no other program's change: the
    // connection, which holds it, stays.
    const auto connection = settings.getDBConnection();
    ASSERT_TRUE(connection);
    // The insert goes through the connection itself, so the comparison with the file must not
    // mistake it for a foreign change; reconnecting here could lose the added record.
    ASSERT_TRUE(connection->getConnection()->execute("insert into [labels.csv] values ('Cy', 1)"));
    EXPECT_EQ(settings.getDBConnection(), connection);
    // Taken after the insert, so that the times set below are later than anything the connection
    // has seen.
    const QDateTime read = QFileInfo(path).lastModified();
    struct Step {
        QByteArray bytes;
        QStringList printed;
    };
    const Step steps[] = {
        {"Name,Qty\r\nZoe,2\r\nBob,0\r\nK\xC3\xB6nig,1\r\n", {"Zoe", "Bob", "K\u00f6nig"}},
        // The same number of bytes, saved a second later.
        {"Name,Qty\r\nZoe,2\r\nB\xC3\xB6,0\r\nK\xC3\xB6nig,1\r\n",
         {"Zoe", "B\u00f6", "K\u00f6nig"}},
    };
    int second = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.bytes.constData());
        // Both versions are 34 bytes long: "Bob" and "Bö" take three bytes each in UTF-8. The
        // second step can therefore be told from the first by its time, not by its size.
        ASSERT_EQ(step.bytes.size(), steps[0].bytes.size());
        writeFile(path, step.bytes);
        QFile touched(path);
        // setFileTime needs an open file, and ReadWrite keeps the contents where WriteOnly would
        // empty it.
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        // Two writes in quick succession might carry the same time, so it is set by hand: one
        // second after the first reading, then two.
        ASSERT_TRUE(touched.setFileTime(read.addSecs(++second), QFileDevice::FileModificationTime));
        touched.close();
        EXPECT_EQ(names(), step.printed);
    }
    ASSERT_TRUE(QFile::remove(path));
    const QStringList gone = names();
    ASSERT_EQ(gone.size(), 1);
    EXPECT_TRUE(gone[0].startsWith("error: ") && gone[0].contains(path)) << gone[0].toStdString();
}

// A run that shows no records reads only the fields its document merges (named in any letter
// case) and the quantity field, forward, a bounded number of rows at a time: the statement names
// them as the catalogue spells them, the user's filter and sort stay, and the records, their
// count and every position reached (back too) are those of the whole rowset.
TEST_F(Settings, APrintReadingOnlyItsFieldsReadsTheSameRecordsForward) {
    // Filter, sort and quantities are all in force, so the narrowed statement has to keep each of
    // them.
    linkAndFilter();
    const auto all = settings.getDBRecordsetForPrinting();
    ASSERT_TRUE(all);
    const int32_t count = all->getNumberOfRecords();
    // The positions visited below include 5 and count - 1, which need more than five records to be
    // valid and distinct.
    ASSERT_GT(count, 5);
    QStringList expectedFields, names, cities;
    const auto fields = all->getFieldList();
    // Items count from 1. Collecting the names in the order of the table gives the order expected
    // in the statement, whatever order the caller asks in.
    for (int32_t i = 1; i <= fields->getNumberOfItems(); ++i) {
        const QString name = dynamic_cast<const clsField &>(*fields->getItem(i)).getFieldName();
        if (QStringList({"FirstName", "LastName", "Quantity"}).contains(name))
            expectedFields << name;
    }
    for (int32_t r = 1; r <= count; ++r) {
        ASSERT_TRUE(all->setRecordPosition(r));
        names << all->getFieldValue(QStringLiteral("LastName")).toString();
    }

    // Nowhere is not a field of the table and must be dropped, since naming it would make the
    // source refuse the statement. Quantity is not asked for here but has to be read all the same,
    // because quantities apply.
    settings.readOnlyPrintedFields({"lastname", "FIRSTNAME", "Nowhere"});
    const auto read = settings.getDBRecordsetForPrinting();
    ASSERT_TRUE(read);
    EXPECT_NE(read, all) << "a rowset of its own: the connection's keeps every field";
    EXPECT_TRUE(read->getRecordset()->isForwardOnly());
    QStringList readFields;
    const auto listed = read->getFieldList();
    for (int32_t i = 1; i <= listed->getNumberOfItems(); ++i)
        readFields << dynamic_cast<const clsField &>(*listed->getItem(i)).getFieldName();
    EXPECT_EQ(readFields, expectedFields);
    const QString statement = read->getRecordset()->source().commandText;
    EXPECT_TRUE(
        statement.startsWith("select [" + expectedFields.join("], [") + "] from [Customers] where"))
        << statement.toStdString();
    EXPECT_TRUE(statement.contains("Order By")) << statement.toStdString();
    EXPECT_FALSE(settings.isPrintFilterReset());
    EXPECT_EQ(read->getNumberOfRecords(), count);
    // With 31 records this goes 1, 2, 5, 31, 3, 1, 30. The steps back from 31 to 3 and to 1 are
    // the hard ones for a rowset that only reads forward. names counts from 0, hence r - 1.
    for (const int32_t r : {1, 2, 5, count, 3, 1, count - 1}) {
        ASSERT_TRUE(read->setRecordPosition(r)) << r;
        EXPECT_EQ(read->getFieldValue(QStringLiteral("LastName")).toString(), names[r - 1]) << r;
    }
    EXPECT_FALSE(read->setRecordPosition(count + 1));
    EXPECT_TRUE(read->doesFieldExist("Quantity"));
    EXPECT_FALSE(read->doesFieldExist("City"));
    // Asks about the table, not the narrowed rowset: City was not read, yet the table has it.
    // Checks for missing fields must use this call, or they would report fields that were merely
    // left out.
    EXPECT_TRUE(settings.doesLinkedTableHaveField("city"));
    EXPECT_FALSE(settings.doesLinkedTableHaveField("Nowhere"));
    // The quantities are read from it as from the whole rowset.
    settings.synchronizeForPrinting();
    // Synchronising clears a quantity field it cannot find, so the name still being there shows
    // that the narrowed rowset contains it.
    EXPECT_EQ(settings.getDBQuantity()->getQuantityField(), "Quantity");
    EXPECT_GT(settings.getDBQuantity()->getTotalQuantity(), 0);
}
