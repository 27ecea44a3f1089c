// PDF417 encodation (ISO/IEC 15438): the compaction choice, text, byte and numeric compaction,
// pad codewords, the symbol length descriptor, Reed-Solomon error correction over GF(929), row
// indicators and the bar and space widths of each codeword in the cluster of its row.
// Codes are character codes 0 to 255; codewords are values 0 to 928, in symbol order.
#pragma once
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace modBarcode2dPdf417 {
// Compaction modes, as the symbology stores them.
enum DataCompactionFormat : int32_t {
    TextCompaction = 0,
    ByteCompaction = 1,
    NumericCompaction = 2
};

// The codeword that names the character set (an ECI) of the data after it, followed by the
// ECI's number (below 900).
inline constexpr int32_t kEciCharset = 927;

// Builds the nine coefficient tables of the error-correction levels 0 to 8; start-up calls it
// once. True when all were built.
bool initializePdf417EccEncodingTables();
// The 2^(level + 1) coefficients of a level's generator polynomial, lowest degree first (the
// leading 1 left out); none for a level outside 0 to 8 or before the tables are built.
std::span<const int32_t> getEccCoefficients(int32_t level);

// The whole message goes in one mode: byte compaction when a code is no text-compaction
// character, numeric compaction when every code is a digit, otherwise text compaction.
int32_t chooseDataCompactionFormat(std::span<const int32_t> codes);
bool containsSpecialChars(std::span<const int32_t> codes);
bool containsTextChars(std::span<const int32_t> codes);

// The data codewords of each mode, the mode latch in front for byte (901 or 924) and numeric
// (902) compaction. Codes that the mode cannot carry add nothing.
std::vector<int32_t> compactText(std::span<const int32_t> codes);
std::vector<int32_t> compactBytes(std::span<const int32_t> codes);
std::vector<int32_t> compactNumeric(const QString &digits);

// Appends pad codewords 900 so that the data, the length descriptor, the pads and the error
// correction of the level fill rows x columns places.
void appendPadCodewords(std::vector<int32_t> &codewords, int32_t rows, int32_t columns,
                        int32_t eccLevel);
// Puts the symbol length descriptor in front and the error-correction codewords of the level
// (none for a level outside 0 to 8) behind.
void addLengthDescriptorAndEcc(std::vector<int32_t> &codewords, int32_t eccLevel);
// Appends the error-correction codewords computed over the list with the coefficients.
void computeEccCodewords(std::vector<int32_t> &codewords, std::span<const int32_t> coefficients);
// The codewords in row order, each row between its left and right row indicators.
std::vector<int32_t> addRowIndicators(std::span<const int32_t> codewords, int32_t rows,
                                      int32_t columns, int32_t eccLevel);
// One width token per codeword (the eight bar and space widths of its pattern in its row's
// cluster, bar first), each followed by a blank; a codeword out of range adds nothing.
QString codewordsToWidthText(std::span<const int32_t> codewords, int32_t rows);

// The width token of a 17-module pattern given as its decimal number.
QString getBarSpaceWidths(const QString &patternNumber);
// The lengths of the runs of equal characters, run together: "11111111010101000" -> "81111113".
QString getRunLengths(const QString &modules);
// a / b rounded to the nearest whole number, halves to the even one; 0 for b = 0.
int32_t divideRounded(int32_t a, int32_t b);
} // namespace modBarcode2dPdf417
