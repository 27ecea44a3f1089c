/*
 * Builds barcodes, draws them into pictures in memory and measures the result, so that suites can
 * check pixels without a printer. The global environment registers the classes and loads the
 * tables before the first test runs. A typical path is makeBarcode, then useModulePixels to fix
 * the module width, then drawOnPicture, whose image goes to barRuns or a symbol reader. Drawing
 * resizes and moves the barcode itself, so a bounding box read afterwards is the one that was
 * drawn.
 */
#include "BarcodeObjectTestSupport.h"

#include "barcode/modBarcode.h"
#include "barcode/modBarcode2dPdf417.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsVariableData.h"
#include "objects/modVariableDataClasses.h"
#include "platform/devices/PictureBox.h"

#include <cmath>
#include <gtest/gtest.h>

namespace botest {
namespace {
// The library as start-up leaves it: classes registered, reserved colours set, the
// application-identifier table of the Data folder loaded.
class BarcodeObjectEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A failed ASSERT leaves SetUp at once, so the later steps do not run on a half-prepared
        // library.
        ASSERT_TRUE(modFilePaths::prepareDataFolder());
        modClassFactory::registerFoundationClasses();
        modGraphicsClasses::registerGraphicsClasses();
        modDocumentClasses::registerDocumentClasses();
        modVariableDataClasses::registerVariableDataClasses();
        modBarcodeClasses::registerBarcodeClasses();
        modColor::initializeReservedColors();
        ASSERT_TRUE(modBarcode2dPdf417::initializePdf417EccEncodingTables());
        ASSERT_TRUE(modMisc::createUccAIDB());
    }
    void TearDown() override { modMisc::releaseUccAIDB(); }
};
// Registered while statics are initialised, before RUN_ALL_TESTS can start. GoogleTest owns the
// environment and deletes it, so nothing here may.
const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new BarcodeObjectEnvironment);
} // namespace

std::unique_ptr<clsBarcode> makeBarcode(int32_t codeType, const QString &data) {
    auto barcode = std::make_unique<clsBarcode>();
    barcode->setCodeType(codeType);
    barcode->getVariableData()->setFixedInputData(data);
    return barcode;
}

Drawing drawOnPicture(clsBarcode &barcode, int dpi, int32_t quietZone) {
    const QString data = barcode.getStaticData();
    barcode.fitSizeToData(data);
    barcode.setLeft(quietZone);
    barcode.setTop(quietZone);
    const auto footprint = barcode.getBoundingBox();
    const double widthMils = footprint->getWidth() + 2.0 * quietZone;
    const double heightMils = footprint->getHeight() + 2.0 * quietZone;
    // Rounded up so that the far quiet zone is not cut: 1600 mils at 203 dpi are 324.8 pixels,
    // giving 325.
    const int w = int(std::ceil(widthMils * dpi / 1000));
    const int h = int(std::ceil(heightMils * dpi / 1000));
    auto picture = std::make_shared<devices::PictureBox>(w, h, dpi);
    // The scale comes from the rounded pixel count, not from widthMils: 325 pixels at 203 dpi span
    // about 1601 mils. Scaling them to 1600 would stretch every mil slightly and shift the module
    // edges.
    picture->setUserScale(0, 0, w * 1000.0 / dpi, h * 1000.0 / dpi);
    clsDrawContext context;
    context.setDrawMode(1);
    context.getDeviceInfo()->setDrawDevice(0, picture);
    barcode.draw(&context);
    Drawing drawing;
    drawing.image = picture->picture();
    const QImage gray = drawing.image.convertToFormat(QImage::Format_Grayscale8);
    // The break leaves only the row, so the outer condition has to test `drawn` as well. Any value
    // below 255 counts, however faint.
    for (int y = 0; y < gray.height() && !drawing.drawn; ++y)
        for (int x = 0; x < gray.width(); ++x)
            if (gray.constScanLine(y)[x] < 255) {
                drawing.drawn = true;
                break;
            }
    return drawing;
}

Drawing drawOnPicture(clsBarcode2d &barcode, int dpi, clsDrawContext &context, int32_t margin) {
    // The size depends on the data the context yields for the current label, so the bounds are
    // fitted before the box is read and the picture made.
    barcode.adjustBounds(barcode.getVariableData()->getData(context));
    barcode.setLeft(margin);
    barcode.setTop(margin);
    const auto box = barcode.getBoundingBox();
    const int w = int(std::ceil((box->getWidth() + 2.0 * margin) * dpi / 1000));
    const int h = int(std::ceil((box->getHeight() + 2.0 * margin) * dpi / 1000));
    auto picture = std::make_shared<devices::PictureBox>(w, h, dpi);
    picture->setUserScale(0, 0, w * 1000.0 / dpi, h * 1000.0 / dpi);
    context.getDeviceInfo()->setDrawDevice(0, picture);
    barcode.draw(&context);
    // The context belongs to the caller and outlives this call, so the picture is taken off it
    // again. The other overload has a local context and needs no such step.
    context.getDeviceInfo()->setDrawDevice(0, nullptr);
    Drawing drawing;
    drawing.image = picture->picture();
    const QImage gray = drawing.image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height() && !drawing.drawn; ++y)
        for (int x = 0; x < gray.width(); ++x)
            if (gray.constScanLine(y)[x] < 255) {
                drawing.drawn = true;
                break;
            }
    return drawing;
}

