#include "modBarcodeCode39FullAscii.h"

#include "AsciiNames.h"
#include "modBarcodeCode39.h"

#include "foundation/modMisc.h"
#include "platform/vb/VbError.h"

namespace modBarcodeCode39FullAscii {
namespace {
std::array<QString, 128> code39AsciiNames;
std::array<QString, 128> code39AsciiPairs;
QHash<QString, int> indexOfName;
const QString kStartStopPattern = QStringLiteral("NWNNWNWNN");
} // namespace

bool initializeCode39FullAsciiEncodingTable() {
    indexOfName.clear();
    for (int code = 0; code < 128; ++code) {
        code39AsciiNames[code] = asciiNames::nameOf(code);
        const asciiNames::Pair pair = asciiNames::fullAsciiPair(code);
        code39AsciiPairs[code] = QString(QChar(pair.letter));
        if (pair.shift) code39AsciiPairs[code].prepend(QChar(pair.shift));
        indexOfName.insert(code39AsciiNames[code], code);
    }
    if (indexOfName.size() != 128) {
        modMisc::reportError(QStringLiteral("initializeCode39FullAsciiEncodingTable"),
                             vb::errSubscriptOutOfRange);
        return false;
    }
    return true;
}

int32_t getAsciiIndex(const QString &unit) {
    return indexOfName.value(unit, -1);
}

bool isFullAsciiChar(const QString &unit) {
    return getAsciiIndex(unit) != -1;
}

QString getNextDataUnit(const QString &data, int32_t &position) {
    return asciiNames::nextDataUnit(data, position, indexOfName);
}

QString getRefinedData(const QString &data) {
    QString refined;
    refined.reserve(data.size());
    for (QChar c : data)
        if (isFullAsciiChar(QString(c))) refined += c;
    return refined;
}

QString translateToCode39Data(const QString &data) {
    QString text;
    text.reserve(data.size() * 2);
    for (int32_t position = 1; position <= data.size(); ++position) {
        const int32_t index = getAsciiIndex(getNextDataUnit(data, position));
        if (index >= 0) text += code39AsciiPairs[index];
    }
    return text;
}

QString getCheckDigit(const QString &data) {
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
