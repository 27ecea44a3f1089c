// Data Matrix ECC 200 encodation (ISO/IEC 16022): ASCII encodation, a function codeword in
// front, the smallest symbol size that holds the codewords, pad codewords, Reed-Solomon error
// correction, the placement of the codewords in the mapping matrix (Annex F) and the finder,
// clock and alignment patterns. Codes are character codes (0 to 255 bytes, -1 FNC1);
// codewords are 0 to 255.
#pragma once
#include "platform/daziza/modDazizaSymbols.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace modBarcode2dDataMatrix {
// ASCII encodation from the position on: digit pairs 130-229, codes 0-127 as code + 1, codes
// 128-255 as Upper Shift 235 and code - 127, FNC1 (-1) as 232; other codes add nothing. The
// position ends past the last code.
std::vector<int32_t> encodeAscii(std::span<const int32_t> codes, size_t &position);
// True when the count codes from the position on are all characters of the set.
bool areCharsInSet(std::span<const int32_t> codes, size_t position, const char *set, size_t count);
void encodeDigitPair(std::span<const int32_t> codes, size_t &position,
                     std::vector<int32_t> &codewords);
void encodeAsciiChar(std::span<const int32_t> codes, size_t &position,
                     std::vector<int32_t> &codewords);

// The codeword that names the character set (an ECI) of the data after it, followed by the
// ECI's number plus 1 (for numbers up to 126).
inline constexpr int32_t kEci = 241;

// Prefix options: 1 FNC1 (232), 2 05 Macro (236), 3 06 Macro (237), 4 Reader Programming
// (234); any other puts nothing in front.
void addPrefixCodeword(std::vector<int32_t> &codewords, int32_t prefixOption);

// The size index (ISO/IEC 16022 Table 7 row) of the smallest symbol holding the codewords: the
// square size where a square and a rectangle hold as many, never 8 x 18 or 12 x 36. False,
// with the reason in message, for more than 1558 codewords.
bool selectSymbolSize(int32_t codewordCount, int32_t &sizeIndex, QString &message);
const modDaziza::DataMatrixSize &sizeAttributes(int32_t sizeIndex);

// Pads to the capacity: 129 first, then the pads of the standard's 253-state randomisation.
void addPadCodewords(std::vector<int32_t> &codewords, int32_t dataCapacity);
// Appends the error-correction codewords of the size, interleaved as they follow the data (for
// 144 x 144 in the order of the encoders and readers in use, each round of the ten blocks
// beginning with block 8).
void addEccCodewords(std::vector<int32_t> &codewords, int32_t sizeIndex);

// The mapping matrix of the size (data regions without their finder and clock) filled with the
// codewords' bits, row by row, 1 dark.
std::vector<uint8_t> placeCodewords(std::span<const int32_t> codewords,
                                    const modDaziza::DataMatrixSize &size);
// The placement proper over an nrow x ncol matrix.
std::vector<uint8_t> getMappingMatrix(std::span<const int32_t> codewords, int32_t nrow,
                                      int32_t ncol);
// The whole symbol, row by row, 1 dark: every region with its solid L on the left and at the
// bottom and its clock track at the top and on the right around its part of the matrix.
std::vector<uint8_t> addFinderPatterns(std::span<const uint8_t> mapping,
                                       const modDaziza::DataMatrixSize &size);

// The symbol of codewords (data, pads not yet added) at a size: padding, error correction,
// placement and patterns; symbolRows x symbolCols modules.
std::vector<uint8_t> buildSymbol(std::vector<int32_t> codewords, int32_t sizeIndex);
// Modules as the module text: "1" and "0" tokens separated by single blanks.
QString toModuleText(std::span<const uint8_t> modules);
} // namespace modBarcode2dDataMatrix
