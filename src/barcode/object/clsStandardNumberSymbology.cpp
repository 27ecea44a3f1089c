/*
 * Turns a typed book or serial number into completed groups, and those into the bars, the digits
 * and the title line of one symbol. getFormattedData is the centre: getRefinedData takes its
 * digits for the bars and getTitleText its leading characters for the title, so both show the same
 * number. The inner EAN-13 object supplies the bar stream, the check digit, the module count and
 * the digit text. renderBarcode draws bars, digits and title in that order and stops at the first
 * step that fails.
 */
#include "clsStandardNumberSymbology.h"

#include "clsBarcode.h"
#include "modLinearSymbolDrawing.h"

#include "barcode/modBarcode.h"
#include "foundation/modStringHandler.h"

#include <QStringList>

#include <algorithm>

// Both tables are held by reference and must outlive the object. The two function pointers in the
// rules are called without a null test, so a rules row has to set groupLength and titleCheck.
clsStandardNumberSymbology::clsStandardNumberSymbology(const SymbologyAnswers &answers,
                                                       const StandardNumberRules &rules)
    : clsLinearSymbology(answers), m_rules(rules) {}

int32_t clsStandardNumberSymbology::getNumberLength(const clsBarcodeProperties &properties) const {
    return 9 + properties.getAddOnDigits();
}

// The add-on group is answered from the properties, so the function in the rules is asked for
// index 0 to 2 only and need not know index 3.
int32_t clsStandardNumberSymbology::getGroupLength(int32_t index,
                                                   const clsBarcodeProperties &properties) const {
    return index == 3 ? properties.getAddOnDigits() : m_rules.groupLength(index);
}

// With an add-on of 2 the default gets "-00" appended, with 5 it gets "-00000"; with 0 the row's
// text is returned as it is.
QString clsStandardNumberSymbology::getDefaultData(const clsBarcodeProperties &properties) const {
    QString data = QString::fromLatin1(answers().defaultData);
    if (const int32_t addOn = properties.getAddOnDigits()) data += u'-' + QString(addOn, u'0');
    return data;
}

int32_t
clsStandardNumberSymbology::getMaximumLengthOfCode(const clsBarcodeProperties &properties) const {
    return getNumberLength(properties);
}

// Expects at least the full count of digits, which its callers see to; digits beyond the last
// group are dropped. "123456789" becomes "123-456-789" for a book and "1234-567-89" for a serial
// number. A book uses a fixed 3 because its groupLength gives upper limits, not the lengths of a
// fixed cut.
QString clsStandardNumberSymbology::formatDigits(const QString &digits,
                                                 const clsBarcodeProperties &properties) const {
    QStringList groups;
    qsizetype at = 0;
    for (int32_t i = 0; i < 3; ++i) {
        // The groups by position: 3, 3, 3 digits for ISBN, 4, 3, 2 for ISSN.
        const int32_t length = m_rules.bookGroups ? 3 : m_rules.groupLength(i);
        groups << digits.mid(at, length);
        at += length;
    }
    if (const int32_t addOn = properties.getAddOnDigits()) groups << digits.mid(at, addOn);
    return groups.join(u'-');
}

// Works from the last group to the first and stops once the whole text is long enough. A serial
// number "12-345-6" has 8 of 11 characters, so 3 are lacking: the last group takes one zero and
// the first takes two, giving "0012-345-06".
QString clsStandardNumberSymbology::padGroups(const QString &grouped,
                                              const clsBarcodeProperties &properties) const {
    const int32_t groupCount = properties.getAddOnDigits() ? 4 : 3;
    // The full length counts the dashes as well: 9 digits in three groups make 11 characters, and
    // an add-on of 2 makes 11 digits in four groups, so 14.
    const qsizetype full = getNumberLength(properties) + groupCount - 1;
    qsizetype lacking = full - grouped.size();
    if (lacking <= 0) return grouped;
    QStringList groups = grouped.split(u'-');
    for (qsizetype i = groups.size() - 1; i >= 0 && lacking > 0; --i) {
        const qsizetype missing = getGroupLength(int32_t(i), properties) - groups[i].size();
        if (missing <= 0) continue;
        // The second limit matters for books, whose groups may each be shorter than their maximum
        // although the number already has its nine digits.
        const qsizetype zeros = std::min(missing, lacking);
        groups[i].prepend(QString(zeros, u'0'));
        lacking -= zeros;
    }
    return groups.join(u'-');
}

