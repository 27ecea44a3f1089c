// Any text read as a barcode record, and any data drawn by a barcode of any code type, turn and
// add-on: reading, sizing, refining and drawing must never crash or overflow, whatever sizes,
// ratios and code types a file holds.
#include "barcode/modBarcode.h"
#include "barcode/object/clsBarcode.h"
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
    return 0;
}
