/*
 * Turns typed text into lengths and numbers, and numbers into text, by the separators of the
 * active language. Text is first tested for thousands separators, which make it ambiguous, and
 * only then read as a plain number; readLength also splits off the unit's letters and converts the
 * number to mils. The two readers only return a result, while takeNumber and showRefusal show the
 * messages. Reading, the grouping test and formatting share decimalSeparator, so a change there
 * affects all three.
 */
#include "modLengthText.h"

#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "text/modL10.h"
#include "text/modMessages.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <functional>
#include <optional>

namespace modLengthText {
namespace {
// Whether the typed letters are one of the names (blanks inside a name, "points Didot", may be
// typed as one or several).
bool namesAny(const QString &typed, std::initializer_list<QString> names) {
    // The typed text must come in already simplified, as only the names are simplified here. Empty
    // names are passed over, or they would match an empty text.
    for (const QString &name : names)
        if (!name.isEmpty() && typed.compare(name.simplified(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The unit of the list the letters name, in English or in the user's language.
std::optional<int32_t> unitNamed(const QString &letters) {
    const QString typed = letters.simplified();
    // A code found by caption counts only when it is among the offered units; otherwise the search
    // goes on through their plural and singular names, each as it stands and localized.
    if (const auto code = modMeasurements::findMeasuringUnitForCaption(typed);
        code && *code < modMeasurements::kOfferedUnitCount)
        return code;
    for (int32_t code = 0; code < modMeasurements::kOfferedUnitCount; ++code) {
        const QString plural = modMeasurements::getUnitName(code);
        const QString singular = modMeasurements::getUnitSingularName(code);
        if (namesAny(typed,
                     {plural, singular, modMisc::localize(plural), modMisc::localize(singular)}))
            return code;
    }
    return std::nullopt;
}

// The thousands separator of the user's numbers, when it is one a number may be typed with.
std::optional<QChar> groupSeparator() {
    QChar group;
    switch (modL10::activeLanguage()) {
    case modL10::French:
        return std::nullopt; // a blank
    case modL10::Spanish:
    case modL10::Dutch:
        group = u'.';
        break;
    default: {
        const QString separator = QLocale().groupSeparator();
        group = separator.size() == 1 ? separator.front() : QChar(u',');
    }
    }
    // When both separators are the same sign, no grouping can be told from a decimal. A group sign
    // other than "." or "," needs no test: "1 000" fails as a plain number anyway.
    if (group == decimalSeparator() || (group != u'.' && group != u',')) return std::nullopt;
    return group;
}

// Digits in groups of three after one to three digits, written with the thousands separator:
// "1,000" and "12,345,678" in English; a number that means another to whom reads the separator
// as a decimal one.
bool isGrouped(const QString &text) {
    const std::optional<QChar> group = groupSeparator();
    if (!group) return false;
    // The first digit may not be 0 and each group needs three digits, so in English "0,125" and
    // "1,00" are not grouped and go on to be read as the decimals 0.125 and 1.
    const QString pattern = QStringLiteral("^-?[1-9][0-9]{0,2}(%1[0-9]{3})+$")
                                .arg(QRegularExpression::escape(QString(*group)));
    return QRegularExpression(pattern).match(text).hasMatch();
}

// Digits with one separator at most, "." or ",", and a leading "-": "12", "12.", ".5", "-0,5".
std::optional<double> readPlainNumber(QString text) {
    static const QRegularExpression number(QStringLiteral("^-?([0-9]+[.,]?[0-9]*|[.,][0-9]+)$"));
    const QChar separator = decimalSeparator();
    // The pattern knows only "." and ",", so another decimal sign is turned into "." first.
    if (separator != u'.' && separator != u',') text.replace(separator, u'.');
    if (!number.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    // Either sign is taken as the decimal one in every language: "2,5" and "2.5" both give 2.5. A
    // number too large for a double is refused below.
    const double value = QLocale::c().toDouble(text.replace(u',', u'.'), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}
} // namespace

Reading readLength(const QString &text, int32_t displayUnit) {
    const QString trimmed = text.trimmed();
    // The number, then the unit's letters, if any.
    qsizetype letters = 0;
    while (letters < trimmed.size() && !trimmed[letters].isLetter()) ++letters;
    // Returned with its initial result when no number is found, as for empty text or a bare "mm".
    Reading reading;
    const QString digits = trimmed.left(letters).trimmed();
    // Has to come before the plain reading, which would take the English "1,000" as 1.
    if (isGrouped(digits)) {
        reading.result = Reading::Result::Ambiguous;
        return reading;
    }
    const std::optional<double> number = readPlainNumber(digits);
    if (!number) return reading;
    int32_t unit = displayUnit;
    if (letters < trimmed.size()) {
        const std::optional<int32_t> named = unitNamed(trimmed.mid(letters));
        if (!named) {
            reading.result = Reading::Result::UnknownUnit;
            return reading;
        }
        unit = *named;
    }
    reading.result = Reading::Result::Length;
    reading.mils = modMeasurements::convertToMils(unit, *number);
    return reading;
}

NumberReading readNumber(const QString &text) {
    const QString trimmed = text.trimmed();
    NumberReading reading;
    if (isGrouped(trimmed)) {
        reading.result = NumberReading::Result::Ambiguous;
    } else if (const std::optional<double> number = readPlainNumber(trimmed)) {
        reading.result = NumberReading::Result::Number;
        reading.value = *number;
    }
    return reading;
}

std::optional<double> takeNumber(const QString &text, double min, double max, bool whole,
                                 const QString &minText, const QString &maxText,
                                 const std::function<void()> &putBack) {
    const QString typed = text.trimmed();
    const NumberReading reading = readNumber(typed);
    // Gathers the tests made below, so that putBack runs before a message is shown; keep the two
    // in step. With whole set, "2.5" calls putBack, shows the whole-number message and returns
    // nothing.
    const bool taken = reading.isNumber() &&
                       !(whole && reading.value != std::floor(reading.value)) &&
                       reading.value >= min && reading.value <= max;
    if (!taken && putBack) putBack();
    // Empty text is put back without a message.
    if (typed.isEmpty()) return std::nullopt;
    switch (reading.result) {
    // A whole number has no decimal separator to explain, so its message asks for digits instead.
    case NumberReading::Result::Ambiguous:
        if (whole)
            modMessages::showDigitsOnlyMsg(typed, minText, maxText);
        else
            modMessages::showAmbiguousNumberMsg(typed, decimalSeparatorText());
        return std::nullopt;
    case NumberReading::Result::NotANumber:
        if (whole)
            modMessages::showNotAWholeNumberMsg(typed, minText, maxText);
        else
            modMessages::showNotANumberMsg(typed, minText, maxText);
        return std::nullopt;
    case NumberReading::Result::Number:
        break;
    }
    if (whole && reading.value != std::floor(reading.value)) {
        modMessages::showNotAWholeNumberMsg(typed, minText, maxText);
        return std::nullopt;
    }
    if (reading.value < min || reading.value > max) {
        modMessages::showNumberOutOfRangeMsg(typed, minText, maxText);
        return std::nullopt;
    }
    return reading.value == 0 ? 0.0 : reading.value; // never "-0"
}

QString decimalSeparatorText() {
    return QString(decimalSeparator());
}

// Three languages have a fixed comma; the others follow QLocale, with "." when its decimal point
// is not a single character.
QChar decimalSeparator() {
    switch (modL10::activeLanguage()) {
    case modL10::French:
    case modL10::Spanish:
    case modL10::Dutch:
        return u',';
    default: {
        const QString point = QLocale().decimalPoint();
        return point.size() == 1 ? point.front() : QChar(u'.');
    }
    }
}

QString formatNumber(double value, int maxDecimals) {
    if (!std::isfinite(value)) value = 0;
    // Writes at least one decimal, even for maxDecimals 0, and then drops zeros down to that one:
    // with three decimals 2.5 goes from "2.500" to "2.5", and 3 ends as "3.0".
    QString text = QString::number(std::abs(value), 'f', std::max(1, maxDecimals));
    while (text.endsWith(u'0') && text.indexOf(u'.') < text.size() - 2) text.chop(1);
    // The sign is added after rounding: -0.004 with two decimals has become "0.0" by now and gets
    // no minus.
    if (value < 0 && text != QLatin1String("0.0")) text.prepend(u'-');
    return text.replace(u'.', decimalSeparator());
}

QString acceptedUnits() {
    QStringList units;
    for (int32_t code = 0; code < modMeasurements::kOfferedUnitCount; ++code)
        units << QStringLiteral("%1 (%2)").arg(
            modMeasurements::getUnitAbbreviation(code),
            modMisc::localize(modMeasurements::getUnitName(code)));
    return units.join(QStringLiteral(", "));
}

// The box's unit by its plural name in the language ("type a number of inches").
void showRefusal(const QString &typed, const Reading &reading, int32_t displayUnit) {
    // Meant for a reading that was refused: whatever is neither Ambiguous nor UnknownUnit gets the
    // not-a-length message.
    const QString unit = modMisc::localize(modMeasurements::getUnitName(displayUnit));
    if (reading.result == Reading::Result::Ambiguous)
        modMessages::showAmbiguousNumberMsg(typed, decimalSeparatorText());
    else if (reading.result == Reading::Result::UnknownUnit)
        modMessages::showUnknownLengthUnitMsg(typed, unit, acceptedUnits());
    else
        modMessages::showNotALengthMsg(typed, unit, acceptedUnits());
}
} // namespace modLengthText
