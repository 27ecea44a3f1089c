#include "print/thermal/modEPL2.h"

#include "barcode/BarcodeText.h"
#include "barcode/IBarcode2dProperties.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "barcode/modBarcode.h"
#include "barcode/modBarcode2d.h"
#include "barcode/modBarcodeUcc128.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "barcode/object/clsBarcodeCode128.h"
#include "barcode/object/clsBarcodeProperties.h"
#include "barcode/object/clsBarcodeUpcE.h"
#include "barcode/object/clsHRTextProperties.h"
#include "barcode/object/modLinearSymbolDrawing.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modAngle.h"
#include "graphics/modColor.h"
#include "graphics/modPictureBox.h"
#include "objects/ITextLayout.h"
#include "objects/clsVariableData.h"
#include "platform/devices/PictureBox.h"
#include "platform/spooler/Printer.h"
#include "platform/vb/VbNumber.h"
#include "print/clsAdvancedPrinterSettings.h"
#include "print/clsPrinterSettings.h"
#include "print/modLBD.h"
#include "print/thermal/modThermal.h"
#include "print/thermal/modThermalDocument.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace modEPL2 {

namespace {
const QString kEndOfLine = QStringLiteral("\r\n");

// Rounds p / 1000 to the nearest whole number, ties to the even one.
int64_t divideBy1000HalfEven(int64_t p) {
    int64_t q = p / 1000, r = p % 1000;
    if (r < 0) r += 1000, q -= 1;
    if (r > 500 || (r == 500 && (q & 1))) ++q;
    return q;
}

// The largest bitmap sent or rendered: 64 Mi dots (a letter page at 600 DPI is 34 Mi). A larger
// one, which no label holds, would take gigabytes to render and is refused like an overflow.
constexpr int64_t kMaxBitmapDots = int64_t(64) * 1024 * 1024;

bool fitsBitmap(std::optional<int32_t> width, std::optional<int32_t> height) {
    return width && height && int64_t(std::max(*width, 0)) * std::max(*height, 0) <= kMaxBitmapDots;
}

int32_t atLeast(int32_t value, int32_t minimum) {
    return value < minimum ? minimum : value;
}

QString joined(std::initializer_list<int32_t> fields) {
    QString text;
    for (const int32_t f : fields) {
        if (!text.isEmpty()) text += u',';
        text += QString::number(f);
    }
    return text;
}

int32_t rawHandle(clsDrawContext *context) {
    return context ? context->getDeviceInfo()->getHPrinter() : 0;
}

// A command that could not be built because a length overflows: nothing is written and the
// job keeps note of it.
bool dropped(clsDrawContext *context) {
    modThermal::noteOverflow(rawHandle(context));
    return false;
}

bool write(clsDrawContext *context, const QString &command) {
    modThermal::writeRaw(rawHandle(context), command);
    return true;
}

// The special-character tags of barcode data replaced by the characters they name.
QString withSpecialCharacters(const QString &data) {
    return modStringHandler::fromCharCodeList(modStringHandler::toCharCodeList(data));
}

// A character the printer would read as the end of the command or as a control of its own
// (a record's CR LF followed by "P99" would print 99 copies): data holding one is never written
// inside a command.
bool holdsControlCharacter(const QString &data) {
    return std::any_of(data.begin(), data.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// Whether the printer's linear barcode command carries the data as the drawn symbol does. Never a
// character the printer would read as the end of the command or as a control of its own (a record's
// CR LF followed by "P99" would print 99 copies), nor one beyond ASCII (an extended code's tag,
// plain text in the linear symbologies, names one), nor a tag left in the data (a function
// character, a Full ASCII tag of one character), which the printer would encode character by
// character.
bool carriedByCommand(const QString &refined) {
    const QString data = withSpecialCharacters(refined);
    if (std::any_of(data.begin(), data.end(),
                    [](QChar c) { return c.unicode() < 0x20 || c.unicode() > 0x7E; }))
        return false;
    for (qsizetype i = data.indexOf(QLatin1String("[[")); i >= 0;
         i = data.indexOf(QLatin1String("[["), i + 1))
        if (!barcodeText::tagTextAt(data, i).isEmpty()) return false;
    return true;
}

// A picture box of exactly width x height dots at the printer's resolution on white, whose
// coordinates are the object's own mils: what is drawn into it has the printer's sharpness.
std::unique_ptr<devices::PictureBox> renderingBox(int32_t widthMils, int32_t heightMils,
                                                  int32_t dpi) {
    const auto w = milsToDots(widthMils, dpi), h = milsToDots(heightMils, dpi);
    if (!fitsBitmap(w, h) || *w <= 0 || *h <= 0) return nullptr;
    auto box = std::make_unique<devices::PictureBox>(*w, *h, dpi);
    box->setUserScale(0, 0, widthMils, heightMils);
    return box;
}

// Whether a colour of an object (red in its low byte) prints as the printer's dots.
bool printsDark(uint32_t color) {
    return qGray(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)) < 128;
}

// Whether a symbol of those colours is bars the printer's own command makes: dark on a light
// ground or none (the reserved colour).
bool printsAsCommandBars(uint32_t fore, int32_t back) {
    return printsDark(fore) && (back == modColor::reservedColor || !printsDark(uint32_t(back)));
}

// A picture of the dots a footprint (label mils) covers on the label at the printer's resolution,
// on white, whose coordinates are the label's mils on the label's grid of dots, as the picture of
// a whole label drawn for bitmap printing has them: what is drawn into it at its place takes the
// dots that picture gives it. The label's dot of its first dot is the origin.
struct FootprintPicture {
    std::unique_ptr<devices::PictureBox> box;
    QPoint origin;
    double milsPerDot = 0;
};
std::optional<FootprintPicture> footprintPicture(const clsBoundingBox &footprint, int32_t dpi) {
    if (dpi <= 0 ||
        !fitsBitmap(milsToDots(footprint.getWidth(), dpi), milsToDots(footprint.getHeight(), dpi)))
        return std::nullopt;
    FootprintPicture f;
    f.milsPerDot = 1000.0 / dpi;
    // The label's grid: a dot every milsPerDot from the label's corner.
    devices::PictureBox label(1, 1, dpi);
    label.setUserScale(0, 0, f.milsPerDot, f.milsPerDot);
    const double x = footprint.getXMin(), y = footprint.getYMin();
    const int64_t left = label.pixelX(x), top = label.pixelY(y);
    const int64_t right = int64_t(label.pixelX(x + footprint.getWidth() - 1)) + 1;
    const int64_t bottom = int64_t(label.pixelY(y + footprint.getHeight() - 1)) + 1;
    const int64_t width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0 || width * height > kMaxBitmapDots) return std::nullopt;
    f.origin = QPoint(int(left), int(top));
    f.box = std::make_unique<devices::PictureBox>(int(width), int(height), dpi);
    f.box->setUserScale(double(left) * f.milsPerDot, double(top) * f.milsPerDot,
                        double(width) * f.milsPerDot, double(height) * f.milsPerDot);
    return f;
}

} // namespace

