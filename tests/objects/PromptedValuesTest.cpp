#include "TestSupport.h"

#include "MemoryRecords.h"
#include "objects/clsFieldValue.h"
#include "objects/clsPromptedData.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

TEST(PromptedData, ANewPromptAnswersItsPlaceholderAtEveryPosition) {
    const clsPromptedData p;
    EXPECT_EQ(p.getFieldName(), QStringLiteral("prompt1"));
    for (int32_t position : {-3, 0, 1, 2, 1000}) {
        EXPECT_EQ(p.getResponse(position).toString(), QStringLiteral("xxxx")) << position;
        EXPECT_TRUE(p.needsUpdate(position)) << position;
    }
}

TEST(PromptedData, TheUserIsAskedEveryFrequencyLabels) {
    struct Case {
        int32_t frequency;
        int32_t position;
        bool asked;
    };
    const Case cases[] = {
        {2, 1, true},  {2, 2, false},  {2, 3, true},   {2, 4, false}, {2, 5, true},
        {2, 0, true},  {2, -1, false}, {2, -2, true},  {3, 4, true},  {3, 3, false},
        {0, 0, false}, {0, 1, false},  {-1, 1, false},
    };
    for (const Case &c : cases) {
        clsPromptedData p;
        p.setPromptFrequency(c.frequency);
        EXPECT_EQ(p.needsUpdate(c.position), c.asked)
            << "frequency " << c.frequency << " position " << c.position;
    }
}

// An answer was written raw, so one holding "<", ">" or a closing tag broke the record.
TEST(PromptedData, AnswersWithTagCharactersSurviveTheRecord) {
    const QString answers[] = {
        QStringLiteral("a < b > c"),
        QStringLiteral("</FieldValue><PromptFrequency>9</PromptFrequency>"),
        QStringLiteral("<<FirstName>> [[GS]]"),
        QStringLiteral("{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Arial;}}\\f0 Ann\\par}"),
        QStringLiteral("\u03a9mega &#x41;"),
    };
    for (const QString &answer : answers) {
        clsPromptedData p;
        p.setFieldName(QStringLiteral("<Name>"));
        p.setFieldValue(answer);
        p.setPromptFrequency(4);
        clsPromptedData back;
        back.readObject(p.writeObject());
        EXPECT_EQ(back.getFieldValue().toString(), answer);
        EXPECT_EQ(back.getFieldName(), QStringLiteral("<Name>"));
        EXPECT_EQ(back.getPromptFrequency(), 4);
    }
    // Records of older versions wrote the answer raw; they read the same.
    clsPromptedData older;
    older.readObject(QStringLiteral("<PromptedData><DataFormat>0</DataFormat>\r\n"
                                    "<FieldName>Lot</FieldName>\r\n"
                                    "<FieldValue>a>b \"q\"</FieldValue>\r\n"
                                    "<PromptFrequency>2</PromptFrequency>\r\n</PromptedData>"));
    EXPECT_EQ(older.getFieldValue().toString(), QStringLiteral("a>b \"q\""));
}

TEST(PromptedData, PictureAnswersAreNotSaved) {
    clsPromptedData p;
    p.setDataFormat(clsPromptedData::PictureFormat);
    p.setFieldValue(QByteArray("BM\x00\x01", 4));
    clsPromptedData back;
    back.readObject(p.writeObject());
    EXPECT_EQ(back.getDataFormat(), clsPromptedData::PictureFormat);
    EXPECT_EQ(back.getFieldValue().toString(), QString());
}

TEST(PromptedData, OlderKeysAndMissingValues) {
    // The older short keys in any letter case; only tags are renamed, so a name holding the
    // letters of an older key keeps them.
    clsPromptedData older;
    older.readObject(QStringLiteral("<pdfn>PDFNumber</pdfn><Pdpf>3</Pdpf><PDFV>7</PDFV>"));
    EXPECT_EQ(older.getFieldName(), QStringLiteral("PDFNumber"));
    EXPECT_EQ(older.getPromptFrequency(), 3);
    EXPECT_EQ(older.getFieldValue().toString(), QStringLiteral("7"));

    // Missing values do not fall back to the defaults of a new prompt.
    clsPromptedData partial;
    partial.readObject(QStringLiteral("<PromptedData><FieldName>n</FieldName></PromptedData>"));
    EXPECT_EQ(partial.getPromptFrequency(), 0);
    EXPECT_FALSE(partial.needsUpdate(1));
    EXPECT_FALSE(partial.getFieldValue().isValid());

    clsPromptedData copy;
    copy.assignObject(older);
    EXPECT_EQ(copy.writeObject(), older.writeObject());
}

namespace {
QString scratchPath(const QString &name) {
    return QDir(lwtest::homeDir()).filePath(name);
}
} // namespace

TEST(FieldValue, BlankValues) {
    struct Case {
        const char *what;
        QVariant value;
        bool blank;
    };
    const Case cases[] = {
        {"nothing", QVariant(), true},
        {"empty text", QString(), true},
        {"empty bytes", QByteArray(), true},
        {"no picture", QImage(), true},
        {"zero", 0, false},
        {"false", false, false},
        {"a date", QDate(2005, 5, 11), false},
        {"text", QStringLiteral(" "), false},
        {"bytes", QByteArray(1, '\0'), false},
    };
    EXPECT_TRUE(clsFieldValue().isBlank());
    for (const Case &c : cases) {
        clsFieldValue v;
        v.setValue(c.value);
        EXPECT_EQ(v.isBlank(), c.blank) << c.what;
    }
}

