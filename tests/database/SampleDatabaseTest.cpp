/*
 * Opens the sample database that ships with the program and checks that its content still has what
 * it is meant to demonstrate. One pass over the fifty customers decodes their pictures, and a
 * custom query then tests quoting and a non-ASCII pattern.
 */
#include "DatabaseFixture.h"
#include "TestSupport.h"
#include "database/clsDBConnection.h"
#include "database/modDatabaseDriver.h"
#include "foundation/modFilePaths.h"
#include "platform/ado/Field.h"

#include <QImage>

using namespace dbtest;

TEST_F(DatabaseTest, TheShippedSampleDatabaseOpensAsTypeZero) {
    // Has to come first: the sample's path is checked and opened only after the data folder has
    // been prepared.
    ASSERT_TRUE(modFilePaths::prepareDataFolder());
    ASSERT_TRUE(QFileInfo::exists(modFilePaths::getSampleDBPath()))
        << lwtest::buildPath(LW_SAMPLE_DB_PATH).toStdString();
    clsDBAddress sample; // a new address is the sample database
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(sample)) << connection.peekErrorMessage().toStdString();
    EXPECT_EQ(connection.getTableList(), QStringList({"Customers"}));
    auto rows = connection.getDBRecordsetForTable("Customers");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->getNumberOfRecords(), 50);

    struct Column {
        const char *name;
        int type;
    };
    const Column columns[] = {{"ID", 3},        {"FirstName", 202},  {"State", 130},
                              {"Quantity", 3},  {"Price", 6},        {"Weight", 5},
                              {"BirthDate", 7}, {"Member", 11},      {"Notes", 203},
                              {"Picture", 205}, {"PictureFile", 202}};
    for (const auto &c : columns)
        EXPECT_EQ(rows->getFieldObject(c.name)->getFieldType(), c.type) << c.name;

    int wrapped = 0, bare = 0, none = 0;
    for (int record = 1; record <= 50; ++record) {
        ASSERT_TRUE(rows->setRecordPosition(record));
        const auto field = rows->getField("Picture");
        const QVariant stored = field->value();
        // Null is sorted out first, because its empty bytes would otherwise be counted as a
        // wrapped picture.
        if (ado::isNull(stored)) {
            ++none;
            continue;
        }
        (stored.toByteArray().startsWith("BM") ? bare : wrapped)++;
        // Bare pictures begin with the BMP mark "BM", wrapped ones with something else. The
        // driver's getFieldValue must return plain BMP bytes for both, or the image would not load
        // at 24 by 24.
        const QImage picture =
            QImage::fromData(modDatabaseDriver::getFieldValue(field.get()).toByteArray(), "BMP");
        EXPECT_EQ(picture.size(), QSize(24, 24)) << record;
    }
    // Without these three checks the loop could pass on a sample that lacks one of the kinds.
    EXPECT_GT(wrapped, 0);
    EXPECT_GT(bare, 0);
    EXPECT_GT(none, 0);
    rows->setRecordPosition(1);
    EXPECT_EQ(rows->getFieldValue("LastName").toString(), "O'Brien");
    EXPECT_EQ(rows->getFieldValue("State").toString(), "IL");

    clsDBFilter filter;
    filter.setTargetTable("Customers");
    filter.setUseCustomQuery(true);
    // The doubled apostrophe is SQL's way of writing one inside a text, so the first condition
    // looks for O'Brien.
    filter.setCustomQuery(
        "select * from [Customers] where [LastName] = 'O''Brien' or [LastName] like 'MÜL%'");
    EXPECT_EQ(connection.getNumOfRecords(&filter), 2);
}
