// The linear barcode label object: footprint and geometry, sizing to the data, code-type
// changes, persistence in every file form, the property panel and where it draws.
#include "BarcodeObjectTestSupport.h"

#include "barcode/object/clsBarcodeCode128.h"
#include "document/clsObject.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modColor.h"
#include "objects/clsVariableData.h"
#include "objects/modDBRecords.h"
#include "platform/devices/PictureBox.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using botest::makeBarcode;

namespace {
struct BarcodeBox {
    int32_t x, y, width, height;
};
void expectBarcodeBox(const clsBoundingBox &b, const BarcodeBox &e, const char *what) {
    EXPECT_EQ(b.getX(), e.x) << what;
    EXPECT_EQ(b.getY(), e.y) << what;
    EXPECT_EQ(b.getWidth(), e.width) << what;
    EXPECT_EQ(b.getHeight(), e.height) << what;
}
} // namespace

TEST(Barcode, FootprintTurnsWithTheNearestQuarterTurn) {
    const std::pair<double, bool> angles[] = {{0, false},   {44, false}, {46, true},  {90, true},
                                              {180, false}, {270, true}, {314, true}, {316, false}};
    for (const auto &[angle, swapped] : angles) {
        auto barcode = makeBarcode(5, "ABC");
        barcode->setLeft(100);
        barcode->setTop(200);
        barcode->getBarcodeProperties()->setAngle(angle);
        const auto box = barcode->getBoundingBox();
        EXPECT_EQ(box->getWidth(), swapped ? 1000 : 1500) << angle;
        EXPECT_EQ(box->getHeight(), swapped ? 1500 : 1000) << angle;
        // The unrotated box never turns.
        EXPECT_EQ(barcode->getWidth(), 1500);
        EXPECT_EQ(barcode->getHeight(), 1000);
        EXPECT_EQ(barcode->isPointOnObject(100 + 1200, 210), !swapped) << angle;
    }
}

TEST(Barcode, ResizingATurnedFootprintWritesTheUnrotatedBoxBeforeFitting) {
    auto barcode = makeBarcode(8, "12345");
    barcode->getBarcodeProperties()->setAngle(90);
    barcode->resize(400, 2000);
    // Width runs along the symbol, so the footprint's height becomes the stored width.
    EXPECT_EQ(barcode->getWidth(), 2000);
    EXPECT_GE(barcode->getHeight(), 400);
    const auto box = barcode->getBoundingBox();
    EXPECT_EQ(box->getWidth(), barcode->getHeight());
    EXPECT_EQ(box->getHeight(), 2000);
}

TEST(Barcode, FixedWidthSnapsBackAndStretchKeepsAWiderBox) {
    auto fixed = makeBarcode(5, "A"); // '*A*' at ratio 3: 47 modules
    fixed->getBarcodeProperties()->setBarWidthOption(1);
    fixed->getBarcodeProperties()->setBarWidth(10);
    fixed->resize(3000, 5);
    EXPECT_EQ(fixed->getWidth(), 470);
    EXPECT_EQ(fixed->getHeight(), fixed->getMinimumHeight());
    const int32_t textHeight = fixed->getProperties().getHRTextProperties().computeTextHeight();
    EXPECT_GT(textHeight, 0);
    EXPECT_EQ(fixed->getMinimumHeight(), 20 + textHeight);

    // Ratio 2.5: a narrow element is two modules, so the fixed width is 85 x 10 / 2.
    fixed->getBarcodeProperties()->setBarRatio(2.5);
    fixed->fitSizeToData("A");
    EXPECT_EQ(fixed->getWidth(), 425);

    auto stretched = makeBarcode(5, "A");
    stretched->resize(20, 300);
    EXPECT_EQ(stretched->getWidth(), 47); // one mil a module at least
    stretched->resize(900, 300);
    EXPECT_EQ(stretched->getWidth(), 900);
}

