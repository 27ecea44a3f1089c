// Barcodes of every symbology made through the dialog, as a user inserts one (symbology and
// add-on picked, data typed, or UCC/EAN-128 elements entered through the element dialog, OK),
// down a label printed to PDF by the print program; each is read back from the rasterised page by
// an independent reader: zxing-cpp, zbar, or for Standard 2 of 5, MSI and POSTNET, which no
// installed library decodes, the test's own readers of bar widths and heights.
#include "BarWidthReaders.h"
#include "BarcodeDialogFixture.h"
#include "BarcodeTestSupport.h"
#include "PrintedLabel.h"
#include "database/widgets/FlexGrid.h"
#include "document/clsDocumentSettings.h"
#include "document/modClasses.h"
#include "lwdesigner/dialogs/barcodes/frmUccAIData.h"
#include "lwdesigner/dialogs/barcodes/frmUccAIList.h"
#include "lwdesigner/dialogs/barcodes/ucUcc128Grid.h"
#include "lwdesigner/dialogs/objects/modPropertyOpeners.h"
#include "lwdesigner/docwindow/modChangeRecords.h"
#include "objects/clsVariableData.h"
#include "samples/modSampleDocuments.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

namespace {
using barcodetest::BarcodeDialogFixture;
using ZXing::BarcodeFormat;

enum class Reader { Zxing, ZxingWithAddOn, Zbar, Industrial2of5, Msi, Postnet };

struct Made {
    int codeType;
    const char *typed;
    Reader reader;
    const char *read; // what the reader gives
    BarcodeFormat format = BarcodeFormat::None;
    int addOn = 0; // the UPC/EAN EXT list's entry: none, 2 or 5 digits
    bool uncheckCheckDigit = false;
    bool extended = false;
    bool startStop = false;
    const char *zbarType = nullptr; // zbar reads it too, as this type
    const char *identifier = nullptr;
};

// The UCC/EAN-128 elements, each entered through the element dialog: the identifier picked in the
// identifiers' list, the decimal digit and the data typed (without the check digit the dialog
// works out).
struct Element {
    const char *ai; // as the list shows it
    const char *digit;
    const char *data;
};
const Element kElements[] = {
    {"01", "", "0950110153000"}, {"310y", "3", "001250"}, {"10", "", "ABC123"}, {"21", "", "S42"}};
const char kUccTyped[] = "(01)09501101530003(3103)001250(10)ABC123(21)S42";
const char kGs1[] = "0109501101530003310300125010ABC123\x1d"
                    "21S42";

// clang-format off
const Made kMade[] = {
    {0,  "01234567890",      Reader::Zxing, "012345678905", BarcodeFormat::UPCA},
    {0,  "0123456789052495", Reader::ZxingWithAddOn, "012345678905 52495", BarcodeFormat::UPCA, 2},
    {1,  "123456789",        Reader::Postnet, "1234567895"},
    {2,  "400638133393",     Reader::Zxing, "4006381333931", BarcodeFormat::EAN13},
    {2,  "40063813339312",   Reader::ZxingWithAddOn, "4006381333931 12", BarcodeFormat::EAN13, 1},
    {3,  "3-16-148410",      Reader::Zxing, "9783161484100", BarcodeFormat::EAN13},
    {4,  "0317-847-00",      Reader::Zxing, "9770317847001", BarcodeFormat::EAN13},
    {5,  "ABC-123",          Reader::Zxing, "ABC-123", BarcodeFormat::Code39},
    {6,  "52495",            Reader::Zbar, "52495", BarcodeFormat::None, 0, false, false, false, "EAN-5"},
    {7,  "12",               Reader::Zbar, "12", BarcodeFormat::None, 0, false, false, false, "EAN-2"},
    {8,  "Abc123",           Reader::Zxing, "Abc123", BarcodeFormat::Code128, 0, false, false, false, "CODE-128"},
    {9,  "123456",           Reader::Industrial2of5, "1234565"},
    {10, "123456",           Reader::Zxing, "123456", BarcodeFormat::ITF, 0, true},
    {11, "1234",             Reader::Zxing, "A1234D", BarcodeFormat::Codabar, 0, false, false, true},
    {12, kUccTyped,          Reader::Zxing, kGs1, BarcodeFormat::Code128, 0, false, false, false, "CODE-128", "]C1"},
    {13, "1200000345",       Reader::Zxing, "01234505", BarcodeFormat::UPCE},
    {14, "Ab+12",            Reader::Zxing, "Ab+12", BarcodeFormat::Code39, 0, false, true},
    {15, "ABC-123",          Reader::Zxing, "ABC-123", BarcodeFormat::Code93},
    {16, "123456",           Reader::Msi, "1234566"},
    {17, "1234567",          Reader::Zxing, "12345670", BarcodeFormat::EAN8},
    {18, "Ab+12",            Reader::Zxing, "Ab+12", BarcodeFormat::Code93},
};
// clang-format on

// The main symbol and the add-on after it, as zxing-cpp gives them when it must find both.
QString readWithAddOn(const QImage &picture, BarcodeFormat format) {
    const ZXing::ImageView view(picture.constBits(), picture.width(), picture.height(),
                                ZXing::ImageFormat::Lum, int(picture.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryDownscale(false);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

QString read(const Made &m, const QImage &picture) {
    switch (m.reader) {
    case Reader::Zxing:
        return bctest::readWithZxing(picture, int(m.format), m.extended, m.startStop);
    case Reader::ZxingWithAddOn:
        return readWithAddOn(picture, m.format);
    case Reader::Industrial2of5:
        return widthreader::readIndustrial2of5(widthreader::barRuns(picture));
    case Reader::Msi:
        return widthreader::readMsi(widthreader::barRuns(picture));
    case Reader::Postnet:
        return widthreader::readPostnet(picture);
    case Reader::Zbar:
        break;
    }
    return {};
}

// Two columns of barcodes down a Letter page, at 300 pixels an inch.
constexpr int kDpi = 300;
constexpr int kRows = 11, kColumnWidth = 4000, kFirstLeft = 300, kFirstTop = 300, kPitch = 900,
              kHeight = 500;

int pixels(int mils) {
    return mils * kDpi / 1000;
}
int leftOf(int i) {
    return kFirstLeft + i / kRows * kColumnWidth;
}
int topOf(int i) {
    return kFirstTop + i % kRows * kPitch;
}
bool offersAddOn(int codeType) {
    return codeType == 0 || codeType == 2 || codeType == 3 || codeType == 4 || codeType == 13 ||
           codeType == 17;
}

class PrintedBarcodes : public BarcodeDialogFixture {
protected:
    // Enters the elements in the barcode dialog's grid as a user does: Enter puts the Modify
    // button over the first row's element, which opens the element dialog; Tab goes on to the
    // row's operator list, where AND adds the next row and Tab goes on to its element, and END
    // closes the data.
    void enterElements(QDialog &d) {
        auto *ucc = d.findChild<ucUcc128Grid *>();
        ASSERT_TRUE(ucc);
        QPushButton *modify = ucc->ui.cmdUcc128ModifyData;
        QComboBox *operators = ucc->ui.cboLogicalOperator;
        ucc->ui.msgUcc128Data->setRow(1);
        ucc->ui.msgUcc128Data->setCol(0);
        QTest::keyClick(ucc->ui.msgUcc128Data, Qt::Key_Return);
        for (const Element &e : kElements) {
            answer([this, e](QDialog &dialog) {
                auto &element = static_cast<frmUccAIData &>(dialog);
                answer([e](QDialog &listDialog) {
                    auto &list = static_cast<frmUccAIList &>(listDialog);
                    for (int row = 1; row < list.ui.msgAI->rows(); ++row)
                        if (list.ui.msgAI->textMatrix(row, 0) == e.ai) list.ui.msgAI->setRow(row);
                    QTest::mouseClick(list.ui.cmdOk, Qt::LeftButton);
                });
                QTest::mouseClick(element.ui.cmdAIBrowse, Qt::LeftButton);
                if (*e.digit) {
                    element.ui.txtLotOrDecimal->selectAll();
                    QTest::keyClicks(element.ui.txtLotOrDecimal, e.digit);
                }
                QLineEdit *box = element.ui.ucftUcc128->findChild<QLineEdit *>();
                box->clear();
                QTest::keyClicks(box, e.data);
                QTest::mouseClick(element.ui.cmdOK, Qt::LeftButton);
            });
            ASSERT_TRUE(modify->isVisible());
            QTest::mouseClick(modify, Qt::LeftButton);
            QTest::keyClick(modify, Qt::Key_Tab);
            ASSERT_TRUE(operators->isVisible());
            const bool last = &e == &kElements[std::size(kElements) - 1];
            const int chosen = operators->findText(last ? "END" : "AND");
            operators->setCurrentIndex(chosen);
            emit operators->activated(chosen);
            if (!last) QTest::keyClick(operators, Qt::Key_Tab);
        }
    }
};

TEST_F(PrintedBarcodes, EveryMadeSymbologyPrintsAndReadsBackToItsData) {
    const int count = int(std::size(kMade));
    ASSERT_LE(count, 2 * kRows);
    document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(8500, 11000), QString());
    ASSERT_TRUE(document);
    document->getDocumentSettings()->setDisplayUnit(0); // mils

    std::vector<QRect> boxes; // of the barcodes, in mils
    for (int i = 0; i < count; ++i) {
        const Made &m = kMade[i];
        SCOPED_TRACE(testing::Message() << "code type " << m.codeType << ", " << m.typed);
        auto object = modClasses::createObject(7);
        barcodeOf(object)->setLeft(leftOf(i));
        barcodeOf(object)->setTop(topOf(i));
        barcodeOf(object)->setHeight(kHeight);
        answer([&](QDialog &d) {
            pickSymbology(d, m.codeType);
            // The add-on picked last is offered again: chosen on every symbology that has one.
            if (offersAddOn(m.codeType)) {
                auto *addOn = d.findChild<QComboBox *>("cboEan13Ext");
                addOn->setCurrentIndex(m.addOn);
                emit addOn->activated(m.addOn);
            }
            if (m.codeType == 12)
                enterElements(d);
            else
                typeFixed(d, m.codeType, QString::fromLatin1(m.typed));
            if (m.uncheckCheckDigit) d.findChild<QCheckBox *>("chkIncludeCheckDigit")->click();
            dialogtest::click(d, "cmdOk");
        });
        ASSERT_TRUE(modPropertyOpeners::insertObject(document, object,
                                                     modChangeRecords::propertyDialogRecords()));
        EXPECT_TRUE(messages->shown().empty());
        const auto barcode = barcodeOf(object);
        EXPECT_EQ(barcode->getCodeType(), m.codeType);
        EXPECT_EQ(barcode->getProperties().getEan13Ext(), m.addOn);
        if (m.codeType == 12) {
            // Each element through its dialog and the identifiers' list, check digit added.
            EXPECT_EQ(barcode->getVariableData()->getFixedInputData().toStdString(), kUccTyped);
            EXPECT_EQ(runner->shownDialogs().count("frmUccAIData"), int(std::size(kElements)));
            EXPECT_EQ(runner->shownDialogs().count("frmUccAIList"), int(std::size(kElements)));
        }
        boxes.emplace_back(barcode->getLeft(), barcode->getTop(), barcode->getWidth(),
                           barcode->getHeight());
    }

    const QImage page = printtest::printFirstPage(document, folder, kDpi);
    ASSERT_FALSE(page.isNull());
    // For review: the printed label, with LW_SCREENSHOT_DIR set (tools/screenshots).
    if (const QString keep = qEnvironmentVariable("LW_SCREENSHOT_DIR"); !keep.isEmpty())
        page.save(keep + "/barcodes-printed.png");

    for (int i = 0; i < count; ++i) {
        const Made &m = kMade[i];
        SCOPED_TRACE(testing::Message() << "code type " << m.codeType << ", " << m.typed);
        // The barcode's own box on the page, with a quiet zone around it.
        const QRect box = boxes[size_t(i)].adjusted(-250, -100, 250, 100);
        const QImage band = page.copy(pixels(box.left()), pixels(box.top()), pixels(box.width()),
                                      pixels(box.height()));
        if (m.reader != Reader::Zbar) {
            std::string identifier;
            if (m.identifier) {
                EXPECT_EQ(
                    bctest::readWithZxing(band, int(m.format), false, false, false, &identifier)
                        .toStdString(),
                    m.read);
                EXPECT_EQ(identifier, m.identifier);
            } else {
                EXPECT_EQ(read(m, band).toStdString(), m.read);
            }
        }
        if (m.zbarType) {
            std::vector<std::string> found;
            for (const auto &symbol : bctest::readWithZbar(band))
                found.push_back(symbol.type + ":" + symbol.data.toStdString());
            EXPECT_EQ(found, std::vector<std::string>{std::string(m.zbarType) + ":" + m.read});
        }
    }
}
} // namespace
