/*
 * Turns character codes into PDF417 codewords, and those into the widths of bars and spaces. One
 * of three compactions makes the data codewords; then come the pads, the length descriptor with
 * the error correction, the row indicators and last the width text. The order matters, since the
 * descriptor counts the pads, the error correction covers the descriptor, and the width text finds
 * the rows by a length that includes the indicators. The coefficient tables and the width tokens
 * are shared by all calls and kept once built.
 */
#include "modBarcode2dPdf417.h"

#include "modBarcode2dTextCompaction.h"

#include "foundation/modMisc.h"
#include "foundation/modNumericHandler.h"
#include "platform/daziza/modDazizaSymbols.h"
#include "platform/ruvede/ruvedeCodeLists.h"

#include <algorithm>
#include <array>
#include <memory>

namespace modBarcode2dPdf417 {
namespace {
constexpr int32_t kPrime = 929; // GF(929) of ISO/IEC 15438
constexpr int32_t kMaxLevel = 8;
constexpr int32_t kPadCodeword = 900;
constexpr int32_t kByteLatch = 901;
constexpr int32_t kByteLatchSixes = 924; // byte count a multiple of six
constexpr int32_t kNumericLatch = 902;
constexpr int32_t kTextPad = 29; // completes a last odd text value
// A leading 1 and 44 digits stay below 2 * 10^44, which is less than 900^15, so a full group takes
// 15 codewords.
constexpr int kNumericGroup = 44;

// getEccCoefficients hands out views of these vectors, so they must not be rebuilt while such a
// view is in use.
std::array<std::vector<int32_t>, kMaxLevel + 1> &eccTables() {
    static std::array<std::vector<int32_t>, kMaxLevel + 1> tables;
    return tables;
}

// The coefficients of (x - 3)(x - 3^2)...(x - 3^k) over GF(929), lowest degree first, the
// leading 1 left out.
std::vector<int32_t> generatorCoefficients(int32_t k) {
    // For k = 2 the product (x - 3)(x - 9) is x^2 - 12x + 27, which modulo 929 leaves 27 and 917.
    // The inner loop runs downwards because c[i] needs the old c[i - 1].
    std::vector<int32_t> c(k + 1, 0);
    c[0] = 1;
    int32_t root = 1;
    for (int32_t j = 1; j <= k; ++j) {
        root = root * 3 % kPrime;
        // c = c * (x - root)
        for (int32_t i = j; i >= 1; --i) c[i] = (c[i - 1] + kPrime - root * c[i] % kPrime) % kPrime;
        c[0] = (kPrime - root * c[0] % kPrime) % kPrime;
    }
    c.pop_back();
    return c;
}

// Doubles with each level, from 2 at level 0 to 512 at level 8; 0 for a level out of range.
int32_t eccCount(int32_t level) {
    return level >= 0 && level <= kMaxLevel ? 2 << level : 0;
}

// The run lengths of a 17-module pattern (bit 16 leftmost), leftmost first, as decimal numbers
// run together: the eight widths of a codeword, bar first.
QString widthsOfPattern(uint32_t pattern) {
    QString text;
    int run = 1;
    // Each bit is compared with the one to its left; the extra round at -1 writes out the last
    // run. 11101010111000000 gives "31111136", whose digits add up to 17.
    for (int bit = 15; bit >= -1; --bit) {
        if (bit >= 0 && ((pattern >> bit) & 1) == ((pattern >> (bit + 1)) & 1)) {
            ++run;
        } else {
            text += QString::number(run);
            run = 1;
        }
    }
    return text;
}

// The width token of every codeword in every cluster, made once: eight digits each, since
// every pattern has eight runs of 1 to 6 modules.
using WidthToken = std::array<char16_t, 8>;
const std::array<std::array<WidthToken, 929>, 3> &widthTokens() {
    // Kept on the heap, since the table takes over 40 KB, much for a stack frame while it is being
    // built.
    static const auto tokens = [] {
        auto all = std::make_unique<std::array<std::array<WidthToken, 929>, 3>>();
        for (int32_t cluster = 0; cluster < 3; ++cluster) {
            for (int32_t codeword = 0; codeword <= 928; ++codeword) {
                const QString widths =
                    widthsOfPattern(uint32_t(modDaziza::lbwGetPdf417Module(cluster, codeword)));
                std::copy_n(widths.utf16(), 8, (*all)[cluster][codeword].begin());
            }
        }
        return all;
    }();
    return *tokens;
}
} // namespace

bool initializePdf417EccEncodingTables() {
    auto &tables = eccTables();
    for (int32_t level = 0; level <= kMaxLevel; ++level)
        tables[level] = generatorCoefficients(eccCount(level));
    for (int32_t level = 0; level <= kMaxLevel; ++level) {
        if (tables[level].size() != size_t(eccCount(level))) {
            modMisc::reportError(QStringLiteral("initializePdf417EccEncodingTables"), 9);
            return false;
        }
    }
    return true;
}

std::span<const int32_t> getEccCoefficients(int32_t level) {
    // An empty span makes computeEccCodewords add nothing.
    if (level < 0 || level > kMaxLevel) return {};
    const auto &tables = eccTables();
    // Built at start-up; a caller that comes first builds them.
    if (tables[level].empty()) initializePdf417EccEncodingTables();
    return tables[level];
}

bool containsSpecialChars(std::span<const int32_t> codes) {
    return ruvede::lbwContainsSpecialChars(codes) != 0;
}

bool containsTextChars(std::span<const int32_t> codes) {
    return ruvede::lbwContainsTextChars(codes) != 0;
}

// The order of the tests decides: one hit of the first forces bytes whatever else the data holds,
// and numeric is left only when neither test finds anything.
int32_t chooseDataCompactionFormat(std::span<const int32_t> codes) {
    if (containsSpecialChars(codes)) return ByteCompaction;
    if (containsTextChars(codes)) return TextCompaction;
    return NumericCompaction;
}

std::vector<int32_t> compactText(std::span<const int32_t> codes) {
    std::vector<int32_t> values = modBarcode2dTextCompaction::getTextSubModeValues(codes);
    // Values go in pairs, so 7, 4, 11 is completed with 29 and becomes 30 * 7 + 4 = 214 and 30 *
    // 11 + 29 = 359.
    if (values.size() % 2 == 1) values.push_back(kTextPad);
    std::vector<int32_t> codewords;
    codewords.reserve(values.size() / 2);
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        codewords.push_back(30 * values[i] + values[i + 1]);
    return codewords;
}

std::vector<int32_t> compactBytes(std::span<const int32_t> codes) {
    std::vector<uint8_t> bytes;
    bytes.reserve(codes.size());
    for (int32_t code : codes)
        if (code >= 0 && code <= 255) bytes.push_back(uint8_t(code));
    // Counted after codes outside 0 to 255 have been dropped, because the latch must match the
    // bytes really written.
    const size_t n = bytes.size();
    std::vector<int32_t> codewords;
    codewords.reserve(n * 5 / 6 + 7);
    codewords.push_back(n % 6 == 0 ? kByteLatchSixes : kByteLatch);
    size_t i = 0;
    // Six bytes are one number below 2^48, written as five base-900 digits.
    for (; i + 6 <= n; i += 6) {
        uint64_t value = 0;
        for (size_t j = 0; j < 6; ++j) value = value << 8 | bytes[i + j];
        std::array<int32_t, 5> digits{};
        // Digits come out lowest first and are stored from the back. The bytes 0, 0, 0, 0, 4, 1
        // are the number 1025 and give 0, 0, 0, 1, 125. Five digits suffice, as 900^5 is more than
        // 2^48.
        for (int d = 4; d >= 0; --d) {
            digits[d] = int32_t(value % 900);
            value /= 900;
        }
        codewords.insert(codewords.end(), digits.begin(), digits.end());
    }
    // The one to five bytes left over take a codeword each: eight bytes make the latch, five
    // digits and two single bytes.
    for (; i < n; ++i) codewords.push_back(bytes[i]);
    return codewords;
}

// The leading 1 keeps leading zeros: "0123" becomes 10123 = 11 * 900 + 223, so the codewords 11
// and 223 follow the latch.
std::vector<int32_t> compactNumeric(const QString &digits) {
    std::vector<int32_t> codewords{kNumericLatch};
    static const QString divisor = QStringLiteral("900");
    for (qsizetype start = 0; start < digits.size(); start += kNumericGroup) {
        // Each group of up to 44 digits gets a leading 1 and is written in base 900.
        QString value = u'1' + digits.mid(start, kNumericGroup);
        std::vector<int32_t> group;
        while (true) {
            QString remainder;
            const QString quotient =
                modNumericHandler::divideDecimalString(value, divisor, remainder);
            // Gives up the whole result, latch and finished groups included.
            if (quotient.isEmpty() || remainder.isEmpty()) return {}; // not digits
            group.push_back(remainder.toInt());
            if (quotient == u"0") break;
            value = quotient;
        }
        // The remainders were collected lowest digit first, hence the reverse order.
        codewords.insert(codewords.end(), group.rbegin(), group.rend());
    }
    return codewords;
}

// Must run before addLengthDescriptorAndEcc, for whose descriptor the 1 is reserved. With 10 rows,
// 3 columns, 12 data codewords and level 2 there are 30 - (12 + 8 + 1) = 9 pads. Data that already
// fills the symbol is left as it is.
void appendPadCodewords(std::vector<int32_t> &codewords, int32_t rows, int32_t columns,
                        int32_t eccLevel) {
    const int64_t pads =
        int64_t(rows) * columns - (int64_t(codewords.size()) + eccCount(eccLevel) + 1);
    if (pads > 0) codewords.insert(codewords.end(), size_t(pads), kPadCodeword);
}

void addLengthDescriptorAndEcc(std::vector<int32_t> &codewords, int32_t eccLevel) {
    // The descriptor counts itself, the data and the pads but not the error correction: 21
    // codewords give 22. It goes in first because the error correction covers it.
    codewords.insert(codewords.begin(), int32_t(codewords.size()) + 1);
    if (eccLevel >= 0 && eccLevel <= kMaxLevel)
        computeEccCodewords(codewords, getEccCoefficients(eccLevel));
}

// Polynomial division by the generator, with the remainder in e, highest degree last. For the
// single codeword 1 and the coefficients 27, 917 the remainder is 902, 12, and its negative is
// appended as 917, 27.
void computeEccCodewords(std::vector<int32_t> &codewords, std::span<const int32_t> a) {
    const size_t k = a.size();
    if (k == 0) return;
    std::vector<int32_t> e(k, 0);
    // (x - t1 a) mod 929 in one remainder: with the coefficients taken below the prime first,
    // the square of the prime keeps the sum positive.
    std::vector<int32_t> r(k);
    for (size_t i = 0; i < k; ++i) r[i] = (a[i] % kPrime + kPrime) % kPrime;
    constexpr int32_t kSquare = kPrime * kPrime;
    for (int32_t d : codewords) {
        const int32_t t1 = (d + e[k - 1]) % kPrime;
        // Downwards, so that e[i - 1] is still the value from before this codeword.
        for (size_t i = k - 1; i >= 1; --i) e[i] = (e[i - 1] + kSquare - t1 * r[i]) % kPrime;
        e[0] = (kSquare - t1 * r[0]) % kPrime;
    }
    codewords.reserve(codewords.size() + k);
    // A zero stays 0, since 929 - 0 would not be a codeword.
    for (size_t i = k; i-- > 0;) codewords.push_back(e[i] == 0 ? 0 : kPrime - e[i]);
}

std::vector<int32_t> addRowIndicators(std::span<const int32_t> codewords, int32_t rows,
                                      int32_t columns, int32_t eccLevel) {
    std::vector<int32_t> out;
    if (rows <= 0 || columns <= 0) return out;
    out.reserve(size_t(rows) * (columns + 2));
    // The three facts a reader needs, rows, columns and level, are spread over three successive
    // rows. With 10 rows, 3 columns and level 2 the parts are 3 for the rows, 6 for the level and
    // 2 for the columns; row 4 then has b = 30, left 36 and right 33.
    const int32_t rowsPart = (rows - 1) / 3, levelPart = 3 * eccLevel + (rows - 1) % 3;
    const int32_t columnsPart = columns - 1;
    for (int32_t r = 0; r < rows; ++r) {
        const size_t first = size_t(r) * columns;
        // Stops when the codewords run out, so no row consists of indicators alone.
        if (first >= codewords.size()) break;
        const int32_t b = 30 * (r / 3);
        int32_t left = 0, right = 0;
        switch (r % 3) {
        case 0:
            left = b + rowsPart;
            right = b + columnsPart;
            break;
        case 1:
            left = b + levelPart;
            right = b + rowsPart;
            break;
        default:
            left = b + columnsPart;
            right = b + levelPart;
            break;
        }
        out.push_back(left);
        const auto row =
            codewords.subspan(first, std::min(size_t(columns), codewords.size() - first));
        out.insert(out.end(), row.begin(), row.end());
        out.push_back(right);
    }
    return out;
}

QString codewordsToWidthText(std::span<const int32_t> codewords, int32_t rows) {
    // The codewords here include the two indicators of each row: 50 codewords in 10 rows make 5 a
    // row. Zero rows give 0 and so an empty text.
    const int32_t perRow = divideRounded(int32_t(codewords.size()), rows);
    if (perRow <= 0) return {};
    const auto &tokens = widthTokens();
    // Eight widths and a blank a codeword.
    QString text(qsizetype(codewords.size()) * 9, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    int32_t cluster = 0, inRow = 0;
    for (int32_t codeword : codewords) {
        if (codeword >= 0 && codeword <= 928) {
            out =
                std::copy(tokens[cluster][codeword].begin(), tokens[cluster][codeword].end(), out);
            *out++ = u' ';
        }
        // Codewords out of range write no token but still count here, so the later rows keep their
        // cluster.
        if (++inRow == perRow) {
            inRow = 0;
            cluster = (cluster + 1) % 3;
        }
    }
    // Cuts off the uninitialised rest that skipped codewords leave.
    text.truncate(out - begin);
    return text;
}

QString getBarSpaceWidths(const QString &patternNumber) {
    const int32_t pattern = modNumericHandler::getLongFromString(patternNumber);
    // Only 17 bits make a pattern: 120256 gives "31111136", while 131072 gives an empty text.
    if (pattern <= 0 || pattern >= (1 << 17)) return {};
    return widthsOfPattern(uint32_t(pattern));
}

// Rounds to the nearest whole number, halves to the even one: 5 / 2 gives 2, 7 / 2 gives 4 and -7
// / 2 gives -4.
int32_t divideRounded(int32_t a, int32_t b) {
    if (b == 0) return 0;
    const int64_t q = a / b, r = a % b;
    const int64_t twice = 2 * (r < 0 ? -r : r), d = b < 0 ? -int64_t(b) : b;
    // Taken from the operands because a quotient of 0 has lost its sign: -2 / 3 has to become -1.
    const int64_t sign = (a < 0) != (b < 0) ? -1 : 1;
    if (twice > d || (twice == d && q % 2 != 0)) return int32_t(q + sign);
    return int32_t(q);
}
} // namespace modBarcode2dPdf417
