/*
 * These tests build small databases on disk, open them through clsDBConnection and read them back
 * through a records object made from a recordset. The object keeps no copy of a row: each lookup
 * answers for the record the recordset stands on, so moving the recordset changes what the same
 * object returns. The tests pin how NULL, empty, padded, binary and missing fields come out, both
 * as values and as merged text.
 */
#include "DatabaseFixture.h"
#include "database/clsDBConnection.h"
#include "database/modAccessBitmapObject.h"
#include "database/modDataSetRecords.h"
#include "graphics/clsDataSet.h"
#include "objects/clsFieldValue.h"
#include "objects/modDBRTF.h"
#include "objects/modDBRecords.h"

#include <QFile>

using namespace dbtest;

TEST_F(DatabaseTest, DataSetsHandTheirRecordsToTheVariableData) {
    // Arbitrary bytes are enough here, because the test checks only that what wrapBitmapFile packs
    // into the column comes back unchanged from loadFromPicField.
    const QByteArray bitmap("BM-a-bitmap-file-of-sorts");
    const QString path =
        makeDatabase(dir.filePath("d.mdb"),
                     {"create table T (Name VARCHAR(20), Code CHAR(5), Qty INTEGER, Photo BLOB)",
                      "insert into T values ('Ann', 'AB   ', NULL, x'" +
                          modAccessBitmapObject::wrapBitmapFile(bitmap).toHex() + "')"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    clsDataSet dataSet;
    // A data set without a recordset yields a result that tests false, so callers can check it
    // before use. After setRecords the same call gives a usable object.
    EXPECT_FALSE(modDBRecords::getRecords(dataSet)) << "no records in the data set";
    dataSet.setRecords(connection.getDBRecordsetForTable("T"));
    const auto records = modDBRecords::getRecords(dataSet);
    ASSERT_TRUE(records);
    EXPECT_TRUE(records->doesFieldExist("name"));
    EXPECT_FALSE(records->doesFieldExist("Missing"));
    // The stored value is padded to the five characters of the column, and the trailing blanks are
    // gone when it is read.
    EXPECT_EQ(records->getFieldValue("Code").toString(), "AB");
    // Qty is NULL, and its conversion to a number gives 0. This check alone can't tell NULL from a
    // stored 0; the merge test below does that.
    EXPECT_EQ(records->getFieldValue("Qty").toInt(), 0);
    EXPECT_FALSE(records->getFieldValue("Missing").isValid());
    EXPECT_TRUE(messages->shown().empty()) << "an absent field is no failure to report";
    clsFieldValue picture;
    // The field object from getField is a temporary that lives to the end of this statement, so
    // loadFromPicField must finish with the pointer before it returns.
    picture.loadFromPicField(records->getField("Photo").get());
    EXPECT_EQ(picture.getValue().toByteArray(), bitmap);
    EXPECT_EQ(records->getField("Photo")->getType(), 205);
    EXPECT_FALSE(records->getField("Missing"));
}

TEST_F(DatabaseTest, FieldsHoldingNothingMergeAsNothing) {
    // An empty number is no 0 and an unknown yes/no no False on a label: a SQLite table and a
    // CSV file with empty values, merged as the print run merges them.
    const QString path =
        makeDatabase(dir.filePath("m.mdb"),
                     {"create table T (Id INTEGER, Name VARCHAR(20), Qty INTEGER, Price DOUBLE, "
                      "Member BOOLEAN, Born DATETIME)",
                      "insert into T values (1, NULL, NULL, NULL, NULL, NULL)",
                      "insert into T values (2, 'Bo', 0, 2.5, 0, NULL)"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    const auto recordset = connection.getDBRecordsetForTable("T");
    ASSERT_TRUE(recordset);
    // The records are made before the recordset is positioned and are used for both rows, which
    // works because they follow its current record.
    const auto records = modDataSetRecords::makeRecords(recordset);
    const QString text = "[<<Name>>|<<Qty>>|<<Price>>|<<Member>>|<<Born>>]";
    ASSERT_TRUE(recordset->setRecordPosition(1));
    // Five empty fields leave just the four bars between them. Id is not in the text, so its 1 has
    // no effect.
    EXPECT_EQ(modDBRTF::mergeDBFieldsAsText(text, records.get()), "[||||]");
    ASSERT_TRUE(recordset->moveToNextRecord());
    // Born is NULL in this row too, so nothing stands between the last bar and the bracket, while
    // 0 in the BOOLEAN column prints as False.
    EXPECT_EQ(modDBRTF::mergeDBFieldsAsText(text, records.get()), "[Bo|0|2.5|False|]")
        << "a stored 0 and False still print";

    QFile csv(dir.filePath("people.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // Ann's row leaves both number columns empty, while Bo's row fills them with 3 and 1.5.
    csv.write("Name,Qty,Price\r\nAnn,,\r\nBo,3,1.5\r\n");
    // Closing writes out what QFile still buffers; without it the connection could read an
    // incomplete file.
    csv.close();
    clsDBAddress textFile;
    textFile.setDataSourceType(3);
    textFile.setConnectionSettings(csv.fileName());
    clsDBConnection textConnection;
    ASSERT_TRUE(textConnection.openConnection(textFile));
    const auto rows = textConnection.getDBRecordsetForTable("people.csv");
    ASSERT_TRUE(rows && rows->setRecordPosition(1));
    // The temporary records object lives until the whole comparison is done, so the raw pointer
    // stays valid during the merge.
    EXPECT_EQ(modDBRTF::mergeDBFieldsAsText("<<Name>>:<<Qty>>:<<Price>>",
                                            modDataSetRecords::makeRecords(rows).get()),
              "Ann::");
}

TEST_F(DatabaseTest, RecordsAnswerEachFieldOfTheCurrentRecordByAnyCaseOfItsName) {
    const QString path =
        makeDatabase(dir.filePath("v.mdb"),
                     {"create table T (Name VARCHAR(20), Code CHAR(5), Qty INTEGER, Photo BLOB)",
                      "insert into T values (NULL, NULL, NULL, NULL)",
                      "insert into T values ('Zo\u00EB', 'AB', 7, x'424D00')"});
    clsDBConnection connection;
    ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    const auto recordset = connection.getDBRecordsetForTable("T");
    ASSERT_TRUE(recordset && recordset->setRecordPosition(1));
    const auto records = modDataSetRecords::makeRecords(recordset);
    // Expected answers for one field name, looked up once in the all-NULL row and once in the
    // filled one.
    struct Case {
        const char *name;
        QVariant empty, filled; // in the first record and the second
    };
    // An invalid variant stands for no value at all. A variant holding a null QString is still
    // valid, and that difference is what the checks on isValid rely on.
    const QVariant none, nothing = QString();
    // NULL in a text or number column is expected as an empty string, but NULL in the BLOB column
    // as an invalid variant, the same as for an unknown or empty name. The photo's length of 3 is
    // given because its last byte is zero and would otherwise end the text early.
    const Case cases[] = {
        {"Name", nothing, QString::fromUtf8("Zo\u00EB")},
        {"nAME", nothing, QString::fromUtf8("Zo\u00EB")},
        {"Code", nothing, "AB"},
        {"Qty", nothing, 7},
        {"Photo", none, QByteArray("BM\0", 3)},
        {"Missing", none, none},
        {"", none, none},
    };
    for (const Case &c : cases) {
        // The previous case left the recordset past its end, so each case has to go back to the
        // first record.
        ASSERT_TRUE(recordset->setRecordPosition(1));
        const QVariant empty = records->getFieldValue(c.name);
        EXPECT_EQ(empty.isValid(), c.empty.isValid()) << c.name;
        // A valid answer for the NULL row must be a string even for Qty, so the one flag serves
        // both this check and the one before.
        EXPECT_EQ(empty.typeId() == QMetaType::QString, c.empty.isValid()) << c.name;
        EXPECT_EQ(empty.toString(), "") << c.name;
        ASSERT_TRUE(recordset->moveToNextRecord());
        const QVariant filled = records->getFieldValue(c.name);
        EXPECT_EQ(filled.isValid(), c.filled.isValid()) << c.name;
        EXPECT_EQ(filled.typeId() == QMetaType::QByteArray,
                  c.filled.typeId() == QMetaType::QByteArray)
            << c.name;
        // Comparing as bytes lets one line cover all types: the number 7 becomes "7", text becomes
        // its UTF-8 bytes, and an invalid variant becomes an empty array.
        EXPECT_EQ(filled.toByteArray(), c.filled.toByteArray()) << c.name;
        // Past the last record no field has a value.
        recordset->moveToNextRecord();
        ASSERT_TRUE(recordset->isEOF());
        EXPECT_FALSE(records->getFieldValue(c.name).isValid()) << c.name;
    }
    // Unknown names, an empty name and reads past the end all passed through the loop without
    // showing a message.
    EXPECT_TRUE(messages->shown().empty());
}