// ---- Units and framing ----

std::optional<int32_t> milsToDots(int32_t mils, int32_t dpi) {
    int32_t product = 0;
    if (__builtin_mul_overflow(mils, dpi, &product)) return std::nullopt;
    return int32_t(divideBy1000HalfEven(product));
}

std::optional<int32_t> milsToDots(double mils, int32_t dpi) {
    const double dots = vb::roundHalfEven(mils * dpi / 1000.0);
    if (!std::isfinite(dots) || dots < std::numeric_limits<int32_t>::min() ||
        dots > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(dots);
}

int32_t getContextDPI(clsDrawContext *context) {
    if (!context) return modLBD::getPrinterDPI(nullptr);
    return modLBD::getPrinterDPI(
        std::dynamic_pointer_cast<spooler::Printer>(context->getDeviceInfo()->getPrinterObject()));
}

QString quoteData(const QString &data) {
    QString escaped = data;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

// ---- Job header and labels ----

QString getOptionsLine(const clsAdvancedPrinterSettings &settings) {
    QString options;
    if (settings.getLabelCutter() == 1)
        options += QStringLiteral("C1,");
    else if (settings.getLabelCutter() == 2)
        options += QStringLiteral("Cb,");
    if (settings.getThermalPrintMode() == 0) options += QStringLiteral("D,");
    if (settings.getTapToPrint()) options += QStringLiteral("L");
    if (options.endsWith(u',')) options.chop(1);
    if (options.isEmpty()) return {};
    return u'O' + options + kEndOfLine;
}

std::optional<QString> getLabelLengthLine(double pageHeight, int32_t dpi,
                                          const clsAdvancedPrinterSettings &settings) {
    if (settings.getThermalPageMode() == 1) return QStringLiteral("Q0,0") + kEndOfLine;
    const auto height = milsToDots(pageHeight, dpi);
    const auto gap = milsToDots(settings.getGapHeight(), dpi);
    if (!height || !gap) return std::nullopt;
    return u'Q' + joined({atLeast(*height, 0), atLeast(*gap, 0)}) + kEndOfLine;
}

std::optional<QString> getLabelWidthLine(double pageWidth, int32_t dpi) {
    const auto width = milsToDots(pageWidth, dpi);
    if (!width) return std::nullopt;
    return u'q' + QString::number(atLeast(*width, 0)) + kEndOfLine;
}

QString getSpeedLine(int32_t speed) {
    static const char *const kSpeeds[] = {"S0", "S3", "S6"};
    return (speed >= 0 && speed <= 2 ? QLatin1String(kSpeeds[speed]) : QString()) + kEndOfLine;
}

QString getDarknessLine(int32_t darkness) {
    static const char *const kDarkness[] = {"D0", "D7", "D15"};
    return (darkness >= 0 && darkness <= 2 ? QLatin1String(kDarkness[darkness]) : QString()) +
           kEndOfLine;
}

QString getOrientationLine(int32_t orientation) {
    return (orientation == 0 ? QStringLiteral("ZT") : QStringLiteral("ZB")) + kEndOfLine;
}

QString getTopOfFormBackupLine(bool on) {
    return on ? QStringLiteral("JF") + kEndOfLine : QString();
}

std::optional<QString> getJobHeader(double pageWidth, double pageHeight, int32_t dpi,
                                    const clsAdvancedPrinterSettings &settings) {
    const auto length = getLabelLengthLine(pageHeight, dpi, settings);
    const auto width = getLabelWidthLine(pageWidth, dpi);
    if (!length || !width) return std::nullopt;
    return kEndOfLine + getOptionsLine(settings) + *length + *width +
           getSpeedLine(settings.getPrintSpeed()) + getDarknessLine(settings.getPrintDarkness()) +
           getOrientationLine(settings.getPrintOrientation()) +
           getTopOfFormBackupLine(settings.getTopOfFormBackup());
}

bool sendJobHeader(clsDrawContext *context, int32_t handle) {
    const auto settings = modThermalDocument::getContextPrinterSettings(context);
    double width = 0, height = 0;
    if (!settings || !modThermalDocument::getContextPageSize(context, width, height)) return false;
    const auto advanced = settings->getAdvancedPrinterSettings();
    if (!advanced) return false;
    const auto header =
        getJobHeader(width, height, modLBD::getPrinterDPI(settings->getPrinterObject()), *advanced);
    if (!header) return false;
    modThermal::writeRaw(handle, *header);
    return true;
}

bool sendPageStart(int32_t handle) {
    modThermal::writeRaw(handle, QStringLiteral("GK\"*\"\r\nN\r\n"));
    return true;
}

bool sendPageEnd(clsDrawContext *context) {
    if (!context) return false;
    // A label is always printed at least once: the printer takes "P0" as no label at all.
    const int32_t copies = atLeast(context->getPrintContext()->getNumDuplicateCopies(), 1);
    return write(context, u'P' + QString::number(copies) + kEndOfLine);
}

bool sendJobEnd(int32_t) {
    return true;
}

int32_t setCopies(int32_t copies) {
    return copies;
}

// ---- Lines, boxes and bitmaps ----

std::optional<QString> getLineCommand(const char *letters, int32_t x1, int32_t y1, int32_t x2,
                                      int32_t y2, int32_t thickness, int32_t dpi) {
    const auto a = milsToDots(x1, dpi), b = milsToDots(y1, dpi), c = milsToDots(x2, dpi),
               d = milsToDots(y2, dpi), t = milsToDots(thickness, dpi);
    if (!a || !b || !c || !d || !t) return std::nullopt;
    return QLatin1String(letters) +
           joined(
               {atLeast(*a, 0), atLeast(*b, 0), atLeast(*t, 1), atLeast(*c, 0), atLeast(*d, 0)}) +
           kEndOfLine;
}

bool sendLine(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
              int32_t thickness) {
    const auto command = getLineCommand("LS", x1, y1, x2, y2, thickness, getContextDPI(context));
    return command ? write(context, *command) : dropped(context);
}

bool sendBox(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
             int32_t thickness) {
    const auto command = getLineCommand("X", x1, y1, x2, y2, thickness, getContextDPI(context));
    return command ? write(context, *command) : dropped(context);
}

std::optional<QString> getFilledBoxCommand(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                           int32_t dpi) {
    const auto a = milsToDots(std::min(x1, x2), dpi), b = milsToDots(std::min(y1, y2), dpi),
               c = milsToDots(std::max(x1, x2), dpi), d = milsToDots(std::max(y1, y2), dpi);
    if (!a || !b || !c || !d) return std::nullopt;
    // The corners in dots, as the outline's: the fill covers exactly what the outline frames.
    const int64_t left = std::max(*a, 0), top = std::max(*b, 0);
    const int64_t width = int64_t(*c) - left, height = int64_t(*d) - top;
    if (width <= 0 || height <= 0) return QString();
    return QStringLiteral("LO") +
           joined({int32_t(left), int32_t(top), int32_t(width), int32_t(height)}) + kEndOfLine;
}

bool sendFilledBox(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const auto command = getFilledBoxCommand(x1, y1, x2, y2, getContextDPI(context));
    if (!command) return dropped(context);
    return !command->isEmpty() && write(context, *command);
}

QByteArray getGraphicCommand(const QImage &picture, double x, double y, double width, double height,
                             int32_t dpi, const QSize &label) {
    const auto dx = milsToDots(x, dpi), dy = milsToDots(y, dpi), w = milsToDots(width, dpi),
               h = milsToDots(height, dpi);
    if (!dx || !dy || !fitsBitmap(w, h) || picture.isNull()) return {};
    const int32_t dotsWide = atLeast(*w, 0), rows = atLeast(*h, 0);
    // The dots of the bitmap that lie on the label: from its left and top edges (dots before
    // them would otherwise push the whole bitmap along) to its right and bottom edges.
    int64_t right = int64_t(*dx) + dotsWide, bottom = int64_t(*dy) + rows;
    if (label.isValid()) {
        right = std::min<int64_t>(right, label.width());
        bottom = std::min<int64_t>(bottom, label.height());
    }
    const int64_t left = std::max<int64_t>(*dx, 0), top = std::max<int64_t>(*dy, 0);
    if (right <= left || bottom <= top) return {};
    const int32_t shownWide = int32_t(right - left), shownRows = int32_t(bottom - top);
    const QImage fitted =
        picture.width() == dotsWide && picture.height() == rows
            ? picture
            : picture.scaled(dotsWide, rows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shown = shownWide == dotsWide && shownRows == rows
                             ? fitted
                             : fitted.copy(int(left - *dx), int(top - *dy), shownWide, shownRows);
    const QByteArray bits = modThermal::getMonochromeBits(shown, shownWide, shownRows);
    if (bits.isEmpty()) return {};
    const int32_t bytesPerRow = int32_t((int64_t(shownWide) + 31) / 32 * 4);
    QByteArray command =
        "GW" + joined({int32_t(left), int32_t(top), bytesPerRow, shownRows}).toLatin1() + ',';
    command.reserve(command.size() + bits.size() + 2);
    command += bits;
    command += "\r\n";
    return command;
}

bool sendGraphic(clsDrawContext *context, const QImage &picture, double x, double y, double width,
                 double height) {
    const int32_t dpi = getContextDPI(context);
    // The label the job's header declares: its page width and length in dots.
    QSize label;
    double pageWidth = 0, pageHeight = 0;
    if (modThermalDocument::getContextPageSize(context, pageWidth, pageHeight)) {
        const auto labelWidth = milsToDots(pageWidth, dpi),
                   labelHeight = milsToDots(pageHeight, dpi);
        if (labelWidth && labelHeight) label = QSize(*labelWidth, *labelHeight);
    }
    const QByteArray command = getGraphicCommand(picture, x, y, width, height, dpi, label);
    if (command.isEmpty()) {
        // A bitmap too large for the printer's numbers is an overflow; an empty one, or one
        // wholly off the label, sends nothing.
        if (!milsToDots(x, dpi) || !milsToDots(y, dpi) ||
            !fitsBitmap(milsToDots(width, dpi), milsToDots(height, dpi)))
            return dropped(context);
        return false;
    }
    modThermal::writeRaw(rawHandle(context), command);
    return true;
}

bool sendText(clsDrawContext *context, ITextLayout *layout, const QString &textRTF, int32_t left,
              int32_t top, int32_t width, int32_t height) {
    if (!context || !layout) return false;
    const int32_t dpi = getContextDPI(context);
    const auto w = milsToDots(width, dpi), h = milsToDots(height, dpi);
    if (!fitsBitmap(w, h)) return dropped(context);
    const auto x = milsToDots(left, dpi), y = milsToDots(top, dpi);
    if (*w <= 0 || *h <= 0 || !x || !y) return false;
    // The letters may reach past the box (descenders, slanted letters): the text is drawn with a
    // margin of the box's height all round, in the box's own scale, and sent as far as it inks
    // (the box at least); only the label's edge cuts it.
    int32_t margin = *h;
    if (!fitsBitmap(int32_t(std::min<int64_t>(int64_t(*w) + 2 * margin, INT32_MAX)),
                    int32_t(std::min<int64_t>(int64_t(*h) + 2 * margin, INT32_MAX))))
        margin = 0;
    const double dotsPerMilX = double(*w) / width, dotsPerMilY = double(*h) / height;
    devices::PictureBox box(*w + 2 * margin, *h + 2 * margin, dpi);
    box.setUserScale(-margin / dotsPerMilX, -margin / dotsPerMilY,
                     box.picture().width() / dotsPerMilX, box.picture().height() / dotsPerMilY);
    layout->draw(&box, textRTF, 0, 0);
    const QImage drawn = box.picture().convertToFormat(QImage::Format_RGB32);
    int x0 = margin, y0 = margin, x1 = margin + *w - 1, y1 = margin + *h - 1;
    for (int row = 0; row < drawn.height(); ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(row));
        for (int column = 0; column < drawn.width(); ++column) {
            if (qGray(line[column]) >= 128) continue;
            x0 = std::min(x0, column), x1 = std::max(x1, column);
            y0 = std::min(y0, row), y1 = std::max(y1, row);
        }
    }
    const QRect inked(QPoint(x0, y0), QPoint(x1, y1));
    // Whole dots, given as mils that convert back to the same dots.
    const auto mils = [dpi](int64_t dots) { return double(dots) * 1000.0 / dpi; };
    return sendGraphic(context, drawn.copy(inked), mils(int64_t(*x) - margin + inked.x()),
                       mils(int64_t(*y) - margin + inked.y()), mils(inked.width()),
                       mils(inked.height()));
}

bool sendImage(clsDrawContext *context, const QImage &picture, int32_t x, int32_t y, int32_t width,
               int32_t height, bool keepAspect) {
    if (!context || picture.isNull()) return false;
    const int32_t dpi = getContextDPI(context);
    if (!fitsBitmap(milsToDots(width, dpi), milsToDots(height, dpi))) return dropped(context);
    const auto box = renderingBox(width, height, dpi);
    if (!box) return false;
    if (keepAspect)
        modPictureBox::paintMaintainingAspectRatio(box.get(), picture, 0, 0, width, height);
    else
        box->paintPicture(picture, 0, 0, width, height);
    return sendGraphic(context, box->picture(), x, y, width, height);
}

// ---- Barcodes ----

QString getBarcodeType(int32_t codeType, bool checkDigitIncluded, int32_t codeSet,
                       int32_t extension) {
    const auto withExtension = [extension](const char *base) {
        if (extension < 0 || extension > 2) return QString();
        static const char kDigits[] = {'0', '2', '5'};
        return QLatin1String(base) + QLatin1Char(kDigits[extension]);
    };
    switch (codeType) {
    case 0:
        return withExtension("UA");
    case 1:
        return QStringLiteral("P");
    case 2:
    case 3: // ISBN and ISSN are EAN-13 symbols of their completed digits
    case 4:
        return withExtension("E3");
    case 5:
    case 14:
        return checkDigitIncluded ? QStringLiteral("3C") : QStringLiteral("3");
    case 8: {
        static const char *const kSets[] = {"1", "1A", "1B", "1C"};
        return codeSet >= 0 && codeSet <= 3 ? QLatin1String(kSets[codeSet]) : QString();
    }
    case 10:
        return checkDigitIncluded ? QStringLiteral("2C") : QStringLiteral("2");
    case 11:
        return QStringLiteral("K");
    case 12:
        return QStringLiteral("1E");
    case 13:
        return withExtension("UE");
    case 15:
    case 18:
        return QStringLiteral("9");
    case 16:
        return QStringLiteral("L");
    case 17:
        return withExtension("E8");
    default: // the add-ons alone, Standard 2 of 5: no command of their own
        return {};
    }
}

void getNarrowBarLimits(int32_t codeType, int32_t &minimum, int32_t &maximum) {
    switch (codeType) {
    case 0:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 13:
    case 17:
        minimum = 2, maximum = 4;
        return;
    case 5:
    case 8:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case 18:
        minimum = 1, maximum = 10;
        return;
    default:
        minimum = 0, maximum = 0;
    }
}

int32_t getPrinterRotation(double angle) {
    // The drawing turns counter-clockwise by its nearest quarter turn, the printer clockwise.
    return (4 - modAngle::getOrientationIndex(angle)) % 4;
}

int32_t getBarcodeRotation(double angle, int32_t &x, int32_t &y, int32_t width, int32_t height) {
    const int32_t rotation = getPrinterRotation(angle);
    switch (rotation) {
    case 1:
        x += height;
        break;
    case 2:
        x += width;
        y += height;
        break;
    case 3:
        y += width;
        break;
    default:
        break;
    }
    return rotation;
}

int32_t getPdf417Rotation(double angle, int32_t &x, int32_t &y, int32_t &width, int32_t &height) {
    const int32_t rotation = getBarcodeRotation(angle, x, y, width, height);
    if (rotation % 2 == 1) std::swap(width, height);
    return rotation;
}

QString getUcc128Data(const QString &data) {
    const QStringList pieces = data.split(u'(', Qt::SkipEmptyParts);
    QString result;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString piece = pieces[i];
        const bool variable = modBarcodeUcc128::isVariableLengthElement(piece);
        result += piece.remove(u')');
        if (i < pieces.size() - 1 && variable) result += QChar(6);
    }
    return result;
}

namespace {
// The printer's readable text under the bars of a "B" command: 30 dots at any resolution.
constexpr int32_t kPrinterTextDots = 30;
// The widest element of the symbologies of modules (Code 128, Code 93, EAN and UPC), in modules.
constexpr int32_t kWidestModuleElement = 4;

// The picture of a footprint read in its symbol's own frame: u along the bars' sequence from the
// symbol's start, v across from the top of the unturned box, whatever the quarter turn.
class SymbolFrame {
public:
    SymbolFrame(QImage picture, int32_t orientation)
        : m_picture(std::move(picture)), m_orientation(orientation) {}
    int alongSize() const { return m_orientation % 2 ? m_picture.height() : m_picture.width(); }
    int acrossSize() const { return m_orientation % 2 ? m_picture.width() : m_picture.height(); }
    // The picture's pixel of (u, v).
    QPoint pixel(int u, int v) const {
        const int w = m_picture.width(), h = m_picture.height();
        switch (m_orientation) {
        case 1: // a quarter turn counter-clockwise: the start at the bottom
            return {v, h - 1 - u};
        case 2:
            return {w - 1 - u, h - 1 - v};
        case 3:
            return {w - 1 - v, u};
        default:
            return {u, v};
        }
    }
    bool ink(int u, int v) const {
        const QPoint p = pixel(u, v);
        return qGray(reinterpret_cast<const QRgb *>(m_picture.constScanLine(p.y()))[p.x()]) < 128;
    }

private:
    QImage m_picture;
    int32_t m_orientation;
};

// What the "B" command of a barcode says of its symbol, in dots.
struct LinearCommand {
    int32_t x = 0, y = 0, rotation = 0; // the anchor the printer turns about
    int32_t narrow = 0, wide = 0;       // the bars
    int32_t barHeight = 0;
    bool text = false; // the printer's readable text under the bars
};

// The command whose symbol is the one the barcode draws at the printer's resolution, the picture
// bitmap printing sends: the same quarter turn, its bars where the drawn bars lie, each element
// as many dots as the drawn one, as high as the drawn bars, and the readable text under them
// where the drawing puts its text, with room for the printer's. None where the printer's symbol
// would be another (bars the printer cannot make, reduced bars, text above the bars or in too
// little room, anything drawn beside the bars and their text, bars in colours that do not
// print black on white), or when it cannot be worked out.
std::optional<LinearCommand> getLinearCommand(const clsBarcode &barcode, const QString &value,
                                              int32_t dpi) {
    const auto symbology = barcode.getBarcodeObject();
    const auto properties = barcode.getBarcodeProperties();
    if (!symbology || !properties) return std::nullopt;
    if (!printsAsCommandBars(properties->getForeColor(), properties->getBackColor()))
        return std::nullopt;
    const int32_t modules =
        symbology->getTotalBarsInOriginalData(value, barcode.isCheckDigitIncluded(), *properties);
    if (modules <= 0 || barcode.getWidth() <= 0 || barcode.getHeight() <= 0) return std::nullopt;

    // The symbol as bitmap printing draws it: its footprint at the printer's resolution.
    const auto picture = footprintPicture(*barcode.getBoundingBox(), dpi);
    if (!picture) return std::nullopt;
    devices::PictureBox *const box = picture->box.get();
    if (!symbology->renderBarcode(box, barcode.getLeft(), barcode.getTop(), value, barcode))
        return std::nullopt;
    const int32_t orientation = modAngle::getOrientationIndex(properties->getAngle());
    const bool turned = orientation % 2 == 1;
    const SymbolFrame frame(box->picture().convertToFormat(QImage::Format_RGB32), orientation);
    const int alongSize = frame.alongSize(), acrossSize = frame.acrossSize();

    // The bars along the middle of their band.
    const clsHRTextProperties &hr = properties->getHRTextProperties();
    const bool textShown = hr.isTextDisplayed();
    const auto band = modLinearSymbolDrawing::getBarBand(barcode.getHeight(), hr,
                                                         textShown ? hr.computeTextHeight() : 0);
    if (band.bottom <= band.top) return std::nullopt;
    const int middle =
        int(std::floor((band.top + band.bottom) / 2.0 * acrossSize / barcode.getHeight()));
    if (middle < 0 || middle >= acrossSize) return std::nullopt;
    int first = -1, last = -1;
    for (int u = 0; u < alongSize; ++u)
        if (frame.ink(u, middle)) {
            if (first < 0) first = u;
            last = u;
        }
    if (first < 0) return std::nullopt;
    std::vector<int> runs; // bar, space, bar, ... from the first bar to the last
    for (int u = first + 1, start = first; u <= last + 1; ++u)
        if (u > last || frame.ink(u, middle) != frame.ink(start, middle)) {
            runs.push_back(u - start);
            start = u;
        }
    // Across: what all bars cover (guard bars reach further into the text).
    int low = 0, high = acrossSize;
    for (size_t i = 0, u = size_t(first); i < runs.size(); u += size_t(runs[i]), ++i) {
        if (i % 2 != 0) continue;
        int from = middle, to = middle + 1;
        while (from > 0 && frame.ink(int(u), from - 1)) --from;
        while (to < acrossSize && frame.ink(int(u), to)) ++to;
        low = std::max(low, from), high = std::min(high, to);
    }
    // The printer's text stands under the bars, in the room the drawing gives its own.
    LinearCommand c;
    c.text = textShown;
    if (textShown && (hr.getTextPlacement() != 1 || acrossSize - high < kPrinterTextDots))
        return std::nullopt;
    // Every dot drawn is a dot of the bars, whole across them, or of the text under them.
    for (int v = 0; v < acrossSize; ++v) {
        const bool bars = v >= low && v < high;
        if (!bars && c.text && v >= high) continue;
        for (int u = 0; u < alongSize; ++u) {
            const bool expected = bars && u >= first && u <= last && frame.ink(u, middle);
            if (frame.ink(u, v) != expected) return std::nullopt;
        }
    }

    // Each element the drawn module's dots: a narrow element as many modules as the ratio's
    // denominator, a wide one its numerator.
    const int32_t moduleMils = modLinearSymbolDrawing::getModuleWidth(barcode.getWidth(), modules);
    const int64_t moduleDots = modBarcode::getFittingPixels(*box, moduleMils, turned);
    int32_t minimum = 0, maximum = 0;
    getNarrowBarLimits(barcode.getCodeType(), minimum, maximum);
    const auto runsAre = [&runs](auto allowed) {
        return std::all_of(runs.begin(), runs.end(), allowed);
    };
    if (symbology->isBarRatioAllowed()) {
        int32_t numerator = 1, denominator = 1;
        if (!modBarcode::getBarRatioFraction(properties->getBarRatio(), numerator, denominator))
            return std::nullopt;
        const int64_t narrow = moduleDots * denominator, wide = moduleDots * numerator;
        if (narrow < minimum || narrow > maximum || wide < 2 || wide > 30 || wide <= narrow)
            return std::nullopt;
        if (!runsAre([&](int run) { return run == narrow || run == wide; })) return std::nullopt;
        c.narrow = int32_t(narrow), c.wide = int32_t(wide);
    } else {
        if (moduleDots < minimum || moduleDots > maximum) return std::nullopt;
        if (!runsAre([&](int run) {
                return run % moduleDots == 0 && run / moduleDots <= kWidestModuleElement;
            }))
            return std::nullopt;
        c.narrow = int32_t(moduleDots);
        c.wide =
            int32_t(std::clamp(vb::roundHalfEven(c.narrow * properties->getBarRatio()), 2.0, 30.0));
    }
    c.barHeight = high - low;

    // The anchor: the corner of the bars the printer turns about, on the label.
    const QPoint a = frame.pixel(first, low), b = frame.pixel(last, high - 1);
    const QRect bars = QRect(a, b).normalized();
    c.rotation = getPrinterRotation(properties->getAngle());
    QPoint anchor;
    switch (c.rotation) {
    case 1:
        anchor = {bars.right() + 1, bars.top()};
        break;
    case 2:
        anchor = {bars.right() + 1, bars.bottom() + 1};
        break;
    case 3:
        anchor = {bars.left(), bars.bottom() + 1};
        break;
    default:
        anchor = bars.topLeft();
        break;
    }
    const int64_t x = int64_t(picture->origin.x()) + anchor.x(),
                  y = int64_t(picture->origin.y()) + anchor.y();
    if (x < 0 || y < 0 || x > INT32_MAX || y > INT32_MAX) return std::nullopt;
    c.x = int32_t(x), c.y = int32_t(y);
    return c;
}
} // namespace

QString getBarcodeCommandData(const clsBarcode &barcode, const QString &value) {
    const auto symbology = barcode.getBarcodeObject();
    const auto properties = barcode.getBarcodeProperties();
    if (!symbology || !properties) return {};
    QString data = withSpecialCharacters(symbology->getRefinedData(value, *properties));
    if (barcode.getCodeType() == 12) data = getUcc128Data(data);
    if (barcode.getCodeType() == 13) {
        const auto *upcE = dynamic_cast<const clsBarcodeUpcE *>(symbology.get());
        data = upcE ? upcE->getUpcEData(data, *properties) : QString();
    }
    return data;
}

std::optional<QString> getBarcodeCommand(const clsBarcode &barcode, const QString &value,
                                         int32_t dpi) {
    const auto symbology = barcode.getBarcodeObject();
    const auto properties = barcode.getBarcodeProperties();
    if (!symbology || !properties || printsAsBitmap(barcode, value)) return std::nullopt;
    const int32_t codeType = barcode.getCodeType();
    int32_t codeSet = 0;
    if (codeType == 8) {
        const auto *code128 = dynamic_cast<const clsBarcodeCode128 *>(symbology.get());
        if (!code128) return std::nullopt;
        codeSet = code128->getCode128CodeSet();
    }
    const QString type = getBarcodeType(codeType, barcode.isCheckDigitIncluded(), codeSet,
                                        properties->getEan13Ext());
    const QString data = getBarcodeCommandData(barcode, value);
    if (data.isEmpty()) return std::nullopt;
    const auto c = getLinearCommand(barcode, value, dpi);
    if (!c) return std::nullopt;
    return u'B' + joined({c->x, c->y, c->rotation}) + u',' + type + u',' +
           joined({c->narrow, c->wide, c->barHeight}) + u',' +
           (c->text ? QStringLiteral("B") : QStringLiteral("N")) + u',' + quoteData(data) +
           kEndOfLine;
}

bool printsAsBitmap(const clsBarcode &barcode, const QString &value) {
    const auto symbology = barcode.getBarcodeObject();
    const auto properties = barcode.getBarcodeProperties();
    if (!symbology || !properties) return false;
    const int32_t codeType = barcode.getCodeType();
    int32_t codeSet = 0;
    if (const auto *code128 = dynamic_cast<const clsBarcodeCode128 *>(symbology.get()))
        codeSet = code128->getCode128CodeSet();
    if (getBarcodeType(codeType, barcode.isCheckDigitIncluded(), codeSet, properties->getEan13Ext())
            .isEmpty())
        return true;
    // A type whose command takes no bar widths (POSTNET, whose printer draws it at sizes of
    // its own) or none in the printer's range (MSI).
    int32_t minimum = 0, maximum = 0;
    getNarrowBarLimits(codeType, minimum, maximum);
    if (maximum == 0) return true;
    return !carriedByCommand(symbology->getRefinedData(value, *properties));
}

bool sendBarcode(clsDrawContext *context, clsBarcode *barcode) {
    if (!context || !barcode || !barcode->getVariableData()) return false;
    const QString value = barcode->getVariableData()->getData(*context);
    // The printer's own symbol goes out where it is the symbol drawn; anywhere else the drawn
    // symbol goes out as a bitmap.
    const auto command = printsAsBitmap(*barcode, value)
                             ? std::nullopt
                             : getBarcodeCommand(*barcode, value, getContextDPI(context));
    if (!command) return sendSymbolBitmap(context, *barcode);
    return write(context, *command);
}

Pdf417Fields getPdf417Fields(const IBarcode2dProperties &barcode,
                             const clsBarcode2dPdf417 &symbology, int32_t columnsOption,
                             const QString &value) {
    Pdf417Fields f;
    f.left = barcode.getLeft();
    f.top = barcode.getTop();
    f.width = barcode.getWidth();
    f.height = barcode.getHeight();
    f.angle = barcode.getAngle();
    f.moduleWidth = barcode.getModuleWidth();
    f.rowHeightInModules = barcode.getRowHeightInModules();
    f.columns = barcode.getNumOfDataCodewordCols();
    f.columnsOption = columnsOption;
    f.eccLevelOption = symbology.getEccLevelOption();
    f.eccLevel = symbology.getEccLevel();
    f.compactionFormat = symbology.getDataCompactionFormat();
    f.data = value;
    return f;
}

std::optional<QString> getPdf417Command(const Pdf417Fields &f, int32_t dpi) {
    if (holdsControlCharacter(withSpecialCharacters(f.data))) return std::nullopt;
    const auto left = milsToDots(f.left, dpi), top = milsToDots(f.top, dpi);
    const auto width = milsToDots(f.width, dpi), height = milsToDots(f.height, dpi);
    const auto module = milsToDots(f.moduleWidth, dpi);
    if (!left || !top || !width || !height || !module) return std::nullopt;
    int32_t rowHeight = 0;
    if (__builtin_mul_overflow(*module, f.rowHeightInModules, &rowHeight)) return std::nullopt;
    int32_t x = atLeast(*left, 0), y = atLeast(*top, 0), w = *width, h = *height;
    const int32_t rotation = getPdf417Rotation(f.angle, x, y, w, h);

    QString options;
    if (f.eccLevelOption != 0) options += u's' + QString::number(f.eccLevel) + u',';
    if (f.compactionFormat == 1) options += QStringLiteral("c1,");
    options += u'x' + QString::number(*module) + u',';
    options += u'y' + QString::number(rowHeight) + u',';
    if (f.columnsOption == 1) options += u'l' + QString::number(f.columns) + u',';
    if (rotation != 0) options += u'o' + QString::number(rotation) + u',';
    return u'b' + joined({x, y}) + QStringLiteral(",P,") + joined({w, h}) + u',' + options +
           quoteData(withSpecialCharacters(f.data)) + kEndOfLine;
}

bool sendPdf417(clsDrawContext *context, const Pdf417Fields &fields) {
    if (!context) return false;
    const auto command = getPdf417Command(fields, getContextDPI(context));
    return command ? write(context, *command) : dropped(context);
}

std::optional<QString> getPdf417Command(const clsBarcode2d &barcode, const QString &value,
                                        int32_t dpi) {
    const auto *pdf417 = dynamic_cast<const clsBarcode2dPdf417 *>(barcode.getBarcodeObject().get());
    // The printer's symbol always ends in its stop pattern, and is black on white.
    if (!pdf417 || pdf417->isTruncated() || holdsControlCharacter(withSpecialCharacters(value)) ||
        !printsAsCommandBars(barcode.getForeColor(), barcode.getBackColor()))
        return std::nullopt;
    // The symbol's modules as bitmap printing lays them out at the printer's resolution.
    const auto picture = footprintPicture(*barcode.getBoundingBox(), dpi);
    const auto width = milsToDots(barcode.getWidth(), dpi),
               height = milsToDots(barcode.getHeight(), dpi);
    if (!picture || !width || !height) return std::nullopt;
    const QRect area = modBarcode2d::getSymbolArea(*picture->box, barcode, *pdf417);
    const int64_t modules = modBarcode2d::calculateWidthInModules(barcode, *pdf417, false);
    const int64_t rows = barcode.getNumOfDataCodewordRows();
    if (area.isEmpty() || modules <= 0 || rows <= 0) return std::nullopt;
    const int32_t rotation = getPrinterRotation(barcode.getAngle());
    const bool turned = rotation % 2 == 1;
    // Every module and every row as many dots as the drawing's.
    const int64_t along = turned ? area.height() : area.width();
    const int64_t across = turned ? area.width() : area.height();
    if (along % modules != 0 || across % rows != 0) return std::nullopt;
    const int64_t module = along / modules, rowHeight = across / rows;
    // The anchor: the corner of the symbol the printer turns about, on the label.
    QPoint anchor;
    switch (rotation) {
    case 1:
        anchor = {area.right() + 1, area.top()};
        break;
    case 2:
        anchor = {area.right() + 1, area.bottom() + 1};
        break;
    case 3:
        anchor = {area.left(), area.bottom() + 1};
        break;
    default:
        anchor = area.topLeft();
        break;
    }
    const int64_t x = int64_t(picture->origin.x()) + anchor.x(),
                  y = int64_t(picture->origin.y()) + anchor.y();
    if (x < 0 || y < 0 || x > INT32_MAX || y > INT32_MAX) return std::nullopt;
    // The level, the rows and the data columns of the drawn symbol: the printer's symbol has its
    // grid, whatever the printer would choose for the data.
    QString options = u's' + QString::number(pdf417->getEccLevel()) + u',';
    if (pdf417->getDataCompactionFormat() == 1) options += QStringLiteral("c1,");
    options += u'x' + QString::number(module) + u',';
    options += u'y' + QString::number(rowHeight) + u',';
    options += u'r' + QString::number(rows) + u',';
    options += u'l' + QString::number(barcode.getNumOfDataCodewordCols()) + u',';
    if (rotation != 0) options += u'o' + QString::number(rotation) + u',';
    const int32_t w = turned ? *height : *width, h = turned ? *width : *height;
    return u'b' + joined({int32_t(x), int32_t(y)}) + QStringLiteral(",P,") + joined({w, h}) + u',' +
           options + quoteData(withSpecialCharacters(value)) + kEndOfLine;
}

bool sendPdf417(clsDrawContext *context, const clsBarcode2d &barcode) {
    if (!context || !barcode.getVariableData()) return false;
    const QString value = barcode.getVariableData()->getData(*context);
    // The printer reads its command's data in its own code page, without a character set of
    // UTF-8: such text goes out in the symbol drawn here. So does data holding a function
    // character, which the drawn symbol leaves out and the command would carry as its tag.
    const std::vector<int32_t> codes = modStringHandler::toCharCodes(value);
    if (modStringHandler::isBeyondLatin1(value) ||
        std::any_of(codes.begin(), codes.end(), [](int32_t code) { return code < 0; }))
        return sendSymbolBitmap(context, barcode);
    // Where the printer's symbol would not be the one drawn, the drawn one goes out.
    const auto command = getPdf417Command(barcode, value, getContextDPI(context));
    return command ? write(context, *command) : sendSymbolBitmap(context, barcode);
}

namespace {
// The symbol as a bitmap: a copy of it draws itself, as on screen, into a picture of its
// footprint on the label's grid of dots at the printer's resolution (footprintPicture), which is
// sent at its place.
template <class Symbol> bool sendDrawnSymbol(clsDrawContext *context, const Symbol &symbol) {
    if (!context) return false;
    const int32_t dpi = getContextDPI(context);
    const auto place = symbol.getBoundingBox();
    if (!fitsBitmap(milsToDots(place->getWidth(), dpi), milsToDots(place->getHeight(), dpi)))
        return dropped(context);
    const auto picture = footprintPicture(*place, dpi);
    if (!picture) return false;
    Symbol copy;
    copy.assignObject(symbol);
    // The copy draws on the picture as on screen; the context's device is the printer again
    // afterwards.
    clsDrawDeviceInfo *device = context->getDeviceInfo();
    const int32_t deviceType = device->getDeviceType();
    const auto printer = device->getPicDevice();
    device->setDrawDevice(
        0, std::shared_ptr<devices::Surface>(picture->box.get(), [](devices::Surface *) {}));
    copy.draw(context);
    device->setPicDevice(printer);
    device->setDeviceType(deviceType);
    const QImage drawn = picture->box->picture();
    const double mils = picture->milsPerDot;
    return sendGraphic(context, drawn, picture->origin.x() * mils, picture->origin.y() * mils,
                       drawn.width() * mils, drawn.height() * mils);
}
} // namespace

bool sendSymbolBitmap(clsDrawContext *context, const clsBarcode &barcode) {
    return sendDrawnSymbol(context, barcode);
}

bool sendSymbolBitmap(clsDrawContext *context, const clsBarcode2d &barcode) {
    return sendDrawnSymbol(context, barcode);
}

bool sendDataMatrix(clsDrawContext *context, const clsBarcode2d &barcode) {
    return sendSymbolBitmap(context, barcode);
}

bool sendBarcode2d(clsDrawContext *context, ILabelObject *barcode2d) {
    const auto *barcode = dynamic_cast<const clsBarcode2d *>(barcode2d);
    if (!context || !barcode) return false;
    switch (barcode->getCodeType()) {
    case 0:
        return sendPdf417(context, *barcode);
    case 1:
        return sendDataMatrix(context, *barcode);
    default:
        return false;
    }
}

} // namespace modEPL2
