#include "print/thermal/modEPL2.h"

#include "barcode/BarcodeText.h"
#include "barcode/IBarcode2dProperties.h"
#include "barcode/clsBarcode2dPdf417.h"
#include "barcode/modBarcode.h"
#include "barcode/modBarcodeUcc128.h"
#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "barcode/object/clsBarcodeCode128.h"
#include "barcode/object/clsBarcodeProperties.h"
#include "barcode/object/clsBarcodeUpcE.h"
#include "barcode/object/modLinearSymbolDrawing.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modPictureBox.h"
#include "objects/ITextLayout.h"
#include "objects/clsVariableData.h"
#include "platform/devices/PictureBox.h"
#include "platform/gdi/Region.h"
#include "platform/spooler/Printer.h"
#include "platform/vb/VbNumber.h"
#include "print/clsAdvancedPrinterSettings.h"
#include "print/clsPrinterSettings.h"
#include "print/modLBD.h"
#include "print/thermal/modThermal.h"
#include "print/thermal/modThermalDocument.h"

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <limits>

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

int32_t getBarcodeRotation(double angle, int32_t &x, int32_t &y, int32_t width, int32_t height) {
    if (angle >= 270) {
        x += height;
        return 1;
    }
    if (angle >= 180) {
        x += width;
        y += height;
        return 2;
    }
    if (angle >= 90) {
        y += width;
        return 3;
    }
    return 0;
}

int32_t getPdf417Rotation(double angle, int32_t &x, int32_t &y, int32_t &width, int32_t &height) {
    if (angle >= 270) {
        x += height;
        std::swap(width, height);
        return 1;
    }
    if (angle >= 180) {
        x += width;
        y += height;
        return 2;
    }
    if (angle >= 90) {
        y += width;
        std::swap(width, height);
        return 3;
    }
    return 0;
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
// What the "B" command of a barcode says of its symbol, in dots.
struct LinearCommand {
    int32_t x = 0, y = 0, rotation = 0; // the anchor the printer turns about
    int32_t width = 0, height = 0;      // the box, unrotated
    int32_t narrow = 0, wide = 0;       // the bars
    int64_t length = 0;                 // of the printed symbol along its bars' sequence
};

std::optional<LinearCommand> getLinearCommand(const clsBarcode &barcode, const QString &value,
                                              int32_t dpi) {
    const auto symbology = barcode.getBarcodeObject();
    const auto properties = barcode.getBarcodeProperties();
    if (!symbology || !properties) return std::nullopt;
    const auto height = milsToDots(barcode.getHeight(), dpi);
    const auto width = milsToDots(barcode.getWidth(), dpi);
    const auto left = milsToDots(barcode.getLeft(), dpi);
    const auto top = milsToDots(barcode.getTop(), dpi);
    if (!height || !width || !left || !top) return std::nullopt;
    LinearCommand c;
    c.x = atLeast(*left, 0), c.y = atLeast(*top, 0);
    c.width = atLeast(*width, 0), c.height = atLeast(*height, 0);
    c.rotation = getBarcodeRotation(properties->getAngle(), c.x, c.y, c.width, c.height);

    const int32_t codeType = barcode.getCodeType();
    const bool checkDigit = barcode.isCheckDigitIncluded();
    int32_t numerator = 1, denominator = 1;
    modBarcode::getBarRatioFraction(properties->getBarRatio(), numerator, denominator);
    const int32_t modules = symbology->getTotalBarsInOriginalData(value, checkDigit, *properties);
    if (modules <= 0) return std::nullopt;
    // The bars of the drawn symbol: each module the whole dots that fit in its whole mils (at
    // least one), a narrow element as many modules as the ratio's denominator, so that the
    // printer's symbol is the one the label's picture holds and stays inside its box.
    const int32_t moduleMils = modLinearSymbolDrawing::getModuleWidth(barcode.getWidth(), modules);
    const int64_t moduleDots = std::max<int64_t>(1, int64_t(moduleMils) * dpi / 1000);
    const bool ratio = symbology->isBarRatioAllowed();
    const int64_t narrowDots = moduleDots * (ratio ? int64_t(denominator) : 1);
    int32_t minimum = 0, maximum = 0;
    getNarrowBarLimits(codeType, minimum, maximum);
    c.narrow = int32_t(std::min<int64_t>(std::max<int64_t>(narrowDots, minimum), maximum));
    c.wide =
        int32_t(std::clamp(vb::roundHalfEven(c.narrow * properties->getBarRatio()), 2.0, 30.0));
    if (!ratio) {
        // Every element a whole number of narrow bars.
        c.length = int64_t(modules) * c.narrow;
        return c;
    }
    // A symbol of narrow and wide elements: counted by the modules it has at the ratios 2 and 3
    // (one module a narrow element, two or three a wide one).
    clsBarcodeProperties probe;
    probe.assignObject(*properties);
    probe.setBarRatio(2.0);
    const int64_t atTwo = symbology->getTotalBarsInOriginalData(value, checkDigit, probe);
    probe.setBarRatio(3.0);
    const int64_t atThree = symbology->getTotalBarsInOriginalData(value, checkDigit, probe);
    const int64_t wideElements = atThree - atTwo, narrowElements = atTwo - 2 * wideElements;
    if (wideElements < 0 || narrowElements < 0) return std::nullopt;
    c.length = narrowElements * c.narrow + wideElements * c.wide;
    return c;
}
} // namespace

