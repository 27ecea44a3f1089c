/*
 * Exercises the helpers between the data layer and the ADO-like objects: reading and setting
 * properties, comparing commands, and getting picture bytes out of fields. The picture tests start
 * from a small bitmap made in memory, which is stored wrapped as an OLE object, named by a path in
 * text fields, or both. PictureFields writes these variants into a database through a separate
 * connection, closes it, and only then opens the file through clsDBConnection. The last test works
 * on the wrapped bytes directly and damages them one way at a time.
 */
#include "DatabaseFixture.h"
#include "database/clsDBConnection.h"
#include "database/modAccessBitmapObject.h"
#include "database/modDatabaseDriver.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace dbtest;

TEST(DatabaseDriver, PropertiesToleratePresentAndMissingObjects) {
    EXPECT_FALSE(modDatabaseDriver::getProperty(nullptr, "Password").isValid()) << "Empty";
    ado::Connection connection;
    connection.setConnectionString("Provider=MSDASQL.1;Data Source=X");
    // This provider has no such property, so setting it is passed over without an error, and the
    // read that follows does not give back "skipped".
    modDatabaseDriver::setProperty(&connection, "Jet OLEDB:Database Password", "skipped");
    EXPECT_EQ(modDatabaseDriver::getProperty(&connection, "Jet OLEDB:Database Password"),
              QVariant(QString("")));
    // A null object is accepted when setting too; the call only has to return.
    modDatabaseDriver::setProperty(nullptr, "Password", "x");
    modDatabaseDriver::setConnectionTimeout(&connection, 60);
    EXPECT_EQ(connection.connectionTimeout(), 60);
}

TEST(DatabaseDriver, CommandsAreTheSameOnlyWhenEveryPartIs) {
    ado::Command a;
    a.commandText = "select * from T";
    a.commandType = 1;
    a.parameters.resize(2);
    a.parameters[0].name = "x_";
    a.parameters[0].value = 1;
    a.parameters[1].name = "y_";
    a.parameters[1].value = "t";
    ado::Command b = a;
    EXPECT_TRUE(modDatabaseDriver::isSameCommand(&a, &b));
    EXPECT_FALSE(modDatabaseDriver::isSameCommand(&a, nullptr));
    // Each change is applied to a fresh copy of the same command, so a failure's index names the
    // one part that was overlooked. Several differ by letter case alone: command text, parameter
    // names and text values are compared case-sensitively.
    const std::function<void(ado::Command &)> changes[] = {
        [](ado::Command &c) { c.commandText = "SELECT * FROM T"; },
        [](ado::Command &c) { c.commandTimeout = 5; },
        [](ado::Command &c) { c.commandType = 4; },
        [](ado::Command &c) { c.name = "q"; },
        [](ado::Command &c) { modDatabaseDriver::setPrepared(&c, true); },
        [](ado::Command &c) { c.parameters.pop_back(); },
        [](ado::Command &c) { c.parameters[1].value = "T"; },
        [](ado::Command &c) { c.parameters[0].name = "X_"; },
        [](ado::Command &c) { c.parameters[0].size = 4; },
        [](ado::Command &c) { c.parameters[0].precision = 2; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        ado::Command changed = a;
        changes[i](changed);
        EXPECT_FALSE(modDatabaseDriver::isSameCommand(&a, &changed)) << i;
    }
    ado::Command numbers = a;
    // The variant now holds a double instead of an int, so a comparison that looked at the stored
    // type first would fail here.
    numbers.parameters[0].value = 1.0;
    EXPECT_TRUE(modDatabaseDriver::isSameCommand(&a, &numbers)) << "numbers compare by value";
    // The same object is passed on both sides, which shows that equal addresses are no shortcut
    // around the value comparison.
    ado::Parameter nullValue;
    nullValue.value = ado::null();
    EXPECT_FALSE(modDatabaseDriver::isSameParameter(&nullValue, &nullValue))
        << "Null equals nothing";
}

namespace {
// Gives the complete bytes of a BMP file, header included, by saving the image into a buffer
// instead of onto disk.
QByteArray bitmapFile(QRgb colour) {
    QImage image(8, 8, QImage::Format_RGB888);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

class PictureFields : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        bitmap = bitmapFile(0xFF3366CC);
        picturePath = dir.filePath("logo.bmp");
        QFile file(picturePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bitmap);
        file.close();
        path = makeDatabase(
            dir.filePath("pictures.mdb"),
            {"create table P (ID INTEGER PRIMARY KEY, Picture BLOB, File VARCHAR(200), "
             "Fixed CHAR(200))"});
        // The rows are written with Qt's SQLite driver under a connection name of its own, apart
        // from the connection being tested. ID is left out of the insert, so SQLite numbers the
        // rows 1 to 3.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "writer");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery insert(db);
        insert.prepare("insert into P (Picture, File, Fixed) values (?, ?, ?)");
        // Row 1 pairs a wrapped bitmap with an existing path, row 2 bare bytes with a path to no
        // file, and row 3 Null with ordinary text.
        const QVariantList pictures{modAccessBitmapObject::wrapBitmapFile(bitmap),
                                    QByteArray("GIF89a-bare"), QVariant()};
        const QVariantList files{picturePath, dir.filePath("missing.bmp"), "not a path at all"};
        for (int i = 0; i < 3; ++i) {
            insert.addBindValue(pictures[i]);
            insert.addBindValue(files[i]);
            // Padding with blanks to 200 characters imitates a CHAR column, which would hand its
            // values back filled up to the full width.
            insert.addBindValue(picturePath.leftJustified(200, ' '));
            ASSERT_TRUE(insert.exec());
        }
        insert.finish();
        db.close();
        // removeDatabase() expects no handle to hold the connection any more, so the query is
        // finished, the database closed and the variable emptied first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("writer");
        ASSERT_TRUE(connection.openConnection(accessAddress(path)));
        rows = connection.getDBRecordsetForTable("P");
        ASSERT_TRUE(rows);
    }
    // Moves the shared recordset to the given record and leaves it there. The field is kept in a
    // local variable so that the raw pointer stays valid during the call.
    QVariant fieldValue(int record, const QString &field) {
        rows->setRecordPosition(record);
        const auto f = rows->getField(field);
        return modDatabaseDriver::getFieldValue(f.get());
    }
    QByteArray bitmap;
    QString picturePath, path;
    clsDBConnection connection;
    // Declared after the connection, so this reference to the recordset is released before the
    // connection is destroyed.
    std::shared_ptr<clsDBRecordset> rows;
};
} // namespace

