// The layout of a two-dimensional symbol in its barcode's box and its drawing, module by module,
// through the graphics layer: sizes in modules and mils from the symbology's grid and patterns,
// then the start pattern, the rows of tokens and the stop pattern, each rectangle turned by the
// barcode's quarter turn inside its box.
#pragma once
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

class IBarcode2dProperties;
class IBarcode2dSymbology;
namespace devices {
class Surface;
}

namespace modBarcode2d {
// The codes a symbol encodes for barcode data (as modStringHandler::toCharCodes gives them):
// the code page's bytes, which are ISO 8859-1's, when every character is one of that set, the
// set readers assume; otherwise the UTF-8 bytes, and utf8 is set: the symbol then begins with
// the ECI of UTF-8 (kUtf8Eci) so that readers decode them as such. lost is set when a character
// could not be encoded at all (half of a surrogate pair); it gives kNoByteCode.
inline constexpr int32_t kUtf8Eci = 26;
std::vector<int32_t> getSymbolCodes(const QString &data, bool &utf8, bool &lost);

// The symbol's width and height in modules (vertical units), with or without the quiet zone.
int32_t calculateWidthInModules(const IBarcode2dProperties &barcode,
                                const IBarcode2dSymbology &symbology, bool withQuietZone);
int32_t calculateHeightInModules(const IBarcode2dProperties &barcode,
                                 const IBarcode2dSymbology &symbology, bool withQuietZone);
// The same in mils; Width and Height of a fitted box are these rounded.
double calculateWidth(const IBarcode2dProperties &barcode, const IBarcode2dSymbology &symbology);
double calculateSymbolWidth(const IBarcode2dProperties &barcode,
                            const IBarcode2dSymbology &symbology);
double calculateHeight(const IBarcode2dProperties &barcode, const IBarcode2dSymbology &symbology);
double calculateSymbolHeight(const IBarcode2dProperties &barcode,
                             const IBarcode2dSymbology &symbology);

// The device pixels the symbol's modules take (its quiet zone left out) as its drawing lays them
// out, turned with the symbol; right and bottom edges excluded. Empty for a turn without a
// placement.
QRect getSymbolArea(const devices::Surface &device, const IBarcode2dProperties &barcode,
                    const IBarcode2dSymbology &symbology);
// Paints the module text of the barcode's last encoding: start pattern, grid and stop pattern,
// inside the quiet zone. True when everything was painted; false for an empty text, a missing
// token or a rectangle that failed (what was painted stays).
bool drawSymbol(devices::Surface *device, const IBarcode2dProperties &barcode,
                const IBarcode2dSymbology &symbology, const QString &moduleText);
// rows x columns tokens from x0, y (symbol offsets), tokenLength modules apart.
bool drawModuleRows(devices::Surface *device, const IBarcode2dProperties &barcode,
                    const IBarcode2dSymbology &symbology, int32_t x0, int32_t y,
                    int32_t moduleWidth, int32_t rowHeight, const QString &text,
                    int32_t tokenLength, int32_t rows, int32_t columns);
// One token at (x, y) by the symbology's render type: run widths or module values.
bool drawCodeword(devices::Surface *device, const IBarcode2dProperties &barcode,
                  const IBarcode2dSymbology &symbology, int32_t x, int32_t y, int32_t moduleWidth,
                  int32_t rowHeight, QStringView token);
// The modules of the barcode's last encoding as the drawing lays them out, for a printer that
// makes its own picture of the symbol: one row per codeword row from the top, each
// calculateWidthInModules(false) modules long with the start and stop patterns (where drawn
// separately) at its ends and no quiet zone; 1 a dark module, 0 a light one. Empty for an empty
// text or a missing token.
std::vector<std::vector<uint8_t>> getModuleRows(const IBarcode2dProperties &barcode,
                                                const IBarcode2dSymbology &symbology,
                                                const QString &moduleText);
// One dark rectangle given in symbol offsets (x2, y2 exclusive; whole modules along the rows,
// whole vertical units across), placed and turned in the box. On the device every module is the
// same whole number of pixels along the rows and every vertical unit across them, and the box
// stays centred where its mils put it.
bool drawModule(devices::Surface *device, const IBarcode2dProperties &barcode, int32_t x1,
                int32_t y1, int32_t x2, int32_t y2);
} // namespace modBarcode2d
