// The database picture and the prompted picture: a token box in the design view, the picture of
// each label lent to their inner picture object while it prints and taken back afterwards, their
// answers about variable data and their records (older ones too).
#include "FakeImage.h"
#include "MemoryRecords.h"
#include "TestSupport.h"
#include "TextFixtures.h"

#include "document/clsObject.h"
#include "foundation/modClassFactory.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsDBPicture.h"
#include "objects/clsPromptedImage.h"
#include "objects/modDBRecords.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using objtest::FakeImage;
using objtest::MemoryRecords;

namespace {
// Puts a drawing context and the device it draws on together for one draw. The device is declared
// first, so it is destroyed last and the context never holds a pointer to a device that is gone.
// In these tests mode 0 is the design view and mode 1 printing.
struct Context {
    texttest::MilsDevice device{96, 3000, 3000};
    clsDrawContext context;
    explicit Context(int32_t mode, int32_t position = 1) {
        context.setDrawMode(mode);
        // The position is set even where a test gives none, since a prompted picture gets its
        // answer by label position; 1 is the first label.
        context.getPrintContext()->getLabelContext()->setCurrentPosition(position);
        // The surface is a member of this struct, not a heap object of its own, so the shared
        // pointer gets a deleter that does nothing. With the default one the context would delete
        // part of the struct.
        context.getDeviceInfo()->setDrawDevice(
            0, std::shared_ptr<devices::Surface>(&device.picture, [](devices::Surface *) {}));
    }
    // The light-green token box's pixels.
    QRect tokenBox() {
        const QImage img = device.picture.picture();
        // Starts as a null rectangle, which a union ignores, so the result is the bounding box of
        // the matching pixels alone. With no such pixel it stays null and its width is 0.
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0x80FF80) r |= QRect(x, y, 1, 1);
        return r;
    }
};

// Makes one record set the answer to every lookup through modDBRecords while it lives. The
// functions hold a shared pointer to the very set the test keeps, so moveTo() on that set changes
// what the next draw reads. Only one may be alive at a time: the destructor clears the functions
// and does not put earlier ones back.
class InstalledRecords {
public:
    explicit InstalledRecords(std::shared_ptr<IDBRecords> records) {
        modDBRecords::setDataSetRecords([records](const clsDataSet &) { return records; });
        modDBRecords::setSettingsRecords([records](const clsDBSettings &) { return records; });
    }
    ~InstalledRecords() {
        // The functions outlast a test unless cleared, and a later test that expects no records
        // would then find these. Clearing them also lets go of the captured record set.
        modDBRecords::setDataSetRecords(nullptr);
        modDBRecords::setSettingsRecords(nullptr);
    }
};

// One colour throughout, so a single pixel tells which picture was drawn, even after scaling.
QImage square(QRgb colour) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Encodes as BMP, which keeps the colour exactly, so the tests can compare with equality after the
// bytes are decoded again. The buffer writes straight into the returned array.
QByteArray bmpBytes(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Works only for an object whose inner picture is a FakeImage, so the test must hold
// InstalledFakeImages before it makes the object. With a real picture object the cast gives null,
// and dereferencing that is undefined.
FakeImage &inner(clsPictureVariableObject &o) {
    return *dynamic_cast<FakeImage *>(o.getImageProperties());
}

// Masks off the alpha byte, so 0xFF00FF00 compares as 0x00FF00. No picture gives 0, which black
// would give too; the test pictures therefore avoid black.
QRgb colourOf(const QImage &image) {
    return image.isNull() ? 0 : image.pixel(0, 0) & 0xFFFFFF;
}
} // namespace