TEST(Barcode, PostnetHasItsOwnFixedBox) {
    auto barcode = makeBarcode(1, "12345");
    EXPECT_FALSE(barcode->isResizable());
    barcode->resize(5000, 5000);
    EXPECT_EQ(barcode->getWidth(), 1415); // 32 bars: 20 x 32 + 25 x 31
    const int32_t textHeight = barcode->getProperties().getHRTextProperties().computeTextHeight();
    EXPECT_EQ(barcode->getHeight(), 135 + textHeight);
    barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    barcode->setProperty(11, {});
    EXPECT_EQ(barcode->getHeight(), 125);
    barcode->getVariableData()->setFixedInputData("12345-6789");
    barcode->setProperty(11, {});
    EXPECT_EQ(barcode->getWidth(), 2315);
}

TEST(Barcode, GeometryOperations) {
    auto barcode = makeBarcode(8, "1");
    barcode->reshape(100, 100, 1000, 500);
    // move never refits: a box below the minimum height stays as it is.
    barcode->setHeight(5);
    barcode->move(10, -20);
    expectBarcodeBox(*barcode->getBoundingBox(), {110, 80, 1000, 5}, "move");
    // reshape to the same size does not refit either.
    barcode->reshape(0, 0, 1000, 5);
    EXPECT_EQ(barcode->getHeight(), 5);
    // Dragging the right edge past the left one flips the box.
    barcode->reshape(1000, 1000, 1000, 500);
    barcode->modify(0, 0, -1500, 0);
    expectBarcodeBox(*barcode->getBoundingBox(), {499, 1000, 500, 500},
                     "modify past the left edge");
    barcode->rescale(0.5, 2.5);
    expectBarcodeBox(*barcode->getBoundingBox(), {250, 2500, 250, 1250}, "rescale halves to even");
}

TEST(Barcode, ACodeTypeChangeResetsWhatTheSymbologyDecidesOnly) {
    auto barcode = makeBarcode(5, "X");
    auto properties = barcode->getBarcodeProperties();
    clsHRTextProperties &hr = properties->getHRTextProperties();
    properties->setForeColor(0x0000FF);
    properties->setAngle(180);
    hr.setFontName("Courier New");
    barcode->includeCheckDigit(true);
    hr.setShowStartStopBit(true);
    hr.setTextAlignment(0);
    barcode->getVariableData()->setDataSource(clsVariableData::DatabaseSource);
    barcode->setCodeType(2);
    EXPECT_TRUE(barcode->isCheckDigitIncluded());
    EXPECT_TRUE(hr.getShowCheckdigit());
    EXPECT_FALSE(hr.getShowStartStopBit());
    EXPECT_EQ(hr.getTextStyle(), 1);
    EXPECT_EQ(hr.getTextPlacement(), 1);
    EXPECT_EQ(hr.getTextAlignment(), 1);
    EXPECT_EQ(barcode->getVariableData()->getDefaultData(), "000000000000");
    EXPECT_EQ(properties->getForeColor(), 0x0000FFu);
    EXPECT_EQ(properties->getAngle(), 180);
    EXPECT_EQ(hr.getFontName(), "Courier New");
    // A code type outside 0 to 18 keeps the symbology it had.
    barcode->setCodeType(40);
    EXPECT_EQ(barcode->getCodeType(), 40);
    EXPECT_EQ(barcode->getBarcodeIdentifier(), "EAN 13");
}

TEST(Barcode, WritesTheEffectiveCheckDigitAndReadsItsOwnRecord) {
    auto barcode = makeBarcode(16, "123"); // MSI: the check digit is not optional
    barcode->includeCheckDigit(false);
    barcode->reshape(100, 200, 1800, 700);
    const QString text = barcode->writeObject();
    EXPECT_TRUE(text.contains("<IncludeCheckDigit>True</IncludeCheckDigit>"));
    EXPECT_TRUE(text.startsWith("<Barcode>"));
    clsBarcode read;
    read.readObject(text);
    EXPECT_EQ(read.getCodeType(), 16);
    expectBarcodeBox(*read.getPhysicalBoundingBox(), {100, 200, 1800, 700}, "read box");
    EXPECT_EQ(read.getStaticData(), "123");
    EXPECT_EQ(read.writeObject(), text);

    // Code 128 keeps its code set in its own element.
    auto code128 = makeBarcode(8, "abc");
    std::dynamic_pointer_cast<clsBarcodeCode128>(code128->getBarcodeObject())->setCode128CodeSet(2);
    const QString saved = code128->writeObject();
    EXPECT_TRUE(saved.contains("<Code 128><Code128CodeSet>2</Code128CodeSet>"));
    clsBarcode again;
    again.readObject(saved);
    EXPECT_EQ(
        std::dynamic_pointer_cast<clsBarcodeCode128>(again.getBarcodeObject())->getCode128CodeSet(),
        2);
}

