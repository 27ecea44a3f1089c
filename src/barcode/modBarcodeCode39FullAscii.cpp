/*
 * Writes ASCII data as Code 39 text through a shared name table, then leaves check character,
 * patterns and bars to the plain Code 39 functions. Both this table and the Code 39 one must be
 * initialized first.
 */
#include "modBarcodeCode39FullAscii.h"

#include "AsciiNames.h"
#include "modBarcodeCode39.h"

#include "foundation/modMisc.h"
#include "platform/vb/VbError.h"

namespace modBarcodeCode39FullAscii {
namespace {
asciiNames::FullAsciiTable table;
const QString kStartStopPattern = QStringLiteral("NWNNWNWNN");
} // namespace

bool initializeCode39FullAsciiEncodingTable() {
    // A shift is written as the bare character, because "$", "/", "+" and "%" are ordinary Code 39
    // characters.
    if (!table.build([](char shift) { return QString(QChar(shift)); })) {
        modMisc::reportError(QStringLiteral("initializeCode39FullAsciiEncodingTable"),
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

QString translateToCode39Data(const QString &data) {
    QString text;
    text.reserve(data.size() * 2);
    // The position is 1-based and passed by reference, so reading a tag can move it on.
    for (int32_t position = 1; position <= data.size(); ++position) {
        const int32_t index = getAsciiIndex(getNextDataUnit(data, position));
        if (index >= 0) text += table.pairText(index);
    }
    return text;
}

QString getCheckDigit(const QString &data) {
    // Both characters of a pair count: "a" becomes "+A", 41 + 10 = 51, and 51 mod 43 = 8.
    return modBarcodeCode39::getCheckDigit(translateToCode39Data(data));
}

QString getCharacterPatterns(const QString &code39Text) {
    return kStartStopPattern + modBarcodeCode39::getCharacterPatterns(code39Text) +
           kStartStopPattern;
}

QString getBarStream(const QString &patterns, double ratio) {
    return modBarcodeCode39::getBarStream(patterns, ratio);
}
} // namespace modBarcodeCode39FullAscii
