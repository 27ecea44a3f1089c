// Shared by the encoder suites: plain property records, the tables built once, bar streams drawn
// into pictures, and the independent readers (zxing-cpp, zbar, zint) that check them.
#pragma once
#include "barcode/IBarcodeProperties.h"
#include "barcode/modBarcode.h"

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include <ostream>

namespace modBarcode {
inline void PrintTo(const BarRect &r, std::ostream *os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
} // namespace modBarcode

namespace bctest {
struct TextProps : IHRTextProperties {
    bool displayed = true;
    int32_t style = 0;
    int32_t alignment = 1;
    int32_t placement = 1;
    int32_t textHeight = 35;
    float fontSize = 8;
    bool isTextDisplayed() const override { return displayed; }
    int32_t getTextStyle() const override { return style; }
    int32_t getTextAlignment() const override { return alignment; }
    int32_t getTextPlacement() const override { return placement; }
    QString getFontName() const override { return QStringLiteral("Arial"); }
    float getFontSize() const override { return fontSize; }
    int32_t computeTextHeight() const override { return textHeight; }
};

struct BarProps : IBarcodeProperties {
    double angle = 0;
    double reduction = 0;
    TextProps text;
    double getAngle() const override { return angle; }
    double getBarReduction() const override { return reduction; }
    uint32_t getForeColor() const override { return 0; }
    const IHRTextProperties &getHRTextProperties() const override { return text; }
};

// A bar stream drawn as the renderer lays it out, one mil a pixel, with a quiet zone of ten
// modules on each side, turned by the quarter turn (0 to 3).
QImage drawStream(const QString &stream, int moduleWidth, int orientation, int height = 120);

// The text zxing-cpp reads (bytes, one a character), "" when it reads nothing; the symbology
// identifier it reports ("]C1" for GS1-128) goes to *identifier when asked for.
QString readWithZxing(const QImage &image, int formats, bool code39Extended = false,
                      bool codabarStartStop = false, bool code39Check = false,
                      std::string *identifier = nullptr);
struct ZbarSymbol {
    std::string type;
    QString data;
};
std::vector<ZbarSymbol> readWithZbar(const QImage &image);

// The modules of `zint --dump` for the barcode type and data: one text of "0"/"1" per row.
std::vector<QString> zintDump(int type, const QString &data, const QStringList &options = {});

// Runs of equal modules: "1110100" gives {3, 1, 1, 2}.
std::vector<int> runLengths(const QString &modules);
} // namespace bctest