TEST(PictureVariableObjects, TheDesignViewShowsATokenBoxOfTheNewSize) {
    objtest::InstalledFakeImages images;
    struct Case {
        std::function<std::unique_ptr<clsPictureVariableObject>()> make;
        QString token;
    };
    // Returns a factory instead of an object, so each picture is made inside the loop. The inner
    // lambda keeps only the pointer to the text, which is enough because string literals live as
    // long as the program.
    auto dbPicture = [](const char *text) {
        return [text] {
            auto o = std::make_unique<clsDBPicture>();
            o->setDBText(QString::fromLatin1(text));
            return std::unique_ptr<clsPictureVariableObject>(std::move(o));
        };
    };
    const Case cases[] = {
        {dbPicture(""), ""},
        {dbPicture("<<Photo>>"), "<<Photo>>"},
        {dbPicture("<<PhotoFile>>"), "<<PhotoF.."}, // shortened past 10 characters
        {[] { return std::unique_ptr<clsPictureVariableObject>(new clsPromptedImage); }, "prompt1"},
    };
    for (const Case &c : cases) {
        auto object = c.make();
        EXPECT_EQ(object->getWidth(), 1000);
        EXPECT_EQ(object->getHeight(), 1000);
        Context design(0);
        object->draw(&design.context);
        // 1000 mils at 96 DPI are 96 pixels; the frame takes one on either side, which leaves 94
        // in the token colour.
        EXPECT_EQ(design.tokenBox().width(), 96 - 2) << c.token.toStdString(); // inside its frame
        // The design view paints the box itself and does not draw through the inner picture
        // object.
        EXPECT_TRUE(inner(*object).drawnPictures.empty());
    }
    // The prompt's name is never shortened.
    clsPromptedImage prompted;
    // At 13 characters this is past the length at which a database tag is shortened in the box.
    prompted.getPromptedData().setFieldName(QStringLiteral("Customer logo"));
    EXPECT_EQ(prompted.getPromptedData().getFieldName(), u"Customer logo");
}

TEST(PictureVariableObjects, DatabasePicturesPrintTheFieldOrTheFileOfEachRecord) {
    objtest::InstalledFakeImages images;
    QTemporaryDir folder;
    ASSERT_TRUE(square(qRgb(255, 0, 0)).save(folder.filePath(QStringLiteral("A1.bmp"))));
    ASSERT_TRUE(square(qRgb(0, 0, 255)).save(folder.filePath(QStringLiteral("B2.bmp"))));
    // In the first record Code leads to the red file, Path to the blue one, and Photo is green, so
    // a mix-up of fields shows as a wrong colour. The second record has a Null photo and a path to
    // a file that does not exist.
    const auto records = std::make_shared<MemoryRecords>(
        std::vector<MemoryRecords::Field>{
            {"Photo", objtest::LongBinary}, {"Code", objtest::Text}, {"Path", objtest::Text}},
        std::vector<std::vector<QVariant>>{
            {bmpBytes(square(qRgb(0, 255, 0))), QStringLiteral("A1"),
             folder.filePath(QStringLiteral("B2.bmp"))},
            {QVariant(), QStringLiteral("B2"), QStringLiteral("missing.bmp")}});

    struct Case {
        QString dbText;
        QRgb first, second; // the picture printed for each record; 0 none
    };
    const Case cases[] = {
        {"<<Photo>>", 0x00FF00, 0},                            // the field's own picture
        {folder.path() + "/<<Code>>.bmp", 0xFF0000, 0x0000FF}, // a file per record
        {"<<Path>>", 0x0000FF, 0},                             // a path in a text field
        {folder.path() + "/<<Missing>>.bmp", 0, 0},            // the tag stays: no file
        {folder.filePath(QStringLiteral("A1.bmp")), 0, 0},     // no tag, no picture
    };
    InstalledRecords installed(records);
    for (const Case &c : cases) {
        // One object prints both records in turn, so a picture left over from the first would show
        // up in the second. For the Photo tag the first draw gives green and the second must give
        // none.
        clsDBPicture picture;
        picture.setDBText(c.dbText);
        for (int row : {0, 1}) {
            records->moveTo(row);
            Context print(1);
            picture.draw(&print.context);
        }
        const auto &drawn = inner(picture).drawnPictures;
        // The inner object is drawn once for each record, also when there is no picture to lend
        // it; the list then holds a null image at that place.
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(colourOf(drawn[0]), c.first) << c.dbText.toStdString();
        EXPECT_EQ(colourOf(drawn[1]), c.second) << c.dbText.toStdString();
        EXPECT_TRUE(inner(picture).getOriginalImage().isNull()); // taken back
    }
    records->moveTo(0);
}