std::optional<QString> getBarcodeCommand(const clsBarcode &barcode, const QString &value,
                                         int32_t dpi) {
    const auto symbology = barcode.getBarcodeObject();
    const auto properties = barcode.getBarcodeProperties();
    if (!symbology || !properties) return std::nullopt;
    const int32_t codeType = barcode.getCodeType();
    int32_t codeSet = 0;
    if (codeType == 8) {
        const auto *code128 = dynamic_cast<const clsBarcodeCode128 *>(symbology.get());
        if (!code128) return std::nullopt;
        codeSet = code128->getCode128CodeSet();
    }
    const QString type = getBarcodeType(codeType, barcode.isCheckDigitIncluded(), codeSet,
                                        properties->getEan13Ext());
    const bool textShown = properties->getHRTextProperties().isTextDisplayed();

    QString data = withSpecialCharacters(symbology->getRefinedData(value, *properties));
    if (printsAsBitmap(barcode, value)) return std::nullopt;
    if (codeType == 12) data = getUcc128Data(data);
    if (codeType == 13) {
        const auto *upcE = dynamic_cast<const clsBarcodeUpcE *>(symbology.get());
        if (!upcE) return std::nullopt;
        data = upcE->getUpcEData(data, *properties);
    }
    const auto c = getLinearCommand(barcode, value, dpi);
    if (!c) return std::nullopt;
    // The printer's readable text takes 30 dots at any resolution.
    const int32_t barHeight = textShown ? atLeast(c->height - 30, 0) : c->height;
    return u'B' + joined({c->x, c->y, c->rotation}) + u',' + type + u',' +
           joined({c->narrow, c->wide, barHeight}) + u',' +
           (textShown ? QStringLiteral("B") : QStringLiteral("N")) + u',' + quoteData(data) +
           kEndOfLine;
}

