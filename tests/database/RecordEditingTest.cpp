/*
 * Adds, edits and deletes records through a recordset and checks what reaches the file. Values go
 * in as a list matched by position to field names, and a successful edit writes the stored form
 * back into that list, so tests check both the list and the file. The file is read through a
 * second connection. Refused writes must leave a readable error, no pending edit and the old data.
 * Some tests switch the process locale or the shared picture writer and put it back before they
 * end.
 */
#include "DatabaseFixture.h"
#include "database/clsDBConnection.h"
#include "database/modAccessBitmapObject.h"
#include "database/modDatabaseDriver.h"
#include "foundation/modLocale.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "text/modMSGDB.h"

#include <QBuffer>
#include <QImage>
#include <tuple>

using namespace dbtest;

namespace {
// Every column except the key ID. Values are matched to these names by index, so the order here
// decides which value goes where.
const QStringList kAll = {"Name",  "Label", "Notes", "Qty",    "Count",
                          "Price", "Born",  "Stamp", "Member", "Photo"};

class RecordEditingTest : public DatabaseTest {
protected:
    // The table pairs columns that allow Null with NOT NULL ones of similar type, such as Qty with
    // Count and Born with Stamp, so that both treatments of an empty value can be compared. Ann
    // and Bob are records 1 and 2.
    void SetUp() override {
        DatabaseTest::SetUp();
        path = makeDatabase(
            dir.filePath("people.mdb"),
            {"create table People (ID INTEGER PRIMARY KEY, Name VARCHAR(10) UNIQUE, "
             "Label VARCHAR(255) NOT NULL DEFAULT '', Notes MEMO, Qty INTEGER, "
             "Count INTEGER NOT NULL DEFAULT 0, Price DOUBLE, Born DATETIME, "
             "Stamp DATETIME NOT NULL DEFAULT '2000-01-01', Member BOOLEAN NOT NULL DEFAULT 0, "
             "Photo BLOB)",
             "insert into People (Name, Qty) values ('Ann', 1), ('Bob', 2)"});
        open(accessAddress(path));
    }
    // Replaces the connection and the recordset together, because settings such as read-only or
    // picture wrapping belong to the address and need a new opening to take effect. ASSERT returns
    // from a function without a value, hence void.
    void open(const clsDBAddress &address) {
        connection = std::make_unique<clsDBConnection>();
        ASSERT_TRUE(connection->openConnection(address));
        rows = connection->getDBRecordsetForTable("People");
        ASSERT_TRUE(rows);
    }
    // The stored value of a field of the record at that position, Null as ado::null().
    QVariant stored(int32_t position, const QString &field) {
        // A connection of its own makes this the value in the file, not one held by the recordset
        // under test. It opens without the wrapping option and returns the field's raw value, so a
        // wrapped picture is seen with its wrapping.
        auto fresh = std::make_unique<clsDBConnection>();
        EXPECT_TRUE(fresh->openConnection(accessAddress(path)));
        auto records = fresh->getDBRecordsetForTable("People");
        EXPECT_TRUE(records->setRecordPosition(position));
        return records->getField(field)->value();
    }
    QString path;
    std::unique_ptr<clsDBConnection> connection;
    std::shared_ptr<clsDBRecordset> rows;
};

// Only the first two bytes make this a bitmap; the rest is filler that could not be drawn. It can
// therefore be wrapped as it stands but not converted. The size must be at least 2.
QByteArray bitmapFile(int size) {
    QByteArray bytes(size, '\x7f');
    bytes[0] = 'B';
    bytes[1] = 'M';
    return bytes;
}
} // namespace

TEST_F(RecordEditingTest, EmptyValuesAreNullWhereAllowedAndTheTypesEmptyValueElsewhere) {
    QVariantList values;
    // One null string for each name, ten in all, so every column goes through the handling of
    // empty values.
    for (int i = 0; i < kAll.size(); ++i) values << QString();
    ASSERT_TRUE(rows->addRecord(kAll, values)) << rows->peekErrorMessage().toStdString();
    EXPECT_EQ(rows->getNumberOfRecords(), 3) << "requeried";
    for (const char *nullable : {"Name", "Notes", "Qty", "Price", "Born", "Photo"})
        EXPECT_TRUE(ado::isNull(stored(3, nullable))) << nullable;
    EXPECT_EQ(stored(3, "Label"), QVariant(QString()));
    EXPECT_EQ(stored(3, "Count"), QVariant(0));
    EXPECT_EQ(stored(3, "Member"), QVariant(false));
    // The column's own default is 2000-01-01, so finding today's date shows that the edit wrote a
    // value and did not leave the default to the database.
    EXPECT_EQ(stored(3, "Stamp").toDateTime().date(), QDate::currentDate()) << "today";
    // The values come back as stored: the type's empty value, a date of today.
    EXPECT_EQ(values[kAll.indexOf("Count")], QVariant(0));
    EXPECT_EQ(values[kAll.indexOf("Member")], QVariant(false));
    EXPECT_EQ(values[kAll.indexOf("Stamp")].toDateTime().date(), QDate::currentDate());
    // Name is Null in the file, yet the list gets an empty string back, not Null.
    EXPECT_EQ(values[kAll.indexOf("Name")], QVariant(QString()));
}

