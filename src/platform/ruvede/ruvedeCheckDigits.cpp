/*
 * Computes check digits for several barcode types and prepares text for Code 128. The digit
 * functions share one pattern: test the length and that there are digits alone, answer -1 if not,
 * then form a weighted sum. The EAN, UPC, 2 of 5 and UCC ones all end in the same modulo 10
 * routine.
 */
#include "ruvedeCheckDigits.h"

#include <span>

namespace ruvede {
namespace {
bool allDigits(QByteArrayView digits) {
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

// (10 - weighted sum mod 10) mod 10 with weights 3, 1, 3, ... from the rightmost digit.
int32_t modulo10Weight3(QByteArrayView digits) {
    // For "123" the sum is 3*3 + 2*1 + 1*3 = 14, so the digit is 6. The outer modulo turns 10 into
    // 0 when the sum is already a multiple of 10.
    int32_t sum = 0;
    int32_t weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits[i] - '0') * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

// The main digits of an EAN/UPC number; add-on digits or a check digit after them are ignored.
int32_t mainDigitsCheck(QByteArrayView digits, qsizetype count) {
    // The digit test covers the whole text, so a letter after the counted digits is rejected too.
    if (digits.size() < count || !allDigits(digits)) return -1;
    return modulo10Weight3(digits.first(count));
}
} // namespace

int32_t lbwGetEan13CheckDigit(QByteArrayView digits) {
    return mainDigitsCheck(digits, 12);
}
int32_t lbwGetEan8CheckDigit(QByteArrayView digits) {
    return mainDigitsCheck(digits, 7);
}
int32_t lbwGetUpcACheckDigit(QByteArrayView digits) {
    return mainDigitsCheck(digits, 11);
}

int32_t lbwGetPostnetCheckDigit(QByteArrayView digits) {
    if (digits.isEmpty() || !allDigits(digits)) return -1;
    int32_t sum = 0;
    for (char c : digits) sum += c - '0';
    // "12345" sums to 15 and gives 5.
    return (10 - sum % 10) % 10;
}

int32_t lbwGetStd2Of5CheckDigit(QByteArrayView digits) {
    if (digits.isEmpty() || digits.size() > 255 || !allDigits(digits)) return -1;
    return modulo10Weight3(digits);
}

int32_t lbwGetSupp2CheckDigit(QByteArrayView digits) {
    if (digits.size() != 2 || !allDigits(digits)) return -1;
    return ((digits[0] - '0') * 10 + (digits[1] - '0')) % 4;
}

int32_t lbwGetSupp5CheckDigit(QByteArrayView digits) {
    if (digits.size() != 5 || !allDigits(digits)) return -1;
    const auto d = [&](int i) { return digits[i] - '0'; };
    // "12345" gives 3*9 + 9*6 = 81, hence 1.
    return (3 * (d(0) + d(2) + d(4)) + 9 * (d(1) + d(3))) % 10;
}

int32_t lbwGetUcc128DataCheckChar(QByteArrayView digits) {
    if (digits.isEmpty() || !allDigits(digits)) return -1;
    return modulo10Weight3(digits);
}

QByteArray lbwGetCode128RefinedData(QByteArrayView data) {
    static constexpr QByteArrayView placedByTheEncoder[] = {"[[Code A]]", "[[Code B]]",
                                                            "[[Code C]]", "[[SHIFT]]"};
    QByteArray refined;
    refined.reserve(data.size());
    qsizetype i = 0;
    while (i < data.size()) {
        bool skipped = false;
        // Tags are compared only at a "["; elsewhere the loop runs over an empty span.
        for (QByteArrayView tag :
             data[i] == '[' ? placedByTheEncoder : std::span<const QByteArrayView>{}) {
            if (data.sliced(i).startsWith(tag)) {
                i += tag.size();
                skipped = true;
                break;
            }
        }
        if (skipped) continue;
        const char c = data[i++];
        // Bytes above 127 fail this test whether char is signed or not.
        if (c >= ' ' && c <= '~') refined.append(c);
    }
    return refined;
}
} // namespace ruvede