namespace {
QRect areaOf(const LinearCommand &command) {
    const LinearCommand *const c = &command;
    const int64_t length = c->length, across = c->height;
    // From the anchor the printer turns about: along its bars' sequence at rotation 0 rightwards,
    // 1 downwards, 2 leftwards, 3 upwards; across them down, left, up and right.
    int64_t left = c->x, top = c->y, width = length, height = across;
    switch (c->rotation) {
    case 1:
        left -= across, width = across, height = length;
        break;
    case 2:
        left -= length, top -= across;
        break;
    case 3:
        top -= length, width = across, height = length;
        break;
    default:
        break;
    }
    const auto held = [](int64_t v) {
        return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return QRect(held(left), held(top), held(width), held(height));
}
} // namespace

std::optional<QRect> getBarcodeCommandArea(const clsBarcode &barcode, const QString &value,
                                           int32_t dpi) {
    const auto c = getLinearCommand(barcode, value, dpi);
    if (!c) return std::nullopt;
    return areaOf(*c);
}

bool commandFitsItsPlace(clsDrawContext *context, const clsBarcode &barcode, const QString &value) {
    if (!context) return false;
    const int32_t dpi = getContextDPI(context);
    const auto c = getLinearCommand(barcode, value, dpi);
    if (!c) return false;
    const QRect area = areaOf(*c);
    // Its length against its box's, as the drawn symbol's (modBarcode::fitsInPrinterDots).
    const double boxDots = std::floor(double(barcode.getWidth()) * dpi / 1000.0 + 1e-9);
    if (double(c->length) > boxDots) return false;
    // Its dots against the label's shape, the clip region the label is drawn with.
    const auto device = context->getDeviceInfo()->getDrawDevice();
    gdi::Region label;
    if (!device || !device->dc().getClipRegion(label)) return true;
    const auto mils = [dpi](int64_t dots) { return double(dots) * 1000.0 / dpi; };
    const QRect pixels(QPoint(device->pixelX(mils(area.left())), device->pixelY(mils(area.top()))),
                       QPoint(device->pixelX(mils(int64_t(area.right()) + 1)) - 1,
                              device->pixelY(mils(int64_t(area.bottom()) + 1)) - 1));
    return pixels.isEmpty() || QRegion(pixels).subtracted(label.qregion()).isEmpty();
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
    // A type whose command takes bar widths but has none in the printer's range (MSI).
    int32_t minimum = 0, maximum = 0;
    getNarrowBarLimits(codeType, minimum, maximum);
    if (maximum == 0 && codeType != 1) return true;
    return !carriedByCommand(symbology->getRefinedData(value, *properties));
}

bool sendBarcode(clsDrawContext *context, clsBarcode *barcode) {
    if (!context || !barcode || !barcode->getVariableData()) return false;
    const QString value = barcode->getVariableData()->getData(*context);
    // The printer's own symbol goes out where its bars lie inside the barcode's box and the
    // label; where they would not (a narrow bar raised to the printer's least), the drawn
    // symbol, which the barcode has found to fit both, goes out as a bitmap.
    if (printsAsBitmap(*barcode, value) || !commandFitsItsPlace(context, *barcode, value))
        return sendSymbolBitmap(context, *barcode);
    const auto command = getBarcodeCommand(*barcode, value, getContextDPI(context));
    if (!command) return false;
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

bool sendPdf417(clsDrawContext *context, const clsBarcode2d &barcode) {
    if (!context || !barcode.getVariableData()) return false;
    const auto *pdf417 = dynamic_cast<const clsBarcode2dPdf417 *>(barcode.getBarcodeObject().get());
    if (!pdf417) return false;
    const QString value = barcode.getVariableData()->getData(*context);
    // The printer reads its command's data in its own code page, without a character set of
    // UTF-8: such text goes out in the symbol drawn here. So does data holding a function
    // character, which the drawn symbol leaves out and the command would carry as its tag.
    const std::vector<int32_t> codes = modStringHandler::toCharCodes(value);
    if (holdsControlCharacter(withSpecialCharacters(value)) ||
        modStringHandler::isBeyondLatin1(value) ||
        std::any_of(codes.begin(), codes.end(), [](int32_t code) { return code < 0; }))
        return sendSymbolBitmap(context, barcode);
    return sendPdf417(context, getPdf417Fields(barcode, *pdf417,
                                               barcode.getNumOfDataCodewordColsOption(), value));
}

namespace {
// The symbol as a bitmap: a copy of it at the origin draws itself, as on screen, into a picture
// at the printer's resolution, which is sent at the symbol's place.
template <class Symbol> bool sendDrawnSymbol(clsDrawContext *context, const Symbol &symbol) {
    if (!context) return false;
    const int32_t dpi = getContextDPI(context);
    const auto place = symbol.getBoundingBox();
    const int32_t width = place->getWidth(), height = place->getHeight();
    if (!fitsBitmap(milsToDots(width, dpi), milsToDots(height, dpi))) return dropped(context);
    const auto box = renderingBox(width, height, dpi);
    if (!box) return false;
    Symbol copy;
    copy.assignObject(symbol);
    copy.setLeft(0);
    copy.setTop(0);
    // The copy draws on the picture as on screen; the context's device is the printer again
    // afterwards.
    clsDrawDeviceInfo *device = context->getDeviceInfo();
    const int32_t deviceType = device->getDeviceType();
    const auto picture = device->getPicDevice();
    device->setDrawDevice(0,
                          std::shared_ptr<devices::Surface>(box.get(), [](devices::Surface *) {}));
    copy.draw(context);
    device->setPicDevice(picture);
    device->setDeviceType(deviceType);
    return sendGraphic(context, box->picture(), place->getXMin(), place->getYMin(), width, height);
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