// A path from a record is read only when it names a regular file no larger than one picture
// may take, asked before anything is read: a pipe is never waited on, a device or a file of 300
// MB (sparse, all but its first bytes holes) is never read.
TEST(PictureVariableObjects, RecordPathsReadOnlyRegularFilesWithinThePictureCap) {
    objtest::InstalledFakeImages images;
    QTemporaryDir folder;
    // Opening a pipe that has no writer blocks, so a draw that tried it would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath("pipe.bmp")).constData(), 0600), 0);
    // The link has an ordinary picture name but leads to a device that never reaches an end, so
    // the check has to look at the target and not at the link.
    ASSERT_TRUE(QFile::link("/dev/zero", folder.filePath("zero.bmp")));
    {
        // The block closes the file before the draws, so all of it is on disk by then. It begins
        // with a complete, valid bitmap, which leaves its size as the only reason to refuse it.
        QFile large(folder.filePath("large.bmp"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        large.write(bmpBytes(square(qRgb(0, 255, 0))));
        ASSERT_TRUE(large.resize(qint64(300) << 20));
    }
    ASSERT_TRUE(square(qRgb(255, 0, 0)).save(folder.filePath("small.bmp")));
    const auto records = std::make_shared<MemoryRecords>(
        std::vector<MemoryRecords::Field>{{"Path", objtest::Text}},
        std::vector<std::vector<QVariant>>{{folder.filePath("pipe.bmp")},
                                           {folder.filePath("zero.bmp")},
                                           {folder.filePath("large.bmp")},
                                           {folder.filePath("small.bmp")}});
    InstalledRecords installed(records);
    clsDBPicture picture;
    picture.setDBText(QStringLiteral("<<Path>>"));
    // Created after the files and records are set up, just ahead of the draws it is meant to
    // measure.
    lwtest::HeapPeak peak;
    for (int row = 0; row < 4; ++row) {
        records->moveTo(row);
        Context print(1);
        picture.draw(&print.context);
    }
    const auto &drawn = inner(picture).drawnPictures;
    ASSERT_EQ(drawn.size(), 4u);
    for (size_t row = 0; row < 3; ++row) EXPECT_TRUE(drawn[row].isNull()) << row;
    // The small file comes last, which shows that three refused paths do not keep the same object
    // from printing a good one.
    EXPECT_EQ(colourOf(drawn[3]), 0xFF0000u);
    if (lwtest::HeapPeak::available()) {
        // The limit is 16 MB, far below the 300 MB of the large file, so loading that file whole
        // would exceed it even if the picture were then thrown away.
        EXPECT_LT(peak.bytes(), 16 << 20);
    }
    records->moveTo(0);
}

TEST(PictureVariableObjects, WithoutRecordsNothingIsPrinted) {
    objtest::InstalledFakeImages images;
    clsDBPicture picture;
    picture.setDBText(QStringLiteral("<<Photo>>"));
    // Gives the inner object a picture beforehand, to show that a draw without records replaces it
    // with none instead of printing what was there. It is not put back afterwards either.
    inner(picture).setOriginalImage(square(qRgb(1, 2, 3)));
    Context print(1);
    picture.draw(&print.context);
    ASSERT_EQ(inner(picture).drawnPictures.size(), 1u);
    EXPECT_TRUE(inner(picture).drawnPictures[0].isNull());
    EXPECT_TRUE(inner(picture).getOriginalImage().isNull());
}

TEST(PictureVariableObjects, PromptedPicturesPrintTheChosenPictureOnEveryLabel) {
    objtest::InstalledFakeImages images;
    clsPromptedImage prompted;
    EXPECT_TRUE(prompted.requiresPrompting());
    EXPECT_TRUE(prompted.isAutoGenerated());
    EXPECT_FALSE(prompted.isSerialized() || prompted.containsAnyDBField() ||
                 prompted.isLinkedWithDB(nullptr) || prompted.containsDBField("x"));
    EXPECT_EQ(prompted.getPromptedData().getDataFormat(), 1);

    Context print(1);
    prompted.draw(&print.context); // nothing chosen yet: the placeholder answer is no picture
    // These are the live settings of the object, not a copy: the answer set through them is what
    // the next draws print.
    const auto answers =
        std::dynamic_pointer_cast<clsPromptedData>(prompted.getPromptedDataProperties());
    ASSERT_TRUE(answers);
    answers->setFieldValue(bmpBytes(square(qRgb(0, 255, 0))));
    // The answer does not depend on the position, so labels 1, 2 and 7 all get the green picture.
    // With the draw before the answer that makes four pictures, the first of them null.
    for (int32_t position : {1, 2, 7}) {
        print.context.getPrintContext()->getLabelContext()->setCurrentPosition(position);
        prompted.draw(&print.context);
    }
    const auto &drawn = inner(prompted).drawnPictures;
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_TRUE(drawn[0].isNull());
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(colourOf(drawn[i]), 0x00FF00u);
    EXPECT_TRUE(inner(prompted).getOriginalImage().isNull());

    // Only the position is set on insertion.
    prompted.setInitialBounds(300, 400, 5, 5);
    EXPECT_EQ(prompted.getBoundingBox()->getX(), 300);
    EXPECT_EQ(prompted.getBoundingBox()->getY(), 400);
    EXPECT_EQ(prompted.getWidth(), 1000);

    // A copied prompt does not follow the original afterwards.
    clsPromptedData settings;
    settings.setFieldName(QStringLiteral("Logo"));
    prompted.setPromptedDataProperties(&settings);
    settings.setFieldName(QStringLiteral("Other"));
    EXPECT_EQ(prompted.getPromptedData().getFieldName(), u"Logo");
}

TEST(PictureVariableObjects, DatabaseAnswersComeFromTheTagsOfTheDBText) {
    objtest::InstalledFakeImages images;
    // The only record holds Null, so the link checks below rest on the field's existence and not
    // on its value.
    const auto records = std::make_shared<MemoryRecords>(
        std::vector<MemoryRecords::Field>{{"Photo", objtest::LongBinary}},
        std::vector<std::vector<QVariant>>{{QVariant()}});
    clsDBPicture picture;
    picture.setDBText(QStringLiteral("img/<<Photo>>.png"));
    EXPECT_TRUE(picture.containsAnyDBField());
    EXPECT_TRUE(picture.containsDBField(QStringLiteral("Photo")));
    // Tag names are compared with regard to case here, unlike the field names of the record set.
    EXPECT_FALSE(picture.containsDBField(QStringLiteral("photo")));
    static int token;
    // Only a non-null address is needed: the installed function ignores its argument, and nothing
    // may be read through this pointer, since no settings object lies behind it.
    const auto *settings = reinterpret_cast<const clsDBSettings *>(&token);
    EXPECT_FALSE(picture.isLinkedWithDB(settings)); // no records for printing
    // Installed midway on purpose, so the same picture and settings are asked both without and
    // with records. A link needs settings, records and a field that the tag names.
    InstalledRecords installed(records);
    EXPECT_TRUE(picture.isLinkedWithDB(settings));
    EXPECT_FALSE(picture.isLinkedWithDB(nullptr));
    picture.setDBText(QStringLiteral("<<Other>>"));
    EXPECT_FALSE(picture.isLinkedWithDB(settings));
    EXPECT_FALSE(picture.isAutoGenerated() || picture.requiresPrompting() ||
                 picture.isSerialized());
    EXPECT_EQ(picture.getUpdateArea()->getWidth(), picture.getBoundingBox()->getWidth());
}

TEST(PictureVariableObjects, RecordsRoundTripAndOlderFieldNamesBecomeTags) {
    // The classes are registered before any record is read, because reading a holder back has to
    // create the objects named in its text.
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modVariableDataClasses::registerVariableDataClasses();
    modTextObjectClasses::registerTextObjectClasses();
    objtest::InstalledFakeImages images;

    clsDBPicture picture;
    picture.setDBText(QStringLiteral("C:/img/<<Code>>.bmp"));
    picture.move(100, 200);
    const QString record = picture.writeObject();
    EXPECT_TRUE(record.startsWith(u"<DBPicture><Image>"));
    // The angle brackets of the tag are escaped in the record; written raw, they would look like
    // record tags when read back.
    EXPECT_TRUE(
        record.contains(u"<DBText>C:/img/&LT;&LT;Code&GT;&GT;.bmp</DBText>\r\n</DBPicture>"));
    clsPromptedImage prompted;
    prompted.getPromptedData().setFieldName(QStringLiteral("Logo"));
    prompted.getPromptedData().setFieldValue(bmpBytes(square(qRgb(9, 9, 9))));

    // Each number is the object type stored with the holder and must fit the object beside it, as
    // reading picks the class to create by it.
    const std::pair<int32_t, ILabelObject *> objects[] = {{9, &picture}, {15, &prompted}};
    for (const auto &[type, object] : objects) {
        clsObject holder;
        holder.setObjectData(type, object);
        clsObject read;
        ASSERT_TRUE(read.readObject(holder.writeObject()));
        ASSERT_TRUE(read.getObjectData()) << type;
        // Compares the written text of both objects, which covers all that a record keeps but not
        // the chosen picture, since that is left out of it.
        EXPECT_EQ(read.getObjectData()->writeObject(), object->writeObject()) << type;
    }
    // The chosen picture is not saved.
    clsPromptedImage reopened;
    reopened.readObject(prompted.writeObject());
    EXPECT_EQ(reopened.getPromptedData().getFieldName(), u"Logo");
    EXPECT_TRUE(reopened.getPromptedData().getFieldValue().toString().isEmpty());

    // Older records named one field; "FieldName" wins over a DB text.
    struct Case {
        const char *record;
        const char16_t *dbText;
    };
    const Case older[] = {
        {"<FieldName>Photo</FieldName>", u"<<Photo>>"},
        {"<#DBF#>Photo<##DBF##>", u"<<Photo>>"},
        {"<DBText>x</DBText><FieldName>Photo</FieldName>", u"<<Photo>>"},
        {"<DBText>x</DBText>", u"x"},
    };
    for (const Case &c : older) {
        // A fresh object for each record, so a text read in one case cannot pass for the result of
        // the next. The records have no enclosing DBPicture element and are read all the same.
        clsDBPicture read;
        read.readObject(QString::fromLatin1(c.record));
        EXPECT_EQ(read.getDBText(), QString::fromUtf16(c.dbText)) << c.record;
    }

    // A copy marks its inner picture's source not editable; the given picture too.
    clsDBPicture copy;
    copy.assignObject(picture);
    EXPECT_EQ(copy.getDBText(), picture.getDBText());
    EXPECT_FALSE(inner(copy).isSourceEditable());
    FakeImage given;
    copy.setImageProperties(&given);
    EXPECT_FALSE(given.isSourceEditable());
}

TEST(PictureVariableObjects, TheRegisteredPictureObjectPrintsTheFieldsPicture) {
    // Registers the real picture class and installs no fakes, so this test runs the whole way from
    // the field's bytes to pixels on the device.
    modLabelObjectClasses::registerLabelObjectClasses();
    const auto records = std::make_shared<MemoryRecords>(
        std::vector<MemoryRecords::Field>{{"Photo", objtest::LongBinary}},
        std::vector<std::vector<QVariant>>{{bmpBytes(square(qRgb(0, 0, 255)))}});
    InstalledRecords installed(records);
    clsDBPicture picture;
    ASSERT_NE(picture.getImageProperties(), nullptr); // a real picture object, not a fake
    picture.setDBText(QStringLiteral("<<Photo>>"));
    records->moveTo(0);
    Context print(1);
    picture.draw(&print.context);
    // The 1000-mil box at 96 DPI is filled with the field's blue picture.
    const QImage drawn = print.device.picture.picture();
    // The box covers pixels 0 to 95, so 48 is its middle and 120 lies outside. Blue at the first
    // shows that the 4 x 4 picture was scaled up, white at the second that it stayed within the
    // box.
    EXPECT_EQ(drawn.pixel(48, 48) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(drawn.pixel(120, 120) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(picture.getImageProperties()->getOriginalImage().isNull()); // taken back
}
