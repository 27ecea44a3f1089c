// Any text read as a barcode record or a 2D barcode record, and any data drawn by a barcode of any
// code type, turn and add-on and by a 2D barcode of either symbology in either sizing mode:
// reading, sizing, refining, encoding and drawing must never crash or overflow, whatever sizes,
// ratios, grids and code types a file holds.
#include "barcode/modBarcode.h"
#include "barcode/modBarcode2dPdf417.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "barcode/object/modBarcodeClasses.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsVariableData.h"
#include "objects/modVariableDataClasses.h"
#include "platform/codepage/Cp1252.h"
#include "platform/devices/PictureBox.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

namespace {
void drawAndAsk(clsBarcode &barcode, devices::PictureBox *picture) {
    const QString data = barcode.getStaticData();
    barcode.getRefinedData(data);
    barcode.getFormattedData(data, QStringLiteral("-"));
    barcode.getCheckDigit(data);
    barcode.getBoundingBox();
    barcode.writeObject();
    clsDrawContext context;
    context.setDrawMode(1);
    context.getDeviceInfo()->setDrawDevice(
        0, std::shared_ptr<devices::PictureBox>(picture, [](devices::PictureBox *) {}));
    barcode.draw(&context);
}
void drawAndAsk(clsBarcode2d &barcode, devices::PictureBox *picture) {
    const QString data = barcode.getStaticData();
    barcode.getModuleRows(data);
    barcode.getBoundingBox();
    barcode.getErrorMessage();
    clsBarcode2d copy;
    copy.assignObject(barcode);
    copy.readObject(barcode.writeObject());
    clsDrawContext context;
    context.setDrawMode(barcode.getCodeType() & 1);
    context.getDeviceInfo()->setDrawDevice(
        0, std::shared_ptr<devices::PictureBox>(picture, [](devices::PictureBox *) {}));
    barcode.draw(&context);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto *made = new QGuiApplication(argc, argv);
        modClassFactory::registerFoundationClasses();
        modGraphicsClasses::registerGraphicsClasses();
        modDocumentClasses::registerDocumentClasses();
        modVariableDataClasses::registerVariableDataClasses();
        modBarcodeClasses::registerBarcodeClasses();
        modColor::initializeReservedColors();
        modBarcode::initializeBarcodeEncodingTables();
        modBarcode2dPdf417::initializePdf417EccEncodingTables();
        return made;
    }();
    (void)app;
    static devices::PictureBox picture(240, 120, 96);
    picture.setUserScale(0, 0, 2500, 1250);
    if (size < 3) return 0;
    const QString text =
        cp1252::toUnicode(QByteArray(reinterpret_cast<const char *>(bytes + 3), int(size - 3)));

    // The text as a barcode's record (any file may hold it).
    clsBarcode read;
    read.readObject(text);
    drawAndAsk(read, &picture);

    // The text as the data of a barcode of the code type the first byte gives.
    clsBarcode barcode;
    barcode.setCodeType(bytes[0] % 21);
    auto properties = barcode.getBarcodeProperties();
    properties->setAngle(90.0 * (bytes[1] % 5));
    properties->setEan13Ext(bytes[1] / 5 % 3);
    properties->setBarRatio(bytes[2] / 16.0);
    properties->setBarWidthOption(bytes[2] % 2);
    properties->getHRTextProperties().setTextDisplayed(bytes[1] & 0x80);
    barcode.getVariableData()->setFixedInputData(text);
    barcode.reshape(10, 10, int32_t(bytes[2]) * 20, 400);
    drawAndAsk(barcode, &picture);

    // The text as a 2D barcode's record, and as the data of a 2D barcode the bytes set up.
    clsBarcode2d read2d;
    read2d.readObject(text);
    drawAndAsk(read2d, &picture);
    clsBarcode2d barcode2d;
    barcode2d.setCodeType(bytes[0] % 3);
    barcode2d.setAngle(90.0 * (bytes[1] % 5));
    barcode2d.setDimensionsSpecificationOption(bytes[1] / 5 % 2);
    barcode2d.setModuleWidth(bytes[2] % 40);
    barcode2d.setNumOfDataCodewordColsOption(bytes[1] / 10 % 2);
    barcode2d.setNumOfDataCodewordCols(bytes[2] / 8);
    barcode2d.setRowHeightInModules(bytes[0] / 3 % 12);
    barcode2d.getVariableData()->setFixedInputData(text);
    barcode2d.reshape(10, 10, int32_t(bytes[2]) * 20, int32_t(bytes[0]) * 10);
    drawAndAsk(barcode2d, &picture);
    return 0;
}
