/*
 * Holds the barcode dialog's decisions as plain functions of a code type, a ratio or a data
 * string, so they need no form. Stored values go in and what a control should show comes out: a
 * note, a list of ratios, the ratio to select, or the text of a data editor.
 */
#include "BarcodeDialogRules.h"

#include "barcode/object/clsBarcode.h"
#include "foundation/modStringHandler.h"

#include <cmath>

namespace modBarcodeDialogRules {
namespace {
constexpr int32_t kStandard2Of5 = 9;
constexpr int32_t kPostnet = 1;
} // namespace

QString getBarcodeSymbologyInfoString(int32_t codeType) {
    static const char *const notes[19] = {
        "",
        "Note: US Postal Barcode.",
        "Note: Also known as JAN 13.",
        "Note: Also known as Bookland EAN.",
        "",
        "Note: Also known as Code 3 of 9 (USD-3).",
        "Note: Also known as UPC Extension 5. Used in combination with ISBN code for book "
        "pricing.",
        "Note: Also known as UPC Extension 2. Used for magazine or journal issues.",
        "",
        "Note: Also known as Standard 2 of 5. For better readability, use only integer bar "
        "ratios, that is 2.0:1 or 3.0:1",
        "Note: Also known as ITF",
        "Note: Also known as Ames Code, USD-4, NW-7/2.",
        "",
        "",
        "Note: Also known as Code 3 of 9 Extended.",
        "",
        "Note: Also known as MSI Plessey or Modified Plessey",
        "Note: Also known as JAN 8.",
        "",
    };
    if (codeType < 0 || codeType > 18) return QString();
    return QString::fromLatin1(notes[codeType]);
}

bool isIntegerBarRatio(double ratio) {
    return ratio == 2.0 || ratio == 3.0;
}

QList<QPair<QString, int>> barRatioItems(int32_t codeType) {
    // Tenths counted as whole numbers, so that no step is lost.
    const int step = codeType == kStandard2Of5 ? 10 : 1;
    QList<QPair<QString, int>> items;
    // Most types get eleven ratios, 20 to 30 tenths; code type 9 steps by ten and gets just 2.0
    // and 3.0.
    for (int tenths = 20; tenths <= 30; tenths += step) {
        QString text = QString::number(tenths / 10.0);
        if (text.size() == 1) text += QStringLiteral(".0");
        items.append({text + QStringLiteral(" : 1"), tenths});
    }
    return items;
}

// Returns tenths, to be matched with the item data of barRatioItems. A stored 2.5 gives 25, but 30
// for code type 9, which has no such item; 2.25 gives 22.5 and rounds to 22.
int barRatioSelection(int32_t codeType, bool allowed, double ratio) {
    if (!allowed) return codeType == kPostnet ? 20 : 30;
    if (codeType == kStandard2Of5 && !isIntegerBarRatio(ratio)) return 30;
    const double tenths = ratio * 10.0;
    if (!std::isfinite(tenths)) return 30;
    return static_cast<int>(std::nearbyint(tenths)); // halves to even
}

QPair<QString, QString> codabarStartStop(const QString &data) {
    const auto pick = [](const QString &c) {
        const QString upper = c.toUpper();
        return QStringLiteral("ABCD").contains(upper) && upper.size() == 1 ? upper
                                                                           : QStringLiteral("A");
    };
    // "a123b" gives A and B, "1234" gives A and A.
    if (data.isEmpty()) return {QStringLiteral("A"), QStringLiteral("A")};
    return {pick(data.left(1)), pick(data.right(1))};
}

QString fixedEditorText(const clsBarcode &barcode, const QString &data) {
    // A null text, for empty data or a length outside the symbology's limits, tells the caller to
    // leave the editor alone.
    if (data.isEmpty()) return QString();
    qsizetype length = data.size();
    // Hyphens only group the digits, so they must not count towards the length limits.
    if (barcode.isSeparatorCharacterPresent()) length -= data.count(QLatin1Char('-'));
    if (length < barcode.getMinimumLengthOfCode() || length > barcode.getMaximumLengthOfCode())
        return QString();
    switch (barcode.getCodeType()) {
    case 0:
    case 1:
    case 2:
    case 17:
        return modStringHandler::filterNumbers(data);
    case 3:
    case 4:
        return barcode.getFormattedData(data, QStringLiteral("-"));
    case 13:
        return data.startsWith(QLatin1Char('0')) ? data.mid(1) : data;
    case 11: {
        QString code = data;
        const auto isStartStop = [](QChar c) {
            return QStringLiteral("ABCD").contains(c.toUpper());
        };
        // Each end is tested on its own, so "A123" loses only its first character. The emptiness
        // tests guard front and back, as a lone "A" is already used up by the first removal.
        if (!code.isEmpty() && isStartStop(code.front())) code.remove(0, 1);
        if (!code.isEmpty() && isStartStop(code.back())) code.chop(1);
        return code;
    }
    default:
        return data;
    }
}
} // namespace modBarcodeDialogRules
