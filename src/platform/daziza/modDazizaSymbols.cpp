#include "platform/daziza/modDazizaSymbols.h"

#include "platform/daziza/Pdf417Patterns.h"

#include <algorithm>
#include <vector>

namespace modDaziza {

namespace {
using daziza_detail::kPdf417Patterns;

// Every pattern is 17 modules of four bars and four spaces, each 1 to 6 modules, bar first and
// space last, and its cluster number is (b1 - b2 + b3 - b4 + 9) mod 9 of its bar widths.
constexpr bool isWellFormedPattern(uint32_t pattern, int cluster) {
    if (pattern >> 17 != 0 || (pattern & 0x10000) == 0 || (pattern & 1) != 0) return false;
    int widths[8] = {};
    int run = 0;
    for (int bit = 16; bit >= 0; --bit) {
        ++widths[run];
        if (bit > 0 && ((pattern >> bit) & 1) != ((pattern >> (bit - 1)) & 1) && ++run > 7)
            return false;
    }
    for (int w : widths)
        if (w < 1 || w > 6) return false;
    return (widths[0] - widths[2] + widths[4] - widths[6] + 9) % 9 == cluster;
}

constexpr bool allPatternsWellFormed() {
    for (int c = 0; c < 3; ++c)
        for (uint32_t p : kPdf417Patterns[c])
            if (!isWellFormedPattern(p, 3 * c)) return false;
    return true;
}
static_assert(allPatternsWellFormed(), "ISO/IEC 15438 Annex A: 17 modules, 4 bars, 4 spaces");

// ISO/IEC 16022 Table 7: symbol size, data region size, regions, data and error-correction
// codewords, interleaved blocks.
constexpr std::array<DataMatrixSize, kDataMatrixSizeCount> kSizes = {{
    {10, 10, 8, 8, 1, 3, 5, 1},           {12, 12, 10, 10, 1, 5, 7, 1},
    {14, 14, 12, 12, 1, 8, 10, 1},        {16, 16, 14, 14, 1, 12, 12, 1},
    {18, 18, 16, 16, 1, 18, 14, 1},       {20, 20, 18, 18, 1, 22, 18, 1},
    {22, 22, 20, 20, 1, 30, 20, 1},       {24, 24, 22, 22, 1, 36, 24, 1},
    {26, 26, 24, 24, 1, 44, 28, 1},       {32, 32, 14, 14, 4, 62, 36, 1},
    {36, 36, 16, 16, 4, 86, 42, 1},       {40, 40, 18, 18, 4, 114, 48, 1},
    {44, 44, 20, 20, 4, 144, 56, 1},      {48, 48, 22, 22, 4, 174, 68, 1},
    {52, 52, 24, 24, 4, 204, 84, 2},      {64, 64, 14, 14, 16, 280, 112, 2},
    {72, 72, 16, 16, 16, 368, 144, 4},    {80, 80, 18, 18, 16, 456, 192, 4},
    {88, 88, 20, 20, 16, 576, 224, 4},    {96, 96, 22, 22, 16, 696, 272, 4},
    {104, 104, 24, 24, 16, 816, 336, 6},  {120, 120, 18, 18, 36, 1050, 408, 6},
    {132, 132, 20, 20, 36, 1304, 496, 8}, {144, 144, 22, 22, 36, 1558, 620, 10},
    {8, 18, 6, 16, 1, 5, 7, 1},           {8, 32, 6, 14, 2, 10, 11, 1},
    {12, 26, 10, 24, 1, 16, 14, 1},       {12, 36, 10, 16, 2, 22, 18, 1},
    {16, 36, 14, 16, 2, 32, 24, 1},       {16, 48, 14, 22, 2, 49, 28, 1},
}};

// Error-correction codewords of the longest block (48 x 48, 96 x 96 and 120 x 120).
constexpr int kLongestBlockEcc = 68;

// The data regions fill the symbol inside the finder and clock of each region, and the
// codewords (8 modules each) fill the mapping matrix but for at most four modules, which the
// placement sets in its corner; each block has an equal share of the error correction.
constexpr bool sizesConsistent() {
    for (const DataMatrixSize &s : kSizes) {
        const int across = s.regionsAcross(), down = s.regionsDown();
        if (across * down != s.regions) return false;
        if (across * (s.regionCols + 2) != s.symbolCols ||
            down * (s.regionRows + 2) != s.symbolRows)
            return false;
        const int cells = across * s.regionCols * down * s.regionRows;
        const int bits = 8 * (s.dataCapacity + s.eccCount);
        if (cells - bits < 0 || cells - bits > 4) return false;
        if (s.eccCount % s.blocks != 0 || s.eccCount / s.blocks > kLongestBlockEcc) return false;
    }
    return true;
}
static_assert(sizesConsistent(), "ISO/IEC 16022 Table 7");

// GF(256) of ISO/IEC 16022 (prime polynomial x^8 + x^5 + x^3 + x^2 + 1, generator 2).
struct Gf256 {
    std::array<uint8_t, 256> exp{};
    std::array<uint8_t, 256> log{};
    std::array<uint8_t, 512> expOfSum{}; // 2 to the power of a sum of two logarithms
    constexpr Gf256() {
        int v = 1;
        for (int i = 0; i < 255; ++i) {
            exp[i] = uint8_t(v);
            log[v] = uint8_t(i);
            v <<= 1;
            if (v & 0x100) v ^= 0x12D;
        }
        exp[255] = exp[0];
        for (int i = 0; i < 512; ++i) expOfSum[i] = exp[i % 255];
    }
    constexpr uint8_t mul(uint8_t a, uint8_t b) const {
        return a == 0 || b == 0 ? 0 : exp[(log[a] + log[b]) % 255];
    }
};
constexpr Gf256 kGf;

// The generator polynomial (x - 2)(x - 2^2)...(x - 2^n), coefficient of x^k at k, the leading
// 1 at n included.
std::vector<uint8_t> generatorPolynomial(int n) {
    std::vector<uint8_t> g(n + 1, 0);
    g[0] = 1;
    for (int i = 1; i <= n; ++i) {
        // g = g * (x + 2^i)
        for (int k = i; k >= 1; --k) g[k] = uint8_t(g[k - 1] ^ kGf.mul(g[k], kGf.exp[i]));
        g[0] = kGf.mul(g[0], kGf.exp[i]);
    }
    return g;
}

// The generator of each block length the sizes use, built once.
const std::vector<uint8_t> &generatorFor(int n) {
    static const std::vector<std::vector<uint8_t>> generators = [] {
        std::vector<std::vector<uint8_t>> all(kLongestBlockEcc + 1);
        for (const DataMatrixSize &s : kSizes) {
            const int length = s.eccCount / s.blocks;
            if (all[length].empty()) all[length] = generatorPolynomial(length);
        }
        return all;
    }();
    return generators[n];
}
} // namespace

int32_t lbwGetPdf417Module(int32_t clusterIndex, int32_t codeword) {
    if (clusterIndex < 0 || clusterIndex > 2 || codeword < 0 || codeword > 928) return 0;
    return int32_t(kPdf417Patterns[clusterIndex][codeword]);
}

const std::array<DataMatrixSize, kDataMatrixSizeCount> &dataMatrixSizes() {
    return kSizes;
}

int32_t lbwGetDataMatrixEccCodeWords(std::span<int32_t> codewords, int32_t sizeIndex) {
    if (sizeIndex < 0 || sizeIndex >= kDataMatrixSizeCount) return -1;
    const DataMatrixSize &size = kSizes[sizeIndex];
    const int capacity = size.dataCapacity;
    const int blocks = size.blocks;
    const int n = size.eccCount / blocks;
    if (codewords.size() != size_t(capacity + size.eccCount)) return -1;
    for (int i = 0; i < capacity; ++i)
        if (codewords[i] < 0 || codewords[i] > 255) return -1;
    const std::vector<uint8_t> &g = generatorFor(n);
    // The generator's coefficients by their logarithms, in the order the division takes them
    // (a zero coefficient, which multiplies to zero, marked).
    std::array<int, kLongestBlockEcc> logOfG{};
    std::array<bool, kLongestBlockEcc> zeroG{};
    for (int k = 0; k < n; ++k) {
        zeroG[k] = g[n - 1 - k] == 0;
        logOfG[k] = kGf.log[g[n - 1 - k]];
    }
    std::array<uint8_t, kLongestBlockEcc + 1> remainder{};
    // Block b holds the data codewords b, b + blocks, b + 2 x blocks, ... and its error
    // correction goes to the same places after the data.
    for (int b = 0; b < blocks; ++b) {
        remainder.fill(0);
        for (int i = b; i < capacity; i += blocks) {
            const uint8_t feedback = uint8_t(codewords[i]) ^ remainder[0];
            if (feedback == 0) { // the remainder moves up a place
                std::copy(remainder.begin() + 1, remainder.begin() + n, remainder.begin());
                remainder[n - 1] = 0;
                continue;
            }
            const int logOfFeedback = kGf.log[feedback];
            for (int k = 0; k < n; ++k)
                remainder[k] =
                    remainder[k + 1] ^ (zeroG[k] ? 0 : kGf.expOfSum[logOfFeedback + logOfG[k]]);
        }
        for (int k = 0; k < n; ++k) codewords[capacity + k * blocks + b] = remainder[k];
    }
    return 0;
}

} // namespace modDaziza
