// Opening a template database, making the custom database at start-up, and the label regions
// of a product read back as label shapes.
#include "CatalogueFixture.h"

#include "TestSupport.h"
#include "document/clsCollObj.h"
#include "document/clsObject.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "startup/modTemplateDBs.h"
#include "templates/modTemplateClasses.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tpltest;

namespace {
using Opening = TemplateDBTest;

// The clip objects of a product as "name:type x,y wxh rdw/rdh mode".
QStringList shapesOf(const clsTemplateInfo &stock) {
    // Objects are numbered from 1, but the names the regions get start at "shape0". Combining the
    // fields in one line lets a single comparison cover order, geometry and combine mode.
    QStringList out;
    const auto shapes = stock.getClipObjects();
    for (int32_t i = 1; i <= shapes->getNumberOfObjects(); ++i) {
        const auto s = shapes->getObjectItem(i);
        out << QString("%1:%2 %3,%4 %5x%6 %7/%8 %9")
                   .arg(s->getObjectName())
                   .arg(s->getObjectType())
                   .arg(s->getLabelXPos())
                   .arg(s->getLabelYpos())
                   .arg(s->getLabelWidth())
                   .arg(s->getLabelHeight())
                   .arg(s->getLabelRDW())
                   .arg(s->getLabelRDH())
                   .arg(s->getCombineMode());
    }
    return out;
}

TEST_F(Opening, RegionRowsBecomeLabelShapesInTheirOrder) {
    // The identifier is given explicitly so that the region rows below can refer to it.
    file.exec("insert into Product (ProductId, ProductName) values (9, 'Shapes')");
    // Inserted out of order; ShapeType 2 ignores its corners, -1 keeps the holder's own object,
    // 0.1234 in is 123 mils.
    file.exec("insert into Region values (9, 3, -1, 0, 0, 1, 1, 0, 0, 2), "
              "(9, 1, 0, 0.1234, 0.25, 3.5, 2, 0.25, 0.125, 5), "
              "(9, 2, 2, 1, 0.5, 0.75, 0.5, 0.3, 0.3, 4)");
    const auto stock = db->getLabelData("Shapes");
    // Stored type 0 is read as object type 1, and type 2 stays 2. The second shape shows 100/100
    // where its stored corners of 0.3 in would have given 300/300. The rows were inserted as 3, 1,
    // 2 and come back by region index.
    EXPECT_EQ(shapesOf(*stock), QStringList({"shape0:1 123,250 3500x2000 250/125 5",
                                             "shape1:2 1000,500 750x500 100/100 4",
                                             "shape2:0 0,0 1000x1000 100/100 2"}));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(Opening, AProductIsReadWithItsLayoutInMils) {
    // The lookup ignores letter case, and the description carries the name as stored, not as asked
    // for.
    const auto stock = db->getLabelData("letter 30");
    EXPECT_EQ(stock->getProductName(), "Letter 30");
    EXPECT_EQ(stock->getPageWidth(), 8500);
    EXPECT_EQ(stock->getPageHeight(), 11000);
    EXPECT_EQ(stock->getColumns(), 3);
    EXPECT_EQ(stock->getRows(), 10);
    // Margins keep fractions of a mil, unlike shape offsets, which become whole numbers. The
    // layout adds up: 187.5 + 3 x 2625 + 2 x 125 + 187.5 is the page width of 8500.
    EXPECT_EQ(stock->getLeftMargin(), 187.5);
    EXPECT_EQ(stock->getTopMargin(), 500);
    EXPECT_EQ(stock->getColumnSeparation(), 125);
    EXPECT_EQ(stock->getRowSeparation(), 0);
    // One shape is enough for thirty labels: it describes a single label, and the columns and rows
    // repeat it.
    EXPECT_EQ(shapesOf(*stock), QStringList{"shape0:1 0,0 2625x1000 125/125 5"});
    // A product that is not there, or has no regions, gets the default description's outline.
    const clsTemplateInfo fresh;
    for (const char *name : {"Nothing", "Spare"}) {
        const auto other = db->getLabelData(name);
        EXPECT_EQ(other->getPageWidth(), 8500) << name;
        EXPECT_EQ(shapesOf(*other), shapesOf(fresh)) << name;
    }
    // For an unknown product the requested name is not filled in; the default name stays, which
    // lets a caller tell that nothing was read.
    EXPECT_EQ(db->getLabelData("Nothing")->getProductName(), fresh.getProductName());
}

TEST_F(Opening, AFileThatDoesNotOpenSaysWhyOnceAndReadsNothing) {
    db->initializeLabelDatabase(file.folder() + "/missing.mdb");
    // The read falls back to the default description, whose page is 8500 mils wide, instead of
    // returning an empty pointer that would fail here.
    EXPECT_EQ(db->getLabelData("Letter 30")->getPageWidth(), 8500);
    const QStringList shown = takeMessages();
    // Opening and the first read together give one message. The later presence test and add answer
    // false without repeating it.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("missing.mdb")) << shown[0].toStdString();
    EXPECT_FALSE(db->isProductPresent("Letter 30"));
    clsGroupInfo group;
    group.setName("New");
    EXPECT_FALSE(db->addGroup(&group));
    EXPECT_TRUE(takeMessages().isEmpty());
    // SQLite creates a missing file when it is opened in its default mode. That must not happen
    // here, or a mistyped path would leave an empty database behind.
    EXPECT_FALSE(QFile::exists(file.folder() + "/missing.mdb"));
}

// Runs the start-up path on the program's data folder instead of a fixture file. Its contents are
// deleted before each test, so the tests must not share that folder with data worth keeping.
class CustomDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        registerClasses();
        ui::setMessageService(messages);
        // Files from an earlier test have to go first: a custom database left behind would count
        // as existing and would not be made anew.
        QDir(modFilePaths::getDataFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(modFilePaths::getProgramDataFolder()));
        // Start-up reaches the template library only through these two functions, one that opens a
        // file and one that turns a copy of the standard database into the custom one. They must
        // be set before the databases are opened.
        modMisc::setTemplateDBServices(
            {&modTemplateClasses::openTemplateDB,
             [](clsTemplateDB &database) { database.convertToCustomDatabase(); }});
    }
    void TearDown() override {
        // The databases are released while the services and the message service are still in
        // place, then those are reset so that the next test starts without them.
        modMisc::releaseTemplateDBs();
        modMisc::setTemplateDBServices({});
        ui::setMessageService(nullptr);
    }
    // The small catalogue as the standard database of the Program Data folder.
    void installStandard() {
        // The catalogue has to be filled before the copy is taken, as later changes to the
        // fixture's file would not reach the copy.
        standard.fillSmallCatalogue();
        // An ASSERT returns only from the function it stands in, so after a failed copy the test
        // itself goes on with the failure recorded.
        ASSERT_TRUE(QFile::copy(standard.path(), modFilePaths::getStandardTemplateDBPath()));
    }
    CatalogueFile standard;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};

