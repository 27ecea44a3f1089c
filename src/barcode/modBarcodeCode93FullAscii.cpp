#include "modBarcodeCode93FullAscii.h"

#include "AsciiNames.h"
#include "modBarcodeCode93.h"

#include "foundation/modMisc.h"
#include "platform/vb/VbError.h"

namespace modBarcodeCode93FullAscii {
namespace {
std::array<QString, 128> code93AsciiNames;
std::array<QString, 128> code93AsciiPairs;
QHash<QString, int> indexOfName;
} // namespace

bool initializeCode93FullAsciiEncodingTable() {
    indexOfName.clear();
    for (int code = 0; code < 128; ++code) {
        code93AsciiNames[code] = asciiNames::nameOf(code);
        const asciiNames::Pair pair = asciiNames::fullAsciiPair(code);
        code93AsciiPairs[code] = QString(QChar(pair.letter));
        if (pair.shift) code93AsciiPairs[code].prepend(u'(' + QString(QChar(pair.shift)) + u')');
        indexOfName.insert(code93AsciiNames[code], code);
    }
    if (indexOfName.size() != 128) {
        modMisc::reportError(QStringLiteral("initializeCode93FullAsciiEncodingTable"),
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

QString translateToCode93Data(const QString &data) {
    QString text;
    text.reserve(data.size() * 2);
    for (int32_t position = 1; position <= data.size(); ++position) {
        const QString unit = getNextDataUnit(data, position);
        if (modBarcodeCode93::isCode93Char(unit)) {
            text += unit;
        } else {
            const int32_t index = getAsciiIndex(unit);
            if (index >= 0) text += code93AsciiPairs[index];
        }
    }
    return text;
}

QString getCheckDigit(const QString &data) {
    return modBarcodeCode93::getCheckDigit(translateToCode93Data(data));
}

QString getBarStream(const QString &code93Text) {
    return modBarcodeCode93::getBarStream(code93Text);
}
} // namespace modBarcodeCode93FullAscii
