// Whether a linear barcode's symbology encodes data exactly as it stands: no character dropped,
// no number padded or cut to the symbology's length. The one check of the barcode dialog, the
// print-time prompt and the print run, so that no symbol ever carries other data than given.
//
// Accepted as they stand: letters in either case where the symbology takes capitals (Code 39,
// Code 93, Codabar), blanks and hyphens between the digits of the fixed-length numbers (UPC,
// EAN, ISBN, ISSN, POSTNET, the add-ons), UPC-A, EAN-13 and EAN-8 numbers that end with their
// own check digit, and Codabar data without its start and stop characters. Empty data is left to
// the caller (it prints nothing).
#pragma once
#include <QString>

class QRect;
class clsBarcode;
class clsDrawContext;
class clsVariableData;
namespace devices {
class Surface;
}

namespace modBarcodeData {
// Empty when the barcode's symbology encodes the data as it stands; else why not, in the
// user's language.
QString whyNotEncodable(const clsBarcode &barcode, const QString &data);
// Tells the print run drawing with the context that a barcode (linear or 2D) of the data source
// is not printed, and why: with the source's fields when it is a database.
void reportNotPrinted(clsDrawContext &context, const clsVariableData &source,
                      const QString &reason);
// Whether the label's edge cuts a symbol covering the area of the device's pixels: the label's
// shape is the one the context names, or else the clip region in force; without either nothing
// cuts, and neither does an empty area.
bool isCutByLabel(const clsDrawContext &context, devices::Surface &device, const QRect &symbol);
} // namespace modBarcodeData
