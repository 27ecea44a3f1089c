/*
 * Turns character codes into the dark and light modules of a Data Matrix symbol. A caller encodes
 * the codes into codewords, may put a prefix in front, picks a size from the final count and hands
 * both to buildSymbol. That pads, adds error correction, places the bits and draws the borders in
 * this order, as each step reads what the one before it made. Where a codeword bit goes depends
 * only on the matrix's dimensions, so the placements of the known sizes are worked out once and
 * shared; they record which bit a cell shows, not its colour.
 */
#include "modBarcode2dDataMatrix.h"

#include "Barcode2dMessages.h"

#include <array>
#include <cstring>
#include <optional>

namespace modBarcode2dDataMatrix {
namespace {
using modDaziza::DataMatrixSize;

constexpr int32_t kFnc1 = 232;
constexpr int32_t kUpperShift = 235;
constexpr int32_t kPad = 129;
constexpr int32_t kDigitPairBase = 130;

// Sizes in the order they are tried: by capacity, a square before a rectangle of the same
// capacity; 8 x 18 (index 24) and 12 x 36 (index 27) are never chosen.
constexpr std::array<int32_t, 28> kSelectionOrder = {0,  1,  2,  25, 3,  26, 4,  5,  6,  28,
                                                     7,  8,  29, 9,  10, 11, 12, 13, 14, 15,
                                                     16, 17, 18, 19, 20, 21, 22, 23};

// A mapping-matrix cell: the codeword (from 0) times 8 plus the bit (0 the most significant),
// or one of these.
constexpr int32_t kEmpty = -1;
// Negative like kEmpty, so that cell >= 0 alone tells a codeword's bit from a cell with a colour
// of its own.
constexpr int32_t kFixedDark = -2;
constexpr int32_t kFixedLight = -3;

// The map from cells to codeword bits, row by row. The constructor fills it completely; afterwards
// it is only read.
struct Placement {
    int32_t nrow;
    int32_t ncol;
    std::vector<int32_t> cells;

    // Bits count from 1 here but from 0 in the stored cell: codeword 2, bit 3 is stored as 2 * 8 +
    // 3 - 1 = 18.
    void placeModule(int32_t row, int32_t col, int32_t codeword, int32_t bit) {
        // A module above the top edge comes back at the bottom, with a column shift that depends
        // on the height: 0 for 8 rows, -2 for 10, 4 for 12. The shift can make col negative, so
        // the column test has to come second.
        if (row < 0) {
            row += nrow;
            col += 4 - ((nrow + 4) % 8);
        }
        if (col < 0) {
            col += ncol;
            row += 4 - ((ncol + 4) % 8);
        }
        // Keeps the write inside cells when a module still lies outside the matrix after the
        // wrapping.
        if (row < 0 || row >= nrow || col < 0 || col >= ncol) return;
        cells[size_t(row) * ncol + col] = codeword * 8 + bit - 1;
    }
    // The eight modules of a codeword around (row, col), bit 1 first.
    void placeUtah(int32_t r, int32_t c, int32_t cw) {
        placeModule(r - 2, c - 2, cw, 1);
        placeModule(r - 2, c - 1, cw, 2);
        placeModule(r - 1, c - 2, cw, 3);
        placeModule(r - 1, c - 1, cw, 4);
        placeModule(r - 1, c, cw, 5);
        placeModule(r, c - 2, cw, 6);
        placeModule(r, c - 1, cw, 7);
        placeModule(r, c, cw, 8);
    }
    void placeCorner(const std::array<std::array<int32_t, 2>, 8> &at, int32_t cw) {
        for (int32_t bit = 0; bit < 8; ++bit) placeModule(at[bit][0], at[bit][1], cw, bit + 1);
    }
    // Three modules sit in the bottom left corner and five at the top right. The coordinates count
    // from the edges, so the shape fits any matrix size that calls for it.
    void placeCorner1(int32_t cw) {
        placeCorner({{{nrow - 1, 0},
                      {nrow - 1, 1},
                      {nrow - 1, 2},
                      {0, ncol - 2},
                      {0, ncol - 1},
                      {1, ncol - 1},
                      {2, ncol - 1},
                      {3, ncol - 1}}},
                    cw);
    }
    void placeCorner2(int32_t cw) {
        placeCorner({{{nrow - 3, 0},
                      {nrow - 2, 0},
                      {nrow - 1, 0},
                      {0, ncol - 4},
                      {0, ncol - 3},
                      {0, ncol - 2},
                      {0, ncol - 1},
                      {1, ncol - 1}}},
                    cw);
    }
    void placeCorner3(int32_t cw) {
        placeCorner({{{nrow - 3, 0},
                      {nrow - 2, 0},
                      {nrow - 1, 0},
                      {0, ncol - 2},
                      {0, ncol - 1},
                      {1, ncol - 1},
                      {2, ncol - 1},
                      {3, ncol - 1}}},
                    cw);
    }
    // Unlike the other three shapes, this one puts a single module in each bottom corner and six
    // at the top right.
    void placeCorner4(int32_t cw) {
        placeCorner({{{nrow - 1, 0},
                      {nrow - 1, ncol - 1},
                      {0, ncol - 3},
                      {0, ncol - 2},
                      {0, ncol - 1},
                      {1, ncol - 3},
                      {1, ncol - 2},
                      {1, ncol - 1}}},
                    cw);
    }
    bool isEmpty(int32_t row, int32_t col) const {
        return cells[size_t(row) * ncol + col] == kEmpty;
    }