TEST_F(PictureFields, PicturesComeFromBinaryFieldsOrTheFilesTextFieldsName) {
    // The wrapping adds 90 bytes around the file, and the next check shows that reading the field
    // takes exactly these away again.
    EXPECT_EQ(modAccessBitmapObject::wrapBitmapFile(bitmap).size(), bitmap.size() + 90);
    EXPECT_EQ(fieldValue(1, "Picture").toByteArray(), bitmap) << "the OLE wrapping removed";
    EXPECT_EQ(fieldValue(2, "Picture").toByteArray(), QByteArray("GIF89a-bare"))
        << "bare bytes as they are";
    EXPECT_FALSE(fieldValue(3, "Picture").isValid()) << "Null: Empty";
    EXPECT_EQ(fieldValue(1, "File").toByteArray(), bitmap);
    EXPECT_FALSE(fieldValue(2, "File").isValid()) << "a missing file";
    EXPECT_FALSE(fieldValue(3, "File").isValid()) << "ordinary text";
    EXPECT_EQ(fieldValue(1, "Fixed").toByteArray(), bitmap)
        << "a padded fixed-length path still names its file";
    EXPECT_FALSE(modDatabaseDriver::getFieldValue(nullptr).isValid());

    rows->setRecordPosition(1);
    const auto picture = rows->getField("Picture");
    const QImage image =
        modDatabaseDriver::getFieldPicture(picture.get(), true, 0, 0, 0xFFFFFF, true);
    ASSERT_FALSE(image.isNull());
    // The mask drops the alpha byte, leaving the red, green and blue that SetUp() filled the
    // bitmap with. The centre pixel is taken to stay clear of the edges.
    EXPECT_EQ(image.pixelColor(4, 4).rgb() & 0xFFFFFF, 0x3366CCu);
}

TEST(AccessBitmapObject, OnlyTheWrappedFormIsUnwrapped) {
    QTemporaryDir dir;
    const QString target = dir.filePath("out.bmp");
    // The target is created empty beforehand because the function writes only into a file that
    // exists; the "absent.bmp" case below is refused for that reason.
    QFile(target).open(QIODevice::WriteOnly);
    const QByteArray bitmap = bitmapFile(0xFF00FF00);
    QByteArray wrapped = modAccessBitmapObject::wrapBitmapFile(bitmap);
    ASSERT_TRUE(modAccessBitmapObject::saveOleBitmapToFile(wrapped, target));
    QFile read(target);
    read.open(QIODevice::ReadOnly);
    EXPECT_EQ(read.readAll(), bitmap);

    QByteArray otherCase = wrapped;
    // Six characters replace six, so the rest of the stream keeps its place and only the class
    // name differs. Another letter case is accepted, while another name, as in the next case, is
    // not.
    otherCase.replace(59, 6, "PBRUSH");
    EXPECT_TRUE(modAccessBitmapObject::saveOleBitmapToFile(otherCase, target));
    QByteArray otherClass = wrapped;
    otherClass.replace(59, 6, "Paint.");
    EXPECT_FALSE(modAccessBitmapObject::saveOleBitmapToFile(otherClass, target));
    EXPECT_FALSE(modAccessBitmapObject::saveOleBitmapToFile(wrapped.left(20), target));
    EXPECT_FALSE(modAccessBitmapObject::saveOleBitmapToFile(wrapped, dir.filePath("absent.bmp")));
    // Read low byte first, the two bytes give a length of 0x7FFF, or 32767, while the whole stream
    // has only a few hundred bytes.
    QByteArray lying = wrapped;
    lying[8] = char(0xFF); // an object-name length pointing outside the stream
    lying[9] = char(0x7F);
    EXPECT_FALSE(modAccessBitmapObject::saveOleBitmapToFile(lying, target));
}
