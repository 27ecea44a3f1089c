#include "DatabaseFixture.h"
#include "database/clsDBConnection.h"
#include "database/modAccessBitmapObject.h"
#include "graphics/clsDataSet.h"
#include "objects/clsFieldValue.h"
#include "objects/modDBRecords.h"

using namespace dbtest;

TEST_F(DatabaseTest, DataSetsHandTheirRecordsToTheVariableData) {
    const QByteArray bitmap("BM-a-bitmap-file-of-sorts");
    const QString path =
        makeDatabase(dir.filePath("d.mdb"),
                     {"create table T (Name VARCHAR(20), Code CHAR(5), Qty INTEGER, Photo BLOB)",
                      "insert into T values ('Ann', 'AB   ', NULL, x'" +
                          modAccessBitmapObject::wrapBitmapFile(bitmap).toHex() + "')"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    clsDataSet dataSet;
    EXPECT_FALSE(modDBRecords::getRecords(dataSet)) << "no records in the data set";
    dataSet.setRecords(connection.getDBRecordsetForTable("T"));
    const auto records = modDBRecords::getRecords(dataSet);
    ASSERT_TRUE(records);
    EXPECT_TRUE(records->doesFieldExist("name"));
    EXPECT_FALSE(records->doesFieldExist("Missing"));
    EXPECT_EQ(records->getFieldValue("Code").toString(), "AB");
    EXPECT_EQ(records->getFieldValue("Qty").toInt(), 0);
    EXPECT_FALSE(records->getFieldValue("Missing").isValid());
    EXPECT_TRUE(messages->shown().empty()) << "an absent field is no failure to report";
    clsFieldValue picture;
    picture.loadFromPicField(records->getField("Photo").get());
    EXPECT_EQ(picture.getValue().toByteArray(), bitmap);
    EXPECT_EQ(records->getField("Photo")->getType(), 205);
    EXPECT_FALSE(records->getField("Missing"));
}