TEST(Barcode, OlderFilesReadTheirFormsAndUccDataGetsBrackets) {
    // The first file format: pound tags, the box as height|width|x|y, the angle in quarter turns.
    clsBarcode first;
    first.readObject("<#COORDI#>600|2000|100|50<##COORDI##><#BTYPE#>5<##BTYPE##>"
                     "<#BCD#>True<##BCD##><#BCRA#>1<##BCRA##>");
    EXPECT_EQ(first.getCodeType(), 5);
    expectBarcodeBox(*first.getPhysicalBoundingBox(), {100, 50, 2000, 600}, "first format");
    EXPECT_TRUE(first.isCheckDigitIncluded());
    EXPECT_EQ(first.getProperties().getAngle(), 90);

    const std::pair<const char *, const char *> ucc[] = {{"01-987", "(01)987"},
                                                         {"10-AB-12", "(10)AB-12"},
                                                         {"12345", "(12345)"},
                                                         {"(01)987", "(01)987"},
                                                         {"", "(00)"}};
    for (const auto &[stored, read] : ucc) {
        auto barcode = makeBarcode(12, stored);
        const QString text = barcode->writeObject();
        clsBarcode reread;
        reread.readObject(text);
        EXPECT_EQ(reread.getVariableData()->getFixedInputData(), read) << stored;
    }
    // Data of another source is left alone.
    auto serial = makeBarcode(12, "01-987");
    serial->getVariableData()->setDataSource(clsVariableData::SerialSource);
    clsBarcode reread;
    reread.readObject(serial->writeObject());
    EXPECT_EQ(reread.getVariableData()->getFixedInputData(), "01-987");
}

TEST(Barcode, TheHolderCreatesAndCopiesBarcodesOfObjectType7) {
    clsObject holder;
    auto barcode = makeBarcode(15, "HOLDER");
    barcode->reshape(10, 20, 900, 400);
    holder.setObjectData(7, barcode.get());
    ASSERT_TRUE(std::dynamic_pointer_cast<clsBarcode>(holder.getObjectData()));
    EXPECT_EQ(holder.getObjectIdentifier(), "barcode");
    clsObject read;
    read.readObject(holder.writeObject());
    const auto copy = std::dynamic_pointer_cast<clsBarcode>(read.getObjectData());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getCodeType(), 15);
    EXPECT_EQ(copy->getStaticData(), "HOLDER");
    EXPECT_EQ(copy->getWidth(), 900);
}

TEST(Barcode, PropertyPanelIds) {
    auto barcode = makeBarcode(5, "A");
    const int32_t fore = int32_t(barcode->getProperties().getForeColor());
    EXPECT_FALSE(barcode->setProperty(0, fore));
    EXPECT_TRUE(barcode->setProperty(0, 0x00FF00));
    EXPECT_EQ(barcode->getProperty(0).toInt(), 0x00FF00);
    EXPECT_TRUE(barcode->setProperty(5, 90.0));
    EXPECT_FALSE(barcode->setProperty(5, 90.0));
    EXPECT_TRUE(barcode->setProperty(6, 14.4f));
    EXPECT_EQ(barcode->getProperty(6).toFloat(), 14.0f);
    EXPECT_EQ(barcode->getProperty(8), QVariant(int32_t(0)));
    EXPECT_EQ(barcode->getProperty(10), QVariant(false));
    EXPECT_FALSE(barcode->setProperty(8, 1));
    barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    EXPECT_FALSE(barcode->isPropertyEditable(6));
    EXPECT_TRUE(barcode->isPropertyEditable(5));
    EXPECT_FALSE(barcode->isPropertyEditable(10)); // not serial
}