TEST_F(RecordEditingTest, TextsAreCutToTheirSizeAndNumbersStoredAsTyped) {
    const QString longText(300, QLatin1Char('x'));
    // The same 300 characters go to a text field of 255 and to a memo, and twelve letters go to a
    // field of ten.
    QVariantList values{longText, longText, "abcdefghijkl"};
    ASSERT_TRUE(rows->editRecord(1, {"Label", "Notes", "Name"}, values));
    EXPECT_EQ(values[0].toString().size(), 255) << "cut to the field's size";
    EXPECT_EQ(values[1].toString().size(), 300) << "a memo takes it whole";
    EXPECT_EQ(values[2], QVariant("abcdefghij"));
    EXPECT_EQ(stored(1, "Label").toString(), longText.left(255));
    EXPECT_EQ(stored(1, "Notes").toString(), longText);

    // A number with a fraction is refused by the whole-number field, named with its value.
    for (const char *fraction : {"2.5", "3.5"}) {
        // Rounding halves to even would turn 2.5 into 2 and 3.5 into 4; both must be refused
        // instead of being stored changed.
        QVariantList numbers{fraction};
        EXPECT_FALSE(rows->editRecord(2, {"Qty"}, numbers)) << fraction;
        EXPECT_EQ(rows->readErrorMessage(),
                  QStringLiteral("\"%1\" is not a whole number: the field Qty takes whole numbers "
                                 "only.")
                      .arg(QString::fromLatin1(fraction)));
        // A new list is used because editRecord may write into the one it is given. The DOUBLE
        // column takes the same text without loss.
        QVariantList price{fraction};
        ASSERT_TRUE(rows->editRecord(2, {"Price"}, price)) << fraction;
        EXPECT_EQ(stored(2, "Price").toDouble(), QString::fromLatin1(fraction).toDouble());
    }
    // Text that is no number in the user's form is refused in either field, where its leading
    // number was once stored ("12abc" as 12, "&H10" as 16, "3,75" as 3.75, "abc" as 0).
    for (const char *text : {"12abc", " -7e1", "&H10", "3,75", "abc"})
        for (const char *field : {"Price", "Qty"}) {
            QVariantList numbers{text};
            EXPECT_FALSE(rows->editRecord(2, {field}, numbers)) << text;
            // The message quotes the text without its outer spaces, so " -7e1" appears as "-7e1".
            EXPECT_EQ(rows->readErrorMessage(),
                      QStringLiteral("\"%1\" is not a number the field %2 takes: type digits "
                                     "only, with \".\" before the decimals and no thousands "
                                     "separator.")
                          .arg(QString::fromLatin1(text).trimmed(), QString::fromLatin1(field)));
        }
    // Decimals are no obstacle when they are zero: "4.0" is a whole number to Qty and is stored
    // and returned as 4.
    QVariantList numbers{"4.0", "4.0"};
    ASSERT_TRUE(rows->editRecord(2, {"Price", "Qty"}, numbers));
    EXPECT_EQ(stored(2, "Price").toDouble(), 4);
    EXPECT_EQ(stored(2, "Qty"), QVariant(4));
    EXPECT_EQ(numbers[1].toInt(), 4);
    // Well formed and whole, but above 2147483647, so the refusal is about range. The 4 saved just
    // before must still be there.
    QVariantList tooBig{"99999999999"};
    EXPECT_FALSE(rows->editRecord(2, {"Qty"}, tooBig));
    EXPECT_EQ(rows->readErrorMessage(),
              "\"99999999999\" is out of range: the field Qty takes numbers from -2147483648 to "
              "2147483647.");
    EXPECT_EQ(stored(2, "Qty"), QVariant(4)) << "nothing saved";
}

