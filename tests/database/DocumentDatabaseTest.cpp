// A document linked to the sample database: its "DATABASE" block saved and reopened, with the
// data source present and missing.
#include "DatabaseFixture.h"
#include "TestSupport.h"
#include "database/clsDBConnection.h"
#include "database/clsDocumentDBSettings.h"
#include "database/clsFilterCriteria.h"
#include "database/clsSortCriteria.h"
#include "document/clsLBWFile.h"
#include "document/modClasses.h"
#include "document/modDocumentClasses.h"
#include "document/modUnicodeFile.h"
#include "foundation/modClassFactory.h"
#include "foundation/modTaggedField.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsDBPicture.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"
#include "print/modPrintClasses.h"

#include <QFile>

using namespace dbtest;

namespace {
// Tests here work on a private copy of the sample database in the temporary directory, so they can
// rename it without touching the original. The helpers share two paths: linkedDocument() reads
// from database, save() writes documentPath and reopen() reads it back, so a save has to come
// before a reopen.
class DocumentDatabase : public DatabaseTest {
protected:
    void SetUp() override {
        modClassFactory::registerFoundationClasses();
        modGraphicsClasses::registerGraphicsClasses();
        modDocumentClasses::registerDocumentClasses();
        modPrintClasses::registerPrintClasses();
        modVariableDataClasses::registerVariableDataClasses();
        modLabelObjectClasses::registerLabelObjectClasses();
        modTextObjectClasses::registerTextObjectClasses();
        modColor::initializeReservedColors();
        DatabaseTest::SetUp(); // the data layer's classes and its document settings
        database = dir.filePath("LabelwrightSample.mdb");
        ASSERT_TRUE(QFile::copy(lwtest::buildPath(LW_SAMPLE_DB_PATH), database));
        // QFile::copy carries the source's permissions over, so a sample installed read only would
        // give a read-only copy; the owner gets write access explicitly.
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        documentPath = dir.filePath("customers.lbw");
    }
    // The result is a borrowed pointer: the local shared pointer ends with the call, so the
    // document must stay alive as long as the caller uses the settings. It is null when the
    // document's settings are of another class.
    static clsDBSettings *settingsOf(const std::shared_ptr<clsDocument> &document) {
        const auto held =
            std::dynamic_pointer_cast<clsDocumentDBSettings>(document->getDBSettings());
        return held ? held->getSettings() : nullptr;
    }
    // Linked to the Customers table with a filter (quantity above 1), a sort (last name
    // descending), records 2 to 5 and 9 chosen, and the quantity field applied; a database
    // picture prints the customers' pictures.
    std::shared_ptr<clsDocument> linkedDocument() {
        auto document = std::make_shared<clsDocument>();
        auto picture = modClasses::createObject(9);
        // The cast relies on type 9 giving an object whose data is a clsDBPicture. The text set is
        // a field tag rather than a file name, so the picture follows the current record.
        dynamic_cast<clsDBPicture *>(picture->getObjectData().get())
            ->setDBText(modTaggedField::getDBFieldTag("Picture"));
        document->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getLayerItem(1)
            ->getObjects()
            ->addObjectToBottom(picture);
        clsDBSettings *settings = settingsOf(document);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // with EXPECT and the half-built document is returned before the null pointer is used.
        EXPECT_TRUE(settings);
        if (!settings) return document;
        const clsDBAddress address = accessAddress(database);
        settings->setDBAddress(&address);
        EXPECT_TRUE(settings->isLinked());
        clsDBFilter *filter = settings->getDBFilterForPrinting();
        // The numeric codes show up in the SQL that expectIntact() compares: compare method 4 with
        // value 1 becomes "[Quantity] > 1", and sort order 2 below becomes "Order By [LastName]
        // DESC". With a single condition the logical operation leaves no trace in that text.
        auto condition = std::make_shared<clsFilterCriteria>();
        condition->setFieldName("Quantity");
        condition->setCompareMethod(4);
        condition->setFieldValue("1");
        condition->setLogicalOperation(1);
        filter->getFilterCriteria()->add(condition);
        auto key = std::make_shared<clsSortCriteria>();
        key->setSortOnField("LastName");
        key->setSortOrder(2);
        filter->getSortCriteria()->add(key);
        filter->setApplyMatchCondition(true);
        filter->setApplySortCondition(true);
        settings->getDBQuantity()->setQuantityField("Quantity");
        settings->getDBQuantity()->setApplyToPrinting(true);
        // Synchronizing comes before the selection because the ranges count positions in the
        // records for printing, after filter and sort, not rows of the Customers table. "2-5,9"
        // therefore means five records: 2, 3, 4, 5 and 9.
        settings->synchronizeForPrinting();
        settings->getPrintSelection()->selectRangeList("2-5,9");
        return document;
    }
    bool save(const std::shared_ptr<clsDocument> &document) {
        clsLBWFile file;
        // The copy is a second, non-const pointer to the same document; the document itself is not
        // duplicated.
        auto held = document;
        file.setDocumentData(held);
        return modFileOperations::writeUnicodeFile(documentPath, file.writeObject());
    }
    std::shared_ptr<clsDocument> reopen() {
        clsLBWFile file;
        // readObject() reports success as 0. A failure is recorded but does not stop the test, so
        // the caller still receives whatever document the file object holds.
        EXPECT_EQ(file.readObject(modFileOperations::readTextFile(documentPath)), 0);
        return file.getDocumentData();
    }
    void expectIntact(const std::shared_ptr<clsDocument> &document, const char *when) {
        clsDBSettings *settings = settingsOf(document);
        // A failed ASSERT leaves only this helper, and the calling test runs on. The text in when
        // tells which of the reopened documents a failure belongs to.
        ASSERT_TRUE(settings) << when;
        EXPECT_EQ(settings->getDBAddress()->getConnectionSettings(), database) << when;
        EXPECT_EQ(settings->getLinkedTable(), "Customers") << when;
        // The two arguments are the quotes put around names. The query is built from the stored
        // criteria, so this comparison also holds while the database file is away.
        EXPECT_EQ(settings->getDBFilterForPrinting()->getSQLQuery("[", "]"),
                  "select * from [Customers] where ([Quantity] > 1) Order By [LastName] DESC")
            << when;
        EXPECT_EQ(settings->getPrintSelection()->getRangeList(), "2-5,9") << when;
        EXPECT_EQ(settings->getDBQuantity()->getQuantityField(), "Quantity") << when;
        EXPECT_TRUE(settings->getDBQuantity()->getApplyToPrinting()) << when;
    }
    QString database, documentPath;
};
} // namespace

