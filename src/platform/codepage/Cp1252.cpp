/*
 * Converts between code page 1252 and UTF-16 one unit at a time, with kHigh as the single table
 * for both directions. The QString and QByteArray versions loop over the single-character ones, so
 * the output has as many units as the input.
 */
#include "Cp1252.h"

#include <array>

namespace cp1252 {
namespace {
// Bytes 0x80 to 0x9F (Unicode's published WindowsBestFit table for code page 1252); the other
// bytes equal their Latin-1 code points.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int highByteOf(char16_t ch) {
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == ch) return 0x80 + i;
    return -1;
}
} // namespace

char16_t toUnicode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : char16_t(byte);
}

int fromUnicode(char16_t ch) {
    // U+0080 to U+009F must go through the table: U+0081 is in it and gives 0x81, but U+0080 gives
    // -1 because byte 0x80 is the euro sign.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return ch;
    return highByteOf(ch);
}

QString toUnicode(const QByteArray &bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

QByteArray fromUnicode(const QString &text, bool *lossless) {
    QByteArray out(text.size(), Qt::Uninitialized);
    bool ok = true;
    // Goes by UTF-16 units, so a character outside the basic plane, a surrogate pair, becomes two
    // '?'.
    for (qsizetype i = 0; i < text.size(); ++i) {
        int b = fromUnicode(text[i].unicode());
        if (b < 0) {
            ok = false;
            b = '?';
        }
        out[i] = static_cast<char>(b);
    }
    if (lossless) *lossless = ok;
    return out;
}

bool canEncode(const QString &text) {
    for (QChar c : text)
        if (fromUnicode(c.unicode()) < 0) return false;
    return true;
}
} // namespace cp1252
