// MSI: digits only, modulo-10 check digit, eight elements a digit (its four bits), start "WN"
// and stop "NWN".
#pragma once
#include <QString>
#include <cstdint>

namespace modBarcodeMSI {
bool initializeMSIEncodingTable();
// 0-9 for a digit character, -1 otherwise.
int32_t getCharacterIndex(QChar character);
// The digits of the data, in order.
QString getRefinedData(const QString &data);
// Digits numbered from the right from 1: evenSum adds the even-position digits, oddDigitSum is
// the digit sum of twice the number the odd-position digits form (for data of any length).
void getCheckDigitSums(const QString &digits, int32_t &evenSum, int32_t &oddDigitSum);
// (10 - (evenSum + oddDigitSum) mod 10) mod 10; "" for no digits.
QString getCheckDigit(const QString &digits);
QString getCharacterPatterns(const QString &digits);
QString getBarStream(const QString &patterns, double ratio);
} // namespace modBarcodeMSI