TEST_F(RecordEditingTest, DatesAndFlagsAreStoredAsTheFieldKeepsThem) {
    struct Case {
        QVariant value;
        QDateTime born;
    };
    // A text with a time, a text in year-first form and a real date value all end as date-times;
    // midnight stands in where no time was given. The expected values are in UTC, so the time zone
    // of the machine does not shift them.
    const Case cases[] = {
        {"3/15/2005 14:30", QDateTime(QDate(2005, 3, 15), QTime(14, 30), Qt::UTC)},
        {"2005-03-15", QDateTime(QDate(2005, 3, 15), QTime(0, 0), Qt::UTC)},
        {QDate(2001, 2, 3), QDateTime(QDate(2001, 2, 3), QTime(0, 0), Qt::UTC)},
    };
    for (const Case &c : cases) {
        // Two fields in one edit: the text "True" must come back as a boolean, next to the
        // converted date.
        QVariantList values{c.value, "True"};
        ASSERT_TRUE(rows->editRecord(1, {"Born", "Member"}, values))
            << rows->peekErrorMessage().toStdString();
        EXPECT_EQ(stored(1, "Born"), QVariant(c.born));
        EXPECT_EQ(values[0], QVariant(c.born)) << "as the field stores it";
        EXPECT_EQ(values[1], QVariant(true));
    }
    // The user's own short date reads too.
    const QByteArray oldLocale = qgetenv("LC_ALL");
    // The locale belongs to the whole process. The result is kept in a variable and asserted only
    // after the old setting is back, so a failure cannot leave later tests running in German.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QVariantList german{"24.12.1999"};
    const bool saved = rows->editRecord(1, {"Born"}, german);
    if (oldLocale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", oldLocale);
    ASSERT_TRUE(saved) << rows->peekErrorMessage().toStdString();
    EXPECT_EQ(stored(1, "Born"), QVariant(QDateTime(QDate(1999, 12, 24), QTime(0, 0), Qt::UTC)));

    // 2/30/1960 has the right shape but names no real day, so the check must go beyond the
    // pattern.
    for (const auto &[field, value, said] :
         {std::tuple{"Born", "not a date",
                     "\"not a date\" is not a date: type the field Born as "
                     "mm/dd/yyyy."},
          std::tuple{"Born", "2/30/1960",
                     "\"2/30/1960\" is not a date: type the field Born as "
                     "mm/dd/yyyy."},
          std::tuple{"Member", "maybe", "Type mismatch"}}) {
        QVariantList bad{value};
        EXPECT_FALSE(rows->editRecord(1, {field}, bad)) << field;
        EXPECT_EQ(rows->readErrorMessage(), said);
    }
    // True was saved by the cases at the start of the test; the refused "maybe" must not have
    // replaced it.
    EXPECT_EQ(stored(1, "Member"), QVariant(true)) << "nothing saved";
    // Spaces alone count as empty: the date becomes Null and the list gets an empty string.
    QVariantList blank{"  "};
    ASSERT_TRUE(rows->editRecord(1, {"Born"}, blank));
    EXPECT_TRUE(ado::isNull(stored(1, "Born")));
    EXPECT_EQ(blank[0], QVariant(QString()));
}

// The record dialog shows a date in the user's general form and writes back what it shows:
// for a French, Spanish or Dutch user 01/02/2005 is 1 February, as shown, not 2 January; a
// date in the program's own forms and one that reads only month first keep their reading.
TEST_F(RecordEditingTest, DatesTypedInTheUsersOrderAreThatDay) {
    struct Case {
        const char *locale;
        const char *typed;
        QDateTime born;
    };
    // The same text "3/4/2005" is 3 April for the Spanish user and 4 March for the American one,
    // so the reading has to follow the locale. The year-first form stays 4 March under French
    // settings.
    const Case cases[] = {
        {"fr_FR.UTF-8", "01/02/2005", QDateTime(QDate(2005, 2, 1), QTime(0, 0), Qt::UTC)},
        {"fr_FR.UTF-8", "01/02/2005 10:30:00",
         QDateTime(QDate(2005, 2, 1), QTime(10, 30), Qt::UTC)},
        {"es_ES.UTF-8", "3/4/2005", QDateTime(QDate(2005, 4, 3), QTime(0, 0), Qt::UTC)},
        {"nl_NL.UTF-8", "03-04-2005", QDateTime(QDate(2005, 4, 3), QTime(0, 0), Qt::UTC)},
        {"fr_FR.UTF-8", "2005-03-04", QDateTime(QDate(2005, 3, 4), QTime(0, 0), Qt::UTC)},
        {"en_US.UTF-8", "3/4/2005", QDateTime(QDate(2005, 3, 4), QTime(0, 0), Qt::UTC)},
    };
    const QByteArray oldLocale = qgetenv("LC_ALL");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        // Both edits and the formatting between them must run before the locale is restored,
        // because reading and showing the date depend on it.
        qputenv("LC_ALL", c.locale);
        QVariantList values{QString::fromLatin1(c.typed)};
        const bool saved = rows->editRecord(1, {"Born"}, values);
        // Taken before the second edit writes to the same field; otherwise a wrong first reading
        // could be hidden by the second.
        const QVariant typed = stored(1, "Born");
        // What the dialog shows of the stored date reads back as the same date.
        QVariantList shown{modLocale::formatGeneralDate(typed)};
        const bool again = rows->editRecord(1, {"Born"}, shown);
        if (oldLocale.isNull())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", oldLocale);
        // Asserted after the locale is restored, since a failed ASSERT leaves the test at once.
        ASSERT_TRUE(saved && again) << rows->peekErrorMessage().toStdString();
        EXPECT_EQ(typed, QVariant(c.born));
        EXPECT_EQ(stored(1, "Born"), QVariant(c.born));
    }
}