TEST_F(DocumentDatabase, ALinkedDocumentSavesAndReopensWithItsDataSettings) {
    const auto document = linkedDocument();
    ASSERT_TRUE(save(document));
    const auto reopened = reopen();
    expectIntact(reopened, "source present");
    EXPECT_TRUE(reopened->getDBSettings()->isLinked());

    // Printing with the reopened document: label n goes to the record the quantities and the
    // selection give.
    clsDBSettings *settings = settingsOf(reopened);
    // The reopened document has its settings but still needs its printing records brought in line
    // with them before the recordset is fetched and walked.
    settings->synchronizeForPrinting();
    const auto records = settings->getDBRecordsetForPrinting();
    // The expected mapping is counted out by hand from the quantities. If record 2 had quantity 3
    // and record 3 had quantity 2, labels 1 to 3 would belong to record 2 and labels 4 and 5 to
    // record 3.
    int64_t label = 0;
    for (const int32_t record : {2, 3, 4, 5, 9}) {
        ASSERT_TRUE(records->setRecordPosition(record));
        const int32_t copies = records->getFieldValue("Quantity").toInt();
        for (int32_t copy = 0; copy < copies; ++copy) {
            ++label;
            // The lookup takes two steps: getRecordIndex() turns the label into a place within the
            // selection, and getPrintSelectionItem() turns that place into a record number. For
            // record 9 the two differ, as it is the fifth item chosen.
            EXPECT_EQ(reopened->getDBSettings()->getPrintSelectionItem(
                          reopened->getDBSettings()->getRecordIndex(label)),
                      record)
                << "label " << label;
        }
    }
    // After the loops label holds the sum of the copies, so it doubles as the expected total, both
    // here and for the document's print quantity.
    EXPECT_EQ(reopened->getDBSettings()->getTotalQuantity(), label);
    ASSERT_TRUE(reopened->isLinkedWithDB());
    EXPECT_EQ(reopened->getPrintQuantity(), label);
    // The first record printed is 2, where the selection begins, not the first record of the
    // table.
    EXPECT_EQ(reopened->getRecordNumber(0, 0), 2);
}

TEST_F(DocumentDatabase, TheBlockIsSavedWhileTheSourceIsMissing) {
    const auto document = linkedDocument();
    // The database goes away before saving: a new connection cannot be made.
    QFile::rename(database, database + ".away");
    // The settings may still hold the connection made while linking; dropping it makes the next
    // check depend on the renamed file.
    settingsOf(document)->resetConnection();
    // isLinked() tells whether the source can be reached, not whether settings are stored. It is
    // false here, yet the save below must still write the block.
    EXPECT_FALSE(document->getDBSettings()->isLinked());
    ASSERT_TRUE(save(document));
    const QString text = modFileOperations::readTextFile(documentPath);
    EXPECT_TRUE(text.contains("<BLOCK ID=DATABASE")) << "the link is kept";

    // Reopened while it is still missing, then after it came back.
    const auto offline = reopen();
    expectIntact(offline, "source missing");
    // This save overwrites the first file with what was read offline. The last reopen thus proves
    // that a full round trip without the source loses nothing.
    ASSERT_TRUE(save(offline));
    QFile::rename(database + ".away", database);
    const auto online = reopen();
    expectIntact(online, "source back");
    EXPECT_TRUE(online->getDBSettings()->isLinked());

    // A document that was never linked writes no block.
    const auto plain = std::make_shared<clsDocument>();
    // The same path is written again, so the linked document's text is gone and the search below
    // sees the plain document alone.
    ASSERT_TRUE(save(plain));
    EXPECT_FALSE(modFileOperations::readTextFile(documentPath).contains("ID=DATABASE"));
}

TEST_F(DocumentDatabase, OlderSelectionsComeFromThePrintContext) {
    const auto document = std::make_shared<clsDocument>();
    // No data source is needed for this: the selection is filled from the text itself. The range 4
    // to 6 gives the items 4, 5 and 6, and since items count from one, item 2 is record 5.
    document->getDBSettings()->readPrintSelectionVerR5(
        "<Copies>1</Copies><SelectionList><ListMin>1</ListMin><ListMax>9</ListMax>"
        "<NumberOfRanges>1</NumberOfRanges><Range><Start>4</Start><End>6</End></Range>"
        "</SelectionList>");
    EXPECT_EQ(document->getDBSettings()->getPrintSelectionCount(), 3);
    EXPECT_EQ(document->getDBSettings()->getPrintSelectionItem(2), 5);
}
