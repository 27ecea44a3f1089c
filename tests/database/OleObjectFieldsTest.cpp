// Pictures written into binary fields, bare or wrapped as OLE bitmap objects, and read back.
#include "DatabaseFixture.h"
#include "database/clsDBConnection.h"
#include "database/modAccessBitmapObject.h"
#include "graphics/clsDataSet.h"
#include "objects/clsFieldValue.h"
#include "objects/modDBRecords.h"
#include "platform/ado/AdoTypes.h"
#include "platform/ado/Field.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

using namespace dbtest;

namespace {
QByteArray pictureFile(const char *format, QRgb colour, QSize size = {6, 4}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return buffer.data();
}

// "BM" and 998 more bytes: a bitmap file to the bitmap test, never converted.
QByteArray thousandByteBitmap() {
    QByteArray bytes("BM");
    for (int i = 2; i < 1000; ++i) bytes += char(i * 7);
    return bytes;
}

class OleFields : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        path = makeDatabase(dir.filePath("pictures.mdb"),
                            {"create table P (ID INTEGER PRIMARY KEY, Picture OLEOBJECT)"});
        ASSERT_TRUE(connection.openConnection(accessAddress(path)));
    }
    // Adds a record with the value written by writePictureToField; the stored bytes come back
    // through a fresh reading of the table.
    QVariant store(const QVariant &value, bool wrap, bool *written = nullptr) {
        auto rows = connection.getDBRecordsetForTable("P");
        EXPECT_TRUE(rows && rows->executeActionAddNew());
        auto field = rows->getField("Picture");
        const bool ok = modAccessBitmapObject::writePictureToField(value, field.get(), wrap);
        if (written) *written = ok;
        EXPECT_TRUE(rows->executeActionUpdate());
        rows = connection.getDBRecordsetForTable("P");
        rows->setRecordPosition(rows->getNumberOfRecords());
        return rows->getField("Picture")->value();
    }
    // The field's picture as saveFieldToFile writes it.
    QByteArray readBack() {
        auto rows = connection.getDBRecordsetForTable("P");
        rows->setRecordPosition(rows->getNumberOfRecords());
        const QString target = dir.filePath("read.tmp");
        QFile(target).open(QIODevice::WriteOnly);
        EXPECT_TRUE(
            modAccessBitmapObject::saveFieldToFile(rows->getField("Picture").get(), target));
        QFile file(target);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    QString path;
    clsDBConnection connection;
};
} // namespace

TEST_F(OleFields, AThousandByteBitmapIsStoredInTenHundredNinetyBytesAndComesBackExactly) {
    const QByteArray bitmap = thousandByteBitmap();
    const QByteArray stored = store(bitmap, true).toByteArray();
    ASSERT_EQ(stored.size(), 1090);
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(stored.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(stored.constData() + at); };
    struct Word {
        int offset, size;
        quint32 value;
    };
    const Word header[] = {
        {0, 2, 0x1C15},   {2, 2, 47},      {4, 4, 2},
        {8, 2, 13},       {10, 2, 14},     {12, 2, 20},
        {14, 2, 33},      {16, 2, 0xFFFF}, {18, 2, 0xFFFF},
        {47, 4, 0x501},   {51, 4, 2},      {55, 4, 7},
        {66, 4, 0},       {70, 4, 0},      {74, 4, 1000},
        {1078, 4, 0x501}, {1082, 4, 0},    {1086, 4, 0xFE05AD00},
    };
    for (const Word &w : header)
        EXPECT_EQ(w.size == 2 ? u16(w.offset) : u32(w.offset), w.value) << "offset " << w.offset;
    EXPECT_EQ(stored.mid(20, 13), QByteArray("Bitmap Image\0", 13));
    EXPECT_EQ(stored.mid(33, 14), QByteArray("Paint.Picture\0", 14));
    EXPECT_EQ(stored.mid(59, 7), QByteArray("PBrush\0", 7));
    EXPECT_EQ(stored.mid(78, 1000), bitmap);
    EXPECT_EQ(stored.right(4), QByteArray("\x00\xAD\x05\xFE", 4));
    EXPECT_EQ(readBack(), bitmap);

    // Bare, the same bitmap is stored and read as it is.
    EXPECT_EQ(store(bitmap, false).toByteArray(), bitmap);
    EXPECT_EQ(readBack(), bitmap);
}

TEST_F(OleFields, PicturesAreConvertedForWrappingAndBlankValuesStoreNull) {
    const QByteArray jpeg = pictureFile("JPG", qRgb(250, 250, 250));
    ASSERT_FALSE(modAccessBitmapObject::isBitmapStream(jpeg));
    // With the flag: drawn into a bitmap file, then wrapped.
    const QByteArray wrapped = store(jpeg, true).toByteArray();
    ASSERT_EQ(qFromLittleEndian<quint16>(wrapped.constData()), 0x1C15);
    const QByteArray bitmap = readBack();
    EXPECT_TRUE(bitmap.startsWith("BM"));
    EXPECT_EQ(wrapped.size(), bitmap.size() + 90);
    const QImage picture = QImage::fromData(bitmap, "BMP");
    EXPECT_EQ(picture.size(), QSize(6, 4));
    EXPECT_LE(std::abs(qRed(picture.pixel(2, 2)) - 250), 3);
    // Without the flag the JPEG file goes in unchanged.
    EXPECT_EQ(store(jpeg, false).toByteArray(), jpeg);
    EXPECT_EQ(readBack(), jpeg);
    // Bytes that are no picture cannot be drawn: stored bare although the flag is set.
    EXPECT_EQ(store(QByteArray("not a picture"), true).toByteArray(), QByteArray("not a picture"));

    for (const QVariant &blank : {QVariant(), QVariant(QString()), QVariant(QByteArray())}) {
        bool written = false;
        EXPECT_TRUE(ado::isNull(store(blank, true, &written))) << blank.typeName();
        EXPECT_TRUE(written);
    }
}

