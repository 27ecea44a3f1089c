// platform/daziza/modDazizaSymbols.h: the two-dimensional symbol helpers of the imaging library:
// the bar patterns of PDF417 codewords, the Data Matrix ECC 200 symbol sizes, and the
// Reed-Solomon error-correction codewords of a Data Matrix symbol.
#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace modDaziza {

// The 17 modules of a PDF417 codeword (0 to 928) in a cluster given by its index 0, 1 or 2
// (the clusters 0, 3 and 6): bit 16 is the leftmost module, a set bit a bar. 0, which no
// codeword has, for a cluster index or a codeword out of range.
int32_t lbwGetPdf417Module(int32_t clusterIndex, int32_t codeword);

// One Data Matrix ECC 200 symbol size: a row of the standard's table of symbol attributes.
struct DataMatrixSize {
    int16_t symbolRows; // modules, finder and clock included
    int16_t symbolCols;
    int16_t regionRows; // modules inside one data region's finder and clock
    int16_t regionCols;
    int16_t regions;      // 1, 2 (side by side), 4, 16 or 36 (square grids)
    int16_t dataCapacity; // data codewords
    int16_t eccCount;     // error-correction codewords, all blocks together
    int16_t blocks;       // interleaved Reed-Solomon blocks

    // Two regions stand side by side; 4, 16 and 36 form square grids.
    constexpr int regionsAcross() const {
        return regions == 2 || regions == 4 ? 2 : regions == 16 ? 4 : regions == 36 ? 6 : 1;
    }
    constexpr int regionsDown() const { return regions / regionsAcross(); }
};
// The sizes in the standard's order (ISO/IEC 16022 Table 7): the 24 square sizes from 10 x 10
// up are indexes 0 to 23, then 8 x 18, 8 x 32, 12 x 26, 12 x 36, 16 x 36 and 16 x 48.
inline constexpr int32_t kDataMatrixSizeCount = 30;
const std::array<DataMatrixSize, kDataMatrixSizeCount> &dataMatrixSizes();

// Fills the error-correction codewords of a symbol of the size index: the span holds the data
// capacity's data and pad codewords (0 to 255) followed by the error-correction places, which
// receive the Reed-Solomon codewords of every block, interleaved as they follow the data in
// the symbol. The data codewords stay as they are. Answers 0; -1, with nothing changed, for a
// size index out of range, a span of another length, or a data codeword out of range.
int32_t lbwGetDataMatrixEccCodeWords(std::span<int32_t> codewords, int32_t sizeIndex);

} // namespace modDaziza