TEST(Barcode, EmptyOrUnencodableDataDrawsNothingNotEvenTheBackground) {
    for (const auto &[codeType, data] : std::vector<std::pair<int32_t, QString>>{
             {5, ""}, {5, "#!?"}, {12, "(99999)1"}, {13, "01234512340"}}) {
        auto barcode = makeBarcode(codeType, data);
        barcode->getBarcodeProperties()->setBackColor(0x0000FF);
        EXPECT_FALSE(botest::drawOnPicture(*barcode, 300).drawn)
            << codeType << " " << data.toStdString();
    }
    // With data the background is there; the reserved colour leaves it out.
    auto barcode = makeBarcode(5, "A");
    barcode->getBarcodeProperties()->setBackColor(0x0000FF);
    const QImage image = botest::drawOnPicture(*barcode, 300).image;
    EXPECT_EQ(image.pixelColor(int(310 * 0.3), int(310 * 0.3)), QColor(255, 0, 0));
    barcode->getBarcodeProperties()->setBackColor(modColor::reservedColor);
    const QImage clear = botest::drawOnPicture(*barcode, 300).image;
    EXPECT_EQ(clear.pixelColor(int(310 * 0.3), int(310 * 0.3)), QColor(Qt::white));
}

TEST(Barcode, AThermalPrinterGetsTheBarcodeInsteadOfADrawing) {
    botest::ThermalRecorder thermal;
    modThermalDrawing::install(&thermal);
    clsDrawContext::setPrinterTypeOfDocument([](const clsDocument &) { return 6; });
    // The document model lies above this library; only its presence counts here.
    int stand = 0;
    clsDrawContext context;
    context.setDocument(std::shared_ptr<clsDocument>(reinterpret_cast<clsDocument *>(&stand),
                                                     [](clsDocument *) {}));
    context.setDrawMode(1);
    auto printer = std::make_shared<devices::PictureBox>(200, 200, 203);
    context.getDeviceInfo()->setDrawDevice(1, printer);
    ASSERT_TRUE(context.isThermalPrinter());
    auto barcode = makeBarcode(5, "THERMAL");
    // Stretched over a box of one mil a module, which the printer's dots cannot hold: the
    // printer is not handed it, and the run is told why.
    barcode->setWidth(10);
    barcode->draw(&context);
    EXPECT_TRUE(thermal.barcodes.empty());
    const auto fault = context.takeDataFault();
    ASSERT_TRUE(fault.has_value());
    EXPECT_TRUE(fault->reason.startsWith("The barcode does not fit in its size: at 203 dpi"))
        << fault->reason.toStdString();
    // Modules of 10 mils, two dots each: the printer gets the barcode.
    barcode->getBarcodeProperties()->setBarWidthOption(1);
    barcode->getBarcodeProperties()->setBarWidth(10);
    barcode->setWidth(10);
    barcode->draw(&context);
    ASSERT_EQ(thermal.barcodes.size(), 1u);
    EXPECT_EQ(thermal.barcodes[0], barcode.get());
    EXPECT_GT(barcode->getWidth(), 10); // fitted to the data first
    EXPECT_FALSE(context.takeDataFault().has_value());
    EXPECT_EQ(printer->picture().pixelColor(100, 100), QColor(Qt::white));
    // Nothing is sent for data that draws nothing.
    barcode->getVariableData()->setFixedInputData("");
    barcode->draw(&context);
    EXPECT_EQ(thermal.barcodes.size(), 1u);
    modThermalDrawing::install(nullptr);
    clsDrawContext::setPrinterTypeOfDocument(nullptr);
}

