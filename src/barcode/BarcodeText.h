// Character-level helpers the encoders share: ANSI text for the check-digit library, digit
// values, and where a special-character tag of barcode data begins and ends (the tag's name and
// the tag itself come from foundation/modTaggedField).
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>

namespace barcodeText {
// Code page 1252 bytes of the text; a character the code page lacks becomes DEL, which no
// check-digit call accepts and the Code 128 refinement drops (never a "?" that would encode).
QByteArray toAnsi(QStringView text);
QString fromAnsi(const QByteArray &bytes);

// 0-9 for a decimal digit, -1 for any other character.
inline int digitValue(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9' ? int(u - u'0') : -1;
}

// The patterns of the digits in order, up to the first character that is not a digit.
inline QString digitPatterns(QStringView digits, const std::array<QString, 10> &patterns) {
    QString result;
    result.reserve(digits.size() * patterns[0].size());
    for (QChar c : digits) {
        const int value = digitValue(c);
        if (value < 0) break;
        result += patterns[value];
    }
    return result;
}

// The tag text at position i (0-based) of the data: from the "[[" there to the end of the first
// "]]" after it; "" when the data holds no "[[" at i or no "]]" after it. Its name is
// modTaggedField::getSpecialCharName of it, which gives "" when a second "[[" comes before the
// "]]" (an opener without its own closer leaves the first unmatched).
QStringView tagTextAt(QStringView data, qsizetype i);
} // namespace barcodeText