TEST_F(CustomDatabase, AMissingCustomDatabaseIsMadeWithItsStartingContents) {
    installStandard();
    modMisc::openTemplateDB();
    ASSERT_TRUE(modMisc::getStandardTemplateDB());
    ASSERT_TRUE(modMisc::getCustomTemplateDB());
    EXPECT_TRUE(messages->shown().empty());
    // The program's connections are given up first, so the rows below are read from the file as it
    // was left on disk.
    modMisc::releaseTemplateDBs();

    // Read by a connection of its own: one group and one category "Custom Templates", linked,
    // holding the one product "Custom Template1", a letter page with one 3.5 x 2 in label.
    const auto rows = [](const QString &sql) {
        return readRows(modFilePaths::getCustomTemplateDBPath(), sql);
    };
    // The copy began with the groups of the small catalogue; a single row shows that they were
    // removed and not merely added to.
    EXPECT_EQ(rows("select GroupName, GroupDescription from [Group]"),
              QStringList{"Custom Templates|Custom Templates"});
    EXPECT_EQ(rows("select CategoryName, Description from Category"),
              QStringList{"Custom Templates|Custom Templates"});
    EXPECT_EQ(rows("select ProductName, PageOrientation, PageType, PageWidth, PageHeight, "
                   "Columns, Rows, LeftMargin, TopMargin, RowSeparation, ColumnSeparation, "
                   "PageAlignment from Product"),
              QStringList{"Custom Template1|1|0|8.5|11|1|1|0|0|0|0|0"});
    EXPECT_EQ(rows("select r.RegionIndex, r.ShapeType, r.XOffSet, r.YOffSet, r.Width, r.Height, "
                   "r.EllipseWidth, r.EllipseHeight, r.CombineMode from Region r join "
                   "Product p on p.ProductId = r.ProductId"),
              QStringList{"1|0|0|0|3.5|2|0|0|5"});
    // The links name the identifiers the database gave the new rows.
    EXPECT_EQ(rows("select count(*) from GroupedCategories gc join [Group] g on "
                   "g.GroupId = gc.GroupId join Category c on c.CategoryId = "
                   "gc.CategoryId"),
              QStringList{"1"});
    EXPECT_EQ(rows("select count(*) from CategorizedProducts cp join Category c "
                   "on c.CategoryId = cp.CategoryId join Product p on p.ProductId = "
                   "cp.ProductId"),
              QStringList{"1"});
    // The joined counts above find only links whose two ends exist. These plain counts must also
    // be 1, otherwise links of the removed rows would have stayed behind.
    EXPECT_EQ(rows("select count(*) from GroupedCategories"), QStringList{"1"});
    EXPECT_EQ(rows("select count(*) from CategorizedProducts"), QStringList{"1"});
    // The stored queries came with the copy.
    EXPECT_EQ(rows("select count(*) from lwStoredQueries"), QStringList{"34"});
}