    // ISO/IEC 16022 Annex F: codewords placed diagonally, up-right then down-left, with the
    // four corner shapes where the sweeps meet the corners.
    Placement(int32_t rows, int32_t cols)
        : nrow(rows), ncol(cols), cells(size_t(rows) * size_t(cols), kEmpty) {
        // An empty matrix has no last cell for the corner test at the end to look at.
        if (nrow < 1 || ncol < 1) return;
        // In an 8 x 8 matrix the first sweep places codewords 0, 1 and 2 at (4, 0), (2, 2) and (0,
        // 4), the way back places 3 to 6 from (1, 7) to (7, 1), and 7 lands at (6, 6): 64 modules,
        // none left over.
        int32_t cw = 0, row = 4, col = 0;
        do {
            if (row == nrow && col == 0) placeCorner1(cw++);
            // Shapes 2 and 3 exclude each other by the width, and both cover (nrow - 2, 0), the
            // cell the sweep visits next; its isEmpty test then passes over that cell.
            if (row == nrow - 2 && col == 0 && ncol % 4 != 0) placeCorner2(cw++);
            if (row == nrow - 2 && col == 0 && ncol % 8 == 4) placeCorner3(cw++);
            if (row == nrow + 4 && col == 2 && ncol % 8 == 0) placeCorner4(cw++);
            do {
                // cw advances only when a shape is really placed, so the codeword numbers stay
                // consecutive across skipped cells.
                if (row < nrow && col >= 0 && isEmpty(row, col)) placeUtah(row, col, cw++);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < ncol);
            // The sweep has run one step past the edge; the uneven offsets move it onto the next
            // diagonal, for example from (-2, 6) to (-1, 9), which enters an 8 x 8 matrix at (1,
            // 7).
            row += 1;
            col += 3;
            do {
                if (row >= 0 && col < ncol && isEmpty(row, col)) placeUtah(row, col, cw++);
                row += 2;
                col -= 2;
            } while (row < nrow && col >= 0);
            row += 3;
            col += 1;
        } while (row < nrow || col < ncol);
        // Sizes whose matrix is four modules larger than the codewords fill the corner.
        if (cells.back() == kEmpty) {
            // The last cell and its diagonal neighbour are dark, the two cells beside them light.
            cells.back() = kFixedDark;
            cells[cells.size() - size_t(ncol) - 2] = kFixedDark;
            cells[cells.size() - 2] = kFixedLight;
            cells[cells.size() - size_t(ncol) - 1] = kFixedLight;
        }
    }
};

int32_t mappingRows(const DataMatrixSize &s) {
    return s.regionRows * s.regionsDown();
}
int32_t mappingCols(const DataMatrixSize &s) {
    return s.regionCols * s.regionsAcross();
}

// The placements of every size, made once.
const Placement *cachedPlacement(int32_t nrow, int32_t ncol) {
    // Built by the first call and not changed afterwards, so the pointers handed out stay valid.
    static const std::vector<Placement> placements = [] {
        std::vector<Placement> all;
        for (const DataMatrixSize &s : modDaziza::dataMatrixSizes())
            all.emplace_back(mappingRows(s), mappingCols(s));
        return all;
    }();
    for (const Placement &p : placements)
        if (p.nrow == nrow && p.ncol == ncol) return &p;
    // For dimensions outside the size table getMappingMatrix makes a placement of its own.
    return nullptr;
}

bool isCodewordBitSet(std::span<const int32_t> codewords, int32_t cell) {
    // Cell 18 is codeword 2, bit 2 from the left, read by a shift of 5. A codeword past the end
    // counts as light.
    const size_t index = size_t(cell) / 8;
    return index < codewords.size() && ((codewords[index] >> (7 - cell % 8)) & 1) != 0;
}
} // namespace

bool areCharsInSet(std::span<const int32_t> codes, size_t position, const char *set, size_t count) {
    // With fewer than count codes left the answer is false, so a last single digit goes to
    // encodeAsciiChar.
    if (position + count > codes.size()) return false;
    for (size_t i = position; i < position + count; ++i) {
        const int32_t code = codes[i];
        // strchr also finds the terminating zero, so code 0 is ruled out first; codes above 255
        // would be cut to another character by the conversion to char.
        if (code <= 0 || code > 255 || !std::strchr(set, char(code))) return false;
    }
    return true;
}

// Needs two digits at the position, which encodeAscii checks first. "47" becomes 130 + 4 * 10 + 7
// = 177.
void encodeDigitPair(std::span<const int32_t> codes, size_t &position,
                     std::vector<int32_t> &codewords) {
    codewords.push_back(kDigitPairBase + (codes[position] - '0') * 10 +
                        (codes[position + 1] - '0'));
    position += 2;
}

void encodeAsciiChar(std::span<const int32_t> codes, size_t &position,
                     std::vector<int32_t> &codewords) {
    // The position moves on even for a code that adds nothing; otherwise the loop in encodeAscii
    // would not end.
    const int32_t code = codes[position++];
    if (code >= 0 && code <= 127) {
        codewords.push_back(code + 1);
    } else if (code >= 128 && code <= 255) {
        codewords.push_back(kUpperShift);
        // Code 233 becomes the two codewords 235 and 106.
        codewords.push_back(code - 127);
    } else if (code == -1) {
        codewords.push_back(kFnc1);
    }
    // FNC2 to FNC4 and characters no byte carries have no ASCII codeword.
}

// Pairs are taken greedily from the left: "123A" gives 142 for "12", then 52 for "3" and 66 for
// "A".
std::vector<int32_t> encodeAscii(std::span<const int32_t> codes, size_t &position) {
    std::vector<int32_t> codewords;
    codewords.reserve(codes.size());
    while (position < codes.size()) {
        if (areCharsInSet(codes, position, "0123456789", 2))
            encodeDigitPair(codes, position, codewords);
        else
            encodeAsciiChar(codes, position, codewords);
    }
    return codewords;
}

// Has to run before the size is chosen and the pads are added: the prefix takes up capacity and
// shifts the positions that randomise the pads.
void addPrefixCodeword(std::vector<int32_t> &codewords, int32_t prefixOption) {
    static constexpr int32_t kPrefixes[] = {0, kFnc1, 236, 237, 234};
    if (prefixOption >= 1 && prefixOption <= 4)
        codewords.insert(codewords.begin(), kPrefixes[prefixOption]);
}

const DataMatrixSize &sizeAttributes(int32_t sizeIndex) {
    return modDaziza::dataMatrixSizes()[size_t(sizeIndex)];
}

// On failure sizeIndex keeps its old value; on success message does.
bool selectSymbolSize(int32_t codewordCount, int32_t &sizeIndex, QString &message) {
    for (int32_t index : kSelectionOrder) {
        if (codewordCount <= sizeAttributes(index).dataCapacity) {
            sizeIndex = index;
            return true;
        }
    }
    message = barcode2dMessages::dataTooLong();
    return false;
}

void addPadCodewords(std::vector<int32_t> &codewords, int32_t dataCapacity) {
    if (int32_t(codewords.size()) < dataCapacity) codewords.push_back(kPad);
    // ISO/IEC 16022 5.2.3: every later pad is randomised by its 1-based position p, so that long
    // runs of one pad do not make repeating module patterns.
    for (int32_t p = int32_t(codewords.size()) + 1; p <= dataCapacity; ++p) {
        // With two codewords and a capacity of 5, position 3 gets 129, position 4 gets 129 + 90 +
        // 1 = 220, and position 5 gets 369, which wraps to 115.
        const int32_t value = kPad + (149 * p) % 253 + 1;
        codewords.push_back(value <= 254 ? value : value - 254);
    }
}

void addEccCodewords(std::vector<int32_t> &codewords, int32_t sizeIndex) {
    const DataMatrixSize &size = sizeAttributes(sizeIndex);
    // Brings the data to exactly the capacity, so that the error correction starts at index
    // dataCapacity; the second resize makes room for it.
    codewords.resize(size_t(size.dataCapacity), kPad);
    codewords.resize(size_t(size.dataCapacity + size.eccCount), 0);
    modDaziza::lbwGetDataMatrixEccCodeWords(codewords, sizeIndex);
    if (size.dataCapacity % size.blocks == 0) return;
    // 144 x 144, the one size whose blocks differ in length (eight of 156 data codewords, two
    // of 155): its error correction goes in the order the encoders and readers in use write
    // and read it (zint's by default, zxing-cpp): each round through the ten blocks begins
    // with block 8, not block 0 as the standard's text has it.
    const auto ecc = codewords.begin() + size.dataCapacity;
    // A copy, because the loop writes over entries it still has to read.
    const std::vector<int32_t> standard(ecc, codewords.end());
    const int32_t blocks = size.blocks;
    // With ten blocks, k = 0, 1, 2 take entries 8, 9, 0, and k = 10 takes 18: the rotation stays
    // within its round of ten.
    for (int32_t k = 0; k < size.eccCount; ++k)
        ecc[k] = standard[size_t(k / blocks * blocks + (k % blocks + 8) % blocks)];
}

std::vector<uint8_t> getMappingMatrix(std::span<const int32_t> codewords, int32_t nrow,
                                      int32_t ncol) {
    const Placement *cached = cachedPlacement(nrow, ncol);
    // Declared outside the condition so that a placement made here outlives the loop that reads it
    // through cached.
    std::optional<Placement> made;
    if (!cached) cached = &made.emplace(nrow, ncol);
    std::vector<uint8_t> matrix(cached->cells.size(), 0);
    for (size_t i = 0; i < matrix.size(); ++i) {
        const int32_t cell = cached->cells[i];
        // Of the negative cells only kFixedDark gives 1; light and empty ones give 0.
        matrix[i] = cell >= 0 ? isCodewordBitSet(codewords, cell) : cell == kFixedDark;
    }
    return matrix;
}

std::vector<uint8_t> placeCodewords(std::span<const int32_t> codewords,
                                    const DataMatrixSize &size) {
    return getMappingMatrix(codewords, mappingRows(size), mappingCols(size));
}

std::vector<uint8_t> addFinderPatterns(std::span<const uint8_t> mapping,
                                       const DataMatrixSize &size) {
    const int32_t rows = size.symbolRows, cols = size.symbolCols;
    // A region and its border of one module on each side. Counting x and y from 1 makes the
    // remainder 1 at the first line of a band and 0 at the last.
    const int32_t bandRows = size.regionRows + 2, bandCols = size.regionCols + 2;
    std::vector<uint8_t> modules(size_t(rows) * size_t(cols), 0);
    // Moves on only at data modules, so mapping is read straight through. With two regions of 14
    // columns side by side, a row's entries 0 to 13 fill columns 2 to 15 and entries 14 to 27 fill
    // columns 18 to 31.
    size_t next = 0;
    uint8_t *out = modules.data();
    for (int32_t y = 1; y <= rows; ++y) {
        for (int32_t x = 1; x <= cols; ++x, ++out) {
            if (y % bandRows == 1)
                *out = x % 2; // clock track at the top of a region
            else if (y % bandRows == 0)
                *out = 1; // solid bottom of a region
            else if (x % bandCols == 1)
                *out = 1; // solid left of a region
            else if (x % bandCols == 0)
                *out = y % 2 == 0; // clock track on the right of a region
            else
                *out = next < mapping.size() ? mapping[next++] : 0;
        }
    }
    return modules;
}

std::vector<uint8_t> buildSymbol(std::vector<int32_t> codewords, int32_t sizeIndex) {
    if (sizeIndex < 0 || sizeIndex >= modDaziza::kDataMatrixSizeCount) return {};
    const DataMatrixSize &size = sizeAttributes(sizeIndex);
    // The pads must be in before the error correction, which is computed over them too.
    addPadCodewords(codewords, size.dataCapacity);
    addEccCodewords(codewords, sizeIndex);
    return addFinderPatterns(placeCodewords(codewords, size), size);
}

QString toModuleText(std::span<const uint8_t> modules) {
    // Starts as blanks, of which every second one is overwritten: three modules 1, 0, 1 give "1 0
    // 1".
    QString text(qsizetype(modules.size()) * 2, u' ');
    QChar *out = text.data();
    for (uint8_t m : modules) {
        *out = m ? u'1' : u'0';
        out += 2;
    }
    text.chop(1); // no blank after the last module
    return text;
}
} // namespace modBarcode2dDataMatrix
