// The SANE layer against SANE's own "test" backend, configured in a private folder; pictures are
// compared with what scanimage makes of the same device and options.
#include "platform/sane/Sane.h"

#include <QSet>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <pthread.h>
#include <set>
#include <thread>

#include "SaneTestBackend.h"

#include <gtest/gtest.h>
#include <sane/sane.h>

// Runs the program's SANE layer against the virtual devices of SANE's "test" backend and checks
// pictures, option lists, statuses and texts. The fixture writes a one-backend configuration and
// points SANE at it before a test body runs. Picture tests send one settings list both to
// sane::scan and, turned into command-line arguments, to scanimage. Up to 8 bits the two results
// are compared as images, and 16-bit scans sample by sample. The last test needs no device: it
// checks which thread cancellation type a caller really gets.
LW_SANE_TEST_LEAK_SUPPRESSION

namespace {
// gtest builds a new fixture object for each test, so only the static folder carries over;
// whatever a test writes into dll.conf is replaced by the next SetUp.
class SaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SANE reads SANE_CONFIG_DIR once a process: one folder serves every test, its files
        // written afresh for each.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(lwtest::keepSaneTestBackendLoaded());
        // A test.conf left in the shared folder would change the backend's devices and defaults
        // for later tests.
        QFile::remove(dir.filePath("test.conf"));
        writeBackends("test\n");
        qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
    }
    // Replaces the whole list of backends, so an empty text leaves SANE with none. The file is
    // closed when the function returns, so the text is complete before SANE next reads it.
    void writeBackends(const QByteArray &text) {
        QFile file(dir.filePath("dll.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // scanimage's picture of the same device and options, read back by Qt's PNM reader.
    QImage scanimage(const QString &device, const std::vector<sane::Setting> &settings) {
        return QImage::fromData(scanimageBytes(device, settings));
    }
    QByteArray scanimageBytes(const QString &device, const std::vector<sane::Setting> &settings) {
        // scanimage names the geometry by its short options: -l and -t for the top left corner,
        // -x and -y for the width and height.
        QStringList args{"-d", device, "--format=pnm"};
        // The corner is collected in a pass of its own because the settings may come in any order,
        // and the width and height below depend on it. Without a tl-x or tl-y setting it stays 0.
        double left = 0, top = 0;
        for (const sane::Setting &s : settings) {
            if (s.name == "tl-x") left = s.value.toDouble();
            if (s.name == "tl-y") top = s.value.toDouble();
        }
        // SANE's br-x and br-y are positions, while scanimage wants extents. With tl-x 3 and br-x
        // 43 the arguments are -l 3 -x 40; with tl-y 5 and br-y 35 they are -t 5 -y 30. Other
        // options pass by their long names, such as --mode=Color.
        for (const sane::Setting &s : settings) {
            if (s.name == "tl-x")
                args << "-l" << s.value;
            else if (s.name == "tl-y")
                args << "-t" << s.value;
            else if (s.name == "br-x")
                args << "-x" << QString::number(s.value.toDouble() - left);
            else if (s.name == "br-y")
                args << "-y" << QString::number(s.value.toDouble() - top);
            else
                args << "--" + s.name + "=" + s.value;
        }
        QString error;
        const QByteArray bytes = lwtest::runScanimage(args, error);
        // EXPECT rather than ASSERT, since gtest's fatal assertions only work in functions
        // returning void. The bytes go back even after an error, so callers still check what they
        // got.
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return bytes;
    }
    // Static, because a folder owned by the fixture object would be deleted after the first test
    // while SANE still looks for its files there.
    static inline QTemporaryDir dir;
};

TEST_F(SaneTest, ListsTheTestBackendsDevices) {
    std::vector<sane::Device> devices;
    // Starts at a value that is not success, so the 0 expected below must come from the call.
    int status = -1;
    ASSERT_TRUE(sane::listDevices(devices, status));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "test:0");
    EXPECT_EQ(devices[1].name, "test:1");
    EXPECT_EQ(devices[0].vendor, "Noname");
    EXPECT_EQ(devices[0].model, "frontend-tester");
    EXPECT_EQ(devices[0].type, "virtual device");
}

TEST_F(SaneTest, NoBackendGivesAnEmptyListAndOpeningFails) {
    writeBackends("");
    // The stale entry shows that the call empties the list rather than appending to it. Finding no
    // device still counts as success.
    std::vector<sane::Device> devices{{"stale", "", "", ""}};
    int status = -1;
    ASSERT_TRUE(sane::listDevices(devices, status));
    EXPECT_TRUE(devices.empty());
    // No name opens the first device, of which there is none; a prefix names a backend.
    for (const QString name : {"", "nosuch:0"}) {
        SCOPED_TRACE(name.toStdString());
        // Reset on each turn, or the status left by the first name would satisfy the check for the
        // second.
        status = 0;
        EXPECT_TRUE(sane::scan(name, {}, status).isNull());
        EXPECT_EQ(status, SANE_STATUS_INVAL);
    }
}

TEST_F(SaneTest, ScanEqualsScanimageForTheSameOptions) {
    struct Case {
        const char *what;
        std::vector<sane::Setting> settings;
        QImage::Format format;
    };
    const std::vector<Case> cases = {
        {"colour",
         {{"mode", "Color"},
          {"test-picture", "Color pattern"},
          {"resolution", "50"},
          {"tl-x", "3"},
          {"tl-y", "5"},
          {"br-x", "43"},
          {"br-y", "35"}},
         QImage::Format_RGB888},
        {"three-pass colour",
         {{"mode", "Color"},
          {"three-pass", "yes"},
          {"three-pass-order", "GBR"},
          {"test-picture", "Color pattern"},
          {"resolution", "40"},
          {"br-x", "30"},
          {"br-y", "20"}},
         QImage::Format_RGB888},
        {"grey",
         {{"mode", "Gray"},
          {"test-picture", "Color pattern"},
          {"resolution", "30"},
          {"br-x", "50"},
          {"br-y", "40"}},
         QImage::Format_Grayscale8},
        {"line art",
         {{"mode", "Gray"},
          {"depth", "1"},
          {"test-picture", "Grid"},
          {"resolution", "60"},
          {"br-x", "35"},
          {"br-y", "25"}},
         QImage::Format_Mono},
        {"hand scanner, height unknown in advance",
         {{"mode", "Gray"},
          {"hand-scanner", "yes"},
          {"test-picture", "Grid"},
          {"resolution", "20"}},
         QImage::Format_Grayscale8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int status = -1;
        const QImage ours = sane::scan("test:0", c.settings, status);
        ASSERT_EQ(status, 0);
        // Checked before the conversion below, which would hide a wrong format.
        EXPECT_EQ(ours.format(), c.format);
        const QImage theirs = scanimage("test:0", c.settings);
        ASSERT_FALSE(theirs.isNull());
        // Qt's PNM reader chooses its own pixel format, so both pictures are brought to a common
        // one before they are compared.
        const QImage a = ours.convertToFormat(QImage::Format_RGB32);
        const QImage b = theirs.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(a.size(), b.size());
        QSet<QRgb> colours;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) colours.insert(a.pixel(x, y));
        EXPECT_GE(colours.size(), 2) << "a uniform picture proves nothing";
        EXPECT_EQ(a, b);
    }
}

// The samples of a 16-bit PNM file ("P5" or "P6", maxval 65535, big-endian), row by row.
std::vector<quint16> pnmSamples16(const QByteArray &pnm, int &width, int &height) {
    // The header is four tokens split by blanks: the magic number, width, height and maximum
    // value. A comment starting with # is skipped up to the end of its line.
    QList<QByteArray> tokens;
    qsizetype at = 0;
    while (tokens.size() < 4 && at < pnm.size()) {
        if (pnm[at] == '#') {
            at = pnm.indexOf('\n', at) + 1;
        } else if (QChar(pnm[at]).isSpace()) {
            ++at;
        } else {
            qsizetype end = at;
            while (end < pnm.size() && !QChar(pnm[end]).isSpace()) ++end;
            tokens << pnm.mid(at, end - at);
            at = end;
        }
    }
    // Exactly one byte is skipped, because a first sample byte of 0x20 or 0x0A would look like
    // another blank and shift all the samples.
    ++at; // the one blank after the maximum value
    // A missing token reads as an empty array and so gives 0, which makes the caller's size check
    // fail.
    width = tokens.value(1).toInt();
    height = tokens.value(2).toInt();
    EXPECT_EQ(tokens.value(3), "65535");
    std::vector<quint16> samples;
    // Each pair is joined high byte first, so 0x12 0x34 becomes 0x1234. The uchar casts keep bytes
    // from 0x80 up from turning negative where char is signed. An odd last byte is left out.
    for (; at + 1 < pnm.size(); at += 2)
        samples.push_back(quint16((uchar(pnm[at]) << 8) | uchar(pnm[at + 1])));
    return samples;
}

TEST_F(SaneTest, SixteenBitScansKeepEverySample) {
    for (const char *mode : {"Gray", "Color"}) {
        SCOPED_TRACE(mode);
        const std::vector<sane::Setting> settings = {
            {"mode", mode},       {"depth", "16"}, {"test-picture", "Color pattern"},
            {"resolution", "25"}, {"br-x", "60"},  {"br-y", "40"}};
        int status = -1;
        const QImage ours = sane::scan("test:0", settings, status);
        ASSERT_EQ(status, 0);
        const bool colour = QByteArray(mode) == "Color";
        EXPECT_EQ(ours.format(), colour ? QImage::Format_RGBX64 : QImage::Format_Grayscale16);
        int width = 0, height = 0;
        const std::vector<quint16> theirs =
            pnmSamples16(scanimageBytes("test:0", settings), width, height);
        ASSERT_EQ(ours.size(), QSize(width, height));
        const int channels = colour ? 3 : 1;
        // Must hold before the loops, which index the samples without a bounds check.
        ASSERT_EQ(theirs.size(), size_t(width) * size_t(height) * size_t(channels));
        std::set<quint16> distinct;
        // Mismatches are counted, so a bad scan reports one failure instead of one per sample.
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            // Rows are fetched one at a time because QImage pads them to a multiple of four bytes;
            // the PNM samples run on without gaps.
            const quint16 *line = reinterpret_cast<const quint16 *>(ours.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (colour && line[x * 4 + 3] != 0xFFFF) ++wrong; // opaque
                for (int c = 0; c < channels; ++c) {
                    // RGBX64 holds four values a pixel and the PNM three. At width 10, the green
                    // sample of x 2, y 1 is theirs[(10 + 2) * 3 + 1], number 37, and line[2 * 4 +
                    // 1], number 9.
                    const quint16 want = theirs[(size_t(y) * width + x) * channels + c];
                    const quint16 got = line[x * (colour ? 4 : 1) + c];
                    distinct.insert(got);
                    if (got != want) ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        // More than two values rules out a blank or purely black and white picture, which could
        // match without testing the depth.
        EXPECT_GT(distinct.size(), 2u);
    }
}

TEST_F(SaneTest, FailuresGiveTheirStatusAndText) {
    struct Case {
        const char *what;
        QString device;
        std::vector<sane::Setting> settings;
        int status;
        QString text;
    };
    // Text where a number is needed gets the layer's own code, while a word outside an option's
    // list gets SANE's invalid argument. In the last case the test options are enabled first, as
    // the backend keeps read-return-value inactive until then.
    const std::vector<Case> cases = {
        {"no such device", "test:7", {}, SANE_STATUS_INVAL, "Invalid argument"},
        {"no such option",
         "test:0",
         {{"colour-depth", "8"}},
         sane::kUnknownOption,
         "The device has no such option."},
        {"number expected",
         "test:0",
         {{"resolution", "fine"}},
         sane::kBadOptionValue,
         "The value does not suit the device's option."},
        {"value outside the list",
         "test:0",
         {{"mode", "Grey"}},
         SANE_STATUS_INVAL,
         "Invalid argument"},
        {"device jammed while reading",
         "test:0",
         {{"enable-test-options", "yes"}, {"read-return-value", "SANE_STATUS_JAMMED"}},
         SANE_STATUS_JAMMED,
         "Document feeder jammed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int status = 0;
        EXPECT_TRUE(sane::scan(c.device, c.settings, status).isNull());
        EXPECT_EQ(status, c.status);
        QString text;
        EXPECT_TRUE(sane::statusText(status, text));
        EXPECT_EQ(text, c.text);
    }
    // The old text shows that a status without a message leaves the string empty, for success as
    // well as for an unknown number.
    QString text = "x";
    EXPECT_FALSE(sane::statusText(0, text));
    EXPECT_FALSE(sane::statusText(99, text));
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(SaneTest, OptionsShowTheirValuesAfterTheSettings) {
    std::vector<sane::Option> options;
    int status = -1;
    ASSERT_TRUE(sane::readOptions(
        "test:1", {{"mode", "Color"}, {"resolution", "150"}, {"hand-scanner", "yes"}}, options,
        status));
    // A missing name is recorded as a failure and yields a default Option, so the remaining checks
    // still run.
    auto find = [&](const QString &name) {
        for (const sane::Option &o : options)
            if (o.name == name) return o;
        ADD_FAILURE() << name.toStdString();
        return sane::Option{};
    };
    EXPECT_EQ(find("mode").value, "Color");
    EXPECT_EQ(find("mode").choices, QStringList({"Gray", "Color"}));
    EXPECT_EQ(find("resolution").value, "150");
    EXPECT_EQ(find("hand-scanner").value, "yes");
    // The backend offers three-pass only in colour mode, so this shows that the list is read after
    // the mode has taken effect.
    EXPECT_TRUE(find("three-pass").active);
    EXPECT_EQ(find("depth").choices, QStringList({"1", "8", "16"}));
    // The list still holds the entries of test:1 here; a failed call has to clear them.
    EXPECT_FALSE(sane::readOptions("test:9", {}, options, status));
    EXPECT_TRUE(options.empty());
}

// SANE's backends start their reader threads with asynchronous cancellation and cancel them at the
// end of every pass; one cancelled inside the allocator left it locked, and the program hung at
// the end of a scan or at its exit. A backend loaded by the program asks through the program's
// global symbols, as dlsym's default lookup does here.
TEST(SaneThreads, AskingForAsynchronousCancellationGetsDeferredCancellation) {
    using SetType = int (*)(int, int *);
    const auto setType = reinterpret_cast<SetType>(dlsym(RTLD_DEFAULT, "pthread_setcanceltype"));
    ASSERT_NE(setType, nullptr);
    int asked = -1, given = -1;
    // The cancellation type belongs to the calling thread, so a short-lived thread keeps the
    // change away from the test runner. The second call reports the type in force before it, which
    // reveals what the first really set. The join makes both results ready to read.
    std::thread([&] {
        asked = setType(PTHREAD_CANCEL_ASYNCHRONOUS, nullptr);
        setType(PTHREAD_CANCEL_DEFERRED, &given);
    }).join();
    // The caller is told that its request succeeded, although the type stays deferred.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(given, PTHREAD_CANCEL_DEFERRED);
}
} // namespace