TEST_F(CustomDatabase, AnExistingCustomDatabaseIsLeftAsItIs) {
    installStandard();
    // The small catalogue is put under the custom database's name, so a conversion run by mistake
    // would be noticed: "Letter 30" would vanish and "Custom Template1" would appear.
    ASSERT_TRUE(QFile::copy(standard.path(), modFilePaths::getCustomTemplateDBPath()));
    modMisc::openTemplateDB();
    ASSERT_TRUE(modMisc::getCustomTemplateDB());
    EXPECT_TRUE(modMisc::getCustomTemplateDB()->isProductPresent("Letter 30"));
    EXPECT_FALSE(modMisc::getCustomTemplateDB()->isProductPresent("Custom Template1"));
}

TEST_F(CustomDatabase, WithoutEitherFileTheLibraryStaysClosed) {
    modMisc::openTemplateDB();
    EXPECT_FALSE(modMisc::getStandardTemplateDB());
    EXPECT_FALSE(modMisc::getCustomTemplateDB());
    // Two databases are missing, yet the user sees one message.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text,
              "A problem occurred while initializing the label template database.\r\nCheck "
              "that the disk is not full and that the Labelwright program\r\nfolder and "
              "subfolders are writable.");
}

TEST_F(CustomDatabase, AConversionThatFailsLeavesTheCopyAsItWas) {
    standard.fillSmallCatalogue();
    // The custom product's region cannot be written.
    standard.exec("create trigger refuse before insert on Region begin select raise(abort, "
                  "'disk trouble'); end");
    // The dump is taken after the trigger is in place and before the file is opened for
    // conversion, so the comparison covers the conversion alone.
    const QStringList before = standard.dump();
    auto custom = modTemplateClasses::openTemplateDB(standard.path());
    custom->convertToCustomDatabase();
    EXPECT_EQ(standard.dump(), before);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "disk trouble");
}
} // namespace