TEST_F(RecordEditingTest, PicturesAreStoredWrappedWhenAskedAndReadBackWhole) {
    clsDBAddress address = accessAddress(path);
    // Wrapping is a setting of the address, so the table is opened again with it before any
    // picture is written.
    address.setUseOleBmp(true);
    open(address);
    const QByteArray bitmap = bitmapFile(1000);
    QVariantList values{"Pic", bitmap};
    ASSERT_TRUE(rows->addRecord({"Name", "Photo"}, values))
        << rows->peekErrorMessage().toStdString();
    // The wrapping adds 90 bytes to the bitmap, here 1000 + 90.
    EXPECT_EQ(stored(3, "Photo").toByteArray().size(), 1090) << "wrapped as an OLE bitmap";

    // Another picture is drawn into a bitmap file first; bytes that are no picture, "BM" inside
    // them or not, are kept as they are.
    QImage picture(7, 5, QImage::Format_ARGB32);
    // One opaque red pixel on a transparent ground lets the test tell the picture itself from the
    // colour put behind it.
    picture.fill(Qt::transparent);
    picture.setPixel(2, 3, qRgb(200, 0, 0));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&png, "PNG"));
    values = {png.data()};
    ASSERT_TRUE(rows->editRecord(1, {"Photo"}, values));
    QByteArray unwrapped;
    // The file holds the wrapped form, which has to be taken off before the bytes can be read as a
    // bitmap.
    ASSERT_TRUE(
        modAccessBitmapObject::unwrapOleBitmap(stored(1, "Photo").toByteArray(), unwrapped));
    const QImage drawn = QImage::fromData(unwrapped, "BMP");
    EXPECT_EQ(drawn.size(), QSize(7, 5));
    EXPECT_EQ(drawn.pixel(0, 0), qRgb(255, 255, 255)) << "drawn on white";
    EXPECT_EQ(drawn.pixel(2, 3), qRgb(200, 0, 0));
    // The text begins with "GIF" and holds "BM" further in, so neither a likely beginning nor the
    // letters somewhere inside may cause wrapping.
    const QByteArray notAPicture("GIF? no: XBM rest of the bytes");
    values = {notAPicture};
    ASSERT_TRUE(rows->editRecord(2, {"Photo"}, values));
    EXPECT_EQ(stored(2, "Photo").toByteArray(), notAPicture);

    // Read back through the field reader, the wrapped bitmap is the file that was given.
    ASSERT_TRUE(rows->setRecordPosition(3));
    const auto field = rows->getField("Photo");
    // This reader takes the wrapping off, while stored() returns the field with it; the 1000
    // original bytes must come back exactly.
    EXPECT_EQ(modDatabaseDriver::getFieldValue(field.get()).toByteArray(), bitmap);

    open(accessAddress(path)); // an address that does not wrap
    values = {bitmap};
    // The same bitmap now goes in bare, replacing the bytes written to record 2 above.
    ASSERT_TRUE(rows->editRecord(2, {"Photo"}, values));
    EXPECT_EQ(stored(2, "Photo").toByteArray(), bitmap);
}

