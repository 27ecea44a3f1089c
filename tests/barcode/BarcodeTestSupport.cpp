#include "BarcodeTestSupport.h"

#include "platform/devices/PictureBox.h"

#include <QProcess>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

namespace bctest {
namespace {
// Every suite of this program works on built tables.
class TablesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(modBarcode::initializeBarcodeEncodingTables()); }
};
const auto *const kTables = ::testing::AddGlobalTestEnvironment(new TablesEnvironment);
} // namespace

QImage drawStream(const QString &stream, int moduleWidth, int orientation, int height) {
    const int quiet = 15 * moduleWidth;
    int length = 0; // a POSTNET bar steps by one module and 25 mils
    for (QChar c : stream) length += (c == u'3' || c == u'4') ? moduleWidth + 25 : moduleWidth;
    const int width = length + 2 * quiet;
    const bool turned = orientation % 2 == 1;
    // One pixel a mil; the box is drawn through the graphics layer like a label's barcode.
    const int w = (turned ? height : width) + 1, h = (turned ? width : height) + 1;
    devices::PictureBox picture(w, h, 1000);
    // The layer adds half a unit to a coordinate before rounding: with the origin half a unit
    // left and up, whole mils fall on whole pixels and never on a tie.
    picture.setUserScale(0.5, 0.5, w, h);
    BarProps properties;
    properties.angle = orientation * 90;
    properties.text.displayed = false;
    EXPECT_TRUE(modBarcode::renderBarStream(&picture, 0, 0, width, height, stream, quiet,
                                            moduleWidth, height - 10, 10, properties));
    return picture.picture();
}

QString readWithZxing(const QImage &image, int formats, bool code39Extended, bool codabarStartStop,
                      bool code39Check, std::string *identifier) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat(formats));
    hints.setTryDownscale(false); // its downscaling can abort on an internal assertion
    hints.setTryCode39ExtendedMode(code39Extended);
    hints.setValidateCode39CheckSum(code39Check);
    hints.setReturnCodabarStartEnd(codabarStartStop);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return {};
    if (identifier) *identifier = result.symbologyIdentifier();
    const auto &bytes = result.bytes();
    return QString::fromLatin1(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

std::vector<QString> zintDump(int type, const QString &data, const QStringList &options) {
    QProcess zint;
    zint.start(QStringLiteral("zint"),
               QStringList{QStringLiteral("-b"), QString::number(type), QStringLiteral("--dump"),
                           QStringLiteral("-d"), data} +
                   options);
    zint.waitForFinished();
    std::vector<QString> rows;
    for (const QByteArray &line : zint.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        QString row;
        for (const QByteArray &hex : line.trimmed().split(' ')) {
            bool ok = false;
            const int value = hex.toInt(&ok, 16);
            // Each group is two hex digits, eight modules; a short last group has fewer.
            const int bits = hex.size() * 4;
            for (int b = bits - 1; b >= 0; --b) row += (value >> b) & 1 ? u'1' : u'0';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<int> runLengths(const QString &modules) {
    std::vector<int> runs;
    for (qsizetype i = 0; i < modules.size(); ++i) {
        if (i > 0 && modules.at(i) == modules.at(i - 1))
            ++runs.back();
        else
            runs.push_back(1);
    }
    return runs;
}
} // namespace bctest
