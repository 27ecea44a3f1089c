/*
 * Prepares the surroundings in which shape objects are drawn and reads back what they drew. The
 * fixture registers the classes and installs a scripted message service before each test, then
 * removes the service afterwards. A canvas pairs a bitmap scaled in mils with a drawing context,
 * so tests draw through the context and probe pixels by mil position. The recording printer
 * installs itself in global hooks while it lives; makeThermal then turns a canvas context into a
 * print context, and drawing calls that reach the printer become text lines instead of pixels.
 */
#include "ShapeTestSupport.h"

#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modVariableDataClasses.h"

#include <QPainter>

namespace shapetest {

void ShapeTest::SetUp() {
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modVariableDataClasses::registerVariableDataClasses();
    modLabelObjectClasses::registerLabelObjectClasses();
    // The service is created anew for each test, so shownMessages never contains texts of an
    // earlier one. The fixture keeps its own reference to read them from.
    messages = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(messages);
}

void ShapeTest::TearDown() {
    // The service is global; left in place, it would go on answering for tests that do not use
    // this fixture.
    ui::setMessageService(nullptr);
}

QStringList ShapeTest::shownMessages() const {
    QStringList texts;
    for (const auto &shown : messages->shown()) texts << shown.text;
    return texts;
}

// Dividing by 1000.0 keeps the fraction for rounding: 2700 mils at 96 dpi is 259.2 and gives 259
// pixels.
Canvas::Canvas(int dpi, int widthMils, int heightMils)
    : picture(std::make_shared<devices::PictureBox>(int(std::lround(widthMils * dpi / 1000.0)),
                                                    int(std::lround(heightMils * dpi / 1000.0)),
                                                    dpi)) {
    picture->setBackColor(0xFFFFFF);
    // From here on pixelX and pixelY convert from mils, which the probing functions below depend
    // on.
    picture->setUserScale(0, 0, widthMils, heightMils);
    context.getDeviceInfo()->setDrawDevice(0, picture);
}

QRgb Canvas::colorAt(int32_t xMils, int32_t yMils) const {
    // The result is 0xRRGGBB, so an object colour of 0x0000FF, red, reads back as 0xFF0000. There
    // is no bounds check here, so the point must lie on the picture.
    return picture->picture().pixel(picture->pixelX(xMils), picture->pixelY(yMils)) & 0xFFFFFF;
}

bool Canvas::hasColorNear(int32_t xMils, int32_t yMils, QRgb color) const {
    const QImage image = picture->picture();
    const int px = picture->pixelX(xMils), py = picture->pixelY(yMils);
    // At the border some neighbours fall outside, for example column -1 for mil 0; valid() skips
    // them.
    for (int y = py - 1; y <= py + 1; ++y)
        for (int x = px - 1; x <= px + 1; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == color) return true;
    return false;
}

bool Canvas::isInkedNear(int32_t xMils, int32_t yMils) const {
    const QImage image = picture->picture();
    const int px = picture->pixelX(xMils), py = picture->pixelY(yMils);
    // This is the same search as hasColorNear, but any colour other than white is enough.
    for (int y = py - 1; y <= py + 1; ++y)
        for (int x = px - 1; x <= px + 1; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
}

RecordingThermalPrinter::RecordingThermalPrinter() : m_documentToken(std::make_shared<int>(0)) {
    modThermalDrawing::install(this);
    // The document is only a token: the query never looks into it.
    const void *token = m_documentToken.get();
    // The lambda compares addresses only and holds a plain pointer to the token, so it must be
    // removed before the token goes. The token's document is reported as 6, any other as 8.
    clsDrawContext::setPrinterTypeOfDocument(
        [token](const clsDocument &document) { return &document == token ? 6 : 8; });
}

RecordingThermalPrinter::~RecordingThermalPrinter() {
    // Both hooks go back to null, not to their earlier values, so the lifetimes of two recorders
    // must not overlap.
    modThermalDrawing::install(nullptr);
    clsDrawContext::setPrinterTypeOfDocument(nullptr);
}

void RecordingThermalPrinter::makeThermal(clsDrawContext &context) const {
    // The device is fetched first and then set again under type 1, so the output still lands on
    // the canvas picture and can be probed. The context therefore needs a draw device beforehand.
    const auto picture = context.getDeviceInfo()->getDrawDevice();
    context.getDeviceInfo()->setDrawDevice(1, picture);
    context.setDrawMode(1);
    // The aliasing constructor shares ownership of the int while showing its address as a
    // document. The context keeps the token alive, and no clsDocument destructor ever runs, but
    // the pointer must not be dereferenced.
    context.setDocument(std::shared_ptr<clsDocument>(
        m_documentToken, reinterpret_cast<clsDocument *>(m_documentToken.get())));
}

bool RecordingThermalPrinter::drawLine(clsDrawContext *, int32_t x1, int32_t y1, int32_t x2,
                                       int32_t y2, int32_t thickness) {
    // Each entry records its arguments in order, separated by blanks, and returns true. Tests
    // compare these strings, so the format is part of the contract.
    calls << QStringLiteral("line %1 %2 %3 %4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(thickness);
    return true;
}

bool RecordingThermalPrinter::drawRectangle(clsDrawContext *, int32_t x1, int32_t y1, int32_t x2,
                                            int32_t y2, double thickness) {
    // The thickness is a double here and is written in its short form: 20.0 becomes "20", 12.5
    // becomes "12.5".
    calls << QStringLiteral("box %1 %2 %3 %4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(thickness);
    return true;
}

bool RecordingThermalPrinter::fillRectangle(clsDrawContext *, int32_t x1, int32_t y1, int32_t x2,
                                            int32_t y2) {
    calls << QStringLiteral("fill %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
    return true;
}

bool RecordingThermalPrinter::drawText(clsDrawContext *, ITextLayout *, const QString &, int32_t,
                                       int32_t, int32_t, int32_t) {
    calls << QStringLiteral("text");
    return true;
}

bool RecordingThermalPrinter::drawImage(clsDrawContext *, const QImage &picture, int32_t x,
                                        int32_t y, int32_t width, int32_t height, bool keepAspect) {
    calls << QStringLiteral("image %1 %2 %3 %4 %5")
                 .arg(x)
                 .arg(y)
                 .arg(width)
                 .arg(height)
                 .arg(keepAspect ? "keep" : "stretch");
    // Only the latest picture is kept, while calls lists them all.
    lastPicture = picture;
    return true;
}

bool RecordingThermalPrinter::drawBarcode(clsDrawContext *, ILabelObject *) {
    calls << QStringLiteral("barcode");
    return true;
}

bool RecordingThermalPrinter::drawBarcode2d(clsDrawContext *, ILabelObject *) {
    calls << QStringLiteral("barcode2d");
    return true;
}

QImage quarterPicture(int widthPx, int heightPx) {
    QImage image(widthPx, heightPx, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // For odd sizes the right and lower parts take the extra pixel: a width of 41 splits into 20
    // and 21.
    const int w = widthPx / 2, h = heightPx / 2;
    p.fillRect(0, 0, w, h, QColor(255, 0, 0));
    p.fillRect(w, 0, widthPx - w, h, QColor(0, 255, 0));
    p.fillRect(0, h, w, heightPx - h, QColor(0, 0, 255));
    return image;
}

} // namespace shapetest
