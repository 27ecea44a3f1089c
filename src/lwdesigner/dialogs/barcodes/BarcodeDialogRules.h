// The rules of the linear barcode dialog that need no widget: the symbology notes, the bar-ratio
// list and the ratio shown for a stored one, and how stored fixed data is put into a symbology's
// data editor.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

class clsBarcode;

namespace modBarcodeDialogRules {
// The note shown under the symbology list; "" for a code type outside 0-18.
QString getBarcodeSymbologyInfoString(int32_t codeType);
// True when the ratio is exactly 2.0 or 3.0.
bool isIntegerBarRatio(double ratio);
// The ratio list of a code type: caption and item data (ratio x 10), 2.0 : 1 to 3.0 : 1.
QList<QPair<QString, int>> barRatioItems(int32_t codeType);
// The item data selected for the stored ratio.
int barRatioSelection(int32_t codeType, bool allowed, double ratio);

// What the data editor of the barcode's code type shows for the stored data (already in the
// symbology's formatted form); a null text leaves the editor as it is. Codabar gives only the
// code; its start and stop come from codabarStartStop.
QString fixedEditorText(const clsBarcode &barcode, const QString &data);
// Codabar's start and stop characters ("A" when not one of A to D).
QPair<QString, QString> codabarStartStop(const QString &data);
} // namespace modBarcodeDialogRules
