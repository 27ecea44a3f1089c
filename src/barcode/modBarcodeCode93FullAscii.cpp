/*
 * Writes ASCII data as Code 93 text and hands that text to the plain Code 93 functions for check
 * characters and bars. The name table here and the Code 93 table must both be initialized before
 * use.
 */
#include "modBarcodeCode93FullAscii.h"

#include "AsciiNames.h"
#include "modBarcodeCode93.h"

#include "foundation/modMisc.h"
#include "platform/vb/VbError.h"

namespace modBarcodeCode93FullAscii {
namespace {
asciiNames::FullAsciiTable table;
} // namespace

bool initializeCode93FullAsciiEncodingTable() {
    // The brackets keep a shift apart from the data character of the same sign: "($)" is value 43,
    // "$" is 39.
    if (!table.build([](char shift) { return u'(' + QString(QChar(shift)) + u')'; })) {
        modMisc::reportError(QStringLiteral("initializeCode93FullAsciiEncodingTable"),
                             vb::errSubscriptOutOfRange);
        return false;
    }
    return true;
}

int32_t getAsciiIndex(const QString &unit) {
    return table.indexOf(unit);
}

bool isFullAsciiChar(const QString &unit) {
    return getAsciiIndex(unit) != -1;
}

QString getNextDataUnit(const QString &data, int32_t &position) {
    return table.nextUnit(data, position);
}

QString getRefinedData(const QString &data) {
    return table.refinedData(data);
}

QString translateToCode93Data(const QString &data) {
    QString text;
    text.reserve(data.size() * 2);
    for (int32_t position = 1; position <= data.size(); ++position) {
        const QString unit = getNextDataUnit(data, position);
        // Tested before the name table, so that a character Code 93 holds directly takes one
        // symbol character, not a pair.
        if (modBarcodeCode93::isCode93Char(unit)) {
            text += unit;
        } else {
            const int32_t index = getAsciiIndex(unit);
            if (index >= 0) text += table.pairText(index);
        }
    }
    return text;
}

QString getCheckDigit(const QString &data) {
    // The shift has its own weight: "a" becomes "(+)A", C is (10 + 46 x 2) mod 47 = 8, K comes to
    // 25, and the result is "8P".
    return modBarcodeCode93::getCheckDigit(translateToCode93Data(data));
}

QString getBarStream(const QString &code93Text) {
    return modBarcodeCode93::getBarStream(code93Text);
}
} // namespace modBarcodeCode93FullAscii
