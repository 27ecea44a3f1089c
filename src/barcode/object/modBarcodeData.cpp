#include "modBarcodeData.h"

#include "clsBarcode.h"
#include "clsBarcodeCode128.h"
#include "clsStandardNumberSymbology.h"

#include "barcode/modBarcodeCodabar.h"
#include "barcode/modBarcodeCode39.h"
#include "barcode/modBarcodeCode39FullAscii.h"
#include "barcode/modBarcodeCode93.h"
#include "barcode/modBarcodeCode93FullAscii.h"
#include "barcode/modBarcodeUcc128.h"
#include "barcode/modBarcodeUpcE.h"
#include "foundation/modTaggedField.h"
#include "graphics/clsDrawContext.h"
#include "objects/clsVariableData.h"
#include "objects/modDBRTF.h"
#include "platform/devices/Surface.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Region.h"
#include "text/modMessages.h"

#include <QRect>
#include <QRegion>
#include <QStringList>

namespace modBarcodeData {
namespace {
enum CodeType : int32_t {
    UpcA = 0,
    Postnet = 1,
    Ean13 = 2,
    Isbn = 3,
    Issn = 4,
    Code39 = 5,
    Ext5 = 6,
    Ext2 = 7,
    Code128 = 8,
    Standard2Of5 = 9,
    Interleaved2Of5 = 10,
    Codabar = 11,
    Ucc128 = 12,
    UpcE = 13,
    Code39FullAscii = 14,
    Code93 = 15,
    Msi = 16,
    Ean8 = 17,
    Code93FullAscii = 18,
};
// The sets of getBarcodeCharactersReason.
enum CharacterSet { Digits = 0, Code39Set = 1, Ascii = 2, CodabarSet = 3, ControlAsTags = 4 };

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A character as the message shows it (a control character as its tag).
QString shownForm(const QString &character) {
    return character.size() == 1 ? modTaggedField::getShownCharacter(character.front()) : character;
}

// The characters refused, each once, in the order they come, each in double quotes.
QString quoted(const QStringList &characters) {
    QStringList shown;
    for (const QString &c : characters) {
        const QString text = u'"' + shownForm(c) + u'"';
        if (!shown.contains(text)) shown << text;
    }
    return shown.join(QStringLiteral(", "));
}

QString refusal(const clsBarcode &barcode, const QStringList &characters, CharacterSet set) {
    return modMessages::getBarcodeCharactersReason(barcode.getBarcodeIdentifier(),
                                                   quoted(characters), set);
}

// The symbologies that take ASCII: characters beyond it are named as such; control characters,
// which are ASCII but are written as their special characters ("[[CR]]"), are said to be.
QString asciiRefusal(const clsBarcode &barcode, const QStringList &characters) {
    QStringList beyond, control;
    for (const QString &c : characters)
        (c.size() == 1 && (c.front().unicode() < 32 || c.front().unicode() == 127) ? control
                                                                                   : beyond)
            << c;
    return beyond.isEmpty() ? refusal(barcode, control, ControlAsTags)
                            : refusal(barcode, beyond, Ascii);
}

// Digits, with blanks and hyphens between them in the numbers of fixed length.
QString digitsOf(const clsBarcode &barcode, const QString &data, bool separators, QString &reason) {
    QStringList refused;
    QString digits;
    for (const QChar c : data) {
        if (isDigit(c))
            digits += c;
        else if (!separators || (c != u' ' && c != u'-'))
            refused << QString(c);
    }
    if (!refused.isEmpty()) reason = refusal(barcode, refused, Digits);
    return digits;
}

// UPC-A, EAN-13 and EAN-8: the number, its add-on if one is chosen; without an add-on the
// number may end with its own check digit.
QString checkEanUpc(const clsBarcode &barcode, const QString &data) {
    QString reason;
    const QString digits = digitsOf(barcode, data, true, reason);
    if (!reason.isEmpty()) return reason;
    const int32_t length = barcode.getMaximumLengthOfCode();
    const int32_t given = int32_t(digits.size());
    if (given == length) return {};
    if (barcode.getProperties().getAddOnDigits() == 0) {
        if (given == length + 1) {
            const QString check = barcode.getCheckDigit(digits.left(length));
            if (digits.right(1) == check) return {};
            return modMessages::getBarcodeCheckDigitReason(barcode.getBarcodeIdentifier(), check);
        }
        return modMessages::getBarcodeDigitsOrCheckReason(barcode.getBarcodeIdentifier(), length,
                                                          given);
    }
    return modMessages::getBarcodeDigitsReason(barcode.getBarcodeIdentifier(), length, given);
}

// UPC-E: number system 0 (given or not) and ten digits that shorten to the six of the symbol.
QString checkUpcE(const clsBarcode &barcode, const QString &data) {
    QString reason;
    QString digits = digitsOf(barcode, data, true, reason);
    if (!reason.isEmpty()) return reason;
    if (!digits.startsWith(u'0')) digits.prepend(u'0');
    const int32_t length = barcode.getMaximumLengthOfCode();
    if (digits.size() != length)
        return modMessages::getBarcodeDigitsReason(barcode.getBarcodeIdentifier(), length - 1,
                                                   int32_t(digits.size()) - 1);
    if (modBarcodeUpcE::compressUpcAData(digits.left(11)).isEmpty())
        return modMessages::getUpcEProductCodeReason();
    return {};
}

// The ISBN-10 check character of nine digits: weights 10 down to 2, modulo 11, "X" for 10.
QChar isbn10Check(const QString &digits) {
    int32_t sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += int32_t(10 - i) * (digits[i].unicode() - '0');
    const int32_t check = (11 - sum % 11) % 11;
    return check == 10 ? QChar(u'X') : QChar(u'0' + check);
}

// ISBN and ISSN: the nine digits after the fixed prefix (and the add-on), every one of them
// where the symbol carries it. An ISBN may be given as the ten characters of an ISBN-10, its
// own check character last (the symbol carries the nine digits and its EAN check digit), or as
// the 13 digits of the symbol itself, its EAN check digit last.
QString checkStandardNumber(const clsBarcode &barcode, const QString &data) {
    const int32_t length = barcode.getMaximumLengthOfCode();
    const auto *standard =
        dynamic_cast<const clsStandardNumberSymbology *>(barcode.getBarcodeObject().get());
    if (const QString whole =
            standard ? standard->getThirteenDigitNumber(data, barcode.getProperties()) : QString();
        !whole.isEmpty()) {
        const QString check = barcode.getCheckDigit(data);
        return whole.right(1) == check
                   ? QString()
                   : modMessages::getBarcodeCheckDigitReason(barcode.getBarcodeIdentifier(), check);
    }
    QString number = data;
    QChar ownCheck;
    if (barcode.getCodeType() == Isbn && barcode.getProperties().getAddOnDigits() == 0) {
        QString compact = data;
        compact.remove(u' ').remove(u'-');
        const QChar last = compact.isEmpty() ? QChar() : compact.back().toUpper();
        if (compact.size() == length + 1 && (isDigit(last) || last == u'X')) {
            ownCheck = last;
            number = compact.left(length);
        }
    }
    QString reason;
    const QString digits = digitsOf(barcode, number, true, reason);
    if (!reason.isEmpty()) return reason;
    if (digits.size() != length)
        return modMessages::getBarcodeDigitsReason(barcode.getBarcodeIdentifier(), length,
                                                   int32_t(digits.size()));
    if (!ownCheck.isNull() && ownCheck != isbn10Check(digits))
        return modMessages::getBarcodeCheckDigitReason(barcode.getBarcodeIdentifier(),
                                                       QString(isbn10Check(digits)));
    // Groups longer than their place are cut by the formatting: the symbol's digits must be the
    // ones given.
    if (barcode.getRefinedData(data).mid(3) != digits)
        return modMessages::getBarcodeDigitsReason(barcode.getBarcodeIdentifier(), length,
                                                   int32_t(digits.size()));
    return {};
}

QString checkPostnet(const clsBarcode &barcode, const QString &data) {
    QString reason;
    const QString digits = digitsOf(barcode, data, true, reason);
    if (!reason.isEmpty()) return reason;
    const qsizetype n = digits.size();
    return n == 5 || n == 9 || n == 11 ? QString()
                                       : modMessages::getPostnetDigitsReason(int32_t(n));
}

QString checkAddOn(const clsBarcode &barcode, const QString &data, int32_t length) {
    QString reason;
    const QString digits = digitsOf(barcode, data, true, reason);
    if (!reason.isEmpty()) return reason;
    if (digits.size() == length) return {};
    return modMessages::getBarcodeDigitsReason(barcode.getBarcodeIdentifier(), length,
                                               int32_t(digits.size()));
}

// Standard and Interleaved 2 of 5 and MSI: digits of any number.
QString checkDigitsOnly(const clsBarcode &barcode, const QString &data) {
    QString reason;
    digitsOf(barcode, data, false, reason);
    return reason;
}

// Code 39 and Code 93 take capitals (small letters as their capitals), digits and seven signs.
QString checkCode39Set(const clsBarcode &barcode, const QString &data, bool code93) {
    QStringList refused;
    for (const QChar c : data) {
        const QString upper(c >= u'a' && c <= u'z' ? c.toUpper() : c);
        const QString kept = code93 ? modBarcodeCode93::getRefinedData(upper)
                                    : modBarcodeCode39::getRefinedData(upper);
        if (kept != upper) refused << QString(c);
    }
    return refused.isEmpty() ? QString() : refusal(barcode, refused, Code39Set);
}

// The Full ASCII forms take ASCII 0-127, the control codes written as special characters.
QString checkFullAscii(const clsBarcode &barcode, const QString &data, bool code93) {
    QStringList refused;
    for (int32_t position = 1; position <= data.size(); ++position) {
        const int32_t at = position;
        const QString unit = code93 ? modBarcodeCode93FullAscii::getNextDataUnit(data, position)
                                    : modBarcodeCode39FullAscii::getNextDataUnit(data, position);
        const int32_t index = code93 ? modBarcodeCode93FullAscii::getAsciiIndex(unit)
                                     : modBarcodeCode39FullAscii::getAsciiIndex(unit);
        if (index < 0) refused << data.mid(at - 1, position - at + 1);
    }
    return refused.isEmpty() ? QString() : asciiRefusal(barcode, refused);
}

int32_t codeSetOf(const clsBarcode &barcode) {
    const auto code128 = std::dynamic_pointer_cast<clsBarcodeCode128>(barcode.getBarcodeObject());
    return code128 ? code128->getCode128CodeSet() : 0;
}

// Code 128: the code set keeps every character (the dialog's own rule); characters beyond
// printable ASCII are named.
QString checkCode128(const clsBarcode &barcode, const QString &data) {
    if (barcode.getRefinedData(data) == data) return {};
    QStringList refused;
    for (const QChar c : data)
        if (c.unicode() < 32 || c.unicode() > 126) refused << QString(c);
    if (!refused.isEmpty()) return asciiRefusal(barcode, refused);
    return modMessages::getInvalidCode128DataReason(codeSetOf(barcode));
}

// UCC/EAN-128: every element readable (a known identifier, a value of its kind), every
// character one of printable ASCII.
QString checkUcc128(const clsBarcode &barcode, const QString &data) {
    QStringList refused;
    for (const QChar c : data)
        if (c.unicode() < 32 || c.unicode() > 126) refused << QString(c);
    if (!refused.isEmpty()) return asciiRefusal(barcode, refused);
    const QString refined = barcode.getRefinedData(data);
    // Set C carries digit pairs only: elements whose digits do not pair up have no symbol.
    if (refined.isEmpty() ||
        modBarcodeUcc128::getSymbolValues(refined, codeSetOf(barcode)).isEmpty())
        return modMessages::getVerifyUcc128DataReason();
    return {};
}

// Codabar: its sixteen characters (small start and stop letters as capitals), the start and
// stop characters only at the ends, at least two characters between them.
QString checkCodabar(const clsBarcode &barcode, const QString &data) {
    const auto isStartStop = [](QChar c) {
        const QChar upper = c.toUpper();
        return upper >= u'A' && upper <= u'D';
    };
    QStringList refused;
    QString code = data;
    if (!code.isEmpty() && isStartStop(code.front())) code.remove(0, 1);
    if (!code.isEmpty() && isStartStop(code.back())) code.chop(1);
    for (const QChar c : code)
        if (isStartStop(c) || modBarcodeCodabar::getCharacterIndex(c) < 0) refused << QString(c);
    if (!refused.isEmpty()) return refusal(barcode, refused, CodabarSet);
    if (code.size() < 2) return modMessages::getCodabarLengthReason();
    return {};
}
} // namespace

void reportNotPrinted(clsDrawContext &context, const clsVariableData &source,
                      const QString &reason) {
    const QString fields =
        source.getDataSource() == clsVariableData::DatabaseSource
            ? modDBRTF::getFieldNames(source.getDBText()).join(QStringLiteral(", "))
            : QString();
    context.reportDataFault({fields, reason});
}

bool isCutByLabel(const clsDrawContext &context, devices::Surface &device, const QRect &symbol) {
    if (symbol.isEmpty()) return false;
    gdi::Region clip;
    const gdi::Region *label = context.getLabelShape();
    if (!label) {
        if (!device.dc().getClipRegion(clip)) return false;
        label = &clip;
    }
    return !QRegion(symbol).subtracted(label->qregion()).isEmpty();
}

QString whyNotEncodable(const clsBarcode &barcode, const QString &data) {
    if (data.isEmpty()) return {};
    switch (barcode.getCodeType()) {
    case UpcA:
    case Ean13:
    case Ean8:
        return checkEanUpc(barcode, data);
    case UpcE:
        return checkUpcE(barcode, data);
    case Isbn:
    case Issn:
        return checkStandardNumber(barcode, data);
    case Postnet:
        return checkPostnet(barcode, data);
    case Ext5:
        return checkAddOn(barcode, data, 5);
    case Ext2:
        return checkAddOn(barcode, data, 2);
    case Standard2Of5:
    case Interleaved2Of5:
    case Msi:
        return checkDigitsOnly(barcode, data);
    case Code39:
        return checkCode39Set(barcode, data, false);
    case Code93:
        return checkCode39Set(barcode, data, true);
    case Code39FullAscii:
        return checkFullAscii(barcode, data, false);
    case Code93FullAscii:
        return checkFullAscii(barcode, data, true);
    case Code128:
        return checkCode128(barcode, data);
    case Ucc128:
        return checkUcc128(barcode, data);
    case Codabar:
        return checkCodabar(barcode, data);
    default:
        return {};
    }
}
} // namespace modBarcodeData