TEST(Barcode, DesignViewWritesTheSourcesTokenOverTheSymbol) {
    auto barcode = makeBarcode(8, "12345678");
    auto data = barcode->getVariableData();
    data->setDataSource(clsVariableData::PromptedSource);
    data->getPromptedDataProperties()->setFieldName("Batch");
    data->setDefaultData("12345678");
    barcode->reshape(0, 0, 2000, 600);
    barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
    const auto drawIn = [&](int32_t mode) {
        auto picture = std::make_shared<devices::PictureBox>(2001, 601, 1000);
        picture->setUserScale(0.5, 0.5, 2001, 601);
        clsDrawContext context;
        context.setDrawMode(mode);
        context.getDeviceInfo()->setDrawDevice(0, picture);
        barcode->draw(&context);
        return picture->picture();
    };
    const QImage design = drawIn(0);
    const QImage print = drawIn(1);
    // The token stands on an opaque background in the middle; printing leaves the bars.
    EXPECT_NE(design, print);
    int differing = 0;
    for (int x = 0; x < 2001; ++x) differing += design.pixel(x, 300) != print.pixel(x, 300);
    EXPECT_GT(differing, 20);
    EXPECT_LT(differing, 1500);
}

TEST(Barcode, ItIsLinkedWithTheDatabaseThroughAFieldOfTheRecordsForPrinting) {
    class Records : public IDBRecords {
    public:
        bool doesFieldExist(const QString &name) const override { return name == "Name"; }
        QVariant getFieldValue(const QString &) const override { return {}; }
        std::shared_ptr<IDBField> getField(const QString &) const override { return nullptr; }
    };
    auto barcode = makeBarcode(8);
    auto data = barcode->getVariableData();
    data->setDataSource(clsVariableData::DatabaseSource);
    data->setDBText("<<Name>>");
    // The data layer's settings lie above this library; only their presence counts here.
    const int stand = 0;
    const auto *settings = reinterpret_cast<const clsDBSettings *>(&stand);
    EXPECT_FALSE(barcode->isLinkedWithDB(settings)); // no records without the data layer
    modDBRecords::setSettingsRecords(
        [](const clsDBSettings &) { return std::make_shared<Records>(); });
    EXPECT_TRUE(barcode->isLinkedWithDB(settings));
    EXPECT_FALSE(barcode->isLinkedWithDB(nullptr));
    data->setDBText("<<Other>>");
    EXPECT_FALSE(barcode->isLinkedWithDB(settings));
    EXPECT_TRUE(barcode->containsDBField("Other"));
    data->setDataSource(clsVariableData::FixedSource);
    data->setDBText("<<Name>>");
    EXPECT_FALSE(barcode->isLinkedWithDB(settings));
    modDBRecords::setSettingsRecords(nullptr);
}

TEST(Barcode, ADrawnBarcodeChangedAndDrawnAgainDrawsWhatANewOneDraws) {
    // The symbologies keep the bar stream they made last: a change of the data, the bar ratio,
    // the check digit or Code 128's code set must show in the next drawing all the same.
    struct Symbol {
        int32_t codeType;
        const char *data, *otherData;
    };
    // Code 39, 2 of 5 interleaved, Codabar, Code 93, MSI, Code 128, UCC/EAN-128.
    const Symbol symbols[] = {{5, "24680", "13579"},           {10, "24680", "13579"},
                              {11, "A24680B", "A13579B"},      {15, "24680", "13579"},
                              {16, "24680", "13579"},          {8, "2468", "1357"},
                              {12, "(10)ABC123", "(10)XYZ789"}};
    enum Change { Data, Ratio, CheckDigit, CodeSet };
    const auto apply = [](clsBarcode &b, Change change, const Symbol &symbol) {
        switch (change) {
        case Data:
            b.getVariableData()->setFixedInputData(symbol.otherData);
            break;
        case Ratio:
            b.getBarcodeProperties()->setBarRatio(2.0);
            break;
        case CheckDigit:
            b.includeCheckDigit(!b.isCheckDigitIncluded());
            break;
        case CodeSet:
            if (auto code128 = std::dynamic_pointer_cast<clsBarcodeCode128>(b.getBarcodeObject()))
                code128->setCode128CodeSet(2);
            break;
        }
    };
    for (const Symbol &symbol : symbols) {
        for (const Change change : {Data, Ratio, CheckDigit, CodeSet}) {
            SCOPED_TRACE(testing::Message()
                         << "code type " << symbol.codeType << ", change " << int(change));
            auto drawnBefore = makeBarcode(symbol.codeType, symbol.data);
            const QImage before = botest::drawOnPicture(*drawnBefore, 300).image;
            apply(*drawnBefore, change, symbol);
            auto fresh = makeBarcode(symbol.codeType, symbol.data);
            apply(*fresh, change, symbol);
            const QImage after = botest::drawOnPicture(*drawnBefore, 300).image;
            EXPECT_TRUE(after == botest::drawOnPicture(*fresh, 300).image);
            EXPECT_EQ(drawnBefore->getWidth(), fresh->getWidth());
            // The change shows, where it can (a fixed ratio, a check digit that is not
            // optional, a code set of another symbology).
            const bool noEffect =
                (change == Ratio && !fresh->isBarRatioAllowed()) ||
                (change == CheckDigit && !fresh->isCheckDigitOptional()) ||
                (change == CodeSet && symbol.codeType != 8 && symbol.codeType != 12);
            if (!noEffect) {
                EXPECT_FALSE(after == before);
            }
        }
    }
}