QString
clsStandardNumberSymbology::getThirteenDigitNumber(const QString &data,
                                                   const clsBarcodeProperties &properties) const {
    // A serial number, or a book with an add-on, is left to the group rules of getFormattedData,
    // which takes the empty result as "not this form".
    if (!m_rules.bookGroups || properties.getAddOnDigits() != 0) return {};
    QString compact = data;
    compact.remove(u' ').remove(u'-');
    const QString prefix = QString::fromLatin1(m_rules.prefix);
    // With a three-digit prefix this asks for 3 + 9 + 1 = 13 characters. The digit test compares
    // with '0' and '9' because QChar::isDigit would also accept digits of other scripts.
    if (compact.size() != prefix.size() + getNumberLength(properties) + 1 ||
        !compact.startsWith(prefix) || !std::all_of(compact.begin(), compact.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        }))
        return {};
    return compact;
}

// The order of the cases matters. The 13-digit form is tried before the separators are looked at,
// since its own hyphens would otherwise be taken for group borders: "978-3-16-148410-0" has to
// give "316-148-410", not a first group of "978".
QString clsStandardNumberSymbology::getFormattedData(const QString &data, const QString &separator,
                                                     const clsBarcodeProperties &properties) const {
    using namespace modStringHandler;
    if (data.isEmpty())
        return m_rules.bookGroups ? QStringLiteral("000-000-000") : getDefaultData(properties);
    const int32_t length = getNumberLength(properties);
    // A book's 13-digit number: the digits between its prefix and its check digit (which the
    // data check compares).
    if (const QString whole = getThirteenDigitNumber(data, properties); !whole.isEmpty())
        return formatDigits(whole.mid(qsizetype(qstrlen(m_rules.prefix)), length), properties);
    if (separator.isEmpty() || countOccurrences(data, separator) == 0) {
        QString digits = filterNumbers(data);
        // Missing digits are put in front, so a book typed as "1234" becomes "000001234" and then
        // "000-001-234".
        if (digits.size() < length) digits.prepend(QString(length - digits.size(), u'0'));
        return formatDigits(digits, properties);
    }
    const int32_t groupCount = properties.getAddOnDigits() ? 4 : 3;
    QStringList groups;
    qsizetype total = 0;
    // Fields beyond the expected groups are not read, and a field that is too long loses its last
    // digits. The add-on group, index 3, stays outside the count of nine.
    for (int32_t i = 0; i < groupCount; ++i) {
        QString group = filterNumbers(modBarcode::getDelimitedField(data, separator, i + 1))
                            .left(getGroupLength(i, properties));
        if (m_rules.bookGroups && i < 3) {
            // An empty book group takes part in the count as one digit. An empty group of a serial
            // number stays empty here and is filled by padGroups.
            if (group.isEmpty()) group = QStringLiteral("0");
            // The three groups of a book number hold nine digits together.
            if (i == 1 && total + group.size() >= 9) group = group.left(8 - total);
            // If the first group has 5 digits and the second 4, the line above cuts the second to
            // 3, so that one digit is left for the third group, which this line then limits to 1.
            if (total + group.size() > 9) group = group.left(9 - total);
            total += group.size();
        }
        groups << group;
    }
    return padGroups(groups.join(u'-'), properties);
}

// Uses "-" whatever separator the caller works with, because the dashes are filtered out again.
// The book number "9783161484100" gives the groups "316-148-410" and from them "978316148410",
// twelve digits without the check digit.
QString clsStandardNumberSymbology::getRefinedData(const QString &data,
                                                   const clsBarcodeProperties &properties) const {
    // The symbol carries the completed groups, the number the title line shows.
    const QString digits =
        modStringHandler::filterNumbers(getFormattedData(data, QStringLiteral("-"), properties));
    return QString::fromLatin1(m_rules.prefix) +
           modStringHandler::padString(digits, 1, getNumberLength(properties),
                                       modStringHandler::PadZeros);
}

// This is the EAN-13 check digit of the prefixed number, not the character the title shows. For
// "978316148410" it is 0, while the ISBN-10 character of "316148410" is X.
QString clsStandardNumberSymbology::getCheckDigit(const QString &refinedData) const {
    return m_ean13.getCheckDigit(refinedData);
}

