// The common layer of the linear encoders: bar ratios, narrow/wide patterns as modules, the
// geometry of a bar stream in a barcode's box, small utilities, and the start-up that builds
// every encoder table.
//
// Texts exchanged between the encoders and the renderer:
//   narrow/wide pattern  "N"/"W" per element, elements alternating bar, space, bar ...
//   module pattern       "1" bar module, "0" space module
//   bar stream           one code per module: "0" space, "1" bar, "2" bar reaching half the text
//                        height into the text band, "5" add-on bar shortened by the text band,
//                        "3"/"4" POSTNET half and full bar (one bar a code)
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

class IBarcodeProperties;

namespace modBarcode {
// One bar in mils, right and bottom edges inclusive.
struct BarRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const BarRect &, const BarRect &) = default;
};

// Builds every encoder table; true only when all of them were built. Each initialiser runs even
// after an earlier one failed.
bool initializeBarcodeEncodingTables();
using TableInitializer = bool (*)();
bool runTableInitializers(const std::vector<TableInitializer> &initializers);

// The wide:narrow ratio as a whole-number fraction; only the ratio's first decimal counts
// (2.5 gives 5:2, 2.2 gives 11:5). A narrow element is then denominator modules wide.
bool getBarRatioFraction(double ratio, int32_t &numerator, int32_t &denominator);
// The modules of a narrow/wide pattern; firstBit is '1' when it starts with a bar.
QString convertPatternToBarStream(const QString &pattern, double ratio, QChar firstBit);
// One narrow space: the gap between characters.
QString getCharacterGap(double ratio);

// Decimal text of a check digit; "" for -1 (no check digit).
QString getCheckDigitText(int32_t number);
// The index-th field (1-based) of the text split at the delimiter; "" when there is none.
QString getDelimitedField(const QString &text, const QString &delimiter, int32_t index);
// 1 "+ 2-Digit Extension", 2 "+ 5-Digit Extension", anything else "".
QString getExtensionCaption(int32_t extensionType);

// The bars of a stream in the unrotated box: modules from startX, moduleWidth mils each, bar
// reduction taken once from one module and centred in the run, heights by code (see above).
std::vector<BarRect> getBarRectangles(const QString &barStream, int32_t startX, int32_t moduleWidth,
                                      int32_t barBottom, int32_t barTop, double barReduction,
                                      int32_t textHeight, int32_t textPlacement);
// A bar of the unrotated box (width x height at x, y) turned by the quarter turn
// orientation (0 to 3) onto the device; the corners are given in the order the turn yields.
BarRect rotateBar(const BarRect &bar, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t orientation);
} // namespace modBarcode