void useModulePixels(clsBarcode &barcode, int dpi, int pixels) {
    const auto properties = barcode.getBarcodeProperties();
    // Symbologies without a bar ratio keep 1/1, so their narrow bar is a single module.
    int32_t numerator = 1, denominator = 1;
    if (barcode.isBarRatioAllowed())
        modBarcode::getBarRatioFraction(properties->getBarRatio(), numerator, denominator);
    // The fewest whole mils that hold the pixels: a module gets the pixels that fit in its mils.
    const double moduleMils = std::ceil(pixels * 1000.0 / dpi - 1e-9);
    properties->setBarWidthOption(1);
    // Two pixels at 203 dpi need 9.85 mils, so the module becomes 10, which holds 2.03 pixels and
    // draws as 2. With a denominator of 2 the stored width is 20. The setter caps widths at 200
    // mils, so large products would not give the pixels asked for.
    properties->setBarWidth(moduleMils * denominator);
}

std::vector<int> barRuns(const QImage &image, int orientation, double across) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const bool turned = orientation % 2 == 1;
    const int length = turned ? gray.height() : gray.width();
    // `across` is a fraction of the extent across the bars and must stay below 1, as 1 would index
    // just past the last row or column.
    const int line = int((turned ? gray.width() : gray.height()) * across);
    std::vector<bool> dark(length);
    for (int i = 0; i < length; ++i) {
        const int x = turned ? line : i, y = turned ? i : line;
        dark[i] = gray.constScanLine(y)[x] < 128;
    }
    // Trims the white margins. On an all-white line `first` reaches `length`, the loop below never
    // runs and the result is empty, which callers must check before using it.
    int first = 0, last = length - 1;
    while (first < length && !dark[first]) ++first;
    while (last > first && !dark[last]) --last;
    std::vector<int> runs;
    // Runs alternate from a dark one, so even indexes are bars and odd ones spaces: white, dark,
    // dark, white, dark, white gives 2, 1, 1. The `i > first` test also keeps back() from being
    // called on an empty vector.
    for (int i = first; i <= last; ++i) {
        if (i > first && dark[i] == dark[i - 1])
            ++runs.back();
        else
            runs.push_back(1);
    }
    return runs;
}

// Lines, rectangles, text and images share one counter: a test can see that something besides a
// barcode arrived, but not which kind.
bool ThermalRecorder::drawLine(clsDrawContext *, int32_t, int32_t, int32_t, int32_t, int32_t) {
    ++others;
    return true;
}
bool ThermalRecorder::drawRectangle(clsDrawContext *, int32_t, int32_t, int32_t, int32_t, double) {
    ++others;
    return true;
}
bool ThermalRecorder::fillRectangle(clsDrawContext *, int32_t, int32_t, int32_t, int32_t) {
    ++others;
    return true;
}
bool ThermalRecorder::drawText(clsDrawContext *, ITextLayout *, const QString &, int32_t, int32_t,
                               int32_t, int32_t) {
    ++others;
    return true;
}
bool ThermalRecorder::drawImage(clsDrawContext *, const QImage &, int32_t, int32_t, int32_t,
                                int32_t, bool) {
    ++others;
    return true;
}
// Keeps the bare pointer without owning it, so it may be followed only while the barcode lives.
bool ThermalRecorder::drawBarcode(clsDrawContext *, ILabelObject *barcode) {
    barcodes.push_back(barcode);
    return true;
}
bool ThermalRecorder::drawBarcode2d(clsDrawContext *, ILabelObject *barcode2d) {
    barcodes2d.push_back(barcode2d);
    return true;
}

// Digits are drawn one by one, so leading zeros occur and a count of 0 gives an empty string.
QString Random::digits(int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += QChar(u'0' + number(0, 9));
    return text;
}

// The alphabet must not be empty unless count is 0, since the upper bound would fall to -1, below
// the lower one. A character listed twice is drawn twice as often.
QString Random::from(const QString &alphabet, int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += alphabet.at(number(0, int(alphabet.size()) - 1));
    return text;
}
} // namespace botest