TEST(FieldValue, PicturesGoThroughBytesAndFiles) {
    QImage picture(12, 7, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    clsFieldValue v;
    v.loadFromPicture(picture);
    const QByteArray bytes = v.getValue().toByteArray();
    ASSERT_TRUE(bytes.startsWith("BM"));
    const QImage back = v.generatePicture();
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), picture.size());
    EXPECT_EQ(back.pixel(3, 3), picture.pixel(3, 3));

    // A file format the native loader does not read (PNG) goes through the picture library.
    const QString png = scratchPath(QStringLiteral("field-value.png"));
    ASSERT_TRUE(picture.save(png, "PNG"));
    clsFieldValue fromFile;
    fromFile.loadFromFile(png);
    EXPECT_EQ(fromFile.generatePicture().size(), picture.size());

    v.loadFromPicture(QImage());
    EXPECT_TRUE(v.isBlank());
    EXPECT_EQ(v.getValue().toString(), QString());

    clsFieldValue missing;
    missing.loadFromFile(scratchPath(QStringLiteral("no-such-file")));
    EXPECT_TRUE(missing.isBlank());
    EXPECT_TRUE(missing.generatePicture().isNull());

    clsFieldValue notAPicture;
    notAPicture.setValue(QStringLiteral("xxxx")); // the answer of a new prompt
    EXPECT_TRUE(notAPicture.generatePicture().isNull());
}

// A picture with transparent parts handed over as a picture (the Acquire button of the picture
// dialogs, a GIF opened there) keeps them as the label shows them, white, not black.
TEST(FieldValue, APicturesTransparentPartsComeBackWhite) {
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 0, 0));
    clsFieldValue v;
    v.loadFromPicture(picture);
    const QImage back = v.generatePicture();
    ASSERT_EQ(back.size(), QSize(2, 1));
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(1, 0), qRgb(255, 0, 0));
}

// A record's or an answer's picture that is damaged is no picture, as one that is no picture at
// all: printing every label of a run with it asks nothing, and no message names the temporary
// file its bytes were read from.
TEST(FieldValue, ADamagedPictureIsNoPictureWithoutAMessage) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    const QByteArray cutBitmap = buffer.data().chopped(1000);
    // A GIF whose picture data stops short: two colours, 2 x 2 pixels, its data block cut.
    const QByteArray cutGif("GIF89a\x02\x00\x02\x00\x80\x00\x00\x00\x00\x00\xff\x00\x00"
                            ",\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x05\x44",
                            33);
    const QString path = scratchPath(QStringLiteral("photo-cut.bmp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cutBitmap);
    file.close();
    const auto messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
    clsFieldValue fromPath, cutBytes, cutGifBytes;
    fromPath.loadFromFile(path);
    cutBytes.setValue(cutBitmap);
    cutGifBytes.setValue(cutGif);
    for (const clsFieldValue *value : {&fromPath, &cutBytes, &cutGifBytes}) {
        ASSERT_FALSE(value->isBlank());
        for (int label = 1; label <= 3; ++label) EXPECT_TRUE(value->generatePicture().isNull());
    }
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].text.toStdString();
    ui::setMessageService(nullptr);
}

TEST(FieldValue, PicturesComeOutOfBinaryFields) {
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(qRgb(200, 0, 0));
    clsFieldValue fromPicture;
    fromPicture.loadFromPicture(picture);
    const objtest::MemoryRecords records({{"Photo", objtest::LongBinary}},
                                         {{fromPicture.getValue()}});
    clsFieldValue v;
    v.loadFromPicField(records.getField(QStringLiteral("Photo")).get());
    EXPECT_EQ(v.generatePicture().pixel(2, 2), picture.pixel(2, 2));
    v.loadFromPicField(records.getField(QStringLiteral("Missing")).get());
    EXPECT_TRUE(v.isBlank());
}

TEST(FieldValue, SavingWritesExactlyTheValue) {
    const QString path = scratchPath(QStringLiteral("field-value.bin"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'z'));
    }
    clsFieldValue v;
    v.setValue(QByteArray("abc"));
    v.saveToFile(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abc"));
    f.close();

    v.setValue(QStringLiteral("A\u20ac"));
    v.saveToFile(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\x00\xac\x20", 4)); // two bytes a character
}

TEST(FieldValue, RecordsKeepTheValueAsText) {
    clsFieldValue v;
    v.setValue(QStringLiteral("ab"));
    EXPECT_EQ(v.writeObject(),
              QStringLiteral("<FieldValue><Value>ab</Value>\r\n\r\n</FieldValue>\r\n"));
    clsFieldValue back;
    back.readObject(v.writeObject());
    EXPECT_EQ(back.getValue().toString(), QStringLiteral("ab"));

    // Tag characters in the value are escaped, so the record cannot be broken by it.
    v.setValue(QStringLiteral("</Value></FieldValue>x"));
    back.readObject(v.writeObject());
    EXPECT_EQ(back.getValue().toString(), QStringLiteral("</Value></FieldValue>x"));

    back.readObject(QStringLiteral("<FieldValue></FieldValue>"));
    EXPECT_TRUE(back.isBlank());
    EXPECT_FALSE(back.getValue().isValid());

    back.assignObject(static_cast<const clsFieldValue *>(nullptr));
    EXPECT_EQ(back.getValue().toString(), QString());
    EXPECT_TRUE(back.getValue().isValid());
}
