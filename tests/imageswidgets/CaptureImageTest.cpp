// Acquisition through SANE's "test" backend in a private configuration folder.
#include "foundation/modMiscObjects.h"
#include "images/widgets/modCaptureImage.h"
#include "platform/ui/ScriptedMessageService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "SaneTestBackend.h"

#include <gtest/gtest.h>

LW_SANE_TEST_LEAK_SUPPRESSION

namespace {
class CaptureImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SANE reads SANE_CONFIG_DIR once a process: one folder serves every test, its files
        // written afresh for each.
        ASSERT_TRUE(lwtest::saneConfigDir().isValid());
        ASSERT_TRUE(lwtest::keepSaneTestBackendLoaded());
        // The backend stays loaded and keeps a setting that its file leaves out: say each one.
        write("test.conf", "number_of_devices 2\n");
        write("dll.conf", "test\n");
        ui::setMessageService(messages);
        ASSERT_TRUE(modMisc::createPreferences());
        modCaptureImage::resetAcquisitionDevices();
        modCaptureImage::setAcquireSettings({});
    }
    void TearDown() override {
        modCaptureImage::resetAcquisitionDevices();
        modCaptureImage::setAcquireSettings({});
        modMisc::releasePreferences();
        ui::setMessageService(nullptr);
    }
    void write(const QString &name, const QByteArray &text) {
        ASSERT_TRUE(lwtest::writeSaneConfig(name, text));
    }
    QStringList devices() {
        QStringList list{"stale"};
        modCaptureImage::getAcquisitionDevices(list);
        return list;
    }
    QTemporaryDir files; // the acquired pictures of one test
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
};

TEST_F(CaptureImageTest, DeviceListIsReadOnceARunAndAgainOnRefresh) {
    ASSERT_TRUE(modCaptureImage::initializeAcquisitionDevices(nullptr));
    EXPECT_EQ(devices(), QStringList({"test:0", "test:1"}));
    // The backend now offers three devices: a second opening does not ask, a refresh does.
    write("test.conf", "number_of_devices 3\n");
    EXPECT_TRUE(modCaptureImage::initializeAcquisitionDevices(nullptr));
    EXPECT_EQ(devices().size(), 2);
    EXPECT_TRUE(modCaptureImage::retrieveAcquisitionDevices(nullptr, true));
    EXPECT_EQ(devices(), QStringList({"test:0", "test:1", "test:2"}));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(CaptureImageTest, LongDeviceListsKeepEveryName) {
    // 100 names joined by "|" take 589 characters; 150 take 939, beyond the old 640-byte buffer.
    write("test.conf", "number_of_devices 150\n");
    ASSERT_TRUE(modCaptureImage::retrieveAcquisitionDevices(nullptr, true));
    const QStringList list = devices();
    ASSERT_EQ(list.size(), 150);
    EXPECT_GT(list.join('|').size(), 640);
    EXPECT_EQ(list.last(), "test:149");
}

TEST_F(CaptureImageTest, FailedReadsKeepTheListAndSpeakOnlyWhenAsked) {
    ASSERT_TRUE(modCaptureImage::retrieveAcquisitionDevices(nullptr, false));
    write("dll.conf", "");
    EXPECT_FALSE(modCaptureImage::retrieveAcquisitionDevices(nullptr, false));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_FALSE(modCaptureImage::retrieveAcquisitionDevices(nullptr, true));
    EXPECT_EQ(devices(), QStringList({"test:0", "test:1"}));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "No scanner or camera was found.");
    EXPECT_EQ(messages->shown()[0].title, "Error Accessing Acquisition Device(s)!");

    // A first, silent read that fails leaves the list empty and marks it read.
    modCaptureImage::resetAcquisitionDevices();
    messages->clear();
    EXPECT_FALSE(modCaptureImage::initializeAcquisitionDevices(nullptr));
    QStringList list{"stale"};
    EXPECT_FALSE(modCaptureImage::getAcquisitionDevices(list));
    EXPECT_TRUE(list.isEmpty());
    write("dll.conf", "test\n");
    EXPECT_TRUE(modCaptureImage::initializeAcquisitionDevices(nullptr));
    EXPECT_TRUE(devices().isEmpty());
    EXPECT_TRUE(messages->shown().empty());

    modMisc::releasePreferences();
    EXPECT_FALSE(modCaptureImage::retrieveAcquisitionDevices(nullptr, true));
}

TEST_F(CaptureImageTest, ListTextSplitsAtEveryBar) {
    const QString seventy(70, QLatin1Char('n'));
    const struct {
        QString text;
        QStringList names;
    } cases[] = {
        {QStringLiteral("test:0|test:1") + QString(5, QChar(u'\0')), {"test:0", "test:1"}},
        {QString(8, QChar(u'\0')), {""}},
        {"test:0|", {"test:0", ""}},
        {"|x", {"", "x"}},
        {seventy + "|b", {seventy, "b"}},
        {QStringLiteral("a") + QChar(u'\0') + "junk|b", {"a", "b"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(modCaptureImage::splitDeviceList(c.text), c.names) << c.text.toStdString();
}

TEST_F(CaptureImageTest, AcquisitionHoldsWhatScanimageGives) {
    const std::vector<sane::Setting> settings = {
        {"mode", "Color"}, {"test-picture", "Color pattern"}, {"resolution", "45"}};
    modCaptureImage::setAcquireSettings(settings);
    // The temporary file exists already and carries no picture extension.
    const QString path = files.filePath("lbw1234.tmp");
    QFile(path).open(QIODevice::WriteOnly);
    ASSERT_TRUE(modCaptureImage::acquireImage(nullptr, "test:0", path));
    EXPECT_TRUE(messages->shown().empty());
    const QImage acquired(path);
    ASSERT_FALSE(acquired.isNull());

    QString error;
    const QImage expected = lwtest::scanimageColorPattern(error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(acquired.size(), expected.size());
    EXPECT_GT(acquired.width(), 100);
    EXPECT_GT(acquired.convertToFormat(QImage::Format_Indexed8).colorCount(), 8)
        << "a plain picture proves nothing";
    EXPECT_EQ(acquired.convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));
}

TEST_F(CaptureImageTest, WithoutAScannerAcquiringSaysSoAndChangesNothing) {
    write("dll.conf", "");
    const QString path = files.filePath("lbw5678.tmp");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier content");
    }
    for (const QString device : {"", "test:5", "nosuch:0"}) {
        SCOPED_TRACE(device.toStdString());
        messages->clear();
        EXPECT_FALSE(modCaptureImage::acquireImage(nullptr, device, path));
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text, "Invalid argument");
        EXPECT_EQ(messages->shown()[0].title, "Error in Image Acquisition!");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "earlier content");
    }
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList({"lbw5678.tmp"}));
}

TEST_F(CaptureImageTest, AFileThatCannotBeWrittenIsAnAcquisitionError) {
    const QString path = files.filePath("no-such-folder/picture.tmp");
    EXPECT_FALSE(modCaptureImage::acquireImage(nullptr, "test:0", path));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "The acquired picture could not be written to the file.");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CaptureImageTest, CodesWithoutTextShowNothing) {
    EXPECT_FALSE(modCaptureImage::showAcquisitionError(0, "T"));
    EXPECT_FALSE(modCaptureImage::showAcquisitionError(4711, "T"));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(modCaptureImage::showAcquisitionError(sane::kNoDevices, "T"));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, "T");
}
} // namespace