// renderBarcode asks with the data and renderTitleText with an empty text; the title lines up with
// the bars as long as both counts agree.
int32_t clsStandardNumberSymbology::getTotalBarsInOriginalData(
    const QString &data, bool includeCheckDigit, const clsBarcodeProperties &properties) const {
    return m_ean13.getTotalBarsInOriginalData(data, includeCheckDigit, properties);
}

// The cut to titleCharacters comes before the check character is computed, which keeps the add-on
// digits out of both. With the default rules "316-148-410-12" is cut to its first 11 characters
// and the title reads "ISBN 316-148-410-X".
QString clsStandardNumberSymbology::getTitleText(const QString &data,
                                                 const clsBarcodeProperties &properties) const {
    const QString number =
        getFormattedData(data, QStringLiteral("-"), properties).left(m_rules.titleCharacters);
    const QChar check = m_rules.titleCheck(modStringHandler::filterNumbers(number));
    return QString::fromLatin1(m_rules.title) + number +
           (m_rules.dashBeforeCheck ? QStringLiteral("-") : QString()) + check;
}

bool clsStandardNumberSymbology::renderBarcode(devices::Surface *device, int32_t x, int32_t y,
                                               const QString &data,
                                               const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const clsHRTextProperties &hr = properties.getHRTextProperties();
    const int32_t th = hr.computeTextHeight();
    const QString refined = getRefinedData(data, properties);
    // The bars are built from the refined number, and the same text is handed to the digit line
    // below, so bars and digits cannot differ.
    const QString stream = m_ean13.getBarStream(refined, barcode);
    const int32_t n = getTotalBarsInOriginalData(data, true, properties);
    const int32_t width = barcode.getWidth();
    const int32_t height = barcode.getHeight();
    const int32_t m = modLinearSymbolDrawing::getModuleWidth(width, n);
    int32_t start = modLinearSymbolDrawing::getLeftMargin(width, n, m);
    // Text style 1 moves the bars by 7 modules. renderTitleText applies the same shift to its left
    // edge, so a change here has to be made there too.
    if (hr.getTextStyle() == 1) start = modLinearSymbolDrawing::offsetBy(start, 7, m);
    // One text line stays free above the bars and one below them, whatever the placement.
    const int32_t top = hr.isTextDisplayed() ? th : 0;
    // With a height of 100 and a text height of 12 the bars run from 12 to 88; without text they
    // take the full height.
    const int32_t bottom = hr.isTextDisplayed() ? height - th : height;
    if (!modBarcode::renderBarStream(device, x, y, width, height, stream, start, m, bottom, top,
                                     properties))
        return false;
    // The title is not tried when the digit text fails, and either failure makes the whole call
    // return false.
    return m_ean13.renderTextForCodeString(device, x, y, m, n, barcode, refined) &&
           renderTitleText(device, x, y, m, data, barcode);
}

bool clsStandardNumberSymbology::renderTitleText(devices::Surface *device, int32_t x, int32_t y,
                                                 int32_t moduleWidth, const QString &data,
                                                 const clsBarcode &barcode) const {
    const clsBarcodeProperties &properties = barcode.getProperties();
    const clsHRTextProperties &hr = properties.getHRTextProperties();
    // Hidden text counts as success, because the result feeds directly into that of renderBarcode.
    if (!hr.isTextDisplayed()) return true;
    const int32_t width = barcode.getWidth();
    const int32_t n = getTotalBarsInOriginalData(QString(), true, properties);
    // The left edge of the 95 modules of the main symbol.
    int32_t left = modLinearSymbolDrawing::getLeftMargin(width, n, moduleWidth);
    if (hr.getTextStyle() == 1) left = modLinearSymbolDrawing::offsetBy(left, 7, moduleWidth);
    // The placement is inverted to put the title on the side the digits leave free: 1 becomes 0,
    // any other value becomes 1. The text is given the width of 95 modules, so it is aligned over
    // the main symbol and an add-on does not shift it.
    return modBarcode::renderHRText(device, x, y, width, barcode.getHeight(), hr.getTextAlignment(),
                                    hr.getTextPlacement() == 1 ? 0 : 1, left,
                                    modLinearSymbolDrawing::offsetBy(0, 95, moduleWidth),
                                    getTitleText(data, properties), properties);
}
