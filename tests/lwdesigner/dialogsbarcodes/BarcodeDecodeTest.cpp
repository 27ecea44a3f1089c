// Barcodes made through the dialog, as a user inserts one (symbology picked, data typed, OK), are
// drawn for print at 300 DPI and read back by an independent reader (zxing-cpp) to their data.
#include "BarcodeDialogFixture.h"
#include "BarcodeObjectTestSupport.h"
#include "BarcodeTestSupport.h"
#include "document/IPropertyEditor.h"
#include "document/modClasses.h"
#include "lwdesigner/dialogs/objects/modPropertyDialogs.h"

#include <QCheckBox>
#include <ZXing/BarcodeFormat.h>

namespace {
using barcodetest::BarcodeDialogFixture;
using ZXing::BarcodeFormat;

struct Made {
    int codeType;
    const char *typed;
    BarcodeFormat format;
    const char *read; // what the reader gives
    bool uncheckCheckDigit = false;
    bool extended = false;
    bool startStop = false;
};

class DecodeMadeBarcodes : public BarcodeDialogFixture,
                           public ::testing::WithParamInterface<Made> {};

TEST_P(DecodeMadeBarcodes, TheInsertedBarcodeReadsBackAsTyped) {
    const Made m = GetParam();
    auto object = modClasses::createObject(7);
    answer([&](QDialog &d) {
        pickSymbology(d, m.codeType);
        typeFixed(d, m.codeType, QString::fromLatin1(m.typed));
        if (m.uncheckCheckDigit) d.findChild<QCheckBox *>("chkIncludeCheckDigit")->click();
        dialogtest::click(d, "cmdOk");
    });
    ASSERT_TRUE(modPropertyDialogs::insertObject(document, object));
    EXPECT_TRUE(messages->shown().empty());
    auto barcode = barcodeOf(object);
    EXPECT_EQ(barcode->getCodeType(), m.codeType);
    botest::useModulePixels(*barcode, 300, 2);
    const auto drawing = botest::drawOnPicture(*barcode, 300);
    ASSERT_TRUE(drawing.drawn);
    EXPECT_EQ(
        bctest::readWithZxing(drawing.image, int(m.format), m.extended, m.startStop).toStdString(),
        m.read);
}

INSTANTIATE_TEST_SUITE_P(
    ReadableSymbologies, DecodeMadeBarcodes,
    ::testing::Values(Made{0, "01234567890", BarcodeFormat::UPCA, "012345678905"},
                      Made{2, "400638133393", BarcodeFormat::EAN13, "4006381333931"},
                      Made{3, "3-16-148410", BarcodeFormat::EAN13, "9783161484100"},
                      Made{17, "1234567", BarcodeFormat::EAN8, "12345670"},
                      Made{13, "1200000345", BarcodeFormat::UPCE, "01234505"},
                      Made{5, "ABC-123", BarcodeFormat::Code39, "ABC-123"},
                      Made{14, "Ab+12", BarcodeFormat::Code39, "Ab+12", false, true},
                      Made{15, "ABC-123", BarcodeFormat::Code93, "ABC-123"},
                      Made{8, "Abc123", BarcodeFormat::Code128, "Abc123"},
                      Made{10, "123456", BarcodeFormat::ITF, "123456", true},
                      Made{11, "1234", BarcodeFormat::Codabar, "A1234D", false, false, true}),
    [](const ::testing::TestParamInfo<Made> &param) {
        return "Code" + std::to_string(param.param.codeType);
    });
} // namespace
