#include "modLengthText.h"

#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "text/modL10.h"
#include "text/modMessages.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <optional>

namespace modLengthText {
namespace {
// Whether the typed letters are one of the names (blanks inside a name, "points Didot", may be
// typed as one or several).
bool namesAny(const QString &typed, std::initializer_list<QString> names) {
    for (const QString &name : names)
        if (!name.isEmpty() && typed.compare(name.simplified(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The unit of the list the letters name, in English or in the user's language.
std::optional<int32_t> unitNamed(const QString &letters) {
    const QString typed = letters.simplified();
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

// Digits with one separator at most, "." or ",", and a leading "-": "12", "12.", ".5", "-0,5".
std::optional<double> readNumber(QString text) {
    static const QRegularExpression number(QStringLiteral("^-?([0-9]+[.,]?[0-9]*|[.,][0-9]+)$"));
    const QChar separator = decimalSeparator();
    if (separator != u'.' && separator != u',') text.replace(separator, u'.');
    if (!number.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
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
    Reading reading;
    const std::optional<double> number = readNumber(trimmed.left(letters).trimmed());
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
    QString text = QString::number(std::abs(value), 'f', std::max(1, maxDecimals));
    while (text.endsWith(u'0') && text.indexOf(u'.') < text.size() - 2) text.chop(1);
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
    const QString unit = modMisc::localize(modMeasurements::getUnitName(displayUnit));
    if (reading.result == Reading::Result::UnknownUnit)
        modMessages::showUnknownLengthUnitMsg(typed, unit, acceptedUnits());
    else
        modMessages::showNotALengthMsg(typed, unit, acceptedUnits());
}
} // namespace modLengthText