TEST(Barcode, SymbolsDrawnInAPictureOfGreysMatchThoseDrawnIn32Bits) {
    // A run of symbols, each drawn over the last with its readable text, in a picture held in
    // 8-bit greys and in one turned 32-bit first (the pixels written four bytes each); a symbol
    // in a colour turns the first one 32-bit on the way.
    struct Symbol {
        int32_t codeType;
        const char *data;
        int32_t foreColor;
    };
    const Symbol symbols[] = {
        {8, "Code 128: a-z 12", 0},
        {2, "590123412345", 0},
        {0, "03600029145", 0},
        {5, "CODE39 TEXT", 0},
        {10, "1234567890", 0},
        {15, "CODE 93", 0},
        {12, "(01)09501101530003(10)AB12", 0},
        {11, "A40156B", 0},
        {17, "9638507", 0},
        {16, "80523", 0},
        {8, "Couleur bleue", 0xC85A14},
        {2, "400638133393", 0},
    };
    const auto drawAll = [&](bool turnedFirst) {
        auto picture = std::make_shared<devices::PictureBox>(1200, 300, 300);
        picture->setUserScale(0, 0, 4000, 1000);
        if (turnedFirst) picture->dc().image();
        clsDrawContext context;
        context.setDrawMode(1);
        context.getDeviceInfo()->setDrawDevice(0, picture);
        std::vector<QImage> after;
        for (const Symbol &s : symbols) {
            auto barcode = makeBarcode(s.codeType, QString::fromUtf8(s.data));
            const auto properties = barcode->getBarcodeProperties();
            properties->setBarWidthOption(1);
            properties->setBarWidth(10);
            properties->setForeColor(s.foreColor);
            barcode->reshape(100, 100, 100, 600);
            barcode->draw(&context);
            after.push_back(picture->picture());
        }
        return after;
    };
    const auto count = [](const QImage &image, auto which) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += which(image.pixel(x, y));
        return n;
    };
    const std::vector<QImage> greys = drawAll(false), full = drawAll(true);
    ASSERT_EQ(greys.size(), full.size());
    for (size_t i = 0; i < greys.size(); ++i) {
        SCOPED_TRACE(symbols[i].data);
        EXPECT_EQ(greys[i].format(), QImage::Format_RGB32);
        EXPECT_TRUE(greys[i] == full[i]);
        EXPECT_GT(count(greys[i], [](QRgb p) { return qGray(p) < 128; }), 1000); // drawn
        // Blue bars in the picture from the blue symbol on, none before it.
        const int blue = count(greys[i], [](QRgb p) { return qBlue(p) > qRed(p) + 50; });
        if (i < 10) {
            EXPECT_EQ(blue, 0);
        } else if (i == 10) {
            EXPECT_GT(blue, 1000);
        }
    }
}
