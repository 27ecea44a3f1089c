// print/thermal/modEPL2.h: the EPL2 command stream of a thermal label printer. Every command is
// one line ending in CR LF, numbers are plain decimals, fields are separated by ","; lengths in
// mils become printer dots (mils x DPI / 1000, ties to the even dot). Each builder makes its
// command completely and hands it to the open raw job in one write (modThermal::writeRaw), or
// writes nothing when the command cannot be built.
//
// A job: the header once, then per label the label start, one command per printable object in
// drawing order and the label end ("P" with the copies the printer makes itself).
#pragma once
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

class QImage;
class clsAdvancedPrinterSettings;
class clsBarcode;
class clsBarcode2d;
class clsBarcode2dPdf417;
class clsDrawContext;
class IBarcode2dProperties;
class ILabelObject;
class ITextLayout;

namespace modEPL2 {

// ---- Units and framing ----
// Mils held as a 32-bit integer: the product mils x DPI is formed in 32 bits; none when it
// overflows (the command is then not written).
std::optional<int32_t> milsToDots(int32_t mils, int32_t dpi);
// Mils held as floating point (page size, graphics, the PDF417 module): none when the dots do
// not fit 32 bits.
std::optional<int32_t> milsToDots(double mils, int32_t dpi);
// The resolution of the context's printer object (300 when it tells none).
int32_t getContextDPI(clsDrawContext *context);
// Barcode data for a command: backslashes doubled, double quotes after a backslash, the whole
// between double quotes.
QString quoteData(const QString &data);

// ---- Job header and labels ----
// "O" with the cutter, direct-thermal and tap-to-print options ("OC1,D", "OL"); "" when none
// applies. Each line below ends in CR LF or is "".
QString getOptionsLine(const clsAdvancedPrinterSettings &settings);
// "Q" page height "," gap, in dots; "Q0,0" on continuous stock. None on an overflow.
std::optional<QString> getLabelLengthLine(double pageHeight, int32_t dpi,
                                          const clsAdvancedPrinterSettings &settings);
std::optional<QString> getLabelWidthLine(double pageWidth, int32_t dpi);
QString getSpeedLine(int32_t speed);             // "S0", "S3", "S6"; an empty line otherwise
QString getDarknessLine(int32_t darkness);       // "D0", "D7", "D15"; an empty line otherwise
QString getOrientationLine(int32_t orientation); // "ZT" for 0, "ZB" otherwise
QString getTopOfFormBackupLine(bool on);         // "JF", or nothing at all
// The whole header: an empty line, then the lines above in order.
std::optional<QString> getJobHeader(double pageWidth, double pageHeight, int32_t dpi,
                                    const clsAdvancedPrinterSettings &settings);
// The header of the context's document (its page size, its printer's resolution and thermal
// options); false, with nothing written, when it cannot be built.
bool sendJobHeader(clsDrawContext *context, int32_t handle);
// GK"*" and N.
bool sendPageStart(int32_t handle);
// "P" and the print context's duplicate copies (at least 1).
bool sendPageEnd(clsDrawContext *context);
// Writes nothing.
bool sendJobEnd(int32_t handle);
int32_t setCopies(int32_t copies);

// ---- Lines, boxes and bitmaps ----
// "LS" (a line) or "X" (a box outline): x1, y1, thickness, x2, y2 in dots, corners at least 0,
// thickness at least 1. None on an overflow.
std::optional<QString> getLineCommand(const char *letters, int32_t x1, int32_t y1, int32_t x2,
                                      int32_t y2, int32_t thickness, int32_t dpi);
bool sendLine(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
              int32_t thickness);
bool sendBox(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
             int32_t thickness);
// "LO" x, y, width, height in dots: the box between the corners filled black, its corners at
// least 0; none on an overflow or when nothing of it lies right of and below the origin.
std::optional<QString> getFilledBoxCommand(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                           int32_t dpi);
bool sendFilledBox(clsDrawContext *context, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// "GW" x, y, bytes per row, rows, then the one-bit rows of the picture at width x height dots;
// empty when there is no bitmap or a value does not fit. Only the part on the label is sent:
// dots left of or above the origin, and (with a valid label size in dots) right of or below
// the label, are cut off; empty when no dot is on the label.
QByteArray getGraphicCommand(const QImage &picture, double x, double y, double width, double height,
                             int32_t dpi, const QSize &label = QSize());
// The bitmap cut to the context's label (its page), as the job's header declares it.
bool sendGraphic(clsDrawContext *context, const QImage &picture, double x, double y, double width,
                 double height);
// The text as the layout draws it on screen, rendered at the printer's resolution: all it inks,
// also past its box (descenders), cut only at the label's edge.
bool sendText(clsDrawContext *context, ITextLayout *layout, const QString &textRTF, int32_t left,
              int32_t top, int32_t width, int32_t height);
// The picture fitted into the box (its aspect kept and centred, or stretched).
bool sendImage(clsDrawContext *context, const QImage &picture, int32_t x, int32_t y, int32_t width,
               int32_t height, bool keepAspect);

// ---- Barcodes ----
// The printer's barcode type of a code type; "" for a type it has no command for.
QString getBarcodeType(int32_t codeType, bool checkDigitIncluded, int32_t codeSet,
                       int32_t extension);
// The narrow bar's limits in dots.
void getNarrowBarLimits(int32_t codeType, int32_t &minimum, int32_t &maximum);
// The printer's rotation 0 to 3 (clockwise) of the quarter turn an angle (degrees) is drawn at,
// the nearest (modAngle::getOrientationIndex, counter-clockwise): -90 and 300 give 1, 45 and 90
// give 3.
int32_t getPrinterRotation(double angle);
// That rotation, and the anchor (dots) moved from the box's top-left corner to the corner the
// printer turns about.
int32_t getBarcodeRotation(double angle, int32_t &x, int32_t &y, int32_t width, int32_t height);
// The same for PDF417, whose width and height are exchanged at a quarter turn.
int32_t getPdf417Rotation(double angle, int32_t &x, int32_t &y, int32_t &width, int32_t &height);
// "(10)ABC(21)XYZ" as the printer takes it: brackets dropped, the character 6 after a
// variable-length element that is not the last.
QString getUcc128Data(const QString &data);
// The data a "B" command carries for the barcode's value: refined by its symbology, special
// characters as the characters they name, UCC/EAN-128 as the printer takes it (getUcc128Data),
// UPC-E in its short form.
QString getBarcodeCommandData(const clsBarcode &barcode, const QString &value);
// The "B" command of the barcode for its current value, where the printer's symbol is the one
// the barcode draws at the printer's resolution (the bitmap printing sends): the same quarter
// turn, its bars where the drawn bars lie and as many dots each, as high, and the readable text
// under them in the room the drawing gives its own. None where it would be another symbol, when
// it cannot be built, or when the barcode prints as a bitmap.
std::optional<QString> getBarcodeCommand(const clsBarcode &barcode, const QString &value,
                                         int32_t dpi);
// True when the barcode is sent as a bitmap of the drawn symbol rather than a command: the printer
// has no command for its symbology (the add-ons alone, Standard 2 of 5) or takes no bar widths
// for it (MSI, POSTNET), or its data holds a control character (CR, LF, ...), which would end or
// change the command.
bool printsAsBitmap(const clsBarcode &barcode, const QString &value);
// The "B" command, or the bitmap of the drawn symbol when the barcode prints as one or the
// command's symbol would not be the drawn one (getBarcodeCommand).
bool sendBarcode(clsDrawContext *context, clsBarcode *barcode);
// A barcode as a bitmap: a copy of it draws itself, as on screen, into a picture of the dots its
// footprint covers on the label at the printer's resolution, laid on the label's grid of dots as
// bitmap printing lays the whole label, which is sent at the barcode's place.
bool sendSymbolBitmap(clsDrawContext *context, const clsBarcode &barcode);
bool sendSymbolBitmap(clsDrawContext *context, const clsBarcode2d &barcode);
// A 2D barcode object: "b" for PDF417 (code type 0; a bitmap when its data holds a control
// character), "GW" for Data Matrix (code type 1).
bool sendBarcode2d(clsDrawContext *context, ILabelObject *barcode2d);

// What the "b" command takes of a PDF417 barcode and its symbology.
struct Pdf417Fields {
    int32_t left = 0, top = 0, width = 0, height = 0; // mils
    double angle = 0;
    double moduleWidth = 0; // mils
    int32_t rowHeightInModules = 0;
    int32_t columns = 0;
    int32_t columnsOption = 0; // 1: the columns are sent
    int32_t eccLevelOption = 0;
    int32_t eccLevel = 0;
    int32_t compactionFormat = 0;
    QString data; // the current value, special characters not yet replaced
};
Pdf417Fields getPdf417Fields(const IBarcode2dProperties &barcode,
                             const clsBarcode2dPdf417 &symbology, int32_t columnsOption,
                             const QString &value);
// None when it cannot be built, or when the data holds a control character (the barcode is then
// sent as a bitmap).
std::optional<QString> getPdf417Command(const Pdf417Fields &fields, int32_t dpi);
bool sendPdf417(clsDrawContext *context, const Pdf417Fields &fields);
// The PDF417 barcode object's "b" command for its value, where the printer's symbol is the one
// the barcode draws at the printer's resolution: the same quarter turn, its corner where the
// drawn symbol's modules start, each module and row as many dots, the drawn level and data
// columns. None where it would be another symbol (a truncated one, whose stop pattern the
// printer would add; modules of unequal dots; modules that do not print black on white), or when
// it cannot be built.
std::optional<QString> getPdf417Command(const clsBarcode2d &barcode, const QString &value,
                                        int32_t dpi);
// The PDF417 barcode object's "b" command for its current value, or the bitmap of the drawn
// symbol where the command's symbol would not be the drawn one.
bool sendPdf417(clsDrawContext *context, const clsBarcode2d &barcode);
// A Data Matrix barcode object as a bitmap (sendSymbolBitmap).
bool sendDataMatrix(clsDrawContext *context, const clsBarcode2d &barcode);

} // namespace modEPL2