TEST_F(RecordEditingTest, AFailedPictureCountsOnlyWhenNothingElseIsWritten) {
    // The writer is set on the class, not on one recordset, so it stays in force until it is
    // cleared below. The checks in between are EXPECTs, which go on after a failure and so reach
    // that line.
    clsDBRecordset::setPictureWriter([](const QVariant &, ado::Field &, bool) { return false; });
    QVariantList picture{bitmapFile(40)};
    // The picture is the only field here, so its failure leaves nothing written and the edit
    // fails.
    EXPECT_FALSE(rows->editRecord(1, {"Photo"}, picture));
    EXPECT_EQ(rows->readErrorMessage(), modMSGDB::getUpdateRecordsErrorMsg());
    QVariantList both{bitmapFile(40), "Cid"};
    // Name is written, so the edit counts as done although the picture failed; Photo stays Null.
    EXPECT_TRUE(rows->editRecord(1, {"Photo", "Name"}, both));
    clsDBRecordset::setPictureWriter(nullptr);
    EXPECT_EQ(stored(1, "Name"), QVariant("Cid"));
    EXPECT_TRUE(ado::isNull(stored(1, "Photo")));
}

TEST_F(RecordEditingTest, RefusalsAndFailuresLeaveNothingSavedOrPending) {
    const QString notSet = "The record position could not be set.";
    // Positions count from 1 and the table has two records, so 0 and 3 lie just outside either
    // end.
    EXPECT_FALSE(rows->deleteRecord(0));
    EXPECT_EQ(rows->readErrorMessage(), notSet);
    QVariantList values{"X"};
    EXPECT_FALSE(rows->editRecord(3, {"Name"}, values));
    EXPECT_EQ(rows->readErrorMessage(), notSet);

    // The data source refuses: a name already taken.
    values = {"Bob"};
    EXPECT_FALSE(rows->editRecord(1, {"Name"}, values)) << "not saved, so not true";
    EXPECT_TRUE(rows->readErrorMessage().contains("UNIQUE constraint failed"));
    // A refused edit has to be cancelled, not left pending, or the rejected name could be sent
    // again or shown as the record's value. The recordset stays on record 1 and shows "Ann" again.
    EXPECT_EQ(rows->getRecordset()->editMode(), ado::adEditNone);
    EXPECT_EQ(rows->getRecordPosition(), 1);
    EXPECT_EQ(rows->getFieldValue("Name"), QVariant("Ann"));
    values = {"Ann"};
    // The same holds for a refused new record: no pending addition remains and the count is still
    // two.
    EXPECT_FALSE(rows->addRecord({"Name"}, values));
    EXPECT_TRUE(rows->readErrorMessage().contains("UNIQUE constraint failed"));
    EXPECT_EQ(rows->getRecordset()->editMode(), ado::adEditNone);
    EXPECT_EQ(rows->getNumberOfRecords(), 2);

    // Names that are empty or not writable are skipped; with nothing written, nothing counts.
    values = {"x", "7"};
    // The empty name and the key ID are passed over, which leaves no field written and makes the
    // edit fail with the general message.
    EXPECT_FALSE(rows->editRecord(1, {"", "ID"}, values));
    EXPECT_EQ(rows->readErrorMessage(), modMSGDB::getUpdateRecordsErrorMsg());
    // A name the table lacks is not passed over like those two: it ends the edit with the lookup
    // error.
    EXPECT_FALSE(rows->editRecord(1, {"Nothing"}, values));
    EXPECT_TRUE(rows->readErrorMessage().startsWith("Item cannot be found"));

    ASSERT_TRUE(rows->deleteRecord(2));
    EXPECT_EQ(rows->getNumberOfRecords(), 1);

    clsDBAddress readOnly = accessAddress(path);
    readOnly.setIsReadOnly(true);
    // Opening again drops the writable recordset; adding and editing are then refused with the
    // same message.
    open(readOnly);
    values = {"Zed"};
    EXPECT_FALSE(rows->addRecord({"Name"}, values));
    EXPECT_EQ(rows->readErrorMessage(), "The records cannot be modified.");
    EXPECT_FALSE(rows->editRecord(1, {"Name"}, values));
    EXPECT_EQ(rows->readErrorMessage(), "The records cannot be modified.");
    // The recordset is now both read-only and closed, and the message is about being closed, so
    // that check comes first.
    rows->closeRecordset();
    EXPECT_FALSE(rows->addRecord({"Name"}, values));
    EXPECT_EQ(rows->readErrorMessage(), "The recordset is not open.");
    EXPECT_FALSE(rows->deleteRecord(1));
}