// A damaged picture cannot be drawn for wrapping either: it is stored bare, as bytes that are
// no picture are, without a message naming the temporary file it was read from.
TEST_F(OleFields, ADamagedPictureIsStoredBareWithoutAMessage) {
    // A GIF whose picture data stops short: two colours, 2 x 2 pixels, its data block cut.
    const QByteArray cutGif("GIF89a\x02\x00\x02\x00\x80\x00\x00\x00\x00\x00\xff\x00\x00"
                            ",\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x05\x44",
                            33);
    EXPECT_EQ(store(cutGif, true).toByteArray(), cutGif);
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].text.toStdString();
}

TEST_F(OleFields, DatabasePicturesPrintWhatWasWrapped) {
    // The way a database picture object takes the picture of its field: the records of the
    // print run's data set, the field's driver value, a picture made of it.
    store(pictureFile("PNG", qRgb(10, 120, 230), {9, 5}), true);
    clsDataSet dataSet;
    dataSet.setRecords(connection.getDBRecordsetForTable("P"));
    dataSet.getRecords()->setRecordPosition(1);
    const auto records = modDBRecords::getRecords(dataSet);
    ASSERT_TRUE(records);
    clsFieldValue value;
    value.loadFromPicField(records->getField("Picture").get());
    EXPECT_TRUE(value.getValue().toByteArray().startsWith("BM")) << "unwrapped";
    const QImage picture = value.generatePicture();
    ASSERT_EQ(picture.size(), QSize(9, 5));
    EXPECT_EQ(picture.pixel(4, 2) & 0xFFFFFF, 0x0A78E6u);
}

TEST_F(OleFields, ARefusedWriteTellsTheUserAndKeepsTheValue) {
    clsDBAddress readOnly = accessAddress(path);
    readOnly.setIsReadOnly(true);
    clsDBConnection reader;
    ASSERT_TRUE(reader.openConnection(readOnly));
    auto rows = reader.getDBRecordsetForTable("P");
    auto field = rows->getField("Picture");
    EXPECT_FALSE(
        modAccessBitmapObject::writePictureToField(thousandByteBitmap(), field.get(), true));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->shown()[0].text.startsWith("writeAccessOleHeaderToPictureField: "));
    EXPECT_FALSE(modAccessBitmapObject::writePictureToField(thousandByteBitmap(), nullptr, true));
}

TEST(AccessBitmapObject, BitmapsAreKnownByTheirFirstTwoBytes) {
    struct Case {
        QByteArray stream;
        bool bitmap;
    };
    const Case cases[] = {
        {"BM6\x00", true},  {"BM", true},      {"xxBMxx", false},
        {"bm6\x00", false}, {"GIF89a", false}, {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modAccessBitmapObject::isBitmapStream(c.stream), c.bitmap) << c.stream.data();
}

TEST_F(OleFields, ShortEmptyAndUnwritableReadsAreHandled) {
    // A value of 20 bytes or less is saved as it is; an empty field or a missing target file
    // answers false and writes nothing.
    const QByteArray tiny("BM-twenty-bytes-only");
    ASSERT_EQ(tiny.size(), 20);
    store(tiny, false);
    EXPECT_EQ(readBack(), tiny);
    store(QVariant(), false);
    auto rows = connection.getDBRecordsetForTable("P");
    rows->setRecordPosition(rows->getNumberOfRecords());
    const QString target = dir.filePath("untouched.tmp");
    QFile(target).open(QIODevice::WriteOnly);
    EXPECT_FALSE(modAccessBitmapObject::saveFieldToFile(rows->getField("Picture").get(), target));
    EXPECT_EQ(QFileInfo(target).size(), 0);
    rows->setRecordPosition(1);
    EXPECT_FALSE(modAccessBitmapObject::saveFieldToFile(rows->getField("Picture").get(),
                                                        dir.filePath("absent.tmp")));
    EXPECT_FALSE(QFile::exists(dir.filePath("absent.tmp")));

    // Streams and fields at a position.
    QByteArray stream("keep-this-part");
    EXPECT_TRUE(
        modAccessBitmapObject::writeFieldToStream(stream, rows->getField("Picture").get(), 5));
    EXPECT_EQ(stream, QByteArray("keep-") + tiny);
    EXPECT_FALSE(modAccessBitmapObject::writeFieldToStream(stream, nullptr, 0));
    EXPECT_FALSE(modAccessBitmapObject::writeFieldToStream(stream, rows->getField("Picture").get(),
                                                           int32_t(stream.size()) + 1));
}
